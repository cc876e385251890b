/*
 * Copies the packing-list form's controls into a plain request and keeps the table that finds an
 * export job by its name. Because richiestaDaControlli copies the box states, a job asks attivo
 * about the request and does not go back to the form. registraEsportazionePL fills the table that
 * eseguiEsportazionePL reads, so a job must be registered before it is asked for.
 */
#include "shipping/plexport/richiestapl.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "shipping/packinglist/stampa/controllipl.h"

#include <QHash>

namespace tz::plexport {

namespace {

// Both arrays are indexed by LayoutPL and must keep the order of the enum: Completo, 3, gives
// "chkxlskelmor" and "chkxlskelmorb".
const char *const kRpNuove[kLayoutPL] = {"chkXLSimp", "chkXLS", "chkXLSint", "chkxlskelmor", "chkZorvane", "chkXLSyds"};
const char *const kRpGemelle[kLayoutPL] = {"chkxlsIMPb", "chkxlsb", "chkxlsintb", "chkxlskelmorb", "chkZorvaneb",
                                           "chkxlsydsb"};

QHash<QString, JobEsportazionePL> &rpRegistro()
{
    // Built at the first call, so a registration made during static initialisation finds the table
    // ready.
    static QHash<QString, JobEsportazionePL> r;
    return r;
}

} // namespace

bool RichiestaEsportazionePL::attivo(LayoutPL l) const
{
    const int i = int(l);
    // Only 1 counts as ticked; a greyed box holds 2 and runs nothing.
    if (tab == 2)
        return nuovi[i] == 1;
    if (tab == 3)
        return gemelli[i] == 1;
    return false;
}

bool RichiestaEsportazionePL::qualcuno() const
{
    for (int i = 0; i < kLayoutPL; ++i)
        if (attivo(LayoutPL(i)))
            return true;
    return false;
}

QString RichiestaEsportazionePL::conn() const { return connessione.isEmpty() ? mainConnection() : connessione; }

QString casellaNuova(LayoutPL l) { return QString::fromLatin1(kRpNuove[int(l)]); }
QString casellaGemella(LayoutPL l) { return QString::fromLatin1(kRpGemelle[int(l)]); }

RichiestaEsportazionePL richiestaDaControlli(const pl::ControlliPL &c, const Amount &idLista,
                                             const QString &connessione)
{
    RichiestaEsportazionePL r;
    r.idLista = idLista;
    r.tab = c.tab();
    for (int i = 0; i < kLayoutPL; ++i) {
        r.nuovi[i] = c.box(casellaNuova(LayoutPL(i)));
        r.gemelli[i] = c.box(casellaGemella(LayoutPL(i)));
    }
    r.numero = c.campo(4);
    r.anno = c.campo(8);
    r.connessione = connessione;
    return r;
}

void registraEsportazionePL(const QString &job, JobEsportazionePL f) { rpRegistro().insert(job, std::move(f)); }

bool haEsportazionePL(const QString &job) { return rpRegistro().contains(job); }

bool eseguiEsportazionePL(const QString &job, const RichiestaEsportazionePL &r)
{
    const auto it = rpRegistro().constFind(job);
    if (it == rpRegistro().constEnd())
        return false;
    (*it)(r);
    // True says that the job was run, not that it succeeded: a job returns nothing.
    return true;
}

} // namespace tz::plexport
