#include "liste2schede.h"

#include "cornice.h"
#include "liste2seriali.h"
#include "registrazione.h"

#include "core/convert.h"
#include "core/dizionario.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/canvas/fonts.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/campioni.h"
#include "quality/clinorm.h"

#include <QDir>
#include <cmath>
#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// ---- processing sheet --------------------------------------------------------------

// The edges of the test grid: the caption column, then five result columns.
constexpr Tw kSchedaX0 = 567;
constexpr Tw kSchedaBordi[7] = {kSchedaX0, 3402, 4961, 6378, 7937, 9354, 10913};
constexpr Tw kSchedaRiga = 300;

// What the caption column of a grid row holds: captions and the work
// order's reference values, left to right.
struct SchedaPezzo {
    const char *nome;
    const char *testo; // a caption; nullptr: a value field
    Tw x, w;           // from the grid's left edge
};

struct SchedaRiga {
    const char *prove; // the KQ17 columns, 1 to 5 after the name
    std::vector<SchedaPezzo> pezzi;
    // The left of its caption cell is one with the row above's: the rule
    // between them starts at the "trama"/"catena" captions.
    bool unitaAllaPrecedente = false;
};

// Where the weft and warp captions of a pair of rows start, and their values.
constexpr Tw kSchedaTrama = 1350;
constexpr Tw kSchedaValoreTrama = 2130;

const std::vector<SchedaRiga> &schedaRighe()
{
    // Captions are as wide as their longest translation: "Trocken Reinigung
    // Bestaendig" and its Spanish take two lines of the dry-cleaning cell,
    // whose temperature stands under it, as the press test's does.
    static const std::vector<SchedaRiga> righe = {
        {"KQ17_COLORE", {{"lblc1", "Colore\\variante a campione", 0, 2410}, {"txtCColore", nullptr, 2440, 340}}},
        {"KQ17_CENTRO", {{"lblc3", "Centro\\cimossa", 0, 2800}}},
        {"KQ17_DRITTO", {{"lblc2", "Testa\\Coda", 0, 2800}}},
        {"KQ17_ALTEZZA", {{"lblc4", "Altezza riscontrata", 0, 2800}}},
        {"KQ17_PESOMTQ", {{"lblc5", "Peso al mt2", 0, 2800}}},
        {"KQ17_PESOMTL", {{"lblc6", "Peso al mtl", 0, 2800}}},
        {"KQ17_STABL", {{"lblc7", "Stabilità al lavaggio", 0, 2800}}},
        {"KQ17_LAVAGGIOT",
         {{"lblc8", "a gradi:", 0, 1000}, {"KQ01_TEST1", nullptr, 1000, 330}, {"lblc9", "trama", kSchedaTrama, 760},
          {"KQ01_TEST2", nullptr, kSchedaValoreTrama, 670}}},
        {"KQ17_LAVAGGIOC", {{"lblc10", "catena", kSchedaTrama, 760}, {"KQ01_test3", nullptr, kSchedaValoreTrama, 670}}},
        {"KQ17_SECCOT",
         {{"lblsecco", "A Secco", 0, 1310}, {"lblsecco1", "trama", kSchedaTrama, 760},
          {"KQ01_TEST13", nullptr, kSchedaValoreTrama, 670}}},
        {"KQ17_SECCOC",
         {{"KQ01_TEST12", nullptr, 0, 1250}, {"lblsecco2", "catena", kSchedaTrama, 760},
          {"KQ01_test14", nullptr, kSchedaValoreTrama, 670}},
         true},
        {"KQ17_STABS", {{"lblc11", "Stabilità allo stiro", 0, 2800}}},
        {"KQ17_STIROT",
         {{"lblc12", "n. punti:", 0, 1000}, {"KQ01_TEST4", nullptr, 1000, 330}, {"lblc13", "trama", kSchedaTrama, 760},
          {"KQ01_TEST5", nullptr, kSchedaValoreTrama, 670}}},
        {"KQ17_STIROC", {{"lblc14", "catena", kSchedaTrama, 760}, {"KQ01_TEST6", nullptr, kSchedaValoreTrama, 670}}},
        {"KQ17_HOFF", {{"lblc15", "Stabilità alla pressa", 0, 2800}}},
        {"KQ17_HOFFMANT",
         {{"KQ01_TEST7", nullptr, 0, 1250}, {"lblc16", "trama", kSchedaTrama, 760},
          {"KQ01_TEST8", nullptr, kSchedaValoreTrama, 670}}},
        {"KQ17_HOFFMANC", {{"lblc17", "catena", kSchedaTrama, 760}, {"KQ01_TEST9", nullptr, kSchedaValoreTrama, 670}}},
        {"KQ17_SPRAY",
         {{"lblc18", "Spray test", 0, 1000}, {"KQ01_TEST10", nullptr, 1000, 1000}, {"lblc19", "ISO", 2050, 700}}},
        {"KQ17_SFREGA", {{"lblc20", "Sfregamento", 0, 1900}, {"KQ01_TEST11", nullptr, 1950, 850}}},
        {"KQ17_SFREGS", {{"lblc21", "secco", 0, 2800}}},
        {"KQ17_SFREGU", {{"lblc22", "umido", 0, 2800}}},
        {"KQ17_SOLIDITAb", {{"lblc23", "Solidità", 0, 1900}, {"txtsoli", nullptr, 1950, 850}}},
        {"KQ17_SOLIDITA", {}},
    };
    return righe;
}

