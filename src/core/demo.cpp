#include "demo.h"

#include "passwords.h"
#include "settings.h"

#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/filewrite.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <tuple>
#include <utility>
#include <xlsxwriter.h>

namespace tz {

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    return scriviFile(path, content);
}

// One row; columns no registered area declares are left out, so the demo
// can be made by a program that knows only some of the areas. A failure
// fails the transaction, whose commit then reports it.
RecordResult inserisci(Transaction &tx, const QString &tabella, const RecordValues &riga)
{
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    if (!t)
        return {};
    RecordValues dichiarate;
    for (const auto &colonna : riga)
        if (t->column(colonna.first))
            dichiarate.append(colonna);
    return RecordWriter(tabella).insert(tx, dichiarate);
}

// The same for an update of the rows that match `where`.
void aggiornaDemo(Transaction &tx, const QString &tabella, const RecordValues &valori, const QString &where,
                  const Params &params)
{
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    if (!t)
        return;
    RecordValues dichiarate;
    for (const auto &colonna : valori)
        if (t->column(colonna.first))
            dichiarate.append(colonna);
    if (!dichiarate.isEmpty())
        RecordWriter(tabella).update(tx, dichiarate, where, params);
}

bool tabellaDemo(const QString &tabella, const QString &colonna = {})
{
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    return t && (colonna.isEmpty() || t->column(colonna));
}

Amount importo(const char *testo)
{
    return *Amount::fromDecimalString(QString::fromLatin1(testo));
}

// The customers and a supplier in the accounting package's stand-ins. The
// name-and-address code equals the customer code, as the customer
// parameters list joins them.
void anagrafiche(Transaction &tx)
{
    const struct {
        int codice;
        int tipo; // 0 customer, 1 supplier
        const char *nome, *indirizzo, *cap, *citta, *prov, *piva, *pagamento;
    } soggetti[] = {
        {1001, 0, "Lanificio Demo S.p.A.", "Via Roma 12", "13900", "Biella", "BI", "01234560027", "RB60"},
        {1002, 0, "Tessitura Alpina S.r.l.", "Via Lecco 8", "22100", "Como", "CO", "02345670135", "BB30"},
        {1003, 0, "Confezioni Riviera S.n.c.", "Viale della Repubblica 101", "59100", "Prato", "PO", "03456780976",
         "RB60"},
        {1004, 0, "Maglificio Orobico S.r.l.", "Via Bergamo 44", "24020", "Gandino", "BG", "05678900163", "BB30"},
        {501, 1, "Filati del Nord S.p.A.", "Corso Italia 3", "20122", "Milano", "MI", "04567890153", "BB30"},
    };
    for (const auto &s : soggetti) {
        inserisci(tx, QStringLiteral("CG16_ANAGGEN"),
                  {{QStringLiteral("CG16_CODICE"), s.codice},
                   {QStringLiteral("CG16_RAGSOANAG"), QString::fromLatin1(s.nome)},
                   {QStringLiteral("CG16_INDIRIZZO"), QString::fromLatin1(s.indirizzo)},
                   {QStringLiteral("CG16_CAP"), QString::fromLatin1(s.cap)},
                   {QStringLiteral("CG16_CITTA"), QString::fromLatin1(s.citta)},
                   {QStringLiteral("CG16_PROV"), QString::fromLatin1(s.prov)},
                   {QStringLiteral("CG16_PARTIVA"), QString::fromLatin1(s.piva)},
                   {QStringLiteral("CG16_CODFISCALE"), QString::fromLatin1(s.piva)},
                   {QStringLiteral("CG16_TEL1NUM"), QStringLiteral("015 %1").arg(400000 + s.codice)}});
        inserisci(tx, QStringLiteral("CG44_CLIFOR"),
                  {{QStringLiteral("CG44_CLIFOR"), s.codice},
                   {QStringLiteral("CG44_TIPOCF"), s.tipo},
                   {QStringLiteral("CG44_DITTA_CG18"), 1},
                   {QStringLiteral("CG44_FLGATTIVO"), 1},
                   {QStringLiteral("CG44_CODICE_CG16"), s.codice},
                   {QStringLiteral("CG44_CODPAG_CG62"), QString::fromLatin1(s.pagamento)}});
    }
    for (const auto &[codice, descrizione] : {std::pair{"RB60", "Ri.Ba. 60 gg d.f. fine mese"},
                                              std::pair{"BB30", "Bonifico bancario 30 gg d.f."}})
        inserisci(tx, QStringLiteral("CG62_CONDPAGDES"),
                  {{QStringLiteral("CG62_CODPAG"), QString::fromLatin1(codice)},
                   {QStringLiteral("CG62_DESCPAG"), QString::fromLatin1(descrizione)}});
}

// Three norms, one for each way of counting allowances the station shows
// (metres, metres with the provisional points, points), the parameters of
// four customers filled as the editors would store them, and the article
// sheets of one.
void normeEParametri(Transaction &tx)
{
    const struct {
        const char *codice, *descrizione, *bonM, *bonG, *bonS, *perc2, *perc3;
        const char *critbon; // allowance criterion: "0" metres, "2" metres and points, "4" points
        const char *gruppo;  // the defect codes the station takes
    } norme[] = {{"STD", "Norma standard", "0.1", "0.2", "0.5", "3", "6", "0", "A"},
                 {"LUX", "Norma qualità alta", "0.2", "0.4", "1", "2", "4", "2", "A"},
                 {"PTI", "Norma a punti", "0", "0", "0", "20", "40", "4", "B"}};
    for (const auto &n : norme) {
        RecordValues r = {{QStringLiteral("KQ11_Codice_KQ12"), QString::fromLatin1(n.codice)},
                  {QStringLiteral("KQ11_Descrizione"), QString::fromUtf8(n.descrizione)},
                  {QStringLiteral("KQ11_BonP"), Amount(0)},
                  {QStringLiteral("KQ11_BonM"), importo(n.bonM)},
                  {QStringLiteral("KQ11_BonG"), importo(n.bonG)},
                  {QStringLiteral("KQ11_BonS"), importo(n.bonS)},
                  {QStringLiteral("KQ11_Perc2"), importo(n.perc2)},
                  {QStringLiteral("KQ11_Perc3"), importo(n.perc3)},
                  {QStringLiteral("KQ11_carte1"), QStringLiteral("1")},
                  {QStringLiteral("KQ11_st1"), QStringLiteral("1")},
                  {QStringLiteral("KQ11_flag1"), QStringLiteral("N")},
                  {QStringLiteral("KQ11_flag2"), QStringLiteral("I")},
                  {QStringLiteral("KQ11_flag3"), QStringLiteral("N")},
                  {QStringLiteral("KQ11_NoBonLin"), QStringLiteral("F")},
                  {QStringLiteral("KQ11_ArrD"), QStringLiteral("N")},
                  {QStringLiteral("KQ11_LING1"), QStringLiteral("0")},
                  {QStringLiteral("KQ11_LING2"), QStringLiteral("1")},
                  {QStringLiteral("KQ11_LING3"), QStringLiteral("0")},
                  {QStringLiteral("KQ11_conta"), Amount(0)}};
        r.append({QStringLiteral("KQ11_critbon"), QString::fromLatin1(n.critbon)});
        r.append({QStringLiteral("KQ11_GruppoDif"), QString::fromLatin1(n.gruppo)});
        const bool aPunti = QLatin1String(n.critbon) != u"0";
        // Points per defect size (P, M, G, +) where the norm counts points.
        const struct {
            const char *colonna;
            int punti;
        } punti[] = {{"KQ11_BonPp", 1}, {"KQ11_BonMp", 2}, {"KQ11_BonGp", 4}, {"KQ11_BonSp", 4}};
        for (const auto &p : punti)
            r.append({QString::fromLatin1(p.colonna), Amount(aPunti ? p.punti : 0)});
        for (const char *zero : {"KQ11_Freq2", "KQ11_Freq3", "KQ11_Dife2", "KQ11_Dife3", "KQ11_PercBonAlt",
                                 "KQ11_BonxPnt", "KQ11_BonGen", "KQ11_NoBon", "KQ11_maggiora"})
            r.append({QString::fromLatin1(zero), Amount(0)});
        // Label parts: declared metres, measured width, allowance, heading,
        // comment, grade.
        for (const char *spunta :
             {"KQ11_CFLAG1", "KQ11_CFLAG2", "KQ11_CFLAG8", "KQ11_CFLAG10", "KQ11_CFLAG12", "KQ11_CFLAG13"})
            r.append({QString::fromLatin1(spunta), true});
        // The higher norm prints the customer's label as well (second slot)
        // and tags each piece through the RFID label printer.
        if (QLatin1String(n.codice) == u"LUX") {
            r.append({QStringLiteral("KQ11_carte2"), QStringLiteral("2")});
            r.append({QStringLiteral("KQ11_PSP"), QStringLiteral("RFI")});
        }
        inserisci(tx, QStringLiteral("KQ11_NORME"), r);
    }

    // The numbering of the customers' pieces: "S" by the customer's counter,
    // "E" with cuts, "A" automatic. Two customers have the profiles the
    // station treats apart: QV6 (panel allowance) and OWZ (numbering).
    const struct {
        int cliente;
        const char *norma, *nome, *prezzo, *yard, *attcont, *profilo;
    } parametri[] = {{1001, "STD", "Lanificio Demo S.p.A.", "0.35", "M", "S", ""},
                     {1002, "LUX", "Tessitura Alpina S.r.l.", "0.42", "Y", "E", ""},
                     {1003, "PTI", "Confezioni Riviera S.n.c.", "0.38", "M", "A", "QV6"},
                     {1004, "STD", "Maglificio Orobico S.r.l.", "0.30", "M", "A", "OWZ"}};
    for (const auto &p : parametri) {
        RecordValues r = {{QStringLiteral("KQ12_CodCli_KQ01"), Amount(p.cliente)},
                  {QStringLiteral("KQ12_CodNorm_KQ11"), QString::fromLatin1(p.norma)},
                  {QStringLiteral("KQ12_NOME"), QString::fromLatin1(p.nome)},
                  {QStringLiteral("KQ12_Lingua"), QStringLiteral("0")},
                  {QStringLiteral("KQ12_Lingua2"), QStringLiteral("1")},
                  {QStringLiteral("KQ12_Lingua3"), QStringLiteral("0")},
                  {QStringLiteral("KQ12_Yard"), QString::fromLatin1(p.yard)},
                  {QStringLiteral("KQ12_ATTCONT"), QString::fromLatin1(p.attcont)},
                  {QStringLiteral("KQ12_PSP"), QString::fromLatin1(p.profilo)},
                  {QStringLiteral("KQ12_STAMPA1"), QStringLiteral("     ")},
                  {QStringLiteral("KQ12_STAMPA2"), QStringLiteral("     ")},
                  {QStringLiteral("KQ12_PREZZO"), importo(p.prezzo)},
                  {QStringLiteral("KQ12_DESCPREZZO"), QStringLiteral("prezzo standard")},
                  {QStringLiteral("KQ12_PREZZO2"), importo("0.10")},
                  {QStringLiteral("KQ12_DESCPREZZO2"), QStringLiteral("pezze sotto i 20 metri")},
                  {QStringLiteral("KQ12_CONTA"), Amount(0)},
                  {QStringLiteral("KQ12_MAXDIF"), Amount(0)}};
        for (const char *zero : {"KQ12_PREZZONETTO", "KQ12_PREZZOMAN", "KQ12_PREZZOSTA", "KQ12_PREZZORITOCCHI",
                                 "KQ12_PREZZOLAVORI"})
            r.append({QString::fromLatin1(zero), Amount(0)});
        for (int k = 1; k <= 5; ++k)
            r.append({QStringLiteral("KQ12_PL%1TP").arg(k), 0});
        inserisci(tx, QStringLiteral("KQ12_CliNorm"), r);
    }

    // Article sheets of customer 1001 with their colour folder codes.
    const char *articoli[][3] = {{"RASO120", "RASO 120", "12"}, {"TWILL80", "TWILL 80", "3A"},
                                 {"POPELINE", "POPELINE", "100"}};
    for (const auto &a : articoli)
        inserisci(tx, QStringLiteral("KQ13_ARTICOLI"),
                  {{QStringLiteral("KQ13_CODCLI"), Amount(1001)},
                   {QStringLiteral("KQ13_CODART"), QString::fromLatin1(a[0])},
                   {QStringLiteral("KQ13_DESCRIZIONE"), QString::fromLatin1(a[1])},
                   {QStringLiteral("KQ13_CCOLORE"), QString::fromLatin1(a[2])}});
}

