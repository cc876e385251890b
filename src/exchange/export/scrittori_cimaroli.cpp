#include "exchange/export/scrittori_cimaroli.h"

#include "core/convert.h"

#include <cstdlib>

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Campo;
using records::Forma;
using records::Formato;
using records::Tipo;
using records::Valori;

namespace {

// ---- Field builders ----------------------------------------------------------

// A metre field: hundredths as 7 whole digits, ",", 2 decimals (ten
// characters). The two parts are fields of their own so that the record
// layer refuses a negative or too large value under the field's name.
void cimMetri(QList<Campo> &campi, const QString &nome, int inizio)
{
    campi.append(records::campoZeri(nome, inizio, 7));
    campi.append(records::campoCostante(nome + u" virgola"_s, inizio + 7, u","_s));
    campi.append(records::campoZeri(nome + u" decimali"_s, inizio + 8, 2));
}

// A centimetre field: 7 whole digits and ",00".
void cimCentimetri(QList<Campo> &campi, const QString &nome, int inizio)
{
    campi.append(records::campoZeri(nome, inizio, 7));
    campi.append(records::campoCostante(nome + u" decimali"_s, inizio + 7, u",00"_s));
}

// The customer's figures carry no sign: a negative value is written as its size.
Campo cimSenzaSegno(Campo c)
{
    c.senzaSegno = true;
    return c;
}

// ---- Record tables -------------------------------------------------------------

const Formato &cimPezza()
{
    static const Formato f = [] {
        Formato p{u"Pezza"_s, {}, std::nullopt};
        // The file goes whole: a character Windows-1252 cannot hold is
        // written as "?" and listed.
        p.sostituisci = true;
        p.campi = {
            records::campoEsatto(u"origine 1-4"_s, 1, 4),
            records::campoTestoFisso(u"numero bolla"_s, 5, 6),
            records::campoEsatto(u"data bolla"_s, 11, 10),
            records::campoEsatto(u"origine 5-24"_s, 21, 20),
            records::campoEsatto(u"numero pezza cliente"_s, 41, 13),
            records::campoEsatto(u"progressivo"_s, 54, 4),
            records::campoCostante(u"spazi 58"_s, 58, QString(7, u' ')),
            records::campoEsatto(u"origine 42-63"_s, 65, 22),
            cimSenzaSegno(records::campo(u"abbuono"_s, 87, 8, Tipo::Importo, Forma::ZeriSinistraValuta)),
            records::campoEsatto(u"origine 72-101"_s, 95, 30),
        };
        cimMetri(p.campi, u"metri netti"_s, 125);
        cimCentimetri(p.campi, u"altezza totale"_s, 135);
        cimMetri(p.campi, u"metri lordi"_s, 145);
        p.campi.append(records::campoTestoFisso(u"scelta"_s, 155, 1));
        cimCentimetri(p.campi, u"altezza"_s, 156);
        p.campi.append(records::campoCostante(u"spazi 166"_s, 166, QString(10, u' ')));
        return p;
    }();
    return f;
}

const Formato &cimDifetto()
{
    static const Formato f = [] {
        Formato d{u"Difetto"_s, {}, std::nullopt};
        d.sostituisci = true;
        d.campi = {
            records::campoEsatto(u"numero pezza cliente"_s, 1, 13),
            records::campoTestoFisso(u"codice difetto"_s, 14, 3),
            records::campoTestoFisso(u"descrizione difetto"_s, 17, 30),
            records::campoTestoFisso(u"dimensione"_s, 47, 1),
        };
        cimMetri(d.campi, u"da metri"_s, 48);
        cimMetri(d.campi, u"a metri"_s, 58);
        cimMetri(d.campi, u"abbuono difetto"_s, 68);
        return d;
    }();
    return f;
}

// ---- Values --------------------------------------------------------------------

// The hundredths of a quantity, halves to even, into the two parts of a
// metre field; a negative quantity (an allowance above the gross metres)
// as its size, since the customer's figures carry no sign.
void cimValoriMetri(Valori &v, const QString &nome, Amount quantita)
{
    const qint64 centesimi = std::abs((quantita * Amount(100)).toInteger(Rounding::HalfEven));
    v.insert(nome, DbValue((long long)(centesimi / 100)));
    v.insert(nome + u" decimali"_s, DbValue((long long)(centesimi % 100)));
}

// A width as misuraDellaPezza reads it (0 when empty; a text that is no
// number refuses the run), without its sign; a value beyond the field is
// refused, not written as 0.
DbValue cimCentimetriDi(int32_t centimetri)
{
    return DbValue((long long)std::abs((long long)centimetri));
}

// Characters da..da+n-1 (from 1) of the customer's record as stored, with
// blanks where the record ends before.
QString cimTratto(const QString &origine, int da, int n)
{
    return origine.mid(da - 1, n).leftJustified(n, u' ');
}

// The customer piece number zero-filled to 13, or its last 13 characters.
QString cimNumeroCliente(const QString &numero)
{
    return (QString(17, u'0') + numero).right(13);
}

QString cimEtichetta(const Riga &r)
{
    return u"Pezza n.%1 (disposizione %2, progressivo %3)"_s.arg(NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s)),
                                                                 NullInTesto(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                                                 NullInTesto(r.value(u"KQ02_COD_PROG"_s)));
}

} // namespace

