// The piece of the older state of the station's routines, as the laboratory
// and processing forms run it: the allowance of a defect row and of the
// piece under the norm of DatNorm, the grade, the cut of the piece with its
// rows (TagliaPezza) and the back-side pass over its stored defects.
#include "station/routine/routinestazione.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/recordpezza.h"
#include "quality/rigadifetto.h"
#include "quality/scelta.h"
#include "station/comandidispo.h"
#include "core/settings.h"
#include "station/dispostazione.h"
#include "station/finepezza/finepezza.h"
#include "station/numerazione/contatori.h"
#include "station/pezzamostrata.h"

#include <QDateTime>
#include <QSet>
#include <functional>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The measured metres shaped by the norm's flag: "C" down to the half
// metre, "V" cut to one decimal, anything else as they are.
Amount routineFormaMetri(Amount m, const QString &flag)
{
    if (flag == u"C") {
        const Amount mezzo = Amount::fromRaw(Amount::Scale / 2);
        const Amount intero = m.round(0, Rounding::Floor);
        return m - intero >= mezzo ? intero + mezzo : intero;
    }
    if (flag == u"V")
        return m.round(1, Rounding::TowardZero);
    return m;
}

// A value the older allowance computes on plain numbers, made an amount
// once at the end of its step: a rate times a length over 100, or the
// width term's three factors, is rounded to four decimals once, never
// after each product. Beyond the range of an amount the step fails.
Amount routineImporto(double v)
{
    const std::optional<Amount> a = Amount::fromDouble(v);
    if (!a)
        throw ErroreRoutine{6, u"Overflow"_s};
    return *a;
}

Amount routineLeggi(QString testo)
{
    return NullInValuta(DbValue(PuntoInVirgola(testo)));
}

struct RoutineRigaDifetto {
    QString riga;
    QString codice, dimensione;
    Amount da, a, orda, ora;
    bool alt = false;
};

RoutineRigaDifetto routineLeggiRiga(const QString &r)
{
    RoutineRigaDifetto d;
    d.riga = r;
    const QString cd = r.left(7).trimmed();
    d.codice = cd.left(cd.size() - 1);
    d.dimensione = cd.right(1);
    // Each value where the list writes it: windows one or two characters
    // to the right lose the first digits of a wide value and take the next
    // column's first ones.
    auto valore = [&r](ColonnaRiga c) { return NullInValuta(DbValue(r.mid(c.inizio, c.larghezza).trimmed())); };
    d.da = valore(ColonneRiga::DaMetri);
    d.a = valore(ColonneRiga::AMetri);
    d.orda = valore(ColonneRiga::DaOrdito);
    d.ora = valore(ColonneRiga::AOrdito);
    d.alt = r.left(3).trimmed() == u"ALT";
    // A width reading as the list writes one, the measure word alone,
    // carries no size letter: it is stored as the station stores its
    // readings (code ALT, size X), never as a defect AL of size T, which
    // no back-side pass would find to turn.
    if (d.alt && cd == u"ALT") {
        d.codice = u"ALT"_s;
        d.dimensione = u"X"_s;
    }
    return d;
}

// One stored defect to turn end to end, as it stood before the pass.
struct Specchiata {
    DbValue id;
    bool soloInizio = false; // a width reading or a component mark
    DbValue da, a;
};

// Each defect turned over `lunghezza`, written by its id: a width reading
// or a component mark moves only its start, any other defect swaps its ends. A failed step
// fails `tx`.
void scriviSpecchiate(Transaction &tx, const QList<Specchiata> &daScrivere, Amount lunghezza)
{
    for (const Specchiata &s : daScrivere) {
        if (!tx.ok())
            break;
        const Amount aNuovo = (NullInValuta(s.da) - lunghezza).abs().round(2);
        if (s.soloInizio) {
            tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = ? WHERE KQ03_ID = ?"_s, {DbValue(aNuovo), s.id});
        } else {
            const Amount daNuovo = (NullInValuta(s.a) - lunghezza).abs().round(2);
            tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_A_METRI = ?, KQ03_DA_METRI = ? WHERE KQ03_ID = ?"_s,
                    {DbValue(aNuovo), DbValue(daNuovo), s.id});
        }
    }
}

// The back-side pass over the stored defects of one piece: each row of the
// list mirrored over `lunghezza` where it matches exactly one stored row of
// the piece by code, size and from metre (a width reading by its code and
// from metre, a component mark as stored also by its number; of both only
// the start moves). None or more than one: the row
// changes nothing. Every row is matched against the defects as they stood
// before the pass, and each defect matched is written by its id, once: a
// defect turned onto the place of another is not taken for it (10-12 and
// 88-90 on 100 m change places, never both ending at 88). A failed step
// fails `tx`. The piece's defects are those of its key as stored (`dispo`)
// and of the number with or without the blank an importer leaves, but not
// those of a twin work order kept under the other spelling with a piece of
// the same progressive; a code is matched in its two spellings, as the list
// shows it trimmed.
void specchiaDifetti(Transaction &tx, const QStringList &righe, const QString &dispo, Amount prog, Amount lunghezza)
{
    QList<Specchiata> daScrivere;
    QSet<QString> prese;
    for (int i = 0; i < righe.size() && tx.ok(); ++i) {
        const RoutineRigaDifetto d = routineLeggiRiga(righe[i]);
        // A component mark is found as the end of the piece stores it, told
        // from another at its metre by its number, and turns its place alone.
        const std::optional<ComponenteSalvato> comp = d.alt ? std::nullopt : componenteSalvato(RigaDifetto::leggi(righe[i]));
        const bool soloInizio = d.alt || comp;
        const Amount millesimi = d.da * Amount(1000);
        QString sql = u"SELECT KQ03_ID, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI WHERE "_s
                      + condizioneDifettiDellaPezza()
                      + u" AND KQ03_DIFETTO_KQ08 IN (?, ?) AND KQ03_DA_METRI * 1000 = ?"_s;
        Params p = parametriDifettiDellaPezza(dispo, DbValue(prog));
        p << codiceComeSalvato(d.alt ? u"ALT"_s : comp ? ComponenteSalvato::codice : d.codice) << DbValue(millesimi);
        if (comp) {
            sql += u" AND "_s + ComponenteSalvato::condizioneDimensione + u" AND KQ03_A_METRI = ?"_s;
            p << DbValue(Amount(comp->numero));
        } else if (!d.alt) {
            sql += u" AND KQ03_DIMENSIONE = ?"_s;
            p << DbValue(d.dimensione);
        }
        std::optional<Query> q = tx.select(sql, p);
        if (!q)
            break;
        QList<Specchiata> trovati;
        while (q->next())
            trovati.append({q->value(0), soloInizio, q->value(1), q->value(2)});
        if (trovati.size() != 1)
            continue; // none or more than one: the row changes nothing
        if (!soloInizio && trovati[0].a.isNull()) {
            tx.fail(u"Metro finale mancante"_s);
            break;
        }
        if (!prese.contains(NullInTesto(trovati[0].id))) {
            prese.insert(NullInTesto(trovati[0].id));
            daScrivere.append(trovati[0]);
        }
    }
    scriviSpecchiate(tx, daScrivere, lunghezza);
}

