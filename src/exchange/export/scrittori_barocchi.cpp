#include "exchange/export/scrittori_barocchi.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/database.h"

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Campo;
using records::Forma;
using records::Formato;
using records::Tipo;
using records::Valori;

namespace {

// The customer's record is cut back out by position: the stretches handed
// back reach column 263, and the record is kept to its first 500.
constexpr int kBrcLunghezzaOrigine = 500;

// A stretch of the customer's record, copied as it stands (blanks included).
Campo brcOrigine(int da, int a)
{
    return records::campo(u"origine %1-%2"_s.arg(da).arg(a), da, a - da + 1, Tipo::Testo, Forma::Libera);
}

Campo brcTesto(const QString &nome, int inizio, int larghezza, bool taglia)
{
    Campo c = records::campo(nome, inizio, larghezza, Tipo::Testo, Forma::CampoFisso);
    c.taglia = taglia;
    return c;
}

Formato brcFormato()
{
    Formato f;
    f.nome = u"Barocchi"_s;
    f.sostituisci = true;
    f.campi = {
        brcOrigine(1, 18),
        // Never cut nor shifted: a longer number refuses the record.
        brcTesto(u"numero pezza cliente"_s, 19, 10, false),
        records::campo(u"metri lordi"_s, 29, 9, Tipo::Importo, Forma::ZeriSinistraValuta),
        records::campo(u"abbuono"_s, 38, 7, Tipo::Importo, Forma::ZeriSinistraValuta),
        brcOrigine(45, 53),
        records::campo(u"altezza"_s, 54, 3, Tipo::Numero, Forma::ZeriSinistra),
        brcOrigine(57, 62),
        records::campo(u"peso lordo"_s, 63, 5, Tipo::Importo, Forma::ZeriSinistraValuta),
        brcOrigine(68, 263),
        brcTesto(u"scelta"_s, 264, 1, false),
        brcTesto(u"numero bolla"_s, 265, 10, true),
        records::campo(u"data bolla"_s, 275, 6, Tipo::Data, Forma::Libera),
    };
    // The layout's digits carry no sign: a negative value goes as its
    // absolute value.
    for (records::Campo &c : f.campi)
        if (c.forma == Forma::ZeriSinistra || c.forma == Forma::ZeriSinistraValuta)
            c.senzaSegno = true;
    f.campi.last().formatoData = u"yyMMdd"_s;
    return f;
}

// The value × 100 rounded to a whole number, a half to the even one; empty
// or not a number counts as 0.
DbValue brcCentesimi(const DbValue &v)
{
    return DbValue((NullInValuta(v) * Amount(100)).round(0, Rounding::HalfEven));
}

// The customer's record of the piece: the first origin row (import order)
// of the work order whose customer piece number agrees with the piece's in
// its first 8 characters, case-blind as the number columns are, and both
// taken trimmed as every other reader of the number takes them: an import
// may keep the number with a blank after it.
// Right-trimmed only: its fields are cut back out by position. Empty when there is none; nullopt when the query fails.
std::optional<QString> brcCercaOrigine(const QString &connessione, const QString &dispo,
                                       const QString &numeroCliente, QString *errore)
{
    // A piece without a customer number matches no announced piece.
    if (numeroCliente.isEmpty())
        return QString();
    // The work order as typed or with the one blank an importer leaves
    // after its code, as the other exports find the origin rows: two
    // values of the column, which its index still finds for every piece.
    // Of a work order kept under both spellings (`dispo` as its row stores
    // it), only the rows of its own spelling.
    Query q(connessione);
    if (!q.exec(u"SELECT KQ21_ORIGINE FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?) "
                "AND LOWER(SUBSTR(TRIM(KQ21_NUMPEZCLI_KQ02), 1, 8)) = LOWER(?) AND "_s
                    + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" ORDER BY KQ21_ID"_s,
                codiceComeSalvato(dispo) << DbValue(numeroCliente.left(8)) << parametriSpellingDellaDispo(dispo))) {
        *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return QString();
    const DbValue v = q.value(0);
    QString o = v.isText() ? v.text() : QString();
    while (!o.isEmpty() && o.back().isSpace())
        o.chop(1);
    return o;
}

} // namespace

EsitoEsportazione esportaBarocchi(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione esito;
    const QString nomeFile = dati.campi[0].trimmed();
    if (nomeFile.isEmpty()) {
        esito.errore = u"Indicare il nome del file \"Pezze in Bolla\"."_s;
        return esito;
    }
    QString errore;
    const auto pezze = pezzeDellaBolla(connessione, dati.bolla, dati.anno, &errore);
    if (!pezze) {
        esito.errore =
            u"Lettura delle pezze della bolla n. %1/%2 non riuscita: %3"_s.arg(dati.bolla).arg(dati.anno).arg(errore);
        return esito;
    }

    const Formato formato = brcFormato();
    FileEsportazione uscita;
    records::FileRecord &file = uscita.file(percorsoFile(nomeFile), records::FineRiga::CrCrLf);
    for (const Riga &r : *pezze) {
        const QString dispo = NullInTesto(r.value(u"KQ01_COD_NUMERO_KQ02"_s));
        const QString numeroCliente = NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s));
        const QString pezza = u"Pezza assoluta n."_s + NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s)) + u'/' + dispo;

        // The progressive as the customer knows the piece: seven digits.
        const Amount prog = NullInValuta(r.value(u"KQ02_COD_PROG"_s));
        const QString prog7 = ZeriSinistraValuta(prog, 7);
        if (prog7.isEmpty() || prog.isZero())
            esito.anomalie.append(pezza + u" senza numero pezza valido per esportazione."_s);

        const auto trovata =
            brcCercaOrigine(connessione, testoComeSalvato(r.value(u"KQ01_COD_NUMERO_KQ02"_s)), numeroCliente, &errore);
        if (!trovata) {
            esito.errore = u"Lettura della pezza di origine di %1 non riuscita: %2"_s.arg(pezza, errore);
            return esito;
        }
        if (trovata->trimmed().isEmpty()) {
            esito.bloccante = true;
            esito.anomalie.append(u"Pezza n."_s + prog7 + u'/' + dispo +
                                  u" senza riferimenti corretti alla pezza di origine."_s);
        }
        // Padded to its full length: every record keeps its 280 positions.
        const QString origine = trovata->leftJustified(kBrcLunghezzaOrigine, u' ', true);
        auto tratto = [&](int da, int a) { return DbValue(origine.mid(da - 1, a - da + 1)); };

        const Valori valori = {
            {u"origine 1-18"_s, tratto(1, 18)},
            {u"numero pezza cliente"_s, DbValue(numeroCliente)},
            {u"metri lordi"_s, brcCentesimi(r.value(u"KQ02_MT_LORDI"_s))},
            {u"abbuono"_s, brcCentesimi(r.value(u"KQ02_BONIFICO"_s))},
            {u"origine 45-53"_s, tratto(45, 53)},
            {u"altezza"_s, DbValue((long long)misuraDellaPezza(r, u"KQ02_ALTEZZA_P"_s))},
            {u"origine 57-62"_s, tratto(57, 62)},
            {u"peso lordo"_s, brcCentesimi(r.value(u"KQ02_PESO_LORDO"_s))},
            {u"origine 68-263"_s, tratto(68, 263)},
            {u"scelta"_s, DbValue(NullInTesto(r.value(u"KQ02_SCELTA"_s)))},
            // The note's number by value, as its lists are found: a list that
            // keeps it as "001" is on note 1, and the record names note 1.
            {u"numero bolla"_s, NullInTesto(r.value(u"KQ04_N_BOLLA"_s)).isEmpty()
                                    ? DbValue(QString())
                                    : DbValue(QString::number(NullInIntero(r.value(u"KQ04_N_BOLLA"_s))))},
            {u"data bolla"_s, DbValue(NullInData(r.value(u"KQ04_DATA_B"_s)))},
        };
        file.aggiungi(formato, valori, pezza);
    }

    esito.anomalie += file.sostituzioni();
    if (!salvaEsportazione(uscita, esito)) {
        // Nothing written: the refused values first, then what the checks found.
        if (!esito.anomalie.isEmpty())
            esito.errore += u"\r\n"_s + esito.anomalie.join(u"\r\n"_s);
        esito.anomalie = file.anomalie() + esito.anomalie;
    }
    return esito;
}

} // namespace tz::esportazione
