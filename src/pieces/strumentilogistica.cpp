/*
 * Computes a customer's stock over a period and writes it as text lines. righeGiacenze checks the
 * typed parameters, collects the customer's work orders, then reads the pieces of each and walks
 * their shipments in date order, carrying the current level, the last event and the sum of level
 * times days. eseguiGiacenze shows a refusal, or hands the lines to scriviGiacenze only when the
 * result is ok. The small helpers settle how missing dates compare and how the average is rounded.
 */
#include "strumentilogistica.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "pieces/strumenticsv.h"
#include "platform/db/sqlnumeri.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QMap>
#include <optional>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// righeGiacenze fills this by position, so the order of the members must match its braces: texts
// first, then the stored values. `numero` is for print, `chiave` is the code as stored, needed to
// find the pieces. The dates and the load stay DbValue so that a Null can still be told from a
// value.
struct Dispo {
    QString numero, chiave, stato, articolo, disegno, colore;
    DbValue data, visitata, evasa, carico;
};

// Null and the nullDate() marker both count as no date; the time of day is dropped, so comparisons
// are by whole days.
std::optional<QDate> data(const DbValue &v)
{
    if (v.isNull())
        return std::nullopt;
    const QDateTime d = NullInData(v);
    if (d == nullDate())
        return std::nullopt;
    return d.date();
}

// A missing date counts as 1 January 2100.
QDate oPoi(const DbValue &v)
{
    return data(v).value_or(QDate(2100, 1, 1));
}

QString testoData(const DbValue &v)
{
    return v.isNull() ? QString() : regional::dateTimeText(NullInData(v));
}

QString num(Amount a)
{
    return regional::numberText(a);
}

// The day-weighted sum over the days of the period, to two decimals with
// halves to even, from the exact quotient.
Amount media(Amount somma, int64_t giorni)
{
    if (giorni <= 0)
        return Amount();
    const int64_t divisore = giorni * 100; // raw units of 0.0001 to units of 0.01
    int64_t q = somma.raw() / divisore;
    int64_t r = somma.raw() % divisore;
    // Division in C++ truncates toward zero, so a negative sum is first brought to the floor with
    // a positive remainder. 0.25 over 2 days is raw 2500 / 200 = 12 remainder 100, a tie with 12
    // even: 0.12. For -0.25 the floor is -13, odd, and the tie goes up to -12: -0.12.
    if (r < 0) {
        r += divisore;
        --q;
    }
    if (2 * r > divisore || (2 * r == divisore && (q % 2) != 0))
        ++q;
    return Amount::fromRaw(q * 100);
}

} // namespace

std::pair<QString, QString> periodoGiacenzePredefinito(QDate oggi)
{
    // Going back from the first of the month avoids a day the previous month lacks: 31 March 2024
    // gives 1 February, then 29 February as the end. January gives December of the year before.
    const QDate primo = QDate(oggi.year(), oggi.month(), 1).addMonths(-1);
    return {regional::dateText(primo), regional::dateText(primo.addDays(primo.daysInMonth() - 1))};
}

QString nomeFileGiacenze(const QString &scelto)
{
    if (scelto.isEmpty())
        return u"giacenze.csv"_s;
    // The comparison heeds letter case: "X.CSV" becomes "X.CSV.csv".
    return scelto.endsWith(u".csv"_s) ? scelto : scelto + u".csv"_s;
}