// The defect codes the station takes, by group: the weaving and finishing
// defects of group A (norms STD and LUX) and the printing defects of group B
// (norm PTI). The operator types the three-letter code, or with
// zerirad.ini [Zerirad] Alias "A" its alias (digits, as a keypad gives
// them), followed by the size letter. A point defect ("P") lies at one
// metre; the others run along the piece and are typed at their start and
// again at their end.
void difetti(Transaction &tx)
{
    const struct {
        const char *gruppo, *codice, *alias, *descrizione, *puntiforme, *natura;
    } codici[] = {
        {"A", "BUC", "001", "Buco", "P", "T"},
        {"A", "MAC", "002", "Macchia", "P", "F"},
        {"A", "NOD", "003", "Nodo", "P", "T"},
        {"A", "FIL", "004", "Filo grosso", "P", "T"},
        {"A", "STR", "005", "Strappo", "P", "F"},
        {"A", "OLI", "006", "Macchia d'olio", "P", "T"},
        {"A", "BAR", "007", "Barratura", "C", "T"},
        {"A", "RIG", "008", "Rigatura", "C", "T"},
        {"A", "CIM", "009", "Cimosa difettosa", "C", "T"},
        {"A", "PIE", "010", "Piega", "C", "F"},
        {"A", "TON", "011", "Differenza di tono", "C", "F"},
        {"A", "SFI", "012", "Sfilatura", "C", "T"},
        {"B", "FUO", "001", "Fuori registro", "C", "S"},
        {"B", "SBA", "002", "Sbavatura di colore", "P", "S"},
        {"B", "MAC", "003", "Macchia", "P", "F"},
        {"B", "BUC", "004", "Buco", "P", "T"},
        {"B", "RIG", "005", "Rigatura di stampa", "C", "S"},
    };
    for (const auto &c : codici)
        inserisci(tx, QStringLiteral("KQ08_TABDIFETTI"),
                  {{QStringLiteral("KQ08_COD_DIF_KQ03"), QString::fromLatin1(c.gruppo) + QString::fromLatin1(c.codice)},
                   {QStringLiteral("KQ08_DESC_DIF"), QString::fromUtf8(c.descrizione)},
                   {QStringLiteral("KQ08_GrpDif"), QString::fromLatin1(c.gruppo)},
                   {QStringLiteral("KQ08_CodDif"), QString::fromLatin1(c.codice)},
                   {QStringLiteral("KQ08_ALIAS"), QString::fromLatin1(c.alias)},
                   {QStringLiteral("KQ08_PUNTIFORM"), QString::fromLatin1(c.puntiforme)},
                   {QStringLiteral("KQ08_NATURA"), QString::fromLatin1(c.natura)}});
    // The groups the codes are kept under (/GESTDIFE), and the standard
    // comments in five languages (the comment table's form).
    for (const auto &[codice, descrizione] : {std::pair{"A", "Tessitura"}, std::pair{"B", "Stampa"}})
        inserisci(tx, QStringLiteral("KQ32_GRPDIF"),
                  {{QStringLiteral("KQ32_CODICE"), QString::fromLatin1(codice)},
                   {QStringLiteral("KQ32_DESCRIZIONE"), QString::fromLatin1(descrizione)}});
    const struct {
        const char *codice, *it, *en, *fr, *de, *es;
    } commenti[] = {
        {"MAN", "Mano rigida", "Stiff hand", "Main rigide", "Steifer Griff", "Tacto rígido"},
        {"COL", "Colore fuori tolleranza", "Colour out of tolerance", "Couleur hors tolérance",
         "Farbe außer Toleranz", "Color fuera de tolerancia"},
        {"ALT", "Altezza irregolare", "Irregular width", "Laize irrégulière", "Ungleichmäßige Breite",
         "Ancho irregular"},
    };
    for (const auto &c : commenti)
        inserisci(tx, QStringLiteral("KQ15_COMMENTI"),
                  {{QStringLiteral("KQ15_CODICE"), QString::fromLatin1(c.codice)},
                   {QStringLiteral("KQ15_DESC0"), QString::fromUtf8(c.it)},
                   {QStringLiteral("KQ15_DESC1"), QString::fromUtf8(c.en)},
                   {QStringLiteral("KQ15_DESC2"), QString::fromUtf8(c.fr)},
                   {QStringLiteral("KQ15_DESC3"), QString::fromUtf8(c.de)},
                   {QStringLiteral("KQ15_DESC4"), QString::fromUtf8(c.es)}});
}

// The mail sender (tarno.ml) and signature (firma.txt), each written only
// when missing. The server is a local one: `python3 -m aiosmtpd -n -l
// 127.0.0.1:2525` shows what the demo mails.
bool impostazioniMail(const QDir &d)
{
    const QString ml = d.absoluteFilePath(QStringLiteral("tarno.ml"));
    const std::pair<QString, QString> chiavi[] = {
        {QStringLiteral("Server"), QStringLiteral("127.0.0.1:2525")},
        {QStringLiteral("Nome"), QStringLiteral("Tintoria Demo - Ufficio Qualità")},
        {QStringLiteral("Indirizzo"), QStringLiteral("qualita@tintoria-demo.test")},
    };
    for (const auto &[chiave, valore] : chiavi)
        if (LeggiIni(ml, QStringLiteral("Ml"), chiave).isEmpty() && !ScriviIni(ml, QStringLiteral("Ml"), chiave, valore))
            return false;
    const QString firma = d.absoluteFilePath(QStringLiteral("firma.txt"));
    return QFile::exists(firma) || writeFile(firma, "--\r\nTintoria Demo - Ufficio Qualit\xe0\r\n");
}

// The demo's label layouts 0, 1, 2 and 700 of QzMagaEtic.ini, and the PDF
// folder the station's label jobs go to when no printer is wanted
// (zerirad.ini [Stampa] CartellaPdf). Each key is written only when the file
// lacks it, so a layout changed by hand stays. Layout 1 is printed twice on
// its sheet (Doppia): everything it draws moves with the copy and lies
// within the Doppia twips above it. Layout 2 has the defect table and map,
// which stand at page positions, and so no copy.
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
    return img.save(file, "JPG");
}

bool logoPackingList(const QDir &d)
{
    return logoDemo(d, "logo.jpg", QColor(30, 60, 120)) && logoDemo(d, "pendraso2.jpg", QColor(30, 110, 60))
        && logoDemo(d, "tesmira.jpg", QColor(140, 30, 40));
}

