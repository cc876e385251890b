#include "ricerchestampe.h"

#include "campistampa.h"

#include "billing/ultimafattura.h"
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"
#include "shipping/ddt/ddt.h"

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace {

// The leading number of a field (0 when there is none).
double numero(const SelezioneStampa &sel, int campo)
{
    return regional::leadingNumber(sel.campo(campo));
}

// The state condition of the work-order search; empty for "Tutte".
QString condizioneStato(int opzione)
{
    switch (opzione) {
    case 1: return u"KQ01_STATO = 'A'"_s;
    case 2: return u"KQ01_STATO = 'S'"_s;
    case 3: return u"KQ01_STATO = 'C'"_s;
    case 4: return u"(KQ01_STATO = 'A' OR KQ01_STATO = 'C')"_s;
    default: return {};
    }
}

// The pieces of the notes with their work orders, found under either
// spelling of the code (with or without the one blank an importer leaves;
// of a work order kept under both, the one the piece's code names), and
// the note's head by value, as the note's readers find it (a head kept as
// "009" is note 9's).
QString pezziDdt(const Dialect &d)
{
    return u" FROM KQ02_Pezze LEFT JOIN KQ01_Schede ON "_s
           + stessoCodiceSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" AND "_s
           + senzaAltraGrafia(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_Schede.KQ01_COD_NUMERO_KQ02"_s,
                              u"KQ02_COD_NUMERO_KQ01"_s)
           + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"_s + giunteTestaDellaBolla(d);
}

// What every search names: the dialog's caption, the rows, their order,
// the column returned, the company.
RichiestaRicerca richiesta(const QString &caption, const QString &select, const QString &ordine,
                           const QString &ritorno, const ImpostazioniStampe &imp)
{
    RichiestaRicerca r;
    r.pCaption = caption;
    r.pSelect = select;
    r.pOrder = ordine;
    r.pCampoRitorno = ritorno;
    r.pCodDitta = int16_t(imp.ditta);
    return r;
}

} // namespace

Dialect dialettoPrincipale()
{
    return Database::dialect(globals().StringaConnessione);
}

RichiestaRicerca ricercaClienteNorme(const ImpostazioniStampe &imp)
{
    RichiestaRicerca r = richiesta(u"Trova Cliente"_s,
                                   u"KQ12_CODCLI_KQ01 AS Codice, KQ12_Nome AS RagSoc FROM KQ12_CLINORM"_s,
                                   u"KQ12_CODCLI_KQ01"_s, u"Codice"_s, imp);
    r.pWhere = u"1=1"_s;
    r.campi = {{u"KQ12_CODCLI_KQ01"_s, u"Codice"_s, u"String"_s}, {u"KQ12_Nome"_s, u"RagSoc"_s, u"String"_s}};
    return r;
}

RichiestaRicerca ricercaArticolo(const SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &)
{
    RichiestaRicerca r = richiesta(u"rova Articolo"_s,
                                   u"KQ13_CODART AS codice, KQ13_DESCRIZIONE AS descrizione FROM KQ13_ARTICOLI"_s,
                                   u"KQ13_CODART"_s, u"descrizione"_s, imp);
    r.pWhere = u"KQ13_CODCLI >= ? AND KQ13_CODCLI <= ?"_s;
    r.pParametri = {DbValue(numero(sel, 0)), DbValue(numero(sel, 1))};
    r.campi = {{u"KQ13_CODART"_s, u"Codice"_s, u"String"_s},
               {u"KQ13_DESCRIZIONE"_s, u"Descrizione"_s, u"String"_s}};
    return r;
}

RichiestaRicerca ricercaDispo(const SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d)
{
    RichiestaRicerca r = richiesta(u"Trova Disposizione"_s,
                                   u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, "
                                   "KQ01_CODDES AS RagSoc, KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, "
                                   "KQ01_COLORE AS VARIANTE FROM KQ01_Schede"_s,
                                   u"KQ01_COD_NUMERO_KQ02 DESC"_s, u"Codice"_s, imp);
    const QString cliente = testoComeNumero(d, u"KQ01_CLIENTE"_s);
    QString where = cliente + u" >= ? AND "_s + cliente + u" <= ?"_s;
    const QString stato = condizioneStato(sel.opzione(u"optStatoDispo"_s));
    if (!stato.isEmpty())
        where = stato + u" AND "_s + where;
    r.pWhere = where;
    r.pParametri = {DbValue(numero(sel, 0)), DbValue(numero(sel, 1))};
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    return r;
}

