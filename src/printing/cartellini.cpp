// The piece cards ("Cartoncino") drawn straight on sheets of labels: three
// columns by five rows a sheet, from the cell the user gives; at the end the
// start fields hold the cell where the next run goes on.
#include "esportazioni.h"

#include "core/convert.h"
#include "core/globals.h"
#include "labels/labeloutput.h"
#include "labels/printerobject.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace cartellini {

constexpr int kRighe = 5;
constexpr int kColonne = 3;

struct Cartellino {
    QString articolo, disegno, colore, pezza, metri, bagno, ordine;
};

// The start cell as typed: its whole number; a cell above or left of the
// sheet (0 for an empty field, a negative number) starts at the first one.
int inizio(const QString &testo)
{
    const int v = int(NullInValuta(DbValue(testo.trimmed())).toInteger(Rounding::TowardZero));
    return v < 1 ? 1 : v;
}

void disegna(labels::PrinterObject &p, const Cartellino &c, int riga, int colonna)
{
    const double x0 = 300 + 4000 * (colonna - 1);
    const double y0 = 1500 + 2900 * (riga - 1);
    auto scrivi = [&](double dx, double dy, const QString &testo) {
        p.CurrentX = x0 + dx;
        p.CurrentY = y0 + dy;
        p.print(testo);
    };
    p.setFontBold(true);
    scrivi(0, 0, u"Art.:"_s);
    scrivi(0, 200, u"Dis.:"_s);
    scrivi(0, 400, u"Var.:"_s);
    scrivi(0, 600, u"Pezza:"_s);
    scrivi(2000, 600, u"Mt:"_s);
    scrivi(0, 800, u"Bagno:"_s);
    scrivi(1500, 800, u"Ord.:"_s);
    p.setFontBold(false);
    scrivi(500, 0, c.articolo);
    scrivi(500, 200, c.disegno);
    scrivi(500, 400, c.colore);
    scrivi(600, 600, c.pezza);
    scrivi(2300, 600, c.metri);
    scrivi(600, 800, c.bagno);
    scrivi(2000, 800, c.ordine);
}

} // namespace cartellini

bool stampaCartellini(SelezioneStampa &sel, const Frammento &query, const UscitaCartellini &uscita)
{
    using namespace cartellini;
    QList<Cartellino> cartellini;
    {
        Query q(mainConnection());
        if (!q.exec(query.sql, query.params)) {
            erroreDb(u"Lettura delle pezze da stampare non riuscita."_s, q.lastError());
            return false;
        }
        while (q.next()) {
            Cartellino c;
            c.articolo = NullInTesto(q.value(u"KQ01_ARTICOLO"_s));
            c.disegno = NullInTesto(q.value(u"KQ01_DISEGNO"_s));
            c.colore = NullInTesto(q.value(u"KQ01_COLORE"_s));
            // The work order as stored, "/", the progressive as a whole number.
            const DbValue dispo = q.value(u"KQ01_COD_NUMERO_KQ02"_s);
            c.pezza = testoComeSalvato(dispo) + u'/'
                + QString::number(NullInValuta(q.value(u"KQ02_COD_PROG"_s)).toInteger());
            // Metres not recorded print as none: 0,00 would read as the
            // piece's length.
            const DbValue metri = q.value(u"KQ02_MT_LORDI"_s);
            c.metri = metri.isNull() ? QString()
                                     : regional::formatFixed(NullInValuta(metri), 2, true, Rounding::HalfAwayFromZero);
            c.bagno = NullInTesto(q.value(u"KQ02_BAGNO"_s));
            c.ordine = NullInTesto(q.value(u"KQ01_ORDINE"_s));
            cartellini << c;
        }
        // A failure met at a piece ends the walk as the last one does: the
        // cards read until then are not the selection's, and the start cell
        // would move past cells that stay blank.
        if (letturaInterrotta(q)) {
            erroreDb(u"Lettura delle pezze da stampare non riuscita."_s, q.lastError());
            return false;
        }
    }
    // No piece: nothing printed, the start cell stays.
    if (cartellini.isEmpty())
        return false;

    int riga = inizio(sel.testo(u"txtdaR"_s));
    int colonna = inizio(sel.testo(u"txtdaC"_s));
    int prossimaRiga = riga;
    int prossimaColonna = colonna;
    QString errore;
    const bool ok = uscita(
        [&](labels::PrinterObject &p) {
            int r = riga;
            int c = colonna;
            qsizetype i = 0;
            while (i < cartellini.size()) {
                while (r <= kRighe && i < cartellini.size()) {
                    while (c <= kColonne && i < cartellini.size())
                        disegna(p, cartellini.at(i++), r, c++);
                    ++r;
                    c = 1;
                }
                // Every later sheet starts from its first cell.
                if (i < cartellini.size()) {
                    p.newPage();
                    r = 1;
                    c = 1;
                }
            }
            p.endDoc();
            prossimaRiga = r;
            prossimaColonna = c;
        },
        &errore);
    if (!ok) {
        msgBox(u"Stampa dei cartellini non riuscita: "_s + errore, Buttons::Ok, Icon::Critical, u"Cartoncino"_s);
        return false;
    }
    sel.setTesto(u"txtdaR"_s, QString::number(prossimaRiga));
    sel.setTesto(u"txtdaC"_s, QString::number(prossimaColonna));
    return true;
}

bool stampaCartellini(SelezioneStampa &sel, const Frammento &query)
{
    return stampaCartellini(sel, query, [](const std::function<void(labels::PrinterObject &)> &d, QString *errore) {
        labels::LabelOutput uscita = labels::LabelOutput::stampante(QString());
        const bool ok = uscita.esegui(d);
        if (!ok && errore)
            *errore = uscita.errore();
        return ok;
    });
}

} // namespace tz::stampe
