/*
 * Turns a ModaML document into a list of orders for the table KQ01_SCHEDE, or into one located
 * error. leggi() pulls the XML events: inizio() pushes an element on a stack, text gathers on the
 * innermost one, and fine() interprets the element once it closes and its text is complete. Values
 * go into one running state, which aggiungiOrdine() copies into an order when a TAitem closes in a
 * shipping notice, or a qty inside fabricProd in a disposition. A bad value throws MmlStop;
 * leggi() catches it and returns no orders.
 */
#include "exchange/modaml/modaml.h"

#include "core/convert.h"
#include "platform/db/schema.h"
#include "platform/db/testodigitato.h"
#include "platform/filewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <vector>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A text value with where its element's text began, for the messages.
struct MmlValore {
    QString testo;
    int riga = 0;
    int colonna = 0;
    // The name the messages give the value; when empty, metti() uses the column name instead.
    QString campo;
};

// The running values of a document.
struct MmlStato {
    // A value stays here until a later element overwrites it, so what the head of a document gives
    // reaches the orders that follow.
    MmlValore composizione, descrizione, articolo, colore, disegno, msgId, riferimento, lotto,
        seriale, acquirente, bollaN;
    std::optional<QDate> data;
    int altezzaUt = 0, altezza = 0, peso = 0, pesoMax = 0;
    Amount metri;
};

// An open element.
struct MmlElemento {
    QString nome;
    QXmlStreamAttributes attributi;
    int riga = 0;
    int colonna = 0; // where its text begins (from 1)
    // Text directly inside this element; the text of a child gathers on the child.
    QString testo;

    bool ha(const char *attributo, QStringView valore) const
    {
        // The presence test matters because value() gives an empty view for a missing attribute,
        // which would otherwise equal an empty wanted value.
        const QLatin1StringView a(attributo);
        return attributi.hasAttribute(a) && attributi.value(a) == valore;
    }
};

// A stop: the error to report.
struct MmlStop {
    // Thrown by errore() and caught in leggi(), so the reading methods need no error results of
    // their own.
    records::ErroreLettura errore;
};

const QString kMmlTabella = u"KQ01_SCHEDE"_s;

// An element's text: trimmed at both ends; a line break inside it, with the
// indentation around it, reads as one blank.
QString mmlTesto(const QString &grezzo)
{
    // "rosso  \n   scuro" becomes "rosso scuro". Runs of blanks without a line break in them stay
    // as they are.
    static const QRegularExpression acapo(u"[ \\t\\r]*\\n[ \\t\\r\\n]*"_s);
    QString t = grezzo;
    if (t.contains(u'\n'))
        t.replace(acapo, u" "_s);
    return t.trimmed();
}

// The lines of the document as text (for messages and the log), without
// their line ends and the blanks at both ends; they are counted as the XML
// reader counts them (CR LF, LF and a lone CR each end a line).
class MmlRighe {
public:
    // Keeps a reference, not a copy: the content must outlive this object.
    explicit MmlRighe(const QByteArray &contenuto) : m_contenuto(contenuto) {}
    // Numbers start from 1; a number outside the document gives an empty text.
    QString riga(int numero)
    {
        // The split is put off to the first request, then kept for the later ones.
        if (!m_divise) {
            QByteArray t = m_contenuto;
            // CR LF must go first: replacing the lone CR before it would turn "a\r\nb" into three
            // lines and shift the numbers after it.
            t.replace("\r\n", "\n").replace('\r', '\n');
            m_righe = t.split('\n');
            m_divise = true;
        }
        if (numero < 1 || numero > m_righe.size())
            return {};
        const QString r = QString::fromUtf8(m_righe[numero - 1]);
        qsizetype a = 0, b = r.size();
        while (a < b && r[a] == u' ')
            ++a;
        while (b > a && r[b - 1] == u' ')
            --b;
        return r.mid(a, b - a);
    }

private:
    const QByteArray &m_contenuto;
    QList<QByteArray> m_righe;
    bool m_divise = false;
};

// Reads one document, once: the stack, the running state and the orders are never reset, so
// another document needs a new object.
class MmlLettore {
public:
    MmlLettore(const QByteArray &contenuto, TipoModaMl tipo, const QString &file)
        : m_xml(contenuto), m_righe(contenuto), m_tipo(tipo), m_file(file) {}