bool etichetteDemo(const QDir &d)
{
    using namespace Qt::StringLiterals;
    const QString file = d.absoluteFilePath(QStringLiteral("QzMagaEtic.ini"));
    const QString logo = d.absoluteFilePath(QStringLiteral("logo.png"));
    if (!QFile::exists(logo)) {
        QImage img(64, 32, QImage::Format_RGB32);
        img.fill(QColor(30, 60, 120));
        img.setDotsPerMeterX(int(96 / 0.0254));
        img.setDotsPerMeterY(int(96 / 0.0254));
        img.save(logo, "PNG");
    }
    const QList<std::pair<int, QStringList>> layouts = {
        {0, {u"Nome=Etichetta minima"_s, u"FontName=Arial"_s, u"Label03=10B00200 00200 Tintoria Demo"_s,
             u"CampoP_XX00=200"_s, u"CampoP_YY00=600"_s, u"CampoPers00=Dispo"_s, u"CampoP_XX41=2500"_s,
             u"CampoP_YY41=600"_s, u"CampoPers41=Pezza"_s, u"CampoP_XX11=200"_s, u"CampoP_YY11=1200"_s,
             u"CampoPers11=Metri [UML]"_s, u"CampoP_XX35=2500"_s, u"CampoP_YY35=1200"_s, u"CampoPers35=Peso [UMP]"_s,
             // The manual pieces' label number.
             u"CampoP_XX67=4200"_s, u"CampoP_YY67=600"_s, u"CampoPers67=Etichetta"_s, u"TabulatorCY=200"_s,
             u"DimFontCamp=10"_s, u"DimFontLabe=7"_s}},
        {1, {u"FontName=Arial"_s, u"Label01=14B00200 00150 TINTORIA DEMO"_s, u"Label03=08 00200 00500 Etichetta pezza"_s,
             u"BoxLn01=02 00100 00100 05600 03600"_s, u"CampoP_XX00=200"_s, u"CampoP_YY00=800"_s,
             u"CampoPers00=Dispo"_s, u"CampoP_XX41=2500"_s, u"CampoP_YY41=800"_s, u"CampoPers41=Pezza"_s,
             u"CampoP_XX07=4000"_s, u"CampoP_YY07=800"_s, u"CampoPers07=Articolo"_s, u"CampoP_XX11=200"_s,
             u"CampoP_YY11=1400"_s, u"CampoPers11=Metri lordi [UML]"_s, u"CampoP_XX12=1700"_s,
             u"CampoP_YY12=1400"_s, u"CampoPers12=Metri dich."_s, u"CampoP_XX13=3200"_s, u"CampoP_YY13=1400"_s,
             u"CampoPers13=Bonifico"_s, u"CampoP_XX17=4300"_s, u"CampoP_YY17=1400"_s, u"CampoPers17=Scelta"_s,
             u"CampoP_XX28=200"_s, u"CampoP_YY28=2000"_s, u"CampoPers28=Altezza"_s, u"CampoP_XX21=1700"_s,
             u"CampoP_YY21=2000"_s, u"CampoPers21=Note"_s, u"CampoPLup21=26"_s, u"CampoPLus21=26"_s,
             u"TabulatorCY=200"_s, u"DimFontCamp=10"_s, u"DimFontLabe=7"_s, u"Doppia=3800"_s}},
        {2, {u"FontName=Arial"_s, u"Label01=14B00200 00150 TINTORIA DEMO"_s, u"Label03=08 00200 00450 Etichetta cliente"_s,
             u"Label03i=08 00200 00450 Customer label"_s, u"BoxLn01=02 00100 00100 05600 06800"_s,
             u"BoxLn02=01 00100 00700 05600 00700"_s, u"LogoA=logo.png"_s, u"LogAX=4400"_s, u"LogAY=150"_s,
             u"CampoP_XX00=200"_s, u"CampoP_YY00=800"_s, u"CampoPers00=Dispo"_s, u"CampoP_XX41=2000"_s,
             u"CampoP_YY41=800"_s, u"CampoPers41=Pezza"_s, u"CampoP_XX11=200"_s, u"CampoP_YY11=1300"_s,
             u"CampoPers11=Metri [UML]"_s, u"CampoP_XX13=2000"_s, u"CampoP_YY13=1300"_s, u"CampoPers13=Bonifico"_s,
             u"CampoP_XX17=4600"_s, u"CampoP_YY17=1300"_s, u"CampoPers17=Scelta"_s, u"CampoP_XX10=3500"_s,
             u"CampoP_YY10=800"_s, u"CampoPers10=Barcode"_s, u"NamFontCm10=Code 39"_s, u"DimFontCm10=20"_s,
             u"TabulatorCY=200"_s, u"DimFontCamp=10"_s, u"DimFontLabe=7"_s, u"StampaDif=SI"_s,
             u"StampaDifFon=Courier New"_s, u"StampaDifDim=7"_s, u"StampaDifYY=2000"_s, u"StampaDifInt=170"_s,
             u"DifDiXX=200"_s, u"DifDaXX=1700"_s, u"Dif_AXX=2500"_s, u"DifGRXX=3300"_s, u"DifBOXX=3600"_s,
             u"DifPTXX=4400"_s, u"IntDif=Difetto"_s, u"IntDifi=Defect"_s, u"IntDa=Da mt"_s, u"Int_A=A mt"_s,
             u"IntGra=T"_s, u"IntBon=Bon."_s, u"Intpnt=Pt"_s, u"DescDif=SI"_s, u"NumMaxDif=15"_s, u"LegY=4800"_s,
             u"LegX=200"_s, u"LegInt=150"_s, u"LegFon=Arial"_s, u"LegDim=7"_s, u"MappaDif=SI"_s,
             u"MappaX1=6200"_s, u"MappaY1=600"_s, u"MappaX2=7600"_s, u"MappaY2=6400"_s, u"MappaSca=80"_s,
             u"MappScMin=130"_s, u"MappaInt=60"_s, u"MappaLnP=1"_s, u"MappaLnM=2"_s, u"MappaLnG=3"_s,
             u"MappaLnEst=2"_s, u"MappaFont=Arial"_s, u"MappaFontDim=6"_s, u"MappaStGr=SI"_s, u"LungPagMap=6400"_s,
             u"SimbLav=Plumeri"_s, u"ContaDif=S"_s, u"ContaDifX=200"_s, u"ContaDifY=6300"_s}},
        {700, {u"Nome=Destinazione"_s, u"FontName=Arial"_s, u"Label03=12B00200 00200 DESTINAZIONE"_s,
               u"CampoP_XX901=200"_s, u"CampoP_YY901=700"_s, u"CampoPers901=Destinazione"_s,
               u"CampoP_XX41=200"_s, u"CampoP_YY41=1400"_s, u"CampoPers41=Pezza"_s, u"TabulatorCY=250"_s,
               u"DimFontCamp=14"_s, u"DimFontLabe=8"_s}},
    };
    // A demo made earlier printed layout 2 twice, its copy's table and map
    // over the label's: that copy goes.
    if (LeggiIni(file, QStringLiteral("Etichetta2"), QStringLiteral("Doppia")) == u"7200"
        && LeggiIni(file, QStringLiteral("Etichetta2"), QStringLiteral("StampaDif")) == u"SI"
        && !ScriviIni(file, QStringLiteral("Etichetta2"), QStringLiteral("Doppia"), QString()))
        return false;
    for (const auto &[n, keys] : layouts) {
        const QString section = QStringLiteral("Etichetta%1").arg(n);
        for (const QString &kv : keys) {
            const QString key = kv.section(u'=', 0, 0), value = kv.section(u'=', 1);
            if (LeggiIni(file, section, key).isEmpty() && !ScriviIni(file, section, key, value))
                return false;
        }
    }
    if (LeggiIni(file, QStringLiteral("Generale"), QStringLiteral("Numero")).isEmpty())
        ScriviIni(file, QStringLiteral("Generale"), QStringLiteral("Numero"), QStringLiteral("2"));
    const QString zerirad = d.absoluteFilePath(QStringLiteral("zerirad.ini"));
    if (LeggiIni(zerirad, QStringLiteral("Stampa"), QStringLiteral("CartellaPdf")).isEmpty()
        && !ScriviIni(zerirad, QStringLiteral("Stampa"), QStringLiteral("CartellaPdf"), QStringLiteral("stampe")))
        return false;
    return QDir(d.absoluteFilePath(QStringLiteral("stampe"))).exists() || d.mkpath(QStringLiteral("stampe"));
}

// Label layouts that print the defect map: 3 the map on an upright A4
// sheet with the label drawn over it, 4 the fixed map beside the label.
bool layoutMappeDifetti(const QDir &d)
{
    const QString file = d.absoluteFilePath(QStringLiteral("QzMagaEtic.ini"));
    const struct {
        const char *sezione, *chiave, *valore;
    } chiavi[] = {
        {"Etichetta3", "Nome", "Mappa difetti A4"},
        {"Etichetta3", "POrient", "V"},
        {"Etichetta3", "FontName", "Tahoma"},
        {"Etichetta3", "Mappa", "MAPPAA4"},
        {"Etichetta4", "Nome", "Mappa difetti"},
        {"Etichetta4", "POrient", "V"},
        {"Etichetta4", "FontName", "Tahoma"},
        {"Etichetta4", "Mappa", "MAPPAOK"},
    };
    for (const auto &c : chiavi) {
        const QString sezione = QString::fromLatin1(c.sezione), chiave = QString::fromLatin1(c.chiave);
        if (LeggiIni(file, sezione, chiave).isEmpty() && !ScriviIni(file, sezione, chiave, QString::fromLatin1(c.valore)))
            return false;
    }
    return true;
}

