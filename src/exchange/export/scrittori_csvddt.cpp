#include "exchange/export/scrittori_csvddt.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/database.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Forma;
using records::Tipo;

namespace {

// ---- Record tables ---------------------------------------------------------

records::Campo cdCampo(const QString &nome, Tipo tipo, Forma forma, int larghezza, bool chiuso = true)
{
    // Delimited records: the start column plays no part.
    records::Campo c = records::campo(nome, 0, larghezza, tipo, forma);
    c.taglia = true;
    c.chiusoDaSeparatore = chiuso;
    return c;
}

// Text trimmed, padded with blanks or cut to the width.
records::Campo cdTesto(const QString &nome, int w, bool chiuso = true)
{
    return cdCampo(nome, Tipo::Testo, Forma::CampoFisso, w, chiuso);
}
// Text written as it is, exactly `w` characters.
records::Campo cdLibero(const QString &nome, int w, bool chiuso = true)
{
    return cdCampo(nome, Tipo::Testo, Forma::Libera, w, chiuso);
}
// Whole number zero-padded, refused when longer. These files' numbers
// carry no sign: a negative one is written as its absolute value (net
// metres under an allowance larger than the gross, an order reference
// whose number part reads "-447").
records::Campo cdZeri(const QString &nome, int w, bool chiuso = true)
{
    records::Campo c = cdCampo(nome, Tipo::Numero, Forma::ZeriSinistra, w, chiuso);
    c.senzaSegno = true;
    return c;
}
records::Campo cdCostante(const QString &testo)
{
    records::Campo c = cdLibero(u"costante"_s, int(testo.size()));
    c.costante = testo;
    return c;
}
records::Campo cdVuoto(int w) { return cdCostante(QString(w, u' ')); }

records::Formato cdFormato(const QString &nome, QList<records::Campo> campi)
{
    records::Formato f;
    f.nome = nome;
    f.campi = std::move(campi);
    f.separatore = u';';
    f.larghezzeNeiDelimitati = true;
    // A ";" inside a text would end the field for the reader: it becomes a
    // blank and is listed, like a character the code page cannot hold.
    f.sostituisci = true;
    return f;
}

// The piece record of a profile. Two of its fields are not of fixed width:
// the head of the customer piece number (its first six characters, as many
// as there are) and the order reference, ten characters that are blanks
// unless the piece has one. Hence one table for each head width and each
// kind of reference.
records::Formato cdCreaPezza(const ProfiloCsvDdt &pr, int testa, bool conRiferimento)
{
    QList<records::Campo> c = {
        cdCostante(u"P"_s), cdTesto(u"PezzaCliente"_s, 12), cdTesto(u"Divisione"_s, 8), cdTesto(u"Bolla"_s, 6),
        cdVuoto(6), cdLibero(u"TestaPezzaCliente"_s, testa), cdTesto(u"Riferimento1"_s, 2),
        cdTesto(u"Bagno"_s, 2), cdTesto(u"Articolo"_s, 20), cdTesto(u"Disegno"_s, 10), cdTesto(u"Colore"_s, 10),
        cdZeri(pr.pesoConTubo ? u"PesoTubo"_s : u"PesoLordo"_s, 6), cdZeri(u"PesoNetto"_s, 6),
        cdZeri(u"MetriLordi"_s, 7), cdZeri(u"Bonifico"_s, 7),
        cdZeri(pr.metriNetti ? u"MetriNetti"_s : u"MetriLordi2"_s, 7), cdZeri(u"Altezza"_s, 4),
        cdZeri(u"AltezzaTotale"_s, 4), cdVuoto(7), cdVuoto(4), cdCostante(QString::fromLatin1(pr.codiceCliente)),
        cdVuoto(2), cdVuoto(2), cdVuoto(2), cdVuoto(7), cdVuoto(7), cdVuoto(7), cdVuoto(7),
    };
    records::Campo data = cdCampo(u"DataBolla"_s, Tipo::Data, Forma::Libera, 10);
    data.formatoData = u"dd/MM/yyyy"_s;
    c << data << cdVuoto(10) << cdVuoto(1) << cdVuoto(3) << cdVuoto(3) << cdVuoto(3);
    // The reference in three pieces written back to back under one ";".
    if (conRiferimento)
        c << cdLibero(u"RiferimentoOrdine"_s, 2, false) << cdZeri(u"RiferimentoOrdine numero"_s, 5, false)
          << cdZeri(u"RiferimentoOrdine parte"_s, 3);
    else
        c << cdVuoto(10);
    c << cdTesto(u"Scelta"_s, 1);
    return cdFormato(u"Pezza"_s, c);
}

// The tables of one profile, built once: the piece record for every head
// width and kind of reference.
class CdTabelle {
public:
    explicit CdTabelle(const ProfiloCsvDdt &pr)
    {
        for (int w = 0; w <= 6; ++w) {
            m_pezza[size_t(w * 2)] = cdCreaPezza(pr, w, false);
            m_pezza[size_t(w * 2 + 1)] = cdCreaPezza(pr, w, true);
        }
    }
    const records::Formato &pezza(int testa, bool conRiferimento) const
    {
        return m_pezza[size_t(std::clamp(testa, 0, 6) * 2 + (conRiferimento ? 1 : 0))];
    }

private:
    std::array<records::Formato, 14> m_pezza;
};

// The defect record; its fourth field is the code in three characters,
// followed by the size letter when the profile writes one.
const records::Formato &cdDifetto(bool conDimensione)
{
    auto crea = [](int w) {
        return cdFormato(u"Difetto"_s, {
            cdCostante(u"D"_s), cdTesto(u"PezzaCliente"_s, 12), cdZeri(u"Numero"_s, 3),
            cdLibero(u"CodiceDimensione"_s, w), cdZeri(u"DaMetri"_s, 7), cdZeri(u"AMetri"_s, 7),
            cdZeri(u"Bonifico"_s, 7), cdVuoto(1), cdVuoto(1), cdVuoto(1),
        });
    };
    static const records::Formato senza = crea(3), con = crea(4);
    return conDimensione ? con : senza;
}

// ---- Values ----------------------------------------------------------------

// The amount times 100, made whole half to even.
long long cdCentesimiDi(Amount a) { return (long long)(a * Amount(100)).toInteger(Rounding::HalfEven); }

DbValue cdCentesimi(const DbValue &v) { return DbValue(cdCentesimiDi(NullInValuta(v))); }

DbValue cdTestoDi(const DbValue &v) { return DbValue(NullInTesto(v)); }

// The piece as messages name it: work order and progressive.
QString cdEtichetta(const Riga &p)
{
    return u"Pezza %1/%2"_s.arg(NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                NullInTesto(p.value(u"KQ02_COD_PROG"_s)));
}

// The size letter after the customer's code: upper case, "G" for "+",
// none for "Z" or no size.
QString cdDimensione(const DbValue &v)
{
    const QString d = NullInTesto(v).toUpper();
    if (d == u"+"_s)
        return u"G"_s;
    if (d == u"Z"_s)
        return QString();
    return d.left(1);
}

// The customer's codes of the mill's defect codes, read once per code in a
// run.
class CdCodiciCliente {
public:
    explicit CdCodiciCliente(const QString &conn) : m_conn(conn) {}
    // The customer's code, empty when the table has none; nullopt with
    // `errore` when the table cannot be read.
    // `difetto`: the defect's code as stored (KQ03_DIFETTO_KQ08), the
    // blank an importer leaves after it kept: an alias kept under both
    // spellings is two of the customer's codes.
    std::optional<QString> codice(const DbValue &difetto, QString *errore)
    {
        const QString chiave = testoComeSalvato(difetto);
        const auto it = m_noti.constFind(chiave);
        if (it != m_noti.cend())
            return *it;
        const std::optional<DifettoCliente> d = difettoDelCliente(m_conn, u"T"_s, difetto, errore);
        if (!d)
            return std::nullopt;
        m_noti.insert(chiave, d->codice);
        return d->codice;
    }

private:
    QString m_conn;
    QHash<QString, QString> m_noti;
};

// ---- Order reference -------------------------------------------------------

// The three texts of an order: its first two characters, the middle part
// from the third character up to the first "/" or "\" (trimmed) and the
// part after the separator (trimmed). Without a separator the middle part
// runs to the end (`ultimoNelNumero`) or stops one character before it,
// and the last part is empty. nullopt for an order shorter than three
// characters, a separator among the first two, or a ";" there: the head is
// written in a field the ";" does not close, so it would split the record.
struct CdPartiOrdine {
    QString testa, numero, parte;
};

std::optional<CdPartiOrdine> cdPartiOrdine(const QString &ordine, bool ultimoNelNumero)
{
    const int p = PosizioneBarra(ordine);
    if (ordine.size() < 3 || p < 3)
        return std::nullopt;
    const bool conBarra = ordine[p - 1] == u'/' || ordine[p - 1] == u'\\';
    CdPartiOrdine r;
    r.testa = ordine.left(2);
    if (r.testa.contains(u';'))
        return std::nullopt;
    r.numero = (conBarra || !ultimoNelNumero ? ordine.mid(2, p - 3) : ordine.mid(2)).trimmed();
    r.parte = conBarra ? ordine.mid(p).trimmed() : QString();
    return r;
}

// Tesmira: both parts must be plain digits that fit 5 and 3 places.
std::optional<RiferimentoOrdineDdt> cdRiferimentoTesmira(const QString &ordine)
{
    const auto parti = cdPartiOrdine(ordine, true);
    if (!parti)
        return std::nullopt;
    static const QRegularExpression cifre(u"^[0-9]+$"_s);
    if (!cifre.match(parti->numero).hasMatch() || (!parti->parte.isEmpty() && !cifre.match(parti->parte).hasMatch()))
        return std::nullopt;
    bool okNumero = false, okParte = true;
    RiferimentoOrdineDdt r{parti->testa, parti->numero.toLongLong(&okNumero), 0};
    if (!parti->parte.isEmpty())
        r.parte = parti->parte.toLongLong(&okParte);
    if (!okNumero || !okParte || r.numero > 99999 || r.parte > 999)
        return std::nullopt;
    return r;
}

// ---- Lines for checking ----------------------------------------------------

QString cdTesmiraLunghezza(const QString &etichetta, const QString &comeSalvato, const QString &)
{
    return u"%1: numero pezza cliente \"%2\" di %3 caratteri invece di 12"_s.arg(etichetta, comeSalvato)
        .arg(comeSalvato.size());
}
QString cdTesmiraDivisione(const QString &etichetta) { return u"%1: la dispo non ha la divisione"_s.arg(etichetta); }
QString cdTesmiraOrdine(const QString &etichetta, const QString &ordine)
{
    return u"%1: ordine cliente \"%2\" non leggibile"_s.arg(etichetta, ordine);
}

QString cdBessoniLunghezza(const QString &, const QString &, const QString &numero) { return u"NoLung11:"_s + numero; }
QString cdBessoniDivisione(const QString &) { return u"NoDivisione"_s; }
QString cdBessoniOrdine(const QString &etichetta, const QString &ordine)
{
    return u"%1: dall'ordine \"%2\" non si ricava il riferimento, lasciato vuoto"_s.arg(etichetta, ordine);
}

} // namespace

