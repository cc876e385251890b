#include "areaprove.h"

#include "lab/laboratorio/dispolabo.h"

#include "core/argomentiform.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

// The result folder, [Test] PathPDF; nullopt when zerirad.ini stands but
// cannot be read: an empty folder would put the result beside the program.
std::optional<QString> areaProvePathPdf()
{
    // Read at each use: the folder may be changed while the window is open.
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return ini.value(u"Test"_s, u"PathPDF"_s);
}

QString areaProveIniIlleggibile()
{
    return u"impossibile leggere "_s + QDir::toNativeSeparators(pathZeriradIni()) + u" ([Test] PathPDF)"_s;
}

} // namespace

bool apriModuloRisultatiRegistrato(const QString &argomento)
{
    const QString nome = QString::fromUtf16(NomeModuloRisultati);
    FormRegistry &r = FormRegistry::instance();
    if (!r.hasForm(nome))
        return false;
    QPointer<QWidget> w = r.create(nome, argomento);
    if (!w)
        return true; // the form declined to open, after saying why
    showModal(w);
    delete w.data();
    return true;
}

AreaProve::AreaProve(QString connessione)
    : scegliOperatore(&ScegliOperatore), moduloRisultati(&apriModuloRisultatiRegistrato),
      m_prove(std::move(connessione))
{
}

void AreaProve::impostaOrdine(const QString &numero, const QString &codice)
{
    m_ordine = numero;
    m_codice = codice.isEmpty() ? numero : codice;
    m_prova.reset();
    m_righe.clear();
}

std::optional<QList<RigaProvaLabo>> AreaProve::elenco()
{
    m_prova.reset();
    if (m_ordine.isEmpty()) {
        m_righe.clear();
        return m_righe;
    }
    const std::optional<QList<RigaProvaLabo>> r = m_prove.elenco(m_ordine);
    if (r)
        m_righe = *r;
    return r;
}

bool AreaProve::nuova(QChar tipo)
{
    if (m_ordine.isEmpty())
        return false;
    const std::optional<int> prog = m_prove.nuovaProva(m_ordine);
    if (!prog)
        return false;
    ultNum = QString::number(*prog - 1);
    intEst = QString(tipo);
    if (!apri(*prog))
        return false;
    return true;
}

bool AreaProve::apri(int prog)
{
    bool letto = false;
    std::optional<ProvaLabo> p = m_prove.leggi(m_ordine, prog, &letto);
    if (!p)
        return false;
    m_prova = std::move(p);
    m_caricata = *m_prova;
    aggiornaFornitore();
    return true;
}

RichiestaRicerca AreaProve::richiestaTest() const
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Lavorazione"_s;
    r.pOrder = u"KQ14_CODLAV"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    // A supplier of blanks names none: the test is the laboratory's own, as
    // the frame finishes it and the summaries of internal tests count it.
    if (intEst == u"I"_s) {
        r.pSelect = u"KQ14_CODLAV AS Codice, KQ14_DESCRIZIONE AS Descrizione FROM KQ14_LAVORAZIONI"_s;
        r.pWhere = u"KQ14_GRPLAV = 'G' AND TRIM(COALESCE(KQ14_FORNITORE, '')) = ''"_s;
        r.campi = {{u"KQ14_CODLAV"_s, u"Codice"_s, u"String"_s},
                   {u"KQ14_DESCRIZIONE"_s, u"descrizione"_s, u"String"_s}};
    } else {
        r.pSelect = u"KQ14_CODLAV AS Codice, KQ14_DESCRIZIONE AS Descrizione, KQ14_FORNITORE AS Fornitore "
                    "FROM KQ14_LAVORAZIONI"_s;
        r.pWhere = u"KQ14_GRPLAV = 'G' AND TRIM(COALESCE(KQ14_FORNITORE, '')) <> ''"_s;
        r.campi = {{u"KQ14_FORNITORE"_s, u"Fornitore"_s, u"String"_s},
                   {u"KQ14_DESCRIZIONE"_s, u"descrizione"_s, u"String"_s}};
    }
    return r;
}

bool AreaProve::sceltaCodice(const QString &codice)
{
    if (!m_prova || codice.trimmed().isEmpty())
        return false;
    // What was typed in the frame is written first: the choice rewrites the row.
    if (!scriviProva())
        return false;
    int ultimo = m_prova->prog;
    const std::optional<int> membri = m_prove.sceltaTest(m_ordine, m_prova->prog, codice, &ultimo, m_caricata.test);
    if (!membri) {
        apri(m_prova->prog);
        return false;
    }
    if (!apri(ultimo))
        return false;
    if (*membri > 0)
        return registra();
    return true;
}

void AreaProve::aggiornaFornitore()
{
    if (!m_prova) {
        lfornitore.clear();
        m_fornitoreLetto = true;
        return;
    }
    const std::optional<QString> f = m_prove.fornitore(m_prova->test);
    lfornitore = f.value_or(QString());
    m_fornitoreLetto = f.has_value();
}

bool AreaProve::fornitoreNoto()
{
    // A supplier that could not be read is read again: the command that
    // needs it decides by it, and an unread one is no laboratory's own test.
    if (!m_fornitoreLetto)
        aggiornaFornitore();
    return m_fornitoreLetto;
}

