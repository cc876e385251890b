/*
 * Builds the fixed-position text exports of a delivery note: the transfer file, with piece, defect
 * and comment records in one file, and the TIPO1 and TIPO1 bis layouts, with pieces in one file
 * and defects in another. Each export first builds its record formats, then walks the pieces
 * through xbScorriPezze and, inside each piece, its active defects through xbScorriDifetti, adding
 * a record at each step. A format and its values meet by field name alone, so a name must be
 * spelled the same in both. A callback ends the run by filling esito.errore and returning false,
 * or by throwing. Saving is left to xbConcludi, after the last piece, so a run that stops early
 * leaves no file.
 */
#include "exchange/export/scrittori_tipo1.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "quality/testi.h"

#include <QRegularExpression>

#include <stdexcept>

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Campo;
using records::Forma;
using records::Formato;
using records::Tipo;
using records::Valori;

namespace {

// ---- Field builders ------------------------------------------------------

// Number: the absolute value with the regional decimal separator when it
// has a fraction, "0" in front; a negative or wider value is refused.
Campo xbNumero(const QString &nome, int inizio, int larghezza)
{
    // The separator is the regional one, not a fixed point. The transfer file's check on the piece
    // number builds its text with the same separator, so the two have to change together.
    Campo c = records::campoValuta(nome, inizio, larghezza);
    c.separatore = regional::DecimalSeparator;
    return c;
}

// Metres and allowances of the TIPO1 layouts, and every figure of the
// transfer file but the weights, carry no sign: net metres under an
// allowance larger than the gross go as their absolute value.
Campo xbMetri(const QString &nome, int inizio, int larghezza)
{
    // Everything but the sign comes from xbNumero, so a fraction and a value too wide are treated
    // alike in both. With the sign dropped, net metres of -2.50, scaled to -250, go into seven
    // places as 0000250.
    Campo c = xbNumero(nome, inizio, larghezza);
    c.senzaSegno = true;
    return c;
}

// Widths (and the bis record's pattern repeat) are whole numbers without
// sign in these layouts: a width typed below zero goes as its digits.
Campo xbAltezza(const QString &nome, int inizio)
{
    // The width is fixed at three places here, so a caller gives only the start: a useful width of
    // 150 goes as 150, one of 90 as 090, and -150 as 150.
    Campo c = records::campoZeri(nome, inizio, 3);
    c.senzaSegno = true;
    return c;
}

// The transfer file's whole-number fields carry no sign either: the
// digits of the absolute value.
Campo xbIntero(const QString &nome, int inizio, int larghezza)
{
    // Unlike xbMetri this is a whole-number field, so the callers pass values that xbIntVal has
    // already made whole.
    Campo c = records::campoZeri(nome, inizio, larghezza);
    c.senzaSegno = true;
    return c;
}

// The text serves twice, as the field's name and as its content. Constants with the same text
// therefore share a name, as the three "0000" of the bis piece record do; this does no harm
// because the exports set no value for a constant.
Campo xbCostante(const QString &testo, int inizio)
{
    return records::campoCostante(testo, inizio, testo);
}

// The value × fattore rounded to a whole number, a half to the even one.
Amount xbScalato(const DbValue &v, int fattore)
{
    // The product is taken before the rounding, so the half is judged on the exact figure: 12.345
    // m by 100 is 1234.5 and gives 1234, while 12.355 m is 1235.5 and gives 1236. The result can
    // still be negative; the sign is left to the field.
    return (NullInValuta(v) * Amount(fattore)).round(0, Rounding::HalfEven);
}

// Reads a value as a whole number and wraps it again, so that columns and pieces of text reach the
// zero-padded fields in the same form.
DbValue xbIntVal(const DbValue &v)
{
    return DbValue((long long)NullInIntero(v));
}

// A width of the piece as every layout reads it (misuraDellaPezza): a text
// that is no number ends the run, nothing written, never a width of 0.
DbValue xbMisura(const RigaInLettura &r, const QString &colonna)
{
    // The width goes through misuraDellaPezza and not through xbIntVal, which is why the bath or
    // the pattern repeat may be read leniently while a width may not.
    return DbValue((long long)misuraDellaPezza(r, colonna));
}

// The characters from..from+count-1 (from 1) of a text, as far as it goes.
QString xbParte(const QString &testo, int da, int quanti)
{
    // Positions count from 1, as in the customers' record descriptions, hence the minus one: part
    // 4, 4 of "2401234" is "1234". A text that ends early gives a shorter part, and one that ends
    // before the start gives an empty part, without an error.
    return testo.mid(da - 1, quanti);
}

// The pieces of the run's delivery note, each handed over as it is read
// (none: the layout's files are written empty). False when the run ends
// here, `esito` saying why: the pieces could not be read, or the call
// stopped them with its own error.
bool xbScorriPezze(const DatiEsportazione &dati, const QString &connessione, EsitoEsportazione &esito,
                   const PerRiga &perPezza)
{
    // The read's own message is kept apart from esito.errore until the read is known to have
    // failed, so it cannot be taken for a message set by the callback.
    QString errore;
    if (!scorriPezzeDellaBolla(connessione, dati.bolla, dati.anno, perPezza, &errore)) {
        esito.errore = u"Lettura delle pezze della bolla n. %1/%2 non riuscita: %3"_s.arg(dati.bolla).arg(dati.anno).arg(
            errore);
        return false;
    }
    // A read that went through is not enough: a callback that stopped the walk has left its
    // message in esito.errore, and that message is what turns the answer to false. A callback that
    // returns false must therefore set it, and esito.errore must be empty when the walk begins.
    return esito.errore.isEmpty();
}

// The single wording for a failed read of defects, shared by xbScorriDifetti, which puts it in the
// result, and by xbAbbuonoPezza and xbDifettoFrequente, which throw it.
QString xbErroreDifetti(const QString &pezza, const QString &errore)
{
    return u"Lettura dei difetti della pezza %1 non riuscita: %2"_s.arg(pezza, errore);
}

// The active defects of a piece, each handed over as it is read; false
// with the message in esito when they cannot be read.
bool xbScorriDifetti(const QString &connessione, const RigaInLettura &r, const QString &pezza,
                     EsitoEsportazione &esito, const PerRiga &perDifetto)
{
    // The order's number is passed as it is stored, not trimmed, together with the piece's
    // progressive number; the label in pezza is used only for the message.
    QString errore;
    if (!scorriDifettiAttivi(connessione, testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                             r.value(u"KQ02_COD_PROG"_s), perDifetto, &errore)) {
        esito.errore = xbErroreDifetti(pezza, errore);
        return false;
    }
    return true;
}

// The end of a run: the files written all or none; every refused record
// and every substituted character listed.
void xbConcludi(FileEsportazione &uscita, const QList<records::FileRecord *> &file, EsitoEsportazione &esito)
{
    // Replaced characters are reported whether or not the files are then saved. The notes on
    // refused records are added only when salvaEsportazione answers false, so they explain why
    // there is no file.
    for (records::FileRecord *f : file)
        esito.anomalie += f->sostituzioni();
    if (!salvaEsportazione(uscita, esito))
        for (records::FileRecord *f : file)
            esito.anomalie += f->anomalie();
}

// ---- Transfer file ---------------------------------------------------------

// The export piece number: 7 digits, or 7 characters with a fraction; a
// number below zero (a negative fixed value, a customer number typed with
// a sign) goes as the digits of its size, as every figure of the file.
Campo xbNumeroEsportazione(int inizio)
{
    // Shared by the P, D and N records of the transfer file, so the number that ties a defect or a
    // comment to its piece is written in the same way in all three.
    return xbMetri(u"numero pezza"_s, inizio, 7);
}

// The piece record, 172 characters from the constant "P" to the closing parameter. Positions count
// from 1 and each field starts where the one before it ends, so a changed width moves every later
// start. The "origine" fields are named after their positions in the customer's own record, not in
// this one: "origine 49-60" is written at 152.
Formato xbTrasfP(bool separatore)
{
    Formato f;
    f.nome = u"P"_s;
    f.campi = {xbCostante(u"P"_s, 1),
               xbIntero(u"origine 2-8"_s, 2, 7),
               xbIntero(u"origine 9-10"_s, 9, 2),
               xbNumeroEsportazione(11),
               xbMetri(u"origine 11-17"_s, 18, 7),
               xbMetri(u"origine 18-22"_s, 25, 5),
               records::campoTestoFisso(u"origine 23"_s, 30, 1),
               records::campoTestoFisso(u"origine 24-29"_s, 31, 6),
               xbMetri(u"origine 30-36"_s, 37, 7),
               xbMetri(u"origine 37-41"_s, 44, 5),
               xbMetri(u"origine 42-48"_s, 49, 7),
               xbMetri(u"metri lordi"_s, 56, 7),
               records::campoTestoFisso(u"origine 61-66"_s, 63, 6),
               records::campoTestoFisso(u"origine 67"_s, 69, 1),
               records::campoTestoFisso(u"origine 68-69"_s, 70, 2),
               records::campoTestoFisso(u"origine 70-76"_s, 72, 7),
               records::campoTestoFisso(u"origine 77-81"_s, 79, 5),
               xbAltezza(u"altezza utile"_s, 84),
               xbAltezza(u"altezza totale"_s, 87),
               xbIntero(u"bagno"_s, 90, 2),
               xbMetri(u"origine 96-102"_s, 92, 7),
               xbIntero(u"origine 103-105"_s, 99, 3),
               records::campoTestoFisso(u"origine 106-111"_s, 102, 6),
               records::campoTestoFisso(u"numero bolla"_s, 108, 7),
               records::campoDataFissa(u"data bolla"_s, 115, 6, u"ddMMyy"_s),
               records::campoTestoFisso(u"numero lista"_s, 121, 6),
               records::campoDataFissa(u"data lista"_s, 127, 6, u"ddMMyy"_s),
               xbNumero(u"peso lordo"_s, 133, 6),
               xbNumero(u"peso netto"_s, 139, 6),
               xbMetri(u"abbuono"_s, 145, 7),
               records::campoTestoFisso(u"origine 49-60"_s, 152, 12),
               records::campoTestoFisso(u"origine 88-92"_s, 164, 5),
               records::campoTestoFisso(u"origine 93"_s, 169, 1),
               xbIntero(u"parametro"_s, 170, 3)};
    // Only the way the line is divided changes here. The fields and their order stay the same in
    // both forms, so the places looked up for the values hold for either.
    if (separatore) {
        f.separatore = u';';
        f.larghezzeNeiDelimitati = true;
    }
    f.sostituisci = true;
    return f;
}

// The defect record, 24 characters: the piece number, then allowance and start in hundredths of a
// metre, the code and the size.
Formato xbTrasfD(bool separatore)
{
    Formato f;
    f.nome = u"D"_s;
    f.campi = {xbCostante(u"D"_s, 1), xbNumeroEsportazione(2), xbMetri(u"abbuono difetto"_s, 9, 5),
               xbMetri(u"inizio difetto"_s, 14, 7), records::campoTestoFisso(u"codice difetto"_s, 21, 3),
               records::campoTestoFisso(u"dimensione"_s, 24, 1)};
    if (separatore) {
        f.separatore = u';';
        f.larghezzeNeiDelimitati = true;
        // This acts on whichever field stands last, so the size has to remain at the end of the
        // list above.
        f.campi.last().chiusoDaSeparatore = false; // the size letter closes the line
    }
    f.sostituisci = true;
    return f;
}

// The comment record, 50 characters, of which the last 40 take the comment spelled out. It is
// written at most once per piece, after the defects.
Formato xbTrasfN(bool separatore)
{
    Formato f;
    f.nome = u"N"_s;
    f.campi = {xbCostante(u"N"_s, 1), xbNumeroEsportazione(2), xbCostante(u"01"_s, 9),
               records::campoTestoFisso(u"commento"_s, 11, 40)};
    if (separatore) {
        f.separatore = u';';
        f.larghezzeNeiDelimitati = true;
    }
    f.sostituisci = true;
    return f;
}

// The number at the start of a text, "." its decimal point, leading blanks
// skipped; 0 when the text does not start with one.
Amount xbNumeroIniziale(const QString &testo)
{
    // The pattern is anchored at the start and accepts a sign, digits with an optional point, or a
    // point followed by digits. "12.5abc" gives 12.5, ".5" gives 0.5, "1,5" gives 1 because the
    // comma ends the number, and "abc" gives 0. It is static so that it is compiled once and not
    // for every piece.
    static const QRegularExpression re(u"^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"_s);
    const auto m = re.match(testo);
    if (!m.hasMatch())
        return Amount(0);
    // A captured text that Amount does not take counts as 0 too, so this function has no failure
    // to report.
    return Amount::fromDecimalString(m.captured(1)).value_or(Amount(0));
}

// Chooses the number under which the customer knows the piece. Options 0 to 3 read the same
// columns, in the same order, as the table in xbIdentificativo, so a change to one list belongs in
// the other.
Amount xbNumeroPezzaFtp(const DatiEsportazione &dati, const RigaInLettura &r)
{
    switch (dati.tipoPezzaFtp) {
    case 0:
        return NullInValuta(r.value(u"KQ02_NUMPEZCLI3"_s));
    case 1:
        return NullInValuta(r.value(u"KQ02_NUM_PEZZA"_s));
    case 2:
        return NullInValuta(r.value(u"KQ02_COD_PROG"_s));
    case 3:
        return NullInValuta(r.value(u"KQ02_NUMPEZCLI"_s));
    case 4:
        // The fixed value is an offset on the absolute piece number: piece 1200 with "5000" goes
        // as 6200. A negative one can bring the result below zero, and the field then writes its
        // digits without the sign.
        return NullInValuta(r.value(u"KQ02_NUM_PEZZA"_s)) + xbNumeroIniziale(dati.valoreFisso);
    default:
        // An option outside the list gives 0, which the check in esportaTrasferimento reports as a
        // piece without a valid number.
        return Amount(0);
    }
}

// The customer's record of the piece: right-trimmed only (its fields are
// cut back out by position), padded with blanks and cut to 250.
QString xbOrigine250(const QString &origine)
{
    // Leading blanks must stay, because removing them would shift every later position. The
    // padding lets the fields be cut by position from a short record, and a record that is not
    // found becomes 250 blanks, which the export recognises by trimming.
    QString o = origine;
    while (!o.isEmpty() && o.back().isSpace())
        o.chop(1);
    if (o.size() >= 250)
        return o.left(250);
    return o + QString(250 - o.size(), u' ');
}

// The allowance of every defect row of the piece, hidden ones included, in
// hundredths of a metre, as the sum comes. A sum that cannot be read throws
// (the run's error, nothing written): 0 would tell the customer the piece
// has no allowance.
Amount xbAbbuonoPezza(const QString &connessione, const RigaInLettura &r, const QString &pezza)
{
    // The piece's defect rows as its defect records are read (the blank an
    // importer leaves after the order's number).
    Query q(connessione);
    // The condition and its parameters come from a matched pair of helpers and must be used
    // together, with the order's number as stored and the progressive number in this order.
    if (!q.exec(u"SELECT SUM(KQ03_BONIFICO) FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaPezza(),
                parametriDifettiDellaPezza(testoComeSalvato(r.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                           r.value(u"KQ02_COD_PROG"_s))))
        throw std::runtime_error(xbErroreDifetti(pezza, q.lastError()).toStdString());
    if (!q.next())
        return Amount(0);
    // The sum is scaled but not rounded, unlike the allowances of the single defects, which pass
    // through xbScalato.
    return NullInValuta(q.value(0)) * Amount(100);
}

// The text of a scaled weight before rounding, as the check measures it.
int xbLunghezzaScalata(const DbValue &v, int fattore)
{
    // A weight of 999.999 kg by 1000 is 999999 and has six characters, while 1000 kg is 1000000
    // and has seven. Decimals left after the scaling count as well, since the text is taken before
    // the rounding.
    return int((NullInValuta(v) * Amount(fattore)).toDecimalString().size());
}

} // namespace

// Writes the transfer file: for each piece a P record, one D record per active defect and, when
// the piece has a comment, an N record, in that order. The customer's own record of the piece is
// looked up and much of it copied into the P record by position. Doubtful values are listed as
// anomalies without stopping the walk, whereas a failed read ends the run before anything is
// saved.
EsitoEsportazione esportaTrasferimento(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione esito;
    // The value that closes every piece record, as typed: a text that is no
    // number would read 0 and close them all with 000. Left empty, it is 0.
    const QString parametroTesto = dati.param[2].trimmed();
    // Tested before a file is prepared or a piece read, so a mistyped parameter costs no work. The
    // blank case is let through on purpose, as it stands for 0.
    if (!parametroTesto.isEmpty() && !regional::readTypedAmount(parametroTesto)) {
        esito.errore = regional::typedNumberRefused(u"Param."_s) + u": nessun file scritto."_s;
        return esito;
    }
    // The formats are built once and serve every piece. The value holders below take their places
    // from these same objects, so a record must be added with the format its holder was made from.
    const Formato fp = xbTrasfP(dati.separatore), fd = xbTrasfD(dati.separatore), fn = xbTrasfN(dati.separatore);
    FileEsportazione uscita;
    // The three kinds of record go into this one file, so the order in which they are added is the
    // order of its lines.
    records::FileRecord &file = uscita.file(percorsoFile(dati.campi[5]), records::FineRiga::CrCrLf);
    const DbValue parametro = xbIntVal(DbValue(parametroTesto));
    // Each record's values set at their fields' places, found once.
    records::ValoriInOrdine vp(fp);
    // The places are looked up by name before the walk, so that the loop over the pieces sets
    // values by index and repeats no search.
    const qsizetype pOrigine2 = vp.posto(u"origine 2-8"_s), pOrigine9 = vp.posto(u"origine 9-10"_s),
                    pNumero = vp.posto(u"numero pezza"_s), pOrigine11 = vp.posto(u"origine 11-17"_s),
                    pOrigine18 = vp.posto(u"origine 18-22"_s), pOrigine23 = vp.posto(u"origine 23"_s),
                    pOrigine24 = vp.posto(u"origine 24-29"_s), pOrigine30 = vp.posto(u"origine 30-36"_s),
                    pOrigine37 = vp.posto(u"origine 37-41"_s), pOrigine42 = vp.posto(u"origine 42-48"_s),
                    pLordi = vp.posto(u"metri lordi"_s), pOrigine61 = vp.posto(u"origine 61-66"_s),
                    pOrigine67 = vp.posto(u"origine 67"_s), pOrigine68 = vp.posto(u"origine 68-69"_s),
                    pOrigine70 = vp.posto(u"origine 70-76"_s), pOrigine77 = vp.posto(u"origine 77-81"_s),
                    pAltezza = vp.posto(u"altezza utile"_s), pTotale = vp.posto(u"altezza totale"_s),
                    pBagno = vp.posto(u"bagno"_s), pOrigine96 = vp.posto(u"origine 96-102"_s),
                    pOrigine103 = vp.posto(u"origine 103-105"_s), pOrigine106 = vp.posto(u"origine 106-111"_s),
                    pBolla = vp.posto(u"numero bolla"_s), pDataBolla = vp.posto(u"data bolla"_s),
                    pLista = vp.posto(u"numero lista"_s), pDataLista = vp.posto(u"data lista"_s),
                    pPesoLordo = vp.posto(u"peso lordo"_s), pPesoNetto = vp.posto(u"peso netto"_s),
                    pAbbuono = vp.posto(u"abbuono"_s), pOrigine49 = vp.posto(u"origine 49-60"_s),
                    pOrigine88 = vp.posto(u"origine 88-92"_s), pOrigine93 = vp.posto(u"origine 93"_s);
    // Set once, because the holder keeps its values from one piece to the next. The other fields,
    // constant apart, must for the same reason be set again for every piece: one left out would
    // repeat the value of the piece before.
    vp.metti(vp.posto(u"parametro"_s), parametro);
    records::ValoriInOrdine vd(fd);
    const qsizetype dNumero = vd.posto(u"numero pezza"_s), dAbbuono = vd.posto(u"abbuono difetto"_s),
                    dInizio = vd.posto(u"inizio difetto"_s), dCodice = vd.posto(u"codice difetto"_s),
                    dDimensione = vd.posto(u"dimensione"_s);
    const Colonna cBonifico(u"KQ03_BONIFICO"_s), cDaMetri(u"KQ03_DA_METRI"_s), cCodice(u"KQ03_DIFETTO_KQ08"_s),
        cDimensione(u"KQ03_DIMENSIONE"_s);

    // Returning false stops the walk, and each such return comes after esito.errore has been
    // filled.
    const auto perPezza = [&](const RigaInLettura &r) {
        const QString dispo = NullInTesto(r.value(u"KQ01_COD_NUMERO_KQ02"_s));
        const QString assoluta = NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s));
        const QString pezza = u"Pezza assoluta n."_s + assoluta + u'/' + dispo;
        const Amount numero = xbNumeroPezzaFtp(dati, r);
        const DbValue numeroVal(numero);
        // The number is spelled as its field writes it, without sign and with the regional
        // separator, so the length check below measures the characters that would really go out.
        const QString numeroTesto = numero.abs().toDecimalString().replace(u'.', regional::DecimalSeparator);
        // Padded for the message only: 123 shows as 0000123, as in the file. A number already too
        // long is shown whole, so the user can recognise it.
        const QString numeroCampo = numeroTesto.size() <= 7 ? QString(7 - numeroTesto.size(), u'0') + numeroTesto
                                                            : numeroTesto;
        const DbValue altezza = r.value(u"KQ02_ALTEZZA_P"_s), totale = r.value(u"KQ02_alttotril"_s);
        const DbValue pesoLordo = r.value(u"KQ02_PESO_LORDO"_s), pesoNetto = r.value(u"KQ02_PESO_NETTO"_s);

