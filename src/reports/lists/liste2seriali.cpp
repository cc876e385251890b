#include "liste2seriali.h"

#include "cornice.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/report/format.h"

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void serialiFallita(const QString &dispo)
{
    throw std::runtime_error(("Errore nella lettura delle pezze della disposizione " + dispo).toStdString());
}

} // namespace

// ---- ActMATNA ---------------------------------------------------------------------------

ActMATNA::ActMATNA()
{
    caption = u"Matricole non assegnate"_s;
    page.topMargin = 600;
    page.bottomMargin = 600;
    page.leftMargin = 300; // the band inside the frame
    const Tw x0 = 283, destra = 11000;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 165);
    ph.addLine(u"LineTesta"_s, x0, 80, destra, 80);
    ph.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa()); };

    Section &gh = addGroupHeader(u"GroupHeader3"_s, QString(), 780);
    Label &titolo = gh.addLabel(u"lblTitolo"_s, {x0, 60, destra - x0, 360}, u"Matricole non assegnate"_s);
    titolo.font.size = 12;
    titolo.font.bold = true;
    titolo.align = Align::Center;

    struct Colonna {
        const char *didascalia, *campo, *dato;
        Tw x, w;
    };
    const Colonna colonne[] = {
        {"Dispo", "Field4", "KQ01_COD_NUMERO_KQ02", 283, 1150},
        {"Articolo", "Field5", "Articolo", 1488, 1300},
        {"Disegno", "Field10", "Disegno", 2835, 1370},
        {"Variante", "Field7", "Variante", 4252, 2290},
        {"Mt.visit.", "Field19", nullptr, 6591, 1300},
        // The count of pieces needs little room; "Non assegnate" takes it to
        // stand on one line.
        {"Pz.visitate", "Field18", nullptr, 7937, 1400},
        {"Non assegnate", "Field8", "NonAssegnate", 9337, 1663},
    };
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 285);
    int n = 0;
    for (const Colonna &c : colonne) {
        Label &l = gh.addLabel(u"Label"_s + QString::number(++n), {c.x, 480, c.w - 40, 260},
                               QString::fromLatin1(c.didascalia));
        l.font.size = 10;
        Field &f = det.addField(QString::fromLatin1(c.campo), {c.x, 20, c.w - 40, 245},
                                c.dato ? QString::fromLatin1(c.dato) : QString());
        f.canGrow = false;
    }
    det.onFormat = [this] {
        const QString dispo = text(u"Field4"_s);
        const QString conn = dataControl.connectionString;
        // Every piece of the work order, whatever its progressive, under
        // either spelling of its code (with or without the one blank an
        // importer leaves, on the work order or on its pieces); of a code
        // kept under both spellings, two work orders, only the pieces of
        // the row's own, the code as its row stores it.
        const DbValue numero = value(u"KQ01_COD_NUMERO_KQ02"_s);
        const Params codici = parametriPezzeDellaDispo(numero.isText() ? numero.text() : NullInTesto(numero));
        const QString dove = u" FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo();
        const std::optional<int64_t> pezze = ContaRecordChecked(u"SELECT KQ02_COD_NUMERO_KQ01"_s + dove, codici, conn);
        if (!pezze)
            serialiFallita(dispo);
        setText(u"Field18"_s, QString::number(*pezze));
        const std::optional<DbValue> metri =
            RitornoChecked(u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno"_s + dove, codici, conn);
        if (!metri)
            serialiFallita(dispo);
        setText(u"Field19"_s, formatValue(*metri, u"###,###.00"_s));
    };

    Section &gf = addSection(SectionKind::GroupFooter, u"GroupFooter3"_s, 420);
    gf.addLine(u"LineChiusura"_s, x0, 120, destra, 120);
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 360);
}

// ---- ActStGravl -------------------------------------------------------------------------

QString ActStGravl::codiceLotto(const QString &data, const QString &riferimento, const QString &bagno)
{
    return data.left(2) + LetteraMese(NullInValuta(DbValue(data.mid(3, 2)))) + data.right(1)
         + (u"00"_s + trimBlanks(riferimento)).right(2) + (u"00"_s + trimBlanks(bagno)).right(2);
}

