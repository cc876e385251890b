/*
 * Builds the picking list in the constructor as nested groups, from the customer side down to the
 * storage place, and leaves to format handlers what no single column can give. While the list
 * prints, the destination head fills its barcode, each request line has its piece references
 * spelled out, and the order footer decodes the carrier and shortens the notes. The look-ups share
 * one helper that turns a failed read into an exception, so the list never prints with a name
 * silently left out. Handlers find their controls by name text, so a control renamed in the
 * constructor must be renamed in its handler too.
 */
#include "actordclilistaprelievo.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "shipping/prelievo/richiesteprelievo.h"
#include "platform/regional.h"

#include <QLocale>
#include <stdexcept>

namespace tz::magazzino {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// Shared by the controls of the list; the helper lambdas of the constructor assign one of them to
// each control they make, and a caller that wants another size or weight overrides it afterwards.
const FontSpec kLpFont{u"Arial"_s, 8};
const FontSpec kLpFontBold{u"Arial"_s, 8, true};
const QString kLpMarcaDestinazione = u"<CUSTOMER@DES"_s;

// A look-up of the list: its text, or the print stops.
QString lpCerca(const QString &sql, const Params &params, const QString &connessione, const QString &cosa)
{
    // An empty optional means that the read itself failed, which is different from a read that
    // found nothing: that one comes back as a value and ends as empty text. `cosa` completes the
    // Italian message, so callers pass it with its preposition, as in "del vettore 12".
    const std::optional<DbValue> v = RitornoChecked(sql, params, connessione);
    if (!v)
        throw std::runtime_error(("Lettura " + cosa + " non riuscita").toStdString());
    return NullInTesto(*v);
}

} // namespace

