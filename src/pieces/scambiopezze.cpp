#include "pieces/scambiopezze.h"

#include "pieces/loadnuovapezza.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "core/coreschema.h"
#include "core/settings.h"
#include "exchange/export/esportazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/records/caricamento.h"
#include "platform/regional.h"
#include "quality/recordpezza.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace tz {

using namespace Qt::StringLiterals;

void registerScambioPezzeSchema()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerCoreArea();
    // Declared as the areas that fill them declare them; the pair only
    // carries them.
    QList<ColumnDef> pezze = {
        textCol(u"KQ02_NUMPEZCLI3"_s, 30, u"third customer piece number"_s),
        textCol(u"KQ02_NUMPEZZACLI2"_s, 30, u"second customer piece number"_s),
        textCol(u"KQ02_LOTTO"_s, 20, u"lot"_s),
        moneyCol(u"KQ02_RAPPORTO"_s, u"repeat ratio"_s),
        textCol(u"KQ02_ALTTOTDIC"_s, 7, u"declared total width"_s),
        textCol(u"KQ02_ALTTOTRIL"_s, 7, u"measured total width"_s),
        textCol(u"KQ02_TEST1"_s, 10, u"cause of an unloaded piece (Remaldi mode): LI, JQC, JQN, JQT"_s),
    };
    for (int n = 2; n <= 13; ++n)
        pezze << textCol(u"KQ02_TEST"_s + QString::number(n), 10, u"test value %1"_s.arg(n));
    pezze << textCol(u"KQ02_TEST14"_s, 1, u"\"A\": the theoretical length does not match the measured one"_s)
          << textCol(u"KQ02_TEST15"_s, 5, u"time of the first save, HH:MM"_s);
    SchemaRegistry::instance().addColumns(u"KQ02_PEZZE"_s, pezze);
    // clang-format off
    SchemaRegistry::instance().addColumns(
        u"KQ03_DIFETTI"_s, {textCol(u"KQ03_GRPDIF"_s, 1, u"defect group of the code (KQ08_GrpDif)"_s),
                            textCol(u"KQ03_RETRO"_s, 1, u"\"R\" = found on the back face"_s)});
    // clang-format on
}

} // namespace tz

