#include "liste1elenco.h"

#include "cornice.h"
#include "liste1consegne.h"
#include "liste1fornitori.h"
#include "liste1produzione.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/report/format.h"
#include "platform/db/sqlnumeri.h"

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// A column of the list: its heading label over its field in the detail.
struct Liste1Colonna {
    const char *etichetta; // heading label
    const char *titolo;    // its caption
    const char *campo;     // the field of the row
    const char *dato;      // bound column; nullptr: written by the layout
    Tw larghezza;
    const char *formato = nullptr; // output format of a bound column
    int calcolata = -1;            // index of the computed column (totals), -1 none
};

// The eight computed columns, in the order of their totals.
const char *const kCalcolate[8] = {"MTRIL", "MTSCAR", "MTGIAC", "MTPrima", "MtSeconda", "MtTerza", "MtScarto",
                                   "MtDifferenza"};

std::vector<Liste1Colonna> liste1Colonne(ProfiloElencoDispo p)
{
    if (p == ProfiloElencoDispo::Pezze)
        return {
            {"Label31", "C.Cli", "KQ01_CLIENTE", "KQ01_CLIENTE", 600},
            {"Label1", "Dispo.Num.", "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", 850},
            {"Label5", "Data Visita", "fDataVisita", nullptr, 700},
            {"Label28", "Fornitore", "Field3", "KQ01_FORNITORE", 1000},
            {"Label29", "NumBollaF", "Field4", "KQ01_BOLLAN", 750},
            {"Label30", "DataBollaF", "Field5", "KQ01_BOLLAD", 700, "dd/mm/yy"},
            {"Label7", "Articolo", "KQ01_ARTICOLO", "KQ01_ARTICOLO", 1000},
            {"Label21", "Articolo cliente", "KQ01_CLI_ARTIC", "KQ01_CLI_ARTIC", 1000},
            {"Label10", "Disegno", "KQ01_DISEGNO", "KQ01_DISEGNO", 800},
            {"Label11", "Variante", "KQ01_COLORE", "KQ01_COLORE", 800},
            {"Label8", "Mt.dich.", "KQ01_MT_CARICO", "KQ01_MT_CARICO", 800, "#,##0.0"},
            {"Label24", "Pez.Disp.", "Field2", "KQ01_PEZZECON", 600, "#,##0.0"},
            {"Label12", "Mt.verif.", "MTRIL", nullptr, 800},
            {"Label25", "Pez.Ver.", "PZRIL", nullptr, 550},
            {"Label14", "Scaricati", "MTSCAR", nullptr, 800},
            {"Label15", "Giacenza", "MTGIAC", nullptr, 800},
            {"Label16", "Mt.Ver.1", "MTPrima", nullptr, 800},
            {"Label26", "Pez.Acc.", "PZPrima", nullptr, 550},
            {"Label17", "Mt.Ver.2", "MtSeconda", nullptr, 800},
            {"Label27", "Pez.Sosp.", "PZSeconda", nullptr, 550},
            {"Label18", "Mt.Ver.3", "MtTerza", nullptr, 800},
        };
    return {
        {"Label1", "Dispo.Num.", "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", 900},
        {"Label13", "St", "KQ01_STATO", "KQ01_STATO", 300},
        {"Label5", "Ordine", "KQ01_ORDINE", "KQ01_ORDINE", 1100},
        {"Label7", "Articolo", "KQ01_ARTICOLO", "KQ01_ARTICOLO", 1200},
        {"Label21", "Articolo cliente", "KQ01_CLI_ARTIC", "KQ01_CLI_ARTIC", 1200},
        {"Label10", "Disegno", "KQ01_DISEGNO", "KQ01_DISEGNO", 1000},
        {"Label11", "Variante", "KQ01_COLORE", "KQ01_COLORE", 1000},
        {"Label8", "Mt.dich.", "KQ01_MT_CARICO", "KQ01_MT_CARICO", 950, "#,##0.0"},
        {"Label12", "Mt.verif.", "MTRIL", nullptr, 950, nullptr, 0},
        {"Label14", "Scaricati", "MTSCAR", nullptr, 950, nullptr, 1},
        {"Label15", "Giacenza", "MTGIAC", nullptr, 950, nullptr, 2},
        {"Label16", "Giac.1a", "MTPrima", nullptr, 950, nullptr, 3},
        {"Label17", "Giac.2a", "MtSeconda", nullptr, 950, nullptr, 4},
        {"Label18", "Giac.3a", "MtTerza", nullptr, 950, nullptr, 5},
        {"Label19", "G.scarto", "MtScarto", nullptr, 950, nullptr, 6},
        {"Label20", "Diff.dv", "MtDifferenza", nullptr, 950, nullptr, 7},
    };
}

