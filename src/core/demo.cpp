#include "demo.h"

#include "convert.h"
#include "demoparti.h"
#include "demostazione.h"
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
#include <tuple>
#include <utility>
#include <xlsxwriter.h>

namespace tz {

namespace {

// The rows' writers every part of the demo uses.
using namespace demo;

bool writeFile(const QString &path, const QByteArray &content)
{
    return scriviFile(path, content);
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
    // The grade of a piece (no grade criterion: by allowance) is the worst
    // of three bands: the allowance as a percentage of the metres (Perc),
    // the defects per 100 metres (Freq) and the defects of the piece (Dife),
    // each grade 2 from its first threshold, grade 3 from its second. A
    // mill's figures: a few defects per 100 metres pass as first grade.
    const struct {
        const char *codice, *descrizione, *bonM, *bonG, *bonS, *perc2, *perc3;
        const char *critbon; // allowance criterion: "0" metres, "2" metres and points, "4" points
        const char *gruppo;  // the defect codes the station takes
        int freq2, freq3, dife2, dife3;
    } norme[] = {{"STD", "Norma standard", "0.1", "0.2", "0.5", "3", "6", "0", "A", 3, 6, 4, 6},
                 {"LUX", "Norma qualità alta", "0.2", "0.4", "1", "2", "4", "2", "A", 3, 5, 5, 8},
                 {"PTI", "Norma a punti", "0", "0", "0", "20", "40", "4", "B", 3, 6, 4, 6}};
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
        r.append({QStringLiteral("KQ11_Freq2"), Amount(n.freq2)});
        r.append({QStringLiteral("KQ11_Freq3"), Amount(n.freq3)});
        r.append({QStringLiteral("KQ11_Dife2"), Amount(n.dife2)});
        r.append({QStringLiteral("KQ11_Dife3"), Amount(n.dife3)});
        for (const char *zero : {"KQ11_PercBonAlt", "KQ11_BonxPnt", "KQ11_BonGen", "KQ11_NoBon", "KQ11_maggiora"})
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
// them), followed by the size letter. A point defect ("P", "Puntiforme" on
// the defect table's form) lies at one metre; the linear ones ("L",
// "Lineare") run along the piece and are typed at their start and again at
// their end.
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
        {"A", "BAR", "007", "Barratura", "L", "T"},
        {"A", "RIG", "008", "Rigatura", "L", "T"},
        {"A", "CIM", "009", "Cimosa difettosa", "L", "T"},
        {"A", "PIE", "010", "Piega", "L", "F"},
        {"A", "TON", "011", "Differenza di tono", "L", "F"},
        {"A", "SFI", "012", "Sfilatura", "L", "T"},
        {"B", "FUO", "001", "Fuori registro", "L", "S"},
        {"B", "SBA", "002", "Sbavatura di colore", "P", "S"},
        {"B", "MAC", "003", "Macchia", "P", "F"},
        {"B", "BUC", "004", "Buco", "P", "T"},
        {"B", "RIG", "005", "Rigatura di stampa", "L", "S"},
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

// The station's settings, those of the registered areas (the label
// layouts...), then the mail's, each key written only when missing. False
// with what could not be written.
bool impostazioniDemo(const QDir &d, QString *cosa)
{
    if (!impostazioniStazioneDemo(d)) {
        *cosa = QStringLiteral("the station settings");
        return false;
    }
    if (!demo::scriviFileRegistrati(d, cosa))
        return false;
    if (impostazioniMail(d))
        return true;
    *cosa = QStringLiteral("the mail settings");
    return false;
}

// The workbook the customer group's export writes into (XLDWK): the first
// sheet with its 21 headings in bold over a shaded row, the columns sized,
// and a second sheet of notes the export leaves alone.
bool modelloEsportazione(const QDir &d)
{
    const QString finale = d.absoluteFilePath(QStringLiteral("esportazione.xlsx"));
    if (QFile::exists(finale))
        return true;
    return scriviDaProvvisorio(finale, [](const QString &provvisorio) {
        // Not through ScritturaFile: libxlsxwriter writes only under a name; the
        // scratch file of scriviDaProvvisorio, which the house writer copies.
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
        return workbook_close(wb) == LXW_NO_ERROR;
    });
}

// The templates of the dye-bath summary's copies, REPORT7.xlsx and the
// English REPORT7i.xlsx: a title and the captions beside the cells the
// summary fills (its header rows 2 to 11), the nine columns sized; one
// already there stays.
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
        const bool scritto = scriviDaProvvisorio(finale, [&m](const QString &provvisorio) {
            // Not through ScritturaFile: libxlsxwriter writes only under a name;
            // the scratch file of scriviDaProvvisorio, which the house writer copies.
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
            return workbook_close(wb) == LXW_NO_ERROR;
        });
        if (!scritto)
            return false;
    }
    return true;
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
                       {QStringLiteral("KQ02_DATA_LAV"), QDateTime(QDate::currentDate().addDays(-7 + o.n), QTime(9 + p, 0))},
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
                   {QStringLiteral("KQ02_DATA_LAV"), QDateTime(QDate::currentDate().addDays(-1), QTime(8, 30))},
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
    // The registered areas' rows: packing lists, delivery notes, invoicing...
    demo::scriviRigheRegistrate(tx, yy, global);
    if (!tx.commit()) {
        if (error)
            *error = QStringLiteral("demo data: ") + tx.lastError();
        return false;
    }
    return true;
}

QString connessioneDemo(const QString &dir, const QString &connessione)
{
    if (!connessione.isEmpty())
        return connessione;
    return QStringLiteral("Driver=QSQLITE;Database=") + QDir(dir).absoluteFilePath(QStringLiteral("tarnozt.db"));
}

bool createDemoFolder(const QString &dir, QString *error, const QString &connessione, bool *fattaOra)
{
    if (fattaOra)
        *fattaOra = false;
    auto fail = [&](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    QDir d(dir);
    if (!d.exists() && !QDir().mkpath(dir))
        return fail(QStringLiteral("cannot create %1").arg(dir));
    registerCoreArea();
    const bool server = !connessione.isEmpty();
    const QString db = d.absoluteFilePath(QStringLiteral("tarnozt.db"));
    const QString absConn = connessioneDemo(dir, connessione);
    QStringList errors;
    QString cosa;
    if (QFile::exists(findFileNoCase(dir, QStringLiteral("TarnoZT.ini")))) {
        // A demo made earlier keeps its data; its database gets what later
        // areas have declared since.
        if ((server || QFile::exists(db)) && !SchemaRegistry::instance().ensure(absConn, {}, &errors))
            return fail(errors.join(u'\n'));
        Database::closeThreadConnections();
        if (!impostazioniDemo(d, &cosa))
            return fail(QStringLiteral("cannot write %1 in %2").arg(cosa, dir));
        if (!modelloEsportazione(d))
            return fail(QStringLiteral("cannot write esportazione.xlsx in %1").arg(dir));
        if (!modelliRiepilogoBagni(d))
            return fail(QStringLiteral("cannot write REPORT7.xlsx in %1").arg(dir));
        return true;
    }

    // The folder's own database is named relative to it, so the folder can
    // move; a server's is named as given.
    const QString conn = server ? connessione : QStringLiteral("Driver=QSQLITE;Database=tarnozt.db");
    if (server) {
        if (!Database::shared(absConn).isOpen())
            return fail(QStringLiteral("impossibile aprire il database (%1)").arg(Database::lastOpenError()));
    } else {
        QFile::remove(db);
        // The one place besides set-up that makes a new database file.
        if (!Database::createIfMissing(absConn))
            return fail(Database::lastOpenError());
    }
    if (!SchemaRegistry::instance().ensure(absConn, {}, &errors))
        return fail(errors.join(u'\n'));
    if (server) {
        // The demo's rows never go over a mill's data: its keys would clash
        // with them, or worse, sit among them.
        Query q(absConn);
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM KQ01_SCHEDE")) || !q.next())
            return fail(q.lastError());
        if (NullInValuta(q.value(0)) > Amount(0))
            return fail(QStringLiteral("il database indicato contiene già delle disposizioni: serve un database vuoto"));
    }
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
        || !writeFile(d.absoluteFilePath(QStringLiteral("TarnoZT.ini")), tarno))
        return fail(QStringLiteral("cannot write the settings files in %1").arg(dir));
    if (!impostazioniDemo(d, &cosa))
        return fail(QStringLiteral("cannot write %1 in %2").arg(cosa, dir));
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
    if (fattaOra)
        *fattaOra = true;
    return true;
}

} // namespace tz
