/*
 * Builds the workbooks in memory, one per colour, and writes them to disk together at the end. A
 * colour starts by opening a template and filling its header cells; the grade, grouping and total
 * methods then write downwards from a shared row cursor, m_riga, so they must be called in printed
 * order. The next colour, or the closing call, moves the current book to the waiting list. Cell
 * writes do nothing without a sheet, and failures are gathered as notices instead of stopping the
 * caller. The row methods do not test m_attiva, so a caller has to check it first.
 */
#include "riepbagni_foglio.h"

#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace tz::reports::defects {

using namespace Qt::StringLiterals;

namespace {

// The texts are matched to the fields of TestiFoglioBagni by position alone: a field added or
// moved there needs the same change in both tables.
constexpr TestiFoglioBagni kFoglioItaliano{
    u"SCELTA ",         u"LOTTO",          u"ORIGINE",      u"CONTROLLO",          u"METRI",
    u"NOTE",            u"Tot. Scelta ",   u"Tot. Pezze Scelta", u"Tot. Bagno",    u"BOBINA: ",
    u"Metri Ricevuti ", u"Metri Riscontrati ", u"Differenza ", u"Mt.Richiesti ", u"Diff.% mt.1a",
    u"Valori Stabilità ", u"Trama ",       u"Catena ",      u"Note: "};
// The empty origin text makes the grade heading leave out the origin and control captions
// together. The single space for the requested metres blanks that title, while its value is still
// written.
constexpr TestiFoglioBagni kFoglioInglese{
    u"CHOICE ",         u"LOT",            u"",             u"",                   u"MT",
    u"NOTE",            u"Tot. Choice ",   u"Tot. Rolls",   u"Tot. Lot",           u"BOBINA: ",
    u"Mt Received ",    u"Mt Found ",      u"Difference ",  u" ",                  u"Diff.% mt.1a",
    u"Hoffman/Washing test ", u"Warp ",    u"Chain ",       u"Note: "};

// Reads up to the terminating zero, so an empty literal gives an empty string, which the grade
// heading tests for.
QString foglioTesto(const char16_t *t)
{
    return QString::fromUtf16(t);
}

} // namespace

