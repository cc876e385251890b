// The delivery-note form's searches: notes, destinations, carriers and
// supplementary addresses, and the lists and texts they fill.
#include "shipping/ddt/form/gestionebolle.h"
#include "shipping/ddt/form/gestionebolleinterne.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"
#include "platform/db/sqlnumeri.h"
#include "shipping/ddt/ddt.h"
#include "shipping/ddt/registri/registri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <QUrl>
#include <limits>

namespace tz::bolle {

using namespace Qt::StringLiterals;

// ---- Searches -----------------------------------------------------------------

RichiestaRicerca ricercaBolla(bool registroDestinazioni, int16_t ditta, const QString &anno, const QString &cliente)
{
    const Dialect d = gbDialetto(mainConnection());
    const QString num = ordineNumeroBolla(d);
    RichiestaRicerca r;
    r.pCaption = u"Trova Bolla"_s;
    r.pCodDitta = ditta;
    r.pCampoRitorno = u"NUMERO"_s;
    r.pOrder = u"num DESC"_s;
    QString select = u"DISTINCT KQ16_NUMERO AS NUMERO, KQ16_DATA AS DATA, TRIM(KQ01_CLIENTE) AS Cliente, "
                     "TRIM(KQ16_CAUSALE) AS CAUSALE, %1 AS DESTINAZIONE, KQ16_VETTORE1 AS VETTORE, %2 AS num"_s
                         .arg(registroDestinazioni ? u"KQ37_RAGSOC"_s : u"CG16_RAGSOANAG"_s, num) +
                     gbPezzeBolla(d);
    if (registroDestinazioni) {
        select += u" LEFT JOIN KQ37_DESTINAZIONI ON KQ37_CODICE = %1"_s.arg(gbNum(d, u"KQ16_DESTINAZIONE"_s));
    } else {
        // The company is the program's own number, never typed text.
        select += u" LEFT JOIN CG44_CLIFOR ON CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = %1 AND CG44_CLIFOR = %2"
                  " LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"_s
                      .arg(QString::number(int(ditta)), gbNum(d, u"KQ16_DESTINAZIONE"_s));
    }
    r.pSelect = select;
    r.pWhere = u"%1 = ?"_s.arg(gbNum(d, u"KQ16_ANNO"_s));
    r.pParametri = {gbIntero(anno).value_or(0)};
    const qlonglong c = gbIntero(cliente).value_or(0);
    if (c > 0) {
        r.pWhere += u" AND %1 = ?"_s.arg(gbNum(d, u"KQ01_CLIENTE"_s));
        r.pParametri.append(c);
    }
    return r;
}

RichiestaRicerca ricercaDestinazione()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Cliente"_s;
    r.pSelect = u"KQ37_CODICE AS Codice, KQ37_RAGSOC AS RagSoc, KQ37_CITTA AS \"Città\", KQ37_PROV AS Prov, "
                "KQ37_INDIRIZZO AS Indirizzo FROM KQ37_DESTINAZIONI"_s;
    r.pWhere = u"1=1"_s;
    r.pOrder = u"KQ37_CODICE"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ37_RAGSOC"_s, u"RagSoc"_s, u"String"_s}, {u"KQ37_CODICE"_s, u"Codice"_s, u"String"_s}};
    return r;
}

RichiestaRicerca ricercaVettore()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova vettore"_s;
    r.pSelect = u"KQ20_CODICE AS Codice, KQ20_RAGSOC AS RagSoc FROM KQ20_VETTORI"_s;
    r.pWhere = u"1=1"_s;
    r.pOrder = u"KQ20_CODICE"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ20_CODICE"_s, u"Codice"_s, u"String"_s}, {u"KQ20_RAGSOC"_s, u"RagSoc"_s, u"String"_s}};
    return r;
}

RichiestaRicerca ricercaIndirizzo()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova destinazione"_s;
    r.pSelect = u"DISTINCT KQ16_INDSUP1 AS riga1, KQ16_INDSUP2 AS riga2, KQ16_INDSUP3 AS riga3, "
                "KQ16_INDSUP4 AS riga4, KQ16_CAP AS cap, KQ16_CITTA AS citta, KQ16_NAZIONE AS nazione "
                "FROM KQ16_BROGLIACCIO"_s;
    r.pWhere = u"KQ16_INDSUP1 IS NOT NULL AND KQ16_INDSUP1 <> ''"_s;
    r.pOrder = u"riga1 NULLS FIRST, riga2 NULLS FIRST, riga3 NULLS FIRST, riga4 NULLS FIRST"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"riga1"_s;
    r.campi = {{u"KQ16_INDSUP1"_s, u"Riga1"_s, u"String"_s},
               {u"KQ16_CITTA"_s, u"Città"_s, u"String"_s},
               {u"KQ16_NAZIONE"_s, u"Nazione"_s, u"String"_s}};
    return r;
}

