#include "billing/registrazione.h"

#include "billing/brogliaccio.h"
#include "billing/controlliregistrazione.h"
#include "billing/ultimafattura.h"
#include "billing/forzatura.h"
#include "billing/righefattura.h"
#include "billing/wizardfattura.h"
#include "core/clifor.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"

#include <QProcess>
#include <algorithm>
#include <optional>
#include <tuple>

namespace tz {

using namespace Qt::StringLiterals;
using namespace registrazione;

namespace {

// The piece marks, inside the transaction, under the pieces' lock (the
// write lock of the SQLite file; on PostgreSQL a table lock no other writer
// of pieces shares). Only pieces not yet invoiced are marked, and they must
// be exactly the preview's: when another workstation invoiced some of them
// meanwhile, or the selection now picks others, `scaduta` is set and the
// whole registration rolls back, so that no journal is written for pieces
// that are not marked with its number.
QString regMarcaPezze(Transaction &tx, const ParametriFattura &p, const QString &conn, const RegPiano &piano,
                      const CondizioneSql &pezze, const ImprontaPezze &anteprima, int64_t &marcate, bool &scaduta)
{
    if (!tx.lockTable(u"KQ02_PEZZE"_s))
        return u"blocco delle pezze non riuscito: "_s + tx.lastError();
    const auto scade = [&](const QString &testo) {
        scaduta = true;
        tx.fail(testo);
        return testo;
    };
    // Another workstation may have used the number, on its pieces or in the
    // package, since the checks: the plain list and the wizard's alike.
    bool suPezze = false;
    if (const std::optional<RegRifiuto> usato = regNumeroUsato(p, conn, piano, &suPezze)) {
        tx.fail(suPezze ? u"numero fattura già usato da un'altra postazione"_s
                : usato->titolo == u"Errore"_s ? u"controllo del numero fattura non riuscito: "_s + usato->testo
                                                : usato->testo);
        return tx.lastError();
    }
    if (!piano.wizard) {
        // The prices, customers and large tubes the preview showed, as its
        // rows will bill them, held until the journals are written.
        QStringList prezzi, clienti, imballi;
        if (const auto e = regLeggiDispoMostrate(conn, piano, prezzi, clienti, imballi, &tx)) {
            tx.fail(u"lettura dei prezzi e dei clienti delle disposizioni non riuscita: "_s + *e);
            return tx.lastError();
        }
        if (const QString cambiate = regDispoCambiate(prezzi, clienti, imballi); !cambiate.isEmpty())
            return scade(cambiate);
        // Number, date and copy on every selected piece not yet invoiced,
        // one log row each, as the forced marking writes them.
        ImprontaPezze fatte;
        const EsitoForzatura f = marcaPezzeFatturate(conn, soloPezzeDaFatturare(pezze), piano.numero, piano.data,
                                                     operatoreLogFattura(), &fatte);
        if (!f.ok) {
            tx.fail(u"pezze non segnate come fatturate: "_s + f.errore);
            return tx.lastError();
        }
        marcate = f.pezze;
        if (const QString e = regConfrontaImpronte(anteprima, fatte); !e.isEmpty())
            return scade(e);
        if (marcate == 0) {
            tx.fail(u"nessuna pezza da fatturare nella selezione"_s);
            return tx.lastError();
        }
        return {};
    }
    // The wizard showed these pieces free, with these metres: they still
    // must be, now that no other registration can mark them.
    RegStatoPezzi stato;
    if (const auto e = regLeggiPezziWizard(conn, piano, stato)) {
        tx.fail(u"lettura delle pezze della fattura guidata non riuscita: "_s + *e);
        return tx.lastError();
    }
    // Each piece the very one the wizard read, not saved since: a save it
    // does not show (a grade, a defect) or another piece put in its place.
    QStringList salvate;
    for (const RegPezzo &z : std::as_const(piano.pezzi)) {
        if (z.numero <= 0 && !z.versione)
            continue;
        const QString nome = z.dispo + u"/"_s + QString::number(z.prog);
        const VersioneRegistrata v =
            controllaVersionePezza(tx, z.dispo, Amount(z.prog), Amount(qlonglong(z.numero)), z.versione);
        if (v.stato == StatoVersionePezza::Errore)
            return u"lettura delle pezze della fattura guidata non riuscita: "_s + tx.lastError();
        if (v.stato == StatoVersionePezza::Assente && !stato.mancanti.contains(nome))
            stato.mancanti << nome;
        else if (v.stato == StatoVersionePezza::Cambiata)
            salvate << nome;
    }
    if (!stato.mancanti.isEmpty() || !stato.fatturate.isEmpty() || !stato.cambiate.isEmpty() ||
        !stato.consegne.isEmpty() || !stato.prezzi.isEmpty() || !salvate.isEmpty()) {
        QStringList cosa;
        if (!stato.fatturate.isEmpty())
            cosa << u"pezze già fatturate da un'altra postazione: "_s + regElenco(stato.fatturate);
        if (!stato.mancanti.isEmpty())
            cosa << u"pezze non più presenti: "_s + regElenco(stato.mancanti);
        if (!stato.cambiate.isEmpty())
            cosa << u"metri cambiati sulle pezze "_s + regElenco(stato.cambiate);
        if (!stato.consegne.isEmpty())
            cosa << u"consegna cambiata ("_s + regElenco(stato.consegne, u"; "_s) + u")"_s;
        if (!stato.prezzi.isEmpty())
            cosa << u"prezzo cambiato ("_s + regElenco(stato.prezzi, u"; "_s) + u")"_s;
        if (!salvate.isEmpty())
            cosa << u"pezze salvate da un'altra postazione: "_s + regElenco(salvate);
        return scade(kRegAnteprimaScaduta + cosa.join(u"; "_s) + u"."_s + kRegRifareAnteprima);
    }
    // Their work orders on large tubes or not, as the wizard's totals bill
    // their packaging, held until the journals are written.
    {
        QStringList prezzi, clienti, imballi;
        if (const auto e = regLeggiDispoMostrate(conn, piano, prezzi, clienti, imballi, &tx)) {
            tx.fail(u"lettura delle disposizioni della fattura guidata non riuscita: "_s + *e);
            return tx.lastError();
        }
        if (const QString cambiate = regDispoCambiate(prezzi, clienti, imballi); !cambiate.isEmpty())
            return scade(cambiate);
    }
    marcate = 0;
    for (qsizetype da = 0; da < piano.pezzi.size(); da += kRegPezzePerComando) {
        const qsizetype a = std::min(piano.pezzi.size(), da + kRegPezzePerComando);
        const CondizioneSql c = soloPezzeDaFatturare(regCondizionePezzi(piano.pezzi, da, a, stato.chiavi));
        auto q = tx.select(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = ?, KQ02_FATDAT = ? WHERE "_s + c.sql,
                           Params{DbValue(Amount(piano.numero)), DbValue(piano.data)} + c.params);
        if (!q)
            return u"pezze non segnate come fatturate: "_s + tx.lastError();
        marcate += q->rowsAffected();
    }
    if (marcate != piano.pezzi.size())
        return scade(kRegAnteprimaScaduta + u"%1 delle %2 pezze della fattura guidata non sono più da fatturare."_s
                                                .arg(piano.pezzi.size() - marcate)
                                                .arg(piano.pezzi.size()) +
                     kRegRifareAnteprima);
    return {};
}

// The journals of the list, inside the transaction ("Open").
QString regBrogliacci(Transaction &tx, ParametriFattura &p, const LstDispo &lista, const RegPiano &piano,
                      QList<int64_t> &numeri)
{
    // The customers as the checks read them before the question, read again
    // with their rows held: one another workstation took out of the package,
    // or whose VAT code or payment terms it changed meanwhile, is refused
    // with what changed, never written with zeros, the terms or the comment
    // it had.
    for (const RegBlocco &b : piano.blocchi) {
        RegClienteGestionale ora;
        if (const auto r = regLeggiCliente(p, QString(), piano, b.cliente, ora, &tx))
            return r->testo;
        if (!ora.inClia)
            return u"Il cliente %1 non è più nel gestionale (entità %2, mastro %3, conto %4): tolto da un'altra "
                   "postazione dopo i controlli."_s.arg(b.cliente)
                .arg(piano.entita)
                .arg(piano.mastro)
                .arg(piano.conto);
        if (!ora.inAnagrafica)
            return u"Il cliente %1 non è più nell'anagrafica clienti del gestionale: tolto da un'altra postazione "
                   "dopo i controlli."_s.arg(b.cliente);
        QStringList cambiati;
        if (ora.codIva != b.codIva)
            cambiati << u"codice IVA %1 (era %2)"_s.arg(ora.codIva, b.codIva);
        if (ora.codPagamento != b.codPagamento)
            cambiati << u"condizioni di pagamento %1 (era %2)"_s.arg(ora.codPagamento, b.codPagamento);
        // The rate its rows are priced at, held with the customer's rows.
        if (ora.codIva == b.codIva) {
            const std::optional<Amount> fattore = regFattoreIva(b.codIva, QString(), &tx);
            if (!fattore)
                return u"lettura dell'aliquota IVA del codice %1 non riuscita: "_s.arg(trimBlanks(b.codIva))
                       + tx.lastError();
            const auto aliquota = [](Amount f) { return regional::numberText((f - Amount(1)) * Amount(100)); };
            if (*fattore != b.fattore)
                cambiati << u"aliquota IVA del codice %1 %2 (era %3)"_s.arg(trimBlanks(b.codIva), aliquota(*fattore),
                                                                            aliquota(b.fattore));
        }
        // The comment its journal opens with.
        const std::optional<QString> commento = regCommentoCliente(piano, b.cliente, QString(), &tx);
        if (!commento)
            return u"lettura del commento del cliente %1 non riuscita: "_s.arg(b.cliente) + tx.lastError();
        if (*commento != b.commento)
            cambiati << u"commento del documento \"%1\" (era \"%2\")"_s.arg(*commento, b.commento);
        if (!cambiati.isEmpty())
            return u"Il cliente %1 è stato cambiato nel gestionale da un'altra postazione: %2."_s.arg(b.cliente).arg(
                cambiati.join(u"; "_s));
    }
    ContestoFattura c(tx, p);
    c.open = true;
    c.entita = piano.entita;
    c.centro = piano.centro;
    c.contoCentro = piano.contoCentro;
    c.sottocCentro = piano.sottocCentro;
    // The options that bill the marked pieces rather than the list's totals
    // give each journal its own customer's pieces: none may be left out.
    if (p.chkUnicoCriterioDDT || p.chkTalima) {
        QList<int32_t> clienti;
        for (const RegBlocco &b : piano.blocchi)
            clienti << b.cliente;
        if (QString e = pezzeSenzaFattura(tx, piano.numero, piano.sezione, piano.data, clienti); !e.isEmpty())
            return e;
    }
    struct Giornale {
        int64_t numero;
        const RegBlocco *blocco;
    };
    QList<Giornale> giornali;
    const auto perBlocco = [&](const RegBlocco &b) {
        c.cliente = b.cliente;
        c.codIva = b.codIva;
        c.fattoreLordo = b.fattore;
        c.commento = b.commento;
    };
    qsizetype prossimo = 0;
    for (int i = 0; i < lista.size(); ++i) {
        const RigaDispo &r = lista[i];
        if (r[1].startsWith(u'T')) {
            if (QString e = chiudiFattura(c); !e.isEmpty())
                return e;
            if (p.chkUnicoCriterioDDT && c.numero != 0)
                if (QString e = righePerDdt(c, piano.numero, piano.sezione, piano.data); !e.isEmpty())
                    return e;
            if (QString e = scriviRigheInAttesa(c); !e.isEmpty())
                return e;
            if (r[2] == u"FINE")
                break;
            const RegBlocco &b = piano.blocchi[prossimo++];
            perBlocco(b);
            TestataBrogliaccio t;
            t.entita = piano.entita;
            t.dataRegistrazione = piano.data;
            t.sezione = piano.sezione;
            t.mastroCli = piano.mastro;
            t.contoCli = piano.conto;
            t.sottocCli = b.cliente;
            t.codPagamento = b.codPagamento;
            t.causaleContabile = trimBlanks(p.txtParametriFTom[4]);
            t.swStampaDocumenti = u"2"_s;
            t.dataDdt = QDate::currentDate();
            t.tipoFattura = trimBlanks(p.txtParametriFTom[6]);
            t.numFattura = piano.numero;
            t.dataFattura = piano.data;
            const EsitoBrogliaccio h = ScriviBrogliaccio(tx, t);
            if (!h.ok())
                return h.errore;
            c.numero = h.numero;
            numeri << h.numero;
            giornali.append({h.numero, &b});
            if (!trimBlanks(c.commento).isEmpty())
                if (QString e = rigaDescrizione(c, c.commento); !e.isEmpty())
                    return e;
            if (p.chkFattLavoraz)
                if (QString e = righeLavorazioni(c, piano.sezioneSelezione); !e.isEmpty())
                    return e;
            if (QString e = rigaDescrizione(c, p.txtContab[6]); !e.isEmpty())
                return e;
        } else if (r[1].startsWith(u'R') && !p.chkUnicoCriterioDDT) {
            if (QString e = passoTotaleGruppo(c, r); !e.isEmpty())
                return e;
        }
    }
    for (const QString &nota : {p.txtContab[12], p.txtContab[13]})
        if (!trimBlanks(nota).isEmpty())
            if (QString e = rigaDescrizione(c, trimBlanks(nota)); !e.isEmpty())
                return e;
    if (QString e = scriviRigheInAttesa(c); !e.isEmpty())
        return e;
    if (p.chkTalima) {
        p.chkTalima = false;
        for (const Giornale &g : std::as_const(giornali)) {
            perBlocco(*g.blocco);
            c.numero = g.numero;
            if (QString e = ricostruisciPerDdtArticolo(c, piano.numero, piano.sezione, piano.data); !e.isEmpty())
                return e;
            if (QString e = scriviRigheInAttesa(c); !e.isEmpty())
                return e;
        }
    }
    return {};
}

QString regTipoGestionale(const ParametriFattura &p)
{
    if (p.txtTipoGestionale == u"Open" || p.txtTipoGestionale == u"Gamma")
        return p.txtTipoGestionale;
    if (!globals().TipoGestionale.isEmpty())
        return globals().TipoGestionale;
    return LeggiTipoGestionale();
}

} // namespace

QStringList argomentiComandoGestionale(const QString &comando)
{
    return QProcess::splitCommand(comando.trimmed());
}

EsitoRegistrazione registraFatture(ParametriFattura &p, const LstDispo &lista, const CondizioneSql &pezze,
                                   const ImprontaPezze &anteprima, const QString &connessione, PromptService &prompt)
{
    const QString &conn = connectionOrMain(connessione);
    EsitoRegistrazione esito;
    p.txtErrLog.clear();
    LogFatturazione.clear();

    RegPiano piano;
    piano.open = regTipoGestionale(p) == u"Open";
    piano.wizard = !trimBlanks(p.txtMode).isEmpty();

    const auto rifiuta = [&](const RegRifiuto &r) {
        esito.stato = EsitoRegistrazione::Stato::Rifiutata;
        esito.messaggio = r.testo;
        prompt.message(r.testo, Buttons::Ok, Icon::Warning, r.titolo.isEmpty() ? u"Registra"_s : r.titolo);
        return esito;
    };

    // 1. Checks. Parameters that are the design's because the workstation's
    // settings could not be read would go into the package as its own.
    if (!p.impostazioniNonLette.isEmpty())
        return rifiuta({p.impostazioniNonLette, u"Registra"_s});
    for (const auto &[testo, nome, minimo, out] :
         std::initializer_list<std::tuple<QString, QString, int32_t, int32_t *>>{
             {p.txtEntita, u"Codice dell'entità del gestionale"_s, piano.open ? 1 : 0, &piano.entita},
             {p.txtParametriFTom[0], u"Codice della sezione IVA"_s, 0, &piano.sezione},
             {p.txtParametriFTom[1], u"Mastro dei clienti"_s, 0, &piano.mastro},
             {p.txtParametriFTom[3], u"Conto dei clienti"_s, 0, &piano.conto},
             {p.txtContab[1], u"Numero fattura"_s, 1, &piano.numero},
             {p.txtCampo[12], u"Sezione IVA della selezione"_s, 0, &piano.sezioneSelezione}}) {
        if (QString e = regCodice(testo, nome, minimo, *out); !e.isEmpty())
            return rifiuta({e, u"Registra"_s});
    }
    if (p.chkGestCR) {
        if (QString e = regCodice(p.txtParametriFTom[7], u"Centro di ricavo"_s, 0, piano.centro); !e.isEmpty())
            return rifiuta({e, {}});
        if (QString e = regCodice(p.txtParametriFTom[9], u"Conto di ricavo"_s, 0, piano.contoCentro); !e.isEmpty())
            return rifiuta({e, {}});
        if (piano.sezione == 4) {
            piano.sottocCentro = 5;
        } else {
            QString motivo;
            const std::optional<int32_t> sc = leggiSCRicavi(&motivo);
            if (!sc)
                return rifiuta({motivo + u"."_s, {}});
            piano.sottocCentro = *sc;
        }
    }
    piano.data = regData(p.txtContab[0]);
    if (!piano.data.isValid())
        return rifiuta({u"Data fattura non valida: \"%1\" (gg/mm/aaaa)."_s.arg(trimBlanks(p.txtContab[0])), {}});
    if (auto r = regLeggiLista(p, lista, piano))
        return rifiuta(*r);
    if (auto r = regControlliPrezzi(p, piano))
        return rifiuta(*r);
    if (auto r = regControlliDb(p, pezze, anteprima, conn, piano))
        return rifiuta(*r);

    // 2. The question, with no transaction open.
    if (prompt.message(u"Conferma registrazione fatture nel Gestionale ?"_s, Buttons::YesNo, Icon::None,
                       u"Registra"_s) != Answer::Yes) {
        esito.stato = EsitoRegistrazione::Stato::NonConfermata;
        return esito;
    }
    if (!piano.wizard) {
        // The marks carry them: the number and date as checked.
        p.txtDatiRegFatt[0] = QString::number(piano.numero);
        p.txtDatiRegFatt[1] = piano.data.toString(u"dd/MM/yyyy"_s);
    }

    // 3. One transaction. The writers untick "Fattura per DDT\Art." once
    // the rebuild is done; a run rolled back did no rebuild, so the box
    // stays as the operator left it for the next try.
    const bool talima = p.chkTalima;
    QString errore;
    bool scaduta = false;
    {
        Transaction tx(conn);
        errore = tx.ok() ? regMarcaPezze(tx, p, conn, piano, pezze, anteprima, esito.pezzeMarcate, scaduta)
                         : tx.lastError();
        if (errore.isEmpty() && piano.open)
            errore = regBrogliacci(tx, p, lista, piano, esito.brogliacci);
        else if (errore.isEmpty())
            p.chkTalima = false;
        if (errore.isEmpty() && !tx.commit())
            errore = tx.lastError().isEmpty() ? u"conferma della transazione non riuscita"_s : tx.lastError();
        if (!errore.isEmpty())
            tx.rollback();
    }
    if (!errore.isEmpty()) {
        p.chkTalima = talima;
        esito.stato = scaduta ? EsitoRegistrazione::Stato::AnteprimaNonAggiornata : EsitoRegistrazione::Stato::Errore;
        esito.messaggio = errore;
        esito.brogliacci.clear();
        esito.pezzeMarcate = 0;
        p.txtErrLog += u"ERRORE: "_s + errore + u"\r\n"_s;
        if (scaduta) {
            prompt.message(errore, Buttons::Ok, Icon::Warning, u"Registra"_s);
            return esito;
        }
        prompt.message(u"Registrazione annullata, nulla è stato scritto nel gestionale né sulle pezze:\n"_s + errore,
                       Buttons::Ok, Icon::Critical, u"Errore"_s);
        return esito;
    }
    esito.stato = EsitoRegistrazione::Stato::Registrata;

    // 4. Closing messages.
    esito.anomalie = !LogFatturazione.isEmpty();
    p.txtErrLog += LogFatturazione + u"\r\n"_s;
    if (!piano.open) {
        const QString comando = trimBlanks(p.txtComandoRegGest);
        if (!comando.isEmpty()) {
            if (prompt.message(u"Conferma registrazione automatica nel gestionale ?"_s, Buttons::YesNo, Icon::None,
                               u"Registra nel gestionale"_s) == Answer::Yes) {
                QStringList argomenti = argomentiComandoGestionale(comando);
                const QString programma = argomenti.isEmpty() ? QString() : argomenti.takeFirst();
                esito.comandoAvviato = !programma.isEmpty() && ShellService::current().startProgram(programma, argomenti);
                if (!esito.comandoAvviato)
                    prompt.message(u"Impossibile avviare il comando di registrazione nel gestionale: "_s + comando +
                                       u"\nLe fatture sono registrate: importarle manualmente nel gestionale."_s,
                                   Buttons::Ok, Icon::Warning, u"Registra nel gestionale"_s);
            } else {
                prompt.message(u"ATTENZIONE, avete deciso di non importare automaticamente il documento, ricordarsi di "
                               "gestirlo manualmente!"_s);
            }
        } else {
            prompt.message(u"Operazione terminata, è possibile procedere all'importazione manuale nel gestionale. (E' "
                           "possibile impostare l'importazione automatica mediante lo specifico comando)"_s);
        }
    } else if (esito.brogliacci.isEmpty()) {
        prompt.message(u"ATTENZIONE, Operazione annullata, NON è stato trasferito il Brogliaccio in Contavia. "
                       "Verificare le operazioni effettuate."_s,
                       Buttons::Ok, Icon::Warning, u"Attenzione! Brogliaccio NON trasferito in Contavia"_s);
    } else {
        prompt.message(u"Operazione terminata, è stato trasferito il Brogliaccio n. "_s +
                           QString::number(esito.brogliacci.last()) +
                           u" è possibile procedere alla stampa della relativa fattura in Contavia."_s,
                       Buttons::Ok, Icon::Information, u"Brogliaccio trasferito in Contavia"_s);
    }
    if (esito.anomalie)
        prompt.message(u"Attenzione sono state riscontrate anomalie, verificare"_s, Buttons::Ok, Icon::Information,
                       u"Attenzione, verificare le operazioni"_s);
    return esito;
}

} // namespace tz
