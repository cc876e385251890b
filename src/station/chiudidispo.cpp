#include "chiudidispo.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/frmgestionestampe.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/fonts.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/filewrite.h"
#include "platform/programfolder.h"
#include "platform/report/backends.h"
#include "platform/ui/prompt.h"
#include "workorders/statodispo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <cmath>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

void chiudiScrivi(draw::Canvas &canvas, int x, int y, const QString &testo, double punti, bool grassetto)
{
    draw::FontSpec f = canvas.font();
    f.family = u"Arial"_s;
    f.size = punti;
    f.bold = grassetto;
    canvas.setFont(f);
    const int larghezza = int(std::ceil(draw::textWidth(f, testo))) + 1;
    const int altezza = int(std::ceil(draw::fontMetrics(f).height()));
    canvas.text({x, y, larghezza, altezza}, testo, draw::Align::Left, false);
}

// The signal file's path: the prefix with "\" as a folder separator, a
// relative one taken in the program folder, then the number.
QString chiudiPercorsoSegnale(const QString &prefisso, const QString &numero)
{
    QString p = prefisso;
    p.replace(u'\\', u'/');
    p += numero;
    if (QDir::isRelativePath(p))
        p = QDir(programFolder()).filePath(p);
    return p;
}

} // namespace

void disegnaEtichettaChiusura(draw::Canvas &canvas, const EtichettaChiusura &e)
{
    canvas.newPage(draw::A4Portrait);
    chiudiScrivi(canvas, 200, 400, u"dispo: "_s, 32, false);
    chiudiScrivi(canvas, 200, 1200, e.numero, 52, true);
    chiudiScrivi(canvas, 200, 3000, u"pezze: "_s, 32, false);
    chiudiScrivi(canvas, 2500, 3000, QString::number(e.pezze), 32, true);
    chiudiScrivi(canvas, 200, 3700, u"scarti: "_s, 32, false);
    chiudiScrivi(canvas, 2500, 3700, QString::number(e.scarti), 32, true);
    canvas.endDocument();
}

void stampaEtichettaChiusura(const EtichettaChiusura &etichetta)
{
    QPrinter &stampante = rpt::currentPrinter();
    if (!stampante.isValid()) {
        msgBox(u"Impossibile stampare l'etichetta di chiusura: stampante non disponibile."_s, Buttons::Ok,
               Icon::Warning, u"Attenzione!"_s);
        return;
    }
    draw::PainterCanvas tela(&stampante);
    disegnaEtichettaChiusura(tela, etichetta);
}

std::optional<EtichettaChiusura> contaEtichettaChiusura(const QString &numero, const QString &connection,
                                                        const QString &chiave)
{
    const QString c = connectionOrMain(connection);
    // A piece without grade falls in neither count. Pieces stored with the
    // blank an importer leaves after the number count too, but not those of
    // a twin work order kept under the other spelling.
    const Params pezzeDellaDispo = parametriPezzeDellaDispo(chiave.isEmpty() ? numero : chiave);
    const auto pezze = ContaRecordChecked(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                                              + u" AND KQ02_SCELTA <> 9 AND KQ02_SCELTA <> 5"_s,
                                          pezzeDellaDispo, c);
    const auto scarti =
        ContaRecordChecked(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                               + u" AND (KQ02_SCELTA = 9 OR KQ02_SCELTA = 5)"_s,
                           pezzeDellaDispo, c);
    if (!pezze || !scarti)
        return std::nullopt;
    return EtichettaChiusura{numero, int(*pezze), int(*scarti)};
}

bool numeroPerFileSegnale(const QString &numero)
{
    if (numero.isEmpty() || numero.contains(u"..") || numero.contains(u'/') || numero.contains(u'\\'))
        return false;
    for (const QChar ch : numero)
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format)
            return false;
    return true;
}

QString ChiusuraDispo::conn() const
{
    return connectionOrMain(m_connection);
}

