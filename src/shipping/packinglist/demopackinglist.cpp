#include "shipping/packinglist/demopackinglist.h"

#include "core/demoparti.h"
#include "platform/db/database.h"
#include "platform/filewrite.h"
#include "platform/db/schema.h"
#include "workorders/resinonlavorati.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <tuple>

namespace tz {

namespace {

// The rows' writers every part of the demo uses.
using namespace demo;

// The mill's logo at the head of the packing lists: logo.jpg in the program
// folder, a blue mark with three fabric rolls; the two other logos the skew
// packing list offers ("Pendraso", "Tesmira"), pendraso2.jpg and
// tesmira.jpg, the same mark in green and red. Drawn without text: the demo
// is also made by a program without a display or fonts.
bool logoDemo(const QDir &d, const char *nome, const QColor &blu)
{
    const QString file = d.absoluteFilePath(QString::fromLatin1(nome));
    if (QFile::exists(file))
        return true;
    QImage img(760, 144, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 760, 144), blu);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QRect(40 + i * 140, 22, 100, 100));
        p.setBrush(blu);
        p.drawEllipse(QRect(75 + i * 140, 57, 30, 30));
    }
    p.fillRect(QRect(470, 30, 260, 16), Qt::white);
    p.fillRect(QRect(470, 64, 200, 16), Qt::white);
    p.fillRect(QRect(470, 98, 230, 16), Qt::white);
    p.end();
    return scriviImmagine(file, img, "JPG");
}

bool logoPackingList(const QDir &d)
{
    return logoDemo(d, "logo.jpg", QColor(30, 60, 120)) && logoDemo(d, "pendraso2.jpg", QColor(30, 110, 60))
        && logoDemo(d, "tesmira.jpg", QColor(140, 30, 40));
}

