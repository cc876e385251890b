#include "shipping/packinglist/form/formpl.h"

#include "core/convert.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/report/format.h"
#include "platform/ui/prompt.h"
#include "quality/datidispo.h"
#include "reports/packinglist/parametripl.h"

#include <QHash>


namespace tz::pl {

using namespace Qt::StringLiterals;
using reports::packinglist::parametriListaPerNumero;
using reports::packinglist::sqlListaPerNumero;

namespace {

QString fplMetri(const DbValue &v)
{
    return v.isNull() ? QString() : rpt::formatValue(v, u"##,##0.00"_s);
}

QString fplTesto(const DbValue &v) { return NullInTesto(v).trimmed(); }

} // namespace

ImpostazioniFormPL ImpostazioniFormPL::leggi()
{
    const QString tarno = u"TarnoZT.ini"_s;
    const QString zerirad = u"zerirad.ini"_s;
    ImpostazioniFormPL i;
    // Each file read whole: one that stands but cannot be read is told, not
    // taken for a file without the keys.
    bool tarnoIlleggibile = false;
    bool zeriradIlleggibile = false;
    const ProfileFile::Parsed t = LeggiIniTutto(tarno, &tarnoIlleggibile);
    const ProfileFile::Parsed z = LeggiIniTutto(zerirad, &zeriradIlleggibile);
    if (tarnoIlleggibile)
        i.illeggibili << tarno;
    if (zeriradIlleggibile)
        i.illeggibili << zerirad;
    // The keys the packing-list logic reads too, through its one reader.
    const ImpostazioniPL logica = leggiImpostazioniPL();
    i.noAna = t.value(u"Varie"_s, u"NoAna"_s) == u"S";
    i.idPezzaGenerale = logica.idPezzaGenerale;
    i.vantora = !z.value(u"EXP"_s, u"Vantora"_s).trimmed().isEmpty();
    i.nonChiuse = logica.nonChiuse;
    i.retro = !z.value(u"Varie"_s, u"Retro"_s).trimmed().isEmpty();
    i.evaNonChiuse = logica.evaNonChiuse;
    i.plimb = z.value(u"PL"_s, u"PLIMB"_s) == u"S";
    i.varnelli = z.value(u"PL"_s, u"Varnelli"_s).toUpper() == u"S";
    return i;
}

int32_t codiceClientePL(const QString &testo)
{
    const auto n = Amount::fromDecimalString(testo.trimmed());
    if (!n)
        return 0;
    const int64_t v = n->toInteger(Rounding::HalfEven);
    return v > INT32_MAX || v < INT32_MIN ? 0 : int32_t(v);
}

std::optional<QString> descrizioneClientePL(const QString &conn, int16_t ditta, const QString &codice)
{
    // A code with decimals equals no customer code: rounded, it would name
    // the customer of the neighbouring code while the list and the presets
    // go by the code as typed.
    if (const auto n = Amount::fromDecimalString(codice.trimmed()); n && *n != Amount(static_cast<long long>(n->wholePart())))
        return u"CLIENTE NON CODIFICATO"_s;
    Query q(conn);
    if (!q.exec(u"SELECT CG16_RAGSOANAG FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                "WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ? AND CG44_FLGATTIVO = 1"_s,
                {DbValue(int(ditta)), DbValue(codiceClientePL(codice))}))
        return std::nullopt;
    if (!q.next())
        return u"CLIENTE NON CODIFICATO"_s;
    return NullInTesto(q.value(0));
}

const QStringList &colonneDispoPL()
{
    static const QStringList c{u"#"_s,        u"Disposizione"_s,  u"Data"_s,        u"Cliente"_s,
                               u"Articolo"_s, u"Disegno"_s,       u"Variante"_s,    u"Mt.Dichiarati"_s,
                               u"Mt.Visitati"_s, u"Mt.Consegnati"_s};
    return c;
}

const QStringList &colonnePezzePL()
{
    static const QStringList c{u"#"_s,        u"Disposizione"_s, u"N.Pezza"_s, u"Scelta"_s,
                               u"Scelta Cli"_s, u"Mt.lordi"_s,   u"Bonifico"_s, u"Altezza"_s,
                               u"Bagno"_s,    u"Dif.V."_s,       u"Peso"_s,     u"Note"_s};
    return c;
}

QStringList rigaDispoPL(const DispoWizard &d, const QString &cliente, const QString &descrizione)
{
    return {d.numero,
            fplTesto(d.data),
            cliente + u" - "_s + descrizione,
            fplTesto(d.articolo),
            fplTesto(d.disegno),
            fplTesto(d.colore),
            fplMetri(d.mtCarico),
            fplMetri(d.visitati),
            fplMetri(DbValue(d.consegnati))};
}

QList<QStringList> righeDispoPL(const QList<DispoWizard> &dispo, const QString &cliente, const QString &descrizione)
{
    QStringList salvati;
    for (const DispoWizard &d : dispo)
        salvati << d.numeroSalvato;
    QList<QStringList> righe;
    for (const DispoWizard &d : dispo) {
        QStringList r = rigaDispoPL(d, cliente, descrizione);
        r[0] = numeroDispoMostratoPL(d.numero, d.numeroSalvato, salvati);
        righe << r;
    }
    return righe;
}

QString numeroDispoMostratoPL(const QString &numero, const QString &salvato, const QStringList &salvatiElencati)
{
    const QString senza = salvato.trimmed();
    if (senza.isEmpty() || codiceDellaChiave(salvato) == senza)
        return numero;
    for (const QString &altro : salvatiElencati)
        if (codiceDellaChiave(altro) == altro.trimmed() && altro.trimmed().compare(senza, Qt::CaseInsensitive) == 0)
            return u'"' + salvato + u'"';
    return numero;
}

QStringList rigaPezzaPL(const PezzaWizard &p, const QString &sceltaCliente)
{
    return {p.dispo.trimmed(),
            p.idPezza.trimmed(),
            p.scelta.trimmed(),
            sceltaCliente,
            fplTesto(p.mtLordi),
            fplTesto(p.bonifico),
            fplTesto(p.altezza) + u" / "_s + fplTesto(p.altTot),
            fplTesto(p.bagno),
            fplTesto(p.rp1),
            fplTesto(p.peso),
            fplTesto(p.commento)};
}

std::optional<int> rimuoviPezzeDaPL(const QString &conn, const QList<RigaPezzo> &righe, bool idPezzaGenerale,
                                    const QString &annoCaricato, const QString &numeroCaricato)
{
    QList<RigaPezzo> spuntate;
    for (const RigaPezzo &r : righe)
        if (r.spuntata)
            spuntate << r;
    if (spuntate.isEmpty())
        return std::nullopt;
    if (msgBox(u"Confermi di voler RIMUOVERE dal PL le pezze selezionate?"_s, Buttons::YesNo, Icon::None) !=
        Answer::Yes)
        return std::nullopt;
    // Only pieces still on the list "Seleziona" loaded are freed: one another
    // workstation moved onto its own list meanwhile would otherwise be taken
    // off that list. The row shows the work order trimmed; the piece may
    // keep the blank an importer left after it, and of a number kept under
    // both spellings (two work orders) the row's piece is the one of the
    // spelling it was listed from, never its twin of the same id.
    const QString sql = u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE %2 AND %1 = ? "
                        "AND KQ02_NUM_PACKL_KQ04 = ?"_s.arg(idPezzaGenerale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s);
    int n = 0;
    QString errore;
    QString rifiuto;
    {
        Transaction tx(conn);
        const auto lista = tx.scalar(sqlListaPerNumero(u"KQ04_NUM_PACKL_KQ02"_s),
                                     parametriListaPerNumero(annoCaricato, numeroCaricato));
        if (!lista && tx.ok())
            tx.fail(u"lettura del packing list non riuscita"_s);
        if (lista && NullInValuta(*lista).isZero()) {
            rifiuto = u"Il packing list %1 del %2 non è più in archivio: un'altra postazione l'ha eliminato dopo il "
                      "caricamento delle pezze. Nessuna pezza è stata rimossa."_s.arg(numeroCaricato.trimmed(),
                                                                                       annoCaricato.trimmed());
            tx.fail(u"packing list eliminato"_s);
        }
        for (const RigaPezzo &r : spuntate) {
            if (!tx.ok())
                break;
            const auto id = Amount::fromDecimalString(r.idPezza.trimmed());
            auto [condDispo, chiave] = dispoDellaRiga(r);
            chiave << (id ? DbValue(*id) : DbValue(r.idPezza.trimmed())) << *lista;
            auto q = tx.select(sql.arg(condDispo), chiave);
            if (q && q->rowsAffected() == 0) {
                if (const auto dove = pezzaNonPiuNellaLista(tx, r, idPezzaGenerale))
                    rifiuto = *dove + u" Nessuna pezza è stata rimossa: premere \"Seleziona\" per caricarle di "
                                      "nuovo."_s;
                tx.fail(u"pezza non più nel packing list"_s);
                break;
            }
            if (q)
                n += q->rowsAffected();
        }
        if (!tx.ok() && rifiuto.isEmpty())
            errore = tx.lastError();
        if (!tx.ok())
            tx.rollback();
        else if (!tx.commit())
            errore = tx.lastError();
    }
    if (!rifiuto.isEmpty()) {
        msgBox(rifiuto, Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    if (!errore.isEmpty()) {
        erroreDb(u"Le pezze non sono state rimosse dal packing list"_s, errore);
        return std::nullopt;
    }
    return n;
}

QString normaDispoPL(const QString &conn, const QString &dispo, bool *illeggibile)
{
    // The work order also where an importer left the one blank after its
    // code and its pieces do not carry it: the one stored exactly as given
    // first (of a work order kept under both spellings, the piece's own),
    // then the code without the blank.
    Query q(conn);
    Params p = codiceComeSalvato(dispo);
    p << DbValue(dispo);
    const bool letta = q.exec(u"SELECT KQ01_NORMA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                              "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, "
                              "LENGTH(KQ01_COD_NUMERO_KQ02)"_s,
                              p);
    if (illeggibile)
        *illeggibile = !letta;
    // The norm as stored: of one kept under both spellings ("N7" and "N7 ",
    // two norms), the blank names its own notation.
    return letta && q.next() ? testoComeSalvato(q.value(0)) : QString();
}

std::optional<QList<QStringList>> righePezzePL(const QString &conn, const QList<PezzaWizard> &pezze)
{
    QHash<QString, QString> norme;
    QList<QStringList> righe;
    righe.reserve(pezze.size());
    for (const PezzaWizard &p : pezze) {
        // The norm of the piece's own work order, by the spelling it keeps.
        const QString d = p.dispoSalvata.isEmpty() ? p.dispo.trimmed() : p.dispoSalvata;
        bool illeggibile = false;
        if (!norme.contains(d))
            norme.insert(d, normaDispoPL(conn, d, &illeggibile));
        if (!illeggibile)
            righe << rigaPezzaPL(p, ValoreNorma(p.scelta.trimmed(), norme.value(d), conn, &illeggibile));
        if (illeggibile)
            return std::nullopt;
    }
    return righe;
}

} // namespace tz::pl
