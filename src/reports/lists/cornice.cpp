/*
 * Supplies the decoration shared by the list reports: the frame with its side text, drawn directly
 * on the canvas of the current page, and a page footer made of ordinary controls. The remaining
 * functions only compose texts, which callers pass to the frame or put in their headers.
 */
#include "cornice.h"

#include "core/globals.h"

namespace tz::reports {

using namespace tz::rpt;

void disegnaCornice(Report &report, const QString &testoLaterale, Tw rientro, Tw cimaTesto, Tw sinistraTesto)
{
    draw::Canvas &c = report.canvas();
    c.setPenWidth(2);
    const Tw w = report.page.paperWidth();
    const Tw h = report.page.paperHeight();
    c.roundRect({rientro, rientro, w - 2 * rientro, h - 2 * rientro}, 300, 300);
    c.setFont(draw::FontSpec{QStringLiteral("Tahoma"), 6});
    c.setTextAngle(900);
    // Upward along the frame's left side, from its bottom edge to its top
    // one: the first letter stays as far inside the paper as the frame,
    // clear of the margin a printer cannot reach, in portrait and landscape
    // alike.
    const Tw cima = cimaTesto < 0 ? rientro : cimaTesto;
    // The height is chosen so that the text ends on the frame's bottom edge: with h 16800 and both
    // margins 500 it is 15800, ending at 16300. Any negative argument means the default, while 0
    // is a real position at the paper's edge.
    c.text({sinistraTesto < 0 ? rientro - 150 : sinistraTesto, cima, 500, h - rientro - cima}, testoLaterale);
    // The angle belongs to the canvas, so it is set back or whatever is drawn next would be turned
    // too.
    c.setTextAngle(0);
}

QString testoPiedeStampa() { return globals().PiePagina; }

QString testoCodiceStampa(const QString &piedeStampa, bool stampaCodice, const QString &voceSelezionata)
{
    if (!stampaCodice)
        return piedeStampa;
    // An entry shorter than five characters is taken whole; "TESTL riepilogo" gives " - stampa:
    // TESTL".
    return piedeStampa + QStringLiteral(" - stampa: ") + voceSelezionata.left(5);
}

QString testoDocumentoTecnico()
{
    return QStringLiteral("Documento tecnico stampato da TarnoZT. Riservato al personale autorizzato: "
                          "non divulgare a terzi.");
}

QString dataOraStampa(const QDateTime &when)
{
    // Date and time are formatted separately because mm means the month in one pattern and the
    // minutes in the other.
    return formatValue(DbValue(when), QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" ore ")
         + formatValue(DbValue(when), QStringLiteral("hh:mm"));
}

QString dataStampaElaborata(const QDateTime &when)
{
    return QStringLiteral("Stampa elaborata il ") + formatValue(DbValue(when), QStringLiteral("DD/MM/YYYY"));
}

void aggiungiPiePaginaElenco(Section &pf, Tw left, Tw right)
{
    pf.addLine(QStringLiteral("LinePiede"), left, 60, right, 60);
    const FontSpec f{QStringLiteral("Arial"), 8};
    // The four controls are placed from the right edge, and left affects only the rule. With right
    // at 11100 they run without gaps from 8700 to 10700. They end 360 twips down, so the section
    // must be at least that high.
    Label &pag = pf.addLabel(QStringLiteral("lblPagina"), {right - 2400, 120, 700, 240}, QStringLiteral("Pagina"));
    Field &n = pf.addField(QStringLiteral("txtPage"), {right - 1700, 120, 500, 240});
    n.summary = Summary::PageNumber;
    n.align = Align::Center;
    Label &di = pf.addLabel(QStringLiteral("lblDi"), {right - 1200, 120, 300, 240}, QStringLiteral("di"));
    Field &m = pf.addField(QStringLiteral("txtPages"), {right - 900, 120, 500, 240});
    m.summary = Summary::PageCount;
    m.align = Align::Center;
    for (Control *c : {static_cast<Control *>(&pag), static_cast<Control *>(&n), static_cast<Control *>(&di),
                       static_cast<Control *>(&m)})
        c->font = f;
}

} // namespace tz::reports
