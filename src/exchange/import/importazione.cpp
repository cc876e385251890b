#include "exchange/import/importazione.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "workorders/numerazionedispo.h"
#include "workorders/statodispo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tz::importazione {

using namespace Qt::StringLiterals;

Amount numeroIniziale(const QString &testo)
{
    int i = 0;
    const int n = int(testo.size());
    while (i < n && testo.at(i) == u' ')
        ++i;
    const int inizio = i;
    if (i < n && (testo.at(i) == u'-' || testo.at(i) == u'+'))
        ++i;
    bool punto = false;
    while (i < n && (testo.at(i).isDigit() || (testo.at(i) == u'.' && !punto))) {
        if (testo.at(i) == u'.')
            punto = true;
        ++i;
    }
    QString numero = testo.mid(inizio, i - inizio);
    if (numero.endsWith(u'.'))
        numero.chop(1);
    if (numero.startsWith(u'+'))
        numero.remove(0, 1);
    return Amount::fromDecimalString(numero).value_or(Amount());
}

std::optional<int64_t> codiceCliente(const QString &cliente)
{
    const Amount n = numeroIniziale(cliente);
    if (n != Amount(static_cast<long long>(n.wholePart())))
        return std::nullopt;
    return n.wholePart();
}

std::optional<Amount> prezzoModulo(const QString &prezzo)
{
    if (trimBlanks(prezzo).isEmpty())
        return Amount();
    return regional::readTypedAmount(prezzo.trimmed());
}

QString nomeClienteDispo(const DatiModulo &dati)
{
    return dati.nomeCliente.trimmed().left(50).trimmed();
}

QString testoMetri(Amount metri)
{
    const QString t = metri.toDecimalString();
    return metri.raw() < 0 ? t : u" "_s + t;
}

void dataVuotaComeNulla(RecordValues &valori, const QString &colonna)
{
    if (recordValue(valori, colonna).isNull())
        setRecordValue(valori, colonna, nullDate().date());
}

QString Letto::campo(QStringView nome) const
{
    const DbValue v = record.valore(nome);
    return v.isNull() ? QString() : NullInTesto(v);
}

Amount Letto::numero(QStringView nome) const
{
    return NullInValuta(record.valore(nome));
}

GruppiPerChiave::Passo GruppiPerChiave::riga(QByteArrayView riga, const std::optional<QString> &chiave)
{
    Passo p;
    const bool marcata = this->marcata(riga);
    const bool diversa = chiave && (!m_aperta || *chiave != m_chiave);
    if (!marcata) {
        p.apre = diversa || !m_aperta;
        p.pezza = true;
    } else {
        switch (m_regola) {
        case Asterisco::Nessuno:
            break;
        case Asterisco::Chiude:
            m_aperta = false;
            return p;
        case Asterisco::ChiudeConPezza:
            p.apre = diversa || !m_aperta;
            p.pezza = true;
            break;
        case Asterisco::ChiudeOApre:
            p.apre = diversa;
            break;
        case Asterisco::Continua:
            p.pezza = true;
            p.senzaGruppo = !m_aperta;
            return p;
        }
    }
    if (p.apre) {
        m_aperta = true;
        m_chiave = chiave.value_or(QString());
    }
    if (marcata)
        m_aperta = false;
    return p;
}

QString GruppiPerChiave::messaggioSenzaGruppo()
{
    return u"riga di continuazione (\"*\") prima di ogni disposizione"_s;
}

namespace {

// A work order to write: the record that opens it and its records (the
// pieces, for shapes with pieces).
struct ImportazioneGruppo {
    int apertura = 0;  // index into the records read
    QList<int> record; // indexes into the records read
};

QString importazioneMotivoScarto(const records::Tracciato &t, const records::RigaCaricata &r)
{
    if (t.piuLungaDi > 0 && r.testo.size() <= t.piuLungaDi)
        return u"riga di "_s + QString::number(r.testo.size()) + u" caratteri"_s;
    return u"riga non riconosciuta"_s;
}

// A line the description's test turns away, when the profile refuses such
// lines: named with its text and what it lacks. A control character in it
// is said first, as the reader says it, so the text shown is printable.
QString importazioneRifiuto(const records::Tracciato &t, const records::RigaCaricata &r, const QString &nomeFile)
{
    records::ErroreLettura err;
    if (records::primoCarattereDiControllo(r.testo, r.fineDos) >= 0 && !records::leggiRecord(t, r, nomeFile, &err))
        return err.messaggio();
    err = records::ErroreLettura{};
    err.file = nomeFile;
    err.riga = r.numero;
    err.campo = t.nome.isEmpty() ? u"record"_s : t.nome;
    err.testo = r.decodificata();
    err.motivo = importazioneMotivoScarto(t, r);
    if (t.piuLungaDi > 0 && r.testo.size() <= t.piuLungaDi)
        err.motivo += u": una riga completa ne ha almeno "_s + QString::number(t.piuLungaDi + 1);
    return err.messaggio();
}

} // namespace

