#pragma once
// The recovery file through the station form, on a database: work order
// 2600001 and the station's piece, ended, lost or killed at each step. The
// single-step cases, the crash sequences and those through the piece choice
// are split into three files.
#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "station/pezza/schermopezza.h"
#include "platform/regional.h"
#include "quality/rigadifetto.h"
#include "station/comandidispo.h"
#include "station/difetti/difettitarno.h"
#include "station/difetti/frmmodidif.h"
#include "station/difetti/salvapezza.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/registrazione.h"
#include "station/frmtarno.h"
#include "station/pezza/copiacucipezza.h"
#include "station/pezza/sceltapezza.h"
#include "station/vistatarno.h"
#include "station/stationtest.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz::test {

using namespace Qt::StringLiterals;

inline void recuperoRegistra()
{
    registerStationComandiDispo();
    registerStationFinePezza();
}

class RecuperoPezzaFormTest : public StazioneFormDbTest {
protected:
    void SetUp() override
    {
        StazioneFormDbTest::SetUp();
        useDatabase(&recuperoRegistra);
        test::preparaFrmTarno();
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
        cliente(15);
        // The metres are marked up by 5 % at the save: the counter the
        // station shows afterwards is not the one the save wrote.
        norma(u"N1"_s, {{u"KQ11_maggiora"_s, Amount(5)}});
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n");
        codiciDifetto({u"AP"_s, u"BG"_s, u"CM"_s, u"DM"_s, u"EM"_s, u"MACG"_s, u"FILP"_s, u"OLIM"_s, u"NODG"_s,
                       u"BUCP"_s, u"NODM"_s});
    }
    // The station opened afresh (the one before is gone as in a crash, with
    // no close) on a new piece of work order `dispo`.
    FrmTarno *stazioneSu(const QString &dispo)
    {
        form.reset();
        FrmTarno *f = apriForm();
        if (!f)
            return nullptr;
        f->campi.imposta(0, dispo);
        if (!f->cmdTrovaDispo_Click())
            return nullptr;
        test::pezzaDaFinire(f);
        return f;
    }
    // The same on the work order of the fixture, the counter at `metri`.
    FrmTarno *nuovaPezza(const QString &metri)
    {
        FrmTarno *f = stazioneSu(u"2600001"_s);
        if (f)
            f->metri.impostaValore(metri);
        return f;
    }
    void digita(FrmTarno *f, const QString &testo)
    {
        vista(f).txtdif->setEnabled(true);
        QTest::keyClicks(vista(f).txtdif, testo);
        QTest::keyClick(vista(f).txtdif, Qt::Key_Return);
        SalvaPezza::attendiScritture();
    }
    void f1(FrmTarno *f)
    {
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    }
    // "RECU" on a station started afresh: the message it gives, empty when
    // it asked and restored.
    QString recuDopoRiavvio()
    {
        FrmTarno *f = nuovaPezza(u"0,00"_s);
        if (!f)
            return u"<station not opened>"_s;
        prompt.shown.clear();
        digita(f, u"RECU"_s);
        EXPECT_TRUE(f->difetti->lista.vuota());
        return prompt.lastMessage();
    }
    int conta(const QString &tabella)
    {
        return int(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM "_s + tabella)).toInteger());
    }
    // The stored rows as "code+size side from", in metre order.
    QStringList righeDb()
    {
        QStringList out;
        Query q(conn());
        if (q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_RETRO, KQ03_DA_METRI FROM KQ03_DIFETTI "
                   u"ORDER BY KQ03_DA_METRI"_s))
            while (q.next())
                out << NullInTesto(q.value(0)).trimmed() + NullInTesto(q.value(1)).trimmed() + u" "_s
                           + (NullInTesto(q.value(2)) == u"R"_s ? u"R"_s : u"F"_s) + u" "_s
                           + regional::numberText(NullInValuta(q.value(3)));
        return out;
    }
    Amount numeroPezza() { return NullInValuta(Ritorno(u"SELECT MAX(KQ02_NUM_PEZZA) AS Ritorno FROM KQ02_PEZZE"_s)); }
    // The station started afresh on the work order, the side setting as a
    // station reads it at its start, the back side shown or not.
    FrmTarno *stazione(const QString &lretro, bool retroMostrato, const QString &metri)
    {
        FrmTarno *f = nuovaPezza(metri);
        if (!f)
            return nullptr;
        f->stato.LRetro = lretro;
        f->mostraRetro(retroMostrato);
        return f;
    }
    // The stored piece reopened on a side, as "RECU" and F1 after a refusal reopen it.
    bool riapri(FrmTarno *f, LatoDifetti lato)
    {
        bool riaperta = false;
        f->riapriPezzaRegistrata(u"2600001"_s, numeroPezza(), lato, [&](bool r) { riaperta = r; });
        return riaperta;
    }
    void righe(FrmTarno *f, const QStringList &teste, int da)
    {
        for (const QString &t : teste) {
            f->difetti->lista.aggiungi(*scriviRigaDifetto(t, Amount(da), Amount(da)));
            da += 10;
        }
    }
    // The station started afresh, the counter's zeroing answering later as
    // a device does.
    FrmTarno *avvio(const QString &lretro, bool retro)
    {
        FrmTarno *f = stazione(lretro, retro, u"0,00"_s);
        if (f)
            f->agganciPezza.azzeraContatore = [](std::function<void()> poi) { QTimer::singleShot(0, std::move(poi)); };
        return f;
    }
    // "RECU" answered with `risposte`; the display once the reopening (if any) is over.
    void recu(FrmTarno *f, QList<int> risposte, const QString &display)
    {
        dialoghi.domande.clear();
        for (int r : risposte)
            dialoghi.rispondi(r);
        prompt.shown.clear();
        digita(f, u"RECU"_s);
        EXPECT_TRUE(test::stazioneAttendi([&] { return vista(f).txtvalore->text() == display; }))
            << vista(f).txtvalore->text().toStdString() << " instead of " << display.toStdString() << " / "
            << prompt.lastMessage().toStdString();
        SalvaPezza::attendiScritture();
    }
    // A stored piece of 42 m (40 m marked up), AP at 10 on the side `retro`.
    void registrata(const QString &lretro, bool retro)
    {
        FrmTarno *f = stazione(lretro, retro, u"40,00"_s);
        righe(f, {u"AP"_s}, 10);
        digita(f, u"MAN"_s);
        f1(f);
        ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    }
    // Another workplace stores the piece: its count moves on, a defect is added.
    void altraPostazione()
    {
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_VERSIONE = COALESCE(KQ02_VERSIONE, 0) + 1"_s));
        const Amount n = numeroPezza();
        const Amount prog = NullInValuta(Ritorno(u"SELECT MAX(KQ02_COD_PROG) AS Ritorno FROM KQ02_PEZZE"_s));
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                   {u"KQ03_COD_PROG"_s, prog},
                                   {u"KQ03_CODUNI"_s, n},
                                   {u"KQ03_DIFETTO_KQ08"_s, u"NOD"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"G"_s},
                                   {u"KQ03_DA_METRI"_s, Amount(30)},
                                   {u"KQ03_A_METRI"_s, Amount(30)},
                                   {u"KQ03_STATO"_s, u"A"_s}});
    }
    // A piece of 14 m with OLIM at 7, typed and left unstored: the station
    // then killed (the file holds it).
    FrmTarno *persa()
    {
        FrmTarno *f = nuovaPezza(u"14,00"_s);
        righe(f, {u"OLIM"_s}, 7);
        digita(f, u"MAN"_s);
        return f;
    }
    // The same piece lost, the station started afresh and its new count begun at 2 m.
    FrmTarno *persaERiavviata()
    {
        persa();
        FrmTarno *f = avvio(u""_s, false);
        if (f)
            f->metri.impostaValore(u"2,00"_s);
        return f;
    }
    // The longest stored length.
    Amount metriDb()
    {
        return NullInValuta(Ritorno(u"SELECT MAX(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE"_s));
    }

    // A crash sequence: what the station did, killed, started again.
    struct SequenzaCrash {
        const char *nome;
        std::function<void()> sequenza;
    };
    // Each sequence from empty tables and no recovery file; a piece stored
    // once is never offered again.
    void eseguiSequenze(const QList<SequenzaCrash> &casi)
    {
        for (const SequenzaCrash &c : casi) {
            SCOPED_TRACE(c.nome);
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
            QFile::remove(SalvaPezza(m_folder->path()).percorso());
            QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
            dialoghi.domande.clear();
            c.sequenza();
            if (conta(u"KQ02_PEZZE"_s) == 1) {
                EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
            }
        }
    }
};

} // namespace tz::test
