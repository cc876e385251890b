#include "conteggio.h"

#include "testo.h"
#include "platform/regional.h"

#include <QTimer>
#include <algorithm>

namespace tz::devices {

namespace {
Amount conteggioCentesimi(Amount v)
{
    return *v.dividedBy(Amount(100));
}

// Cut, not rounded, to hundredths: a counter showing 12,349 has not reached 12,35.
Amount conteggioAlCentesimo(Amount v)
{
    return v.round(2, Rounding::TowardZero);
}

bool conteggioCifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The hundredths of an SCD frame: its five characters are digits, blanks
// padding them; a mark or a sign among them is a frame garbled on the
// line, never a reading (0,0134 m for "01.34").
std::optional<Amount> conteggioCentesimiScd(const QString &cinque)
{
    const QString t = cinque.trimmed();
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), conteggioCifra))
        return std::nullopt;
    const auto v = valoreLettura(t);
    return v ? std::optional(conteggioCentesimi(*v)) : std::nullopt;
}
} // namespace

Lettura Lettura::da(const Lettore &l)
{
    Lettura r;
    r.inputValue = l.InputValue();
    r.inputString = l.InputString;
    r.versione = l.Version;
    r.rete = l.inRete();
    r.nuova = l.aggiornato();
    r.collegamento = l.collegamento();
    return r;
}

QString ConteggioMetri::testoStato(StatoContatore s)
{
    switch (s) {
    case StatoContatore::NonRisponde:
        return QStringLiteral("Contatore non risponde");
    case StatoContatore::Scollegato:
        return QStringLiteral("Contatore scollegato");
    case StatoContatore::Riconnessione:
        return QStringLiteral("Riconnessione contatore…");
    case StatoContatore::FuoriScala:
        return QStringLiteral("Contatore guasto: lettura oltre %1 m").arg(dueDecimali(testoSemplice(metriMassimi())));
    case StatoContatore::Ok:
        break;
    }
    return {};
}

void ConteggioMetri::imposta(QString &campo, const QString &testo)
{
    if (campo == testo)
        return;
    campo = testo;
    notifica();
}

void ConteggioMetri::impostaMetriOperatore(QString &campo, const QString &testo, Amount segno)
{
    if (campo == testo)
        return;
    const std::optional<Amount> prima = valoreLettura(campo);
    const std::optional<Amount> dopo = valoreLettura(testo.trimmed().isEmpty() ? QStringLiteral("0") : testo);
    campo = testo;
    // The SCD units count the scrap themselves: it does not move what they show.
    const bool sposta = prima && dopo && *dopo != *prima && !(segno < Amount() && m_scd);
    if (sposta) {
        const Amount delta = (*dopo - *prima) * segno;
        if (const auto v = valoreLettura(txtvalore))
            txtvalore = testoMetri(*v + delta);
    }
    notifica();
}

void ConteggioMetri::impostaAggiunti(const QString &testo, QuotaCliente quota)
{
    // The same text again holds what it held.
    if (testo == txtAddMetri)
        return;
    impostaMetriOperatore(txtAddMetri, testo, Amount(1));
    if (quota == QuotaCliente::Nessuna)
        m_quotaCliente = Amount();
    else if (quota == QuotaCliente::DeiMetri)
        m_quotaCliente = regolaCliente() ? quotaVoluta() : Amount();
}

void ConteggioMetri::riprendiMetri(const QString &netti, const std::optional<QString> &scarto)
{
    const std::optional<Amount> n = valoreLettura(netti);
    const std::optional<Amount> s =
        scarto ? valoreLettura(scarto->trimmed().isEmpty() ? QStringLiteral("0") : *scarto) : std::nullopt;
    if (!n || !s) {
        impostaAggiunti(netti, QuotaCliente::DeiMetri);
        return;
    }
    impostaScarto(*scarto);
    // The SCD units count the scrap themselves: their metres never had it
    // taken off here.
    impostaAggiunti(dueDecimali(testoSemplice(m_scd ? *n : *n + *s)), QuotaCliente::DeiMetri);
}