// The inspection station's settings (/TARNO), each written only when the
// file lacks it: a demo made before the station existed gets them, a value
// changed by hand stays. The metre counter is a protocol "039" unit whose
// device is the link the simulator makes in the folder (run-demo.sh /TARNO
// starts it there and writes the same keys).
bool impostazioniStazione(const QDir &d)
{
    const QString tarno = d.absoluteFilePath(QStringLiteral("TarnoZT.ini"));
    const QString zerirad = d.absoluteFilePath(QStringLiteral("zerirad.ini"));
    const QString stazione = QStringLiteral("TAVOLO1");
    QString cartella = d.absolutePath();
    if (!cartella.endsWith(u'/'))
        cartella += u'/';
    const struct {
        QString file, sezione, chiave, valore;
    } chiavi[] = {
        {tarno, QStringLiteral("Zerirad"), QStringLiteral("NomeZerirad"), stazione},
        {tarno, QStringLiteral("LettoreCM78"), QStringLiteral("NumeroPorta"), QStringLiteral("1")},
        {tarno, QStringLiteral("LettoreCM78"), QStringLiteral("ImpostazioniPorta"), QStringLiteral("9600,n,8,1")},
        {tarno, QStringLiteral("LettoreCM78"), QStringLiteral("Versione"), QStringLiteral("039")},
        {tarno, QStringLiteral("LettoreCM78"), QStringLiteral("Indirizzo"), QStringLiteral("01")},
        {tarno, QStringLiteral("LettoreCM78"), QStringLiteral("Dispositivo"), cartella + QStringLiteral("ttyLettoreCM78")},
        {tarno, QStringLiteral("Varie"), QStringLiteral("Metraggio"), QStringLiteral("100")},
        {zerirad, QStringLiteral("Varie"), QStringLiteral("pezzamin"), QStringLiteral("1")},
        {zerirad, QStringLiteral("Varie"), QStringLiteral("pezzamax"), QStringLiteral("999999")},
        {zerirad, QStringLiteral("Zerirad"), QStringLiteral("Verifica"), cartella},
        {zerirad, QStringLiteral("Zerirad"), QStringLiteral("ScadVerifica"), QStringLiteral("30")},
        {zerirad, QStringLiteral("Zerirad"), QStringLiteral("Logga"), QStringLiteral("s")},
        // Last calibration run: the day the demo was made, so no reminder for a month.
        {d.absoluteFilePath(QStringLiteral("testzerirad.ini")), stazione, QStringLiteral("data"),
         QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))},
        // Label layouts named by the norms' label slots (KQ11_carte<n>).
        {d.absoluteFilePath(QStringLiteral("QzMagaEtic.ini")), QStringLiteral("Etichetta1"), QStringLiteral("Nome"),
         QStringLiteral("Etichetta pezza")},
        {d.absoluteFilePath(QStringLiteral("QzMagaEtic.ini")), QStringLiteral("Etichetta2"), QStringLiteral("Nome"),
         QStringLiteral("Etichetta cliente")},
    };
    for (const auto &c : chiavi)
        if (LeggiIni(c.file, c.sezione, c.chiave).isEmpty() && !ScriviIni(c.file, c.sezione, c.chiave, c.valore))
            return false;
    return etichetteDemo(d) && logoPackingList(d) && impostazioniMail(d) && layoutMappeDifetti(d);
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
    };
    const Pezza pezze[] = {
        {sette, 10, 3, "B103", "41", "2", "38", "45", "19.8", "BUC", "G", "Buco a 12 m", "-3", "-4", "C-0110"},
        {sette, 11, 1, "B103", "60", "0", "60", "60", "29", "", "", "", "-1", "-1,5", "C-0111"},
        {sette, 9002, 9, "B103", "6", "0", "0", "0", "2.9", "", "", "Scarto di testa", "", "", ""},
        {seconda, 1, 1, "B901", "54.68", "0", "54.68", "54.86", "21.3", "", "", "", "-0,5", "-1", "N-2201"},
        {seconda, 2, 2, "B901", "50.29", "0.91", "49.38", "50.29", "19.6", "MAC", "M", "Stain at 20 yd", "-1", "-2",
         "N-2202"},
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
        if (*p.difetto)
            inserisci(tx, QStringLiteral("KQ03_DIFETTI"),
                      {{QStringLiteral("KQ03_STATO"), QStringLiteral("A")},
                       {QStringLiteral("KQ03_COD_NUMERO_KQ02"), p.dispo},
                       {QStringLiteral("KQ03_COD_PROG"), Amount(p.prog)},
                       {QStringLiteral("KQ03_DIFETTO_KQ08"), QString::fromLatin1(p.difetto)},
                       {QStringLiteral("KQ03_GRPDIF"), QStringLiteral("A")},
                       {QStringLiteral("KQ03_DA_METRI"), Amount(12)},
                       {QStringLiteral("KQ03_A_METRI"), Amount(12)},
                       {QStringLiteral("KQ03_CODUNI"), Amount(global + 100)},
                       {QStringLiteral("KQ03_DIMENSIONE"), QString::fromLatin1(p.dimensione)},
                       {QStringLiteral("KQ03_BONIFICO"), importo(p.bonifico)}});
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
    // Preset 1 "standard" (code 1) with generic defects and grade changes,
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
                            {QStringLiteral("KQ12_PL1F05"), true},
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
    auto lista = [&](const QString &numero) -> int64_t {
        const RecordResult r = RecordWriter(QStringLiteral("KQ04_PACKINGLIST"))
                                   .insert(tx, {{QStringLiteral("KQ04_STATO"), QStringLiteral("A")},
                                                {QStringLiteral("KQ04_NUMERO"), numero},
                                                {QStringLiteral("KQ04_ANNO"), QString::number(oggi.year())},
                                                {QStringLiteral("KQ04_DATA"), oggi.addDays(-3)},
                                                {QStringLiteral("KQ04_DESTINATAR"), QString::number(kCliente)},
                                                {QStringLiteral("KQ04_N_BOLLA"), QStringLiteral("0")},
                                                {QStringLiteral("KQ04_COLLI"), Amount(2)}});
        return r.id.value_or(0);
    };
    const int64_t definitiva = lista(QStringLiteral("1"));
    const int64_t resi = lista(QStringLiteral("RNL") + yy + QStringLiteral("00007-1"));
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

// Delivery notes, when their area is there: the packing-list customer's two
// lists ("1" and the unworked returns) stay ready for a note, their pieces
// given net weights; a part extracted from list 1 ("x1A", outside the
// yearly numbering) is on issued note 1 of the year; two carriers (one with
// the contact address the note's mailing uses), a destination and an extra
// address row for the customer with the first carrier.
void demoBolle(Transaction &tx, const QString &yy, int &global)
{
    if (!SchemaRegistry::instance().table(QStringLiteral("KQ20_VETTORI"))
        || !SchemaRegistry::instance().table(QStringLiteral("KQ04_PACKINGLIST"))->column(QStringLiteral("KQ04_POSTAZIONE")))
        return;
    constexpr int kCliente = 1005;
    const QDate oggi = QDate::currentDate();
    const QString anno = QString::number(oggi.year());
    auto lista = [&](const QString &numero, const QString &bolla) -> int64_t {
        RecordValues v{{QStringLiteral("KQ04_STATO"), QStringLiteral("A")},
                       {QStringLiteral("KQ04_NUMERO"), numero},
                       {QStringLiteral("KQ04_ANNO"), anno},
                       {QStringLiteral("KQ04_DATA"), oggi.addDays(-1)},
                       {QStringLiteral("KQ04_DESTINATAR"), QString::number(kCliente)},
                       {QStringLiteral("KQ04_N_BOLLA"), bolla},
                       {QStringLiteral("KQ04_COLLI"), Amount(2)}};
        if (bolla != QStringLiteral("0"))
            v << std::pair{QStringLiteral("KQ04_ANNO_B"), DbValue(anno)}
              << std::pair{QStringLiteral("KQ04_DATA_B"), DbValue(oggi)};
        return RecordWriter(QStringLiteral("KQ04_PACKINGLIST")).insert(tx, v).id.value_or(0);
    };
    tx.exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = ? WHERE KQ02_PESO_NETTO IS NULL AND "
                           "KQ02_NUM_PACKL_KQ04 IN (SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST "
                           "WHERE KQ04_DESTINATAR = ? AND KQ04_N_BOLLA = '0')"),
            {importo("24.5"), QString::number(kCliente)});
    const int64_t emessa = lista(QStringLiteral("x1A"), QStringLiteral("1"));
    struct Pezza {
        int dispo, prog;
        const char *peso;
        int64_t lista;
    };
    const Pezza pezze[] = {{7, 20, "30", emessa}, {7, 21, "31.5", emessa}};
    for (const Pezza &p : pezze) {
        ++global;
        inserisci(tx, QStringLiteral("KQ02_PEZZE"),
                  {{QStringLiteral("KQ02_STATO"), QStringLiteral("A")},
                   {QStringLiteral("KQ02_COD_NUMERO_KQ01"), yy + QString::number(p.dispo).rightJustified(5, u'0')},
                   {QStringLiteral("KQ02_COD_PROG"), Amount(p.prog)},
                   {QStringLiteral("KQ02_NUM_PEZZA"), Amount(global + 100)},
                   {QStringLiteral("KQ02_MT_LORDI"), Amount(50)},
                   {QStringLiteral("KQ02_BONIFICO"), Amount(0)},
                   {QStringLiteral("KQ02_SCELTA"), Amount(1)},
                   {QStringLiteral("KQ02_SOSP"), QStringLiteral("S")},
                   {QStringLiteral("KQ02_PESO_NETTO"), importo(p.peso)},
                   {QStringLiteral("KQ02_DATA_LAV"), QDateTime(oggi.addDays(-2), QTime(11, p.prog))},
                   {QStringLiteral("KQ02_OPERATORE_KQ06"), QStringLiteral("OP1")},
                   {QStringLiteral("KQ02_NUM_PACKL_KQ04"), Amount(int(p.lista))}});
    }
    inserisci(tx, QStringLiteral("KQ16_BROGLIACCIO"),
              {{QStringLiteral("KQ16_NUMERO"), QStringLiteral("1")},
               {QStringLiteral("KQ16_ANNO"), anno},
               {QStringLiteral("KQ16_DATA"), oggi},
               {QStringLiteral("KQ16_CAUSALE"), QStringLiteral("RESO LAVORATO")},
               {QStringLiteral("KQ16_ASPETTO"), QStringLiteral("ROTOLI DI TESSUTO")},
               {QStringLiteral("KQ16_PORTO"), 1},
               {QStringLiteral("KQ16_TRASPORTO"), 2},
               {QStringLiteral("KQ16_PESONETTO"), importo("61.5")},
               {QStringLiteral("KQ16_COLLI"), 2},
               {QStringLiteral("KQ16_PESOLORDO"), importo("62.3")},
               {QStringLiteral("KQ16_DESTINAZIONE"), QStringLiteral("1")},
               {QStringLiteral("KQ16_VETTORE1"), QStringLiteral("Trasporti Bianchi S.r.l.\rVia dell'Industria 4\r59100 Prato")},
               {QStringLiteral("KQ16_DATAC"), oggi.toString(QStringLiteral("dd/MM/yyyy"))},
               {QStringLiteral("KQ16_ORAC"), QStringLiteral("16:30")}});
    inserisci(tx, QStringLiteral("KQ20_VETTORI"),
              {{QStringLiteral("KQ20_CODICE"), QStringLiteral("TB")},
               {QStringLiteral("KQ20_RAGSOC"), QStringLiteral("Trasporti Bianchi S.r.l.")},
               {QStringLiteral("KQ20_INDIRIZZO1"), QStringLiteral("Via dell'Industria 4")},
               {QStringLiteral("KQ20_INDIRIZZO2"), QStringLiteral("59100 Prato")},
               {QStringLiteral("KQ20_PARTIVA"), QStringLiteral("01234560975")},
               {QStringLiteral("KQ20_ALBO"), QStringLiteral("PO/1234567/A")},
               {QStringLiteral("KQ20_CONTATTI1"), QStringLiteral("Tel. 0574 000000")},
               {QStringLiteral("KQ20_CONTATTI2"), QStringLiteral("spedizioni@trasportibianchi.example")}});
    inserisci(tx, QStringLiteral("KQ20_VETTORI"),
              {{QStringLiteral("KQ20_CODICE"), QStringLiteral("CV")},
               {QStringLiteral("KQ20_RAGSOC"), QStringLiteral("Corriere Veloce S.p.A.")},
               {QStringLiteral("KQ20_INDIRIZZO1"), QStringLiteral("Viale Europa 12")},
               {QStringLiteral("KQ20_INDIRIZZO2"), QStringLiteral("50127 Firenze")}});
    inserisci(tx, QStringLiteral("KQ37_DESTINAZIONI"),
              {{QStringLiteral("KQ37_CODICE"), Amount(1)},
               {QStringLiteral("KQ37_RagSoc"), QStringLiteral("Confezioni Arno S.r.l.")},
               {QStringLiteral("KQ37_INDIRIZZO"), QStringLiteral("Via Pratese 88")},
               {QStringLiteral("KQ37_Cap"), QStringLiteral("50145")},
               {QStringLiteral("KQ37_Citta"), QStringLiteral("Firenze")},
               {QStringLiteral("KQ37_Prov"), QStringLiteral("FI")}});
    inserisci(tx, QStringLiteral("KQ41_INDIRIZZIAGGIUNTIVI"),
              {{QStringLiteral("CORRIERE"), QStringLiteral("Trasporti Bianchi S.r.l.")},
               {QStringLiteral("CLIENTE"), QString::number(kCliente)},
               {QStringLiteral("INDIRIZZI"), QStringLiteral("magazzino@drapperiatoscana.example")}});
}

