#include "actplimbwj.h"

#include "sezionipl.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/report/format.h"
#include "quality/campioni.h"

#include <QLocale>

#include <stdexcept>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

constexpr const char *kNotaCarattere = "Arial Narrow";

// The pieces of the group's work order, under either spelling of its code
// (an importer may leave a blank after it on a piece); of a work order kept
// under both spellings ("2400001" and "2400001 "), two work orders, only
// its own, or each heading would count and sum the other's pieces too. The
// work order as its row stores it; a row without one by the pieces' code.
QString dispoComeSalvata(const Report &r)
{
    const QString propria = testoComeSalvato(r.value(QStringLiteral("KQ01_COD_NUMERO_KQ02")));
    return propria.trimmed().isEmpty() ? r.text(QStringLiteral("dispo")).trimmed() : propria;
}

Params pezzeDellaDispo(const Report &r)
{
    return parametriPezzeDellaDispo(dispoComeSalvata(r));
}

} // namespace

NotaPezzePL::NotaPezzePL()
{
    // The bands (135 to 10920) inside the frame 500 twips inside an A4 sheet.
    page.leftMargin = 400;
    page.topMargin = 200;
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 420);
    ph.onFormat = [this] { cornice(); };
}

Field &NotaPezzePL::campo(Section &s, const char *nome, Tw l, Tw t, Tw w, Tw h, const char *colonna,
                          const char *testo, double corpo, bool grassetto, Align allinea)
{
    Field &f = s.addField(QString::fromLatin1(nome), {l, t, w, h}, colonna ? QString::fromLatin1(colonna) : QString());
    if (testo)
        f.setText(QString::fromUtf8(testo));
    f.font = draw::FontSpec{QString::fromLatin1(kNotaCarattere), corpo, grassetto};
    f.align = allinea;
    return f;
}

void NotaPezzePL::cornice()
{
    draw::Canvas &c = canvas();
    c.setPenWidth(2);
    c.roundRect({500, 500, page.paperWidth() - 1000, page.paperHeight() - 1000}, 300, 300);
}

void NotaPezzePL::regolePezze(Section &s, Tw da, Tw a)
{
    for (Tw x : {850, 2835, 5386, 6378, 7654, 8929, 10559})
        s.addLine(s.name() + u'_' + QString::number(x), x, da, x, a);
}

Section &NotaPezzePL::aggiungiRighePezze(Tw altezza)
{
    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), altezza);
    campo(det, "Fpezza2", 850, 0, 1985, 425, "KQ02_NUM_PEZZA", nullptr, 18, false, Align::Right);
    campo(det, "FPezza", 1488, 0, 1418, 425, "KQ02_COD_PROG", nullptr, 18);
    campo(det, "Field53", 2976, 0, 2268, 425, "KQ02_NUMPEZCLI", nullptr, 18, false, Align::Right);
    campo(det, "Field30", 5386, 0, 779, 425, "KQ02_SCELTA", nullptr, 18);
    campo(det, "Field31", 6378, 0, 1134, 425, "KQ02_BAGNO", nullptr, 18);
    campo(det, "Field50", 7654, 0, 1133, 425, "KQ02_CASSA", nullptr, 18);
    campo(det, "Field32", 8433, 0, 2126, 425, "KQ02_MT_LORDI", nullptr, 18, false, Align::Right).outputFormat =
        QStringLiteral("###,##0.00");
    regolePezze(det, 0, altezza);
    det.onFormat = [this] {
        const bool generale = impostazione(QStringLiteral("Zerirad"), QStringLiteral("IdPezza")) == QLatin1String("generale");
        get(QStringLiteral("Fpezza2")).visible = generale;
        get(QStringLiteral("FPezza")).visible = !generale;
    };
    return det;
}

void NotaPezzePL::aggiungiPiedi(Tw altezzaChiusura, Tw altezzaPagina)
{
    Section &gf2 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter2"), 45);
    gf2.addLine(QStringLiteral("Line3"), 142, 0, 10900, 0);
    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), altezzaChiusura);

    Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), altezzaPagina);
    pf.addLine(QStringLiteral("Line2"), 142, 71, 10900, 71);
    auto piede = [&](const char *nome, Tw l, Tw w, const char *testo, Align a) -> Field & {
        Field &f = campo(pf, nome, l, 142, w, 283, nullptr, testo, 8, false, a);
        f.font.family = QStringLiteral("Tahoma");
        return f;
    };
    piede("lbldataora", 142, 1701, nullptr, Align::Left);
    piede("lblPage", 8575, 992, "Pagina", Align::Right);
    piede("txtPage", 9567, 425, nullptr, Align::Left).summary = Summary::PageNumber;
    piede("lblOf", 9992, 284, "di", Align::Center);
    piede("txtPages", 10276, 496, nullptr, Align::Left).summary = Summary::PageCount;
    pf.onFormat = [this] {
        const QDateTime ora = now();
        setText(QStringLiteral("lbldataora"), QLocale().toString(ora.date(), QLocale::ShortFormat) +
                                                  QStringLiteral(" - ") + ora.toString(QStringLiteral("hh:mm")));
    };
}

