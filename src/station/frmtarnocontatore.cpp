// The metre counter on the station form: its readers made from the settings,
// the polls of the two timers and their readings into the metres, the boxes
// that show the metres and take what is typed into them, the counter's state
// under its digits and the zeroing.

#include "frmtarno.h"

#include "platform/ui/prompt.h"
#include "station/avviotarno.h"
#include "station/difetti/difettitarno.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tz {

namespace {

// Behind the metres while they are those of the last good reading.
const QColor kTarnoLetturaVecchia(0xFF, 0xD8, 0x8C);

} // namespace

void FrmTarno::creaLettori()
{
    const auto &d = avvio.dispositivi;
    // An unconfigured counter gets no reader: polls then do nothing and the
    // status line says why.
    if (avvio.contametriConfigurato) {
        CM78 = new devices::Lettore(d.contametri, d.rete, this);
        CM78->setObjectName(QStringLiteral("CM78"));
        // The reader's reports come at every poll: they go with the counter's
        // state, not over the status line's messages.
        connect(CM78, &devices::Lettore::titolo, this, [this](const QString &t) {
            m_dettaglioContatore = t;
            mostraStatoContatore();
        });
        connect(CM78, &devices::Lettore::letturaFinita, this, &FrmTarno::letturaFinita);
    }
    if (avvio.secondoLettoreConfigurato) {
        CM78p = new devices::Lettore(d.peso, d.rete, this);
        CM78p->setObjectName(QStringLiteral("CM78p"));
        connect(CM78p, &devices::Lettore::titolo, this, &FrmTarno::statusLine);
    }
}

void FrmTarno::Timer1_Timer()
{
    m_routine->Timer1_Timer();
}

void FrmTarno::Timer2_Timer()
{
    m_routine->Timer2_Timer();
}

void FrmTarno::poll(int timer)
{
    if (!CM78)
        return;
    const bool inCorso = m_pollInCorso != 0; // a networked read still under way
    m_pollInCorso = timer;
    if (CM78->Load())
        return; // serial: read already; networked: its end comes by signal
    // Skipped (the machine still busy with the read under way, or a lost link
    // waiting for its next try): the tick counts as one without a reading,
    // and a read under way still ends into the metres when it comes.
    devices::Lettura l = devices::Lettura::da(*CM78);
    l.nuova = false;
    if (timer == 1)
        metri.timer1(l);
    else
        metri.timer2(l);
    if (!inCorso)
        m_pollInCorso = 0;
}

void FrmTarno::letturaFinita(bool nuova)
{
    if (!CM78 || m_pollInCorso == 0)
        return;
    devices::Lettura l = devices::Lettura::da(*CM78);
    l.nuova = nuova;
    const int timer = std::exchange(m_pollInCorso, 0);
    if (timer == 1) {
        metri.timer1(l);
        // Asked out of the poll: the reader's read and the timer go on
        // while the question is on screen.
        if (metri.calo() && !m_domandaCalo) {
            m_domandaCalo = true;
            QTimer::singleShot(0, this, &FrmTarno::chiediCaloContatore);
        }
        // New work order, notes and closing only while the piece is below
        // its first metre: past it they would act on a piece under way.
        for (int i : {4, 7, 8})
            if (QPushButton *b = cmdInternav.value(i))
                b->setVisible(metri.pulsantiDispo);
    } else {
        metri.timer2(l);
    }
}

void FrmTarno::collegaMetri()
{
    metri.cambiato = [this] { mostraMetri(); };
    // What the operator types into the boxes goes to the owner of the metres.
    connect(txtAddMetri, &QLineEdit::textEdited, this, [this](const QString &t) { metri.impostaAggiunti(t); });
    connect(txtscarto, &QLineEdit::textEdited, this, [this](const QString &t) { metri.impostaScarto(t); });
    connect(txtmet, &QLineEdit::textEdited, this, [this](const QString &t) { metri.impostaOffset(t); });
    // Metres typed into the boxes that the display cannot show, or that are
    // no number, are refused by the box's caption when it is left or
    // confirmed; the text stays to be corrected. Enter here, the leaving in
    // the event filter: editingFinished is not emitted again on leaving a
    // text it was emitted for, so a refused text left a second time would
    // pass unchecked.
    for (QLineEdit *casella : {txtAddMetri, txtscarto}) {
        casella->installEventFilter(this);
        connect(casella, &QLineEdit::returnPressed, this, [this, casella] { controllaMetriDigitati(casella); });
    }
    for (int i = 0; i < 2; ++i)
        connect(cmdAd50[i], &QPushButton::clicked, this, [this, i] { cmdAd50_Click(i); });
}