// The work-order prints, when their areas are there: beside 1005's orders
// with their lists and note, a closed order of 1001 dated today (the
// production dates of the summary spreadsheet default to today), signalled,
// so that the check of closed orders keeps its list. It is partly shipped:
// two pieces on 1001's packing list "1" of last year, on that year's
// delivery note 50 (the numbering of this year's lists and notes is not
// touched), two still in stock, as the residual stock lists them.
void demoStampe(Transaction &tx, const QString &yy, int &global)
{
    if (!tabellaDemo(QStringLiteral("KQ16_BROGLIACCIO"), QStringLiteral("KQ16_DATAC"))
        || !tabellaDemo(QStringLiteral("KQ04_PACKINGLIST"), QStringLiteral("KQ04_POSTAZIONE")))
        return;
    const QDate oggi = QDate::currentDate();
    // November of last year: never the month the invoicing proposes.
    const QDate spedizione(oggi.year() - 1, 11, 15);
    const QString annoSped = QString::number(spedizione.year());
    inserisci(tx, QStringLiteral("KQ16_BROGLIACCIO"),
              {{QStringLiteral("KQ16_NUMERO"), QStringLiteral("50")},
               {QStringLiteral("KQ16_ANNO"), annoSped},
               {QStringLiteral("KQ16_DATA"), spedizione},
               {QStringLiteral("KQ16_CAUSALE"), QStringLiteral("RESO LAVORATO")},
               {QStringLiteral("KQ16_ASPETTO"), QStringLiteral("ROTOLI DI TESSUTO")},
               {QStringLiteral("KQ16_COLLI"), 2},
               {QStringLiteral("KQ16_PESONETTO"), importo("58.0")},
               {QStringLiteral("KQ16_PESOLORDO"), importo("59.2")},
               {QStringLiteral("KQ16_DESTINAZIONE"), QStringLiteral("1")},
               {QStringLiteral("KQ16_DATAC"), spedizione.toString(QStringLiteral("dd/MM/yyyy"))},
               {QStringLiteral("KQ16_ORAC"), QStringLiteral("09:00")}});
    const int64_t lista = RecordWriter(QStringLiteral("KQ04_PACKINGLIST"))
                              .insert(tx, {{QStringLiteral("KQ04_STATO"), QStringLiteral("A")},
                                           {QStringLiteral("KQ04_NUMERO"), QStringLiteral("1")},
                                           {QStringLiteral("KQ04_ANNO"), annoSped},
                                           {QStringLiteral("KQ04_DATA"), spedizione},
                                           {QStringLiteral("KQ04_DESTINATAR"), QStringLiteral("1001")},
                                           {QStringLiteral("KQ04_N_BOLLA"), QStringLiteral("50")},
                                           {QStringLiteral("KQ04_ANNO_B"), annoSped},
                                           {QStringLiteral("KQ04_DATA_B"), spedizione},
                                           {QStringLiteral("KQ04_COLLI"), Amount(2)}})
                              .id.value_or(0);
    struct Ordine {
        int n, cliente;
        const char *ragione, *articolo, *colore, *ordine;
    };
    const Ordine ordini[] = {{31, 1001, "Lanificio Demo S.p.A.", "RASO 120", "AVORIO", "ORD-LD-0411"}};
    for (const Ordine &o : ordini) {
        const QString code = yy + QString::number(o.n).rightJustified(5, u'0');
        inserisci(tx, QStringLiteral("KQ01_SCHEDE"),
                  {{QStringLiteral("KQ01_STATO"), QStringLiteral("C")},
                   {QStringLiteral("KQ01_COD_NUMERO_KQ02"), code},
                   {QStringLiteral("KQ01_DATA"), oggi},
                   {QStringLiteral("KQ01_D_VISITATA"), oggi},
                   {QStringLiteral("KQ01_FLAG5"), QStringLiteral("V")},
                   {QStringLiteral("KQ01_DATAEVA"), oggi},
                   {QStringLiteral("KQ01_CLIENTE"), QString::number(o.cliente)},
                   {QStringLiteral("KQ01_CODDES"), QString::fromLatin1(o.ragione)},
                   {QStringLiteral("KQ01_NORMA"), QStringLiteral("STD")},
                   {QStringLiteral("KQ01_ARTICOLO"), QString::fromLatin1(o.articolo)},
                   {QStringLiteral("KQ01_COLORE"), QString::fromLatin1(o.colore)},
                   {QStringLiteral("KQ01_DISPOCLI"), QString::fromLatin1(o.ordine)},
                   {QStringLiteral("KQ01_FORNITORE"), QStringLiteral("Tessitura Alpina S.r.l.")},
                   {QStringLiteral("KQ01_DESTINA"), QStringLiteral("Confezioni Arno S.r.l.")},
                   {QStringLiteral("KQ01_BOLLAN"), QStringLiteral("318")},
                   {QStringLiteral("KQ01_MT_CARICO"), Amount(420)},
                   {QStringLiteral("KQ01_PEZZETOT"), Amount(4)}});
        for (int p = 1; p <= 4; ++p) {
            ++global;
            const bool spedita = o.cliente == 1001 && p <= 2;
            inserisci(tx, QStringLiteral("KQ02_PEZZE"),
                      {{QStringLiteral("KQ02_STATO"), QStringLiteral("A")},
                       {QStringLiteral("KQ02_COD_NUMERO_KQ01"), code},
                       {QStringLiteral("KQ02_COD_PROG"), Amount(p)},
                       {QStringLiteral("KQ02_NUM_PEZZA"), Amount(global + 100)},
                       {QStringLiteral("KQ02_MT_LORDI"), Amount(100 + p)},
                       {QStringLiteral("KQ02_BONIFICO"), importo(p == 2 ? "0.6" : "0")},
                       {QStringLiteral("KQ02_SCELTA"), Amount(p == 3 ? 2 : 1)},
                       {QStringLiteral("KQ02_SOSP"), QStringLiteral("S")},
                       {QStringLiteral("KQ02_BAGNO"), QStringLiteral("B3%1").arg(o.n)},
                       {QStringLiteral("KQ02_DATA_LAV"), QDateTime(oggi, QTime(8 + p, 15))},
                       {QStringLiteral("KQ02_OPERATORE_KQ06"), QStringLiteral("OP1")},
                       {QStringLiteral("KQ02_MACCHINA"), QStringLiteral("TAVOLO1")},
                       {QStringLiteral("KQ02_NUM_PACKL_KQ04"), Amount(spedita ? int(lista) : 0)}});
            if (p == 2 || p == 3)
                inserisci(tx, QStringLiteral("KQ03_DIFETTI"),
                          {{QStringLiteral("KQ03_STATO"), QStringLiteral("A")},
                           {QStringLiteral("KQ03_COD_NUMERO_KQ02"), code},
                           {QStringLiteral("KQ03_COD_PROG"), Amount(p)},
                           {QStringLiteral("KQ03_DIFETTO_KQ08"), QString::fromLatin1(p == 2 ? "MAC" : "BUC")},
                           {QStringLiteral("KQ03_GRPDIF"), QStringLiteral("A")},
                           {QStringLiteral("KQ03_DA_METRI"), Amount(20 * p)},
                           {QStringLiteral("KQ03_A_METRI"), Amount(20 * p)},
                           {QStringLiteral("KQ03_CODUNI"), Amount(global + 100)},
                           {QStringLiteral("KQ03_DIMENSIONE"), QStringLiteral("M")},
                           {QStringLiteral("KQ03_BONIFICO"), importo(p == 2 ? "0.6" : "0")}});
        }
    }
}

