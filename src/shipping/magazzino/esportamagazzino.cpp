/*
 * Turns stock rows into the lines of a semicolon-separated file, with a fixed column layout for
 * each print type. Constant tables pair captions with database columns, and
 * campiEsportazioneMagazzino strings the tables together into a layout. ScritturaMagazzino finds
 * those columns by name in the rows, then adds the header and the data lines to one record file.
 * Both esportaMagazzino functions drive it in the same order: colonne, riga for each row, fine.
 * Any text in m_errore means that nothing is saved, and fine turns it into the result.
 */
#include "esportamagazzino.h"

#include "platform/records/records.h"
#include "platform/report/format.h"

#include <QHash>

namespace tz::magazzino {

using namespace Qt::StringLiterals;

namespace {

// One column of a layout. The tables hold plain literals; esmAggiungi makes the QStrings when a
// layout is built.
struct EsmCampo {
    // Goes into the header as it stands, letter case and underscores included; it plays no part in
    // finding the column.
    const char16_t *intestazione;
    // Looked up without regard to letter case. It must name a column that the print type's query
    // returns, or the whole export is refused.
    const char16_t *colonna;
};

// Work-order block, part of every layout. The order of the entries is the order of the fields in
// the file. KQ01_FLAG3 must stay the 27th entry, because campiEsportazioneMagazzino changes its
// caption by position: an entry inserted before it would give that caption to another column.
const EsmCampo kEsmDispo[] = {
    {u"KQ01_STATO", u"KQ01_STATO"},
    {u"KQ01_COD_NUMERO_KQ02", u"KQ01_COD_NUMERO_KQ02"},
    {u"KQ01_DATA", u"KQ01_DATA"},
    {u"KQ01_CLIENTE", u"KQ01_CLIENTE"},
    {u"KQ01_CLI_ARTIC", u"KQ01_CLI_ARTIC"},
    {u"KQ01_ARTICOLO", u"KQ01_ARTICOLO"},
    {u"KQ01_ALTEZZA", u"KQ01_ALTEZZA"},
    {u"KQ01_ALTEZZAUT", u"KQ01_ALTEZZAUT"},
    {u"KQ01_COLORE", u"KQ01_COLORE"},
    {u"KQ01_COLOCLI", u"KQ01_COLOCLI"},
    {u"KQ01_MT_CARICO", u"KQ01_MT_CARICO"},
    {u"KQ01_PESOMTL", u"KQ01_PESOMTL"},
    {u"KQ01_PESOMTQ", u"KQ01_PESOMTQ"},
    {u"KQ01_MT_SCARICO", u"KQ01_MT_SCARICO"},
    {u"KQ01_PEZZETOT", u"KQ01_PEZZETOT"},
    {u"KQ01_PEZZECON", u"KQ01_PEZZECON"},
    {u"KQ01_MT_SCARTO", u"KQ01_MT_SCARTO"},
    {u"KQ01_NUM1", u"KQ01_NUM1"},
    {u"KQ01_NUM2", u"KQ01_NUM2"},
    {u"KQ01_NUM3", u"KQ01_NUM3"},
    {u"KQ01_NUM4", u"KQ01_NUM4"},
    {u"KQ01_NUM5", u"KQ01_NUM5"},
    {u"KQ01_NUM6", u"KQ01_NUM6"},
    {u"KQ01_MT_SPECULA", u"KQ01_MT_SPECULA"},
    {u"KQ01_FLAG1", u"KQ01_FLAG1"},
    {u"KQ01_FLAG2", u"KQ01_FLAG2"},
    {u"KQ01_FLAG3", u"KQ01_FLAG3"},
    {u"KQ01_FLAG5", u"KQ01_FLAG5"},
    {u"KQ01_COMPOSIZ", u"KQ01_COMPOSIZ"},
    {u"KQ01_FINISSAG", u"KQ01_FINISSAG"},
    {u"KQ01_DISEGNO", u"KQ01_DISEGNO"},
    {u"KQ01_BAGNO", u"KQ01_BAGNO"},
    {u"KQ01_LINGUA", u"KQ01_LINGUA"},
    {u"KQ01_INDIRDEST", u"KQ01_INDIRDEST"},
    {u"KQ01_INDIRDEST2", u"KQ01_INDIRDEST2"},
    {u"KQ01_CLI_1", u"KQ01_CLI_1"},
    {u"KQ01_NOTE", u"KQ01_NOTE"},
    {u"KQ01_coddes", u"KQ01_CODDES"},
    {u"KQ01_BOLLAN", u"KQ01_BOLLAN"},
    {u"KQ01_BOLLAD", u"KQ01_BOLLAD"},
    {u"KQ01_ORDINE", u"KQ01_ORDINE"},
    {u"KQ01_CONSEGNA", u"KQ01_CONSEGNA"},
    {u"KQ01_FORNITORE", u"KQ01_FORNITORE"},
    {u"KQ01_DISPOCLI", u"KQ01_DISPOCLI"},
    {u"KQ01_INTESTA", u"KQ01_INTESTA"},
    {u"KQ01_NOTEINT", u"KQ01_NOTEINT"},
    {u"KQ01_ALTFIT", u"KQ01_ALTFIT"},
    {u"KQ01_COMMITT", u"KQ01_COMMITT"},
    {u"KQ01_DESTINA", u"KQ01_DESTINA"},
    {u"KQ01_norma", u"KQ01_NORMA"},
    {u"KQ01_OREZZO", u"KQ01_PREZZO"},
    {u"KQ01_FINISSAGGIO", u"KQ01_FINISSAGGIO"},
    {u"KQ01_LINGUA2", u"KQ01_LINGUA2"},
    {u"KQ01_LINGUA3", u"KQ01_LINGUA3"},
    {u"KQ01_DISCLI", u"KQ01_DISCLI"},
    {u"KQ01_STAGIONE", u"KQ01_STAGIONE"},
    {u"KQ01_ALTMINMAX", u"KQ01_ALTMINMAX"},
    {u"KQ01_PESMINMAX", u"KQ01_PESMINMAX"},
    {u"KQ01_NOTEZERIRAD", u"KQ01_NOTEZERIRAD"},
    {u"KQ01_D_EVASA", u"KQ01_D_EVASA"},
    {u"KQ01_FLGFATT", u"KQ01_FLGFATT"},
    {u"KQ01_D_VISITATA", u"KQ01_D_VISITATA"},
    {u"KQ01_DIVISIONE", u"KQ01_DIVISIONE"},
    {u"KQ01_NOTEPL", u"KQ01_NOTEPL"},
    {u"KQ01_TGROSSO", u"KQ01_TGROSSO"},
    {u"KQ01_DOPPIA", u"KQ01_DOPPIA"},
    {u"KQ01_RIFDDT", u"KQ01_RIFDDT"},
};
// Closes the layouts of types 0, 2 and 3. Their queries reach this table by a LEFT JOIN, so a
// piece on no list still fills its twelve fields, all of them empty.
const EsmCampo kEsmLista[] = {
    {u"KQ04_STATO", u"KQ04_STATO"},
    {u"KQ04_num_packl_2v02", u"KQ04_NUM_PACKL_KQ02"},
    {u"KQ04_numint", u"KQ04_NUMINT"},
    {u"KQ04_data", u"KQ04_DATA"},
    {u"KQ04_destinatar", u"KQ04_DESTINATAR"},
    {u"KQ04_N_BOLLA", u"KQ04_N_BOLLA"},
    {u"KQ04_note", u"KQ04_NOTE"},
    {u"KQ04_notesped", u"KQ04_NOTESPED"},
    {u"KQ04_ANNO_B", u"KQ04_ANNO_B"},
    {u"KQ04_DATA_B", u"KQ04_DATA_B"},
    {u"KQ04_anno", u"KQ04_ANNO"},
    {u"KQ04_numero", u"KQ04_NUMERO"},
};
// Used by type 3 alone. The captions cannot be derived from the column names: KQ02__BAGNO has two
// underscores, KQ02_PESO_NETTO and KQ02_hofftt have one.
const EsmCampo kEsmPezza[] = {
    {u"KQ02__COD_NUMERO_KQ02", u"KQ02_COD_NUMERO_KQ01"},
    {u"KQ02__COD_PROG", u"KQ02_COD_PROG"},
    {u"KQ02__numpezcli", u"KQ02_NUMPEZCLI"},
    {u"KQ02__NUM_PEZZA", u"KQ02_NUM_PEZZA"},
    {u"KQ02__MT_LORDI", u"KQ02_MT_LORDI"},
    {u"KQ02__bonifico", u"KQ02_BONIFICO"},
    {u"KQ02__gr_mtq", u"KQ02_GR_MTQ"},
    {u"KQ02__percdifmt", u"KQ02_PERCDIFMT"},
    {u"KQ02__numdifp", u"KQ02_NUMDIFP"},
    {u"KQ02__numdifm", u"KQ02_NUMDIFM"},
    {u"KQ02__numdifg", u"KQ02_NUMDIFG"},
    {u"KQ02__numdifs", u"KQ02_NUMDIFS"},
    {u"KQ02__bonconc", u"KQ02_BONCONC"},
    {u"KQ02__peso_lordo", u"KQ02_PESO_LORDO"},
    {u"KQ02__PERCBON", u"KQ02_PERCBON"},
    {u"KQ02__altezzadic", u"KQ02_ALTEZZADIC"},
    {u"KQ02__pesmtl", u"KQ02_PESOMTL"},
    {u"KQ02__pesomtq", u"KQ02_PESOMTQ"},
    {u"KQ02_PESO_NETTO", u"KQ02_PESO_NETTO"},
    {u"KQ02__difcont", u"KQ02_DIFCONT"},
    {u"KQ02__BAGNO", u"KQ02_BAGNO"},
    {u"KQ02__SCELTA", u"KQ02_SCELTA"},
    {u"KQ02__sosp", u"KQ02_SOSP"},
    {u"KQ02__ALTEZZA_P", u"KQ02_ALTEZZA_P"},
    {u"KQ02__num_packl_kq04", u"KQ02_NUM_PACKL_KQ04"},
    {u"KQ02__Data_LAV", u"KQ02_DATA_LAV"},
    {u"KQ02__OPERATORE_KQ06", u"KQ02_OPERATORE_KQ06"},
    {u"KQ02__TEMPO_LAV", u"KQ02_TEMPO_LAV"},
    {u"KQ02__pezza_forn", u"KQ02_PEZZA_FORN"},
    {u"KQ02__mt_dichiar", u"KQ02_MT_DICHIAR"},
    {u"KQ02__lavor", u"KQ02_LAVOR"},
    {u"KQ02__COMMENTO", u"KQ02_COMMENTO"},
    {u"KQ02__commento2", u"KQ02_COMMENTO2"},
    {u"KQ02__TEMPO_NET", u"KQ02_TEMPO_NET"},
    {u"KQ02__macchina", u"KQ02_MACCHINA"},
    {u"KQ02__lotto", u"KQ02_LOTTO"},
    {u"KQ02__RAPPORTO", u"KQ02_RAPPORTO"},
    {u"KQ02__alttotdic", u"KQ02_ALTTOTDIC"},
    {u"KQ02__alttotril", u"KQ02_ALTTOTRIL"},
    {u"KQ02__fattura_kq19", u"KQ02_FATTURA_KQ19"},
    {u"KQ02__hofftc", u"KQ02_HOFFTC"},
    {u"KQ02_hofftt", u"KQ02_HOFFTT"},
    {u"KQ02__fatnum", u"KQ02_FATNUM"},
    {u"KQ02__fatdat", u"KQ02_FATDAT"},
    {u"KQ02__rp1", u"KQ02_RP1"},
    {u"KQ02__rp2", u"KQ02_RP2"},
    {u"KQ02__rp3", u"KQ02_RP3"},
    {u"KQ02__mtcomme", u"KQ02_MTCOMME"},
};
// Customer block of the layouts without pieces. Caption and column may differ in more than case:
// CG16_RAGSOC heads the values of CG16_RAGSOANAG.
const EsmCampo kEsmAnagrafica[] = {
    {u"CG16_CODICE", u"CG16_CODICE"},
    {u"CG16_RAGSOC", u"CG16_RAGSOANAG"},
    {u"CG16_INDIRIZZO", u"CG16_INDIRIZZO"},
    {u"CG16_CAP", u"CG16_CAP"},
    {u"CG16_CITTA", u"CG16_CITTA"},
    {u"CG16_PROV", u"CG16_PROV"},
    {u"CG16_ALIAS", u"CG16_ALIAS"},
    {u"CG16_PARTIVA", u"CG16_PARTIVA"},
    {u"CG16_CODFISCALE", u"CG16_CODFISCALE"},
    {u"NAZIONE", u"NAZIONE"},
};

// Appends in table order and leaves what is already in the list in place; n must be the length of
// the table.
void esmAggiungi(QList<QPair<QString, QString>> &campi, const EsmCampo *da, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        campi.append({QString::fromUtf16(da[i].intestazione), QString::fromUtf16(da[i].colonna)});
}

// The text of a value as the file holds it, kept on one line.
QString esmTesto(const DbValue &v, bool *aCapo)
{
    QString t = rpt::plainText(v);
    // The flag is raised here but never cleared, so that one flag can serve all the values of a
    // row; the caller starts it at false.
    if (v.isText() && (t.contains(u'\n') || t.contains(u'\r'))) {
        *aCapo = true;
        // The pair goes first so that it leaves one blank: "a\r\nb" becomes "a b", where replacing
        // the single characters first would leave two. Two line feeds in a row still become two
        // blanks.
        t.replace(u"\r\n"_s, u" "_s);
        t.replace(u'\r', u' ');
        t.replace(u'\n', u' ');
    }
    return t;
}

} // namespace

QList<QPair<QString, QString>> campiEsportazioneMagazzino(int tipo)
{
    QList<QPair<QString, QString>> campi;
    // Types 0 and 2 share one layout. A type other than 0, 2 and 3 ends in the customer layout
    // below; there is no range check.
    const bool pezze = tipo == 0 || tipo == 2;
    // These names are aliases that only the queries of types 0 and 2 give their columns; in
    // another layout they would count as missing.
    if (pezze)
        campi = {{u"Client"_s, u"Cliente"_s},
                 {u"Articolo"_s, u"Articolo"_s},
                 {u"Disegno"_s, u"Disegno"_s},
                 {u"Variante"_s, u"Variante"_s}};
    // Where the work-order block begins: 4 after the customer columns, otherwise 0.
    const qsizetype inizio = campi.size();
    esmAggiungi(campi, kEsmDispo, std::size(kEsmDispo));
    if (pezze) {
        esmAggiungi(campi, kEsmLista, std::size(kEsmLista));
        return campi;
    }
    // The 27th caption of the other two layouts.
    campi[inizio + 26].first = u"KQ01 -FLAG3"_s;
    if (tipo == 3) {
        // The same source column a second time: colonne resolves both entries to one index, so the
        // state is written twice in each line.
        campi.append({u"KQ01__stato"_s, u"KQ01_STATO"_s});
        esmAggiungi(campi, kEsmPezza, std::size(kEsmPezza));
        esmAggiungi(campi, kEsmLista, std::size(kEsmLista));
    } else {
        campi.append({u"KQ01_stato"_s, u"KQ01_STATO"_s});
        esmAggiungi(campi, kEsmAnagrafica, std::size(kEsmAnagrafica));
    }
    return campi;
}

namespace {

// The lines of an export, written as the rows come: the layout's columns
// found by name in the rows' columns, then one line per row.
class ScritturaMagazzino {
public:
    ScritturaMagazzino(int tipo, const QString &percorso)
        : m_campi(campiEsportazioneMagazzino(tipo)), m_file(percorso)
    {
        m_formato.nome = u"esportazione magazzino"_s;
        m_formato.separatore = u';';
        m_formato.sostituisci = true;
        m_formato.perFoglio = true;
    }

