#include "salvapezza.h"

#include "platform/cp1252.h"
#include "platform/filewrite.h"
#include "platform/programfolder.h"
#include "platform/regional.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

QByteArray salvaImpronta(const QByteArray &contenuto)
{
    return QCryptographicHash::hash(contenuto, QCryptographicHash::Sha1).toHex();
}

bool salvaScriviAtomico(const QString &percorso, const QByteArray &dati, QString *errore,
                   const std::function<bool()> &primaDellaSostituzione = {})
{
    ScritturaFile f(percorso);
    if (f.apri() && f.scrivi(dati) && f.concludi(primaDellaSostituzione))
        return true;
    *errore = f.motivo();
    return false;
}

// A station with no metres, no row, no open defect and nothing of the
// piece typed holds nothing to lose: the file of the piece before stays. A
// datum (the weight, the lot), a sample, a note or a panel length typed
// before the counter moves is the piece's and is lost to a crash like a row.
bool salvaNienteDaScrivere(const DatiSalvaPezza &dati)
{
    const Amount contatore = regional::readTypedAmount(dati.contatore).value_or(Amount());
    return contatore <= Amount() && dati.righe.isEmpty() && dati.aperti.isEmpty() && dati.campi.isEmpty()
           && !dati.valoriDigitati;
}

QString salvaMessaggioFile(const QString &motivo)
{
    return u"Impossibile scrivere il file di recupero %1 (%2)"_s.arg(SalvaPezza::nomeFile(), motivo);
}

QString salvaMessaggioSegno(const QString &motivo)
{
    return u"Impossibile segnare la pezza come salvata nel file di recupero %1 (%2): non recuperarla con \"RECU\""_s
        .arg(SalvaPezza::nomeStato(), motivo);
}

// The one write of the recovery file and of its mark (see the header for
// the order and why).
bool salvaScriviRecupero(const QString &percorso, const QString &percorsoStato, const QByteArray &dati,
                         bool registrata, QString *errore, const std::function<bool()> &primaDellaSostituzione = {})
{
    QString motivo;
    if (registrata) {
        QList<QByteArray> impronte;
        QFile presente(percorso);
        if (presente.open(QIODevice::ReadOnly))
            impronte << salvaImpronta(presente.readAll());
        presente.close(); // before the file is replaced
        const QByteArray nuova = salvaImpronta(dati);
        if (!impronte.contains(nuova))
            impronte << nuova;
        if (!salvaScriviAtomico(percorsoStato, "salvata " + impronte.join(' ') + "\r\n", &motivo)) {
            *errore = salvaMessaggioSegno(motivo);
            return false;
        }
    }
    if (!salvaScriviAtomico(percorso, dati, &motivo, primaDellaSostituzione)) {
        *errore = salvaMessaggioFile(motivo);
        return false;
    }
    // What the mark named is no longer in the file.
    if (!registrata && QFile::exists(percorsoStato))
        QFile::remove(percorsoStato);
    return true;
}

// The one background writer of the recovery files: a thread that writes the
// latest content handed to it.
class ScrittoreSalvaPezza {
public:
    static ScrittoreSalvaPezza &istanza()
    {
        static ScrittoreSalvaPezza s;
        return s;
    }
    ~ScrittoreSalvaPezza()
    {
        {
            std::lock_guard l(m_m);
            m_fine = true;
        }
        m_cv.notify_all();
        if (m_t.joinable())
            m_t.join();
    }
    void consegna(const QString &percorso, const QString &percorsoStato, QByteArray dati, bool registrata,
                  QPointer<QObject> contesto, std::function<void(const QString &)> esito)
    {
        std::lock_guard l(m_m);
        if (!m_t.joinable())
            m_t = std::thread([this] { ciclo(); });
        m_attesa = Lavoro{percorso, percorsoStato, std::move(dati), registrata, std::move(contesto),
                          std::move(esito)};
        m_cv.notify_all();
    }
    void attendi()
    {
        std::unique_lock l(m_m);
        m_cv.wait(l, [this] { return !m_attesa && !m_occupato; });
    }

private:
    struct Lavoro {
        QString percorso;
        QString percorsoStato;
        QByteArray dati;
        bool registrata = false;
        QPointer<QObject> contesto; // read on the window's thread only
        std::function<void(const QString &)> esito;
    };
    void ciclo()
    {
        std::unique_lock l(m_m);
        for (;;) {
            m_cv.wait(l, [this] { return m_fine || m_attesa; });
            if (!m_attesa)
                return;
            Lavoro w = std::move(*m_attesa);
            m_attesa.reset();
            m_occupato = true;
            l.unlock();
            QString errore;
            salvaScriviRecupero(w.percorso, w.percorsoStato, w.dati, w.registrata, &errore);
            if (w.esito && QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [c = std::move(w.contesto), f = std::move(w.esito), errore] {
                        if (c)
                            f(errore);
                    },
                    Qt::QueuedConnection);
            l.lock();
            m_occupato = false;
            m_cv.notify_all();
        }
    }
    std::mutex m_m;
    std::condition_variable m_cv;
    std::optional<Lavoro> m_attesa;
    bool m_occupato = false;
    bool m_fine = false;
    std::thread m_t;
};

} // namespace

