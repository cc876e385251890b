/*
 * Builds the one-sheet record of a work order, prints it for a given number, and registers this
 * layout together with those of the other list headers included here. The constructor draws the
 * whole sheet in a group header keyed on the work order, and a handler on that header fills in
 * what depends on the row: the sample and the packaging line. A print requested from the warehouse
 * list goes through the registered job to dispoGestStampa and then to runSchedaDispo, and its
 * success travels back the same way.
 */
#include "liste3scheda.h"

#include "cornice.h"
#include "elenco.h"
#include "liste3etichette.h"
#include "liste3pezze.h"
#include "liste3prenotazioni.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "quality/campioni.h"
#include "registrazione.h"

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const FontSpec dispoGestDidascalia{u"Arial"_s, 9, true};
const FontSpec dispoGestValore{u"Arial"_s, 10};

constexpr Tw kDispoGestSinistra = 800;
constexpr Tw kDispoGestDestra = 11100;
constexpr Tw kDispoGestValoreSx = 3000;  // values of the left column
constexpr Tw kDispoGestDidDx = 6400;     // captions of the right column
constexpr Tw kDispoGestValoreDx = 8100;  // values of the right column

Label &dispoGestEtichetta(Section &s, const QString &nome, Tw x, Tw y, Tw w, const QString &testo)
{
    Label &l = s.addLabel(nome, {x, y, w, 260}, testo);
    l.font = dispoGestDidascalia;
    l.wordWrap = false;
    return l;
}

Field &dispoGestCampo(Section &s, const QString &nome, Tw x, Tw y, Tw w, const QString &dato, const QString &formato = {})
{
    Field &f = s.addField(nome, {x, y, w, 260}, dato, formato);
    f.font = dispoGestValore;
    return f;
}

// A caption and its value on one line of the left or the right column.
Field &dispoGestVoce(Section &s, bool destra, Tw y, const QString &testo, const QString &campo, const QString &formato = {},
                  const QString &nome = {})
{
    // The field is named after its column unless a name is given, which an entry without a column
    // needs. On the left the caption runs from 800 to 2940 and the value from 3000 to 6300; on the
    // right they run from 6400 to 8040 and from 8100 to 11100.
    const QString n = nome.isEmpty() ? campo : nome;
    const Tw xd = destra ? kDispoGestDidDx : kDispoGestSinistra;
    const Tw xv = destra ? kDispoGestValoreDx : kDispoGestValoreSx;
    dispoGestEtichetta(s, u"lbl"_s + n, xd, y, xv - xd - 60, testo);
    return dispoGestCampo(s, n, xv, y, (destra ? kDispoGestDestra : kDispoGestDidDx - 100) - xv, campo, formato);
}

void dispoGestRiga(Section &s, int n, Tw y)
{
    s.addLine(u"LineBanda"_s + QString::number(n), kDispoGestSinistra, y, kDispoGestDestra, y);
}

bool dispoGestStampa(const QString &numero)
{
    // A failure is shown to the operator here and also returned, because the caller uses the
    // result to decide whether the work order may be marked as printed.
    const RunResult r = runSchedaDispo(launcherOutput(), mainConnection(), numero);
    if (!r.ok)
        msgBox(u"Errore nella stampa della scheda disposizione. ("_s + r.error + u')', Buttons::Ok, Icon::Critical,
               u"Errore"_s);
    return r.ok;
}

} // namespace

bool confezioneGessaro(const QString &nomeCliente)
{
    // Only the first seven characters count, in either letter case, so whatever follows them in
    // the name is ignored. The cut comes before the trim: a name with a leading blank loses its
    // seventh letter and does not match.
    return trimBlanks((nomeCliente + QString(11, u' ')).left(7)).toUpper() == u"GESSARO"_s;
}

