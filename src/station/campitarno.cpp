/*
 * Keeps the texts of the station's numbered fields and ties them to the columns of two database
 * rows, the work order's and the piece's. A bound field has no text of its own: it reads and
 * writes its column in the row, so fields bound to one column show the same text, while unbound
 * fields live in a separate map. Setters change the stored text first and then call the callbacks,
 * field by field or for a whole row. Loading a piece row also takes a snapshot, against which
 * later edits are told from what was stored.
 */
#include "campitarno.h"

#include "core/convert.h"

#include <algorithm>

namespace tz {

namespace {

// Ties a field index to a row and a column. Two indexes may name one column, as 57 and 701 do with
// KQ02_RAPPORTO: setting either changes both.
struct CampiTarnoLegame {
    int indice;
    OrigineCampo origine;
    // Spelled as the table below has it, not necessarily in capitals (KQ02_rp4 for 97), while the
    // row maps are keyed in capitals: convert before a lookup.
    const char *colonna;
};

constexpr OrigineCampo kCampoD = OrigineCampo::Dispo;
constexpr OrigineCampo kCampoP = OrigineCampo::Pezza;

// The bound fields of the station, by index.
const CampiTarnoLegame kCampiLegati[] = {
    // work order
    {1, kCampoD, "KQ01_CLIENTE"}, {2, kCampoD, "KQ01_ALTEZZA"}, {3, kCampoD, "KQ01_BAGNO"},
    {4, kCampoD, "KQ01_ARTICOLO"}, {5, kCampoD, "KQ01_DISEGNO"}, {6, kCampoD, "KQ01_COLORE"},
    {7, kCampoD, "KQ01_CLI_ARTIC"}, {8, kCampoD, "KQ01_PESOMTL"}, {9, kCampoD, "KQ01_FORNITORE"},
    {22, kCampoD, "KQ01_MT_CARICO"}, {36, kCampoD, "KQ01_ALTEZZAUT"}, {37, kCampoD, "KQ01_INDIRDEST"},
    {38, kCampoD, "KQ01_INDIRDEST2"}, {39, kCampoD, "KQ01_COLOCLI"}, {44, kCampoD, "KQ01_ORDINE"},
    {45, kCampoD, "KQ01_PESOMTL"}, {46, kCampoD, "KQ01_PESOMTQ"}, {47, kCampoD, "KQ01_CLIENTE"},
    {48, kCampoD, "KQ01_COMPOSIZ"}, {50, kCampoD, "KQ01_DESTINA"}, {51, kCampoD, "KQ01_INTESTA"},
    {53, kCampoD, "KQ01_DISPOCLI"}, {55, kCampoD, "KQ01_ALTEZZAUT"}, {56, kCampoD, "KQ01_PMQRIL"},
    {61, kCampoD, "KQ01_INTESTA"}, {62, kCampoD, "KQ01_CODDES"}, {77, kCampoD, "KQ01_COLORE"}, {78, kCampoD, "KQ01_ARTICOLO"},
    {79, kCampoD, "KQ01_ALTMINMAX"}, {80, kCampoD, "KQ01_PESMINMAX"}, {81, kCampoD, "KQ01_PESMINMAX"},
    {85, kCampoD, "KQ01_COMMITT"}, {86, kCampoD, "KQ01_FINISSAGGIO"}, {87, kCampoD, "KQ01_STAGIONE"},
    {88, kCampoD, "KQ01_CLI_ARTIC"}, {89, kCampoD, "KQ01_DISEGNO"}, {102, kCampoD, "KQ01_RD2"},
    {104, kCampoD, "KQ01_RD1"}, {105, kCampoD, "KQ01_FINISSAG"}, {108, kCampoD, "KQ01_ALTMINMAX"},
    {112, kCampoD, "KQ01_NOTE"}, {115, kCampoD, "KQ01_RD1"}, {116, kCampoD, "KQ01_ALTFIT"},
    {128, kCampoD, "KQ01_FLAG2"}, {129, kCampoD, "KQ01_FLAG3"}, {137, kCampoD, "KQ01_AGENTE"},
    {138, kCampoD, "KQ01_TXT1"}, {139, kCampoD, "KQ01_TXT2"}, {140, kCampoD, "KQ01_TXT3"},
    {177, kCampoD, "KQ01_DIVISIONE"}, {179, kCampoD, "KQ01_DISCLI"}, {180, kCampoD, "KQ01_RD4"},
    {181, kCampoD, "KQ01_DIVISIONE"}, {182, kCampoD, "KQ01_RD3"}, {195, kCampoD, "KQ01_BOLLAN"},
    {196, kCampoD, "KQ01_BOLLAD"}, {197, kCampoD, "KQ01_ANNORDINE"}, {234, kCampoD, "KQ01_CONSEGNA"},
    // piece
    {10, kCampoP, "KQ02_COD_PROG"}, {11, kCampoP, "KQ02_MT_LORDI"}, {12, kCampoP, "KQ02_MT_DICHIAR"},
    {13, kCampoP, "KQ02_BONIFICO"}, {14, kCampoP, "KQ02_PERCBON"}, {15, kCampoP, "KQ02_PESOMTL"},
    {16, kCampoP, "KQ02_PESOMTQ"}, {17, kCampoP, "KQ02_SCELTA"}, {18, kCampoP, "KQ02_ALTEZZADIC"},
    {19, kCampoP, "KQ02_PANNELLO"}, {20, kCampoP, "KQ02_BAGNO"}, {21, kCampoP, "KQ02_COMMENTO"},
    {24, kCampoP, "KQ02_NUMPEZCLI"}, {25, kCampoP, "KQ02_BONMT"}, {26, kCampoP, "KQ02_PERCDIFMT"},
    {27, kCampoP, "KQ02_BONCONC"}, {28, kCampoP, "KQ02_ALTEZZA_P"}, {29, kCampoP, "KQ02_LAVOR"},
    {30, kCampoP, "KQ02_NUMDIFP"}, {31, kCampoP, "KQ02_NUMDIFM"}, {32, kCampoP, "KQ02_NUMDIFG"},
    {33, kCampoP, "KQ02_NUMDIFS"}, {34, kCampoP, "KQ02_DIFCONT"}, {35, kCampoP, "KQ02_PESO_NETTO"},
    {41, kCampoP, "KQ02_NUM_PEZZA"}, {54, kCampoP, "KQ02_LAVOR"}, {57, kCampoP, "KQ02_RAPPORTO"},
    {58, kCampoP, "KQ02_LOTTO"}, {59, kCampoP, "KQ02_ALTTOTRIL"}, {60, kCampoP, "KQ02_ALTTOTDIC"},
    {76, kCampoP, "KQ02_MT_LORDI"}, {91, kCampoP, "KQ02_N_DIFETTI"}, {93, kCampoP, "KQ02_CASSA"},
    {94, kCampoP, "KQ02_RP1"}, {95, kCampoP, "KQ02_RP2"}, {96, kCampoP, "KQ02_RP3"},
    {97, kCampoP, "KQ02_rp4"}, {110, kCampoP, "KQ02_HOFFTT"}, {111, kCampoP, "KQ02_HOFFTC"},
    {114, kCampoP, "KQ02_MTCOMME"}, {130, kCampoP, "KQ02_DATA_LAV"}, {178, kCampoP, "KQ02_NUMEXP"},
    {188, kCampoP, "KQ02_NUMEXP"}, {211, kCampoP, "KQ02_STF1"}, {212, kCampoP, "KQ02_STF2"},
    {213, kCampoP, "KQ02_STF3"}, {214, kCampoP, "KQ02_STF4"}, {215, kCampoP, "KQ02_STF5"},
    {216, kCampoP, "KQ02_STF6"}, {217, kCampoP, "KQ02_STF7"}, {218, kCampoP, "KQ02_STF8"},
    {329, kCampoP, "KQ02_STF9"}, {220, kCampoP, "KQ02_STF10"}, {221, kCampoP, "KQ02_TESSITURA"},
    {222, kCampoP, "KQ02_TELAIO"}, {223, kCampoP, "KQ02_PZTESSI"}, {235, kCampoP, "KQ02_PAN1"},
    {350, kCampoP, "KQ02_NUMDIFK"}, {701, kCampoP, "KQ02_RAPPORTO"}, {702, kCampoP, "KQ02_PAN1"},
    {703, kCampoP, "KQ02_PAN2"}, {704, kCampoP, "KQ02_PAN3"}, {901, kCampoP, "KQ02_RP1"},
    {902, kCampoP, "KQ02_RP2"}, {903, kCampoP, "KQ02_RP3"}, {927, kCampoP, "KQ02_CASSA"},
};

// Used for two purposes: with a character count in kLimitiCampi, and as a bare index range, the
// count 0 and not read, in the tables of missing fields and of piece data.
struct CampiTarnoLimite {
    int da, a; // inclusive range of indexes
    int caratteri;
};

// Characters the operator may type into a field; the others are unlimited.
// The measured widths have none: a box that stopped at three characters cut
// 1500 to 150 without a word, where their range refuses it by name.
const CampiTarnoLimite kLimitiCampi[] = {
    {21, 21, 250}, {24, 24, 30}, {93, 93, 4},
    {94, 97, 50}, {223, 223, 50}, {901, 903, 50}, {927, 927, 50},
    {130, 130, 30}, {178, 178, 30}, {188, 188, 30}, {211, 218, 30}, {220, 222, 30}, {329, 329, 30},
};

// Indexes from 0 to IndiceMassimo that are no field of the station.
const CampiTarnoLimite kCampiMancanti[] = {
    {124, 125, 0}, {127, 127, 0}, {131, 131, 0}, {151, 156, 0}, {165, 169, 0}, {171, 171, 0},
    {175, 176, 0}, {183, 187, 0}, {224, 224, 0}, {228, 230, 0}, {241, 300, 0}, {306, 328, 0},
    {339, 349, 0}, {351, 700, 0}, {711, 900, 0}, {926, 926, 0},
};

// The text goes through fromUtf8 when read, unlike the column names, which are Latin-1.
struct CampiTarnoDidascalia {
    int indice;
    const char *testo;
};

// The caption beside each field the operator sees.
const CampiTarnoDidascalia kDidascalieCampi[] = {
    {0, "Dispo"}, {1, "Cliente"}, {2, "Alt. tot."}, {3, "Bagno"}, {4, "Articolo"}, {5, "Disegno"},
    {6, "Variante"}, {7, "Art.Cli"}, {8, "Peso MTL"}, {22, "Mt.Dichiarati"}, {23, "Mt.Visitati"},
    {36, "Alt.utile"}, {40, "Mt.Rimanenti"},
    {10, "Prog. Dispo"}, {11, "Mt. Ril"}, {12, "Mt.Dich."}, {13, "Bon.Dif."}, {15, "Peso Mtl"},
    {16, "Peso Mtq"}, {17, "Scelta"}, {18, "Alt.Ut.Dic."}, {19, "Nuance"}, {20, "Bagno"}, {21, "Note"},
    {24, "Num.Pezza Cli."}, {25, "Diff."}, {26, "Diff. %"}, {27, "Bon.Con."}, {28, "Alt.Ut.Ril."},
    {30, "Dif. P"}, {31, "M"}, {32, "G"}, {33, "+"}, {34, "Dif.Cont."}, {35, "Kg"}, {41, "Prog.gen."},
    {54, "Punti:"}, {57, "Rapporto"}, {58, "Lotto"}, {59, "Alt.Tot.Ril."}, {60, "Alt.Tot.Dic."},
    {93, "Cassa"}, {114, "Mt.Comme"}, {164, "Sc.Cli"}, {221, "Tessitura"}, {222, "Telaio"},
    {223, "Pezza Tess:"}, {235, "Pan.Dif."}, {350, "K"},
    {901, "Destinaz."}, {902, "Capi"}, {903, "Capi boll."}, {927, "Ubicaz."},
    {701, "Rapporto"}, {702, "Capi ok"}, {703, "Capi prim."}, {704, "Capi seco"},
    {301, "Pezza cli.:"}, {302, "Metri dic."}, {303, "Tessitura:"}, {304, "Telaio:"}, {305, "Pz.Tess:"},
    {201, "Cm ini"}, {202, "%"}, {203, "Cm.fin."}, {204, "%"}, {205, "media"},
    {206, "Cm ini"}, {207, "%"}, {208, "Cm.fin."}, {209, "%"}, {210, "media"},
};

// The data of the piece the operator checks after its end: the piece frame's
// fields, the additional data and the frames of Qvd mode and of FrmSartena.
const CampiTarnoLimite kDatiPezza[] = {
    {10, 21, 0}, {24, 28, 0}, {30, 35, 0}, {41, 41, 0}, {54, 54, 0}, {57, 60, 0}, {93, 97, 0},
    {114, 114, 0}, {164, 164, 0}, {201, 210, 0}, {221, 223, 0}, {235, 235, 0}, {301, 305, 0},
    {350, 350, 0}, {701, 704, 0}, {901, 903, 0}, {927, 927, 0},
};

// Unbound fields the change reactions compute from the piece's fields: the
// net metres (52) and the widths as the labels print them (63, 64).
const int kDerivatiPezza[] = {52, 63, 64};

// Both ends belong to the range: with {211, 218} both 211 and 218 match, and 219 does not.
bool campiTarnoNelleFasce(const CampiTarnoLimite *da, const CampiTarnoLimite *a, int i)
{
    for (; da != a; ++da)
        if (i >= da->da && i <= da->a)
            return true;
    return false;
}

// The pointer leads into the constant table, so it stays valid and nobody frees it; null means
// that the field is bound to no column.
const CampiTarnoLegame *campiTarnoLegame(int i)
{
    for (const auto &c : kCampiLegati)
        if (c.indice == i)
            return &c;
    return nullptr;
}

} // namespace

// Nessuna covers both an unbound field and an index that is no field at all; esiste tells them
// apart.
OrigineCampo CampiTarno::origine(int i)
{
    const CampiTarnoLegame *c = campiTarnoLegame(i);
    return c ? c->origine : OrigineCampo::Nessuna;
}

// Empty for an unbound field. The name comes back as the table spells it, so a caller comparing
// names must convert it to capitals.
QString CampiTarno::colonna(int i)
{
    const CampiTarnoLegame *c = campiTarnoLegame(i);
    return c ? QString::fromLatin1(c->colonna) : QString();
}

// 0 means no limit. The limit is for the input box to apply: imposta does not cut or refuse a
// longer text.
int CampiTarno::limite(int i)
{
    for (const auto &l : kLimitiCampi)
        if (i >= l.da && i <= l.a)
            return l.caratteri;
    return 0;
}

// Being bound is not required: 219 has no column and exists, while 241 falls in a missing range
// and does not.
bool CampiTarno::esiste(int i)
{
    return indiceValido(i) && !campiTarnoNelleFasce(std::begin(kCampiMancanti), std::end(kCampiMancanti), i);
}

QString CampiTarno::didascalia(int i)
{
    for (const auto &d : kDidascalieCampi)
        if (d.indice == i)
            return QString::fromUtf8(d.testo);
    return {};
}

bool CampiTarno::datoPezza(int i)
{
    return esiste(i) && campiTarnoNelleFasce(std::begin(kDatiPezza), std::end(kDatiPezza), i);
}

// An empty row clears the bound fields, but 164, 201 to 210 and 301 to 305 are piece data outside
// the row and have to be emptied one by one.
void CampiTarno::svuotaPezza()
{
    caricaRiga(OrigineCampo::Pezza, {});
    for (const auto &d : kDatiPezza)
        for (int i = d.da; i <= d.a; ++i)
            if (origine(i) == OrigineCampo::Nessuna && esiste(i))
                imposta(i, QString());
    // Emptied last, after the notifications above, so that a figure a reaction worked out from
    // half-cleared fields does not remain.
    for (int i : kDerivatiPezza)
        imposta(i, QString());
}

// Empty fields are entered too, with an empty text, so two of these maps have the same keys and
// differ only where a text differs.
QHash<QString, QString> CampiTarno::datiPezzaSenzaRiga() const
{
    QHash<QString, QString> out;
    for (const auto &d : kDatiPezza)
        for (int i = d.da; i <= d.a; ++i)
            if (origine(i) == OrigineCampo::Nessuna && esiste(i))
                out.insert(QString::number(i), testo(i));
    return out;
}

// Takes the row and the unbound piece data together as the new baseline: from here pezzaModificata
// is false until one of them changes.
void CampiTarno::segnaPezzaRegistrata()
{
    m_pezzaRegistrata.emplace(m_pezza, datiPezzaSenzaRiga());
}

// For a write that stored just some columns: those alone move into the baseline. If the metres
// were stored while a comment typed before was not, the comment still counts as an edit.
void CampiTarno::segnaColonneRegistrate(const QStringList &colonne)
{
    // With no baseline the whole piece already counts as modified, and a partial write does not
    // change that.
    if (!m_pezzaRegistrata)
        return;
    for (const QString &c : colonne) {
        const QString col = c.toUpper();
        // A column missing from the row must be missing from the baseline as well: an empty entry
        // there would make the two maps unequal.
        if (m_pezza.contains(col))
            m_pezzaRegistrata->first.insert(col, m_pezza.value(col));
        else
            m_pezzaRegistrata->first.remove(col);
    }
}

// Lists the piece fields whose text differs from the baseline, with the text they have now.
// Without a baseline the comparison is with empty text, so the filled ones are listed.
QList<std::pair<int, QString>> CampiTarno::datiPezzaDigitati() const
{
    QList<std::pair<int, QString>> out;
    QSet<QString> colonne;
    for (const auto &d : kDatiPezza)
        for (int i = d.da; i <= d.a; ++i) {
            // The progressive, the gross metres and the general number are left out here, though
            // pezzaModificata does notice a change in their columns.
            if (!esiste(i) || i == 10 || i == 11 || i == 41
                || std::find(std::begin(kDerivatiPezza), std::end(kDerivatiPezza), i) != std::end(kDerivatiPezza))
                continue;
            QString prima;
            switch (origine(i)) {
            case OrigineCampo::Pezza: {
                const QString c = colonna(i).toUpper();
                // A column shown by two fields is reported once, under the first index reached: a
                // changed KQ02_RAPPORTO comes out as 57, not again as 701.
                if (colonne.contains(c))
                    continue;
                colonne.insert(c);
                prima = m_pezzaRegistrata ? m_pezzaRegistrata->first.value(c) : QString();
                break;
            }
            case OrigineCampo::Nessuna:
                prima = m_pezzaRegistrata ? m_pezzaRegistrata->second.value(QString::number(i)) : QString();
                break;
            // kDatiPezza names no work-order field at present; one added there would be passed
            // over.
            case OrigineCampo::Dispo:
                continue;
            }
            const QString ora = testo(i);
            if (ora != prima)
                out.append({i, ora});
        }
    return out;
}

// The values are the field texts wrapped as text, not the types the database returned. With no
// baseline the current row stands in for it.
QHash<QString, DbValue> CampiTarno::rigaComeRegistrata() const
{
    QHash<QString, DbValue> out;
    const QHash<QString, QString> &riga = m_pezzaRegistrata ? m_pezzaRegistrata->first : m_pezza;
    for (auto it = riga.cbegin(); it != riga.cend(); ++it)
        out.insert(it.key(), DbValue(it.value()));
    return out;
}

// Where fields share a column, the lowest index that has a caption names it: KQ02_CASSA gets
// "Cassa" from 93, not "Ubicaz." from 927, and KQ02_LAVOR, with no caption at 29, gets "Punti"
// from 54.
QHash<QString, QString> CampiTarno::didascalieColonnePezza()
{
    QHash<QString, QString> out;
    for (int i : campiLegati(OrigineCampo::Pezza)) {
        QString d = didascalia(i).trimmed();
        if (d.endsWith(u':'))
            d.chop(1);
        const QString c = colonna(i).toUpper();
        if (!d.isEmpty() && !out.contains(c))
            out.insert(c, d);
    }
    return out;
}

// Compares whole maps, so a column without a field counts too, and so does a column that was
// absent and is now present with an empty text. The comparison is of texts: the same number
// written differently is a change.
bool CampiTarno::pezzaModificata() const
{
    return !m_pezzaRegistrata || m_pezzaRegistrata->first != m_pezza
           || m_pezzaRegistrata->second != datiPezzaSenzaRiga();
}

// The ends are inclusive and are brought within 0 and IndiceMassimo; a range with its start past
// its end gives an empty list.
QList<int> CampiTarno::esistenti(int da, int a)
{
    QList<int> out;
    for (int i = std::max(da, 0); i <= std::min(a, int(IndiceMassimo)); ++i)
        if (esiste(i))
            out.append(i);
    return out;
}

QList<int> CampiTarno::campiLegati(OrigineCampo o)
{
    QList<int> out;
    for (const auto &c : kCampiLegati)
        if (c.origine == o)
            out.append(c.indice);
    // The table is not in index order (329 stands between 218 and 220), and didascalieColonnePezza
    // needs the lowest index first.
    std::sort(out.begin(), out.end());
    return out;
}

// A bound field whose column the row lacks reads as empty, just like an unbound one never set.
QString CampiTarno::testo(int i) const
{
    const CampiTarnoLegame *c = campiTarnoLegame(i);
    if (!c)
        return m_liberi.value(i);
    const auto &riga = c->origine == OrigineCampo::Dispo ? m_dispo : m_pezza;
    return riga.value(QString::fromLatin1(c->colonna).toUpper());
}

// False means an index out of range; setting the text already there returns true but notifies
// nobody, so a reaction that writes back the same text goes no further.
bool CampiTarno::imposta(int i, const QString &testo)
{
    if (!indiceValido(i))
        return false;
    const CampiTarnoLegame *c = campiTarnoLegame(i);
    if (!c) {
        if (m_liberi.value(i) == testo)
            return true;
        // Empty texts are not kept: a missing key already reads as empty, and the comparison above
        // relies on that.
        if (testo.isEmpty())
            m_liberi.remove(i);
        else
            m_liberi.insert(i, testo);
        notifica(i);
        return true;
    }
    auto &riga = c->origine == OrigineCampo::Dispo ? m_dispo : m_pezza;
    const QString col = QString::fromLatin1(c->colonna).toUpper();
    // The text alone is not enough: an absent column also reads as empty, and setting it to empty
    // must still put it into the row, so that rigaDaSalvare hands it out.
    if (riga.value(col) == testo && riga.contains(col))
        return true;
    riga.insert(col, testo);
    // Notifies the fields showing the column, but not the row callback, which impostaColonna does
    // call.
    notificaColonna(c->origine, col);
    return true;
}

void CampiTarno::svuotaTutto()
{
    // Copied before the clearing, which would lose the indexes to notify. The stores are emptied
    // before the first callback, so no handler reads a half-cleared state.
    const QList<int> liberi = m_liberi.keys();
    m_liberi.clear();
    m_dispo.clear();
    m_pezza.clear();
    m_perNomeDispo.clear();
    m_perNomePezza.clear();
    for (int i : liberi)
        notifica(i);
    for (const auto &c : kCampiLegati)
        notifica(c.indice);
    notificaRiga(OrigineCampo::Dispo);
    notificaRiga(OrigineCampo::Pezza);
}

// In the measure columns a whole number stored as text loses its ".0": "1500.0" becomes "1500".
// "150.5", values that are not text and other columns pass unchanged.
QString CampiTarno::testoDaValore(const QString &colonna, const DbValue &v)
{
    QString t = NullInTesto(v);
    if (!v.isText() || !t.endsWith(QStringLiteral(".0")) || t.size() < 3)
        return t;
    const QString c = colonna.toUpper();
    const bool misura = c.startsWith(QStringLiteral("KQ02_STF")) || c.startsWith(QStringLiteral("KQ02_TEST"))
                        || c == QStringLiteral("KQ02_ALTEZZA_P") || c == QStringLiteral("KQ02_ALTTOTDIC")
                        || c == QStringLiteral("KQ02_ALTTOTRIL");
    if (!misura)
        return t;
    const qsizetype inizio = t.startsWith(u'-') ? 1 : 0;
    // Nothing stands between the sign and the ".0", as in "-.0": cutting would leave a bare minus.
    if (inizio == t.size() - 2)
        return t;
    // With something other than digits before the ".0" the text is no plain whole number and stays
    // as stored.
    for (qsizetype i = inizio; i < t.size() - 2; ++i)
        if (!t.at(i).isDigit())
            return t;
    t.chop(2);
    return t;
}

// Replaces the row instead of merging into it: a column the new row lacks disappears, and the
// fields bound to this row are notified whether their text changed or not.
void CampiTarno::caricaRiga(OrigineCampo o, const QHash<QString, DbValue> &riga)
{
    if (o == OrigineCampo::Nessuna)
        return;
    auto &dest = o == OrigineCampo::Dispo ? m_dispo : m_pezza;
    // The names set by impostaColonna go with the old row; left behind, rigaDaSalvare would hand
    // them out with whatever the new row holds, or empty.
    dest.clear();
    (o == OrigineCampo::Dispo ? m_perNomeDispo : m_perNomePezza).clear();
    for (auto it = riga.cbegin(); it != riga.cend(); ++it) {
        const QString colonna = it.key().toUpper();
        // The piece's work order is its key, kept as the row stores it (an
        // importer's blank after the number included): the piece's writes
        // address the row by it (dispoPezzaMostrata). No field shows it.
        dest.insert(colonna, o == OrigineCampo::Pezza && colonna == u"KQ02_COD_NUMERO_KQ01"
                                 ? testoComeSalvato(it.value())
                                 : testoDaValore(it.key(), it.value()));
    }
    for (const auto &c : kCampiLegati)
        if (c.origine == o)
            notifica(c.indice);
    // Taken after the field notifications, so that what reactions fill in on loading is part of
    // the baseline and no edit, and before the row callback, which then finds the piece
    // unmodified.
    if (o == OrigineCampo::Pezza)
        segnaPezzaRegistrata();
    notificaRiga(o);
}

// Puts back the row, the names set by hand and the baseline that went with them. Unlike caricaRiga
// it takes no new baseline, so edits unsaved at that time are still unsaved. Unbound fields are
// not touched.
void CampiTarno::ripristinaPezza(const StatoPezza &s)
{
    m_pezza = s.riga;
    m_perNomePezza = s.perNome;
    m_pezzaRegistrata = s.registrata;
    for (const auto &c : kCampiLegati)
        if (c.origine == OrigineCampo::Pezza)
            notifica(c.indice);
    notificaRiga(OrigineCampo::Pezza);
}

// The whole row, with columns no field shows, such as the piece's key; rigaDaSalvare gives the
// narrower set meant for writing.
QHash<QString, QString> CampiTarno::riga(OrigineCampo o) const
{
    if (o == OrigineCampo::Dispo)
        return m_dispo;
    if (o == OrigineCampo::Pezza)
        return m_pezza;
    return {};
}

// Leaves out columns that were merely loaded: one goes out if a field is bound to it or
// impostaColonna set it. KQ02_COD_NUMERO_KQ01 has no field, so loading it does not put it here.
QHash<QString, QString> CampiTarno::rigaDaSalvare(OrigineCampo o) const
{
    if (o == OrigineCampo::Nessuna)
        return {};
    const QHash<QString, QString> &tutta = o == OrigineCampo::Dispo ? m_dispo : m_pezza;
    QHash<QString, QString> out;
    for (const auto &c : kCampiLegati) {
        const QString col = QString::fromLatin1(c.colonna).toUpper();
        // A bound column the row does not hold is skipped, not handed out as empty.
        if (c.origine == o && tutta.contains(col))
            out.insert(col, tutta.value(col));
    }
    for (const QString &col : o == OrigineCampo::Dispo ? m_perNomeDispo : m_perNomePezza)
        out.insert(col, tutta.value(col));
    return out;
}

QString CampiTarno::testoColonna(OrigineCampo o, const QString &colonna) const
{
    return riga(o).value(colonna.toUpper());
}

// Reaches columns without a field too, and records the name so that rigaDaSalvare includes them.
void CampiTarno::impostaColonna(OrigineCampo o, const QString &colonna, const QString &testo)
{
    if (o == OrigineCampo::Nessuna)
        return;
    auto &riga = o == OrigineCampo::Dispo ? m_dispo : m_pezza;
    const QString col = colonna.toUpper();
    // Returns before the name is recorded: giving a loaded column the text it already has does not
    // add it to the columns to save.
    if (riga.value(col) == testo && riga.contains(col))
        return;
    riga.insert(col, testo);
    (o == OrigineCampo::Dispo ? m_perNomeDispo : m_perNomePezza).insert(col);
    notificaColonna(o, col);
    notificaRiga(o);
}

// The callback runs at once, inside the setter, and may call imposta in turn; the setters
// therefore finish their store before they notify.
void CampiTarno::notifica(int i) const
{
    if (cambiato)
        cambiato(i);
}

void CampiTarno::notificaRiga(OrigineCampo o) const
{
    if (rigaCambiata)
        rigaCambiata(o);
}

// The name must already be in capitals, since the table's names are converted before comparing.
// The loop runs over the constant table, so a handler that changes the rows does not disturb it.
void CampiTarno::notificaColonna(OrigineCampo o, const QString &colonnaMaiuscola) const
{
    for (const auto &c : kCampiLegati)
        if (c.origine == o && QString::fromLatin1(c.colonna).toUpper() == colonnaMaiuscola)
            notifica(c.indice);
}

} // namespace tz