EsitoEsportazione esportaCimaroli(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione esito;
    // Both files are named after the delivery-note number as typed, blanks
    // before or after it too.
    const auto digitato = bollaComeDigitata(dati, &esito.errore);
    if (!digitato)
        return esito;
    const QString &numeroBolla = *digitato;

    QString errore;
    const auto pezze = pezzeDellaBolla(connessione, dati.bolla, dati.anno, &errore);
    if (!pezze) {
        esito.errore =
            u"Lettura delle pezze della bolla %1/%2 non riuscita: %3"_s.arg(numeroBolla).arg(dati.anno).arg(errore);
        return esito;
    }

    FileEsportazione uscita;
    records::FileRecord &filePezze = uscita.file(cartellaExport() + numeroBolla + u".txt"_s);
    records::FileRecord &fileDifetti = uscita.file(cartellaExport() + numeroBolla + u"d.txt"_s);

    int progressivo = 1;
    for (const Riga &r : *pezze) {
        const QString etichetta = cimEtichetta(r);
        const QString numero = NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s));
        // The work order as stored: of one kept under both spellings, each
        // takes its own announced records.
        const QString origine =
            origineDellaPezza(connessione, testoComeSalvato(r.value(u"KQ01_COD_NUMERO_KQ02"_s)), numero);
        const QString numeroCliente = cimNumeroCliente(numero);

        const DbValue lordiDb = r.value(u"KQ02_MT_LORDI"_s);
        const Amount lordi = NullInValuta(lordiDb);
        const Amount abbuono = NullInValuta(r.value(u"KQ02_BONIFICO"_s));
        Valori v;
        v.insert(u"origine 1-4"_s, cimTratto(origine, 1, 4));
        // The note's number by value, as its lists are found: a list that
        // keeps it as "0123" is on note 123, and the record names note 123.
        const DbValue bolla = r.value(u"KQ04_N_BOLLA"_s);
        v.insert(u"numero bolla"_s,
                 NullInTesto(bolla).isEmpty() ? QString() : QString::number(NullInIntero(bolla)));
        v.insert(u"data bolla"_s, NullInData(r.value(u"KQ04_DATA_B"_s)).date().toString(u"yyyy/MM/dd"_s));
        v.insert(u"origine 5-24"_s, cimTratto(origine, 5, 20));
        v.insert(u"numero pezza cliente"_s, numeroCliente);
        v.insert(u"progressivo"_s, (u"00000"_s + QString::number(progressivo)).right(4));
        v.insert(u"origine 42-63"_s, cimTratto(origine, 42, 22));
        v.insert(u"abbuono"_s, abbuono * Amount(100));
        v.insert(u"origine 72-101"_s, cimTratto(origine, 72, 30));
        cimValoriMetri(v, u"metri netti"_s, metriNettiDellaPezza(r));
        v.insert(u"altezza totale"_s, cimCentimetriDi(misuraDellaPezza(r, u"KQ02_alttotril"_s)));
        cimValoriMetri(v, u"metri lordi"_s, lordi);
        v.insert(u"scelta"_s, NullInTesto(r.value(u"KQ02_SCELTA"_s)));
        v.insert(u"altezza"_s, cimCentimetriDi(misuraDellaPezza(r, u"KQ02_ALTEZZA_P"_s)));
        filePezze.aggiungi(cimPezza(), v, etichetta);
        ++progressivo;

        const auto difetti = difettiAttivi(connessione, testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                           r.value(u"KQ02_COD_PROG"_s), &errore);
        if (!difetti) {
            esito.errore = u"Lettura dei difetti non riuscita (%1): %2"_s.arg(etichetta, errore);
            return esito;
        }
        for (const Riga &dif : *difetti) {
            Valori w;
            w.insert(u"numero pezza cliente"_s, numeroCliente);
            w.insert(u"codice difetto"_s, NullInTesto(dif.value(u"KQ03_DIFETTO_KQ08"_s)));
            w.insert(u"descrizione difetto"_s, descrizioneDifetto(connessione, dif.value(u"KQ03_GRPDIF"_s),
                                                                   dif.value(u"KQ03_DIFETTO_KQ08"_s)));
            w.insert(u"dimensione"_s, NullInTesto(dif.value(u"KQ03_DIMENSIONE"_s)));
            cimValoriMetri(w, u"da metri"_s, NullInValuta(dif.value(u"KQ03_DA_METRI"_s)));
            cimValoriMetri(w, u"a metri"_s, NullInValuta(dif.value(u"KQ03_A_METRI"_s)));
            cimValoriMetri(w, u"abbuono difetto"_s, NullInValuta(dif.value(u"KQ03_BONIFICO"_s)));
            fileDifetti.aggiungi(cimDifetto(), w, etichetta);
        }
    }

    const QStringList anomalie = filePezze.anomalie() + fileDifetti.anomalie();
    if (!anomalie.isEmpty()) {
        esito.errore = u"Esportazione non eseguita, nessun file scritto:\r\n"_s + anomalie.join(u"\r\n"_s);
        return esito;
    }
    if (!salvaEsportazione(uscita, esito))
        esito.errore = u"Esportazione non eseguita, nessun file scritto:\r\n"_s + esito.errore;
    else
        esito.avvisi += filePezze.sostituzioni() + fileDifetti.sostituzioni();
    return esito;
}

} // namespace tz::esportazione
