#include "exchange/export/scrittori_dravimo.h"
#include "core/numeropezzacliente.h"
#include "platform/db/codicesalvato.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formattazione.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace tz::esportazione {

using namespace Qt::StringLiterals;

namespace {

// One record built field by field, its format and values together: fixed
// width (each field after the previous one) or ";"-separated. In a
// separated record the separator inside a value, the last one included,
// becomes a blank and is listed (FileRecord::sostituzioni).
class XfRecord {
public:
    explicit XfRecord(const QString &nome, std::optional<QChar> separatore = std::nullopt)
    {
        m_formato.nome = nome;
        m_formato.separatore = separatore;
        m_formato.sostituisci = separatore.has_value();
    }
    // A literal.
    void costante(const QString &testo)
    {
        records::Campo c = nuovo(u"costante"_s, records::Tipo::Testo, records::Forma::Libera, int(testo.size()));
        c.costante = testo;
        m_formato.campi.append(c);
    }
    // Text trimmed, blanks on the right, cut to the width.
    void testo(const QString &nome, const QString &valore, int larghezza)
    {
        records::Campo c = nuovo(nome, records::Tipo::Testo, records::Forma::CampoFisso, larghezza);
        c.taglia = true;
        aggiungi(c, valore);
    }
    // Text that must fit: refused, not cut, when longer.
    void testoIntero(const QString &nome, const QString &valore, int larghezza)
    {
        aggiungi(nuovo(nome, records::Tipo::Testo, records::Forma::CampoFisso, larghezza), valore);
    }
    // Text as it is, as wide as it is (delimited fields, variable tails).
    void libero(const QString &nome, const QString &valore)
    {
        aggiungi(nuovo(nome, records::Tipo::Testo, records::Forma::Libera, int(valore.size())), valore);
    }
    // A whole number's digits with zeros in front.
    void cifre(const QString &nome, int64_t valore, int larghezza)
    {
        aggiungi(nuovo(nome, records::Tipo::Numero, records::Forma::ZeriSinistra, larghezza),
                 DbValue((long long)valore));
    }
    // A width as read by misuraDellaPezza (0 when empty; a text that is no
    // number refuses the run), written as the digits of its size: a width
    // typed below zero goes without its sign, as the customers read these
    // fields.
    void larghezza(const QString &nome, int32_t valore, int lunghezza)
    {
        records::Campo c = nuovo(nome, records::Tipo::Numero, records::Forma::ZeriSinistra, lunghezza);
        c.senzaSegno = true;
        aggiungi(c, DbValue((long long)valore));
    }
    // The column × 100, halves to even, as cifre.
    void centesimi(const QString &nome, const DbValue &valore, int larghezza)
    {
        cifre(nome, (NullInValuta(valore) * Amount(100)).toInteger(Rounding::HalfEven), larghezza);
    }
    // Metres, allowances and positions: as centesimi, but a figure below
    // zero (an allowance above the metres, a defect ending before its
    // start) is written without its sign, as the customers read these
    // fields.
    void metri(const QString &nome, const DbValue &valore, int larghezza)
    {
        records::Campo c = nuovo(nome, records::Tipo::Numero, records::Forma::ZeriSinistra, larghezza);
        c.senzaSegno = true;
        aggiungi(c, DbValue((long long)(NullInValuta(valore) * Amount(100)).toInteger(Rounding::HalfEven)));
    }
    // The last field of a delimited record: no separator after it.
    void ultimoSenzaSeparatore() { m_formato.campi.last().chiusoDaSeparatore = false; }
    // A character Windows-1252 cannot hold is written as "?" and listed
    // (FileRecord::sostituzioni), rather than refusing the record.
    void sostituisciNonAnsi() { m_formato.sostituisci = true; }

    bool scrivi(records::FileRecord &file, const QString &etichetta) const
    {
        return file.aggiungi(m_formato, m_valori, etichetta);
    }

private:
    records::Campo nuovo(const QString &nome, records::Tipo tipo, records::Forma forma, int larghezza)
    {
        records::Campo c;
        c.nome = nome;
        c.tipo = tipo;
        c.forma = m_formato.separatore ? records::Forma::Libera : forma;
        c.inizio = m_colonna;
        c.larghezza = larghezza;
        m_colonna += larghezza;
        return c;
    }
    void aggiungi(records::Campo c, const DbValue &valore)
    {
        // Names are unique within a record: a repeated name gets its column.
        if (m_valori.contains(c.nome))
            c.nome += u" ("_s + QString::number(c.inizio) + u')';
        m_valori.insert(c.nome, valore);
        m_formato.campi.append(c);
    }

