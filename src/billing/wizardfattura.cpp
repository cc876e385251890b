#include "billing/wizardfattura.h"

#include "billing/ultimafattura.h"
#include "core/clifor.h"
#include "core/convert.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/dialect.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"

#include <QHash>
#include <QSet>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kWfCrLf = u"\r\n"_s;

// A number as a format pattern writes it: "##0.00" without thousands,
// "##,##0.00" with them; a half goes away from zero.
QString wfNumero(Amount v, int decimali, bool migliaia)
{
    return regional::formatFixed(v, decimali, migliaia, Rounding::HalfAwayFromZero);
}

QString wfGiorno(const DbValue &v)
{
    return NullInData(v).date().toString(u"dd/MM/yy"_s);
}

// A delivery-note number that names a note: neither empty nor 0.
bool wfHaBolla(const QString &numero)
{
    if (numero.isEmpty())
        return false;
    const std::optional<Amount> n = regional::parseAmount(numero);
    return !(n && n->isZero());
}

// The name of the code typed; empty for an unknown code. A name that cannot
// be read says so: an empty one would pass for a code the package does not
// know, and it goes with the invoice's rows to the invoicing form.
QString wfLeggiNome(const ContestoWizard &ctx, const QString &testo)
{
    const std::optional<DbValue> v =
        RitornoChecked(u"SELECT CG16_RAGSOANAG AS Ritorno FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN"
                       " ON CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ?"
                       " AND CG44_CLIFOR = ?"_s,
                       {ctx.ditta, NullInIntero(DbValue(testo.trimmed()))}, ctx.connessione);
    return v ? NullInTesto(*v) : u"Lettura del nome non riuscita"_s;
}

// The name rule of fields 1 and 2: the name of the code typed, "tutti i
// clienti" for an empty field; no look-up at all without a customer registry.
void wfRegolaNome(CampiWizard &c, int etichetta, const QString &testo, const ContestoWizard &ctx)
{
    if (testo.trimmed().isEmpty()) {
        c.lbldescliWiz[size_t(etichetta)] = kWizardTuttiClienti;
        return;
    }
    // Unread, the shared settings may say there is no registry to ask.
    if (ctx.impostazioniIlleggibili) {
        c.lbldescliWiz[size_t(etichetta)] = u"Impostazioni TarnoZT.ini non lette"_s;
        return;
    }
    if (ctx.noAna)
        return;
    c.lbldescliWiz[size_t(etichetta)] = wfLeggiNome(ctx, testo);
}

void wfControllaDataFattura(CampiWizard &c, const ContestoWizard &ctx)
{
    c.lblAvvisi.clear();
    c.dataFatturaRossa = false;
    const std::optional<QDateTime> emissione = regional::parseDateTime(c.txtWizard[3].trimmed());
    if (!emissione) {
        c.lblAvvisi = u"Indicare una data valida"_s;
    } else if (NullInData(DbValue(c.txtWizard[0])).date() > emissione->date()) {
        c.lblAvvisi = u"Attenzione si fattureranno lavori eseguiti fino al "_s + c.txtWizard[0] +
                      u", indicare una data uguale o successiva"_s;
    } else {
        // A last invoice that cannot be read is not "no invoice yet": the
        // operator would issue a date that may come before it unwarned.
        QString errore;
        const std::optional<QDate> ultima = dataUltimaFatturaWizard(ctx, &errore);
        if (!errore.isEmpty())
            c.lblAvvisi = u"Lettura dell'ultima fattura emessa non riuscita: "_s + errore;
        else if (ultima && *ultima > emissione->date())
            c.lblAvvisi = u"Attenzione l'ultima fattura è stata emessa il "_s + ultima->toString(u"dd/MM/yyyy"_s) +
                          u", indicare una data uguale o successiva"_s;
    }
    c.dataFatturaRossa = !c.lblAvvisi.isEmpty();
}

} // namespace

ContestoWizard contestoWizard(const ParametriFattura &p)
{
    ContestoWizard ctx;
    ctx.connessione = mainConnection();
    ctx.ditta = globals().CodiceDitta;
    ctx.noAna = LeggiIniTutto(pathTarnoIni(), &ctx.impostazioniIlleggibili).value(u"Varie"_s, u"NoAna"_s) == u"S";
    ctx.tipoDocumento = p.txtParamFATT[0].trimmed();
    return ctx;
}