// The back-side pass of a cut over the defects it has just inserted, each
// by the id it was given: two defects at one metre (same code, size and
// start) are two defects, and both are turned, as every other one is. A
// defect is turned as it was stored; a failed step fails `tx`.
void specchiaInseriti(Transaction &tx, const QList<std::pair<int64_t, bool>> &inseriti, Amount lunghezza)
{
    QList<Specchiata> daScrivere;
    for (const auto &[id, alt] : inseriti) {
        std::optional<Query> q =
            tx.select(u"SELECT KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI WHERE KQ03_ID = ?"_s, {DbValue(id)});
        if (!q)
            return;
        if (!q->next()) {
            if (tx.ok())
                tx.fail(u"Difetto %1 non trovato"_s.arg(id));
            return;
        }
        const Specchiata s{DbValue(id), alt, q->value(0), q->value(1)};
        if (!alt && s.a.isNull()) {
            tx.fail(u"Metro finale mancante"_s);
            return;
        }
        daScrivere.append(s);
    }
    scriviSpecchiate(tx, daScrivere, lunghezza);
}

// The stored defects of one piece as rows of the defect list, by from
// metre: a row without one first on every engine, rows of one from metre in
// the order they were stored; a value a row does not hold (positions
// across, mostly) blank. Written by the list's own writer, code and size
// letter in the head and the four numbers each in its column: a defect the
// row cannot hold (a code that fills its column, a value wider than ten)
// would shift every column after it, and its readers would take other
// figures for its metres. Read inside `tx`, so that what is shown is what
// it wrote; nullopt (and `tx` failed, saying which defect) when the read
// fails or a defect does not fit. The piece's defects as the pass finds
// them: a twin work order's under the other spelling are not listed.
std::optional<QStringList> righeDifettiPezza(Transaction &tx, const QString &dispo, Amount prog)
{
    std::optional<Query> q =
        tx.select(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, KQ03_DIFORA "
                  "FROM KQ03_DIFETTI WHERE "_s
                      + condizioneDifettiDellaPezza() + u" ORDER BY KQ03_DA_METRI NULLS FIRST, KQ03_ID"_s,
                  parametriDifettiDellaPezza(dispo, DbValue(prog)));
    if (!q)
        return std::nullopt;
    auto num = [](const DbValue &v) { return v.isNull() ? std::nullopt : std::optional(NullInValuta(v)); };
    QStringList righe;
    while (q->next()) {
        RigaDifetto r;
        r.forma = FormaRiga::Posizioni;
        r.codice = NullInTesto(q->value(0)).trimmed() + NullInTesto(q->value(1)).trimmed();
        r.daMetri = num(q->value(2));
        r.aMetri = num(q->value(3));
        r.daOrdito = num(q->value(4));
        r.aOrdito = num(q->value(5));
        const std::optional<QString> riga = r.scrivi();
        if (!riga) {
            tx.fail(u"il difetto %1 a metri %2 non entra nell'elenco dei difetti"_s.arg(
                r.codice, r.daMetri ? testoValoreRiga(*r.daMetri) : QString()));
            return std::nullopt;
        }
        righe << *riga;
    }
    return righe;
}

} // namespace

Amount RoutineStazione::bonificoRiga(int indice)
{
    const QString riga = m_c.c("listdif").riga(indice);
    if (riga.startsWith(u"ALT"))
        return Amount();
    const RoutineRigaDifetto d = routineLeggiRiga(riga);
    const Amount lunghezza = (d.a - d.da).abs();
    auto norma = [&](const char *col) {
        return NullInValuta(m_c.colonna(u"DatNorm"_s, u"KQ11_NORME"_s, QString::fromLatin1(col)));
    };
    const Amount criterio = norma("KQ11_CRITBON");
    if (criterio == Amount())
        return Amount();
    Amount punto = norma("KQ11_BONXPNT");
    if (punto == Amount())
        punto = Amount::fromRaw(Amount::Scale / 100);
    auto perLunghezza = [&](Amount fisso, Amount tasso) {
        return routineImporto(fisso.toDouble() + tasso.toDouble() * lunghezza.toDouble() / 100.0);
    };
    if (NullInTesto(m_c.colonna(u"DatNorm"_s, u"KQ11_NORME"_s, u"KQ11_NOBONLIN"_s)) == u"V" && lunghezza > Amount())
        return perLunghezza(Amount(), norma("KQ11_BONPP"));
    static const struct {
        QChar lettera;
        const char *fisso, *tasso;
        int punti;
    } kTaglie[] = {{u'P', "KQ11_BONP", "KQ11_BONPP", 1},
                   {u'M', "KQ11_BONM", "KQ11_BONMP", 2},
                   {u'G', "KQ11_BONG", "KQ11_BONGP", 3},
                   {u'+', "KQ11_BONS", "KQ11_BONSP", 4}};
    const QString lettera = d.dimensione.toUpper();
    for (const auto &t : kTaglie) {
        if (lettera != QString(t.lettera))
            continue;
        if (criterio == Amount(4))
            return Amount(t.punti) * punto;
        if (criterio == Amount(1))
            return perLunghezza(norma(t.fisso), norma(t.tasso));
        return Amount();
    }
    return Amount();
}