        // The checks: listed, the piece is written all the same.
        // A number that does not fit its 7 characters reads as 0 there too.
        if (numero.isZero() || numeroTesto.size() > 7)
            esito.anomalie.append(pezza + u" senza numero pezza valido per esportazione."_s);
        if (NullInTesto(altezza).size() > 3)
            esito.anomalie.append(pezza + u" con altezza utile non valida."_s);
        if (NullInTesto(totale).size() > 3)
            esito.anomalie.append(pezza + u" con altezza totale non valida."_s);
        if (xbLunghezzaScalata(pesoLordo, 1000) > 6)
            esito.anomalie.append(pezza + u" con peso lordo non valido."_s);
        if (xbLunghezzaScalata(pesoNetto, 1000) > 6)
            esito.anomalie.append(pezza + u" con peso netto non valido."_s);

        // The work order as stored: of a number kept under both spellings
        // (two work orders) the trimmed one is the other's.
        const QString o =
            xbOrigine250(origineDellaPezza(connessione, testoComeSalvato(r.value(u"KQ01_COD_NUMERO_KQ02"_s)),
                                           NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s))));
        // The origin was padded to 250 characters, so it is never empty as such; only the trimming
        // shows that nothing was found. The walk goes on so that all such pieces are listed in one
        // run.
        if (o.trimmed().isEmpty()) {
            // The customer cannot book a piece it never announced: blocking.
            esito.bloccante = true;
            esito.anomalie.append(u"Pezza n."_s + numeroCampo + u'/' + dispo +
                                  u" senza riferimenti corretti alla pezza di origine."_s);
        }
        const QString articolo = NullInTesto(r.value(u"KQ01_ARTICOLO"_s));
        // Characters 61 to 66 of the origin hold the article, and the padding is trimmed off
        // before the comparison. A piece without an origin gives an empty text here and is listed
        // a second time, unless its work order has no article either.
        if (xbParte(o, 61, 6).trimmed() != articolo)
            esito.anomalie.append(u"L'articolo indicato della disposizione "_s + dispo + u" ("_s + articolo +
                                  u")  è differente da quello indicato nella pezza di origine ("_s +
                                  xbParte(o, 61, 6).trimmed() + u") "_s);

        // These three readers cut the origin by start and length: whole numbers, numbers that may
        // have a fraction, and plain text. Start and length must agree with the field's name:
        // "origine 30-36" is numeroO(30, 7). The numbers are passed on unscaled, as the customer
        // wrote them.
        auto intero = [&](int da, int n) { return xbIntVal(DbValue(xbParte(o, da, n))); };
        auto numeroO = [&](int da, int n) { return DbValue(NullInValuta(DbValue(xbParte(o, da, n)))); };
        auto testo = [&](int da, int n) { return DbValue(xbParte(o, da, n)); };
        vp.metti(pOrigine2, intero(2, 7));
        vp.metti(pOrigine9, intero(9, 2));
        vp.metti(pNumero, numeroVal);
        vp.metti(pOrigine11, numeroO(11, 7));
        vp.metti(pOrigine18, numeroO(18, 5));
        vp.metti(pOrigine23, testo(23, 1));
        vp.metti(pOrigine24, testo(24, 6));
        vp.metti(pOrigine30, numeroO(30, 7));
        vp.metti(pOrigine37, numeroO(37, 5));
        vp.metti(pOrigine42, numeroO(42, 7));
        // Our own metres, unlike the origin's, are scaled to hundredths: 45.678 m becomes 4567.8,
        // is rounded to 4568 and goes as 0004568.
        vp.metti(pLordi, DbValue(xbScalato(r.value(u"KQ02_MT_LORDI"_s), 100)));
        vp.metti(pOrigine61, testo(61, 6));
        vp.metti(pOrigine67, testo(67, 1));
        vp.metti(pOrigine68, testo(68, 2));
        vp.metti(pOrigine70, testo(70, 7));
        vp.metti(pOrigine77, testo(77, 5));
        vp.metti(pAltezza, xbMisura(r, u"KQ02_ALTEZZA_P"_s));
        vp.metti(pTotale, xbMisura(r, u"KQ02_alttotril"_s));
        vp.metti(pBagno, xbIntVal(r.value(u"KQ02_BAGNO"_s)));
        vp.metti(pOrigine96, numeroO(96, 7));
        vp.metti(pOrigine103, intero(103, 3));
        vp.metti(pOrigine106, testo(106, 6));
        vp.metti(pBolla, DbValue(NullInTesto(r.value(u"KQ04_N_BOLLA"_s))));
        vp.metti(pDataBolla, DbValue(NullInData(r.value(u"KQ04_DATA_B"_s))));
        vp.metti(pLista, DbValue(NullInTesto(r.value(u"KQ04_NUMERO"_s))));
        vp.metti(pDataLista, DbValue(NullInData(r.value(u"KQ04_DATA"_s))));
        // Weights go in grams here, by 1000, while the TIPO1 layouts use hundredths of a kilogram.
        // The factor is the same as in the length check above and has to stay so.
        vp.metti(pPesoLordo, DbValue(xbScalato(pesoLordo, 1000)));
        vp.metti(pPesoNetto, DbValue(xbScalato(pesoNetto, 1000)));
        // This can throw, and it runs before the piece's record is added, so the walk ends without
        // a record for this piece.
        vp.metti(pAbbuono, DbValue(xbAbbuonoPezza(connessione, r, pezza)));
        vp.metti(pOrigine49, testo(49, 12));
        vp.metti(pOrigine88, testo(88, 5));
        vp.metti(pOrigine93, testo(93, 1));
        file.aggiungiInOrdine(fp, vp.valori(), pezza);

        // The piece's number once; each defect sets its own values over it.
        vd.metti(dNumero, numeroVal);
        // The defects follow their piece's record directly. A failed read has already put its
        // message in esito, so returning false here is enough to end the run.
        if (!xbScorriDifetti(connessione, r, pezza, esito, [&](const RigaInLettura &d) {
                vd.metti(dAbbuono, DbValue(xbScalato(d.value(cBonifico), 100)));
                vd.metti(dInizio, DbValue(xbScalato(d.value(cDaMetri), 100)));
                // The code is cut to the three characters of its field.
                vd.metti(dCodice, DbValue(NullInTesto(d.value(cCodice)).left(3)));
                vd.metti(dDimensione, DbValue(NullInTesto(d.value(cDimensione))));
                file.aggiungiInOrdine(fd, vd.valori(), pezza);
                return true;
            }))
            return false;
        const QString commento = NullInTesto(r.value(u"KQ02_COMMENTO"_s));
        if (!commento.isEmpty()) {
            // A comment that cannot be spelled out would go with its codes left out.
            QString errore;
            // The result is optional so that a failed read can be told from a comment that spells
            // out to nothing: the first ends the run, the second still gives a record.
            const std::optional<QString> testo = DescrizioneCommentoLetta(commento, 0, connessione, &errore);
            if (!testo) {
                esito.errore = u"Lettura dei commenti della pezza %1 non riuscita: %2"_s.arg(pezza, errore);
                return false;
            }
            // Values are passed by name here, as the record has just two of them and comes at most
            // once per piece.
            file.aggiungi(fn, {{u"numero pezza"_s, numeroVal}, {u"commento"_s, DbValue(*testo)}}, pezza);
        }
        return true;
    };
    // On an early end the result goes back with its error and with the anomalies found so far, and
    // xbConcludi is not reached.
    if (!xbScorriPezze(dati, connessione, esito, perPezza))
        return esito;
    xbConcludi(uscita, {&file}, esito);
    return esito;
}