void cambiaCampoWizard(CampiWizard &c, int indice, const QString &testo, const ContestoWizard &ctx)
{
    if (indice < 0 || indice > 3 || c.txtWizard[size_t(indice)] == testo)
        return;
    c.txtWizard[size_t(indice)] = testo;
    switch (indice) {
    case 0:
        cambiaCampoWizard(c, 3, testo, ctx);
        break;
    case 1:
        cambiaCampoWizard(c, 2, testo, ctx);
        wfRegolaNome(c, 0, testo, ctx);
        break;
    case 2:
        wfRegolaNome(c, 1, testo, ctx);
        break;
    case 3:
        wfControllaDataFattura(c, ctx);
        break;
    }
}

std::optional<QDate> dataUltimaFatturaWizard(const ContestoWizard &ctx, QString *errore)
{
    // A document without a date cannot be the last one; leaving it out also
    // keeps the engines' different places for Null in a descending order
    // from choosing it. Of one year, a document without a number comes after
    // the numbered ones on every engine.
    const Dialect d = Database::dialect(connectionOrMain(ctx.connessione));
    const std::optional<DbValue> v = RitornoChecked(
        u"SELECT DO11_DATADOC AS Ritorno FROM DO11_DOCTESTATA WHERE %2 AND DO11_DITTA_CG18 = ?"
        " AND DO11_DATADOC IS NOT NULL ORDER BY %1 DESC, DO11_NUMDOC DESC NULLS LAST LIMIT 1"_s.arg(
            d.year(u"DO11_DATADOC"_s), stessoTipoGestionale(u"DO11_DOCUM_MG36"_s)),
        {ctx.tipoDocumento.trimmed(), ctx.ditta}, ctx.connessione);
    if (!v && errore)
        *errore = u"la data della fattura non è stata confrontata con l'ultima emessa"_s;
    if (!v || v->isNull())
        return std::nullopt;
    return NullInData(*v).date();
}

std::optional<SelezioneWizard> selezioneWizard(const CampiWizard &c, QString *errore)
{
    const std::optional<QDateTime> fino = regional::parseDateTime(c.txtWizard[0].trimmed());
    if (!fino) {
        if (errore)
            *errore = u"Indicare una data valida in \"Fattura i lavori fino al\"."_s;
        return std::nullopt;
    }
    SelezioneWizard s;
    s.finoAl = fino->date();
    s.cliente = NullInIntero(DbValue(c.txtWizard[1].trimmed()));
    return s;
}

