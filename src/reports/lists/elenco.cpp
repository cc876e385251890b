/*
 * Lays out a column list, supplies the side text for the print-code frame and starts the run.
 * costruisciElenco() adds the sections and hangs the frame on the page header's format hook.
 * CodiceStampa carries the settings' choice together with whether reading it failed, and
 * runElenco() binds a query to a finished layout and previews it.
 */
#include "elenco.h"

#include "cornice.h"

#include "core/settings.h"

#include <QDir>

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;

Elenco costruisciElenco(Report &r, const OpzioniElenco &o, const std::vector<Colonna> &colonne)
{
    Elenco e;
    e.pageHeader = &r.addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 1700);
    Label &titolo = e.pageHeader->addLabel(o.nomeTitolo, {o.sinistra, 700, o.destra - o.sinistra, 400}, o.titolo);
    titolo.font.size = 14;
    titolo.font.bold = true;
    titolo.wordWrap = false;
    e.detail = &r.addSection(SectionKind::Detail, QStringLiteral("Detail"), 240);
    Tw x = o.sinistra;
    // x advances by the full width while each box is 60 twips narrower, which leaves a gap: from
    // 800, a column of 900 gets a box of 840 and the next starts at 1700.
    for (const Colonna &c : colonne) {
        const QString nome = c.nome.isEmpty() ? c.campo : c.nome;
        Label &cap = e.pageHeader->addLabel(QStringLiteral("lbl") + nome, {x, 1380, c.width - 60, 240}, c.caption);
        cap.font.size = 8;
        cap.font.bold = true;
        cap.align = c.align;
        Field &f = e.detail->addField(nome, {x, 0, c.width - 60, 240}, c.campo, c.formato);
        f.font.size = 8;
        f.align = c.align;
        x += c.width;
    }
    e.pageHeader->addLine(QStringLiteral("LineIntestazione"), o.sinistra, 1640, o.destra, 1640);
    // Copied because the hook runs after this function has returned, when `o` may be gone; the
    // report is held by reference and has to outlive its hook.
    const auto testo = o.testoLaterale;
    e.pageHeader->onFormat = [&r, testo] { disegnaCornice(r, testo ? testo() : testoPiedeStampa()); };
    if (o.piePagina) {
        e.pageFooter = &r.addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 1000);
        aggiungiPiePaginaElenco(*e.pageFooter, o.sinistra, o.destra);
    } else {
        // No page footer: the rows stop above the frame's bottom edge.
        r.page.bottomMargin = 500;
    }
    return e;
}

CodiceStampa CodiceStampa::alCaricamento()
{
    CodiceStampa c;
    // A failed read is only recorded here, without throwing; testoLaterale() raises it before
    // composing any text.
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &c.iniIlleggibile);
    c.stampaCodice = zerirad.value(QStringLiteral("Varie"), QStringLiteral("CodStampe")) == u"S";
    return c;
}

void CodiceStampa::letturaNonRiuscita() const
{
    if (iniIlleggibile)
        throw std::runtime_error("impossibile leggere " + QDir::toNativeSeparators(pathZeriradIni()).toStdString());
}

QString CodiceStampa::testoLaterale() const
{
    letturaNonRiuscita();
    return testoCodiceStampa(testoPiedeStampa(), stampaCodice, voceSelezionata);
}

RunResult runElenco(Report &layout, OutputSink &sink, const QString &connectionString, const QString &sql,
                    const Params &params)
{
    layout.dataControl.connectionString = connectionString;
    layout.dataControl.source = sql;
    layout.dataControl.params = params;
    return runAndPreview(layout, sink);
}

} // namespace tz::reports
