/*
 * Collects label drawings into one recorded document per printer key and passes each finished one
 * to a sender callback. superficie() finds or opens the surface a run draws on, and invia() ends
 * and sends the document, reached from superficie() when the run closed it itself or from fine()
 * for the rest. inviaStampante() is the replay side: it draws recorded pages again on a label
 * output.
 */
#include "documentiristampa.h"

#include "core/frmgestionestampe.h"
#include "labels/labelengine.h"
#include "labels/labeloutput.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"

#include <QFileInfo>
#include <algorithm>

namespace tz::pieces {

using namespace Qt::StringLiterals;

QString DocumentiRistampa::rifiutoLayout(const labels::LayoutFile &file, int layout)
{
    return labels::rifiutoLayout(file, layout, carta);
}

DocumentiRistampa::DocumentiRistampa(Invio invio) : m_invio(std::move(invio)) {}

DocumentiRistampa::~DocumentiRistampa() = default;

void DocumentiRistampa::invia(Documento &d)
{
    // Ended before its pages are read. A document without pages is dropped silently, as is any
    // document when no sender was given.
    d.superficie->endDoc();
    if (!d.tela->pages().empty() && m_invio)
        m_invio(d.chiave, d.tela->pages());
}

labels::PrinterObject *DocumentiRistampa::superficie(const QString &chiave)
{
    auto it = std::find_if(m_aperti.begin(), m_aperti.end(), [&](const Documento &d) { return d.chiave == chiave; });
    if (it != m_aperti.end() && it->superficie->ended()) {
        // The run ended that document: it goes now, the next label opens another.
        invia(*it);
        m_aperti.erase(it);
        // erase() leaves the old iterator unusable; set to the end, it makes the next test open a
        // fresh document.
        it = m_aperti.end();
    }
    if (it == m_aperti.end()) {
        Documento d;
        d.chiave = chiave;
        d.tela = std::make_unique<draw::RecordingCanvas>();
        // Canvas and surface live on the heap, so the pointer handed to a run and the canvas drawn
        // on keep their addresses when the vector grows.
        d.superficie = std::make_unique<labels::PrinterObject>(*d.tela, carta);
        m_aperti.push_back(std::move(d));
        it = std::prev(m_aperti.end());
    }
    return it->superficie.get();
}

void DocumentiRistampa::nuovaPagina(const QString &chiave)
{
    for (Documento &d : m_aperti)
        if (d.chiave == chiave)
            d.superficie->newPage();
}

void DocumentiRistampa::fine()
{
    // Taken out first: a sender that draws again (a message, a new run)
    // finds no half-sent list.
    std::vector<Documento> aperti = std::move(m_aperti);
    m_aperti.clear();
    for (Documento &d : aperti)
        invia(d);
}

EsitoInvioStampante inviaStampante(const QString &chiave, const std::vector<draw::Page> &pagine,
                                   const QString &filePdf)
{
    if (!chiave.isEmpty())
        StampanteDaIni(chiave);
    // The file counts only without a key; with one, filePdf is ignored.
    const bool suFile = chiave.isEmpty() && !filePdf.isEmpty();
    labels::LabelOutput uscita = suFile ? labels::LabelOutput::pdf(filePdf)
                                        : labels::LabelOutput::perStazione(
                                              QString(), chiave.isEmpty() ? u"Cartellino"_s : chiave);
    EsitoInvioStampante e;
    e.ok = uscita.esegui([&](labels::PrinterObject &p) {
        for (size_t i = 0; i < pagine.size(); ++i) {
            // The items go straight onto the canvas: the page is begun first,
            // else a break asked for is never taken and every page lands on
            // the first.
            if (i > 0)
                p.newPage();
            p.setLandscape(pagine[i].paper.width > pagine[i].paper.height);
            p.beginPage();
            for (const draw::Item &item : pagine[i].items)
                p.canvas().draw(item);
        }
    });
    if (!e.ok)
        e.errore = uscita.errore();
    else if (uscita.tipo() == labels::LabelOutput::Tipo::Pdf && QFileInfo::exists(uscita.file()))
        e.filePdf = uscita.file();
    return e;
}

DocumentiRistampa::Invio inviaFinoAlPrimoErrore(QString *errore)
{
    // The pointed-to string is the only memory of a failure: it must outlive the returned sender,
    // and text already in it at the start stops every document.
    return [errore](const QString &chiave, const std::vector<draw::Page> &pagine) {
        if (!errore->isEmpty())
            return;
        if (const EsitoInvioStampante e = inviaStampante(chiave, pagine); !e.ok)
            *errore = e.errore;
    };
}

} // namespace tz::pieces