// The header block: caption, then its value fields (name, column), left
// and right column.
struct SchedaVoce {
    const char *didascalia;
    const char *testo;
    std::vector<std::pair<const char *, const char *>> valori;
};

// The captions translated at every sheet: the title, those ending in a
// colon, then the grid's.
const char *const kSchedaDuePunti[] = {"lbl1", "lbl2",  "lbl3",  "lbl4",  "lbl5",  "lbl6",  "lbl7", "lbl8",
                                       "lbl9", "lbl10", "lbl11", "lbl12", "lbl13", "lbl14", "lbl15"};
const char *const kSchedaGriglia[] = {"lblc1",  "lblc2",  "lblc3",  "lblc4",  "lblc5",    "lblc6",     "lblc7",
                                      "lblc8",  "lblc9",  "lblc10", "lblc11", "lblc12",   "lblc13",    "lblc14",
                                      "lblc15", "lblc16", "lblc17", "lblc18", "lblc19",   "lblc20",    "lblc21",
                                      "lblc22", "lblc23", "lblc24", "lblsecco", "lblsecco1", "lblsecco2"};

[[noreturn]] void schedaFallita(const QString &cosa, const QString &dispo)
{
    throw std::runtime_error(("Errore nella lettura " + cosa + " della disposizione " + dispo).toStdString());
}

// A single value of a look-up, as text; the run stops when it fails.
QString schedaValore(const QString &sql, const Params &params, const QString &connection, const QString &cosa,
                     const QString &dispo)
{
    const std::optional<DbValue> v = RitornoChecked(sql, params, connection);
    if (!v)
        schedaFallita(cosa, dispo);
    return NullInTesto(*v);
}

// ---- technical sheet -----------------------------------------------------------------

// A value of the technical sheet: its field (named after the article
// sheet's column), where, and what it shows in each profile: a column, or,
// for the work orders, the text "-" (nullptr) or nothing bound ("").
struct RaveltonValore {
    const char *nome;
    TwRect r;
    const char *dispo;
};

struct RaveltonDidascalia {
    const char *nome;
    const char *testo;
    TwRect r;
};

} // namespace

// ---- ActSchedaLav ------------------------------------------------------------------------

int ActSchedaLav::colonnaLingua(const QString &lingua)
{
    // The column is rounded, not the number: "0,5" is column 2.
    const Amount n = NullInValuta(DbValue(lingua)) + Amount(1);
    const int64_t colonna = n.round(0).wholePart();
    return colonna >= LinguaItaliano && colonna <= LinguaSpagnolo ? int(colonna) : int(LinguaItaliano);
}