PianoImportazione pianificaTracciato(const FormatoImportazione &formato, const SorgenteImportazione &sorgente)
{
    PianoImportazione piano;
    const QString &nomeFile = sorgente.nomeFile;

    // 1. Every line read before anything is written.
    QList<Letto> letti;
    letti.reserve(sorgente.righe.size());
    for (const records::RigaCaricata &riga : sorgente.righe) {
        if (!formato.tracciato.accetta(riga.testo)) {
            if (formato.rifiutaIgnote) {
                piano.errore = importazioneRifiuto(formato.tracciato, riga, nomeFile);
                return piano;
            }
            piano.saltate.append({riga.numero, importazioneMotivoScarto(formato.tracciato, riga)});
            continue;
        }
        records::ErroreLettura err;
        std::optional<records::RecordLetto> rec = records::leggiRecord(formato.tracciato, riga, nomeFile, &err);
        if (!rec) {
            piano.errore = err.messaggio();
            return piano;
        }
        Letto l{&riga, std::move(*rec), riga.decodificata()};
        if (formato.salta) {
            const QString motivo = formato.salta(l);
            if (!motivo.isEmpty()) {
                piano.saltate.append({riga.numero, motivo});
                continue;
            }
        }
        if (formato.saltaMetriNonPositivi && formato.forma != Forma::UnaPerFile
            && l.numero(formato.campoMetri).raw() <= 0) {
            piano.saltate.append({riga.numero, u"metri non maggiori di 0"_s});
            continue;
        }
        letti.append(std::move(l));
    }

    // 2. The work orders: one per record, per run of equal keys, or per file.
    QList<ImportazioneGruppo> gruppi;
    GruppiPerChiave perChiave(formato.asterisco);
    for (int i = 0; i < letti.size(); ++i) {
        switch (formato.forma) {
        case Forma::UnaPerRiga:
            gruppi.append(ImportazioneGruppo{i, {i}});
            break;
        case Forma::UnaPerFile:
            if (gruppi.isEmpty())
                gruppi.append(ImportazioneGruppo{i, {}});
            gruppi.last().record.append(i);
            break;
        case Forma::UnaPerGruppo: {
            const QString k = formato.chiaveGruppo ? formato.chiaveGruppo(letti[i]) : QString();
            const GruppiPerChiave::Passo p = perChiave.riga(letti[i].riga->testo, k);
            if (p.senzaGruppo) {
                piano.errore = nomeFile + u": riga "_s + QString::number(letti[i].riga->numero) + u": "_s
                               + GruppiPerChiave::messaggioSenzaGruppo();
                return piano;
            }
            if (p.apre)
                gruppi.append(ImportazioneGruppo{i, {}});
            if (p.pezza)
                gruppi.last().record.append(i);
            break;
        }
        }
    }
    auto metriGruppo = [&](const ImportazioneGruppo &g) {
        Amount totale;
        if (!formato.campoMetri.isEmpty())
            for (int i : g.record)
                totale += letti[i].numero(formato.campoMetri);
        return totale;
    };
    if (formato.forma == Forma::UnaPerFile && formato.saltaMetriNonPositivi && !gruppi.isEmpty()
        && metriGruppo(gruppi.first()).raw() <= 0) {
        piano.saltate.append({0, u"metri del file non maggiori di 0: nessuna disposizione"_s});
        gruppi.clear();
    }

    piano.dispo.reserve(gruppi.size());
    for (const ImportazioneGruppo &g : gruppi) {
        const Letto &dati0 = letti[formato.colonneDaUltima && !g.record.isEmpty() ? g.record.last() : g.apertura];
        DispoDaScrivere d;
        d.riga = dati0.riga->numero;
        d.colonne = dati0.record.colonne();
        if (formato.colonneDispo)
            formato.colonneDispo(dati0, d.colonne);
        d.metri = metriGruppo(g);
        if (formato.contaPezze)
            d.pezzeTot = int(g.record.size());
        if (formato.scriveImportato)
            d.importato = dati0.testo();
        d.descrizioneLog = formato.descrizioneLog ? formato.descrizioneLog(dati0) : QString();
        if (formato.larghezzaOrigine > 0) {
            d.pezze.reserve(g.record.size());
            for (int i : g.record) {
                const Letto &p = letti[i];
                PezzaDaScrivere pezza;
                pezza.riga = p.riga->numero;
                pezza.numeroCliente =
                    formato.numeroPezzaCliente ? formato.numeroPezzaCliente(p, sorgente.dati) : QString();
                pezza.origine = p.testo();
                if (formato.metriInPezza)
                    pezza.metri = p.numero(formato.campoMetri);
                d.pezze.append(std::move(pezza));
            }
        }
        if (formato.articolo)
            d.articolo = formato.articolo(dati0);
        piano.dispo.append(std::move(d));
    }
    return piano;
}

