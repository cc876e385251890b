#include "labels/gemelle.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/filewrite.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/recordpezza.h"

#include <QDir>
#include <QFileInfo>

namespace tz::labels {

using namespace Qt::StringLiterals;

namespace {

// A station field as a number: the one reader of typed numbers; empty or
// no number is 0.
Amount gmValore(const QString &t) { return regional::readTypedAmount(t).value_or(Amount()); }

// The columns the second twin takes from the first.
const QStringList &gmColonneCopiate()
{
    static const QStringList c = {
        u"KQ02_CASSA"_s,       u"KQ02_DATA_LAV"_s,     u"KQ02_PEZZA_FORN"_s, u"KQ02_BAGNO"_s,
        u"KQ02_NUMPEZCLI"_s,   u"KQ02_STATO"_s,        u"KQ02_TEMPO_NET"_s,  u"KQ02_TEMPO_LAV"_s,
        u"KQ02_NUM_PACKL_KQ04"_s, u"KQ02_MT_LORDI"_s,  u"KQ02_MT_DICHIAR"_s, u"KQ02_BONMT"_s,
        u"KQ02_PESOMTL"_s,     u"KQ02_PESOMTQ"_s,      u"KQ02_DIFCONT"_s,    u"KQ02_BONIFICO"_s,
        u"KQ02_NUMDIFP"_s,     u"KQ02_NUMDIFM"_s,      u"KQ02_NUMDIFG"_s,    u"KQ02_NUMDIFK"_s,
        u"KQ02_NUMDIFS"_s,     u"KQ02_N_DIFETTI"_s,    u"KQ02_SCELTA"_s,     u"KQ02_SOSP"_s,
        u"KQ02_MACCHINA"_s,    u"KQ02_OPERATORE_KQ06"_s, u"KQ02_COMMENTO2"_s, u"KQ02_PERCDIFMT"_s,
        u"KQ02_ALTEZZADIC"_s,  u"KQ02_ALTEZZA_P"_s,    u"KQ02_ALTTOTDIC"_s,  u"KQ02_ALTTOTRIL"_s,
        u"KQ02_BONCONC"_s,     u"KQ02_MTCOMME"_s,      u"KQ02_PESO_NETTO"_s, u"KQ02_PANNELLO"_s,
        u"KQ02_LOTTO"_s,       u"KQ02_RAPPORTO"_s,     u"KQ02_COMMENTO"_s,
    };
    return c;
}

} // namespace

std::optional<int64_t> gmNumeroGemella(Transaction &tx, qint64 pmin, qint64 pmax)
{
    if (pmax > 0) {
        // A station's own range: an empty range starts at its first number,
        // never at 1, which belongs to another station's range.
        return tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_NUM_PEZZA >= ? AND KQ02_NUM_PEZZA <= ?"_s,
                             {DbValue(Amount(pmin)), DbValue(Amount(pmax))}, std::max<int64_t>(pmin + 1, 1));
    }
    // Rows whose numbers are all Null start the numbering at pmin + 1; no
    // row at all at 1. Read under the table's lock, like the highest number.
    if (!tx.lockTable(u"KQ02_PEZZE"_s))
        return std::nullopt;
    const auto nulli = tx.scalar(u"SELECT CASE WHEN COUNT(*) > 0 AND COUNT(KQ02_NUM_PEZZA) = 0 THEN 1 ELSE 0 END "
                                 "FROM KQ02_PEZZE"_s);
    if (!nulli)
        return std::nullopt;
    if (NullInIntero(*nulli) == 1)
        return pmin + 1;
    return tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s);
}

bool CoppiaGemelle::contiene(const QString &numero) const
{
    bool ok0 = false, ok1 = false;
    gemella[0].trimmed().toLongLong(&ok0);
    gemella[1].trimmed().toLongLong(&ok1);
    if (!ok0 || !ok1)
        return false;
    // An unnumbered piece (0, blank) is no twin of the pair, even of one
    // whose first twin had no number: every unnumbered roll would be it.
    if (!haNumeroGlobale(DbValue(numero)))
        return false;
    const Amount n = gmValore(numero);
    return n == gmValore(gemella[0]) || n == gmValore(gemella[1]);
}

