#pragma once
// The compact packing lists with piece notes and with steam stability:
// print types 17 "pulito + note" (ActPLDorvaPN), 30 "pulito + stabilità"
// (ActPLDorvaPS) and 31 "pulito + stabilità e note" (ActPLDorvaPSN).
//
// The three share one heading and one row against the model: the heading
// always prints logo.jpg of the program folder (neither the personal logo
// nor the customer's), and the row names every piece by the workstation's
// setting alone (no customer's own numbering). Their metre totals print as
// the plain sum, unrounded.
//
// The notes line under every piece writes the comment's codes out in a
// language: in the notes layout the second language of the work order's
// norm, which it leaves in `lingua` for the dye lot's caption after it; in
// the stability layout with notes the heading's language.
//
// Like the model, each keeps its work orders whole, in work order, dye lot,
// grade and progressive order, whatever print type the other side of the
// form orders by (a note first would split a work order in two).
#include "compactpl.h"

#include <map>
#include <utility>

namespace tz::reports::packinglist {

class CompattaNoteStabilitaPL : public CompactPackingList {
public:
    enum class Note { Nessuna, LinguaNorma, LinguaTestata };

protected:
    CompattaNoteStabilitaPL(const TabellaCompattaPL &tabella, Note note, bool metriListaSemplici);

    bool logoPersonale() const override { return false; }
    bool logoDelCliente() const override { return false; }
    bool numerazioneDelCliente() const override { return false; }
    void dettaglioFormat() override;
    QString testoMetriDispo(const std::optional<Amount> &metri) const override;
    QString testoMetriLista(const std::optional<Amount> &metri) const override;

private:
    QString secondaLingua(const QString &norma);
    QString nota(const QString &testo, int lingua);
    Note m_note;
    bool m_metriListaSemplici;
    std::map<QString, QString> m_lingueNorma;
    std::map<std::pair<QString, int>, QString> m_descrizioni;
};

// The language number of a notes line: the leading number of the text (none:
// 0), rounded to a whole number, halves to even.
int linguaNotePL(const QString &testo);

class ActPLDorvaPN : public CompattaNoteStabilitaPL {
public:
    ActPLDorvaPN();

protected:
    int tipoOrdinePL() const override { return 17; }
};

class ActPLDorvaPS : public CompattaNoteStabilitaPL {
public:
    ActPLDorvaPS();

protected:
    int tipoOrdinePL() const override { return 30; }
};

class ActPLDorvaPSN : public CompattaNoteStabilitaPL {
public:
    ActPLDorvaPSN();

protected:
    int tipoOrdinePL() const override { return 31; }
};

// Their tables, for the tests.
const TabellaCompattaPL &tabellaCompattaPN();
const TabellaCompattaPL &tabellaCompattaPS();
const TabellaCompattaPL &tabellaCompattaPSN();

} // namespace tz::reports::packinglist