EsitoGiacenze righeGiacenze(const QString &connessione, const QString &cliente, const QString &daData,
                            const QString &aData)
{
    EsitoGiacenze e;
    const std::optional<Amount> codice = regional::readTypedAmount(cliente);
    // Any whole number is a code to look for: the form opens on 0, which
    // names no customer and so gives the header alone.
    if (!codice || codice->fractionDigits4() != 0) {
        e.errore = u"Il codice cliente deve essere un numero intero"_s;
        return e;
    }
    const std::optional<QDateTime> da = regional::parseDateTime(trimBlanks(daData));
    const std::optional<QDateTime> a = regional::parseDateTime(trimBlanks(aData));
    if (!da || !da->isValid()) {
        e.errore = u"La data iniziale non è una data valida"_s;
        return e;
    }
    if (!a || !a->isValid()) {
        e.errore = u"La data finale non è una data valida"_s;
        return e;
    }
    const QDate inizioPeriodo = da->date();
    const QDate finePeriodo = a->date();
    if (inizioPeriodo > finePeriodo) {
        e.errore = u"La data iniziale è successiva alla data finale"_s;
        return e;
    }
    // The report repeats the dates as typed, not as the parser would format them.
    const QString daTesto = trimBlanks(daData);
    const QString aTesto = trimBlanks(aData);

    Query q(connessione);
    // The work order's customer is a typed text: " 12", "12 " and "012" are customer 12.
    if (!q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA, KQ01_D_VISITATA, KQ01_D_EVASA, KQ01_MT_CARICO, "
                "KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE FROM KQ01_SCHEDE WHERE "_s
                    + testoComeNumero(Database::dialect(connessione), u"KQ01_CLIENTE"_s)
                    + u" = ? ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                {*codice})) {
        e.errore = u"Lettura delle disposizioni non riuscita: %1"_s.arg(q.lastError());
        return e;
    }
    QList<Dispo> dispo;
    while (q.next()) {
        // The state letter in either case, as the state column compares it.
        Dispo d{NullInTesto(q.value(0)),
                testoComeSalvato(q.value(0)),
                NullInTesto(q.value(1)).trimmed().toUpper(),
                NullInTesto(q.value(6)),
                NullInTesto(q.value(7)),
                NullInTesto(q.value(8)),
                q.value(2),
                q.value(3),
                q.value(4),
                q.value(5)};
        const bool aperta = d.stato == u"A"_s || d.stato == u"C"_s;
        // Both comparisons are strict. A missing closing date, read as 2100, keeps the work order
        // in; a missing work order date, read the same way, leaves it out of any period ending
        // before 2100.
        if ((oPoi(d.evasa) > inizioPeriodo || aperta) && oPoi(d.data) < finePeriodo)
            dispo << d;
    }
    // A work order SQLite cannot compute ends the walk as the last one does:
    // the work orders after it would be missing from the stock.
    if (letturaInterrotta(q)) {
        e.errore = u"Lettura delle disposizioni non riuscita: %1"_s.arg(q.lastError());
        return e;
    }

    // With no work orders the result is this header alone and still ok, so the file is written.
    e.righe << u";valore;giacenza;giorni;"_s;
    for (const Dispo &d : std::as_const(dispo)) {
        e.righe << PulisciPerCsv(u"DISPO: "_s + d.numero);
        e.righe << PulisciPerCsv(u"art: "_s + d.articolo + u" - dis: "_s + d.disegno + u" - var: "_s + d.colore);

        Query p(connessione);
        // The pieces under either spelling of the code, the one blank after
        // it an importer leaves on the work order or its pieces; but a code
        // kept under both spellings is two work orders, each holding and
        // shipping its own pieces only.
        if (!p.exec(u"SELECT KQ02_MT_LORDI, KQ04_DATA_B FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST "
                    "ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 WHERE "_s
                        + condizionePezzeDellaDispo(),
                    parametriPezzeDellaDispo(d.chiave))) {
            e.errore = u"Lettura delle pezze della disposizione %1 non riuscita: %2"_s.arg(d.numero, p.lastError());
            e.righe.clear();
            return e;
        }
        Amount totalePezze, speditoPrima;
        // The map keeps the days ascending, which the walk below relies on, and joins the pieces
        // delivered on one day into a single event. Pieces delivered after the period, or without
        // a date, count in totalePezze only: they are still in stock at its end.
        QMap<QDate, std::pair<DbValue, Amount>> spedizioni; // by delivery day: its stored date, metres
        while (p.next()) {
            const Amount mt = NullInValuta(p.value(0));
            totalePezze += mt;
            const QDate consegna = oPoi(p.value(1));
            if (consegna < inizioPeriodo)
                speditoPrima += mt;
            else if (consegna <= finePeriodo) {
                auto &s = spedizioni[consegna];
                if (s.first.isNull())
                    s.first = p.value(1);
                s.second += mt;
            }
        }
        // Likewise a piece: the metres before it are not the work order's.
        if (letturaInterrotta(p)) {
            e.errore = u"Lettura delle pezze della disposizione %1 non riuscita: %2"_s.arg(d.numero, p.lastError());
            e.righe.clear();
            return e;
        }

        const QDate dataDispo = oPoi(d.data);
        const QDate inizio = dataDispo > inizioPeriodo ? dataDispo : inizioPeriodo;
        const std::optional<QDate> visitata = data(d.visitata);
        const bool visitataPrima = visitata && *visitata < inizioPeriodo;
        const Amount carico = NullInValuta(d.carico);
        // Once inspected before the period, a work order counts the metres measured on its pieces
        // instead of the declared load, unless its state is still "A".
        const Amount base = d.stato == u"A"_s ? carico : (visitataPrima ? totalePezze : carico);
        // The load of the opening lines between shipments ignores the state.
        const Amount caricoApertura = visitataPrima ? totalePezze : carico;
        const QString caricoChiusura = d.carico.isNull() ? QString() : num(carico);

        Amount giacenza = base - speditoPrima;
        QDate ultima = inizio;
        // The walk starts at the later of the work order's date and the period's start, and this
        // text names the same day.
        QString ultimaTesto = dataDispo > inizioPeriodo ? testoData(d.data) : daTesto;
        Amount ultimaQuantita = speditoPrima;
        Amount somma;

        auto apertura = [&](const QString &caricoTesto, int64_t giorni) {
            if (inizio == inizioPeriodo) {
                e.righe << u"carico del "_s + testoData(d.data) + u";"_s + caricoTesto;
                e.righe << u"scarichi antecedenti il "_s + daTesto + u";-"_s + num(ultimaQuantita) + u";"_s +
                               num(giacenza) + u";"_s + QString::number(giorni);
            } else {
                e.righe << u"carico del "_s + testoData(d.data) + u";"_s + caricoTesto + u";"_s + num(giacenza) +
                               u";"_s + QString::number(giorni);
            }
        };
        auto scarico = [&](int64_t giorni) {
            e.righe << u"scarico del "_s + ultimaTesto + u";-"_s + num(ultimaQuantita) + u";"_s + num(giacenza) +
                           u";"_s + QString::number(giorni);
        };

        for (auto it = spedizioni.cbegin(); it != spedizioni.cend(); ++it) {
            // Each step closes the level held since the last event: its line and its share of the
            // sum come before the shipment is subtracted. For January, a load of 100 from December
            // with 30 shipped on the 10th gives 100 for 9 days, then 70.
            const int64_t giorni = ultima.daysTo(it.key());
            if (ultima == inizio)
                apertura(num(caricoApertura), giorni);
            else
                scarico(giorni);
            somma += giacenza * Amount(int(giorni));
            ultimaQuantita = it.value().second;
            giacenza -= it.value().second;
            ultima = it.key();
            ultimaTesto = testoData(it.value().first);
        }
        // The last day counts too, hence the 1. In that January example the 10th to the 31st are
        // 22 days, so 9 + 22 covers all 31, and the sum is 900 + 1540 = 2440.
        const int64_t giorni = ultima.daysTo(finePeriodo) + 1;
        // Three endings: no event since the period's first day prints the opening lines; a work
        // order begun within the period with nothing shipped prints its load as the stock;
        // otherwise the last shipment is printed with the level it left. A Null load stays blank
        // in the opening lines here.
        if (ultima == inizioPeriodo)
            apertura(caricoChiusura, giorni);
        else if (ultimaQuantita == Amount() && ultima == inizio)
            e.righe << u"carico del "_s + ultimaTesto + u";"_s + num(giacenza) + u";"_s + num(giacenza) + u";"_s +
                           QString::number(giorni);
        else
            scarico(giorni);
        somma += giacenza * Amount(int(giorni));

        // The divisor is the whole period, even for a work order begun midway: 100 metres loaded
        // on 21 January last 11 days, and 1100 / 31 gives 35.48. The 2440 of the earlier example
        // gives 78.71.
        e.righe << u"MEDIA DISPO DAL "_s + daTesto + u" AL "_s + aTesto + u";;;;"_s +
                       num(media(somma, inizioPeriodo.daysTo(finePeriodo) + 1));
        e.righe << QString();
    }
    // Set only here, after the last work order, so every earlier return reports a failure.
    e.ok = true;
    return e;
}

bool scriviGiacenze(const QString &percorso, const QStringList &righe, QString *errore)
{
    return scriviRigheCsv(percorso, u"giacenze"_s, righe, errore);
}

bool eseguiGiacenze(const QString &connessione, const QString &cliente, const QString &daData, const QString &aData,
                    const QString &percorso)
{
    const EsitoGiacenze e = righeGiacenze(connessione, cliente, daData, aData);
    if (!e.ok) {
        msgBox(e.errore, Buttons::Ok, Icon::Warning);
        return false;
    }
    QString errore;
    if (!scriviGiacenze(percorso, e.righe, &errore)) {
        msgBox(errore, Buttons::Ok, Icon::Critical);
        return false;
    }
    msgBox(u"Operazione completata"_s, Buttons::Ok);
    return true;
}

} // namespace tz