// Packing lists, when their area is there: a customer with print presets 1
// to 3, two open work orders of one incoming delivery note with closed free
// pieces (defects, two dye lots, a scrap piece and a returned one), a
// definitive list and a list of unworked returns.
// The definitive list "1" as the full packing-list layouts show it: work
// order 7 (Italian, metres) with dye lots B101 and B103, work order 47
// (English, yards) with dye lot B901; grades 1 to 3 and a scrap piece,
// defects, comments, stability values, a customer order and a mother piece
// per work order, commercial and declared metres, weights.
void demoListaCompleta(Transaction &tx, const QString &yy, int &global, int64_t definitiva)
{
    const QDate oggi = QDate::currentDate();
    const QString sette = yy + QStringLiteral("00007");
    const QString seconda = yy + QStringLiteral("00047");
    // The two pieces already on the list get what the other layouts show.
    for (const auto &[prog, commerciali, dichiarati, cliente] :
         {std::tuple{5, "52.5", "55", "C-0105"}, std::tuple{6, "53.5", "55", "C-0106"}})
        aggiornaDemo(tx, QStringLiteral("KQ02_PEZZE"),
                     {{QStringLiteral("KQ02_MTCOMME"), importo(commerciali)},
                      {QStringLiteral("KQ02_MT_DICHIAR"), importo(dichiarati)},
                      {QStringLiteral("KQ02_NUMPEZCLI"), QString::fromLatin1(cliente)},
                      {QStringLiteral("KQ02_TEST1"), QStringLiteral("-1,5")},
                      {QStringLiteral("KQ02_TEST2"), QStringLiteral("-2")},
                      {QStringLiteral("KQ02_PESO_NETTO"), importo("24.5")},
                      {QStringLiteral("KQ02_PESOMTQ"), Amount(240)},
                      {QStringLiteral("KQ02_PESOMTL"), Amount(355)}},
                     QStringLiteral("KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"), {sette, Amount(prog)});
    struct Pezza {
        const QString dispo;
        int prog, scelta;
        const char *bagno, *lordi, *bonifico, *commerciali, *dichiarati, *peso, *difetto, *dimensione, *commento,
            *steam, *lavaggio, *cliente;
        int difetti = 1; // how many of `difetto`, from 12 m every 6 m: the grade the norm gives follows
    };
    const Pezza pezze[] = {
        {sette, 10, 3, "B103", "41", "2", "38", "45", "19.8", "BUC", "G", "Buco a 12 m", "-3", "-4", "C-0110", 4},
        {sette, 11, 1, "B103", "60", "0", "60", "60", "29", "", "", "", "-1", "-1,5", "C-0111"},
        {sette, 9002, 9, "B103", "6", "0", "0", "0", "2.9", "", "", "Scarto di testa", "", "", ""},
        {seconda, 1, 1, "B901", "54.68", "0", "54.68", "54.86", "21.3", "", "", "", "-0,5", "-1", "N-2201"},
        {seconda, 2, 2, "B901", "50.29", "0.91", "49.38", "50.29", "19.6", "MAC", "M", "Stain at 20 yd", "-1", "-2",
         "N-2202", 2},
    };
    for (const Pezza &p : pezze) {
        ++global;
        inserisci(tx, QStringLiteral("KQ02_PEZZE"),
                  {{QStringLiteral("KQ02_STATO"), QStringLiteral("A")},
                   {QStringLiteral("KQ02_COD_NUMERO_KQ01"), p.dispo},
                   {QStringLiteral("KQ02_COD_PROG"), Amount(p.prog)},
                   {QStringLiteral("KQ02_NUM_PEZZA"), Amount(global + 100)},
                   {QStringLiteral("KQ02_MT_LORDI"), importo(p.lordi)},
                   {QStringLiteral("KQ02_MT_DICHIAR"), importo(p.dichiarati)},
                   {QStringLiteral("KQ02_BONIFICO"), importo(p.bonifico)},
                   {QStringLiteral("KQ02_MTCOMME"), importo(p.commerciali)},
                   {QStringLiteral("KQ02_PERCBON"), Amount(p.scelta == 2 ? 6 : 1)},
                   {QStringLiteral("KQ02_SCELTA"), Amount(p.scelta)},
                   {QStringLiteral("KQ02_SOSP"), QStringLiteral("S")},
                   {QStringLiteral("KQ02_BAGNO"), QString::fromLatin1(p.bagno)},
                   {QStringLiteral("KQ02_NUMDIFM"), Amount(QLatin1StringView(p.dimensione) == QLatin1StringView("M") ? 1 : 0)},
                   {QStringLiteral("KQ02_NUMDIFG"), Amount(QLatin1StringView(p.dimensione) == QLatin1StringView("G") ? 1 : 0)},
                   {QStringLiteral("KQ02_N_DIFETTI"), Amount(*p.difetto ? 1 : 0)},
                   {QStringLiteral("KQ02_COMMENTO"), QString::fromUtf8(p.commento)},
                   {QStringLiteral("KQ02_TEST1"), QString::fromLatin1(p.steam)},
                   {QStringLiteral("KQ02_TEST2"), QString::fromLatin1(p.lavaggio)},
                   {QStringLiteral("KQ02_NUMPEZCLI"), QString::fromLatin1(p.cliente)},
                   {QStringLiteral("KQ02_PESO_NETTO"), importo(p.peso)},
                   {QStringLiteral("KQ02_PESOMTQ"), Amount(p.dispo == seconda ? 125 : 240)},
                   {QStringLiteral("KQ02_PESOMTL"), Amount(p.dispo == seconda ? 180 : 355)},
                   {QStringLiteral("KQ02_DATA_LAV"), QDateTime(oggi.addDays(p.dispo == seconda ? -1 : -2), QTime(14, p.prog % 60))},
                   {QStringLiteral("KQ02_OPERATORE_KQ06"), QStringLiteral("OP1")},
                   {QStringLiteral("KQ02_NUM_PACKL_KQ04"), Amount(int(definitiva))}});
        for (int k = 0; *p.difetto && k < p.difetti; ++k)
            inserisci(tx, QStringLiteral("KQ03_DIFETTI"),
                      {{QStringLiteral("KQ03_STATO"), QStringLiteral("A")},
                       {QStringLiteral("KQ03_COD_NUMERO_KQ02"), p.dispo},
                       {QStringLiteral("KQ03_COD_PROG"), Amount(p.prog)},
                       {QStringLiteral("KQ03_DIFETTO_KQ08"), QString::fromLatin1(p.difetto)},
                       {QStringLiteral("KQ03_GRPDIF"), QStringLiteral("A")},
                       {QStringLiteral("KQ03_DA_METRI"), Amount(12 + 6 * k)},
                       {QStringLiteral("KQ03_A_METRI"), Amount(12 + 6 * k)},
                       {QStringLiteral("KQ03_CODUNI"), Amount(global + 100)},
                       {QStringLiteral("KQ03_DIMENSIONE"), QString::fromLatin1(p.dimensione)},
                       {QStringLiteral("KQ03_BONIFICO"), importo(k == 0 ? p.bonifico : "0")}});
    }
}