RisultatoChiusura ChiusuraDispo::esegui(const StatoChiusuraDispo &stato)
{
    RisultatoChiusura r;
    if (!stato.contatoreAZero && lblchiudi != u"no") {
        r.esito = EsitoChiusura::InAttesa;
        return r;
    }
    lblchiudi = u"no"_s;
    const QString c = conn();
    // Field 0 as the load left it: blanks typed after the number found the
    // work order there, and find it, its pieces and its row, here too; so
    // does the blank an importer leaves after the number in the rows.
    const QString chiave = codiceDigitato(stato.numero);
    // The work order the question calls current is the one loaded: another
    // number in the field is one the station never read, whose pieces it
    // never inspected.
    if (caricata && !chiave.trimmed().isEmpty()
        && chiave.trimmed().compare(caricata->trimmed(), Qt::CaseInsensitive) != 0) {
        msgBox(caricata->trimmed().isEmpty()
                   ? u"Nessuna disposizione è caricata: la disposizione %1 non è stata chiusa. Caricarla prima di "
                     "chiuderla."_s.arg(chiave.trimmed())
                   : u"La disposizione caricata è %1, ma il campo della disposizione mostra %2: nessuna disposizione "
                     "è stata chiusa."_s.arg(caricata->trimmed(), chiave.trimmed()),
               Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
        r.esito = EsitoChiusura::NonChiusa;
        return r;
    }

    // The row closed: the one the station loaded, by the key it stores (of
    // a number kept under both spellings, two work orders, the other may
    // be closed already); else field 0's, either spelling, its own first.
    const bool perChiave = caricata && !caricata->trimmed().isEmpty();
    const QString doveRiga = perChiave ? u"KQ01_COD_NUMERO_KQ02 = ?"_s
                                       : u"KQ01_COD_NUMERO_KQ02 IN (?, ?) ORDER BY KQ01_COD_NUMERO_KQ02 LIMIT 1"_s;
    const Params riga = perChiave ? Params{DbValue(*caricata)} : codiceComeSalvato(chiave);

    // The suspended pieces, before the question and again in the closing's
    // transaction: another station may suspend one while the question is open.
    // The work order's own: of a number kept under both spellings, the
    // twin's pieces are another work order's.
    const QString sqlSospese = u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                               + u" AND KQ02_COD_PROG >= 7000 AND KQ02_COD_PROG < 8000"_s;
    // By the number as the row stores it: field 0 without the blank an
    // importer left after the row's number would take the row's pieces for
    // a twin's.
    QString chiaveRiga = perChiave ? *caricata : chiave;
    {
        Query q(c);
        if (q.exec(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE "_s + doveRiga, riga) && q.next())
            chiaveRiga = testoComeSalvato(q.value(0));
    }
    const Params sospeseDellaDispo = parametriPezzeDellaDispo(chiaveRiga);
    const auto rifiutaSospese = [&r] {
        msgBox(u"Impossibile chiudere la dispo: ci sono ancora delle pezze in sospeso"_s, Buttons::Ok, Icon::None,
               u"Attenzione!"_s);
        r.esito = EsitoChiusura::PezzeSospese;
        return r;
    };
    {
        Query q(c);
        if (!q.exec(sqlSospese, sospeseDellaDispo) || !q.next()) {
            // Unknown is not "none": the check must not let a closing through.
            erroreDb(u"Impossibile chiudere la dispo: le pezze in sospeso non si possono leggere."_s, q.lastError());
            r.esito = EsitoChiusura::NonChiusa;
            return r;
        }
        if (NullInValuta(q.value(0)) > Amount())
            return rifiutaSospese();
    }
    // The state the question closes: one another workstation changes while
    // it is open (a dispatch, an invoice) is not put back to inspected.
    const QString sqlStato = u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE "_s + doveRiga;
    QString statoChiesto;
    {
        Query q(c);
        if (!q.exec(sqlStato, riga)) {
            erroreDb(u"Impossibile chiudere la dispo: il suo stato non si può leggere."_s, q.lastError());
            r.esito = EsitoChiusura::NonChiusa;
            return r;
        }
        if (q.next())
            statoChiesto = letteraStato(q.value(0));
    }
    // Dispatched or invoiced by another workstation since the station loaded
    // it: an inspected state would take back the dispatch the office and the
    // packing lists go by.
    if (statoChiesto == statodispo::Evasa || statoChiesto == statodispo::Fatturata) {
        msgBox(u"La disposizione %1 è già evasa o fatturata (stato \"%2\"): non è stata chiusa."_s.arg(
                   chiave.trimmed(), statoChiesto),
               Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
        r.esito = EsitoChiusura::NonChiusa;
        return r;
    }

    const QString domanda = u"Sei sicuro di voler chiudere la disposizione corrente?"_s;
    const int16_t risposta = stato.pezzaVisibile ? Domanda3NO(domanda, u"SI"_s, u"NO"_s, {})
                                                 : Domanda3(domanda, u"SI"_s, u"NO"_s, {});
    if (risposta != 0) {
        r.esito = EsitoChiusura::Annullata;
        return r;
    }

    // Both keys from one read: a file that stands but cannot be read is no
    // file without them, and closed so the work order would go without the
    // signal file and the label this station is set for.
    bool iniIlleggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &iniIlleggibile);
    if (iniIlleggibile) {
        msgBox(u"Impossibile chiudere la dispo: il file zerirad.ini non si può leggere."_s, Buttons::Ok, Icon::Warning,
               u"Attenzione!"_s);
        r.esito = EsitoChiusura::NonChiusa;
        return r;
    }
    const QString prefisso = ini.value(u"ZERIRAD"_s, u"Chiudi"_s).trimmed();
    QString numero;
    QString chiaveChiusa; // the row closed, as it stores its number
    QString errore;
    bool scritto = false;
    {
        Transaction tx(c);
        // The row is held from here to the write: a dispatch or an invoice
        // another workstation is writing is waited for, and its state seen
        // by the test below, not written over.
        std::optional<DbValue> trovato;
        if (auto q = tx.selectForUpdate(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE "_s + doveRiga, riga)) {
            const bool riga = q->next();
            if (tx.ok())
                trovato = riga ? q->value(0) : DbValue();
        }
        if (!trovato) {
            errore = tx.lastError();
        } else if (trovato->isNull()) {
            tx.rollback();
            msgBox(u"La disposizione "_s + chiave + u" non esiste: non è stata chiusa."_s, Buttons::Ok,
                   Icon::Warning, u"Attenzione!"_s);
            r.esito = EsitoChiusura::NonChiusa;
            return r;
        } else if (const auto sospese = tx.scalar(sqlSospese, parametriPezzeDellaDispo(testoComeSalvato(*trovato)));
                   !sospese) {
            errore = tx.lastError();
        } else if (NullInValuta(*sospese) > Amount()) {
            tx.rollback();
            return rifiutaSospese();
        } else if (const auto ora = tx.scalar(sqlStato, riga); !ora) {
            errore = tx.lastError();
        } else if (letteraStato(*ora) != statoChiesto) {
            tx.rollback();
            msgBox(u"La disposizione %1 è stata cambiata di stato da un'altra postazione mentre la domanda era aperta "
                   "(ora \"%2\"): non è stata chiusa."_s.arg(chiave.trimmed(), letteraStato(*ora)),
                   Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
            r.esito = EsitoChiusura::NonChiusa;
            return r;
        } else {
            numero = NullInTesto(*trovato).trimmed();
            chiaveChiusa = testoComeSalvato(*trovato);
            if (!prefisso.isEmpty() && !numeroPerFileSegnale(numero)) {
                tx.rollback();
                msgBox(u"Numero di disposizione non valido per il file di segnalazione: "_s + numero
                           + u"\nLa disposizione non è stata chiusa."_s,
                       Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
                r.esito = EsitoChiusura::NumeroNonValido;
                return r;
            }
            // The one writer of every state change: "C" with today's visit
            // date, on the row as it stores its number.
            const bool scrittaRiga = applicaTransizione(tx, testoComeSalvato(*trovato), Transizione::ChiusuraStazione,
                                                        QDate::currentDate(), false, &errore);
            if (scrittaRiga && !tx.commit())
                errore = tx.lastError();
            else
                scritto = scrittaRiga;
        }
    }
    if (!scritto) {
        erroreDb(u"Impossibile chiudere la disposizione "_s + chiave + u": lo stato non è stato salvato."_s,
                 errore);
        r.esito = EsitoChiusura::NonChiusa;
        return r;
    }

    if (!prefisso.isEmpty()) {
        const QString percorso = chiudiPercorsoSegnale(prefisso, numero);
        if (scriviFile(percorso, "\r\n"))
            r.fileSegnale = percorso;
        else
            msgBox(u"La disposizione è chiusa, ma il file di segnalazione non si può scrivere: "_s + percorso,
                   Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
    }

    if (ini.value(u"ZERIRAD"_s, u"EtiChiu"_s) == u"s" && stampaEtichetta) {
        // A printer map that stands but cannot be read names no printer for
        // "Stamp000": the label would go to whatever printer is current.
        const QString mappa = mappaStampantiNonLetta();
        if (!mappa.isEmpty()) {
            msgBox(u"La disposizione è chiusa, ma l'etichetta di chiusura non si può stampare: impossibile leggere "_s
                       + mappa + u"."_s,
                   Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
        } else if (const auto e = contaEtichettaChiusura(chiave, c, chiaveChiusa)) {
            StampanteDaIni(u"Stamp000"_s);
            stampaEtichetta(*e);
            r.etichetta = true;
        } else {
            // The closing stands; the operator must know the label is missing.
            msgBox(u"La disposizione è chiusa, ma l'etichetta di chiusura non si può stampare: le pezze non si "
                   "possono contare."_s,
                   Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
        }
    }

    if (stato.qvd) {
        r.scriviCampo918 = true;
        r.campo918 = stato.lblpezza;
        r.lblQAX = u"QAXs"_s;
    }
    r.frmNascosto = u"CHIUSA"_s;
    r.nuovaDispo = !stato.qvd;
    r.esito = EsitoChiusura::Chiusa;
    return r;
}

} // namespace tz
