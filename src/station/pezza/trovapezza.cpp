#include "trovapezza.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "quality/datidispo.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QColor kTrovaAzzurro(128, 128, 255);
const QColor kTrovaVerde(0, 128, 0);
const QColor kTrovaGiallo(253, 245, 174);
const QColor kTrovaVerdeChiaro(192, 255, 192);

} // namespace

std::optional<RecordPezza> leggiRigaPezza(const QString &codDispo, const QString &colonna, Amount valore,
                                        const QString &connection, QString *errore)
{
    Query q(connectionOrMain(connection));
    // The column name comes from the code, never from input. The work order
    // as typed or as an importer stores it, with the blank after its number;
    // of a number kept under both spellings, two work orders, the pieces of
    // the one `codDispo` names only.
    if (!q.exec(u"SELECT * FROM KQ02_PEZZE WHERE "_s + righeDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s) + u" AND "_s + colonna
                    + u" = ? ORDER BY KQ02_COD_PROG"_s,
                parametriRigheDellaDispo(codDispo) << DbValue(valore))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    // Of an order kept under both spellings, the row of the spelling given
    // (a list's row names the key its piece stores), else the first.
    const QString chiave = codiceDellaChiave(codDispo);
    RecordPezza r;
    while (q.next()) {
        const bool esatta = testoComeSalvato(q.value(u"KQ02_COD_NUMERO_KQ01"_s)) == chiave;
        if (r.isEmpty() || esatta) {
            r.clear();
            for (int i = 0; i < q.columnCount(); ++i)
                r.insert(q.columnName(i).toUpper(), q.value(i));
        }
        if (esatta)
            break;
    }
    // Stopped by a failure before the row of the spelling given, the row met
    // first is another work order's piece: loaded, its save would write it.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return r;
}

bool TrovaPezza::perProgressivo(const QString &codDispo, Amount prog, std::optional<Amount> numero)
{
    return carica(codDispo, u"KQ02_COD_PROG"_s, prog, false, std::nullopt, numero);
}

bool TrovaPezza::perNumero(const QString &codDispo, Amount numero)
{
    return carica(codDispo, u"KQ02_NUM_PEZZA"_s, numero, true, std::nullopt);
}

bool TrovaPezza::perNumeroSulLato(const QString &codDispo, Amount numero, LatoDifetti lato)
{
    return carica(codDispo, u"KQ02_NUM_PEZZA"_s, numero, true, lato);
}

bool TrovaPezza::perProgressivoSenzaNumero(const QString &codDispo, Amount prog, std::optional<LatoDifetti> lato)
{
    return carica(codDispo, u"KQ02_COD_PROG"_s, prog, true, lato, Amount(0));
}