    LetturaModaMl leggi();

private:
    bool spedizione() const { return m_tipo == TipoModaMl::AvvisoSpedizione; }
    bool dentro(QStringView nome, const char *attributo = nullptr, QStringView valore = {}) const;
    void inizio();
    void fine(const MmlElemento &e);
    void fineSpedizione(const MmlElemento &e, const QString &t);
    void fineDisposizione(const MmlElemento &e, const QString &t);
    MmlValore valore(const MmlElemento &e, const QString &t, const QString &campo) const;
    Amount metri(const MmlElemento &e, const QString &t) const;
    int intero(const MmlElemento &e, const QString &t, const QString &campo) const;
    QDate data(const MmlElemento &e, const QString &t) const;
    void aggiungiOrdine(int riga);
    [[noreturn]] void errore(const MmlElemento &e, const QString &t, const QString &campo,
                             const QString &motivo) const;
    void metti(RecordValues &v, const QString &colonna, const MmlValore &x, int primi = 0) const;

    QXmlStreamReader m_xml;
    MmlRighe m_righe;
    TipoModaMl m_tipo;
    QString m_file;
    // Innermost element last. An element is already off the stack when fine() gets it, so dentro()
    // then sees its ancestors and not the element itself.
    std::vector<MmlElemento> m_aperti;
    MmlStato m_stato;
    std::vector<MmlStato> m_primaDellaVoce; // the values as each open item found them
    // A marker, not the enclosing element: it keeps its value after that block closes, until the
    // next marker replaces it. For a characteristic it is "fabricCharText:" followed by its text.
    QString m_blocco; // disposition file: the last block marker met
    QList<OrdineModaMl> m_ordini;
};

LetturaModaMl MmlLettore::leggi()
{
    LetturaModaMl out;
    // The orders are moved into the result as the last step of this block, so a stop at the tenth
    // item also drops the nine before it.
    try {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
                // Entities of a document type are not expanded: a document
                // that declares any is refused before its content is read.
                if (!m_xml.entityDeclarations().isEmpty()) {
                    MmlElemento e;
                    e.nome = u"DOCTYPE"_s;
                    e.riga = int(m_xml.lineNumber());
                    // The reader counts columns from 0 and messages count from 1.
                    e.colonna = int(m_xml.columnNumber()) + 1;
                    errore(e, m_righe.riga(e.riga), u"XML"_s,
                           u"dichiara entità: non è ammesso in un file da importare"_s);
                }
                break;
            case QXmlStreamReader::EntityReference: {
                // An entity the document type may declare outside the file:
                // never fetched, and never dropped from a value unnoticed.
                MmlElemento e;
                e.riga = int(m_xml.lineNumber());
                e.colonna = int(m_xml.columnNumber()) + 1;
                // errore() does not return, so this case cannot run on into the next one.
                errore(e, m_righe.riga(e.riga), u"XML"_s,
                       u"usa l'entità &%1; che il file non dichiara"_s.arg(m_xml.name()));
            }
            case QXmlStreamReader::StartElement:
                inizio();
                break;
            case QXmlStreamReader::Characters:
                // Text is appended because the reader can deliver it in pieces, for example around
                // a comment or a child element. Text outside the root has no element to go to and
                // is skipped.
                if (!m_aperti.empty())
                    m_aperti.back().testo += m_xml.text();
                break;
            case QXmlStreamReader::EndElement: {
                // The reader reports an end only for an element it has started, so the stack
                // cannot be empty here.
                MmlElemento e = std::move(m_aperti.back());
                m_aperti.pop_back();
                fine(e);
                break;
            }
            default:
                break;
            }
        }
        // atEnd() is also true after a syntax error, so the loop ends the same way for a broken
        // document and a complete one; this test tells them apart.
        if (m_xml.hasError()) {
            MmlElemento e;
            e.riga = int(m_xml.lineNumber());
            e.colonna = int(m_xml.columnNumber()) + 1;
            QString riga = m_righe.riga(e.riga);
            // A document may be written on a single line: of 200 characters the message shows the
            // first 80 and "...".
            if (riga.size() > 80)
                riga = riga.left(80) + u"..."_s;
            errore(e, riga, u"XML"_s, u"non è XML ben formato: %1"_s.arg(m_xml.errorString()));
        }
        out.ordini = std::move(m_ordini);
    } catch (const MmlStop &stop) {
        out.errore = stop.errore;
    }
    return out;
}

