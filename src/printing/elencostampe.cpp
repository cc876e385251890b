/*
 * Holds the one ordered catalogue of print entries and narrows it in two passes, first by form and
 * then by settings. The form pass runs once and its result is kept, while the settings pass runs
 * again on every call of elencoStampe, so a list follows the settings object it is given. Both
 * passes keep the catalogue's order and hand the texts on unchanged. Being listed here only offers
 * an entry: cmdEsegue_Click still runs a code only if it is one of its exports or codiceNoto
 * accepts it for the profile, so a new entry needs its runner as well.
 */
#include "elencostampe.h"

#include "core/convert.h"

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace {

using C = CondizioneVoce;
using F = FormaVoce;

// Every entry of the full form in its order; the reduced form's load adds
// the same texts, under the same settings, in the same order, less those
// marked as the full form's only.
const QList<VoceElenco> kCompleto{
    {u"DISPO - Elenco generale delle disposizioni"_s},
    {u"LST2A - Listato 2  Disposizioni per Cliente + Ordine"_s},
    {u"LST2B - Listato 2  Disposizioni per Cliente + Articolo"_s},
    {u"LST2C - Listato 2  Disposizioni per Cliente + Ordine Con Mt Totali"_s},
    {u"LST2D - Listato 2  Disposizioni per Cliente + Articolo Con Mt Totali"_s},
    {u"LST2X - Listato 2  XLS Disposiz per Cliente + Articolo Con Mt Totali"_s, C::Sempre, F::SoloCompleto},
    {u"LSTSX - Listato S  XLS Disposiz per Cliente + Art. Pezze Disp/Verif"_s, C::Sempre, F::SoloCompleto},
    {u"LST2E - Listato 2  Disposizioni per Cliente + Fornitore"_s},
    {u"LST2F - Listato 2  Disposizioni per Cliente + Fornitore Con Mt Totali"_s},
    {u"LST2T - Listato 2  Disposizioni per Cliente + Articolo + Tessitura"_s},
    {u"DIFE1 - Dettaglio Difetti stampa 1"_s},
    {u"RDIPD - Riepilogo Difetti Prevalenti per disposizione "_s, C::Qvd, F::SoloCompleto},
    {u"RDIPV - Riepilogo Difetti Prevalenti per Articolo\\disegno\\variante "_s, C::Qvd, F::SoloCompleto},
    {u"RDIPA - Riepilogo Difetti Prevalenti per Articolo "_s, C::Qvd, F::SoloCompleto},
    {u"PROO1 - Riepilogo Produzione Operatore/Articolo"_s, C::Qvd, F::SoloCompleto},
    {u"DIFT1 - Dettaglio Difetti stampa 1 con dati telaio"_s, C::Telaio},
    {u"DIFE2 - Riepilogo Pezze Commenti "_s},
    {u"DIFE3 - Riepilogo Difetti per tipologia"_s},
    {u"DIFE4 - Riepilogo Difetti per tipologia\\articolo"_s},
    {u"DIFE5 - Riepilogo difettosità per articolo"_s, C::Sempre, F::SoloCompleto},
    {u"DIFEC - Dettaglio Difetti stampa 1 commerciale"_s},
    {u"DIFEM - Mappatura Difetti Pezze "_s},
    {u"DIFMC - Mappatura Difetti Commerciale "_s, C::WJ, F::SoloCompleto},
    {u"DIFMP - Mappatura Difetti Pezze Punti con K "_s, C::JY, F::SoloCompleto},
    {u"DIFER - Dettaglio Difetti stampa 1 dritto\\rovescio"_s},
    {u"DIFMR - Mappatura dritto\\rovescio"_s, C::Retro, F::SoloCompleto},
    {u"SCLAV - RiStampa Scheda di Lavorazione"_s},
    {u"LST10 - Listato 10  Disposizioni per Consegna"_s},
    {u"RIP10 - Listato 10  Riepilogo Disposizioni per Consegna"_s},
    {u"GANTT - Diagramma Portafoglio Disposizioni da Consegnare"_s},
    {u"GANT2 - Elenco disposizioni da lavorare per cliente"_s},
    {u"GANT3 - Elenco disposizioni da lavorare per cliente\\articolo"_s},
    {u"RDF01 - Lista Riepilogo difetti Ragg.Dispo"_s},
    {u"RDF02 - Lista Riepilogo difetti Analitica"_s},
    {u"RDF03 - Lista Riepilogo difetti A Punti"_s},
    {u"PROD1 - Produzione Operatore/Macchina/Articolo"_s},
    {u"PROD2 - Riepilogo Produzione Operatore/Macchina/Articolo"_s},
    {u"PROD3 - Riepilogo Produzione Operatore/Pezza"_s},
    {u"PROD4 - Riepilogo Produzione Generale Giornaliera"_s},
    {u"PROD5 - Riepilogo Produttività Zerirad"_s},
    {u"PROD6 - Riepilogo Produttività Operatore"_s},
    {u"PROD7 - Riepilogo Produzione Cliente/Dispo"_s, C::MargCon},
    {u"PROD8 - Riepilogo Produzione Generale"_s, C::MargCon},
    {u"PROD9 - Riepilogo Produzione Pezze Già Fatturate"_s, C::MargCon, F::SoloCompleto},
    {u"CONSE - Consegne per singolo cliente"_s},
    {u"CONCL - Consegne generali"_s},
    {u"CONPR - Consegna pezze prodotte per singolo cliente"_s},
    {u"GIACL - Giacenze pezze per Servizi di Logistica"_s},
    {u"GIARE - Giacenze Residue"_s},
    {u"MOMAC - Movimenti di magazzino - Carico"_s},
    {u"MOMAS - Movimenti di magazzino - Scarico"_s},
    {u"DETFA - Dettaglio Fattura Emessa"_s},
    {u"STCOM - Statistiche commerciali pezze visitate"_s},
    {u"DDTDT - Dettaglio Bolla Emessa"_s},
    {u"PLRIE - PL RIEPILOGATIVO"_s},
    {u"DDTRI - Riepilogo Bolle Emesse"_s},
    {u"DDTEL - Elenco Bolle Emesse"_s},
    {u"DDTVT - Elenco Bolle Emesse Per Vettore "_s},
    {u"PZOPE - Riepilogo Pezze per Operatore"_s},
    {u"PLSPE - Packing List per spedizione"_s},
    {u"PLIMB - Packing List per imballo"_s},
    {u"PLBCO - Packing List BarCode"_s},
    {u"PLBCI - Packing List BarCode (solo pezze incluse)"_s},
    {u"PLSTA - Packing List Stabilità"_s},
    {u"PZORI - Pezze di origine"_s, C::KV},
    {u"PZORN - Pezze di origine non assegnate"_s, C::KV},
    {u"PZCAS - Pezze per cassa"_s, C::KV},
    {u"SCVLK - Scheda lavorazione sintetica"_s, C::KV},
    {u"SCVLD - Scheda lavorazione sintetica con dispo"_s, C::KV, F::SoloCompleto},
    {u"SCATO - Scatole tirelle"_s, C::Scatole},
    {u"LGOPE - Log Operatori"_s, C::Logga},
    {u"ANSVN - Anomalie Gessaro"_s, C::TollSvn, F::SoloCompleto},
    {u"SBSVN - Sblocchi Gessaro"_s, C::TollSvn, F::SoloCompleto},
    {u"SBDWK - Sblocchi Scarti (Report non prima)"_s, C::Sempre, F::SoloCompleto},
    {u"SCDIS - Scheda disposizione"_s},
    {u"SCRAV - Scheda Dispo. Ravelton Report"_s, C::Sempre, F::SoloCompleto},
    {u"CARTO - Cartoncino"_s},
    {u"BAGNI - Bagni per articolo - disegno - variante "_s},
    {u"GIAAR - Giacenze per articolo - disegno - variante "_s},
    {u"RITOC - Ritocchi"_s},
    {u"EVAPL - Stato evasione PL"_s},
    {u"TESTL - Riepilogo test di laboratorio"_s},
    {u"TESTI - Riepilogo test interni"_s, C::Sempre, F::SoloCompleto},
    {u"TESTE - Riepilogo test esterni"_s, C::Sempre, F::SoloCompleto},
    {u"MATCO - Riepilogo matricole V."_s, C::Varnelli, F::SoloCompleto},
    {u"RSTAG - Riepilogo stagione"_s, C::Sempre, F::SoloCompleto},
    {u"DRUX1 - Riepilogo DRUX"_s, C::ZG, F::SoloCompleto},
    {u"RIEFO - Riepilogo per fornitore "_s, C::IdPezza, F::SoloCompleto},
    {u"XLSRI - Riepilogo XLS "_s, C::IdPezza, F::SoloCompleto},
    {u"MATNA - Matricole non assegnate "_s, C::IdPezza, F::SoloCompleto},
    {u"SPELO - Spedizioni logistica "_s, C::IdPezza, F::SoloCompleto},
    {u"XLDWK - XLS Pendraso\\DWK "_s, C::Vantora, F::SoloCompleto},
    {u"CSVVANTORA - CSV Gruppo Vantora "_s, C::Vantora, F::SoloCompleto},
};

// The reduced form's list: the full form's, less its own entries.
QList<VoceElenco> vociDelRidotto()
{
    // Only the form mark is tested here. A kept entry carries its condition along, so the reduced
    // form's entries still have to pass condizioneVale: DIFT1 is copied into this list but shows
    // only when telaio is "s".
    QList<VoceElenco> l;
    for (const VoceElenco &v : kCompleto)
        if (v.forma == F::Entrambe)
            l << v;
    return l;
}

} // namespace