ActDispoGest::ActDispoGest()
{
    caption = u"Scheda Anagrafica Disposizione"_s;
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 720);
    Field &lingua = ph.addField(u"txtLINGUA"_s, {10500, 520, 500, 200}, u"KQ01_LINGUA3"_s);
    lingua.font = FontSpec{u"Arial"_s, 7};
    lingua.align = Align::Right;
    ph.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa()); };

    // The whole sheet is the work order's header.
    Section &g = addGroupHeader(u"GroupDispo"_s, u"KQ01_COD_NUMERO_KQ02"_s, 15600);
    // The height is fixed, so long contents cannot stretch the sheet.
    g.canGrow = false;
    Label &titolo = g.addLabel(u"lblTitolo"_s, {kDispoGestSinistra, 100, kDispoGestDestra - kDispoGestSinistra, 450},
                               u"Scheda Anagrafica Disposizione"_s);
    titolo.font = FontSpec{u"Arial"_s, 16, true};
    titolo.align = Align::Center;
    dispoGestRiga(g, 1, 700);

    dispoGestVoce(g, false, 820, u"DISPO:"_s, u"KQ01_COD_NUMERO_KQ02"_s).font = FontSpec{u"Arial"_s, 12, true};
    dispoGestVoce(g, true, 820, u"DATA:"_s, u"KQ01_DATA"_s);
    dispoGestVoce(g, true, 1120, u"DATA CONS.:"_s, u"KQ01_CONSEGNA"_s);
    dispoGestRiga(g, 2, 1480);

    // Code and name share one caption: the code ends at 4300, and the name runs from 4400 to the
    // right edge. The handler below reads both fields by name.
    dispoGestEtichetta(g, u"lblKQ01_CLIENTE"_s, kDispoGestSinistra, 1600, 2140, u"CLIENTE:"_s);
    dispoGestCampo(g, u"KQ01_CLIENTE"_s, kDispoGestValoreSx, 1600, 1300, u"KQ01_CLIENTE"_s).font.bold = true;
    dispoGestCampo(g, u"KQ01_CODDES"_s, kDispoGestValoreSx + 1400, 1600, kDispoGestDestra - kDispoGestValoreSx - 1400,
                u"KQ01_CODDES"_s)
        .font.bold = true;
    dispoGestRiga(g, 3, 1960);

    dispoGestVoce(g, false, 2080, u"METRI CARICATI:"_s, u"KQ01_MT_CARICO"_s, u"#,##0.00"_s);
    dispoGestVoce(g, true, 2080, u"PEZZE DIC.:"_s, u"KQ01_PEZZETOT"_s, u"#,##0"_s);
    dispoGestRiga(g, 4, 2440);

    dispoGestVoce(g, false, 2560, u"ARTICOLO:"_s, u"KQ01_ARTICOLO"_s);
    dispoGestVoce(g, false, 2860, u"DISEGNO:"_s, u"KQ01_DISEGNO"_s);
    dispoGestVoce(g, false, 3160, u"COMPOSIZIONE:"_s, u"KQ01_COMPOSIZ"_s);
    // The usable width, then the full one.
    dispoGestVoce(g, false, 3460, u"ALTEZZA:"_s, u"KQ01_ALTEZZAUT"_s).rect.width = 1300;
    // The value before it was narrowed to 1300 to make room: this one starts at 4400 and ends at
    // 6200, before the right column at 6400.
    dispoGestCampo(g, u"KQ01_ALTEZZA"_s, kDispoGestValoreSx + 1400, 3460, 1800, u"KQ01_ALTEZZA"_s);
    dispoGestVoce(g, false, 3760, u"PESO MTL:"_s, u"KQ01_PESOMTL"_s);
    // The packaging line, shown for one customer only.
    dispoGestEtichetta(g, u"lconfe"_s, kDispoGestSinistra, 4060, 2140, u"CONFEZIONE:"_s).visible = false;
    dispoGestCampo(g, u"cconfe"_s, kDispoGestValoreSx, 4060, kDispoGestDestra - kDispoGestValoreSx, u"KQ01_FINISSAGGIO"_s).visible =
        false;
    // No column feeds this value; the handler writes it, finding the field by the name cam.
    dispoGestVoce(g, true, 2560, u"CAMPIONE:"_s, {}, {}, u"cam"_s).font.bold = true;
    dispoGestVoce(g, true, 2860, u"VARIANTE:"_s, u"KQ01_COLORE"_s);
    dispoGestVoce(g, true, 3160, u"BAGNO:"_s, u"KQ01_BAGNO"_s);
    dispoGestVoce(g, true, 3460, u"PESO MTQ:"_s, u"KQ01_PESOMTQ"_s);
    dispoGestRiga(g, 5, 4420);

    // These lines have nothing in the right column, so the value is widened from the usual 3300 to
    // 8100, up to the right edge.
    dispoGestVoce(g, false, 4540, u"FORNITORE:"_s, u"KQ01_FORNITORE"_s).rect.width = kDispoGestDestra - kDispoGestValoreSx;
    dispoGestVoce(g, false, 4840, u"COMMITTENTE:"_s, u"KQ01_COMMITT"_s).rect.width = kDispoGestDestra - kDispoGestValoreSx;
    dispoGestVoce(g, false, 5140, u"DESTINATARIO:"_s, u"KQ01_DESTINA"_s).rect.width = kDispoGestDestra - kDispoGestValoreSx;
    dispoGestCampo(g, u"KQ01_INDIRDEST"_s, kDispoGestValoreSx, 5440, kDispoGestDestra - kDispoGestValoreSx, u"KQ01_INDIRDEST"_s);
    dispoGestCampo(g, u"KQ01_INDIRDEST2"_s, kDispoGestValoreSx, 5740, kDispoGestDestra - kDispoGestValoreSx, u"KQ01_INDIRDEST2"_s);
    dispoGestRiga(g, 6, 6100);

    dispoGestVoce(g, false, 6220, u"DISPO CLIENTE:"_s, u"KQ01_DISPOCLI"_s);
    dispoGestVoce(g, false, 6520, u"ARTICOLO CLIENTE:"_s, u"KQ01_CLI_ARTIC"_s);
    dispoGestVoce(g, false, 6820, u"DISEGNO CLIENTE:"_s, u"KQ01_DISCLI"_s);
    dispoGestVoce(g, true, 6220, u"VARIANTE CLI:"_s, u"KQ01_COLOCLI"_s);
    dispoGestRiga(g, 7, 7180);

    dispoGestVoce(g, false, 7300, u"ORDINE:"_s, u"KQ01_ORDINE"_s);
    dispoGestVoce(g, false, 7600, u"DDT FOR.:"_s, u"KQ01_BOLLAN"_s);
    dispoGestVoce(g, false, 7900, u"DATA DDT:"_s, u"KQ01_BOLLAD"_s);
    dispoGestRiga(g, 8, 8260);

    // The operator's notes in a box; the internal notes, at the same place,
    // stay hidden.
    const TwRect note{kDispoGestSinistra, 8700, kDispoGestDestra - kDispoGestSinistra, 1559};
    // The two captions lie on the same spot, as do the two note fields below, so only one pair may
    // be visible at a time.
    dispoGestEtichetta(g, u"lblKQ01_NOTEZERIRAD"_s, kDispoGestSinistra, 8380, 4000, u"NOTE PER L'OPERATORE:"_s);
    dispoGestEtichetta(g, u"lblKQ01_NOTEINT"_s, kDispoGestSinistra, 8380, 4000, u"NOTE INTERNE:"_s).visible = false;
    g.add<Shape>(u"ShapeNote"_s, note).lineWeight = 1;
    for (const char16_t *c : {u"KQ01_NOTEZERIRAD", u"KQ01_NOTEINT"}) {
        Field &f = g.addField(QString::fromUtf16(c), {note.left + 60, note.top + 60, note.width - 120, note.height - 120},
                              QString::fromUtf16(c));
        f.font = dispoGestValore;
        f.canGrow = false;
        // The view makes this a comparison of characters; two plain pointers would compare
        // addresses, which need not be equal for equal literals.
        f.visible = c == std::u16string_view(u"KQ01_NOTEZERIRAD");
    }

    // These bands have no height, since the group header already prints everything the row holds.
    addSection(SectionKind::Detail, u"Detail"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooterDispo"_s, 0);
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);

    g.onFormat = [this] {
        // A sample that cannot be read stops the sheet: printed empty it
        // would pass for an article without one.
        bool illeggibile = false;
        // The search key is read back from the sheet's own fields, so renaming one of them breaks
        // the look-up. An article without a sample leaves the text empty; the flag is what tells
        // that case from a failed reading.
        setText(u"cam"_s, CampioneArticolo(text(u"KQ01_CLIENTE"_s), text(u"KQ01_ARTICOLO"_s), text(u"KQ01_DISEGNO"_s),
                                            text(u"KQ01_COLORE"_s), dataControl.connectionString, &illeggibile));
        if (illeggibile)
            throw std::runtime_error(
                ("Errore nella lettura del campione della disposizione " + text(u"KQ01_COD_NUMERO_KQ02"_s))
                    .toStdString());
        // Set for every work order, so another customer's sheet in the same
        // print does not inherit the line.
        const bool confezione = confezioneGessaro(text(u"KQ01_CODDES"_s));
        get(u"lconfe"_s).visible = confezione;
        get(u"cconfe"_s).visible = confezione;
    };
}

