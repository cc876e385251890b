/*
 * Holds the defect rows with their descriptions, pictures and sides, and keeps a set of list boxes
 * showing them. A change to the rows edits the data first and then emits a signal; the view
 * answers by touching one item or by refilling the row boxes. Entries left without a row wait in
 * two queues, which the getters append after the rows' own entries and which new rows draw from.
 * Selection runs both ways between box and model, with a flag in the view stopping the echo.
 */
#include "listadifetti.h"

#include <QFont>
#include <QListWidget>
#include <tuple>
#include <utility>

namespace tz {

ListaDifetti::ListaDifetti(QObject *parent) : QObject(parent) {}

QStringList ListaDifetti::righe() const
{
    QStringList l;
    l.reserve(m_voci.size());
    for (const VoceDifetto &v : m_voci)
        l << v.riga;
    return l;
}

// Waiting pictures follow those of the rows, so an index here matches the picture box: 2 rows and
// 1 waiting entry give 3 pictures, while righe() gives 2 texts.
QStringList ListaDifetti::immagini() const
{
    QStringList l;
    for (const VoceDifetto &v : m_voci)
        l << v.immagine;
    return l + m_immaginiOltre;
}

QStringList ListaDifetti::descrizioni() const
{
    QStringList l;
    for (const VoceDifetto &v : m_voci)
        l << v.descrizione;
    for (const auto &d : m_descrizioniOltre)
        l << d.first;
    return l;
}

QStringList ListaDifetti::descrizioni2() const
{
    QStringList l;
    for (const VoceDifetto &v : m_voci)
        l << v.descrizione2;
    for (const auto &d : m_descrizioniOltre)
        l << d.second;
    return l;
}

QList<LatoRiga> ListaDifetti::lati() const
{
    QList<LatoRiga> l;
    for (const VoceDifetto &v : m_voci)
        l << v.lato;
    return l;
}

VoceDifetto ListaDifetti::descritta(const QString &riga, const QString &immagine, const LatoRiga &lato) const
{
    VoceDifetto v{riga, {}, {}, immagine, lato};
    if (m_descrittore) {
        // Described by its code without the back-side mark.
        const auto d = m_descrittore(rigaSulSuoLato(riga, lato, false).riga);
        v.descrizione = d.first;
        v.descrizione2 = d.second;
    }
    return v;
}

void ListaDifetti::accoda(VoceDifetto v)
{
    // The new pair joins the queue before the first one is taken, so the queue keeps its length.
    // With D1 waiting, a row bringing D2 receives D1 and leaves D2 waiting.
    if (!m_descrizioniOltre.isEmpty()) {
        m_descrizioniOltre.append({v.descrizione, v.descrizione2});
        std::tie(v.descrizione, v.descrizione2) = m_descrizioniOltre.takeFirst();
    }
    // Tested apart from the descriptions because aggiornaDescrizioni() empties that queue alone,
    // after which only pictures may still be waiting.
    if (!m_immaginiOltre.isEmpty()) {
        m_immaginiOltre.append(v.immagine);
        v.immagine = m_immaginiOltre.takeFirst();
    }
    m_voci.append(v);
}

int ListaDifetti::aggiungi(const QString &riga, const QString &immagine)
{
    accoda(descritta(riga, immagine));
    emit aggiunta(conta() - 1);
    return conta() - 1;
}

void ListaDifetti::aggiungiVoci(const QList<VoceDifetto> &voci)
{
    if (voci.isEmpty())
        return;
    for (const VoceDifetto &v : voci)
        accoda(v);
    // One signal for the whole batch, so the boxes are refilled once rather than once per row.
    emit cambiata();
}

bool ListaDifetti::modificaRiga(int i, const QString &riga)
{
    if (i < 0 || i >= conta())
        return false;
    m_voci[i] = descritta(riga, m_voci[i].immagine, m_voci[i].lato);
    emit rigaCambiata(i);
    return true;
}

bool ListaDifetti::accodaARiga(int i, const QString &testo)
{
    if (i < 0 || i >= conta())
        return false;
    // Only the text grows; the descriptions are not looked up again, unlike in modificaRiga().
    m_voci[i].riga += testo;
    emit rigaCambiata(i);
    return true;
}

bool ListaDifetti::rimuovi(int i)
{
    if (i < 0 || i >= conta())
        return false;
    m_voci.removeAt(i);
    // A selection past the end falls back to the last row, or to -1 when the list becomes empty.
    // Below that the index stays, and so may now name the row that moved up.
    if (m_selezionata >= conta())
        m_selezionata = conta() - 1;
    emit cambiata();
    return true;
}

bool ListaDifetti::togliSoloRiga(int i)
{
    if (i < 0 || i >= conta())
        return false;
    // The last entry serves as the carrier. Removing 0 from texts A, B, C with descriptions a, b,
    // c leaves B beside a and C beside b; the carrier ends with the discarded A and the orphaned
    // c.
    VoceDifetto ultima = m_voci.takeLast();
    for (int j = conta() - 1; j >= i; --j) {
        // Row j + 1's text and side move up beside entry j's description and picture.
        std::swap(ultima.riga, m_voci[j].riga);
        std::swap(ultima.lato, m_voci[j].lato);
    }
    // Put at the front because this entry stood just before those already waiting; at the back,
    // the order of the boxes would change.
    m_descrizioniOltre.prepend({ultima.descrizione, ultima.descrizione2});
    m_immaginiOltre.prepend(ultima.immagine);
    if (m_selezionata >= conta())
        m_selezionata = conta() - 1;
    emit cambiata();
    return true;
}

void ListaDifetti::sostituisci(const QList<VoceDifetto> &voci)
{
    // The argument has to be a list of its own: m_voci is emptied before voci is read, so the
    // reference from voci() needs copying first.
    m_voci.clear();
    m_descrizioniOltre.clear();
    m_immaginiOltre.clear();
    m_voci.reserve(voci.size());
    for (const VoceDifetto &v : voci)
        m_voci.append(descritta(v.riga, v.immagine, v.lato));
    m_selezionata = -1;
    emit cambiata();
}

ListaDifetti::Registrata ListaDifetti::istantanea() const
{
    // Descriptions are left out, so looking them up again does not count as a change; waiting
    // pictures are included through immagini().
    return {righe(), immagini(), lati(), m_entrambiLati};
}

void ListaDifetti::segnaRegistrata()
{
    m_registrata = istantanea();
}

bool ListaDifetti::modificataDaRegistrata() const
{
    return m_registrata && *m_registrata != istantanea();
}

void ListaDifetti::svuota()
{
    // The stored mark in m_registrata and the open defects survive, so emptying a list marked with
    // rows counts as modified.
    m_voci.clear();
    m_descrizioniOltre.clear();
    m_immaginiOltre.clear();
    m_entrambiLati = false;
    m_selezionata = -1;
    emit cambiata();
}

void ListaDifetti::aggiornaDescrizioni()
{
    // Both description lists made again from the rows: nothing of them
    // stands past the last row any more (the pictures do).
    m_descrizioniOltre.clear();
    for (VoceDifetto &v : m_voci)
        v = descritta(v.riga, v.immagine, v.lato);
    emit cambiata();
}

void ListaDifetti::seleziona(int i)
{
    // An index out of range becomes -1, and the signal goes out even when the selection is
    // unchanged.
    m_selezionata = (i >= 0 && i < conta()) ? i : -1;
    emit selezioneCambiata(m_selezionata);
}

void ListaDifetti::apri(const QString &rigaAperta)
{
    m_aperti.append(rigaAperta);
    emit apertiCambiati();
}

bool ListaDifetti::chiudiAperto(int i)
{
    if (i < 0 || i >= m_aperti.size())
        return false;
    m_aperti.removeAt(i);
    // Unlike the rows, a selection past the end is dropped here, not moved to the last entry.
    if (m_apertoSelezionato >= m_aperti.size())
        m_apertoSelezionato = -1;
    emit apertiCambiati();
    return true;
}

void ListaDifetti::svuotaAperti()
{
    m_aperti.clear();
    m_apertoSelezionato = -1;
    emit apertiCambiati();
}

void ListaDifetti::selezionaAperto(int i)
{
    m_apertoSelezionato = (i >= 0 && i < m_aperti.size()) ? i : -1;
}

// --- the views -----------------------------------------------------------

namespace {

void listaRiempi(QListWidget *w, const QStringList &testi)
{
    if (!w)
        return;
    w->clear();
    w->addItems(testi);
}

void listaCaratterePasso(QListWidget *w, double punti)
{
    if (!w)
        return;
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(punti);
    w->setFont(f);
}

} // namespace

VistaListaDifetti::VistaListaDifetti(ListaDifetti &lista, const Caselle &caselle, QObject *parent)
    : QObject(parent), m_lista(lista), m_caselle(caselle)
{
    // Fixed pitch so that the columns line up.
    for (QListWidget *w : {caselle.listdif, caselle.listdescdif, caselle.listDescDif2, caselle.lstjpg})
        listaCaratterePasso(w, 11.25);
    listaCaratterePasso(caselle.listdifape, 9.75);
    connect(&lista, &ListaDifetti::cambiata, this, &VistaListaDifetti::mostra);
    connect(&lista, &ListaDifetti::aggiunta, this, [this](int i) { mostraRiga(i, true); });
    connect(&lista, &ListaDifetti::rigaCambiata, this, [this](int i) { mostraRiga(i, false); });
    connect(&lista, &ListaDifetti::apertiCambiati, this, &VistaListaDifetti::mostraAperti);
    connect(&lista, &ListaDifetti::selezioneCambiata, this, [this](int i) {
        // setCurrentRow() reports through currentRowChanged at once; without the flag that would
        // call seleziona() again from inside its own signal.
        m_inAggiornamento = true;
        if (m_caselle.listdif)
            m_caselle.listdif->setCurrentRow(i);
        // listdif_Click: the description of the same index, when there is one.
        if (m_caselle.listdescdif && i >= 0 && i < m_caselle.listdescdif->count())
            m_caselle.listdescdif->setCurrentRow(i);
        m_inAggiornamento = false;
    });
    if (caselle.listdif)
        connect(caselle.listdif, &QListWidget::currentRowChanged, this, [this](int i) {
            if (!m_inAggiornamento)
                m_lista.seleziona(i);
        });
    if (caselle.listdifape)
        connect(caselle.listdifape, &QListWidget::currentRowChanged, this,
                [this](int i) { m_lista.selezionaAperto(i); });
    // The signals cover later changes only, so what the model already holds is shown here.
    mostra();
    mostraAperti();
}

void VistaListaDifetti::mostra()
{
    // Row changes reported by the box during the refill must not reach the model, or they would
    // overwrite the selection restored below.
    m_inAggiornamento = true;
    listaRiempi(m_caselle.listdif, m_lista.righe());
    listaRiempi(m_caselle.listdescdif, m_lista.descrizioni());
    listaRiempi(m_caselle.listDescDif2, m_lista.descrizioni2());
    listaRiempi(m_caselle.lstjpg, m_lista.immagini());
    if (m_caselle.listdif && m_lista.selezionata() >= 0)
        m_caselle.listdif->setCurrentRow(m_lista.selezionata());
    m_inAggiornamento = false;
}

void VistaListaDifetti::mostraRiga(int i, bool nuova)
{
    const VoceDifetto &v = m_lista.voce(i);
    const std::pair<QListWidget *, QString> caselle[] = {{m_caselle.listdif, v.riga},
                                                         {m_caselle.listdescdif, v.descrizione},
                                                         {m_caselle.listDescDif2, v.descrizione2},
                                                         {m_caselle.lstjpg, v.immagine}};
    // A box out of step with the model is filled again whole.
    for (const auto &[w, testo] : caselle)
        if (w && w->count() != (nuova ? i : m_lista.conta())) {
            // The model already holds the new row, so a box in step has i items for an append and
            // conta() for an edit. With 2 rows and 1 waiting description, that box has 3 items
            // when row 2 arrives, and all are refilled. Past this check, item(i) exists.
            mostra();
            return;
        }
    m_inAggiornamento = true;
    for (const auto &[w, testo] : caselle) {
        if (!w)
            continue;
        if (nuova)
            w->addItem(testo);
        else
            w->item(i)->setText(testo);
    }
    m_inAggiornamento = false;
}

void VistaListaDifetti::mostraAperti()
{
    listaRiempi(m_caselle.listdifape, m_lista.aperti());
}

} // namespace tz