// ---- TIPO1 -------------------------------------------------------------------

namespace {

// The piece record of both TIPO1 forms. Positions 1 to 103 are common, except that the field at 19
// carries the colour in the PR form and the finish in the standard one; the PR form goes on to 129
// with the article and the quality grade.
Formato xbTipo1Pezza(bool pr)
{
    Formato f;
    f.nome = u"Pezza"_s;
    f.sostituisci = true;
    f.campi = {records::campoTestoFisso(u"parametro 0"_s, 1, 4),
               records::campoTestoFisso(u"bagno"_s, 5, 6),
               records::campoTestoFisso(u"identificativo"_s, 11, 8),
               records::campoTestoFisso(pr ? u"colore"_s : u"finissaggio"_s, 19, 15),
               records::campoTestoFisso(u"scarto"_s, 34, 2),
               records::campoTestoFisso(u"parametro 1"_s, 36, 5),
               xbNumero(u"peso netto"_s, 41, 7),
               xbMetri(u"metri lordi"_s, 48, 7),
               xbMetri(u"metri netti"_s, 55, 7),
               records::campoTestoFisso(u"disposizione"_s, 62, 4),
               records::campoTestoFisso(u"numero bolla"_s, 66, 6),
               records::campoDataFissa(u"data bolla"_s, 72, 8, u"ddMMyyyy"_s),
               records::campoTestoFisso(u"ordine"_s, 80, 6),
               records::campoTestoFisso(u"anno ordine"_s, 86, 4),
               records::campoTestoFisso(u"pezza cliente"_s, 90, 8),
               xbAltezza(u"altezza utile"_s, 98),
               xbAltezza(u"altezza totale"_s, 101)};
    if (pr)
        f.campi << records::campoTestoFisso(u"articolo"_s, 104, 25) << records::campoTestoFisso(u"scelta"_s, 129, 1);
    return f;
}

// The defect record, whose two forms share hardly any position. The PR one has 33 characters and
// adds the work order, the end of the defect and its size; the standard one has 37, opens with the
// code and closes with the finish.
Formato xbTipo1Difetto(bool pr)
{
    Formato f;
    f.nome = u"Difetto"_s;
    f.sostituisci = true;
    if (pr)
        f.campi = {records::campoTestoFisso(u"identificativo"_s, 1, 8),      records::campoTestoFisso(u"disposizione"_s, 9, 4),
                   records::campoTestoFisso(u"codice difetto"_s, 13, 3),     xbMetri(u"inizio difetto"_s, 16, 6),
                   xbMetri(u"fine difetto"_s, 22, 6),      records::campoTestoFisso(u"dimensione"_s, 28, 1),
                   xbMetri(u"abbuono difetto"_s, 29, 5)};
    else
        f.campi = {records::campoTestoFisso(u"codice difetto"_s, 1, 2),  records::campoTestoFisso(u"identificativo"_s, 3, 8),
                   xbMetri(u"inizio difetto"_s, 11, 6),  xbMetri(u"abbuono difetto"_s, 17, 5),
                   xbCostante(u"000"_s, 22),             records::campoTestoFisso(u"finissaggio"_s, 25, 13)};
    return f;
}

// The piece identifier: the column of the option chosen, as text.
QString xbIdentificativo(int tipoPezza, const RigaInLettura &r)
{
    static const char *const colonne[] = {"KQ02_NUMPEZCLI3", "KQ02_NUM_PEZZA", "KQ02_COD_PROG", "KQ02_NUMPEZCLI"};
    // The test guards the array index. A value outside 0 to 3 gives an empty identifier, and the
    // record is still added with it.
    if (tipoPezza < 0 || tipoPezza > 3)
        return QString();
    // Kept as text, unlike the number of xbNumeroPezzaFtp, so an identifier with letters is not
    // turned into a figure.
    return NullInTesto(r.value(QString::fromLatin1(colonne[tipoPezza])));
}

// The name by which a piece is called in the messages of both TIPO1 exports; it is never written
// to a file.
QString xbEtichettaPezza(const RigaInLettura &r)
{
    return u"Pezza assoluta n."_s + NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s)) + u'/' +
           NullInTesto(r.value(u"KQ02_COD_NUMERO_KQ01"_s));
}

} // namespace