RichiestaRicerca ricercaDdtMatricole(const SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d)
{
    const QString numeroBolla = ordineNumeroBolla(d);
    const QString destinazione = testoComeNumero(d, u"KQ16_DESTINAZIONE"_s);
    QString nome, unioni;
    if (trimBlanks(imp.zerirad(u"Varie"_s, u"Destina"_s)).isEmpty()) {
        // The destination is a customer of the accounting package.
        nome = u"CG16_RAGSOANAG"_s;
        unioni = u" LEFT JOIN CG44_CLIFOR ON CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = %1 AND CG44_CLIFOR = %2"
                 " LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"_s.arg(imp.ditta)
                     .arg(destinazione);
    } else {
        nome = u"KQ37_RAGSOC"_s;
        unioni = u" LEFT JOIN KQ37_DESTINAZIONI ON KQ37_CODICE = %1"_s.arg(destinazione);
    }
    const QString righe = u"DISTINCT KQ16_NUMERO AS NUMERO, KQ16_DATA AS DATA, TRIM(KQ01_CLIENTE) AS Cliente, "
                          "TRIM(KQ16_CAUSALE) AS CAUSALE, %1 AS DESTINAZIONE, KQ16_VETTORE1 AS VETTORE, %2 AS num"_s
                              .arg(nome, numeroBolla)
                          + pezziDdt(d) + unioni;
    RichiestaRicerca r = richiesta(u"Trova Bolla"_s, righe, u"num DESC"_s, u"NUMERO"_s, imp);
    QString where = testoComeNumero(d, u"KQ16_ANNO"_s) + u" = ?"_s;
    r.pParametri = {DbValue(numero(sel, 88))};
    if (numero(sel, 89) > 0) {
        where += u" AND "_s + testoComeNumero(d, u"KQ01_CLIENTE"_s) + u" = ?"_s;
        r.pParametri << DbValue(numero(sel, 89));
    }
    r.pWhere = where;
    return r;
}

RichiestaRicerca ricercaFatture(const SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d)
{
    RichiestaRicerca r =
        richiesta(u"Elenco Fatture"_s,
                  u"DO11_NUMDOC AS Numero, DO11_DATADOC AS Data, CG16_RAGSOANAG AS Ragione_Sociale_Cliente "
                  "FROM DO11_DOCTESTATA LEFT JOIN CG44_CLIFOR ON DO11_DITTACF_CG44 = CG44_DITTA_CG18 "
                  "AND DO11_TIPOCF_CG44 = CG44_TIPOCF AND DO11_CLIFOR_CG44 = CG44_CLIFOR "
                  "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"_s,
                  u"DO11_NUMDOC DESC"_s, u"Numero"_s, imp);
    r.pWhere = stessoTipoGestionale(u"DO11_DOCUM_MG36"_s) + u" AND DO11_DITTA_CG18 = ? AND "_s
               + d.year(u"DO11_DATADOC"_s) + u" = ?"_s;
    r.pParametri = {DbValue(trimBlanks(sel.testo(u"txtParamFATT0"_s))), DbValue(imp.ditta),
                    DbValue(int(numero(sel, 37)))};
    return r;
}

RichiestaRicerca ricercaBolla(const SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d)
{
    // Ordered by the number as stored, a text: note 9 comes before note 10.
    RichiestaRicerca r = richiesta(u"Trova Bolla"_s,
                                   u"DISTINCT KQ16_NUMERO AS NUMERO, KQ16_DATA AS DATA, KQ01_CODDES AS Cliente, "
                                   "KQ16_CAUSALE AS CAUSALE"_s + pezziDdt(d),
                                   u"KQ16_NUMERO DESC"_s, u"NUMERO"_s, imp);
    // A year that is no number reads 0 and finds no delivery note: the
    // lists on none (number and year "0" once their note was deleted) are
    // no note to offer.
    r.pWhere = testoComeNumero(d, u"KQ04_ANNO_B"_s) + u" = ? AND "_s + listaSuBolla(d);
    r.pParametri = {DbValue(numero(sel, 40))};
    return r;
}

void rispostaCliente(SelezioneStampa &sel, int indice, const QString &risposta, bool noAna)
{
    if (indice != 0 && indice != 1)
        return;
    if (noAna) {
        sel.setCampo(indice, risposta);
        return;
    }
    const double codice = regional::leadingNumber(risposta);
    if (codice > 0)
        sel.setCampo(indice, QString::number(qint64(codice)));
}

void rispostaArticolo(SelezioneStampa &sel, const QString &risposta)
{
    if (!trimBlanks(risposta).isEmpty())
        sel.setCampo(18, risposta);
}

bool rispostaDispo(SelezioneStampa &sel, int indice, const QString &risposta)
{
    if (trimBlanks(risposta).isEmpty())
        return false;
    const int campo = indice == 0 ? 2 : indice == 1 ? 3 : indice == 2 ? 66 : indice == -1 ? 51 : -1;
    if (campo < 0)
        return false;
    sel.setCampo(campo, risposta);
    return true;
}

void rispostaClienteDdt(SelezioneStampa &sel, int codice)
{
    if (codice > 0)
        sel.setCampo(89, QString::number(codice));
}

void rispostaFattura(SelezioneStampa &sel, const QString &risposta)
{
    sel.setCampo(36, risposta);
}

void rispostaBolla(SelezioneStampa &sel, const QString &risposta)
{
    sel.setCampo(41, risposta);
}

QString nomeFileDifetti(const SelezioneStampa &sel)
{
    const QString nome = sel.campo(27);
    // No drive is assumed: the dialog proposes the name in its folder.
    return trimBlanks(nome).isEmpty() ? u"DettaglioDifetti.txt"_s : nome;
}

QString filtroFileDifetti()
{
    return u"File di testo (*.txt);;File con Separatore di colonna (*.csv);;Tutti i file (*.*)"_s;
}

void rispostaNomeFile(SelezioneStampa &sel, const QString &scelto)
{
    // A cancel leaves the field as it was: an empty one still asks for no
    // file, rather than the name the dialog proposed.
    if (!scelto.isEmpty())
        sel.setCampo(27, scelto);
}

} // namespace tz::stampe