// Looks at any depth, not just the direct parent. Without an attribute the name alone decides.
bool MmlLettore::dentro(QStringView nome, const char *attributo, QStringView valore) const
{
    for (const MmlElemento &a : m_aperti)
        if (a.nome == nome && (!attributo || a.ha(attributo, valore)))
            return true;
    return false;
}

void MmlLettore::inizio()
{
    MmlElemento e;
    // name() is the local name, without a namespace prefix, so the comparisons hold whatever
    // prefix the document uses.
    e.nome = m_xml.name().toString();
    e.attributi = m_xml.attributes();
    e.riga = int(m_xml.lineNumber());
    e.colonna = int(m_xml.columnNumber()) + 1;
    // In a shipping notice a TAitem saves the state as it stands, to be put back when the item
    // closes, and fabricCompos empties the composition so that its percentages do not add to those
    // of an earlier block. A disposition just notes the block.
    if (spedizione()) {
        if (e.nome == u"TAitem")
            m_primaDellaVoce.push_back(m_stato);
        else if (e.nome == u"fabricCompos")
            m_stato.composizione = MmlValore{{}, e.riga, e.colonna, u"composizione"_s};
    } else if (e.nome == u"fabricComponent" || e.nome == u"fabricProd" || e.nome == u"fabricCompos" ||
               e.nome == u"fabricSpecs") {
        m_blocco = e.nome;
    }
    m_aperti.push_back(std::move(e));
}

// The elements common to both kinds come first, then the method for the kind of document sees the
// same element with the same cleaned text.
void MmlLettore::fine(const MmlElemento &e)
{
    const QString t = mmlTesto(e.testo);
    // Elements both kinds read alike.
    if (e.nome == u"percCompos" && e.attributi.hasAttribute("fibre"_L1)) {
        // The composition grows by one piece per percCompos: fibre "CO" with text "80", then "PA"
        // with "20", give "CO80% PA20% ", the last blank included. The position kept for messages
        // is that of the last piece.
        MmlValore &c = m_stato.composizione;
        c.testo += e.attributi.value("fibre"_L1).trimmed().toString() + t + u"% "_s;
        c.riga = e.riga;
        c.colonna = e.colonna;
        c.campo = u"composizione"_s;
    } else if (e.nome == u"description") {
        m_stato.descrizione = valore(e, t, u"descrizione articolo"_s);
    } else if (e.nome == u"art") {
        m_stato.articolo = valore(e, t, u"articolo"_s);
    } else if (e.nome == u"color") {
        m_stato.colore = valore(e, t, u"colore"_s);
    } else if (e.nome == u"pattern") {
        m_stato.disegno = valore(e, t, u"disegno"_s);
    } else if (e.nome == u"msgID") {
        m_stato.msgId = valore(e, t, u"identificativo messaggio"_s);
    }
    if (spedizione())
        fineSpedizione(e, t);
    else
        fineDisposizione(e, t);
}

void MmlLettore::fineSpedizione(const MmlElemento &e, const QString &t)
{
    // The last docID that matches wins the reference, the one inside the DDT refDoc included,
    // which also gives the delivery note number.
    if (e.nome == u"docID" && e.ha("numberingOrg", u"CL")) {
        m_stato.riferimento = valore(e, t, u"riferimento"_s);
        // The delivery note is the document the DDT reference names.
        if (dentro(u"refDoc", "docType", u"DDT"))
            m_stato.bollaN = valore(e, t, u"numero bolla"_s);
    } else if (e.nome == u"added" && e.ha("addType", u"LT")) {
        m_stato.lotto = valore(e, t, u"lotto"_s);
    } else if (e.nome == u"serialN" && e.ha("numberingOrg", u"CL")) {
        m_stato.seriale = valore(e, t, u"numero di serie"_s);
    } else if (e.nome == u"legalName") {
        // Only the buyer's name: the supplier's is ours.
        if (dentro(u"buyer"))
            m_stato.acquirente = valore(e, t, u"acquirente"_s);
    } else if (e.nome == u"pieceCutWidth" && e.ha("um", u"CMT")) {
        m_stato.altezzaUt = intero(e, t, u"altezza utile"_s);
    } else if (e.nome == u"pieceWidth" && e.ha("um", u"CMT")) {
        m_stato.altezza = intero(e, t, u"altezza totale"_s);
    } else if (e.nome == u"pieceWeightM" && e.ha("um", u"KGM")) {
        m_stato.peso = intero(e, t, u"peso"_s);
    } else if (e.nome == u"msgDate" && e.ha("dateForm", u"D")) {
        m_stato.data = data(e, t);
    } else if (e.nome == u"qty" && e.ha("um", u"MTR")) {
        // A later qty replaces the earlier one; quantities are not summed.
        m_stato.metri = metri(e, t);
    } else if (e.nome == u"TAitem") {
        // The order must be taken before the saved state returns, or the item's own values would
        // be lost. Its line is the one where the closing tag ends.
        aggiungiOrdine(int(m_xml.lineNumber()));
        // Nothing of this item passes into the next one.
        m_stato = std::move(m_primaDellaVoce.back());
        // Pairs with the push made in inizio() for the same TAitem.
        m_primaDellaVoce.pop_back();
    }
}