bool ConteggioMetri::regolaCliente() const
{
    // The norm as the work order stores it: "wuq" is the norm WUQ, as the
    // norm table finds it.
    return norma.trimmed().compare(u"WUQ", Qt::CaseInsensitive) == 0 && valoreOZero(cliente) == Amount(1293);
}

Amount ConteggioMetri::quotaVoluta() const
{
    return valoreOZero(txtvalore) < Amount(40) ? Amount(-1) : Amount();
}

bool ConteggioMetri::impostaRaggiunti(const QString &testo)
{
    const std::optional<Amount> nuovi = valoreLettura(testo);
    const std::optional<Amount> mostrati = valoreLettura(txtvalore);
    const std::optional<Amount> aggiunti = valoreLettura(txtAddMetri.trimmed().isEmpty() ? QStringLiteral("0") : txtAddMetri);
    if (!nuovi || !mostrati || !aggiunti)
        return false;
    impostaAggiunti(dueDecimali(testoSemplice(*aggiunti + *nuovi - *mostrati)), QuotaCliente::Compresa);
    return true;
}

void ConteggioMetri::registraPoll(bool letta, Collegamento c)
{
    if (letta) {
        m_pollMuti = 0;
        m_stato = StatoContatore::Ok;
        return;
    }
    ++m_pollMuti;
    switch (c) {
    case Collegamento::Perso:
        m_stato = StatoContatore::Scollegato;
        break;
    case Collegamento::Riconnessione:
        m_stato = StatoContatore::Riconnessione;
        break;
    case Collegamento::Attivo:
        // One silent poll is the normal start of a serial exchange; a run of
        // them is a counter that does not answer.
        if (m_pollMuti >= PollSenzaLettura)
            m_stato = StatoContatore::NonRisponde;
        break;
    }
}

void ConteggioMetri::registraLettura(std::optional<Amount> &letti, Collegamento c)
{
    const bool fuoriScala = letti && letti->abs() > metriMassimi();
    if (fuoriScala)
        letti.reset();
    registraPoll(letti.has_value(), c);
    if (fuoriScala)
        m_stato = StatoContatore::FuoriScala;
}

namespace {
bool conteggioRegis(const ProfiloPoll &p, const Lettura &l)
{
    return p.regis && !l.rete && l.versione == u"Regis" && !l.inputString.trimmed().isEmpty();
}

// "0012.34" (seven characters) or "-0012.34" (eight), line ends dropped.
std::optional<Amount> conteggioLetturaRegis(const QString &risposta)
{
    const double iniziale = regional::leadingNumber(risposta.trimmed());
    if (iniziale == 0)
        return std::nullopt;
    QString a = risposta;
    a.remove(u'\r');
    a.remove(u'\n');
    const bool negativa = a.startsWith(u'-') && a.size() == 8 && iniziale < 0;
    const bool positiva = iniziale > 0 && a.size() == 7;
    if (!negativa && !positiva)
        return std::nullopt;
    const auto v = valoreLettura(a.trimmed());
    return v ? std::optional(conteggioAlCentesimo(*v)) : std::nullopt;
}
} // namespace

std::optional<Amount> ConteggioMetri::metriLetti(const Lettura &l, const QString &dec, bool timer2,
                                                 const ProfiloPoll &profilo)
{
    if (l.rete) {
        const auto v = valoreLettura(l.inputValue);
        return v ? std::optional(conteggioCentesimi(*v)) : std::nullopt;
    }
    if (l.versione == u"SCD") {
        const QString s = l.inputString;
        const qsizetype n = taglioSpazi(s).size();
        if (s.size() > 1 && s.at(1) == u'M' && n == 9)
            return conteggioCentesimiScd(s.mid(2, 5));
        if (!timer2 && s.size() > 1 && n == 8
            && (profilo.scdOttoSoloZero ? s.at(1) == u'0' : conteggioCifra(s.at(1))))
            return conteggioCentesimiScd(s.mid(1, 5));
        return std::nullopt;
    }
    if (conteggioRegis(profilo, l))
        return conteggioLetturaRegis(l.inputString);
    QString t = l.inputValue.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (!timer2 && dec == u"3")
        t.chop(1);
    const auto v = valoreLettura(t);
    return v ? std::optional(conteggioAlCentesimo(*v)) : std::nullopt;
}

