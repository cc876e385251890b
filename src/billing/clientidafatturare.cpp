#include "billing/clientidafatturare.h"

#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/sqlnumeri.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QDate kClientiFattNessunaData(2100, 1, 1); // a missing delivery, dispatch or inspection date
const QDate kClientiFattDataVecchia(2000, 1, 1); // a missing work-order or piece work date

QString clientiFattDataNonValida(const QString &campo)
{
    return u"La data del campo \"%1\" non è valida."_s.arg(campo);
}

} // namespace

EsitoCondizione condizioneClientiDaFatturare(const FiltroFatturazione &f, Engine engine)
{
    const Dialect d(engine);
    const QString bolla = u"COALESCE("_s + testoComeNumero(d, u"KQ04_N_BOLLA"_s) + u", 0)"_s;
    const QString dataBolla = d.dateOnly(u"COALESCE(KQ04_DATA_B, ?)"_s) + u" <= ?"_s;
    const bool serveTaglio = f.includeSempreEvase || f.unicoCriterioDdt || !f.nonConsegnate ||
                             f.statoDispo == 2 || f.statoDispo == 3;
    if (serveTaglio && !f.dataTaglio.isValid())
        return {std::nullopt, clientiFattDataNonValida(u"Fattura i lavori fino al"_s)};
    const DbValue taglio(f.dataTaglio);
    const DbValue nessunaData(kClientiFattNessunaData);

    CondizioneSql c;
    QStringList parti;
    const auto clientiFattSezione = [&] {
        if (f.sezioneIva > 0) {
            parti << u"KQ01_SezioneIva = ?"_s;
            c.params << DbValue(f.sezioneIva);
        }
    };
    if (f.includeSempreEvase) {
        // Delivered pieces up to the cut-off, whatever the other fields say.
        parti << dataBolla;
        c.params << nessunaData << taglio;
        parti << testoComeNumero(d, u"KQ01_CLIENTE"_s) + u" BETWEEN ? AND ?"_s;
        c.params << DbValue(f.daCliente) << DbValue(f.aCliente);
        parti << u"COALESCE(KQ02_FATNUM, 0) = 0"_s
              << u"(KQ02_COD_PROG < 8000 OR KQ02_COD_PROG > 8999)"_s;
        if (f.daCliente == f.aCliente && f.clienteFatturare > 0) {
            parti << u"COALESCE("_s + testoComeNumero(d, u"KQ01_CLI_1"_s) + u", 0) = ?"_s;
            c.params << DbValue(f.clienteFatturare);
        }
        clientiFattSezione();
        c.sql = parti.join(u" AND "_s);
        return {c, {}};
    }

    if (!f.daData.isValid())
        return {std::nullopt, clientiFattDataNonValida(u"Da Data"_s)};
    if (!f.aData.isValid())
        return {std::nullopt, clientiFattDataNonValida(u"A Data"_s)};
    if (f.dataPezze && (!f.daDataPezze.isValid() || !f.aDataPezze.isValid()))
        return {std::nullopt, clientiFattDataNonValida(f.daDataPezze.isValid() ? u"fino al"_s : u"Dal"_s)};

    parti << u"KQ01_COD_NUMERO_KQ02 BETWEEN ? AND ?"_s;
    c.params << DbValue(f.daDispo) << DbValue(f.aDispo);
    parti << d.dateOnly(u"COALESCE(KQ01_DATA, ?)"_s) + u" BETWEEN ? AND ?"_s;
    c.params << DbValue(kClientiFattDataVecchia) << DbValue(f.daData) << DbValue(f.aData);
    // The state rule.
    if (f.unicoCriterioDdt) {
        parti << dataBolla;
        c.params << nessunaData << taglio;
    } else {
        switch (f.statoDispo) {
        case 1:
            parti << u"KQ01_STATO = 'A'"_s;
            break;
        case 2:
            parti << u"KQ01_STATO = 'S' AND "_s + d.dateOnly(u"COALESCE(KQ01_D_EVASA, ?)"_s) + u" <= ?"_s;
            c.params << nessunaData << taglio;
            break;
        case 3:
            parti << u"KQ01_STATO IN ('S', 'C') AND "_s + d.dateOnly(u"COALESCE(KQ01_D_VISITATA, ?)"_s) +
                         u" <= ?"_s;
            c.params << nessunaData << taglio;
            break;
        case 4:
            parti << u"KQ01_STATO IN ('S', 'A', 'C')"_s;
            break;
        default:
            break;
        }
        if (!f.nonConsegnate) {
            parti << bolla + u" > 0 AND "_s + dataBolla;
            c.params << nessunaData << taglio;
        }
    }
    if (f.dataPezze) {
        parti << d.dateOnly(u"COALESCE(KQ02_DATA_LAV, ?)"_s) + u" BETWEEN ? AND ?"_s;
        c.params << DbValue(kClientiFattDataVecchia) << DbValue(f.daDataPezze) << DbValue(f.aDataPezze);
    }
    if (f.soloZG)
        parti << testoComeNumero(d, u"KQ02_MACCHINA"_s) + u" > 100"_s;
    if (f.numeroDdt != 0) {
        parti << testoComeNumero(d, u"KQ04_N_BOLLA"_s) + u" = ? AND TRIM(KQ04_ANNO_B) = ?"_s;
        c.params << DbValue(f.numeroDdt) << DbValue(f.annoDdt.trimmed());
    }
    if (f.nonRifatturare)
        parti << u"COALESCE(KQ02_FATNUM, 0) = 0"_s;
    if (!f.sceltaEsclusa.trimmed().isEmpty()) {
        parti << u"COALESCE(KQ02_SCELTA, 0) <> ?"_s;
        c.params << DbValue(regional::leadingNumber(f.sceltaEsclusa));
    }
    clientiFattSezione();
    c.sql = parti.join(u" AND "_s);
    return {c, {}};
}

