// The demo folder with the delivery notes' area: lists ready for a note, an
// issued note, carriers, a destination and an extra address.
#include "core/convert.h"
#include "core/demo.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "shipping/ddt/ddt.h"
#include "shipping/ddt/form/gestionebolle.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

TEST(DemoDdt, TheDemoHasListsReadyForANoteAndAnIssuedOne)
{
    registerShippingArea();
    ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    const QString conn = globals().StringaConnessione;
    const QString anno = QString::number(QDate::currentDate().year());
    auto righe = [&](const QString &sql) {
        Query q(conn);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i)
                r << NullInTesto(q.value(i));
            out << r.join(u'|');
        }
        return out;
    };
    // The candidates of the note form: the customer's numbered lists on no note.
    const QStringList candidati =
        righe(u"SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST WHERE KQ04_DESTINATAR = '1005' AND KQ04_N_BOLLA = '0' "
              "AND KQ04_NUMERO > '0' ORDER BY KQ04_NUMERO"_s);
    ASSERT_EQ(candidati.size(), 2);
    // This year's notes (last year's note 50 belongs to the print forms' demo).
    EXPECT_EQ(righe(u"SELECT KQ16_NUMERO, KQ16_ANNO FROM KQ16_BROGLIACCIO WHERE KQ16_ANNO = '"_s + anno + u"'"_s),
              QStringList{u"1|"_s + anno});
    EXPECT_EQ(righe(u"SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST WHERE KQ04_N_BOLLA = '1'"_s), QStringList{u"x1A"_s});
    EXPECT_EQ(righe(u"SELECT KQ20_CODICE, KQ20_CONTATTI2 FROM KQ20_VETTORI ORDER BY KQ20_CODICE"_s),
              (QStringList{u"CV|"_s, u"TB|spedizioni@trasportibianchi.example"_s}));
    EXPECT_EQ(righe(u"SELECT KQ37_CODICE, KQ37_RAGSOC FROM KQ37_DESTINAZIONI"_s),
              QStringList{u"1|Confezioni Arno S.r.l."_s});
    EXPECT_EQ(righe(u"SELECT CORRIERE, CLIENTE FROM KQ41_INDIRIZZIAGGIUNTIVI"_s),
              QStringList{u"Trasporti Bianchi S.r.l.|1005"_s});
    // The note form offers "Invia mail" and the portal copy has its folder.
    EXPECT_EQ(LeggiIni(pathZeriradIni(), u"Varie"_s, u"MailBolla"_s), u"s"_s);
    // The portal keys start the file names in one folder: lists and notes
    // of the same number do not share a file.
    const QFileInfo ddt(LeggiIni(pathZeriradIni(), u"Portale"_s, u"DDT"_s));
    const QFileInfo pkl(LeggiIni(pathZeriradIni(), u"Portale"_s, u"PKL"_s));
    EXPECT_TRUE(ddt.dir().exists());
    EXPECT_EQ(ddt.fileName(), u"DDT"_s);
    EXPECT_EQ(pkl.fileName(), u"PKL"_s);
    // The issued note's destination is a row of the demo's own register.
    const bool registro = !LeggiIni(pathZeriradIni(), u"Varie"_s, u"Destina"_s).trimmed().isEmpty();
    EXPECT_EQ(bolle::nomeDestinazione(conn, 1, u"1"_s, registro), u"Confezioni Arno S.r.l."_s);

    // A note of both lists takes number 2 and the pieces' weights.
    ScriptedPromptService prompt;
    RichiestaBolla r;
    for (const QString &n : candidati)
        r.liste << ListaPerBolla{n, anno};
    r.tubo = leggiPesoTubo();
    const EsitoBolla e = cmdFINE(conn, r);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.bolle[0].numero, u"2"_s);
    EXPECT_EQ(e.bolle[0].causale, u"RESO LAVORATO"_s);
    // List 1's seven pieces (24.5 + 24.5 + 19.8 + 29 + 2.9 + 21.3 + 19.6 kg)
    // and the return's one (24.5 kg); 0.4 kg of tube each.
    EXPECT_EQ(e.bolle[0].pesi.colli, 8);
    EXPECT_EQ(e.bolle[0].pesi.netto, Amount::fromDecimalString(u"166.1").value());
    EXPECT_EQ(e.bolle[0].pesi.lordo, Amount::fromDecimalString(u"169.3").value());

    globals() = Globals{};
    Database::closeThreadConnections();
}

} // namespace
} // namespace tz::test