ActStGravl::ActStGravl()
{
    caption = u"Riepilogo matricole"_s;
    page.setLandscape(true);
    // The columns reach 15307 twips from the band's left edge: the band
    // starts inside the frame.
    page.leftMargin = 700;
    page.bottomMargin = 500;
    const Tw x0 = 283, destra = 15307;

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 2220);
    ph.add<Shape>(u"Shape1"_s, {600, 600, 5000, 800});
    const auto testata = [&ph](const QString &nome, const TwRect &r, const QString &testo) {
        Label &l = ph.addLabel(nome, r, testo);
        l.font.size = 8;
        l.font.bold = true;
    };
    testata(u"Label8"_s, {700, 640, 2600, 260}, u"FORNITORE"_s);
    testata(u"Label9"_s, {3400, 640, 2100, 260}, u"DATA"_s);
    Field &fornitore = ph.addField(u"Field8"_s, {700, 960, 2600, 300}, u"KQ01_FORNITORE"_s);
    fornitore.canGrow = false;
    ph.addField(u"Field9"_s, {3400, 960, 2100, 300}).canGrow = false;

    struct Colonna {
        const char *didascalia, *campo, *dato;
        Tw x;
    };
    const Colonna colonne[] = {
        {"DDT", "Field25", "KQ04_N_BOLLA", 283},          {"CODICE", "TXTCAMPO", "KQ01_ARTICOLO", 1559},
        {"COLORE", "Field1", "KQ01_COLORE", 3260},        {"BAGNO", "Field2", "KQ02_BAGNO", 4535},
        {"NR. ROTOLI", "Field3", "KQ02_NUM_PEZZA", 6520}, {"TESSUTO", "Field4", "KQ01_FINISSAGGIO", 7795},
        {"NR.ORDINE", "Field5", "KQ01_ORDINE", 9921},     {"CABB", "Field6", "KQ01_RD1", 11764},
        {"METRI", "Field7", "KQ02_MT_LORDI", 13606},
    };
    const Tw yTitoli = 1650, hTitoli = 400;
    ph.add<Shape>(u"Shape2"_s, {x0, yTitoli, destra - x0, hTitoli});

    const QStringList chiavi{u"KQ04_N_BOLLA"_s,     u"KQ01_ARTICOLO"_s, u"KQ01_COLORE"_s,
                             u"KQ01_ORDINE"_s,      u"KQ01_RD1"_s,      u"KQ01_DATA"_s,
                             u"KQ01_FINISSAGGIO"_s, u"KQ02_BAGNO"_s,    u"KQ02_RP1"_s};
    const QStringList gruppi{u"9"_s, u"1"_s, u"2"_s, u"5"_s, u"10"_s, u"3"_s, u"6"_s, u"7"_s, u"4"_s};
    addGroupHeader(u"GroupHeader8"_s, QString(), 0);
    // The codes are compared as the query groups and orders them: in either
    // letters and without the blank an importer leaves after a code, so the
    // rolls of one lot written two ways make one line, not one line each.
    for (int i = 0; i < chiavi.size(); ++i)
        addGroupHeader(u"GroupHeader"_s + gruppi[i], chiavi[i], 0).groupKeyAsCode = chiavi[i] != u"KQ01_DATA"_s;
    // A note is its number and its year: notes of two years chosen together
    // may carry one number, and a lot line never adds the rolls of both.
    // The number by its value, as the query chose the lists: one list may
    // keep note 57 as "057".
    Section &bolla = sectionNamed(u"GroupHeader9"_s);
    bolla.groupKeyAlso = {u"KQ04_ANNO_B"_s};
    bolla.groupKeyAsNumber = true;
    // Every row is a roll of its lot, one kept without a global number too:
    // its metres are the lot's. A count of the numbers would leave it out.
    addSection(SectionKind::Detail, u"Detail"_s, 0).onFormat = [this] { ++m_rotoli; };

    // The lot line closes the innermost group.
    Section &lotto = addSection(SectionKind::GroupFooter, u"GroupFooter4"_s, 285);
    for (size_t i = 0; i < std::size(colonne); ++i) {
        const Colonna &c = colonne[i];
        const Tw fine = i + 1 < std::size(colonne) ? colonne[i + 1].x : destra;
        Label &l = ph.addLabel(u"lblCol"_s + QString::number(i + 1), {c.x + 40, yTitoli + 80, fine - c.x - 80, 260},
                               QString::fromLatin1(c.didascalia));
        l.font.size = 8;
        l.font.bold = i == 0;
        if (i > 0)
            ph.addLine(u"LineCol"_s + QString::number(i), c.x, yTitoli, c.x, yTitoli + hTitoli);
        Field &f = lotto.addField(QString::fromLatin1(c.campo), {c.x + 40, 20, fine - c.x - 80, 245},
                                  QString::fromLatin1(c.dato));
        f.canGrow = false;
        f.font.size = 8;
    }
    Field &rotoli = get<Field>(u"Field3"_s);
    rotoli.dataField.clear();
    rotoli.align = Align::Right;
    Field &metri = get<Field>(u"Field7"_s);
    metri.summary = Summary::Sum;
    metri.summaryGroup = u"GroupHeader4"_s;
    metri.outputFormat = u"#,##0.00"_s;
    metri.align = Align::Right;
    // Rolls none of which holds metres (none measured) total none: a 0,00
    // reads as rolls of no length delivered.
    metri.emptyWithoutNumbers = true;
    Field &data = lotto.addField(u"Field21"_s, {x0, 20, 1200, 245}, u"KQ01_DATA"_s, u"DD/MM/YYYY"_s);
    data.visible = false;
    lotto.addField(u"Field22"_s, {x0, 20, 1200, 245}, u"KQ02_RP1"_s).visible = false;
    lotto.onFormat = [this] {
        setText(u"Field2"_s, codiceLotto(text(u"Field21"_s), NullInTesto(DbValue(text(u"Field22"_s))),
                                          text(u"Field2"_s)));
        // The lot line closes the innermost group: the rows since the last.
        setText(u"Field3"_s, QString::number(m_rotoli));
        m_rotoli = 0;
    };
    onReportStart = [this] { m_rotoli = 0; };
    for (const char *n : {"GroupFooter7", "GroupFooter6", "GroupFooter3", "GroupFooter10", "GroupFooter5",
                          "GroupFooter2", "GroupFooter1", "GroupFooter9"})
        addSection(SectionKind::GroupFooter, QString::fromLatin1(n), 0);
    Section &chiusura = addSection(SectionKind::GroupFooter, u"GroupFooter8"_s, 930);
    Field &nota = chiusura.addField(u"Field23"_s, {x0, 200, 15024, 567});
    nota.canGrow = false;
    chiusura.onFormat = [this] { setText(u"Field23"_s, this->nota); };
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 555);

    ph.onFormat = [this] {
        disegnaCornice(*this, testoPiedeStampa());
        setText(u"Field9"_s, now().toString(u"dd/MM/yyyy"_s));
    };
}

} // namespace tz::reports
