#include "billing/regolefattura.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/formattazione.h"
#include "core/frmselezionadata.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "reports/billing/datistampefatt.h"
#include "workorders/coloridispo.h"

#include <cmath>
#include <limits>

namespace tz {

using namespace Qt::StringLiterals;

const QColor RegoleFattura::Grigio(0xE0, 0xE0, 0xE0);
const QColor RegoleFattura::Rosso(0xFF, 0x00, 0x00);
const QColor RegoleFattura::Azzurro(0xC0, 0xC0, 0xFF);
const QColor RegoleFattura::GialloFuoco(0xFD, 0xF5, 0xAE);

namespace {

const QString kRfTutti = u"tutti i clienti"_s;
const QString kRfImpostazioniNonLette = u"Impostazioni TarnoZT.ini non lette"_s;

QString rfNomeIndice(const char *nome, int i)
{
    return QString::fromLatin1(nome) + u'(' + QString::number(i) + u')';
}

// A whole number typed in a box (its leading number), or nothing when the
// box holds a fraction or a number beyond 32 bits: such a code names nobody.
std::optional<int32_t> rfCodice(const QString &testo)
{
    const double v = regional::leadingNumber(testo);
    if (v != std::floor(v) || v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return int32_t(v);
}

std::optional<QDate> rfData(const QString &testo)
{
    const std::optional<QDateTime> d = regional::parseDateTime(trimBlanks(testo));
    if (!d || !d->isValid())
        return std::nullopt;
    return d->date();
}

// A number read from a box as a bound value: whole numbers as integers.
DbValue rfValore(double v)
{
    if (v == std::floor(v) && std::abs(v) < 9e15)
        return DbValue(static_cast<long long>(v));
    return DbValue(v);
}

QString rfGiorno(QDate d)
{
    return d.toString(u"dd/MM/yyyy"_s);
}

} // namespace

RegoleFattura::Ambiente RegoleFattura::Ambiente::corrente()
{
    Ambiente a;
    a.fattura = AmbienteFattura::corrente();
    a.sezioni = globals().Sezioni;
    a.numeroSezioni = globals().NumeroSezioni;
    return a;
}

RegoleFattura::RegoleFattura(ParametriFattura &p, Ambiente a) : m_p(p), m_a(std::move(a))
{
    for (int i = 0; i < 5; ++i)
        colora(rfNomeIndice("txtInfo", i), Grigio);
    colora(u"txtContab(0)"_s, Grigio);
    colora(u"txtSezioneIvaDescr"_s, p.sezioneIvaErrata ? Rosso : Grigio);
}

QString RegoleFattura::ultimoGiornoMesePrecedente(QDate oggi)
{
    return rfGiorno(QDate(oggi.year(), oggi.month(), 1).addDays(-1));
}

QString RegoleFattura::fatturazione(const char *chiave)
{
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        m_p.impostazioniNonLette =
            u"Impossibile leggere zerirad.ini ([Fatturazione]): la sezione IVA, la causale, i conti e il tipo "
            "fattura mostrati possono essere quelli predefiniti e non quelli della postazione. Chiudere e riaprire "
            "la fatturazione quando il file è leggibile."_s;
    return zerirad.value(u"Fatturazione"_s, QString::fromLatin1(chiave));
}

bool RegoleFattura::dato(const QString &valore)
{
    return !trimBlanks(valore).isEmpty();
}

std::optional<bool> RegoleFattura::noAna() const
{
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return tarno.value(u"Varie"_s, u"NoAna"_s) == u"S";
}

QString RegoleFattura::nomeCli(const QString &testo) const
{
    const std::optional<int32_t> c = rfCodice(testo);
    if (!c)
        return {};
    // A name the registry could not give is not a code of no customer.
    return nomeClienteFattura(m_a.fattura, *c).value_or(u"Nome del cliente non letto"_s);
}

// ---- Setters ---------------------------------------------------------------

void RegoleFattura::setTxtCampo(int i, const QString &testo)
{
    if (i < 0 || i >= int(m_p.txtCampo.size()) || m_p.txtCampo[size_t(i)] == testo)
        return;
    m_p.txtCampo[size_t(i)] = testo;
    regolaCampo(i);
}

void RegoleFattura::setTxtWizard(int i, const QString &testo)
{
    if (i < 0 || i >= int(m_p.txtWizard.size()) || m_p.txtWizard[size_t(i)] == testo)
        return;
    m_p.txtWizard[size_t(i)] = testo;
    regolaWizard(i);
}

void RegoleFattura::setTxtParametriFTom(int i, const QString &testo)
{
    if (i < 0 || i >= int(m_p.txtParametriFTom.size()) || m_p.txtParametriFTom[size_t(i)] == testo)
        return;
    m_p.txtParametriFTom[size_t(i)] = testo;
    if (i == 0)
        regolaParametri();
    // The reminder of the last invoice is read for the section and the
    // invoice type: the section rule settles the type after the parameter
    // rule has read it, so a type that changes reads the reminder again and
    // the proposed number is never the one of another type.
    if (i == 6)
        aggiornaUltimaFattura();
}

void RegoleFattura::setTxtRefCodCli(const QString &testo)
{
    if (m_p.txtRefCodCli == testo)
        return;
    m_p.txtRefCodCli = testo;
    regolaRiferimento();
}

void RegoleFattura::setTxtLinguaCli(const QString &testo)
{
    if (m_p.txtLinguaCli == testo)
        return;
    m_p.txtLinguaCli = testo;
    regolaLinguaCli();
}

void RegoleFattura::setTxtLingua(const QString &testo)
{
    if (m_p.txtLingua == testo)
        return;
    m_p.txtLingua = testo;
    regolaLingua();
}

void RegoleFattura::setTxtInfo(int i, const QString &testo)
{
    if (i < 0 || i >= int(m_p.txtInfo.size()) || m_p.txtInfo[size_t(i)] == testo)
        return;
    m_p.txtInfo[size_t(i)] = testo;
    regolaInfo(i);
}

void RegoleFattura::setTxtContab(int i, const QString &testo)
{
    if (i >= 0 && i < int(m_p.txtContab.size()))
        m_p.txtContab[size_t(i)] = testo;
}

// ---- Load and activation ------------------------------------------------------

void RegoleFattura::carica()
{
    const QString tarno = pathTarnoIni();
    setTxtCampo(6, u"01/01/2009"_s);
    setTxtWizard(0, ultimoGiornoMesePrecedente(m_a.oggi));
    m_p.txtDatiRegFatt[1] = m_p.txtWizard[0];
    m_p.txtDatiRegFatt[4] = m_p.txtWizard[0];
    m_p.txtDatiRegFatt[3] = QString::number(m_a.oggi.year());

    // The shared file: a document type that could not be read is not the
    // first one, whose numbering the registration would then check.
    bool tarnoIlleggibile = false;
    const ProfileFile::Parsed varie = LeggiIniTutto(tarno, &tarnoIlleggibile);
    if (tarnoIlleggibile)
        m_p.impostazioniNonLette =
            u"Impossibile leggere TarnoZT.ini ([Varie] DocFatturaSuGestionale): il tipo documento mostrato può essere "
            "quello predefinito e non quello in uso. Chiudere e riaprire la fatturazione quando il file è leggibile."_s;
    const QString comando = varie.value(u"Varie"_s, u"ComandoRegGestionale"_s);
    if (dato(comando))
        m_p.txtComandoRegGest = comando;
    if (tarnoIlleggibile)
        m_comandoNonLetto = m_p.txtComandoRegGest;
    m_p.optTipoDoc = varie.value(u"Varie"_s, u"DocFatturaSuGestionale"_s) == u"CLS-FATRIEPDDT" ? 1 : 0;
    m_p.txtParamFATT[0] = ParametriFattura::tipoDoc(m_p.optTipoDoc);

    m_p.chkZGVisibile = LeggiIni(pathZeriradIni(), u"Varie"_s, u"FattZG"_s) == u"s";
    m_p.chkZG = false;

    const QString causale = fatturazione("Causale");
    if (dato(causale))
        setTxtParametriFTom(4, causale);
    const QString sezione = fatturazione("SezioneIva");
    if (dato(sezione)) {
        setTxtCampo(12, sezione);
        setTxtParametriFTom(0, sezione);
    }
    const char *conti[5] = {"Mastro", "Conto", "Sottoconto", "Iva", "TipoFattura"};
    const int indici[5] = {1, 2, 3, 5, 6};
    for (int k = 0; k < 5; ++k) {
        const QString v = fatturazione(conti[k]);
        if (dato(v))
            setTxtParametriFTom(indici[k], v);
    }
    if (!dato(fatturazione("CDC"))) {
        m_p.chkGestCR = false;
        setTxtParametriFTom(7, u"0"_s);
        setTxtParametriFTom(9, u"0"_s);
        return;
    }
    m_p.chkGestCR = true;
    const QString prof = fatturazione("ProfRicavi");
    if (dato(prof))
        setTxtParametriFTom(7, prof);
    const QString contro = fatturazione("ControCRicavi");
    if (dato(contro))
        setTxtParametriFTom(9, contro);
}

void RegoleFattura::attiva()
{
    m_p.txtTipoGestionale = m_a.fattura.tipoGestionale;
    m_p.txtEntita = QString::number(m_a.fattura.ditta);
    // The delivery-note year starts as the current one; a year the user typed
    // is a filter and stays, even when a dialog or another window took the
    // focus in between.
    if (trimBlanks(m_p.txtCampo[11]).isEmpty())
        setTxtCampo(11, QString::number(m_a.oggi.year()));
}

// ---- VAT section and accounting parameters -----------------------------------

void RegoleFattura::regolaCampo(int i)
{
    if (i == 0 || i == 1)
        nomeCliente(i);
    else if (i == 12)
        regolaSezioneIva();
}

void RegoleFattura::regolaSezioneIva()
{
    const QString &campo = m_p.txtCampo[12];
    const DescrizioneSezioneIva d = descrizioneSezioneIva(campo, m_a.sezioni, m_a.numeroSezioni);
    const double n = regional::leadingNumber(campo);
    switch (d.stato) {
    case StatoSezioneIva::Valida:
        m_p.txtSezioneIvaDescr = d.testo;
        m_p.sezioneIvaErrata = false;
        colora(u"txtSezioneIvaDescr"_s, Grigio);
        setTxtParametriFTom(0, ZeriSinistra(int32_t(std::llround(n)), 3));
        break;
    case StatoSezioneIva::NonDefinita:
    case StatoSezioneIva::Errata: {
        const bool errata = d.stato == StatoSezioneIva::Errata;
        m_p.txtSezioneIvaDescr = errata ? u"Sezione Iva ERRATA"_s : u"Sezione Iva Unica (non definita)"_s;
        m_p.sezioneIvaErrata = errata;
        colora(u"txtSezioneIvaDescr"_s, errata ? Rosso : Grigio);
        const QString sezione = fatturazione("SezioneIva");
        if (dato(sezione))
            setTxtParametriFTom(0, sezione);
        break;
    }
    }
    // After the parameter rule: a change of section decides the invoice
    // type whatever the settings say. A valid section is the whole section
    // its code was written as ("3.6" is "004"), so the type follows that
    // section, never a fraction the code no longer carries.
    const double sezioneScritta = d.stato == StatoSezioneIva::Valida ? double(std::llround(n)) : n;
    setTxtParametriFTom(6, sezioneScritta == 4 ? u"FC"_s : u"F"_s);
}

void RegoleFattura::cmdSez(int indice)
{
    if (m_a.numeroSezioni <= 0)
        return;
    const long long n = static_cast<long long>(regional::leadingNumber(m_p.txtCampo[12]));
    if (indice == 0 && n < m_a.numeroSezioni)
        setTxtCampo(12, QString::number(n + 1));
    else if (indice == 1 && n > 1)
        setTxtCampo(12, QString::number(n - 1));
}

void RegoleFattura::regolaParametri()
{
    const double n = regional::leadingNumber(m_p.txtParametriFTom[0]);
    setTxtParametriFTom(11, m_p.txtParametriFTom[0]);
    if (n == 4) {
        setTxtParametriFTom(6, u"FC"_s);
    } else {
        const QString tipo = fatturazione("TipoFattura");
        if (dato(tipo))
            setTxtParametriFTom(6, tipo);
    }
    aggiornaUltimaFattura();
    if (n == 4) {
        setTxtParametriFTom(4, u"009"_s);
    } else if (n == 2) {
        setTxtParametriFTom(4, u"003"_s);
    } else {
        const QString causale = fatturazione("Causale");
        setTxtParametriFTom(4, dato(causale) ? causale : u"001"_s);
    }
    if (n == 4) {
        setTxtParametriFTom(7, u"70"_s);
    } else {
        const QString prof = fatturazione("ProfRicavi");
        setTxtParametriFTom(7, dato(prof) ? prof : u"10"_s);
    }
}

UltimaFattura RegoleFattura::aggiornaUltimaFattura()
{
    return aggiornaUltimaFatturaEmessa(m_p, m_a.fattura);
}

void RegoleFattura::prologoComandi()
{
    aggiornaUltimaFattura();
    if (m_p.chkUnicoCriterioDDT)
        m_p.chkOpzNonCons = false;
}

// ---- Document type and accounting command --------------------------------------

bool RegoleFattura::optTipoDoc_MouseUp(int i)
{
    if (i != 0 && i != 1)
        return false;
    const int prima = m_p.optTipoDoc;
    if (PromptService::current().message(u"Conferma modifica tipo documento ?"_s, Buttons::YesNo, Icon::None,
                                         u"Tipo Documento Gestionale"_s) != Answer::Yes) {
        // The option clicked gives way to the one chosen before, so what is
        // shown is always the type the registration uses.
        m_p.optTipoDoc = prima;
        return false;
    }
    const QString tipo = ParametriFattura::tipoDoc(i);
    // The type is shared by every workplace through TarnoZT.ini: a write
    // that fails keeps the type shown equal to the one the file holds.
    if (!ScriviIni(pathTarnoIni(), u"Varie"_s, u"DocFatturaSuGestionale"_s, tipo)) {
        PromptService::current().message(u"Impossibile salvare il tipo documento nel file "_s + pathTarnoIni()
                                             + u": il tipo documento resta "_s + ParametriFattura::tipoDoc(prima),
                                         Buttons::Ok, Icon::Critical, u"Tipo Documento Gestionale"_s);
        m_p.optTipoDoc = prima;
        return false;
    }
    m_p.optTipoDoc = i;
    m_p.txtParamFATT[0] = tipo;
    return prima != i;
}

void RegoleFattura::txtComandoRegGest_LostFocus()
{
    // A field the load could not fill from the shared file, left as it
    // was: writing it would erase the command every workstation runs.
    if (m_comandoNonLetto && *m_comandoNonLetto == m_p.txtComandoRegGest)
        return;
    m_comandoNonLetto.reset();
    // Other workplaces and the next opening run the command the shared file
    // holds: a write that fails is said, the text stays in the field (and
    // in use here) for another try.
    if (!ScriviIni(pathTarnoIni(), u"Varie"_s, u"ComandoRegGestionale"_s, m_p.txtComandoRegGest)) {
        PromptService::current().message(u"Impossibile salvare il comando nel file "_s + pathTarnoIni()
                                             + u": le altre postazioni e la prossima apertura useranno il comando salvato in precedenza."_s,
                                         Buttons::Ok, Icon::Critical,
                                         u"Comando per registrazione automatica nel gestionale"_s);
        return;
    }
    // The file keeps it whole, but it reads back cut: said before the cut
    // command is the one the next opening runs.
    if (!ProfileFile::fitsValue(m_p.txtComandoRegGest))
        PromptService::current().message(
            u"Il comando ha %1 caratteri: TarnoZT.ini [Varie] ComandoRegGestionale ne rilegge solo i primi %2, "
            "che saranno il comando alla prossima apertura. Accorciarlo (ad esempio con un file di comandi)."_s
                .arg(m_p.txtComandoRegGest.size())
                .arg(ProfileFile::MaxValueLength),
            Buttons::Ok, Icon::Warning, u"Comando per registrazione automatica nel gestionale"_s);
}

// ---- Customer names, highlight, searches, calendars ------------------------------

void RegoleFattura::nomeCliente(int i)
{
    const QString &testo = m_p.txtCampo[size_t(i)];
    if (trimBlanks(testo).isEmpty()) {
        m_p.lbldescli[size_t(i)].clear();
        return;
    }
    const std::optional<bool> senzaAnagrafica = noAna();
    if (!senzaAnagrafica) {
        m_p.lbldescli[size_t(i)] = kRfImpostazioniNonLette;
        return;
    }
    if (*senzaAnagrafica) {
        // Hidden until the form is loaded again.
        m_lbldescliVisibile[size_t(i)] = false;
        return;
    }
    m_p.lbldescli[size_t(i)] = nomeCli(testo);
}

void RegoleFattura::txtCampo_Focus(int i, bool entra)
{
    for (int j = 0; j < int(m_p.txtCampo.size()); ++j)
        colora(rfNomeIndice("txtCampo", j), entra && j == i ? GialloFuoco : QColor());
}

void RegoleFattura::cmdRicCli_Click(int i)
{
    if (i != 0 && i != 1)
        return;
    const DatiCliFor d = CercaCliFor(m_a.fattura.ditta, u"C"_s, m_p.txtCampo[size_t(i)], {});
    if (d.Codice > 0)
        setTxtCampo(i, QString::number(d.Codice));
}

void RegoleFattura::cmdRicCliWiz_Click(int k)
{
    if (k != 0 && k != 1)
        return;
    const DatiCliFor d = CercaCliFor(m_a.fattura.ditta, u"C"_s, m_p.txtWizard[size_t(k + 1)], {});
    if (d.Codice > 0)
        setTxtWizard(k + 1, QString::number(d.Codice));
}

void RegoleFattura::cmdRicData_Click(int i)
{
    if (i < 0 || i > 3)
        return;
    setTxtCampo(i + 4, frmSelezionaData::CercaStr(m_p.txtCampo[size_t(i + 4)]));
}

void RegoleFattura::cmdRicDataFinoAlGG_Click()
{
    setTxtWizard(0, frmSelezionaData::CercaStr(m_p.txtWizard[0]));
}

void RegoleFattura::cmdDataFatt_Click()
{
    setTxtWizard(3, frmSelezionaData::CercaStr(m_p.txtWizard[3]));
}

// ---- Guided frame -------------------------------------------------------------------

void RegoleFattura::regolaWizard(int i)
{
    setTxtCampo(5, m_p.txtWizard[0]);
    setTxtCampo(7, m_p.txtWizard[0]);
    if (regional::leadingNumber(m_p.txtWizard[1]) > 0) {
        setTxtCampo(0, m_p.txtWizard[1]);
        setTxtCampo(1, m_p.txtWizard[1]);
    } else {
        setTxtCampo(0, u"0"_s);
        setTxtCampo(1, u"9999999"_s);
    }
    switch (i) {
    case 1:
        // The customer to invoice follows the commissioning customer.
        setTxtWizard(2, m_p.txtWizard[1]);
        if (trimBlanks(m_p.txtWizard[1]).isEmpty()) {
            m_p.lbldescliWiz[0] = kRfTutti;
            return;
        }
        if (const std::optional<bool> senzaAnagrafica = noAna(); !senzaAnagrafica || *senzaAnagrafica) {
            if (!senzaAnagrafica)
                m_p.lbldescliWiz[0] = kRfImpostazioniNonLette;
            return;
        }
        m_p.lbldescliWiz[0] = nomeCli(m_p.txtWizard[1]);
        return;
    case 2: {
        const QString &testo = m_p.txtWizard[2];
        if (trimBlanks(testo).isEmpty()) {
            m_p.lbldescliWiz[1] = kRfTutti;
            return;
        }
        // Unread, the shared settings may say there is no registry: no name,
        // reference customer or customer information is loaded.
        if (const std::optional<bool> senzaAnagrafica = noAna(); !senzaAnagrafica || *senzaAnagrafica) {
            if (!senzaAnagrafica)
                m_p.lbldescliWiz[1] = kRfImpostazioniNonLette;
            return;
        }
        m_p.lbldescliWiz[1] = nomeCli(testo);
        setTxtRefCodCli(trimBlanks(testo));
        m_p.txtRefDesCli = m_p.lbldescliWiz[1];
        const std::optional<int32_t> codice = rfCodice(testo);
        QString errore;
        const DatiCliFor d = codice ? LeggiCliFor(m_a.fattura.ditta, u"C"_s, *codice, &errore) : DatiCliFor{};
        if (d.Trovato) {
            m_p.captionInfo = d.RagioneSociale;
            setTxtInfo(0, d.PartitaIva);
            setTxtInfo(1, d.CodicePagamento);
            setTxtInfo(2, d.DescrizionePagamento);
        } else {
            // A failed read is not a missing customer: it says what failed.
            m_p.captionInfo = errore.isEmpty() ? u"Cliente non trovato"_s
                                               : u"Lettura del cliente non riuscita: "_s + errore;
            for (int k = 0; k < 3; ++k)
                setTxtInfo(k, QString());
        }
        for (int k = 0; k < 3; ++k)
            regolaInfo(k);
        const QString &conn = connectionOrMain(m_a.fattura.connessione);
        const double numero = regional::leadingNumber(testo);
        const std::optional<DbValue> fatcon = RitornoChecked(
            u"SELECT KQ12_FATCON AS Ritorno FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {rfValore(numero)}, conn);
        if (!fatcon) {
            // Unread is not "every piece": the customer may want only the
            // delivered ones, so the pieces not yet delivered stay out until
            // the user ticks them in.
            setTxtInfo(3, u"Lettura dei parametri del cliente non riuscita"_s);
            m_p.chkOpzNonCons = false;
        } else if (NullInIntero(*fatcon) == 1) {
            setTxtInfo(3, u"SOLO PEZZE CONSEGNATE"_s);
            m_p.chkOpzNonCons = false;
        } else {
            setTxtInfo(3, u"anche le pezze non consegnate"_s);
            m_p.chkOpzNonCons = true;
        }
        const std::optional<DbValue> sconto =
            RitornoChecked(u"SELECT MG19_SCPERPIEDE AS Ritorno FROM MG19_CLIFORVA WHERE MG19_TIPOCF_CG44 = 0"
                           " AND MG19_DITTA_CG18 = ? AND MG19_CLIFOR_CG44 = ?"_s,
                           {int(m_a.fattura.ditta), rfValore(numero)}, conn);
        setTxtInfo(4, sconto ? QString::number(NullInIntero(*sconto)) : u"Lettura dello sconto non riuscita"_s);
        return;
    }
    case 0:
        setTxtCampo(8, u"Periodo fino al "_s + m_p.txtWizard[0]);
        setTxtWizard(3, m_p.txtWizard[0]);
        return;
    case 3: {
        m_p.lblAvvisi.clear();
        colora(u"txtWizard(3)"_s, QColor());
        const std::optional<QDate> emissione = rfData(m_p.txtWizard[3]);
        setTxtContab(0, rfGiorno(emissione.value_or(QDate(1900, 1, 1))));
        colora(u"txtContab(0)"_s, Grigio);
        auto avviso = [this](const QString &testo) {
            m_p.lblAvvisi = testo;
            colora(u"txtWizard(3)"_s, Rosso);
            colora(u"txtContab(0)"_s, Rosso);
        };
        if (!emissione) {
            avviso(u"Indicare una data valida"_s);
            return;
        }
        const QDate chiusura = rfData(m_p.txtWizard[0]).value_or(QDate(1900, 1, 1));
        if (chiusura > *emissione) {
            avviso(u"Attenzione si fattureranno lavori eseguiti fino al "_s + m_p.txtWizard[0] +
                   u", indicare una data uguale o successiva"_s);
            return;
        }
        // Where the package keeps no journal (kind "Gamma") the read fails
        // and nothing is said; where it keeps them, an unread date is not
        // "no invoice yet", so the office is told to check the issue date.
        const std::optional<DbValue> ultima =
            RitornoChecked(u"SELECT MAX(DataFattura) AS Ritorno FROM BROT0000 WHERE Entita = ?"_s,
                           {int(m_a.fattura.ditta)}, connectionOrMain(m_a.fattura.connessione));
        if (!ultima && m_a.fattura.tipoGestionale == u"Open") {
            avviso(u"Attenzione, data dell'ultima fattura emessa non letta: verificare la data di emissione"_s);
            return;
        }
        const QDate dataUltima = NullInData(ultima.value_or(DbValue())).date();
        if (dataUltima > *emissione)
            avviso(u"Attenzione l'ultima fattura è stata emessa il "_s + rfGiorno(dataUltima) +
                   u", indicare una data uguale o successiva"_s);
        return;
    }
    default:
        return;
    }
}

void RegoleFattura::regolaRiferimento()
{
    const QString &conn = connectionOrMain(m_a.fattura.connessione);
    const double cliente = regional::leadingNumber(m_p.txtWizard[2]);
    const std::optional<int32_t> listino = rfCodice(m_p.txtRefCodCli);
    // A price that could not be read leaves its box empty rather than a 0
    // that looks like the customer's price (the registration refuses an
    // empty price it would use).
    auto prezzo = [&](const QString &codice) {
        const std::optional<Amount> a =
            listino ? PrezzoLavorazione(QString(), *listino, trimBlanks(codice)) : std::optional<Amount>(Amount());
        return a ? regional::formatFixed(*a, 2, true, Rounding::HalfAwayFromZero) : QString();
    };

    Query q(conn);
    const bool letti =
        q.exec(u"SELECT KQ12_Lingua3, KQ12_NOTAFT FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {rfValore(cliente)});
    const bool parametri = letti && q.next();
    // A customer without parameters has Italian and no note; parameters
    // that could not be read are not "none": the invoice would go out in
    // another language than the customer's, without the note it asks for.
    if (!letti)
        msgBox(u"Lettura della lingua e della nota fattura del cliente %1 non riuscita: verificare la lingua e la "
               "nota della fattura."_s.arg(trimBlanks(m_p.txtWizard[2])),
               Buttons::Ok, Icon::Critical);
    const QString lingua = parametri ? NullInTesto(q.value(0)) : QString();
    const QString nota = parametri ? NullInTesto(q.value(1)) : QString();
    setTxtLinguaCli(QString::number(parametri ? int(regional::leadingNumber(lingua)) + 1 : 1));
    setTxtContab(9, prezzo(m_p.txtCodProva[0]));
    setTxtContab(15, prezzo(m_p.txtCodProva[7]));

    // The placeholders of the customer's note take the work-date range; each
    // is replaced only where it occurs, so a note with one of them keeps the
    // rest of its text.
    QString testo = nota;
    if (testo.contains(u"<DATAP1>"_s))
        testo = RimpiazzaPrima(testo, u"<DATAP1>"_s, m_p.txtCampo[6]);
    if (testo.contains(u"<DATAP2>"_s))
        testo = RimpiazzaPrima(testo, u"<DATAP2>"_s, m_p.txtCampo[7]);
    setTxtContab(12, testo);

    const QString primaProva = trimBlanks(m_p.txtCodPrimaProva);
    const std::optional<int32_t> codiceCliente = rfCodice(m_p.txtWizard[2]);
    const std::optional<bool> trovata =
        codiceCliente ? reports::billing::listinoComprendeProva(conn, *codiceCliente, primaProva) : false;
    setTxtContab(14, trovata && *trovata ? primaProva : QString());
    // Left empty the first test is billed: a list that could not be read
    // must not pass for one that does not include it.
    if (!trovata)
        msgBox(u"Lettura del listino del cliente %1 non riuscita: verificare la prima prova inclusa."_s.arg(
                   trimBlanks(m_p.txtWizard[2])),
               Buttons::Ok, Icon::Critical);

    for (int k : {1, 2, 3, 4, 5, 6, 8})
        m_p.txtProvPr[size_t(k)] = prezzo(m_p.txtCodProva[size_t(k)]);
}

// ---- Language ---------------------------------------------------------------------------

void RegoleFattura::optLingua_Click(int i)
{
    if (i < 0 || i > 4)
        return;
    m_p.optLingua = i;
    setTxtLingua(i == 0 ? m_p.txtLinguaCli : QString::number(i));
}

void RegoleFattura::regolaLinguaCli()
{
    if (m_p.optLingua == 0)
        setTxtLingua(m_p.txtLinguaCli);
    static const QString nomi[5] = {QString(), u"Italiano"_s, u"Inglese"_s, u"Francese"_s, u"Tedesco"_s};
    const double n = regional::leadingNumber(m_p.txtLinguaCli);
    if (n == 1 || n == 2 || n == 3 || n == 4)
        m_p.txtDecodLinguaDef = nomi[int(n)];
}

void RegoleFattura::regolaLingua()
{
    const double n = std::nearbyint(regional::leadingNumber(m_p.txtLingua));
    if (n < 1 || n > 4)
        return;
    const size_t l = size_t(n);
    setTxtContab(6, m_p.txtTrad_A[l]);
    setTxtContab(7, m_p.txtTrad_B[l]);
    setTxtContab(8, m_p.txtTrad_C[l]);
}

void RegoleFattura::regolaInfo(int i)
{
    colora(rfNomeIndice("txtInfo", i), trimBlanks(m_p.txtInfo[size_t(i)]).isEmpty() ? Rosso : Azzurro);
}

// ---- Invoice number -----------------------------------------------------------------------

void RegoleFattura::txtContab1_DblClick()
{
    PromptService &ps = PromptService::current();
    if (ps.message(u"Conferma modifica numero fattura."_s, Buttons::YesNo, Icon::None, u"Modifica"_s) !=
        Answer::Yes)
        return;
    const QString risposta =
        ps.input(u"Numero Fattura:"_s, u"Modifica numero fattura"_s, m_p.txtContab[1]).value_or(QString());
    // Invoices already issued this year, before the issue date, with a higher
    // number: 1 January and the issue date itself do not count.
    int64_t conta = 0;
    const std::optional<double> numero = regional::readTypedNumber(risposta);
    const std::optional<QDate> emissione = rfData(m_p.txtContab[0]);
    const int anno = int(regional::leadingNumber(m_p.txtContab[0].right(4)));
    if (numero && emissione && anno > 0) {
        Query q(connectionOrMain(m_a.fattura.connessione));
        if (q.exec(u"SELECT COUNT(*) FROM BROT0000 WHERE NumFattura > ? AND DataFattura >= ? AND DataFattura < ?"_s,
                   {rfValore(*numero), QDate(anno, 1, 2), *emissione}) &&
            q.next()) {
            conta = NullInLong(q.value(0));
        } else if (m_a.fattura.tipoGestionale == u"Open") {
            // The package keeps its journals there: a count that could not
            // be made is not "no higher number", so the number stays.
            ps.message(u"Numerazione delle fatture nel gestionale non letta: "_s + q.lastError() +
                           u"\nIl numero fattura resta "_s + m_p.txtContab[1] + u"."_s,
                       Buttons::Ok, Icon::Critical, u"Modifica numero fattura"_s);
            return;
        }
    }
    if (conta > 0 &&
        ps.message(u"Il numero selezionato potrebbe non essere coerente con la numerazione attualmente in uso. "
                   "Confermi il numero?"_s,
                   Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    setTxtContab(1, risposta);
}

} // namespace tz