    records::Formato m_formato;
    records::Valori m_valori;
    int m_colonna = 1;
};

// The delivery-note number as typed (txtCampo 2), else the form's number.
QString xfBollaDigitata(const DatiEsportazione &dati)
{
    return dati.campi[2].trimmed().isEmpty() ? QString::number(dati.bolla) : dati.campi[2];
}

// The piece in messages.
QString xfEtichetta(const Riga &p)
{
    return u"Pezza %1/%2"_s.arg(NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                               NullInTesto(p.value(u"KQ02_COD_PROG"_s)));
}

// The name of a file in the export folder built from the typed note
// number: letters and digits only.
std::optional<QString> xfFileDellaBolla(const QString &prefisso, const DatiEsportazione &dati,
                                        const QString &suffisso, QString *errore)
{
    const QString bolla = xfBollaDigitata(dati).trimmed();
    if (!nomeSicuro(bolla, errore))
        return std::nullopt;
    return cartellaExport() + prefisso + bolla + suffisso;
}

// Reads the delivery note's pieces and, piece by piece, their active defects.
struct XfPezzo {
    Riga pezzo;
    QList<Riga> difetti;
};

std::optional<QList<XfPezzo>> xfLeggi(const DatiEsportazione &dati, const QString &connessione, QString *errore)
{
    QString e;
    const auto pezze = pezzeDellaBolla(connessione, dati.bolla, dati.anno, &e);
    if (!pezze) {
        *errore = u"Lettura delle pezze della bolla non riuscita: "_s + e;
        return std::nullopt;
    }
    QList<XfPezzo> out;
    for (const Riga &p : *pezze) {
        const auto d = difettiAttivi(connessione, testoComeSalvato(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                     p.value(u"KQ02_COD_PROG"_s), &e);
        if (!d) {
            *errore = u"Lettura dei difetti non riuscita (%1): %2"_s.arg(xfEtichetta(p), e);
            return std::nullopt;
        }
        out.append({p, *d});
    }
    return out;
}

// Writes the gathered file; the result of the run.
EsitoEsportazione xfConcludi(FileEsportazione &files)
{
    EsitoEsportazione esito;
    if (!salvaEsportazione(files, esito)) {
        esito.errore = u"Esportazione non eseguita, nessun file scritto:\r\n"_s + esito.errore;
        esito.chiudiModulo = false;
    }
    return esito;
}

// ---- Braskelli (";") -------------------------------------------------------

QString xfDecimale(const DbValue &v, int decimali)
{
    return NullInValuta(v).round(decimali, Rounding::HalfEven).toDecimalString();
}

QString xfDecimaleONulla(const DbValue &v, int decimali)
{
    return v.isNull() ? QString() : xfDecimale(v, decimali);
}

QString xfScelta(const DbValue &v)
{
    const QString s = NullInTesto(v);
    if (s == u"1"_s || s == u"A"_s || s == u"a"_s)
        return u"A"_s;
    if (s == u"2"_s || s == u"P"_s || s == u"p"_s)
        return u"P"_s;
    if (s == u"3"_s || s == u"B"_s || s == u"b"_s)
        return u"B"_s;
    if (s == u"F"_s || s == u"f"_s)
        return u"F"_s;
    return s;
}

} // namespace

EsitoEsportazione esportaBraskelli(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione esito;
    // The year as typed, without the blanks around it: a blank left after
    // "2026" would be the key's second character in every record and in
    // the file's name. It names the file: a plain name only.
    const QString annoDigitato = dati.campi[3].trimmed();
    const QString anno = (annoDigitato.isEmpty() ? QString::number(dati.anno) : annoDigitato).right(2);
    if (!nomeSicuro(anno, &esito.errore))
        return esito;
    const QString chiave = anno + xfBollaDigitata(dati).trimmed();
    const auto percorso = xfFileDellaBolla(u"525"_s + anno, dati, u"_PZF.txt"_s, &esito.errore);
    if (!percorso)
        return esito;
    // Asked before anything is read or written, outside any transaction.
    // Closed without a click, no destination was chosen: every record
    // carries it, so nothing is written and the form stays open.
    const int16_t risposta = Domanda3(u"Seleziona la destinazione:"_s, u"HN"_s, u"ZT"_s, QString());
    if (risposta < 0) {
        esito.ok = true;
        esito.chiudiModulo = false;
        esito.avvisi << u"Destinazione non scelta: nessun file scritto."_s;
        return esito;
    }
    const QString destinazione = risposta == 0 ? u"HN"_s : u"ZT"_s;
    // Read once the destination is chosen: the question may have stayed on
    // screen while another workstation changed the note's pieces, or
    // deleted the note.
    if (!bollaPresente(dati, connessione, esito))
        return esito;
    const auto pezze = xfLeggi(dati, connessione, &esito.errore);
    if (!pezze)
        return esito;

    FileEsportazione files;
    records::FileRecord &file = files.file(*percorso);
    for (const XfPezzo &x : *pezze) {
        const Riga &p = x.pezzo;
        const QString etichetta = xfEtichetta(p);
        const QString numCli = NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s));
        const QString articolo = NullInTesto(p.value(u"KQ01_CLI_ARTIC"_s)) + u'B';
        const QString altezza = NullInTesto(p.value(u"KQ02_ALTEZZA_P"_s));