QueryComposta queryWizardFattura(const SelezioneWizard &s, ProfiloWizard profilo, int ditta, Engine engine)
{
    const Dialect d(engine);
    const QString cliente = u"COALESCE(%1, 0)"_s.arg(testoComeNumero(d, u"KQ01_CLIENTE"_s));
    const QString fatturare = u"COALESCE(%1, 0)"_s.arg(testoComeNumero(d, u"KQ01_CLI_1"_s));
    QueryComposta q;
    q.sql = u"SELECT CG16_RAGSOANAG AS \"_ClienteCommittente\", KQ01_CLIENTE AS \"_CodCliente\","
            " KQ02_COD_NUMERO_KQ01 AS \"_Disposizione\", KQ02_COD_PROG AS \"_PezzaN\","
            " KQ01_CLI_1 AS \"_CliFatturare\", KQ01_ARTICOLO AS \"_Articolo\", KQ02_MT_LORDI AS \"_Metri\","
            " KQ02_DATA_LAV AS \"_DataVisita\", KQ04_N_BOLLA AS \"DDTnum\", KQ04_DATA_B AS \"DDTdata\", "_s
            // The note's number however its list keeps it ("012" is note 12),
            // for the note level of the tree.
            + numeroDellaBolla(d) + u" AS \"_NumeroBolla\","
            " COALESCE(KQ01_PREZZO, 0) AS \"Prezzo\","
            " COALESCE(KQ02_MT_LORDI, 0) * COALESCE(KQ01_PREZZO, 0) AS \"Importo\","
            " KQ02_PEZZE.*, KQ01_SCHEDE.*, KQ04_PACKINGLIST.*, CG16_ANAGGEN.*"
            " FROM KQ02_PEZZE"
            // A work order kept under both spellings is two: each piece
            // goes with its own, at its price and under its customer.
            " LEFT JOIN KQ01_SCHEDE ON "_s
            + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
            + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"
              " LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = "_s
            + testoComeNumero(d, u"KQ01_CLIENTE"_s)
            + u" AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ?"
              " LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"
              // A piece without an inspection date is left out; a day is whole
              // up to its end, whatever time the station wrote.
              " WHERE COALESCE(KQ02_FATNUM, 0) = 0 AND KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ?"_s;
    q.params = {ditta, DbValue(QDate(2001, 1, 1)), fineGiorno(s.finoAl)};
    if (s.cliente > 0) {
        // The customer's pieces are those of a work order: its column
        // named on its own tells the database that the join finds one
        // (the number read from the text does not), so it reads the
        // customer's work orders first and their pieces by its index. From
        // the pieces it looked up the work order of each of a month's
        // 50,000 (0.6 s on PostgreSQL for one customer's wizard).
        q.sql += u" AND KQ01_CLIENTE IS NOT NULL AND "_s + cliente + u" = ?"_s;
        q.params.append(s.cliente);
    }
    q.sql += u" ORDER BY "_s + cliente + u", "_s + fatturare;
    if (profilo == ProfiloWizard::PerBolla)
        // Pieces on no packing list, then those on a list without a note,
        // first on both engines; the lists of one note next to each other
        // however each keeps its number.
        q.sql += u", CASE WHEN KQ04_DATA_B IS NULL THEN 0 ELSE 1 END, KQ04_DATA_B,"
                 " CASE WHEN KQ04_N_BOLLA IS NULL THEN 0 ELSE 1 END, "_s
                 + numeroDellaBolla(d);
    q.sql += u", KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA"_s;
    return q;
}

QString consegnaPezzaWizard(const DbValue &numero, const DbValue &data)
{
    const QString n = NullInTesto(numero);
    if (!wfHaBolla(n))
        return u"in giacenza"_s;
    return u"DDT n. "_s + CampoFisso(n, 10) + u" del "_s + wfGiorno(data);
}

DbValue RigheWizard::valore(int riga, const QString &colonna) const
{
    if (riga < 0 || riga >= righe.size())
        return {};
    for (int i = 0; i < colonne.size(); ++i)
        if (colonne[i].compare(colonna, Qt::CaseInsensitive) == 0)
            return i < righe[riga].size() ? righe[riga][i] : DbValue();
    return {};
}