// The workbook the customer group's export writes into (XLDWK): the first
// sheet with its 21 headings in bold over a shaded row, the columns sized,
// and a second sheet of notes the export leaves alone. Written under a
// temporary name, then renamed.
bool modelloEsportazione(const QDir &d)
{
    const QString finale = d.absoluteFilePath(QStringLiteral("esportazione.xlsx"));
    if (QFile::exists(finale))
        return true;
    const QString provvisorio = finale + QStringLiteral(".tmp");
    QFile::remove(provvisorio);
    lxw_workbook *wb = workbook_new(QFile::encodeName(provvisorio).constData());
    if (!wb)
        return false;
    lxw_worksheet *dati = workbook_add_worksheet(wb, "DWK");
    lxw_worksheet *note = workbook_add_worksheet(wb, "Note");
    lxw_format *titolo = workbook_add_format(wb);
    format_set_bold(titolo);
    format_set_bg_color(titolo, 0xDDEBF7);
    format_set_border(titolo, LXW_BORDER_THIN);
    static const char *const intestazioni[21] = {
        "Data report", "PD Fabbrica", "Riga DWK", "Fornitore", "Cliente", "Articolo", "Disegno",
        "Variante", "PD Converter", "Mt Controllati", "Mt Mancanti", "Mt Scelta 1", "Mt Scelta 2", "Mt Scarto",
        "Mt 2 Tessitura", "Mt 2 Stamperia", "Mt 2 Finissaggio", "Mt Scarto Tessitura", "Mt Scarto Stamperia",
        "Mt Scarto Finissaggio", "Mt Scarto orig Arrotolatura "};
    for (int c = 0; c < 21; ++c)
        worksheet_write_string(dati, 0, lxw_col_t(c), intestazioni[c], titolo);
    worksheet_set_column(dati, 0, 8, 14, nullptr);
    worksheet_set_column(dati, 9, 20, 12, nullptr);
    worksheet_freeze_panes(dati, 1, 0);
    worksheet_write_string(note, 0, 0, "Modello dell'esportazione XLDWK: il programma riscrive solo le righe 1-1000, "
                                       "colonne 1-21, del primo foglio.", nullptr);
    if (workbook_close(wb) != LXW_NO_ERROR) {
        QFile::remove(provvisorio);
        return false;
    }
    if (!QFile::rename(provvisorio, finale)) {
        QFile::remove(provvisorio);
        return false;
    }
    return true;
}

// The templates of the dye-bath summary's copies, REPORT7.xlsx and the
// English REPORT7i.xlsx: a title and the captions beside the cells the
// summary fills (its header rows 2 to 11), the nine columns sized. Each
// written under a temporary name, then renamed; one already there stays.
bool modelliRiepilogoBagni(const QDir &d)
{
    struct Modello {
        const char *file;
        const char *titolo;
        const char *didascalie[14];
    };
    static const Modello modelli[] = {
        {"REPORT7.xlsx", "RIEPILOGO BAGNI",
         {"Data", "Consegna", "Articolo", "Disegno", "Variante", "Destinatario", "Fornitore", "Committente",
          "N.Disposiz.", "Tipo cntrl", "Dispo.C.", "Altezza utile", "Peso /mq", "Mano"}},
        {"REPORT7i.xlsx", "DYE LOT SUMMARY",
         {"Date", "Delivery", "Article", "Design", "Colour", "Consignee", "Supplier", "Principal", "Order",
          "Inspection", "Customer order", "Usable width", "Weight /sqm", "Hand"}},
    };
    // (row, column) of each caption, left of the cell the summary writes.
    static const int posti[14][2] = {{2, 7}, {3, 7}, {5, 1}, {5, 4}, {5, 7}, {7, 1}, {7, 6},
                                     {8, 6}, {9, 1}, {9, 4}, {9, 7}, {11, 1}, {11, 4}, {11, 7}};
    for (const Modello &m : modelli) {
        const QString finale = d.absoluteFilePath(QString::fromLatin1(m.file));
        if (QFile::exists(finale))
            continue;
        const QString provvisorio = finale + QStringLiteral(".tmp");
        QFile::remove(provvisorio);
        lxw_workbook *wb = workbook_new(QFile::encodeName(provvisorio).constData());
        if (!wb)
            return false;
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Riepilogo");
        lxw_format *titolo = workbook_add_format(wb);
        format_set_bold(titolo);
        format_set_font_size(titolo, 14);
        lxw_format *didascalia = workbook_add_format(wb);
        format_set_bold(didascalia);
        worksheet_write_string(ws, 0, 0, m.titolo, titolo);
        for (int i = 0; i < 14; ++i)
            worksheet_write_string(ws, lxw_row_t(posti[i][0] - 1), lxw_col_t(posti[i][1] - 1), m.didascalie[i],
                                   didascalia);
        worksheet_set_column(ws, 0, 8, 15, nullptr);
        if (workbook_close(wb) != LXW_NO_ERROR || !QFile::rename(provvisorio, finale)) {
            QFile::remove(provvisorio);
            return false;
        }
    }
    return true;
}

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

// The customers' ledger in the package and the VAT section the demo invoices.
constexpr int kMastroClientiDemo = 155;
constexpr int kContoClientiDemo = 2;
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

// Customer orders of the accounting package for the production-progress
// form: two orders of the invoicing customers, the first with two supplier
// rows on its first row and none on its second.
void demoOrdiniClienti(Transaction &tx)
{
    using namespace Qt::StringLiterals;
    if (!tabellaDemo(u"DOCT0000"_s) || !tabellaDemo(u"CLIA0000"_s, u"Capoc"_s))
        return;
    aggiornaDemo(tx, u"CLIA0000"_s, {{u"Capoc"_s, 0}}, u"Capoc IS NULL"_s, {});
    const QDate oggi = QDate::currentDate();
    for (const auto &[numero, giorni, cliente] : {std::tuple{501, 20, 1001}, std::tuple{502, 10, 1002}})
        inserisci(tx, u"DOCT0000"_s,
                  {{u"Entita"_s, 1}, {u"TipoOrdine"_s, u"OC"_s}, {u"NumOrdine"_s, numero},
                   {u"DataOrdine"_s, QDateTime(oggi.addDays(-giorni), QTime(0, 0))}, {u"CodZona"_s, u"N1"_s},
                   {u"CodAgente"_s, 3}, {u"MastroCli"_s, kMastroClientiDemo}, {u"CapocCli"_s, 0},
                   {u"ContoCli"_s, kContoClientiDemo}, {u"SottocCli"_s, cliente}});
    for (const auto &[numero, rigo, articolo, descrizione, qta, prezzo] :
         {std::tuple{501, 1, "ART-L01", "Flanella di lana", "1200", "4.5"},
          std::tuple{501, 2, "ART-L02", "Gabardine", "300", "5.1"},
          std::tuple{502, 1, "ART-C07", "Popeline di cotone", "800", "3.2"}})
        inserisci(tx, u"DOCR0000"_s,
                  {{u"Entita"_s, 1}, {u"TipoOrdine"_s, u"OC"_s}, {u"NumOrdine"_s, numero}, {u"NumRigo"_s, rigo},
                   {u"Serie"_s, u"A"_s}, {u"Articolo"_s, QString::fromLatin1(articolo)}, {u"Stato"_s, u"A"_s},
                   {u"UMRigaOrdine"_s, u"MT"_s}, {u"QtaOrdinata"_s, importo(qta)},
                   {u"Descrizione"_s, QString::fromLatin1(descrizione)}, {u"PrezzoNetto"_s, importo(prezzo)},
                   {u"PrezzoLordo"_s, importo(prezzo)}, {u"QtaEvasa"_s, Amount(0)},
                   {u"PrezzoNettoSC"_s, importo(prezzo)}});
    for (int numero : {7001, 7002})
        inserisci(tx, u"DOFT0000"_s,
                  {{u"Entita"_s, 1}, {u"TipoDocumento"_s, u"F"_s}, {u"TipoOrdine"_s, u"OF"_s}, {u"NumOrdine"_s, numero}});
    for (const auto &[numero, cliente, cat, qta, evasa, prezzo, giorni] :
         {std::tuple{7001, 501, "TIN", "800", "500", "1.9", 5}, std::tuple{7002, 501, "FIN", "400", "0", "0.8", 15},
          std::tuple{7002, 502, "TIN", "800", "800", "1.2", -2}})
        inserisci(tx, u"DOFR0000"_s,
                  {{u"Entita"_s, 1}, {u"TipoDocumento"_s, u"F"_s}, {u"TipoOrdine"_s, u"OF"_s}, {u"NumOrdine"_s, numero},
                   {u"Serie"_s, u"A"_s}, {u"Articolo"_s, u"LAV-"_s + QString::fromLatin1(cat)},
                   {u"CatMerceologica"_s, QString::fromLatin1(cat)}, {u"UMRigaOrdine"_s, u"MT"_s},
                   {u"QtaOrdinata"_s, importo(qta)}, {u"PrezzoNetto"_s, importo(prezzo)},
                   {u"QtaEvasa"_s, importo(evasa)},
                   {u"DataPrevConsegna"_s, QDateTime(oggi.addDays(giorni), QTime(0, 0))},
                   {u"DataImpegno"_s, QDateTime(oggi.addDays(giorni - 3), QTime(0, 0))},
                   {u"TipoOrdineCliente"_s, u"OC"_s}, {u"NumOrdineCliente"_s, cliente}, {u"NumRigoCliente"_s, 1}});
}

} // namespace

