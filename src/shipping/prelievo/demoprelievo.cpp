/*
 * Writes a small, connected set of warehouse rows in one transaction, unless picking request 101
 * is already there. The inserts go through the scrivi lambda, which keeps the first error and lets
 * the later steps run on; the commit at the end settles the outcome. Master data comes first, then
 * the requests that refer to it. The dates are counted from today, so the rows look recent
 * whenever the demo is prepared.
 */
#include "demoprelievo.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include <QDate>

namespace tz::prelievo {

using namespace Qt::StringLiterals;

bool preparaPrelievoDemo(const QString &connessione, QString *errore)
{
    // Hands over the message if the caller wants one and yields false, so that a failing exit is a
    // single return.
    const auto fallito = [&](const QString &m) {
        if (errore)
            *errore = m;
        return false;
    };
    {
        // The block ends this query before the transaction opens on the same connection.
        Query q(connessione);
        if (!q.exec(u"SELECT COUNT(*) FROM KQ42_RichiestePrelievo WHERE KQ42_ID = 101"_s))
            return fallito(q.lastError());
        // Request 101 marks a finished run: it is committed together with the other rows, so they
        // need no check of their own.
        if (q.next() && NullInLong(q.value(0)) > 0)
            return true;
    }
    const int anno = QDate::currentDate().year();
    // Days around today, so that the form's default filters show the requests.
    const auto giorno = [](int giorni) { return DbValue(QDateTime(QDate::currentDate().addDays(giorni), QTime(9, 0))); };
    Transaction tx(connessione);
    QString primo;
    // Keeps the first error only, since the later ones may merely follow from it. It does not stop
    // the run; the error is told if the commit fails.
    const auto scrivi = [&](const QString &tabella, const RecordValues &v) {
        const RecordResult r = RecordWriter(tabella).insert(tx, v);
        if (!r.ok && primo.isEmpty())
            primo = r.error;
    };
    for (const auto &[codice, descrizione] : {std::pair{u"M1", u"Magazzino tessuti greggi"},
                                              std::pair{u"M2", u"Magazzino finiti"}})
        scrivi(u"DEPO0000"_s, {{u"Entita"_s, 1}, {u"Codice"_s, QString::fromUtf16(codice)},
                               {u"Descrizione"_s, QString::fromUtf16(descrizione)}, {u"TipoMagazzino"_s, u"C"_s}});
    const struct {
        const char16_t *articolo, *descrizione, *posto;
        int giacenza;
    } articoli[] = {{u"GREZZO01", u"Greggio cotone h.160", u"A-01-03", 2400},
                    {u"RASO200", u"Raso viscosa 200 g", u"B-02-01", 860},
                    {u"TELA150", u"Tela lino h.150", u"A-04-02", 1320}};
    for (const auto &a : articoli) {
        const QString art = QString::fromUtf16(a.articolo);
        scrivi(u"ARTA0000"_s, {{u"Entita"_s, 1}, {u"Serie"_s, u"T"_s}, {u"Articolo"_s, art},
                               {u"Descrizione"_s, QString::fromUtf16(a.descrizione)}, {u"UmMagazzino"_s, u"MT"_s}});
        // Each article gets a storage place and a balance in both warehouses, although the
        // receipts further down are for M1 alone.
        for (const char16_t *dep : {u"M1", u"M2"}) {
            scrivi(u"ARTH0000"_s, {{u"Entita"_s, 1}, {u"Serie"_s, u"T"_s}, {u"Articolo"_s, art},
                                   {u"Deposito"_s, QString::fromUtf16(dep)},
                                   {u"Dislocazione"_s, QString::fromUtf16(a.posto)}});
            // The balance is filed under the current year, the one the picking form proposes.
            // Comparing with a u16string_view compares the letters, where two plain pointers would
            // compare addresses. GREZZO01 thus gets 2400 in M1, and each article gets 150 in M2.
            scrivi(u"SALM0000"_s, {{u"Entita"_s, 1}, {u"Magazzino"_s, QString::fromUtf16(dep)}, {u"Anno"_s, anno},
                                   {u"Serie"_s, u"T"_s}, {u"Articolo"_s, art},
                                   {u"GiacenzaAttuale"_s, Amount(dep == std::u16string_view(u"M1") ? a.giacenza : 150)}});
        }
    }
    // The days are relative to today: -40 is a receipt of forty days ago. The piece number goes
    // into Commessa as well as into the description.
    const struct {
        const char16_t *articolo, *pezza, *descrizione;
        int metri, giorni;
    } carichi[] = {{u"GREZZO01", u"1201", u"CARICO   Pezza 1201 scaffale A-01-03", 60, -40},
                   {u"GREZZO01", u"1202", u"CARICO   Pezza 1202 scaffale A-01-03", 55, -40},
                   {u"RASO200", u"1203", u"CARICO   Pezza 1203 scaffale B-02-01", 80, -30},
                   {u"TELA150", u"1204", u"CARICO   Pezza 1204 scaffale A-04-02", 70, -20}};
    for (const auto &c : carichi)
        scrivi(u"MOMA0000"_s, {{u"Entita"_s, 1}, {u"Serie"_s, u"T"_s}, {u"Articolo"_s, QString::fromUtf16(c.articolo)},
                               {u"Deposito"_s, u"M1"_s}, {u"CausaleMagazzino"_s, u"427"_s},
                               {u"DataRegistrazione"_s, giorno(c.giorni)},
                               {u"Descrizione"_s, QString::fromUtf16(c.descrizione)}, {u"UmInput"_s, u"MT"_s},
                               {u"QuantitaInput"_s, Amount(c.metri)}, {u"Commessa"_s, QString::fromUtf16(c.pezza)},
                               {u"DateTimeCreation"_s, giorno(c.giorni)}});
    // The customer's account, when the accounting demo has not made it.
    {
        // When the count yields no value the customer is not inserted; an existing account is not
        // inserted a second time.
        const auto n = tx.scalar(u"SELECT COUNT(*) FROM CLIA0000 WHERE Entita = 1 AND Mastro = 155 AND Conto = 2 "
                                 "AND Sottoc = 1001"_s);
        if (n && NullInLong(*n) == 0) {
            scrivi(u"CLIA0000"_s, {{u"Entita"_s, 1}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, 1001},
                                   {u"CodAnagrafico"_s, 1001}});
            scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 1001}, {u"RagSocCognome"_s, u"Lanificio Demo S.p.A."_s}});
        }
        // Runs whether or not the customer was just inserted, so an account made elsewhere gets
        // this address too.
        tx.exec(u"UPDATE ANAA0000 SET IndirizzoFiscale = 'Via dei Lanaioli', NumCivicoFiscale = '12', "
                "CapFiscale = '59100', ComuneFiscale = 'Prato', ProvinciaFiscale = 'PO', PartitaIva = '01234560977' "
                "WHERE CodAnagrafico = 1001"_s);
    }
    // A destination takes two rows: its name and town in ANAA0000 under its own code, and in
    // DESM0000 the link from customer 1001 and the progressive number to that code. Destination 2
    // of the customer leads to 9102, in Biella.
    const struct {
        int codice, progr;
        const char16_t *nome, *seconda, *comune;
    } destinazioni[] = {{9101, 1, u"Lanificio Demo", u"stabilimento 2", u"Prato"},
                        {9102, 2, u"Confezioni Nord", u"srl", u"Biella"}};
    for (const auto &d : destinazioni) {
        scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, d.codice}, {u"RagSocCognome"_s, QString::fromUtf16(d.nome)},
                               {u"RagSocNome"_s, QString::fromUtf16(d.seconda)},
                               {u"ComuneFiscale"_s, QString::fromUtf16(d.comune)}});
        scrivi(u"DESM0000"_s, {{u"Entita"_s, 1}, {u"Sottoc"_s, 1001}, {u"ProgrDest"_s, d.progr},
                               {u"CodAnagrafico"_s, d.codice}});
    }
    scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 9201}, {u"RagSocCognome"_s, u"BRT Corriere Espresso"_s}});
    scrivi(u"CORR0000"_s, {{u"Entita"_s, 1}, {u"CODICE"_s, u"BRT"_s}, {u"CodAnagrafico"_s, 9201}});
    // The rows mix null, zero and partial fulfilled quantities with null, empty and "X" marks.
    // Request 106 asks for 40 and has 10 fulfilled, so it stays open; 104 has 30 of 30 and carries
    // the mark. Request 102 has a null quantity where 101 has a zero.
    const struct {
        int id;
        DbValue data;
        const char16_t *magazzino, *articolo;
        int destinazione, quantita;
        DbValue evasa, marca;
        const char16_t *rif, *note;
    } richieste[] = {
        {101, giorno(-6), u"M1", u"GREZZO01", 1, 65, Amount(0), DbValue(), u"40>1201+25>1202", u"Urgente"},
        {102, giorno(-5), u"M1", u"RASO200", 1, 80, DbValue(), DbValue(), u"80>1203", u""},
        {103, DbValue(), u"M1", u"TELA150", 2, 70, Amount(0), u""_s, u"70>1204", u"Senza data di richiesta"},
        {104, giorno(-4), u"M1", u"TELA150", 2, 30, Amount(30), u"X"_s, u"30>1204", u"Evasa"},
        {105, giorno(-3), u"M2", u"RASO200", 2, 25, Amount(0), DbValue(), u"", u"Ritiro in giornata"},
        {106, giorno(-2), u"M1", u"GREZZO01", 2, 40, Amount(10), DbValue(), u"40>1201", u""},
    };
    // The destination is the customer's progressive number, 1 or 2, not the code 9101 or 9102 of
    // its name row.
    for (const auto &r : richieste)
        scrivi(u"KQ42_RichiestePrelievo"_s,
               {{u"KQ42_ID"_s, r.id}, {u"KQ42_Entita"_s, 1}, {u"KQ42_DataRichiesta"_s, r.data},
                {u"KQ42_Magazzino"_s, QString::fromUtf16(r.magazzino)}, {u"KQ42_Serie"_s, u"T"_s},
                {u"KQ42_Articolo"_s, QString::fromUtf16(r.articolo)}, {u"KQ42_CodCli"_s, 1001},
                {u"KQ42_CodDestinazione"_s, r.destinazione}, {u"KQ42_QuantRichiesto"_s, Amount(r.quantita)},
                {u"KQ42_QtaEvasa"_s, r.evasa}, {u"KQ42_DataConsegna"_s, giorno(10)}, {u"KQ42_FlEvasa"_s, r.marca},
                {u"KQ42_RifPezze"_s, QString::fromUtf16(r.rif)}, {u"KQ42_Annotazioni"_s, QString::fromUtf16(r.note)}});
    // The first insert error is told in place of the commit's own, since it names the step that
    // went wrong.
    if (!tx.commit())
        return fallito(primo.isEmpty() ? tx.lastError() : primo);
    return true;
}

} // namespace tz::prelievo