void demoPackingList(Transaction &tx, const QString &yy, int &global)
{
    const TableDef *pl = SchemaRegistry::instance().table(QStringLiteral("KQ04_PACKINGLIST"));
    if (!pl || !pl->column(QStringLiteral("KQ04_POSTAZIONE")))
        return;
    constexpr int kCliente = 1005;
    inserisci(tx, QStringLiteral("CG16_ANAGGEN"),
              {{QStringLiteral("CG16_CODICE"), kCliente},
               {QStringLiteral("CG16_RAGSOANAG"), QStringLiteral("Drapperia Toscana S.p.A.")},
               {QStringLiteral("CG16_INDIRIZZO"), QStringLiteral("Via Pistoiese 210")},
               {QStringLiteral("CG16_CAP"), QStringLiteral("59100")},
               {QStringLiteral("CG16_CITTA"), QStringLiteral("Prato")},
               {QStringLiteral("CG16_PROV"), QStringLiteral("PO")}});
    inserisci(tx, QStringLiteral("CG44_CLIFOR"),
              {{QStringLiteral("CG44_CLIFOR"), kCliente},
               {QStringLiteral("CG44_TIPOCF"), 0},
               {QStringLiteral("CG44_DITTA_CG18"), 1},
               {QStringLiteral("CG44_FLGATTIVO"), 1},
               {QStringLiteral("CG44_CODICE_CG16"), kCliente},
               {QStringLiteral("CG44_CODPAG_CG62"), QStringLiteral("RB60")}});
    // Preset 1 "standard" (code 1) with grade changes (not "considera dif.
    // gen.": the demo's pieces store as their general count the total of
    // their sized defects, which that box would add a second time),
    // preset 2 a code no print type answers to (the copy "B" keeps the type
    // in force), preset 3 the standard again with the destination shown.
    RecordValues cliente = {{QStringLiteral("KQ12_CodCli_KQ01"), Amount(kCliente)},
                            {QStringLiteral("KQ12_CodNorm_KQ11"), QStringLiteral("STD")},
                            {QStringLiteral("KQ12_NOME"), QStringLiteral("Drapperia Toscana S.p.A.")},
                            {QStringLiteral("KQ12_Lingua"), QStringLiteral("0")},
                            {QStringLiteral("KQ12_Lingua2"), QStringLiteral("0")},
                            {QStringLiteral("KQ12_Lingua3"), QStringLiteral("0")},
                            {QStringLiteral("KQ12_Yard"), QStringLiteral("M")},
                            {QStringLiteral("KQ12_MAXDIF"), Amount(5)},
                            {QStringLiteral("KQ12_NOTEOPPL"), QStringLiteral("Imballare in rotoli da 50 m al massimo.")},
                            {QStringLiteral("KQ12_PL1TP"), 1},
                            {QStringLiteral("KQ12_PL2TP"), 41},
                            {QStringLiteral("KQ12_PL3TP"), 1},
                            {QStringLiteral("KQ12_PL4TP"), 0},
                            {QStringLiteral("KQ12_PL5TP"), 0},
                            {QStringLiteral("KQ12_PL1F08"), true},
                            {QStringLiteral("KQ12_PL2F01"), true},
                            {QStringLiteral("KQ12_PL3F06"), true},
                            {QStringLiteral("KQ12_PL3F10"), true}};
    inserisci(tx, QStringLiteral("KQ12_CliNorm"), cliente);
    const QDate oggi = QDate::currentDate();
    // Work order 47 is the second one of the definitive list 1: English, in
    // yards (its pieces come with the list's, below).
    struct Ordine {
        int n, giorni;
        const char *stato, *articolo, *colore, *carico, *bolla, *ordine, *madre, *lingua2, *unita, *note;
    };
    const Ordine ordini[] = {
        {7, -8, "C", "GABARDINE 240", "ANTRACITE", "600", "55", "PO-4470", "700122", "0", "M", ""},
        {8, -8, "A", "FLANELLA 280", "ANTRACITE", "600", "55", "", "", "", "", ""},
        {47, -6, "C", "POPELINE 120", "NAVY", "200", "56", "PO-4471", "700123", "1", "Y", "Rolls wrapped in polythene."},
    };
    auto testo = [](const char *t) { return *t ? DbValue(QString::fromUtf8(t)) : DbValue(); };
    for (const Ordine &o : ordini)
        inserisci(tx, QStringLiteral("KQ01_SCHEDE"),
                  {{QStringLiteral("KQ01_STATO"), QString::fromLatin1(o.stato)},
                   {QStringLiteral("KQ01_COD_NUMERO_KQ02"), yy + QString::number(o.n).rightJustified(5, u'0')},
                   {QStringLiteral("KQ01_DATA"), oggi.addDays(o.giorni)},
                   {QStringLiteral("KQ01_CLIENTE"), QString::number(kCliente)},
                   {QStringLiteral("KQ01_CODDES"), QStringLiteral("Drapperia Toscana S.p.A.")},
                   {QStringLiteral("KQ01_NORMA"), QStringLiteral("STD")},
                   {QStringLiteral("KQ01_ARTICOLO"), QString::fromLatin1(o.articolo)},
                   {QStringLiteral("KQ01_COLORE"), QString::fromLatin1(o.colore)},
                   {QStringLiteral("KQ01_MT_CARICO"), importo(o.carico)},
                   {QStringLiteral("KQ01_PEZZECON"), Amount(0)},
                   {QStringLiteral("KQ01_MT_FATTUR"), Amount(0)},
                   {QStringLiteral("KQ01_BOLLAN"), QString::fromLatin1(o.bolla)},
                   {QStringLiteral("KQ01_BOLLAD"), oggi.addDays(o.giorni - 4)},
                   {QStringLiteral("KQ01_ORDINE"), testo(o.ordine)},
                   {QStringLiteral("KQ01_DISPOCLI"), testo(o.madre)},
                   {QStringLiteral("KQ01_LINGUA2"), testo(o.lingua2)},
                   {QStringLiteral("KQ01_FLAG2"), testo(o.unita)},
                   {QStringLiteral("KQ01_NOTEPL"), testo(o.note)}});
    // The lists are of this year and dated within it, three days back but
    // not before New Year's Day: the portal copy is named after the date.
    const QDate dataLista = std::max(oggi.addDays(-3), QDate(oggi.year(), 1, 1));
    auto lista = [&](const QString &numero) -> int64_t {
        const RecordResult r = RecordWriter(QStringLiteral("KQ04_PACKINGLIST"))
                                   .insert(tx, {{QStringLiteral("KQ04_STATO"), QStringLiteral("A")},
                                                {QStringLiteral("KQ04_NUMERO"), numero},
                                                {QStringLiteral("KQ04_ANNO"), QString::number(oggi.year())},
                                                {QStringLiteral("KQ04_DATA"), dataLista},
                                                {QStringLiteral("KQ04_DESTINATAR"), QString::number(kCliente)},
                                                {QStringLiteral("KQ04_N_BOLLA"), QStringLiteral("0")},
                                                {QStringLiteral("KQ04_COLLI"), Amount(2)}});
        return r.id.value_or(0);
    };
    const int64_t definitiva = lista(QStringLiteral("1"));
    // The return of unworked metres 8002 travels on its own list, named as
    // the return's registration names it (and its deletion finds it).
    const int64_t resi = lista(nomeListaReso(yy + QStringLiteral("00007"), 8002));
    struct Pezza {
        int dispo, prog;
        const char *sosp, *bagno, *difetto;
        int scelta;
        int64_t lista;
    };
    const Pezza pezze[] = {
        {7, 1, "S", "B101", "MAC", 1, 0},    {7, 2, "S", "B101", "BUC", 2, 0},     {7, 3, "S", "B102", "", 1, 0},
        {7, 4, "S", "B102", "NOD", 1, 0},    {7, 9001, "", "B102", "STR", 9, 0},   {7, 8001, "S", "", "", 1, 0},
        {7, 5, "S", "B101", "", 1, definitiva}, {7, 6, "S", "B101", "", 1, definitiva},
        {7, 8002, "S", "", "", 1, resi},     {8, 1, "S", "B201", "FIL", 1, 0},     {8, 2, "S", "B201", "", 2, 0},
        {8, 3, "", "B202", "", 1, 0},
    };
    for (const Pezza &p : pezze) {
        const QString code = yy + QString::number(p.dispo).rightJustified(5, u'0');
        ++global;
        inserisci(tx, QStringLiteral("KQ02_PEZZE"),
                  {{QStringLiteral("KQ02_STATO"), QStringLiteral("A")},
                   {QStringLiteral("KQ02_COD_NUMERO_KQ01"), code},
                   {QStringLiteral("KQ02_COD_PROG"), Amount(p.prog)},
                   {QStringLiteral("KQ02_NUM_PEZZA"), Amount(global + 100)},
                   {QStringLiteral("KQ02_MT_LORDI"), Amount(p.prog >= 9000 ? 7 : 48 + p.prog % 1000)},
                   {QStringLiteral("KQ02_BONIFICO"), importo(*p.difetto ? "0.5" : "0")},
                   {QStringLiteral("KQ02_PERCBON"), Amount(p.scelta == 2 ? 6 : 1)},
                   {QStringLiteral("KQ02_SCELTA"), Amount(p.scelta)},
                   {QStringLiteral("KQ02_SOSP"), QString::fromLatin1(p.sosp)},
                   {QStringLiteral("KQ02_BAGNO"), QString::fromLatin1(p.bagno)},
                   {QStringLiteral("KQ02_DATA_LAV"), QDateTime(oggi.addDays(-2), QTime(10, p.prog % 60))},
                   {QStringLiteral("KQ02_OPERATORE_KQ06"), QStringLiteral("OP1")},
                   {QStringLiteral("KQ02_NUM_PACKL_KQ04"), Amount(int(p.lista))}});
        if (*p.difetto)
            inserisci(tx, QStringLiteral("KQ03_DIFETTI"),
                      {{QStringLiteral("KQ03_STATO"), QStringLiteral("A")},
                       {QStringLiteral("KQ03_COD_NUMERO_KQ02"), code},
                       {QStringLiteral("KQ03_COD_PROG"), Amount(p.prog)},
                       {QStringLiteral("KQ03_DIFETTO_KQ08"), QString::fromLatin1(p.difetto)},
                       {QStringLiteral("KQ03_GRPDIF"), QStringLiteral("A")},
                       {QStringLiteral("KQ03_DA_METRI"), Amount(12)},
                       {QStringLiteral("KQ03_A_METRI"), Amount(12)},
                       {QStringLiteral("KQ03_CODUNI"), Amount(global + 100)},
                       {QStringLiteral("KQ03_DIMENSIONE"), QStringLiteral("M")},
                       {QStringLiteral("KQ03_BONIFICO"), importo("0.5")}});
    }
    demoListaCompleta(tx, yy, global, definitiva);
}

} // namespace

void registraDemoPackingList()
{
    demo::registraRighe(demo::TurnoRighe::PackingList, &demoPackingList);
    demo::registraFile(demo::TurnoFile::LogoPackingList, &logoPackingList, QStringLiteral("the packing lists' logos"));
}

} // namespace tz