    // The header line; false with the reason when a column is missing.
    bool colonne(const QStringList &nomi)
    {
        // Upper case on both sides makes the look-up ignore letter case. If a name occurs twice in
        // the rows, the later position wins.
        QHash<QString, int> perNome;
        for (int i = 0; i < nomi.size(); ++i)
            perNome.insert(nomi[i].toUpper(), i);
        QList<DbValue> intestazione;
        QStringList mancano;
        for (const auto &[titolo, colonna] : m_campi) {
            records::Campo c;
            c.nome = titolo;
            m_formato.campi.append(c);
            const auto it = perNome.constFind(colonna.toUpper());
            if (it == perNome.constEnd()) {
                // The loop goes on after a missing column so that the message can name them all at
                // once.
                mancano << colonna;
                continue;
            }
            m_indici.push_back(*it);
            intestazione.append(DbValue(titolo));
        }
        if (!mancano.isEmpty()) {
            m_errore = u"Esportazione non eseguita: mancano le colonne %1"_s.arg(mancano.join(u", "_s));
            return false;
        }
        // The last field takes no separator after it: 83 fields give 82 semicolons. This has to
        // wait until the loop has added every field, and come before the header is written with
        // the same format.
        m_formato.campi.last().chiusoDaSeparatore = false;
        if (!m_file.aggiungiInOrdine(m_formato, intestazione, u"intestazione"_s)) {
            m_errore = m_file.errore();
            return false;
        }
        m_valori.reserve(qsizetype(m_indici.size()));
        return true;
    }

