#include "labels/stampacartellino.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/globals.h"
#include "core/numeropezzacliente.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "labels/campietichetta.h"
#include "labels/controllipezza.h"
#include "labels/layoutfile.h"
#include "labels/suffissotaglio.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/datidispo.h"
#include "quality/recordpezza.h"
#include "quality/testi.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace tz::labels {

using namespace Qt::StringLiterals;

namespace {

const QString kScPezze = u"KQ02_PEZZE"_s;
// The pieces of a work order that already carry an origin serial: the
// parameters of matricolaUsata. A serial stored with blanks around it
// (typed at the office) is the same roll, as its origin row is; a piece
// stored under the work order's number with the blank after it an
// importer leaves is the work order's. Of a work order kept under both
// spellings, the other spelling's pieces are another work order's: a
// serial they carry is no cut of this one's roll.
const QString kMatricolaUsata = u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                                + u" AND "_s + stessoNumeroPezza(u"KQ02_NUMEXP"_s);
Params matricolaUsata(const QString &chiaveDispo, const QString &matricola)
{
    Params p = parametriPezzeDellaDispo(chiaveDispo);
    p << DbValue(matricola);
    return p;
}

// A station field, a reading or a setting as a number: the one reader of
// typed numbers; empty or no number is 0. The fields the piece record keeps
// have been refused at the start of the press when they are no numbers.
Amount scValore(const QString &t) { return regional::readTypedAmount(t).value_or(Amount()); }

} // namespace

QString chiaveStampante(const QString &numero)
{
    const qint64 n = qint64(val(numero.trimmed()));
    return u"Stamp"_s + (u"000"_s + QString::number(n < 0 ? -n : n)).right(3);
}

QString testoErroreStampa(int passo)
{
    return u"Si è verificato un problema (Errore nella riga: "_s + QString::number(passo)
           + u" durante la stampa del cartellino. Si consiglia di richiamare nuovamente la pezza corrente e provare a "
             "rieffettuare la stampa."_s;
}

QString rifiutoPezzaCambiata(Transaction &tx, const StazioneStampa &s, const QString &dispo, Amount progressivo,
                             bool assente)
{
    if (assente)
        return messaggioPezzaAssente(dispo, progressivo);
    QString testo = messaggioPezzaCambiata(dispo, progressivo);
    if (s.rigaCaricata)
        testo += u"\n\n"_s + differenzePezza(s.rigaCaricata(), rigaPezzaRegistrata(tx, dispo, progressivo),
                                              s.didascalieColonne);
    return testo;
}

QString testoSalvataSenzaEtichette() { return u"Pezza salvata senza etichette"_s; }

QString testoDifettiNonRegistrati()
{
    return u"I difetti della pezza sono stati modificati e non sono salvati: salvarli con \"Salva modifiche (F1)\" "
           "e stampare di nuovo il cartellino. Impossibile salvare la pezza"_s;
}