namespace {

// KQ21_ORIGINE: the profile's width of the record, its right end trimmed
// (the exports cut fields back out of it by position); both ends first
// for the profiles that say origineRifilata.
QString importazioneOrigine(const QString &record, const FormatoImportazione &formato)
{
    const int larghezza = formato.larghezzaOrigine;
    const QString testo = formato.origineRifilata ? trimBlanks(record) : record;
    QString origine = larghezza > 0 ? testo.left(larghezza) : testo;
    while (!origine.isEmpty() && origine.back() == u' ')
        origine.chop(1);
    if (formato.origineSenzaApici)
        origine = TogliApici(origine);
    // A piece without a record (read from a customer's table) has the
    // empty text, not Null.
    return testoNonNullo(origine);
}

} // namespace

QList<records::RigaCaricata> righeDaImportare(const QList<records::RigaCaricata> &righe)
{
    // Read as a line, the mark would be a record too short for the layouts
    // that want whole lines, a date that is none, or a character stored at
    // the end of the customer's record.
    if (righe.isEmpty() || !righe.last().fineDos || !righe.last().testo.endsWith('\x1a'))
        return righe;
    QList<records::RigaCaricata> out = righe;
    out.last().testo.chop(1);
    out.last().fineDos = false;
    if (out.last().testo.isEmpty())
        out.removeLast();
    return out;
}

bool stesseRighe(const QList<records::RigaCaricata> &a, const QList<records::RigaCaricata> &b)
{
    const QList<records::RigaCaricata> x = righeDaImportare(a), y = righeDaImportare(b);
    if (x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i].testo != y[i].testo)
            return false;
    return true;
}

namespace {

// Why the form's values cannot go on the work orders the profile writes
// (new ones, and those a line sent again updates with the common columns);
// the empty text when they can.
QString importazioneValoriModulo(const FormatoImportazione &formato, const DatiModulo &dati)
{
    // A price that is no number would go on every work order as 0.
    if (formato.scrivePrezzo && !prezzoModulo(dati.prezzo))
        return regional::typedNumberRefused(u"Prezzo Mtl"_s) + u": nessuna disposizione importata."_s;
    // A language is its digit (or nothing): a letter typed for one ("i" for
    // Italian) would go on every work order as that letter, a language no
    // label or print knows.
    if (formato.scriveLingue && std::any_of(std::begin(dati.lingue), std::end(dati.lingue), [](const QString &l) {
            const QString t = trimBlanks(l);
            return !t.isEmpty() && !std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        }))
        return regional::typedNumberRefused(u"Lingua c/p/f"_s) + u": nessuna disposizione importata."_s;
    // A VAT section that is no number would go on every work order as its
    // leading digits, or as 0 (not defined): refused as the work-order form
    // refuses it. Read as an amount: a number past what one holds would be
    // read as no number at all.
    if (!trimBlanks(dati.sezioneIva).isEmpty() && !regional::readTypedAmount(dati.sezioneIva.trimmed()))
        return regional::typedNumberRefused(u"Sezione Iva"_s) + u": nessuna disposizione importata."_s;
    return {};
}

// What another workplace changed of a work order the run was to update as
// the reading saw it (the update found no such row), said to the user.
QString importazioneCambiata(Transaction &tx, const DispoDaScrivere &d, const QString &chiave)
{
    QString sql = u"SELECT KQ01_STATO, KQ01_SALVA"_s;
    Params p;
    if (!d.doveLetto.isEmpty()) {
        sql += u", CASE WHEN ("_s + d.doveLetto + u") THEN 1 ELSE 0 END"_s;
        p << d.parametriLetti;
    }
    sql += u" FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s;
    p << DbValue(chiave);
    std::optional<Query> q = tx.select(sql, p);
    if (!q)
        return u"è stata cambiata nel frattempo ("_s + tx.lastError() + u')';
    if (!q->next())
        return u"è stata eliminata nel frattempo"_s;
    if (d.statoLetto) {
        const QString prima = letteraStato(DbValue(*d.statoLetto));
        const QString ora = letteraStato(q->value(0));
        if (prima != ora)
            return u"è passata nel frattempo dallo stato \"%1\" allo stato \"%2\""_s.arg(prima, ora);
    }
    if (!d.doveLetto.isEmpty() && NullInLong(q->value(2)) == 0)
        return u"ha cambiato nel frattempo cliente o riferimenti del cliente"_s;
    if (d.salvaLetto) {
        const DbValue salva = q->value(1);
        if (salva.isNull() != d.salvaLetto->isNull()
            || (!salva.isNull() && NullInData(salva) != NullInData(*d.salvaLetto)))
            return u"è stata salvata nel frattempo in Gestione Disposizioni"_s;
    }
    return u"è stata cambiata nel frattempo"_s;
}

} // namespace