EsitoRoutine RoutineStazione::BonificoRigaDifetto(int indice, Amount *risultato)
{
    return eseguiRoutine(u"BonificoRigaDifetto", [&](EsecuzioneRoutine &) {
        const Amount b = bonificoRiga(indice);
        if (risultato)
            *risultato = b;
    });
}

EsitoRoutine RoutineStazione::RicalcolaBonifico()
{
    return eseguiRoutine(u"RicalcolaBonifico", [this](EsecuzioneRoutine &) {
        const Amount metri = campoNumero(11);
        const Amount misurata = campoNumero(28);
        const Amount dichiarata = campoNumero(18);
        Controllo lista = m_c.c("listdif");
        Amount totale;
        for (int i = 0; i < lista.righe(); ++i)
            totale = totale + (m_azioni.bonificoRiga ? m_azioni.bonificoRiga(i) : bonificoRiga(i));
        const Amount percAlt = NullInValuta(m_c.colonna(u"DatNorm"_s, u"KQ11_NORME"_s, u"KQ11_PERCBONALT"_s));
        if (percAlt > Amount() && dichiarata > misurata)
            totale = totale + routineImporto(percAlt.toDouble() * (dichiarata - misurata).toDouble() * metri.toDouble());
        QString lettura = m_c.c("txtValore").testo();
        Amount tetto = NullInValuta(DbValue(PuntoInVirgola(lettura)))
                       - NullInValuta(DbValue(m_c.c("lblinizio").testo()));
        // Nor more than the piece's own metres: the gross metres the cut
        // shaped below the counter's, or metres typed down since. A field
        // that holds no number leaves the counter's.
        if (const std::optional<Amount> pezza = regional::readTypedAmount(campo(11)); pezza && *pezza < tetto)
            tetto = *pezza;
        if (NullInValuta(m_c.colonna(u"DatNorm"_s, u"KQ11_NORME"_s, u"KQ11_CRITBON"_s)) == Amount(1) && totale > tetto)
            totale = tetto;
        m_c.richiediDato(u"DatPezze"_s, u"KQ02_PEZZE"_s);
        DatoControllo &d = *m_c.dato(u"DatPezze"_s);
        if (!d.riga)
            throw ErroreRoutine{3021, u"No current record (DatPezze)"_s};
        d.riga->insert(u"KQ02_BONIFICO"_s, DbValue(totale));
        d.riga->insert(u"KQ02_SCELTA"_s, DbValue(CalcolaScelta()));
    });
}