namespace tz::scambiopezze {

using namespace Qt::StringLiterals;

namespace {

// How a field is written.
enum class Scritto {
    T,  // text, cut to the width
    N,  // a number kept in a text field: its regional text, never cut
    Z,  // whole number, zeros in front
    H,  // hundredths, halves to even, zeros in front
    W,  // whole value, halves to even, zeros in front
    D,  // ddMMyyyy or eight blanks
};

// How it is read back into its column.
enum class Letto {
    Nessuno,    // written only (the first KQ02_ALTEZZA_P)
    Testo,      // trimmed; all blanks give the empty text
    Numero,     // regional number; blank is 0
    Centesimi,  // hundredths: the number divided by 100
    Chiave,     // a number that must be there (global numbers)
    Prog,       // a progressive: must be there; + 3000 in the "generale" numbering
    Data,       // ddMMyyyy; blank is no date
    Lato,       // "R" (any case) or the empty text
};

struct Voce {
    QString colonna;
    int inizio;
    int larghezza;
    Scritto scritto;
    Letto letto;
    QString nome; // the field's name when not the column's
    QString nomeCampo() const { return nome.isEmpty() ? colonna : nome; }
};

// The piece record. Text columns that hold numbers (KQ02_NUMPEZCLI3,
// KQ02_ALTTOTDIC, KQ02_ALTTOTRIL) come back as the text they are: reading
// them as numbers would turn "A12" into 0.
const QList<Voce> &vociPezza()
{
    static const QList<Voce> v = [] {
        QList<Voce> l = {
            {u"KQ02_STATO"_s, 1, 1, Scritto::T, Letto::Testo, {}},
            {u"KQ02_COD_PROG"_s, 2, 5, Scritto::Z, Letto::Prog, {}},
            {u"KQ02_NUMPEZCLI3"_s, 7, 15, Scritto::T, Letto::Testo, {}},
            {u"KQ02_NUMPEZCLI"_s, 22, 15, Scritto::T, Letto::Testo, {}},
            {u"KQ02_NUM_PEZZA"_s, 37, 9, Scritto::Z, Letto::Chiave, {}},
            {u"KQ02_MT_LORDI"_s, 46, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_BONIFICO"_s, 53, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_PESO_NETTO"_s, 60, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_GR_MTQ"_s, 67, 5, Scritto::W, Letto::Numero, {}},
            {u"KQ02_PERCDIFMT"_s, 72, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_NUMDIFP"_s, 79, 3, Scritto::W, Letto::Numero, {}},
            {u"KQ02_NUMDIFM"_s, 82, 3, Scritto::W, Letto::Numero, {}},
            {u"KQ02_NUMDIFG"_s, 85, 3, Scritto::W, Letto::Numero, {}},
            {u"KQ02_NUMDIFS"_s, 88, 3, Scritto::W, Letto::Numero, {}},
            {u"KQ02_BONCONC"_s, 91, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_PESO_LORDO"_s, 98, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_PERCBON"_s, 105, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_ALTEZZADIC"_s, 112, 5, Scritto::W, Letto::Numero, {}},
            {u"KQ02_PESOMTL"_s, 117, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_PESOMTQ"_s, 124, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_PERCBONTOT"_s, 131, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_DIFCONT"_s, 138, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_BAGNO"_s, 145, 10, Scritto::T, Letto::Testo, {}},
            {u"KQ02_PANNELLO"_s, 155, 10, Scritto::T, Letto::Testo, {}},
            {u"KQ02_SCELTA"_s, 165, 1, Scritto::N, Letto::Numero, {}},
            {u"KQ02_SOSP"_s, 166, 1, Scritto::T, Letto::Testo, {}},
            {u"KQ02_PACKL"_s, 167, 1, Scritto::T, Letto::Testo, {}},
            // Written twice: the reader keeps the second, cut to 5.
            {u"KQ02_ALTEZZA_P"_s, 168, 7, Scritto::T, Letto::Nessuno, {}},
            {u"KQ02_DATA_LAV"_s, 175, 8, Scritto::D, Letto::Data, {}},
            {u"KQ02_ALTEZZA_P"_s, 183, 5, Scritto::T, Letto::Testo, u"KQ02_ALTEZZA_P (5)"_s},
            {u"KQ02_OPERATORE_KQ06"_s, 188, 8, Scritto::T, Letto::Testo, {}},
            {u"KQ02_TEMPO_LAV"_s, 196, 10, Scritto::N, Letto::Numero, {}},
            {u"KQ02_PEZZA_FORN"_s, 206, 15, Scritto::T, Letto::Testo, {}},
            {u"KQ02_MT_DICHIAR"_s, 221, 7, Scritto::H, Letto::Centesimi, {}},
            {u"KQ02_LAVOR"_s, 228, 30, Scritto::T, Letto::Testo, {}},
            {u"KQ02_COMMENTO"_s, 258, 250, Scritto::T, Letto::Testo, {}},
            {u"KQ02_COMMENTO2"_s, 508, 250, Scritto::T, Letto::Testo, {}},
            {u"KQ02_COMMENTO3"_s, 758, 250, Scritto::T, Letto::Testo, {}},
            {u"KQ02_TEMPO_PAUS"_s, 1008, 7, Scritto::N, Letto::Numero, {}},
            {u"KQ02_TEMPO_NET"_s, 1015, 7, Scritto::N, Letto::Numero, {}},
            {u"KQ02_MACCHINA"_s, 1022, 15, Scritto::T, Letto::Testo, {}},
            {u"KQ02_LOTTO"_s, 1037, 15, Scritto::T, Letto::Testo, {}},
            {u"KQ02_NUMPEZZACLI2"_s, 1052, 30, Scritto::T, Letto::Testo, {}},
            {u"KQ02_RAPPORTO"_s, 1082, 15, Scritto::N, Letto::Numero, {}},
            {u"KQ02_ALTTOTDIC"_s, 1097, 5, Scritto::T, Letto::Testo, {}},
            {u"KQ02_ALTTOTRIL"_s, 1102, 5, Scritto::T, Letto::Testo, {}},
            {u"KQ02_HOFFTC"_s, 1107, 10, Scritto::T, Letto::Testo, {}},
            {u"KQ02_HOFFTT"_s, 1117, 10, Scritto::T, Letto::Testo, {}},
            {u"KQ02_RP1"_s, 1127, 50, Scritto::T, Letto::Testo, {}},
            {u"KQ02_RP2"_s, 1177, 50, Scritto::T, Letto::Testo, {}},
            {u"KQ02_RP3"_s, 1227, 50, Scritto::T, Letto::Testo, {}},
            {u"KQ02_MTCOMME"_s, 1277, 7, Scritto::H, Letto::Centesimi, {}},
        };
        for (int n = 1; n <= 15; ++n)
            l.append({u"KQ02_TEST"_s + QString::number(n), 1284 + (n - 1) * 10, 10, Scritto::T, Letto::Testo, {}});
        return l;
    }();
    return v;
}

const QList<Voce> &vociDifetto()
{
    static const QList<Voce> v = {
        {u"KQ03_STATO"_s, 1, 1, Scritto::T, Letto::Testo, {}},
        {u"KQ03_COD_PROG"_s, 2, 8, Scritto::N, Letto::Prog, {}},
        {u"KQ03_DIFETTO_KQ08"_s, 10, 8, Scritto::T, Letto::Testo, {}},
        {u"KQ03_DA_METRI"_s, 18, 7, Scritto::H, Letto::Centesimi, {}},
        {u"KQ03_A_METRI"_s, 25, 7, Scritto::H, Letto::Centesimi, {}},
        {u"KQ03_BONIFICO"_s, 32, 7, Scritto::H, Letto::Centesimi, {}},
        {u"KQ03_DIMENSIONE"_s, 39, 1, Scritto::T, Letto::Testo, {}},
        {u"KQ03_NOTE"_s, 40, 2, Scritto::T, Letto::Testo, {}},
        {u"KQ03_DIFORDA"_s, 42, 7, Scritto::H, Letto::Centesimi, {}},
        {u"KQ03_DIFORA"_s, 49, 7, Scritto::H, Letto::Centesimi, {}},
        {u"KQ03_CODUNI"_s, 56, 9, Scritto::N, Letto::Chiave, {}},
        {u"KQ03_GRPDIF"_s, 65, 1, Scritto::T, Letto::Testo, {}},
        {u"KQ03_RETRO"_s, 66, 1, Scritto::T, Letto::Lato, {}},
    };
    return v;
}

records::Formato scFormato(const QString &nome, const QList<Voce> &voci)
{
    records::Formato f;
    f.nome = nome;
    // A character Windows-1252 cannot hold is written "?" and listed.
    f.sostituisci = true;
    for (const Voce &v : voci) {
        switch (v.scritto) {
        case Scritto::T:
            f.campi << records::campoTestoFisso(v.nomeCampo(), v.inizio, v.larghezza, true);
            break;
        case Scritto::N:
            f.campi << records::campoTestoFisso(v.nomeCampo(), v.inizio, v.larghezza, false);
            break;
        case Scritto::Z:
        case Scritto::H:
        case Scritto::W:
            f.campi << records::campoZeri(v.nomeCampo(), v.inizio, v.larghezza);
            break;
        case Scritto::D: {
            records::Campo c = records::campo(v.nomeCampo(), v.inizio, v.larghezza, records::Tipo::Data,
                                              records::Forma::CampoFisso);
            c.formatoData = u"ddMMyyyy"_s;
            f.campi << c;
            break;
        }
        }
    }
    return f;
}

records::Tracciato scTracciato(const QString &nome, const QList<Voce> &voci)
{
    using namespace records;
    Tracciato t;
    t.nome = nome;
    for (const Voce &v : voci) {
        const QString n = v.nomeCampo();
        switch (v.letto) {
        case Letto::Nessuno:
            break;
        case Letto::Testo:
        case Letto::Lato:
            t.campi << campoTesto(n, v.inizio, v.larghezza, v.colonna, Rifila::Entrambi);
            break;
        case Letto::Numero:
            t.campi << campoNumero(n, v.inizio, v.larghezza, Lettura::Valuta, 1, SeVuoto::Zero, v.colonna);
            break;
        case Letto::Centesimi:
            t.campi << campoNumero(n, v.inizio, v.larghezza, Lettura::Valuta, 100, SeVuoto::Zero, v.colonna);
            break;
        case Letto::Chiave:
        case Letto::Prog:
            t.campi << campoNumero(n, v.inizio, v.larghezza, Lettura::Valuta, 1, SeVuoto::Errore, v.colonna);
            break;
        case Letto::Data:
            t.campi << campoData(n, v.inizio, v.larghezza, Lettura::DataGgMmAaaa, v.colonna);
            break;
        }
    }
    return t;
}

// The text as it may stand in a record: every control character (a line
// break typed in a comment above all) becomes a blank.
QString scSenzaControlli(const QString &testo)
{
    const auto controllo = [](QChar ch) { return ch.unicode() < 0x20 || ch.unicode() == 0x7f; };
    if (std::none_of(testo.cbegin(), testo.cend(), controllo))
        return testo;
    QString out = testo;
    std::replace_if(out.begin(), out.end(), controllo, QChar(u' '));
    return out;
}

// The value of a column as its field takes it; an error text when the
// value cannot be written (the record layer refuses signs and widths).
DbValue scValore(const Voce &v, const DbValue &d, QString *errore)
{
    switch (v.scritto) {
    case Scritto::T:
        return DbValue(scSenzaControlli(NullInTesto(d)));
    case Scritto::N:
        return DbValue(NullInTesto(d));
    case Scritto::Z: {
        if (!d.isNumber() && !(d.isText() && regional::readsAsNumber(d.text()))) {
            *errore = d.isNull() ? u"valore mancante"_s : u"\"%1\" non è un numero"_s.arg(NullInTesto(d));
            return {};
        }
        return DbValue(qlonglong(NullInValuta(d).toInteger(Rounding::HalfEven)));
    }
    case Scritto::H: {
        // The raw count is of ten-thousandths: hundredths are the value
        // rounded to two decimals, divided by 100.
        const Amount a = NullInValuta(d).round(2, Rounding::HalfEven);
        return DbValue(qlonglong(a.raw() / (Amount::Scale / 100)));
    }
    case Scritto::W:
        return DbValue(qlonglong(NullInValuta(d).toInteger(Rounding::HalfEven)));
    case Scritto::D:
        if (d.type() == DbValue::Type::DateTime && d.dateTime().isValid())
            return DbValue(d.dateTime().date());
        if (d.isText() && !d.text().trimmed().isEmpty()) {
            if (const auto dt = regional::parseDateTime(d.text()))
                return DbValue(dt->date());
            *errore = u"\"%1\" non è una data"_s.arg(d.text());
        }
        return {};
    }
    return {};
}

// The columns a record is made of, each once, in table order.
QStringList scColonne(const QList<Voce> &voci)
{
    QStringList c;
    for (const Voce &v : voci)
        if (!c.contains(v.colonna, Qt::CaseInsensitive))
            c << v.colonna;
    return c;
}

// Each field's place among the columns.
QList<int> scIndici(const QList<Voce> &voci, const QStringList &colonne)
{
    QList<int> out;
    for (const Voce &v : voci)
        out << int(colonne.indexOf(v.colonna, 0));
    return out;
}

// "?, ?, ?" for n values.
QString scSegnaposto(qsizetype n)
{
    QString s;
    s.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i)
        s += i ? u", ?"_s : u"?"_s;
    return s;
}

// Values bound in one statement at most: within every engine's limit.
constexpr qsizetype Blocco = 500;

// A run of the list: entries of one work order one after the other, with
// at most Blocco progressives; its pieces are read by one statement, and
// the defects of those pieces by another. The records of a run are
// composed as its rows come when the rows come in the run's own order
// (progressives rising, numbers rising with them: a list as the office
// shows it); otherwise the run's rows are kept by key until composed.
struct Corsa {
    QString dispo;
    qsizetype da = 0, a = 0;  // the entries of the list
    QList<int64_t> progs;     // distinct, in the order of the list
    bool crescente = true;    // each progressive above the one before
};

QList<Corsa> scCorse(const QList<PezzaElencata> &elenco)
{
    QList<Corsa> corse;
    QSet<int64_t> nellaCorsa;
    for (qsizetype i = 0; i < elenco.size(); ++i) {
        const PezzaElencata &p = elenco[i];
        const int64_t prog = p.prog.raw();
        if (corse.isEmpty() || corse.last().dispo != p.dispo
            || (!nellaCorsa.contains(prog) && corse.last().progs.size() >= Blocco)) {
            corse.append(Corsa{p.dispo, i, i, {}, true});
            nellaCorsa.clear();
        }
        Corsa &c = corse.last();
        if (c.a > c.da && prog <= elenco[c.a - 1].prog.raw())
            c.crescente = false;
        if (!nellaCorsa.contains(prog)) {
            nellaCorsa.insert(prog);
            c.progs.append(prog);
        }
        c.a = i + 1;
    }
    return corse;
}

// The statement of a run's pieces, their rows by rising progressive: under
// the work order's code or under the code with the one blank an importer
// leaves after it, as the list shows them (of a progressive kept under
// both, the row under the code as the entry names it first: a work order
// kept under both spellings is two, each entry its own spelling's piece).
bool scLeggiPezzeCorsa(Query &q, const Corsa &c, const QString &lista, QString *errore)
{
    Params p = codiceComeSalvato(c.dispo);
    for (int64_t prog : c.progs)
        p << Amount::fromRaw(prog);
    p << DbValue(codiceDellaChiave(c.dispo));
    if (!q.exec(u"SELECT %1 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND KQ02_COD_PROG IN (%2) "
                "ORDER BY KQ02_COD_PROG, CASE WHEN KQ02_COD_NUMERO_KQ01 = ? THEN 0 ELSE 1 END"_s.arg(
                    lista, scSegnaposto(c.progs.size())),
                p)) {
        *errore = q.lastError();
        return false;
    }
    return true;
}

// The statement of the defects of the pieces by their global number (raw),
// each piece's in the order of its rows, the pieces by rising number.
bool scLeggiDifetti(Query &q, const QList<int64_t> &numeri, const QString &lista, QString *errore)
{
    Params p;
    for (int64_t n : numeri)
        p << Amount::fromRaw(n);
    if (!q.exec(u"SELECT %1, KQ03_CODUNI FROM KQ03_DIFETTI WHERE KQ03_CODUNI IN (%2) ORDER BY KQ03_CODUNI, KQ03_ID"_s.arg(
                    lista, scSegnaposto(numeri.size())),
                p)) {
        *errore = q.lastError();
        return false;
    }
    return true;
}

// The current row's first `n` columns into `riga`, which keeps its place
// from row to row.
void scRiga(const Query &q, qsizetype n, QList<DbValue> &riga)
{
    riga.resize(n);
    for (qsizetype i = 0; i < n; ++i)
        riga[i] = q.value(int(i));
}

// Composes one record into its file; false with the refusal in `anomalie`.
// `indici`: each field's column in the row; `valori` the record's values
// field by field (the format has one field per entry, in order), kept from
// record to record. `quale` names the record in a refusal, when it is not
// the label itself.
bool scAggiungi(records::FileRecord &file, const records::Formato &formato, const QList<Voce> &voci,
                const QList<int> &indici, QList<DbValue> &valori, const QList<DbValue> &riga,
                const QString &etichetta, const std::function<QString()> &quale, QStringList &anomalie)
{
    valori.resize(voci.size());
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const Voce &v = voci[i];
        QString errore;
        const DbValue d = scValore(v, riga[indici[i]], &errore);
        if (!errore.isEmpty()) {
            anomalie << u"%1: Record %2, campo %3: %4"_s.arg(quale ? quale() : etichetta, formato.nome, v.nomeCampo(),
                                                             errore);
            return false;
        }
        valori[i] = d;
    }
    if (!file.aggiungiInOrdine(formato, valori, etichetta)) {
        const QString a = file.anomalie().last();
        anomalie << (quale ? quale() + a.mid(etichetta.size()) : a);
        return false;
    }
    return true;
}

QString scNomeFile(const QString &percorso) { return QFileInfo(percorso).fileName(); }

// A record of a file of the pair: its line number and bytes, and its values.
struct RecordFile {
    int riga = 0;
    QByteArray testo;
    records::RecordLetto letto;
};

// A file of the pair read whole: its records, each checked for length and
// read by its kind. nullopt with the message on the first fault.
std::optional<QList<RecordFile>> scLeggiFile(const QString &percorso, const records::Tracciato &t, int lunghezza,
                                             QString *messaggio)
{
    QString errore;
    // A CR ends a record and an LF is dropped, as the other side reads.
    const auto righe = records::caricaFile(percorso, records::ProfiloCaricamento::SoloCr, &errore);
    if (!righe) {
        *messaggio = errore;
        return std::nullopt;
    }
    const QString nome = scNomeFile(percorso);
    QList<RecordFile> out;
    out.reserve(righe->size());
    for (const records::RigaCaricata &r : *righe) {
        if (r.testo.isEmpty())
            continue;
        // A control character is named where it stands (the reader below);
        // otherwise a record cut short (a CR in a value) or run on would
        // have every later field read from the wrong place.
        if (r.testo.size() != lunghezza && records::primoCarattereDiControllo(QByteArrayView(r.testo), r.fineDos) < 0) {
            *messaggio = u"%1: riga %2: il record ha %3 caratteri invece di %4"_s.arg(nome)
                             .arg(r.numero)
                             .arg(r.testo.size())
                             .arg(lunghezza);
            return std::nullopt;
        }
        records::ErroreLettura e;
        auto letto = records::leggiRecord(t, r, nome, &e);
        if (!letto) {
            *messaggio = e.messaggio();
            return std::nullopt;
        }
        out << RecordFile{r.numero, r.testo, std::move(*letto)};
    }
    return out;
}

} // namespace

const records::Formato &formatoPezza()
{
    static const records::Formato f = scFormato(u"pezza"_s, vociPezza());
    return f;
}

const records::Formato &formatoDifetto()
{
    static const records::Formato f = scFormato(u"difetto"_s, vociDifetto());
    return f;
}

const records::Tracciato &tracciatoPezza()
{
    static const records::Tracciato t = scTracciato(u"pezza"_s, vociPezza());
    return t;
}

const records::Tracciato &tracciatoDifetto()
{
    static const records::Tracciato t = scTracciato(u"difetto"_s, vociDifetto());
    return t;
}

std::optional<bool> numerazioneGenerale()
{
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
}

std::optional<CoppiaFile> coppiaEsportazione(const QString &dispo, QString *messaggio)
{
    QString m;
    // A TarnoZT.ini that stands but cannot be read would put the pair in
    // the program's own folder, as if no folder were set, where the other
    // installation never finds it.
    if (!esportazione::nomeSicuro(dispo, &m)) {
        if (messaggio)
            *messaggio = m;
        return std::nullopt;
    }
    if (!esportazione::impostazioneTracciato(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, &m)) {
        if (messaggio)
            *messaggio = u"Esportazione non eseguita: "_s + m;
        return std::nullopt;
    }
    const QString base = esportazione::cartellaExport() + dispo;
    return CoppiaFile{base + u"p.txt"_s, base + u"d.txt"_s};
}

std::optional<CoppiaFile> coppiaScelta(const QString &percorso, QString *messaggio)
{
    const QString coda = percorso.right(5).toLower();
    if (percorso.size() <= 5 || (coda != u"p.txt"_s && coda != u"d.txt"_s)) {
        if (messaggio)
            *messaggio = u"Scegliere il file delle pezze (...p.txt) o dei difetti (...d.txt) di una disposizione: "_s
                         + scNomeFile(percorso);
        return std::nullopt;
    }
    const QString base = percorso.chopped(5);
    return CoppiaFile{base + u"p.txt"_s, base + u"d.txt"_s};
}

Esito esporta(const QString &connessione, const QString &dispo, const QList<PezzaElencata> &elenco)
{
    Esito esito;
    QString errore;
    const auto coppia = coppiaEsportazione(dispo, &errore);
    if (!coppia) {
        esito.messaggio = errore;
        return esito;
    }
    const QStringList colPezza = scColonne(vociPezza());
    const QStringList colDifetto = scColonne(vociDifetto());
    const QString listaPezza = colPezza.join(u", "_s);
    const QString listaDifetto = colDifetto.join(u", "_s);
    const int iNum = int(colPezza.indexOf(u"KQ02_NUM_PEZZA"_s));
    const int iProg = int(colPezza.indexOf(u"KQ02_COD_PROG"_s));
    const qsizetype iNumDifetto = colDifetto.size(); // KQ03_CODUNI, after the fields' columns
    const QList<int> indPezza = scIndici(vociPezza(), colPezza);
    const QList<int> indDifetto = scIndici(vociDifetto(), colDifetto);
    const int iCodice = int(colDifetto.indexOf(u"KQ03_DIFETTO_KQ08"_s));
    esportazione::FileEsportazione uscita;
    records::FileRecord &fp = uscita.file(coppia->pezze);
    records::FileRecord &fd = uscita.file(coppia->difetti);
    QStringList anomalie;
    QList<DbValue> valoriPezza, valoriDifetto, rigaPezza, rigaDifetto;

    // The pieces of a run whose record stands and that have a number, in
    // the order of the list: their defects follow them in the other file.
    struct Composta {
        QString etichetta;
        int64_t numero = 0;
    };
    QList<Composta> composte;
    auto nonTrovata = [&](const PezzaElencata &e) {
        anomalie << u"Pezza %1/%2: non trovata"_s.arg(e.dispo, regional::numberText(e.prog));
    };
    auto componiPezza = [&](const PezzaElencata &e, const QList<DbValue> &valori) {
        const DbValue &num = valori[iNum];
        const QString progTesto = regional::numberText(e.prog);
        const QString etichetta = num.isNull() ? u"Pezza %1/%2"_s.arg(e.dispo, progTesto)
                                               : u"Pezza %1/%2 (n. %3)"_s.arg(e.dispo, progTesto, NullInTesto(num));
        if (!scAggiungi(fp, formatoPezza(), vociPezza(), indPezza, valoriPezza, valori, etichetta, {}, anomalie))
            return;
        ++esito.pezze;
        if (!num.isNull())
            composte.append({etichetta, NullInValuta(num).raw()});
    };
    auto componiDifetto = [&](const Composta &c, const QList<DbValue> &d) {
        const auto quale = [&] { return u"%1, difetto %2"_s.arg(c.etichetta, NullInTesto(d[iCodice])); };
        if (scAggiungi(fd, formatoDifetto(), vociDifetto(), indDifetto, valoriDifetto, d, c.etichetta, quale, anomalie))
            ++esito.difetti;
    };
    auto fallita = [&](const QString &e) {
        esito.messaggio = u"Esportazione non eseguita: "_s + e;
        esito.pezze = esito.difetti = 0;
        return esito;
    };

    for (const Corsa &c : scCorse(elenco)) {
        composte.clear();
        Query q(connessione);
        if (!scLeggiPezzeCorsa(q, c, listaPezza, &errore))
            return fallita(errore);
        if (c.crescente) {
            // Rows and entries both by rising progressive: an entry passed
            // over by the rows has no piece.
            qsizetype i = c.da;
            while (q.next()) {
                scRiga(q, colPezza.size(), rigaPezza);
                const int64_t prog = NullInValuta(rigaPezza[iProg]).raw();
                while (i < c.a && elenco[i].prog.raw() < prog)
                    nonTrovata(elenco[i++]);
                if (i < c.a && elenco[i].prog.raw() == prog)
                    componiPezza(elenco[i++], rigaPezza);
            }
            while (i < c.a)
                nonTrovata(elenco[i++]);
        } else {
            QHash<int64_t, QList<DbValue>> righe;
            while (q.next()) {
                QList<DbValue> r;
                scRiga(q, colPezza.size(), r);
                const int64_t prog = NullInValuta(r[iProg]).raw();
                if (!righe.contains(prog))
                    righe.insert(prog, std::move(r));
            }
            for (qsizetype i = c.da; i < c.a; ++i) {
                const auto it = righe.constFind(elenco[i].prog.raw());
                if (it == righe.constEnd())
                    nonTrovata(elenco[i]);
                else
                    componiPezza(elenco[i], *it);
            }
        }
        if (composte.isEmpty())
            continue;

        QList<int64_t> numeri;
        bool crescenti = true;
        for (const Composta &k : std::as_const(composte)) {
            if (!numeri.isEmpty() && k.numero <= numeri.last())
                crescenti = false;
            numeri << k.numero;
        }
        if (!crescenti) {
            std::sort(numeri.begin(), numeri.end());
            numeri.erase(std::unique(numeri.begin(), numeri.end()), numeri.end());
        }
        Query qd(connessione);
        if (!scLeggiDifetti(qd, numeri, listaDifetto, &errore))
            return fallita(errore);
        if (crescenti) {
            qsizetype k = 0;
            while (qd.next()) {
                scRiga(qd, iNumDifetto + 1, rigaDifetto);
                const int64_t n = NullInValuta(rigaDifetto[iNumDifetto]).raw();
                while (k < composte.size() && composte[k].numero < n)
                    ++k;
                if (k < composte.size() && composte[k].numero == n)
                    componiDifetto(composte[k], rigaDifetto);
            }
        } else {
            QHash<int64_t, QList<QList<DbValue>>> difetti;
            while (qd.next()) {
                QList<DbValue> r;
                scRiga(qd, iNumDifetto + 1, r);
                difetti[NullInValuta(r[iNumDifetto]).raw()].append(std::move(r));
            }
            for (const Composta &k : std::as_const(composte))
                for (const QList<DbValue> &d : difetti.value(k.numero))
                    componiDifetto(k, d);
        }
        // A defect SQLite cannot compute ends the walk as the last one does:
        // the pieces after it would go without their defects.
        if (letturaInterrotta(qd))
            return fallita(qd.lastError());
    }
    if (!anomalie.isEmpty()) {
        esito.dettagli = anomalie;
        esito.messaggio = u"Esportazione non eseguita, nessun file scritto:\r\n"_s + anomalie.join(u"\r\n"_s);
        esito.pezze = esito.difetti = 0;
        return esito;
    }
    if (!uscita.salva()) {
        esito.messaggio = u"Esportazione non eseguita: "_s + uscita.errore();
        esito.pezze = esito.difetti = 0;
        return esito;
    }
    esito.ok = true;
    esito.file = uscita.percorsi();
    esito.dettagli = fp.sostituzioni() + fd.sostituzioni();
    esito.messaggio = u"Esportazione completata"_s;
    return esito;
}

Esito importa(const QString &connessione, const QString &dispoDigitata, const QString &fileScelto, bool generale)
{
    Esito esito;
    QString messaggio;
    const auto coppia = coppiaScelta(fileScelto, &messaggio);
    if (!coppia) {
        esito.messaggio = messaggio;
        return esito;
    }
    // The pieces and defects carry the work order's code as new pieces of
    // it are written (pieces::codiceNuovePezze): as stored, not as typed in
    // other letters; of a code kept under both spellings, the loaded one's.
    QString dispo;
    QString propria; // the work order's own code, as its row keeps it
    {
        Query q(connessione);
        if (!q.exec(pieces::sqlDispoNuovePezze({}), pieces::parametriDispoNuovePezze(dispoDigitata))) {
            esito.messaggio = u"Importazione non eseguita: "_s + q.lastError();
            return esito;
        }
        QStringList trovate;
        while (q.next())
            trovate << testoComeSalvato(q.value(0));
        if (trovate.isEmpty()) {
            esito.messaggio = u"La scheda richiesta non esiste"_s;
            return esito;
        }
        propria = trovate.first();
        dispo = pieces::codiceNuovePezze(dispoDigitata, trovate);
    }
    // Both files read and checked before anything is written.
    const auto pezze = scLeggiFile(coppia->pezze, tracciatoPezza(), LunghezzaPezza, &messaggio);
    if (!pezze) {
        esito.messaggio = u"Importazione non eseguita: "_s + messaggio;
        return esito;
    }
    const auto difetti = scLeggiFile(coppia->difetti, tracciatoDifetto(), LunghezzaDifetto, &messaggio);
    if (!difetti) {
        esito.messaggio = u"Importazione non eseguita: "_s + messaggio;
        return esito;
    }
    const Amount scostamento = generale ? Amount(ScostamentoGenerale) : Amount(0);

    struct Nuova {
        RecordValues valori;
        QString numeroTesto; // positions 37-45 as the file writes them, zeros kept
        Amount numero;
        Amount prog;
        QString rifiuto;
    };
    QList<Nuova> nuove;
    QHash<int64_t, int> contaNumeri, contaProg;
    for (const RecordFile &r : *pezze) {
        Nuova n;
        n.valori = r.letto.colonne();
        // A figure no field of the piece can hold (another site's fault, or
        // a damaged file) is refused as every road that writes it refuses it.
        for (const auto &[colonna, valore] : std::as_const(n.valori))
            if (valore.isNumber())
                if (const auto fuori = rifiutoLimitePezza(colonna, NullInValuta(valore), colonna)) {
                    esito.messaggio = u"Importazione non eseguita: %1: riga %2: %3"_s.arg(
                        scNomeFile(coppia->pezze), QString::number(r.riga), *fuori);
                    return esito;
                }
        n.numero = r.letto.valore(u"KQ02_NUM_PEZZA").amount();
        n.prog = r.letto.valore(u"KQ02_COD_PROG").amount() + scostamento;
        n.numeroTesto = QString::fromLatin1(r.testo.mid(36, 9)).trimmed();
        setRecordValue(n.valori, u"KQ02_COD_NUMERO_KQ01"_s, dispo);
        setRecordValue(n.valori, u"KQ02_COD_PROG"_s, n.prog);
        setRecordValue(n.valori, u"KQ02_NUM_PACKL_KQ04"_s, Amount(0));
        ++contaNumeri[n.numero.raw()];
        ++contaProg[n.prog.raw()];
        nuove << std::move(n);
    }
    struct NuovoDifetto {
        RecordValues valori;
        Amount numero; // KQ03_CODUNI
        Amount prog;   // KQ03_COD_PROG as stored
        int riga = 0;
    };
    QList<NuovoDifetto> nuoviDifetti;
    for (const RecordFile &r : *difetti) {
        NuovoDifetto d;
        d.valori = r.letto.colonne();
        d.numero = r.letto.valore(u"KQ03_CODUNI").amount();
        d.riga = r.riga;
        setRecordValue(d.valori, u"KQ03_COD_NUMERO_KQ02"_s, dispo);
        d.prog = r.letto.valore(u"KQ03_COD_PROG").amount() + scostamento;
        setRecordValue(d.valori, u"KQ03_COD_PROG"_s, d.prog);
        const bool retro = NullInTesto(r.letto.valore(u"KQ03_RETRO")).toUpper() == u"R"_s;
        setRecordValue(d.valori, u"KQ03_RETRO"_s, retro ? u"R"_s : QString());
        nuoviDifetti << std::move(d);
    }

    // One transaction, the piece table locked: a number checked free stays
    // free until the pieces are in.
    Transaction tx(connessione);
    const QString falliti = u"Importazione non eseguita: "_s;
    if (!tx.lockTable(u"KQ02_PEZZE"_s)) {
        const QString e = tx.lastError();
        tx.rollback();
        esito.messaggio = falliti + e;
        return esito;
    }
    QSet<int64_t> rifiutati;
    for (Nuova &n : nuove) {
        if (contaNumeri.value(n.numero.raw()) > 1)
            n.rifiuto = u"numero ripetuto nel file"_s;
        else if (contaProg.value(n.prog.raw()) > 1)
            n.rifiuto = u"progressivo %1 ripetuto nel file"_s.arg(regional::numberText(n.prog));
        else {
            const auto esiste = tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {n.numero});
            // Taken under the code as typed or with the blank an importer
            // leaves after it: the piece would share its progressive; not
            // by a twin work order's piece under the other spelling.
            const auto preso = esiste ? tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s
                                                      + condizionePezzeDellaDispo() + u" AND KQ02_COD_PROG = ?"_s,
                                                  parametriPezzeDellaDispo(propria) << n.prog)
                                      : std::nullopt;
            if (!esiste || !preso) {
                const QString e = tx.lastError();
                tx.rollback();
                esito.messaggio = falliti + u"pezza %1, controllo del numero: "_s.arg(n.numeroTesto) + e;
                return esito;
            }
            if (NullInLong(*esiste) > 0)
                n.rifiuto = u"numero già presente"_s;
            else if (NullInLong(*preso) > 0)
                n.rifiuto = u"progressivo %1 già presente nella disposizione %2"_s.arg(regional::numberText(n.prog), dispo);
        }
        if (!n.rifiuto.isEmpty()) {
            rifiutati.insert(n.numero.raw());
            esito.rifiutate << n.numeroTesto;
            esito.dettagli << u"Pezza %1: %2"_s.arg(n.numeroTesto, n.rifiuto);
        }
    }
    // The defects before their pieces: a defect written moves the save
    // count of its piece, and a piece not yet there has none to move (each
    // key was found free above, inside this transaction). A defect at a
    // key no piece of the pair takes (one the pair carries without its
    // piece) may meet a piece the work order already keeps there: it goes
    // in after the pieces, moving that piece's count as any defect does.
    QSet<int64_t> chiaviNuove;
    for (const Nuova &n : std::as_const(nuove))
        if (n.rifiuto.isEmpty())
            chiaviNuove.insert(n.prog.raw());
    const RecordWriter tabDifetti(u"KQ03_DIFETTI"_s);
    const QString fileDifetti = scNomeFile(coppia->difetti);
    QString erroreDifetto;
    // The rows of a piece that follow one another with the same columns go
    // in one statement: a statement a row made a pair of a few thousand
    // pieces take half a minute on PostgreSQL, where every statement also
    // runs the defects' count trigger once.
    const auto scriviDifetti = [&](bool diPezzeNuove) {
        for (qsizetype i = 0; i < nuoviDifetti.size();) {
            const NuovoDifetto &d = nuoviDifetti[i];
            qsizetype fine = i + 1;
            while (fine < nuoviDifetti.size() && nuoviDifetti[fine].numero == d.numero
                   && nuoviDifetti[fine].prog == d.prog && nuoviDifetti[fine].valori.size() == d.valori.size()
                   && std::equal(d.valori.cbegin(), d.valori.cend(), nuoviDifetti[fine].valori.cbegin(),
                                 [](const auto &a, const auto &b) { return a.first == b.first; }))
                ++fine;
            // A refused piece's defects stay out with it.
            if (!rifiutati.contains(d.numero.raw()) && chiaviNuove.contains(d.prog.raw()) == diPezzeNuove) {
                QStringList colonne;
                for (const auto &[colonna, valore] : d.valori)
                    colonne << colonna;
                QList<Params> righe;
                for (qsizetype k = i; k < fine; ++k) {
                    Params p;
                    for (const auto &[colonna, valore] : nuoviDifetti[k].valori)
                        p << valore;
                    righe << p;
                }
                const RecordResult r = tabDifetti.insertMany(tx, colonne, righe);
                if (!r.ok) {
                    const QString dove = fine - i == 1 ? u"di riga %1"_s.arg(d.riga)
                                                       : u"delle righe %1-%2"_s.arg(d.riga).arg(nuoviDifetti[fine - 1].riga);
                    erroreDifetto = u"pezza %1, inserimento del difetto %2 di %3: "_s.arg(regional::numberText(d.numero),
                                                                                       dove, fileDifetti)
                                    + r.error;
                    return false;
                }
                esito.difetti += int(fine - i);
            }
            i = fine;
        }
        return true;
    };
    const auto difettiNonScritti = [&] {
        const QString e = erroreDifetto.isEmpty() ? tx.lastError() : erroreDifetto;
        tx.rollback();
        esito.messaggio = falliti + e;
        esito.rifiutate.clear();
        esito.dettagli.clear();
        esito.pezze = 0;
        esito.difetti = 0;
        return esito;
    };
    if (!inserisciDifettiSenzaPezza(tx, [&] { return scriviDifetti(true); }))
        return difettiNonScritti();
    const RecordWriter tabPezze(u"KQ02_PEZZE"_s);
    for (const Nuova &n : std::as_const(nuove)) {
        if (!n.rifiuto.isEmpty())
            continue;
        const RecordResult r = tabPezze.insert(tx, n.valori);
        if (!r.ok) {
            tx.rollback();
            esito.messaggio = falliti + u"pezza %1, inserimento della pezza: "_s.arg(n.numeroTesto) + r.error;
            esito.rifiutate.clear();
            esito.dettagli.clear();
            esito.difetti = 0;
            return esito;
        }
        ++esito.pezze;
    }
    if (!scriviDifetti(false) || !tx.ok())
        return difettiNonScritti();
    if (!tx.commit()) {
        esito.messaggio = falliti + tx.lastError();
        esito.rifiutate.clear();
        esito.dettagli.clear();
        esito.pezze = esito.difetti = 0;
        return esito;
    }
    esito.ok = true;
    esito.messaggio = u"Importazione completata"_s;
    if (!esito.rifiutate.isEmpty()) {
        esito.messaggio += u". Non è stato possibile importare le seguenti pezze: "_s;
        for (const QString &n : std::as_const(esito.rifiutate))
            esito.messaggio += u' ' + n + u';';
    }
    return esito;
}

} // namespace tz::scambiopezze