// Tesmira's two profiles differ in the code of whose goods the file reports.
constinit const ProfiloCsvDdt TesmiraWJ{
    .codiceCliente = "4600805",
    .riferimento1Fisso = "01",
    .senzaSpazi = false,
    .pesoConTubo = true,
    .metriNetti = true,
    .scelta9Come3 = true,
    .soloConOrdine = false,
    .bollaA4Cifre = false,
    .traduciDifetti = false,
    .restaApertoConAnomalie = false,
    .lunghezzaPezzaCliente = 12,
    .riferimento = &cdRiferimentoTesmira,
    .rigaLunghezza = &cdTesmiraLunghezza,
    .rigaDivisione = &cdTesmiraDivisione,
    .rigaOrdine = &cdTesmiraOrdine,
};
constinit const ProfiloCsvDdt TesmiraDorva{
    .codiceCliente = "4600376",
    .riferimento1Fisso = "01",
    .senzaSpazi = false,
    .pesoConTubo = true,
    .metriNetti = true,
    .scelta9Come3 = true,
    .soloConOrdine = false,
    .bollaA4Cifre = false,
    .traduciDifetti = false,
    .restaApertoConAnomalie = false,
    .lunghezzaPezzaCliente = 12,
    .riferimento = &cdRiferimentoTesmira,
    .rigaLunghezza = &cdTesmiraLunghezza,
    .rigaDivisione = &cdTesmiraDivisione,
    .rigaOrdine = &cdTesmiraOrdine,
};
// The packing-list form's Tesmira file: Dorva's goods, with the order code
// of field 35 read as that file's own rule has it (the numbers read leniently,
// 0 when not a number; without a separator the number stops one character
// before the end: "XY12345" gives XY01234000), which is Bessoni's rule.
const ProfiloCsvDdt TesmiraPL = [] {
    ProfiloCsvDdt p = TesmiraDorva;
    p.difettiDelNumero = true;
    p.riferimento = &riferimentoOrdineBessoni;
    return p;
}();
constinit const ProfiloCsvDdt BessoniDdt{
    .codiceCliente = "4605144",
    .riferimento1Fisso = nullptr,
    .senzaSpazi = true,
    .pesoConTubo = false,
    .metriNetti = false,
    .scelta9Come3 = false,
    .soloConOrdine = true,
    .bollaA4Cifre = true,
    .traduciDifetti = true,
    .restaApertoConAnomalie = true,
    .lunghezzaPezzaCliente = 11,
    .riferimento = &riferimentoOrdineBessoni,
    .rigaLunghezza = &cdBessoniLunghezza,
    .rigaDivisione = &cdBessoniDivisione,
    .rigaOrdine = &cdBessoniOrdine,
};