QString percorsoCoppiaGemelle(const QString &cartella)
{
    return QDir(cartella.isEmpty() ? programFolder() : cartella).filePath(u"gemelle.txt"_s);
}

CoppiaGemelle leggiCoppiaGemelle(const QString &percorso)
{
    CoppiaGemelle c;
    if (!QFileInfo::exists(percorso))
        return c;
    QString motivo;
    const std::optional<QByteArray> dati = leggiFileIntero(percorso, &motivo);
    if (!dati) {
        c.illeggibile = QDir::toNativeSeparators(percorso) + (motivo.isEmpty() ? QString() : u": "_s + motivo);
        return c;
    }
    const QStringList righe = QString::fromLatin1(*dati).split(u'\n', Qt::SkipEmptyParts);
    if (righe.size() != 2)
        return c;
    CoppiaGemelle letta;
    for (int k = 0; k < 2; ++k)
        letta.gemella[k] = righe[k].trimmed();
    // A file cut or written by hand is no pair: contiene() would take it
    // for none anyway, but only two piece numbers are ever kept.
    for (const QString &n : letta.gemella)
        if (!haNumeroGlobale(DbValue(n)))
            return c;
    return letta;
}

bool scriviCoppiaGemelle(const QString &percorso, const CoppiaGemelle &coppia, QString *errore)
{
    return scriviFile(percorso, (coppia.gemella[0] + u'\n' + coppia.gemella[1] + u'\n').toLatin1(), errore);
}

Amount larghezzaRotolo(const std::function<QString(int)> &campo)
{
    for (int i : {116, 55, 2}) {
        const Amount v = gmValore(campo ? campo(i) : QString());
        if (v > Amount(0))
            return v;
    }
    return Amount(140);
}

QString Gemelle::ini(const QString &sezione, const QString &chiave) const
{
    return m_a.zerirad ? m_a.zerirad(sezione, chiave) : m_zerirad.value(sezione, chiave);
}