RecordResult scriviArticolo(Transaction &tx, Amount cliente, const Articolo &a)
{
    // The customer's article as a row may store its code: with the one
    // blank after it an importer leaves, or without (the column compares
    // case-blind). Compared bare, an article kept "ab1234 " was added again.
    // Kept under both spellings it is two articles of the customer's: the
    // code's own is written, never the other's too.
    const QString propria = codiceDellaChiave(a.codice);
    const Params chiave = Params{cliente} + codiceComeSalvato(a.codice) << DbValue(propria) << DbValue(propria);
    const QString dove = u"KQ13_CODCLI = ? AND KQ13_CODART IN (?, ?) AND "_s
                         + soloLaGrafiaPropria(u"KQ13_ARTICOLI"_s, u"KQ13_CODART"_s, u"?"_s, u"KQ13_CODCLI"_s);
    const std::optional<DbValue> c = tx.scalar(u"SELECT COUNT(*) FROM KQ13_ARTICOLI WHERE "_s + dove, chiave);
    if (!c) {
        RecordResult r;
        r.error = tx.lastError();
        return r;
    }
    RecordValues v = a.colonne;
    setRecordValue(v, u"KQ13_CODART"_s, a.codice);
    setRecordValue(v, u"KQ13_CODCLI"_s, cliente);
    const RecordWriter articoli(u"KQ13_ARTICOLI"_s);
    return NullInValuta(*c).raw() > 0 ? articoli.update(tx, v, dove, chiave) : articoli.insert(tx, v);
}

