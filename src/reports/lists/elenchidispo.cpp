#include "elenchidispo.h"

#include "cornice.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "quality/clinorm.h"

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;

ActDispo::ActDispo()
{
    caption = QStringLiteral("Elenco Generale delle Disposizioni");
    OpzioniElenco o;
    o.titolo = QStringLiteral("Elenco Generale delle Disposizioni");
    o.testoLaterale = [this] { return codiceStampa.testoLaterale(); };
    const Elenco e = costruisciElenco(*this, o,
                                      {{QStringLiteral("Dispo.Num."), QStringLiteral("KQ01_COD_NUMERO_KQ02"), 1000},
                                       {QStringLiteral("St"), QStringLiteral("KQ01_STATO"), 350},
                                       {QStringLiteral("Data"), QStringLiteral("KQ01_DATA"), 850, QStringLiteral("dd/mm/yy")},
                                       {QStringLiteral("Cliente"), QStringLiteral("CG16_RAGSOANAG"), 2100},
                                       {QStringLiteral("Articolo"), QStringLiteral("KQ01_ARTICOLO"), 1300},
                                       {QStringLiteral("Disegno"), QStringLiteral("KQ01_DISEGNO"), 1050},
                                       {QStringLiteral("Variante"), QStringLiteral("KQ01_COLORE"), 1050},
                                       {QStringLiteral("Mt.dich."), QStringLiteral("KQ01_MT_CARICO"), 950,
                                        QStringLiteral("#,##0.0"), Align::Right},
                                       {QStringLiteral("Mt.verif."), QString(), 950, QString(), Align::Right,
                                        QStringLiteral("MTRIL")},
                                       {QStringLiteral("Alt."), QStringLiteral("KQ01_ALTEZZA"), 650}});
    // The inspected metres of the work order, from its pieces. Metres that
    // cannot be read stop the list: 0,0 would pass for nothing inspected.
    // The pieces by the work order's code or by the code with the one blank
    // after it an importer leaves, whichever of the work order and its
    // pieces keeps it; of a code kept under both spellings (two work
    // orders), each order's own pieces only. A work order without pieces
    // has inspected nothing, 0,0; one whose pieces hold no gross metres has
    // metres nobody recorded, which print as none rather than as 0,0
    // measured.
    e.detail->onFormat = [this] {
        const QString salvato = testoComeSalvato(value(QStringLiteral("KQ01_COD_NUMERO_KQ02")));
        const QString dispo = trimBlanks(salvato);
        const std::optional<DbValue> metri =
            RitornoChecked(QStringLiteral("SELECT CASE WHEN COUNT(*) = 0 THEN 0 ELSE SUM(KQ02_MT_LORDI) END AS Ritorno "
                                          "FROM KQ02_PEZZE WHERE ")
                               + condizionePezzeDellaDispo(),
                           parametriPezzeDellaDispo(salvato), dataControl.connectionString);
        if (!metri)
            throw std::runtime_error(
                ("Errore nella lettura delle pezze della disposizione " + dispo).toStdString());
        setText(QStringLiteral("MTRIL"),
                metri->isNull() ? QString() : formatValue(DbValue(NullInValuta(*metri)), QStringLiteral("##,##0.0")));
    };
}

ActGiaRe::ActGiaRe()
{
    caption = QStringLiteral("Elenco delle pezze residue di disposizioni evase parzialmente");
    OpzioniElenco o;
    o.titolo = QStringLiteral("Elenco delle pezze residue di disposizioni evase parzialmente");
    o.testoLaterale = [this] { return codiceStampa.testoLaterale(); };
    costruisciElenco(*this, o,
                     {{QStringLiteral("Dispo."), QStringLiteral("KQ01_COD_NUMERO_KQ02"), 1000},
                      {QStringLiteral("Cliente"), QStringLiteral("KQ01_CLIENTE"), 1000},
                      {QStringLiteral("Pezza Num."), QStringLiteral("KQ02_NUM_PEZZA"), 1100},
                      {QStringLiteral("Metri"), QStringLiteral("KQ02_MT_LORDI"), 1000, QStringLiteral("#,##0.00"),
                       Align::Right},
                      {QStringLiteral("Bagno"), QStringLiteral("KQ02_BAGNO"), 1000},
                      {QStringLiteral("Scelta"), QStringLiteral("KQ02_SCELTA"), 600},
                      {QStringLiteral("Articolo"), QStringLiteral("KQ01_ARTICOLO"), 1600},
                      {QStringLiteral("Disegno"), QStringLiteral("KQ01_DISEGNO"), 1500},
                      {QStringLiteral("Variante"), QStringLiteral("KQ01_COLORE"), 1500}});
    // Rows grouped by work order, in sections without controls.
    addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), 0);
    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 0);
}