RunResult runSchedaDispo(OutputSink &sink, const QString &connectionString, const QString &numero)
{
    ActDispoGest layout;
    // The number is bound as a parameter and never joined to the SQL text. The layout is local to
    // this call, and the caller chooses the sink, so the sheet is not tied to the launcher's
    // output.
    return runElenco(layout, sink, connectionString,
                     u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {DbValue(numero)});
}

void registerListe3()
{
    FormRegistry &reg = FormRegistry::instance();
    // The same name is registered twice for two uses: here as a layout built on request, and below
    // as a job that prints one work order and reports whether it succeeded.
    reg.registerLayout(u"ActDispoGest"_s, [] { return std::make_unique<ActDispoGest>(); });
    // The warehouse list's sheet of one work order, its key the argument:
    // whether it printed decides whether the list asks to mark it printed.
    reg.registerQueryJob(u"ActDispoGest"_s, [](const QString &, const Params &, const QStringList &args) {
        // With no argument, value(0) gives an empty text instead of reading past the end of the
        // list.
        return dispoGestStampa(args.value(0));
    });
    // Each registration holds a factory, so every request gets a new object: what an opener sets
    // on one layout, such as the print code or a field bound to another column, does not carry
    // over to the next print.
    reg.registerLayout(u"ActPZORI"_s, [] { return std::make_unique<ActPZORI>(); });
    reg.registerLayout(u"ActSBSVN"_s, [] { return std::make_unique<ActSBSVN>(); });
    reg.registerLayout(u"ActANSVN"_s, [] { return std::make_unique<ActANSVN>(); });
    reg.registerLayout(u"actIndi"_s, [] { return std::make_unique<actIndi>(); });
    reg.registerLayout(u"actStatoPL"_s, [] { return std::make_unique<actStatoPL>(); });
    reg.registerLayout(u"ActScato"_s, [] { return std::make_unique<ActScato>(); });
    reg.registerLayout(u"ActLog"_s, [] { return std::make_unique<ActLog>(); });
    reg.registerLayout(u"ActPreno"_s, [] { return std::make_unique<ActPreno>(); });
    reg.registerLayout(u"ActPreno2"_s, [] { return std::make_unique<ActPreno2>(); });
    reg.registerLayout(u"ActMOVMOC"_s, [] { return std::make_unique<ActMOVMOC>(); });
    reg.registerLayout(u"ActControlloPL"_s, [] { return std::make_unique<ActControlloPL>(); });
    reg.registerLayout(u"actEticSSCC"_s, [] { return std::make_unique<actEticSSCC>(); });
}

} // namespace tz::reports