ActSchedaLav::ActSchedaLav()
{
    caption = u"Scheda di Lavorazione"_s;
    page.bottomMargin = 500; // the sheet inside the frame
    const Tw destra = kSchedaBordi[6];
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 0);
    // The language number, set by the opener: no column of the rows
    // overwrites it.
    Field &lingua = ph.addField(u"txtLINGUA"_s, {kSchedaX0, 0, 600, 0});
    lingua.visible = false;
    lingua.setText(u"0"_s);
    ph.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa()); };

    Section &g = addGroupHeader(u"GroupDispo"_s, u"KQ01_COD_NUMERO_KQ02"_s, 15420);
    Label &titolo = g.addLabel(u"lblTitolo"_s, {kSchedaX0, 700, destra - kSchedaX0, 360}, u"Scheda di Lavorazione"_s);
    titolo.font.size = 12;
    titolo.font.bold = true;
    titolo.align = Align::Center;
    g.addLine(u"LineTitolo"_s, kSchedaX0, 1100, destra, 1100);

    // Hidden: the customer (twice, for the two look-ups) and the double
    // inspection flag.
    for (const auto &[nome, colonna] : {std::pair{"FCLiente", "KQ01_CLIENTE"}, std::pair{"Field324", "KQ01_CLIENTE"},
                                        std::pair{"FDoppia", "KQ01_DOPPIA"}}) {
        Field &f = g.addField(QString::fromLatin1(nome), {destra - 1000, 0, 1000, 240}, QString::fromLatin1(colonna));
        f.visible = false;
    }

    const auto voce = [&](Tw xDidascalia, Tw xValore, Tw y, const char *nome, const char *testo, bool campo,
                          const std::vector<std::tuple<const char *, const char *, Tw>> &valori) {
        const TwRect r{xDidascalia, y, xValore - xDidascalia - 60, kSchedaRiga - 40};
        Control *c = nullptr;
        if (campo) {
            // A field that serves as a caption: no column, its text stays.
            Field &f = g.addField(QString::fromLatin1(nome), r);
            f.setText(QString::fromUtf8(testo));
            f.canGrow = false;
            c = &f;
        } else {
            c = &g.addLabel(QString::fromLatin1(nome), r, QString::fromUtf8(testo));
        }
        c->font.bold = true;
        Tw x = xValore;
        for (const auto &[nomeValore, colonna, w] : valori) {
            Field &f = g.addField(QString::fromLatin1(nomeValore), {x, y, w, kSchedaRiga - 40},
                                  QString::fromLatin1(colonna));
            if (QByteArray(colonna) == "KQ01_MT_CARICO")
                f.outputFormat = u"#,##0.00"_s;
            f.canGrow = false;
            x += w + 60;
        }
    };
    // The captions as wide as their longest translation ("PESO AL METRO
    // LINEAL:", "ZU SCHAUENDE SEITE:"), the values after them.
    const Tw y0 = 1250, xs = kSchedaX0, xvs = 3200, xd = 6400, xvd = 8800;
    const Tw valoreSx = xd - 60 - xvs, valoreDx = destra - xvd;
    const auto y = [](int riga) { return y0 + riga * kSchedaRiga; };
    voce(xs, xvs, y(0), "lbl1", "CLIENTE:", false, {{"Field177", "KQ01_CODDES", valoreSx}});
    {
        Field &r2 = g.addField(u"RagSoc2"_s, {xvs, y(1), valoreSx, kSchedaRiga - 40});
        r2.visible = false;
        r2.canGrow = false;
    }
    voce(xs, xvs, y(2), "lbl2", "FORNITORE:", false, {{"Field162", "KQ01_FORNITORE", valoreSx}});
    g.addField(u"Field340"_s, {xvs, y(3), valoreSx, kSchedaRiga - 40}, u"KQ01_FORNITORE2"_s).canGrow = false;
    voce(xs, xvs, y(4), "lbl3", "ARTICOLO:", false, {{"Field49", "KQ01_ARTICOLO", valoreSx}});
    voce(xs, xvs, y(5), "lbl4", "ALTEZZA:", false, {{"Field182", "KQ01_ALTEZZAUT", 900}, {"Field80", "KQ01_ALTEZZA", 900}});
    voce(xs, xvs, y(6), "lbl5", "PESO AL MTL:", false, {{"Field194", "KQ01_PESOMTL", 1500}});
    voce(xs, xvs, y(7), "lbl6", "DISEGNO:", false, {{"Field178", "KQ01_DISEGNO", valoreSx}});
    voce(xs, xvs, y(8), "lbl7", "VARIANTE:", false, {{"Field50", "KQ01_COLORE", valoreSx}});
    voce(xs, xvs, y(9), "lbl8", "BAGNO:", false, {{"Field19", "KQ01_BAGNO", valoreSx}});
    voce(xs, xvs, y(10), "lbl9", "COMPOSIZIONE:", false, {{"Field181", "KQ01_COMPOSIZ", destra - xvs}});
    voce(xd, xvd, y(0), "lbl11", "DISPOSIZIONE:", false, {{"Field176", "KQ01_COD_NUMERO_KQ02", 1500}});
    voce(xd, xvd, y(1), "lbl12", "DATA:", false, {{"Field197", "KQ01_DATA", 1500}});
    voce(xd, xvd, y(2), "lbl10", "DATA C:", false, {{"Field195", "KQ01_CONSEGNA", 1500}});
    g.addLabel(u"Label11"_s, {xvd + 1560, y(2), 300, kSchedaRiga - 40}, u"R"_s).font.bold = true;
    voce(xd, xvd, y(3), "lbl13", "MT:", false, {{"Field196", "KQ01_MT_CARICO", 1500}});
    voce(xd, xvd, y(4), "lbl14", "ORDINE:", false, {{"Field198", "KQ01_ORDINE", valoreDx}});
    voce(xd, xvd, y(5), "lbl15", "Lato controllo:", true, {{"Field200", "KQ01_FINISSAG", valoreDx}});
    voce(xd, xvd, y(6), "Label15", "PEZZE:", false, {{"Field341", "KQ01_PEZZETOT", 1500}});
    voce(xd, xvd, y(7), "Label12", "ART.CLIENTE:", false, {{"Field336", "KQ01_CLI_ARTIC", valoreDx}});
    voce(xd, xvd, y(8), "Label13", "DISEGNO CLI:", false, {{"Field338", "KQ01_DISCLI", valoreDx}});
    voce(xd, xvd, y(9), "Label14", "VARIANTE CLI:", false, {{"Field339", "KQ01_COLOCLI", valoreDx}});

    // The test grid: the titles of the five tests, then a row per result.
    const Tw yGriglia = 4700;
    const FontSpec grigliaFont{u"Arial"_s, 7};
    for (int k = 0; k < 5; ++k) {
        Field &t = g.addField(u"KQ17_TITOLO"_s + QString::number(k + 1),
                              {kSchedaBordi[k + 1] + 40, yGriglia + 30, kSchedaBordi[k + 2] - kSchedaBordi[k + 1] - 80,
                               kSchedaRiga - 60},
                              u"KQ17_TITOLO"_s + QString::number(k + 1));
        t.font = grigliaFont;
        t.font.bold = true;
        t.align = Align::Center;
        t.canGrow = false;
    }
    const auto &righe = schedaRighe();
    for (size_t i = 0; i < righe.size(); ++i) {
        const SchedaRiga &riga = righe[i];
        const Tw yr = yGriglia + Tw(i + 1) * kSchedaRiga;
        for (const SchedaPezzo &p : riga.pezzi) {
            const TwRect r{kSchedaX0 + 40 + p.x, yr + 30, p.w, kSchedaRiga - 60};
            Control *c = nullptr;
            if (p.testo) {
                c = &g.addLabel(QString::fromLatin1(p.nome), r, QString::fromUtf8(p.testo));
            } else {
                // The two values of the article sheet are looked up, not bound.
                const QString nome = QString::fromLatin1(p.nome);
                const bool cercato = nome == u"txtCColore"_s || nome == u"txtsoli"_s;
                Field &f = g.addField(nome, r, cercato ? QString() : nome);
                f.canGrow = false;
                c = &f;
            }
            c->font = grigliaFont;
        }
        if (QByteArray(riga.prove) == "KQ17_COLORE") {
            Shape &s = g.add<Shape>(u"Shape2"_s, {kSchedaX0 + 40 + 2420, yr + 20, 380, kSchedaRiga - 40});
            s.type = Shape::Type::Rectangle;
            get<Field>(u"txtCColore"_s).align = Align::Center;
        }
        for (int k = 0; k < 5; ++k) {
            const QString colonna = QString::fromLatin1(riga.prove) + QString::number(k + 1);
            Field &f = g.addField(colonna,
                                  {kSchedaBordi[k + 1] + 40, yr + 30, kSchedaBordi[k + 2] - kSchedaBordi[k + 1] - 80,
                                   kSchedaRiga - 60},
                                  colonna);
            f.font = grigliaFont;
            f.align = Align::Center;
            f.canGrow = false;
        }
    }
    // The dry-cleaning caption may take two lines of its cell.
    {
        Label &secco = get<Label>(u"lblsecco"_s);
        secco.rect.top -= 20;
        secco.rect.height = kSchedaRiga - 20;
    }
    const Tw fineGriglia = yGriglia + Tw(righe.size() + 1) * kSchedaRiga;
    for (size_t i = 0; i <= righe.size() + 1; ++i) {
        const Tw yl = yGriglia + Tw(i) * kSchedaRiga;
        // Line i tops row i - 1 of the results.
        const bool unita = i >= 1 && i - 1 < righe.size() && righe[i - 1].unitaAllaPrecedente;
        g.addLine(u"LineaRiga"_s + QString::number(i), unita ? kSchedaX0 + kSchedaTrama : kSchedaX0, yl, destra, yl);
    }
    for (int k = 0; k < 7; ++k)
        g.addLine(u"LineaColonna"_s + QString::number(k), kSchedaBordi[k], yGriglia, kSchedaBordi[k], fineGriglia);

    const Tw yNote = fineGriglia + 200;
    Label &note = g.addLabel(u"lblc24"_s, {kSchedaX0, yNote, 1100, kSchedaRiga - 40}, u"NOTE:"_s);
    note.font.bold = true;
    Field &noteInt = g.addField(u"Field199"_s, {1700, yNote, 9071, 638}, u"KQ01_NOTEINT"_s);
    noteInt.canGrow = false;

    g.onFormat = [this] { articolo(); };
    g.onBeforePrint = [this] { prepara(); };

    addSection(SectionKind::Detail, u"Detail"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 0);
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);

    // The captions as laid out: every sheet translates from these.
    m_originali.append({u"lblTitolo"_s, titolo.caption});
    for (const char *n : kSchedaDuePunti)
        m_originali.append({QString::fromLatin1(n), text(QString::fromLatin1(n))});
    for (const char *n : kSchedaGriglia)
        m_originali.append({QString::fromLatin1(n), text(QString::fromLatin1(n))});
}