QString NotaPezzePL::connessione() const
{
    const Control *bis = control(QStringLiteral("FBis"));
    if (!bis || bis->text().trimmed() != QLatin1String("BIS"))
        return dataControl.connectionString;
    // Settings that cannot be read name no second database: the counts read
    // as none would send the pieces off without the number to ship.
    const std::optional<QString> conn = ConnessioneBisLetta();
    if (!conn)
        throw std::runtime_error(
            QStringLiteral("Impossibile leggere TarnoZT.ini ([DataBase] ConnessioneBis): conteggi della lista non letti.")
                .toStdString());
    return *conn;
}

QString NotaPezzePL::ritorno(const QString &sql, const Params &params) const
{
    const QString conn = connessione();
    // A second database that the settings do not name answers nothing
    // (never the main one in its place).
    const Control *bis = control(QStringLiteral("FBis"));
    if (conn.isEmpty() && bis && bis->text().trimmed() == QLatin1String("BIS"))
        return {};
    // A count that cannot be read stops the slip: printed empty it would
    // send the pieces off without the number to ship.
    const std::optional<DbValue> v = RitornoChecked(sql, params, conn);
    if (!v)
        throw std::runtime_error(QStringLiteral("Lettura dei conteggi della lista non riuscita").toStdString());
    return NullInTesto(*v);
}

// ---- packaging note ---------------------------------------------------------------

