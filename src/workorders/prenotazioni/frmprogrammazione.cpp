/*
 * Shows one month of production days as a grid of day buttons and lets the user flip days and step
 * through months. A change of month goes through mostra, which replaces m_mese and has
 * aggiorna_Click load it and repaint; day clicks and Auto change only the states in memory and
 * then repaint. The form writes through Ok_Click alone: the steppers and done call it first and
 * stop when it returns false, so edits are not lost by moving on.
 */
#include "frmprogrammazione.h"

#include "core/globals.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

frmProgrammazione::frmProgrammazione(QWidget *parent)
    : QDialog(parent), m_mese(QDate::currentDate().year(), QDate::currentDate().month())
{
    setObjectName(u"frmProgrammazione"_s);
    setWindowTitle(u"Seleziona DATA"_s);
    DesMese = new QLabel(this);
    DesMese->setObjectName(u"DesMese"_s);
    Anno = new QLineEdit(this);
    Anno->setObjectName(u"Anno"_s);
    // The year moves with its steppers; a typed one would silently move the month saved.
    Anno->setReadOnly(true);
    Anno->setMaximumWidth(80);
    auto bottone = [this](const QString &nome, const QString &testo) {
        auto *b = new QPushButton(testo, this);
        b->setObjectName(nome);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // step the month or flip a day.
        b->setAutoDefault(false);
        return b;
    };
    VarMese = {bottone(u"VarMese0"_s, u"+"_s), bottone(u"VarMese1"_s, u"-"_s)};
    VarAnno = {bottone(u"VarAnno0"_s, u"+"_s), bottone(u"VarAnno1"_s, u"-"_s)};
    for (int i = 0; i < 2; ++i) {
        connect(VarMese[size_t(i)], &QPushButton::clicked, this, [this, i] { VarMese_Click(i); });
        connect(VarAnno[size_t(i)], &QPushButton::clicked, this, [this, i] { VarAnno_Click(i); });
    }
    Auto = bottone(u"Auto"_s, u"Auto"_s);
    connect(Auto, &QPushButton::clicked, this, &frmProgrammazione::Auto_Click);

    auto *griglia = new QGridLayout;
    static const char16_t *nomi[7] = {u"Lunedi", u"Martedi", u"Mercoledi", u"Giovedi",
                                      u"Venerdi", u"Sabato", u"Domenica"};
    for (int r = 0; r < 7; ++r) {
        NomeG[size_t(r)] = new QLabel(QString::fromUtf16(nomi[r]), this);
        NomeG[size_t(r)]->setObjectName(u"NomeG%1"_s.arg(r));
        griglia->addWidget(NomeG[size_t(r)], r, 0);
    }
    for (int k = 0; k < PianificaMese::kCelle; ++k) {
        auto *b = bottone(u"NGio%1"_s.arg(k), {});
        // A flat button normally paints no background; the auto-fill on the next line makes the
        // palette colour set by colora visible.
        b->setFlat(true);
        b->setAutoFillBackground(true);
        b->setMinimumSize(48, 28);
        b->setStyleSheet(u"text-align: right; padding-right: 4px;"_s);
        connect(b, &QPushButton::clicked, this, [this, k] { NGio_Click(k); });
        NGio[size_t(k)] = b;
        // Cells run down the weekdays and then across the weeks, with column 0 kept for the names:
        // cell 9 lands in row 2, column 2, the Wednesday of the second week.
        griglia->addWidget(b, k % 7, 1 + k / 7);
    }
    auto *testa = new QHBoxLayout;
    testa->addWidget(new QLabel(u"Mese"_s, this));
    testa->addWidget(DesMese, 1);
    testa->addWidget(VarMese[0]);
    testa->addWidget(VarMese[1]);
    testa->addSpacing(16);
    testa->addWidget(new QLabel(u"Anno"_s, this));
    testa->addWidget(Anno);
    testa->addWidget(VarAnno[0]);
    testa->addWidget(VarAnno[1]);
    auto *piede = new QHBoxLayout;
    piede->addStretch();
    piede->addWidget(Auto);
    auto *root = new QVBoxLayout(this);
    root->addLayout(testa);
    root->addLayout(griglia);
    root->addLayout(piede);
    // Comes last because it fills DesMese, Anno and the day buttons, which must exist by then.
    mostra(QDate::currentDate());
}