void ActSchedaLav::articolo()
{
    const QString dispo = text(u"Field176"_s);
    // By the article sheet's description, which is what the work order
    // keeps: as typed and with the one blank after it an importer may
    // leave on the work order's article. A customer keeping two sheets
    // whose descriptions differ only by that blank has two sheets: the work
    // order takes the one of its own spelling, the other only while its own
    // has none.
    const QString salvato = codiceDellaChiave(testoComeSalvato(value(u"KQ01_ARTICOLO"_s)));
    const QString articolo = trimBlanks(salvato);
    // A work order that names no customer has no sheet: those kept under
    // code 0 are nobody's, as the test form and the samples read them.
    const int64_t cliente = codiceDelCliente(text(u"Field324"_s));
    if (cliente <= 0) {
        setText(u"txtCColore"_s, QString());
        setText(u"txtsoli"_s, QString());
        return;
    }
    const Params p{Amount(static_cast<long long>(cliente)), articolo, articolo + u' ', salvato, salvato};
    const QString dove = u" FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = ? AND KQ13_DESCRIZIONE IN (?, ?) AND "_s
                         + soloLaGrafiaPropria(u"KQ13_ARTICOLI"_s, u"KQ13_DESCRIZIONE"_s, u"?"_s, u"KQ13_CODCLI"_s);
    const QString conn = dataControl.connectionString;
    const QString colore =
        schedaValore(u"SELECT KQ13_CCOLORE AS Ritorno"_s + dove, p, conn, u"della scheda articolo"_s, dispo);
    setText(u"txtCColore"_s, colore);
    const QString soli =
        schedaValore(u"SELECT KQ13_SOLI AS Ritorno"_s + dove, p, conn, u"della scheda articolo"_s, dispo);
    setText(u"txtsoli"_s, soli);
}

