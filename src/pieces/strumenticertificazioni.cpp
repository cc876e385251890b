#include "strumenticertificazioni.h"

#include "core/apridocumento.h"
#include "core/convert.h"
#include "core/formattazione.h"
#include "pieces/strumenticsv.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/giorni.h"
#include "platform/db/letturainterrotta.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/datidispo.h"
#include "platform/db/sqlnumeri.h"

#include <QSet>
#include <stdexcept>
#include <algorithm>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// "###0.00": two decimals, no thousands, the decimal comma.
QString dueDecimali(Amount v)
{
    return regional::formatFixed(v, 2, false, Rounding::HalfAwayFromZero);
}

// "#,##0.00" of the printed list.
QString migliaia(Amount v)
{
    return regional::formatFixed(v, 2, true, Rounding::HalfAwayFromZero);
}

// Received less delivered as a line prints them, each to the cent: the
// three figures of a line, on the print and in the file, always agree.
Amount differenzaDelleCifre(Amount carico, Amount consegnati)
{
    return carico.round(2, Rounding::HalfAwayFromZero) - consegnati.round(2, Rounding::HalfAwayFromZero);
}

// The difference a printed line shows: none for a work order whose
// received metres were never written (the line prints none received),
// rather than less than nothing left over.
QString differenzaStampata(const DbValue &carico, Amount consegnati)
{
    return carico.isNull() ? QString() : migliaia(differenzaDelleCifre(NullInValuta(carico), consegnati));
}

// The width in centimetres as the work-order form keeps it: a text whose
// decimals follow a point ("162.8", the form refuses "162,8"), so read as
// typed; read the regional way its point would group thousands, 1628.
// Missing, it counts as 0; a text that is no number ("150/155", as an
// importer may leave it) has no width in metres and is written empty, as
// the grid shows it, never 0,00 as if it had been read so.
QString altezzaMetri(const DbValue &cm)
{
    std::optional<Amount> centimetri = Amount();
    if (cm.isText() && !cm.text().trimmed().isEmpty())
        centimetri = regional::readTypedAmount(cm.text().trimmed());
    else if (!cm.isText())
        centimetri = NullInValuta(cm);
    const std::optional<Amount> metri = centimetri ? centimetri->dividedBy(Amount(100)) : std::nullopt;
    return metri ? dueDecimali(*metri) : QString();
}

// std::nullopt when the metres could not be read: a line is never printed
// or exported with 0,00 delivered in place of a failed read.
std::optional<Amount> metriConsegnati(const QString &connessione, const QString &dispo)
{
    return MetriDispoLetto(dispo, u"MetriConsegnati"_s, connessione);
}

QString consegnatiNonLetti(const QString &dispo)
{
    return u"Impossibile leggere i metri consegnati della disposizione "_s + dispo + u"."_s;
}

// Numbers in numeric order, other texts after them in text order.
bool primaNumerica(const QString &a, const QString &b)
{
    const std::optional<Amount> na = regional::parseAmount(a), nb = regional::parseAmount(b);
    if (na && nb)
        return *na < *nb;
    if (na || nb)
        return bool(na);
    return a < b;
}

} // namespace

SelezioneCertificazioni selezioneCertificazioniPredefinita(QDate oggi)
{
    SelezioneCertificazioni s;
    s.daData = regional::dateText(QDate(oggi.year(), oggi.month(), 1));
    s.aData = regional::dateText(oggi);
    return s;
}