void SalvaPezza::attendiScritture()
{
    ScrittoreSalvaPezza::istanza().attendi();
}

SalvaPezza::Esito SalvaPezza::scriviInSottofondo(const DatiSalvaPezza &dati, bool registrata, QObject *contesto,
                                                 std::function<void(const QString &)> esito)
{
    m_errore.clear();
    if (salvaNienteDaScrivere(dati))
        return Esito::NienteDaScrivere;
    QByteArray byte = contenuto(dati);
    ricordaSalvata(byte, registrata);
    ScrittoreSalvaPezza::istanza().consegna(percorso(), percorsoStato(), std::move(byte), registrata,
                                            QPointer<QObject>(contesto),
                                            contesto ? std::move(esito) : std::function<void(const QString &)>());
    return Esito::Scritto;
}

bool SalvaPezza::contenutoProprio() const
{
    const std::optional<QByteArray> byte = leggiByte(percorso());
    return byte && m_proprie.contains(salvaImpronta(*byte));
}

void SalvaPezza::ricordaProprio()
{
    if (const std::optional<QByteArray> byte = leggiByte(percorso()))
        m_proprie.insert(salvaImpronta(*byte));
}

void SalvaPezza::ricordaSalvata(const QByteArray &contenuto, bool registrata)
{
    // One pass over the content: the station hands it over twice an Enter.
    const QByteArray impronta = salvaImpronta(contenuto);
    m_proprie.insert(impronta);
    if (registrata)
        m_salvate.insert(impronta);
    else
        m_salvate.remove(impronta);
}

SalvaPezza::SalvaPezza(QString cartella) : m_cartella(std::move(cartella)) {}

QString SalvaPezza::percorso() const
{
    return QDir(m_cartella.isEmpty() ? programFolder() : m_cartella).filePath(nomeFile());
}

QString SalvaPezza::percorsoStato() const
{
    return QDir(m_cartella.isEmpty() ? programFolder() : m_cartella).filePath(nomeStato());
}