actOrdCliListaPrelievo::actOrdCliListaPrelievo()
{
    // The four margins are equal. The rules and the rightmost column both end at 10766 twips from
    // the left margin, so wider margins would also need narrower columns.
    caption = u"Lista di Prelievo"_s;
    page.leftMargin = 570;
    page.rightMargin = 570;
    page.topMargin = 570;
    page.bottomMargin = 570;

    // Both helpers return a reference to the control they have just added, so a caller can still
    // change its font or alignment in the same statement.
    const auto etichetta = [](Section &s, const QString &nome, const TwRect &r, const QString &testo,
                              bool grassetto = false) -> Label & {
        Label &l = s.addLabel(nome, r, testo);
        l.font = grassetto ? kLpFontBold : kLpFont;
        return l;
    };
    // An empty `dato` makes a field bound to no column: it shows only what a handler or a page
    // summary puts into it.
    const auto campo = [](Section &s, const QString &nome, const TwRect &r, const QString &dato,
                          const QString &formato = {}) -> Field & {
        Field &f = s.addField(nome, r, dato, formato);
        f.font = kLpFont;
        return f;
    };

    addSection(SectionKind::PageHeader, u"PageHeader"_s, 0);
    // The groups nest in the order in which they are added: SottocCli, LuogoDestinazioneMerce,
    // NumOrdine, Dislocazione. Changing the order of these calls changes which heading repeats
    // inside which.
    addGroupHeader(u"GroupHeaderEntita"_s, u"SottocCli"_s, 0);

    // The head of the list, per destination.
    Section &testa = addGroupHeader(u"GroupHeaderSottoc"_s, u"LuogoDestinazioneMerce"_s, 2900);
    etichetta(testa, u"Label1"_s, {0, 0, 3200, 320}, u"Lista di Prelievo   Deposito:"_s, true).font =
        FontSpec{u"Arial"_s, 12, true};
    Field &deposito = campo(testa, u"fldDeposito"_s, {3300, 0, 1500, 320}, u"KQ42_Magazzino"_s);
    deposito.font = FontSpec{u"Arial"_s, 12, true};
    etichetta(testa, u"Label4"_s, {7200, 0, 1800, 240}, u"RichiestaCliente"_s, true);
    etichetta(testa, u"Label5"_s, {7200, 300, 700, 240}, u"Data "_s);
    campo(testa, u"DataOrdine"_s, {7900, 300, 1100, 240}, u"KQ42_DataRichiesta"_s, u"dd/mm/yy"_s);
    etichetta(testa, u"Label6"_s, {9100, 300, 700, 240}, u"Numero"_s);
    // A barcode has no column of its own here; the head's format handler below gives it its text.
    testa.add<Barcode>(u"Barcode1"_s, {9100, 540, 1660, 500});
    etichetta(testa, u"Label7"_s, {0, 500, 1300, 240}, u"Cliente"_s, true);
    // In this table one name serves twice, as the name of the control and as the column it is
    // bound to, so renaming an entry also changes the data it reads.
    const struct {
        const char16_t *nome;
        TwRect r;
    } cliente[] = {
        {u"RagSocCognome", {0, 750, 4500, 240}},    {u"RagSocNome", {0, 990, 4500, 240}},
        {u"IndirizzoFiscale", {0, 1230, 3700, 240}}, {u"NumCivicoFiscale", {3750, 1230, 750, 240}},
        {u"CapFiscale", {0, 1470, 700, 240}},        {u"ComuneFiscale", {750, 1470, 3000, 240}},
        {u"ProvinciaFiscale", {3800, 1470, 700, 240}},
    };
    for (const auto &c : cliente)
        campo(testa, QString::fromUtf16(c.nome), c.r, QString::fromUtf16(c.nome));
    etichetta(testa, u"Label8"_s, {4700, 500, 2300, 240}, u"Destinazione Merce"_s, true);
    campo(testa, u"Field19"_s, {4700, 750, 700, 240}, u"CodDestinazione"_s);
    campo(testa, u"DecDV1"_s, {4700, 990, 4300, 480}, u"LuogoDestinazioneMerce"_s);
    etichetta(testa, u"Label9"_s, {4700, 1470, 1500, 240}, u"Cod.Destinazione"_s);
    campo(testa, u"Field31"_s, {6250, 1470, 900, 240}, u"KQ42_CodDestinazione"_s);
    etichetta(testa, u"Label10"_s, {0, 1850, 1300, 240}, u"Cod.Cliente"_s);
    campo(testa, u"SottocFor"_s, {1350, 1850, 1200, 240}, u"KQ42_CodCli"_s);
    etichetta(testa, u"Label11"_s, {2700, 1850, 1700, 240}, u"Vs. Riferimento "_s);
    campo(testa, u"Field14"_s, {4400, 1850, 2000, 240}, u"VsOrdine"_s);
    etichetta(testa, u"Label12"_s, {0, 2150, 1300, 240}, u"Codice Fiscale"_s);
    campo(testa, u"Field15"_s, {1350, 2150, 2000, 240}, u"PartitaIva"_s);
    etichetta(testa, u"Label13"_s, {3500, 2150, 1100, 240}, u"Partita Iva"_s);
    campo(testa, u"Field16"_s, {4600, 2150, 2000, 240}, QString());
    testa.addLine(u"LineTesta"_s, 0, 2500, 10766, 2500);
    // The number comes from the row that is current when the head is formatted. The head breaks on
    // the destination and not on the order, so it is set again per head and not per order.
    testa.onFormat = [this] { setText(u"Barcode1"_s, NullInTesto(value(u"NumOrdine"_s))); };

    // The shipping block of an order.
    Section &spedizione = addGroupHeader(u"GroupHeaderNumOrdine"_s, u"NumOrdine"_s, 600);
    etichetta(spedizione, u"Label14"_s, {0, 0, 2200, 240}, u"Data Consegna Prevista"_s);
    campo(spedizione, u"Field22"_s, {2250, 0, 1100, 240}, QString());
    etichetta(spedizione, u"Label15"_s, {3500, 0, 700, 240}, u"Porto"_s);
    campo(spedizione, u"Field23"_s, {4200, 0, 1500, 240}, QString());
    etichetta(spedizione, u"Label16"_s, {5800, 0, 800, 240}, u"Imballo"_s);
    campo(spedizione, u"Field24"_s, {6600, 0, 1500, 240}, QString());
    etichetta(spedizione, u"Label17"_s, {0, 300, 1100, 240}, u"Spedizione"_s);
    campo(spedizione, u"Field11"_s, {1150, 300, 3300, 240}, u"DescrSpedizione"_s);
    etichetta(spedizione, u"Label18"_s, {5800, 300, 1300, 240}, u"Numero Colli"_s);
    campo(spedizione, u"Field29"_s, {7150, 300, 800, 240}, u"NumeroColli"_s);
    campo(spedizione, u"Field30"_s, {8000, 300, 800, 240}, u"NumeroRotti"_s);

    // The column headings of a storage place.
    // "Dislocazione" in bold takes about 980 twips: the pieces' references
    // give up a quarter of their room so that the last column holds it.
    Section &colonne = addGroupHeader(u"GroupHeader1"_s, u"Dislocazione"_s, 320);
    // Positions and widths are repeated by hand in the detail fields below: "RifPezze/Imb." at
    // 4550, 2050 wide, stands over Field27 with the same numbers. A column moved here must be
    // moved there as well. The last one ends at 9750 + 1016 = 10766, exactly where the rule under
    // the headings ends.
    const struct {
        const char16_t *nome, *testo;
        Tw x, w;
    } intestazioni[] = {
        {u"Label20", u"Codice articolo ", 0, 1700},   {u"Label21", u"Descrizione", 1750, 2300},
        {u"Label22", u"UM", 4100, 400},                {u"Label23", u"RifPezze/Imb.", 4550, 2050},
        {u"Label24", u"Consegna", 6650, 850},          {u"Label25", u"Q.ta Richiesta", 7550, 1150},
        {u"Label26", u"Annotazioni", 8750, 1000},      {u"Label27", u"Dislocazione", 9750, 1016},
    };
    for (const auto &h : intestazioni)
        etichetta(colonne, QString::fromUtf16(h.nome), {h.x, 0, h.w, 240}, QString::fromUtf16(h.testo), true);
    colonne.addLine(u"LineColonne"_s, 0, 280, 10766, 280);

    // One request.
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 520);
    campo(det, u"Articolo"_s, {0, 0, 1700, 240}, u"Articolo"_s);
    campo(det, u"Serie"_s, {0, 240, 1700, 240}, u"Serie"_s);
    campo(det, u"Descrizione"_s, {1750, 0, 2300, 240}, u"DescrizioneArticolo"_s);
    campo(det, u"UmRigaOrdine"_s, {4100, 0, 400, 240}, u"UmMagazzino"_s);
    Field &netto = campo(det, u"TotRigaNetto"_s, {1750, 260, 1100, 240}, u"TotalePrezzo"_s, u"#,##0.00"_s);
    netto.align = Align::Right;
    campo(det, u"TipoRigo"_s, {2900, 260, 400, 240}, u"TipoRigo"_s);
    campo(det, u"Field27"_s, {4550, 0, 2050, 240}, u"KQ42_RifPezze"_s);
    // Bound to no column: rigaRichiesta writes it for each row, and writes empty text when there
    // is nothing to spell out, so no text of the previous row stays behind.
    campo(det, u"lblDistPezze"_s, {4550, 260, 2050, 240}, QString());
    campo(det, u"Field28"_s, {6650, 0, 850, 240}, u"KQ42_DataConsegna"_s, u"dd/mm/yy"_s);
    Field &qta = campo(det, u"Qtaprel"_s, {7550, 0, 1150, 240}, u"KQ42_QuantRichiesto"_s, u"#,##0.00"_s);
    qta.align = Align::Right;
    qta.font = kLpFontBold;
    campo(det, u"Field32"_s, {8750, 0, 1000, 240}, u"KQ42_Annotazioni"_s);
    campo(det, u"Field33"_s, {9750, 0, 1016, 240}, u"Dislocazione"_s);
    det.onFormat = [this] { rigaRichiesta(); };

    // The footers are added innermost first, the mirror image of the group headers above.
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 0);
    Section &piede = addSection(SectionKind::GroupFooter, u"GroupFooterNumOrdine"_s, 620);
    etichetta(piede, u"Label30"_s, {0, 60, 1300, 240}, u"Annotazioni"_s, true);
    // This field is bound to the raw notes; piedeOrdine then reads its text back and replaces it
    // with the shortened one.
    campo(piede, u"Field5"_s, {1350, 60, 9400, 240}, u"Annotazioni"_s);
    etichetta(piede, u"Label31"_s, {0, 340, 1300, 240}, u"Vettore"_s, true);
    campo(piede, u"Field21"_s, {1350, 340, 900, 240}, u"CodVettore1"_s);
    campo(piede, u"DecVett"_s, {2300, 340, 5000, 240}, QString());
    piede.onFormat = [this] { piedeOrdine(); };
    Section &sottoc = addSection(SectionKind::GroupFooter, u"GroupFooterSottoc"_s, 0);
    sottoc.add<RichText>(u"RichEdit1"_s, {0, 0, 10766, 0});
    sottoc.onFormat = [this] { get<RichText>(u"RichEdit1"_s).setText({}); };
    addSection(SectionKind::GroupFooter, u"GroupFooterEntita"_s, 0);

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 320);
    Field &stampato = campo(pf, u"StampatoIl"_s, {0, 60, 6000, 240}, QString());
    stampato.wordWrap = false;
    etichetta(pf, u"Label40"_s, {8600, 60, 500, 240}, u"Pag."_s);
    Field &n = campo(pf, u"txtPagina"_s, {9100, 60, 500, 240}, QString());
    n.summary = Summary::PageNumber;
    n.align = Align::Center;
    etichetta(pf, u"Label41"_s, {9650, 60, 300, 240}, u"di"_s);
    Field &m = campo(pf, u"txtPagine"_s, {9950, 60, 500, 240}, QString());
    m.summary = Summary::PageCount;
    m.align = Align::Center;
    pf.onFormat = [this] {
        const QDateTime t = now();
        // The Italian locale is named outright, so the names of day and month do not follow the
        // locale of the machine. The result reads like "Stampato lunedì 05 gennaio 2026 alle ore
        // 14:03:09".
        setText(u"StampatoIl"_s, u"Stampato "_s + QLocale(QLocale::Italian).toString(t.date(), u"dddd dd MMMM yyyy"_s)
                                     + u" alle ore "_s + t.time().toString(u"HH:mm:ss"_s));
    };
}