std::optional<SqlSelezione> sqlCertificazioni(const Dialect &d, const SelezioneCertificazioni &s, QString *errore)
{
    const std::optional<QDateTime> da = regional::parseDateTime(trimBlanks(s.daData));
    const std::optional<QDateTime> a = regional::parseDateTime(trimBlanks(s.aData));
    auto rifiuta = [&](const QString &m) -> std::optional<SqlSelezione> {
        if (errore)
            *errore = m;
        return std::nullopt;
    };
    if (!da || !da->isValid())
        return rifiuta(u"La data iniziale non è una data valida"_s);
    if (!a || !a->isValid())
        return rifiuta(u"La data finale non è una data valida"_s);
    if (da->date() > a->date())
        return rifiuta(u"La data iniziale è successiva alla data finale"_s);
    // A work order without a date counts as received on 1 January 2000.
    const DbValue senzaData(QDate(2000, 1, 1));
    SqlSelezione q;
    // The certification without the blank an importer may leave after it:
    // the print heads and groups its work orders on this one text.
    q.sql = u"SELECT KQ01_DATA AS Data, RTRIM(KQ01_CertifTraccia) AS Certificazione, KQ01_CLIENTE AS CodCliente, "
            "KQ01_CODDES AS Ragione_Sociale_Cliente, KQ01_BOLLAN AS DDT_ingresso, KQ01_ARTICOLO AS Articolo, "
            "KQ01_COMPOSIZ AS Composizione_Articolo, KQ01_ALTEZZA AS AltCm, "_s
            // The width is typed in centimetres; one that is no number has no width in metres.
            + testoComeNumero(d, u"KQ01_ALTEZZA"_s)
            + u" / 100.0 AS AltMt, KQ01_PESOMTL AS PesoGrMtl, "
              "KQ01_DISPOCLI AS DispoCli, KQ01_COD_NUMERO_KQ02 AS NostraDispo, KQ01_MT_CARICO AS MetriLnIngr, "
              "KQ01_SCHEDE.* FROM KQ01_SCHEDE WHERE COALESCE(TRIM(KQ01_CertifTraccia), '') <> '' "
              "AND COALESCE(KQ01_DATA, ?) >= ? AND COALESCE(KQ01_DATA, ?) < ?"_s;
    q.params = {senzaData, DbValue(da->date()), senzaData, fineGiorno(a->date())};
    // Blanks around the certification count for nothing, as the work-order
    // save reads it; trimmed, the column's case-blindness is restated.
    if (s.soloConCertificazioni)
        q.sql += u" AND LOWER(TRIM(KQ01_CertifTraccia)) <> 'nulla'"_s;
    // The print heads each certification as written: its letters as they
    // are keep its work orders together under one heading.
    q.sql += u" ORDER BY LOWER(RTRIM(KQ01_CertifTraccia)) NULLS FIRST, "_s
             + d.exactSortKey(u"RTRIM(KQ01_CertifTraccia)"_s) + u", COALESCE(KQ01_DATA, ?), KQ01_COD_NUMERO_KQ02"_s;
    q.params << senzaData;
    return q;
}