bool AreaProve::scriviProva(QString *errore)
{
    if (!m_prova)
        return false;
    std::optional<ProveLabo::Rilettura> rilettura;
    if (!m_prove.scrivi(m_caricata, *m_prova, errore, &rilettura)) {
        // Another workstation's change: the frame shows the test as stored
        // with this user's changes over it, compared with that next time.
        if (rilettura) {
            m_caricata = rilettura->caricata;
            *m_prova = rilettura->mostrata;
        }
        return false;
    }
    m_caricata = *m_prova;
    return true;
}

void AreaProve::dataOggi()
{
    if (m_prova)
        m_prova->data = oggi().toString(u"dd/MM/yyyy"_s);
}

bool AreaProve::registra()
{
    if (!m_prova || !fornitoreNoto())
        return false;
    if (!scriviProva())
        return false; // refused: the frame stays open for correcting
    if (!lfornitore.trimmed().isEmpty())
        return finisci();
    elenco();
    return true;
}

bool AreaProve::inizia()
{
    if (!m_prova)
        return false;
    // A login closed without a choice still starts the test: the start is
    // recorded, with no operator.
    if (lbloper.isEmpty())
        login();
    dataOggi();
    m_prova->oraInizio = ora().toString(u"HH:mm"_s);
    m_prova->operatore = lbloper.trimmed();
    return scriviProva();
}

bool AreaProve::finisci()
{
    if (!m_prova || !fornitoreNoto())
        return false;
    if (lfornitore.trimmed().isEmpty() &&
        msgBox(u"Stampare la scheda?"_s, Buttons::YesNo, Icon::None, u"TarnoZT"_s) == Answer::Yes)
        stampa();
    if (!m_prova)
        return false;
    m_prova->oraFine = ora().toString(u"HH:mm"_s);
    dataOggi();
    m_prova->stato = QString::fromUtf16(StatoVerificata);
    if (!scriviProva())
        return false;
    elenco();
    return true;
}

void AreaProve::statoCombo(int indice)
{
    if (m_prova)
        m_prova->stato = QString::fromUtf16(indice == 0 ? StatoDaVerificare : StatoVerificata);
}

int AreaProve::indiceStato(const QString &stato)
{
    if (stato.startsWith(u'D'))
        return 0;
    if (stato.startsWith(u'V'))
        return 1;
    return -1;
}

void AreaProve::ritorno()
{
    elenco();
}

bool AreaProve::eliminaProva(int indice)
{
    if (m_righe.isEmpty())
        return false;
    const RigaProvaLabo r = m_righe.value(indice < 0 || indice >= m_righe.size() ? 0 : indice);
    if (msgBox(u"Confermi l'eliminazione dell'elemento selezionato?"_s, Buttons::YesNo, Icon::None,
               u"TarnoZT"_s) != Answer::Yes)
        return false;
    if (!m_prove.elimina(m_ordine, r.prog, r.test, r.stato)) {
        elenco(); // the list as it stands now
        return false;
    }
    elenco();
    return true;
}

QString AreaProve::fileRisultato() const
{
    if (!m_prova)
        return {};
    const std::optional<QString> cartella = areaProvePathPdf();
    if (!cartella)
        return {};
    return lab::fileRisultato(*cartella, m_codice, QString::number(m_prova->prog)).value_or(QString());
}

QString AreaProve::argomentoModulo(const QString &numero, int prog, const QString &test)
{
    return componiArgomenti({{u"numero"_s, numero.trimmed()}, {u"prog"_s, QString::number(prog)}, {u"test"_s, test}});
}

bool AreaProve::legaFile()
{
    if (!m_prova)
        return false;
    dataOggi();
    // The date that cannot be written ends the link, told as its other failures.
    QString errore;
    if (!scriviProva(&errore)) {
        if (!errore.isEmpty())
            erroreLegaFile(errore);
        return false;
    }
    // No file is asked for a folder that cannot be known.
    if (!areaProvePathPdf()) {
        erroreLegaFile(areaProveIniIlleggibile());
        return false;
    }
    const QString origine =
        PromptService::current().openFile(QString(), QString(), u"File pdf (*.pdf)"_s);
    if (origine.isEmpty())
        return false;
    const std::optional<QString> cartella = areaProvePathPdf();
    if (!cartella) {
        erroreLegaFile(areaProveIniIlleggibile());
        return false;
    }
    return legaFileRisultato(origine, *cartella, m_codice, QString::number(m_prova->prog));
}

void AreaProve::stampa()
{
    if (!m_prova)
        return;
    // Printing counts as activity on the test.
    dataOggi();
    if (!scriviProva())
        return;
    // Whether the test has its result file cannot be known: no form to type
    // the results again over one that may be there.
    if (!areaProvePathPdf()) {
        msgBox(u"Scheda non aperta: "_s + areaProveIniIlleggibile(), Buttons::Ok, Icon::Warning, u"TarnoZT"_s);
        return;
    }
    const QString file = fileRisultato();
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        apriDocumento(file);
        return;
    }
    if (moduloRisultati)
        moduloRisultati(argomentoModulo(m_codice, m_prova->prog, m_prova->test));
    if (m_prova && msgBox(u"Acquisire la scheda?"_s, Buttons::YesNo, Icon::None, u"TarnoZT"_s) == Answer::Yes)
        legaFile();
}

bool AreaProve::login()
{
    const std::optional<QString> op = scegliOperatore ? scegliOperatore() : std::nullopt;
    if (!op)
        return false;
    lbloper = *op;
    operatoreScelto = true;
    return true;
}

} // namespace tz::lab
