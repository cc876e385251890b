#include "pieces/manutpezza.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmgestionestampe.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/versionepezza.h"
#include "labels/labelentries.h"
#include "labels/labeloutput.h"
#include "labels/stampacartellino.h"
#include "pieces/documentiristampa.h"
#include "pieces/ristampaetichette.h"
#include "platform/canvas/canvas.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/printers.h"
#include "platform/regional.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "quality/bonifico.h"
#include "quality/clinorm.h"
#include "quality/criterinorma.h"
#include "quality/norma.h"
#include "quality/sceltedialogo.h"
#include "reports/defects/riep1_difetti.h"
#include "station/difetti/caricadifetti.h"

#include <algorithm>
#include <cmath>

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

struct ManutColonna {
    int campo;
    const char *colonna;
};

// The work-order fields of the form and their columns of KQ01_SCHEDE.
const ManutColonna kManutDispo[] = {
    {1, "KQ01_CLIENTE"},     {2, "KQ01_ALTEZZA"},      {3, "KQ01_BAGNO"},      {4, "KQ01_ARTICOLO"},
    {5, "KQ01_DISEGNO"},     {6, "KQ01_COLORE"},       {7, "KQ01_CLI_ARTIC"},  {8, "KQ01_CODDES"},
    {9, "KQ01_FORNITORE"},   {22, "KQ01_MT_CARICO"},   {23, "KQ01_MT_SPECULA"}, {37, "KQ01_INDIRDEST"},
    {38, "KQ01_INDIRDEST2"}, {39, "KQ01_COLOCLI"},     {44, "KQ01_ORDINE"},    {45, "KQ01_PESOMTL"},
    {46, "KQ01_PESOMTQ"},    {47, "KQ01_CLIENTE"},
};

// The piece fields and their columns of KQ02_PEZZE.
const ManutColonna kManutPezza[] = {
    {10, "KQ02_COD_PROG"},   {11, "KQ02_MT_LORDI"},   {12, "KQ02_MT_DICHIAR"}, {13, "KQ02_BONIFICO"},
    {15, "KQ02_PESOMTL"},    {16, "KQ02_PESOMTQ"},    {17, "KQ02_SCELTA"},     {18, "KQ02_ALTEZZADIC"},
    {19, "KQ02_PANNELLO"},   {20, "KQ02_BAGNO"},      {21, "KQ02_COMMENTO"},   {24, "KQ02_NUMPEZCLI"},
    {25, "KQ02_BONMT"},      {26, "KQ02_PERCDIFMT"},  {27, "KQ02_BONCONC"},    {28, "KQ02_ALTEZZA_P"},
    {29, "KQ02_LAVOR"},      {30, "KQ02_NUMDIFP"},    {31, "KQ02_NUMDIFM"},    {32, "KQ02_NUMDIFG"},
    {33, "KQ02_NUMDIFS"},    {34, "KQ02_DIFCONT"},    {35, "KQ02_PESO_NETTO"}, {41, "KQ02_NUM_PEZZA"},
    {42, "KQ02_OPERATORE_KQ06"}, {43, "KQ02_MACCHINA"},
};

// A column the table does not have reads as empty, as an unbound field.
QString manutColonna(const Query &q, const char *colonna)
{
    const int i = q.indexOf(QString::fromLatin1(colonna));
    return i < 0 ? QString() : NullInTesto(q.value(i));
}

const char *const kManutBonifici[] = {"KQ11_BonP", "KQ11_BonPp", "KQ11_BonM", "KQ11_BonMp",
                                      "KQ11_BonG", "KQ11_BonGp", "KQ11_BonS", "KQ11_BonSp"};

} // namespace

bool campoManutEsiste(int n)
{
    return n >= 0 && n <= 56 && n != 36 && n != 40 && n != 48 && n != 49;
}

QString rigaDifettoManut(const QString &codice, const QString &taglia, const QString &da, const QString &a,
                         const QString &difOrda, const QString &difOra)
{
    auto destra = [](const QString &t) { return t.size() >= 10 ? t : QString(10 - t.size(), u' ') + t; };
    QString c = codice.trimmed() + taglia.trimmed();
    if (c.size() < 7)
        c += QString(7 - c.size(), u' ');
    return c + destra(da) + destra(a) + destra(difOrda.trimmed()) + destra(difOra.trimmed());
}

