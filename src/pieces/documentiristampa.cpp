#include "documentiristampa.h"

#include "core/frmgestionestampe.h"
#include "labels/labeloutput.h"
#include "labels/printerobject.h"

#include <QFileInfo>

namespace tz::pieces {

using namespace Qt::StringLiterals;

DocumentiRistampa::DocumentiRistampa(Invio invio) : m_invio(std::move(invio)) {}

DocumentiRistampa::~DocumentiRistampa() = default;

void DocumentiRistampa::invia(const QString &chiave, Documento &d)
{
    d.superficie->endDoc();
    if (!d.tela->pages().empty() && m_invio)
        m_invio(chiave, d.tela->pages());
}

labels::PrinterObject *DocumentiRistampa::superficie(const QString &chiave)
{
    auto it = m_perChiave.find(chiave);
    if (it != m_perChiave.end() && it->second.superficie->ended()) {
        // The run ended that document: it goes now, the next label opens another.
        invia(chiave, it->second);
        m_perChiave.erase(it);
        it = m_perChiave.end();
    }
    if (it == m_perChiave.end()) {
        Documento d;
        d.tela = std::make_unique<draw::RecordingCanvas>();
        d.superficie = std::make_unique<labels::PrinterObject>(*d.tela);
        it = m_perChiave.emplace(chiave, std::move(d)).first;
    }
    return it->second.superficie.get();
}

void DocumentiRistampa::nuovaPagina(const QString &chiave)
{
    if (auto it = m_perChiave.find(chiave); it != m_perChiave.end())
        it->second.superficie->newPage();
}

void DocumentiRistampa::fine()
{
    for (auto &[chiave, d] : m_perChiave)
        invia(chiave, d);
    m_perChiave.clear();
}

EsitoInvioStampante inviaStampante(const QString &chiave, const std::vector<draw::Page> &pagine)
{
    if (!chiave.isEmpty())
        StampanteDaIni(chiave);
    labels::LabelOutput uscita =
        labels::LabelOutput::perStazione(QString(), chiave.isEmpty() ? u"Cartellino"_s : chiave);
    EsitoInvioStampante e;
    e.ok = uscita.esegui([&](labels::PrinterObject &p) {
        for (size_t i = 0; i < pagine.size(); ++i) {
            // The items go straight onto the canvas: the page is begun first,
            // else a break asked for is never taken and every page lands on
            // the first.
            if (i > 0)
                p.newPage();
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

} // namespace tz::pieces