EsitoGemelle Gemelle::esegui()
{
    StazioneStampa &s = m_s;
    auto f = [&](int i) { return s.leggi ? s.leggi(i) : QString(); };
    const QString dispo = f(0).trimmed();
    // The roll at the key it was loaded from: its row's work order as
    // stored, an importer's blank after the number included. The split
    // stores, copies and moves its defects there, and the second twin goes
    // under the same work order; by the number alone the roll would not be
    // found.
    const QString chiaveDispo =
        chiaveCaricata(f(0), s.rigaPezza ? s.rigaPezza().value(u"KQ02_COD_NUMERO_KQ01"_s) : QString());
    if (s.connection.isEmpty())
        s.connection = mainConnection(); // the station works on the main connection

    // `progressivoPrimo`: the first twin's place, when the split has just
    // made the pair.
    auto stampaCoppia = [&](EsitoGemelle esito, std::optional<Amount> progressivoPrimo = std::nullopt) {
        for (int k = 0; k < 2; ++k) {
            // A twin deleted or renumbered elsewhere since the split: the
            // other one still prints, and the operator learns which label
            // did not.
            QString perche;
            // A roll stored without a global number is loaded by its place:
            // its number names no piece, and its label would not print (the
            // roll, left unprinted, then split again at the next press).
            const bool perPosto = k == 0 && progressivoPrimo && !haNumeroGlobale(DbValue(m_coppia.gemella[0]))
                                  && m_a.caricaPezzaPerProgressivo;
            const bool caricata =
                perPosto ? m_a.caricaPezzaPerProgressivo(chiaveDispo, *progressivoPrimo, &perche)
                         : !m_a.caricaPezza || m_a.caricaPezza(chiaveDispo, m_coppia.gemella[k], &perche);
            if (!caricata) {
                msgBox(u"Pezza gemella %1 della dispo %2 non trovata: cartellino non stampato."_s.arg(
                           m_coppia.gemella[k], dispo)
                           + (perche.isEmpty() ? QString() : u" "_s + perche),
                       Buttons::Ok, Icon::Warning);
                continue;
            }
            if (m_a.ricalcola)
                m_a.ricalcola();
            if (m_a.stampa)
                m_a.stampa(k + 1);
        }
        return esito;
    };

    // The pair recorded here could not be read: the roll shown may be its
    // first twin, which a split would turn into a third piece carrying the
    // whole roll's metres.
    if (!m_coppia.illeggibile.isEmpty()) {
        msgBox(u"Impossibile leggere la coppia di pezze gemelle registrata (%1): la pezza potrebbe essere già "
               "divisa. Ristampare i cartellini dall'ufficio. Impossibile salvare la pezza"_s.arg(m_coppia.illeggibile),
               Buttons::Ok, Icon::Warning);
        return EsitoGemelle::Rifiutata;
    }
    // The split moves the stored rows and both twins are loaded afresh: rows
    // changed on the roll shown since its save would be lost, and the roll
    // split by rows it no longer has.
    if (s.difettiNonRegistrati && s.difettiNonRegistrati()) {
        msgBox(testoDifettiNonRegistrati(), Buttons::Ok, Icon::Warning);
        return EsitoGemelle::Rifiutata;
    }
    // A piece of the pair split here is printed again, "Sospesa" ticked or
    // not: a twin whose press stored nothing (refused, failed) would
    // otherwise be split into a third piece carrying the whole roll's metres.
    if (s.sospesa || m_coppia.contiene(f(41))) {
        // A reprint: only of the pair this piece belongs to.
        if (!m_coppia.contiene(f(41))) {
            msgBox(u"La pezza non appartiene a una coppia di pezze gemelle stampata da questa postazione. "
                   "Impossibile salvare la pezza"_s);
            return EsitoGemelle::Rifiutata;
        }
        // Both twins are loaded afresh for their labels: what was typed on
        // the one shown would be dropped unsaid and its label print the
        // stored values.
        if (m_a.modificheNonSalvate && m_a.modificheNonSalvate()) {
            msgBox(u"La pezza %1 ha modifiche non salvate, che la ristampa delle pezze gemelle perderebbe: salvarle "
                   "con \"Salva modifiche (F1)\" e ristampare."_s.arg(f(41).trimmed()),
                   Buttons::Ok, Icon::Warning);
            return EsitoGemelle::Rifiutata;
        }
        return stampaCoppia(EsitoGemelle::Ristampate);
    }

    if (m_a.ricalcolaPeso)
        m_a.ricalcolaPeso();
    // A field the piece record cannot hold stops the split before the
    // checks, with the same refusal as the end of the piece and the label
    // print.
    // The roll as the operator left it: what the first twin stores and the
    // second copies, before the lot suffix and the comment's capitals below
    // (each twin's own allowance decides its suffix when it is printed).
    const RecordCampi rotolo =
        recordPezzaDaCampi(s.rigaPezza ? s.rigaPezza() : QHash<QString, QString>{}, s.didascalia);
    if (!rotolo.ok()) {
        msgBox(rotolo.rifiuto, Buttons::Ok, Icon::Warning);
        return EsitoGemelle::Rifiutata;
    }

    const auto rifiuta = [&](const QString &t) {
        msgBox(t);
        return EsitoGemelle::Rifiutata;
    };
    // The checks' settings, read once. A file that stands but cannot be read
    // (no right to it, a share not reached) is no file without the keys: the
    // roll would be split on checks it never passed.
    if (!m_a.zerirad) {
        bool illeggibile = false;
        m_zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
        if (illeggibile)
            return rifiuta(u"Impossibile leggere zerirad.ini ([Zerirad] NoBagno, IdPezza, MaxKG; [Norme] Bagno1): "
                           "pezze gemelle non create."_s);
    }
    DatiControlli dc;
    dc.campo = f;
    dc.zerirad = [this](const QString &sez, const QString &k) { return ini(sez, k); };
    dc.qvd = s.qvd;
    dc.primaEsecuzione = s.primaEsecuzione;
    dc.flag3 = s.flag3;
    const EsitoControlli ec = controllaPezza(ProfiloControlli::gemelle(), dc);
    if (ec.rifiuto)
        return rifiuta(*ec.rifiuto);
    if (ec.pesoEccessivo)
        msgBox(u"Il peso della pezza supera il peso massimo consentito"_s, Buttons::Ok, Icon::Warning,
               u"Attenzione!"_s);
    if (ini(u"Norme"_s, u"Bagno1"_s) == u"s" && s.cbagno1 && m_a.suffissoBagno)
        m_a.suffissoBagno();
    if (s.scrivi)
        s.scrivi(21, f(21).toUpper());

    // The first twin's bound fields as the operator left them: the suffix
    // just shown is the whole roll's, and the twin's own print, after its
    // allowance has been worked out again from its half of the defects,
    // gives it its own (a lot already suffixed would stay so).
    const RecordValues &primo = rotolo.valori;
    const Amount prog = gmValore(f(10));
    const Amount meta = *larghezzaRotolo(f).dividedBy(Amount(2));

    QString numeroN;
    {
        Transaction tx(s.connection);
        auto abbandona = [&](const QString &e) {
            tx.rollback();
            m_errore = e;
            msgBox(u"Pezze gemelle non create: "_s + e, Buttons::Ok, Icon::Critical);
            return EsitoGemelle::Fallita;
        };
        if (!tx.lockTable(u"KQ02_PEZZE"_s))
            return abbandona(tx.lastError());
        // The first twin is the piece as the station loaded it (its place,
        // field 41, its save count); the station then holds the count the
        // split leaves.
        if (s.versionePezza) {
            const VersioneRegistrata v =
                controllaVersionePezza(tx, chiaveDispo, prog, gmValore(f(41)), tz::versionePezza(s.versionePezza()));
            if (v.stato == StatoVersionePezza::Cambiata || v.stato == StatoVersionePezza::Assente) {
                m_errore = rifiutoPezzaCambiata(tx, s, chiaveDispo, prog, v.stato == StatoVersionePezza::Assente);
                tx.rollback();
                msgBox(m_errore, Buttons::Ok, Icon::Warning);
                return EsitoGemelle::Rifiutata;
            }
        }
        const QString chiave = u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;
        if (!primo.isEmpty()) {
            const RecordResult r =
                RecordWriter(u"KQ02_PEZZE"_s).update(tx, primo, chiave, {chiaveDispo, DbValue(prog)});
            if (!r.ok)
                return abbandona(r.error);
        }
        const auto n = gmNumeroGemella(tx, m_pmin, m_pmax);
        // The work order's pieces under both spellings of its number: a
        // progressive missed under one would be given to the twin again. Of
        // a work order kept under both spellings, its own spelling's only:
        // the other's are another work order's, and would leave a gap.
        const QString chiaveScheda = chiaveCaricata(f(0), s.chiaveDispo.isEmpty() ? chiaveDispo : s.chiaveDispo);
        const auto p = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s,
                                     condizionePezzeDellaDispo() + u" AND KQ02_COD_PROG < 7000"_s,
                                     parametriPezzeDellaDispo(chiaveScheda));
        if (!n || !p)
            return abbandona(tx.lastError());
        // Past 6999 the second twin would be numbered among the suspended
        // pieces (7000 to 7999), not as the finished piece it is.
        if (*p > 6999)
            return abbandona(
                u"i progressivi delle pezze finite della disposizione %1 sono finiti (6999)."_s.arg(dispo));
        // A full range makes no twin outside it: the number belongs to
        // another station.
        if (m_pmax > 0 && *n > m_pmax)
            return abbandona(u"i numeri pezza della stazione (da %1 a %2) sono finiti. Impostare un nuovo intervallo "
                             "(pezzamin, pezzamax)."_s
                                 .arg(m_pmin)
                                 .arg(m_pmax));
        auto q = tx.select(u"SELECT "_s + gmColonneCopiate().join(u", "_s) + u" FROM KQ02_PEZZE WHERE "_s + chiave,
                           {chiaveDispo, DbValue(prog)});
        if (!q || !q->next())
            return abbandona(q ? u"pezza non trovata"_s : tx.lastError());
        RecordValues copia = {{u"KQ02_COD_NUMERO_KQ01"_s, chiaveDispo},
                              {u"KQ02_NUM_PEZZA"_s, DbValue(Amount(qint64(*n)))},
                              {u"KQ02_COD_PROG"_s, DbValue(Amount(qint64(*p)))}};
        for (int i = 0; i < gmColonneCopiate().size(); ++i)
            copia.append({gmColonneCopiate()[i], q->value(i)});
        const RecordResult r = RecordWriter(u"KQ02_PEZZE"_s).insert(tx, copia);
        if (!r.ok)
            return abbandona(r.error);
        // The roll's defects as the station lists them: under its work order
        // as stored or with the importer's blank after the number, but not
        // those of the other spelling's piece of the same progressive. A row
        // moved goes under the second twin's own spelling, so that it stays
        // that piece's whatever stands under the other.
        Params sposta = {DbValue(meta), DbValue(meta), DbValue(Amount(qint64(*p))), DbValue(Amount(qint64(*n))),
                         chiaveDispo};
        sposta << parametriDifettiDellaPezza(chiaveDispo, DbValue(prog)) << DbValue(meta);
        if (!tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_DIFORDA = KQ03_DIFORDA - ?, KQ03_DIFORA = KQ03_DIFORA - ?, "
                     "KQ03_COD_PROG = ?, KQ03_CODUNI = ?, KQ03_COD_NUMERO_KQ02 = ? WHERE "_s
                         + condizioneDifettiDellaPezza() + u" AND KQ03_DIFORDA > ?"_s,
                     sposta))
            return abbandona(tx.lastError());
        if (m_a.guasto && m_a.guasto(u"divisione"_s))
            return abbandona(u"guasto"_s);
        const std::optional<int64_t> versione =
            s.versionePezza ? versioneScritta(tx, chiaveDispo, prog) : std::optional<int64_t>();
        if (!tx.commit()) {
            m_errore = tx.lastError();
            msgBox(u"Pezze gemelle non create: "_s + m_errore, Buttons::Ok, Icon::Critical);
            return EsitoGemelle::Fallita;
        }
        if (versione && s.versioneScritta)
            s.versioneScritta(*versione);
        numeroN = QString::number(*n);
    }
    m_coppia.gemella[0] = NullInTesto(DbValue(gmValore(f(41))));
    m_coppia.gemella[1] = numeroN;
    if (!m_a.fileCoppia.isEmpty()) {
        QString perche;
        if (!scriviCoppiaGemelle(m_a.fileCoppia, m_coppia, &perche))
            msgBox(u"Pezze gemelle %1 e %2 create, ma la coppia non è stata registrata (%3): se la postazione si "
                   "chiude prima dei cartellini, ristamparli dall'ufficio, non con F2, che dividerebbe di nuovo "
                   "la pezza."_s.arg(m_coppia.gemella[0], m_coppia.gemella[1], perche),
                   Buttons::Ok, Icon::Warning);
    }
    return stampaCoppia(EsitoGemelle::Stampate, prog);
}

} // namespace tz::labels