// Writes the pieces to one file and their active defects to another, in the PR or the standard
// form. One choice, made at the start, settles both formats and the line ends of the defects file,
// so the two files always belong to the same form.
EsitoEsportazione esportaTipo1(const DatiEsportazione &dati, const QString &connessione, LayoutTipo1 layout)
{
    EsitoEsportazione esito;
    // A settings file that stands but cannot be read says nothing of the
    // layout: the standard records would go out where the PR ones belong.
    bool pr = false;
    if (layout == LayoutTipo1::DaImpostazione) {
        // The message, if there is one, goes straight into esito.errore, so the early return needs
        // no text of its own.
        const std::optional<QString> exp = impostazioneTracciato(pathZeriradIni(), u"Varie"_s, u"Exp"_s, &esito.errore);
        if (!exp)
            return esito;
        // Blanks around the setting are ignored but the case counts: "PR" chooses the PR form,
        // while "pr" or any other text gives the standard one.
        pr = exp->trimmed() == u"PR"_s;
    }
    const Formato fp = xbTipo1Pezza(pr), fd = xbTipo1Difetto(pr);
    FileEsportazione uscita;
    records::FileRecord &filePezze = uscita.file(percorsoFile(dati.campi[0]), records::FineRiga::CrLf);
    // The PR defects file has no line ends, so only the fixed 33 characters of each record tell
    // where the next one begins. A change to that format's width changes how the whole file is
    // read.
    records::FileRecord &fileDifetti =
        uscita.file(percorsoFile(dati.campi[1]), pr ? records::FineRiga::Nessuna : records::FineRiga::CrLf);
    // Each layout's records name their own fields of these.
    records::ValoriInOrdine vp(fp);
    // The same names are looked up for both forms, and a name the chosen form lacks gives a
    // negative place. The loop still passes such places to metti, as with the finish in a PR piece
    // record, and counts on it to pass over them.
    const qsizetype pBagno = vp.posto(u"bagno"_s), pIdentificativo = vp.posto(u"identificativo"_s),
                    pFinissaggio = vp.posto(u"finissaggio"_s), pColore = vp.posto(u"colore"_s),
                    pScarto = vp.posto(u"scarto"_s), pPesoNetto = vp.posto(u"peso netto"_s),
                    pLordi = vp.posto(u"metri lordi"_s), pNetti = vp.posto(u"metri netti"_s),
                    pDisposizione = vp.posto(u"disposizione"_s), pBolla = vp.posto(u"numero bolla"_s),
                    pDataBolla = vp.posto(u"data bolla"_s), pOrdine = vp.posto(u"ordine"_s),
                    pAnnoOrdine = vp.posto(u"anno ordine"_s), pCliente = vp.posto(u"pezza cliente"_s),
                    pAltezza = vp.posto(u"altezza utile"_s), pTotale = vp.posto(u"altezza totale"_s),
                    pArticolo = vp.posto(u"articolo"_s), pScelta = vp.posto(u"scelta"_s);
    // The two typed parameters are the same for every piece, so they are set once and stay in the
    // holder.
    vp.metti(vp.posto(u"parametro 0"_s), DbValue(dati.param[0]));
    vp.metti(vp.posto(u"parametro 1"_s), DbValue(dati.param[1]));
    records::ValoriInOrdine vd(fd);
    const qsizetype dIdentificativo = vd.posto(u"identificativo"_s), dFinissaggio = vd.posto(u"finissaggio"_s),
                    dDisposizione = vd.posto(u"disposizione"_s), dCodice = vd.posto(u"codice difetto"_s),
                    dInizio = vd.posto(u"inizio difetto"_s), dFine = vd.posto(u"fine difetto"_s),
                    dAbbuono = vd.posto(u"abbuono difetto"_s), dDimensione = vd.posto(u"dimensione"_s);
    const Colonna cCodice(u"KQ03_DIFETTO_KQ08"_s), cDaMetri(u"KQ03_DA_METRI"_s), cAMetri(u"KQ03_A_METRI"_s),
        cBonifico(u"KQ03_BONIFICO"_s), cDimensione(u"KQ03_DIMENSIONE"_s);

    const auto perPezza = [&](const RigaInLettura &r) {
        const QString pezza = xbEtichettaPezza(r);
        const DbValue id(xbIdentificativo(dati.tipoPezza, r));
        const QString dispo = NullInTesto(r.value(u"KQ01_COD_NUMERO_KQ02"_s));
        const QString ordine = NullInTesto(r.value(u"KQ01_ORDINE"_s));
        const DbValue finissaggio(NullInTesto(r.value(u"KQ01_FINISSAG"_s)));
        // Characters 4 to 7 of the work-order number: "2401234" gives "1234", which fills the four
        // places of the field.
        const DbValue disposizione(xbParte(dispo, 4, 4));
        const Amount lordi = NullInValuta(r.value(u"KQ02_MT_LORDI"_s));
        // The allowance is taken off the exact metres, before any scaling: 50.00 less 2.50 is
        // 47.50 and goes as 0004750. Rounding the two figures first could leave the result one
        // hundredth away.
        const Amount netti = lordi - NullInValuta(r.value(u"KQ02_BONIFICO"_s));
        // The progressive number marks the waste pieces: from 9000 upwards the field takes "RS",
        // while 8999 and below leave it blank.
        const bool scarto = NullInIntero(r.value(u"KQ02_COD_PROG"_s)) >= 9000;
        vp.metti(pBagno, DbValue(NullInTesto(r.value(u"KQ02_BAGNO"_s))));
        vp.metti(pIdentificativo, id);
        vp.metti(pFinissaggio, finissaggio);
        vp.metti(pColore, DbValue(NullInTesto(r.value(u"KQ01_COLORE"_s))));
        vp.metti(pScarto, DbValue(scarto ? u"RS"_s : QString()));
        vp.metti(pPesoNetto, DbValue(xbScalato(r.value(u"KQ02_PESO_NETTO"_s), 100)));
        vp.metti(pLordi, DbValue(xbScalato(r.value(u"KQ02_MT_LORDI"_s), 100)));
        vp.metti(pNetti, DbValue((netti * Amount(100)).round(0, Rounding::HalfEven)));
        vp.metti(pDisposizione, disposizione);
        vp.metti(pBolla, DbValue(NullInTesto(r.value(u"KQ04_N_BOLLA"_s))));
        vp.metti(pDataBolla, DbValue(NullInData(r.value(u"KQ04_DATA_B"_s))));
        vp.metti(pOrdine, DbValue(xbParte(ordine, 1, 6)));
        // The order's text holds the number in characters 1 to 6 and the year in 7 and 8:
        // "12345624" gives order 123456 and year 2024. The part is brought to two characters
        // first, so the year keeps its four places when the order's text is shorter.
        vp.metti(pAnnoOrdine, DbValue(u"20"_s + records::campoFisso(xbParte(ordine, 7, 2), 2)));
        vp.metti(pCliente, DbValue(NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s))));
        vp.metti(pAltezza, xbMisura(r, u"KQ02_ALTEZZA_P"_s));
        vp.metti(pTotale, xbMisura(r, u"KQ02_alttotril"_s));
        vp.metti(pArticolo, DbValue(NullInTesto(r.value(u"KQ01_ARTICOLO"_s))));
        vp.metti(pScelta, DbValue(NullInTesto(r.value(u"KQ02_SCELTA"_s))));
        filePezze.aggiungiInOrdine(fp, vp.valori(), pezza);

        // The piece's values once; each defect sets its own over them.
        vd.metti(dIdentificativo, id);
        vd.metti(dFinissaggio, finissaggio);
        vd.metti(dDisposizione, disposizione);
        // The defects are the last step of a piece, so their outcome is the outcome of the piece:
        // a failed read ends the walk.
        return xbScorriDifetti(connessione, r, pezza, esito, [&](const RigaInLettura &d) {
            const QString codice = NullInTesto(d.value(cCodice));
            // The first character of the stored code is left out: "012" goes as "12".
            vd.metti(dCodice, DbValue(xbParte(codice, 2, 2)));
            vd.metti(dInizio, DbValue(xbScalato(d.value(cDaMetri), 100)));
            // The test spares the standard form the reading and scaling of a column it does not
            // write.
            if (dFine >= 0) // the PR layout's only
                vd.metti(dFine, DbValue(xbScalato(d.value(cAMetri), 100)));
            vd.metti(dAbbuono, DbValue(xbScalato(d.value(cBonifico), 100)));
            vd.metti(dDimensione, DbValue(NullInTesto(d.value(cDimensione))));
            fileDifetti.aggiungiInOrdine(fd, vd.valori(), pezza);
            return true;
        });
    };
    if (!xbScorriPezze(dati, connessione, esito, perPezza))
        return esito;
    xbConcludi(uscita, {&filePezze, &fileDifetti}, esito);
    return esito;
}