void MmlLettore::fineDisposizione(const MmlElemento &e, const QString &t)
{
    static const QString altezzaTotale = u"Altezza Totale"_s;
    static const QString pesoDa = u"Peso Gr/Mtl Da"_s;
    static const QString pesoA = u"Peso Gr/Mtl A"_s;
    if (e.nome == u"fabricComponent" || e.nome == u"fabricProd" || e.nome == u"fabricCompos" ||
        e.nome == u"fabricSpecs") {
        // Set at the end of a block as well as at its start, so a characteristic met inside the
        // block no longer applies after it.
        m_blocco = e.nome;
    } else if (e.nome == u"fabricCharText") {
        // The characteristic the next specValue gives the value of.
        m_blocco = u"fabricCharText:"_s + t;
    } else if (e.nome == u"added" && e.ha("numberingOrg", u"CL") && e.ha("addType", u"LT")) {
        m_stato.riferimento = valore(e, t, u"riferimento"_s);
    } else if (e.nome == u"fabricWidth" && e.ha("um", u"CMT")) {
        // A width met under another marker is ignored and the earlier value stays.
        if (m_blocco == u"fabricCompos")
            m_stato.altezzaUt = intero(e, t, u"altezza utile"_s);
    } else if (e.nome == u"specValue" && e.ha("um", u"CMT")) {
        // Without a characteristic just before it, the value has no known meaning and is skipped.
        if (!m_blocco.startsWith(u"fabricCharText:"))
            return;
        // 15 is the length of "fabricCharText:". What remains is matched by its beginning, so
        // "Altezza Totale cm" counts as "Altezza Totale". Neither weight label begins with the
        // other, so the order of the tests does not matter.
        const QStringView car = QStringView(m_blocco).mid(15);
        if (car.startsWith(altezzaTotale))
            m_stato.altezza = intero(e, t, u"altezza totale"_s);
        else if (car.startsWith(pesoDa))
            m_stato.peso = intero(e, t, u"peso"_s);
        else if (car.startsWith(pesoA))
            m_stato.pesoMax = intero(e, t, u"peso massimo"_s);
    } else if (e.nome == u"qty" && e.ha("um", u"MTR")) {
        // Only the production block's quantities are work orders.
        if (!dentro(u"fabricProd"))
            return;
        // Each such qty makes an order of its own. Nothing is restored afterwards: article, colour
        // and the rest carry over to the next order until the document gives new ones.
        m_stato.metri = metri(e, t);
        aggiungiOrdine(int(m_xml.lineNumber()));
    }
}

MmlValore MmlLettore::valore(const MmlElemento &e, const QString &t, const QString &campo) const
{
    return MmlValore{t, e.riga, e.colonna, campo};
}

// Ends the reading by throwing. Callers rely on it not returning: data() has no return after its
// call, and the others use the value they have just tested.
void MmlLettore::errore(const MmlElemento &e, const QString &t, const QString &campo,
                        const QString &motivo) const
{
    records::ErroreLettura err;
    err.file = m_file;
    err.riga = e.riga;
    err.da = e.colonna;
    err.campo = campo;
    err.testo = t;
    err.motivo = motivo;
    throw MmlStop{err};
}