EsitoImportazione importa(const FormatoImportazione &formato, const DatiModulo &dati,
                          const QList<records::RigaCaricata> &righe, const QString &connessione)
{
    EsitoImportazione esito;
    const QString nomeFile = dati.file.isEmpty() ? formato.nome : QFileInfo(dati.file).fileName();
    const QList<records::RigaCaricata> daImportare = righeDaImportare(righe);
    // The form's values every work order of the run takes, refused before
    // the reading: a reading that asks the user (rows to take over, work
    // orders to update) would have its questions answered to no end.
    if (const QString e = importazioneValoriModulo(formato, dati); !e.isEmpty()) {
        esito.errore = e;
        return esito;
    }
    const SorgenteImportazione sorgente{daImportare, dati, nomeFile, connessione};
    PianoImportazione piano = formato.pianifica ? formato.pianifica(sorgente) : pianificaTracciato(formato, sorgente);
    esito.saltate = piano.saltate;
    if (!piano.errore.isEmpty()) {
        esito.errore = piano.errore;
        esito.formaErrore = piano.formaErrore;
        return esito;
    }

    // The form's values, the same for every work order.
    const Amount cliente = numeroIniziale(dati.cliente);
    const QString clienteTesto = cliente.toDecimalString();
    const int64_t sezione = numeroIniziale(dati.sezioneIva).toInteger();
    const Amount prezzo = prezzoModulo(dati.prezzo).value_or(Amount());
    const QString nome = formato.nomeClienteInvariato ? dati.nomeCliente : nomeClienteDispo(dati);
    // Read as no band, the numbers would run on from the year's highest,
    // into another workplace's band.
    QString bandaIlleggibile;
    const std::optional<BandaDispo> bandaLetta = bandaDispoPerNumerare(&bandaIlleggibile);
    if (!bandaLetta && std::any_of(piano.dispo.cbegin(), piano.dispo.cend(),
                                   [](const DispoDaScrivere &d) { return d.aggiorna.isEmpty(); })) {
        esito.errore = bandaIlleggibile + u": nessuna disposizione importata."_s;
        return esito;
    }
    const BandaDispo banda = bandaLetta.value_or(BandaDispo{});
    bool articoliDaScrivere = false;
    for (const DispoDaScrivere &d : std::as_const(piano.dispo))
        articoliDaScrivere = articoliDaScrivere || (d.articolo && !d.articolo->codice.isEmpty());
    articoliDaScrivere = articoliDaScrivere && dati.aggiungiArticoli;

    // One transaction for the whole file.
    const RecordWriter dispo(u"KQ01_SCHEDE"_s);
    const RecordWriter origini(u"KQ21_PEZZEORIGINE"_s);
    QString log;
    QString errore;
    auto erroreRiga = [&](int riga, const QString &testo) {
        return riga > 0 ? nomeFile + u": riga "_s + QString::number(riga) + u": "_s + testo : nomeFile + u": "_s + testo;
    };
    {
        Transaction tx(connessione);
        // The articles before the numbering, in every run (scriveArticoli).
        if (articoliDaScrivere || piano.scriveArticoli)
            tx.lockTable(u"KQ13_ARTICOLI"_s);
        if (formato.scriviInizio && tx.ok()) {
            errore = formato.scriviInizio(tx);
            if (!errore.isEmpty())
                tx.fail(errore);
        }
        // The first number takes the numbering lock for the rest of the
        // file; the next ones follow it without looking again.
        SerieDispo serie(dati.anno, banda);
        for (const DispoDaScrivere &d : std::as_const(piano.dispo)) {
            if (!tx.ok())
                break;
            const bool nuova = d.aggiorna.isEmpty();
            // A work order updated is written by its number as stored; its
            // pieces, the log and the lists take the number trimmed, as the
            // stations look pieces up by it.
            const QString chiaveScheda = d.aggiorna;
            QString numero = d.aggiorna.trimmed();
            if (nuova) {
                QString motivo;
                // Past numbers a deleted order's origin pieces still name.
                const std::optional<QString> n = serie.prossimo(tx, &motivo);
                if (!n) {
                    errore = motivo.isEmpty() ? tx.lastError() : motivo;
                    tx.fail(errore);
                    break;
                }
                numero = *n;
            }

            RecordValues v;
            if (nuova || d.comuniInAggiornamento) {
                setRecordValue(v, u"KQ01_STATO"_s, u"A"_s);
                setRecordValue(v, u"KQ01_SezioneIva"_s, DbValue(static_cast<long long>(sezione)));
                if (nuova) {
                    setRecordValue(v, u"KQ01_COD_NUMERO_KQ02"_s, numero);
                    setRecordValue(v, u"testrob"_s, numero);
                }
                setRecordValue(v, u"KQ01_DATA"_s, QDate::currentDate());
                setRecordValue(v, u"KQ01_CLIENTE"_s, clienteTesto);
                setRecordValue(v, u"KQ01_CLI_1"_s, clienteTesto);
                if (formato.scriveLingue) {
                    setRecordValue(v, u"KQ01_LINGUA"_s, dati.lingue[0].trimmed());
                    setRecordValue(v, u"KQ01_LINGUA2"_s, dati.lingue[1].trimmed());
                    setRecordValue(v, u"KQ01_LINGUA3"_s, dati.lingue[2].trimmed());
                }
                if (formato.scriveNomeCliente)
                    setRecordValue(v, u"KQ01_CODDES"_s, nome);
                if (formato.scrivePrezzo)
                    setRecordValue(v, u"KQ01_PREZZO"_s, prezzo);
                setRecordValue(v, u"KQ01_NORMA"_s, dati.norma.trimmed());
                if (formato.scriveFlagY && dati.flagY.trimmed().toUpper() == u"Y"_s)
                    setRecordValue(v, u"KQ01_FLAG2"_s, u"Y"_s);
            }
            setRecordValue(v, u"KQ01_MT_CARICO"_s, d.metri);
            if (d.pezzeTot)
                setRecordValue(v, u"KQ01_PEZZETOT"_s, Amount(*d.pezzeTot));
            if (d.importato)
                setRecordValue(v, u"KQ01_IMPORTATO"_s, *d.importato);
            for (const auto &[colonna, valore] : d.colonne)
                setRecordValue(v, colonna, valore);
            // The row the reading loaded, by its number as stored and as it
            // was then. The state compared as the column compares it,
            // case-blind: one written again in capitals meanwhile is the
            // state the reading saw.
            QString dove = u"KQ01_COD_NUMERO_KQ02 = ?"_s;
            Params parametri{chiaveScheda};
            if (d.statoLetto) {
                dove += u" AND LOWER(TRIM(COALESCE(KQ01_STATO, ''))) = LOWER(?)"_s;
                parametri << *d.statoLetto;
            }
            if (!d.doveLetto.isEmpty()) {
                dove += u" AND ("_s + d.doveLetto + u')';
                parametri << d.parametriLetti;
            }
            if (d.salvaLetto) {
                if (d.salvaLetto->isNull()) {
                    dove += u" AND KQ01_SALVA IS NULL"_s;
                } else {
                    dove += u" AND KQ01_SALVA = ?"_s;
                    parametri << DbValue(NullInData(*d.salvaLetto));
                }
            }
            const RecordResult r = nuova ? dispo.insert(tx, v) : dispo.update(tx, v, dove, parametri);
            if (!r.ok) {
                errore = erroreRiga(d.riga, r.error);
                break;
            }
            if (!nuova && r.rowsAffected == 0) {
                // Its pieces would stand for no work order, and the source
                // would be marked as taken over all the same.
                errore = erroreRiga(d.riga, u"la disposizione "_s + numero + u' '
                                                + importazioneCambiata(tx, d, chiaveScheda)
                                                + u": ripetere l'importazione"_s);
                break;
            }
            if (nuova)
                esito.numeri.append(numero);
            else
                esito.aggiornate.append(numero);

            if (!nuova && d.sostituisciPezze) {
                // A station taking a piece waits for our commit; the pieces
                // held now must be the ones the reading kept. The work
                // order's own pieces only: another work order kept under the
                // other spelling of the number has its own.
                const QString sue =
                    u"KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s);
                const Params suoi = codiceComeSalvato(numero) << parametriSpellingDellaDispo(chiaveScheda);
                std::optional<Query> q;
                if (tx.lockTable(u"KQ21_PEZZEORIGINE"_s))
                    q = tx.select(u"SELECT KQ21_ID, KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE WHERE "_s + sue, suoi);
                if (!q) {
                    errore = erroreRiga(d.riga, tx.lastError());
                    break;
                }
                QList<long long> prese;
                while (q->next())
                    if (pezzaOriginePresa(q->value(1)))
                        prese.append(q->value(0).integer());
                // A piece that cannot be read ends the walk as the last one
                // does: the pieces after it are not gone, nor taken by a
                // station since, and the import would be sent round again.
                if (!tx.ok()) {
                    errore = erroreRiga(d.riga, tx.lastError());
                    break;
                }
                QList<long long> tenute = d.pezzeTenute;
                std::sort(prese.begin(), prese.end());
                std::sort(tenute.begin(), tenute.end());
                if (prese != tenute) {
                    errore = erroreRiga(d.riga, u"una stazione ha preso o lasciato nel frattempo pezze di origine "
                                                "della disposizione "_s
                                                    + numero + u": ripetere l'importazione"_s);
                    break;
                }
                QString sql = u"DELETE FROM KQ21_PEZZEORIGINE WHERE "_s + sue;
                Params p = suoi;
                if (!d.pezzeTenute.isEmpty()) {
                    QStringList segni;
                    for (long long id : d.pezzeTenute) {
                        segni.append(u"?"_s);
                        p.append(DbValue(id));
                    }
                    sql += u" AND KQ21_ID NOT IN ("_s + segni.join(u',') + u')';
                }
                if (!tx.exec(sql, p)) {
                    errore = erroreRiga(d.riga, tx.lastError());
                    break;
                }
            }
            // The pieces go under the number trimmed, as the stations look
            // them up; but a work order kept with the blank whose number
            // another work order keeps without it writes its pieces under
            // its own spelling, or they would be that other one's.
            QString numeroPezze = numero;
            if (!nuova && !d.pezze.isEmpty() && chiaveScheda != numero) {
                const std::optional<DbValue> altra =
                    tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
                if (!altra) {
                    errore = erroreRiga(d.riga, tx.lastError());
                    break;
                }
                if (NullInLong(*altra) > 0)
                    numeroPezze = chiaveScheda;
            }
            if (!d.pezze.isEmpty()) {
                const bool conMetri = std::any_of(d.pezze.cbegin(), d.pezze.cend(),
                                                  [](const PezzaDaScrivere &p) { return p.metri.has_value(); });
                const bool conAltre = std::any_of(d.pezze.cbegin(), d.pezze.cend(),
                                                  [](const PezzaDaScrivere &p) { return !p.altre.empty(); });
                bool ok = true;
                QString motivo;
                if (!conAltre) {
                    QStringList colonne = {u"KQ21_DISPNUM_KQ01"_s, u"KQ21_NUMPEZCLI_KQ02"_s, u"KQ21_ORIGINE"_s,
                                           u"KQ21_CODCLI"_s};
                    if (conMetri)
                        colonne.append(u"KQ21_METRI"_s);
                    QList<Params> righePezze;
                    righePezze.reserve(d.pezze.size());
                    for (const PezzaDaScrivere &p : d.pezze) {
                        // An identifier the line left empty (an empty line of the
                        // file) is the empty text, never Null, as a blank field's.
                        Params riga = {numeroPezze, testoNonNullo(p.numeroCliente),
                                       importazioneOrigine(p.origine, formato), clienteTesto};
                        if (conMetri)
                            riga.append(p.metri ? DbValue(*p.metri) : DbValue());
                        righePezze.append(riga);
                    }
                    const RecordResult rp = origini.insertMany(tx, colonne, righePezze);
                    ok = rp.ok;
                    motivo = rp.error;
                } else {
                    for (const PezzaDaScrivere &p : d.pezze) {
                        RecordValues pv = p.altre;
                        setRecordValue(pv, u"KQ21_DISPNUM_KQ01"_s, numeroPezze);
                        setRecordValue(pv, u"KQ21_NUMPEZCLI_KQ02"_s, testoNonNullo(p.numeroCliente));
                        setRecordValue(pv, u"KQ21_ORIGINE"_s, importazioneOrigine(p.origine, formato));
                        setRecordValue(pv, u"KQ21_CODCLI"_s, clienteTesto);
                        if (p.metri)
                            setRecordValue(pv, u"KQ21_METRI"_s, *p.metri);
                        const RecordResult rp = origini.insert(tx, pv);
                        if (!rp.ok) {
                            ok = false;
                            motivo = rp.error;
                            break;
                        }
                    }
                }
                if (!ok) {
                    errore = erroreRiga(d.riga, u"errore nella generazione della pezza di origine: "_s + motivo);
                    esito.formaErrore = FormaErrore::PezzaOrigine;
                    break;
                }
                esito.pezze += int(d.pezze.size());
            }

            if (articoliDaScrivere && d.articolo && !d.articolo->codice.isEmpty()) {
                const RecordResult ra = scriviArticolo(tx, cliente, *d.articolo);
                if (!ra.ok) {
                    errore = erroreRiga(d.riga, ra.error);
                    break;
                }
                ++esito.articoli;
            }

            if (formato.scriviAltro) {
                const QString e = formato.scriviAltro(tx, d, numero);
                if (!e.isEmpty()) {
                    errore = erroreRiga(d.riga, e);
                    break;
                }
            }

            log += d.testaLog + numero + u" - "_s + d.descrizioneLog;
            if (!d.logSenzaMetri)
                log += testoMetri(d.metri) + u" mt"_s;
            log += u"\r\n"_s;
            for (const QString &riga : d.altreRigheLog)
                log += numero + u" - "_s + riga + u"\r\n"_s;
        }
        if (!errore.isEmpty() && tx.ok())
            tx.fail(errore);
        if (!tx.commit()) {
            esito.errore = u"Importazione annullata, nessuna disposizione scritta. "_s
                           + (errore.isEmpty() ? tx.lastError() : errore);
            if (esito.formaErrore == FormaErrore::PezzaOrigine)
                esito.errore.prepend(u"Attenzione, errore nella generazione della pezza di origine, fate verificare "
                                     "il file da importare!\n"_s);
            esito.numeri.clear();
            esito.aggiornate.clear();
            esito.pezze = esito.articoli = 0;
            return esito;
        }
    }
    // The lines passed over by a layout's rules leave no trace in the log:
    // it lists what was imported (the caller still has them in `saltate`).
    for (const QString &a : std::as_const(piano.avvisi))
        log += a + u"\r\n"_s;
    if (!formato.scriveLog)
        log.clear();
    if (formato.intestazioneLog && formato.scriveLog)
        log.prepend(formato.intestazioneLog(dati.file) + u"\r\n"_s);
    esito.ok = true;
    if (formato.dopoCommit) {
        const QString dopo = formato.dopoCommit(esito);
        if (!dopo.isEmpty())
            log += dopo + u"\r\n"_s;
    }
    // A file that gave no work order under this layout (another customer's
    // file, the wrong option ticked) still holds the work orders it was
    // sent for: offered for deletion as imported, they would be lost.
    if (esito.fileDaTenere.isEmpty() && !dati.file.isEmpty() && !daImportare.isEmpty() && esito.numeri.isEmpty()
        && esito.aggiornate.isEmpty())
        esito.fileDaTenere = u"Il file %1 non ha dato alcuna disposizione con il tracciato %2: verificare il tracciato "
                             "scelto."_s.arg(nomeFile, formato.nome);
    esito.log = log;
    return esito;
}