namespace {

// The head line of the layout written now, with the check of the whole
// file; "#TZ2" the one before it (no check, no fields); the field lines.
const QString kSalvaMarca = u"#TZ3"_s;
// The same layout for a piece whose texts hold what a line cannot (a line
// break, a letter outside the code page): each value written escaped. Only such a file carries it, so every
// other file stays as the layout above writes it.
const QString kSalvaMarcaEscape = u"#TZ4"_s;
const QString kSalvaMarcaPrima = u"#TZ2"_s;
const QString kSalvaCampo = u"#TZC"_s;
const QString kSalvaAperto = u"#TZA"_s;
const QString kSalvaValore = u"#TZV"_s;

QString salvaLato(const std::optional<bool> &retro)
{
    return !retro ? QString() : *retro ? u"R"_s : u"F"_s;
}

QString salvaNumero(Amount v)
{
    return QString::number(v.toInteger());
}

std::optional<Amount> salvaLeggiNumero(const QString &t)
{
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? std::optional<Amount>(Amount(static_cast<long long>(n))) : std::nullopt;
}

// A character the code page has no byte for (a surrogate of a pair
// included): written as it stands it would come back as "?".
bool salvaFuoriCodifica(QChar c)
{
    return c.isSurrogate() || !cp1252::canEncode(c.unicode());
}

// A value the layout cannot carry as it stands: a line break would end its
// line, and the rest of it would read as a line without its quotes; a
// letter outside the code page would come back as "?".
bool salvaDaEscape(const QString &v)
{
    return std::any_of(v.begin(), v.end(),
                       [](QChar c) { return c == u'\r' || c == u'\n' || salvaFuoriCodifica(c); });
}

// A value of the escaped layout: "\" before a backslash, a line break or
// a tab spelt as two characters, so that no value breaks its line or splits
// where the fields of a line split; a character outside the code page as
// "\u" and the four hex digits of its UTF-16 unit (two for a pair).
QString salvaEscape(const QString &v)
{
    QString out;
    out.reserve(v.size());
    for (const QChar c : v) {
        switch (c.unicode()) {
        case u'\\': out += u"\\\\"_s; break;
        case u'\r': out += u"\\r"_s; break;
        case u'\n': out += u"\\n"_s; break;
        case u'\t': out += u"\\t"_s; break;
        default:
            if (salvaFuoriCodifica(c))
                out += u"\\u"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0');
            else
                out += c;
        }
    }
    return out;
}

// Back from salvaEscape; nullopt for a sequence it never writes.
std::optional<QString> salvaSenzaEscape(const QString &v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v.at(i) != u'\\') {
            out += v.at(i);
            continue;
        }
        if (++i >= v.size())
            return std::nullopt;
        switch (v.at(i).unicode()) {
        case u'\\': out += u'\\'; break;
        case u'r': out += u'\r'; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u'u': {
            const QString cifre = v.mid(i + 1, 4);
            const auto esadecimale = [](QChar c) {
                return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
            };
            if (cifre.size() != 4 || !std::all_of(cifre.begin(), cifre.end(), esadecimale))
                return std::nullopt;
            out += QChar(char16_t(cifre.toUInt(nullptr, 16)));
            i += 4;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

} // namespace

QByteArray SalvaPezza::contenuto(const DatiSalvaPezza &dati)
{
    // Whether any value needs the escaped layout.
    bool escape = salvaDaEscape(dati.contatore) || salvaDaEscape(dati.pezza) || salvaDaEscape(dati.metri)
                  || salvaDaEscape(dati.contrassegno) || salvaDaEscape(dati.dispo);
    for (const QStringList *l : {&dati.righe, &dati.immagini, &dati.aperti})
        for (const QString &v : *l)
            escape = escape || salvaDaEscape(v);
    for (const LatoRiga &l : dati.lati)
        escape = escape || salvaDaEscape(l.segno);
    for (const auto &[indice, testo] : dati.campi)
        escape = escape || salvaDaEscape(testo);
    for (const auto &[nome, testo] : dati.valori)
        escape = escape || salvaDaEscape(nome) || salvaDaEscape(testo);
    const QString marca = escape ? kSalvaMarcaEscape : kSalvaMarca;
    // One value, or the fields of one line, as the layout writes them.
    const auto v = [escape](const QString &valore) { return escape ? salvaEscape(valore) : valore; };
    const auto campi = [&v](const QStringList &parti) {
        QStringList out;
        for (const QString &p : parti)
            out << v(p);
        return out.join(u'\t');
    };
    auto riga = [](QByteArray &out, const QString &valore) {
        out += '"';
        out += cp1252::encode(valore);
        out += "\"\r\n";
    };
    QStringList pezza = {v(dati.contrassegno), v(dati.dispo), dati.retro ? u"R"_s : u"F"_s,
                         dati.entrambiLati ? u"2"_s : u"1"_s};
    if (dati.registrata)
        pezza << salvaNumero(dati.registrata->progressivo) << salvaNumero(dati.registrata->numero)
              << QString::number(dati.registrata->versione);
    QByteArray testa, resto;
    riga(testa, v(dati.contatore));
    riga(testa, v(dati.pezza));
    riga(testa, v(dati.metri));
    qsizetype stima = 0;
    for (const QString &r : dati.righe)
        stima += r.size() + 16;
    resto.reserve(stima);
    for (qsizetype i = 0; i < dati.righe.size(); ++i) {
        const LatoRiga lato = dati.lati.value(i);
        riga(resto, campi({salvaLato(lato.retro), lato.segno, dati.immagini.value(i), dati.righe.at(i)}));
    }
    for (const auto &[indice, testo] : dati.campi)
        riga(resto, campi({kSalvaCampo, QString::number(indice), testo}));
    for (const QString &aperto : dati.aperti)
        riga(resto, campi({kSalvaAperto, aperto}));
    for (const auto &[nome, testo] : dati.valori)
        riga(resto, campi({kSalvaValore, nome, testo}));
    // The check covers every line, its own slot empty.
    QByteArray testaSenza;
    riga(testaSenza, QStringList{marca, QString()}.join(u'\t') + u'\t' + pezza.join(u'\t'));
    QCryptographicHash impronta(QCryptographicHash::Sha1);
    impronta.addData(testa);
    impronta.addData(testaSenza);
    impronta.addData(resto);
    const QString controllo = QString::fromLatin1(impronta.result().toHex().left(16));
    QByteArray out = testa;
    riga(out, QStringList{marca, controllo}.join(u'\t') + u'\t' + pezza.join(u'\t'));
    out += resto;
    return out;
}

SalvaPezza::Esito SalvaPezza::scrivi(const DatiSalvaPezza &dati, bool registrata)
{
    m_errore.clear();
    if (salvaNienteDaScrivere(dati))
        return Esito::NienteDaScrivere;
    const QByteArray byte = contenuto(dati);
    ricordaSalvata(byte, registrata);
    attendiScritture();
    if (!salvaScriviRecupero(percorso(), percorsoStato(), byte, registrata, &m_errore, primaDellaSostituzione))
        return Esito::Errore;
    return Esito::Scritto;
}

std::optional<QByteArray> SalvaPezza::leggiByte(const QString &p, QString *motivo) const
{
    attendiScritture();
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) {
        if (motivo && QFileInfo::exists(p))
            *motivo = f.errorString();
        return std::nullopt;
    }
    QByteArray byte = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (motivo)
            *motivo = f.errorString();
        return std::nullopt;
    }
    return byte;
}