RigaDifettoManutLetta leggiRigaDifettoManut(const QString &riga)
{
    // The four columns of 10 stand at the row's end: a head past 7 pushes
    // them along rather than losing its last characters to them.
    const qsizetype testa = std::max<qsizetype>(7, riga.size() - 40);
    return {riga.left(testa).trimmed(), riga.mid(testa, 10).trimmed()};
}

std::optional<QList<Amount>> pezzeDispoManut(const QString &dispo, const QString &connection, QString *errore,
                                             QStringList *codici)
{
    Query q(connectionOrMain(connection));
    // The work order under the code as given first, else the other spelling,
    // as the form loads it (campiDispoManut).
    Params chiavi = codiceComeSalvato(dispo);
    chiavi << DbValue(dispo);
    if (!q.exec(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END"_s,
                chiavi)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next()) {
        if (errore)
            *errore = u"La scheda richiesta non esiste"_s;
        return std::nullopt;
    }
    const QString propria = q.value(0).isText() ? q.value(0).text() : dispo;
    QList<Amount> out;
    // Where a work order stands under each spelling, the other's pieces are not its.
    if (!q.exec(u"SELECT KQ02_COD_PROG, KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) "
                "AND "_s
                    + condizioneSpellingDellaDispo(u"KQ02_PEZZE.KQ02_COD_NUMERO_KQ01"_s)
                    + u" ORDER BY KQ02_COD_PROG, KQ02_COD_NUMERO_KQ01"_s,
                codiceComeSalvato(dispo) + parametriSpellingDellaDispo(propria))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (codici)
        codici->clear();
    while (q.next()) {
        out.append(NullInValuta(q.value(0)));
        if (codici)
            *codici << (q.value(1).isText() ? q.value(1).text() : dispo);
    }
    return out;
}

QString colonnaCampoManut(int n)
{
    if (n == 14)
        return u"KQ02_PERCBON"_s;
    for (const ManutColonna &c : kManutPezza)
        if (c.campo == n)
            return QString::fromLatin1(c.colonna);
    return {};
}

std::optional<QHash<int, QString>> campiDispoManut(const QString &dispo, const QString &connection, QString *errore,
                                                   bool *assente, QString *codice)
{
    Query q(connectionOrMain(connection));
    // The code as given first, else the other spelling: a row may keep the
    // one blank after it an importer leaves, or lack the one given.
    Params p = codiceComeSalvato(dispo);
    p << DbValue(dispo);
    const bool letta = q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                              "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END"_s,
                              p);
    if (assente)
        *assente = false;
    if (!letta || !q.next()) {
        if (assente)
            *assente = letta;
        if (errore)
            *errore = letta ? u"La scheda richiesta non esiste"_s : q.lastError();
        return std::nullopt;
    }
    QHash<int, QString> campi;
    for (const ManutColonna &c : kManutDispo)
        campi[c.campo] = manutColonna(q, c.colonna);
    if (codice)
        *codice = q.value(u"KQ01_COD_NUMERO_KQ02"_s).isText() ? q.value(u"KQ01_COD_NUMERO_KQ02"_s).text() : dispo;
    return campi;
}