QString frmProgrammazione::CercaStr(const QString &pGiornoDef)
{
    // Text that reads as no date leaves the month on screen as it is and is handed back untrimmed.
    const auto d = regional::parseDateTime(pGiornoDef.trimmed());
    if (!d || !d->date().isValid())
        return pGiornoDef;
    mostra(d->date());
    return d->date().toString(u"dd/MM/yyyy"_s);
}

// Only the year and month of the date count: 17 May 2024 shows May 2024. The month held is
// replaced along with its unsaved changes, which is why the steppers save before calling this.
void frmProgrammazione::mostra(QDate giorno)
{
    m_mese = PianificaMese(giorno.year(), giorno.month());
    aggiorna_Click();
}

void frmProgrammazione::aggiorna_Click()
{
    DesMese->setText(QLocale().standaloneMonthName(m_mese.mese(), QLocale::LongFormat));
    Anno->setText(QString::number(m_mese.anno()));
    QString errore;
    // The result is kept for Ok_Click. After a failed load the grid is still filled, since day
    // numbers come from the calendar and not from the table.
    m_letto = m_mese.carica(mainConnection(), &errore);
    if (!m_letto)
        erroreDb(u"Errore nella lettura dei giorni di produzione."_s, errore);
    for (int k = 0; k < PianificaMese::kCelle; ++k) {
        const int g = m_mese.giorno(k);
        NGio[size_t(k)]->setText(g ? QString::number(g) : QString());
    }
    colora();
}

void frmProgrammazione::colora()
{
    for (int k = 0; k < PianificaMese::kCelle; ++k) {
        // Grey remains for cells that belong to no day of the month.
        QColor c(224, 224, 224);
        if (m_mese.stato(k) == PianificaMese::Stato::Produzione)
            c = QColor(128, 255, 128);
        else if (m_mese.stato(k) == PianificaMese::Stato::Riposo)
            c = QColor(255, 128, 128);
        QPalette p = NGio[size_t(k)]->palette();
        p.setColor(QPalette::Button, c);
        NGio[size_t(k)]->setPalette(p);
    }
}

void frmProgrammazione::Auto_Click()
{
    m_mese.proponi();
    colora();
}

void frmProgrammazione::NGio_Click(int indice)
{
    m_mese.clic(indice);
    colora();
}

bool frmProgrammazione::Ok_Click()
{
    // A month that could not be read and was left untouched has nothing of
    // the user's to save. Days he changed on it are saved: the save keeps
    // every other day as the table holds it by then.
    if (!m_letto && !m_mese.cambiato())
        return true;
    QString errore;
    if (m_mese.salva(mainConnection(), &errore)) {
        // m_mese now holds the month as stored, so it counts as read even if its load had failed.
        m_letto = true;
        colora(); // with the days another workstation stored meanwhile
        return true;
    }
    erroreDb(u"Errore nel salvataggio dei giorni di produzione."_s, errore);
    return false;
}

void frmProgrammazione::VarMese_Click(int indice)
{
    if (!Ok_Click())
        return;
    // Index 0 is the "+" button and 1 the "-" button, as the constructor builds them.
    mostra(PianificaMese::spostaMese(m_mese.primo(), indice == 0 ? 1 : -1));
}

void frmProgrammazione::VarAnno_Click(int indice)
{
    if (!Ok_Click())
        return;
    mostra(PianificaMese::spostaMese(m_mese.primo(), indice == 0 ? 12 : -12));
}

// QDialog brings accept, reject and Esc here, so cancelling saves the month as well.
void frmProgrammazione::done(int r)
{
    // Closing saves the month first; a month that could not be saved keeps the window open.
    if (!Ok_Click())
        return;
    QDialog::done(r);
}

} // namespace tz
