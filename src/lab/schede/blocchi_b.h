#pragma once
// What the result blocks of the pH, mass-per-area, pilling, abrasion,
// thread-count, chlorinated-water, free-text, colour-fastness and
// seam-slippage sheets share: the way a block places its caption, unit and
// value controls, and its English texts kept beside them, so that a sheet
// says each text once and the English pass only walks the list.
#include "lab/schede/schedaprova.h"

#include <QList>
#include <QPair>

#include <span>

namespace tz::lab {

// The block's controls in one detail section, with the English text of each
// control that has one. The opener's fill may add or replace English texts
// (those that depend on the variant it chose); the sheet's English pass then
// writes them all.
class BloccoRisultati {
public:
    explicit BloccoRisultati(rpt::Section &dettaglio) : m_det(dettaglio) {}

    // A caption on the left of a line; `inglese` empty: the same in both
    // languages.
    rpt::Label &etichetta(const QString &nome, const rpt::TwRect &r, const QString &italiano,
                          const QString &inglese = {});
    // A text field: a value the opener writes, or (with `testo`) a constant
    // text of the layout such as a heading.
    rpt::Field &campo(const QString &nome, const rpt::TwRect &r, const QString &testo = {},
                      const QString &inglese = {});
    // The unit that stands between a caption and its value; never translated.
    rpt::Label &unita(const QString &nome, const rpt::TwRect &r, const QString &testo);
    rpt::CheckBox &spunta(const QString &nome, const rpt::TwRect &r);

    // The English text of a control, added or replacing the one given when
    // the block was built.
    void inglese(const QString &nome, const QString &testo);
    // Writes every English text into its control.
    void applicaInglese() const;

    rpt::Section &dettaglio() const { return m_det; }

private:
    rpt::Section &m_det;
    QList<QPair<QString, QString>> m_inglese; // control name, English text
};

// The usual line of a block: caption, optional unit, value, at one height.
struct ColonneRiga {
    rpt::Tw sinistra = 142;    // the caption's left edge
    rpt::Tw larghezza = 4500;  // the caption's width
    rpt::Tw unita = 0;         // left edge of the unit (0: no unit column)
    rpt::Tw larghezzaUnita = 800;
    rpt::Tw valore = 4800;     // left edge of the value
    rpt::Tw larghezzaValore = 3000;
    rpt::Tw altezza = 284;
};

// One line of a block built from a table: a caption with its value (and
// unit), or a text across the block (a heading, a sentence) without value.
enum class TipoRigaB { Valore, Testo };

struct RigaB {
    TipoRigaB tipo = TipoRigaB::Valore;
    const char16_t *nome = nullptr;     // the caption's control
    const char16_t *italiano = nullptr;
    const char16_t *inglese = nullptr;  // nullptr: the same in both languages
    bool didascaliaCampo = false;       // the caption is a text field holding a constant
    const char16_t *unita = nullptr;    // the unit before the value (nullptr: none)
    const char16_t *campo = nullptr;    // the value field (nullptr: none)
    int casella = -1;                   // the txtCampo box copied into it (-1: filled otherwise)
    const char16_t *suffisso = nullptr; // appended to the box's text as typed
    rpt::Tw altezza = 0;                // 0: the columns' line height
    bool grassetto = false;             // a heading
};

// Lays the lines out one under the other from `top`, `passo` apart (a taller
// line pushes the next one down by its extra height); the bottom of the last.
rpt::Tw costruisciRighe(BloccoRisultati &blocco, rpt::Tw top, rpt::Tw passo, const ColonneRiga &colonne,
                        std::span<const RigaB> righe);
// Copies each line's box into its value field, its unit text appended.
void copiaRighe(rpt::Report &scheda, const ValoriModulo &valori, std::span<const RigaB> righe);

// A text box of the result form, blank when nothing but blanks is typed.
bool vuotoB(const QString &testo);

// Registers the sheets of this group by class name.
void registraSchedeProvaB();

} // namespace tz::lab