std::optional<UsciteDispo> usciteDispo(const QString &connessione, const QString &dispo, QString *errore)
{
    Query q(connessione);
    // The code and the code with the one blank after it an importer leaves
    // (on the work order and its pieces alike), as the delivered metres
    // find them; of a code kept under both spellings, two work orders, the
    // pieces of the one `dispo` names as its row stores it.
    Params p = codiceComeSalvato(dispo);
    p << parametriSpellingDellaDispo(dispo);
    if (!q.exec(u"SELECT KQ04_N_BOLLA, KQ04_DATA_B, KQ02_FATNUM FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST "
                "ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s
                    + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s),
                p)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QSet<QString> bolle, fatture;
    QMap<QDate, QString> testoGiorno;
    while (q.next()) {
        QString bolla = NullInTesto(q.value(0));
        // A list may keep its note's number with zeros before it ("012" is
        // note 12): the note once, as the number it is.
        if (std::all_of(bolla.cbegin(), bolla.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            while (bolla.size() > 1 && bolla.front() == u'0')
                bolla.remove(0, 1);
        // A list not taken by a delivery note carries "0".
        if (!bolla.isEmpty() && !(regional::readsAsNumber(bolla) && NullInValuta(DbValue(bolla)) == Amount()))
            bolle.insert(bolla);
        if (!q.value(1).isNull()) {
            const QDateTime d = NullInData(q.value(1));
            if (!testoGiorno.contains(d.date()))
                testoGiorno.insert(d.date(), regional::dateText(d.date()));
        }
        if (!q.value(2).isNull())
            fatture.insert(NullInTesto(q.value(2)));
    }
    // A failure met at a piece ends the walk as the last piece does: the
    // notes of the pieces before it are not the work order's.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    UsciteDispo u;
    u.bolle = QStringList(bolle.cbegin(), bolle.cend());
    std::sort(u.bolle.begin(), u.bolle.end(), primaNumerica);
    u.date = testoGiorno.values();
    u.fatture = QStringList(fatture.cbegin(), fatture.cend());
    std::sort(u.fatture.begin(), u.fatture.end(), primaNumerica);
    return u;
}

QString intestazioneCertificazioni()
{
    return u"DATA;CERTIFICAZIONE;CLIENTE;DDT INGRESSO;ARTICOLO;COMPOSIZIONE ARTICOLO;"
           "ALTEZZA TESSUTO (metri);DISPOSIZIONE INTERNA/CLIENTE;"
           "NS. DISPOSIZIONE;METRI  LINEARI INGRESSO;METRI SCARICATI;DIFFERENZA MT IN/OUT;DDT USCITA;DATA DDT SPEDIZIONE;"
           "FATTURA USCITA;"_s;
}

std::optional<QStringList> righeCertificazioni(const QString &connessione, const SelezioneCertificazioni &s,
                                              QString *errore)
{
    const std::optional<SqlSelezione> sel = sqlCertificazioni(Database::dialect(connessione), s, errore);
    if (!sel)
        return std::nullopt;
    Query q(connessione);
    if (!q.exec(sel->sql, sel->params)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QStringList righe{intestazioneCertificazioni()};
    while (q.next()) {
        const QString dispo = NullInTesto(q.value(u"NostraDispo"_s));
        // Its figures by the code as the row stores it: a code kept under
        // both spellings is two work orders.
        const QString chiave = testoComeSalvato(q.value(u"NostraDispo"_s));
        const DbValue carico = q.value(u"MetriLnIngr"_s);
        const std::optional<Amount> letti = metriConsegnati(connessione, chiave);
        if (!letti) {
            if (errore)
                *errore = consegnatiNonLetti(dispo);
            return std::nullopt;
        }
        const Amount consegnati = *letti;
        const DbValue data = q.value(u"Data"_s);
        QStringList campi{data.isNull() ? u"01/01/1900"_s : regional::dateText(NullInData(data).date()),
                          NullInTesto(q.value(u"Certificazione"_s)),
                          NullInTesto(q.value(u"Ragione_Sociale_Cliente"_s)),
                          NullInTesto(q.value(u"DDT_ingresso"_s)),
                          NullInTesto(q.value(u"Articolo"_s)),
                          NullInTesto(q.value(u"Composizione_Articolo"_s)),
                          altezzaMetri(q.value(u"AltCm"_s)),
                          NullInTesto(q.value(u"DispoCli"_s)),
                          dispo,
                          // None received writes none, and no difference, as the print does.
                          carico.isNull() ? QString() : dueDecimali(NullInValuta(carico)),
                          dueDecimali(consegnati),
                          carico.isNull() ? QString()
                                          : dueDecimali(differenzaDelleCifre(NullInValuta(carico), consegnati))};
        if (s.conDettaglio) {
            const std::optional<UsciteDispo> u = usciteDispo(connessione, chiave, errore);
            if (!u)
                return std::nullopt;
            campi << u"'"_s + u->bolle.join(u',') + u"'"_s << u->date.join(u',') << u->fatture.join(u',');
        } else {
            campi << QString() << QString() << QString();
        }
        QString riga;
        for (const QString &c : std::as_const(campi))
            riga += PulisciPerCsv(c) + u" ;"_s;
        righe << riga;
    }
    return righe;
}

bool esportaCertificazioni(const QString &connessione, const SelezioneCertificazioni &s, const QString &percorso)
{
    QString errore;
    const std::optional<QStringList> righe = righeCertificazioni(connessione, s, &errore);
    if (!righe) {
        esportazioneNonRiuscita(errore, u"Esporta in Excel"_s);
        return false;
    }
    return esportaRigheCsv(*righe, percorso, u"certificazioni"_s);
}

namespace reports {

using namespace tz::rpt;

ActCertificazioni::ActCertificazioni()
{
    caption = u"Riconciliazione dei volumi"_s;
    page.setLandscape(true);
    // The quality system's record: its title and form reference as filed.
    Section &testata = addSection(SectionKind::PageHeader, u"PageHeader"_s, 735);
    testata.add<Picture>(u"Image1"_s, {0, 0, 4366, 680});
    Label &titolo = testata.addLabel(u"lblTitolo"_s, {4536, 300, 6000, 300}, u"Riconciliazione dei volumi."_s);
    titolo.font.size = 11;
    titolo.font.bold = true;
    Label &modulo =
        testata.addLabel(u"lblModulo"_s, {11055, 300, 4875, 300}, u"Mod. P040 Rev.00 del 10.04.2025"_s);
    modulo.font.size = 11;
    modulo.align = Align::Right;
    testata.addLine(u"Line1"_s, 0, 720, 15930, 720);

    struct Col {
        QString caption, nome, campo;
        Tw sinistra;
        QString formato = {};
        Align align = Align::Left;
    };
    const QList<Col> colonne = {
        {u"Data"_s, u"Field2"_s, u"KQ01_DATA"_s, 57, u"dd/mm/yy"_s},
        {u"Cliente"_s, u"Field3"_s, u"KQ01_CODDES"_s, 737},
        {u"DDT Ing."_s, u"Field4"_s, u"KQ01_BOLLAN"_s, 3288},
        {u"Articolo"_s, u"Field5"_s, u"KQ01_ARTICOLO"_s, 4025},
        {u"Composizione"_s, u"Field6"_s, u"KQ01_COMPOSIZ"_s, 6576},
        {u"Alt. T."_s, u"Field7"_s, {}, 7710, {}, Align::Right},
        {u"Dispo.Cli."_s, u"Field8"_s, u"KQ01_DISPOCLI"_s, 8504},
        {u"Ns. Dispo."_s, u"DispoNumero"_s, u"KQ01_COD_NUMERO_KQ02"_s, 9468},
        {u"Mt.Lin.IN"_s, u"metriCaricati"_s, u"KQ01_MT_CARICO"_s, 10261, u"#,##0.00"_s, Align::Right},
        {u"Mt.Scaric."_s, u"metriscaricati"_s, {}, 11055, {}, Align::Right},
        {u"Diff.Mt In/Out"_s, u"differenzaMetri"_s, {}, 12076, {}, Align::Right},
        {u"DDT Uscita"_s, u"NumDDTOUT"_s, {}, 13096},
        {u"Dt.DDT Uscita"_s, u"DtDDTOUT"_s, {}, 14287},
        {u"Fattura"_s, u"NumFatt"_s, {}, 15420},
    };
    constexpr Tw kFinePagina = 15987;
    Section &gruppo = addGroupHeader(u"GroupHeader1_Certificazione"_s, u"Certificazione"_s, 600);
    Shape &barra = gruppo.add<Shape>(u"Shape1"_s, {0, 0, 15930, 285});
    barra.backColor = QColor(224, 224, 224);
    barra.lineStyle = Qt::NoPen;
    Field &cert = gruppo.addField(u"Field1"_s, {57, 15, 8000, 255}, u"Certificazione"_s);
    cert.font.bold = true;
    gruppo.addLine(u"Line2"_s, 0, 590, 15930, 590);
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 285);
    det.addLine(u"Line3"_s, 0, 280, 15930, 280);
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 0);
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 360).addLine(u"Line4"_s, 0, 60, 15930, 60);
    for (qsizetype i = 0; i < colonne.size(); ++i) {
        const Col &c = colonne[i];
        const Tw destra = i + 1 < colonne.size() ? colonne[i + 1].sinistra : kFinePagina;
        Label &l = gruppo.addLabel(u"lbl"_s + c.nome, {c.sinistra, 330, destra - c.sinistra - 30, 240}, c.caption);
        l.font.size = 8;
        l.align = c.align;
        Field &f = det.addField(c.nome, {c.sinistra, 15, destra - c.sinistra - 30, 240}, c.campo, c.formato);
        f.font.size = 8;
        f.align = c.align;
    }
    testata.onFormat = [this] { get<Picture>(u"Image1"_s).load(programFolder() + u"/logo.jpg"_s); };
    det.onFormat = [this] {
        const QString conn = dataControl.connectionString;
        const QString dispo = NullInTesto(value(u"KQ01_COD_NUMERO_KQ02"_s));
        // Its figures by the code as the row stores it: a code kept under
        // both spellings is two work orders.
        const QString chiave = testoComeSalvato(value(u"KQ01_COD_NUMERO_KQ02"_s));
        setText(u"Field7"_s, altezzaMetri(value(u"KQ01_ALTEZZA"_s)));
        // A read that fails stops the run (its message is the run's error).
        const std::optional<Amount> letti = metriConsegnati(conn, chiave);
        if (!letti)
            throw std::runtime_error(consegnatiNonLetti(dispo).toStdString());
        setText(u"metriscaricati"_s, migliaia(*letti));
        setText(u"differenzaMetri"_s, differenzaStampata(value(u"KQ01_MT_CARICO"_s), *letti));
        QString errore;
        const std::optional<UsciteDispo> uscite = usciteDispo(conn, chiave, &errore);
        if (!uscite)
            throw std::runtime_error(
                (u"Impossibile leggere le bolle della disposizione "_s + dispo + u" ("_s + errore + u")."_s)
                    .toStdString());
        const UsciteDispo &u = *uscite;
        setText(u"NumDDTOUT"_s, u.bolle.join(u','));
        setText(u"DtDDTOUT"_s, u.date.join(u','));
        setText(u"NumFatt"_s, u.fatture.join(u','));
    };
}

RunResult runActCertificazioni(OutputSink &sink, const QString &connessione, const SelezioneCertificazioni &s)
{
    RunResult r;
    const std::optional<SqlSelezione> sel = sqlCertificazioni(Database::dialect(connessione), s, &r.error);
    if (!sel)
        return r;
    ActCertificazioni layout;
    layout.dataControl.connectionString = connessione;
    layout.dataControl.source = sel->sql;
    layout.dataControl.params = sel->params;
    return runAndPreview(layout, sink);
}

} // namespace reports
} // namespace tz
