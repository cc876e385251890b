#include "exchange/import/importazione.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "workorders/numerazionedispo.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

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

QString testoMetri(Amount metri)
{
    const QString t = metri.toDecimalString();
    return metri.raw() < 0 ? t : u" "_s + t;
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

namespace {

// A work order to write: its records (the pieces, for shapes with pieces).
struct ImportazioneGruppo {
    QList<int> record; // indexes into the records read
};

QString importazioneMotivoScarto(const records::Tracciato &t, const records::RigaCaricata &r)
{
    if (t.piuLungaDi > 0 && r.testo.size() <= t.piuLungaDi)
        return u"riga di "_s + QString::number(r.testo.size()) + u" caratteri"_s;
    return u"riga non riconosciuta"_s;
}

} // namespace

EsitoImportazione importa(const FormatoImportazione &formato, const DatiModulo &dati,
                          const QList<records::RigaCaricata> &righe, const QString &connessione)
{
    EsitoImportazione esito;
    const QString nomeFile = dati.file.isEmpty() ? formato.nome : QFileInfo(dati.file).fileName();

    // 1. Every line read before anything is written.
    QList<Letto> letti;
    letti.reserve(righe.size());
    for (const records::RigaCaricata &riga : righe) {
        if (!formato.tracciato.accetta(riga.testo)) {
            if (formato.rifiutaIgnote) {
                esito.errore = nomeFile + u": riga "_s + QString::number(riga.numero) + u": "_s
                               + importazioneMotivoScarto(formato.tracciato, riga);
                return esito;
            }
            esito.saltate.append({riga.numero, importazioneMotivoScarto(formato.tracciato, riga)});
            continue;
        }
        records::ErroreLettura err;
        std::optional<records::RecordLetto> rec = records::leggiRecord(formato.tracciato, riga, nomeFile, &err);
        if (!rec) {
            esito.errore = err.messaggio();
            return esito;
        }
        Letto l{&riga, std::move(*rec), riga.decodificata()};
        if (formato.salta) {
            const QString motivo = formato.salta(l);
            if (!motivo.isEmpty()) {
                esito.saltate.append({riga.numero, motivo});
                continue;
            }
        }
        if (formato.saltaMetriNonPositivi && formato.forma != Forma::UnaPerFile
            && l.numero(formato.campoMetri).raw() <= 0) {
            esito.saltate.append({riga.numero, u"metri non maggiori di 0"_s});
            continue;
        }
        letti.append(std::move(l));
    }

    // 2. The work orders: one per record, per run of equal keys, or per file.
    QList<ImportazioneGruppo> gruppi;
    QString chiave;
    for (int i = 0; i < letti.size(); ++i) {
        switch (formato.forma) {
        case Forma::UnaPerRiga:
            gruppi.append(ImportazioneGruppo{{i}});
            break;
        case Forma::UnaPerFile:
            if (gruppi.isEmpty())
                gruppi.append(ImportazioneGruppo{});
            gruppi.last().record.append(i);
            break;
        case Forma::UnaPerGruppo: {
            const QString k = formato.chiaveGruppo ? formato.chiaveGruppo(letti[i]) : QString();
            if (gruppi.isEmpty() || k != chiave)
                gruppi.append(ImportazioneGruppo{});
            chiave = k;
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
        esito.saltate.append({0, u"metri del file non maggiori di 0: nessuna disposizione"_s});
        gruppi.clear();
    }

    // The form's values, the same for every work order.
    const Amount cliente = numeroIniziale(dati.cliente);
    const QString clienteTesto = cliente.toDecimalString();
    const int64_t sezione = numeroIniziale(dati.sezioneIva).toInteger();
    const Amount prezzo = NullInValuta(DbValue(dati.prezzo));
    const QString nome = dati.nomeCliente.trimmed().left(50).trimmed();
    const BandaDispo banda = leggiBandaDispo();

    // 3. One transaction for the whole file.
    const RecordWriter dispo(u"KQ01_SCHEDE"_s);
    const RecordWriter origini(u"KQ21_PEZZEORIGINE"_s);
    const RecordWriter articoli(u"KQ13_ARTICOLI"_s);
    QString log;
    QString errore;
    {
        Transaction tx(connessione);
        if (formato.articolo && dati.aggiungiArticoli)
            tx.lockTable(u"KQ13_ARTICOLI"_s);
        for (const ImportazioneGruppo &g : gruppi) {
            if (!tx.ok())
                break;
            const Letto &dati0 = letti[formato.colonneDaUltima ? g.record.last() : g.record.first()];
            const int rigaNum = dati0.riga->numero;
            QString motivo;
            // The first number takes the numbering lock for the rest of the
            // file; the next ones follow it without looking again.
            const std::optional<QString> numero =
                esito.numeri.isEmpty() ? ProssimoNumeroDispo(tx, dati.anno, banda, &motivo)
                                       : NumeroDispoSeguente(esito.numeri.last(), dati.anno, banda, &motivo);
            if (!numero) {
                errore = motivo.isEmpty() ? tx.lastError() : motivo;
                tx.fail(errore);
                break;
            }
            const Amount metri = metriGruppo(g);

            RecordValues v = dati0.record.colonne();
            if (formato.colonneDispo)
                formato.colonneDispo(dati0, v);
            setRecordValue(v, u"KQ01_STATO"_s, u"A"_s);
            setRecordValue(v, u"KQ01_SezioneIva"_s, DbValue(static_cast<long long>(sezione)));
            setRecordValue(v, u"KQ01_COD_NUMERO_KQ02"_s, *numero);
            setRecordValue(v, u"testrob"_s, *numero);
            setRecordValue(v, u"KQ01_DATA"_s, QDate::currentDate());
            setRecordValue(v, u"KQ01_CLIENTE"_s, clienteTesto);
            setRecordValue(v, u"KQ01_CLI_1"_s, clienteTesto);
            setRecordValue(v, u"KQ01_LINGUA"_s, dati.lingue[0].trimmed());
            setRecordValue(v, u"KQ01_LINGUA2"_s, dati.lingue[1].trimmed());
            setRecordValue(v, u"KQ01_LINGUA3"_s, dati.lingue[2].trimmed());
            if (formato.scriveNomeCliente)
                setRecordValue(v, u"KQ01_CODDES"_s, nome);
            setRecordValue(v, u"KQ01_PREZZO"_s, prezzo);
            setRecordValue(v, u"KQ01_NORMA"_s, dati.norma.trimmed());
            setRecordValue(v, u"KQ01_MT_CARICO"_s, metri);
            if (formato.contaPezze)
                setRecordValue(v, u"KQ01_PEZZETOT"_s, Amount(int(g.record.size())));
            if (formato.scriveImportato)
                setRecordValue(v, u"KQ01_IMPORTATO"_s, dati0.testo());
            if (formato.scriveFlagY && dati.flagY.trimmed().toUpper() == u"Y"_s)
                setRecordValue(v, u"KQ01_FLAG2"_s, u"Y"_s);
            const RecordResult r = dispo.insert(tx, v);
            if (!r.ok) {
                errore = nomeFile + u": riga "_s + QString::number(rigaNum) + u": "_s + r.error;
                break;
            }
            esito.numeri.append(*numero);

            if (formato.larghezzaOrigine > 0) {
                QStringList colonne = {u"KQ21_DISPNUM_KQ01"_s, u"KQ21_NUMPEZCLI_KQ02"_s, u"KQ21_ORIGINE"_s,
                                       u"KQ21_CODCLI"_s};
                if (formato.metriInPezza)
                    colonne.append(u"KQ21_METRI"_s);
                QList<Params> pezze;
                for (int i : g.record) {
                    const Letto &p = letti[i];
                    QString origine = p.testo().left(formato.larghezzaOrigine);
                    // Only the right end is trimmed: the exports cut fields
                    // back out of the record by position.
                    while (!origine.isEmpty() && origine.back() == u' ')
                        origine.chop(1);
                    Params riga = {*numero,
                                   formato.numeroPezzaCliente ? formato.numeroPezzaCliente(p, dati) : QString(),
                                   origine, clienteTesto};
                    if (formato.metriInPezza)
                        riga.append(p.numero(formato.campoMetri));
                    pezze.append(riga);
                }
                const RecordResult rp = origini.insertMany(tx, colonne, pezze);
                if (!rp.ok) {
                    errore = nomeFile + u": riga "_s + QString::number(rigaNum)
                             + u": errore nella generazione della pezza di origine: "_s + rp.error;
                    break;
                }
                esito.pezze += int(pezze.size());
            }

            if (formato.articolo && dati.aggiungiArticoli) {
                const Articolo a = formato.articolo(dati0);
                if (!a.codice.isEmpty()) {
                    const std::optional<DbValue> c = tx.scalar(
                        u"SELECT COUNT(*) FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = ? AND KQ13_CODART = ?"_s,
                        {cliente, a.codice});
                    RecordValues av = a.colonne;
                    setRecordValue(av, u"KQ13_CODART"_s, a.codice);
                    setRecordValue(av, u"KQ13_CODCLI"_s, cliente);
                    const RecordResult ra = c && NullInValuta(*c).raw() > 0
                                                ? articoli.update(tx, av, u"KQ13_CODCLI = ? AND KQ13_CODART = ?"_s,
                                                                  {cliente, a.codice})
                                                : articoli.insert(tx, av);
                    if (!ra.ok || !c) {
                        errore = nomeFile + u": riga "_s + QString::number(rigaNum) + u": "_s
                                 + (ra.ok ? tx.lastError() : ra.error);
                        break;
                    }
                    ++esito.articoli;
                }
            }

            log += *numero + u" - "_s + (formato.descrizioneLog ? formato.descrizioneLog(dati0) : QString())
                   + testoMetri(metri) + u" mt\r\n"_s;
        }
        if (!errore.isEmpty() && tx.ok())
            tx.fail(errore);
        if (!tx.commit()) {
            esito.errore = u"Importazione annullata, nessuna disposizione scritta. "_s
                           + (errore.isEmpty() ? tx.lastError() : errore);
            esito.numeri.clear();
            esito.pezze = esito.articoli = 0;
            return esito;
        }
    }
    for (const RigaSaltata &s : esito.saltate)
        log += s.riga > 0 ? u"Riga "_s + QString::number(s.riga) + u" saltata: "_s + s.motivo + u"\r\n"_s
                          : u"File saltato: "_s + s.motivo + u"\r\n"_s;
    esito.log = log;
    esito.ok = true;
    return esito;
}

void concludiImportazione(const FormatoImportazione &formato, const QString &file)
{
    switch (formato.chiusura) {
    case Chiusura::Nessuna:
        break;
    case Chiusura::Messaggio:
        msgBox(formato.testoChiusura, Buttons::Ok);
        break;
    case Chiusura::DomandaElimina:
        if (msgBox(u"Importazione completata. Vuoi eliminare il file?"_s, Buttons::YesNo, Icon::Question)
                == Answer::Yes
            && !file.isEmpty() && QFile::exists(file))
            QFile::remove(file);
        break;
    }
}

} // namespace tz::importazione