std::optional<RecordValues> RoutineStazione::correzioniPezzaTagliata()
{
    // What the operator corrected in the piece's fields since it was
    // stored (the cut opens them, the focus on the customer's piece number),
    // as the piece record takes a typed field: a text it cannot hold is
    // refused by its caption before anything is written, and the typing
    // stays on show.
    const QHash<QString, QString> campiOra = m_ctx.campi.rigaDaSalvare(OrigineCampo::Pezza);
    const RecordCampi record = recordPezzaDaCampi(campiOra, &didascaliaColonnaPezza);
    if (!record.ok()) {
        msgBox(record.rifiuto, Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    const QHash<QString, DbValue> comeRegistrata = m_ctx.campi.rigaComeRegistrata();
    RecordValues v;
    for (const auto &[colonna, valore] : record.valori) {
        const QString c = colonna.toUpper();
        const DbValue prima = comeRegistrata.value(c);
        if (c != colonnaVersionePezza().toUpper() && campiOra.value(c) != (prima.isText() ? prima.text() : QString()))
            v.append({colonna, valore});
    }
    return v;
}

bool RoutineStazione::salvaPezzaTagliata(const RecordValues &v)
{
    if (v.isEmpty())
        return true; // nothing typed, nothing to write
    const QString conn = connectionOrMain(m_ctx.connection);
    // Only onto the piece as the station left it: another workplace's save
    // since is not written over. Through the record writer, as the cut: a
    // value too wide for its column is refused by name, nothing written.
    Transaction tx(conn);
    ScritturaPezzaMostrata mostrata(m_ctx.campi, pezzaTagliata->dispo, pezzaTagliata->progressivo);
    if (QString rifiuto = mostrata.controlla(tx); !rifiuto.isEmpty()) {
        // With what the other workplace stored over the piece.
        rifiuto += mostrata.cosaCambiata(tx);
        tx.rollback();
        msgBox(rifiuto, Buttons::Ok, Icon::Warning);
        return false;
    }
    RecordWriter(u"KQ02_PEZZE"_s)
        .update(tx, v, u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                {DbValue(pezzaTagliata->dispo), DbValue(pezzaTagliata->progressivo)});
    mostrata.leggi(tx);
    // The piece as stored, its save count with it: what the fields
    // then show, and what the next run's corrections are told from.
    const QHash<QString, DbValue> registrata =
        tx.ok() ? rigaPezzaRegistrata(tx, pezzaTagliata->dispo, pezzaTagliata->progressivo)
                : QHash<QString, DbValue>{};
    if (!tx.commit()) {
        erroreDb(u"Impossibile salvare le modifiche della pezza."_s, tx.lastError());
        throw ErroreRoutine{3146, tx.lastError()};
    }
    if (!registrata.isEmpty()) {
        m_ctx.campi.caricaRiga(OrigineCampo::Pezza, registrata);
    } else {
        QStringList scritte;
        for (const auto &colonna : v)
            scritte << colonna.first;
        mostrata.prendi(scritte);
    }
    return true;
}

bool RoutineStazione::pezzaTagliataSalvataOLasciata()
{
    const std::optional<RecordValues> correzioni = correzioniPezzaTagliata();
    if (correzioni && salvaPezzaTagliata(*correzioni))
        return true;
    // Refused (said already): a save that cannot be made would otherwise
    // hold the station on the piece for good. Asked after the transaction.
    return askYesNo(u"Le modifiche della pezza tagliata non sono state salvate. Proseguire senza salvarle?"_s);
}

EsitoRoutine RoutineStazione::TagliaPezza()
{
    return eseguiRoutine(u"TagliaPezza", [this](EsecuzioneRoutine &ex) {
        const ControlliStazione &c = m_c;
        c.c("pnlQVDR").mostra(false);
        Controllo taglia = c.c("cmdTaglia");
        const bool taglio = taglia.testo().left(12) == u"Taglia Pezza";
        Controllo sosp = c.c("chksosp");
        const QString conn = connectionOrMain(m_ctx.connection);

        // The captions and fields are texts: an empty one is stored as the
        // empty text, never as Null (a null QString is bound as Null).
        // The marks every run writes into the piece row.
        auto marchi = [&] {
            return QHash<QString, DbValue>{
                // Empty text, never Null: the reopening lists leave Null rows out.
                {u"KQ02_SOSP"_s, DbValue(sosp.spuntato() ? u"S"_s : u""_s)},
                {u"KQ02_MACCHINA"_s, testoDigitato(campo(43))},
                {u"KQ02_OPERATORE_KQ06"_s, testoDigitato(campo(42))},
                {u"KQ02_COD_NUMERO_KQ01"_s, DbValue(campo(0))},
            };
        };

        // After every save, a cut's or a later one's: the piece's fields open
        // for corrections, the work order's locked, the focus on field 24.
        auto salvata = [&] {
            taglia.impostaTesto(u"Salva modifiche (F1)"_s);
            const int n = c.numeroCampi().value_or(CampiTarno::IndiceMassimo + 1);
            for (int i = 11; i < n; ++i)
                bloccaCampo(i, false, false);
            for (int i : {22, 23, 36, 40, 41})
                bloccaCampo(i, true, true);
            m_c.richiediCampo(24);
            if (QLineEdit *t = c.campoWidget ? c.campoWidget(24) : nullptr)
                t->setFocus();
        };

        if (!taglio) {
            const QHash<QString, DbValue> m = marchi();
            // The corrections first: refused, nothing is recalculated or
            // written. The piece's record then holds them, so that the grade
            // reads the metres and counts the allowance is recalculated over
            // and the save stores.
            std::optional<RecordValues> correzioni = RecordValues{};
            if (pezzaTagliata) {
                correzioni = correzioniPezzaTagliata();
                if (!correzioni)
                    return;
                if (DatoControllo *d = m_c.dato(u"DatPezze"_s); d && d->riga)
                    for (const auto &[colonna, valore] : *correzioni) {
                        for (auto it = d->riga->begin(); it != d->riga->end();)
                            it = it.key().compare(colonna, Qt::CaseInsensitive) == 0 ? d->riga->erase(it) : std::next(it);
                        d->riga->insert(colonna.toUpper(), valore);
                    }
            }
            std::optional<std::pair<Amount, QString>> ricalcolo;
            if (m_azioni.ricalcolaBonifico) {
                ricalcolo = m_azioni.ricalcolaBonifico();
            } else {
                ex.chiamata(RicalcolaBonifico());
                const DatoControllo *d = m_c.dato(u"DatPezze"_s);
                ricalcolo = std::pair{NullInValuta(d->riga->value(u"KQ02_BONIFICO"_s)),
                                      NullInTesto(d->riga->value(u"KQ02_SCELTA"_s))};
            }
            if (!pezzaTagliata)
                return; // nothing cut since the form opened: no row to save
            // Then the marks, allowance and grade of every run, over what
            // was typed into their fields.
            for (const char *col : {"KQ02_SOSP", "KQ02_MACCHINA", "KQ02_OPERATORE_KQ06"})
                setRecordValue(*correzioni, QString::fromLatin1(col), m.value(QString::fromLatin1(col)));
            if (ricalcolo) {
                setRecordValue(*correzioni, u"KQ02_BONIFICO"_s, DbValue(ricalcolo->first));
                setRecordValue(*correzioni, u"KQ02_SCELTA"_s, DbValue(ricalcolo->second));
            }
            if (!salvaPezzaTagliata(*correzioni))
                return;
            // The metres routine passes over its own failures; its outcome
            // is not this one's (the piece is saved whatever it shows).
            AggiornaMetriDispo();
            salvata();
            return;
        }

        // Whether the workplace turns the piece's defects end to end, read
        // before anything is asked or moves. A zerirad.ini that stands but
        // cannot be read is no file without "Inverti": the piece would be
        // stored with its defects on the side the workplace does not inspect.
        bool illeggibile = false;
        const bool inverti =
            LeggiIniTutto(pathZeriradIni(), &illeggibile).value(u"Zerirad"_s, u"Inverti"_s) == u"s";
        if (illeggibile) {
            msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] Inverti): la pezza non è stata salvata."_s,
                   Buttons::Ok, Icon::Warning);
            return;
        }
        Controllo aperti = c.c("listdifape");
        if (aperti.righe() > 0
            && !askYesNo(u"Ci sono dei difetti aperti. Si desidera proseguire comunque chiudendo in automatico i difetti?"_s))
            return;
        c.c("pnlQVDR2").mostra(false);
        sosp.spunta(false);
        sosp.abilita(true);
        const QString lettura = c.c("txtValore").testo();
        const Amount contatore = routineLeggi(lettura);
        if (contatore <= Amount()) {
            msgBox(u"Pezza non verificata"_s);
            return;
        }
        if (contatore > NullInValuta(DbValue(campo(40))))
            msgBox(u"I metri zeriradti eccedono i metri dichiarati dal cliente. Si consiglia di verificare eventuali anomalie"_s,
                   Buttons::Ok, Icon::None, u"Attenzione"_s);
        // The work order the pieces are counted and numbered in is the
        // number without the blanks around it, and the piece and its
        // defects are stored under that same number (of a work order kept
        // under both spellings, the one on show, below): one typed with a
        // blank after it is not a work order of its own, where the next cut
        // would number from 1 again and no list of the work order would
        // find it.
        const QString dispo = campo(0).trimmed();
        // The work order's record gives the piece its weights per metre and
        // its declared piece count: a record of another number (on the
        // laboratory form DatDispo holds the work order inspected, field 0
        // the laboratory order's number) would store this piece with
        // another work order's values. Refused before anything moves; a
        // record that does not carry its number has none to hold against.
        std::optional<QString> numeroMostrato; // DatDispo's number, as stored
        if (const DatoControllo *d = m_c.dato(u"DatDispo"_s); d && d->riga)
            for (auto it = d->riga->cbegin(); it != d->riga->cend(); ++it)
                if (it.key().compare(u"KQ01_COD_NUMERO_KQ02"_s, Qt::CaseInsensitive) == 0) {
                    if (NullInTesto(it.value()).trimmed().compare(dispo, Qt::CaseInsensitive) != 0) {
                        msgBox(u"La disposizione caricata è la %1, non la %2 del campo: la pezza non è stata salvata."_s
                                   .arg(NullInTesto(it.value()).trimmed(), dispo),
                               Buttons::Ok, Icon::Warning);
                        return;
                    }
                    numeroMostrato = testoComeSalvato(it.value());
                }
        // The key the piece and its defects are stored under: that number,
        // but of a work order kept under both spellings (two work orders,
        // "D1" and "D1 ") the spelling on show, as every reader of the
        // pieces takes them; by the trimmed number they would be stored
        // under its twin.
        QString chiave = dispo;
        if (numeroMostrato && *numeroMostrato != dispo) {
            Query q(conn);
            if (!q.exec(u"SELECT "_s
                            + chiaveDispoDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"_s)
                            + u" FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                        {DbValue(codiceDellaChiave(*numeroMostrato))})) {
                erroreDb(u"Impossibile leggere la disposizione."_s, q.lastError());
                throw ErroreRoutine{3709, q.lastError()};
            }
            if (q.next())
                chiave = testoComeSalvato(q.value(0));
        }
        {
            // Counted under both spellings of the number, as the progressive
            // is taken below: pieces an importer stored with the blank after
            // it are pieces of this work order too; a twin's under the other
            // spelling are not.
            Query q(conn);
            if (!q.exec(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s
                            + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s),
                        codiceComeSalvato(chiave) << parametriSpellingDellaDispo(chiave))
                || !q.next()) {
                erroreDb(u"Impossibile leggere le pezze della disposizione."_s, q.lastError());
                throw ErroreRoutine{3709, q.lastError()};
            }
            const DbValue tot = c.colonna(u"DatDispo"_s, u"KQ01_SCHEDE"_s, u"KQ01_PEZZETOT"_s);
            if (!tot.isNull() && NullInValuta(q.value(0)) + Amount(1) > NullInValuta(tot))
                msgBox(u"Il numero di pezze zeriradte eccede le pezze dichiarate"_s);
        }
        // The customer's piece counter numbers that customer's pieces only:
        // parameters of another customer than the work order's (the older
        // change of work order loads the work order alone) would give this
        // piece that customer's number and raise that customer's counter.
        // Refused before anything moves; a work-order record that does not
        // carry its customer has none to hold against.
        if (NullInTesto(c.colonna(u"DatCli"_s, u"KQ12_CLINORM"_s, u"KQ12_ATTCONT"_s)) == u"S"
            && c.c("lblNumPezCli").testo().trimmed().isEmpty()) {
            std::optional<DbValue> clienteDispo;
            try {
                clienteDispo = c.colonna(u"DatDispo"_s, u"KQ01_SCHEDE"_s, u"KQ01_CLIENTE"_s);
            } catch (const ErroreRoutine &) {
            }
            const Amount parametri = NullInValuta(c.colonna(u"DatCli"_s, u"KQ12_CLINORM"_s, u"KQ12_CODCLI_KQ01"_s));
            if (clienteDispo && NullInValuta(*clienteDispo) != parametri) {
                msgBox(u"I parametri caricati sono del cliente %1, la disposizione %2 è del cliente %3: la pezza non è "
                       "stata salvata."_s.arg(NullInTesto(DbValue(parametri)), dispo, NullInTesto(*clienteDispo)),
                       Buttons::Ok, Icon::Warning);
                return;
            }
        }
        // The open defects closed at the current reading. Until the piece
        // is stored they are closed with it only on show: a cut that fails
        // on its way leaves them open and the list as it was, for the
        // inspection to go on or the cut to be tried again.
        Controllo lista = c.c("listdif");
        const int righePrima = lista.righe();
        QStringList apertiPrima;
        for (int i = 0; i < aperti.righe(); ++i)
            apertiPrima << aperti.riga(i);
        const QString chiusura = NullInTesto(DbValue(routineLeggi(lettura))).rightJustified(10, u' ');
        for (const QString &r : std::as_const(apertiPrima))
            lista.aggiungiRiga(r + chiusura);
        aperti.svuota();
        // Until the piece is stored the fields show the piece as the
        // operator typed it while inspecting: a cut that fails puts it back
        // over the new piece loaded below, so nothing typed is lost.
        const CampiTarno::StatoPezza pezzaMostrata = m_ctx.campi.statoPezza();
        // The width is the work order's field, not the piece's: the 0 an
        // empty one takes for the cut goes back with a cut that fails, or
        // the work order would show (and its next save store) a width
        // nobody typed.
        std::optional<QString> larghezzaPrima;
        struct RiapriDifetti {
            std::function<void()> riapri;
            ~RiapriDifetti()
            {
                if (riapri)
                    riapri();
            }
        } riapriDifetti{[&] {
            m_ctx.campi.ripristinaPezza(pezzaMostrata);
            if (larghezzaPrima)
                m_ctx.campi.imposta(36, *larghezzaPrima);
            try {
                while (lista.righe() > righePrima)
                    lista.togliRiga(lista.righe() - 1);
                aperti.svuota();
                for (const QString &r : std::as_const(apertiPrima))
                    aperti.aggiungiRiga(r);
            } catch (const ErroreRoutine &) {
            }
        }};
        // The station leaves inspecting (label and new-piece buttons shown,
        // the defect entry closed, the polls of the piece over) only once
        // the piece is stored: a cut that fails keeps it inspecting, with
        // no label to print for a piece that is not there. The controls
        // are required here, as before anything is written.
        Controllo stampa = c.c("CmdStampaCart"), nuovaPezza = c.c("cmdStartTarno"), txtdif = c.c("txtdif"),
                  cerca = c.c("cmdCercaDife"), timer1 = c.c("Timer1"), timer2 = c.c("Timer2");
        for (const Controllo *k : {&stampa, &nuovaPezza, &txtdif, &cerca, &timer1, &timer2})
            k->oggetto();
        auto fineIspezione = [&] {
            stampa.mostra(true);
            nuovaPezza.mostra(true);
            txtdif.abilita(false);
            cerca.mostra(false);
            timer1.ferma();
            timer2.avvia();
            txtdif.colora(grigio());
        };

        const Amount misurati = contatore - NullInValuta(DbValue(c.c("lblinizio").testo()));
        const QString flag = NullInTesto(c.colonna(u"DatNorm"_s, u"KQ11_NORME"_s, u"KQ11_FLAG1"_s));
        const int critbon = int(NullInValuta(c.colonna(u"DatNorm"_s, u"KQ11_NORME"_s, u"KQ11_CRITBON"_s)).wholePart());
        Controllo numCli = c.c("lblNumPezCli");
        const QString attcont = NullInTesto(c.colonna(u"DatCli"_s, u"KQ12_CLINORM"_s, u"KQ12_ATTCONT"_s));
        if (const QString l = campo(36); l.trimmed().isEmpty()) {
            larghezzaPrima = l;
            impostaCampo(36, u"0"_s);
        }
        const QString altezza = campo(36);
        const Amount altezzaDichiarata = campoNumero(36);

        QList<RoutineRigaDifetto> difetti;
        QList<Amount> bonifici;
        Amount lunghezza, bonTot;
        int conta[4] = {0, 0, 0, 0};
        for (int i = 0; i < lista.righe(); ++i) {
            const RoutineRigaDifetto d = routineLeggiRiga(lista.riga(i));
            const Amount b = m_azioni.bonificoRiga ? m_azioni.bonificoRiga(i) : bonificoRiga(i);
            if (!d.alt) {
                lunghezza = lunghezza + (d.a - d.da);
                const int k = QStringLiteral("PMG+").indexOf(d.dimensione.toUpper());
                if (k >= 0 && !d.dimensione.isEmpty())
                    ++conta[k];
            }
            bonTot = bonTot + b;
            difetti.append(d);
            bonifici.append(b);
        }
        // The workplace turns the piece's defects end to end: the rows
        // stored are turned over the gross metres in the cut's transaction,
        // and the list then shows them as stored. Turning keeps each row's
        // length, so the totals and allowances above stand.
        std::optional<QStringList> invertite;
        if (critbon == 1 && bonTot > misurati)
            bonTot = misurati;
        Amount difCont = lunghezza, bonifico = bonTot;
        if (flag == u"V") {
            difCont = lunghezza.round(1, Rounding::TowardZero);
            if (bonTot.round(2, Rounding::TowardZero) == bonTot && bonTot.round(1, Rounding::TowardZero) != bonTot)
                bonifico = bonTot.round(1, Rounding::TowardZero);
        }
        // The new piece becomes DatPezze's record, which the grade and the
        // recalculation read and write.
        DatoControllo &pezze = m_c.interroga(u"DatPezze"_s, u"KQ02_PEZZE"_s);
        pezze.riga = QHash<QString, DbValue>{{u"KQ02_MT_LORDI"_s, DbValue(routineFormaMetri(misurati, flag))},
                                             {u"KQ02_BONIFICO"_s, DbValue(bonifico)},
                                             {u"KQ02_NUMDIFP"_s, conta[0]},
                                             {u"KQ02_NUMDIFM"_s, conta[1]},
                                             {u"KQ02_NUMDIFG"_s, conta[2]},
                                             {u"KQ02_NUMDIFS"_s, conta[3]}};
        QString scelta = m_azioni.calcolaScelta ? m_azioni.calcolaScelta() : NullInTesto(DbValue(CalcolaScelta()));
        pezze.riga->insert(u"KQ02_SCELTA"_s, DbValue(scelta));
        // The new piece takes the place of the piece on show: the fields
        // bound to the piece show it, and the recalculation reads its metres
        // and its two widths, never what the piece before left in them.
        QHash<QString, DbValue> nuova = *pezze.riga;
        nuova.insert(u"KQ02_COD_NUMERO_KQ01"_s, DbValue(chiave));
        nuova.insert(u"KQ02_STATO"_s, DbValue(u"A"_s));
        nuova.insert(u"KQ02_BAGNO"_s, testoDigitato(campo(3)));
        nuova.insert(u"KQ02_ALTEZZADIC"_s, DbValue(altezzaDichiarata));
        nuova.insert(u"KQ02_ALTEZZA_P"_s, testoDigitato(altezza));
        nuova.insert(u"KQ02_MT_DICHIAR"_s, DbValue(NullInValuta(DbValue(c.c("lblMetriDichiarati").testo()))));
        nuova.insert(u"KQ02_DIFCONT"_s, DbValue(difCont));
        m_ctx.campi.caricaRiga(OrigineCampo::Pezza, nuova);
        const QHash<QString, DbValue> m = marchi();
        if (m_azioni.ricalcolaBonifico) {
            if (const auto r = m_azioni.ricalcolaBonifico()) {
                bonifico = r->first;
                scelta = r->second;
            }
        } else {
            ex.chiamata(RicalcolaBonifico());
            const DatoControllo *d = m_c.dato(u"DatPezze"_s);
            bonifico = NullInValuta(d->riga->value(u"KQ02_BONIFICO"_s));
            scelta = NullInTesto(d->riga->value(u"KQ02_SCELTA"_s));
        }
        QString numeroCliente = numCli.testo();
        // The customer's own piece numbers: when the label has none yet, the
        // customer's stored counter is raised with the piece and shown.
        const bool contaCliente = attcont == u"S" && numeroCliente.trimmed().isEmpty();
        const Amount codiceCliente =
            contaCliente ? NullInValuta(c.colonna(u"DatCli"_s, u"KQ12_CLINORM"_s, u"KQ12_CODCLI_KQ01"_s)) : Amount();
        std::optional<qint64> passoCliente;

        // The piece and its defects in one transaction, the numbers taken
        // under the lock: two workplaces cutting at once cannot take the
        // same global number or progressive, and a failure keeps nothing.
        Transaction tx(conn);
        const std::optional<int64_t> numero = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s);
        // The work order's pieces under both spellings of its number, that
        // of an importer's with the blank after it included: a progressive
        // missed under one would be given again. Of a work order kept under
        // both spellings, its own pieces only, as they are counted above:
        // after the twin's scrap piece 9000 its first piece would be 9001,
        // numbered as a scrap piece.
        const std::optional<int64_t> prog = tx.nextNumber(
            u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s, condizionePezzeDellaDispo(), parametriPezzeDellaDispo(chiave));
        if (numero && prog && contaCliente) {
            // Read afresh under the lock and written back in the piece's
            // transaction: a piece not saved uses no number.
            QString e;
            const std::optional<PassoContatore> passo = passoContatoreCliente(
                tx, profili::ContatoreSemplice, codiceCliente, {}, QDate::currentDate().year(), &e);
            if (!passo)
                tx.fail(e);
            else if (passo->dopo) {
                passoCliente = *passo->dopo;
                numeroCliente = QString::number(*passoCliente);
            }
        }
        if (numero && prog && tx.ok()) {
            // Through the record writer: a value wider than its column is
            // refused in the program's words, naming the column, before any
            // row is written.
            const RecordWriter scriviDifetto(u"KQ03_DIFETTI"_s);
            QList<std::pair<int64_t, bool>> inseriti; // each defect's id, and whether it is a width reading
            for (int i = 0; i < difetti.size() && tx.ok(); ++i) {
                const RoutineRigaDifetto &d = difetti[i];
                const RecordResult scritto =
                    scriviDifetto.insert(tx, {{u"KQ03_COD_NUMERO_KQ02"_s, DbValue(chiave)},
                                              {u"KQ03_STATO"_s, DbValue(u"A"_s)},
                                              {u"KQ03_COD_PROG"_s, DbValue(Amount((long long)*prog))},
                                              {u"KQ03_CODUNI"_s, DbValue(Amount((long long)*numero))},
                                              {u"KQ03_DA_METRI"_s, DbValue(d.da)},
                                              {u"KQ03_A_METRI"_s, DbValue(d.a)},
                                              {u"KQ03_DIFORDA"_s, DbValue(d.orda)},
                                              {u"KQ03_DIFORA"_s, DbValue(d.ora)},
                                              {u"KQ03_DIMENSIONE"_s, testoDigitato(d.dimensione)},
                                              {u"KQ03_DIFETTO_KQ08"_s, testoDigitato(d.codice)},
                                              {u"KQ03_BONIFICO"_s, DbValue(bonifici[i])}});
                if (scritto.id)
                    inseriti.append({*scritto.id, d.alt});
                else if (scritto.ok && inverti)
                    tx.fail(u"KQ03_DIFETTI: identità del difetto non letta"_s);
            }
            if (inverti && tx.ok()) {
                const Amount progressivo((long long)*prog);
                specchiaInseriti(tx, inseriti, routineFormaMetri(misurati, flag));
                if (tx.ok())
                    invertite = righeDifettiPezza(tx, chiave, progressivo);
            }
            if (tx.ok())
                RecordWriter(u"KQ02_PEZZE"_s)
                    .insert(tx,
                            {{u"KQ02_COD_NUMERO_KQ01"_s, DbValue(chiave)},
                             {u"KQ02_NUM_PEZZA"_s, DbValue(Amount((long long)*numero))},
                             {u"KQ02_NUMPEZCLI"_s, testoDigitato(numeroCliente)},
                             {u"KQ02_STATO"_s, DbValue(u"A"_s)},
                             {u"KQ02_COD_PROG"_s, DbValue(Amount((long long)*prog))},
                             {u"KQ02_BAGNO"_s, testoDigitato(campo(3))},
                             {u"KQ02_ALTEZZADIC"_s, DbValue(altezzaDichiarata)},
                             {u"KQ02_ALTEZZA_P"_s, testoDigitato(altezza)},
                             {u"KQ02_BONCONC"_s, DbValue(Amount())},
                             {u"KQ02_NUM_PACKL_KQ04"_s, DbValue(Amount())},
                             {u"KQ02_BONMT"_s, DbValue(Amount())},
                             {u"KQ02_MT_LORDI"_s, DbValue(routineFormaMetri(misurati, flag))},
                             {u"KQ02_MT_DICHIAR"_s, DbValue(NullInValuta(DbValue(c.c("lblMetriDichiarati").testo())))},
                             {u"KQ02_PESOMTL"_s, c.colonna(u"DatDispo"_s, u"KQ01_SCHEDE"_s, u"KQ01_PESOMTL"_s)},
                             {u"KQ02_PESOMTQ"_s, c.colonna(u"DatDispo"_s, u"KQ01_SCHEDE"_s, u"KQ01_PMQRIL"_s)},
                             {u"KQ02_DIFCONT"_s, DbValue(difCont)},
                             {u"KQ02_BONIFICO"_s, DbValue(bonifico)},
                             {u"KQ02_NUMDIFP"_s, DbValue(conta[0])},
                             {u"KQ02_NUMDIFM"_s, DbValue(conta[1])},
                             {u"KQ02_NUMDIFG"_s, DbValue(conta[2])},
                             {u"KQ02_NUMDIFS"_s, DbValue(conta[3])},
                             {u"KQ02_DATA_LAV"_s, DbValue(QDateTime(QDate::currentDate(), QTime(0, 0)))},
                             {u"KQ02_SCELTA"_s, DbValue(scelta)},
                             {u"KQ02_SOSP"_s, m.value(u"KQ02_SOSP"_s)},
                             {u"KQ02_MACCHINA"_s, m.value(u"KQ02_MACCHINA"_s)},
                             {u"KQ02_OPERATORE_KQ06"_s, m.value(u"KQ02_OPERATORE_KQ06"_s)}});
        } else if (!numero || !prog) {
            tx.fail(u"Numerazione della pezza non riuscita"_s);
        }
        // The piece as stored, its numbers and save count with it.
        const QHash<QString, DbValue> registrata =
            tx.ok() ? rigaPezzaRegistrata(tx, chiave, Amount((long long)*prog)) : QHash<QString, DbValue>{};
        const QString errore = tx.lastError();
        if (!tx.commit()) {
            erroreDb(u"Impossibile salvare la pezza."_s, errore.isEmpty() ? tx.lastError() : errore);
            throw ErroreRoutine{3146, errore};
        }
        riapriDifetti.riapri = {};
        pezzaTagliata = PezzaTagliata{chiave, Amount((long long)*prog), Amount((long long)*numero)};
        fineIspezione();
        if (!registrata.isEmpty())
            m_ctx.campi.caricaRiga(OrigineCampo::Pezza, registrata);
        if (invertite) {
            lista.svuota();
            for (const QString &r : *invertite)
                lista.aggiungiRiga(r);
        }
        if (passoCliente) {
            numCli.impostaTesto(numeroCliente);
            m_c.dato(u"DatCli"_s)->riga->insert(u"KQ12_CONTA"_s, DbValue(Amount((long long)*passoCliente)));
        }
        // As after a later save: the piece is stored whatever the metres
        // routine meets, so the cut ends as a cut and a second run saves
        // its marks rather than cutting the piece again.
        AggiornaMetriDispo();
        salvata();
    });
}