std::optional<QStringList> righeDifettiManut(const QString &dispo, Amount progressivo, const QString &connection,
                                             QString *errore)
{
    Query q(connectionOrMain(connection));
    // A defect without its from-metre first, defects at one metre in the
    // order they were entered: the same list on every engine. The piece's
    // defects under either spelling of its work order's number, as every
    // reader of a piece's defects takes them: an importer's piece stored
    // with the blank after the number, its defects written without it,
    // listed none here.
    if (!q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, KQ03_DIFORA "
                "FROM KQ03_DIFETTI WHERE "_s
                    + condizioneDifettiDellaPezza() + u" ORDER BY KQ03_DA_METRI NULLS FIRST, KQ03_ID"_s,
                parametriDifettiDellaPezza(dispo, DbValue(progressivo)))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QStringList righe;
    while (q.next())
        righe << rigaDifettoManut(NullInTesto(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
                                  NullInTesto(q.value(3)), NullInTesto(q.value(4)), NullInTesto(q.value(5)));
    return righe;
}

std::optional<PezzaManut> caricaPezzaManut(const QString &dispo, Amount progressivo, const QString &connection,
                                           QString *errore, bool *assente)
{
    if (assente)
        *assente = false;
    PezzaManut p;
    p.dispo = dispo;
    p.progressivo = progressivo;
    Query q(connectionOrMain(connection));
    if (!q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                {dispo, DbValue(progressivo)})
        || !q.next()) {
        if (assente)
            *assente = q.lastError().isEmpty();
        if (errore)
            *errore = q.lastError().isEmpty()
                          ? u"La pezza %1 della dispo %2 non è più presente in archivio"_s
                                .arg(NullInTesto(DbValue(progressivo)), dispo.trimmed())
                          : q.lastError();
        return std::nullopt;
    }
    for (const ManutColonna &c : kManutPezza)
        p.campi[c.campo] = manutColonna(q, c.colonna);
    // Field 14 sits among the work order's fields but names a piece column:
    // it shows the piece's allowance percentage, which the layouts may print.
    p.campi[14] = manutColonna(q, "KQ02_PERCBON");
    // Case-blind, as every query compares the mark: the save writes the box
    // back, so an "s" read as unticked would reopen a suspended piece.
    p.sospesa = manutColonna(q, "KQ02_SOSP").toUpper() == u"S";
    for (int i = 0; i < q.columnCount(); ++i)
        p.riga.insert(q.columnName(i).toUpper(), q.value(i));
    p.versione = versionePezza(p.riga.value(colonnaVersionePezza()));
    QString erroreDispo;
    bool dispoAssente = false;
    if (const auto dispoCampi = campiDispoManut(dispo, connection, &erroreDispo, &dispoAssente)) {
        for (auto it = dispoCampi->cbegin(); it != dispoCampi->cend(); ++it)
            p.campi[it.key()] = it.value();
        p.cliente = dispoCampi->value(1);
    } else if (!dispoAssente) {
        p.erroreDispo = u"Lettura della disposizione %1 non riuscita: "_s.arg(dispo.trimmed()) + erroreDispo;
    }
    p.campi[0] = dispo;
    const std::optional<QStringList> righe = righeDifettiManut(dispo, progressivo, connection, errore);
    if (!righe)
        return std::nullopt;
    p.righeDifetti = *righe;
    return p;
}

int passoPezzaManut(int indice, int voci, bool avanti)
{
    if (voci <= 0)
        return -1;
    const int n = avanti ? indice + 1 : indice - 1;
    return std::clamp(n, 0, voci - 1);
}

ManutPezze::ManutPezze(AgganciManut agganci, const QString &connection)
    : m_a(std::move(agganci))
    , m_conn(connectionOrMain(connection))
{
}

QString ManutPezze::messaggioNormaAssente()
{
    return u"Si è verificato un errore: norma inesistente o non specificata"_s;
}

std::optional<NormaManut> ManutPezze::normaCliente(const QString &cliente, QString *messaggio)
{
    Query q(m_conn);
    // A customer that names no customer has no parameters: those kept
    // under code 0 are nobody's.
    const int64_t codice = codiceDelCliente(cliente);
    // A read that fails is told as such, not as a customer without
    // parameters: the clerk would go and add what is there.
    if (codice > 0
        && !q.exec(u"SELECT KQ12_CodNorm_KQ11, KQ12_Lingua FROM KQ12_CLINORM WHERE KQ12_CodCli_KQ01 = ?"_s,
                   {DbValue(Amount(static_cast<long long>(codice)))})) {
        *messaggio = u"Lettura dei parametri del cliente non riuscita: "_s + q.lastError();
        return std::nullopt;
    }
    if (codice <= 0 || !q.next()) {
        *messaggio = RistampaEtichette::messaggioClienteAssente();
        return std::nullopt;
    }
    NormaManut n;
    // The norm by its code as the customer's row stores it: of a norm kept
    // under both spellings (two norms), the customer's own.
    const QString codiceNorma = codiceDellaChiave(testoComeSalvato(q.value(0)));
    // A code that is no number is Italian on the map and has no column in
    // the defect table; a missing code has a description on neither.
    const std::optional<Amount> lingua = regional::readTypedAmount(NullInTesto(q.value(1)).trimmed());
    n.linguaNumerica = lingua.has_value();
    n.lingua = lingua ? int(lingua->toDouble()) : q.value(1).isNull() ? -2 : 0;
    if (!selezionaNorma(q, codiceNorma)) {
        *messaggio = u"Lettura della norma "_s + trimBlanks(codiceNorma) + u" non riuscita: "_s + q.lastError();
        return std::nullopt;
    }
    if (!q.next()) {
        *messaggio = messaggioNormaAssente();
        return std::nullopt;
    }
    for (int i = 0; i < 5; ++i) {
        n.layout[size_t(i)] = NullInTesto(q.value(u"KQ11_carte%1"_s.arg(i + 1)));
        n.stampante[size_t(i)] = NullInTesto(q.value(u"KQ11_st%1"_s.arg(i + 1)));
    }
    for (const char *b : kManutBonifici)
        n.bonifici[QString::fromLatin1(b)] = NullInTesto(q.value(QString::fromLatin1(b)));
    n.gruppoDifetti = NullInTesto(q.value(u"KQ11_GruppoDif"_s));
    // As stored, the importer's blank kept: the label and the allowance
    // read this norm again by it, not its twin.
    n.codice = testoComeSalvato(q.value(u"KQ11_Codice_KQ12"_s));
    return n;
}

