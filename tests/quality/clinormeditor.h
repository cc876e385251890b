#pragma once
// The fixture of the customer parameters form's tests: both engines, the
// quality area's tables, a scripted prompt service and scripted look-ups.
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "core/sqlzt.h"
#include "normericerche_scriptate.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "quality/clinorm.h"
#include "quality/clinormcampi.h"
#include "quality/clinormpwd.h"
#include "quality/frmclinorm.h"
#include "quality/qualityarea.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace tz::clinormtest {

using namespace Qt::StringLiterals;

class CliNormEditorTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerQualityArea);
    }
    void TearDown() override
    {
        // Nothing is ever asked or said while a transaction holds the database.
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        EXPECT_EQ(inTransazione, QStringList());
        DbTest::TearDown();
    }

    static void scrivi(FrmCliNorm &f, int campo, const QString &testo) { f.txtCampo(campo)->setText(testo); }
    static void carica(FrmCliNorm &f, const QString &codice)
    {
        scrivi(f, 0, codice);
        f.cmdCercaCodice->click();
    }
    static int righe(const QString &where = u"1 = 1"_s, const Params &p = {})
    {
        return ContaRecord(u"SELECT * FROM KQ12_CliNorm WHERE "_s + where, p);
    }

    ScriptedPromptService prompt;
    test::RicercheScriptate ricerche;
};

// A print layout registered as a query job that records its runs and
// answers as told.
struct LavoroStampa {
    struct Chiamata {
        QString sql;
        Params params;
        QStringList argomenti;
    };
    explicit LavoroStampa(const QString &nome) : nome(nome)
    {
        FormRegistry::instance().registerQueryJob(nome, [this](const QString &sql, const Params &p, const QStringList &a) {
            chiamate.append({sql, p, a});
            return riuscita;
        });
    }
    ~LavoroStampa() { FormRegistry::instance().unregister(nome); }
    QString nome;
    QList<Chiamata> chiamate;
    bool riuscita = true;
};

} // namespace tz::clinormtest
