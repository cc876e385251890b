#pragma once
// One comparison of a dump (a report's rpt::dump, a label's drawing) with its
// checked-in golden file. With TARNOZT_UPDATE_GOLDEN=1 the file is rewritten
// from the dump first, so the change shows as a diff to review; otherwise a
// difference names the first line that differs, both sides, so a failing run
// says where the output moved without dumping the whole file.
#include <QString>
#include <gtest/gtest.h>

namespace tz::test {

// The golden file `nome` of a test area: tests/<area>/golden/<nome>.
QString percorsoGolden(const QString &area, const QString &nome);

// Whether the run rewrites the golden files (TARNOZT_UPDATE_GOLDEN=1; "0"
// or empty does not).
bool aggiornaGolden();

// Compares `attuale` with the file at `percorso` (UTF-8); rewrites the file
// first when aggiornaGolden(). A missing or unreadable file fails, and says
// how to write it.
::testing::AssertionResult confrontaGolden(const QString &percorso, const QString &attuale);

// What differs between two texts, line by line: empty when equal, else the
// first differing line's number with the golden and the actual line (and
// the line counts when one text is longer).
QString primaDifferenza(const QString &atteso, const QString &attuale);

} // namespace tz::test
