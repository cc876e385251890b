/*
 * Loads Qt's Italian translation and reads the captions of a message box's standard buttons,
 * skipping when the translation file is not installed.
 */
#include "core/startup.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TraduzioniQt, IPulsantiDiQtParlanoItaliano)
{
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm");
    if (!QFileInfo::exists(qm))
        GTEST_SKIP() << "Qt's Italian translations are not installed (" << qm.toStdString()
                     << "); install the Debian package qt6-translations-l10n";
    // The translation goes in before the box is built, because the buttons take their text when
    // they are created.
    ASSERT_TRUE(tz::caricaTraduzioniQt());
    EXPECT_TRUE(tz::caricaTraduzioniQt()); // a second call keeps the one translator

    QMessageBox box(QMessageBox::Question, QStringLiteral("Titolo"), QStringLiteral("Domanda?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Removes the mnemonic marker, so a caption such as "&No" compares as "No".
    auto testo = [&](QMessageBox::StandardButton b) { return box.button(b)->text().remove(u'&'); };
    EXPECT_EQ(testo(QMessageBox::Yes), QStringLiteral("Sì"));
    EXPECT_EQ(testo(QMessageBox::No), QStringLiteral("No"));
    EXPECT_EQ(testo(QMessageBox::Cancel), QStringLiteral("Annulla"));
}