// The reference is to a list that lives as long as the program, so a caller may keep it without
// copying.
const QList<VoceElenco> &vociElenco(Profilo profilo)
{
    // Built on the first call, whichever profile is asked for, and then shared. That call must
    // come after kCompleto is initialised: from another file's static initialiser it could copy an
    // empty catalogue, and the reduced list would stay empty for the whole run.
    static const QList<VoceElenco> ridotto = vociDelRidotto();
    // Any profile other than Ridotto gets the full list.
    return profilo == Profilo::Ridotto ? ridotto : kCompleto;
}

bool condizioneVale(CondizioneVoce condizione, const ImpostazioniStampe &imp)
{
    // Shortens the lookups in zerirad.ini only; a condition kept in another file has to call its
    // own reader, as MargCon does.
    const auto z = [&](const char16_t *sezione, const char16_t *chiave) {
        return imp.zerirad(QString::fromUtf16(sezione), QString::fromUtf16(chiave));
    };
    // There is no default case, so a compiler that checks enum switches can point out a condition
    // added to CondizioneVoce but not handled here.
    switch (condizione) {
    case C::Sempre: return true;
    // The value is the letter O, not the digit zero: Qvd = "0" leaves out RDIPD, RDIPV, RDIPA and
    // PROO1.
    case C::Qvd: return z(u"Zerirad", u"Qvd") == u"O";
    case C::Telaio: return z(u"Zerirad", u"telaio") == u"s";
    // The key has to hold its own name, as with JY and KV below: WJ = "S" does not offer DIFMC.
    case C::WJ: return z(u"Varie", u"WJ") == u"WJ";
    case C::JY: return z(u"Varie", u"JY") == u"JY";
    // Blanks alone do not count; any other text does, whatever it says.
    case C::Retro: return !trimBlanks(z(u"Varie", u"Retro")).isEmpty();
    // One key governs PROD7, PROD8 and PROD9, but PROD9 is marked for the full form alone, so "S"
    // adds three entries there and two in the reduced form.
    case C::MargCon: return imp.tarno(u"Varie"_s, u"MargCon"_s) == u"S";
    case C::KV: return z(u"Varie", u"KV") == u"KV";
    // Lower case here and for Logga, capital for MargCon, Varnelli and ZG: Scatole = "S" leaves
    // SCATO out.
    case C::Scatole: return z(u"Varie", u"Scatole") == u"s";
    case C::Logga: return z(u"Zerirad", u"Logga") == u"s";
    // Tested without trimming, unlike Retro, and so is Vantora below. The content does not matter:
    // TollSvn = "N" offers ANSVN and SBSVN just as "S" would.
    case C::TollSvn: return !z(u"Varie", u"TollSvn").isEmpty();
    case C::Varnelli: return z(u"PL", u"Varnelli") == u"S";
    case C::ZG: return z(u"Zerirad", u"ZG") == u"S";
    case C::IdPezza: return z(u"Zerirad", u"IdPezza") == u"generale";
    case C::Vantora: return !z(u"EXP", u"Vantora").isEmpty();
    }
    // Reached only by a value outside the enum; the entry is then left out rather than offered.
    return false;
}

// Positions in the result depend on the settings, so an entry must be found by its text and not by
// a fixed index. In the full form DIFE2 is at index 16 when Qvd is "O" and telaio is "s", but at
// 11 when neither holds, because RDIPD, RDIPV, RDIPA, PROO1 and DIFT1 drop out before it.
QStringList elencoStampe(Profilo profilo, const ImpostazioniStampe &imp)
{
    QStringList out;
    // The condition is evaluated afresh for each entry, so entries sharing a key, such as the KV
    // group, ask for it once each.
    for (const VoceElenco &v : vociElenco(profilo))
        if (condizioneVale(v.condizione, imp))
            out << v.testo;
    return out;
}

} // namespace tz::stampe
