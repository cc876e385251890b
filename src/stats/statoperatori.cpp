#include "statoperatori.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/globals.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/profilefile.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"
#include "printing/campistampa.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz::stats {

using namespace Qt::StringLiterals;

namespace {

const QString kStatOperVarie = u"Varie"_s;
const QString kStatOperChiavePwd = u"pwst"_s;

// The pieces of the day with their work order's price; the columns every
// query of the form returns. A piece finds its work order also when one of
// the two codes carries the blank an importer leaves after it; of a work
// order kept under both spellings, only its own, or its metres would count
// once under each.
stampe::Frammento statOperSelect(const QString &primaColonna, QDate giorno)
{
    stampe::Frammento f(u"SELECT "_s + primaColonna
                        + u"ROUND(CAST(SUM(KQ02_TEMPO_LAV) AS NUMERIC) / 60.0, 0) AS TGlobale, "
                          "ROUND(CAST(SUM(KQ02_TEMPO_NET) AS NUMERIC) / 60.0, 0) AS TNetto, "
                          "SUM(KQ02_MT_LORDI) AS METRI, SUM(KQ02_MT_LORDI * COALESCE(KQ01_PREZZO, 0)) AS RICAVO "
                          "FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                        + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" WHERE "_s);
    f += stampe::traDate(u"KQ02_DATA_LAV"_s, giorno, giorno);
    return f;
}

const QString kStatOperCodice = u"UPPER(TRIM(KQ02_OPERATORE_KQ06))"_s;

// A sum over no measured piece (a day without pieces) is Null: it shows
// empty, never a zero as if it had been read.
QString statOperNumero(const DbValue &v, int decimali)
{
    if (v.isNull())
        return QString();
    return regional::formatFixed(NullInValuta(v), decimali, true, Rounding::HalfAwayFromZero);
}

} // namespace

std::optional<bool> statOperConRicavo()
{
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return tarno.value(kStatOperVarie, u"StatBI"_s) == u"S";
}

stampe::Frammento queryStatOperatori(QDate giorno)
{
    // Codes that differ only in case or surrounding blanks are one operator.
    stampe::Frammento f = statOperSelect(kStatOperCodice + u" AS Codice, "_s, giorno);
    f += u" GROUP BY "_s + kStatOperCodice + u" ORDER BY CASE WHEN "_s + kStatOperCodice +
         u" IS NULL THEN 0 ELSE 1 END, Codice"_s;
    return f;
}

stampe::Frammento queryStatOperTotale(QDate giorno)
{
    return statOperSelect(QString(), giorno);
}

QString metriAlMinutoOper(const DbValue &metri, const DbValue &minuti)
{
    const Amount m = NullInValuta(minuti);
    if (m <= Amount(0))
        return u"0,00"_s;
    const std::optional<Amount> q = quozienteArrotondato(NullInValuta(metri), m, 2);
    if (!q || q->overflowed())
        return u"0,00"_s;
    return regional::formatFixed(*q, 2, true, Rounding::HalfAwayFromZero);
}

QStringList intestazioniStatOper(bool conRicavo)
{
    QStringList h{QString(), u"Metri Visitati"_s, u"Min.Globali"_s, u"Mt\\Min Glob."_s, u"Min.Netti"_s,
                  u"Mt\\Min Net."_s};
    if (conRicavo)
        h << u"Fatturato"_s;
    return h;
}

RigaStatOper rigaStatOper(const QString &codice, const DbValue &metri, const DbValue &tGlobale,
                          const DbValue &tNetto, const DbValue &ricavo, bool conRicavo, bool totale)
{
    RigaStatOper r;
    r.totale = totale;
    r.celle << codice << statOperNumero(metri, 2) << statOperNumero(tGlobale, 0)
            << metriAlMinutoOper(metri, tGlobale) << statOperNumero(tNetto, 0) << metriAlMinutoOper(metri, tNetto);
    if (conRicavo)
        r.celle << statOperNumero(ricavo, 2);
    return r;
}

std::optional<TabellaStatOper> calcolaStatOper(const QString &connessione, QDate giorno, bool conRicavo,
                                               QString *errore)
{
    TabellaStatOper t;
    t.intestazioni = intestazioniStatOper(conRicavo);
    auto leggi = [&](const stampe::Frammento &f, bool totale, const QString &titolo) -> bool {
        Query q(connessione);
        if (!q.exec(f.sql, f.params)) {
            if (errore)
                *errore = q.lastError();
            return false;
        }
        while (q.next())
            t.righe << rigaStatOper(totale ? titolo : NullInTesto(q.value(u"Codice"_s)), q.value(u"METRI"_s),
                                    q.value(u"TGlobale"_s), q.value(u"TNetto"_s), q.value(u"RICAVO"_s), conRicavo,
                                    totale);
        return true;
    };
    if (!leggi(queryStatOperatori(giorno), false, {}))
        return std::nullopt;
    if (conRicavo) {
        if (!leggi(queryStatOperTotale(giorno), true, u"TOT.GG"_s) ||
            !leggi(queryStatOperTotale(giorno.addDays(-1)), true, u"TOT.GG.PR."_s))
            return std::nullopt;
    }
    return t;
}

std::optional<QDate> giornoStatOper(const QString &testo, QDate oggi)
{
    if (const std::optional<QDateTime> d = regional::parseDateTime(testo.trimmed()))
        return d->date();
    static const QRegularExpression giornoMese(u"^\\s*(\\d{1,2})[/.-](\\d{1,2})\\s*$"_s);
    const QRegularExpressionMatch m = giornoMese.match(testo);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(oggi.year(), m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// ---- The lock ---------------------------------------------------------------

namespace {

// The workstation's password as its file holds it; nullopt when the file is
// there but cannot be read, which is no file without a password.
std::optional<QString> passwordStatOper()
{
    bool illeggibile = false;
    const ProfileFile::Parsed voci = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return voci.value(kStatOperVarie, kStatOperChiavePwd);
}

} // namespace

bool statOperBloccata()
{
    const std::optional<QString> conservata = passwordStatOper();
    return !conservata || !conservata->trimmed().isEmpty();
}

bool sbloccaStatOper(const QString &digitata, QString *errore)
{
    const std::optional<QString> letta = passwordStatOper();
    if (!letta) {
        if (errore)
            *errore = u"Impossibile leggere "_s + QDir::toNativeSeparators(pathZeriradIni())
                      + u": la password della postazione non può essere verificata."_s;
        return false;
    }
    const QString conservata = *letta;
    if (conservata.trimmed().isEmpty())
        return true;
    if (IsPasswordHash(conservata.trimmed()))
        return VerificaHash(conservata.trimmed(), digitata);
    if (digitata != conservata)
        return false;
    // A value in clear opens once: from now on only its hash is kept. It
    // replaces the clear value only while the file still holds it: a
    // password another workplace wrote meanwhile is not lost under the hash
    // of the old one.
    const QString hash = HashPassword(digitata);
    if (!hash.isEmpty())
        ProfileFile::writeIfUnchanged(resolveIniPath(pathZeriradIni()), kStatOperVarie, kStatOperChiavePwd,
                                      conservata, hash);
    return true;
}

// ---- The form ---------------------------------------------------------------

FrmStatOper::FrmStatOper(QWidget *parent, QDate oggi) : QDialog(parent), m_oggi(oggi)
{
    setObjectName(u"FrmStatOper"_s);
    setWindowTitle(u"Statistiche per operatore"_s);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    m_contenuto = new QWidget(this);
    m_giorno = new QLineEdit(u"01/01/2000"_s, m_contenuto);
    m_giorno->setObjectName(u"txtCampo_0"_s);
    m_giorno->setMaximumWidth(110);
    QPushButton *calendario = makeSearchButton(u"CmdRicData_0"_s, m_contenuto);
    calendario->setFixedSize(24, 24);
    m_cerca = makeButton(u"cmdCerca"_s, u"Aggiorna"_s, m_contenuto);
    m_attendere = new QLabel(u"ATTENDERE ELABORAZIONE IN CORSO ..."_s, m_contenuto);
    m_attendere->setObjectName(u"lblAttendere"_s);
    m_attendere->setStyleSheet(u"color: red; font-weight: bold;"_s);
    m_attendere->hide();
    m_lblBI = new QLabel(u"NO"_s, m_contenuto);
    m_lblBI->setObjectName(u"lblBI"_s);
    m_lblBI->hide();
    m_griglia = new QTableWidget(m_contenuto);
    m_griglia->setObjectName(u"Griglia"_s);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->verticalHeader()->hide();

    auto *riga = new QHBoxLayout;
    riga->addWidget(m_giorno);
    riga->addWidget(calendario);
    riga->addWidget(m_cerca);
    riga->addWidget(m_attendere);
    riga->addStretch();
    auto *colonna = new QVBoxLayout(m_contenuto);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addLayout(riga);
    colonna->addWidget(m_griglia, 1);

    m_frmpwd = new QFrame(this);
    m_frmpwd->setObjectName(u"frmpwd"_s);
    auto *pannello = new QVBoxLayout(m_frmpwd);
    // The panel is small: narrow margins keep its prompt whole.
    pannello->setContentsMargins(4, 4, 4, 4);
    auto *etichetta = new QLabel(u"inserire la password e premere invio"_s, m_frmpwd);
    etichetta->setObjectName(u"Label1"_s);
    m_pwd = new QLineEdit(m_frmpwd);
    m_pwd->setObjectName(u"txtpwd"_s);
    m_pwd->setEchoMode(QLineEdit::Password);
    pannello->addWidget(etichetta);
    pannello->addWidget(m_pwd);
    m_frmpwd->hide();

    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(m_frmpwd);
    tutto->addWidget(m_contenuto, 1);

    connect(calendario, &QPushButton::clicked, this, &FrmStatOper::CmdRicData_Click);
    connect(m_cerca, &QPushButton::clicked, this, &FrmStatOper::cmdCerca_Click);
    connect(m_pwd, &QLineEdit::returnPressed, this, &FrmStatOper::txtpwd_Invio);

    const std::optional<bool> conRicavo = statOperConRicavo();
    if (conRicavo.value_or(false))
        m_lblBI->setText(u"SI"_s);
    // The figures still show, without the revenue the site may keep: said,
    // or its missing column would pass for a site without it.
    if (!conRicavo)
        msgBox(u"Impossibile leggere "_s + QDir::toNativeSeparators(pathTarnoIni())
                   + u": il fatturato non viene mostrato."_s,
               Buttons::Ok, Icon::Warning, windowTitle());
    // Today's figures are in the grid at once, out of sight while the
    // password panel asks.
    m_giorno->setText(regional::dateText(m_oggi));
    dataCambiata();
    connect(m_giorno, &QLineEdit::textChanged, this, &FrmStatOper::dataCambiata);
    m_bloccata = statOperBloccata();
    mostraStato();
}

void FrmStatOper::mostraStato()
{
    m_frmpwd->setVisible(m_bloccata);
    m_contenuto->setVisible(!m_bloccata);
    setFixedSize(m_bloccata ? kBloccata : kAperta);
    if (m_bloccata)
        m_pwd->setFocus();
}

void FrmStatOper::txtpwd_Invio()
{
    QString errore;
    if (!sbloccaStatOper(m_pwd->text(), &errore)) {
        m_pwd->clear();
        // A wrong password is refused without a word; a file that cannot be
        // read says so, or the right password would seem wrong.
        if (!errore.isEmpty())
            msgBox(errore, Buttons::Ok, Icon::Warning, windowTitle());
        return;
    }
    m_pwd->clear();
    m_bloccata = false;
    mostraStato();
}

void FrmStatOper::dataCambiata()
{
    if (const std::optional<QDate> g = giornoStatOper(m_giorno->text(), m_oggi))
        calcola(*g);
    else
        pulisci();
}

void FrmStatOper::cmdCerca_Click()
{
    dataCambiata();
}

void FrmStatOper::CmdRicData_Click()
{
    m_giorno->setText(frmSelezionaData::CercaStr(m_giorno->text()));
}

void FrmStatOper::pulisci()
{
    m_griglia->clearContents();
    m_griglia->setRowCount(0);
}

void FrmStatOper::calcola(QDate giorno)
{
    m_attendere->show();
    m_attendere->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    const bool conRicavo = m_lblBI->text() == u"SI";
    const std::optional<TabellaStatOper> t = calcolaStatOper(mainConnection(), giorno, conRicavo, &errore);
    QApplication::restoreOverrideCursor();
    m_attendere->hide();
    pulisci();
    if (!t) {
        // No figures rather than figures of another day under this date.
        erroreDb(u"Errore nel calcolo delle statistiche per operatore."_s, errore);
        return;
    }
    m_griglia->setColumnCount(int(t->intestazioni.size()));
    m_griglia->setHorizontalHeaderLabels(t->intestazioni);
    m_griglia->setRowCount(int(t->righe.size()));
    const QBrush sfondo = palette().brush(QPalette::Button);
    for (int r = 0; r < t->righe.size(); ++r) {
        const RigaStatOper &riga = t->righe[r];
        for (int c = 0; c < riga.celle.size(); ++c) {
            auto *cella = new QTableWidgetItem(riga.celle[c]);
            if (c > 0)
                cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (riga.totale && c > 0)
                cella->setBackground(sfondo);
            m_griglia->setItem(r, c, cella);
        }
    }
}

void registerStatOperatori()
{
    FormRegistry::instance().registerForm(u"FrmStatOper"_s, [](const QString &) { return new FrmStatOper; });
}

} // namespace tz::stats