std::optional<labels::LabelData> ManutPezze::datiEtichetta(const PezzaManut &pezza, const NormaManut &norma,
                                                           QString *messaggio)
{
    const auto illeggibile = [messaggio](const QString &cosa) {
        *messaggio = u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s + cosa;
        return std::nullopt;
    };
    labels::LabelData d;
    // Only the form's fields up to 53: the defect-entry fields are empty
    // while a piece is printed, and the form has no field 55 for the map.
    for (int n = 0; n <= 53; ++n)
        if (campoManutEsiste(n))
            d.campi[n] = pezza.campi.value(n);
    // The norm was found by the customer's parameters a moment ago: not
    // finding it now is a read that failed (or a norm deleted since).
    if (!labels::caricaNormaEtichetta(d, norma.codice, m_conn))
        return illeggibile(u"norma "_s + trimBlanks(norma.codice) + u" non letta"_s);
    d.normaTrovata = true;
    d.gruppoDifetti = norma.gruppoDifetti;
    d.lingua = norma.lingua;
    d.linguaNumerica = norma.linguaNumerica;
    if (!labels::caricaTabellaDifetti(d, m_conn))
        return illeggibile(u"descrizioni dei difetti non lette"_s);
    // Every row of both faces, without the back-side mark, in from-metre order.
    ListaDifetti lista;
    if (!caricaDifetti(lista, pezza.dispo, pezza.progressivo, VarianteCaricaDifetti::NOr, m_conn))
        return illeggibile(u"difetti della pezza non letti"_s);
    d.righeDifetti = lista.righe();
    // Without a hook of its own, each row's allowance is the maintenance
    // profile of the grading rule, by the norm's criteria read once.
    std::optional<CriteriNorma> criteri;
    if (!m_a.bonificoRiga && !d.righeDifetti.isEmpty()) {
        bool criteriIlleggibili = false;
        criteri = caricaCriteriNorma(norma.codice, m_conn, &criteriIlleggibili);
        if (criteriIlleggibili)
            return illeggibile(u"criteri della norma non letti"_s);
    }
    for (qsizetype i = 0; i < d.righeDifetti.size(); ++i) {
        const std::optional<Amount> b = m_a.bonificoRiga ? m_a.bonificoRiga(d.righeDifetti[i], norma)
                                        : criteri        ? bonificoRigaManutenzione(d.righeDifetti[i], *criteri)
                                                         : std::optional<Amount>();
        d.bonificiRiga.push_back(b.value_or(Amount()));
        if (!b)
            d.bonificiMancanti.append(int(i));
    }
    return d;
}

struct ManutPezze::Piano {
    struct Slot {
        int layout;
        QString chiave;
    };
    PezzaManut pezza;
    NormaManut norma;
    QList<Slot> slot;
    labels::LabelData dati;
};