namespace {

// The index of a profile among the known ones, for its tables.
int cdIndice(const ProfiloCsvDdt &pr)
{
    if (&pr == &TesmiraWJ)
        return 0;
    if (&pr == &TesmiraDorva)
        return 1;
    if (&pr == &BessoniDdt)
        return 2;
    return -1;
}

// The piece tables of the profile: built once for the known profiles.
const CdTabelle &cdTabelle(const ProfiloCsvDdt &pr, std::optional<CdTabelle> &propria)
{
    static const std::array<CdTabelle, 3> note = {CdTabelle(TesmiraWJ), CdTabelle(TesmiraDorva),
                                                  CdTabelle(BessoniDdt)};
    const int i = cdIndice(pr);
    if (i >= 0)
        return note[size_t(i)];
    propria.emplace(pr);
    return *propria;
}

} // namespace

std::optional<QString> riferimentoOrdineTesmira(const QString &ordine)
{
    const auto r = cdRiferimentoTesmira(ordine);
    if (!r)
        return std::nullopt;
    return r->testa + *records::zeriSinistra(QString::number(r->numero), 5) +
           *records::zeriSinistra(QString::number(r->parte), 3);
}

std::optional<RiferimentoOrdineBessoni> riferimentoOrdineBessoni(const QString &ordine)
{
    const auto parti = cdPartiOrdine(ordine, false);
    if (!parti)
        return std::nullopt;
    // Read whole, not as a 32-bit number: a part past that range would read
    // as 0 and go out as order 0 instead of being refused as too long.
    const auto intero = [](const QString &t) {
        return (long long)NullInValuta(DbValue(t)).toInteger(Rounding::HalfEven);
    };
    return RiferimentoOrdineDdt{parti->testa, intero(parti->numero), intero(parti->parte)};
}

