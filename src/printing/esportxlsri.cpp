// XLSRI: the summary of the selected pieces as a ";" text file, one line per
// order, article, grade, comment and outgoing delivery note, with the
// ordered, inspected and shipped quantities.
#include "esportazioni.h"

#include "esportcomune.h"

#include "core/convert.h"
#include "core/dialoghicomuni.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/records/records.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/db/sqlnumeri.h"
#include "quality/testi.h"
#include "shipping/ddt/ddt.h"

namespace tz::stampe {

using namespace Qt::StringLiterals;

namespace xlsri {

const QStringList kIntestazione = {
    u"Dispo"_s,     u"Data"_s,      u"Fornitore"_s, u"Bolla Forn."_s, u"Art1"_s,        u"Dis1"_s,
    u"Var1"_s,      u"Art2"_s,      u"Dis2"_s,      u"Var2"_s,        u"Pz.D."_s,       u"Mg.Disp."_s,
    u"Pz.Ver."_s,   u"Mt.Ver.T."_s, u"Mt.Bon.T."_s, u"Mt.Net.N."_s,   u"% D T"_s,       u"Pz.Sp"_s,
    u"Mt.Sped"_s,   u"Nr.Bolla"_s,  u"Data Bolla"_s, u"Destinazione"_s, u"Gruppo"_s,
};

// The five values that make an order group, as columns.
const QStringList kChiaviOrdine = {u"KQ01_DISPOCLI"_s, u"KQ01_DESTINA"_s, u"KQ01_ARTICOLO"_s, u"KQ01_DISEGNO"_s,
                                   u"KQ01_COLORE"_s};

records::Campo testo(const QString &nome)
{
    records::Campo c;
    c.nome = nome;
    return c;
}

records::Campo numero(const QString &nome, int decimali)
{
    records::Campo c;
    c.nome = nome;
    c.tipo = records::Tipo::Importo;
    c.forma = records::Forma::Migliaia;
    c.decimali = decimali;
    return c;
}

records::Campo data(const QString &nome)
{
    records::Campo c;
    c.nome = nome;
    c.tipo = records::Tipo::Data;
    c.formatoData = u"dd/MM/yyyy"_s;
    return c;
}

records::Formato formatoRiga()
{
    records::Formato f;
    f.nome = u"riga"_s;
    f.separatore = u';';
    // Values are written as they stand: a ";" inside one becomes a blank,
    // reported, rather than shifting the line's columns.
    f.sostituisci = true;
    f.campi = {testo(u"Dispo"_s),       testo(u"Data"_s),         testo(u"Fornitore"_s),  testo(u"Bolla Forn."_s),
               testo(u"Art1"_s),        testo(u"Dis1"_s),         testo(u"Var1"_s),       testo(u"Art2"_s),
               testo(u"Dis2"_s),        testo(u"Var2"_s),         numero(u"Pz.D."_s, 0),  numero(u"Mg.Disp."_s, 2),
               numero(u"Pz.Ver."_s, 0), numero(u"Mt.Ver.T."_s, 2), numero(u"Mt.Bon.T."_s, 2),
               numero(u"Mt.Net.N."_s, 2), testo(u"% D T"_s),      numero(u"Pz.Sp"_s, 0),  numero(u"Mt.Sped"_s, 2),
               testo(u"Nr.Bolla"_s),    data(u"Data Bolla"_s),    testo(u"Destinazione"_s), testo(u"Gruppo"_s),
               testo(u"Scelta"_s)};
    return f;
}

// A stored value as the line writes it: a text as it stands, anything else
// by the regional settings; Null stays Null.
DbValue comeTesto(const DbValue &v)
{
    if (v.isNull() || v.isText())
        return v;
    if (v.type() == DbValue::Type::DateTime)
        return regional::dateTimeText(v.dateTime());
    return NullInTesto(v);
}

// The value compared with a group's: a missing one counts as empty text
// (the queries compare it through COALESCE, as the empty text binds as Null).
QString chiave(const DbValue &v)
{
    if (v.isNull())
        return {};
    return testoComeSalvato(v);
}

bool esporta(SelezioneStampa &sel, const ImpostazioniStampe &imp)
{
    const QString conn = mainConnection();
    const Dialect d = Database::dialect(conn);
    const QString titolo = u"Riepilogo XLS"_s;
    auto avvisa = [&](const QString &testo) {
        msgBox(testo, Buttons::Ok, Icon::Warning, titolo);
        return false;
    };

    // Selection: A the dates and customers, B the work orders, C the pieces.
    QString errore = esport::filtri(sel, imp, d, true, true);
    if (!errore.isEmpty())
        return avvisa(errore);
    const auto daProd = dataCampo(sel, 11, u"Da Data prod."_s, &errore);
    const auto aProd = daProd ? dataCampo(sel, 12, u"A Data prod."_s, &errore) : std::nullopt;
    if (!aProd)
        return avvisa(errore);
    const Frammento parteA = Frammento(u" AND "_s) + rangeClienti(sel, d) + sel.filtri.FiltroDate;
    const Frammento parteB = sel.filtri.FiltroDispo + eTraDate(u"KQ01_DATA"_s, *daProd, *aProd);
    const Frammento parteC = sel.filtri.FiltroPezze;
    // The piece's work order, whichever of the two keeps the blank an
    // importer leaves after the code; of one kept under both spellings, the
    // one the piece's code names exactly: the piece is summed once, on its
    // own work order's line.
    const QString pezzeSchede = u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                                + inCodiceComeSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" AND "_s
                                + senzaAltraGrafia(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s,
                                                   u"KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);

    const QString gruppo =
        u"KQ01_DISPOCLI, KQ01_DATA, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_DESTINA, KQ01_BOLLAN, "
        "KQ01_CLI_ARTIC, KQ01_COLOCLI, KQ01_DISCLI, KQ02_SCELTA, KQ02_COMMENTO, KQ16_DESTINAZIONE, KQ16_NUMERO, "
        "KQ16_DATA, KQ37_RAGSOC"_s;
    // The order of the keys, missing values first as the old server gave
    // them; the other grouped columns after them, so that equal keys come
    // in one order on every database.
    QStringList ordine;
    for (const QString &c : {u"KQ01_DISPOCLI"_s, u"KQ01_ARTICOLO"_s, u"KQ01_DISEGNO"_s, u"KQ01_COLORE"_s,
                             u"KQ01_DESTINA"_s, u"KQ02_SCELTA"_s, u"KQ02_COMMENTO"_s, u"KQ01_DATA"_s,
                             u"KQ01_BOLLAN"_s, u"KQ01_CLI_ARTIC"_s, u"KQ01_COLOCLI"_s, u"KQ01_DISCLI"_s,
                             u"KQ16_DESTINAZIONE"_s, u"KQ16_NUMERO"_s, u"KQ16_DATA"_s, u"KQ37_RAGSOC"_s})
        ordine << c + u" NULLS FIRST"_s;
    const Frammento principale =
        Frammento(u"SELECT "_s + gruppo
                  + u", COUNT(KQ02_NUM_PEZZA) AS NPezze, SUM(KQ02_BONIFICO) AS BONIFICO, SUM(KQ02_MT_LORDI) AS METRI"_s
                  + pezzeSchede
                  + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"_s
                  // The note's head by value: a head kept as "050" is note 50's.
                  + giunteTestaDellaBolla(d) + u" LEFT JOIN KQ37_DESTINAZIONI ON KQ37_CODICE = "_s
                  + testoComeNumero(d, u"KQ16_DESTINAZIONE"_s) + u" WHERE 1 = 1"_s)
        + parteA + parteB + parteC + u" GROUP BY "_s + gruppo + u" ORDER BY "_s + ordine.join(u", "_s);

    // The totals of a line find the rows its group holds: Null as empty,
    // and case-blind as the grouping is, which the COALESCE alone would lose.
    QString chiaviUguali;
    for (const QString &c : kChiaviOrdine)
        chiaviUguali += u" AND LOWER(COALESCE(%1, '')) = LOWER(COALESCE(?, ''))"_s.arg(c);
    const Frammento ordinato = Frammento(u"SELECT SUM(KQ01_PEZZETOT) AS PEZZE, SUM(KQ01_MT_CARICO) AS METRI "
                                         "FROM KQ01_SCHEDE WHERE 1 = 1"_s)
        + parteA + parteB + chiaviUguali;
    // The pieces without a grade are a line of their own, as the grouping
    // keeps them: their totals are theirs, not none.
    const Frammento inLista = Frammento(u"SELECT COUNT(KQ02_NUM_PEZZA) AS PEZZE, SUM(KQ02_MT_LORDI) AS METRI"_s
                                        + pezzeSchede + u" WHERE 1 = 1"_s)
        + parteA + parteB + parteC + chiaviUguali
        + u" AND LOWER(COALESCE(KQ02_COMMENTO, '')) = LOWER(COALESCE(?, ''))"
          " AND COALESCE(KQ02_SCELTA, -1.0) = COALESCE(?, -1.0) AND COALESCE(KQ02_NUM_PACKL_KQ04, 0) > 0"_s;

    // The rows of the main query are read before the dialog, so that a
    // selection that cannot be read is told before a file is asked for,
    // and read again once the file is chosen, with the totals of each
    // line: what another workstation records while the dialog is open
    // reaches the rows and their totals alike, never the one without the
    // other. A failing read writes nothing.
    struct Grezza {
        QList<DbValue> v;
    };
    QList<Grezza> grezze;
    const auto leggiRighe = [&] {
        grezze.clear();
        Clessidra clessidra;
        Query q(conn);
        if (!q.exec(principale.sql, principale.params)) {
            erroreDb(u"Lettura dei dati da esportare non riuscita."_s, q.lastError());
            return false;
        }
        while (q.next()) {
            Grezza g;
            for (int i = 0; i < 19; ++i)
                g.v << q.value(i);
            grezze << g;
        }
        return true;
    };
    if (!leggiRighe())
        return false;

    const QString scelto = PromptService::current().saveFile(
        u"Salva con nome"_s, propostaFile(u"DatiMensili.csv"_s),
        u"File excel (*.xls)|*.xls|File con Separatore di colonna (*.csv)|*.csv|Tutti i file (*.*)|*.*"_s);
    if (scelto.isEmpty())
        return false;
    if (!leggiRighe())
        return false;

    QList<records::Valori> righe;
    {
        Clessidra clessidra;
        // The two sums as read: Null where no row holds a value.
        auto totali = [&](const Frammento &f, const Params &extra) -> std::optional<std::pair<DbValue, DbValue>> {
            Query t(conn);
            if (!t.exec(f.sql, f.params + extra)) {
                errore = t.lastError();
                return std::nullopt;
            }
            if (!t.next())
                return std::pair<DbValue, DbValue>{};
            return std::pair{t.value(0), t.value(1)};
        };
        // Columns of the query: 0 DISPOCLI, 1 DATA, 2 ARTICOLO, 3 DISEGNO,
        // 4 COLORE, 5 DESTINA, 6 BOLLAN, 7 CLI_ARTIC, 8 COLOCLI, 9 DISCLI,
        // 10 SCELTA, 11 COMMENTO, 12 KQ16_DESTINAZIONE, 13 KQ16_NUMERO,
        // 14 KQ16_DATA, 15 KQ37_RAGSOC, 16 NPezze, 17 BONIFICO, 18 METRI.
        QList<DbValue> tenute(5, DbValue(QString()));
        for (const Grezza &g : std::as_const(grezze)) {
            const QList<DbValue> chiaviRiga = {g.v[0], g.v[5], g.v[2], g.v[3], g.v[4]};
            // Compared without regard to case, as the grouping and the
            // order's totals take them: an article written in two cases by
            // two work orders of one order is one group, whose ordered
            // pieces are written once.
            bool inizia = false;
            for (int i = 0; i < 5; ++i)
                if (!chiaviRiga[i].isNull() && !tenute[i].isNull()
                    && chiave(chiaviRiga[i]).compare(chiave(tenute[i]), Qt::CaseInsensitive) != 0)
                    inizia = true;
            tenute = chiaviRiga;
            Params uguali;
            for (const DbValue &v : chiaviRiga)
                uguali << DbValue(chiave(v));
            records::Valori r;
            r[u"Dispo"_s] = comeTesto(g.v[0]);
            r[u"Data"_s] = comeTesto(g.v[1]);
            r[u"Fornitore"_s] = comeTesto(g.v[5]);
            r[u"Bolla Forn."_s] = comeTesto(g.v[6]);
            r[u"Art1"_s] = comeTesto(g.v[2]);
            r[u"Dis1"_s] = comeTesto(g.v[3]);
            r[u"Var1"_s] = comeTesto(g.v[4]);
            r[u"Art2"_s] = comeTesto(g.v[7]);
            r[u"Dis2"_s] = comeTesto(g.v[9]);
            r[u"Var2"_s] = comeTesto(g.v[8]);
            if (inizia) {
                const auto o = totali(ordinato, uguali);
                if (!o)
                    break;
                // A total none of the group's work orders holds (pieces or
                // metres ordered never recorded) is none, not 0 ordered.
                if (!o->first.isNull())
                    r[u"Pz.D."_s] = NullInValuta(o->first);
                if (!o->second.isNull())
                    r[u"Mg.Disp."_s] = NullInValuta(o->second);
            }
            const auto sp = totali(inLista, uguali + Params{DbValue(chiave(g.v[11])), g.v[10]});
            if (!sp)
                break;
            const Amount npezze = NullInValuta(g.v[16]);
            const Amount bonifico = NullInValuta(g.v[17]);
            const Amount metri = NullInValuta(g.v[18]);
            const Amount spedite = NullInValuta(sp->first);
            r[u"Pz.Ver."_s] = npezze - spedite;
            // A line none of whose pieces holds its allowance has none: it,
            // the net metres and the rate stay empty rather than 0,00
            // allowed and the whole length as net.
            const bool conBonifico = !g.v[17].isNull();
            if (conBonifico)
                r[u"Mt.Bon.T."_s] = bonifico;
            // A line none of whose pieces holds its gross metres has no
            // inspected metres: they, the net metres and the rate stay
            // empty rather than 0,00 measured and the allowance as a
            // negative net.
            if (!g.v[18].isNull())
                r[u"Mt.Ver.T."_s] = metri;
            if (!g.v[18].isNull() && conBonifico) {
                r[u"Mt.Net.N."_s] = metri - bonifico;
                // No metres, no percentage: the field stays empty.
                if (const auto pct = quozienteArrotondato(bonifico * Amount(100), metri, 1))
                    r[u"% D T"_s] = regional::formatFixed(*pct, 1, false);
            }
            r[u"Pz.Sp"_s] = spedite;
            // No piece on a list: 0,00 shipped. Pieces on lists none of
            // which holds its gross metres: no shipped metres at all.
            if (spedite == Amount(0) || !sp->second.isNull())
                r[u"Mt.Sped"_s] = NullInValuta(sp->second);
            r[u"Nr.Bolla"_s] = comeTesto(g.v[13]);
            if (!g.v[14].isNull())
                r[u"Data Bolla"_s] = DbValue(NullInData(g.v[14]).date());
            r[u"Destinazione"_s] = comeTesto(g.v[15]);
            // A comment that cannot be spelled out would leave the group empty.
            QString errCommento;
            const std::optional<QString> gruppo = DescrizioneCommentoLetta(chiave(g.v[11]), 0, conn, &errCommento);
            if (!gruppo) {
                erroreDb(u"Lettura dei commenti da esportare non riuscita."_s, errCommento);
                return false;
            }
            r[u"Gruppo"_s] = *gruppo;
            r[u"Scelta"_s] = comeTesto(g.v[10]);
            righe << r;
        }
    }
    if (!errore.isEmpty()) {
        erroreDb(u"Lettura dei totali da esportare non riuscita."_s, errore);
        return false;
    }

    records::FileRecord file(scelto);
    const records::Formato riga = formatoRiga();
    file.aggiungi(esport::formatoIntestazione(kIntestazione), {});
    // A refused line is listed among the anomalies, and then nothing is written.
    for (int i = 0; i < righe.size(); ++i)
        file.aggiungi(riga, righe.at(i), u"riga %1"_s.arg(i + 2));
    if (!file.salva()) {
        msgBox(u"Esportazione non eseguita: nessun file scritto.\r\n"_s + file.errore(), Buttons::Ok, Icon::Critical,
               titolo);
        return false;
    }
    if (!file.sostituzioni().isEmpty())
        msgBox(u"Valori scritti con un carattere sostituito:\r\n"_s + file.sostituzioni().join(u"\r\n"_s), Buttons::Ok,
               Icon::Warning, titolo);
    // The closing notice is a plain one, under the program's own title.
    msgBox(u"Esportazione completata"_s);
    return true;
}

} // namespace xlsri

bool cmdXLS_Click(SelezioneStampa &sel, const ImpostazioniStampe &imp)
{
    return xlsri::esporta(sel, imp);
}

} // namespace tz::stampe