        XfRecord r(u"pezza"_s, u';');
        r.libero(u"bolla"_s, chiave);
        r.libero(u"destinazione"_s, destinazione);
        r.costante(u"P"_s);
        r.libero(u"pezza cliente"_s, numCli);
        r.libero(u"articolo"_s, articolo);
        r.libero(u"altezza"_s, altezza);
        r.libero(u"metri lordi"_s, xfDecimale(p.value(u"KQ02_MT_LORDI"_s), 1));
        r.libero(u"bagno"_s, NullInTesto(p.value(u"KQ02_BAGNO"_s)));
        r.libero(u"scelta"_s, xfScelta(p.value(u"KQ02_SCELTA"_s)));
        const Amount difetti = NullInValuta(p.value(u"KQ02_NUMDIFP"_s)) + NullInValuta(p.value(u"KQ02_NUMDIFM"_s))
                               + NullInValuta(p.value(u"KQ02_NUMDIFG"_s)) + NullInValuta(p.value(u"KQ02_NUMDIFS"_s));
        r.libero(u"numero difetti"_s, QString::number(difetti.toInteger(Rounding::HalfEven)));
        for (int k = 0; k < 5; ++k)
            r.costante(QString());
        r.libero(u"ordine"_s, records::campoFisso(NullInTesto(p.value(u"KQ01_ORDINE"_s)), 6));
        r.libero(u"metri commerciali"_s, xfDecimale(p.value(u"KQ02_MTCOMME"_s), 1));
        r.libero(u"misura 1"_s, NullInTesto(p.value(u"KQ02_RP1"_s)));
        r.libero(u"misura 2"_s, NullInTesto(p.value(u"KQ02_RP2"_s)));
        r.libero(u"misura 3"_s, NullInTesto(p.value(u"KQ02_RP3"_s)));
        r.libero(u"peso al metro"_s, xfDecimale(p.value(u"KQ02_PESOMTL"_s), 0));
        r.libero(u"peso al metro quadro"_s, xfDecimale(p.value(u"KQ02_PESOMTQ"_s), 0));
        r.libero(u"altezza misurata"_s, altezza);
        r.libero(u"commento"_s, NullInTesto(p.value(u"KQ02_COMMENTO"_s)));
        r.ultimoSenzaSeparatore();
        r.scrivi(file, etichetta);

