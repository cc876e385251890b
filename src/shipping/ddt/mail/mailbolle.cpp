#include "shipping/ddt/mail/mailbolle.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/mail/messaggio.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"
#include "reports/packinglist/parametripl.h"
#include "shipping/ddt/ddt.h"

#include <QFileInfo>
#include <QSet>

namespace tz::ddt {

using namespace Qt::StringLiterals;

namespace {

// The pieces of the note with their work order and packing list. A piece
// is its work order's also where an importer left the one blank after the
// code on one side only: else the note's customer reads as none, and the
// mail goes out without the customer's addresses. The lists are the
// note's as every reader of a note takes them, by the value of its number
// and year: a note numbered by hand and kept with a blank after its number
// is mailed with its lists, not refused, nor sent without some of them.
// Of a work order kept under both spellings (two work orders, of two
// customers at times), a piece is the one of its own.
QString mailBolleDaPezze(const Dialect &d)
{
    return u"FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
           + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
           + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 WHERE "_s
           + condizioneListeDellaBolla(d);
}

// A note's number or year as the page shows it: a whole number, or none.
std::optional<qlonglong> mailBolleIntero(const QString &testo)
{
    bool ok = false;
    const qlonglong n = testo.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

// The first value of the first row; empty when there is none or the query
// fails, and then `letto`, when given, turns false.
QString mailBolleRitorno(const QString &conn, const QString &sql, const Params &p, bool *letto = nullptr)
{
    Query q(conn);
    if (!q.exec(sql, p)) {
        if (letto)
            *letto = false;
        return {};
    }
    if (!q.next())
        return {};
    return testoComeSalvato(q.value(0));
}

} // namespace

DatiMailBolla caricaDatiMailBolla(const QString &numero, const QString &anno, const QString &connection)
{
    const QString &conn = connectionOrMain(connection);
    DatiMailBolla d;
    const std::optional<qlonglong> n = mailBolleIntero(numero), a = mailBolleIntero(anno);
    // No number names no note: no list, and the mail is refused.
    if (!n || !a)
        return d;
    const Params nota{*n, *a};
    const Dialect dialetto = Database::dialect(conn);
    const QString daPezze = mailBolleDaPezze(dialetto);
    // The first piece in a stable order: the same customer at every reading.
    d.cliente = mailBolleRitorno(conn,
                                 u"SELECT KQ01_CLIENTE "_s + daPezze + u" ORDER BY "_s + primaLePezzeConCliente()
                                     + u", KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                                 nota, &d.destinatariLetti);
    if (!d.cliente.trimmed().isEmpty())
        if (const std::optional<CliNorm> c = caricaCliNorm(d.cliente, conn, &d.destinatariLetti))
            d.mailCliente = c->MAIL2;
    // The head the note page loads: the first by id of that number and year.
    d.vettore = mailBolleRitorno(conn,
                                 u"SELECT KQ16_VETTORE1 FROM KQ16_BROGLIACCIO WHERE %1 ORDER BY KQ16_ID"_s.arg(
                                     condizioneTestaDellaBolla(dialetto)),
                                 nota, &d.destinatariLetti);
    const QString vettore = nomeVettoreBolla(d.vettore);
    if (!vettore.isEmpty()) {
        // The carriers' register keeps a name as typed, blanks after it
        // included, while the note's carrier line is read trimmed: compared
        // as written, such a carrier would get none of its addresses. The
        // columns compare without case; LOWER keeps that under RTRIM.
        d.contattiVettore = mailBolleRitorno(conn,
                                             u"SELECT KQ20_CONTATTI2 FROM KQ20_VETTORI WHERE LOWER(RTRIM(KQ20_RAGSOC)) "
                                             "= LOWER(?) ORDER BY KQ20_CODICE"_s,
                                             {vettore}, &d.destinatariLetti);
        d.aggiuntivi = mailBolleRitorno(conn,
                                        u"SELECT INDIRIZZI FROM KQ41_INDIRIZZIAGGIUNTIVI WHERE LOWER(RTRIM(CORRIERE)) = "
                                        "LOWER(?) AND CLIENTE IN (?, ?) ORDER BY KQ41_ID"_s,
                                        // A customer code as the work order or the grid keeps it,
                                        // with or without the one blank an importer leaves.
                                        {vettore, d.cliente.trimmed(), d.cliente.trimmed() + u' '},
                                        &d.destinatariLetti);
    }
    Query q(conn);
    if (!q.exec(u"SELECT KQ04_NUMERO, KQ04_DATA "_s + daPezze +
                    u" GROUP BY KQ04_NUMERO, KQ04_DATA ORDER BY MIN(KQ04_NUM_PACKL_KQ02)"_s,
                nota)) {
        d.listeLette = false;
        return d;
    }
    while (q.next()) {
        ListaMailBolla l;
        l.numero = testoComeSalvato(q.value(0));
        if (!q.value(1).isNull())
            l.data = NullInData(q.value(1)).date();
        d.liste << l;
    }
    return d;
}

QString nomeVettoreBolla(const QString &blocco)
{
    qsizetype fine = blocco.size();
    for (qsizetype i = 0; i < blocco.size(); ++i)
        if (blocco[i] == u'\r' || blocco[i] == u'\n') {
            fine = i;
            break;
        }
    return blocco.left(fine).trimmed();
}

QString unisciDestinatari(const QStringList &parti)
{
    QStringList out;
    QSet<QString> visti;
    for (const QString &parte : parti)
        for (const QString &indirizzo : mail::vociLista(parte, u';')) {
            const QString chiave = indirizzo.toLower();
            if (visti.contains(chiave))
                continue;
            visti.insert(chiave);
            out << indirizzo;
        }
    return out.join(u';');
}

QStringList fileListeBolla(const QString &pkl, const QList<ListaMailBolla> &liste)
{
    QStringList out;
    for (const ListaMailBolla &l : liste)
        for (const QString &copia : {QString(), u"B"_s, u"C"_s, u"D"_s, u"E"_s}) {
            const std::optional<QString> nome = reports::packinglist::nomePdfPortale(pkl, l.data, l.numero, copia);
            if (!nome)
                break;
            const QString f = nome->trimmed();
            if (QFileInfo(f).isFile())
                out << f;
        }
    return out;
}

QString oggettoMailBolle(const QString &numero)
{
    const QString base = u"Trasmissione documenti Controllo Qualità"_s;
    if (numero.trimmed().isEmpty())
        return base;
    return base + u" - DDT "_s + numero.trimmed();
}

QString testoMailBolle()
{
    return u"Buongiorno,\r\n"
           "in allegato alla presente vi trasmettiamo\r\n"
           "i documenti relativi al Controllo Qualità del DDT in oggetto\r\n"
           "\r\n"
           "Distinti Saluti\r\n"_s;
}

QString nomeClienteMailBolle(const QString &cliente, const QString &connection)
{
    return mailBolleRitorno(connectionOrMain(connection),
                            u"SELECT CG16_RAGSOANAG FROM CG44_CLIFOR "
                            "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                            "WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
                            {DbValue(int(globals().CodiceDitta)), DbValue(NullInIntero(DbValue(cliente)))})
        .trimmed();
}

MailBolle::MailBolle(QObject *parent) : QObject(parent)
{
    connect(&m_cliente, &mail::ClienteMail::spedizioneTerminata, this, &MailBolle::spedizioneTerminata);
}

MailBolle::~MailBolle() = default;

void MailBolle::apri()
{
    mail::CampiMail &c = m_cliente.campi;
    c.txtCc.clear();
    c.txtCcName.clear();
    c.html = false;
    c.receipt = false;
    c.popLogin = false;
    c.priority = 3;
    c.txtSubject = oggettoMailBolle(m_numero);
    c.txtMsg = testoMailBolle();
    m_cliente.CaricaImpostazioniMail();
}

void MailBolle::impostaNota(const QString &pdfNota, const QString &numero, const QString &anno)
{
    m_cliente.campi.txtAttach = pdfNota;
    m_numero = numero;
    m_cliente.campi.txtSubject = oggettoMailBolle(numero);
    m_anno = anno;
}

MailBolle::Attivazione MailBolle::attiva()
{
    if (m_numero.trimmed().isEmpty())
        return Attivazione::Chiudi;
    // Once per form: activating it again (another window in between) must
    // not sign the message twice.
    if (!m_firmaAggiunta) {
        m_firmaAggiunta = true;
        m_cliente.AggiungiFirma();
    }
    return cmdMostraPKL_Click() ? Attivazione::Caricata : Attivazione::Chiudi;
}

void MailBolle::impostaCliente(const QString &codice)
{
    m_dati.cliente = codice;
    if (codice.trimmed().isEmpty()) {
        m_etichettaVisibile = true;
        m_etichetta = u"cliente non trovato"_s;
        m_cliente.campi.txtToName.clear();
        return;
    }
    if (LeggiIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s).compare(u"S"_s, Qt::CaseInsensitive) == 0) {
        m_etichettaVisibile = false;
        return;
    }
    m_etichettaVisibile = true;
    m_etichetta = nomeClienteMailBolle(codice);
    m_cliente.campi.txtToName = m_etichetta;
}

bool MailBolle::cmdMostraPKL_Click()
{
    const DatiMailBolla d = caricaDatiMailBolla(m_numero, m_anno);
    m_dati = d;
    impostaCliente(d.cliente);
    mail::CampiMail &c = m_cliente.campi;
    c.txtTo = unisciDestinatari({d.mailCliente, d.contattiVettore, d.aggiuntivi});
    // A recipient that could not be read would leave the mail without
    // that address, sent as if complete.
    if (d.liste.isEmpty() || !d.destinatariLetti) {
        msgBox(u"Si è verificato un errore. Impossibile inviare la mail."_s);
        return false;
    }
    // A zerirad.ini that stands but cannot be read names no folder of the
    // lists' PDFs: the mail would go without them, as if complete.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Portale] PKL): i PDF dei packing list non possono essere "
               "allegati. Impossibile inviare la mail."_s);
        return false;
    }
    // Each file once, however often the form is activated.
    QSet<QString> presenti;
    for (const QString &p : mail::vociLista(c.txtAttach, u';'))
        presenti.insert(QFileInfo(p).absoluteFilePath());
    for (const QString &f : fileListeBolla(zerirad.value(u"Portale"_s, u"PKL"_s), d.liste)) {
        const QString chiave = QFileInfo(f).absoluteFilePath();
        if (presenti.contains(chiave))
            continue;
        presenti.insert(chiave);
        m_cliente.aggiungiAllegati({f});
    }
    return true;
}

bool MailBolle::invioAbilitato() const
{
    return !m_cliente.campi.txtTo.trimmed().isEmpty();
}

bool MailBolle::cmdSendListDif_Click()
{
    if (inCorso() || !invioAbilitato())
        return false;
    // A mail without one of its documents is no use to the customer: the
    // send does not start, and the fields stay for another try.
    for (const QString &p : mail::vociLista(m_cliente.campi.txtAttach, u';'))
        if (!QFileInfo(p).isFile()) {
            msgBox(u"allegato non trovato: "_s + p, Buttons::Ok, Icon::Warning);
            return false;
        }
    m_cliente.cmdSend();
    return true;
}

} // namespace tz::ddt