    // Needs a colonne that succeeded, and a row whose values stand in the order of the names given
    // there: the stored positions are used without a bounds check.
    void riga(const std::vector<DbValue> &r)
    {
        if (!m_errore.isEmpty())
            return;
        // Counts data rows only, so "riga 1" is the second line of the file.
        ++m_n;
        m_valori.clear();
        bool spezzata = false;
        for (int i : m_indici)
            m_valori.append(DbValue(esmTesto(r[std::size_t(i)], &spezzata)));
        // The label ties a reported change to its row. A row with several broken values is listed
        // once for its line breaks.
        const QString etichetta = u"riga %1"_s.arg(m_n);
        if (spezzata)
            m_aCapo << etichetta + u": a capo sostituito da uno spazio"_s;
        m_file.aggiungiInOrdine(m_formato, m_valori, etichetta);
    }

    // Writes the file (nothing when the columns were refused).
    bool fine(QString *errore, QStringList *sostituzioni)
    {
        // An earlier error skips salva altogether, so its message is kept and the path is not
        // written.
        if (m_errore.isEmpty() && !m_file.salva())
            m_errore = u"Esportazione non eseguita: "_s + fileMagazzinoNonScritto(m_file.errore());
        if (!m_errore.isEmpty()) {
            if (errore)
                *errore = m_errore;
            return false;
        }
        // Filled on success only. The line-break changes of all rows come first, then those of the
        // record layer, so the list as a whole is not in row order.
        if (sostituzioni)
            *sostituzioni = m_aCapo + m_file.sostituzioni();
        return true;
    }