bool scriviDatiDemo(const QString &absConn, QString *error)
{
    const int year = QDate::currentDate().year();
    const QString yy = QString::number(year % 100).rightJustified(2, u'0');
    Transaction tx(absConn);
    for (const auto &[sezione, descrizione] : {std::pair{1, "Sezione principale"}, std::pair{2, "Conto terzi"}})
        inserisci(tx, QStringLiteral("ENTC0000"),
                  {{QStringLiteral("Entita"), 1},
                   {QStringLiteral("Anno"), year},
                   {QStringLiteral("Sezione"), sezione},
                   {QStringLiteral("DescrSezione"), QString::fromLatin1(descrizione)}});
    anagrafiche(tx);
    normeEParametri(tx);
    difetti(tx);
    // The demo operators log in at the station: OP1 with password "1234",
    // OP2 with "5678".
    for (const auto &[codice, nome, password] :
         {std::tuple{"OP1", "Operatore demo", "1234"}, std::tuple{"OP2", "Secondo operatore", "5678"}})
        inserisci(tx, QStringLiteral("KQ06_OPERATORI"),
                  {{QStringLiteral("KQ06_OPERATORE_KQ02"), QString::fromLatin1(codice)},
                   {QStringLiteral("KQ06_NOME"), QString::fromLatin1(nome)},
                   // The dispatch terminal knows them by the same code on their
                   // badge, checked against this hash.
                   {QStringLiteral("KQ06_PWD"), HashPassword(QString::fromLatin1(password))}});
    // A portal user of customer 1001 and the portal's last accesses (/GEST,
    // "WebUser"); the log is the portal's own, only read here.
    if (tabellaDemo(QStringLiteral("KQ18_WEBUSER")) && tabellaDemo(QStringLiteral("KQ22_LOG"))) {
        inserisci(tx, QStringLiteral("KQ18_WEBUSER"),
                  {{QStringLiteral("KQ18_CODCLI"), 1001},
                   {QStringLiteral("KQ18_USER"), QStringLiteral("alfa.web")},
                   {QStringLiteral("KQ18_PASSWORD"), QStringLiteral("portale1")},
                   {QStringLiteral("KQ18_DESCRIZIONE"), QStringLiteral("Ufficio qualità")},
                   {QStringLiteral("KQ18_LIVELLO"), 1},
                   {QStringLiteral("KQ18_EMAIL"), QStringLiteral("qualita@example.com")}});
        for (int giorni : {1, 3, 12, 40, 150})
            for (int cliente : giorni < 20 ? QList<int>{1001, 1002} : QList<int>{1001})
                inserisci(tx, QStringLiteral("KQ22_LOG"),
                          {{QStringLiteral("KQ22_DATA"), QDate::currentDate().addDays(-giorni)},
                           {QStringLiteral("KQ22_ORA"), QStringLiteral("09:30")},
                           {QStringLiteral("KQ22_USER_KQ08"), QStringLiteral("alfa.web")},
                           {QStringLiteral("KQ22_CODCLI"), cliente},
                           {QStringLiteral("KQ22_OGGETTO"), QStringLiteral("eTarnoZT")}});
    }
    // Open work orders ("A") load at the station: their customers have
    // parameters and their norms exist. The fourth is another customer's
    // under the other norm; the fifth and sixth belong to the customers with
    // the QV6 and OWZ profiles. The third carries a note for the station,
    // shown when it is loaded, and the first a note line (F6).
    struct Order {
        int n;
        const char *state;
        const char *article;
        const char *colour;
        int cliente = 1001;
        const char *norma = "STD";
        const char *ragione = "Lanificio Demo S.p.A.";
        const char *nota = "";
        const char *notaStazione = "";
    };
    const Order orders[] = {{1, "A", "RASO 120", "BLU", 1001, "STD", "Lanificio Demo S.p.A.", "CAMPIONE AL CLIENTE"},
                            {2, "C", "TWILL 80", "NERO"},
                            {3, "A", "POPELINE", "BIANCO", 1001, "STD", "Lanificio Demo S.p.A.", "",
                             "Tessuto delicato: controllare le cimose a ogni pezza."},
                            {4, "A", "SATIN 90", "ROSSO", 1002, "LUX", "Tessitura Alpina S.r.l."},
                            {5, "A", "JERSEY 160", "NAVY", 1003, "PTI", "Confezioni Riviera S.n.c."},
                            {6, "A", "FELPA 300", "GRIGIO", 1004, "STD", "Maglificio Orobico S.r.l."}};
    int global = 1;
    for (const Order &o : orders) {
        const QString code = yy + QString::number(o.n).rightJustified(5, u'0');
        const QDate data = QDate::currentDate().addDays(-10 + o.n);
        RecordValues scheda = {{QStringLiteral("KQ01_STATO"), QString::fromLatin1(o.state)},
                       {QStringLiteral("KQ01_COD_NUMERO_KQ02"), code},
                       {QStringLiteral("KQ01_DATA"), data},
                       {QStringLiteral("KQ01_CLIENTE"), QString::number(o.cliente)},
                       {QStringLiteral("KQ01_CODDES"), QString::fromLatin1(o.ragione)},
                       {QStringLiteral("KQ01_NORMA"), QString::fromLatin1(o.norma)},
                       {QStringLiteral("KQ01_ARTICOLO"), QString::fromLatin1(o.article)},
                       {QStringLiteral("KQ01_COLORE"), QString::fromLatin1(o.colour)},
                       {QStringLiteral("KQ01_ALTEZZA"), QStringLiteral("150")},
                       {QStringLiteral("KQ01_MT_CARICO"), Amount(300)},
                       {QStringLiteral("KQ01_PEZZETOT"), Amount(3)}};
        if (QLatin1String(o.state) == u"C")
            scheda.append({QStringLiteral("KQ01_D_VISITATA"), data.addDays(5)});
        if (*o.nota)
            scheda.append({QStringLiteral("KQ01_NOTE"), QString::fromUtf8(o.nota)});
        if (*o.notaStazione)
            scheda.append({QStringLiteral("KQ01_NOTEZERIRAD"), QString::fromUtf8(o.notaStazione)});
        inserisci(tx, QStringLiteral("KQ01_SCHEDE"), scheda);
        // The rolls the customer announced with the open work orders: the
        // station offers them as origin pieces (the "..." of a new piece).
        if (*o.state == 'A') {
            for (int r = 1; r <= 3; ++r)
                inserisci(tx, QStringLiteral("KQ21_PEZZEORIGINE"),
                          {{QStringLiteral("KQ21_DISPNUM_KQ01"), code},
                           {QStringLiteral("KQ21_NUMPEZCLI_KQ02"),
                            QStringLiteral("R%1-%2").arg(o.n).arg(r, 2, 10, QLatin1Char('0'))},
                           {QStringLiteral("KQ21_CODCLI"), QString::number(o.cliente)},
                           {QStringLiteral("KQ21_METRI"), Amount(100 + r * 10)}});
        }
        // The last two work orders are just begun: one piece each.
        const int pezze = o.n >= 5 ? 1 : 3;
        const char *gruppo = QLatin1String(o.norma) == u"PTI" ? "B" : "A";
        for (int p = 1; p <= pezze; ++p, ++global) {
            const Amount metres = Amount(95 + p * 3);
            inserisci(tx, QStringLiteral("KQ02_PEZZE"),
                      {{QStringLiteral("KQ02_STATO"), QStringLiteral("A")},
                       {QStringLiteral("KQ02_COD_NUMERO_KQ01"), code},
                       {QStringLiteral("KQ02_COD_PROG"), Amount(p)},
                       {QStringLiteral("KQ02_NUM_PEZZA"), Amount(global)},
                       {QStringLiteral("KQ02_MT_LORDI"), metres},
                       {QStringLiteral("KQ02_BONIFICO"), importo("0.3")},
                       {QStringLiteral("KQ02_SCELTA"), Amount(p == 3 ? 2 : 1)},
                       // Ended, the label not printed yet: empty text, as the end of
                       // piece stores it (a Null mark keeps a piece out of the
                       // station's reopening lists).
                       {QStringLiteral("KQ02_SOSP"), QStringLiteral("")},
                       {QStringLiteral("KQ02_DATA_LAV"), QDateTime(QDate::currentDate().addDays(-5 + o.n), QTime(9 + p, 0))},
                       {QStringLiteral("KQ02_OPERATORE_KQ06"), QStringLiteral("OP1")},
                       {QStringLiteral("KQ02_MACCHINA"), QStringLiteral("TAVOLO%1").arg(p % 2 + 1)},
                       {QStringLiteral("KQ02_NUMPEZCLI"), QStringLiteral("%1/%2").arg(o.n).arg(p)},
                       {QStringLiteral("KQ02_NUM_PACKL_KQ04"), Amount(0)}});
            inserisci(tx, QStringLiteral("KQ03_DIFETTI"),
                      {{QStringLiteral("KQ03_STATO"), QStringLiteral("A")},
                       {QStringLiteral("KQ03_COD_NUMERO_KQ02"), code},
                       {QStringLiteral("KQ03_COD_PROG"), Amount(p)},
                       {QStringLiteral("KQ03_DIFETTO_KQ08"), QStringLiteral("MAC")},
                       {QStringLiteral("KQ03_GRPDIF"), QString::fromLatin1(gruppo)},
                       {QStringLiteral("KQ03_DA_METRI"), Amount(10 * p)},
                       {QStringLiteral("KQ03_A_METRI"), Amount(10 * p)},
                       {QStringLiteral("KQ03_CODUNI"), Amount(global)},
                       {QStringLiteral("KQ03_DIMENSIONE"), QStringLiteral("M")},
                       {QStringLiteral("KQ03_BONIFICO"), importo("0.1")}});
        }
    }
    // The work-order lifecycle, when its columns are declared: two open
    // orders sent to the warehouse (/VERI), the closed one unsignalled with a
    // mail address for its documents, a dispatched one old enough for the
    // clean-up and an invoiced one.
    if (const TableDef *t = SchemaRegistry::instance().table(QStringLiteral("KQ01_SCHEDE"));
        t && t->column(QStringLiteral("KQ01_STAMP"))) {
        const RecordWriter schede(QStringLiteral("KQ01_SCHEDE"));
        const QString chiave = QStringLiteral("KQ01_COD_NUMERO_KQ02 = ?");
        const QDateTime ora = QDateTime::currentDateTime().addSecs(-3600);
        for (const auto &[n, secondi] : {std::pair{1, 0}, std::pair{3, 600}})
            schede.update(tx, {{QStringLiteral("KQ01_STAMP"), QStringLiteral("I")}, {QStringLiteral("KQ01_SALVA"), ora.addSecs(secondi)}},
                          chiave, {yy + QString::number(n).rightJustified(5, u'0')});
        if (const TableDef *p = SchemaRegistry::instance().table(QStringLiteral("KQ12_CliNorm")); p && p->column(QStringLiteral("KQ12_MAIL3")))
            RecordWriter(QStringLiteral("KQ12_CliNorm"))
                .update(tx, {{QStringLiteral("KQ12_MAIL3"), QStringLiteral("qualita@lanificiodemo.it")},
                             // its closure mail carries the predefined defect print
                             {QStringLiteral("KQ12_STAMPA1"), QStringLiteral("DIFE1")}},
                        QStringLiteral("KQ12_CodCli_KQ01 = ?"), {Amount(1001)});
        const QDate vecchia(QDate::currentDate().year() - 3, 6, 15);
        for (const auto &[numero, stato] : {std::pair{"00005", "S"}, std::pair{"00006", "F"}})
            inserisci(tx, QStringLiteral("KQ01_SCHEDE"),
                      {{QStringLiteral("KQ01_COD_NUMERO_KQ02"),
                        QString::number(vecchia.year() % 100).rightJustified(2, u'0') + QLatin1String(numero)},
                       {QStringLiteral("KQ01_STATO"), QString::fromLatin1(stato)},
                       {QStringLiteral("KQ01_DATA"), vecchia},
                       {QStringLiteral("KQ01_CLIENTE"), QStringLiteral("1001")},
                       {QStringLiteral("KQ01_CODDES"), QStringLiteral("Lanificio Demo S.p.A.")},
                       {QStringLiteral("KQ01_D_VISITATA"), vecchia.addDays(10)},
                       {QStringLiteral("KQ01_D_EVASA"), vecchia.addDays(12)}});
    }
    // A piece of the first work order left suspended halfway (progressives
    // 7000 to 7999): the work order cannot be closed until it is finished.
    {
        const QString code = yy + QStringLiteral("00001");
        inserisci(tx, QStringLiteral("KQ02_PEZZE"),
                  {{QStringLiteral("KQ02_STATO"), QStringLiteral("A")},
                   {QStringLiteral("KQ02_COD_NUMERO_KQ01"), code},
                   {QStringLiteral("KQ02_COD_PROG"), Amount(7000)},
                   {QStringLiteral("KQ02_NUM_PEZZA"), Amount(global)},
                   {QStringLiteral("KQ02_MT_LORDI"), Amount(42)},
                   {QStringLiteral("KQ02_BONIFICO"), Amount(0)},
                   {QStringLiteral("KQ02_SCELTA"), Amount(0)},
                   {QStringLiteral("KQ02_SOSP"), QStringLiteral("")},
                   {QStringLiteral("KQ02_DATA_LAV"), QDateTime(QDate::currentDate(), QTime(8, 30))},
                   {QStringLiteral("KQ02_OPERATORE_KQ06"), QStringLiteral("OP1")},
                   {QStringLiteral("KQ02_MACCHINA"), QStringLiteral("TAVOLO1")},
                   {QStringLiteral("KQ02_NUM_PACKL_KQ04"), Amount(0)}});
    }
    // A scrap piece (progressives from 9000, grade 9) of the third work
    // order, with the hole that made it scrap.
    {
        const QString code = yy + QStringLiteral("00003");
        inserisci(tx, QStringLiteral("KQ02_PEZZE"),
                  {{QStringLiteral("KQ02_STATO"), QStringLiteral("A")},
                   {QStringLiteral("KQ02_COD_NUMERO_KQ01"), code},
                   {QStringLiteral("KQ02_COD_PROG"), Amount(9000)},
                   {QStringLiteral("KQ02_NUM_PEZZA"), Amount(global + 1)},
                   {QStringLiteral("KQ02_MT_LORDI"), Amount(6)},
                   {QStringLiteral("KQ02_BONIFICO"), Amount(0)},
                   {QStringLiteral("KQ02_SCELTA"), Amount(9)},
                   {QStringLiteral("KQ02_SOSP"), QStringLiteral("")},
                   {QStringLiteral("KQ02_DATA_LAV"), QDateTime(QDate::currentDate().addDays(-1), QTime(15, 10))},
                   {QStringLiteral("KQ02_OPERATORE_KQ06"), QStringLiteral("OP2")},
                   {QStringLiteral("KQ02_MACCHINA"), QStringLiteral("TAVOLO1")},
                   {QStringLiteral("KQ02_NUM_PACKL_KQ04"), Amount(0)}});
        inserisci(tx, QStringLiteral("KQ03_DIFETTI"),
                  {{QStringLiteral("KQ03_STATO"), QStringLiteral("A")},
                   {QStringLiteral("KQ03_COD_NUMERO_KQ02"), code},
                   {QStringLiteral("KQ03_COD_PROG"), Amount(9000)},
                   {QStringLiteral("KQ03_DIFETTO_KQ08"), QStringLiteral("BUC")},
                   {QStringLiteral("KQ03_GRPDIF"), QStringLiteral("A")},
                   {QStringLiteral("KQ03_DA_METRI"), Amount(2)},
                   {QStringLiteral("KQ03_A_METRI"), Amount(2)},
                   {QStringLiteral("KQ03_CODUNI"), Amount(global + 1)},
                   {QStringLiteral("KQ03_DIMENSIONE"), QStringLiteral("G")},
                   {QStringLiteral("KQ03_BONIFICO"), Amount(0)}});
    }
    demoPackingList(tx, yy, global);
    demoBolle(tx, yy, global);
    demoStampe(tx, yy, global);
    demoScadenze(tx);
    demoContabilitaOpen(tx);
    demoOrdiniClienti(tx);
    demoContabilitaGamma(tx);
    demoListini(tx);
    demoParametriFattura(tx);
    demoMeseDaFatturare(tx, global);
    if (!tx.commit()) {
        if (error)
            *error = QStringLiteral("demo data: ") + tx.lastError();
        return false;
    }
    return true;
}