std::optional<DatiSalvaPezza> SalvaPezza::leggi(QString *danno, bool *illeggibile) const
{
    if (illeggibile)
        *illeggibile = false;
    QString motivo;
    const std::optional<QByteArray> byte = leggiByte(percorso(), &motivo);
    if (!byte) {
        // There but not to be read is not a missing file: the piece in it
        // may be one still to bring back.
        if (!motivo.isEmpty()) {
            if (danno)
                *danno = motivo;
            if (illeggibile)
                *illeggibile = true;
        }
        return std::nullopt;
    }
    auto danneggiato = [danno](const QString &perche) -> std::optional<DatiSalvaPezza> {
        if (danno)
            *danno = perche;
        return std::nullopt;
    };
    QStringList valori;
    const QString testo = cp1252::decode(*byte);
    QStringList righe = testo.split(u'\n');
    // The last line ends with its CR LF: nothing follows it.
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    for (QString r : righe) {
        if (r.endsWith(u'\r'))
            r.chop(1);
        const qsizetype primo = r.indexOf(u'"');
        const qsizetype ultimo = r.lastIndexOf(u'"');
        if (primo < 0 || ultimo <= primo)
            return danneggiato(u"una riga senza le sue virgolette"_s);
        valori << r.mid(primo + 1, ultimo - primo - 1);
    }
    if (valori.size() < 3)
        return danneggiato(u"meno di tre righe"_s);
    DatiSalvaPezza d;
    d.contatore = valori.at(0);
    d.pezza = valori.at(1);
    d.metri = valori.at(2);
    if (valori.size() < 4 || !valori.at(3).startsWith(u'#')) {
        // The older layout: rows of the side shown, no piece named. No row
        // begins with "#": a head line that lost its mark is a damaged one.
        d.righe = valori.mid(3);
        return d;
    }
    const bool escape = valori.at(3).startsWith(kSalvaMarcaEscape + u'\t');
    const bool nuovo = escape || valori.at(3).startsWith(kSalvaMarca + u'\t');
    if (!nuovo && !valori.at(3).startsWith(kSalvaMarcaPrima + u'\t'))
        return danneggiato(u"la riga della pezza è danneggiata"_s);
    QStringList pezza = valori.at(3).split(u'\t');
    if (nuovo) {
        // The check over the whole file, its own slot emptied.
        const QByteArray marca = (escape ? kSalvaMarcaEscape : kSalvaMarca).toLatin1();
        const QString controllo = pezza.value(1);
        QByteArray senza = *byte;
        const QByteArray con = '"' + marca + '\t' + controllo.toLatin1() + '\t';
        const qsizetype dove = senza.indexOf(con);
        if (controllo.size() != 16 || dove < 0)
            return danneggiato(u"la riga della pezza è danneggiata"_s);
        senza.replace(dove, con.size(), '"' + marca + "\t\t");
        if (QString::fromLatin1(salvaImpronta(senza).left(16)) != controllo)
            return danneggiato(u"il contenuto non corrisponde al suo controllo"_s);
        pezza.removeAt(1);
        d.controllato = true;
    }
    // Each value of the escaped layout as it was before it was written; a
    // sequence the writer never makes is a damaged file.
    const auto chiaro = [escape](QStringList &parti) {
        if (!escape)
            return true;
        for (QString &p : parti) {
            const std::optional<QString> t = salvaSenzaEscape(p);
            if (!t)
                return false;
            p = *t;
        }
        return true;
    };
    if (escape) {
        QStringList testa = {d.contatore, d.pezza, d.metri};
        if (!chiaro(testa) || !chiaro(pezza))
            return danneggiato(u"la riga della pezza è danneggiata"_s);
        d.contatore = testa.at(0);
        d.pezza = testa.at(1);
        d.metri = testa.at(2);
    }
    if (pezza.size() != 5 && pezza.size() != 8)
        return danneggiato(u"la riga della pezza è danneggiata"_s);
    d.contrassegno = pezza.at(1);
    d.dispo = pezza.at(2);
    d.retro = pezza.at(3) == u"R"_s;
    d.entrambiLati = pezza.at(4) == u"2"_s;
    if (pezza.size() == 8) {
        const std::optional<Amount> prog = salvaLeggiNumero(pezza.at(5));
        const std::optional<Amount> numero = salvaLeggiNumero(pezza.at(6));
        bool ok = false;
        const qlonglong versione = pezza.at(7).toLongLong(&ok);
        if (!prog || !numero || !ok)
            return danneggiato(u"la riga della pezza è danneggiata"_s);
        d.registrata = PezzaSalvaPezza{*prog, *numero, versione};
    }
    for (const QString &v : valori.mid(4)) {
        QStringList parti = v.split(u'\t');
        if (!chiaro(parti))
            return danneggiato(u"una riga della pezza è danneggiata"_s);
        if (nuovo && parti.at(0) == kSalvaCampo) {
            bool ok = false;
            const int indice = parti.value(1).toInt(&ok);
            if (parti.size() < 3 || !ok)
                return danneggiato(u"una riga dei campi è danneggiata"_s);
            d.campi.append({indice, parti.mid(2).join(u'\t')});
            continue;
        }
        if (nuovo && parti.at(0) == kSalvaAperto) {
            if (parti.size() != 2)
                return danneggiato(u"una riga dei difetti aperti è danneggiata"_s);
            d.aperti << parti.at(1);
            continue;
        }
        if (nuovo && parti.at(0) == kSalvaValore) {
            if (parti.size() < 3 || parti.at(1).isEmpty())
                return danneggiato(u"una riga dei valori della pezza è danneggiata"_s);
            d.valori.append({parti.at(1), parti.mid(2).join(u'\t')});
            continue;
        }
        // Side, mark and picture first; the row is the rest, whatever it holds.
        if (parti.size() < 4)
            return danneggiato(u"una riga dei difetti è danneggiata"_s);
        LatoRiga lato;
        if (parti.at(0) == u"R"_s || parti.at(0) == u"F"_s)
            lato.retro = parti.at(0) == u"R"_s;
        else if (!parti.at(0).isEmpty())
            return danneggiato(u"una riga dei difetti è danneggiata"_s);
        lato.segno = parti.at(1);
        d.lati << lato;
        d.immagini << parti.at(2);
        d.righe << parti.mid(3).join(u'\t');
    }
    return d;
}