void ActSchedaLav::prepara()
{
    const QString dispo = text(u"Field176"_s);
    const QString conn = dataControl.connectionString;
    Field &ragSoc2 = get<Field>(u"RagSoc2"_s);
    // A zerirad.ini that cannot be read is no workplace without the key:
    // the sheet would go out without the name line it may ask for.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        throw std::runtime_error("impossibile leggere " + QDir::toNativeSeparators(pathZeriradIni()).toStdString());
    if (zerirad.value(u"Varie"_s, u"Dorva"_s) == u"P"_s) {
        ragSoc2.visible = true;
        const qint64 cliente = NullInValuta(DbValue(trimBlanks(text(u"FCLiente"_s)))).wholePart();
        ragSoc2.setText(schedaValore(u"SELECT CG16_RAGSOANAG2 AS Ritorno FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN "
                                     "ON CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? "
                                     "AND CG44_CLIFOR = ?"_s,
                                     {int(globals().CodiceDitta), cliente}, conn, u"del cliente"_s, dispo));
    } else {
        ragSoc2.visible = false;
    }

    // The language is settled once, at the first sheet: a negative number
    // asks for that work order's own, and every sheet of the run keeps it.
    if (NullInValuta(DbValue(text(u"txtLINGUA"_s))) < Amount(0))
        setText(u"txtLINGUA"_s, schedaValore(u"SELECT KQ01_LINGUA2 AS Ritorno FROM KQ01_SCHEDE "
                                             "WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                             {dispo}, conn, u"della lingua"_s, dispo));
    const auto colonna = int16_t(colonnaLingua(text(u"txtLINGUA"_s)));

    for (const auto &[nome, originale] : std::as_const(m_originali)) {
        QString t;
        if (nome == u"lblTitolo"_s)
            t = Traduci(colonna, originale);
        else if (originale.endsWith(u':') && nome.startsWith(u"lbl"_s) && !nome.startsWith(u"lblc"_s))
            t = Traduci(colonna, originale.chopped(1)) + u':';
        else
            t = Traduci(colonna, originale);
        setText(nome, t.toUpper());
    }
    // The dry-cleaning caption takes its cell's two lines, in smaller type,
    // when the language's does not fit on one.
    Label &secco = get<Label>(u"lblsecco"_s);
    secco.font.size = 7;
    if (draw::textWidth(secco.font, secco.caption) > double(secco.rect.width))
        secco.font.size = 6;

    if (text(u"FDoppia"_s) == u"D"_s)
        setText(u"Field199"_s, Traduci(colonna, u"CONTROLLO FRONTE-RETRO"_s) + u'\r' + text(u"Field199"_s));
}

std::optional<Document> documentoSchedaLav(const QString &connection, const QString &sql, const Params &params,
                                           const QString &lingua, QString *errore)
{
    ActSchedaLav l;
    l.dataControl.connectionString = connection;
    l.dataControl.source = sql;
    l.dataControl.params = params;
    l.setText(u"txtLINGUA"_s, lingua);
    const RunResult r = l.run();
    if (!r.ok) {
        if (errore)
            *errore = r.error;
        return std::nullopt;
    }
    return l.document();
}

// ---- technical sheets ----------------------------------------------------------------------

ActRaveltonFamiglia::ActRaveltonFamiglia(ProfiloRavelton profilo) : m_profilo(profilo)
{
    const bool dispo = profilo == ProfiloRavelton::Dispo;
    caption = u"Scheda Tecnica"_s;
    page.bottomMargin = 500;
    codiceStampa = CodiceStampa::alCaricamento();

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 0);
    Section &d = addSection(SectionKind::Detail, u"Detail"_s, 11715);
    const Tw x0 = 567;
    d.add<Picture>(u"Image1"_s, {x0, 700, 5386, 1417});
    Field &codCli = d.addField(u"KQ13_CODCLI"_s, {9000, 700, 1500, 280}, u"KQ13_CODCLI"_s);
    codCli.visible = false;
    for (const char *n : {"lblLingua", "lblwhere"})
        d.addLabel(QString::fromLatin1(n), {6500, 700, 1000, 280}, QString()).visible = false;
    d.addField(u"TotaleBonificoDispo"_s, {7600, 700, 1000, 280}).visible = false;

    const Tw h = 280;
    const auto r = [h](Tw x, Tw y, Tw w) { return TwRect{x, y, w, h}; };
    const RaveltonDidascalia didascalie[] = {
        {"lblData", "Data:", r(x0, 2500, 800)},
        {"lblCliente", "Cliente:", r(4000, 2500, 900)},
        {"lblArticolo", "Articolo", r(x0, 3100, 1800)},
        {"lblDisegno", "Disegno", r(x0, 3700, 1800)},
        {"lblVariante", "Variante", r(4300, 3700, 1000)},
        {"lblVarCli", "Var.Cli.", r(7200, 3700, 900)},
        {"lblBagno", "Bagno", r(x0, 4300, 1800)},
        {"lblComposizione", "Composizione", r(x0, 4900, 1800)},
        {"lblAltTot", "Altezza Totale", r(x0, 5500, 1800)},
        {"lblAltUti", "Altezza Utile", r(3400, 5500, 1400)},
        {"lblAltMinMax", "Altezza Min/Max", r(6000, 5500, 1700)},
        {"lblPesoMtl", "Peso MTL", r(x0, 6100, 1800)},
        {"lblPesoMtq", "Peso MTQ", r(x0, 6700, 1800)},
        {"lblPesoMinMax", "Peso MTQ Min/Max", r(4300, 6700, 1900)},
        {"lblLavaggio", "Stabilità al lavaggio a gradi", r(x0, 7300, 2800)},
        {"lblLavTrama", "Tolleranza      Trama", r(4500, 7300, 1950)},
        {"lblLavCatena", "Catena", r(7500, 7300, 800)},
        {"lblPressa", "Stabilità alla pressa Hoffman", r(x0, 7900, 2800)},
        {"lblPresTrama", "Tolleranza      Trama", r(4500, 7900, 1950)},
        {"lblPresCatena", "Catena", r(7500, 7900, 800)},
        {"lblNote", "Note", r(x0, 8500, 1800)},
    };
    for (const RaveltonDidascalia &c : didascalie)
        d.addLabel(QString::fromLatin1(c.nome), c.r, QString::fromUtf8(c.testo)).font.size = 10;
    if (dispo)
        d.addLabel(u"lblCampione"_s, r(7200, 4300, 1000), u"Campione"_s).font.size = 10;

    const RaveltonValore valori[] = {
        {"txtdata", r(x0 + 800, 2500, 1500), ""},
        {"intesta", r(4900, 2500, 6000), "KQ01_CODDES"},
        {"KQ13_CODART", r(2400, 3100, 2500), "KQ01_ARTICOLO"},
        {"Field147", r(5000, 3100, 5900), "KQ13_DESCRIZIONE"},
        {"KQ13_DISEGNO", r(2400, 3700, 1800), "KQ01_DISEGNO"},
        {"KQ13_VARIANTE", r(5300, 3700, 1800), "KQ01_COLORE"},
        {"KQ13_ARTCLI", r(8100, 3700, 2800), "KQ01_COLOCLI"},
        {"KQ13_BAGNO", r(2400, 4300, 1800), "KQ01_BAGNO"},
        {"KQ13_COMPOS", r(2400, 4900, 9000), "KQ01_COMPOSIZ"},
        {"KQ13_ALTTOT", r(2400, 5500, 900), "KQ01_ALTEZZA"},
        {"KQ13_ALTUTI", r(4900, 5500, 1000), "KQ01_ALTEZZAUT"},
        {"KQ13_ALTMINMAX", r(7700, 5500, 1500), "KQ01_ALTMINMAX"},
        {"KQ13_MTL", r(2400, 6100, 1500), "KQ01_PESOMTL"},
        {"KQ13_MTQ", r(2400, 6700, 1500), "KQ01_PESOMTQ"},
        {"KQ13_test15", r(6200, 6700, 1500), "KQ01_PESMINMAX"},
        {"KQ13_test1", r(3400, 7300, 1000), "KQ01_TXT2"},
        {"KQ13_test2", r(6500, 7300, 900), nullptr},
        {"KQ13_test3", r(8400, 7300, 900), nullptr},
        {"KQ13_test7", r(3400, 7900, 1000), nullptr},
        {"KQ13_test8", r(6500, 7900, 900), nullptr},
        {"KQ13_test9", r(8400, 7900, 900), nullptr},
        {"KQ13_notezerirad", {x0, 8800, 9850, 1205}, nullptr},
    };
    for (const RaveltonValore &v : valori) {
        const QString nome = QString::fromLatin1(v.nome);
        QString colonna = nome;
        if (nome == u"txtdata"_s || (!dispo && nome == u"intesta"_s))
            colonna.clear(); // written by the handlers
        else if (dispo)
            colonna = v.dispo ? QString::fromLatin1(v.dispo) : QString();
        Field &f = d.addField(nome, v.r, colonna);
        f.font.size = 10;
        f.font.bold = true;
        f.canGrow = false;
        // What the work orders have no column for keeps the design's dash.
        if (dispo && !v.dispo)
            f.setText(u"-"_s);
    }
    if (dispo) {
        // A little to the right of the others: "Campione" is wider than
        // the captions above it.
        Field &c = d.addField(u"FldCampione"_s, r(8200, 4300, 2700));
        c.font.size = 10;
        c.font.bold = true;
        d.addField(u"fKQ01_CLIENTE"_s, r(9000, 1000, 1500), u"KQ01_CLIENTE"_s).visible = false;
    }
    const Tw destra = 11340;
    for (const Tw yl : {2300, 3000, 5400, 7200, 8400})
        d.addLine(u"LineaBlocco"_s + QString::number(yl), x0, yl, destra, yl);

    ph.onFormat = [this] {
        auto &logo = get<Picture>(u"Image1"_s);
        // Without the mill's logo the sheet prints with the space left empty.
        logo.clear();
        logo.load(QDir(programFolder()).filePath(u"logo.jpg"_s));
        intestazione();
        disegnaCornice(*this, testoCodiceStampa(testoPiedeStampa(), codiceStampa.stampaCodice,
                                                codiceStampa.voceSelezionata));
    };
    ph.onBeforePrint = [this] { intestazione(); };
    // The code in the side text as the settings ask for it, or no sheet.
    onReportStart = [this] { codiceStampa.letturaNonRiuscita(); };
    d.onFormat = [this] {
        const QString conn = dataControl.connectionString;
        if (m_profilo == ProfiloRavelton::Articolo) {
            const qint64 sottoconto = NullInValuta(DbValue(trimBlanks(text(u"KQ13_CODCLI"_s)))).wholePart();
            const std::optional<DbValue> v = RitornoChecked(
                u"SELECT ANAA0000.RagSocCognome AS Ritorno FROM CLIA0000 INNER JOIN ANAA0000 "
                "ON CLIA0000.CodAnagrafico = ANAA0000.CodAnagrafico WHERE CLIA0000.Entita = ? AND CLIA0000.Sottoc = ?"_s,
                {int(globals().CodiceDitta), sottoconto}, conn);
            if (!v)
                throw std::runtime_error(
                    ("Errore nella lettura del nome del cliente " + QString::number(sottoconto)).toStdString());
            setText(u"intesta"_s, NullInTesto(*v));
        } else {
            // A sample that cannot be read stops the sheet: printed empty
            // it would pass for an article without one.
            bool illeggibile = false;
            setText(u"FldCampione"_s,
                    CampioneArticolo(trimBlanks(text(u"fKQ01_CLIENTE"_s)), trimBlanks(text(u"KQ13_CODART"_s)),
                                     trimBlanks(text(u"KQ13_DISEGNO"_s)), trimBlanks(text(u"KQ13_VARIANTE"_s)), conn,
                                     &illeggibile));
            if (illeggibile)
                throw std::runtime_error(("Errore nella lettura del campione della disposizione "
                                          + NullInTesto(value(u"KQ01_COD_NUMERO_KQ02"_s)))
                                             .toStdString());
        }
    };
    aggiungiPiePaginaElenco(addSection(SectionKind::PageFooter, u"PageFooter"_s, 915), x0, destra);
}

void ActRaveltonFamiglia::intestazione()
{
    setText(u"txtdata"_s, now().toString(u"dd/MM/yyyy"_s));
}

// ---- summary work sheets -------------------------------------------------------------------

ActSchedaVelkaFamiglia::ActSchedaVelkaFamiglia(ProfiloVelka profilo)
{
    const bool conDispo = profilo == ProfiloVelka::ConDispo;
    caption = u"Scheda lavorazione sintetica"_s;
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 0);
    Field &lingua = ph.addField(u"txtLINGUA"_s, {567, 0, 600, 0}, u"KQ01_LINGUA3"_s);
    lingua.visible = false;
    ph.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa()); };

    Section &g = addGroupHeader(u"GroupDispo"_s, u"KQ01_COD_NUMERO_KQ02"_s, 15600);
    struct Riga {
        const char *didascalia, *colonna;
        Tw sintetica, dispo; // top in each profile; -1: not there
        Tw larghezza = 5000;
    };
    const Riga righe[] = {
        {"DISPO:", "KQ01_COD_NUMERO_KQ02", -1, 567},
        {"NUMERO BOLLA:", "KQ01_BOLLAN", 1559, 992},
        {"DATA BOLLA:", "KQ01_BOLLAD", 1984, 1417},
        {"CLIENTE:", "KQ01_CODDES", 2693, 2126},
        {"ARTICOLO:", "KQ01_ARTICOLO", 3118, 2551, 7937},
        {"DISEGNO:", "KQ01_DISEGNO", 3543, 2976},
        {"VARIANTE:", "KQ01_COLORE", 3969, 3402},
        {"FORNITORE:", "KQ01_FORNITORE", 4677, 4110},
        {"ARTICOLO:", "KQ01_CLI_ARTIC", 5102, -1, 7937},
        {"DISEGNO:", "KQ01_DISCLI", 5528, -1},
        {"VARIANTE:", "KQ01_COLOCLI", 5953, -1},
        {"BAGNO:", "KQ01_BAGNO", 6520, 4535},
    };
    int n = 0;
    for (const Riga &r : righe) {
        const Tw top = conDispo ? r.dispo : r.sintetica;
        if (top < 0)
            continue;
        ++n;
        // "NUMERO BOLLA:" in bold takes 1700 twips: the values stand after it.
        Label &l = g.addLabel(u"Label"_s + QString::number(n), {567, top, 1720, 300}, QString::fromLatin1(r.didascalia));
        l.font.bold = true;
        Field &f = g.addField(QString::fromLatin1(r.colonna), {2340, top, r.larghezza, 300},
                              QString::fromLatin1(r.colonna));
        f.font.size = 10;
        f.canGrow = false;
    }
    g.addField(u"fKQ01_CLIENTE"_s, {9000, 567, 1500, 300}, u"KQ01_CLIENTE"_s).visible = false;
    addSection(SectionKind::Detail, u"Detail"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 0);
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 30);
}