bool createDemoFolder(const QString &dir, QString *error)
{
    auto fail = [&](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    QDir d(dir);
    if (!d.exists() && !QDir().mkpath(dir))
        return fail(QStringLiteral("cannot create %1").arg(dir));
    registerCoreArea();
    const QString db = d.absoluteFilePath(QStringLiteral("tarnozt.db"));
    const QString absConn = QStringLiteral("Driver=QSQLITE;Database=") + db;
    QStringList errors;
    if (QFile::exists(findFileNoCase(dir, QStringLiteral("TarnoZT.ini")))) {
        // A demo made earlier keeps its data; its database gets what later
        // areas have declared since.
        if (QFile::exists(db) && !SchemaRegistry::instance().ensure(absConn, {}, &errors))
            return fail(errors.join(u'\n'));
        Database::closeThreadConnections();
        if (!impostazioniStazione(d))
            return fail(QStringLiteral("cannot write the station settings in %1").arg(dir));
        if (!modelloEsportazione(d))
            return fail(QStringLiteral("cannot write esportazione.xlsx in %1").arg(dir));
        if (!modelliRiepilogoBagni(d))
            return fail(QStringLiteral("cannot write REPORT7.xlsx in %1").arg(dir));
        return true;
    }

    QFile::remove(db);
    const QString conn = QStringLiteral("Driver=QSQLITE;Database=tarnozt.db");
    // The one place besides set-up that makes a new database file.
    if (!Database::createIfMissing(absConn))
        return fail(Database::lastOpenError());
    if (!SchemaRegistry::instance().ensure(absConn, {}, &errors))
        return fail(errors.join(u'\n'));
    if (!scriviDatiDemo(absConn, error))
        return false;
    Database::closeThreadConnections();

    const QByteArray tarno = "[DataBase]\r\nConnessione=" + conn.toLatin1()
                             + "\r\n\r\n[Ambiente]\r\nDitta=1\r\n\r\n[Varie]\r\nNomeDitta=Tintoria Demo\r\n"
                             // The packing lists offer the full family of print types
                             // (12 brings the standard's own variants along).
                             + "\r\n[PL]\r\nPL12=s\r\nPL15=s\r\nPL26=s\r\nPL28=s\r\nPL35=s\r\nPL40=s\r\n";
    // MailBolla shows the note form's "Invia mail", so the demo's local SMTP
    // server gets the notes too; Destina makes destination codes those of the
    // demo's own destinations register, which the issued note names.
    // Gestionale "O": the invoices go to the "Open" accounting package's
    // journal (its stand-in tables hold the invoicing customers); the
    // invoicing form's accounting parameters are those of the customers'
    // ledger rows and of VAT section 1.
    // JY offers the K packing list.
    const QByteArray zerirad = "[Varie]\r\nGestionale=O\r\nParBI=\r\nMailBolla=s\r\nDestina=s\r\nJY=JY\r\n\r\n"
                               "[Fatturazione]\r\nSezioneIva=1\r\nCausale=001\r\nMastro=155\r\nConto=00\r\n"
                               "Sottoconto=02\r\nIva=022\r\nTipoFattura=F\r\n";
    if (!writeFile(d.absoluteFilePath(QStringLiteral("zerirad.ini")), zerirad)
        || !writeFile(d.absoluteFilePath(QStringLiteral("TarnoZT.ini")), tarno) || !impostazioniStazione(d))
        return fail(QStringLiteral("cannot write the settings files in %1").arg(dir));
    if (!modelloEsportazione(d))
        return fail(QStringLiteral("cannot write esportazione.xlsx in %1").arg(dir));
    if (!modelliRiepilogoBagni(d))
        return fail(QStringLiteral("cannot write REPORT7.xlsx in %1").arg(dir));
    // The portal copies of packing lists and delivery notes go into one demo
    // folder: the keys' values start the file names (PKL2026-000001.pdf,
    // DDT2026-000001.pdf), so list 1 and note 1 do not share a name.
    if (!QDir(dir).mkpath(QStringLiteral("portale"))
        || !ScriviIni(d.absoluteFilePath(QStringLiteral("zerirad.ini")), QStringLiteral("Portale"), QStringLiteral("PKL"),
                      d.absoluteFilePath(QStringLiteral("portale/PKL")))
        || !ScriviIni(d.absoluteFilePath(QStringLiteral("zerirad.ini")), QStringLiteral("Portale"), QStringLiteral("DDT"),
                      d.absoluteFilePath(QStringLiteral("portale/DDT"))))
        return fail(QStringLiteral("cannot prepare the portal folder in %1").arg(dir));
    return true;
}

} // namespace tz