std::optional<ManutPezze::Piano> ManutPezze::piano(const RichiestaManut &r, QString *messaggio)
{
    Piano p;
    std::optional<PezzaManut> pezza = caricaPezzaManut(r.dispo, r.progressivo, m_conn, messaggio);
    if (!pezza)
        return std::nullopt;
    p.pezza = std::move(*pezza);
    if (!p.pezza.erroreDispo.isEmpty()) {
        *messaggio = p.pezza.erroreDispo;
        return std::nullopt;
    }
    std::optional<NormaManut> norma = normaCliente(p.pezza.cliente, messaggio);
    if (!norma)
        return std::nullopt;
    p.norma = std::move(*norma);
    for (int i = 0; i < 5; ++i) {
        const QString layout = p.norma.layout[size_t(i)].trimmed();
        if (layout.isEmpty() || !r.spuntati[size_t(i)] || !r.visibili[size_t(i)])
            continue;
        p.slot.append({int(std::lround(labels::val(layout))), labels::chiaveStampante(p.norma.stampante[size_t(i)])});
    }
    // Every printer is checked before the piece is stored, the map that
    // names them first: one there but not to be read names none.
    {
        QStringList chiavi;
        for (const Piano::Slot &s : p.slot)
            chiavi << s.chiave;
        if (const QString rifiuto = RistampaEtichette::rifiutoMappaStampanti(chiavi); !rifiuto.isEmpty()) {
            *messaggio = rifiuto;
            return std::nullopt;
        }
    }
    for (const Piano::Slot &s : p.slot) {
        const QString stampante = m_a.stampanteDaChiave ? m_a.stampanteDaChiave(s.chiave)
                                                        : RistampaEtichette::stampanteDellaChiave(s.chiave);
        if (stampante.isEmpty()) {
            *messaggio = RistampaEtichette::messaggioStampante(s.chiave);
            return std::nullopt;
        }
    }
    // And every label can be drawn: a layout that cannot leaves the flag
    // as it was, rather than marking a piece printed with nothing printed.
    labels::LayoutFile &file = m_a.layout ? *m_a.layout : labels::LayoutFile::program();
    file.refresh();
    for (const Piano::Slot &s : p.slot)
        if (const QString rifiuto = DocumentiRistampa::rifiutoLayout(file, s.layout); !rifiuto.isEmpty()) {
            *messaggio = rifiuto;
            return std::nullopt;
        }
    // The label is gathered before the piece is stored too, so that a read
    // that fails leaves the flag as it was and prints nothing.
    std::optional<labels::LabelData> dati = datiEtichetta(p.pezza, p.norma, messaggio);
    if (!dati)
        return std::nullopt;
    p.dati = std::move(*dati);
    return p;
}

QString ManutPezze::rifiutoStampa(const RichiestaManut &r)
{
    QString messaggio;
    return piano(r, &messaggio) ? QString() : messaggio;
}

EsitoManut ManutPezze::stampaCartellino(const RichiestaManut &r)
{
    EsitoManut e;
    auto rifiuta = [&](const QString &m) {
        e.messaggio = m;
        return e;
    };
    QString errore;
    const std::optional<Piano> piano = this->piano(r, &errore);
    if (!piano)
        return rifiuta(errore);
    {
        Transaction tx(connectionOrMain(m_conn));
        const auto nonSalvato = [&](const QString &errore) {
            tx.rollback();
            return rifiuta(u"Pezza "_s + NullInTesto(DbValue(r.progressivo)) + u" della dispo "_s + r.dispo.trimmed()
                           + u": flag Sospesa non salvato ("_s + errore + u")"_s);
        };
        // The piece in hand, not one that took its place since it was
        // loaded, and as the label was read: stored since (the piece or a
        // defect of it), the label would print what it no longer holds.
        const VersioneRegistrata v = controllaVersionePezza(tx, r.dispo, r.progressivo, r.numero, r.versione);
        if (v.stato == StatoVersionePezza::Errore)
            return nonSalvato(tx.lastError());
        if (v.stato == StatoVersionePezza::Assente) {
            tx.rollback();
            return rifiuta(RistampaEtichette::messaggioPezzaAssente(r.dispo, r.progressivo));
        }
        if (v.stato == StatoVersionePezza::Cambiata || v.registrata != piano->pezza.versione) {
            tx.rollback();
            return rifiuta(RistampaEtichette::messaggioPezzaCambiataIntanto(r.dispo, r.progressivo));
        }
        const std::optional<Query> q =
            tx.select(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = ? WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                      {r.sospesa ? u"S"_s : u""_s, r.dispo, DbValue(r.progressivo)});
        if (!q)
            return nonSalvato(tx.lastError());
        if (q->rowsAffected() == 0) {
            tx.rollback();
            return rifiuta(RistampaEtichette::messaggioPezzaAssente(r.dispo, r.progressivo));
        }
        if (!tx.commit())
            return nonSalvato(tx.lastError());
    }
    const labels::LabelData &data = piano->dati;
    for (const Piano::Slot &s : piano->slot) {
        e.stampate << QString::number(s.layout) + u"@"_s + s.chiave;
        labels::PrinterObject *dest = m_a.superficie ? m_a.superficie(s.chiave) : nullptr;
        if (dest)
            labels::manutenzione::PrintEtichetta(s.layout, 10, 10, data, *dest, m_a.layout);
    }
    e.ok = true;
    return e;
}

