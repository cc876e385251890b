#include "copiacucipezza.h"

#include "station/campitarno.h"
#include "station/pezzamostrata.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "core/domande.h"
#include "core/formattazione.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/finepezza/spostapezza.h"
#include "station/pezza/trovapezza.h"

namespace tz {

using namespace Qt::StringLiterals;

const QStringList &CopiaPezza::colonne()
{
    static const QStringList c = {
        u"KQ02_NUMPEZCLI"_s, u"KQ02_MT_LORDI"_s,  u"KQ02_MT_DICHIAR"_s, u"KQ02_BONMT"_s,     u"KQ02_PERCDIFMT"_s,
        u"KQ02_ALTEZZADIC"_s, u"KQ02_ALTEZZA_P"_s, u"KQ02_alttotdic"_s,  u"KQ02_alttotril"_s, u"KQ02_BONIFICO"_s,
        u"KQ02_DIFCONT"_s,   u"KQ02_BONCONC"_s,   u"KQ02_MTCOMME"_s,    u"KQ02_NUMDIFP"_s,   u"KQ02_NUMDIFM"_s,
        u"KQ02_NUMDIFG"_s,   u"KQ02_NUMDIFK"_s,   u"KQ02_NUMDIFS"_s,    u"KQ02_LAVOR"_s,     u"KQ02_PESO_NETTO"_s,
        u"KQ02_PESOMTL"_s,   u"KQ02_PESOMTQ"_s,   u"KQ02_SCELTA"_s,     u"KQ02_PANNELLO"_s,  u"KQ02_BAGNO"_s,
        u"KQ02_lotto"_s,     u"KQ02_rapporto"_s,  u"KQ02_COMMENTO"_s,   u"KQ02_rp1"_s,       u"KQ02_rp2"_s,
        u"KQ02_rp3"_s,       u"KQ02_NUMPEZCLI3"_s,
    };
    return c;
}

CopiaPezza::Esito CopiaPezza::esegui()
{
    // With no piece under inspection the end of piece would store the piece
    // shown, and the copied values would overwrite a stored piece.
    if (!m_schermo.pezzaVisibile) {
        msgBox(u"Nessuna pezza in visita: impossibile copiare i dati di un'altra pezza."_s, Buttons::Ok,
               Icon::Information, u"Attenzione!"_s);
        return Esito::Annullata;
    }
    if (Domanda3(u"Sei sicuro di voler copiare tutti i dati da un'altra pezza?"_s, u"SI"_s, u"NO"_s, QString()) != 0)
        return Esito::Annullata;
    RichiestaRicerca r;
    r.pCaption = u"Seleziona Disposizione"_s;
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 as Codice, KQ01_DATA as Data, KQ01_CLIENTE as Cliente  FROM KQ01_Schede"_s;
    r.pWhere = u"KQ01_STATO='A'"_s;
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    // The number as the work order stores it may keep a blank after it; its
    // pieces carry it without, as the station writes them, or with it, as an
    // importer stores them: the piece is found under either spelling. The
    // number as chosen, its blank kept: of a number kept under both
    // spellings, two work orders, the piece is the chosen one's, not the
    // other's at the same progressive.
    const QString dispo = codiceDellaChiave(frmZTricerca::Apri(r));
    if (dispo.trimmed().isEmpty())
        return Esito::Annullata;
    const std::optional<QString> scritto =
        PromptService::current().input(u"Inserire il numero della pezza da copiare"_s);
    const Amount prog = Amount::fromDouble(regional::leadingNumber(scritto.value_or(QString()))).value_or(Amount(0));
    QString errore;
    const std::optional<RecordPezza> sorgente = leggiRigaPezza(dispo, u"KQ02_COD_PROG"_s, prog, m_ctx.connection, &errore);
    if (!sorgente) {
        erroreDb(u"Impossibile leggere la pezza da copiare."_s, errore);
        return Esito::Errore;
    }
    if (sorgente->isEmpty())
        return Esito::PezzaMancante;
    // The rows typed on the piece, given back when its end stores nothing:
    // the copy then copied nothing, and the source's rows would take their
    // place unsaid, on the station and in the recovery file.
    const std::function<void()> rimettiDifetti = m_hook.tieniDifetti ? m_hook.tieniDifetti() : nullptr;
    // Without the source's defects the piece would be stored with its own
    // and then given the source's counts, grade and allowance: nothing is
    // ended (the loader has told the operator).
    // The source's defects under its own key: the work order as its row
    // stores it, an importer's blank after the number included.
    if (m_hook.caricaDifetti
        && !m_hook.caricaDifetti(testoComeSalvato(valoreRiga(*sorgente, u"KQ02_COD_NUMERO_KQ01"_s)), prog,
                                 LatoDifetti::Tutti))
        return Esito::Errore;
    m_schermo.copiando = true;
    const EsitoFinePezza fine = m_hook.finePezza ? m_hook.finePezza(true) : EsitoFinePezza::NonSalvata;
    // The mark is the copy's own: it never outlives it.
    m_schermo.copiando = false;
    if (fine != EsitoFinePezza::Salvata) {
        if (rimettiDifetti)
            rimettiDifetti();
        return Esito::NonSalvata;
    }
    // Written over the row just stored as changes of it, not as a row
    // loaded: they are stored with the label or, without one, by the next
    // piece start, instead of being taken for stored and dropped.
    for (const QString &c : colonne()) {
        const QString colonna = c.toUpper();
        m_ctx.campi.impostaColonna(OrigineCampo::Pezza, colonna,
                                   CampiTarno::testoDaValore(colonna, valoreRiga(*sorgente, c)));
    }
    // The source's metres are the piece's from now on: the metres reached
    // take them, as a sewing's do, so that the display, the recovery file
    // and the next save (which stores the metres the counter shows) hold
    // them, as the label's store holds the field. Left at the piece's own
    // metres, F1 or the next piece start would store those, unsaid.
    if (const QString copiati = m_ctx.campi.testo(11); !copiati.trimmed().isEmpty())
        m_ctx.metri.impostaRaggiunti(copiati);
    return Esito::Copiata;
}

QString rigaSospesa(const QString &prog, const DbValue &metri)
{
    const QString p = QString(6, u' ') + prog;
    return p.right(5) + u' ' + NumeroFormattato(NullInValuta(metri), 10, 2) + u"mt"_s;
}

std::optional<QList<RigaSospesa>> CuciPezza::elenco(QString *errore) const
{
    QList<RigaSospesa> out;
    Query q(connectionOrMain(m_ctx.connection));
    // The work order's pieces as the piece start counts them: stored with
    // the number or with the blank after it an importer leaves; of a number
    // kept under both spellings, two work orders, the loaded one's only.
    const QString dispo = dispoCaricata(m_ctx);
    if (!q.exec(u"SELECT KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE "
                u"WHERE "_s
                    + righeDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s)
                    + u" AND KQ02_COD_PROG >= 7000 AND KQ02_COD_PROG < 8000 "
                      u"AND KQ02_COD_PROG <> ? ORDER BY KQ02_COD_PROG, KQ02_COD_NUMERO_KQ01"_s,
                parametriRigheDellaDispo(dispo) << NullInValuta(DbValue(m_ctx.campi.testo(10).trimmed())))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    while (q.next())
        out.append({rigaSospesa(NullInTesto(q.value(0)), q.value(1)), NullInValuta(q.value(0)),
                    NullInValuta(q.value(2)), testoComeSalvato(q.value(3))});
    return out;
}

CuciPezza::Esito CuciPezza::cuci(Amount prog, QString *errore, std::optional<Amount> numero, const QString &chiave)
{
    const QString dispo = m_ctx.campi.testo(0).trimmed();
    const Amount mostrata = NullInValuta(DbValue(m_ctx.campi.testo(10).trimmed()));
    const auto fallita = [errore](const QString &e) {
        if (errore)
            *errore = e;
        return Esito::Errore;
    };
    // A piece joined to itself would double and then lose its own row.
    if (prog == mostrata)
        return fallita(u"la pezza non può essere cucita a se stessa"_s);
    // The length and weight as typed since the end of the piece, read as
    // its save reads them ("." for the comma): read otherwise, "12.5" would
    // be 125 kg here and 12,5 kg there. Empty is 0 (no weight yet); a text
    // that is no number refuses the join, as it would refuse the save: read
    // as 0, the piece's own metres or kilograms would be lost in the sum.
    Amount suoiMetri, suoPeso;
    for (const auto &[campo, valore] : {std::pair{11, &suoiMetri}, std::pair{35, &suoPeso}}) {
        const QString testo = m_ctx.campi.testo(campo).trimmed();
        if (testo.isEmpty())
            continue;
        const std::optional<Amount> letto = regional::readTypedAmount(testo);
        if (!letto)
            return fallita(regional::typedNumberRefused(CampiTarno::didascalia(campo)));
        *valore = *letto;
    }

    Transaction tx(connectionOrMain(m_ctx.connection));
    // Onto the piece as the station loaded it.
    ScritturaPezzaMostrata suaPezza(m_ctx.campi);
    if (const QString rifiuto = suaPezza.controlla(tx); !rifiuto.isEmpty()) {
        // With what the other workplace stored over the piece.
        const QString cambiato = suaPezza.cosaCambiata(tx);
        tx.rollback();
        return fallita(rifiuto + cambiato);
    }
    // Each piece by the key it is stored with: the number, or the number
    // with the blank after it an importer leaves (the two pieces need not
    // share one). The piece shown is the one at the key the station loaded
    // it from, when an order is kept under both spellings.
    std::optional<Query> m = tx.select(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_NUM_PEZZA FROM KQ02_PEZZE "
                                       u"WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND KQ02_COD_PROG = ? "
                                       u"ORDER BY CASE WHEN KQ02_COD_NUMERO_KQ01 = ? THEN 0 ELSE 1 END, "
                                       u"KQ02_COD_NUMERO_KQ01 LIMIT 1"_s,
                                       codiceComeSalvato(dispo) << DbValue(mostrata)
                                           << DbValue(dispoPezzaMostrata(m_ctx.campi)));
    if (!m || !tx.ok())
        return fallita(tx.lastError());
    // The piece shown no longer at its place: the suspended piece would go,
    // its defects onto no piece, its length and weight nowhere.
    if (!m->next()) {
        tx.rollback();
        return fallita(messaggioPezzaAssente(dispo, mostrata));
    }
    const QString chiaveMostrata = testoComeSalvato(m->value(0));
    const DbValue numeroMostrata = m->value(1);
    // The suspended piece at the key its row was listed under: of a work
    // order kept under both spellings, the other one's piece at the same
    // progressive is not the one chosen.
    QString sql = u"SELECT KQ02_MT_LORDI, KQ02_PESO_NETTO, KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE "_s;
    Params parametri = {DbValue(codiceDellaChiave(chiave)), DbValue(prog)};
    if (chiave.isEmpty()) {
        // Without the key listed, the one of its global number.
        sql += u"WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND KQ02_COD_PROG = ? "
               u"ORDER BY CASE WHEN KQ02_NUM_PEZZA = ? THEN 0 ELSE 1 END, KQ02_COD_NUMERO_KQ01 LIMIT 1"_s;
        parametri = codiceComeSalvato(dispo) << DbValue(prog) << (numero ? DbValue(*numero) : DbValue());
    } else {
        sql += u"WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;
    }
    std::optional<Query> s = tx.select(sql, parametri);
    if (!s || !tx.ok())
        return fallita(tx.lastError());
    // The piece listed, not another one suspended into its progressive since.
    if (!s->next() || (numero && NullInValuta(s->value(2)) != *numero))
        return Esito::Sparita;
    const Amount lunghezza = NullInValuta(s->value(0));
    const Amount peso = NullInValuta(s->value(1));
    const QString chiaveSospesa = testoComeSalvato(s->value(3));

    // The piece's own defects move on by the suspended piece's length. The
    // defects of each piece are those its piece move takes: under the key
    // its row is stored with, and under the other spelling while no piece
    // of that spelling stands at its progressive (an importer's piece whose
    // defects were written without the blank, or the other way round). Of a
    // work order kept under both spellings, the other spelling's piece at
    // the same progressive is another piece, whose rows stay put. Read while
    // both pieces still stand at their keys.
    const std::optional<QStringList> grafieMostrata = grafieDifettiDellaPezza(tx, chiaveMostrata, mostrata);
    const std::optional<QStringList> grafieSospesa =
        grafieMostrata ? grafieDifettiDellaPezza(tx, chiaveSospesa, prog) : std::nullopt;
    if (!grafieMostrata || !grafieSospesa || !tx.ok())
        return fallita(tx.lastError());
    struct Spostamento {
        DbValue id;
        Amount da, a;
        bool soloInizio;
        bool aNullo;
    };
    QList<Spostamento> righe;
    for (const QString &grafia : *grafieMostrata) {
        std::optional<Query> d =
            tx.select(u"SELECT KQ03_ID, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFETTO_KQ08 FROM KQ03_DIFETTI "
                      u"WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                      {grafia, mostrata});
        if (!d || !tx.ok())
            return fallita(tx.lastError());
        while (d->next()) {
            const QString codice = NullInTesto(d->value(3));
            righe.append({d->value(0), NullInValuta(d->value(1)), NullInValuta(d->value(2)),
                          codice == u"ALT" || codice == u"RAP", d->value(2).isNull()});
        }
    }
    for (const Spostamento &r : righe) {
        const Amount da = r.da + lunghezza;
        const Amount a = r.a + lunghezza;
        if (da.overflowed() || a.overflowed())
            return fallita(u"metri del difetto fuori misura"_s);
        // Under the piece's own key, as the suspended piece's rows below:
        // its defect list is read back from there.
        if (r.soloInizio || r.aNullo)
            tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = ?, KQ03_COD_NUMERO_KQ02 = ? WHERE KQ03_ID = ?"_s,
                    {da, chiaveMostrata, r.id});
        else
            tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = ?, KQ03_A_METRI = ?, KQ03_COD_NUMERO_KQ02 = ? "
                    u"WHERE KQ03_ID = ?"_s,
                    {da, a, chiaveMostrata, r.id});
    }
    // The suspended piece's defects keep their positions and become the
    // piece's: its key as stored, its progressive, and its global number,
    // by which the packing lists, labels, exports and points find a piece's
    // defects (the suspended piece's number goes with its row).
    for (const QString &grafia : *grafieSospesa)
        tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = ?, KQ03_COD_PROG = ?, KQ03_CODUNI = ? "
                u"WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                {chiaveMostrata, mostrata, numeroMostrata, grafia, prog});
    const Amount metri = suoiMetri + lunghezza;
    const Amount netto = suoPeso + peso;
    if (metri.overflowed() || netto.overflowed())
        return fallita(u"metri o peso fuori misura"_s);
    std::optional<Query> su = tx.select(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = ?, KQ02_PESO_NETTO = ? "
                                        u"WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                                        {metri, netto, chiaveMostrata, mostrata});
    if (!su || !tx.ok())
        return fallita(tx.lastError());
    if (su->rowsAffected() != 1) {
        tx.rollback();
        return fallita(messaggioPezzaAssente(dispo, mostrata));
    }
    std::optional<Query> del = tx.select(
        u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s, {chiaveSospesa, prog});
    if (!del || !tx.ok())
        return fallita(tx.lastError());
    if (del->rowsAffected() != 1) {
        tx.rollback();
        return Esito::Sparita;
    }
    suaPezza.leggi(tx);
    if (!tx.commit())
        return fallita(tx.lastError());

    m_ctx.campi.imposta(11, NullInTesto(DbValue(metri)));
    m_ctx.campi.imposta(35, NullInTesto(DbValue(netto)));
    // The sewn length is the piece's from now on: the metres reached take
    // it, so the metres shown, the recovery file and the next save hold the
    // length the sewing stored. Moved on by the suspended piece's length
    // alone, they would keep the metres the counter showed where a length
    // was typed since the end, and the next save would store those over it.
    if (!m_ctx.metri.impostaRaggiunti(regional::formatFixed(metri, 2, false)))
        m_ctx.metri.impostaAggiunti(
            regional::formatFixed(regional::readTypedAmount(m_ctx.metri.txtAddMetri).value_or(Amount()) + lunghezza, 2,
                                  false),
            devices::ConteggioMetri::QuotaCliente::Compresa);
    // The station takes the count its sewing left only with the sewn
    // defects read back into its list: unread (the loader has told the
    // operator), the list still holds the rows before the sewing, which
    // the next save would store over the sewn ones. Holding the count it
    // had, the station has that save refused as over a piece changed since
    // it was loaded, and the piece is opened again first.
    // Read back at the key the sewn defects went to: by field 0 alone the
    // rows of a piece an importer stored would read as none.
    if (!m_hook.caricaDifetti || m_hook.caricaDifetti(chiaveMostrata, mostrata, LatoDifetti::Tutti))
        suaPezza.prendi({u"KQ02_MT_LORDI"_s, u"KQ02_PESO_NETTO"_s});
    if (m_hook.ricalcolaBonifico)
        m_hook.ricalcolaBonifico();
    return Esito::Cucita;
}

} // namespace tz