bool pezzaOriginePresa(const DbValue &zerirad)
{
    const QString z = NullInTesto(zerirad);
    return !z.isEmpty() && z != u"0"_s;
}

namespace {

// The file still holds the lines read from it (as the same profile reads
// them); nullopt, with the reason, when it stands but cannot be read again.
std::optional<bool> importazioneFileComeLetto(const QString &file, const QList<records::RigaCaricata> &righe,
                                              records::ProfiloCaricamento profilo, QString *motivo)
{
    const std::optional<QList<records::RigaCaricata>> ora = records::caricaFile(file, profilo, motivo);
    if (!ora)
        return std::nullopt;
    return stesseRighe(*ora, righe);
}

} // namespace

void concludiImportazione(const FormatoImportazione &formato, const QString &file, const QString &fileDaTenere,
                          const QList<records::RigaCaricata> *righeLette, records::ProfiloCaricamento profilo)
{
    switch (formato.chiusura) {
    case Chiusura::Nessuna:
        // Ended in silence, a file that gave no work order would pass for
        // one imported, its work orders in no run.
        if (!fileDaTenere.isEmpty())
            msgBox(fileDaTenere, Buttons::Ok, Icon::Warning);
        break;
    case Chiusura::Messaggio:
        if (!fileDaTenere.isEmpty())
            msgBox(formato.testoChiusura + u". "_s + fileDaTenere, Buttons::Ok, Icon::Warning);
        else
            msgBox(formato.testoChiusura, Buttons::Ok);
        break;
    case Chiusura::DomandaElimina:
        // Deleted now, the file would take with it the only copy of the
        // customer's work orders left.
        if (!fileDaTenere.isEmpty()) {
            msgBox(u"Importazione completata. "_s + fileDaTenere + u"\nIl file importato non viene eliminato."_s,
                   Buttons::Ok, Icon::Warning);
            break;
        }
        if (msgBox(u"Importazione completata. Vuoi eliminare il file?"_s, Buttons::YesNo, Icon::None)
                == Answer::Yes
            && !file.isEmpty()) {
            if (!QFile::exists(file)) {
                // Gone: nothing to delete. Its folder out of reach (a share
                // not there now) may still hold it, to be taken later for a
                // file still to import.
                if (!QFileInfo(file).absoluteDir().exists())
                    msgBox(u"Impossibile raggiungere la cartella del file %1: il file non viene eliminato. Le "
                           "disposizioni sono state importate: non importare di nuovo questo file."_s.arg(file),
                           Buttons::Ok, Icon::Critical, u"Errore"_s);
                break;
            }
            if (righeLette) {
                QString motivo;
                const std::optional<bool> comeLetto = importazioneFileComeLetto(file, *righeLette, profilo, &motivo);
                // Said to have changed, the file would be sent to be
                // imported again, and every work order of it made twice.
                if (!comeLetto) {
                    msgBox(u"Impossibile rileggere il file %1: non viene eliminato (%2). Le disposizioni sono state "
                           "importate: non importare di nuovo questo file."_s.arg(file, motivo),
                           Buttons::Ok, Icon::Critical, u"Errore"_s);
                    break;
                }
                if (!*comeLetto) {
                    msgBox(u"Il file %1 è cambiato dopo essere stato letto: non viene eliminato. Le righe cambiate o "
                           "aggiunte nel frattempo non sono state importate."_s.arg(file),
                           Buttons::Ok, Icon::Warning);
                    break;
                }
            }
            // Left there unsaid, the file would be taken for one still to
            // import, and its work orders made a second time.
            QFile f(file);
            if (!f.remove())
                msgBox(u"Impossibile eliminare il file %1 (%2). Le disposizioni sono state importate: "
                       "non importare di nuovo questo file."_s.arg(file, f.errorString()),
                       Buttons::Ok, Icon::Critical, u"Errore"_s);
        }
        break;
    }
}

} // namespace tz::importazione