// ---- registration ----------------------------------------------------------------------------

void registerListe2Schema()
{
    SchemaRegistry &registry = SchemaRegistry::instance();
    registry.addColumns(u"KQ13_ARTICOLI"_s,
                        {textCol(u"KQ13_SOLI"_s, 50, u"fastness required by the article sheet"_s),
                         textCol(u"KQ13_TEST15"_s, 50, u"weight per square metre, minimum and maximum"_s)});
    // The test sheet of a work order: the titles of its five tests and a
    // result of each test per step.
    QList<ColumnDef> prove;
    for (int k = 1; k <= 5; ++k)
        prove << textCol(u"KQ17_TITOLO"_s + QString::number(k), 50, u"title of the test"_s);
    for (const SchedaRiga &r : schedaRighe())
        for (int k = 1; k <= 5; ++k)
            prove << textCol(QString::fromLatin1(r.prove) + QString::number(k), 50,
                             u"result of the step; empty = not done"_s);
    registry.addColumns(u"KQ17_TABPROVE"_s, prove);
}

namespace {

// The processing sheet for the work-order form: shown, or written as PDF.
bool schedaLavDaGestione(const QString &sql, const Params &params, const QStringList &args)
{
    const bool pdf = args.value(0).trimmed().compare(u"PDF"_s, Qt::CaseInsensitive) == 0;
    ActSchedaLav l;
    l.dataControl.connectionString = mainConnection();
    l.dataControl.source = sql;
    l.dataControl.params = params;
    // The PDF copy goes to the customer: in the work order's language too.
    l.setText(u"txtLINGUA"_s, pdf ? u"-1"_s : args.value(1, u"-1"_s));
    RunResult r;
    QString errore;
    if (pdf) {
        r = l.run();
        if (r.ok && !launcherOutput().pdf(l.document(), args.value(1), &errore)) {
            r.ok = false;
            r.error = errore;
        }
    } else {
        r = runAndPreview(l, launcherOutput());
    }
    if (!r.ok)
        msgBox(u"Errore nella stampa della scheda di lavorazione ("_s + r.error + u')', Buttons::Ok, Icon::Critical,
               u"Errore"_s);
    return r.ok;
}

} // namespace

void registerListe2()
{
    registerListe2Schema();
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"ActSchedaLav"_s, [] { return std::make_unique<ActSchedaLav>(); });
    reg.registerLayout(u"actRavelton"_s, [] { return std::make_unique<ActRavelton>(); });
    reg.registerLayout(u"actRaveltonDaDispo"_s, [] { return std::make_unique<ActRaveltonDaDispo>(); });
    reg.registerLayout(u"ActSchedaVelka"_s, [] { return std::make_unique<ActSchedaVelka>(); });
    reg.registerLayout(u"ActSchedaVelkaDispo"_s, [] { return std::make_unique<ActSchedaVelkaDispo>(); });
    reg.registerLayout(u"ActMATNA"_s, [] { return std::make_unique<ActMATNA>(); });
    reg.registerLayout(u"ActStGravl"_s, [] { return std::make_unique<ActStGravl>(); });
    reg.registerQueryJob(u"ActSchedaLav"_s, &schedaLavDaGestione);
}

} // namespace tz::reports