        for (const Riga &d : x.difetti) {
            XfRecord rd(u"difetto"_s, u';');
            rd.libero(u"bolla"_s, chiave);
            rd.libero(u"destinazione"_s, destinazione);
            rd.costante(u"D"_s);
            rd.libero(u"pezza cliente"_s, numCli);
            rd.libero(u"articolo"_s, articolo);
            rd.libero(u"altezza"_s, altezza);
            rd.costante(u"0"_s);
            rd.costante(QString());
            rd.costante(QString());
            rd.costante(u"1"_s);
            rd.libero(u"difetto"_s, NullInTesto(d.value(u"KQ03_DIFETTO_KQ08"_s)));
            rd.libero(u"descrizione"_s,
                      descrizioneDifetto(connessione, d.value(u"KQ03_GRPDIF"_s), d.value(u"KQ03_DIFETTO_KQ08"_s)));
            rd.libero(u"da metri"_s, xfDecimaleONulla(d.value(u"KQ03_DA_METRI"_s), 2));
            rd.libero(u"a metri"_s, xfDecimaleONulla(d.value(u"KQ03_A_METRI"_s), 2));
            rd.libero(u"abbuono"_s, xfDecimaleONulla(d.value(u"KQ03_BONIFICO"_s), 2));
            for (int k = 0; k < 3; ++k)
                rd.costante(QString());
            rd.scrivi(file, etichetta);
        }
    }
    EsitoEsportazione fatto = xfConcludi(files);
    // The closing shows no anomalies: the values changed follow it as notes.
    if (fatto.ok)
        fatto.avvisi += file.sostituzioni();
    return fatto;
}

// ---- Dimorra ----------------------------------------------------------------

EsitoEsportazione esportaDimorra(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione esito;
    const auto percorso = xfFileDellaBolla(QString(), dati, u".txt"_s, &esito.errore);
    if (!percorso)
        return esito;
    const auto pezze = xfLeggi(dati, connessione, &esito.errore);
    if (!pezze)
        return esito;

    FileEsportazione files;
    records::FileRecord &file = files.file(*percorso);
    for (const XfPezzo &x : *pezze) {
        const Riga &p = x.pezzo;
        const QString etichetta = xfEtichetta(p);
        // Read whole, not as a 32-bit number: a ten-digit number past that
        // range would read as 0 and name piece 0 instead of being refused.
        const int64_t numPezza = NullInValuta(p.value(u"KQ02_NUM_PEZZA"_s)).toInteger(Rounding::HalfEven);
        const QString numCli = NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s));

        XfRecord r(u"pezza"_s);
        r.costante(u"P"_s);
        r.cifre(u"numero pezza"_s, numPezza, 9);
        r.testo(u"pezza cliente"_s, numCli, 10);
        r.metri(u"metri lordi"_s, p.value(u"KQ02_MT_LORDI"_s), 7);
        r.metri(u"abbuono"_s, p.value(u"KQ02_BONIFICO"_s), 7);
        r.testo(u"scelta"_s, NullInTesto(p.value(u"KQ02_SCELTA"_s)), 1);
        r.testo(u"bagno"_s, NullInTesto(p.value(u"KQ02_BAGNO"_s)), 3);
        r.cifre(u"altezza totale"_s, misuraDellaPezza(p, u"KQ02_alttotril"_s), 3);
        r.cifre(u"altezza"_s, misuraDellaPezza(p, u"KQ02_ALTEZZA_P"_s), 3);
        r.centesimi(u"peso netto"_s, p.value(u"KQ02_PESO_NETTO"_s), 5);
        r.testo(u"disposizione"_s, NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)), 9);
        // Plain digits, blanks after: a longer number is refused, never cut.
        r.testoIntero(u"packing list"_s, QString::number(NullInIntero(p.value(u"KQ04_NUMERO"_s))), 5);
        r.testo(u"bolla"_s, xfBollaDigitata(dati), 5);
        r.scrivi(file, etichetta);

        for (const Riga &d : x.difetti) {
            XfRecord rd(u"difetto"_s);
            rd.costante(u"D"_s);
            rd.cifre(u"numero pezza"_s, numPezza, 9);
            rd.testo(u"pezza cliente"_s, numCli, 10);
            rd.testo(u"difetto"_s, NullInTesto(d.value(u"KQ03_DIFETTO_KQ08"_s)), 3);
            rd.testo(u"dimensione"_s, NullInTesto(d.value(u"KQ03_DIMENSIONE"_s)), 1);
            rd.testo(u"descrizione"_s,
                     descrizioneDifetto(connessione, d.value(u"KQ03_GRPDIF"_s), d.value(u"KQ03_DIFETTO_KQ08"_s)), 20);
            rd.metri(u"da metri"_s, d.value(u"KQ03_DA_METRI"_s), 7);
            rd.metri(u"a metri"_s, d.value(u"KQ03_A_METRI"_s), 7);
            rd.metri(u"abbuono"_s, d.value(u"KQ03_BONIFICO"_s), 7);
            rd.metri(u"da posizione"_s, d.value(u"KQ03_DIFORDA"_s), 7);
            rd.metri(u"a posizione"_s, d.value(u"KQ03_DIFORA"_s), 7);
            rd.scrivi(file, etichetta);
        }
    }
    return xfConcludi(files);
}

