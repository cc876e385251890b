/*
 * Lets the user pick a day from a month grid and hands it back as text. CalendarioData holds the
 * state (month, year text, chosen day, starting day) and computes the cells; the dialog only
 * copies between it and the widgets. Handlers that act on the calendar therefore first read the
 * typed year into it, then change it, then show the result. CercaStr is the way in: it prepares
 * the default day, runs the dialog and returns the choice or the default, unless a hook answers in
 * its place.
 */
#include "frmselezionadata.h"

#include "dialoghicomuni.h"
#include "platform/regional.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <algorithm>

namespace tz {

namespace {
MostraCalendarioFn &calendarioHook()
{
    static MostraCalendarioFn fn;
    return fn;
}
} // namespace

const QColor CalendarioData::ColorePiano(224, 224, 224);
const QColor CalendarioData::ColoreOggi(255, 255, 128);
const QColor CalendarioData::ColoreInizio(255, 192, 192);
const QColor CalendarioData::ColoreScelto(255, 128, 128);

std::optional<QDate> CalendarioData::data(const QString &testo)
{
    const auto dt = regional::parseDateTime(testo);
    if (!dt)
        return std::nullopt;
    return dt->date();
}

// An unreadable Giorno is replaced by today, so the dereference below relies on data() reading
// back what formato() writes.
void CalendarioData::carica()
{
    if (!data(Giorno))
        Giorno = formato(oggi);
    const QDate g = *data(Giorno);
    Mese = g.month();
    Anno = QString::number(g.year());
    disegna();
}

// Opens the grid on the month of the chosen day and makes that day the starting one. An unreadable
// Giorno leaves the month and year as they were. The starting colour shows only once another day
// is chosen, since the chosen colour covers it.
void CalendarioData::attiva()
{
    if (const auto g = data(Giorno)) {
        Mese = g->month();
        Anno = QString::number(g->year());
    }
    disegna();
    GiornoStart = Giorno;
    disegna();
}

std::optional<int> CalendarioData::annoLetto() const
{
    // The year as a click reads it into the day: the month drawn is the
    // month a click picks from ("24" is 2024 in both, never the year 24).
    // "2x", "+26", "2 6" or "202" is no year.
    const auto d = data(QStringLiteral("1/1/") + Anno.trimmed());
    if (!d)
        return std::nullopt;
    return d->year();
}

void CalendarioData::disegna()
{
    // All cells are blanked first, so the days outside the month, and the whole grid when the year
    // is unreadable, keep nothing of the previous drawing.
    for (Cella &c : NGio)
        c = {QString(), ColorePiano};
    const std::optional<int> anno = annoLetto();
    const QDate primo = anno ? QDate(*anno, Mese, 1) : QDate();
    if (!primo.isValid()) {
        // A year that is no year: an empty month that says so, the picker
        // stays usable.
        DesMese = QStringLiteral("Anno errato");
        return;
    }
    DesMese = QLocale(QLocale::Italian, QLocale::Italy).monthName(Mese);
    // Cells run down the weekdays, one week after the other. March 2024 begins on a Friday, so
    // offset is 4: cell 4 shows 1 and cell 34 shows 31. The longest case, 31 days from a Sunday,
    // ends at cell 36, within the 42.
    const int offset = primo.dayOfWeek() - 1; // Monday 0 .. Sunday 6
    const auto inizio = data(GiornoStart);
    const auto scelto = data(Giorno);
    for (int i = offset; i < 42; ++i) {
        const int n = i - offset + 1;
        const QDate d(*anno, Mese, n);
        if (!d.isValid())
            continue; // past the end of the month: empty and plain
        Cella &c = NGio[i];
        c.testo = QString::number(n);
        // The order of these tests is the priority: the chosen day's colour replaces the starting
        // day's, which replaces today's.
        if (d == oggi)
            c.colore = ColoreOggi;
        if (inizio && d == *inizio)
            c.colore = ColoreInizio;
        if (scelto && d == *scelto)
            c.colore = ColoreScelto;
    }
}

// Index 0 goes forward, any other goes back. From December 2024 forward gives month 1 and year
// "2025". With an unreadable year the month still wraps and the typed text stays.
void CalendarioData::variaMese(int indice)
{
    const std::optional<int> anno = annoLetto();
    if (indice == 0) {
        if (++Mese == 13) {
            Mese = 1;
            if (anno)
                Anno = QString::number(*anno + 1);
        }
    } else {
        if (--Mese == 0) {
            Mese = 12;
            if (anno)
                Anno = QString::number(*anno - 1);
        }
    }
    disegna();
}

void CalendarioData::variaAnno(int indice)
{
    if (const std::optional<int> anno = annoLetto())
        Anno = QString::number(indice == 0 ? *anno + 1 : *anno - 1);
    disegna();
}

void CalendarioData::clickCella(int indice)
{
    if (indice >= 0 && indice < 42) {
        // The text is day/month/year, such as "31/3/2024" for cell 34 of March 2024, and it
        // replaces the chosen day only if it reads as a date. It stays unpadded here; conferma()
        // gives it its final form.
        const QString testo = NGio[indice].testo + u'/' + QString::number(Mese) + u'/' + Anno.trimmed();
        if (data(testo))
            Giorno = testo;
    }
    disegna();
}

std::optional<QString> CalendarioData::conferma() const
{
    const auto g = data(Giorno);
    if (!g)
        return std::nullopt;
    return formato(*g);
}

// ---------------------------------------------------------------- form

frmSelezionaData::frmSelezionaData(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmSelezionaData"));
    setWindowTitle(QStringLiteral("Seleziona DATA"));

    // The weekday names must show whole in the window's font, which may be
    // wider than the one the layout was drawn for: the left column (names,
    // month, chosen day) grows by what the widest name lacks and everything
    // to its right, the day grid included, moves over by as much.
    static const char *giorni[7] = {"Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato", "Domenica"};
    int nomi = 0;
    for (const char *g : giorni)
        nomi = std::max(nomi, fontMetrics().horizontalAdvance(QString::fromLatin1(g)));
    // The extra width in pixels, never negative, with 2 pixels to spare. If tw(735) is 49 and the
    // widest name takes 60, dx is 13.
    const int dx = std::max(0, nomi + 2 - tw(735));
    // Positions in twips; the left column ends before the grid's first column.
    const auto colloca = [dx](QWidget *w, int x, int y, int larghezza, int altezza) {
        if (x < 960)
            w->setGeometry(tw(x), tw(y), tw(larghezza) + dx, tw(altezza));
        else
            w->setGeometry(tw(x) + dx, tw(y), tw(larghezza), tw(altezza));
    };
    setFixedSize(tw(4035) + dx, tw(4335));

    auto *l1 = new QLabel(QStringLiteral("Mese"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    colloca(l1, 120, 120, 1000, 240);
    auto *l2 = new QLabel(QStringLiteral("Anno"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    colloca(l2, 2280, 120, 1000, 240);

    DesMese = new QLineEdit(this);
    DesMese->setObjectName(QStringLiteral("DesMese"));
    DesMese->setReadOnly(true);
    colloca(DesMese, 120, 360, 1335, 285);

    Anno = new QLineEdit(this);
    Anno->setObjectName(QStringLiteral("Anno"));
    colloca(Anno, 2280, 360, 975, 285);

    for (int i = 0; i < 2; ++i) {
        VarMese[i] = new QPushButton(i == 0 ? QStringLiteral("+") : QStringLiteral("-"), this);
        VarMese[i]->setObjectName(QStringLiteral("VarMese_%1").arg(i));
        colloca(VarMese[i], 1680, i == 0 ? 240 : 480, 375, 255);
        // With auto-default off here and on Annulla, OK is the only button left that Enter in the
        // year field can press.
        VarMese[i]->setAutoDefault(false);
        connect(VarMese[i], &QPushButton::clicked, this, [this, i] {
            leggiAnno();
            m_cal.variaMese(i);
            mostra();
        });
        VarAnno[i] = new QPushButton(i == 0 ? QStringLiteral("+") : QStringLiteral("-"), this);
        VarAnno[i]->setObjectName(QStringLiteral("VarAnno_%1").arg(i));
        colloca(VarAnno[i], 3480, i == 0 ? 240 : 495, 375, 255);
        VarAnno[i]->setAutoDefault(false);
        connect(VarAnno[i], &QPushButton::clicked, this, [this, i] {
            leggiAnno();
            m_cal.variaAnno(i);
            mostra();
        });
    }

    for (int i = 0; i < 7; ++i) {
        NomeG[i] = new QLabel(QString::fromLatin1(giorni[i]), this);
        NomeG[i]->setObjectName(QStringLiteral("NomeG_%1").arg(i));
        colloca(NomeG[i], 120, 1080 + 360 * i, 735, 255);
    }
    // i / 7 is the week's column and i % 7 the weekday's row: cell 34 lies in column 4, row 6,
    // beside Domenica. This must match the numbering in disegna().
    for (int i = 0; i < 42; ++i) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("NGio_%1").arg(i));
        c->setReadOnly(true);
        c->setAlignment(Qt::AlignRight);
        c->setFocusPolicy(Qt::NoFocus);
        colloca(c, 960 + 480 * (i / 7), 1080 + 360 * (i % 7), 375, 285);
        // A line edit has no clicked signal, so presses are caught in eventFilter().
        c->installEventFilter(this);
        NGio[i] = c;
    }

    Giorno = new QLineEdit(this);
    Giorno->setObjectName(QStringLiteral("Giorno"));
    Giorno->setReadOnly(true);
    Giorno->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Tahoma"), 9.75);
    f.setBold(true);
    Giorno->setFont(f);
    QPalette p = Giorno->palette();
    p.setColor(QPalette::Base, QColor(128, 255, 128));
    Giorno->setPalette(p);
    colloca(Giorno, 120, 3840, 1335, 375);
    // Without tracking, move events arrive only while a button is held down.
    Giorno->setMouseTracking(true);
    Giorno->installEventFilter(this);

    Ok = new QPushButton(QStringLiteral("OK"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    colloca(Ok, 1680, 3840, 1215, 375);
    connect(Ok, &QPushButton::clicked, this, &frmSelezionaData::cmdOk);
    Annulla = new QPushButton(QStringLiteral("Annulla"), this);
    Annulla->setObjectName(QStringLiteral("Annulla"));
    colloca(Annulla, 3000, 3840, 855, 375);
    Annulla->setAutoDefault(false);
    connect(Annulla, &QPushButton::clicked, this, &frmSelezionaData::cmdAnnulla);

    m_cal.carica();
    mostra();
}

QString frmSelezionaData::CercaStr(const QString &pGiornoDef)
{
    if (const auto &h = calendarioHook())
        return h(pGiornoDef);
    frmSelezionaData form(QApplication::activeWindow());
    form.preparaCercaStr(pGiornoDef);
    form.exec();
    return form.esitoCercaStr(pGiornoDef);
}

// The default is stored as the result already, so cancelling returns it in formato()'s form. An
// unreadable default leaves the result empty, and esitoCercaStr() then returns it unchanged. The
// grid follows in showEvent().
void frmSelezionaData::preparaCercaStr(const QString &pGiornoDef)
{
    m_giornoScelto.clear();
    if (const auto d = CalendarioData::data(pGiornoDef)) {
        m_cal.Giorno = CalendarioData::formato(*d);
        m_giornoScelto = m_cal.Giorno;
        mostra();
    }
}

QString frmSelezionaData::esitoCercaStr(const QString &pGiornoDef) const
{
    return CalendarioData::data(m_giornoScelto) ? m_giornoScelto : pGiornoDef;
}

void frmSelezionaData::cmdOk()
{
    leggiAnno();
    // The result is the chosen day alone: a year typed without then clicking a cell does not alter
    // it. With no readable day the dialog beeps and stays open.
    if (const auto g = m_cal.conferma()) {
        m_giornoScelto = *g;
        accept();
        return;
    }
    QApplication::beep();
}

void frmSelezionaData::cmdAnnulla()
{
    // Clears only the calendar's day; m_giornoScelto keeps the default for esitoCercaStr().
    m_cal.Giorno.clear();
    mostra();
    reject();
}

void frmSelezionaData::clickCella(int indice)
{
    leggiAnno();
    m_cal.clickCella(indice);
    mostra();
}

void frmSelezionaData::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    leggiAnno();
    m_cal.attiva();
    mostra();
}

bool frmSelezionaData::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 42; ++i)
            if (o == NGio[i]) {
                clickCella(i);
                // Consuming the press keeps the cell's line edit from handling it as well.
                return true;
            }
    }
    if (o == Giorno && (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)) {
        // Shows a year typed into Anno, which has no change handler.
        leggiAnno();
        m_cal.disegna();
        mostra();
    }
    return QDialog::eventFilter(o, e);
}

void frmSelezionaData::leggiAnno()
{
    m_cal.Anno = Anno->text();
}

void frmSelezionaData::mostra()
{
    DesMese->setText(m_cal.DesMese);
    // setText() moves the cursor to the end, so the field is left alone while its text already
    // agrees.
    if (Anno->text() != m_cal.Anno)
        Anno->setText(m_cal.Anno);
    Giorno->setText(m_cal.Giorno);
    for (int i = 0; i < 42; ++i) {
        NGio[i]->setText(m_cal.NGio[i].testo);
        QPalette p = NGio[i]->palette();
        p.setColor(QPalette::Base, m_cal.NGio[i].colore);
        NGio[i]->setPalette(p);
    }
}

// An empty function brings the real dialog back.
void impostaMostraCalendario(MostraCalendarioFn fn)
{
    calendarioHook() = std::move(fn);
}

} // namespace tz
