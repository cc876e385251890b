#include "shipping/packinglist/stampa/instradamentopl.h"

#include "core/settings.h"
#include "platform/db/codicesalvato.h"

namespace tz::pl {

using namespace Qt::StringLiterals;

namespace {

// Layout variants: the plain class and, where the mill or the piece
// numbering chooses another, the class for that case.
enum class VarianteLayout { Nessuna, Sartena, IdPezzaGenerale, VarnelliRistampa };

struct InstrRiga {
    int tipo;
    const char *didascalia;
    const char *didascaliaB;
    const char *layout; // nullptr: prints nothing
    const char *modo;
    bool portale;
    VarianteLayout variante = VarianteLayout::Nessuna;
    const char *layoutVariante = nullptr;
};

const InstrRiga kInstrTabella[] = {
    {0, "Demo", "Demo", nullptr, "", false},
    {1, "K7", "K7", "actPLk7d", "D", false},
    {2, "Demo 2", "Demo2", nullptr, "", false},
    {3, "Demo 3", "Demo3", nullptr, "", false},
    {4, "K7 per dispo", "K7 per dispo", "actPLk7d", "D", false},
    {12, "standard", "Standard", "actPLDorvaDorva", "", true},
    {13, "pulito", "Pulito", "actPLDorvaP", "", true},
    {14, "commerciale", "Commerciale", "actPLDorvaComm", "", true},
    {15, "note", "Note", "actPLDorvaNote", "", true},
    {16, "minimo", "Minimo", "actPLDorvaP2", "", true},
    {17, "pulito + note", "Pulito + note", "actPLDorvaPN", "", true},
    {18, "standard + note", "Standard + note", "actPLDorvaN", "", true, VarianteLayout::IdPezzaGenerale, "actPLDorvaNWJ"},
    {19, "minimo + difetti", "Minimo + difetti", "actPLDorvaP3", "", true, VarianteLayout::Sartena, "actPLDorvaP3ZG"},
    {20, "commerciale + note", "Commerciale + note", "actPLDorvaComm", "", true},
    {21, "no dichiarati", "No dichiarati", "actPLDorvaND", "", true},
    {22, "minimo + scelta", "Minimo + scelta", "actPLDorvaP2", "", true},
    {23, "per articolo", "Per articolo", nullptr, "", false},
    {24, "per ordine", "Per ordine", "actPLDorvaTalima", "", true},
    {25, "pz cliente", "Per pezza cliente", "actPLDorvaMadre", "", true},
    {26, "con stabilità", "con stabilità", "actPLStabi", "", true, VarianteLayout::VarnelliRistampa, "actPLStabiB"},
    {27, "Folvetti", "Folvetti", "actPLFolvetti", "D", true},
    {28, "con stabilità + note", "con stabilità +note", "actPLStabiN", "", true},
    {29, "Pendraso", "Pendraso", "actPLPendraso", "D", true},
    {30, "pulito + stabilità", "Pulito + stabilità", "actPLDorvaPS", "", true},
    {31, "pulito + stabilità e note", "Pulito + stabilità e note", "actPLDorvaPSN", "", true},
    {32, "zodizazaza", "zodizazaza", "actPLVosk", "", true},
    {33, "Morlo", "Morlo", "actPLMorlo", "D", true},
    {34, "pulito + difetti", "Pulito + difetti", "actPLDorvaPD", "D", true, VarianteLayout::Sartena, "actPLDorvaPDZG"},
    {35, "Gessaro", "Gessaro", "actPLSVN", "", true},
    {36, "Drux", "Drux", "actPLLumaro", "", true},
    {37, "Quen.", "Quen.", "actPLQuen", "C", true},
    {38, "pulito pz cli", "Pulito pz cli", "actPLDorvaPC", "", true},
    {39, "pulito netto", "Pulito netto", "actPLDorvaPNet", "", true},
    {40, "Braskelli", "Braskelli", "actPLBrasko", "", true},
    {41, "liscio", "liscio", "actPLDorvaLiscio", "", true},
    {55, "K", "K", "actPLJYpt", "", true},
};

const InstrRiga *instrRiga(int tipo)
{
    for (const InstrRiga &r : kInstrTabella)
        if (r.tipo == tipo)
            return &r;
    return nullptr;
}

} // namespace

ContestoLayout ContestoLayout::daImpostazioni(bool varnelliB)
{
    ContestoLayout c;
    c.nomeDitta = LeggiIniTutto(u"TarnoZT.ini"_s, &c.dittaIlleggibile).value(u"Varie"_s, u"NomeDitta"_s);
    c.idPezza = LeggiIniTutto(u"zerirad.ini"_s, &c.postazioneIlleggibile).value(u"Zerirad"_s, u"IdPezza"_s);
    c.varnelliB = varnelliB;
    return c;
}

const QList<TipoStampaPL> &tipiStampaPL()
{
    static const QList<TipoStampaPL> tipi = [] {
        QList<TipoStampaPL> out;
        for (const InstrRiga &r : kInstrTabella)
            out.append({r.tipo, QString::fromUtf8(r.didascalia), QString::fromUtf8(r.didascaliaB)});
        return out;
    }();
    return tipi;
}

bool esisteTipoStampa(int tipo) { return instrRiga(tipo) != nullptr; }

std::optional<InstradamentoPL> instradaTipoStampa(int tipo, LatoStampa lato, const ContestoLayout &ctx,
                                                  QString *errore)
{
    const InstrRiga *r = instrRiga(tipo);
    if (!r || !r->layout)
        return std::nullopt;
    const auto illeggibile = [errore](const QString &impostazione) {
        if (errore)
            *errore = u"Lettura delle impostazioni %1 non riuscita: il packing list non è stato stampato."_s.arg(
                impostazione);
        return std::nullopt;
    };
    bool variante = false;
    switch (r->variante) {
    case VarianteLayout::Nessuna: break;
    case VarianteLayout::Sartena:
        if (ctx.dittaIlleggibile)
            return illeggibile(u"comuni TarnoZT.ini, [Varie] NomeDitta,"_s);
        variante = ctx.nomeDitta.trimmed() == u"Sartena";
        break;
    case VarianteLayout::IdPezzaGenerale:
        if (ctx.postazioneIlleggibile)
            return illeggibile(u"della postazione zerirad.ini, [Zerirad] IdPezza,"_s);
        variante = ctx.idPezza == u"generale";
        break;
    case VarianteLayout::VarnelliRistampa: variante = lato == LatoStampa::Ristampa && ctx.varnelliB; break;
    }
    return InstradamentoPL{QString::fromLatin1(variante ? r->layoutVariante : r->layout), QString::fromLatin1(r->modo),
                           r->portale};
}

QStringList MostraTipiStampaPL(ControlliPL &c)
{
    // Each file read once, whole: one that stands but cannot be read is
    // told to the caller, not taken for a file without the keys.
    bool tarnoIlleggibile = false, zeriradIlleggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(u"TarnoZT.ini"_s, &tarnoIlleggibile);
    const ProfileFile::Parsed zerirad = LeggiIniTutto(u"zerirad.ini"_s, &zeriradIlleggibile);
    for (int i = 0; i <= 99; ++i) {
        if (!esisteTipoStampa(i))
            continue; // a key whose number names no print type changes nothing
        const QString chiave = u"PL%1"_s.arg(i, 2, 10, QLatin1Char('0'));
        const QString v = tarno.value(u"PL"_s, chiave).trimmed();
        if (v.startsWith(u's')) {
            c.tipiVisibili.insert(i);
            if (i == 1) {
                c.mostra(u"OpK7"_s);
                c.mostra(u"opk7b"_s);
                c.tipiVisibili.insert(4);
                c.selezionaOpst(1);
                c.selezionaOpstb(1);
                c.mostra(u"ImpPLb"_s, false);
                c.mostra(u"chkSaldoK7"_s);
                c.mostra(u"chkSaldoK7b"_s);
            } else if (i == 0) {
                c.mostra(u"OpFCT"_s);
                c.mostra(u"OpFCTb"_s);
                c.tipiVisibili.insert(2);
                c.tipiVisibili.insert(3);
            } else if (i == 12) {
                c.mostra(u"opDORVA(0)"_s);
                c.mostra(u"opDORVA(1)"_s);
                for (int t : {13, 30, 34, 31, 14, 16, 22, 17, 18, 19, 20, 21, 25, 24, 41})
                    c.tipiVisibili.insert(t);
            }
        }
        // Both buttons are selected by name: the type the design already
        // selects on the new-list side still reaches the reprint tab.
        if (v.size() > 1) {
            c.selezionaOpst(i);
            c.selezionaOpstb(i);
        }
    }
    for (int i = 0; i <= 99; ++i) {
        if (!esisteTipoStampa(i))
            continue;
        if (zerirad.value(u"PL"_s, u"PL%1"_s.arg(i, 2, 10, QLatin1Char('0'))) == u"s")
            c.tipiVisibili.insert(i);
    }
    if (zerirad.value(u"Varie"_s, u"JY"_s) == u"JY")
        c.tipiVisibili.insert(55);
    QStringList illeggibili;
    if (tarnoIlleggibile)
        illeggibili << u"comuni TarnoZT.ini, [PL] PL00-PL99"_s;
    if (zeriradIlleggibile)
        illeggibili << u"della postazione zerirad.ini, [PL] PL00-PL99 e [Varie] JY"_s;
    return illeggibili;
}

int indiceOpst(const ControlliPL &c) { return c.opst() >= 0 && c.opst() <= 99 ? c.opst() : -1; }
int indiceOpstb(const ControlliPL &c) { return c.opstb() >= 0 && c.opstb() <= 99 ? c.opstb() : -1; }

SqlConParametri sqlPezzeLista(const Amount &idLista)
{
    // The first row gives the language boxes their entry and the rows give
    // the note summary its order: a piece whose work order is gone has no
    // work-order number and comes first on both engines, and its own work
    // order ends the ties between such pieces; a piece stored without a
    // progressive comes first among its work order's, as in the list's
    // rows, on both engines too. A piece keeping the blank an importer
    // leaves after its work order's code, or whose work order keeps it, is
    // that work order's; of a work order kept under both spellings (two
    // work orders) each piece is its own spelling's, and comes once.
    return {u"SELECT KQ01_Schede.*, KQ02_Pezze.*, KQ04_PACKINGLIST.* FROM KQ02_Pezze "
            "LEFT JOIN KQ01_Schede ON "_s +
                stessoCodiceSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" AND "_s +
                soloLaGrafiaPropria(u"KQ01_Schede"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) +
                u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
            "WHERE KQ02_NUM_PACKL_KQ04 = ? ORDER BY KQ01_COD_NUMERO_KQ02 NULLS FIRST, KQ02_BAGNO NULLS FIRST, "
            "KQ02_SCELTA NULLS FIRST, KQ02_COD_PROG NULLS FIRST, KQ02_COD_NUMERO_KQ01 NULLS FIRST"_s,
            {DbValue(idLista)}};
}

QString condizioneDispoDellaLista()
{
    return u"KQ01_COD_NUMERO_KQ02 IN ("_s +
           codiciComeSalvatiDa(u"KQ02_COD_NUMERO_KQ01"_s, u"FROM KQ02_Pezze WHERE KQ02_NUM_PACKL_KQ04 = ?"_s) +
           u") AND EXISTS (SELECT 1 FROM KQ02_Pezze SULLA WHERE SULLA.KQ02_NUM_PACKL_KQ04 = ? AND "_s +
           inCodiceComeSalvato(u"SULLA.KQ02_COD_NUMERO_KQ01"_s, u"KQ01_Schede.KQ01_COD_NUMERO_KQ02"_s) + u" AND "_s +
           soloLaGrafiaPropria(u"KQ01_Schede"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"SULLA.KQ02_COD_NUMERO_KQ01"_s) + u")"_s;
}

} // namespace tz::pl