Amount MmlLettore::metri(const MmlElemento &e, const QString &t) const
{
    records::CampoLettura c;
    c.nome = u"metri"_s;
    c.lettura = records::Lettura::Val;
    // A missing length is an error, whereas intero() takes an empty text as zero.
    c.seVuoto = records::SeVuoto::Errore;
    QString motivo;
    const std::optional<DbValue> v = records::leggiCampo(c, t, &motivo);
    if (!v || !v->isNumber())
        errore(e, t, c.nome, motivo.isEmpty() ? u"non è un numero"_s : motivo);
    return v->amount();
}

int MmlLettore::intero(const MmlElemento &e, const QString &t, const QString &campo) const
{
    records::CampoLettura c;
    c.nome = campo;
    c.lettura = records::Lettura::Val;
    c.seVuoto = records::SeVuoto::Zero;
    QString motivo;
    const std::optional<DbValue> v = records::leggiCampo(c, t, &motivo);
    if (!v || !v->isNumber())
        errore(e, t, campo, motivo.isEmpty() ? u"non è un numero"_s : motivo);
    // Halves go to the even neighbour: 150.5 gives 150 and 151.5 gives 152. The sign is tested
    // after rounding, so -0.4 passes as 0.
    const int64_t n = v->amount().toInteger(Rounding::HalfEven);
    if (n < 0)
        errore(e, t, campo, u"non può essere negativo"_s);
    // Tested while the number still has 64 bits; after the conversion to int an excess could no
    // longer be seen.
    if (n > std::numeric_limits<int32_t>::max())
        errore(e, t, campo, u"è fuori misura"_s);
    return int(n);
}

// An empty text gives a null date without an error; anything else must be a valid date or the
// reading stops.
QDate MmlLettore::data(const MmlElemento &e, const QString &t) const
{
    // Year, month and day joined by "-" ("2024-02-29").
    if (t.isEmpty())
        return {};
    records::CampoLettura c;
    c.nome = u"data messaggio"_s;
    c.lettura = records::Lettura::DataAaaaMmGg;
    c.seVuoto = records::SeVuoto::Errore;
    QString motivo = u"non è una data valida (aaaa-mm-gg)"_s;
    // The shape is checked here because the separators are dropped next: "2024-02-29" is passed on
    // as "20240229". A text of another shape goes straight to the error with the general reason.
    if (t.size() == 10 && t[4] == u'-' && t[7] == u'-') {
        const QString compatta = t.mid(0, 4) + t.mid(5, 2) + t.mid(8, 2);
        const std::optional<DbValue> v = records::leggiCampo(c, compatta, &motivo);
        if (v && v->type() == DbValue::Type::DateTime)
            return v->dateTime().date();
        // The field reader was given the reason to fill in; if it leaves it empty, the general one
        // is put back.
        if (motivo.isEmpty())
            motivo = u"non è una data valida (aaaa-mm-gg)"_s;
    }
    errore(e, t, c.nome, motivo);
}

// With primi above 0 the text is first cut to that many characters, without an error; the column
// width is checked on what remains. A text that is not cut and exceeds the width stops the
// reading.
void MmlLettore::metti(RecordValues &v, const QString &colonna, const MmlValore &x, int primi) const
{
    const QString testo = primi > 0 ? x.testo.left(primi) : x.testo;
    // The check needs the column's definition: if the table or column is not in the schema, or the
    // column is not text, the value passes unchecked.
    if (const TableDef *tab = SchemaRegistry::instance().table(kMmlTabella)) {
        const ColumnDef *col = tab->column(colonna);
        if (col && col->type == ColumnType::Text && testo.size() > col->width) {
            MmlElemento e;
            e.riga = x.riga;
            e.colonna = x.colonna;
            errore(e, x.testo, x.campo.isEmpty() ? colonna : x.campo,
                   u"è più lungo dei %1 caratteri di %2"_s.arg(col->width).arg(colonna));
        }
    }
    // A value the file never gave is the empty text, not Null.
    v.append({colonna, testoNonNullo(testo)});
}

// A weight on at least three digits (all of them when it has more).
QString mmlPesoTre(int peso)
{
    // 85 gives "085", 0 gives "000" and 1200 stays "1200".
    return QString::number(peso).rightJustified(3, u'0');
}