void FrmTarno::controllaMetriDigitati(QLineEdit *casella)
{
    // Only what the operator typed: the texts the station writes itself are
    // its own, and a refused text keeps the box modified until corrected.
    if (!casella->isModified())
        return;
    const QString didascalia = casella == txtAddMetri ? devices::ConteggioMetri::didascaliaAggiunti()
                                                      : devices::ConteggioMetri::didascaliaScarto();
    if (const std::optional<QString> rifiuto = devices::ConteggioMetri::rifiutoMetri(didascalia, casella->text())) {
        PromptService::current().message(*rifiuto, Buttons::Ok, Icon::Warning);
        casella->setFocus();
        casella->selectAll();
        return;
    }
    casella->setModified(false);
    // The metres typed are the piece's from now on: a crash before the next
    // Enter would bring the old ones back.
    if (casella == txtAddMetri && difetti)
        difetti->scriviDopoModifica();
}

void FrmTarno::cmdAd50_Click(int index)
{
    if (!metri.ad50(index)) {
        statusLine(QStringLiteral("Mt. aggiunti \"%1\" non è un numero: nulla cambiato").arg(metri.txtAddMetri));
        return;
    }
    if (difetti)
        difetti->scriviDopoModifica();
}

void FrmTarno::mostraMetri()
{
    // A box only changes when its text does: the one being typed into keeps
    // its cursor.
    const std::pair<QLineEdit *, const QString *> caselle[] = {
        {txtvalore, &metri.txtvalore}, {txtvalore2, &metri.txtvalore2}, {txtAddMetri, &metri.txtAddMetri},
        {txtscarto, &metri.txtscarto}, {txtmet, &metri.txtmet},         {txtmetstd, &metri.txtmetstd},
    };
    for (const auto &[casella, testo] : caselle)
        if (casella && casella->text() != *testo)
            casella->setText(*testo);
    if (!metri.titolo.isEmpty())
        m_dettaglioContatore = metri.titolo;
    mostraStatoContatore();
    if (difetti)
        difetti->metriCambiati();
}

void FrmTarno::chiediCaloContatore()
{
    // Already on screen (F1 asked it while the poll's question was due, or
    // the other way round): one answer serves both.
    if (m_caloSulloSchermo)
        return;
    const std::optional<devices::ConteggioMetri::Calo> &calo = metri.calo();
    if (!calo) {
        m_domandaCalo = false;
        return;
    }
    m_domandaCalo = true;
    m_caloSulloSchermo = true;
    // The polls go on while it is asked: another drop meanwhile changes
    // the figures, and the answer is asked again with the figures it takes.
    bool tieni = false;
    for (;;) {
        const Amount riporto = metri.riporto();
        tieni = PromptService::current().message(devices::ConteggioMetri::domandaCalo(*calo), Buttons::YesNo,
                                                 Icon::Warning, QStringLiteral("Contatore"))
                == Answer::Yes;
        if (!calo || metri.riporto() == riporto)
            break;
    }
    m_caloSulloSchermo = false;
    if (tieni)
        metri.tieniRaggiunti();
    else
        metri.prendiLettura();
    m_domandaCalo = false;
    statusLine(tieni ? QStringLiteral("Contatore tornato indietro: tenuti i metri raggiunti")
                     : QStringLiteral("Contatore tornato indietro: presa la lettura del contatore"));
}