// Figures stand right-aligned under right-aligned headings.
bool liste1Numerica(const Liste1Colonna &c)
{
    if (c.formato)
        return c.formato[0] == '#';
    return !c.dato && qstrcmp(c.campo, "fDataVisita") != 0;
}

QString liste1Testo(const char *s)
{
    return QString::fromUtf8(s);
}

// The failure of a row's query stops the run with this text.
[[noreturn]] void liste1Fallita(const QString &dispo)
{
    throw std::runtime_error(("Errore nella lettura delle pezze della disposizione " + dispo).toStdString());
}

} // namespace

std::optional<FigureDispo> figureDispo(const QString &dispo, const std::optional<QString> &tessitura,
                                       bool terzaConQuinta, const QString &connection)
{
    const QString conn = connectionOrMain(connection);
    // Delivered: on a packing list that carries a delivery note number, as
    // the work order's delivered metres count them everywhere.
    QString sql =
        u"SELECT KQ02_COD_PROG, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_DATA_LAV, "
        "CASE WHEN KQ02_NUM_PACKL_KQ04 > 0 AND %1 > 0 THEN 1 ELSE 0 END AS CONSEGNATA "
        "FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
        "WHERE %2"_s.arg(testoComeNumero(Database::dialect(conn), u"KQ04_N_BOLLA"_s), condizionePezzeDellaDispo());
    Params params = parametriPezzeDellaDispo(dispo);
    // The mill as the opener grouped the pieces: a mill never set and an
    // empty one are groups of their own, each counting its own pieces.
    if (tessitura && tessitura->isNull()) {
        sql += u" AND KQ02_TESSITURA IS NULL"_s;
    } else if (tessitura) {
        sql += u" AND KQ02_TESSITURA = ?"_s;
        params << *tessitura;
    }
    Query q(conn);
    if (!q.exec(sql, params))
        return std::nullopt;
    FigureDispo f;
    bool senzaData = false;
    while (q.next()) {
        const int prog = NullInLong(q.value(0));
        const int scelta = NullInLong(q.value(1));
        const DbValue metriLordi = q.value(2);
        const Amount metri = NullInValuta(metriLordi);
        const bool consegnata = NullInLong(q.value(4)) != 0;
        const bool reso = prog >= 8000 && prog < 9000;
        if (reso) {
            f.resiNonLavorati += metri;
        } else {
            f.visitati += metri;
            if (!metriLordi.isNull()) {
                ++f.pezzeVisitate;
                f.pezzePrima += scelta == 1;
                f.pezzeSeconda += scelta == 2;
            }
            const DbValue data = q.value(3);
            if (data.isNull())
                senzaData = true;
            else {
                const QDate d = NullInData(data).date();
                if (!f.primaVisita || d < *f.primaVisita)
                    f.primaVisita = d;
            }
        }
        if (consegnata)
            f.consegnati += metri;
        const int indice = scelta == 1 ? 0 : scelta == 2 ? 1 : scelta == 3 ? 2 : scelta == 9 ? 3 : -1;
        if (indice >= 0)
            f.scelta[size_t(indice)] += metri;
        const int indiceConsegna = (scelta == 5 && terzaConQuinta) ? 2 : indice;
        if (consegnata && indiceConsegna >= 0)
            f.consegnatiScelta[size_t(indiceConsegna)] += metri;
    }
    // A failure met at a piece ends the walk as the last piece does: the
    // figures of the pieces before it are not the work order's.
    if (letturaInterrotta(q))
        return std::nullopt;
    // The first piece by inspection date: one without a date comes first.
    if (senzaData)
        f.primaVisita.reset();
    return f;
}

std::optional<QString> bagniDispo(const QString &dispo, const QString &connection)
{
    // A lot is its code without the blanks around it and whatever its
    // letter case, as the packing lists group it: "C5 ", "C5" and "c5" are
    // one lot, listed once (in the spelling that sorts first by its
    // characters, on every engine) and in order without regard to case.
    const QString conn = connectionOrMain(connection);
    const QString lotto = u"TRIM(KQ02_BAGNO)"_s;
    Query q(conn);
    if (!q.exec(u"SELECT MIN(%1) AS BAGNO FROM KQ02_PEZZE WHERE %3 "
                "AND TRIM(COALESCE(KQ02_BAGNO, '')) <> '' GROUP BY LOWER(%2) ORDER BY LOWER(%2)"_s.arg(
                    Database::dialect(conn).exactSortKey(lotto), lotto, condizionePezzeDellaDispo()),
                parametriPezzeDellaDispo(dispo)))
        return std::nullopt;
    QString out = u"Bagni: "_s;
    while (q.next())
        out += NullInTesto(q.value(0)) + u"; "_s;
    return out;
}

