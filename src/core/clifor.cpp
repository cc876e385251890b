#include "clifor.h"

#include "convert.h"
#include "dialoghicomuni.h"
#include "formattazione.h"
#include "frmztricerca.h"
#include "globals.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "settings.h"
#include "sqlzt.h"

#include <cmath>
#include <limits>

namespace tz {

namespace {

// The customer-or-supplier condition of a mode; empty for a mode that has none.
QString condizioneModo(const QString &modo, bool conTutti)
{
    if (conTutti && modo == u"A")
        return QStringLiteral("CG44_TIPOCF = 0");
    if (modo == u"C")
        return QStringLiteral("CG44_TIPOCF = 0 AND CG44_CLIFOR < 70000");
    if (modo == u"D")
        return QStringLiteral("CG44_TIPOCF = 0 AND CG44_CLIFOR > 70000");
    if (modo == u"F")
        return QStringLiteral("CG44_TIPOCF = 1");
    return {};
}

int32_t arrotondaLong(double v)
{
    const double r = roundDecimal(v, 0, Rounding::HalfEven);
    if (!std::isfinite(r) || r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
        return 0;
    return int32_t(r);
}

} // namespace

DatiCliFor CercaCliFor(int16_t codDitta, const QString &modo, const QString &codiceDigitato,
                       const QString &pModoEscl)
{
    Q_UNUSED(codiceDigitato);
    RichiestaRicerca r;
    {
        Clessidra clessidra;
        const bool seconda = LeggiIni(pathZeriradIni(), QStringLiteral("Varie"), QStringLiteral("Dorva")) == u"P";
        r.pSelect = QStringLiteral("CG44_CLIFOR AS Codice, CG16_RAGSOANAG AS RagioneSociale, ")
                    + (seconda ? QStringLiteral("CG16_RAGSOANAG2 AS RagioneSociale2, ") : QString())
                    + QStringLiteral("CG16_INDIRIZZO AS Indirizzo, CG16_CAP AS Cap, CG16_CITTA AS Citta, "
                                     "CG16_ANAGGEN.*, CG44_CLIFOR.* "
                                     "FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16");
        const QString tipo = condizioneModo(modo, true);
        // Only active customers and suppliers of the company are offered.
        r.pWhere = (tipo.isEmpty() ? QString() : tipo + QStringLiteral(" AND "))
                   + QStringLiteral("CG44_DITTA_CG18 = ? AND CG44_FLGATTIVO = 1");
        r.pParametri = {DbValue(int(codDitta))};
    }
    const bool clienti = modo == u"A" || modo == u"C" || modo == u"D";
    r.pCaption = clienti ? QStringLiteral("Trova CLIENTE") : QStringLiteral("Trova FORNITORE");
    r.pOrder = QStringLiteral("Codice");
    r.pCodDitta = codDitta;
    r.pCampoRitorno = QStringLiteral("Codice");
    r.pModoEscl = pModoEscl;
    r.campi = {
        {QStringLiteral("CG16_RAGSOANAG"), QStringLiteral("RagioneSociale"), QStringLiteral("String")},
        {QStringLiteral("CG44_CLIFOR"), QStringLiteral("Codice"), QStringLiteral("String")},
        {QStringLiteral("CG16_CITTA"), QStringLiteral("Citta"), QStringLiteral("String")},
    };
    const QString scelto = frmZTricerca::Apri(r);
    DatiCliFor d;
    d.Codice = arrotondaLong(regional::leadingNumber(scelto));
    return d;
}

DatiCliFor LeggiCliFor(int16_t codDitta, const QString &modo, int32_t codice)
{
    Clessidra clessidra;
    DatiCliFor d;
    const QString &conn = mainConnection();
    if (conn.isEmpty())
        return d;
    const QString tipo = condizioneModo(modo, false);
    const QString sql =
        QStringLiteral("SELECT CG16_ANAGGEN.*, CG44_CLIFOR.*, CG62_CONDPAGDES.* FROM CG44_CLIFOR "
                       "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                       "LEFT JOIN CG62_CONDPAGDES ON CG62_CODPAG = CG44_CODPAG_CG62 WHERE ")
        + (tipo.isEmpty() ? QString() : tipo + QStringLiteral(" AND "))
        + QStringLiteral("CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?");
    Query q(conn);
    if (!q.exec(sql, {DbValue(int(codDitta)), DbValue(codice)}) || !q.next())
        return d;
    auto testo = [&q](const char *col) { return NullInTesto(q.value(QString::fromLatin1(col))); };
    d.Trovato = true;
    d.Attivo = NullInIntero(q.value(QStringLiteral("CG44_FLGATTIVO"))) == 1;
    d.CodiceAnagrafica = NullInIntero(q.value(QStringLiteral("CG16_CODICE")));
    d.RagioneSociale = testo("CG16_RAGSOANAG");
    d.Indirizzo = testo("CG16_INDIRIZZO");
    d.Cap = testo("CG16_CAP");
    d.Citta = testo("CG16_CITTA");
    d.Provincia = testo("CG16_PROV");
    d.PartitaIva = testo("CG16_PARTIVA");
    d.CodiceFiscale = testo("CG16_CODFISCALE");
    d.Telefono = testo("CG16_TEL1NUM");
    d.Fax = testo("CG16_FAXNUM");
    d.CodicePagamento = testo("CG44_CODPAG_CG62");
    d.DescrizionePagamento = testo("CG62_DESCPAG");
    d.CodiceCliFor = NullInIntero(q.value(QStringLiteral("CG44_CLIFOR")));
    d.Codice = d.CodiceCliFor;
    return d;
}

Amount PrezzoLavorazione(const QString &codiceDispo, int32_t codiceCliente, const QString &codiceLavorazione)
{
    const QString dispo = trimBlanks(codiceDispo);
    if (!dispo.isEmpty()) {
        const QString filtro = QStringLiteral(" FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 = ? AND KQ05_COD_APROVA = ?");
        const Params p = {dispo, codiceLavorazione};
        if (NullInTesto(Ritorno(QStringLiteral("SELECT KQ05_COD_APROVA AS Ritorno") + filtro, p))
            == codiceLavorazione)
            return NullInValuta(Ritorno(QStringLiteral("SELECT KQ05_PREZZO AS Ritorno") + filtro, p));
    }
    const QString filtro = QStringLiteral(" FROM KQ14_LAVORAZIONI WHERE KQ14_CODICE = ? AND KQ14_CODLAV = ?");
    const Params p = {ZeriSinistra(codiceCliente, 7), codiceLavorazione};
    if (NullInTesto(Ritorno(QStringLiteral("SELECT KQ14_CODLAV AS Ritorno") + filtro, p)) != codiceLavorazione) {
        LogFatturazione += QStringLiteral("ATTENZIONE La lavorazione ") + codiceLavorazione
                           + QStringLiteral(" non è quotata per il cliente cod.") + QString::number(codiceCliente)
                           + QStringLiteral("\r\n");
        return Amount();
    }
    return NullInValuta(Ritorno(QStringLiteral("SELECT KQ14_PREZZO AS Ritorno") + filtro, p));
}

} // namespace tz