bool FrmTarno::confermaMetriContatore()
{
    // A drop not answered yet is answered before the metres are stored.
    if (metri.calo())
        chiediCaloContatore();
    if (CM78 && metri.risponde() && m_azzeramentoNonRiuscito)
        // Answering, but from the figure it had before a zeroing that never
        // reached it: the metres shown may hold the piece before.
        return PromptService::current().message(QStringLiteral("%1: salvare la pezza con %2 m?")
                                                    .arg(devices::AzzeramentoContatore::messaggioNonRiuscito(),
                                                         metri.txtvalore),
                                                Buttons::YesNo, Icon::Warning, QStringLiteral("Contatore"))
               == Answer::Yes;
    if (!CM78 || metri.risponde())
        return true;
    // The question names the state the counter's line shows, in its words,
    // and the metres it would store; the polls go on while it is open, and
    // an answer given to metres that changed meanwhile is asked again.
    constexpr int Volte = 5;
    for (int volta = 0; volta < Volte; ++volta) {
        if (metri.calo())
            chiediCaloContatore();
        const QString chiesti = metri.txtvalore;
        const Amount riporto = metri.riporto();
        const bool rispondeva = metri.risponde();
        QString domanda;
        if (!rispondeva) {
            QString stato = devices::ConteggioMetri::testoStato(metri.stato());
            if (stato.endsWith(u'…'))
                stato.chop(1);
            domanda = QStringLiteral("%1: salvare la pezza con %2 m?").arg(stato, chiesti);
        } else {
            domanda = QStringLiteral("Il contatore risponde di nuovo e segna %1 m: salvare la pezza con i metri che "
                                     "segna?")
                          .arg(chiesti);
        }
        if (PromptService::current().message(domanda, Buttons::YesNo, Icon::Warning, QStringLiteral("Contatore"))
            != Answer::Yes)
            return false;
        // Another drop meanwhile: asked again.
        if (metri.riporto() != riporto || metri.calo())
            continue;
        // Still not answering: the metres asked, as they stand.
        if (!metri.risponde() && metri.txtvalore == chiesti)
            return true;
        // Asked with the counter answering: its live count, as any F1 takes it.
        if (rispondeva && metri.risponde())
            return true;
        // It came back (or went) while asked: asked again with what it shows now.
    }
    statusLine(QStringLiteral("I metri del contatore cambiano: premere di nuovo F1 per salvare la pezza"));
    return false;
}

void FrmTarno::mostraStatoContatore()
{
    if (!lblStatoContatore)
        return;
    const QString testo = !avvio.contametriConfigurato ? AvvioTarno::contametriNonConfigurato()
                          : metri.calo() && metri.risponde() ? QStringLiteral("Contatore tornato indietro")
                                                             : devices::ConteggioMetri::testoStato(metri.stato());
    const bool segnala = !testo.isEmpty();
    if (lblStatoContatore->text() != testo)
        lblStatoContatore->setText(testo);
    lblStatoContatore->setToolTip(m_dettaglioContatore);
    lblStatoContatore->setVisible(segnala);
    // The metres shown are the last good reading: marked while the counter
    // is not answering.
    const bool marcato = !metri.risponde() || metri.calo();
    if (txtvalore->property("letturaVecchia").toBool() != marcato) {
        txtvalore->setProperty("letturaVecchia", marcato);
        QPalette p = txtvalore->palette();
        p.setColor(QPalette::Base, marcato ? kTarnoLetturaVecchia : m_fondoContatore);
        txtvalore->setPalette(p);
    }
}

void FrmTarno::cmdResetCM_Click(std::function<void()> poi)
{
    m_routine->cmdResetCM_Click(std::move(poi));
}

void FrmTarno::azzeramentoFinito()
{
    mostraMetri();
    // The display says 0,00 whatever happened: the operator must know when
    // the counter itself still counts from its old figure.
    m_azzeramentoNonRiuscito = m_azzeramento && !m_azzeramento->riuscito();
    if (m_azzeramentoNonRiuscito)
        statusLine(devices::AzzeramentoContatore::messaggioNonRiuscito());
    emit contatoreAzzerato();
    const QList<std::function<void()>> dopo = std::exchange(m_dopoAzzeramento, {});
    for (const auto &f : dopo)
        f();
}

} // namespace tz