ActPLImbWJ::ActPLImbWJ()
{
    caption = QStringLiteral("Packing List per imballo");

    Section &gh1 = addGroupHeader(QStringLiteral("GroupHeader1"), {}, 2790);
    campo(gh1, "Field18", 142, 0, 1984, 425, nullptr, "PACKING LIST", 16, true);
    campo(gh1, "Field41", 2268, 0, 2126, 425, "KQ04_NUMERO", nullptr, 16);
    campo(gh1, "Field37", 5528, 0, 2267, 425, nullptr, "Data spedizione:", 16, true);
    campo(gh1, "dtsped", 7937, 0, 2551, 425, "KQ04_DATAIMB", nullptr, 16, false, Align::Right).outputFormat =
        QStringLiteral("dd/mm/yyyy");
    campo(gh1, "Field38", 5528, 425, 850, 425, nullptr, "Note:", 16, true);
    campo(gh1, "lnote", 6378, 425, 4535, 1276, "KQ04_NOTEIMB", nullptr, 16);
    campo(gh1, "Field40", 142, 709, 1701, 425, nullptr, "Cliente:", 16, true);
    campo(gh1, "Field39", 1559, 709, 4819, 425, "CLIENTE", nullptr, 16);
    campo(gh1, "Field25", 142, 1134, 1701, 425, nullptr, "Destinaz.:", 16, true);
    campo(gh1, "Field24", 1559, 1134, 4819, 425, "KQ04_DESTINAIMB", nullptr, 16);
    campo(gh1, "Field26", 142, 1559, 1701, 425, nullptr, "Corriere:", 16, true);
    campo(gh1, "Field27", 1559, 1559, 4819, 425, "KQ04_CORRIEREIMB", nullptr, 16);
    campo(gh1, "Field55", 6094, 1984, 2977, 567, nullptr, "TOTALE PEZZE:", 20.5, true);
    campo(gh1, "npezze", 8929, 1984, 1843, 567, nullptr, nullptr, 20.5);
    gh1.addLine(QStringLiteral("Line4"), 142, 2622, 10913, 2622);
    for (auto [nome, colonna] : {std::pair{"NPL", "NUMEROPL"}, {"idPL", "KQ04_NUM_PACKL_KQ02"}, {"Field48", "KQ04_ANNO"},
                                 {"PL", "KQ02_NUM_PACKL_KQ04"}})
        campo(gh1, nome, 142, 2300, 1000, 200, colonna, nullptr, 8).visible = false;
    gh1.add<Label>(QStringLiteral("lblProv"), {1200, 2300, 1000, 200}).visible = false;
    gh1.onFormat = [this] { testataFormat(); };

    Section &gh2 = addGroupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), 1770);
    // A work order's pieces in both spellings of its code are one group: its
    // counts and metres take them all, and a second heading would list them
    // to ship twice. Two work orders kept under both spellings are two, each
    // with its own pieces (their rows carry the work order as stored).
    gh2.groupKeyAsCode = true;
    gh2.groupKeyAlso = {QStringLiteral("KQ01_COD_NUMERO_KQ02")};
    campo(gh2, "Field10", 142, 142, 2267, 425, nullptr, "Disposizione", 18, true);
    campo(gh2, "dispo", 2409, 142, 1701, 425, "KQ02_COD_NUMERO_KQ01", nullptr, 18);
    campo(gh2, "Field52", 5669, 142, 1418, 425, nullptr, "Campione:", 16, true);
    campo(gh2, "Field51", 7087, 142, 3826, 425, nullptr, nullptr, 16);
    campo(gh2, "Field42", 142, 567, 1417, 425, nullptr, "Articolo:", 16, true);
    campo(gh2, "op", 1560, 570, 9360, 420, "KQ01_ARTICOLO", nullptr, 16);
    campo(gh2, "Field47", 4535, 567, 1418, 425, nullptr, "Specole:", 18, true);
    campo(gh2, "specole", 5953, 567, 4960, 425, nullptr, nullptr, 18);
    campo(gh2, "Field44", 142, 992, 1417, 425, nullptr, "Disegno:", 16, true);
    campo(gh2, "Field43", 1559, 992, 3969, 425, "KQ01_DISEGNO", nullptr, 16);
    campo(gh2, "Field46", 5669, 992, 1418, 425, nullptr, "Variante:", 16, true);
    campo(gh2, "Field45", 7087, 992, 3826, 425, "KQ01_COLORE", nullptr, 16);
    campo(gh2, "Field57", 5669, 1346, 1418, 426, nullptr, "Metri:", 16, true);
    campo(gh2, "mtdispo", 7087, 1346, 3826, 426, nullptr, nullptr, 16);
    campo(gh2, "cli", 142, 1346, 1000, 200, "KQ01_CLIENTE", nullptr, 8).visible = false;
    campo(gh2, "FBis", 1200, 1346, 1000, 200, nullptr, "NO", 8).visible = false;
    gh2.onBeforePrint = [this] { dispoBeforePrint(); };

    Section &gh3 = addGroupHeader(QStringLiteral("GroupHeader3"), QStringLiteral("NUMEROPL"), 990);
    campo(gh3, "sped", 283, 0, 6237, 425, nullptr, nullptr, 18, true);
    gh3.addLine(QStringLiteral("Line5"), 567, 0, 10205, 0);
    campo(gh3, "Field33", 1701, 425, 1134, 425, nullptr, "Pezza:", 18);
    campo(gh3, "Field54", 3402, 425, 1913, 425, nullptr, "Pz. Cliente:", 18, false, Align::Right);
    campo(gh3, "Field34", 5386, 425, 1417, 425, nullptr, "Scelta:", 18);
    campo(gh3, "Field35", 6378, 425, 1417, 425, nullptr, "Bagno:", 18);
    campo(gh3, "Field49", 7654, 425, 1417, 425, nullptr, "Cassa:", 18);
    campo(gh3, "Field36", 8717, 425, 1842, 425, nullptr, "Metri:", 18, false, Align::Right);
    campo(gh3, "NPLr", 142, 500, 1000, 200, "NUMEROPL", nullptr, 8).visible = false;
    campo(gh3, "conta", 142, 700, 1000, 200, nullptr, nullptr, 8).visible = false;
    regolePezze(gh3, 425, 990);
    gh3.onFormat = [this] { spedizioneFormat(); };

    aggiungiRighePezze(465);
    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter3"), 75);
    aggiungiPiedi(1050, 540);
    Section &gf1 = sectionNamed(QStringLiteral("GroupFooter1"));
    for (auto [nome, top] : {std::pair{"bcode1", 0}, {"bcode2", 425}}) {
        Barcode &b = gf1.add<Barcode>(QString::fromLatin1(nome), {3260, Tw(top), 4677, 567});
        b.symbology = draw::Symbology::Code39;
        b.visible = false;
    }
    gf1.onFormat = [this] { codiceBarreFormat(); };
}

// The counts take every piece the slip lists, one stored without a global
// number too.
void ActPLImbWJ::testataFormat()
{
    const QString pl = text(QStringLiteral("PL")).trimmed();
    setText(QStringLiteral("npezze"),
            pl.isEmpty() ? QString()
                         : ritorno(QStringLiteral("SELECT COUNT(*) AS ritorno FROM KQ02_PEZZE "
                                                  "WHERE KQ02_NUM_PACKL_KQ04 = ?"),
                                   {pl}));
}

