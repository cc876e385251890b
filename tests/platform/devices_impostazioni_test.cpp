/*
 * Checks how device settings are read from ini text through two lookup functions, one for each of
 * two profile files. The first test writes keys by hand and compares the parsed result, including
 * what is left unset. The second lets a serial and a TCP simulator write into one folder, then
 * reads their settings back through the same parser.
 */
#include "devices_support.h"
#include "platform/profilefile.h"

#include <gtest/gtest.h>

namespace tz::devices {
namespace {

TEST(ImpostazioniDispositivi, ChiaviEPredefiniti)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("TarnoZT.ini"));
    const QString zer = dir.filePath(QStringLiteral("zerirad.ini"));
    ProfileFile::write(ini, QStringLiteral("LettoreCM78"), QStringLiteral("NumeroPorta"), QStringLiteral("3"));
    ProfileFile::write(ini, QStringLiteral("LettorePeso"), QStringLiteral("NumeroPorta"), QStringLiteral("x"));
    ProfileFile::write(ini, QStringLiteral("StampaCimossa"), QStringLiteral("NumeroPorta"), QStringLiteral("2"));
    // An explicit device wins over the port number: NumeroPorta 2 alone would follow the numbering
    // rule to /dev/ttyS1.
    ProfileFile::write(ini, QStringLiteral("StampaCimossa"), QStringLiteral("Dispositivo"), QStringLiteral("/dev/ttyUSB0"));
    ProfileFile::write(ini, QStringLiteral("Ambiente"), QStringLiteral("ZeriradRAL40T1"), QStringLiteral("150,6"));
    ProfileFile::write(zer, QStringLiteral("Zerirad"), QStringLiteral("ArrPeso"), QStringLiteral("s"));
    // The inner lambda copies the path, because the parameter f is gone once the outer one
    // returns.
    auto leggi = [](const QString &f) {
        return [f](const QString &s, const QString &k) { return ProfileFile::read(f, s, k); };
    };
    const ImpostazioniDispositivi s = leggiImpostazioniDispositivi(leggi(ini), leggi(zer));
    // Port numbers start at 1 and ttyS names at 0, so 3 becomes ttyS2.
    EXPECT_EQ(s.contametri.dispositivo, QStringLiteral("/dev/ttyS2"));
    EXPECT_TRUE(s.contametri.configurata());
    // The "x" is not a port number, so the scale stays unconfigured with an empty device.
    EXPECT_FALSE(s.peso.configurata());
    EXPECT_TRUE(s.peso.dispositivo.isEmpty());
    EXPECT_EQ(s.cimossa.dispositivo, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_FALSE(s.zanasi.configurata());
    // No network key was written, so this is the default port; having one does not make the
    // network active.
    EXPECT_EQ(s.rete.porta, 9630);
    EXPECT_FALSE(s.rete.attiva());
    EXPECT_EQ(s.rete.t1, 0); // "150,6" is not a number of milliseconds
    EXPECT_EQ(s.arrPeso, QStringLiteral("s"));
}

// The simulator points a folder's settings at itself.
TEST(ImpostazioniDispositivi, IlSimulatoreScriveDoveSiTrova)
{
    QTemporaryDir dir;
    auto leggi = [&](const QString &s, const QString &k) {
        return ProfileFile::read(dir.filePath(QStringLiteral("TarnoZT.ini")), s, k);
    };
    sim::OpzioniSimulatore o;
    o.versione = QStringLiteral("039t");
    o.collegamento = dir.filePath(QStringLiteral("ttyCM78"));
    sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    ASSERT_TRUE(s.scriviImpostazioni(dir.path(), QStringLiteral("LettoreCM78")));
    sim::OpzioniSimulatore r;
    r.tcp = true;
    sim::Simulatore rete(r);
    ASSERT_TRUE(rete.avvia());
    // Writes to the same folder as the serial simulator, whose device and version must survive, as
    // the checks below confirm.
    ASSERT_TRUE(rete.scriviImpostazioni(dir.path(), QStringLiteral("LettoreCM78")));
    const ImpostazioniDispositivi imp = leggiImpostazioniDispositivi(leggi, [](const QString &, const QString &) { return QString(); });
    EXPECT_EQ(imp.contametri.dispositivo, o.collegamento);
    EXPECT_EQ(imp.contametri.versione, QStringLiteral("039t"));
    EXPECT_TRUE(imp.contametri.configurata());
    EXPECT_EQ(imp.rete.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(imp.rete.porta, rete.porta());
}

} // namespace
} // namespace tz::devices
