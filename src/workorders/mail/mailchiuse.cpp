/*
 * Prepares and sends the mail that carries a work order's quality documents to the customer. Order
 * data is loaded from the database and handed to impostaDisposizione, documents are exported into
 * a working folder and attached, and the mail client sends them and reports back to terminata. The
 * attachment list is one text, separated by semicolons, that mixes the job's files with what the
 * user typed; a file counts as the job's when it lies directly in the working folder. m_prodotti
 * remembers the file made for a document, m_inviati the job's files in the current send,
 * m_rinviati those to delete once it ends.
 */
#include "mailchiuse.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/mail/messaggio.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace tz::workorders {

namespace {

const QString OggettoBase = QStringLiteral("Trasmissione documenti Controllo Qualità");

// Compares absolute paths without needing the files to exist, so an entry whose file is already
// deleted still matches. Symbolic links are not resolved.
bool mailChiusaStessoFile(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

// Returns nullopt when the order cannot be read or is not found, with the reason in `esito`. When
// only the customer parameters are unreadable the data still comes back, with empty addresses and
// prints and ParametriNonLetti, so a caller must check `esito` as well as the result.
std::optional<DatiMailChiusa> caricaDatiMailChiusa(const QString &numero, const QString &connection,
                                                   LetturaMailChiusa *esito)
{
    LetturaMailChiusa dummy;
    LetturaMailChiusa &e = esito ? *esito : dummy;
    const QString &conn = connectionOrMain(connection);
    DatiMailChiusa d;
    {
        Query q(conn);
        // Of an order kept under both spellings, two orders, the one the
        // number names as it is spelled comes first.
        if (!q.exec(QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE FROM KQ01_SCHEDE "
                                   "WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? "
                                   "THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"),
                    codiceComeSalvato(numero) << DbValue(codiceDellaChiave(numero)))) {
            e = LetturaMailChiusa::DispoNonLetta;
            return std::nullopt;
        }
        if (!q.next()) {
            e = LetturaMailChiusa::NonTrovata;
            return std::nullopt;
        }
        d.chiave = q.value(0).text();
        // chiave keeps the spelling stored in the table, while numero is the trimmed form used for
        // subjects and file names.
        d.numero = d.chiave.trimmed();
        d.cliente = NullInTesto(q.value(1));
    }
    e = LetturaMailChiusa::Letta;
    bool numerico = false;
    const qlonglong codice = d.cliente.trimmed().toLongLong(&numerico);
    // A customer code that is empty or not wholly a number, such as "12x", skips the lookup: the
    // outcome stays Letta and the addresses stay empty.
    if (numerico) {
        bool letto = true;
        if (const std::optional<CliNorm> c = caricaCliNorm(int64_t(codice), conn, &letto)) {
            d.mail1 = c->MAIL1;
            d.mail3 = c->MAIL3;
            d.stampa1 = c->STAMPA1;
            d.stampa2 = c->STAMPA2;
        } else if (!letto) {
            e = LetturaMailChiusa::ParametriNonLetti;
        }
    }
    return d;
}

QString oggettoMailChiusa(const QString &numero)
{
    if (numero.trimmed().isEmpty())
        return OggettoBase;
    return OggettoBase + QStringLiteral(" - disposizione ") + numero.trimmed();
}

QString testoMailChiusa()
{
    return QStringLiteral("Buongiorno,\r\n"
                          "in allegato alla presente vi trasmettiamo\r\n"
                          "i documenti relativi al Controllo Qualità della disposizione in oggetto\r\n"
                          "\r\n"
                          "Distinti Saluti\r\n");
}

QString codiceStampa(DocumentoChiusa d)
{
    switch (d) {
    case DocumentoChiusa::Dife1: return QStringLiteral("DIFE1");
    case DocumentoChiusa::Dife2: return QStringLiteral("DIFE2");
    case DocumentoChiusa::PackingList: return QStringLiteral("PackingList");
    case DocumentoChiusa::SchedaProve: return QStringLiteral("SchedaProve");
    }
    return {};
}

// Codes come out in the fixed order DIFE1, DIFE2, whatever order they were chosen in: " dife2" and
// "DIFE1" give DIFE1, DIFE2. Blank or other codes are dropped, so the result may be empty.
QStringList stampePredefinite(const QString &stampa1, const QString &stampa2)
{
    const QString s1 = stampa1.trimmed();
    const QString s2 = stampa2.trimmed();
    // The same print chosen twice (whatever its case) is one print: the
    // customer gets one copy of it.
    const bool secondaDiversa = s2.compare(s1, Qt::CaseInsensitive) != 0;
    QStringList out;
    for (const QString &codice : {QStringLiteral("DIFE1"), QStringLiteral("DIFE2")}) {
        if (s1.compare(codice, Qt::CaseInsensitive) == 0)
            out << codice;
        if (secondaDiversa && s2.compare(codice, Qt::CaseInsensitive) == 0)
            out << codice;
    }
    return out;
}

MailChiusa::MailChiusa(EsportaDocumentoChiusa esporta, QObject *parent)
    : QObject(parent), m_esporta(std::move(esporta))
{
    connect(&m_cliente, &mail::ClienteMail::spedizioneTerminata, this, &MailChiusa::terminata);
}

MailChiusa::~MailChiusa() = default;

// The addressee is not touched here; it comes from impostaDisposizione.
void MailChiusa::apri()
{
    mail::CampiMail &c = m_cliente.campi;
    c.txtCc.clear();
    c.txtCcName.clear();
    c.html = false;
    c.receipt = false;
    c.popLogin = false;
    c.priority = 3;
    c.txtSubject = oggettoMailChiusa(m_dati.numero);
    c.txtMsg = testoMailChiusa();
    m_cliente.CaricaImpostazioniMail();
}

// The signature is added once per object: without an order number the flag stays unset and a later
// call can still add it, afterwards calls return at once. apri sets the message text afresh, so it
// belongs before this.
void MailChiusa::attiva()
{
    if (m_firmaAggiunta || m_dati.numero.isEmpty())
        return;
    m_firmaAggiunta = true;
    m_cliente.AggiungiFirma();
}

// The number comparison needs the previous order's data, so the clean-up has to come before m_dati
// is replaced.
void MailChiusa::impostaDisposizione(const DatiMailChiusa &d)
{
    // Documents made for another work order must not travel with this
    // one's mail.
    if (d.numero != m_dati.numero)
        rimuoviFileLavoro(false);
    m_dati = d;
    m_dati.numero = d.numero.trimmed();
    m_cliente.campi.txtTo = d.mail3;
    m_cliente.campi.txtToName = d.nomeCliente;
    m_cliente.campi.txtSubject = oggettoMailChiusa(m_dati.numero);
}

// Looks at the address now in the mail field, which may differ from the one loaded with the order.
bool MailChiusa::automaticaAbilitata() const
{
    return !m_cliente.campi.txtTo.trimmed().isEmpty();
}

// A folder given through usaCartella wins over the temporary one. The result is empty while
// neither exists or when the temporary one could not be created, and callers must test for that.
QString MailChiusa::cartellaLavoro() const
{
    if (!m_cartellaModulo.isEmpty())
        return m_cartellaModulo;
    return m_cartella && m_cartella->isValid() ? m_cartella->path() : QString();
}

void MailChiusa::usaCartella(const QString &cartella)
{
    m_cartellaModulo = cartella;
}

// The DIFE names carry no order number, so two orders sharing a folder use the same dife1.pdf.
// This is why files are cleared when the order changes and why postponed deletions are checked
// again in terminata.
QString nomeFileChiusa(DocumentoChiusa d, const QString &numero)
{
    const QString n = parteNomeFile(numero.trimmed());
    switch (d) {
    case DocumentoChiusa::PackingList: return QStringLiteral("PackingList_%1.pdf").arg(n);
    case DocumentoChiusa::SchedaProve: return QStringLiteral("SchedaProve_%1.pdf").arg(n);
    case DocumentoChiusa::Dife1: return QStringLiteral("dife1.pdf");
    case DocumentoChiusa::Dife2: return QStringLiteral("dife2.pdf");
    }
    return {};
}

QString MailChiusa::percorso(DocumentoChiusa d) const
{
    return cartellaLavoro() + u'/' + nomeFileChiusa(d, m_dati.numero);
}

std::optional<QString> MailChiusa::produci(DocumentoChiusa d)
{
    if (!m_esporta)
        return std::nullopt;
    // The temporary folder is made at the first export and reused by later ones; its permissions
    // are limited to the owner.
    if (!m_cartella && m_cartellaModulo.isEmpty()) {
        m_cartella = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarnozt-mail-XXXXXX"));
        QFile::setPermissions(m_cartella->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (cartellaLavoro().isEmpty())
        return std::nullopt;
    const QString dest = percorso(d);
    // An old copy must not pass for the new export.
    QFile::remove(dest);
    const std::optional<QString> file = m_esporta(d, m_dati.numero, dest);
    // An export counts only if it left a regular, non-empty file; the exporter's returned path
    // alone is not enough.
    if (!file || !QFileInfo(*file).isFile() || QFileInfo(*file).size() == 0) {
        // A document that could not be made again leaves the list too:
        // the mail goes without it rather than not at all.
        QFile::remove(dest);
        ricorda(d, QString());
        QStringList resto;
        for (const QString &p : mail::vociLista(m_cliente.campi.txtAttach))
            if (!mailChiusaStessoFile(p, dest))
                resto << p;
        // The text is rebuilt only if an entry was dropped, so otherwise the list stays exactly as
        // typed.
        if (resto.size() != mail::vociLista(m_cliente.campi.txtAttach).size())
            m_cliente.campi.txtAttach = resto.join(u';');
        return std::nullopt;
    }
    ricorda(d, *file);
    return file;
}

// The enum value is the index in m_prodotti, which grows with empty strings as needed: storing
// value 2 in an empty list gives three entries, the first two empty. An empty string means no file
// for that document.
void MailChiusa::ricorda(DocumentoChiusa d, const QString &file)
{
    const int k = int(d);
    while (m_prodotti.size() <= k)
        m_prodotti << QString();
    m_prodotti[k] = file;
}

// Records a file made elsewhere as this document's, but only when it lies in the working folder;
// other files are ignored.
void MailChiusa::adotta(DocumentoChiusa d, const QString &file)
{
    if (delLavoro(file))
        ricorda(d, file);
}

// Without inviaMail the exporter is called with an empty destination and its result is not used.
// With it, the document is produced and attached, and a failed export attaches nothing.
void MailChiusa::stampa(DocumentoChiusa d)
{
    if (!inviaMail) {
        if (m_esporta)
            m_esporta(d, m_dati.numero, QString());
        return;
    }
    if (const std::optional<QString> f = produci(d))
        aggiungi(*f);
}

// A path already listed, even spelled differently, is not added twice. "a.pdf" plus "b.pdf"
// becomes "a.pdf;b.pdf".
void MailChiusa::aggiungi(const QString &file)
{
    QString &lista = m_cliente.campi.txtAttach;
    for (const QString &p : mail::vociLista(lista))
        if (mailChiusaStessoFile(p, file))
            return;
    lista = lista.trimmed().isEmpty() ? file : lista.trimmed() + u';' + file;
}

bool MailChiusa::delLavoro(const QString &file) const
{
    const QString cartella = cartellaLavoro();
    return !cartella.isEmpty() && QFileInfo(file).absolutePath() == QFileInfo(cartella).absoluteFilePath();
}

// With soloAllegati only the files recorded in m_inviati go, so documents produced since the send
// began survive. Without it, the job's listed files and those in m_prodotti all go.
void MailChiusa::rimuoviFileLavoro(bool soloAllegati)
{
    // Takes the job's files out of the list (what the user typed stays) and
    // off the disk.
    QStringList resto;
    QStringList tolti;
    for (const QString &p : mail::vociLista(m_cliente.campi.txtAttach)) {
        const bool inviato = std::any_of(m_inviati.begin(), m_inviati.end(),
                                         [&](const QString &s) { return mailChiusaStessoFile(s, p); });
        if (delLavoro(p) && (!soloAllegati || inviato))
            tolti << p;
        else
            resto << p;
    }
    m_cliente.campi.txtAttach = resto.join(u';');
    const QStringList daTogliere = soloAllegati ? m_inviati : tolti + m_prodotti;
    for (const QString &f : daTogliere)
        if (!f.isEmpty() && delLavoro(f)) {
            // A send under way may still be reading it: it goes when the
            // send is over.
            if (m_cliente.bloccoDuranteInvio())
                m_rinviati << f;
            else
                QFile::remove(f);
        }
    for (QString &p : m_prodotti)
        if (!soloAllegati || std::any_of(daTogliere.begin(), daTogliere.end(),
                                         [&](const QString &s) { return mailChiusaStessoFile(s, p); }))
            p.clear();
    m_inviati.clear();
}

// False means the user declined; true means the send was requested, not that it succeeded, which
// terminata tells later.
bool MailChiusa::cmdSendListDif_Click()
{
    m_cliente.campi.txtToName = m_dati.nomeCliente;
    m_cliente.campi.txtTo = m_dati.mail3;
    if (!askYesNo(QStringLiteral("Conferma spedizione Stampe predefinite via mail ? "),
                  QStringLiteral("Spedisce Mail con gli allegati selezionati")))
        return false;
    // stampePredefinite yields only the two DIFE codes, so anything other than DIFE1 is DIFE2.
    for (const QString &codice : stampePredefinite(m_dati.stampa1, m_dati.stampa2))
        stampa(codice == QLatin1String("DIFE1") ? DocumentoChiusa::Dife1 : DocumentoChiusa::Dife2);
    // m_prodotti may be shorter than the index, and a remembered file may have left the disk, so
    // both are checked.
    const auto fatto = [&](DocumentoChiusa d) {
        const int k = int(d);
        return k < m_prodotti.size() && !m_prodotti[k].isEmpty() && QFileInfo(m_prodotti[k]).isFile();
    };
    // When set, this callback decides the whole list, replacing what was attached above; the two
    // allega flags then play no part.
    if (allegatiDaInviare) {
        m_cliente.campi.txtAttach = allegatiDaInviare().join(u';');
    } else {
        if (allegaPackingList && fatto(DocumentoChiusa::PackingList))
            aggiungi(m_prodotti[int(DocumentoChiusa::PackingList)]);
        if (allegaSchedaProve && fatto(DocumentoChiusa::SchedaProve))
            aggiungi(m_prodotti[int(DocumentoChiusa::SchedaProve)]);
    }
    cmdSend_Click();
    return true;
}

void MailChiusa::cmdSend_Click()
{
    if (m_cliente.bloccoDuranteInvio())
        return;
    // The files and the order number are noted before the send starts, because terminata relies on
    // m_inviati and the shown order may change while the mail is under way.
    m_inviati.clear();
    for (const QString &p : mail::vociLista(m_cliente.campi.txtAttach))
        if (delLavoro(p))
            m_inviati << p;
    m_esito = Esito::InCorso;
    m_numeroEsito = m_dati.numero;
    m_cliente.cmdSend();
}

void MailChiusa::cmdReset_Click()
{
    m_cliente.reset();
}

// The last clear drops the entries the user typed, which rimuoviFileLavoro keeps. Files of a send
// still running are deleted when it ends.
void MailChiusa::svuotaAllegati()
{
    allegaPackingList = false;
    allegaSchedaProve = false;
    m_inviati.clear();
    rimuoviFileLavoro(false);
    m_cliente.campi.txtAttach.clear();
}

void MailChiusa::terminata(bool ok)
{
    m_esito = ok ? Esito::Riuscito : Esito::Fallito;
    // Sent: the job's files have done their work. Failed: list and files
    // stay for another try.
    if (ok)
        rimuoviFileLavoro(true);
    else
        m_inviati.clear();
    // Unless the file was made again meanwhile (same document, next work
    // order) and is wanted.
    for (const QString &f : std::exchange(m_rinviati, {}))
        if (!mail::vociLista(m_cliente.campi.txtAttach).contains(f) && !m_prodotti.contains(f))
            QFile::remove(f);
    // Emitted last, so that listeners find the outcome, list and files already settled.
    emit spedizioneTerminata(ok);
}

} // namespace tz::workorders