ActDispoListFamiglia::ActDispoListFamiglia(ProfiloElencoDispo profilo) : m_profilo(profilo)
{
    const bool pezze = profilo == ProfiloElencoDispo::Pezze;
    const bool colore = profilo == ProfiloElencoDispo::Colore || profilo == ProfiloElencoDispo::Tessitura;
    const bool tessitura = profilo == ProfiloElencoDispo::Tessitura;
    caption = u"Elenco Generale delle Disposizioni per Cliente"_s;
    page.setLandscape(true);
    const Tw x0 = pezze ? 200 : 700;
    const auto colonne = liste1Colonne(profilo);
    Tw destra = x0;
    for (const Liste1Colonna &c : colonne)
        destra += c.larghezza;

    // Page header: frame, title, date of printing, page of pages.
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, pezze ? 0 : 1205);
    // Inside the frame: it lies 500 twips in from the paper's edges.
    page.bottomMargin = 500;
    if (!pezze) {
        Label &titolo = ph.addLabel(u"Label4"_s, {x0, 620, 8000, 300}, u"Elenco Generale delle Disposizioni per Cliente"_s);
        titolo.font.size = 12;
        titolo.font.bold = true;
        ph.addLabel(u"lblStampatoil"_s, {x0, 920, 5000, 220}, QString()).font.size = 7;
        const Tw xp = destra - 2000;
        ph.addLabel(u"Label2"_s, {xp, 920, 600, 220}, u"Pagina"_s).font.size = 7;
        Field &pg = ph.addField(u"txtPage"_s, {xp + 600, 920, 500, 220}, QString());
        pg.summary = Summary::PageNumber;
        pg.font.size = 7;
        ph.addLabel(u"Label3"_s, {xp + 1100, 920, 300, 220}, u"di"_s).font.size = 7;
        Field &pgs = ph.addField(u"txtPages"_s, {xp + 1400, 920, 500, 220}, QString());
        pgs.summary = Summary::PageCount;
        pgs.font.size = 7;
        ph.addLine(u"Line1"_s, x0, 1180, destra, 1180);
        ph.onFormat = [this] {
            disegnaCornice(*this, testoCodiceStampa(testoPiedeStampa(), scelta.codice.stampaCodice,
                                                    scelta.codice.voceSelezionata));
            const QDateTime adesso = now();
            setText(u"lblStampatoil"_s, u"Stampato il "_s + adesso.toString(u"dd/MM/yyyy"_s) + u" alle ore "_s
                                            + adesso.toString(u"hh:mm:ss"_s));
        };
    }

    // Customer header: code and name on grey, the column headings. A
    // customer is its code (one an importer stored with the blank after it
    // is the same) and the name the accounting package gives it: by the name
    // alone two customers it does not know, or two of one name, were one
    // customer under the first one's code, with one total.
    Section &gc = addGroupHeader(u"GroupHeaderCliente"_s, u"KQ01_CLIENTE"_s, pezze ? 360 : 870);
    gc.groupKeyAsCode = true;
    gc.groupKeyAlso = {u"CG16_RAGSOANAG"_s};
    gc.repeat = Repeat::OnPage;
    const Tw yTitoli = pezze ? 60 : 560;
    if (!pezze) {
        Field &cli = gc.addField(u"KQ01_CLIENTE"_s, {x0, 60, 900, 300}, u"KQ01_CLIENTE"_s);
        cli.backColor = QColor(224, 224, 224);
        cli.font.bold = true;
        Field &nome = gc.addField(u"CG16_RAGSOANAG"_s, {x0 + 900, 60, 6000, 300}, u"CG16_RAGSOANAG"_s);
        nome.backColor = QColor(224, 224, 224);
        nome.font.bold = true;
        gc.addLine(u"Line2"_s, x0, 840, destra, 840);
    }
    {
        Tw x = x0;
        for (const Liste1Colonna &c : colonne) {
            Label &l = gc.addLabel(liste1Testo(c.etichetta), {x, yTitoli, c.larghezza - 40, 240}, liste1Testo(c.titolo));
            l.font.size = 7;
            l.font.bold = true;
            if (liste1Numerica(c))
                l.align = Align::Right;
            x += c.larghezza;
        }
    }
    // A single customer asked for and none on the row: the one asked for.
    gc.onFormat = [this, pezze] {
        if (!trimBlanks(text(u"KQ01_CLIENTE"_s)).isEmpty() || scelta.clienteDa != scelta.clienteA)
            return;
        setText(u"KQ01_CLIENTE"_s, scelta.clienteDa);
        if (!pezze)
            setText(u"CG16_RAGSOANAG"_s, scelta.nomeCliente);
    };

    // The order, supplier, article and colour are compared as codes: the
    // query sorts them as the database compares them, without regard to
    // letter case and with the importer's blank after a code next to the
    // code, so one written two ways alternates by date within its group;
    // as they stand it broke the group at each change, one total per row.
    addGroupHeader(u"GroupHeader1"_s, u"KQ01_ARTICOLO"_s, 0).groupKeyAsCode = true;
    if (colore)
        addGroupHeader(u"GroupHeader2"_s, u"KQ01_COLORE"_s, 0).groupKeyAsCode = true;
    if (tessitura) {
        Section &gt = addGroupHeader(u"GroupHeader3"_s, u"KQ02_TESSITURA"_s, 225);
        // A mill written on some pieces with the importer's blank after it
        // is that mill: the query gives each spelling a row of its own
        // (each counts its own pieces, so none counts twice), and as they
        // stand the mill was headed and totalled once per spelling.
        gt.groupKeyAsCode = true;
        Label &f4 = gt.addLabel(u"Field4"_s, {x0, 0, 900, 225}, u"Tessitura:"_s);
        f4.font.size = 7;
        f4.font.bold = true;
        Field &f5 = gt.addField(u"Field5"_s, {x0 + 900, 0, 3000, 225}, u"KQ02_TESSITURA"_s);
        f5.font.size = 7;
        f5.font.bold = true;
    }

    // Detail: the row, and under it the dye lots when asked for.
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, pezze ? 300 : tessitura ? 210 : 225);
    {
        Tw x = x0;
        for (const Liste1Colonna &c : colonne) {
            Field &f = det.addField(liste1Testo(c.campo), {x, 0, c.larghezza - 40, 210},
                                    c.dato ? liste1Testo(c.dato) : QString(),
                                    c.formato ? liste1Testo(c.formato) : QString());
            f.font.size = 7;
            f.canGrow = false;
            if (liste1Numerica(c))
                f.align = Align::Right;
            x += c.larghezza;
        }
    }
    if (!pezze)
        det.addField(u"RNL"_s, {x0, 0, 100, 210}, QString()).visible = false;
    else
        det.addField(u"KQ01_STATO"_s, {x0, 0, 100, 210}, u"KQ01_STATO"_s).visible = false;
    Field &bagni = det.addField(u"fldbagni"_s, {x0 + 300, 260, destra - x0 - 400, 225}, QString());
    bagni.font.size = 7;
    bagni.visible = false;
    det.onFormat = [this] { riga(); };

    // Footers, innermost first: caption, declared-metre sum, eight totals.
    Tw xDich = x0, xPrima = x0;
    for (const Liste1Colonna &c : colonne) {
        if (c.calcolata == 0)
            break;
        xPrima = xDich;
        xDich += c.larghezza;
    }
    // xPrima: the "Mt.dich." column; xDich: the first computed column.
    auto piede = [&](const QString &sezione, Tw altezza, const QString &etichetta, const QString &titolo,
                     const QString &somma, const QString &gruppo, const QString &prefisso, bool lineaSotto) {
        Section &s = addSection(SectionKind::GroupFooter, sezione, altezza);
        s.addLine(u"Line"_s + sezione, x0, 30, destra, 30);
        Label &l = s.addLabel(etichetta, {xPrima - 2500, 90, 2400, 240}, titolo);
        l.font.size = 7;
        l.font.bold = true;
        l.align = Align::Right;
        Field &f = s.addField(somma, {xPrima, 90, 910, 240}, u"KQ01_MT_CARICO"_s, u"#,##0.0"_s);
        f.summary = Summary::Sum;
        f.summaryGroup = gruppo;
        // A group none of whose work orders holds declared metres totals
        // none, rather than a 0 the customer never declared.
        f.emptyWithoutNumbers = true;
        f.font.size = 7;
        f.font.bold = true;
        f.align = Align::Right;
        // The declared metres of a work order repeat on each of its weaving
        // mills' rows: their sums would count them twice.
        f.visible = !tessitura;
        Tw x = xDich;
        for (int i = 1; i <= 8; ++i) {
            Field &t = s.addField(prefisso + QString::number(i), {x, 90, 910, 240}, QString());
            t.font.size = 7;
            t.font.bold = true;
            t.align = Align::Right;
            x += 950;
        }
        if (lineaSotto)
            s.addLine(u"LineSotto"_s + sezione, x0, altezza - 60, destra, altezza - 60);
        return &s;
    };
    if (pezze) {
        addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 0);
        addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 0);
    } else {
        if (tessitura)
            piede(u"GroupFooter3"_s, 420, u"Label25"_s, u"Totale tessitura"_s, u"Field3"_s, u"GroupHeader3"_s,
                  u"CPtTot"_s, false)
                ->onFormat = [this] { chiudiTotali(3, u"CPtTot"_s); };
        if (colore)
            piede(u"GroupFooter2"_s, 450, u"Label24"_s, tessitura ? u"Totale colore"_s : u"Totale Colore"_s,
                  u"Field2"_s, u"GroupHeader2"_s, u"CPmTot"_s, false)
                ->onFormat = [this] { chiudiTotali(2, u"CPmTot"_s); };
        const QString titolo1 = tessitura ? u"Totale articolo"_s : colore ? u"Totale Articolo"_s : u"Totale Parziale"_s;
        piede(u"GroupFooter1"_s, 570, u"Label22"_s, titolo1, u"Field1"_s, u"GroupHeader1"_s, u"CPTot"_s, true)
            ->onFormat = [this] { chiudiTotali(1, u"CPTot"_s); };
        piede(u"GroupFooterCliente"_s, 480, u"Label23"_s, u"Totale Cliente"_s, u"TotaleKQ01_MT_CARICO"_s,
              u"GroupHeaderCliente"_s, u"CTot"_s, false)
            ->onFormat = [this] { chiudiTotali(0, u"CTot"_s); };
    }
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 210);

    onReportStart = [this] {
        m_totali = {};
        m_stampati = {};
    };
}

