#include "billing/demofatturazione.h"

#include "core/demoparti.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QDate>
#include <algorithm>
#include <tuple>
#include <utility>

namespace tz {

namespace {

// The rows' writers every part of the demo uses.
using namespace demo;

// The invoicing demo's calendar, from today: last month is the one the
// invoicing form proposes (its closing date is the month's last day); the
// two months before it hold the invoices already issued.
struct MesiDemoFatture {
    QDate oggi;
    QDate inizioMese; // first day of last month
    QDate fineMese;   // last day of last month
    QDate fine2;      // last day of the month before
    QDate fine3;      // last day of three months ago
};

MesiDemoFatture mesiDemoFatture()
{
    MesiDemoFatture m;
    m.oggi = QDate::currentDate();
    const QDate primo(m.oggi.year(), m.oggi.month(), 1);
    m.inizioMese = primo.addMonths(-1);
    m.fineMese = primo.addDays(-1);
    m.fine2 = m.inizioMese.addDays(-1);
    m.fine3 = m.inizioMese.addMonths(-1).addDays(-1);
    return m;
}

// The invoices already issued to the two invoicing customers: number,
// customer, date, the work order whose pieces they invoiced, its article and
// price, and the metres of its two pieces.
struct FatturaDemo {
    int numero, numreg, cliente;
    QDate data;
    int dispo;
    const char *articolo, *prezzo, *metri1, *metri2;
};

QList<FatturaDemo> fattureDemo(const MesiDemoFatture &m)
{
    return {{101, 1, 1001, m.fine3, 9, "RASO 120", "0.35", "102.5", "99.0"},
            {102, 2, 1002, m.fine2, 10, "SATIN 90", "0.42", "118.0", "121.5"},
            {103, 3, 1001, m.fine2, 11, "TWILL 80", "0.40", "96.5", "104.0"}};
}

// The VAT section the demo invoices.
constexpr int kSezioneIvaDemo = 1;

QString codiceDispoDemo(QDate data, int numero)
{
    return QString::number(data.year() % 100).rightJustified(2, u'0') + QString::number(numero).rightJustified(5, u'0');
}

// A customer due date for each issued invoice, the first one marked paid,
// so the due-date list has open and closed rows.
void demoScadenze(Transaction &tx)
{
    if (!SchemaRegistry::instance().table(QStringLiteral("EF01_SCADENZE"))
        || !SchemaRegistry::instance().table(QStringLiteral("EF04_SCADNOTE")))
        return;
    const MesiDemoFatture m = mesiDemoFatture();
    const QList<FatturaDemo> fatture = fattureDemo(m);
    const struct {
        int giorniScad;
        const char *importo, *pagamento;
    } scadenze[] = {{60, "1250.00", "RB60"}, {30, "860.50", "BB30"}, {60, "2310.00", "RB60"}};
    for (int i = 0; i < 3; ++i) {
        const FatturaDemo &f = fatture[i];
        inserisci(tx, QStringLiteral("EF01_SCADENZE"),
                  {{QStringLiteral("EF01_DITTA_CG18"), 1}, {QStringLiteral("EF01_NUMREG_CO99"), f.numreg},
                   {QStringLiteral("EF01_RIGACONT_CG42"), 1}, {QStringLiteral("EF01_PROGEC_EC01"), 1},
                   {QStringLiteral("EF01_PROGEFF"), 1}, {QStringLiteral("EF01_CLIFOR_CG44"), f.cliente},
                   {QStringLiteral("EF01_TIPOCF_CG44"), 0},
                   {QStringLiteral("EF01_CODPAG_CG62"), QString::fromLatin1(scadenze[i].pagamento)},
                   {QStringLiteral("EF01_NUMDOC"), f.numero},
                   {QStringLiteral("EF01_DATADOC"), f.data},
                   {QStringLiteral("EF01_SCADE_S"), f.data.addDays(scadenze[i].giorniScad)},
                   {QStringLiteral("EF01_IMPEFF_S"), importo(scadenze[i].importo)}, {QStringLiteral("EF01_NUMRATA"), 1}});
    }
    // Paid on its due day (at the latest today).
    const QDate pagata = std::min(fatture[0].data.addDays(scadenze[0].giorniScad), m.oggi);
    inserisci(tx, QStringLiteral("EF04_SCADNOTE"),
              {{QStringLiteral("EF04_DITTA_CG18"), 1}, {QStringLiteral("EF04_NUMREG_CO99"), 1},
               {QStringLiteral("EF04_RIGACONT_EF01"), 1}, {QStringLiteral("EF04_PROGEC_EF01"), 1},
               {QStringLiteral("EF04_PROGEFF_EF01"), 1},
               {QStringLiteral("EF04_NOTEAMMIN"), QStringLiteral("PAGATO il ") + pagata.toString(QStringLiteral("dd/MM/yyyy"))}});
}

// The "Open" accounting package's side of the two invoicing customers (1001
// with ordinary VAT, 1002 with a letter of intent: no VAT, stamp duty
// charged): their ledger rows with bank, VAT code and document comment,
// electronic-invoicing office, registry names, payment types and VAT
// rates, and the journal numbering with the journal of invoice 103, the
// last one registered.
void demoContabilitaOpen(Transaction &tx)
{
    using namespace Qt::StringLiterals;
    if (!tabellaDemo(u"BROT0000"_s) || !tabellaDemo(u"CLIA0000"_s))
        return;
    const struct {
        int cliente;
        const char *nome, *abi, *cab, *iban, *iva, *bolli, *ipa;
        QString commento;
    } clienti[] = {
        {1001, "Lanificio Demo S.p.A.", "03069", "22300", "IT60X0306922300000000123456", "022", "", "M5UXCR1",
         u"Riferimento contratto quadro di visita n. 12"_s},
        {1002, "Tessitura Alpina S.r.l.", "05034", "10900", "IT12A0503410900000000654321", "N3", "x", "0000000",
         u"Operazione non imponibile art. 8 c. 1 lett. c DPR 633/72, dichiarazione d'intento n. 45"_s},
    };
    for (const auto &c : clienti) {
        const RecordValues chiave = {{u"Entita"_s, 1}, {u"Mastro"_s, kMastroClientiDemo},
                                     {u"Conto"_s, kContoClientiDemo}, {u"Sottoc"_s, c.cliente}};
        inserisci(tx, u"CLIA0000"_s,
                  chiave + RecordValues{{u"CodAnagrafico"_s, c.cliente}, {u"CodAbi1"_s, QString::fromLatin1(c.abi)},
                                        {u"CodCab1"_s, QString::fromLatin1(c.cab)},
                                        {u"ContoCorrente1"_s, QString::fromLatin1(c.iban)},
                                        {u"CodIva"_s, QString::fromLatin1(c.iva)}});
        inserisci(tx, u"CLIB0000"_s,
                  chiave + RecordValues{{u"ScontoChiusura"_s, Amount(0)}, {u"flAddBolliFat"_s, QString::fromLatin1(c.bolli)},
                                        {u"CommentiDoc"_s, c.commento}});
        inserisci(tx, u"CIPA0000"_s,
                  chiave + RecordValues{{u"UfficioIPA"_s, QString::fromLatin1(c.ipa)}, {u"FlDefault"_s, u"x"_s}});
        inserisci(tx, u"ANAA0000"_s,
                  {{u"CodAnagrafico"_s, c.cliente}, {u"RagSocCognome"_s, QString::fromLatin1(c.nome)},
                   {u"RagSocNome"_s, QString()}, {u"NazioneFiscale"_s, u"IT"_s}});
    }
    for (const char *pagamento : {"RB60", "BB30"})
        inserisci(tx, u"TPAG0000"_s, {{u"codice"_s, QString::fromLatin1(pagamento)}, {u"ScontoChiusura"_s, Amount(0)}});
    for (const auto &[codice, aliquota] : {std::pair{"022", "22"}, std::pair{"010", "10"}, std::pair{"N3", "0"}})
        inserisci(tx, u"TIVA0000"_s, {{u"Codice"_s, QString::fromLatin1(codice)}, {u"aliquotaiva"_s, importo(aliquota)}});

    // Journal 1: invoice 103, the last one registered for the section; the
    // counter of entity 1 stands at it.
    const MesiDemoFatture m = mesiDemoFatture();
    const FatturaDemo f = fattureDemo(m).at(2);
    inserisci(tx, u"TLTM0000"_s, {{u"EntityKey"_s, u"BRO 1   "_s}, {u"LastNumber"_s, 1}});
    inserisci(tx, u"BROT0000"_s,
              {{u"Entita"_s, 1}, {u"NumBrogliaccio"_s, 1}, {u"DataRegBrogl"_s, f.data}, {u"Sezione"_s, kSezioneIvaDemo},
               {u"MastroCli"_s, kMastroClientiDemo}, {u"CapocCli"_s, 0}, {u"ContoCli"_s, kContoClientiDemo},
               {u"SottocCli"_s, f.cliente}, {u"CodPagamento"_s, u"RB60"_s}, {u"SwTipoRate"_s, u"1"_s},
               {u"DataDecorrenza"_s, f.data}, {u"CausaleContabile"_s, u"001"_s}, {u"CausaleMagazzino"_s, u"001"_s},
               {u"SwStampaDocumenti"_s, u"2"_s}, {u"TipoFattura"_s, u"F"_s}, {u"NumFattura"_s, f.numero},
               {u"DataFattura"_s, f.data}, {u"NumeroProtocollo"_s, 0}, {u"SwFatEmessa"_s, u"1"_s},
               {u"AbiBancaApp"_s, 3069}, {u"CabBancaApp"_s, 22300},
               {u"ContoCorrenteApp"_s, u"IT60X0306922300000000123456"_s}, {u"CodEsenzIva"_s, u"022"_s},
               {u"UfficioIPA"_s, u"M5UXCR1"_s}, {u"CodListino"_s, u"00000"_s}, {u"ScontoInChiusura"_s, Amount(0)},
               {u"CodValuta"_s, u"E"_s}, {u"Cambio"_s, Amount(1)}, {u"CausaleTrasporto"_s, u"Vendita"_s},
               {u"Annotazioni"_s, u" "_s}, {u"FlEDIAviexp"_s, u"N"_s}, {u"TipoSoggettoConai"_s, u"N"_s},
               {u"TipoSoggettoRaee"_s, u"N"_s}});
    const Amount metri = importo(f.metri1) + importo(f.metri2);
    const Amount prezzo = importo(f.prezzo);
    const struct {
        int rigo;
        const char *tipo, *articolo, *um;
        QString descrizione;
        Amount qta, netto, lordo;
        const char *iva;
    } righe[] = {
        {1000, "2", "", "", u"Riferimento contratto quadro di visita n. 12"_s, {}, {}, {}, ""},
        {2000, "2", "", "", u"Visitate le seguenti pezze:"_s, {}, {}, {}, ""},
        {3000, "3", "Visita-09", "MTL", u"TWILL 80"_s, metri, prezzo, *Amount::fromDecimalString(u"0.488"_s), "022"},
    };
    for (const auto &r : righe)
        inserisci(tx, u"BROR0000"_s,
                  {{u"Entita"_s, 1}, {u"NumBrogliaccio"_s, 1}, {u"NumRigo"_s, r.rigo}, {u"CategoriaBene"_s, u"001"_s},
                   {u"TipoPDC"_s, u"PD"_s}, {u"Articolo"_s, QString::fromLatin1(r.articolo)},
                   {u"TipoRigo"_s, QString::fromLatin1(r.tipo)}, {u"DestinazioneRigo"_s, u"1"_s},
                   {u"Descrizione"_s, r.descrizione}, {u"UM"_s, QString::fromLatin1(r.um)}, {u"qta"_s, r.qta},
                   {u"PrezzoNetto"_s, r.netto}, {u"PrezzoLordo"_s, r.lordo}, {u"TipoImporto"_s, u"G"_s},
                   {u"CodIVA"_s, QString::fromLatin1(r.iva)}, {u"CodDeposito"_s, u"000"_s},
                   {u"Listino"_s, u"00000"_s}, {u"QtaPrendi"_s, Amount(1)}, {u"QtaPaghi"_s, Amount(1)}});
}

// The "Gamma" package's side: the issued invoices as document headers and
// rows (the due-date dialog lists a document's rows from them) and the
// customers' variant rows with the footer discount.
void demoContabilitaGamma(Transaction &tx)
{
    using namespace Qt::StringLiterals;
    if (!tabellaDemo(u"DO11_DOCTESTATA"_s))
        return;
    for (const FatturaDemo &f : fattureDemo(mesiDemoFatture())) {
        inserisci(tx, u"DO11_DOCTESTATA"_s,
                  {{u"DO11_DITTA_CG18"_s, 1}, {u"DO11_NUMREG_CO99"_s, f.numreg}, {u"DO11_DOCUM_MG36"_s, u"CLS-FATIMM"_s},
                   {u"DO11_NUMDOC"_s, f.numero}, {u"DO11_DATADOC"_s, f.data}, {u"DO11_CLIFOR_CG44"_s, f.cliente},
                   {u"DO11_TIPOCF_CG44"_s, 0}, {u"DO11_DITTACF_CG44"_s, 1}});
        const struct {
            int riga;
            const char *articolo, *um;
            QString descrizione;
            Amount qta, prezzo;
        } righe[] = {{1, "", "", u"Visitate le seguenti pezze:"_s, {}, {}},
                     {2, "Visita-09", "MTL", QString::fromLatin1(f.articolo), importo(f.metri1) + importo(f.metri2),
                      importo(f.prezzo)}};
        for (const auto &r : righe)
            inserisci(tx, u"DO30_DOCCORPO"_s,
                      {{u"DO30_DITTA_CG18"_s, 1}, {u"DO30_NUMREG_CO99"_s, f.numreg}, {u"DO30_PROGRIGA"_s, r.riga},
                       {u"DO30_CODART_MG66"_s, QString::fromLatin1(r.articolo)}, {u"DO30_Descart"_s, r.descrizione},
                       {u"DO30_UM1"_s, QString::fromLatin1(r.um)}, {u"DO30_QTA1"_s, r.qta}, {u"DO30_PREZZO1"_s, r.prezzo}});
    }
    for (const auto &[cliente, sconto] : {std::pair{1001, "2"}, std::pair{1002, "0"}})
        inserisci(tx, u"MG19_CLIFORVA"_s,
                  {{u"MG19_DITTA_CG18"_s, 1}, {u"MG19_CLIFOR_CG44"_s, cliente}, {u"MG19_TIPOCF_CG44"_s, 0},
                   {u"MG19_SCPERPIEDE"_s, importo(sconto)}});
}

// The invoicing customers' price lists: packaging and the laboratory tests
// by the codes the invoicing form uses, 1001's first test included in its
// inspection price (code PRIMAINCLUSA, group "C"), and the general list of
// the processings the work orders carry.
void demoListini(Transaction &tx)
{
    using namespace Qt::StringLiterals;
    if (!tabellaDemo(u"KQ14_LAVORAZIONI"_s))
        return;
    const struct {
        const char *codice, *descrizione, *prezzo1001, *prezzo1002;
    } voci[] = {
        {"IMBALLAGGIO", "Imballaggio", "0.90", "1.00"},
        {"TUBI GROSSI", "Imballaggio Tubi Grossi", "1.50", "1.60"},
        {"STAB.LAV", "Stabilità al Lavaggio", "13.00", "14.00"},
        {"STAB.STIRO", "Stabilità allo Stiro", "12.00", "12.50"},
        {"HOFFTEST", "Stabilità alla Pressa", "11.00", "11.00"},
        {"SPRAY TEST", "Spray Test", "9.50", "10.00"},
        {"SFREG", "Prova Sfregamento", "8.00", "8.50"},
        {"SOLIDIT", "Prova di Solidità", "10.00", "10.50"},
        {"STAB.SEC", "Stabilità a Secco", "12.50", "13.00"},
    };
    for (const auto &v : voci)
        for (const auto &[cliente, prezzo] : {std::pair{1001, v.prezzo1001}, std::pair{1002, v.prezzo1002}})
            inserisci(tx, u"KQ14_LAVORAZIONI"_s,
                      {{u"KQ14_CODICE"_s, QString::number(cliente).rightJustified(7, u'0')},
                       {u"KQ14_CODLAV"_s, QString::fromLatin1(v.codice)},
                       {u"KQ14_DESCRIZIONE"_s, QString::fromUtf8(v.descrizione)}, {u"KQ14_GRPLAV"_s, u"P"_s},
                       {u"KQ14_PREZZO"_s, importo(prezzo)}});
    inserisci(tx, u"KQ14_LAVORAZIONI"_s,
              {{u"KQ14_CODICE"_s, u"0001001"_s}, {u"KQ14_CODLAV"_s, u"PRIMAINCLUSA"_s},
               {u"KQ14_DESCRIZIONE"_s, u"Prima prova inclusa nel prezzo di visita"_s}, {u"KQ14_GRPLAV"_s, u"C"_s},
               {u"KQ14_PREZZO"_s, Amount(0)}});
    for (const auto &[codice, descrizione, prezzo] :
         {std::tuple{"RAMMENDO", "Rammendo dei difetti", "4.50"}, std::tuple{"CAMPIONATURA", "Taglio campioni", "6.00"}})
        inserisci(tx, u"KQ14_LAVORAZIONI"_s,
                  {{u"KQ14_CODICE"_s, QString()}, {u"KQ14_CODLAV"_s, QString::fromLatin1(codice)},
                   {u"KQ14_DESCRIZIONE"_s, QString::fromLatin1(descrizione)}, {u"KQ14_GRPLAV"_s, u"L"_s},
                   {u"KQ14_PREZZO"_s, importo(prezzo)}});
}

// The invoicing parameters of the two customers: 1001 invoiced for every
// inspected piece, in Italian, with a note naming the period; 1002 only
// for delivered pieces, in English.
void demoParametriFattura(Transaction &tx)
{
    using namespace Qt::StringLiterals;
    if (!tabellaDemo(u"KQ12_CliNorm"_s, u"KQ12_FATCON"_s))
        return;
    aggiornaDemo(tx, u"KQ12_CliNorm"_s,
                 {{u"KQ12_FATCON"_s, 0}, {u"KQ12_Lingua3"_s, u"0"_s},
                  {u"KQ12_NOTAFT"_s, u"Servizio di visita delle pezze lavorate dal <DATAP1> al <DATAP2>."_s}},
                 u"KQ12_CodCli_KQ01 = ?"_s, {Amount(1001)});
    aggiornaDemo(tx, u"KQ12_CliNorm"_s, {{u"KQ12_FATCON"_s, 1}, {u"KQ12_Lingua3"_s, u"1"_s}},
                 u"KQ12_CodCli_KQ01 = ?"_s, {Amount(1002)});
}

// The next number of a numbering by year kept as text (packing lists,
// delivery notes): one above the highest number of the year; numbers with
// letters do not count.
int prossimoNumeroDemo(Transaction &tx, const QString &tabella, const QString &numero, const QString &anno,
                       const QString &valoreAnno)
{
    int massimo = 0;
    if (std::optional<Query> q = tx.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(numero, tabella, anno),
                                           {valoreAnno}))
        while (q->next()) {
            bool ok = false;
            const int n = q->value(0).isText() ? q->value(0).text().trimmed().toInt(&ok) : 0;
            if (ok)
                massimo = std::max(massimo, n);
        }
    return massimo + 1;
}

// The work orders already invoiced (the pieces of invoices 101 to 103,
// with their log rows), and a month of work to invoice: last month's work
// orders of 1001 and 1002 in VAT section 1, inspected, with price, their
// pieces on packing lists with delivery notes of last month (one work order
// of 1001 still in stock, packed on large tubes), laboratory tests and
// processings. The invoicing preview of a new user (closing date: the last
// day of last month) shows two invoices: 1001 with two groups, 1002 with one.
void demoMeseDaFatturare(Transaction &tx, int &global)
{
    using namespace Qt::StringLiterals;
    // The month is there for the invoicing form: without it, nothing of it.
    if (!tabellaDemo(u"DO11_DOCTESTATA"_s) || !tabellaDemo(u"KQ02_PEZZE"_s, u"KQ02_FATDAT"_s)
        || !tabellaDemo(u"KQ16_BROGLIACCIO"_s) || !tabellaDemo(u"KQ04_PACKINGLIST"_s, u"KQ04_DATA_B"_s))
        return;
    const MesiDemoFatture m = mesiDemoFatture();
    auto nome = [](int cliente) { return cliente == 1001 ? u"Lanificio Demo S.p.A."_s : u"Tessitura Alpina S.r.l."_s; };
    auto norma = [](int cliente) { return cliente == 1001 ? u"STD"_s : u"LUX"_s; };
    auto pezza = [&](const QString &dispo, int prog, const Amount &metri, const QDateTime &quando, int64_t lista,
                     int fattura, QDate dataFattura) {
        ++global;
        RecordValues v = {{u"KQ02_STATO"_s, u"A"_s},
                          {u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                          {u"KQ02_COD_PROG"_s, Amount(prog)},
                          {u"KQ02_NUM_PEZZA"_s, Amount(global + 100)},
                          {u"KQ02_MT_LORDI"_s, metri},
                          {u"KQ02_BONIFICO"_s, Amount(0)},
                          {u"KQ02_SCELTA"_s, Amount(1)},
                          {u"KQ02_SOSP"_s, u"S"_s},
                          {u"KQ02_DATA_LAV"_s, quando},
                          {u"KQ02_OPERATORE_KQ06"_s, u"OP1"_s},
                          {u"KQ02_MACCHINA"_s, u"TAVOLO1"_s},
                          {u"KQ02_NUMPEZCLI"_s, u"%1/%2"_s.arg(dispo.right(2)).arg(prog)},
                          {u"KQ02_NUM_PACKL_KQ04"_s, Amount(int(lista))},
                          {u"KQ02_FATNUM"_s, Amount(fattura)}};
        if (fattura > 0) {
            v.append({u"KQ02_FATDAT"_s, dataFattura});
            inserisci(tx, u"KQ39_LOGFATTURA"_s,
                      {{u"KQ39_FATNUM"_s, fattura}, {u"KQ39_MT"_s, metri}, {u"KQ39_PEZZA"_s, Amount(global + 100)},
                       {u"KQ39_data"_s, QDateTime(dataFattura, QTime(17, 0))}, {u"KQ39_operatore"_s, u"demo"_s}});
        }
        inserisci(tx, u"KQ02_PEZZE"_s, v);
    };
    auto scheda = [&](const QString &codice, const QString &stato, int cliente, const char *articolo,
                      const char *colore, const Amount &prezzo, QDate data, QDate visita, QDate evasa,
                      const Amount &caricati, const Amount &fatturati, int pezze, bool tubi) {
        RecordValues v = {{u"KQ01_STATO"_s, stato},
                          {u"KQ01_COD_NUMERO_KQ02"_s, codice},
                          {u"KQ01_DATA"_s, data},
                          {u"KQ01_CLIENTE"_s, QString::number(cliente)},
                          {u"KQ01_CLI_1"_s, QString::number(cliente)},
                          {u"KQ01_CODDES"_s, nome(cliente)},
                          {u"KQ01_NORMA"_s, norma(cliente)},
                          {u"KQ01_ARTICOLO"_s, QString::fromLatin1(articolo)},
                          {u"KQ01_COLORE"_s, QString::fromLatin1(colore)},
                          {u"KQ01_ALTEZZA"_s, u"150"_s},
                          {u"KQ01_MT_CARICO"_s, caricati},
                          {u"KQ01_PEZZETOT"_s, Amount(pezze)},
                          {u"KQ01_MT_FATTUR"_s, fatturati},
                          {u"KQ01_PREZZO"_s, prezzo},
                          {u"KQ01_SezioneIva"_s, kSezioneIvaDemo},
                          {u"KQ01_BOLLAN"_s, QString::number(200 + codice.right(2).toInt())},
                          {u"KQ01_BOLLAD"_s, data},
                          {u"KQ01_D_VISITATA"_s, visita},
                          {u"KQ01_TGROSSO"_s, tubi ? u"G"_s : QString()}};
        if (evasa.isValid())
            v.append({u"KQ01_D_EVASA"_s, evasa});
        inserisci(tx, u"KQ01_SCHEDE"_s, v);
    };

    // Invoiced: one work order per issued invoice, two pieces each.
    for (const FatturaDemo &f : fattureDemo(m)) {
        const QDate data = f.data.addDays(-25);
        const QString codice = codiceDispoDemo(data, f.dispo);
        const Amount m1 = importo(f.metri1), m2 = importo(f.metri2);
        scheda(codice, u"F"_s, f.cliente, f.articolo, "BLU", importo(f.prezzo), data, data.addDays(6), data.addDays(8),
               m1 + m2 + Amount(10), m1 + m2, 2, false);
        pezza(codice, 1, m1, QDateTime(data.addDays(5), QTime(9, 0)), 0, f.numero, f.data);
        pezza(codice, 2, m2, QDateTime(data.addDays(5), QTime(10, 0)), 0, f.numero, f.data);
    }

    // To invoice: day offsets from the first day of last month.
    const struct {
        int numero, cliente;
        const char *articolo, *colore, *prezzo;
        int giorno, visita, bolla; // bolla 0: still in stock
        bool tubi;
        const char *metri[3];
    } dispo[] = {
        {12, 1001, "RASO 120", "BLU", "0.35", 0, 4, 5, false, {"98.5", "101.0", "104.5"}},
        {13, 1001, "RASO 120", "NERO", "0.35", 3, 8, 9, false, {"87.0", "92.5", nullptr}},
        {14, 1001, "TWILL 80", "GRIGIO", "0.40", 11, 14, 0, true, {"110.0", "96.5", nullptr}},
        {15, 1002, "SATIN 90", "ROSSO", "0.42", 2, 7, 8, false, {"120.5", "118.0", "115.5"}},
        {16, 1002, "SATIN 90", "AVORIO", "0.42", 13, 17, 18, false, {"105.0", "99.5", nullptr}},
    };
    const QString annoBolle = QString::number(m.inizioMese.year());
    int numeroLista = prossimoNumeroDemo(tx, u"KQ04_PACKINGLIST"_s, u"KQ04_NUMERO"_s, u"KQ04_ANNO"_s, annoBolle);
    int numeroBolla = prossimoNumeroDemo(tx, u"KQ16_BROGLIACCIO"_s, u"KQ16_NUMERO"_s, u"KQ16_ANNO"_s, annoBolle);
    for (const auto &d : dispo) {
        const QDate data = m.inizioMese.addDays(d.giorno);
        const QDate visita = m.inizioMese.addDays(d.visita);
        const QDate consegna = d.bolla > 0 ? m.inizioMese.addDays(d.bolla) : QDate();
        const QString codice = codiceDispoDemo(data, d.numero);
        Amount totale;
        int pezze = 0;
        for (const char *mt : d.metri)
            if (mt) {
                totale += importo(mt);
                ++pezze;
            }
        scheda(codice, consegna.isValid() ? u"S"_s : u"C"_s, d.cliente, d.articolo, d.colore, importo(d.prezzo), data,
               visita, consegna, totale + Amount(5), Amount(0), pezze, d.tubi);
        int64_t lista = 0;
        if (consegna.isValid()) {
            const QString bolla = QString::number(numeroBolla++);
            inserisci(tx, u"KQ16_BROGLIACCIO"_s,
                      {{u"KQ16_NUMERO"_s, bolla}, {u"KQ16_ANNO"_s, annoBolle}, {u"KQ16_DATA"_s, consegna},
                       {u"KQ16_CAUSALE"_s, u"RESO LAVORATO"_s}, {u"KQ16_ASPETTO"_s, u"ROTOLI DI TESSUTO"_s},
                       {u"KQ16_PORTO"_s, 1}, {u"KQ16_TRASPORTO"_s, 2}, {u"KQ16_COLLI"_s, pezze},
                       {u"KQ16_DATAC"_s, consegna.toString(u"dd/MM/yyyy"_s)}, {u"KQ16_ORAC"_s, u"15:00"_s}});
            lista = inserisci(tx, u"KQ04_PACKINGLIST"_s,
                              {{u"KQ04_STATO"_s, u"A"_s}, {u"KQ04_NUMERO"_s, QString::number(numeroLista++)},
                               {u"KQ04_ANNO"_s, annoBolle}, {u"KQ04_DATA"_s, consegna},
                               {u"KQ04_DESTINATAR"_s, QString::number(d.cliente)}, {u"KQ04_DISPOSIZ"_s, codice},
                               {u"KQ04_ARTICOLO"_s, QString::fromLatin1(d.articolo)}, {u"KQ04_MT_LORDI"_s, totale},
                               {u"KQ04_COLLI"_s, Amount(pezze)}, {u"KQ04_N_BOLLA"_s, bolla},
                               {u"KQ04_ANNO_B"_s, annoBolle}, {u"KQ04_DATA_B"_s, consegna}})
                        .id.value_or(0);
        }
        int prog = 0;
        for (const char *mt : d.metri)
            if (mt) {
                ++prog;
                pezza(codice, prog, importo(mt), QDateTime(visita.addDays(-1), QTime(8 + prog, 15)), lista, 0, {});
            }
    }

    // Laboratory results of one work order of each customer, and the
    // processing lines still to invoice.
    const QString raso = codiceDispoDemo(m.inizioMese.addDays(3), 13);
    const QString satin = codiceDispoDemo(m.inizioMese.addDays(13), 16);
    inserisci(tx, u"KQ17_TABPROVE"_s,
              {{u"KQ17_COD_NUM_KQ01"_s, raso}, {u"KQ17_LAVAGGIOT1"_s, u"-2,5%"_s}, {u"KQ17_LAVAGGIOT2"_s, u"-2,1%"_s},
               {u"KQ17_STIROT1"_s, u"-1,0%"_s}});
    inserisci(tx, u"KQ17_TABPROVE"_s,
              {{u"KQ17_COD_NUM_KQ01"_s, satin}, {u"KQ17_SPRAY1"_s, u"90"_s}, {u"KQ17_SOLIDITA1"_s, u"4"_s},
               {u"KQ17_SOLIDITA2"_s, u"4/5"_s}});
    const struct {
        QString dispo;
        const char *codice, *quantita, *prezzo;
    } lavorazioni[] = {{raso, "RAMMENDO", "3", "4.50"},
                       {codiceDispoDemo(m.inizioMese.addDays(2), 15), "CAMPIONATURA", "2", "6.00"}};
    for (const auto &l : lavorazioni)
        inserisci(tx, u"KQ05_PROVE"_s,
                  {{u"KQ05_STATO"_s, u"A"_s}, {u"KQ05_CODNUMERO_KQ02"_s, l.dispo}, {u"KQ05_COD_SPROVA"_s, u"1"_s},
                   {u"KQ05_COD_APROVA"_s, QString::fromLatin1(l.codice)}, {u"KQ05_QUANTITA"_s, importo(l.quantita)},
                   {u"KQ05_PREZZO"_s, importo(l.prezzo)}, {u"KQ05_FATTURATA"_s, QString()}});
}

// In the order the invoicing form reads them: the due dates of the issued
// invoices, the packages' side, the price lists and parameters, then the
// month to invoice, its lists and notes numbered after the year's.
void demoFatturazione(Transaction &tx, const QString &, int &global)
{
    demoScadenze(tx);
    demoContabilitaOpen(tx);
    demoContabilitaGamma(tx);
    demoListini(tx);
    demoParametriFattura(tx);
    demoMeseDaFatturare(tx, global);
}

} // namespace

void registraDemoFatturazione()
{
    demo::registraRighe(demo::TurnoRighe::Fatturazione, &demoFatturazione);
}

} // namespace tz