// ---- Dravimo family -------------------------------------------------------

int puntiDifetto(PuntiPezza &stato, Amount da, Amount a, const QString &dimensione)
{
    const int64_t d = da.toInteger(Rounding::HalfEven);
    if (da == a) {
        // The size in any case, as the station counts it.
        const QString dim = dimensione.trimmed().toUpper();
        const int p = dim == u"P"_s ? 1 : dim == u"M"_s ? 2 : dim == u"G"_s ? 3 : 4;
        if (d > stato.metro) {
            stato.metro = d;
            stato.punti = p;
            return p;
        }
        if (d == stato.metro) {
            const int scritti = std::min(p, 4 - stato.punti);
            stato.punti += scritti;
            return scritti;
        }
        return 0;
    }
    const int64_t e = a.toInteger(Rounding::HalfEven);
    const int64_t p = 4 * (e - d + 1);
    int64_t scritti = p;
    // Metres already counted are not scored twice: the counted metre by
    // the points it holds, and each metre before it from this start on by
    // a full 4 (a stretch that ended there counted them all).
    if (d <= stato.metro)
        scritti = p - 4 * (stato.metro - d) - stato.punti;
    // A stretch already counted beyond this defect's end stays as it is.
    if (e > stato.metro) {
        stato.metro = e;
        stato.punti = 4;
    } else if (e == stato.metro) {
        stato.punti = 4;
    }
    return int(std::clamp<int64_t>(scritti, 0, 1'000'000'000));
}

namespace {

// The customer's code and description of a mill code (the rows of group
// "X", their alias holding the mill's code); empty when there is none. A
// read that fails throws (the run's error, nothing written): blanks would
// pass for a code the customer's table does not know.
std::pair<QString, QString> xfDecodifica(const QString &connessione, const DbValue &codice)
{
    QString errore;
    const std::optional<DifettoCliente> d = difettoDelCliente(connessione, u"X"_s, codice, &errore);
    if (!d)
        throw std::runtime_error(
            u"Lettura del codice cliente del difetto %1 non riuscita: %2"_s.arg(NullInTesto(codice), errore)
                .toStdString());
    return {d->codice, d->descrizione};
}

// "T" when another piece of the work order carries the same customer
// piece number. Compared trimmed on both sides: pieces take the number as
// the customer announced it, blanks around it included. And case-blind, as
// the number column is, which the trimming alone would lose. The pieces the
// work order has under either spelling of its code (an importer may leave a
// blank after it on some of its pieces and not on others), never those of a
// work order kept under the other spelling.
QString xfSpezzata(const QString &connessione, const Riga &p)
{
    const QString numCli = NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s));
    if (numCli.isEmpty())
        return u" "_s;
    // A count that fails throws, as the names do: a blank would pass for a
    // whole piece.
    Query q(connessione);
    Params valori = parametriPezzeDellaDispo(dispoComeSalvata(p));
    valori << DbValue(numCli);
    if (!q.exec(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo() + u" AND "_s
                    + stessoNumeroPezza(u"KQ02_NUMPEZCLI"_s),
                valori))
        throw std::runtime_error(u"Conteggio delle pezze del numero cliente %1 non riuscito: %2"_s
                                     .arg(numCli, q.lastError())
                                     .toStdString());
    if (!q.next())
        return u" "_s;
    return NullInIntero(q.value(0)) > 1 ? u"T"_s : u" "_s;
}

// The colour's first word as a number, in six digits ("123 ROSSO" 000123).
QString xfColore(const Riga &p)
{
    const Amount n = NullInValuta(DbValue(PrimaParola(NullInTesto(p.value(u"KQ01_COLORE"_s)))));
    return (u"000000000"_s + NullInTesto(DbValue(n))).right(6);
}

QString xfScelta1(const DbValue &v)
{
    const QString s = NullInTesto(v);
    if (s == u"1"_s)
        return u"A"_s;
    if (s == u"2"_s)
        return u"P"_s;
    return s.left(1);
}

void xfPezzoDravimo(XfRecord &r, RecordPezzoDravimo tipo, const Riga &p, const DatiEsportazione &dati,
                    const QString &connessione)
{
    const QString dispo = NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s));
    const QString prog = NullInTesto(p.value(u"KQ02_COD_PROG"_s));
    const QString bagno = NullInTesto(p.value(u"KQ02_BAGNO"_s));
    const QString dispoCli = NullInTesto(p.value(u"KQ01_DISPOCLI"_s));
    // The fields every piece record shares, from the gross metres to the
    // delivery note; the grade is the layout's own.
    auto misure = [&](const QString &scelta, bool bagnoCorto) {
        r.metri(u"metri lordi"_s, p.value(u"KQ02_MT_LORDI"_s), 7);
        r.metri(u"abbuono"_s, p.value(u"KQ02_BONIFICO"_s), 7);
        r.testo(u"scelta"_s, scelta, 1);
        if (bagnoCorto)
            r.testo(u"bagno"_s, bagno, 3);
        else
            r.costante(u"   "_s);
        r.larghezza(u"altezza totale"_s, misuraDellaPezza(p, u"KQ02_alttotril"_s), 3);
        r.larghezza(u"altezza"_s, misuraDellaPezza(p, u"KQ02_ALTEZZA_P"_s), 3);
        r.centesimi(u"peso lordo"_s, p.value(u"KQ02_PESO_LORDO"_s), 5);
        r.testo(u"packing list"_s, NullInTesto(p.value(u"KQ04_NUMERO"_s)), 5);
        r.testo(u"bolla"_s, xfBollaDigitata(dati), 5);
    };
    switch (tipo) {
    case RecordPezzoDravimo::PA:
        r.costante(u"PA"_s);
        r.testo(u"disposizione"_s, dispo, 9);
        r.testo(u"progressivo"_s, prog, 5);
        r.testo(u"pezza cliente"_s, NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s)), 10);
        r.testo(u"ordine cliente"_s, dispoCli, 10);
        r.testo(u"bagno"_s, bagno, 10);
        misure(NullInTesto(p.value(u"KQ02_SCELTA"_s)), true);
        r.libero(u"spezzata"_s, xfSpezzata(connessione, p));
        r.testo(u"articolo"_s, PrimaParola(NullInTesto(p.value(u"KQ01_CLI_ARTIC"_s))), 8);
        r.libero(u"colore"_s, xfColore(p));
        break;
    case RecordPezzoDravimo::P:
        r.costante(u"P"_s);
        r.testo(u"disposizione"_s, dispo, 9);
        r.testo(u"progressivo"_s, prog, 5);
        r.testo(u"ordine cliente"_s, dispoCli, 10);
        misure(NullInTesto(p.value(u"KQ02_SCELTA"_s)), true);
        break;
    case RecordPezzoDravimo::Braskelli:
        r.costante(u"P  "_s);
        r.testo(u"ordine cliente"_s, dispoCli, 13);
        r.testo(u"disposizione"_s, dispo, 10);
        r.testo(u"progressivo"_s, prog, 10);
        r.costante(QString(10, u' '));
        misure(xfScelta1(p.value(u"KQ02_SCELTA"_s)), false);
        r.costante(u"T"_s);
        r.testo(u"articolo"_s, PrimaParola(NullInTesto(p.value(u"KQ01_CLI_ARTIC"_s))), 8);
        r.libero(u"colore"_s, xfColore(p));
        r.testo(u"misura 1"_s, NullInTesto(p.value(u"KQ02_RP1"_s)), 6);
        r.testo(u"pezza cliente"_s, NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s)), 12);
        r.testo(u"bagno"_s, bagno, 6);
        break;
    }
}

} // namespace

