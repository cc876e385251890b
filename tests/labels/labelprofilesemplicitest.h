#pragma once
// The simplified forms' engines, second and called, drawn through their
// entries case by case: the case table and its check.
#include "labels/labelprofilestest.h"

#include <gtest/gtest.h>

namespace tz::labels {

// The second engines of the simplified forms (frmTarnoMini.PrintEtichetta2
// and frmTarnoFitt.PrintEtichetta3), drawn through their entries from a
// layout of the case's keys alone and the data of a simplified form (fields
// 11 = 100 m and 18 = 150 cm) with the rows and the language the case gives.
// A case names the items a phase must and must not draw; "@pagina" holds
// "landscape" or "portrait" and "ended" or "open".
// A case of the simplified forms' engines: the layout keys of the label's
// section, what the form's data change, and the items of one phase that
// must be drawn or left out ("@pagina": the page's orientation and whether
// the document was ended; "@pagine": the pages begun; "@font",
// "@grassetto", "@corsivo" and "@penna" the faces and line widths).
enum LblprofCopia { Mini, Fitt, MiniChiamata, FittChiamata };
struct LblprofSempliceCaso {
    const char *what;
    LblprofCopia copia;
    QStringList keys;
    std::function<void(LabelData &)> change;
    const char *phase;
    QStringList present;
    QStringList absent = {};
    int etNum = 3;
    int px1 = 0, py1 = 0;
    bool pictureBox = false;
    // The phase must hold exactly `present`, in its order.
    bool esatto = false;
};

// Draws each case with its form's engine on the data that form hands it
// (its fields 11 and 18, no defect list) and checks the phase named.
inline void lblprofSempliceVerifica(const std::vector<LblprofSempliceCaso> &cases)
{
    using Case = LblprofSempliceCaso;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder folder;
        QByteArray f = c.keys.isEmpty() && c.etNum == 3 ? QByteArray("[Etichetta9]\r\nFontName=Arial\r\n")
                                                        : "[" + layoutSectionName(c.etNum).toLatin1() + "]\r\n";
        for (const QString &k : c.keys)
            f += k.toLatin1() + "\r\n";
        folder.write(u"QzMagaEtic.ini"_s, f);
        LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
        LabelData d = datiEtichettaSemplificata({{11, u"100"_s}, {18, u"150"_s}});
        d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s, u"agujero"_s}},
                            {u"AB"_s, {u"ab"_s}},
                            {u"AL"_s, {u"altezza"_s}},
                            {u"ABC"_s, {u"abc"_s, u"abc-en"_s, u"  "_s}}};
        if (c.change)
            c.change(d);
        if (c.phase == std::string("campi")) {
            const bool yarde = d.yarde;
            d = datiEtichettaSemplificata(d.campi);
            d.yarde = yarde;
        }
        ScriptedPromptService prompts;
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas, draw::A4Portrait, PrinterObject::DefaultDotsPerInch,
                        c.pictureBox ? PrinterObject::Surface::PictureBox : PrinterObject::Surface::Printer);
        EsitoEtichetta esito{};
        switch (c.copia) {
        case Mini:
            esito = mini::PrintEtichetta2(c.etNum, c.px1, c.py1, d, p, &file);
            break;
        case Fitt:
            esito = fitt::PrintEtichetta3(c.etNum, c.px1, c.py1, d, p, &file);
            break;
        case MiniChiamata:
            esito = mini::PrintEtichetta(c.etNum, c.px1, c.py1, d, p, &file);
            break;
        case FittChiamata:
            esito = fitt::PrintEtichetta(c.etNum, c.px1, c.py1, d, p, &file);
            break;
        }
        QMap<QString, QStringList> got;
        got[u"@pagina"_s] = {p.landscape() ? u"landscape"_s : u"portrait"_s, p.ended() ? u"ended"_s : u"open"_s};
        if (esito == EsitoEtichetta::LayoutMancante) {
            got[u"@pagina"_s] = {u"missing"_s};
        }
        got[u"@pagine"_s] = {QString::number(canvas.pages().size())};
        for (size_t pagina = 0; pagina < canvas.pages().size(); ++pagina)
            for (const Item &it : canvas.pages().at(pagina).items) {
                // "@sulla-pagina": each phase with the pages it drew on, from 0.
                got[u"@sulla-pagina"_s] << it.control + u"@"_s + QString::number(pagina);
                if (it.kind == Item::Kind::Text) {
                    const QString t = u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
                    got[it.control] << t;
                    // The face of every text: "@font" (family and size),
                    // "@grassetto" and "@corsivo" (the bold and italic ones).
                    got[u"@font"_s] << t + u"="_s + it.font.family + u" "_s + QString::number(it.font.size);
                    if (it.font.bold)
                        got[u"@grassetto"_s] << t;
                    if (it.font.italic)
                        got[u"@corsivo"_s] << t;
                } else if (it.kind == Item::Kind::Line) {
                    const QString l = u"L %1,%2,%3,%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(
                        it.box.height);
                    got[it.control] << l;
                    // "@penna": every line with its width in the printer's dots.
                    const double dots = it.penWidth * PrinterObject::DefaultDotsPerInch / 96.0 / draw::TwipsPerPenPixel;
                    got[u"@penna"_s] << l + u"="_s + QString::number(std::lround(dots));
                }
            }
        const QStringList drawn = got.value(QString::fromLatin1(c.phase));
        // The texts of the phase and its first lines: a band is a line a twip.
        const std::string seen = (drawn.filter(QRegularExpression(u"^-?\\d"_s))
                                  + drawn.filter(QRegularExpression(u"^L "_s)).mid(0, 6))
                                     .join(u'|')
                                     .toStdString();
        for (const QString &item : c.present)
            EXPECT_TRUE(drawn.contains(item)) << "[" << item.toStdString() << "] in " << seen;
        for (const QString &item : c.absent)
            EXPECT_FALSE(drawn.contains(item)) << "[" << item.toStdString() << "] in " << seen;
        if (c.esatto) {
            EXPECT_EQ(drawn, c.present) << drawn.join(u'|').toStdString();
        }
    }
}

} // namespace tz::labels
