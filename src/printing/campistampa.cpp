#include "campistampa.h"

#include "pagine.h"

#include "platform/db/codicesalvato.h"
#include "platform/db/giorni.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"

#include <cmath>

namespace tz::stampe {

namespace {

bool intero(double v)
{
    return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15;
}

} // namespace

QDate dataMancante()
{
    return QDate(2000, 1, 1);
}

QString erroreData(const QString &caption)
{
    return QStringLiteral("Il campo \"%1\" non contiene una data valida (gg/mm/aaaa).").arg(caption);
}

std::optional<QDate> dataCampo(const SelezioneStampa &sel, int indice)
{
    const QString t = sel.campo(indice).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto dt = regional::parseDateTime(t);
    if (!dt || !dt->date().isValid())
        return std::nullopt;
    return dt->date();
}

std::optional<QDate> dataCampo(const SelezioneStampa &sel, int indice, const QString &caption, QString *errore)
{
    const auto d = dataCampo(sel, indice);
    if (!d && errore && errore->isEmpty())
        *errore = erroreData(caption);
    return d;
}

IntervalloDate leggiIntervallo(const SelezioneStampa &sel, int campoDa, const QString &captionDa, int campoA,
                               const QString &captionA)
{
    IntervalloDate r;
    const auto da = dataCampo(sel, campoDa, captionDa, &r.errore);
    if (!da)
        return r;
    const auto a = dataCampo(sel, campoA, captionA, &r.errore);
    if (!a)
        return r;
    r.da = *da;
    r.a = *a;
    return r;
}

namespace {

// Fields read on every page.
constexpr int kOgniPagina = -1;
// Fields of frmQVD, read by every print while the frame is shown.
constexpr int kConQvd = -2;

// A numeric filter field: where it stands and its caption on each form
// (nullptr: the form does not read it as a number).
struct CampoNumerico {
    int indice;
    int pagina;
    const char16_t *completo;
    const char16_t *ridotto;
    bool anno = false; // a year: digits only (readTypedYear)
};

const CampoNumerico kCampiNumerici[] = {
    {0, kOgniPagina, u"Da Cliente", u"Da Cliente"},
    {1, kOgniPagina, u"A Cliente", u"A Cliente"},
    {21, kOgniPagina, u"Da Pezza Numero", u"Da Pezza Numero"},
    {22, kOgniPagina, u"A Pezza Numero", u"A Pezza Numero"},
    {107, kOgniPagina, u"Sez.Iva:", nullptr},
    // The years beside "Dispo in PL" and "Dispo in DDT": the work-order
    // filter of every print reads them once the number beside is filled.
    {82, kOgniPagina, u"Dispo in PL (anno)", u"Dispo in PL (anno)", true},
    {83, kOgniPagina, u"Dispo in DDT (anno)", u"Dispo in DDT (anno)", true},
    // The note's number, compared as a number.
    {84, kOgniPagina, u"Dispo in DDT", u"Dispo in DDT"},
    {93, kConQvd, u"Da Pezza Remaldi", nullptr},
    {92, kConQvd, u"A Pezza Remaldi", nullptr},
    {29, 2, u"Scelta", u"Scelta"},
    {23, 5, u"Da PL n.", u"Da PkList n."},
    {24, 5, u"a", u"a numero"},
    {26, 5, u"Scelta", u"Scelta"},
    {97, 5, u"anno PL", nullptr, true},
    {35, 6, u"Franchigia gg", u"Franchigia gg"},
    // The grade of the residual stock: letters would list every grade.
    {15, 13, u"Scelta", nullptr},
    {36, 7, u"Fattura n.", u"Fattura n."},
    // The invoice detail's test and packaging rates, priced into each line.
    {42, 7, u"Test", u"Test"},
    {43, 7, u"Imballaggio", u"Imballaggio"},
    {37, 7, u"Anno", u"Anno", true},
    {41, 8, u"Bolla n.", u"Bolla n."},
    {40, 8, u"Anno", u"Anno", true},
    {69, 9, u"Anno:", u"Anno:", true},
    // The warehouse register prints its year in the heading.
    {64, 12, u"Anno:", u"Anno:", true},
    // And numbers its pages from this one: letters would start them at 0.
    {65, 12, u"Da pag.:", u"Da pag.:"},
    // The full form compares this packing-list range as text.
    {86, 16, nullptr, u"Da PkList n."},
    {85, 16, nullptr, u"a numero"},
    {87, 16, u"Anno", u"Anno", true},
    // The year of the delivery notes added to the MATCO list.
    {88, 18, u"Anno", nullptr, true},
    {94, 17, u"PL da", nullptr},
    {106, 17, u"a", nullptr},
    {98, 20, u"Movimento carico", nullptr},
    {99, 20, u"Movimento scarico", nullptr},
    {101, 20, u"anno", nullptr, true},
};

std::optional<double> numeroDigitato(const QString &testo)
{
    return regional::readTypedNumber(testo);
}

constexpr int kPrimoAnno = 1, kUltimoAnno = 9999;

std::optional<int> annoDigitato(const QString &testo)
{
    return regional::readTypedYear(testo, kPrimoAnno, kUltimoAnno);
}

} // namespace

QString erroreNumeri(const SelezioneStampa &sel, Profilo profilo)
{
    const int pagina = paginaDi(sel.voce, sel.frameQvd);
    for (const CampoNumerico &c : kCampiNumerici) {
        const char16_t *caption = profilo == Profilo::Completo ? c.completo : c.ridotto;
        if (!caption)
            continue;
        const bool letto = c.pagina == kOgniPagina || (c.pagina == kConQvd && sel.frameQvd) || c.pagina == pagina;
        if (!letto || !campoPieno(sel, c.indice))
            continue;
        if (c.anno ? annoDigitato(sel.campo(c.indice)).has_value() : numeroDigitato(sel.campo(c.indice)).has_value())
            continue;
        // The message names the field without the colon of its label.
        QString nome = QString::fromUtf16(caption);
        if (nome.endsWith(u':'))
            nome.chop(1);
        return c.anno ? regional::typedYearRefused(nome, kPrimoAnno, kUltimoAnno) : regional::typedNumberRefused(nome);
    }
    return {};
}

double numeroDi(const SelezioneStampa &sel, int indice)
{
    const QString t = sel.campo(indice);
    if (const auto v = numeroDigitato(t))
        return *v;
    return regional::leadingNumber(t);
}

QString interoDi(const SelezioneStampa &sel, int indice)
{
    const double v = std::trunc(numeroDi(sel, indice)) + 0.0; // no "-0"
    if (intero(v))
        return QString::number(static_cast<long long>(v));
    return QString::number(v, 'f', 0);
}

DbValue numeroCampo(const SelezioneStampa &sel, int indice)
{
    const double v = numeroDi(sel, indice);
    if (intero(v))
        return DbValue(static_cast<long long>(v));
    return DbValue(v);
}

QString testoNumerico(const QString &testo)
{
    const double v = numeroDigitato(testo).value_or(regional::leadingNumber(testo));
    if (intero(v))
        return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

QString testoNumericoCampo(const SelezioneStampa &sel, int indice)
{
    return testoNumerico(sel.campo(indice));
}

QString numeroListaCampo(const SelezioneStampa &sel, int indice)
{
    const QString numero = testoNumericoCampo(sel, indice);
    return sel.campo(indice) == numero + u' ' ? sel.campo(indice) : numero;
}

Frammento listaDelNumero(const QString &numero, const QString &prefisso)
{
    QString senzaBianchi = numero;
    while (senzaBianchi.endsWith(u' '))
        senzaBianchi.chop(1);
    // The spelling named: the number with the one blank after it as a row
    // stores it, else the number itself.
    const QString propria = numero == senzaBianchi + u' ' ? numero : senzaBianchi;
    const QString tabella = prefisso.isEmpty() ? QStringLiteral("KQ04_PACKINGLIST") : prefisso.chopped(1);
    return Frammento(QStringLiteral("%1KQ04_NUMERO IN (?, ?) AND ").arg(prefisso)
                         + soloLaGrafiaPropria(tabella, QStringLiteral("KQ04_NUMERO"), QStringLiteral("?"),
                                               QStringLiteral("KQ04_ANNO")),
                     {DbValue(senzaBianchi), DbValue(senzaBianchi + u' '), DbValue(propria), DbValue(propria)});
}

Frammento listeTra(const QString &da, const QString &a)
{
    if (da == a)
        return Frammento(QStringLiteral("(")) + listaDelNumero(da) + Frammento(QStringLiteral(")"));
    return Frammento(QStringLiteral("(KQ04_NUMERO BETWEEN ? AND ?)"),
                     {DbValue(da.trimmed()), DbValue(codiceFineIntervallo(a))});
}

QString testoCampo(const SelezioneStampa &sel, int indice)
{
    return sel.campo(indice).trimmed();
}

bool campoPieno(const SelezioneStampa &sel, int indice)
{
    return !testoCampo(sel, indice).isEmpty();
}

Frammento traDate(const QString &colonna, QDate da, QDate a)
{
    // The columns hold a date and a time: the last day counts whole, up to
    // the midnight that ends it (giorni.h, also for the calendar's last day).
    const bool mancanteDentro = da <= dataMancante() && dataMancante() <= a;
    QString sql = condizioneGiorni(colonna);
    if (mancanteDentro)
        sql = QStringLiteral("(%1 OR %2 IS NULL)").arg(sql, colonna);
    return Frammento(sql, intervalloGiorni(da, a));
}

Frammento traDate(const QString &colonna, const IntervalloDate &d)
{
    return traDate(colonna, d.da, d.a);
}

Frammento eTraDate(const QString &colonna, QDate da, QDate a)
{
    return Frammento(QStringLiteral(" AND ")) + traDate(colonna, da, a) + QStringLiteral(" ");
}

Frammento eTraDate(const QString &colonna, const IntervalloDate &d)
{
    return eTraDate(colonna, d.da, d.a);
}

Frammento intervalloClienti(const Dialect &d, const QString &colonna, const DbValue &da, const DbValue &a)
{
    return Frammento(QStringLiteral("(%1 BETWEEN ? AND ?)").arg(testoComeNumero(d, colonna)), {da, a});
}

Frammento rangeClienti(const SelezioneStampa &sel, const Dialect &d)
{
    return Frammento(QStringLiteral(" "))
        + intervalloClienti(d, QStringLiteral("KQ01_CLIENTE"), numeroCampo(sel, 0), numeroCampo(sel, 1))
        + QStringLiteral(" ");
}

Frammento seClienti(const SelezioneStampa &sel, const Dialect &d)
{
    if (!campoPieno(sel, 0))
        return {};
    return Frammento(QStringLiteral(" AND")) + rangeClienti(sel, d);
}

Frammento intervalloDispo(const SelezioneStampa &sel, const QString &colonna)
{
    // The work order an opener handed, while the range is its code alone:
    // its own spelling's rows (either spelling's while only one names a
    // work order), never its twin's.
    const QString aperta = sel.dispoAperta.trimmed();
    if (!aperta.isEmpty() && testoCampo(sel, 2).compare(aperta, Qt::CaseInsensitive) == 0
        && testoCampo(sel, 3).compare(aperta, Qt::CaseInsensitive) == 0)
        return Frammento(QStringLiteral("(%1 IN (?, ?) AND ").arg(colonna), codiceComeSalvato(aperta))
               + Frammento(condizioneSpellingDellaDispo(colonna) + QStringLiteral(") "),
                           parametriSpellingDellaDispo(sel.dispoAperta));
    // The last code with the one blank after it an importer leaves.
    return Frammento(QStringLiteral("(%1 BETWEEN ? AND ?) ").arg(colonna),
                     {testoCampo(sel, 2), codiceFineIntervallo(testoCampo(sel, 3))});
}

Frammento rangeDispo(const SelezioneStampa &sel)
{
    return Frammento(QStringLiteral(" AND ")) + intervalloDispo(sel);
}

QString listaSuBolla(const Dialect &d)
{
    return QStringLiteral("(NOT %1)").arg(testoNumeroZero(d, QStringLiteral("KQ04_N_BOLLA")));
}

QString dataUscitaBolla(const Dialect &d)
{
    return QStringLiteral("(CASE WHEN %1 THEN KQ04_DATA_B END)").arg(listaSuBolla(d));
}

Frammento sezioneIva(const SelezioneStampa &sel)
{
    if (numeroDi(sel, 107) <= 0)
        return {};
    return Frammento(QStringLiteral(" AND KQ01_SezioneIva = ? "), {numeroCampo(sel, 107)});
}

Frammento confrontoTesto(const Dialect &d, const QString &colonna, const QString &valore, Confronto c)
{
    // Equal and different take the value as a row may store it, with the
    // one blank after it an importer leaves; the column stays bare for its
    // index.
    switch (c) {
    case Confronto::Diverso: return Frammento(colonna + QStringLiteral(" NOT IN (?, ?)"), codiceComeSalvato(valore));
    case Confronto::Uguale: return Frammento(colonna + QStringLiteral(" IN (?, ?)"), codiceComeSalvato(valore));
    case Confronto::Contiene:
        return Frammento(d.likeInsensitive(colonna), {Dialect::likePattern(valore, LikeMode::Contains)});
    }
    return {};
}

void aggiungiConfronto(Frammento &f, const Dialect &d, const QString &colonna, const QString &valore, Confronto c)
{
    const QString t = valore.trimmed();
    if (t.isEmpty())
        return;
    f += QStringLiteral(" AND (");
    f += confrontoTesto(d, colonna, t, c);
    f += QStringLiteral(") ");
}

Frammento seUguale(const SelezioneStampa &sel, int indice, const QString &colonna, bool comeNumero)
{
    if (!campoPieno(sel, indice))
        return {};
    if (comeNumero)
        return Frammento(QStringLiteral(" AND (%1 = ?) ").arg(colonna), {numeroCampo(sel, indice)});
    return Frammento(QStringLiteral(" AND (%1 IN (?, ?)) ").arg(colonna), codiceComeSalvato(testoCampo(sel, indice)));
}

Frammento seOperatore(const SelezioneStampa &sel, const QString &colonna)
{
    const QString op = testoCampo(sel, 58);
    if (op.isEmpty())
        return {};
    return Frammento(QStringLiteral(" and TRIM(UPPER(%1)) = ? ").arg(colonna), {op.toUpper()});
}

Frammento daArticolo(const SelezioneStampa &sel)
{
    if (!campoPieno(sel, 19))
        return {};
    return Frammento(QStringLiteral(" AND (KQ01_ARTICOLO >= ?) "), {testoCampo(sel, 19)});
}

Confronto confrontoArticolo(const SelezioneStampa &sel, Profilo profilo)
{
    if (sel.spuntata(QStringLiteral("chkinvseleart")))
        return Confronto::Diverso;
    if (profilo == Profilo::Ridotto || sel.spuntata(QStringLiteral("chklikeart")))
        return Confronto::Uguale;
    return Confronto::Contiene;
}

QueryStampa queryDa(const Frammento &f)
{
    QueryStampa q;
    q.query = f;
    return q;
}

QueryStampa queryConErrore(const QString &errore)
{
    QueryStampa q;
    q.errore = errore;
    return q;
}

} // namespace tz::stampe