void ActPLImbWJ::dispoBeforePrint()
{
    // The work order's own machines, of one kept under both spellings too.
    const QString dispo = dispoComeSalvata(*this);
    // The machines and the sample come from the database the list was read from.
    const QString conn = connessione();
    // A second database that the settings do not name answers nothing here
    // either: an empty connection would be the main database's.
    const Control *bis = control(QStringLiteral("FBis"));
    const bool senzaBis = conn.isEmpty() && bis && bis->text().trimmed() == QLatin1String("BIS");
    // Stations that cannot be read stop the note: printed empty they
    // would say the work order went through none.
    const std::optional<QString> specole =
        senzaBis ? std::optional<QString>(QString()) : MacchineDispoChecked(dispo, conn);
    if (!specole)
        throw std::runtime_error(QStringLiteral("Lettura delle specole della disposizione non riuscita").toStdString());
    setText(QStringLiteral("specole"), *specole);
    const bool codiceBolla = impostazione(QStringLiteral("Varie"), QStringLiteral("BCBolla")) == QLatin1String("s");
    get(QStringLiteral("specole")).visible = !codiceBolla;
    get(QStringLiteral("Field47")).visible = !codiceBolla;
    bool campioneIlleggibile = false;
    setText(QStringLiteral("Field51"),
            senzaBis ? QString()
                     : CampioneArticolo(text(QStringLiteral("cli")), text(QStringLiteral("op")),
                                        text(QStringLiteral("Field43")), text(QStringLiteral("Field45")), conn,
                                        &campioneIlleggibile));
    if (campioneIlleggibile)
        throw std::runtime_error(QStringLiteral("Lettura del campione della disposizione non riuscita").toStdString());
    const QString pl = text(QStringLiteral("PL")).trimmed();
    const QString metri = pl.isEmpty() ? QString()
                                       : ritorno(QStringLiteral("SELECT SUM(KQ02_MT_LORDI) AS ritorno FROM KQ02_PEZZE "
                                                                "WHERE KQ02_NUM_PACKL_KQ04 = ? AND ")
                                                     + condizionePezzeDellaDispo(),
                                                 Params{DbValue(pl)} + pezzeDellaDispo(*this));
    setText(QStringLiteral("mtdispo"),
            metri.isEmpty() ? QString() : formatValue(DbValue(valorePL(metri)), QStringLiteral("###,##0.00")));
}

void ActPLImbWJ::spedizioneFormat()
{
    const QString pl = text(QStringLiteral("PL")).trimmed();
    const QString n = pl.isEmpty() ? QString()
                                   : ritorno(QStringLiteral("SELECT COUNT(*) AS ritorno FROM KQ02_PEZZE "
                                                            "WHERE KQ02_NUM_PACKL_KQ04 = ? AND ")
                                                 + condizionePezzeDellaDispo(),
                                             Params{DbValue(pl)} + pezzeDellaDispo(*this));
    setText(QStringLiteral("conta"), n.trimmed() + QStringLiteral(" pezze"));
    const bool spedire = text(QStringLiteral("NPL")) == text(QStringLiteral("NPLr"));
    setText(QStringLiteral("sped"), (spedire ? QStringLiteral("SPEDIRE: ") : QStringLiteral("NON SPEDIRE: ")) +
                                        text(QStringLiteral("conta")));
    get(QStringLiteral("Line5")).visible = !spedire;
}

void ActPLImbWJ::codiceBarreFormat()
{
    // "*", the year's last two digits, the number's last seven (zeros in
    // front), "*"; the asterisks are the symbol's start and stop.
    bool ok = false;
    const int anno = text(QStringLiteral("Field48")).trimmed().toInt(&ok);
    const QString codice = ok ? testoCodiceBarrePL(QDate(anno, 1, 1), text(QStringLiteral("Field41")),
                                                     SenzaNumeroPL::NessunCodice)
                             : QString();
    const QString dati = codice.mid(1, codice.size() - 2);
    for (const char *n : {"bcode1", "bcode2"})
        get<Barcode>(QString::fromLatin1(n)).data = dati;
    const bool richiesto = impostazione(QStringLiteral("Varie"), QStringLiteral("BCBolla")) == QLatin1String("s");
    const bool stampa =
        richiesto && controlloCodiceBarre().ammette(*this, text(QStringLiteral("Field41"))) && !dati.isEmpty();
    get(QStringLiteral("bcode1")).visible = stampa;
    get(QStringLiteral("bcode2")).visible = stampa;
    sectionNamed(QStringLiteral("GroupFooter1")).height = stampa ? 1050 : 0;
}

} // namespace tz::reports::packinglist