void ConteggioMetri::timer1(const Lettura &l)
{
    if (m_azzerando)
        return;
    titolo.clear();
    const QString intero = txtvalore.section(u',', 0, 0).trimmed();
    pulsantiDispo = valoreOZero(intero) == Amount();

    const Amount add = valoreOZero(txtAddMetri);
    const Amount scarto = valoreOZero(txtscarto);
    const bool scd = !l.rete && l.versione == u"SCD";
    m_scd = scd;
    if (scd)
        titolo = QStringLiteral("2-SCD: [") + l.inputString.trimmed() + u']';

    auto letti = l.nuova ? metriLetti(l, dec, false, profilo) : std::nullopt;
    registraLettura(letti, l.collegamento);
    const bool regis = conteggioRegis(profilo, l);
    if (profilo.caloAlOperatore && letti && m_ultimaLettura && *letti < *m_ultimaLettura && !regis) {
        // The counter started again below what it had reached: what it had
        // reached is carried, and the operator is asked.
        if (!m_calo) {
            m_riportoPrimaDelCalo = m_riporto;
            m_calo = Calo{m_riporto + *m_ultimaLettura, *letti};
        }
        m_riporto += *m_ultimaLettura;
        // Another drop before the answer: the metres reached are over both.
        m_calo->raggiunti = m_riporto;
    }
    // While the drop waits the counter runs on: the answer that takes its
    // figure names the figure it shows now, not the first one after the drop.
    if (m_calo && letti)
        m_calo->letti = *letti;
    if (letti)
        m_ultimaLettura = letti;
    letturaVecchia = !letti && m_ultimaLettura;
    // An SCD frame or a Regis answer that does not read keeps what is shown.
    const bool conserva = scd || regis;
    if (m_ultimaLettura) {
        // The SCD units count the scrap themselves.
        const Amount metri = m_riporto + *m_ultimaLettura + add - (scd ? Amount() : scarto);
        txtvalore = testoMetri(metri);
    } else if (!conserva) {
        txtvalore = testoMetri(add - scarto);
    }

    // The customer rule: its metre in or out of the added metres, the
    // metres of the piece they carry besides kept. Added metres of the rule
    // alone read as the rule writes them. The effect shows from the next
    // tick on.
    if (regolaCliente()) {
        const Amount voluta = quotaVoluta();
        const Amount propri = valoreOZero(txtAddMetri) - m_quotaCliente;
        if (propri.isZero())
            txtAddMetri = voluta < Amount() ? QStringLiteral("-1,00") : QStringLiteral("00,00");
        else if (voluta != m_quotaCliente)
            txtAddMetri = testoSemplice(propri + voluta);
        m_quotaCliente = voluta;
    } else {
        m_quotaCliente = Amount();
    }

    txtvalore = dueDecimali(txtvalore);
    notifica();
}

void ConteggioMetri::timer2(const Lettura &l)
{
    if (m_azzerando)
        return;
    titolo.clear();
    const Amount add = valoreOZero(txtAddMetri);
    const Amount scarto = valoreOZero(txtscarto);
    if (!l.rete && l.versione == u"SCD" && !l.inputString.trimmed().isEmpty())
        titolo = QStringLiteral("3-SCD: [") + l.inputString.trimmed() + u']';
    auto letti = l.nuova ? metriLetti(l, dec, true, profilo) : std::nullopt;
    registraLettura(letti, l.collegamento);
    if (letti)
        m_ultimaLettura2 = letti;
    letturaVecchia = !letti && m_ultimaLettura2;
    // The metres carried over a drop kept during the piece stand in the
    // piece's metres: between pieces the counter goes on from the same
    // figure, or the metres run since the piece would come out short by them.
    txtvalore2 = testoSemplice(m_riporto + m_ultimaLettura2.value_or(Amount()) + add - scarto);
    notifica();
}

void ConteggioMetri::tieniRaggiunti()
{
    m_calo.reset();
    notifica();
}