EsitoEsportazione esportaCsvDdt(const ProfiloCsvDdt &pr, const DatiEsportazione &d, const QString &conn)
{
    EsitoEsportazione e;
    const auto pezze = pezzeDelModulo(d, conn, e);
    if (!pezze)
        return e;
    // The delivery-note number as typed, blanks around it dropped; the
    // number itself when the field was left empty.
    const QString bolla = d.campi[2].trimmed().isEmpty() ? QString::number(d.bolla) : d.campi[2].trimmed();
    QString numero = bolla;
    if (pr.bollaA4Cifre) {
        // The name holds the number in four digits: a longer one would be
        // lost from it and the files of different delivery notes would meet.
        const auto quattro = records::zeriSinistra(QString::number(d.bolla), 4);
        if (!quattro || d.bolla < 0) {
            e.errore =
                u"Il numero di bolla %1 ha più di 4 cifre: il nome del file non può contenerlo."_s.arg(d.bolla);
            return e;
        }
        numero = *quattro;
    }
    const QString anno = d.campi[3].trimmed().isEmpty() ? QString::number(d.anno) : d.campi[3].trimmed();
    static const QRegularExpression cdAnnoCifre(u"^[0-9]+$"_s);
    if (!cdAnnoCifre.match(anno).hasMatch()) {
        e.errore = u"Anno della bolla non valido: \"%1\""_s.arg(anno);
        return e;
    }
    return esportaCsvDdt(pr, {*pezze, bolla, u"DDT_"_s + numero + anno.right(2), u"KQ04_DATA_B"_s}, conn);
}