QString queryDifettiDispo()
{
    // The work order's own rows: where a work order stands under each
    // spelling of the number, the other's are not its defects.
    return reports::sqlDifettiDispo(u" AND "_s + condizioneSpellingDellaDispo(u"KQ03_DIFETTI.KQ03_COD_NUMERO_KQ02"_s));
}

Params parametriDifettiDispoManut(const QString &dispo)
{
    const QString codice = codiceDellaChiave(dispo);
    return reports::parametriDifettiDispo(codice) + parametriSpellingDellaDispo(codice);
}

bool stampaDifettiDispo(const QString &dispo, rpt::OutputSink *uscita, const QString &connection)
{
    std::unique_ptr<rpt::Report> report = FormRegistry::instance().createLayout(u"ActDifeDispo"_s);
    if (!report) {
        msgBox(u"Layout ActDifeDispo non ancora disponibile"_s, Buttons::Ok, Icon::Information);
        return false;
    }
    const QString conn = connectionOrMain(connection);
    const Params numero = parametriDifettiDispoManut(dispo);
    report->dataControl.connectionString = conn;
    report->dataControl.source = queryDifettiDispo();
    report->dataControl.params = numero;
    if (report->control(u"MTRIL"_s)) {
        // Empty for a work order without pieces. A sum that cannot be read
        // stops the print: its empty field would pass for a work order
        // without metres.
        Query q(conn);
        // Nor are its pieces' metres.
        if (!q.exec(reports::sqlMetriDifettiDispo(u" AND "_s
                                                  + condizioneSpellingDellaDispo(u"KQ02_PEZZE.KQ02_COD_NUMERO_KQ01"_s)),
                    numero)) {
            msgBox(u"Stampa difetti della dispo non eseguita: "_s + q.lastError(), Buttons::Ok, Icon::Critical);
            return false;
        }
        report->setText(u"MTRIL"_s, q.next() ? NullInTesto(q.value(0)) : QString());
    }
    const rpt::RunResult r = report->run();
    if (!r.ok) {
        msgBox(u"Stampa difetti della dispo non eseguita: "_s + r.error, Buttons::Ok, Icon::Critical);
        return false;
    }
    rpt::QtOutputSink qt;
    (uscita ? *uscita : static_cast<rpt::OutputSink &>(qt)).preview(report->document());
    return true;
}

RisultatoOperazione eliminaPezzaManut(ContestoOperazioni ctx, Amount progressivo)
{
    ctx.generale = false;
    ctx.zeriradIlleggibile = false; // by progressive whatever the file
    return eliminaPezze(ctx, {progressivo}, ProfiloElimina::manutenzione());
}

RisultatoOperazione rinumeraPezzaManut(ContestoOperazioni ctx, Amount progressivo)
{
    ctx.generale = false;
    ctx.zeriradIlleggibile = false; // by progressive whatever the file
    return rinumeraPezza(ctx, progressivo);
}

RisultatoOperazione rinumeraPezzeManut(ContestoOperazioni ctx)
{
    ctx.generale = false;
    ctx.zeriradIlleggibile = false; // by progressive whatever the file
    ProfiloRinumera p;
    p.tutte = true;
    return rinumeraPezze(ctx, {}, p);
}

RisultatoOperazione rigeneraProgressiviManut(ContestoOperazioni ctx)
{
    return rigeneraCodiciDifetti(ctx);
}

std::optional<PezzaGlobale> pezzaDaNumero(const QString &numero, const QString &connection, QString *errore)
{
    if (errore)
        errore->clear();
    const std::optional<Amount> n = regional::readTypedAmount(numero.trimmed());
    // A global number is whole: a fraction names no piece. Nor does 0,
    // which every piece without a global number carries (nor a number below
    // it): the label would be some unnumbered piece's.
    if (!n || *n != Amount(static_cast<long long>(n->wholePart())) || n->wholePart() < 1)
        return std::nullopt;
    // The one look-up of a piece by its global number; the progressive is
    // what it names the piece by outside the global numbering.
    const std::optional<labels::PezzaInElenco> p =
        labels::pezzaInElencoUfficio(connection, n->wholePart(), false, errore);
    if (!p || p->dispo.isEmpty())
        return std::nullopt;
    // The work order as the row keeps it: the label's read of the piece and
    // its write of the flag find the row stored with the importer's blank.
    return PezzaGlobale{p->chiave, NullInValuta(DbValue(p->numero)), Amount(static_cast<long long>(n->wholePart()))};
}