// Builds an order from the running state without changing it. Supplier, delivery date, RD2 and RD3
// are set for a shipping notice alone.
void MmlLettore::aggiungiOrdine(int riga)
{
    const MmlStato &s = m_stato;
    const bool sped = spedizione();
    // A number has no single text position to point at, so an error on it names the order's line,
    // column 1, and the database column.
    auto numero = [riga](int n) { return MmlValore{QString::number(n), riga, 1, {}}; };
    RecordValues v;
    metti(v, u"KQ01_DISPOCLI"_s, s.msgId);
    metti(v, u"KQ01_ORDINE"_s, s.msgId);
    // A disposition still gets this column, as an empty text.
    metti(v, u"KQ01_BOLLAN"_s, sped ? s.bollaN : MmlValore{});
    if (sped) {
        // Without a msgDate the column receives nullDate().
        v.append({u"KQ01_BOLLAD"_s, s.data ? DbValue(*s.data) : DbValue(nullDate())});
        metti(v, u"KQ01_FORNITORE"_s, s.acquirente, 40);
    }
    metti(v, u"KQ01_ARTICOLO"_s, s.articolo);
    metti(v, u"KQ01_DISEGNO"_s, s.disegno, 20);
    metti(v, u"KQ01_COLORE"_s, s.colore, 20);
    v.append({u"KQ01_TXT2"_s, u""_s});
    v.append({u"KQ01_COMMITT"_s, u""_s});
    metti(v, u"KQ01_CLI_ARTIC"_s, s.descrizione);
    metti(v, u"KQ01_COMPOSIZ"_s, s.composizione);
    v.append({u"KQ01_MT_CARICO"_s, s.metri});
    v.append({u"KQ01_PESOMTL"_s, Amount(s.peso)});
    // A shipping notice has a single weight, written twice: 250 gives "250/250". A disposition
    // from 85 to 120 gives "085/120".
    metti(v, u"KQ01_PESMINMAX"_s,
          MmlValore{mmlPesoTre(s.peso) + u'/' + mmlPesoTre(sped ? s.peso : s.pesoMax), riga, 1,
                    u"peso minimo/massimo"_s});
    metti(v, u"KQ01_RD1"_s, s.riferimento);
    if (sped) {
        metti(v, u"KQ01_RD2"_s, s.lotto);
        metti(v, u"KQ01_RD3"_s, s.seriale);
    }
    metti(v, u"KQ01_ALTEZZAUT"_s, numero(s.altezzaUt));
    metti(v, u"KQ01_ALTEZZA"_s, numero(s.altezza));

    OrdineModaMl o;
    o.colonne = std::move(v);
    o.metri = s.metri;
    o.riga = riga;
    // Characters 32 to 36 of the line, counted after its leading blanks are removed; a shorter
    // line gives fewer characters or none.
    o.testoLog = m_righe.riga(riga).mid(31, 5);
    m_ordini.append(std::move(o));
}

} // namespace

QString LetturaModaMl::messaggio() const
{
    if (!errore)
        return {};
    if (errore->riga == 0) // the file itself
        return u"%1: %2"_s.arg(errore->file, errore->motivo);
    return errore->messaggio();
}

TipoModaMl tipoModaMlDaNome(const QString &nomeFile)
{
    // Case does not count: "Disposizione_12.xml" is a disposition. A name without that word is
    // taken as a shipping notice.
    return nomeFile.toUpper().contains(u"DISPOSIZIONE"_s) ? TipoModaMl::Disposizione
                                                          : TipoModaMl::AvvisoSpedizione;
}

LetturaModaMl leggiModaMl(const QByteArray &contenuto, TipoModaMl tipo, const QString &file)
{
    // The reader refers to the content without owning it, which holds because it lives only for
    // this call.
    MmlLettore lettore(contenuto, tipo, file);
    return lettore.leggi();
}

LetturaModaMl leggiFileModaMl(const QString &percorso, TipoModaMl tipo)
{
    const QString nome = QFileInfo(percorso).fileName();
    QString motivo;
    const std::optional<QByteArray> contenuto = leggiFileIntero(percorso, &motivo);
    // A file that cannot be read is reported through the same result as a bad document, so callers
    // have one error path. The line stays at 0, which messaggio() tests.
    if (!contenuto) {
        LetturaModaMl out;
        records::ErroreLettura e;
        e.file = nome;
        e.campo = u"file"_s;
        e.motivo = u"non si può leggere: %1"_s.arg(motivo);
        out.errore = e;
        return out;
    }
    return leggiModaMl(*contenuto, tipo, nome);
}

} // namespace tz
