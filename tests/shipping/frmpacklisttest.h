/*
 * Sets up customers, work orders and pieces for the packing-list form's tests, opens the form and
 * reads back both its widgets and the database. SetUp adds the firm code and an ini setting to the
 * print fixture. A test then writes rows, with wizard() or the smaller helpers, before it calls
 * form(). Afterwards colonna() and righe() show what the form lists, while valore(), conta() and
 * link() show what was stored.
 */
#pragma once
// The packing-list form offscreen on both engines: the print fixture's tables
// with this firm, the current year and the form opened on them.
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"
#include "shipping/packinglist/stampa/instradamentopl.h"
#include "stampatest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

namespace tz::test {

using namespace Qt::StringLiterals;

// Computed once at start-up, so the whole run uses one year even if it passes midnight on 31
// December.
inline const QString kFpAnno = QString::number(QDate::currentDate().year());

class FrmPackListTest : public StampaDbTest {
protected:
    void SetUp() override
    {
        StampaDbTest::SetUp();
        // The same firm as CG44_DITTA_CG18 in cliente(); change them together.
        globals().CodiceDitta = 1;
        m_folder->write(u"TarnoZT.ini"_s, "[PL]\r\nPL12=s\r\n");
    }
    void TearDown() override
    {
        // The globals outlive the fixture, so without this reset the next test would start with
        // firm 1.
        globals().CodiceDitta = 0;
        StampaDbTest::TearDown();
    }
    // Customer 12 "Lanificio Rossi S.r.l." in the accounting tables, with
    // its parameters row (the columns given added).
    void cliente(const RecordValues &parametri = {})
    {
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 12}, {u"CG16_RAGSOANAG"_s, u"Lanificio Rossi S.r.l."_s}});
        // CG44_CODICE_CG16 points to the CG16 row above; both use code 12, as does KQ01_CLIENTE in
        // dispo().
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 12},
                                  {u"CG44_TIPOCF"_s, 0},
                                  {u"CG44_DITTA_CG18"_s, 1},
                                  {u"CG44_FLGATTIVO"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, 12}});
        RecordValues v{{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_Lingua"_s, u"0"_s}};
        v += parametri;
        scrivi(u"KQ12_CliNorm"_s, v);
    }
    void dispo(const QString &n, const QString &stato, const RecordValues &altri = {})
    {
        RecordValues v{{u"KQ01_COD_NUMERO_KQ02"_s, n},      {u"KQ01_STATO"_s, stato},
                       {u"KQ01_CLIENTE"_s, u"12"_s},         {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                       {u"KQ01_MT_CARICO"_s, Amount(600)},   {u"KQ01_PEZZECON"_s, Amount(0)},
                       {u"KQ01_MT_FATTUR"_s, Amount(0)}};
        v += altri;
        scrivi(u"KQ01_SCHEDE"_s, v);
    }
    // The piece number comes from a running counter, while prog is chosen by the caller and may
    // restart for another work order. In wizard() five calls give five consecutive numbers, though
    // prog 1 occurs twice. The default 0 for lista leaves the piece on no list.
    void pezzaLibera(const QString &dispo, int prog, const QString &sosp, const DbValue &lista = Amount(0))
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(++pezza)},
                                 {u"KQ02_MT_LORDI"_s, Amount(50)},
                                 {u"KQ02_SCELTA"_s, 1},
                                 {u"KQ02_SOSP"_s, sosp},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, lista}});
    }
    // Two closed work orders of customer 12: 2600001 with two closed pieces,
    // an open one and an open scrap piece, 2600002 with one closed piece.
    void wizard(const RecordValues &parametri = {})
    {
        cliente(parametri);
        dispo(u"2600001"_s, u"C"_s);
        dispo(u"2600002"_s, u"C"_s);
        pezzaLibera(u"2600001"_s, 1, u"S"_s);
        pezzaLibera(u"2600001"_s, 2, u"S"_s);
        pezzaLibera(u"2600001"_s, 3, QString());
        // A null KQ02_SOSP makes a piece open, "S" closed. The scrap piece below differs from this
        // one just by its prog, 9001.
        pezzaLibera(u"2600001"_s, 9001, QString());
        pezzaLibera(u"2600002"_s, 1, u"S"_s);
    }
    std::unique_ptr<FrmPackList> form()
    {
        // With a null parent the returned pointer is the sole owner. The services are assigned
        // after construction, so the constructor cannot use them.
        auto f = std::make_unique<FrmPackList>(nullptr, conn());
        f->servizi = servizi;
        return f;
    }
    // Reads top-level items and skips their children; an empty tree gives an empty list.
    static QStringList colonna(QTreeWidget *t, int c)
    {
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            out << t->topLevelItem(i)->text(c);
        return out;
    }
    static QStringList righe(QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    DbValue valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        // The marker text keeps a query without rows distinct from one whose first column is null.
        return q.next() ? q.value(0) : DbValue(u"<no row>"_s);
    }
    // Suited to SELECT COUNT, which yields a row even when nothing matches, so the marker text
    // does not reach the conversion.
    int conta(const QString &sql, const Params &p = {}) { return NullInLong(valore(sql, p)); }
    QString link(const QString &dispo, int prog)
    {
        return NullInTesto(valore(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND "
                                  "KQ02_COD_PROG = ?"_s,
                                  {dispo, Amount(prog)}));
    }
};

} // namespace tz::test