QString stampaDaNumeroNonRiuscita(const QString &numero, const QString &errore)
{
    return u"Lettura della pezza %1 non riuscita (%2): nessuna etichetta stampata"_s.arg(numero.trimmed(), errore);
}

// ---------------------------------------------------------------- jobs

std::optional<RichiestaRistampa> richiestaDaComando(const PezzaGlobale &p, const QString &lblstato,
                                                    const QString &connection, QString *errore)
{
    RichiestaRistampa r;
    r.dispo = p.dispo;
    r.progressivo = p.progressivo;
    r.numero = p.numero;
    r.index = 0;
    r.lblstato = lblstato;
    r.qvd = LeggiIni(pathZeriradIni(), u"Zerirad"_s, u"Qvd"_s) == u"O";
    // As the office form holds the piece once its work order is loaded: the
    // flag as stored (case-blind, as the form and every query read it), the
    // lengths in the work order's unit.
    QString lettura;
    const auto pezza = leggiPezzaRistampa(p.dispo, p.progressivo, connection, &lettura, p.numero);
    if (!pezza) {
        if (errore)
            *errore = lettura;
        return std::nullopt;
    }
    r.sospesa = pezza->sospesa.toUpper() == u"S";
    // Read here, before the print reads the piece again: a mark set or
    // taken off in between stays as stored, never put back as read here.
    r.sospesaCaricata = r.sospesa;
    r.yarde = pezza->yarde;
    return r;
}

namespace {

QString pezzaDaNumeroInesistente(const QString &numero)
{
    return u"Pezza "_s + numero.trimmed() + u" inesistente: nessuna etichetta stampata"_s;
}

bool manutStampaDaComando(const QString &numero, const QString &lblstato)
{
    QString erroreLettura;
    const std::optional<PezzaGlobale> p = pezzaDaNumero(numero, {}, &erroreLettura);
    if (!p) {
        // Started from a shortcut or another program: say why nothing came
        // out; a read that failed is no piece that does not exist.
        if (!erroreLettura.isEmpty())
            msgBox(stampaDaNumeroNonRiuscita(numero, erroreLettura));
        else
            msgBox(pezzaDaNumeroInesistente(numero));
        return false;
    }
    const QString conn = connectionOrMain({});
    QString errore;
    DocumentiRistampa documenti(inviaFinoAlPrimoErrore(&errore));
    AgganciRistampa a;
    a.superficie = [&documenti](const QString &k) { return documenti.superficie(k); };
    a.scegliCarte = [] { return ScegliCarte(); };
    a.scegliStampante = [] { return ScegliStampante(); };
    QString erroreRichiesta;
    const std::optional<RichiestaRistampa> richiesta = richiestaDaComando(*p, lblstato, conn, &erroreRichiesta);
    if (!richiesta) {
        msgBox(erroreRichiesta.isEmpty() ? pezzaDaNumeroInesistente(numero)
                                         : stampaDaNumeroNonRiuscita(numero, erroreRichiesta));
        return false;
    }
    RistampaEtichette run(a, conn);
    const EsitoRistampa e = run.esegui(*richiesta);
    if (!e.ok) {
        msgBox(e.messaggio);
        return false;
    }
    documenti.fine();
    if (!errore.isEmpty())
        msgBox(errore);
    return false;
}

} // namespace

bool StampaEtichettaDaComando(const QString &numero)
{
    return manutStampaDaComando(numero, u"QAX"_s);
}

bool StampaCarteDaComando(const QString &numero)
{
    return manutStampaDaComando(numero, u"QAXscelta"_s);
}

void registerManut()
{
    auto &reg = FormRegistry::instance();
    reg.registerJob(u"StampaEtichettaDaComando"_s, [](const QString &n) { StampaEtichettaDaComando(n); });
    reg.registerJob(u"StampaCarteDaComando"_s, [](const QString &n) { StampaCarteDaComando(n); });
}

} // namespace tz::pieces