// Takes the look-up as a function, so the text handling needs no database. It is called once for
// each part that has exactly one ">"; a part of another shape gets the bare words " da Pezza n"
// and no look-up.
QString actOrdCliListaPrelievo::distintaPezze(const QString &rifPezze,
                                              const std::function<QString(const QString &)> &descrizione)
{
    // A single reference such as "10>123" gives one part and returns empty at once, without a
    // look-up. "10>123+5>124" gives two parts and two lines, and "10>123+" also gives two, the
    // second from an empty part.
    const QStringList parti = rifPezze.split(u'+');
    if (parti.size() < 2)
        return {};
    QString testo;
    for (const QString &parte : parti) {
        const QStringList pezzi = parte.split(u'>');
        // mid(9, 100) skips the first nine characters of the description and keeps at most 100:
        // "ABCDEFGHI4711" leaves "4711", and a description of nine characters or fewer leaves
        // nothing.
        if (pezzi.size() == 2)
            testo += pezzi[0].trimmed() + u" da Pezza n"_s + descrizione(pezzi[1].trimmed()).mid(9, 100).trimmed();
        else
            testo += u" da Pezza n"_s;
        testo += u"\r\n"_s;
    }
    return testo;
}

QString actOrdCliListaPrelievo::noteOrdine(const QString &note)
{
    // Cuts at the first marker: "Fragile<CUSTOMER@DES12" becomes "Fragile", notes that begin with
    // the marker become empty, and notes without it come back whole.
    const qsizetype i = note.indexOf(kLpMarcaDestinazione);
    return i < 0 ? note : note.left(i);
}