EsitoEsportazione esportaCsvDdt(const ProfiloCsvDdt &pr, const SorgenteCsvDdt &s, const QString &conn)
{
    EsitoEsportazione e;
    const QList<Riga> *pezze = &s.pezze;
    const QString &bolla = s.numero;
    const QString &nome = s.nomeFile;
    QString messaggio;
    if (!nomeSicuro(nome, &messaggio)) {
        e.errore = messaggio;
        return e;
    }

    std::optional<CdTabelle> propria;
    const CdTabelle &tabelle = cdTabelle(pr, propria);
    FileEsportazione out;
    records::FileRecord &f = out.file(percorsoFile(nome + u".csv"_s));
    CdCodiciCliente codici(conn);
    QStringList nonCodificati; // the latest first
    QStringList daVerificare;  // in the order of the pieces
    for (const Riga &p : *pezze) {
        const QString etichetta = cdEtichetta(p);
        const DbValue numeroCliente = p.value(u"KQ02_NUMPEZCLI"_s);
        const QString pezzaCliente = NullInTesto(numeroCliente);
        // The customer books the piece by its number of a set length, as stored.
        const QString comeSalvato = testoComeSalvato(numeroCliente);
        if (comeSalvato.size() != pr.lunghezzaPezzaCliente)
            daVerificare << pr.rigaLunghezza(etichetta, comeSalvato, pezzaCliente);
        const QString scelta = NullInTesto(p.value(u"KQ02_SCELTA"_s));
        const DbValue ordine = p.value(u"KQ01_ORDINE"_s);
        const bool conOrdine =
            scelta == u"1"_s && (!pr.soloConOrdine || !NullInTesto(ordine).isEmpty());
        const QString divisione = NullInTesto(p.value(u"KQ01_DIVISIONE"_s));
        std::optional<RiferimentoOrdineDdt> riferimento;
        if (conOrdine) {
            if (divisione.isEmpty())
                daVerificare << pr.rigaDivisione(etichetta);
            const QString comeScritto = testoComeSalvato(ordine);
            riferimento = pr.riferimento(comeScritto);
            if (!riferimento)
                daVerificare << pr.rigaOrdine(etichetta, comeScritto);
        }
        const Amount netto = NullInValuta(p.value(u"KQ02_PESO_NETTO"_s));
        const Amount lordi = NullInValuta(p.value(u"KQ02_MT_LORDI"_s));
        const Amount bonifico = NullInValuta(p.value(u"KQ02_BONIFICO"_s));
        const QString disegno = NullInTesto(p.value(u"KQ01_DISEGNO"_s));
        const QString colore = NullInTesto(p.value(u"KQ01_COLORE"_s));
        const QString testa = pezzaCliente.left(6);
        records::Valori v = {
            {u"PezzaCliente"_s, DbValue(pezzaCliente)},
            {u"Divisione"_s, DbValue(conOrdine ? divisione : QString())},
            {u"Bolla"_s, DbValue(bolla)},
            {u"TestaPezzaCliente"_s, DbValue(testa)},
            {u"Riferimento1"_s, pr.riferimento1Fisso ? DbValue(QString::fromLatin1(pr.riferimento1Fisso))
                                                     : cdTestoDi(p.value(u"KQ01_RD1"_s))},
            {u"Bagno"_s, cdTestoDi(p.value(u"KQ02_BAGNO"_s))},
            {u"Articolo"_s, cdTestoDi(p.value(u"KQ01_ARTICOLO"_s))},
            {u"Disegno"_s, DbValue(pr.senzaSpazi ? TogliSpazi(disegno) : disegno)},
            {u"Colore"_s, DbValue(pr.senzaSpazi ? TogliSpazi(colore) : colore)},
            // The tube the piece is rolled on weighs 0.40 kg.
            {u"PesoTubo"_s, DbValue(cdCentesimiDi(pesoConTuboDellaPezza(p, Amount::fromRaw(4000))))},
            {u"PesoLordo"_s, cdCentesimi(p.value(u"KQ02_PESO_LORDO"_s))},
            {u"PesoNetto"_s, DbValue(cdCentesimiDi(netto))},
            {u"MetriLordi"_s, DbValue(cdCentesimiDi(lordi))},
            {u"Bonifico"_s, DbValue(cdCentesimiDi(bonifico))},
            {u"MetriNetti"_s, DbValue(cdCentesimiDi(metriNettiDellaPezza(p)))},
            {u"MetriLordi2"_s, DbValue(cdCentesimiDi(lordi))},
            {u"Altezza"_s, DbValue((long long)misuraDellaPezza(p, u"KQ02_ALTEZZA_P"_s))},
            {u"AltezzaTotale"_s, DbValue((long long)misuraDellaPezza(p, u"KQ02_alttotril"_s))},
            {u"DataBolla"_s, DbValue(NullInData(p.value(s.colonnaData)))},
            {u"Scelta"_s, DbValue(pr.scelta9Come3 && scelta == u"9"_s ? u"3"_s : scelta)},
        };
        if (riferimento) {
            v.insert(u"RiferimentoOrdine"_s, DbValue(riferimento->testa));
            v.insert(u"RiferimentoOrdine numero"_s, DbValue(riferimento->numero));
            v.insert(u"RiferimentoOrdine parte"_s, DbValue(riferimento->parte));
        }
        f.aggiungi(tabelle.pezza(int(testa.size()), riferimento.has_value()), v, etichetta);

        QString errore;
        const auto difetti = pr.difettiDelNumero
                                 ? difettiAttiviDelNumero(conn, p.value(u"KQ02_NUM_PEZZA"_s), &errore)
                                 : difettiAttivi(conn, testoComeSalvato(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                                 p.value(u"KQ02_COD_PROG"_s), &errore);
        if (!difetti) {
            e.errore = u"%1: impossibile leggere i difetti: %2"_s.arg(etichetta, errore);
            return e;
        }
        long long numeroDifetto = 0;
        for (const Riga &x : *difetti) {
            // Size "X" defects (measures, in either case) are not the
            // customer's business and take no number.
            if (difettoDiTagliaX(x))
                continue;
            const QString proprio = NullInTesto(x.value(u"KQ03_DIFETTO_KQ08"_s));
            QString codice = proprio;
            if (pr.traduciDifetti) {
                const auto suo = codici.codice(x.value(u"KQ03_DIFETTO_KQ08"_s), &errore);
                if (!suo) {
                    e.errore =
                        u"Impossibile leggere i codici difetto del cliente (KQ08_TABDIFETTI): %1"_s.arg(errore);
                    return e;
                }
                if (suo->isEmpty())
                    nonCodificati.prepend(u"Attenzione difetto ["_s + proprio + u"] non codificato"_s);
                else
                    codice = *suo;
            }
            const QString dimensione = pr.traduciDifetti ? cdDimensione(x.value(u"KQ03_DIMENSIONE"_s)) : QString();
            f.aggiungi(cdDifetto(!dimensione.isEmpty()),
                       {{u"PezzaCliente"_s, DbValue(pezzaCliente)},
                        {u"Numero"_s, DbValue(++numeroDifetto)},
                        {u"CodiceDimensione"_s, DbValue(records::campoFisso(codice, 3) + dimensione)},
                        {u"DaMetri"_s, cdCentesimi(x.value(u"KQ03_DA_METRI"_s))},
                        {u"AMetri"_s, cdCentesimi(x.value(u"KQ03_A_METRI"_s))},
                        {u"Bonifico"_s, cdCentesimi(x.value(u"KQ03_BONIFICO"_s))}},
                       etichetta);
        }
    }
    e.anomalie = nonCodificati + daVerificare + f.sostituzioni() + f.anomalie();
    // Untranslated codes only fill the box: the pieces themselves are fine.
    e.daVerificare = !daVerificare.isEmpty() || !f.sostituzioni().isEmpty();
    // The box turns red for an untranslated defect code alone; the pieces
    // the checks flag are said by the closing message.
    e.rosso = !nonCodificati.isEmpty();
    if (!salvaEsportazione(out, e))
        return e;
    e.chiudiModulo = !pr.restaApertoConAnomalie || e.anomalie.isEmpty();
    return e;
}

EsitoEsportazione esportaTesmira(const ProfiloTesmira &profilo, const DatiEsportazione &d, const QString &conn)
{
    return esportaCsvDdt(profilo, d, conn);
}

EsitoEsportazione esportaBessoni(const DatiEsportazione &d, const QString &conn)
{
    return esportaCsvDdt(BessoniDdt, d, conn);
}

} // namespace tz::esportazione
