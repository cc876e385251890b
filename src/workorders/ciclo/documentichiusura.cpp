/*
 * Reads the pieces of a work order that are still on no packing list, and keeps the PDF files and
 * the attachment list of one closing job. The file paths depend only on document type and order
 * number, so export, lookup and sending find the same file without passing its path around.
 * Exporting does not list a file: the caller adds it afterwards, or ticks it when sending. The
 * hooks that build the documents are shared by the whole program.
 */
#include "documentichiusura.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/report/outputsink.h"
#include "workorders/mail/mailchiuse.h"

#include <QDir>
#include <QFileInfo>

namespace tz {

std::optional<QList<PezzaLibera>> PezzeLibere(const QString &connection, const QString &numero, bool idGenerale,
                                              QString *errore)
{
    Query q(connectionOrMain(connection));
    // The order's pieces under both spellings of its number: one an
    // importer stored with the blank after it is the order's free piece too;
    // but of an order kept under both spellings, two orders, only its own.
    if (!q.exec(QStringLiteral("SELECT KQ02_COD_NUMERO_KQ01, KQ02_NUM_PEZZA, KQ02_COD_PROG, KQ02_SCELTA, KQ02_MT_LORDI, "
                               "KQ02_BONIFICO, KQ02_ALTEZZA_P, KQ02_ALTTOTRIL, KQ02_BAGNO, KQ02_PESO_NETTO, KQ02_COMMENTO, "
                               "%1 FROM KQ02_PEZZE WHERE %2 AND KQ02_NUM_PACKL_KQ04 <= 0 "
                               "ORDER BY KQ02_COD_PROG, KQ02_COD_NUMERO_KQ01")
                    .arg(colonnaVersionePezza(), condizionePezzeDellaDispo()),
                parametriPezzeDellaDispo(numero))) {
        if (errore)
            *errore = q.lastError();
        // No value means the query failed; an order without free pieces gives an empty list
        // instead, and callers tell the two apart.
        return std::nullopt;
    }
    QList<PezzaLibera> out;
    while (q.next()) {
        auto t = [&q](int i) { return NullInTesto(q.value(i)); };
        // Column 1 is the global piece number, column 2 the progressive; the flag stored with the
        // row records which one was taken.
        out.append({t(0), idGenerale ? t(1) : t(2), t(3), t(4), t(5), t(6) + QStringLiteral(" / ") + t(7), t(8), t(9),
                    t(10), versionePezza(q.value(11)), idGenerale, testoComeSalvato(q.value(0))});
    }
    return out;
}

AgganciDocumenti &agganciDocumenti()
{
    // Built at the first call and handed out by reference, so a hook assigned here is seen by
    // every later caller. The check form reads it once in its constructor to enable buttons, so
    // hooks must be installed before that form opens.
    static AgganciDocumenti a;
    return a;
}

DocumentiChiusura::DocumentiChiusura() = default;

QString DocumentiChiusura::percorso(TipoDocumento tipo, const QString &numero) const
{
    // The mail of the same job names these files too: one name for both.
    using workorders::DocumentoChiusa;
    DocumentoChiusa d = DocumentoChiusa::PackingList;
    switch (tipo) {
    case TipoDocumento::PackingList: d = DocumentoChiusa::PackingList; break;
    case TipoDocumento::SchedaProve: d = DocumentoChiusa::SchedaProve; break;
    case TipoDocumento::Dife1: d = DocumentoChiusa::Dife1; break;
    case TipoDocumento::Dife2: d = DocumentoChiusa::Dife2; break;
    }
    return QDir(m_cartella.path()).filePath(workorders::nomeFileChiusa(d, numero));
}

std::optional<QString> DocumentiChiusura::esporta(rpt::OutputSink &sink, const rpt::Document &doc, TipoDocumento tipo,
                                                  const QString &numero, QString *errore)
{
    if (!m_cartella.isValid()) {
        if (errore)
            *errore = m_cartella.errorString();
        return std::nullopt;
    }
    const QString p = percorso(tipo, numero);
    QFile::remove(p); // a failed export must not leave the last order's file behind
    QString e;
    // With the earlier file removed, its existence now shows that this export wrote it, even when
    // the sink reports success.
    if (!sink.pdf(doc, p, &e) || !QFileInfo::exists(p)) {
        if (errore)
            *errore = e.isEmpty() ? QStringLiteral("file non scritto: ") + p : e;
        return std::nullopt;
    }
    return p;
}

void DocumentiChiusura::impostaTesto(const QString &testo)
{
    // The text replaces the whole list: " a.pdf ;;b.pdf;a.pdf" gives a.pdf and b.pdf. Unlike
    // single additions, typed paths are not checked for existence.
    m_allegati.clear();
    for (const QString &p : testo.split(u';', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty() && !m_allegati.contains(p.trimmed()))
            m_allegati << p.trimmed();
}

bool DocumentiChiusura::aggiungi(const QString &percorso)
{
    if (!QFileInfo::exists(percorso) || m_allegati.contains(percorso))
        return false;
    m_allegati << percorso;
    return true;
}

QStringList DocumentiChiusura::daInviare(const QString &numero, bool packingList, bool schedaProve) const
{
    // Works on a copy, so ticked documents go with this mail without entering the stored list.
    // Unticking a box does not drop a file that is already listed.
    QStringList out = m_allegati;
    auto aggiungiSe = [&](bool spuntato, TipoDocumento tipo) {
        const QString p = percorso(tipo, numero);
        if (spuntato && QFileInfo::exists(p) && !out.contains(p))
            out << p;
    };
    aggiungiSe(packingList, TipoDocumento::PackingList);
    aggiungiSe(schedaProve, TipoDocumento::SchedaProve);
    return out;
}

} // namespace tz