// Gives the export the two-argument shape of the other writers, with the form taken from the
// settings file.
EsitoEsportazione esportaTipo1Modulo(const DatiEsportazione &dati, const QString &connessione)
{
    return esportaTipo1(dati, connessione, LayoutTipo1::DaImpostazione);
}

// Always the standard form. The settings file is not read on this path, so a damaged one cannot
// stop the run.
EsitoEsportazione esportaTipo1P(const DatiEsportazione &dati, const QString &connessione)
{
    return esportaTipo1(dati, connessione, LayoutTipo1::Standard);
}

// ---- TIPO1 bis ------------------------------------------------------------------

namespace {

// The bis piece record, 103 characters. The constants between the fields hold places the
// customer's layout expects, so they have to stay even though no value is ever set for them.
Formato xbBisPezza()
{
    Formato f;
    f.nome = u"Pezza"_s;
    f.sostituisci = true;
    f.campi = {records::campoTestoFisso(u"identificativo"_s, 1, 8),
               records::campoTestoFisso(u"articolo"_s, 9, 5),
               xbNumero(u"disegno"_s, 14, 5),
               records::campoTestoFisso(u"colore"_s, 19, 3),
               records::campoTestoFisso(u"ordine"_s, 22, 6),
               xbMetri(u"metri lordi"_s, 28, 9),
               xbNumero(u"peso netto"_s, 37, 7),
               xbMetri(u"abbuono"_s, 44, 5),
               xbNumero(u"scelta"_s, 49, 1),
               records::campoTestoFisso(u"difetto frequente"_s, 50, 2),
               records::campoTestoFisso(u"pannello"_s, 52, 2),
               records::campoTestoFisso(u"bagno"_s, 54, 2),
               xbNumero(u"rp2"_s, 56, 1),
               xbNumero(u"lotto"_s, 57, 1),
               xbNumero(u"data controllo"_s, 58, 8),
               xbCostante(u"0000"_s, 66),
               xbNumero(u"data controllo 2"_s, 70, 8),
               xbCostante(u"0000"_s, 78),
               xbCostante(u"0000"_s, 82),
               xbNumero(u"difetti per dimensione"_s, 86, 3),
               xbCostante(u"      "_s, 89),
               xbNumero(u"conta difetto frequente"_s, 95, 2),
               xbAltezza(u"rapporto"_s, 97),
               xbAltezza(u"altezza utile"_s, 100),
               xbCostante(u"1"_s, 103)};
    return f;
}

// The bis defect record, 60 characters. It repeats the order, colour, article and pattern of its
// piece, so a line can be read without the pieces file.
Formato xbBisDifetto()
{
    Formato f;
    f.nome = u"Difetto"_s;
    f.sostituisci = true;
    f.campi = {records::campoTestoFisso(u"parametro 1"_s, 1, 5),        xbCostante(u"0000"_s, 6),
               records::campoTestoFisso(u"identificativo"_s, 10, 8),    records::campoTestoFisso(u"ordine"_s, 18, 6),
               records::campoTestoFisso(u"colore"_s, 24, 3),            records::campoTestoFisso(u"articolo"_s, 27, 5),
               records::campoTestoFisso(u"disegno"_s, 32, 5),           records::campoTestoFisso(u"codice difetto"_s, 37, 2),
               xbMetri(u"inizio difetto"_s, 39, 6),    xbMetri(u"posizione"_s, 45, 3),
               records::campoTestoFisso(u"dimensione"_s, 48, 1),        xbMetri(u"fine difetto"_s, 49, 6),
               xbMetri(u"lunghezza"_s, 55, 6)};
    return f;
}

// The most frequent defect code of the piece's defect rows and how many
// rows have it (difettoPiuFrequente). A read that fails throws (the run's
// error, nothing written): no code would pass for a piece without defects.
std::pair<QString, int> xbDifettoFrequente(const QString &connessione, const DbValue &numeroPezza,
                                           const QString &pezza)
{
    QString errore;
    // An empty result means the read failed, not that the piece has no defects; the two must stay
    // apart, since the second is an ordinary piece and is exported.
    const std::optional<DifettoFrequente> d = difettoPiuFrequente(connessione, numeroPezza, &errore);
    if (!d)
        throw std::runtime_error(xbErroreDifetti(pezza, errore).toStdString());
    return {d->codice, d->righe};
}

// The inspection date as the number yyyyMMdd; a piece without one gives 0.
Amount xbDataNumero(const DbValue &v)
{
    // The conversion gives a date even for a missing value, so both the null and the stand-alone
    // null date are tested. 15 March 2024 gives 20240315, which fills the field's eight places,
    // and 0 fills them with zeros.
    const QDateTime d = NullInData(v);
    if (v.isNull() || d == nullDate())
        return Amount(0);
    return Amount((long long)d.date().toString(u"yyyyMMdd"_s).toLongLong());
}

// Turns an amount into text with the regional separator. The bis export passes the frequent defect
// code through it, which drops leading zeros: "012" becomes "12" and fits the two places of its
// field.
QString xbCifre(Amount a)
{
    QString t = a.toDecimalString();
    t.replace(u'.', regional::DecimalSeparator);
    return t;
}

} // namespace