std::optional<QList<BollaElencata>> elencoBolleCliente(const QString &conn, const QString &anno,
                                                       const QString &cliente)
{
    if (anno.trimmed().isEmpty() || cliente.trimmed().isEmpty())
        return std::nullopt;
    // A code that names no customer ("100,5", "abc") has no notes, neither
    // customer 100's nor those of the work orders kept under code 0.
    const int64_t codice = codiceDelCliente(cliente);
    if (codice <= 0)
        return QList<BollaElencata>();
    const QString c = gbConn(conn);
    const Dialect d = gbDialetto(c);
    Query q(c);
    // The customer is the filter, compared by value, not a key of the
    // entries: a note holding work orders of the customer kept once with
    // the blank an importer leaves after the code is one entry, not two.
    // The note is its number's value, as its head is joined: a list that
    // keeps "010" is on note 10 with the lists that keep "10", one entry
    // a day, printed and deleted once.
    const bool ok =
        q.exec(u"SELECT %4, KQ04_DATA_B, KQ16_CAUSALE%1 WHERE %2 = ? AND %3 = ? "
               "GROUP BY %4, KQ04_PACKINGLIST.KQ04_DATA_B, "
               "KQ16_BROGLIACCIO.KQ16_CAUSALE ORDER BY %4 DESC, KQ04_DATA_B NULLS FIRST"_s
                   .arg(gbPezzeBolla(d), gbNum(d, u"KQ01_CLIENTE"_s), gbNum(d, u"KQ16_ANNO"_s),
                        gbNum(d, u"KQ04_PACKINGLIST.KQ04_N_BOLLA"_s)),
               {static_cast<long long>(codice), gbIntero(anno).value_or(0)});
    if (!ok) {
        erroreDb(u"Errore nella lettura delle bolle del cliente."_s, q.lastError());
        return std::nullopt;
    }
    QList<BollaElencata> out;
    while (q.next())
        out.append({NullInTesto(q.value(0)).trimmed(),
                    CampoFisso(NullInTesto(q.value(0)), 12) + NullInData(q.value(1)).toString(u"dd/MM/yyyy"_s) +
                        u"   "_s + NullInTesto(q.value(2))});
    return out;
}

std::optional<QString> testoVettore(const QString &conn, const QString &codice, bool idPezzaGenerale)
{
    Query q(gbConn(conn));
    if (!q.exec(u"SELECT KQ20_RAGSOC, KQ20_INDIRIZZO1, KQ20_INDIRIZZO2, KQ20_PARTIVA, KQ20_ALBO, KQ20_CONTATTI1, "
                "KQ20_CONTATTI2 FROM KQ20_VETTORI WHERE "_s
                    + condizioneCodiceVettore(),
                // The blank an importer leaves after a code is part of it.
                parametriCodiceVettore(codice))) {
        // Said, not passed over: the carrier box would stay as it was, as
        // if no carrier had been chosen.
        erroreDb(u"Errore nella lettura del vettore."_s, q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    const auto v = [&](int i) { return NullInTesto(q.value(i)); };
    const QString nome = v(0);
    if (idPezzaGenerale && nome.left(5) != u"TORVE")
        return nome;
    QString riga4;
    if (!v(3).trimmed().isEmpty())
        riga4 = u"part.iva: "_s + v(3);
    if (!v(4).trimmed().isEmpty())
        riga4 += u" - n.albo: "_s + v(4);
    QString riga5;
    if (!v(5).trimmed().isEmpty())
        riga5 = v(5);
    if (!v(6).trimmed().isEmpty())
        riga5 += u" - "_s + v(6);
    return QStringList{nome, v(1), v(2), riga4, riga5}.join(u'\r');
}

std::optional<IndirizzoSupplementare> indirizzoCliente(const QString &conn, int16_t ditta, int32_t codice)
{
    Query q(gbConn(conn));
    if (!q.exec(u"SELECT CG16_RAGSOANAG, CG16_RAGSOANAGEX, CG16_INDIRIZZO, CG16_CAP, CG16_CITTA, Nazione "
                "FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                "WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
                {int(ditta), codice})) {
        erroreDb(u"Errore nella lettura dell'indirizzo del cliente."_s, q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    const auto v = [&](int i) { return NullInTesto(q.value(i)).trimmed(); };
    IndirizzoSupplementare a;
    int riga = 0;
    a.righe[riga++] = v(0);
    if (!v(1).isEmpty())
        a.righe[riga++] = v(1);
    a.righe[riga] = v(2);
    a.cap = v(3);
    a.citta = v(4);
    a.nazione = v(5);
    return a;
}

} // namespace tz::bolle