    // Replaces any earlier message; from then on riga ignores rows and fine refuses to save.
    void fallita(const QString &errore) { m_errore = errore; }

private:
    const QList<QPair<QString, QString>> m_campi;
    records::Formato m_formato;
    records::FileRecord m_file;
    // For each field of the layout, in file order, its position in the incoming row; the same
    // position may occur twice.
    std::vector<int> m_indici;
    QList<DbValue> m_valori;
    QStringList m_aCapo;
    QString m_errore;
    int m_n = 0;
};

} // namespace

// With no rows the file holds the header alone and the result is still true.
bool esportaMagazzino(const FotoMagazzino &dati, int tipo, const QString &percorso, QString *errore,
                      QStringList *sostituzioni)
{
    ScritturaMagazzino s(tipo, percorso);
    if (s.colonne(dati.colonne))
        for (const std::vector<DbValue> &r : dati.righe)
            s.riga(r);
    return s.fine(errore, sostituzioni);
}

bool esportaMagazzino(const QString &connectionString, const QString &sql, const Params &params, int tipo,
                      const QString &percorso, QString *errore, QStringList *sostituzioni)
{
    ScritturaMagazzino s(tipo, percorso);
    // Stays false until the names have arrived and all columns were found; rows read after a
    // refusal are dropped.
    bool colonne = false;
    const QString lettura = scorriRigheMagazzino(
        connectionString, sql, params, [&](const QStringList &nomi) { colonne = s.colonne(nomi); },
        [&](std::vector<DbValue> &&r) {
            if (colonne)
                s.riga(r);
        });
    // Must come before fine: a read that broke off halfway leaves m_errore empty, and the rows so
    // far would be saved as if complete. It also takes precedence over a message about missing
    // columns.
    if (!lettura.isEmpty())
        s.fallita(lettura);
    return s.fine(errore, sostituzioni);
}

} // namespace tz::magazzino