bool SalvaPezza::recuperabile() const
{
    QString motivo;
    const std::optional<QByteArray> byte = leggiByte(percorso(), &motivo);
    if (!byte)
        return !motivo.isEmpty();
    QString danno;
    if (!leggi(&danno))
        return !danno.isEmpty();
    const QByteArray impronta = salvaImpronta(*byte);
    if (m_salvate.contains(impronta))
        return false;
    const std::optional<QByteArray> stato = leggiByte(percorsoStato());
    if (!stato)
        return true;
    // "<word> <fingerprint>…": a mark on other contents is stale.
    const QList<QByteArray> parti = stato->trimmed().split(' ');
    return !parti.mid(1).contains(impronta);
}

bool SalvaPezza::segna(const QString &parola)
{
    m_errore.clear();
    const bool salvata = parola == u"salvata"_s;
    const std::optional<QByteArray> byte = leggiByte(percorso());
    if (!byte) {
        // Nothing to offer, nothing to mark.
        return true;
    }
    if (salvata)
        ricordaSalvata(*byte, true);
    QString motivo;
    if (salvaScriviAtomico(percorsoStato(), parola.toLatin1() + ' ' + salvaImpronta(*byte) + "\r\n", &motivo))
        return true;
    m_errore = salvata ? salvaMessaggioSegno(motivo)
                       : u"Impossibile segnare la pezza come recuperata (%1)"_s.arg(motivo);
    return false;
}

bool SalvaPezza::segnaSalvata()
{
    return segna(u"salvata"_s);
}

bool SalvaPezza::segnaRecuperata()
{
    return segna(u"recuperata"_s);
}

} // namespace tz