bool TrovaPezza::carica(const QString &codDispoTesto, const QString &colonna, Amount valore, bool chiediLato,
                        std::optional<LatoDifetti> latoDato, std::optional<Amount> numero)
{
    // The work order as field 0 holds it may keep blanks typed after its
    // number; a list's row gives it as its piece stores it, with the one
    // blank an importer leaves.
    const QString codDispo = codiceDellaChiave(codDispoTesto);
    m_riga.clear();
    m_errore.clear();
    if (m_hook.svuotaDifetti)
        m_hook.svuotaDifetti();
    std::optional<RecordPezza> r = leggiRigaPezza(codDispo, colonna, valore, m_ctx.connection, &m_errore);
    if (r && numero && NullInValuta(valoreRiga(*r, u"KQ02_NUM_PEZZA"_s)) != *numero)
        r->clear();
    if (!r || r->isEmpty()) {
        // The data control then holds no row: the bound fields read empty.
        m_ctx.campi.caricaRiga(OrigineCampo::Pezza, {});
        m_ctx.campi.imposta(164, QString());
        if (!r)
            m_ctx.stato_(u"Impossibile leggere la pezza: "_s + m_errore);
        return false;
    }
    // What a load changes on the screen, put back when the piece's defects
    // cannot be read.
    const SchermoPezza schermoPrima = m_schermo;
    m_riga = *r;
    m_ctx.campi.caricaRiga(OrigineCampo::Pezza, m_riga);
    // "Sc.Cli" is no column: the loaded grade in the norm's notation, never
    // what the piece shown before left there. The norm as the work order
    // stores it: of a norm kept under both spellings, the one it names.
    const QString norma =
        m_ctx.dispo.dispo() ? testoComeSalvato(m_ctx.dispo.dispo()->campo(u"KQ01_NORMA"_s)) : QString();
    m_ctx.campi.imposta(164, ValoreNorma(m_ctx.campi.testo(17), norma, m_ctx.connection));

    m_schermo.chksospAbilitato = true;
    const DbValue sosp = valoreRiga(m_riga, u"KQ02_SOSP"_s);
    m_schermo.chksosp = sosp.isText() && sosp.text() == u"S";
    // The acceptance is the piece's own: the box as the piece shown before
    // left it would be stored as this piece's at its next save.
    m_schermo.chkAccettata = !NullInValuta(valoreRiga(m_riga, u"KQ02_ACCETTATA"_s)).isZero();
    for (int i = 11; i <= UltimoCampoPezza; ++i)
        m_schermo.blocchi.insert(i, false);
    for (int i : {22, 23, 41, 34})
        m_schermo.blocchi.insert(i, true);
    m_schermo.stampaCartAbilitato = true;

    // The defects always by the key of the row found: its progressive, and
    // its work order as the row stores it.
    const Amount prog = NullInValuta(valoreRiga(m_riga, u"KQ02_COD_PROG"_s));
    const QString dispoRiga = testoComeSalvato(valoreRiga(m_riga, u"KQ02_COD_NUMERO_KQ01"_s));
    LatoDifetti lato = LatoDifetti::Tutti;
    const QString retro = m_ctx.stato.LRetro;
    if (chiediLato && !retro.trimmed().isEmpty()) {
        const bool rovescio = retro == u"Rovescio";
        // The side given is the answer the question would have had.
        const auto risposta = [&](LatoDifetti l) -> int16_t {
            if (l == LatoDifetti::Tutti)
                return -1;
            return (l == LatoDifetti::Retro) == rovescio ? 0 : 1;
        };
        const int16_t r = latoDato   ? risposta(*latoDato)
                          : rovescio ? Domanda3(u"Vuoi visitare il fronte o il retro della pezza?"_s, u"ROVESCIO"_s,
                                                u"DRITTO"_s, QString())
                                     : Domanda3(u"Vuoi visitare il fronte o il retro della pezza?"_s, u"FRONTE"_s,
                                                u"RETRO"_s, QString());
        if (rovescio && r == 0) {
            lato = LatoDifetti::Retro;
            m_schermo.lretroVisibile = true;
            m_schermo.ldrittoVisibile = false;
            m_schermo.coloreContatore = kTrovaAzzurro;
            m_schermo.coloreDifetti = kTrovaGiallo;
        } else if (rovescio && r == 1) {
            lato = LatoDifetti::Fronte;
            m_schermo.lretroVisibile = false;
            m_schermo.ldrittoVisibile = true;
            m_schermo.coloreContatore = kTrovaVerde;
            m_schermo.coloreDifetti = kTrovaVerdeChiaro;
        } else if (!rovescio && r == 0) {
            lato = LatoDifetti::Fronte;
            m_schermo.lretroVisibile = false;
            m_schermo.coloreContatore = kTrovaAzzurro;
            m_schermo.coloreDifetti = kTrovaGiallo;
        } else if (!rovescio && r == 1) {
            lato = LatoDifetti::Retro;
            m_schermo.lretroVisibile = true;
            // The counter text takes LRetro's own text colour.
            m_schermo.coloreContatore = QColor(Qt::black);
            m_schermo.coloreDifetti = kTrovaVerdeChiaro;
        }
        // No answer (the question closed): both sides, as without a back side.
    }
    // A piece reopened without its defects would have them replaced by none
    // at its next save: unread, the piece is not loaded.
    if (m_hook.caricaDifetti && !m_hook.caricaDifetti(dispoRiga, prog, lato)) {
        m_schermo = schermoPrima;
        m_riga.clear();
        m_ctx.campi.caricaRiga(OrigineCampo::Pezza, {});
        m_ctx.campi.imposta(164, QString());
        m_errore = u"Impossibile leggere i difetti della pezza"_s;
        return false;
    }
    if (m_hook.contaDifetti)
        m_hook.contaDifetti();
    return true;
}

} // namespace tz