// Runs for each request line. Besides the pieces it decides whether the unit shows: it is hidden
// when the leading number of TipoRigo is 2. The flag is set either way on each row, so a hidden
// unit does not stay hidden on the next one.
void actOrdCliListaPrelievo::rigaRichiesta()
{
    const QString serie = NullInTesto(value(u"KQ42_Serie"_s));
    // The article as the request stores it: of one kept under both
    // spellings (two articles), the one its own spelling names.
    const QString articolo = testoComeSalvato(value(u"KQ42_Articolo"_s));
    setText(u"lblDistPezze"_s, distintaPezze(NullInTesto(value(u"KQ42_RifPezze"_s)), [&](const QString &pezza) {
                // The codes as the movements keep them, bare or with the
                // importer's blank after them, as the receipts' list finds
                // them; the twin article's receipts are not this one's.
                const int ditta = globals().CodiceDitta;
                // This yields a condition together with its own parameters; both must be appended
                // last, in the SQL and in the list, to stay in step.
                const QueryComposta gemello =
                    prelievo::rpSenzaArticoloGemello(u"MOMA0000"_s, {}, ditta, serie, articolo);
                // The placeholders are positional: company, two spellings each of series, article
                // and piece, then those of the twin condition. Of several receipts the oldest by
                // creation time wins, and one without a creation time comes before them all.
                return lpCerca(u"SELECT Descrizione AS Ritorno FROM MOMA0000 WHERE Entita = ? AND Serie IN (?, ?) "
                               "AND Articolo IN (?, ?) AND Commessa IN (?, ?) AND "_s
                                   + gemello.sql + u" ORDER BY DateTimeCreation NULLS FIRST LIMIT 1"_s,
                               Params{int64_t(ditta)} + codiceComeSalvato(serie) + codiceComeSalvato(articolo)
                                   + codiceComeSalvato(pezza) + gemello.params,
                               dataControl.connectionString, "del carico della pezza " + pezza);
            }));
    get(u"UmRigaOrdine"_s).visible = regional::leadingNumber(NullInTesto(value(u"TipoRigo"_s))) != 2;
}