EsitoRoutine RoutineStazione::cmdInverti_Click()
{
    return eseguiRoutine(u"cmdInverti_Click", [this](EsecuzioneRoutine &) {
        Controllo lista = m_c.c("listdif");
        if (lista.righe() == 0)
            return;
        const Amount lunghezza = campoNumero(11);
        // The piece by its key as loaded: of a work order kept under both
        // spellings, the number in field 0 alone names both pieces of the
        // progressive.
        m_c.richiediCampo(0);
        const QString dispo = dispoPezzaMostrata(m_ctx.campi);
        const Amount prog = NullInValuta(DbValue(campo(10).trimmed()));
        m_c.interroga(u"DatDif3"_s, u"KQ03_DIFETTI"_s);
        const QString conn = connectionOrMain(m_ctx.connection);
        // Every row mirrored or none: a failure part-way keeps the piece's
        // defects as they were. The piece row is taken first, then its
        // defects, as every writer of the piece does, and only the piece as
        // the station loaded it.
        Transaction tx(conn);
        ScritturaPezzaMostrata mostrata(m_ctx.campi);
        if (const QString rifiuto = mostrata.controlla(tx); !rifiuto.isEmpty()) {
            // With what the other workplace stored over the piece.
            const QString cambiato = mostrata.cosaCambiata(tx);
            tx.rollback();
            msgBox(rifiuto + cambiato, Buttons::Ok, Icon::Warning);
            return;
        }
        QStringList righe;
        for (int i = 0; i < lista.righe(); ++i)
            righe << lista.riga(i);
        specchiaDifetti(tx, righe, dispo, prog, lunghezza);
        std::optional<QStringList> ricostruite = tx.ok() ? righeDifettiPezza(tx, dispo, prog) : std::nullopt;
        mostrata.leggi(tx);
        const QString errore = tx.lastError();
        if (!tx.commit()) {
            erroreDb(u"Impossibile invertire i difetti della pezza."_s, errore);
            throw ErroreRoutine{3146, errore};
        }
        mostrata.prendi();
        lista.svuota();
        for (const QString &r : *ricostruite)
            lista.aggiungiRiga(r);
    });
}

