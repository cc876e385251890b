/*
 * Turns the work-order form's texts and boxes into column values and back, and settles what a save
 * may write when the stored row has changed since the load. Stored values reach it through a
 * lookup by column name, and results go back as values, merged states or message texts, so the
 * caller does the reading, writing and asking. The comparison runs in layers: testoDispoCambiato
 * says whether two texts differ, modificaDispo weighs typed, loaded and stored text, and
 * unisciModifiche applies that to the fields and then merges the boxes. The remaining functions
 * are independent checks and conversions for single fields.
 */
#include "regoledispo.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"

#include <QRegularExpression>
#include <cmath>

namespace tz {

using namespace Qt::StringLiterals;

// Renders a stored value as text, so that the merge can compare it with the loaded and typed
// texts. Null gives empty text for every type, before any conversion could turn it into a 0 or a
// date.
QString testoColonnaDispo(const DbValue &v, TipoCampo tipo)
{
    if (v.isNull())
        return {};
    switch (tipo) {
    case TipoCampo::Testo: return testoComeSalvato(v);
    case TipoCampo::Valuta: return regional::numberText(NullInValuta(v));
    case TipoCampo::Data: return regional::dateText(NullInData(v).date());
    case TipoCampo::DataOra: return regional::dateTimeText(NullInData(v));
    case TipoCampo::Intero: return QString::number(NullInLong(v));
    case TipoCampo::Nessuno: break;
    }
    return {};
}

// Tells the fields whose column is written straight from their own text. Loading checks, saving
// and merging all filter by it, so a change here moves them together. Field 104, the VAT section,
// is left out because its text passes through valoreSezioneIva; each of those loops handles it
// apart.
bool campoSalvatoDaTesto(const CampoDispo &f)
{
    return f.legato() && f.fonte == FonteCampo::Scheda && f.gemello < 0 && f.indice != 74 && f.indice != 104;
}

// Sets the boxes from the row's letters. Any invoicing letter other than N or P, a blank included,
// reads as option 0, which valoriDaSalvare writes as S.
void caselleDaRiga(CaselleDispo &f, const std::function<DbValue(const QString &)> &colonna)
{
    // Every flag column compares case-blind in the queries, so a letter an
    // outside writer stored in lower case ticks its box here too: read as
    // unticked, the save would write the flag back cleared.
    auto testo = [&](const char *c) { return NullInTesto(colonna(QString::fromLatin1(c))).toUpper(); };
    f.stato = caselleDaStato(testo("KQ01_STATO"));
    f.jolly = testo("KQ01_FLAG1") == u"L";
    f.tgrosso = testo("KQ01_TGROSSO") == u"G";
    f.doppia = testo("KQ01_DOPPIA") == u"D";
    f.uml = testo("KQ01_FLAG2") == u"Y";
    f.ump = testo("KQ01_FLAG3") == u"L";
    const QString fatt = testo("KQ01_FLGFATT");
    f.opFatt = fatt == u"N" ? 1 : fatt == u"P" ? 2 : 0;
    f.desegnala = testo("KQ01_FLAG5") == u"V";
}

// Compares by value, not by spelling. Null and empty text are the same, but an empty value and a
// stored 0 are not.
bool stessoValoreDispo(const DbValue &a, const DbValue &b)
{
    const bool vuotoA = a.isNull() || a.isEmptyText();
    const bool vuotoB = b.isNull() || b.isEmptyText();
    if (vuotoA || vuotoB)
        return vuotoA == vuotoB;
    // One number is enough for both sides to be compared as amounts, so a number and a text
    // holding the same figure agree. Dates follow the same rule below, and text is compared as it
    // stands only when neither side is a number or a date.
    if (a.isNumber() || b.isNumber())
        return NullInValuta(a) == NullInValuta(b);
    if (a.type() == DbValue::Type::DateTime || b.type() == DbValue::Type::DateTime)
        return NullInData(a) == NullInData(b);
    return NullInTesto(a) == NullInTesto(b);
}

// Rounds to the nearest whole section, halves away from zero. It refuses nothing; valoriCampiDispo
// checks the typed text beforehand.
int64_t numeroSezioneIva(const QString &testo)
{
    return int64_t(std::llround(regional::leadingNumber(testo)));
}

// Blank text becomes Null, which keeps "no section" apart from section 0.
DbValue valoreSezioneIva(const QString &testo)
{
    return trimBlanks(testo).isEmpty() ? DbValue() : DbValue(numeroSezioneIva(testo));
}

// Gathers the columns of a save: first the fields written from their text, then the VAT section,
// the counts and the box letters. The letters must stay the counterpart of those caselleDaRiga
// reads, or a box would change state between a save and the next load.
RecordValues valoriDaSalvare(const std::function<DbValue(const CampoDispo &)> &valoreDi,
                             const std::function<QString(const CampoDispo &)> &testoDi, const CaselleDispo &caselle,
                             const QString &sezioneIva, bool desegnala)
{
    RecordValues valori;
    for (const CampoDispo &f : campiDispo())
        if (campoSalvatoDaTesto(f))
            valori.append({f.nomeColonna(), valoreDi(f)});
    // VAT section: the workplace's default when the field reads as 0.
    QString iva = testoDi(campoDispo(104));
    // The default replaces both a blank and a typed 0. When the default itself is blank the text
    // stands, so a blank goes on to Null and a 0 stays 0.
    if (!trimBlanks(sezioneIva).isEmpty() && numeroSezioneIva(iva) == 0)
        iva = sezioneIva;
    valori.append({u"KQ01_SezioneIva"_s, valoreSezioneIva(iva)});
    // These three are stored as 0 when blank, never as Null. cambiatiDopoLaCarica allows for it by
    // treating a blank and a 0 as equal in number fields.
    for (int i : {24, 25, 26})
        if (trimBlanks(testoDi(campoDispo(i))).isEmpty())
            setRecordValue(valori, campoDispo(i).nomeColonna(), Amount(0));
    if (caselle.jolly)
        valori.append({u"KQ01_FLAG1"_s, u"L"_s});
    // Unticked is empty text, never Null: the invoicing groups the orders
    // by the thick-tube mark, and Null would stand apart from empty.
    valori.append({u"KQ01_TGROSSO"_s, caselle.tgrosso ? u"G"_s : u""_s});
    valori.append({u"KQ01_DOPPIA"_s, caselle.doppia ? u"D"_s : u""_s});
    valori.append({u"KQ01_FLAG2"_s, caselle.uml ? u"Y"_s : u"M"_s});
    valori.append({u"KQ01_FLAG3"_s, caselle.ump ? u"L"_s : u"K"_s});
    if (desegnala)
        for (const auto &p : valoriTransizione(Transizione::DesegnalaChiusura, {}, QDate::currentDate()))
            setRecordValue(valori, p.first, p.second);
    // The range test guards the list index; an option outside 0 to 2 adds no invoicing column at
    // all.
    if (caselle.opFatt >= 0 && caselle.opFatt <= 2)
        valori.append({u"KQ01_FLGFATT"_s, QStringList{u"S"_s, u"N"_s, u"P"_s}[caselle.opFatt]});
    return valori;
}

namespace {

// The column whose code keeps the one blank an importer leaves apart from
// the code without: the norm, two norms of a code kept under both spellings.
bool contaLaGrafia(const QString &colonna)
{
    return colonna.compare(u"KQ01_NORMA"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

// Blanks around the text are no change, while a difference in case is. The norm is compared by its
// key code instead, because there a blank can tell two codes apart.
bool testoDispoCambiato(const CampoDispo &f, const QString &a, const QString &b)
{
    if (contaLaGrafia(f.nomeColonna()))
        return codiceDellaChiave(a) != codiceDellaChiave(b);
    return a.trimmed() != b.trimmed();
}

// Weighs three versions of one field. With "100" loaded and "120" typed, a stored "100" gives
// Utente, a stored "110" gives Conflitto, and a stored "120" gives Nessuna, as both sides made the
// same change. When riempito is set, a stored "110" gives Cede instead.
ModificaDispo modificaDispo(const CampoDispo &f, const QString &digitato, const QString &caricato,
                            const QString &registrato, bool riempito)
{
    // A field left as loaded is no change even if the stored value has moved on, so the other
    // workstation's value is kept.
    if (!testoDispoCambiato(f, digitato, caricato))
        return ModificaDispo::Nessuna;
    if (!testoDispoCambiato(f, registrato, caricato))
        return ModificaDispo::Utente;
    // Tested before the conflict, so a value marked as filled in gives way to the stored one
    // without troubling the user.
    if (riempito)
        return ModificaDispo::Cede;
    return testoDispoCambiato(f, registrato, digitato) ? ModificaDispo::Conflitto : ModificaDispo::Nessuna;
}

// Gives the name shown in conflict messages; a field without a caption is called by its index, as
// in "campo 12".
QString nomeCampoDispo(const CampoDispo &f)
{
    const QString d = QString::fromUtf16(f.didascalia).trimmed();
    if (d.isEmpty())
        return u"campo "_s + QString::number(f.indice);
    // Fields that share a label (the three "Lingua") are told apart by
    // their order on the form: "Lingua", "Lingua 2", "Lingua 3".
    int prima = 0;
    for (const CampoDispo &altro : campiDispo())
        if (altro.indice < f.indice && QString::fromUtf16(altro.didascalia).trimmed() == d)
            ++prima;
    return prima ? d + u' ' + QString::number(prima + 1) : d;
}

// The boxes with the names and wording used in messages. The order is a contract: unisciModifiche
// walks this list by position alongside its own calls, so an entry added, removed or moved here
// needs the same change there.
const QList<CasellaDispoNominata> &caselleDispoNominate()
{
    static const QList<CasellaDispoNominata> caselle = [] {
        auto si = [](bool b) { return b ? u"sì"_s : u"no"_s; };
        QList<CasellaDispoNominata> c;
        c.append({u"stato"_s, [](const CaselleDispo &f) { return testoStatoVisita(f.stato); }});
        c.append({u"C.Libera"_s, [si](const CaselleDispo &f) { return si(f.jolly); }});
        c.append({u"Tubo Grosso"_s, [si](const CaselleDispo &f) { return si(f.tgrosso); }});
        c.append({u"Doppia visita"_s, [si](const CaselleDispo &f) { return si(f.doppia); }});
        c.append({u"Lunghezza in yards"_s, [si](const CaselleDispo &f) { return si(f.uml); }});
        c.append({u"Lunghezza in libre"_s, [si](const CaselleDispo &f) { return si(f.ump); }});
        c.append({u"fatturazione"_s, [](const CaselleDispo &f) {
                      static const QStringList opzioni{u"si"_s, u"no"_s, u"solo le prove"_s};
                      return f.opFatt >= 0 && f.opFatt < opzioni.size() ? opzioni[f.opFatt] : u"nessuna"_s;
                  }});
        return c;
    }();
    return caselle;
}

// Makes one line per conflict, and empty text for no conflicts. The three values go in with a
// single arg call, so a "%1" inside a typed text is not taken for a placeholder.
QString righeConflittiDispo(const QList<ConflittoDispo> &conflitti)
{
    QStringList righe;
    for (const ConflittoDispo &c : conflitti)
        righe << u"%1: registrato \"%2\", digitato \"%3\""_s.arg(c.campo, c.registrato, c.digitato);
    return righe.join(u'\n');
}

// Lists what the stored row holds differently from the fields and boxes as loaded, one line each;
// empty text means nothing changed. What the user typed plays no part here.
QString cambiatiDopoLaCarica(const std::array<QString, NumeroCampiDispo> &caricati, const CaselleDispo &caselleCaricate,
                             const std::function<DbValue(const QString &)> &registrato)
{
    QStringList righe;
    auto riga = [&](const QString &campo, const QString &era, const QString &ora) {
        righe << u"%1: era \"%2\", ora \"%3\""_s.arg(campo, era.trimmed(), ora.trimmed());
    };
    for (const CampoDispo &f : campiDispo()) {
        if (!campoSalvatoDaTesto(f) && f.indice != 104)
            continue;
        const QString ora = testoColonnaDispo(registrato(f.nomeColonna()), f.tipo);
        const QString &era = caricati[size_t(f.indice)];
        // A figure written where the form held none (a save stores 0 for an
        // empty count) is no change anyone made.
        const bool numero = f.tipo == TipoCampo::Valuta || f.tipo == TipoCampo::Intero;
        auto valore = [](const QString &t) { return regional::readTypedAmount(t.trimmed().isEmpty() ? u"0"_s : t); };
        // The first test makes sure the loaded text reads as an amount. Without it two unreadable
        // texts would both give no value, count as equal and hide a real change; they go on to the
        // text comparison instead.
        if (numero && valore(era) && valore(era) == valore(ora))
            continue;
        if (testoDispoCambiato(f, ora, era))
            riga(nomeCampoDispo(f), era, ora);
    }
    CaselleDispo caselleOra;
    caselleDaRiga(caselleOra, registrato);
    // Boxes are compared by their displayed wording, so two states worded alike raise no line.
    for (const CasellaDispoNominata &c : caselleDispoNominate())
        if (c.testo(caselleOra) != c.testo(caselleCaricate))
            riga(c.nome, c.testo(caselleCaricate), c.testo(caselleOra));
    return righe.join(u'\n');
}

// Merges the user's edits into the row as stored now. toccato marks the fields the user changed,
// conflitti lists those changed differently on both sides, and caselle starts from the stored
// boxes and takes over only the ones the user altered.
UnioneDispo unisciModifiche(const std::array<QString, NumeroCampiDispo> &campi,
                            const std::array<QString, NumeroCampiDispo> &caricati,
                            const std::array<DbValue, NumeroCampiDispo> &valori, const CaselleDispo &caselle,
                            const CaselleDispo &caselleCaricate,
                            const std::function<DbValue(const QString &)> &registrato,
                            const std::array<bool, NumeroCampiDispo> &riempiti)
{
    UnioneDispo u;
    for (const CampoDispo &f : campiDispo()) {
        if (!campoSalvatoDaTesto(f) && f.indice != 104)
            continue;
        const size_t i = size_t(f.indice);
        const DbValue adesso = registrato(f.nomeColonna());
        const QString testoOra = testoColonnaDispo(adesso, f.tipo);
        switch (modificaDispo(f, campi[i], caricati[i], testoOra, riempiti[i])) {
        case ModificaDispo::Nessuna:
            // Changed as the stored row was: saved, nothing to write.
            u.toccato[i] = testoDispoCambiato(f, campi[i], caricati[i]);
            break;
        case ModificaDispo::Utente: u.toccato[i] = true; break;
        // The field is not marked as touched, so the stored value stands.
        case ModificaDispo::Cede: break;
        case ModificaDispo::Conflitto:
            // Marked even when the values then prove equal, since the text on the form did change.
            u.toccato[i] = true;
            // The same value written another way ("1,50" and "1,5") is none.
            if (!stessoValoreDispo(adesso, valori[i]))
                u.conflitti.append({nomeCampoDispo(f), testoOra.trimmed(), campi[i].trimmed()});
            break;
        }
    }
    CaselleDispo caselleOra;
    caselleDaRiga(caselleOra, registrato);
    u.caselle = caselleOra;
    int k = 0;
    auto unisci = [&](auto membro) {
        // The counter moves before the early return below. Were it moved after, an unchanged box
        // would leave the following ones reported under the wrong name.
        const CasellaDispoNominata &nominata = caselleDispoNominate()[k++];
        if (caselle.*membro == caselleCaricate.*membro)
            return;
        // A conflict needs the stored box changed too, and to another state than the user's. A box
        // with two states can never conflict, because two changes from the same loaded state end
        // at the same value.
        if (caselleOra.*membro != caselleCaricate.*membro && caselleOra.*membro != caselle.*membro)
            u.conflitti.append({nominata.nome, nominata.testo(caselleOra), nominata.testo(caselle)});
        u.caselle.*membro = caselle.*membro;
    };
    unisci(&CaselleDispo::stato);
    unisci(&CaselleDispo::jolly);
    unisci(&CaselleDispo::tgrosso);
    unisci(&CaselleDispo::doppia);
    unisci(&CaselleDispo::uml);
    unisci(&CaselleDispo::ump);
    unisci(&CaselleDispo::opFatt);
    // Not merged: the form's own choice replaces what caselleDaRiga read from the row.
    u.caselle.desegnala = caselle.desegnala;
    return u;
}

// Keeps, in their order, the values that differ from the stored row. The norm goes by its key
// code, as in testoDispoCambiato, so a respelling that matters is still written. A 0 over a stored
// Null counts as different and stays in.
RecordValues soloDiversi(const RecordValues &valori, const std::function<DbValue(const QString &)> &registrato)
{
    RecordValues out;
    for (const auto &[colonna, valore] : valori) {
        const DbValue ora = registrato(colonna);
        const bool diverso = contaLaGrafia(colonna) ? codiceDellaChiave(testoComeSalvato(ora))
                                                          != codiceDellaChiave(testoComeSalvato(valore))
                                                    : !stessoValoreDispo(ora, valore);
        if (diverso)
            out.append({colonna, valore});
    }
    return out;
}

// Doubles the price when the box is ticked and halves it when not; a blank price counts as 0. It
// works on the price passed and remembers no earlier adjustment, so 10 becomes 20 and a second
// call with 20 gives 40. No result means the text is no amount or the outcome does not fit, with
// the reason in rifiuto when the caller passes one.
std::optional<Amount> prezzoDoppiaVisita(const QString &prezzo, bool doppia, QString *rifiuto)
{
    const QString testo = prezzo.trimmed();
    const std::optional<Amount> p = testo.isEmpty() ? std::optional<Amount>(Amount()) : regional::readTypedAmount(testo);
    if (!p) {
        if (rifiuto)
            *rifiuto = u"Il prezzo \"%1\" non è un numero: non è stato adeguato."_s.arg(testo);
        return std::nullopt;
    }
    const std::optional<Amount> adeguato = doppia ? std::optional<Amount>(*p * Amount(2)) : p->dividedBy(Amount(2));
    if (!adeguato || adeguato->overflowed()) {
        if (rifiuto)
            *rifiuto = u"Il prezzo \"%1\" raddoppiato supera il massimo: non è stato adeguato."_s.arg(testo);
        return std::nullopt;
    }
    return adeguato;
}

// Gives the number after the highest bath, without padding. Padding makes text order follow
// numeric order: "9" and "10" compare as "0000000009" and "0000000010", and the result is "11".
std::optional<QString> prossimoBagno(const QStringList &bagni)
{
    // Compared as ten-character texts padded with zeros, as the baths are stored.
    auto padded = [](const QString &bagno) { return (u"0000000000"_s + bagno.trimmed()).right(10); };
    if (bagni.isEmpty())
        return u"1"_s;
    QString massimo;
    for (const QString &b : bagni)
        if (massimo.isEmpty() || padded(b) > massimo)
            massimo = padded(b);
    bool numerico = false;
    const qlonglong n = massimo.toLongLong(&numerico);
    // Only a highest bath made of a plain number has a successor. One with a letter does not
    // convert, and one such as "+123456789" converts but does not pad back to the same text, so
    // both give no result.
    if (!numerico || padded(QString::number(n)) != massimo)
        return std::nullopt;
    return QString::number(n + 1);
}

// Converts the typed texts to values and stops at the first one refused, returning its index and
// message; the caller must look at these before using the values, which are then incomplete. Blank
// amounts and dates become Null.
ValoriCampiDispo valoriCampiDispo(const std::array<QString, NumeroCampiDispo> &campi)
{
    ValoriCampiDispo out;
    auto rifiuta = [&](int campo, const QString &messaggio) {
        out.campo = campo;
        out.messaggio = messaggio;
        return out;
    };
    for (const CampoDispo &f : campiDispo()) {
        if (!campoSalvatoDaTesto(f))
            continue;
        const QString &testo = campi[size_t(f.indice)];
        DbValue v;
        switch (f.tipo) {
        case TipoCampo::Testo:
            // Only truly empty text becomes Null; blanks are kept as typed.
            if (!testo.isEmpty())
                v = testo;
            break;
        case TipoCampo::Valuta:
            if (!trimBlanks(testo).isEmpty()) {
                const auto a = regional::readTypedAmount(testo);
                if (!a)
                    return rifiuta(f.indice, regional::typedNumberRefused(QString::fromUtf16(f.didascalia)));
                v = *a;
            }
            break;
        case TipoCampo::Data:
        case TipoCampo::DataOra:
            if (!trimBlanks(testo).isEmpty()) {
                const auto d = regional::parseDateTime(testo.trimmed());
                if (!d)
                    return rifiuta(f.indice, u"La data del campo \"%1\" non è valida."_s.arg(
                                                 QString::fromUtf16(f.didascalia)));
                v = *d;
            }
            break;
        case TipoCampo::Intero:
        case TipoCampo::Nessuno: break;
        }
        out.valori[size_t(f.indice)] = v;
    }
    const QString &iva = campi[104];
    // Checked here because valoreSezioneIva would round whatever it can read and never refuse.
    if (!trimBlanks(iva).isEmpty() && !regional::readTypedNumber(iva.trimmed()))
        return rifiuta(104, regional::typedNumberRefused(u"Sezione Iva"_s));
    out.valori[104] = valoreSezioneIva(iva);
    return out;
}

bool chiedeInvioMagazzino(bool daRegistra, bool stampDispo, const QString &provenienza, const QString &campo96,
                          const QString &cliente)
{
    return daRegistra && stampDispo && provenienza != u"ApriScheda" && campo96 != u"I" && !trimBlanks(cliente).isEmpty();
}

// The company is compared without case or outer blanks, whereas the certification counts as
// missing only when it is truly empty.
bool mancaCertificazione(const QString &ditta, const QString &certificazione)
{
    return ditta.trimmed().toUpper() == u"WJ" && certificazione.isEmpty();
}

// Leaves out the heading of an empty list and shows at most 30 entries of the others: with 31, the
// first 30 are followed by "...".
QString eliminazioneRifiutata(const QString &numero, const QStringList &pezze, const QStringList &packingList,
                              const QStringList &origineInVisita)
{
    QString t = u"Impossibile eliminare la disposizione "_s + numero
                + u": ci sono ancora delle pezze o dei packing list collegati."_s;
    auto elenco = [&](const QString &titolo, const QStringList &voci) {
        if (!voci.isEmpty())
            t += u"\n"_s + titolo + u": "_s + voci.mid(0, 30).join(u", "_s) + (voci.size() > 30 ? u", ..."_s : QString());
    };
    elenco(u"Pezze"_s, pezze);
    elenco(u"Packing list"_s, packingList);
    elenco(u"Pezze di origine in visita"_s, origineInVisita);
    return t;
}

bool chiedeImbarchettatura(const QString &profilo, const QString &note)
{
    return profilo == u"SVN" && (note.contains(u"IMBARC"_s) || note.contains(u"imbarc"_s));
}

// Removes the six letters of one occurrence and keeps the rest of the note. The capital spelling
// is looked for first, even when a lower-case one stands earlier.
QString senzaImbarchettatura(QString note)
{
    qsizetype p = note.indexOf(u"IMBARC"_s);
    if (p < 0)
        p = note.indexOf(u"imbarc"_s);
    if (p >= 0)
        note.remove(p, 6);
    return note;
}

// No result has two meanings, told apart by rifiuto: empty when the text is blank or zero, filled
// when the entry is refused. The pointer is written at once, so it must not be null.
std::optional<Amount> metriResi(const QString &testo, QString *rifiuto)
{
    rifiuto->clear();
    if (trimBlanks(testo).isEmpty())
        return std::nullopt;
    const std::optional<Amount> metri = regional::readTypedAmount(testo.trimmed());
    if (!metri) {
        *rifiuto = regional::typedNumberRefused(u"Metri resi"_s);
        return std::nullopt;
    }
    if (metri->isZero())
        return std::nullopt;
    if (*metri < Amount(0)) {
        *rifiuto = u"I metri resi devono essere più di zero."_s;
        return std::nullopt;
    }
    return metri;
}

// Complete once inspected and returned metres reach the loaded ones or exceed them: with 100
// loaded and 60 inspected, a return of 40 completes the order and 39 does not.
bool resoCompleto(Amount caricati, Amount visitati, Amount resi)
{
    return !(visitati + resi < caricati);
}

// Checks the length alone, blanks included; the characters may be anything.
bool numeroEsternoValido(const QString &testo)
{
    return testo.size() == 7 || testo.size() == 8;
}

// Returns the message for a bad entry, or empty text when it is accepted. Fields without a rule
// here are always accepted.
QString rifiutoCampoDispo(int campo, const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty() && campo != 14 && campo != 15)
        return {};
    switch (campo) {
    case 76:
    case 77:
        // Tests whether a time was read at all, so "000:00" passes although it is worth 0 minutes.
        if (minutiTempoDispo(t))
            return {};
        return u"Il tempo dedicato ai ritocchi deve essere espresso in formato HHH:MM. Per esempio: 2 ore e 12 "
               "minuti va scritto: 002:12"_s;
    case 3:
    case 4:
    case 30:
        // The number must print back exactly as typed, which refuses "12a" and "012" as well as
        // whole numbers of more than 15 digits, since those print with an exponent.
        if (QString::number(regional::leadingNumber(t), 'g', 15) == t)
            return {};
        return u"Dato non corretto"_s;
    case 14:
    case 15:
        if (trimBlanks(testo).isEmpty() || regional::parseDateTime(t))
            return {};
        return u"La data inserita non è valida"_s;
    default: return {};
    }
}

// A limit that reads as 0 or less means no limit. The limit itself is still allowed: with 10, ten
// characters pass and eleven do not.
bool articoloOltreIlLimite(const QString &articolo, const QString &limite)
{
    const double massimo = regional::leadingNumber(limite);
    return massimo > 0 && articolo.size() > massimo;
}

// Blank counts as 0 minutes, while a text of another shape gives no result. "002:12" gives 2 * 60
// + 12 = 132.
std::optional<int> minutiTempoDispo(const QString &totale)
{
    const QString t = trimBlanks(totale);
    if (t.isEmpty())
        return 0;
    static const QRegularExpression forma(u"^(\\d{3}):(\\d{2})$"_s);
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

std::optional<QString> testoTempoDispo(int minuti)
{
    // Three hour digits end at 999:59, which is 59999 minutes; beyond that the cut to six
    // characters would drop the leading digit and give a wrong time.
    if (minuti < 0 || minuti >= 1000 * 60)
        return std::nullopt;
    return (u"000"_s + MinutiInOre(minuti)).right(6);
}

} // namespace tz
