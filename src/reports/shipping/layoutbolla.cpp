#include "layoutbolla.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/report/format.h"
#include "quality/campioni.h"
#include "platform/db/sqlnumeri.h"
#include "quality/testi.h"

#include <QFileInfo>

#include <set>
#include <stdexcept>

namespace tz::reports::shipping {

using namespace tz::rpt;

namespace {

// A read of the note that fails stops the print with its message: an
// empty address, a blank or a 0 there would go out as the note's own.
[[noreturn]] void layoutBollaErrore(const Query &q)
{
    throw std::runtime_error(
        QStringLiteral("Lettura dei dati della bolla non riuscita: %1").arg(q.lastError()).toStdString());
}

// One value of a scalar query; Null when there is no row.
DbValue layoutBollaScalare(const QString &connection, const QString &sql, const Params &params)
{
    Query q(connectionOrMain(connection));
    if (!q.exec(sql, params))
        layoutBollaErrore(q);
    if (!q.next())
        return {};
    return q.value(0);
}

std::optional<Amount> layoutBollaSomma(const QString &connection, const QString &sql, const Params &params)
{
    const DbValue v = layoutBollaScalare(connection, sql, params);
    if (v.isNull())
        return std::nullopt;
    return NullInValuta(v);
}

std::optional<QString> layoutBollaTesto(const Query &q, int i)
{
    const DbValue v = q.value(i);
    if (v.isNull())
        return std::nullopt;
    return NullInTesto(v);
}

// The note's pieces: their work orders and packing lists, the lists on the
// note of that number and year. A piece is its work order's also where an
// importer left the one blank after the code on one side only: joined by
// the bare code, its metres would fall out of its article's totals. The
// lists are the note's by number and year read as numbers, as the print
// query that gives the note's rows takes them: a list keeping "010" or the
// blank typed after a number set by hand prints its rows on the note, and
// its work orders' metres belong to the note's figures too. Of a work
// order kept under both spellings (two work orders), a piece is the one of
// its own: joined to both, its metres would count twice.
QString layoutBollaPezzeNota(const QString &connection)
{
    const Dialect d = Database::dialect(connectionOrMain(connection));
    return QStringLiteral(" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON ")
           + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"))
           + QStringLiteral(" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE %1 = ? "
                            "AND %2 = ?")
                 .arg(testoComeNumero(d, QStringLiteral("KQ04_N_BOLLA")),
                      testoComeNumero(d, QStringLiteral("KQ04_ANNO_B")));
}

Params layoutBollaNota(const QString &numero, const QString &anno)
{
    return {DbValue(codiceBolla(numero)), DbValue(codiceBolla(anno))};
}

// The work order a line of the note names (`dispo`, its code as the row
// gives it): under the code trimmed or with the one blank after it an
// importer leaves, the column compared as stored, never through a function
// (these look-ups run once per line); but of a work order kept under both
// spellings (two work orders) the one the line names exactly, or its
// heading would print the other's declared metres and certification too.
QString layoutBollaLaDispo()
{
    return QStringLiteral("KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02 IN (?, ?) AND ")
           + senzaAltraGrafia(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"),
                              QStringLiteral("KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"), QStringLiteral("?"));
}

Params layoutBollaDispo(const QString &dispo)
{
    return codiceComeSalvato(dispo) << DbValue(codiceDellaChiave(dispo));
}

// Article, design and colour each trimmed, joined by blanks: the key of the
// groups of the layout by article and dye bath.
QString layoutBollaArticoloTagliato()
{
    return QStringLiteral("TRIM(COALESCE(KQ01_ARTICOLO, '')) || ' ' || TRIM(COALESCE(KQ01_DISEGNO, '')) "
                          "|| ' ' || TRIM(COALESCE(KQ01_COLORE, ''))");
}

QString layoutBollaChiaveSql(ChiaveDichiarati forma)
{
    if (forma == ChiaveDichiarati::ArticoloDisegnoColoreTagliati)
        return layoutBollaArticoloTagliato();
    const QString art = QStringLiteral("COALESCE(KQ01_ARTICOLO, '') || ' ' || COALESCE(KQ01_DISEGNO, '') || ' ' "
                                       "|| COALESCE(KQ01_COLORE, '')");
    if (forma == ChiaveDichiarati::ArticoloDisegnoColore)
        return art;
    return QStringLiteral("COALESCE(KQ01_RD2, '') || ' ' || COALESCE(KQ01_ORDINE, '') || ") + art;
}

// The dye-bath layout's article key against the group's (`?`): in any
// letters. Its rows group an article whatever the letters each work order
// stores it in ("ART1" and "art1" are one article there, as its incoming
// notes are found), and a heading that summed only the pieces of the
// spelling its key happens to show would print less than its own lines.
QString layoutBollaStessoArticolo(const QString &chiave)
{
    return QStringLiteral("LOWER(%1) = LOWER(?)").arg(chiave);
}

// The declared metres' key against the group's: the dye-bath layout's in
// any letters, as above; the others' as stored, their rows being one work
// order each and their groups breaking on the key as it reads.
QString layoutBollaConfrontoChiave(ChiaveDichiarati forma)
{
    if (forma == ChiaveDichiarati::ArticoloDisegnoColoreTagliati)
        return layoutBollaStessoArticolo(layoutBollaChiaveSql(forma));
    return layoutBollaChiaveSql(forma) + QStringLiteral(" = ?");
}

} // namespace

qint64 codiceBolla(const QString &testo)
{
    const Amount a = NullInValuta(DbValue(testo.trimmed()));
    // Codes have no decimals: "5,5" is no code at all, and cutting it to 5
    // would print another customer's or destination's address on the note.
    if (a.raw() % 10000 != 0)
        return 0;
    return a.raw() / 10000;
}

ServiziBolla serviziBollaDalDatabase(const QString &connection)
{
    ServiziBolla s;
    // Each file read once for the run. One that stands but cannot be read
    // is no file without keys: the note would print the invoiced customer
    // where the work order's stands, or another mill's captions.
    bool zeriradIlleggibile = false, tarnoIlleggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile);
    s.impostazione = [zerirad](const QString &sezione, const QString &chiave) {
        return zerirad.value(sezione, chiave);
    };
    s.nomeDitta = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile).value(QStringLiteral("Varie"),
                                                                         QStringLiteral("NomeDitta"));
    if (zeriradIlleggibile)
        s.impostazioniIlleggibili << QFileInfo(pathZeriradIni()).fileName();
    if (tarnoIlleggibile)
        s.impostazioniIlleggibili << QFileInfo(pathTarnoIni()).fileName();
    s.intestazione = [](bool divisione, int riga) {
        // A missing file is a heading of empty lines; one that stands but
        // cannot be read stops the note, which would go out without the
        // mill's name and address above it.
        const QString nome = divisione ? QStringLiteral("qzdatiDiv.ini") : QStringLiteral("qzdati.ini");
        bool illeggibile = false;
        const ProfileFile::Parsed f = LeggiIniTutto(programFile(nome), &illeggibile);
        if (illeggibile)
            throw std::runtime_error(
                QStringLiteral("Impossibile leggere %1: la bolla non è stata stampata.").arg(nome).toStdString());
        return f.value(QStringLiteral("BOLLA"), QStringLiteral("INTE") + QString::number(riga));
    };
    s.cartellaProgramma = programFolder();
    s.piedeStampa = globals().PiePagina;
    const qint64 ditta = globals().CodiceDitta;
    s.anagrafica = [connection, ditta](qint64 codice) -> std::optional<AnagraficaBolla> {
        Query q(connectionOrMain(connection));
        if (!q.exec(QStringLiteral("SELECT CG16_RAGSOANAG, CG16_RAGSOANAGEX, CG16_INDIRIZZO, CG16_CAP, CG16_CITTA, "
                                   "CG16_PROV FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = "
                                   "CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"),
                    {DbValue(ditta), DbValue(codice)}))
            layoutBollaErrore(q);
        if (!q.next())
            return std::nullopt;
        AnagraficaBolla a;
        a.ragSoc = layoutBollaTesto(q, 0);
        a.ragSocEx = layoutBollaTesto(q, 1);
        a.indirizzo = layoutBollaTesto(q, 2);
        a.cap = layoutBollaTesto(q, 3);
        a.citta = layoutBollaTesto(q, 4);
        a.prov = layoutBollaTesto(q, 5);
        // The country on a query of its own: a registry without the column
        // still gives the rest of the address.
        Query n(connectionOrMain(connection));
        if (n.exec(QStringLiteral("SELECT Nazione FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = "
                                  "CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"),
                   {DbValue(ditta), DbValue(codice)})
            && n.next() && !n.value(0).isNull())
            a.nazione = NullInTesto(n.value(0));
        return a;
    };
    s.destinazione = [connection](qint64 codice) -> std::optional<DestinazioneBolla> {
        Query q(connectionOrMain(connection));
        if (!q.exec(QStringLiteral("SELECT KQ37_RAGSOC, KQ37_INDIRIZZO, KQ37_CAP, KQ37_CITTA, KQ37_PROV "
                                   "FROM KQ37_DESTINAZIONI WHERE KQ37_CODICE = ?"),
                    {DbValue(codice)}))
            layoutBollaErrore(q);
        if (!q.next())
            return std::nullopt;
        return DestinazioneBolla{NullInTesto(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
                                 NullInTesto(q.value(3)), NullInTesto(q.value(4))};
    };
    s.logoCliente = [connection](qint64 cliente) {
        return NullInTesto(layoutBollaScalare(
            connection, QStringLiteral("SELECT KQ12_LOGO FROM KQ12_CLINORM WHERE KQ12_CODCLI_KQ01 = ?"),
            {DbValue(cliente)}));
    };
    s.metriDispo = [connection](const QString &dispo, bool greggi) {
        return layoutBollaSomma(connection,
                                (greggi ? QStringLiteral("SELECT SUM(KQ01_MT_SCARICO) FROM KQ01_SCHEDE WHERE ")
                                        : QStringLiteral("SELECT SUM(KQ01_MT_CARICO) FROM KQ01_SCHEDE WHERE "))
                                    + layoutBollaLaDispo(),
                                layoutBollaDispo(dispo));
    };
    s.metriDichiarati = [connection](const QString &numero, const QString &anno, ChiaveDichiarati forma,
                                     const QString &chiave) {
        // Each work order once, however many of its pieces are on the note.
        Params p = layoutBollaNota(numero, anno);
        p << chiave;
        return layoutBollaSomma(
            connection,
            // The pieces' codes in both spellings: a work order whose pieces
            // carry the importer's blank after its code declares its metres.
            // Of a work order kept under both spellings (two work orders),
            // only the one the pieces name: the other's pieces are not here.
            QStringLiteral("SELECT SUM(KQ01_MT_CARICO) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (")
                + codiciDellaLoroGrafiaDa(QStringLiteral("KQ02_COD_NUMERO_KQ01"), layoutBollaPezzeNota(connection),
                                          QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"))
                + QStringLiteral(") AND ") + layoutBollaConfrontoChiave(forma),
            p);
    };
    s.metriPezzeArticolo = [connection](const QString &numero, const QString &anno, const QString &chiave,
                                        bool conDispoCli, MisuraPezze misura) {
        QString somma;
        switch (misura) {
        case MisuraPezze::Lordi: somma = QStringLiteral("KQ02_MT_LORDI"); break;
        case MisuraPezze::Netti: somma = QStringLiteral("KQ02_MT_LORDI - COALESCE(KQ02_BONIFICO, 0)"); break;
        case MisuraPezze::NettiSc1:
            somma = QStringLiteral("CASE WHEN KQ02_SCELTA = 1 THEN KQ02_MT_LORDI "
                                   "ELSE KQ02_MT_LORDI - COALESCE(KQ02_BONIFICO, 0) END");
            break;
        }
        QString k = layoutBollaArticoloTagliato();
        if (conDispoCli)
            k += QStringLiteral(" || TRIM(COALESCE(KQ01_DISPOCLI, ''))");
        Params p = layoutBollaNota(numero, anno);
        p << chiave;
        return layoutBollaSomma(connection,
                                QStringLiteral("SELECT SUM(") + somma + u')' + layoutBollaPezzeNota(connection)
                                    + QStringLiteral(" AND ") + layoutBollaStessoArticolo(k),
                                p);
    };
    s.pezzeFatturate = [connection](const QString &dispo) {
        return qint64(NullInIntero(layoutBollaScalare(
            connection,
            // The pieces of that work order, each joined as the note joins it.
            QStringLiteral("SELECT COUNT(*) FROM KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON ")
                + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"))
                + QStringLiteral(" WHERE ") + layoutBollaLaDispo()
                + QStringLiteral(" AND COALESCE(KQ02_FATNUM, 0) > 0"),
            layoutBollaDispo(dispo))));
    };
    s.noteDdt = [connection](const QString &numero, const QString &anno) {
        QString errore;
        const std::optional<QString> t = NoteDdtChecked(numero, anno, connection, &errore);
        if (!t)
            throw std::runtime_error(
                QStringLiteral("Lettura dei dati della bolla non riuscita: %1").arg(errore).toStdString());
        return *t;
    };
    s.riferimentiDdt = [connection](const QString &numero, const QString &anno, const QString &chiave) {
        // Unread is not "none": the article would go out without the
        // customer's incoming notes beside it.
        QString errore;
        const std::optional<QString> t = RiferimentiDdtChecked(numero, anno, chiave, connection, &errore);
        if (!t)
            throw std::runtime_error(
                QStringLiteral("Lettura dei dati della bolla non riuscita: %1").arg(errore).toStdString());
        return *t;
    };
    s.certificazione = [connection](const QString &dispo) {
        return NullInTesto(layoutBollaScalare(
            connection, QStringLiteral("SELECT KQ01_CERTIF2 FROM KQ01_SCHEDE WHERE ") + layoutBollaLaDispo(),
            layoutBollaDispo(dispo)));
    };
    return s;
}

// ---- DatiBolla ---------------------------------------------------------------

QString DatiBolla::impostazione(const QString &sezione, const QString &chiave)
{
    const QString k = QStringLiteral("ini\x1f") + sezione + u'\x1f' + chiave;
    auto it = m_testi.find(k);
    if (it == m_testi.end())
        it = m_testi.emplace(k, m_s && m_s->impostazione ? m_s->impostazione(sezione, chiave) : QString()).first;
    return it->second;
}

QString DatiBolla::intestazione(bool divisione, int riga)
{
    const QString k = QStringLiteral("inte\x1f") + (divisione ? u'D' : u'M') + QString::number(riga);
    auto it = m_testi.find(k);
    if (it == m_testi.end())
        it = m_testi.emplace(k, m_s && m_s->intestazione ? m_s->intestazione(divisione, riga) : QString()).first;
    return it->second;
}

std::optional<AnagraficaBolla> DatiBolla::anagrafica(qint64 codice)
{
    auto it = m_anagrafiche.find(codice);
    if (it == m_anagrafiche.end())
        it = m_anagrafiche.emplace(codice, m_s && m_s->anagrafica ? m_s->anagrafica(codice) : std::nullopt).first;
    return it->second;
}

std::optional<DestinazioneBolla> DatiBolla::destinazione(qint64 codice)
{
    auto it = m_destinazioni.find(codice);
    if (it == m_destinazioni.end())
        it = m_destinazioni.emplace(codice, m_s && m_s->destinazione ? m_s->destinazione(codice) : std::nullopt)
                 .first;
    return it->second;
}

QString DatiBolla::logoCliente(qint64 cliente)
{
    const QString k = QStringLiteral("logo\x1f") + QString::number(cliente);
    auto it = m_testi.find(k);
    if (it == m_testi.end())
        it = m_testi.emplace(k, m_s && m_s->logoCliente ? m_s->logoCliente(cliente) : QString()).first;
    return it->second;
}

std::optional<Amount> DatiBolla::metriDispo(const QString &dispo, bool greggi)
{
    // One entry per work order: the two spellings of a code may be two.
    const QString k = QStringLiteral("dispo\x1f") + (greggi ? u'G' : u'C') + codiceDellaChiave(dispo);
    auto it = m_metri.find(k);
    if (it == m_metri.end())
        it = m_metri.emplace(k, m_s && m_s->metriDispo ? m_s->metriDispo(dispo, greggi) : std::nullopt).first;
    return it->second;
}

std::optional<Amount> DatiBolla::metriDichiarati(const QString &numero, const QString &anno, ChiaveDichiarati forma,
                                                 const QString &chiave)
{
    const QString k = QStringLiteral("dic\x1f") + QString::number(int(forma)) + u'\x1f' + numero.trimmed() + u'\x1f'
                    + anno.trimmed() + u'\x1f' + chiave;
    auto it = m_metri.find(k);
    if (it == m_metri.end())
        it = m_metri
                 .emplace(k, m_s && m_s->metriDichiarati ? m_s->metriDichiarati(numero, anno, forma, chiave)
                                                         : std::nullopt)
                 .first;
    return it->second;
}

std::optional<Amount> DatiBolla::metriPezzeArticolo(const QString &numero, const QString &anno, const QString &chiave,
                                                    bool conDispoCli, MisuraPezze misura)
{
    const QString k = QStringLiteral("art\x1f") + QString::number(int(misura)) + (conDispoCli ? u'C' : u'-')
                    + numero.trimmed() + u'\x1f' + anno.trimmed() + u'\x1f' + chiave;
    auto it = m_metri.find(k);
    if (it == m_metri.end())
        it = m_metri
                 .emplace(k, m_s && m_s->metriPezzeArticolo
                                 ? m_s->metriPezzeArticolo(numero, anno, chiave, conDispoCli, misura)
                                 : std::nullopt)
                 .first;
    return it->second;
}

qint64 DatiBolla::pezzeFatturate(const QString &dispo)
{
    const QString k = codiceDellaChiave(dispo);
    auto it = m_fatturate.find(k);
    if (it == m_fatturate.end())
        it = m_fatturate.emplace(k, m_s && m_s->pezzeFatturate ? m_s->pezzeFatturate(k) : 0).first;
    return it->second;
}

QString DatiBolla::noteDdt(const QString &numero, const QString &anno)
{
    const QString k = QStringLiteral("noteddt\x1f") + numero + u'\x1f' + anno;
    auto it = m_testi.find(k);
    if (it == m_testi.end())
        it = m_testi.emplace(k, m_s && m_s->noteDdt ? m_s->noteDdt(numero, anno) : QString()).first;
    return it->second;
}

QString DatiBolla::riferimentiDdt(const QString &numero, const QString &anno, const QString &chiave)
{
    const QString k = QStringLiteral("rifddt\x1f") + numero + u'\x1f' + anno + u'\x1f' + chiave;
    auto it = m_testi.find(k);
    if (it == m_testi.end())
        it = m_testi.emplace(k, m_s && m_s->riferimentiDdt ? m_s->riferimentiDdt(numero, anno, chiave) : QString())
                 .first;
    return it->second;
}

QString DatiBolla::certificazione(const QString &dispo)
{
    const QString k = QStringLiteral("cert\x1f") + codiceDellaChiave(dispo);
    auto it = m_testi.find(k);
    if (it == m_testi.end())
        it = m_testi.emplace(k, m_s && m_s->certificazione ? m_s->certificazione(dispo) : QString()).first;
    return it->second;
}

// ---- LayoutBolla ---------------------------------------------------------------

namespace {

// Rows read whole, so that the look-ups of their codes can be gathered
// before the first page.
class RigheRaccolteBolla : public RowSource {
public:
    explicit RigheRaccolteBolla(std::vector<Row> righe) : m_righe(std::move(righe)) {}
    bool next(Row &row) override
    {
        if (m_i >= m_righe.size())
            return false;
        row = std::move(m_righe[m_i++]);
        return true;
    }

private:
    std::vector<Row> m_righe;
    size_t m_i = 0;
};

std::vector<Row> leggiTutteBolla(RowSource &src)
{
    std::vector<Row> righe;
    Row r;
    while (src.next(r)) {
        righe.push_back(std::move(r));
        r = Row();
    }
    return righe;
}

} // namespace

LayoutBolla::LayoutBolla(ModelloBolla modello) : m_modello(modello)
{
    caption = QStringLiteral("D.D.T.");
    // The bands lie inside the page frame; the body's column rules drawn
    // on the page (x 8500 and 9600) fall on the unit column's edges.
    page.paper = draw::A4Portrait;
    page.leftMargin = 500;
    page.rightMargin = 493;
    page.topMargin = 300;
    page.bottomMargin = 528;
    // A layout made by the registry and run without options handed over
    // uses the program's look-ups.
    onReportStart = [this] {
        if (!m_serviziPropri)
            imposta(m_parametri, serviziBollaDalDatabase());
    };
    env.openRows = [this](const DataControl &dc) -> std::unique_ptr<RowSource> {
        auto src = sqlRows(dc);
        std::vector<Row> righe = leggiTutteBolla(*src);
        raccogli(righe);
        return std::make_unique<RigheRaccolteBolla>(std::move(righe));
    };
}

void LayoutBolla::imposta(const ParametriBolla &parametri, ServiziBolla servizi)
{
    m_parametri = parametri;
    m_servizi = std::move(servizi);
    m_serviziPropri = true;
    m_dati = DatiBolla();
    m_dati.imposta(&m_servizi);
}

void LayoutBolla::imposta(const ParametriBolla &parametri)
{
    m_parametri = parametri;
    if (!m_serviziPropri)
        imposta(parametri, serviziBollaDalDatabase());
}

void LayoutBolla::raccogli(const std::vector<Row> &righe)
{
    if (!m_serviziPropri)
        imposta(m_parametri, serviziBollaDalDatabase());
    if (!m_servizi.impostazioniIlleggibili.isEmpty())
        throw std::runtime_error(QStringLiteral("Impossibile leggere %1: la bolla non è stata stampata.")
                                     .arg(m_servizi.impostazioniIlleggibili.join(QStringLiteral(", ")))
                                     .toStdString());
    // The sender heading before the first page too: the page header skips
    // a step that fails, and a heading that cannot be read stops the note.
    for (int riga = 1; riga <= 6; ++riga)
        m_dati.intestazione(m_parametri.logoDivisione, riga);
    const bool cli = m_dati.impostazione(QStringLiteral("Varie"), QStringLiteral("DestDDT")) == u"CLI";
    const bool tabellaDestinazioni = !m_dati.impostazione(QStringLiteral("Varie"), QStringLiteral("Destina")).trimmed().isEmpty();
    std::set<qint64> clienti, destinazioni;
    for (const Row &r : righe) {
        clienti.insert(codiceBolla(NullInTesto(r.value(cli ? QStringLiteral("KQ01_CLIENTE") : QStringLiteral("KQ01_CLI_1")))));
        destinazioni.insert(codiceBolla(NullInTesto(r.value(QStringLiteral("KQ16_DESTINAZIONE")))));
    }
    for (qint64 c : clienti)
        if (c > 0) {
            m_dati.logoCliente(c);
            m_dati.anagrafica(c);
        }
    for (qint64 d : destinazioni)
        if (d > 0) {
            if (tabellaDestinazioni)
                m_dati.destinazione(d);
            else
                m_dati.anagrafica(d);
        }
}

RunResult LayoutBolla::esegui(std::unique_ptr<RowSource> righe)
{
    if (!righe)
        return run();
    std::vector<Row> tutte = leggiTutteBolla(*righe);
    raccogli(tutte);
    return run(std::make_unique<RigheRaccolteBolla>(std::move(tutte)));
}

void LayoutBolla::ritaglia(Section &s)
{
    // The controls hidden for one instance are shown again before the next
    // instance's handlers run, so that what the handlers leave persists.
    auto nascosti = std::make_shared<std::vector<Control *>>();
    auto ripristina = [nascosti] {
        for (Control *c : *nascosti)
            c->visible = true;
        nascosti->clear();
    };
    auto format = s.onFormat;
    s.onFormat = [ripristina, format] {
        ripristina();
        if (format)
            format();
    };
    auto beforePrint = s.onBeforePrint;
    Section *sez = &s;
    s.onBeforePrint = [ripristina, beforePrint, nascosti, sez] {
        ripristina();
        if (beforePrint)
            beforePrint();
        for (auto &c : sez->controls())
            if (c->visible && c->rect.top >= sez->height && c->kind() != ControlKind::Line) {
                c->visible = false;
                nascosti->push_back(c.get());
            }
    };
    s.canGrow = false;
}

// ---- number forms --------------------------------------------------------------

Amount valoreBolla(const QString &testo)
{
    return NullInValuta(DbValue(testo));
}

QString yardeBolla(const QString &testoMetri)
{
    return MetriInYarde(DbValue(testoMetri));
}

QString formatoBolla(const std::optional<Amount> &v, const QString &formato)
{
    if (!v)
        return {};
    return formatValue(DbValue(*v), formato);
}

} // namespace tz::reports::shipping