// Writes the bis layout: one piece record, then the records of its active defects in the second
// file. It reads no layout setting and both files have ordinary line ends. The values are gathered
// afresh by name for every record, so nothing is carried over from one piece to the next.
EsitoEsportazione esportaTipo1Bis(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione esito;
    const Formato fp = xbBisPezza(), fd = xbBisDifetto();
    FileEsportazione uscita;
    records::FileRecord &filePezze = uscita.file(percorsoFile(dati.campi[0]), records::FineRiga::CrLf);
    records::FileRecord &fileDifetti = uscita.file(percorsoFile(dati.campi[1]), records::FineRiga::CrLf);

    const auto perPezza = [&](const RigaInLettura &r) {
        const QString pezza = xbEtichettaPezza(r);
        const DbValue id(xbIdentificativo(dati.tipoPezza, r));
        // The search goes by the absolute piece number alone, not by order and progressive number
        // as the defect records below do. A failed read throws here, before the piece's record is
        // added.
        const auto [codice, conta] = xbDifettoFrequente(connessione, r.value(u"KQ02_NUM_PEZZA"_s), pezza);
        const Amount data = xbDataNumero(r.value(u"KQ02_DATA_LAV"_s));
        // The four counters by defect size are added into one figure: 2, 1, 0 and 3 give 6,
        // written as 006.
        const Amount perDimensione = NullInValuta(r.value(u"KQ02_NUMDIFP"_s)) + NullInValuta(r.value(u"KQ02_NUMDIFM"_s)) +
                                     NullInValuta(r.value(u"KQ02_NUMDIFG"_s)) + NullInValuta(r.value(u"KQ02_NUMDIFS"_s));
        const QString ordine = NullInTesto(r.value(u"KQ01_ORDINE"_s));
        const QString colore = NullInTesto(r.value(u"KQ01_COLORE"_s));
        const QString articolo = NullInTesto(r.value(u"KQ01_ARTICOLO"_s));
        // The pattern is kept as text for the defect records; the piece record reads the same
        // column as a number, because its field is numeric.
        const QString disegno = NullInTesto(r.value(u"KQ01_DISEGNO"_s));
        // The constants are absent from this list because the format already carries their text.
        // The inspection date appears twice, since the record has two places for it.
        const Valori p = {
            {u"identificativo"_s, id},
            {u"articolo"_s, DbValue(articolo)},
            {u"disegno"_s, DbValue(NullInValuta(r.value(u"KQ01_DISEGNO"_s)))},
            {u"colore"_s, DbValue(colore)},
            {u"ordine"_s, DbValue(ordine)},
            {u"metri lordi"_s, DbValue(xbScalato(r.value(u"KQ02_MT_LORDI"_s), 100))},
            {u"peso netto"_s, DbValue(xbScalato(r.value(u"KQ02_PESO_NETTO"_s), 100))},
            {u"abbuono"_s, DbValue(xbScalato(r.value(u"KQ02_BONIFICO"_s), 100))},
            {u"scelta"_s, DbValue(NullInValuta(r.value(u"KQ02_SCELTA"_s)))},
            {u"difetto frequente"_s, DbValue(xbCifre(NullInValuta(DbValue(codice))))},
            {u"pannello"_s, DbValue(NullInTesto(r.value(u"KQ02_PANNELLO"_s)))},
            {u"bagno"_s, DbValue(NullInTesto(r.value(u"KQ02_BAGNO"_s)))},
            {u"rp2"_s, DbValue(NullInValuta(r.value(u"KQ02_RP2"_s)))},
            {u"lotto"_s, DbValue(NullInValuta(r.value(u"KQ02_LOTTO"_s)))},
            {u"data controllo"_s, DbValue(data)},
            {u"data controllo 2"_s, DbValue(data)},
            {u"difetti per dimensione"_s, DbValue(perDimensione)},
            {u"conta difetto frequente"_s, DbValue(Amount(conta))},
            {u"rapporto"_s, xbIntVal(r.value(u"KQ02_RAPPORTO"_s))},
            {u"altezza utile"_s, xbMisura(r, u"KQ02_ALTEZZA_P"_s)},
        };
        filePezze.aggiungi(fp, p, pezza);

        return xbScorriDifetti(connessione, r, pezza, esito, [&](const RigaInLettura &d) {
            const DbValue da = d.value(u"KQ03_DA_METRI"_s), a = d.value(u"KQ03_A_METRI"_s);
            // With either end missing the length is 0; otherwise a defect with only an end at
            // 12.80 would be given a length of 12.80 metres. From 12.30 to 12.80 the length is
            // 0.50 and goes as 000050.
            const Amount lunghezza =
                da.isNull() || a.isNull() ? Amount(0) : NullInValuta(a) - NullInValuta(da);
            // The size is written as a whole number here, while the other layouts write it as the
            // stored text. The length is scaled from the exact difference, so it is rounded only
            // once.
            fileDifetti.aggiungi(
                fd,
                {{u"parametro 1"_s, DbValue(dati.param[1])},
                 {u"identificativo"_s, id},
                 {u"ordine"_s, DbValue(ordine)},
                 {u"colore"_s, DbValue(colore)},
                 {u"articolo"_s, DbValue(articolo)},
                 {u"disegno"_s, DbValue(disegno)},
                 {u"codice difetto"_s, DbValue(xbParte(NullInTesto(d.value(u"KQ03_DIFETTO_KQ08"_s)), 2, 2))},
                 {u"inizio difetto"_s, DbValue(xbScalato(da, 100))},
                 {u"posizione"_s, DbValue(xbScalato(d.value(u"KQ03_DIFORDA"_s), 100))},
                 {u"dimensione"_s, DbValue(QString::number(NullInIntero(d.value(u"KQ03_DIMENSIONE"_s))))},
                 {u"fine difetto"_s, DbValue(xbScalato(a, 100))},
                 {u"lunghezza"_s, DbValue((lunghezza * Amount(100)).round(0, Rounding::HalfEven))}},
                pezza);
            return true;
        });
    };
    // As in the other exports, a run that stopped returns before the saving step, so neither of
    // the two files is written without the other.
    if (!xbScorriPezze(dati, connessione, esito, perPezza))
        return esito;
    xbConcludi(uscita, {&filePezze, &fileDifetti}, esito);
    return esito;
}

} // namespace tz::esportazione
