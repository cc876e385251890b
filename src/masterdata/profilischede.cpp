// The profiles of the master-data record forms, and the rules of their
// fields (widths, drop-down letters).
#include "schedaanagrafica.h"

#include "platform/db/codicesalvato.h"
#include "platform/db/schema.h"

#include <algorithm>

namespace tz::masterdata {

using namespace Qt::StringLiterals;

namespace {

// The customer of a master row (its code as the form keeps it) as its
// numeric column holds it.
DbValue anaCliente(const QString &cliente)
{
    bool ok = false;
    const qlonglong n = cliente.trimmed().toLongLong(&ok);
    return ok ? DbValue(n) : DbValue();
}

ProfiloScheda profArticoli()
{
    ProfiloScheda p;
    p.nome = u"FrmArt"_s;
    p.titolo = u"Gestione articoli    Scheda tecnica       per  Ravelton Report"_s;
    p.tabella = u"KQ13_ARTICOLI"_s;
    p.colonna1 = u"KQ13_CODCLI"_s;
    p.etichetta1 = u"Cliente"_s;
    p.numerico1 = true;
    p.colonna2 = u"KQ13_CODART"_s;
    p.etichetta2 = u"Codice Articolo"_s;
    p.larghezza2 = 25;
    p.larghezza1 = 7;
    p.larghezza2 = 20;
    p.campi = {
        {u"KQ13_DESCRIZIONE"_s, u"Descrizione"_s, false, 32},
        {u"KQ13_CCOLORE"_s, u"Cartella colore"_s, false, 10},
        {u"KQ13_ALTTOT"_s, u"Altezza tot."_s, false, 7},
        {u"KQ13_ALTUTI"_s, u"Alt.Utile"_s, false, 7},
        {u"KQ13_ALTINT"_s, u"Alt.Interna"_s, false, 10},
        {u"KQ13_ALTMINMAX"_s, u"Alt. min/max"_s, false, 15},
        {u"KQ13_BAGNO"_s, u"Bagno"_s, false, 20},
        {u"KQ13_DISEGNO"_s, u"Disegno"_s, false, 20},
        {u"KQ13_VARIANTE"_s, u"Variante"_s, false, 20},
        {u"KQ13_COMPOS"_s, u"Composiz."_s, false, 50},
        {u"KQ13_ARTCLI"_s, u"Articolo cli."_s, false, 25},
        {u"KQ13_VARCLI"_s, u"Variante cli."_s, false, 25},
        {u"KQ13_MTL"_s, u"Peso MTL"_s, true, 0},
        {u"KQ13_MTQ"_s, u"Peso MTQ"_s, true, 0},
        {u"KQ13_MTQRIL"_s, u"MTQ RIL."_s, true, 0},
        {u"KQ13_TEST15"_s, u"Peso MTQ  min/max"_s, false, 10},
        {u"KQ13_PREZZO"_s, u"Prezzo"_s, true, 0},
        {u"KQ13_franchigia"_s, u"Franchigia"_s, true, 0},
        {u"KQ13_limitefran"_s, u"Limite Franchigia"_s, true, 0},
        {u"KQ13_LATOTESS"_s, u"Lato controllo"_s, false, 30},
        {u"KQ13_NOTEZERIRAD"_s, u"Nota per la zerirad"_s, false, 255},
        {u"KQ13_TEST1"_s, u"Lavaggio: A gradi"_s, false, 50},
        {u"KQ13_TEST2"_s, u"Lavaggio: Trama"_s, false, 10},
        {u"KQ13_TEST3"_s, u"Lavaggio: Catena"_s, false, 10},
        {u"KQ13_TEST4"_s, u"Stiro: n. punti"_s, false, 50},
        {u"KQ13_TEST5"_s, u"Stiro: Trama"_s, false, 50},
        {u"KQ13_TEST6"_s, u"Stiro: Catena"_s, false, 50},
        {u"KQ13_TEST7"_s, u"Pressa Hoffman"_s, false, 50},
        {u"KQ13_TEST8"_s, u"Pressa Hoffman: Trama"_s, false, 50},
        {u"KQ13_TEST9"_s, u"Pressa Hoffman: Catena"_s, false, 50},
        {u"KQ13_TEST12"_s, u"Stabilità a secco"_s, false, 10},
        {u"KQ13_TEST13"_s, u"A secco: Trama"_s, false, 50},
        {u"KQ13_TEST14"_s, u"A secco: Catena"_s, false, 50},
        {u"KQ13_TEST10"_s, u"Spray test"_s, false, 50},
        {u"KQ13_SOLI"_s, u"Solidità"_s, false, 50},
        {u"KQ13_TEST11"_s, u"Sfregam."_s, false, 50},
    };
    // Prices take a decimal comma, weights 0 for nothing, once the field is
    // left; the prices show their decimals.
    for (CampoScheda &c : p.campi) {
        if (c.colonna == u"KQ13_PREZZO" || c.colonna == u"KQ13_franchigia" || c.colonna == u"KQ13_limitefran") {
            c.uscita = CampoScheda::Uscita::Virgola;
            // The price with its four decimals, the allowances with two.
            c.formato = c.colonna == u"KQ13_PREZZO" ? u"0.0000"_s : u"0.00"_s;
        } else if (c.colonna == u"KQ13_MTL" || c.colonna == u"KQ13_MTQ" || c.colonna == u"KQ13_MTQRIL")
            c.uscita = CampoScheda::Uscita::VuotoZero;
    }
    p.domandaMancante = u"L'articolo richiesto non esiste. Si desidera inserirlo?"_s;
    p.duplica = true;
    p.colonnaCartella = u"KQ13_CCOLORE"_s;
    p.stampaLayout = u"actRavelton"_s;
    // The code as the look-up takes it, a blank stored after it included;
    // of a code kept under both spellings, the one of the record shown.
    p.stampaQuery = u"SELECT * FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = ? AND KQ13_CODART IN (?, ?) "
                    "ORDER BY CASE WHEN KQ13_CODART = ? THEN 0 ELSE 1 END, KQ13_CODART LIMIT 1"_s;
    p.stampaRecord = true;
    p.ricercaTitolo = u"Trova Articolo"_s;
    p.ricercaSelect = u"KQ13_codart as codice, kq13_descrizione as descrizione FROM KQ13_ARTICOLI"_s;
    p.ricercaOrdine = u"KQ13_Codart"_s;
    // A work order names its customer's article: the laboratory writes the
    // sheet's colour folder and the lists read its tests by that name. Of
    // an article the customer keeps under both spellings, a work order
    // naming the other spelling names the other sheet.
    p.usi = {{u"KQ01_SCHEDE"_s, u"disposizioni dell'articolo"_s,
              [](const Dialect &, const QString &cliente, const QString &articolo) {
                  return std::pair{u"KQ01_CLIENTE IN (?, ?) AND KQ01_ARTICOLO IN (?, ?) AND "_s
                                       + senzaAltraGrafia(u"KQ13_ARTICOLI"_s, u"KQ13_CODART"_s, u"?"_s,
                                                          u"KQ01_ARTICOLO"_s, {}, u"ESATTA.KQ13_CODCLI = ?"_s),
                                   codiceComeSalvato(cliente) + codiceComeSalvato(articolo)
                                       + Params{DbValue(articolo), anaCliente(cliente)}};
              }}};
    return p;
}

ProfiloScheda profArticoliGenerali()
{
    ProfiloScheda p = profArticoli();
    p.nome = u"FrmArtGen"_s;
    p.duplica = false;
    p.colonnaCartella.clear();
    p.stampaLayout.clear();
    p.stampaQuery.clear();
    p.stampaRecord = false;
    p.titolo = u"Gestione articoli"_s;
    p.colonna1.clear();
    p.etichetta1.clear();
    p.numerico1 = false;
    // Found by its code alone, an article may stand under two customers.
    p.colonnaRiga = u"KQ13_CODCLI"_s;
    p.etichetta2 = u"Codice"_s;
    p.larghezza2 = 20;
    p.domandaElimina = ProfiloScheda::DomandaElimina::Sempre;
    // The sheet without the tests that only the customer sheet keeps.
    static const QStringList senza = {u"KQ13_TEST11"_s, u"KQ13_SOLI"_s, u"KQ13_TEST12"_s,
                                      u"KQ13_TEST13"_s, u"KQ13_TEST14"_s, u"KQ13_TEST15"_s};
    p.campi.erase(std::remove_if(p.campi.begin(), p.campi.end(),
                                 [](const CampoScheda &c) { return senza.contains(c.colonna); }),
                  p.campi.end());
    for (CampoScheda &c : p.campi) {
        if (c.colonna == u"KQ13_ALTMINMAX")
            c.etichetta = u"Alt. min\\max"_s;
        else if (c.colonna == u"KQ13_limitefran")
            c.etichetta = u"Limite Franc."_s;
        // Only the description and the station's note keep the customer
        // sheet's limits; every other text takes what its column holds.
        if (c.larghezza > 0 && c.colonna != u"KQ13_DESCRIZIONE" && c.colonna != u"KQ13_NOTEZERIRAD")
            c.larghezza = kLarghezzaColonna;
    }
    // Work orders of any customer find a general article by its code alone
    // (of one kept under both spellings, the spelling they name).
    p.usi = {{u"KQ01_SCHEDE"_s, u"disposizioni dell'articolo"_s,
              [](const Dialect &, const QString &, const QString &articolo) {
                  return std::pair{
                      u"KQ01_ARTICOLO IN (?, ?) AND "_s
                          + senzaAltraGrafia(u"KQ13_ARTICOLI"_s, u"KQ13_CODART"_s, u"?"_s, u"KQ01_ARTICOLO"_s),
                      codiceComeSalvato(articolo) + Params{DbValue(articolo)}};
              }}};
    // One catalogue for every customer: its rows stand under customer 999.
    p.nuovaRiga = [](const QString &, const QString &) {
        return QList<std::pair<QString, DbValue>>{{u"KQ13_CODCLI"_s, DbValue(999)}};
    };
    return p;
}

ProfiloScheda profDivisioni()
{
    ProfiloScheda p;
    p.nome = u"FrmDivi"_s;
    p.titolo = u"Divisioni"_s;
    p.tabella = u"KQ33_DIVISIONI"_s;
    p.colonna1 = u"KQ33_CLIENTE"_s;
    p.etichetta1 = u"Cliente"_s;
    p.numerico1 = true;
    p.colonna2 = u"KQ33_DIVISIONE"_s;
    p.etichetta2 = u"Codice"_s;
    p.larghezza2 = 30;
    p.passi = false;
    p.domandaMancante = u"La divisione richiesta non esiste. Si desidera inserirla?"_s;
    p.inserimentoVisibile = true;
    // A work order keeps its customer's division: deleted, it would name
    // one the work order's division search no longer offers.
    p.usi = {{u"KQ01_SCHEDE"_s, u"disposizioni del cliente"_s,
              [](const Dialect &, const QString &cliente, const QString &divisione) {
                  return std::pair{u"KQ01_CLIENTE IN (?, ?) AND KQ01_DIVISIONE IN (?, ?) AND "_s
                                       + senzaAltraGrafia(u"KQ33_DIVISIONI"_s, u"KQ33_DIVISIONE"_s, u"?"_s,
                                                          u"KQ01_DIVISIONE"_s, {}, u"ESATTA.KQ33_CLIENTE = ?"_s),
                                   codiceComeSalvato(cliente) + codiceComeSalvato(divisione)
                                       + Params{DbValue(divisione), anaCliente(cliente)}};
              }}};
    // No exit button: the window's close box closes the form.
    p.pulsanti = {{AzioneScheda::Registra, u"&Registra"_s},
                  {AzioneScheda::Annulla, u"&Annulla"_s},
                  {AzioneScheda::Nuovo, u"&Nuovo"_s},
                  {AzioneScheda::Elimina, u"&Elimina"_s}};
    return p;
}

ProfiloScheda profDifetti()
{
    ProfiloScheda p;
    p.nome = u"FrmGestDife"_s;
    p.titolo = u"Gestione difetti"_s;
    p.tabella = u"KQ08_TABDIFETTI"_s;
    p.colonna1 = u"KQ08_GrpDif"_s;
    p.etichetta1 = u"Gruppo"_s;
    p.larghezza1 = 1;
    p.colonna2 = u"KQ08_CodDif"_s;
    p.etichetta2 = u"Codice"_s;
    p.larghezza2 = 5;
    // The full key is the group letter followed by the code.
    p.colonnaChiave = u"KQ08_COD_DIF_KQ03"_s;
    p.campi = {
        {u"KQ08_DESC_DIF"_s, u"Desc. italiano"_s, false, 32}, {u"KQ08_DD_I"_s, u"Desc. inglese"_s, false, 32},
        {u"KQ08_DD_F"_s, u"Desc. francese"_s, false, 32},     {u"KQ08_T"_s, u"Desc. tedesco"_s, false, 32},
        {u"KQ08_S"_s, u"Desc. spagnolo"_s, false, 32},
        // The four small fields take up to 32 characters each. The defect
        // maps read Tipologia as a number (0 weft, 1 warp; any other text
        // reads 0); Gravità is a number, the summaries sort by it.
        {u"KQ08_TIPO"_s, u"Tipologia"_s, false, 32, {}, u"0 = trama; 1 = catena"_s},
        // A mill without dyeing (ZG) shows the stages it has.
        {u"KQ08_NATURA"_s, u"Natura"_s, false, 32, {}, u"T= tessitura; R= tintoria;    S= stamperia; F = finissaggio"_s,
         u"T= tessitura; S=Stamperia; F=Finissaggio"_s},
        {u"KQ08_ALIAS"_s, u"Alias"_s, false, 32},
        {u"KQ08_GRAVE"_s, u"Gravità"_s, true, 32},
        // Whether the station records the defect at one metre or along a stretch.
        {u"KQ08_PUNTIFORM"_s, u"Punti"_s, false, 1, {u"Lineare"_s, u"Puntiforme"_s}},
    };
    p.nuovaRiga = [](const QString &, const QString &c2) {
        return QList<std::pair<QString, DbValue>>{{u"KQ08_ALIAS"_s, DbValue(c2)}};
    };
    // A defect without description must not stay behind in the table the
    // stations read: a new code is stored by "&Registra" only.
    p.nuovaARegistra = true;
    p.puliziaDopoRegistra = true;
    p.domandaMancante = u"Il difetto richiesto non esiste. Si desidera inserirlo?"_s;
    p.erroreApertura = u"Errore nell'apertura della gestione difetti. "_s;
    p.ricercaTitolo = u"Trova Difetto"_s;
    p.ricercaDaCapo = true;
    p.ricercaSelect = u"KQ08_CodDif as Codice, KQ08_DESC_DIF as Descrizione FROM KQ08_TabDifetti"_s;
    p.ricercaOrdine = u"KQ08_CodDif"_s;
    p.sceltaPrimo = true;
    p.ricercaPrimoTitolo = u"Trova Gruppo Difetti"_s;
    p.ricercaPrimoSelect = u"KQ32_Codice as Codice, KQ32_Descrizione as Descrizione FROM KQ32_GRPDif"_s;
    p.ricercaPrimoOrdine = u"KQ32_Codice"_s;
    p.ricercaPrimoColonne = {u"KQ32_Codice"_s, u"KQ32_Descrizione"_s};
    p.stampaPerPrimo = true;
    p.cercaInvio = true;
    // The group is always there: the question waits for a code typed.
    p.domandaElimina = ProfiloScheda::DomandaElimina::ConSecondoCodice;
    // The five descriptions: a defect with none would print and show blank.
    p.descrizioniRichieste = 5;
    // The pieces' defects name their defect by group and code: such a
    // defect would lose its descriptions, nature and map kind.
    p.usi = {{u"KQ03_DIFETTI"_s, u"difetti registrati sulle pezze"_s,
              [](const Dialect &, const QString &gruppo, const QString &codice) {
                  return std::pair{u"KQ03_GRPDIF IN (?, ?) AND KQ03_DIFETTO_KQ08 IN (?, ?) AND "_s
                                       + senzaAltraGrafia(u"KQ08_TABDIFETTI"_s, u"KQ08_CodDif"_s, u"?"_s,
                                                          u"KQ03_DIFETTO_KQ08"_s, {}, u"ESATTA.KQ08_GrpDif = ?"_s),
                                   codiceComeSalvato(gruppo) + codiceComeSalvato(codice)
                                       + Params{DbValue(codice), DbValue(gruppo)}};
              }}};
    p.pulsanti = {{AzioneScheda::Registra, u"&Registra"_s}, {AzioneScheda::Annulla, u"&Annulla"_s},
                  {AzioneScheda::Nuovo, u"&Nuovo"_s},       {AzioneScheda::Elimina, u"&Elimina"_s},
                  {AzioneScheda::Stampa, u"Stampa"_s},      {AzioneScheda::CambiaPrimo, u"&Cambia Gruppo"_s}};
    return p;
}

ProfiloScheda profCommenti()
{
    ProfiloScheda p;
    p.nome = u"FrmDesc"_s;
    p.titolo = u"Gestione commenti"_s;
    p.tabella = u"KQ15_COMMENTI"_s;
    p.colonna2 = u"KQ15_CODICE"_s;
    p.etichetta2 = u"Codice"_s;
    p.larghezza2 = 5;
    p.minimo2 = 2;
    p.campi = {
        {u"KQ15_DESC0"_s, u"Descrizione"_s, false, 255}, {u"KQ15_DESC1"_s, u"Inglese"_s, false, 255},
        {u"KQ15_DESC2"_s, u"Francese"_s, false, 255},    {u"KQ15_DESC3"_s, u"Tedesco"_s, false, 255},
        {u"KQ15_DESC4"_s, u"Spagnolo"_s, false, 255},
    };
    p.puliziaDopoRegistra = true;
    p.registraAzzeraInserimento = true;
    p.domandaMancante = u"Il commento richiesto non esiste. Si desidera inserirlo?"_s;
    p.stampaLayout = u"actCommenti"_s;
    // Comments of one Italian text (in any case) by their code, on every engine.
    p.stampaQuery = u"select * from KQ15_commenti order by KQ15_DESC0 NULLS FIRST, KQ15_CODICE"_s;
    p.stampaTitolo = u"Tabella commenti"_s;
    // Piece comments cite a comment by "*" and the three characters after
    // it: a shorter code with blanks after it, or at the comment's end.
    // Such a citation would print nothing in the comment's place.
    UsoScheda citazioni{u"KQ02_PEZZE"_s, u"pezze che lo citano nel commento"_s,
                        [](const Dialect &d, const QString &, const QString &codice) {
                            const QString c = codice.trimmed();
                            QStringList condizioni;
                            Params valori;
                            if (!c.isEmpty() && c.size() <= 3) {
                                condizioni << d.likeInsensitive(u"KQ02_COMMENTO"_s);
                                valori << Dialect::likePattern(u"*"_s + c.leftJustified(3, u' '), LikeMode::Contains);
                                for (qsizetype n = c.size(); n < 3; ++n) {
                                    condizioni << d.likeInsensitive(u"KQ02_COMMENTO"_s);
                                    valori << Dialect::likePattern(u"*"_s + c.leftJustified(n, u' '), LikeMode::EndsWith);
                                }
                            }
                            if (condizioni.isEmpty())
                                return std::pair{u"1 = 0"_s, Params{}};
                            return std::pair{u"("_s + condizioni.join(u" OR "_s) + u")"_s, valori};
                        }};
    citazioni.blocca = false;
    p.usi = {citazioni};
    p.ricercaTitolo = u"Trova commenti"_s;
    p.ricercaSoloInRicerca = true;
    p.cercaInvio = true;
    p.ricercaSelect = u"KQ15_Codice as Codice, KQ15_Desc0 as Descrizione FROM KQ15_commenti"_s;
    p.ricercaOrdine = u"KQ15_Codice"_s;
    // The print after the others; no exit button (the close box closes it).
    p.pulsanti = {{AzioneScheda::Registra, u"&Registra"_s},
                  {AzioneScheda::Annulla, u"&Annulla"_s},
                  {AzioneScheda::Nuovo, u"&Nuovo"_s},
                  {AzioneScheda::Elimina, u"&Elimina"_s},
                  {AzioneScheda::Stampa, u"Stampa"_s}};
    return p;
}

ProfiloScheda profGruppiDifetti()
{
    ProfiloScheda p;
    p.nome = u"frmGestGRPDif"_s;
    p.titolo = u"Gestione Gruppi Difetti"_s;
    p.tabella = u"KQ32_GRPDIF"_s;
    p.colonna2 = u"KQ32_CODICE"_s;
    p.etichetta2 = u"Codice"_s;
    p.larghezza2 = 3;
    p.passi = false;
    p.chiediSempre = true;
    // The code is looked up as the box holds it, an empty one too.
    p.taglia = false;
    p.campi = {{u"KQ32_DESCRIZIONE"_s, u"Descrizione"_s, false, 20}};
    p.puliziaDopoRegistra = true;
    p.domandaMancante = u"Il gruppo richiesto non esiste. Si desidera crearla?"_s;
    p.ricercaTitolo = u"Trova Gruppo Difetti"_s;
    p.ricercaSelect = u"KQ32_Codice as Codice, KQ32_Descrizione as Descrizione FROM KQ32_GRPDif"_s;
    p.ricercaOrdine = u"KQ32_Codice"_s;
    p.domandaNuovo = u"Inserisci il nuovo codice desiderato"_s;
    // The smallest form: Enter looks the code up, and the focus moving
    // neither looks up nor colours anything.
    p.cercaSoloInvio = true;
    p.colori = false;
    // A code typed but not found (its creation refused) is nothing to delete.
    p.domandaElimina = ProfiloScheda::DomandaElimina::ConRecord;
    // Its defect codes and the norms that accept it name the group: the
    // defect form works inside a group it finds, a station inside its norm's.
    // The defects recorded on pieces name it too, also once no defect code
    // of it is left: the summaries head them by its description.
    // Of a group kept under both spellings, the rows naming the other
    // spelling are the other group's.
    const auto delGruppo = [](const QString &colonna) {
        return [colonna](const Dialect &, const QString &, const QString &gruppo) {
            return std::pair{u"%1 IN (?, ?) AND "_s.arg(colonna)
                                 + senzaAltraGrafia(u"KQ32_GRPDIF"_s, u"KQ32_CODICE"_s, u"?"_s, colonna),
                             codiceComeSalvato(gruppo) + Params{DbValue(gruppo)}};
        };
    };
    p.usi = {{u"KQ08_TABDIFETTI"_s, u"codici difetto del gruppo"_s, delGruppo(u"KQ08_GrpDif"_s)},
             {u"KQ11_NORME"_s, u"norme"_s, delGruppo(u"KQ11_GruppoDif"_s)},
             {u"KQ03_DIFETTI"_s, u"difetti registrati sulle pezze"_s, delGruppo(u"KQ03_GRPDIF"_s)}};
    p.pulsanti = {{AzioneScheda::Registra, u"Registra"_s},
                  {AzioneScheda::Annulla, u"Annulla"_s},
                  {AzioneScheda::Elimina, u"Elimina"_s},
                  {AzioneScheda::Nuovo, u"Nuova"_s}};
    return p;
}

} // namespace

int larghezzaCampo(const QString &tabella, const CampoScheda &c)
{
    if (c.larghezza != kLarghezzaColonna)
        return c.larghezza;
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    const ColumnDef *col = t ? t->column(c.colonna) : nullptr;
    return col ? col->width : 0;
}

QString sceltaDiValore(const CampoScheda &c, const QString &valore)
{
    if (c.scelte.isEmpty())
        return valore;
    const QString v = valore.trimmed();
    for (const QString &s : c.scelte)
        if (!v.isEmpty() && (s == v || (v.size() == 1 && s.startsWith(v))))
            return s;
    return c.scelte.first();
}

QString letteraDiScelta(const CampoScheda &c, const QString &scelta)
{
    return sceltaDiValore(c, scelta).left(1);
}

const QList<ProfiloScheda> &profiliSchede()
{
    static const QList<ProfiloScheda> profili = {profArticoli(), profArticoliGenerali(), profDivisioni(),
                                                 profDifetti(),  profCommenti(),         profGruppiDifetti()};
    return profili;
}

const ProfiloScheda *profiloScheda(const QString &nome)
{
    for (const ProfiloScheda &p : profiliSchede())
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

} // namespace tz::masterdata