std::optional<PezzaInElenco> pezzaInElencoUfficio(const QString &connessione, qint64 numeroGlobale, bool generale,
                                                  QString *errore)
{
    // Ordered, so that a global number carried twice names the same piece
    // on either engine.
    Query q(connectionOrMain(connessione));
    if (!q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ? "
                "ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                {Amount(static_cast<long long>(numeroGlobale))})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return PezzaInElenco{};
    const QString codice = testoComeSalvato(q.value(0));
    return PezzaInElenco{trimBlanks(NullInTesto(q.value(0))),
                         generale ? QString::number(numeroGlobale) : NullInTesto(q.value(1)),
                         codiceDellaChiave(codice)};
}

std::optional<qint64> pezzeNellaCassa(const QString &chiaveDispo, const QString &cassa, const QString &connection)
{
    // The work order as its row stores it: its pieces are stored under the
    // number, or under the number with the blank after it an importer
    // leaves; of a work order kept under both spellings, only its own
    // spelling's. A box stored with blanks typed after it is the same box,
    // in either case of letters (a trimmed column no longer compares
    // without regard to case).
    Params p = parametriPezzeDellaDispo(chiaveDispo);
    p << DbValue(cassa);
    Query q(connectionOrMain(connection));
    if (!q.exec(u"SELECT COUNT(KQ02_NUM_PEZZA) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                    + u" AND UPPER(RTRIM(KQ02_CASSA)) = UPPER(RTRIM(?))"_s,
                p)
        || !q.next())
        return std::nullopt;
    return NullInLong(q.value(0));
}

QString StampaCartellino::ini(const QString &sezione, const QString &chiave) const
{
    return m_a.zerirad ? m_a.zerirad(sezione, chiave) : m_zerirad.value(sezione, chiave);
}

QString StampaCartellino::azione(const QString &sezione, const QString &chiave) const
{
    return m_a.azioni ? m_a.azioni(sezione, chiave) : m_azioni.value(sezione, chiave);
}

EsitoStampa StampaCartellino::fallisci(const QString &perche)
{
    m_errore = perche;
    const QString testo = testoErroreStampa(m_passo);
    if (m_s.lblQAX == u"QAXs") {
        // Once the closing step has run the box is not shown; the operator
        // still learns of the failure.
        if (m_a.stato)
            m_a.stato(testo + u" "_s + perche);
    } else {
        msgBox(testo, Buttons::Ok);
    }
    return EsitoStampa::Fallita;
}

QString StampaCartellino::stampanteDi(const QString &chiave) const
{
    return m_a.stampanteDaChiave ? m_a.stampanteDaChiave(chiave) : QString();
}

std::vector<StampaCartellino::EtichettaPressa> StampaCartellino::etichetteDellaPressa(bool anticipata) const
{
    const StazioneStampa &s = m_s;
    auto f = [&](int i) { return s.leggi ? s.leggi(i) : QString(); };
    std::vector<EtichettaPressa> out;
    if (anticipata) {
        out.push_back({700, chiaveStampante(s.slot[0].stampante), false, u"etichetta 700"_s});
        return out;
    }
    auto layoutDi = [&](int i) { return int(valLong(s.slot[i].layout.trimmed())); };
    auto slotValido = [&](int i) {
        return !s.slot[i].layout.trimmed().isEmpty() && s.slot[i].spuntato && s.slot[i].visibile;
    };
    if (!s.qvd) {
        for (int i = 0; i < 5; ++i)
            if (slotValido(i))
                out.push_back({layoutDi(i), chiaveStampante(s.slot[i].stampante), false, u"etichetta"_s});
    } else {
        bool spuntati = false;
        for (const auto &sl : s.slot)
            spuntati = spuntati || sl.spuntato;
        if (int(scValore(s.codiceNorma).wholePart()) == 11)
            out.push_back({11, QString(), true, u"etichetta 11"_s});
        if (!spuntati) {
            const QString sezione = f(901).trimmed().left(2);
            auto az = [&](const QString &k) { return azione(sezione, k); };
            const bool difetti = s.righeDifetti > 0;
            const std::pair<QString, bool> voci[] = {{u"Cartellino"_s, true},  {u"Cartellino2"_s, difetti},
                                                     {u"Cartellino3"_s, true}, {u"Cartellino4"_s, difetti},
                                                     {u"Cartellino5"_s, true}};
            for (const auto &[k, cond] : voci) {
                const int n = valLong(az(k));
                if (cond && (k == u"Cartellino" || n > 0))
                    out.push_back({n, u"Stamp000"_s, false, u"etichetta"_s});
            }
        } else {
            for (int i = 0; i < 5; ++i)
                if (s.slot[i].spuntato && s.slot[i].visibile)
                    out.push_back({layoutDi(i), u"Stamp000"_s, false, u"etichetta"_s});
        }
    }
    for (int copie : {s.contaman, s.contasta})
        for (int k = 0; k < copie; ++k)
            if (slotValido(0))
                out.push_back({layoutDi(0), chiaveStampante(s.slot[0].stampante), false, u"etichetta"_s});
    return out;
}

bool StampaCartellino::stampa(int layout, const QString &chiave, bool stampanteCorrente)
{
    QString stampante;
    if (!stampanteCorrente) {
        stampante = stampanteDi(chiave);
        if (stampante.isEmpty() && m_a.stato)
            m_a.stato(u"Stampante non abbinata alla chiave "_s + chiave + u": stampa sulla stampante corrente"_s);
    }
    m_stampate << QString::number(layout) + u"@"_s + stampante;
    if (m_a.guasto && m_a.guasto(u"etichette"_s))
        return false;
    return !m_a.stampaEtichetta || m_a.stampaEtichetta(layout, 10, 10, stampante);
}

QString StampaCartellino::registraCommento(const QString &dispo, Amount prog, const QString &commento)
{
    StazioneStampa &s = m_s;
    Transaction tx(s.connection);
    if (!tx.lockTable(kScPezze))
        return tx.lastError();
    if (s.versionePezza) {
        const VersioneRegistrata v = controllaVersionePezza(tx, dispo, prog, scValore(s.leggi ? s.leggi(41) : QString()),
                                                            tz::versionePezza(s.versionePezza()));
        if (v.stato == StatoVersionePezza::Errore) {
            const QString e = tx.lastError();
            tx.rollback();
            return e;
        }
        if (v.stato != StatoVersionePezza::Attuale) {
            // The other workplace's piece is kept, and the field with it;
            // what it changed is named.
            const QString rifiuto =
                rifiutoPezzaCambiata(tx, s, dispo, prog, v.stato == StatoVersionePezza::Assente);
            tx.rollback();
            return u"Nota senza a capo non registrata. "_s + rifiuto;
        }
    }
    const RecordResult r = RecordWriter(kScPezze).update(tx, {{u"KQ02_COMMENTO"_s, commento}},
                                                         u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                                                         {dispo, DbValue(prog)});
    if (!r.ok) {
        tx.rollback();
        return r.error;
    }
    const std::optional<int64_t> versione = s.versionePezza ? versioneScritta(tx, dispo, prog) : std::nullopt;
    if (!tx.commit())
        return tx.lastError();
    if (versione && s.versioneScritta)
        s.versioneScritta(*versione);
    if (s.scrivi)
        s.scrivi(21, commento);
    return {};
}

EsitoStampa StampaCartellino::esegui(int gemella)
{
    const int corse = m_s.numProgStampa;
    m_dopoStampaRaggiunto = false;
    const EsitoStampa e = corri(gemella);
    // The run counts for the tag jobs of the first print, which only the
    // after-print steps write: a press refused, cancelled or failed before
    // them (nothing stored, or the labels not all out) does not use it up,
    // and the press that follows it still writes them.
    if (e == EsitoStampa::Rifiutata || e == EsitoStampa::Annullata
        || (e == EsitoStampa::Fallita && !m_dopoStampaRaggiunto))
        m_s.numProgStampa = corse;
    return e;
}

EsitoStampa StampaCartellino::corri(int gemella)
{
    StazioneStampa &s = m_s;
    auto f = [&](int i) { return s.leggi ? s.leggi(i) : QString(); };
    auto w = [&](int i, const QString &t) {
        if (s.scrivi)
            s.scrivi(i, t);
    };
    m_stampate.clear();
    m_registrata = false;
    if (s.connection.isEmpty())
        s.connection = mainConnection(); // the station works on the main connection
    m_errore.clear();
    ++s.numProgStampa;
    m_passo = 1;

    // Each label reads the piece's defect rows again as stored, into the
    // station's list: rows taken away or changed since the save would come
    // back on the screen unsaid, and the change be lost.
    if (s.difettiNonRegistrati && s.difettiNonRegistrati()) {
        msgBox(testoDifettiNonRegistrati(), Buttons::Ok, Icon::Warning);
        return EsitoStampa::Rifiutata;
    }

    // The station's settings, read once for the press. A file that stands
    // but cannot be read is no file without the keys: the piece would be
    // stored as printed on checks, a lot suffix and a delivery check it
    // never had.
    if (!m_a.zerirad) {
        bool illeggibile = false;
        m_zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
        if (illeggibile) {
            msgBox(u"Impossibile leggere zerirad.ini ([Zerirad] Valida, NoBagno, IdPezza, MaxKG; [Norme] Bagno1; "
                   "[Varie] TollSvn): cartellino non stampato. Impossibile salvare la pezza"_s,
                   Buttons::Ok, Icon::Warning);
            return EsitoStampa::Rifiutata;
        }
    }

    if (m_a.ricalcolaPeso)
        m_a.ricalcolaPeso();
    // A field the piece record cannot hold stops the press before any
    // question: the same refusal as at the end of the piece.
    auto record = [&] {
        return recordPezzaDaCampi(s.rigaPezza ? s.rigaPezza() : QHash<QString, QString>{}, s.didascalia);
    };
    if (const RecordCampi r = record(); !r.ok()) {
        msgBox(r.rifiuto, Buttons::Ok, Icon::Warning);
        return EsitoStampa::Rifiutata;
    }
    // The piece at the key it was loaded from: its row's work order as
    // stored, an importer's blank after the number included.
    const QString dispo =
        chiaveCaricata(f(0), s.rigaPezza ? s.rigaPezza().value(u"KQ02_COD_NUMERO_KQ01"_s) : QString());
    const Amount prog = scValore(f(10));
    // The work order as its row stores it, while it is the piece's: its
    // pieces are the ones a serial is counted among.
    const QString chiaveDispo = chiaveCaricata(f(0), s.chiaveDispo.isEmpty() ? dispo : s.chiaveDispo);
    // The stored row as it stands (the key: work order and progressive).
    QHash<QString, DbValue> salvata;
    {
        Query q(s.connection);
        if (!q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                    {dispo, DbValue(prog)}))
            return fallisci(q.lastError());
        if (!q.next()) {
            // The piece shown was moved, renumbered or deleted by another
            // workplace since it was loaded: refused as the save's check
            // refuses it, naming the piece, not as a failure of the press.
            if (!s.versionePezza)
                return fallisci(u"pezza non trovata"_s);
            m_errore = messaggioPezzaAssente(dispo, prog);
            msgBox(m_errore, Buttons::Ok, Icon::Warning);
            return EsitoStampa::Rifiutata;
        }
        for (int i = 0; i < q.columnCount(); ++i)
            salvata.insert(q.columnName(i).toUpper(), q.value(i));
    }
    RecordValues extra; // what this press writes beyond the bound fields

    // Net time: never above the working time; capped at 90 % of it.
    const DbValue tNet = salvata.value(u"KQ02_TEMPO_NET"_s), tLav = salvata.value(u"KQ02_TEMPO_LAV"_s);
    if (!tNet.isNull() && !tLav.isNull() && NullInValuta(tNet) > NullInValuta(tLav))
        setRecordValue(extra, u"KQ02_TEMPO_NET"_s, (NullInValuta(tLav) * Amount::fromDouble(0.9).value()).round(0));

    // The norm's profile code as it names a scheme: one stored with the
    // blank after it an importer leaves is the same scheme (the cut
    // suffixes count its pieces so).
    const QString psp = s.psp.trimmed();
    const bool quzo = psp == u"Quzo" || psp == u"Quzp";
    if (quzo) {
        // The grade worked out now is the piece's grade from here on: its
        // field (bound to the grade) takes it, so the checks, the labels and
        // the row stored read one grade - the 5 the checks make of a 3
        // under the norm's "Scelta 5" included.
        // A grade that cannot be worked out (its message shown) stops the
        // press before anything is stored: neither the grade shown nor a 0
        // is the piece's grade.
        if (m_a.calcolaScelta) {
            const std::optional<Amount> sc = m_a.calcolaScelta();
            if (!sc)
                return fallisci(u"scelta non calcolata"_s);
            w(17, NullInTesto(DbValue(*sc)));
        }
        const QString commento = f(21);
        auto ha = [&](std::initializer_list<const char16_t *> m) {
            for (auto x : m)
                if (commento.contains(QString::fromUtf16(x)))
                    return true;
            return false;
        };
        if (ha({u"*227"}))
            w(95, u"3"_s);
        if (ha({u"*228"}))
            w(95, u"8"_s);
        if (ha({u"*218", u"*219"}))
            w(19, u"88"_s);
        if (ha({u"*220", u"*221"}))
            w(19, u"89"_s);
        if (ha({u"*222", u"*223", u"*224"}))
            w(19, u"61"_s);
        if (ha({u"*101", u"*102", u"*103"}))
            w(19, u"66"_s);
        if (f(19).trimmed().isEmpty()) {
            QString errore;
            const std::optional<DifettoFrequente> frequente =
                difettoPiuFrequente(s.connection, DbValue(scValore(f(41))), &errore);
            if (!frequente)
                return fallisci(errore);
            if (frequente->righe > 0)
                w(19, frequente->codice.trimmed().right(2).trimmed());
        }
        if (m_a.didascalieQuzo)
            m_a.didascalieQuzo();
    }

    // Origin serial (profiles VRD and VRJ): chosen and asked now, stored
    // with the piece.
    QString matricola;
    bool taglio = false;
    if (psp == u"VRD" || psp == u"VRJ") {
        if (NullInTesto(salvata.value(u"KQ02_NUMEXP"_s)).trimmed().isEmpty()) {
            const QString scelta = m_a.sceltaMatricola ? m_a.sceltaMatricola(dispo) : QString();
            // A row chosen without a serial is no roll: the piece would be
            // tied to nothing, its customer code emptied and its declared
            // metres laid over. It ends the press as no choice does.
            matricola = scelta.left(50).trimmed();
            if (matricola.isEmpty())
                return fallisci(u"nessuna matricola scelta"_s);
            // The search writes the declared metres as the database writes a
            // fixed-point number: a point, and all four decimals on some
            // engines ("55.5000"). The field, and the labels printing it,
            // show the value as the stored metres read ("55,5").
            QString metri = scelta.mid(50).trimmed();
            if (const std::optional<Amount> v = Amount::fromDecimalString(metri))
                metri = NullInTesto(DbValue(*v));
            else
                metri.replace(u'.', u',');
            w(12, metri);
            w(24, matricola);
            // A count that cannot be read is no unused serial.
            const std::optional<DbValue> usata =
                RitornoChecked(kMatricolaUsata, matricolaUsata(chiaveDispo, matricola), s.connection);
            if (!usata)
                return fallisci(u"matricola non verificata"_s);
            if (!NullInValuta(*usata).isZero()) {
                const int r = Domanda3(u"Il codice pezza è già stato usato. Come procedere?"_s, u"Crea un taglio"_s,
                                       u"Annulla"_s, QString());
                // Only "Crea un taglio" makes the cut: the question closed
                // without an answer is no consent to a new customer code.
                if (r != 0)
                    return EsitoStampa::Annullata;
                taglio = true;
            }
        }
    }

    // Qvd station: the destination reading and the early label.
    QString numExpQvd;
    bool anticipata = false;
    bool sospesa = s.sospesa; // stored, and shown once it is
    if (s.qvd) {
        const QString lettura = f(901).trimmed();
        if (scValore(lettura).isZero()) {
            msgBox(u"Lettura non valida. Si prega di ripetere la lettura"_s);
            w(901, QString());
            if (m_a.fuoco)
                m_a.fuoco(901);
            return EsitoStampa::Rifiutata;
        }
        if (lettura.size() > 2) {
            numExpQvd = lettura.mid(2);
            if (ini(u"Zerirad"_s, u"Valida"_s).trimmed() == u"s") {
                Query q(s.connection);
                if (!q.exec(u"SELECT COUNT(*) FROM kq80_NOW WHERE DELIVERYUNIQUEID = ?"_s,
                            {DbValue(scValore(numExpQvd))}) || !q.next())
                    return fallisci(q.lastError());
                if (NullInValuta(q.value(0)).isZero()) {
                    msgBox(u"Lettura non valida. Si prega di ripetere la lettura"_s);
                    w(901, QString());
                    if (m_a.fuoco)
                        m_a.fuoco(901);
                    return EsitoStampa::Rifiutata;
                }
            }
        }
        if (prog >= Amount(7000)) {
            anticipata = true;
        } else {
            const QString codice = f(901).left(2).trimmed();
            // The destinations' file, read once for the press. One that stands
            // but cannot be read is no file without the destination: the
            // operator would read the barcode again and again.
            if (!m_a.azioni) {
                bool illeggibile = false;
                m_azioni = LeggiIniTutto(u"azioni.ini"_s, &illeggibile);
                if (illeggibile) {
                    msgBox(u"Impossibile leggere azioni.ini: le etichette della destinazione non sono note. "
                           "Impossibile salvare la pezza"_s,
                           Buttons::Ok, Icon::Warning);
                    return EsitoStampa::Rifiutata;
                }
            }
            const QString azione = this->azione(f(901).trimmed().left(2), u"Cartellino"_s);
            if (scValore(codice).isZero()) {
                msgBox(u"Destinazione non valida. Impossibile salvare la pezza"_s);
                if (m_a.fuoco)
                    m_a.fuoco(901);
                return EsitoStampa::Rifiutata;
            }
            if (scValore(azione).isZero() || azione.trimmed().isEmpty()) {
                msgBox(u"Destinazione non valida. Impossibile salvare la pezza. Verifificare il barcode che si sta "
                       "leggendo."_s);
                if (m_a.fuoco)
                    m_a.fuoco(901);
                return EsitoStampa::Rifiutata;
            }
        }
    }

    // The piece checks (finished pieces below 7000 only).
    if (!anticipata) {
        const auto rifiuta = [&](const QString &t) {
            msgBox(t);
            return EsitoStampa::Rifiutata;
        };
        DatiControlli dc;
        dc.campo = f;
        dc.scrivi = w;
        dc.zerirad = [this](const QString &sez, const QString &k) { return ini(sez, k); };
        dc.qvd = s.qvd;
        dc.primaEsecuzione = s.primaEsecuzione;
        dc.flag3 = s.flag3;
        dc.sc5 = s.sc5;
        dc.flag16 = s.flag16;
        const EsitoControlli ec = controllaPezza(ProfiloControlli::cartellino(), dc);
        if (ec.rifiuto)
            return rifiuta(*ec.rifiuto);
        if (ec.pesoEccessivo)
            msgBox(u"Il peso della pezza supera il peso massimo consentito"_s, Buttons::Ok, Icon::Warning,
                   u"Attenzione!"_s);
        if (ini(u"Norme"_s, u"Bagno1"_s) == u"s" && s.cbagno1 && m_a.suffissoBagno)
            m_a.suffissoBagno();
        w(21, f(21).toUpper());
        m_passo = 12;
        if (prog < Amount(7000))
            sospesa = true;
        if (NullInTesto(salvata.value(u"KQ02_SOSP"_s)) != u"S" && psp == u"SVN") {
            // The weight per m2 declared on the work order (field 46, bound to
            // KQ01_PESOMTQ); field 69 is a label text the preparation rewrites.
            const Amount pesoMtq = scValore(f(46));
            if (pesoMtq.isZero()) {
                msgBox(u"Sulla disposizione non è presente il peso al metro quadro, dunque non è possibile verificare "
                       "la lunghezza teorica della pezza"_s);
            } else if (scValore(f(59)).isZero()) {
                msgBox(u"Non è stata inserita l'altezza!"_s);
            } else {
                const double teorica = scValore(f(35)).toDouble() / pesoMtq.toDouble()
                                       / scValore(f(59)).toDouble() * 100000.0;
                const double toll = scValore(ini(u"Varie"_s, u"TollSvn"_s)).toDouble() / 100.0;
                if (std::abs(teorica - scValore(f(11)).toDouble()) > toll) {
                    msgBox(u"La lunghezza teorica della pezza non corrisponde con quella rilevata. Si prega di "
                           "rimisurare la pezza"_s,
                           Buttons::Ok, Icon::Warning);
                    setRecordValue(extra, u"KQ02_TEST14"_s, u"A"_s);
                }
            }
        }
        setRecordValue(extra, u"KQ02_SOSP"_s, sospesa ? u"S"_s : u""_s); // empty text, never Null
        // A note whose comments cannot be read is not stored spelled out
        // without them: the press stops before anything is written.
        QString erroreCommenti;
        const std::optional<QString> spiegato = commentoSpiegatoPezza(f(21), s.connection, &erroreCommenti);
        if (!spiegato) {
            erroreDb(u"Impossibile leggere i commenti della nota della pezza."_s, erroreCommenti);
            return EsitoStampa::Rifiutata;
        }
        setRecordValue(extra, u"KQ02_COMMENTO2"_s, *spiegato);
        if (NullInTesto(salvata.value(u"KQ02_IMPORTSTATUS"_s)) == u"0")
            setRecordValue(extra, u"KQ02_IMPORTSTATUS"_s, u"1"_s);
    }
    if (!numExpQvd.isEmpty())
        setRecordValue(extra, u"KQ02_NUMEXP"_s, numExpQvd);

    // Every label of the press can be drawn: a layout found undrawable only
    // once the piece is stored would leave it marked printed (and its
    // customer codes given) with no label out.
    const std::vector<EtichettaPressa> etichette = etichetteDellaPressa(anticipata);
    const bool suStampanti = std::any_of(etichette.begin(), etichette.end(),
                                         [](const EtichettaPressa &e) { return !e.stampanteCorrente; });
    if (suStampanti && m_a.mappaStampantiIlleggibile)
        if (const QString perche = m_a.mappaStampantiIlleggibile(); !perche.isEmpty()) {
            m_errore = perche;
            msgBox(u"Impossibile leggere "_s + perche
                       + u": la stampante del cartellino non è nota, nessuna etichetta stampata. Impossibile salvare "
                         "la pezza"_s,
                   Buttons::Ok, Icon::Warning);
            return EsitoStampa::Rifiutata;
        }
    if (m_a.rifiutoEtichetta)
        for (const EtichettaPressa &e : etichette)
            if (const QString rifiuto =
                    m_a.rifiutoEtichetta(e.layout, e.stampanteCorrente ? QString() : stampanteDi(e.chiave));
                !rifiuto.isEmpty()) {
                m_errore = rifiuto;
                msgBox(rifiuto + u". Impossibile salvare la pezza"_s, Buttons::Ok, Icon::Warning);
                return EsitoStampa::Rifiutata;
            }

    // The piece row: the bound fields as they stand now (the press has
    // written some), then what the press computed. A field the record
    // cannot hold is refused before anything is written.
    const RecordCampi campiPezza = record();
    if (!campiPezza.ok()) {
        msgBox(campiPezza.rifiuto, Buttons::Ok, Icon::Warning);
        return EsitoStampa::Rifiutata;
    }
    RecordValues valori = campiPezza.valori;
    for (const auto &e : extra)
        setRecordValue(valori, e.first, e.second);

    if (!anticipata)
        m_passo = 2;
    {
        Transaction tx(s.connection);
        // Nothing is shown while the transaction is open: it ends first.
        auto abbandona = [&](const QString &e) {
            tx.rollback();
            return fallisci(e);
        };
        if (!tx.lockTable(kScPezze))
            return abbandona(tx.lastError());
        std::optional<int64_t> versioneNuova;
        if (s.versionePezza) {
            // The piece the station shows: its place and its global number (field 41).
            const Amount numeroCaricato = scValore(f(41));
            const VersioneRegistrata v =
                controllaVersionePezza(tx, dispo, prog, numeroCaricato, tz::versionePezza(s.versionePezza()));
            if (v.stato == StatoVersionePezza::Cambiata || v.stato == StatoVersionePezza::Assente) {
                m_errore = rifiutoPezzaCambiata(tx, s, dispo, prog, v.stato == StatoVersionePezza::Assente);
                tx.rollback();
                msgBox(m_errore, Buttons::Ok, Icon::Warning);
                return EsitoStampa::Rifiutata;
            }
        }
        if (!matricola.isEmpty() && !taglio) {
            // Found unused before the dialogs: another press may have stored
            // a piece with it since, and the roll's code would go to two
            // pieces without a cut. The next press asks for the cut.
            const std::optional<DbValue> usata = tx.scalar(kMatricolaUsata, matricolaUsata(chiaveDispo, matricola));
            if (!usata)
                return abbandona(tx.lastError());
            if (!NullInValuta(*usata).isZero()) {
                tx.rollback();
                m_errore = u"La matricola %1 è stata usata da un'altra postazione mentre il cartellino era in "
                           "preparazione: ripetere la stampa per creare un taglio."_s.arg(matricola);
                msgBox(m_errore, Buttons::Ok, Icon::Warning);
                return EsitoStampa::Rifiutata;
            }
        }
        if (!matricola.isEmpty()) {
            QString codice = matricola;
            if (taglio) {
                // The cut suffix of the serial's prefix under the scheme,
                // read under the lock.
                const std::optional<QString> suffisso =
                    suffissoTaglio(tx, matricola, psp, PrefissoTaglio::PrimiSette);
                if (!suffisso)
                    return abbandona(tx.lastError());
                codice = matricola.left(7) + *suffisso;
            }
            setRecordValue(valori, u"KQ02_NUMEXP"_s, matricola);
            setRecordValue(valori, u"KQ02_NUMPEZCLI"_s, codice);
        }
        // The origin row of the serial chosen at this press: the one the
        // choice listed. The choice comes back trimmed.
        if (!matricola.isEmpty()
            && !segnaMatricolaPresa(tx, dispo, matricola, f(43), QDateTime(QDate::currentDate(), QTime(0, 0)),
                                    scValore(f(11))))
            return abbandona(tx.lastError());
        const RecordResult r = RecordWriter(kScPezze).update(
            tx, valori, u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s, {dispo, DbValue(prog)});
        if (!r.ok)
            return abbandona(r.error);
        if (m_a.guasto && m_a.guasto(u"riga"_s))
            return abbandona(u"guasto"_s);
        // The count the write left, for the piece the station goes on showing.
        if (s.versionePezza)
            versioneNuova = versioneScritta(tx, dispo, prog);
        if (!tx.commit())
            return fallisci(tx.lastError()); // commit() has ended it
        m_registrata = true;
        if (s.colonnaRegistrata)
            for (const auto &v : valori)
                if (v.first == u"KQ02_NUMEXP" || std::any_of(extra.cbegin(), extra.cend(), [&v](const auto &e) {
                        return e.first == v.first;
                    }))
                    s.colonnaRegistrata(v.first, v.second);
        if (versioneNuova && s.versioneScritta)
            s.versioneScritta(*versioneNuova);
        // "Sospesa" shows what was stored: a press refused before this
        // point leaves it as it was.
        s.sospesa = sospesa;
        // The fields show what was stored: the customer code (24) and the
        // delivery reference (178 and 188) the press gave the piece, which
        // the labels print.
        if (!matricola.isEmpty() || !numExpQvd.isEmpty())
            for (const auto &v : valori) {
                if (v.first == u"KQ02_NUMPEZCLI" && !matricola.isEmpty())
                    w(24, NullInTesto(v.second));
                if (v.first == u"KQ02_NUMEXP")
                    for (int i : {178, 188})
                        w(i, NullInTesto(v.second));
            }
    }
    if (!anticipata)
        m_passo = 3;

    // Why the label fields could not be filled, when the database says.
    QString erroreCampi;
    auto campiDerivati = [&]() -> bool {
        if (m_a.guasto && m_a.guasto(u"campi"_s))
            return false;
        const std::optional<IngressiEtichetta> in = leggiIngressiEtichetta(
            f, s.dataDispo, s.connection, ProfiloCampiEtichetta::stazione(), &erroreCampi, dispo);
        if (!in)
            return false;
        const QHash<int, QString> derivati = deriveLabelFields(*in);
        for (auto it = derivati.begin(); it != derivati.end(); ++it)
            w(it.key(), it.value());
        return true;
    };
    // The customer's name of this work order (a field no row holds: the
    // last press, of another work order perhaps, left its own there), and
    // the hidden fields no label of a press shows emptied.
    auto clienteECampiVuoti = [&] {
        w(233, ragioneSocialeEstesa(f(1), s.connection));
        for (int i : {909, 910, 911, 912, 913, 914, 915, 920, 907, 921, 916, 917})
            w(i, QString());
    };

    if (anticipata) {
        // The label fields first, so label 700 shows this piece's values
        // and its customer, as every other label of a press does.
        if (!campiDerivati())
            return fallisci(erroreCampi.isEmpty() ? u"campi etichetta"_s : erroreCampi);
        clienteECampiVuoti();
        for (const EtichettaPressa &e : etichette)
            if (!stampa(e.layout, e.chiave, e.stampanteCorrente))
                return fallisci(e.fallimento);
        return EsitoStampa::Anticipata;
    }

    // A count that cannot be read is no count: the counter would show
    // nothing, or the last press's figure, as if the crate were so.
    const std::optional<qint64> cassa = pezzeNellaCassa(chiaveDispo, s.lblCASSA.trimmed(), s.connection);
    s.contaCassa = cassa ? QString::number(*cassa) : QString();
    if (!cassa)
        return fallisci(u"pezze della cassa non contate"_s);
    if (m_a.chiudiPesa)
        m_a.chiudiPesa();
    m_passo = 4;
    if (!campiDerivati())
        return fallisci(erroreCampi.isEmpty() ? u"campi etichetta"_s : erroreCampi);
    m_passo = 5;
    clienteECampiVuoti();

    for (const EtichettaPressa &e : etichette)
        if (!stampa(e.layout, e.chiave, e.stampanteCorrente))
            return fallisci(e.fallimento);
    // A press with no label to print has still stored the piece: the
    // status says so, instead of leaving the last press's text standing.
    if (m_stampate.isEmpty() && m_a.stato)
        m_a.stato(testoSalvataSenzaEtichette());

    if (m_a.dopoStampa) {
        DopoStampa d;
        d.numProgStampa = s.numProgStampa;
        d.gemella = gemella > 0;
        d.secondaGemella = gemella == 2;
        d.psp = psp;
        d.progressivo = f(10);
        d.numeroPezza = f(41);
        d.numPezCli = f(24);
        d.numeroEtichetta = f(70);
        d.destinazione = f(901);
        d.commento = f(21);
        d.qvd = s.qvd;
        d.lblQAX = s.lblQAX;
        d.chiusa = s.chiusa;
        m_dopoStampaRaggiunto = true;
        const EsitoDopoStampa e = m_a.dopoStampa(d);
        if (!e.lblQAX.isEmpty())
            s.lblQAX = e.lblQAX;
        // The comment the closing step cleaned is the piece's from here on:
        // stored at once, on the piece as the press left it, and only then
        // shown. Shown alone, the station would hold as stored a comment the
        // piece does not have, and no save would ever write it.
        if (e.commento && *e.commento != f(21)) {
            const QString errore = registraCommento(dispo, prog, *e.commento);
            if (!errore.isEmpty())
                return fallisci(errore);
        }
        // Past the closing step the failure goes to the status line (fallisci).
        if (!e.errore.isEmpty())
            return fallisci(e.errore);
    }
    return EsitoStampa::Stampata;
}

} // namespace tz::labels
