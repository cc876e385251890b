#include "actdispochiu.h"

#include "cornice.h"
#include "elenco.h"

#include "workorders/ciclo/verificachiuse.h"

namespace tz::reports {

using namespace tz::rpt;

ActDispoChiu::ActDispoChiu()
{
    caption = QStringLiteral("Disposizioni chiuse");
    OpzioniElenco o;
    o.titolo = QStringLiteral("Disposizioni chiuse");
    o.piePagina = false;
    const Elenco e = costruisciElenco(*this, o,
                                      {{QStringLiteral("Data chius."), QStringLiteral("DataChiusura"), 1050},
                                       {QStringLiteral("Dispo"), QStringLiteral("Codice"), 900},
                                       {QStringLiteral("Data"), QStringLiteral("Data"), 1050},
                                       {QStringLiteral("Cli."), QStringLiteral("Cliente"), 700},
                                       {QStringLiteral("Rag.Soc."), QStringLiteral("RagSoc"), 2250},
                                       {QStringLiteral("Articolo"), QStringLiteral("Articolo"), 1300},
                                       {QStringLiteral("Disegno"), QStringLiteral("Disegno"), 1050},
                                       {QStringLiteral("Variante"), QStringLiteral("Variante"), 1050},
                                       {QStringLiteral("Mt."), QStringLiteral("VISITATI"), 950, QStringLiteral("#,##0.00"),
                                        Align::Right}});
    e.pageHeader->addField(QStringLiteral("fldquando"), {o.sinistra, 1100, 4000, 240}).font.size = 9;
    // Frame and side text, then the date and time of the print under the title.
    e.pageHeader->onFormat = [this] {
        disegnaCornice(*this, testoPiedeStampa());
        setText(QStringLiteral("fldquando"), dataOraStampa(now()));
    };
    // The detail's own handler does nothing; the page footer is empty.
    addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 600);
}

QueryComposta queryDisposizioniChiuse()
{
    // The monitor's own search, so the print and the dialog agree on which
    // orders are closed and which pieces are theirs.
    const RichiestaRicerca r = ricercaDispoChiuse(0);
    return componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
}

RunResult runActDispoChiu(OutputSink &sink, const QString &connectionString, const QString &sql, const Params &params)
{
    ActDispoChiu layout;
    return runElenco(layout, sink, connectionString, sql, params);
}

} // namespace tz::reports