// Worked example: 8421504 is 0x808080, so each of the three bytes gives 128, a mid grey; 255 alone
// would be pure red.
QColor coloreDaNumero(quint32 numero)
{
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

QColor grigioTitoloScelta()
{
    return coloreDaNumero(8421504);
}

QColor grigioIntestazione()
{
    return coloreDaNumero(14737632);
}

QColor grigioTotali()
{
    return coloreDaNumero(12632256);
}

const TestiFoglioBagni &testiFoglioBagni(bool inglese)
{
    return inglese ? kFoglioInglese : kFoglioItaliano;
}

QString CopiaBagni::nomeCopia(const QString &base, int contatore, const QString &cartella)
{
    // Guarantees that there are four characters to cut: "Bagni.xls" loses four and "Bagni.xlsx"
    // five, and both give "Bagni-001.xlsx" for counter 1.
    if (base.size() <= 4)
        return {};
    // The save dialog gives the name with its extension: the copies carry
    // their counter before it.
    const QString radice = base.endsWith(u".xlsx"_s, Qt::CaseInsensitive) ? base.chopped(5) : base.chopped(4);
    // Three digits at least: past 999 colours the counter grows rather than
    // leave its place empty, which would give every later colour one file.
    const QString nome = radice + u'-' + QString::number(contatore).rightJustified(3, u'0') + u".xlsx"_s;
    return QFileInfo(nome).isRelative() ? QDir(cartella).filePath(nome) : nome;
}

bool CopiaBagni::nuovoColore(const QString &base, const QString &cartella, bool inglese, const TestataFoglioBagni &t)
{
    // Cleared first, so that every early return below leaves the copy inactive.
    m_attiva = false;
    // The number 1 is a mere probe: whether the name comes out empty depends on the base, not on
    // the counter.
    if (nomeCopia(base, 1, cartella).isEmpty())
        return false;
    // The templates whatever the case of their names: an installation
    // copied from the mill's Windows folder may hold "REPORT7.XLSX".
    const QString italiano = findFileNoCase(cartella, u"REPORT7.xlsx"_s);
    // A workstation without the template makes no copy and says nothing:
    // the copy is an installation's extra, the print goes on as it is.
    if (!QFileInfo::exists(italiano))
        return false;
    // The colour before is complete: its file waits for the end of the run.
    if (m_libro)
        m_pronti.emplace_back(m_file, std::move(m_libro));
    // The sheet belongs to the book just moved to the waiting list; if the new template fails to
    // open, later writes must not land in the former colour's file.
    m_foglio = nullptr;
    // Counted before the template is opened, so a colour whose template fails still uses up its
    // number: after 001 the next file may be 003.
    ++m_contatore;
    m_file = nomeCopia(base, m_contatore, cartella);
    // Holds even when the Italian template stands in below: the captions written by the code stay
    // English.
    m_inglese = inglese;
    QString modello = italiano;
    if (inglese) {
        const QString ingl = findFileNoCase(cartella, u"REPORT7i.xlsx"_s);
        if (QFileInfo::exists(ingl))
            modello = ingl;
        else
            avviso(u"Modello REPORT7i.xlsx non trovato nella cartella del programma: le copie in inglese sono "
                   "fatte dal modello REPORT7.xlsx."_s);
    }
    QString errore;
    m_libro = workbook::Workbook::open(modello, &errore);
    m_foglio = m_libro ? m_libro->sheet(0) : nullptr;
    if (!m_foglio) {
        avviso(m_libro ? m_libro->error() : errore);
        // Drops a book without a usable sheet, which would otherwise be queued for saving by the
        // next colour or by chiudi().
        m_libro.reset();
        return false;
    }
    testo(2, 8, t.data);
    if (t.conConsegna)
        testo(3, 8, t.consegna);
    testo(5, 2, t.articolo);
    testo(5, 5, t.disegno);
    testo(5, 8, t.variante);
    testo(7, 2, t.destinatario);
    testo(7, 7, t.fornitore);
    if (t.conConsegna)
        testo(8, 7, t.committente);
    testo(9, 2, t.ordine);
    testo(9, 5, t.tipoControllo);
    testo(9, 8, t.dispoC);
    testo(11, 2, t.altezza);
    testo(11, 5, t.peso);
    testo(11, 8, t.mano);
    // The first grade title therefore falls on row 15, its headings on 16 and 17, and the first
    // grouping on row 19.
    m_riga = 13;
    m_attiva = true;
    return true;
}

void CopiaBagni::intestazioneScelta(const QString &scelta, const QString &ok)
{
    const TestiFoglioBagni &l = testiFoglioBagni(m_inglese);
    const int r = m_riga + 2;
    testo(r, 1, foglioTesto(l.scelta) + scelta);
    colore(r, 1, 9, grigioTitoloScelta());
    testo(r + 1, 3, foglioTesto(l.lotto));
    colore(r + 1, 1, 4, grigioIntestazione());
    if (!foglioTesto(l.origine).isEmpty()) {
        testo(r + 2, 2, foglioTesto(l.origine));
        testo(r + 2, 4, foglioTesto(l.controllo));
    }
    colore(r + 2, 1, 4, grigioIntestazione());
    testo(r + 2, 5, foglioTesto(l.metri));
    colore(r + 1, 5, 5, grigioTotali());
    colore(r + 2, 5, 5, grigioTotali());
    testo(r + 2, 7, foglioTesto(l.note));
    colore(r + 1, 6, 8, grigioIntestazione());
    colore(r + 2, 6, 8, grigioIntestazione());
    testo(r + 2, 9, ok);
    colore(r + 1, 9, 9, grigioTotali());
    colore(r + 2, 9, 9, grigioTotali());
    m_riga = r + 3;
}

void CopiaBagni::raggruppamento(const QString *bobine, const QString &metri, const QString &descrizione)
{
    const int g = ++m_riga;
    // A null pointer and an empty string differ: null leaves the cell alone, an empty string still
    // writes the caption.
    if (bobine)
        testo(g, 1, foglioTesto(testiFoglioBagni(m_inglese).bobina) + *bobine);
    testo(g, 5, metri);
    testo(g, 6, descrizione);
    testo(g, 9, u" "_s);
}

void CopiaBagni::totaleBagno(const QString &bagno, const QString &metri)
{
    // Leaves one empty row above the total and, through the cursor, none below: with the last
    // grouping on row 19 the total stands on 21 and the next grouping on 23.
    const int b = m_riga + 2;
    testo(b, 1, foglioTesto(testiFoglioBagni(m_inglese).totBagno));
    testo(b, 3, bagno);
    testo(b, 5, metri);
    colore(b, 1, 9, grigioIntestazione());
    m_riga = b + 1;
}

void CopiaBagni::totaleScelta(const QString &scelta, bool sceltaZero, const QString &metri, const QString &pezze)
{
    const TestiFoglioBagni &l = testiFoglioBagni(m_inglese);
    const int t = ++m_riga;
    // If the size cannot be set, bold is not tried; the notice is kept and the total is written
    // all the same.
    auto evidenzia = [this](int r, int c) {
        if (m_foglio && !(m_foglio->setFontSize(r, c, 10) && m_foglio->setBold(r, c, true)))
            avviso(m_libro->error());
    };
    if (sceltaZero) {
        testo(t, 1, foglioTesto(l.scelta) + scelta);
    } else {
        evidenzia(t, 1);
        testo(t, 1, foglioTesto(l.totScelta) + scelta);
    }
    evidenzia(t, 5);
    testo(t, 5, metri);
    colore(t, 1, 9, grigioTotali());
    const int p = ++m_riga;
    testo(p, 1, foglioTesto(l.totPezze));
    testo(p, 5, pezze);
    colore(p, 1, 9, grigioTotali());
    // Steps onto an empty row: a following grade title comes two rows further down.
    ++m_riga;
}

void CopiaBagni::totaleCliente(const ClienteFoglioBagni &c)
{
    const TestiFoglioBagni &l = testiFoglioBagni(m_inglese);
    const int p = m_riga;
    // The values are references into the caller's structure, valid because both tables live no
    // longer than this call.
    const struct {
        int colonna;
        const char16_t *titolo;
        const QString &valore;
    } totali[] = {{2, l.ricevuti, c.ricevuti},
                  {5, l.riscontrati, c.riscontrati},
                  {7, l.differenza, c.differenza},
                  {8, l.richiesti, c.richiesti},
                  {9, l.diffPerc, c.percentuale}},
      stabilita[] = {{1, l.stabilita, c.stabilita}, {7, l.trama, c.trama}, {8, l.catena, c.catena}};
    // Titles stand above their values: with the cursor on 25, the metres take rows 27 and 28, the
    // stability values 30 and 31, and the notes row 33.
    m_riga = p + 2;
    for (const auto &v : totali) {
        testo(p + 2, v.colonna, foglioTesto(v.titolo));
        testo(p + 3, v.colonna, v.valore);
    }
    colore(p + 2, 1, 9, grigioTotali());
    colore(p + 3, 1, 9, grigioTotali());
    m_riga = p + 5;
    for (const auto &v : stabilita) {
        testo(p + 5, v.colonna, foglioTesto(v.titolo));
        testo(p + 6, v.colonna, v.valore);
    }
    colore(p + 5, 1, 9, grigioTotali());
    colore(p + 6, 1, 9, grigioTotali());
    m_riga = p + 8;
    testo(p + 8, 1, foglioTesto(l.noteCliente) + c.note);
    colore(p + 8, 1, 9, grigioTotali());
}

void CopiaBagni::chiudi()
{
    // The last colour has no successor to queue its book, so that happens here.
    if (m_libro)
        m_pronti.emplace_back(m_file, std::move(m_libro));
    m_foglio = nullptr;
    m_attiva = false;
    // One file that cannot be saved leaves its reason and the loop goes on to the others.
    for (auto &[file, libro] : m_pronti) {
        QString errore;
        if (!libro->saveAs(file, &errore))
            avviso(errore);
    }
    // Frees the books and makes a second call write nothing; the counter is not reset.
    m_pronti.clear();
}

void CopiaBagni::testo(int riga, int colonna, const QString &t)
{
    if (m_foglio)
        m_foglio->setText(riga, colonna, t);
}

void CopiaBagni::colore(int riga, int primaColonna, int ultimaColonna, const QColor &c)
{
    if (!m_foglio)
        return;
    // Stops at the first cell that fails, leaving the rest of the range unfilled.
    for (int k = primaColonna; k <= ultimaColonna; ++k)
        if (!m_foglio->setFill(riga, k, c)) {
            avviso(m_libro->error());
            return;
        }
}

void CopiaBagni::avviso(const QString &testo)
{
    // Compares the whole text, so a missing English template met at every colour is reported once.
    if (!testo.isEmpty() && !m_avvisi.contains(testo))
        m_avvisi.append(testo);
}

} // namespace tz::reports::defects
