/*
 * Maps control names to storage. A name is lowercased and looked up among the fields of the
 * parameter block; if it has none there, its value goes to a side map under the lowercased name.
 * Readers and writers share the same lookup, so a value is read back from where it was written,
 * whatever the spelling's case.
 */
#include "shipping/packinglist/stampa/controllipl.h"

#include <QRegularExpression>

namespace tz::pl {

using namespace Qt::StringLiterals;

// With 3 selected here and 5 on the twin, selecting 3 again keeps the 5, while selecting 4 puts 4
// on both.
void ControlliPL::selezionaOpst(int indice)
{
    // The twin follows only a change: re-selecting the type in force leaves
    // a type chosen on the reprint side as it is.
    if (par.opst == indice)
        return;
    par.opst = indice;
    par.opstb = indice;
}

void ControlliPL::mostra(const QString &nome, bool si)
{
    if (si)
        m_visibili.insert(nome.toLower());
    else
        m_visibili.remove(nome.toLower());
}

// Returns the block field behind a box name, or nullptr when the block has none, an index out of
// range included; box and setBox then use the side map. The pointer aims into this object's own
// `par`, so it must not be kept beyond the object.
int *ControlliPL::boxPtr(const QString &nome)
{
    const QString k = nome.toLower();
    static const QRegularExpression matrice(u"^(opprob?)\\((\\d+)\\)$"_s);
    if (const auto m = matrice.match(k); m.hasMatch()) {
        const int i = m.captured(2).toInt();
        if (i < 0 || i >= reports::packinglist::kNumOPPRO)
            return nullptr;
        return m.captured(1) == u"oppro" ? &par.oppro[size_t(i)] : &par.opprob[size_t(i)];
    }
    // These names count from 1, the array from 0: "k714" gives k7[13] and "k714b" gives k7b[13],
    // while "k70" gives -1 and is refused.
    static const QRegularExpression k7(u"^k7(\\d+)(b?)$"_s);
    if (const auto m = k7.match(k); m.hasMatch()) {
        const int i = m.captured(1).toInt() - 1;
        if (i < 0 || i >= reports::packinglist::kNumK7)
            return nullptr;
        return m.captured(2).isEmpty() ? &par.k7[size_t(i)] : &par.k7b[size_t(i)];
    }
    auto &e = par.esportazioni;
    const std::pair<const char *, reports::packinglist::CheckPL *> coppie[] = {
        {"chkvarnelli", &par.chkVarnelli}, {"chkpt", &par.chkPT},         {"chkptq", &par.chkPTQ},
        {"chkscpers", &par.chkSCpers},     {"chkscarto", &par.chkScarto}, {"chksaldok7", &par.chkSaldoK7},
        {"opfct1", &par.opFCT1},           {"opfct2", &par.opFCT2},       {"chklpimb", &par.chkLPIMB},
        {"chkpdest", &par.chkPDest},       {"chkdifgen", &par.chkDifGen}, {"chkaltinf", &par.chkAltInf},
        {"nobon1sc", &par.nobon1sc},       {"chkvarsc", &par.chkVarSC},
    };
    for (const auto &[n, p] : coppie) {
        if (k == QLatin1StringView(n))
            return &p->nuova;
        // The reprint twin is the same name plus "b": "chkVarnelliB" is lowercased to
        // "chkvarnellib" and reaches chkVarnelli.ristampa.
        if (k == QLatin1StringView(n) + u'b')
            return &p->ristampa;
    }
    // The export boxes' twins are not named alike on both sides.
    const std::tuple<const char *, const char *, reports::packinglist::CheckPL *> esp[] = {
        {"chkxls", "chkxlsb", &e.xls},          {"chkxlsimp", "chkxlsimpb", &e.xlsImp},
        {"chkxlsint", "chkxlsintb", &e.xlsInt}, {"chkxlsyds", "chkxlsydsb", &e.xlsYds},
        {"chkzorvane", "chkzorvaneb", &e.zorvane}, {"chkxlskelmor", "chkxlskelmorb", &e.xlsKelmor},
    };
    for (const auto &[n, b, p] : esp) {
        if (k == QLatin1StringView(n))
            return &p->nuova;
        if (k == QLatin1StringView(b))
            return &p->ristampa;
    }
    // The boxes from here on are single fields without a twin: "chkPDFb", say, finds nothing and
    // lives in the side map.
    if (k == u"chkdat")
        return &par.chkdat;
    if (k == u"chkdef")
        return &par.chkDef;
    if (k == u"chkpdf")
        return &par.chkPDF;
    if (k == u"chkpdf2")
        return &par.chkPDF2;
    if (k == u"chkpdfmail")
        return &par.chkPDFMail;
    return nullptr;
}

int ControlliPL::box(const QString &nome) const
{
    if (const int *p = boxPtr(nome))
        return *p;
    // A box never set reads as clear, so a misspelt name gives 0 and no error.
    return m_box.value(nome.toLower(), 0);
}

void ControlliPL::setBox(const QString &nome, int stato)
{
    if (int *p = boxPtr(nome))
        *p = stato;
    else
        m_box.insert(nome.toLower(), stato);
    // The link runs one way: ticking "OPPRO(5)" sets entries 5 and 22, but clearing "OPPRO(22)"
    // later leaves 5 ticked. The fixed index skips boxPtr's range check, so both arrays need at
    // least 23 entries.
    const QString k = nome.toLower();
    if (k == u"oppro(5)")
        par.oppro[22] = stato;
    else if (k == u"opprob(5)")
        par.opprob[22] = stato;
}

bool ControlliPL::spuntatoLato(const QString &nuovo, const QString &gemello) const
{
    // Only state 1 counts, so a greyed box (2) gives false even on its own tab.
    if (tab() == 2)
        return spuntato(nuovo);
    if (tab() == 3)
        return spuntato(gemello);
    return false;
}

// Numbered fields split here: setCampo(70, v) lands in the packing data of the new list and
// setCampo(14, v) in that of the reprint, whereas setCampo(0, v), the customer, matches nothing
// and goes to the side map.
QString *ControlliPL::testoPtr(const QString &nome)
{
    const QString k = nome.toLower();
    const std::pair<const char *, QString *> testi[] = {
        {"txtpdfmail", &par.txtPDFMail}, {"pdfalt", &par.pdfalt},   {"txtpdfportale", &par.txtPdfPortale},
        {"lstf", &par.lstf},             {"txtnote", &par.txtNote}, {"txtnotepezze", &par.txtNotePezze},
        {"txtcampo(70)", &par.imballo.nuova.destinazione},     {"txtcampo(71)", &par.imballo.nuova.corriere},
        {"txtcampo(72)", &par.imballo.nuova.note},             {"txtcampo(73)", &par.imballo.nuova.dataSpedizione},
        {"txtcampo(14)", &par.imballo.ristampa.destinazione},  {"txtcampo(15)", &par.imballo.ristampa.corriere},
        {"txtcampo(16)", &par.imballo.ristampa.note},          {"txtcampo(17)", &par.imballo.ristampa.dataSpedizione},
    };
    for (const auto &[n, p] : testi)
        if (k == QLatin1StringView(n))
            return p;
    return nullptr;
}

QString ControlliPL::testo(const QString &nome) const
{
    if (const QString *p = const_cast<ControlliPL *>(this)->testoPtr(nome))
        return *p;
    // A text never set comes back as an empty string.
    return m_testi.value(nome.toLower());
}

void ControlliPL::setTesto(const QString &nome, const QString &valore)
{
    if (QString *p = testoPtr(nome))
        *p = valore;
    else
        m_testi.insert(nome.toLower(), valore);
}

// Starts from a default-constructed block and applies no preset, so callers load theirs
// afterwards.
ControlliPL ControlliPL::allApertura()
{
    ControlliPL c;
    c.mostra(u"ImpPLb"_s);
    c.setTesto(u"lblstampato"_s, u"NO"_s);
    c.setTesto(u"lblultimo"_s, u"Label11"_s);
    return c;
}

} // namespace tz::pl
