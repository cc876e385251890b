/*
 * Lays out four master-data lists. Each constructor fills an OpzioniElenco, passes it with the
 * columns (caption, data column, width) to costruisciElenco, and then adjusts the controls that
 * call has created. The rows come from the opener; no query is run here.
 */
#include "elenchitabelle.h"

#include "cornice.h"

namespace tz::reports {

using namespace tz::rpt;

actCommenti::actCommenti()
{
    caption = QStringLiteral("Tabella commenti");
    OpzioniElenco o;
    o.titolo = QStringLiteral("Tabella dei difetti ");
    o.nomeTitolo = QStringLiteral("lbltitolo");
    // The side text is composed when the function is called, so a codiceStampa assigned after
    // construction still takes effect.
    o.testoLaterale = [this] { return codiceStampa.testoLaterale(); };
    const Elenco e = costruisciElenco(*this, o,
                                      {{QStringLiteral("Codice"), QStringLiteral("KQ15_CODICE"), 1500},
                                       {QStringLiteral("Commento"), QStringLiteral("KQ15_DESC0"), 8800}});
    // The translations under the comment, each introduced by its language.
    Section &d = *e.detail;
    // Room for the comment and its three translations, four lines of 240 twips ending at 960, and
    // for the closing rule at 1040. Another language needs a greater height and a lower rule.
    d.height = 1080;
    const struct {
        const char *lingua;
        const char *campo;
    } righe[] = {{"Ing:", "KQ15_DESC1"}, {"Fr:", "KQ15_DESC2"}, {"Ted:", "KQ15_DESC3"}};
    Tw y = 240;
    for (const auto &r : righe) {
        Label &l = d.addLabel(QStringLiteral("lbl") + QString::fromLatin1(r.campo), {2300, y, 600, 240},
                              QString::fromLatin1(r.lingua));
        l.font.size = 8;
        l.font.italic = true;
        // Label and field meet at 2300 + 600 = 2900, and the field ends at 11040, just inside the
        // rule's right end.
        d.addField(QString::fromLatin1(r.campo), {2900, y, 8140, 240}, QString::fromLatin1(r.campo)).font.size = 8;
        y += 240;
    }
    d.addLine(QStringLiteral("LineCommento"), 800, 1040, 11100, 1040);
}

ActCCOL::ActCCOL()
{
    caption = QStringLiteral("Cartella Colore");
    OpzioniElenco o;
    // No title is set here; the opener finds the label by this name and writes the text.
    o.nomeTitolo = QStringLiteral("LBLINT");
    o.piePagina = false;
    costruisciElenco(*this, o,
                     {{QStringLiteral("Cartella Colore"), QStringLiteral("CCOLORE"), 2000},
                      {QStringLiteral("Articolo"), QStringLiteral("ARTICOLO"), 2500},
                      {QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), 5800}});
}

QString titoloCartellaColore(const QString &codiceCliente, const QString &ragioneSociale)
{
    // The separator is added in any case, so an empty name leaves the title ending in " - ".
    return QStringLiteral("Cartella Colore Cliente ") + codiceCliente + QStringLiteral(" - ") + ragioneSociale;
}

ActCLI::ActCLI()
{
    caption = QStringLiteral("Impostazioni Paramentri Clienti");
    page.setLandscape(true);
    OpzioniElenco o;
    o.titolo = QStringLiteral("Impostazioni Paramentri Clienti");
    o.piePagina = false;
    // Title and columns keep the inner margin of the other lists; the rule
    // under the captions spans 15803 twips from just inside the frame.
    const Tw regolaSinistra = 520;
    // The right end is 520 + 15803 = 16323.
    const Tw regolaDestra = regolaSinistra + 15803;
    o.destra = regolaDestra;
    costruisciElenco(*this, o,
                     {{QStringLiteral("Codice"), QStringLiteral("KQ12_CodCli_KQ01"), 1500},
                      {QStringLiteral("Ragione sociale"), QStringLiteral("RagioneSociale"), 6000},
                      {QStringLiteral("Norma"), QStringLiteral("KQ12_CodNorm_KQ11"), 2000}});
    // The rule can be fetched only after costruisciElenco has created it. The rectangle holds a
    // width, not a right edge, so left and width are both set to bring its end to regolaDestra.
    Line &regola = get<Line>(QStringLiteral("LineIntestazione"));
    regola.rect.left = regolaSinistra;
    regola.rect.width = regolaDestra - regolaSinistra;
}

ActUtenti::ActUtenti()
{
    caption = QStringLiteral("Lista utenti");
    OpzioniElenco o;
    o.titolo = QStringLiteral("Lista utenti");
    o.piePagina = false;
    costruisciElenco(*this, o,
                     {{QStringLiteral("Nome utente"), QStringLiteral("KQ06_Operatore_KQ02"), 2500},
                      {QStringLiteral("Nome completo"), QStringLiteral("KQ06_nome"), 5000}});
}

} // namespace tz::reports