std::optional<RigheWizard> leggiRigheWizard(const QString &conn, const QueryComposta &qc, QString *errore)
{
    Query q(connectionOrMain(conn));
    if (!q.exec(qc.sql, qc.params)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    RigheWizard r;
    for (int i = 0; i < q.columnCount(); ++i)
        r.colonne.append(q.columnName(i));
    while (q.next()) {
        QList<DbValue> riga;
        riga.reserve(r.colonne.size());
        for (int i = 0; i < r.colonne.size(); ++i)
            riga.append(q.value(i));
        r.righe.append(riga);
    }
    // A failure met at a row is not the last row: the tree would leave out
    // the pieces after it, and the invoice with them.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return r;
}

// ---- The tree ------------------------------------------------------------

AlberoWizardFattura::AlberoWizardFattura(ProfiloWizard profilo, QObject *parent)
    : QAbstractItemModel(parent), m_profilo(profilo)
{
}

AlberoWizardFattura::~AlberoWizardFattura() = default;

namespace {

struct WfCliente {
    QString testo;
    bool soloConsegnate = false;
};

// The customer's node text and invoicing preference; nullopt when the
// preference cannot be read (a wrong default would tick pieces the customer
// does not want invoiced yet).
std::optional<WfCliente> wfLeggiCliente(int cliente, int fatturare, const QString &nome, QString *errore)
{
    const std::optional<DbValue> fatcon = RitornoChecked(
        u"SELECT KQ12_FATCON AS Ritorno FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {cliente});
    if (!fatcon) {
        if (errore)
            *errore = u"Lettura dei parametri del cliente %1 non riuscita"_s.arg(cliente);
        return std::nullopt;
    }
    WfCliente c;
    c.soloConsegnate = NullInIntero(*fatcon) == 1;
    QString erroreScheda;
    const DatiCliFor dati = LeggiCliFor(int16_t(globals().CodiceDitta), u"C"_s, cliente, &erroreScheda);
    if (!erroreScheda.isEmpty()) {
        // A failed read is not "Scheda cliente non trovata".
        if (errore)
            *errore = u"Lettura della scheda del cliente %1 non riuscita: %2"_s.arg(cliente).arg(erroreScheda);
        return std::nullopt;
    }
    c.testo = u"Cod."_s + CampoFisso(u"%1 Fat.%2"_s.arg(cliente).arg(fatturare), 15) + u" | "_s +
              CampoFisso(nome, 20) + u" | "_s +
              (dati.Trovato ? CampoFisso(dati.DescrizionePagamento, 20) + u" | "_s
                            : u"Scheda cliente non trovata"_s) +
              (c.soloConsegnate ? u" Vuole fatt. solo per pezze CONSEGNATE | "_s
                                : u" Vuole fatt. anche pezze DA consegnare | "_s);
    return c;
}

std::unique_ptr<NodoWizard> wfNuovoNodo(LivelloNodo livello, const QString &chiave, bool spunta, NodoWizard *padre)
{
    auto n = std::make_unique<NodoWizard>();
    n->livello = livello;
    n->chiave = chiave;
    n->spunta = spunta;
    n->padre = padre;
    return n;
}

// Fills a piece node from its row: the text in its columns and the values
// as the text shows them (metres to two decimals, the price to four).
void wfRiempiPezza(NodoWizard &n, const RigheWizard &r, int i, QDate finoAl, bool soloConsegnate)
{
    n.progressivo = u"%1"_s.arg(qlonglong(NullInIntero(r.valore(i, u"_PezzaN"_s))), 8, 10, QChar(u'0'));
    n.numeroPezza = NullInValuta(r.valore(i, u"KQ02_NUM_PEZZA"_s)).toInteger();
    n.versione = versionePezza(r.valore(i, colonnaVersionePezza()));
    // Metres never stored are none: blank in their column, not 0,00 as if
    // measured.
    const DbValue metriLetti = r.valore(i, u"_Metri"_s);
    n.senzaMetri = metriLetti.isNull();
    const QString metri = n.senzaMetri ? QString() : wfNumero(NullInValuta(metriLetti), 2, false);
    n.testoMetri = AllineaDestra(metri, 11);
    n.metri = NullInValuta(DbValue(metri));
    // The whole price is shown, however long: what is shown is invoiced.
    const QString prezzo = wfNumero(NullInValuta(r.valore(i, u"Prezzo"_s)), 4, false);
    n.prezzo = NullInValuta(DbValue(prezzo));
    const QString numero = NullInTesto(r.valore(i, u"DDTnum"_s));
    n.conBolla = wfHaBolla(numero);
    // The work order's total lists the note as the note has it, so that
    // "012" and "12" are named once on the invoice line; a row read without
    // that column keeps the number as the list has it.
    if (n.conBolla) {
        const DbValue dellaBolla = r.valore(i, u"_NumeroBolla"_s);
        n.numeroBolla = CampoFisso(dellaBolla.isNull() ? numero : NullInTesto(dellaBolla), 10).trimmed();
    }
    n.bolla = consegnaPezzaWizard(r.valore(i, u"DDTnum"_s), r.valore(i, u"DDTdata"_s));
    n.testo = n.progressivo + u" | "_s + n.testoMetri + u" Mt a \u20ac "_s +
              (prezzo.size() < 6 ? AllineaDestra(prezzo, 6) : prezzo) + u" | vis."_s +
              wfGiorno(r.valore(i, u"_DataVisita"_s)) + u" | "_s + n.bolla;
    // Delivered: on a note dated on or before the day (a note without a
    // date counts as delivered long ago); a piece in stock stays unticked
    // for a customer who wants delivered pieces only.
    const bool consegnata = n.conBolla && NullInData(r.valore(i, u"DDTdata"_s)).date() <= finoAl;
    n.spunta = consegnata || !soloConsegnate;
}

} // namespace

bool AlberoWizardFattura::popola(const RigheWizard &r, QDate finoAl, QString *errore)
{
    std::vector<std::unique_ptr<NodoWizard>> radici;
    NodoWizard *cliente = nullptr, *bolla = nullptr, *dispo = nullptr;
    bool soloConsegnate = false;
    QSet<QString> pezze;
    const bool perBolla = m_profilo == ProfiloWizard::PerBolla;
    for (int i = 0; i < r.righe.size(); ++i) {
        const int cod = NullInIntero(r.valore(i, u"_CodCliente"_s));
        const int fat = NullInIntero(r.valore(i, u"_CliFatturare"_s));
        const QString suffissoCliente = u"C_%1F%2"_s.arg(cod).arg(fat);
        if (!cliente || cliente->chiave != suffissoCliente) {
            const std::optional<WfCliente> c =
                wfLeggiCliente(cod, fat, NullInTesto(r.valore(i, u"_ClienteCommittente"_s)), errore);
            if (!c) {
                // By delivery note the filling ends here and shows what it
                // had added, told as possibly incomplete by the form.
                if (perBolla) {
                    beginResetModel();
                    m_radici = std::move(radici);
                    endResetModel();
                }
                return false;
            }
            soloConsegnate = c->soloConsegnate;
            radici.push_back(wfNuovoNodo(LivelloNodo::Cliente, suffissoCliente, true, nullptr));
            cliente = radici.back().get();
            cliente->testo = c->testo;
            bolla = dispo = nullptr;
        }
        const QString numDispo = NullInTesto(r.valore(i, u"_Disposizione"_s));
        NodoWizard *padreDispo = cliente;
        QString chiaveDispo = u"D_"_s + numDispo;
        // The work order joined, as it keeps its number: one kept under both
        // spellings is two nodes and two totals, each at its own price; a
        // piece kept with the importer's blank goes with its work order.
        const DbValue dispoLetta = r.valore(i, u"KQ01_COD_NUMERO_KQ02"_s);
        const QString dispoSalvata = dispoLetta.isNull() ? numDispo : testoComeSalvato(dispoLetta);
        if (perBolla) {
            // Delivery-note numbers start again every year: the note's date
            // tells two notes of one number apart.
            const QString numero = NullInTesto(r.valore(i, u"_NumeroBolla"_s));
            const DbValue data = r.valore(i, u"DDTdata"_s);
            const QString giorno = data.isNull() ? QString() : NullInData(data).date().toString(u"yyyyMMdd"_s);
            const QString chiave = u"B_"_s + numero + u"_"_s + giorno + suffissoCliente;
            if (!bolla || bolla->chiave != chiave) {
                cliente->figli.push_back(wfNuovoNodo(LivelloNodo::Bolla, chiave, false, cliente));
                bolla = cliente->figli.back().get();
                bolla->testo = u"ddt: "_s + CampoFisso(numero, 8) + u" | "_s + wfGiorno(data);
                dispo = nullptr;
            }
            padreDispo = bolla;
            chiaveDispo += u"B_"_s + numero + u"_"_s + giorno;
        }
        if (!dispo || dispo->chiave != chiaveDispo || dispo->dispoSalvata != dispoSalvata) {
            padreDispo->figli.push_back(wfNuovoNodo(LivelloNodo::Dispo, chiaveDispo, false, padreDispo));
            dispo = padreDispo->figli.back().get();
            dispo->dispoSalvata = dispoSalvata;
            const QString articolo = NullInTesto(r.valore(i, u"_Articolo"_s));
            dispo->dispo = CampoFisso(numDispo, 8).trimmed();
            dispo->dataDispo = wfGiorno(r.valore(i, u"KQ01_DATA"_s));
            dispo->articolo = articolo.left(50).trimmed();
            dispo->testo = (perBolla ? u"dispo: "_s : QString()) + CampoFisso(numDispo, 8) + u" | "_s +
                           dispo->dataDispo + u" | "_s + articolo;
        }
        // A piece is listed once, even when a join repeats its row.
        const int numPezza = NullInIntero(r.valore(i, u"KQ02_NUM_PEZZA"_s));
        const QString chiavePezza =
            numPezza > 0 ? u"P_"_s + ZeriSinistra(numPezza, 12)
                         : u"P_%1/%2"_s.arg(numDispo).arg(NullInIntero(r.valore(i, u"_PezzaN"_s)));
        if (pezze.contains(chiavePezza))
            continue;
        pezze.insert(chiavePezza);
        dispo->figli.push_back(wfNuovoNodo(LivelloNodo::Pezza, chiavePezza, true, dispo));
        NodoWizard &p = *dispo->figli.back();
        wfRiempiPezza(p, r, i, finoAl, soloConsegnate);
    }
    beginResetModel();
    m_radici = std::move(radici);
    endResetModel();
    return true;
}

void AlberoWizardFattura::svuota()
{
    beginResetModel();
    m_radici.clear();
    endResetModel();
}

NodoWizard *AlberoWizardFattura::nodo(const QModelIndex &i) const
{
    return i.isValid() ? static_cast<NodoWizard *>(i.internalPointer()) : nullptr;
}

QModelIndex AlberoWizardFattura::indiceDi(const NodoWizard *n) const
{
    if (!n)
        return {};
    const auto &fratelli = n->padre ? n->padre->figli : m_radici;
    for (size_t i = 0; i < fratelli.size(); ++i)
        if (fratelli[i].get() == n)
            return createIndex(int(i), 0, const_cast<NodoWizard *>(n));
    return {};
}

NodoWizard *AlberoWizardFattura::trova(const QString &chiave) const
{
    std::vector<NodoWizard *> pila;
    for (const auto &r : m_radici)
        pila.push_back(r.get());
    while (!pila.empty()) {
        NodoWizard *n = pila.back();
        pila.pop_back();
        if (n->chiave == chiave)
            return n;
        for (const auto &f : n->figli)
            pila.push_back(f.get());
    }
    return nullptr;
}

void AlberoWizardFattura::spunta(NodoWizard *n, bool si)
{
    if (!n || n->spunta == si)
        return;
    n->spunta = si;
    const QModelIndex i = indiceDi(n);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

QModelIndex AlberoWizardFattura::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const NodoWizard *p = nodo(parent);
    const auto &figli = p ? p->figli : m_radici;
    if (size_t(row) >= figli.size())
        return {};
    return createIndex(row, 0, figli[size_t(row)].get());
}

QModelIndex AlberoWizardFattura::parent(const QModelIndex &child) const
{
    const NodoWizard *n = nodo(child);
    return n ? indiceDi(n->padre) : QModelIndex();
}

int AlberoWizardFattura::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const NodoWizard *p = nodo(parent);
    return int(p ? p->figli.size() : m_radici.size());
}

int AlberoWizardFattura::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant AlberoWizardFattura::data(const QModelIndex &index, int role) const
{
    const NodoWizard *n = nodo(index);
    if (!n)
        return {};
    if (role == Qt::DisplayRole)
        return n->testo;
    if (role == Qt::CheckStateRole)
        return n->spunta ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool AlberoWizardFattura::setData(const QModelIndex &index, const QVariant &value, int role)
{
    NodoWizard *n = nodo(index);
    if (!n || role != Qt::CheckStateRole)
        return false;
    spunta(n, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags AlberoWizardFattura::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

// ---- Draft and hand-over ------------------------------------------------

namespace {

// One walk for the draft and the generation: the same lines in the log, and
// with `righe` the invoice's rows as well.
class WfPercorso {
public:
    WfPercorso(ProfiloWizard profilo, LstDispo *righe, QString cliente, QString conn)
        : m_perBolla(profilo == ProfiloWizard::PerBolla), m_righe(righe), m_cliente(std::move(cliente)),
          m_conn(std::move(conn))
    {
    }

    bool percorri(const AlberoWizardFattura &albero)
    {
        for (const auto &c : albero.radici()) {
            m_log += u" CLI "_s + c->testo + kWfCrLf;
            if (!figli(*c))
                return false;
        }
        if (m_righe)
            chiudiGruppo(true);
        return true;
    }

    QString log() const { return m_log; }
    QString errore() const { return m_errore; }

private:
    bool figli(const NodoWizard &n)
    {
        for (const auto &f : n.figli) {
            if (!tratta(*f) || !figli(*f))
                return false;
        }
        return true;
    }

    bool tratta(const NodoWizard &n)
    {
        switch (n.livello) {
        case LivelloNodo::Cliente:
            return true;
        case LivelloNodo::Bolla:
            m_bollaSpuntata = n.spunta;
            return true;
        case LivelloNodo::Dispo:
            if (!m_bollaSpuntata)
                return true;
            m_dispoSpuntata = n.spunta;
            if (n.spunta) {
                if (m_righe && m_aperto)
                    chiudiGruppo(false);
                m_aperto = true;
                m_dispo = n.dispo;
                m_dispoSalvata = n.dispoSalvata.isEmpty() ? n.dispo : n.dispoSalvata;
                m_dataDispo = n.dataDispo;
                m_articolo = n.articolo;
                m_metri = m_metriGiacenza = Amount();
                m_log += u" "_s + n.testo + kWfCrLf;
            }
            return true;
        case LivelloNodo::Pezza:
            if (!m_bollaSpuntata || !m_dispoSpuntata)
                return true;
            m_log += (n.spunta ? u" >>> "_s : u" ... "_s) + n.testo + kWfCrLf;
            return !n.spunta || !m_righe || rigaPezza(n);
        }
        return true;
    }

    bool rigaPezza(const NodoWizard &n)
    {
        // Handed over, it would be marked invoiced and billed for 0 m.
        if (n.senzaMetri) {
            m_errore = u"La pezza %1 della disposizione %2 non ha metri: nessuna riga passata alla fatturazione. "
                       "Toglierne la spunta, o misurarla e rifare l'anteprima."_s.arg(n.progressivo, m_dispo);
            return false;
        }
        const int decimali = m_perBolla ? 4 : 2;
        RigaDispo r;
        ++m_pezze;
        r[1] = m_dispo;
        r.chiaveDispo = m_dispoSalvata; // the row whose large tubes it counts, as stored
        r[2] = m_dataDispo;
        r[3] = m_cliente;
        r[4] = m_articolo;
        // The metre column without its first blank.
        const QString metri = n.testoMetri.trimmed();
        r[11] = metri.size() < 10 ? AllineaDestra(metri, 10) : metri;
        m_metri += n.metri;
        m_prezzo = n.prezzo;
        r[12] = wfNumero(n.prezzo, decimali, true);
        r[13] = wfNumero(n.prezzo * n.metri, decimali, true);
        r[23] = n.bolla.left(50);
        const std::optional<bool> grosso = tuboGrosso(m_dispoSalvata);
        if (!grosso)
            return false;
        if (*grosso)
            ++m_tubiGrossi;
        if (m_perBolla)
            r[27] = *grosso ? u"1"_s : QString();
        if (n.conBolla)
            m_elencoDdt += n.numeroBolla + u" "_s;
        else
            m_metriGiacenza += n.metri;
        r[26] = n.progressivo;
        r.numeroPezza = n.numeroPezza;
        r.versionePezza = n.versione;
        m_righe->append(r);
        return true;
    }

    // Whether the work order is a large-tube one, read once per work order:
    // the one the node joined, by its number as stored (the importer's blank
    // included), never the other spelling's.
    std::optional<bool> tuboGrosso(const QString &dispo)
    {
        if (const auto it = m_tubi.constFind(dispo); it != m_tubi.constEnd())
            return *it;
        const std::optional<DbValue> v = RitornoChecked(
            u"SELECT KQ01_TGROSSO AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {dispo}, m_conn);
        if (!v) {
            m_errore = u"Lettura della disposizione %1 non riuscita: nessuna riga passata alla fatturazione."_s.arg(
                dispo.trimmed());
            return std::nullopt;
        }
        // Case-blind, as the queries that group the invoice compare it.
        const bool si = NullInTesto(*v).toUpper() == u"G";
        m_tubi.insert(dispo, si);
        return si;
    }

    void chiudiGruppo(bool ultimo)
    {
        RigaDispo r;
        r[1] = u"R-000001"_s;
        r[2] = u"----------"_s;
        r[3] = u"-----"_s;
        r[4] = m_articolo;
        r[11] = wfNumero(m_metri, 2, true);
        r[24] = wfNumero(m_metriGiacenza, 2, true);
        r[12] = wfNumero(m_prezzo, 4, true);
        r[13] = wfNumero(m_metri * m_prezzo, (ultimo || m_perBolla) ? 4 : 2, true);
        r[22] = QString::number(m_pezze);
        r[23] = m_elencoDdt;
        r[27] = m_tubiGrossi > 0 ? QString::number(m_tubiGrossi) : QString();
        m_righe->append(r);
        m_pezze = m_tubiGrossi = 0;
        m_metri = Amount();
        m_elencoDdt.clear();
    }

    bool m_perBolla;
    LstDispo *m_righe;
    QString m_cliente;
    QString m_conn;
    QString m_log, m_errore;
    bool m_bollaSpuntata = true, m_dispoSpuntata = true, m_aperto = false;
    QString m_dispo, m_dispoSalvata, m_dataDispo, m_articolo, m_elencoDdt;
    Amount m_metri, m_metriGiacenza, m_prezzo;
    int m_pezze = 0, m_tubiGrossi = 0;
    QHash<QString, bool> m_tubi;
};

} // namespace

QString bozzaWizard(const AlberoWizardFattura &albero)
{
    WfPercorso w(albero.profilo(), nullptr, {}, {});
    w.percorri(albero);
    return w.log();
}

EsitoWizard generaFattureWizard(const AlberoWizardFattura &albero, const CampiWizard &c, ParametriFattura &p,
                                const QString &conn)
{
    EsitoWizard e;
    if (albero.vuoto()) {
        e.errore = u"Nessuna pezza in anteprima: premere prima \"Aggiorna Visualizzazione ANTEPRIMA\"."_s;
        return e;
    }
    // The customer to invoice as typed: empty is none ("00000"); a code
    // is a whole number, never one rounded from a fraction ("2000,6" would
    // bill customer 2001) nor 0 made of a text that is no number.
    const QString testoCliente = c.txtWizard[2].trimmed();
    const std::optional<Amount> letto =
        testoCliente.isEmpty() ? std::optional<Amount>(Amount()) : regional::readTypedAmount(testoCliente);
    const bool intero = letto && letto->raw() % Amount::Scale == 0;
    const long long cliente = intero ? letto->toInteger() : -1;
    const QString codice = cliente >= 0 && cliente <= 99999 ? ZeriSinistra(int32_t(cliente), 5) : QString();
    if (codice.isEmpty()) {
        e.errore = u"Il codice del cliente da fatturare (\"Fatturare a:\") deve essere un numero intero da 0 a 99999."_s;
        return e;
    }
    RigaDispo separatore;
    separatore[1] = u"========"_s;
    separatore[2] = u"=========="_s;
    separatore[3] = u"====================================="_s;
    separatore[4] = separatore[5] = separatore[6] = u"=========="_s;
    RigaDispo testa;
    testa[1] = u"T-000001"_s;
    testa[2] = u"----------"_s;
    testa[3] = codice;
    e.righe = {separatore, testa};
    WfPercorso w(albero.profilo(), &e.righe, codice + u" - "_s + c.lbldescliWiz[1], conn);
    const bool ok = w.percorri(albero);
    e.log = w.log();
    if (!ok) {
        e.errore = w.errore();
        e.righe.clear();
        return e;
    }
    RigaDispo fine;
    fine[1] = u"T"_s;
    fine[2] = u"FINE"_s;
    e.righe.append(fine);
    e.ok = true;
    p.txtMode = u"Wizard"_s;
    return e;
}

} // namespace tz