EsitoEsportazione esportaDravimo(const ProfiloDravimo &profilo, const DatiEsportazione &dati,
                                 const QString &connessione)
{
    EsitoEsportazione esito;
    QString percorso;
    if (profilo.dialogo) {
        // The note's name alone: the dialog opens where the last file was
        // chosen, with the platform's own title. A number that is no plain
        // name proposes none: Save pressed alone would put the file in the
        // folder the typed text names.
        const QString bolla = xfBollaDigitata(dati).trimmed();
        const QString proposto = nomeSicuro(bolla) ? bolla + u".txt"_s : QString();
        percorso = PromptService::current().saveFile(
            QString(), proposto,
            u"File di testo (*.txt);;File con Separatore di colonna (*.csv);;Tutti i file (*.*)"_s);
        if (percorso.isEmpty()) {
            // Cancelled: nothing written, the form stays open.
            esito.ok = true;
            esito.chiudiModulo = false;
            return esito;
        }
        // The dialog may have stayed open while another workstation
        // deleted the note.
        if (!bollaPresente(dati, connessione, esito))
            return esito;
    } else {
        const auto p = xfFileDellaBolla(QString(), dati, u".txt"_s, &esito.errore);
        if (!p)
            return esito;
        percorso = *p;
    }
    const auto pezze = xfLeggi(dati, connessione, &esito.errore);
    if (!pezze)
        return esito;

    FileEsportazione files;
    records::FileRecord &file = files.file(percorso);
    for (const XfPezzo &x : *pezze) {
        const Riga &p = x.pezzo;
        const QString etichetta = xfEtichetta(p);
        // The file goes whole: a foreign letter in a description or an
        // article costs that letter, not every piece of the note.
        XfRecord r(u"pezza"_s);
        r.sostituisciNonAnsi();
        xfPezzoDravimo(r, profilo.pezzo, p, dati, connessione);
        r.scrivi(file, etichetta);

        PuntiPezza stato;
        for (const Riga &d : x.difetti) {
            const QString dimensione = NullInTesto(d.value(u"KQ03_DIMENSIONE"_s));
            if (dimensione == u"X"_s)
                continue;
            QString codice, descrizione;
            if (profilo.decodifica) {
                std::tie(codice, descrizione) = xfDecodifica(connessione, d.value(u"KQ03_DIFETTO_KQ08"_s));
            } else {
                codice = NullInTesto(d.value(u"KQ03_DIFETTO_KQ08"_s));
                descrizione =
                    descrizioneDifetto(connessione, d.value(u"KQ03_GRPDIF"_s), d.value(u"KQ03_DIFETTO_KQ08"_s));
            }
            XfRecord rd(u"difetto"_s);
            rd.sostituisciNonAnsi();
            rd.costante(u"D"_s);
            rd.testo(u"difetto"_s, codice, 3);
            rd.testo(u"dimensione"_s, dimensione, 1);
            rd.testo(u"descrizione"_s, descrizione, 20);
            rd.metri(u"da metri"_s, d.value(u"KQ03_DA_METRI"_s), 7);
            rd.metri(u"a metri"_s, d.value(u"KQ03_A_METRI"_s), 7);
            rd.metri(u"da posizione"_s, d.value(u"KQ03_DIFORDA"_s), 7);
            rd.metri(u"a posizione"_s, d.value(u"KQ03_DIFORA"_s), 7);
            rd.metri(u"abbuono"_s, d.value(u"KQ03_BONIFICO"_s), 7);
            if (profilo.punti)
                rd.libero(u"punti"_s, QString::number(puntiDifetto(stato, NullInValuta(d.value(u"KQ03_DA_METRI"_s)),
                                                                   NullInValuta(d.value(u"KQ03_A_METRI"_s)),
                                                                   dimensione)));
            rd.scrivi(file, etichetta);
        }

        if (profilo.commenti) {
            const QString commento = PulisciTesto(NullInTesto(p.value(u"KQ02_COMMENTO"_s)));
            for (int k = 0; k < 5; ++k) {
                const QString pezzo = commento.mid(k * 60, 60).trimmed();
                if (pezzo.isEmpty())
                    continue;
                XfRecord rc(u"commento"_s);
                rc.sostituisciNonAnsi();
                rc.costante(u"C"_s);
                rc.libero(u"commento"_s, pezzo);
                rc.scrivi(file, etichetta);
            }
        }
    }
    EsitoEsportazione fatto = xfConcludi(files);
    // No closing message: the values changed follow as notes.
    if (fatto.ok)
        fatto.avvisi += file.sostituzioni();
    return fatto;
}

} // namespace tz::esportazione