void ConteggioMetri::prendiLettura()
{
    if (!m_calo)
        return;
    // The metres shown become the counter's own again (with the operator's
    // added and scrap metres), from the next poll on and at once.
    const Amount tolto = m_riporto - m_riportoPrimaDelCalo;
    m_riporto = m_riportoPrimaDelCalo;
    m_calo.reset();
    if (const auto v = valoreLettura(txtvalore))
        txtvalore = testoMetri(*v - tolto);
    notifica();
}

std::optional<QString> ConteggioMetri::rifiutoMetri(const QString &didascalia, const QString &testo)
{
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Amount> m = regional::readTypedAmount(testo);
    if (!m)
        return regional::typedNumberRefused(didascalia);
    if (m->abs() > metriMassimi())
        return regional::typedNumberTooLarge(didascalia, metriMassimi());
    return std::nullopt;
}

QString ConteggioMetri::domandaCalo(const Calo &c)
{
    const QString raggiunti = dueDecimali(testoSemplice(c.raggiunti));
    return QStringLiteral("Il contatore è tornato indietro: da %1 m a %2 m (azzerato o spento durante la pezza?).\n\n"
                          "Sì: tenere i %1 m raggiunti e continuare a contare da lì.\n"
                          "No: prendere i %2 m che il contatore segna ora.")
        .arg(raggiunti, dueDecimali(testoSemplice(c.letti)));
}

bool ConteggioMetri::ad50(int indice)
{
    const auto v = valoreLettura(txtAddMetri);
    if (!v)
        return false;
    const Amount mezzo = Amount::fromRaw(5000);
    impostaAggiunti(testoSemplice(indice == 1 ? *v + mezzo : *v - mezzo), QuotaCliente::Compresa);
    return true;
}

QString ConteggioMetri::testoMetri(Amount metri)
{
    return dueDecimali(testoSemplice(metri.round(2, Rounding::HalfEven)));
}

QString ConteggioMetri::dueDecimali(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.size() >= 3 && t.at(t.size() - 3) == u',')
        return t;
    // More decimals than two already: completing it would make no number.
    if (const qsizetype virgola = t.lastIndexOf(u','); virgola >= 0 && t.size() - virgola > 3)
        return t;
    if (t.size() >= 2 && t.at(t.size() - 2) == u',')
        return t + u'0';
    return t + QStringLiteral(",00");
}

AzzeramentoContatore::AzzeramentoContatore(Lettore &lettore, ConteggioMetri &metri, QTimer *timer1, QObject *parent)
    : QObject(parent)
    , m_lettore(&lettore)
    , m_metri(metri)
    , m_timer1(timer1)
    , m_pausa(new QTimer(this))
{
    m_pausa->setSingleShot(true);
    connect(m_pausa, &QTimer::timeout, this, &AzzeramentoContatore::prossimo);
    connect(&lettore, &Lettore::resetFinito, this, [this](bool riuscito) {
        if (!inCorso())
            return;
        m_riuscito = m_riuscito || riuscito;
        m_pausa->start(PausaMs);
    });
}

bool AzzeramentoContatore::avvia()
{
    if (inCorso())
        return false;
    m_timer1Attivo = m_timer1 && m_timer1->isActive();
    if (m_timer1)
        m_timer1->stop();
    m_metri.impostaAzzeramento(true);
    m_metri.azzera();
    emit metriAggiuntiAzzerati();
    m_metri.dimenticaLetture();
    m_metri.impostaValore(QStringLiteral("0,00"));
    m_riuscito = false;
    m_passo = 0;
    prossimo();
    return true;
}

void AzzeramentoContatore::prossimo()
{
    if (m_passo >= Ripetizioni || !m_lettore) {
        m_passo = -1;
        m_metri.impostaAzzeramento(false);
        if (m_timer1 && m_timer1Attivo)
            m_timer1->start();
        emit finished();
        return;
    }
    // A read of the networked machine still under way: try again shortly.
    if (!m_lettore->Reset()) {
        m_pausa->start(PausaMs / 4);
        return;
    }
    ++m_passo;
}

} // namespace tz::devices