RichiestaRicerca richiestaClientiDaFatturare(const CondizioneSql &condizione, int16_t ditta, bool conRagSoc2,
                                             Engine engine)
{
    const Dialect d(engine);
    RichiestaRicerca r;
    r.pCaption = u"Clienti a cui fatturare"_s;
    r.pSelect = u"DISTINCT CG16_RAGSOANAG, "_s + (conRagSoc2 ? u"CG16_RAGSOANAG2, "_s : QString()) +
                u"KQ01_CLIENTE, KQ01_CLI_1 FROM KQ01_SCHEDE "
                "LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
                "LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
                "LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = %1 AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = %2 "
                "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"_s
                    .arg(testoComeNumero(d, u"KQ01_CLIENTE"_s))
                    .arg(int(ditta));
    r.pWhere = condizione.vuota() ? u"1=1"_s : condizione.sql;
    r.pParametri = condizione.params;
    r.pOrder = u"CG16_RAGSOANAG"_s;
    r.pCodDitta = ditta;
    r.pCampoRitorno = u"KQ01_CLIENTE"_s;
    r.pCampoRitorno2 = u"KQ01_CLI_1"_s;
    return r;
}

bool clientiDaFatturareConRagSoc2()
{
    return LeggiIni(pathZeriradIni(), u"Varie"_s, u"Dorva"_s) == u"P";
}

ClienteDaFatturare clientiDaFatturare(const ParametriFattura &, const FiltroFatturazione &f)
{
    const Engine e = Database::engine(mainConnection());
    const EsitoCondizione c = condizioneClientiDaFatturare(f, e);
    if (!c.condizione) {
        msgBox(c.errore, Buttons::Ok, Icon::Warning, u"Dati non validi"_s);
        return {};
    }
    const RichiestaRicerca r =
        richiestaClientiDaFatturare(*c.condizione, globals().CodiceDitta, clientiDaFatturareConRagSoc2(), e);
    ClienteDaFatturare out;
    out.aperto = true;
    out.cliente = frmZTricerca::Apri(r).trimmed();
    out.scelto = !out.cliente.isEmpty();
    out.fatturareA = out.scelto ? RitornoRicerca2().trimmed() : QString();
    return out;
}

} // namespace tz