Amount ActDispoListFamiglia::stampa(const QString &campo, Amount valore, const QString &formato)
{
    const QString testo = formatValue(DbValue(valore), formato);
    setText(campo, testo);
    // What follows works on the figure as printed.
    return NullInValuta(DbValue(testo));
}

void ActDispoListFamiglia::chiudiTotali(int livello, const QString &prefisso)
{
    auto &totali = m_totali[size_t(livello)];
    auto &stampati = m_stampati[size_t(livello)];
    for (size_t i = 0; i < totali.size(); ++i) {
        // No row of the group printed a figure in this column (an open
        // work order without declared metres has no stock): a 0 here would
        // read as one the list worked out.
        setText(prefisso + QString::number(i + 1),
                stampati[i] ? formatValue(DbValue(totali[i]), u"##,##0"_s) : QString());
        totali[i] = Amount();
        stampati[i] = false;
    }
}

void ActDispoListFamiglia::riga()
{
    const QString conn = dataControl.connectionString;
    // The pieces by the work order's code, which an importer may have left
    // with a blank after it, on the work order, on its pieces or on both
    // (figureDispo, bagniDispo). The trimmed code names it in a message.
    const DbValue numero = value(u"KQ01_COD_NUMERO_KQ02"_s);
    const QString codice = numero.isText() ? numero.text() : NullInTesto(numero);
    const QString dispo = trimBlanks(codice);
    const bool pezze = m_profilo == ProfiloElencoDispo::Pezze;
    const bool tessitura = m_profilo == ProfiloElencoDispo::Tessitura;

    Section &det = sectionNamed(u"Detail"_s);
    Field &bagni = get<Field>(u"fldbagni"_s);
    if (scelta.bagni) {
        det.height = 555;
        const std::optional<QString> lotti = bagniDispo(codice, conn);
        if (!lotti)
            liste1Fallita(dispo);
        bagni.visible = true;
        bagni.setText(*lotti);
    }

    // The mill of the row as the opener grouped the pieces, blanks and all:
    // trimmed it would match none of a mill stored with a trailing blank.
    std::optional<QString> w;
    if (tessitura) {
        const DbValue mill = value(u"KQ02_TESSITURA"_s);
        // An empty mill stays an empty text, apart from the null one.
        w = mill.isNull() ? QString() : mill.text().isNull() ? u""_s : mill.text();
    }
    const std::optional<FigureDispo> fig = figureDispo(codice, w, !tessitura, conn);
    if (!fig)
        liste1Fallita(dispo);
    const FigureDispo &f = *fig;

    std::array<Amount, 8> v{};
    // Every column prints a figure but the stock and difference of an open
    // work order without declared metres, and the difference of a mill's row.
    std::array<bool, 8> stampato;
    stampato.fill(true);
    v[0] = stampa(u"MTRIL"_s, f.visitati);
    v[1] = stampa(u"MTSCAR"_s, f.consegnati);
    Amount rnl;
    if (!pezze)
        rnl = stampa(u"RNL"_s, f.resiNonLavorati);
    // Open by the state compared as the selection's queries compare it:
    // without regard to case.
    const bool aperta = trimBlanks(text(u"KQ01_STATO"_s)).compare(u"A"_s, Qt::CaseInsensitive) == 0;
    if (tessitura) {
        v[2] = stampa(u"MTGIAC"_s, v[0] - v[1]);
        // No difference per mill: none to total either, where a 0 under the
        // empty column would read as one worked out.
        setText(u"MtDifferenza"_s, QString());
        stampato[7] = false;
    } else if (aperta && value(u"KQ01_MT_CARICO"_s).isNull()) {
        // Held from declared metres never given: no stock and no difference
        // to show, rather than 0 less what left; nothing to the totals.
        setText(u"MTGIAC"_s, QString());
        stampato[2] = false;
        if (!pezze)
            setText(u"MtDifferenza"_s, QString());
        stampato[7] = false;
    } else if (aperta) {
        const Amount dichiarati = NullInValuta(DbValue(text(u"KQ01_MT_CARICO"_s)));
        v[2] = stampa(u"MTGIAC"_s, dichiarati - f.resiNonLavorati - v[1]);
        if (!pezze)
            v[7] = stampa(u"MtDifferenza"_s, v[2] - v[0]);
    } else {
        v[2] = stampa(u"MTGIAC"_s, pezze ? v[0] - v[1] : v[0] + rnl - v[1]);
        if (!pezze)
            setText(u"MtDifferenza"_s, u"0"_s);
    }

    // Grade columns: what is still held of each grade under "Giac.1a",
    // what was inspected under any other caption.
    const bool giacenza = !pezze && get<Label>(u"Label16"_s).caption == u"Giac.1a"_s;
    static const char *const gradi[4] = {"MTPrima", "MtSeconda", "MtTerza", "MtScarto"};
    for (size_t g = 0; g < (pezze ? 3u : 4u); ++g) {
        const Amount s = f.scelta[g];
        v[3 + g] = stampa(QString::fromLatin1(gradi[g]), giacenza ? s - f.consegnatiScelta[g] : s);
    }

    if (pezze) {
        const QString data = f.primaVisita ? f.primaVisita->toString(u"dd/MM/yy"_s) : QString();
        // Read back from its two-digit year, as it prints: only a date
        // after 2000 is shown.
        const bool mostra = !data.isEmpty() && NullInData(DbValue(data)).date().year() > 2000;
        setText(u"fDataVisita"_s, mostra ? data : QString());
        setText(u"PZRIL"_s, formatValue(DbValue(f.pezzeVisitate), u"##,##0"_s));
        setText(u"PZPrima"_s, formatValue(DbValue(f.pezzePrima), u"##,##0"_s));
        setText(u"PZSeconda"_s, formatValue(DbValue(f.pezzeSeconda), u"##,##0"_s));
        return;
    }
    for (size_t l = 0; l < m_totali.size(); ++l)
        for (size_t i = 0; i < v.size(); ++i) {
            m_totali[l][i] += v[i];
            m_stampati[l][i] = m_stampati[l][i] || stampato[i];
        }
}

void registerListe1()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"ActDispoList2"_s, [] { return std::make_unique<ActDispoList2>(); });
    reg.registerLayout(u"ActDispoListS"_s, [] { return std::make_unique<ActDispoListS>(); });
    reg.registerLayout(u"ActDispoList2B"_s, [] { return std::make_unique<ActDispoList2B>(); });
    reg.registerLayout(u"ActDispoList2T"_s, [] { return std::make_unique<ActDispoList2T>(); });
    registerListe1Consegne();
    registerListe1Produzione();
    registerListe1Fornitori();
}

} // namespace tz::reports