void actOrdCliListaPrelievo::piedeOrdine()
{
    // Trimmed first, so a code made only of blanks counts as no carrier and the query is skipped.
    // The LEFT JOIN still returns a carrier that has no registry entry, and its name then prints
    // empty.
    const QString vettore = NullInTesto(value(u"CodVettore1"_s)).trimmed();
    // The carriers are kept once, under company 1, for every company; a
    // code kept with the importer's blank after it is the same carrier.
    setText(u"DecVett"_s, vettore.isEmpty()
                              ? QString()
                              : lpCerca(u"SELECT ANAA0000.RagSocCognome AS Ritorno FROM CORR0000 LEFT JOIN ANAA0000 "
                                        "ON ANAA0000.CodAnagrafico = CORR0000.CodAnagrafico "
                                        "WHERE CORR0000.Entita = 1 AND CORR0000.CODICE IN (?, ?)"_s,
                                        codiceComeSalvato(vettore), dataControl.connectionString,
                                        "del vettore " + vettore));
    // Works on the text the bound field already holds, so it relies on the field being filled
    // before this handler runs.
    setText(u"Field5"_s, noteOrdine(text(u"Field5"_s)));
}

void registerActOrdCliListaPrelievo()
{
    // The registered name is what an opener asks for. The factory makes a new report each time, so
    // no state passes from one print to the next.
    FormRegistry::instance().registerLayout(u"actOrdCliListaPrelievo"_s,
                                            [] { return std::make_unique<actOrdCliListaPrelievo>(); });
}

} // namespace tz::magazzino