ActGant::ActGant(bool perArticolo)
{
    caption = QStringLiteral("Elenco disposizioni da lavorare");
    OpzioniElenco o;
    o.titolo = QStringLiteral("Elenco disposizioni da lavorare");
    o.piePagina = false;
    std::vector<Colonna> colonne = {{QStringLiteral("Cliente"), QStringLiteral("CLI"), 900},
                                    {QString(), QString(), 3300, QString(), Align::Left, QStringLiteral("txtNome")}};
    if (perArticolo)
        colonne.push_back({QStringLiteral("Articolo"), QStringLiteral("ART"), 1700});
    const QString fmt = QStringLiteral("#,##0.00");
    colonne.push_back({QStringLiteral("Da fare"), QStringLiteral("dafare2"), 1400, fmt, Align::Right});
    colonne.push_back({QStringLiteral("Consegna libera"), QStringLiteral("jolly2"), 1400, fmt, Align::Right});
    colonne.push_back({QStringLiteral("Prenotati"), QStringLiteral("preno2"), 1400, fmt, Align::Right});
    const Elenco e = costruisciElenco(*this, o, colonne);

    // The customer's name in the accounting package: a numeric code loses
    // its leading zeros, any other code (one with decimals too) becomes "0"
    // and finds nobody, never the customer of its whole part. A name
    // that cannot be read stops the plan: printed empty it would pass for a
    // customer the accounting package does not know.
    e.detail->onFormat = [this] {
        const QString codice = trimBlanks(text(QStringLiteral("CLI")));
        const int64_t cliente = codiceDelCliente(codice);
        const std::optional<DbValue> nome = RitornoChecked(
            QStringLiteral("SELECT CG16_RAGSOANAG AS Ritorno FROM CG44_CLIFOR "
                           "INNER JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                           "WHERE CG44_CLIFOR = ? AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ?"),
            {qlonglong(cliente), int(globals().CodiceDitta)}, dataControl.connectionString);
        if (!nome)
            throw std::runtime_error(("Errore nella lettura del nome del cliente " + codice).toStdString());
        setText(QStringLiteral("txtNome"), NullInTesto(*nome));
    };

    // The closing footer: the three sums over every row.
    addGroupHeader(QStringLiteral("GroupHeader1"), QString(), 0);
    Section &gf = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 400);
    gf.addLine(QStringLiteral("LineTotale"), 800, 40, 11100, 40);
    const Tw firstAmount = perArticolo ? 800 + 900 + 3300 + 1700 : 800 + 900 + 3300;
    Label &tot = gf.addLabel(QStringLiteral("lblTotale"), {firstAmount - 1500, 100, 1400, 240}, QStringLiteral("totale:"));
    tot.font.size = 8;
    tot.font.bold = true;
    tot.align = Align::Right;
    Tw x = firstAmount;
    for (const char *col : {"dafare2", "jolly2", "preno2"}) {
        Field &f = gf.addField(QStringLiteral("tot") + QString::fromLatin1(col), {x, 100, 1340, 240},
                               QString::fromLatin1(col), fmt);
        f.summary = Summary::Sum;
        f.font.size = 8;
        f.font.bold = true;
        f.align = Align::Right;
        x += 1400;
    }
}

} // namespace tz::reports