Amount RoutineStazione::CalcolaScelta()
{
    QString errore;
    try {
        auto norma = [&](const char *col) { return m_c.colonna(u"DatNorm"_s, u"KQ11_NORME"_s, QString::fromLatin1(col)); };
        auto pezza = [&](const char *col) { return m_c.colonna(u"DatPezze"_s, u"KQ02_PEZZE"_s, QString::fromLatin1(col)); };
        // Criterion 0 (or none a number reads from) asks for no grade: the
        // piece is not read. Any other grades by the allowance percentage,
        // the one rule of every grade, under the older state's profile.
        if (NullInValuta(norma("KQ11_CRITSCELTA")) == Amount())
            return Amount();
        CriteriNorma n;
        n.perc2 = NullInValuta(norma("KQ11_PERC2"));
        n.perc3 = NullInValuta(norma("KQ11_PERC3"));
        n.freq2 = NullInValuta(norma("KQ11_FREQ2"));
        n.freq3 = NullInValuta(norma("KQ11_FREQ3"));
        n.dife2 = NullInValuta(norma("KQ11_DIFE2"));
        n.dife3 = NullInValuta(norma("KQ11_DIFE3"));
        const ValoriScelta v = valoriSceltaPezza(pezza("KQ02_MT_LORDI"), pezza("KQ02_BONIFICO"), pezza("KQ02_NUMDIFP"),
                                                 pezza("KQ02_NUMDIFM"), pezza("KQ02_NUMDIFG"), pezza("KQ02_NUMDIFS"));
        const RisultatoScelta r = calcolaSceltaDaNorma(SceltaStazionePrecedente, v, n, {});
        if (r.riuscito())
            return Amount(r.scelta);
        errore = r.errore;
    } catch (const ErroreRoutine &e) {
        errore = e.testo;
    }
    msgBox(u"Si è verificato un errore durante il calcolo della scelta. ("_s + errore + u')', Buttons::Ok, Icon::Warning,
           u"Errore"_s);
    return Amount();
}

} // namespace tz
