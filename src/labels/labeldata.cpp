#include "labeldata.h"

#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"

#include <algorithm>

#include "core/convert.h"
#include "labels/layoutfile.h"
#include "core/globals.h"
#include "quality/datidispo.h"
#include "quality/norma.h"
#include "quality/rigadifetto.h"

namespace tz::labels {

using namespace Qt::StringLiterals;

bool LabelData::flagSet(const QString &v)
{
    const QString t = v.trimmed();
    if (t.isEmpty())
        return false;
    if (const auto n = regional::parseNumber(t))
        return *n != 0;
    return t.compare(u"false"_s, Qt::CaseInsensitive) != 0;
}

std::optional<QString> DescrizioneDifetto::inLingua(int lingua, bool ripiego, bool *italiano) const
{
    const QString *t = nullptr;
    switch (lingua) {
    case -1:
    case 0: t = &it; break;
    case 1: t = &en; break;
    case 2: t = &fr; break;
    case 3: t = &de; break;
    case 4: t = &es; break;
    default: return std::nullopt;
    }
    const bool suItaliano = t == &it || (ripiego && t->trimmed().isEmpty());
    if (italiano)
        *italiano = suItaliano;
    return suItaliano ? it : *t;
}

bool isRigaMisura(const QString &row)
{
    // The list's own test of its measure words: one list of them.
    return rigaDiMisura(row.left(3).trimmed());
}

double valoreRiga(const QString &text)
{
    return regional::parseNumber(text.trimmed()).value_or(0.0);
}

RigaDifetto leggiRigaDifetto(const QString &row, const QHash<QString, DescrizioneDifetto> *tabella)
{
    RigaDifetto r;
    // Each value where the list writes it (rigadifetto.h): windows shifted
    // by a character or two would take the first characters of the next
    // column, the allowance's digits into the position across ("60" and
    // "12,3456" read as 6012) or the to-metres' first digits into nothing.
    auto colonna = [&row](ColonnaRiga c) { return row.mid(c.inizio, c.larghezza).trimmed(); };
    r.campoCodice = colonna(ColonneRiga::Codice);
    r.da = colonna(ColonneRiga::DaMetri);
    r.a = colonna(ColonneRiga::AMetri);
    r.inizioAltezza = colonna(ColonneRiga::DaOrdito);
    r.fineAltezza = colonna(ColonneRiga::AOrdito);
    r.misura = isRigaMisura(row);
    // The list's own test of a component row: one rule for every reader.
    r.componente = !r.misura && tz::RigaDifetto::leggi(row).tipo() == TipoRiga::Componente;
    // A defect's allowance stands in its own column, after the positions
    // across. A row that ends there, or ends in blanks, has none stored:
    // the last seven characters of the trimmed row would be the position
    // across or the to-metres, printed as the allowance. The office list
    // appends "*****" to a hidden defect's row, after the columns: that
    // mark is no part of the allowance (",5*****" for 2,5). A measure row
    // keeps the end of its value.
    const QString senzaSegno = row.endsWith(u"*****"_s) ? row.chopped(5) : row;
    if (r.misura)
        r.bonifico = senzaSegno.trimmed().right(7);
    else if (senzaSegno.size() > ColonneRiga::Bonifico.inizio)
        r.bonifico = senzaSegno.mid(ColonneRiga::Bonifico.inizio, ColonneRiga::Bonifico.larghezza).trimmed();
    r.tipoMisura = row.left(3).trimmed();
    // The code as the list writes it before its size letter: with the one
    // blank after it an importer leaves, when the defect's code is stored
    // so ("K1 P"), another code than the one without ("K1P") in a table
    // that keeps both.
    const QString scritto = r.campoCodice.left(r.campoCodice.size() - 1);
    r.codice = scritto.trimmed();
    r.conSpazio = !r.codice.isEmpty() && codiceDellaChiave(scritto) != r.codice;
    r.taglia = r.campoCodice.isEmpty() ? QString() : r.campoCodice.right(1);
    r.codiceRicerca = r.codiceScritto();
    // A component mark's head is its code whole: COM (and the number the
    // entry typed after it) carries no size letter to leave out.
    if (r.componente) {
        r.codice = r.campoCodice;
        r.conSpazio = false;
        r.codiceRicerca = r.codice;
        r.taglia.clear();
        return r;
    }
    if (!r.misura) {
        const CodiceSenzaRetro c = codiceSenzaSegnoRetro(r.codice, [tabella](const QString &k) {
            return tabella && voceCodiceDifetto(*tabella, k) != tabella->constEnd();
        });
        r.retro = c.segnato;
        r.codiceRicerca = r.conSpazio ? c.codice + u' ' : c.codice;
        // A component mark on the back: its head behind the back's R, its
        // number still where a defect keeps its end.
        tz::RigaDifetto senzaSegno;
        senzaSegno.codice = c.codice + r.taglia;
        if (c.segnato && senzaSegno.tipo() == TipoRiga::Componente) {
            r.componente = true;
            r.conSpazio = false;
            r.codice = senzaSegno.codice;
            r.codiceRicerca = r.codice;
            r.taglia.clear();
        }
    }
    return r;
}

void LabelData::costruisciLegende()
{
    legenda.clear();
    legenda2.clear();
    for (qsizetype i = 0; i < righeDifetti.size(); ++i) {
        const QString &row = righeDifetti[i];
        if (isRigaMisura(row))
            continue;
        // Back-side defects ("R" or "X" in front of the code) are explained
        // under their own code; a code that itself begins with R or X (RIG)
        // stays whole.
        const QString body = leggiRigaDifetto(row, &tabellaDifetti).retro ? row.mid(1) : row;
        QString code = body.left(3);
        if (code.trimmed().isEmpty()) {
            code = body.mid(1, 3);
            if (code.trimmed().isEmpty())
                continue;
        }
        legenda += code + u" - "_s + descrizioniIt.value(i);
        legenda2 += code + u" - "_s + descrizioniLingua.value(i);
    }
    for (QStringList *l : {&legenda, &legenda2}) {
        std::sort(l->begin(), l->end());
        l->erase(std::unique(l->begin(), l->end()), l->end());
    }
}

} // namespace tz::labels

namespace tz::labels {

bool caricaNormaEtichetta(LabelData &data, const QString &codiceNorma, const QString &connection, QString *errore)
{
    if (errore)
        errore->clear();
    Query q(connectionOrMain(connection));
    if (!selezionaNorma(q, codiceNorma)) {
        data.normaTrovata = false;
        if (errore)
            *errore = q.lastError().isEmpty() ? u"norma non letta"_s : q.lastError();
        return false;
    }
    if (!q.next()) {
        data.normaTrovata = false;
        return false;
    }
    data.normaTrovata = true;
    // The code as the work order stores it, the importer's blank kept: of a
    // norm kept under both spellings, the grade prints in its own notation.
    data.codiceNorma = codiceDellaChiave(codiceNorma);
    auto text = [&q](const QString &col) { return q.indexOf(col) >= 0 ? NullInTesto(q.value(col)) : QString(); };
    for (int i = 1; i <= 13; ++i)
        data.cflag[size_t(i)] = text(u"KQ11_CFLAG%1"_s.arg(i));
    data.flag17 = text(u"KQ11_flag17"_s);
    data.gruppoDifetti = text(u"KQ11_GruppoDif"_s).trimmed();
    return true;
}

bool caricaTabellaDifetti(LabelData &data, const QString &connection)
{
    Query q(connectionOrMain(connection));
    // The rows whose KQ08_COD_DIF_KQ03 is the group followed by a code. A
    // part of the column is plain text on both engines: compared in upper
    // case, the group matches without regard to case as the column does. Two
    // rows whose codes read alike once trimmed ("A MAC", "AMAC"): the first
    // by the stored code wins, on every engine, not as each returns them.
    // A norm without a group (KQ11_GruppoDif Null) puts no characters before
    // the codes: every row is looked at, as it is for a group stored as no
    // characters; bound as the norm read it, Null would match no row, and
    // the labels would print every code without its words.
    const QString group = data.gruppoDifetti;
    const bool senzaGruppo = group.isEmpty();
    if (!q.exec(u"SELECT * FROM KQ08_TABDIFETTI"_s
                    + (senzaGruppo ? QString() : u" WHERE UPPER(SUBSTR(KQ08_COD_DIF_KQ03, 1, ?)) = ?"_s)
                    + u" ORDER BY KQ08_COD_DIF_KQ03, KQ08_DESC_DIF NULLS FIRST"_s,
                senzaGruppo ? Params{} : Params{int(group.size()), group.toUpper()}))
        return false;
    QHash<QString, DescrizioneDifetto> t;
    auto text = [&q](const QString &col) { return q.indexOf(col) >= 0 ? NullInTesto(q.value(col)) : QString(); };
    while (q.next()) {
        DescrizioneDifetto d{text(u"KQ08_DESC_DIF"_s), text(u"KQ08_DD_I"_s), text(u"KQ08_DD_F"_s), text(u"KQ08_T"_s),
                             text(u"KQ08_S"_s)};
        // The code as stored, the importer's blank after it kept: of a code
        // kept under both spellings, each its own description.
        const QString salvato =
            q.indexOf(u"KQ08_COD_DIF_KQ03"_s) >= 0 ? testoComeSalvato(q.value(u"KQ08_COD_DIF_KQ03"_s)) : QString();
        qsizetype testa = 0;
        while (testa < salvato.size() && salvato.at(testa) == u' ')
            ++testa;
        const QString code = chiaveCodiceDifetto(salvato.mid(testa + group.size()));
        if (!t.contains(code))
            t.insert(code, d);
    }
    data.tabellaDifetti = std::move(t);
    return true;
}

std::optional<double> primaLarghezzaPezza(Amount numeroPezza, const QString &connection)
{
    // A width without its metre comes first whatever the engine's own order
    // of Nulls, and of two at one metre the first typed: every workstation
    // scales the map by the same width. An unnumbered piece has no
    // readings of its own: 0 is every unnumbered piece's number.
    if (!haNumeroGlobale(DbValue(numeroPezza)))
        return 0;
    Query q(connectionOrMain(connection));
    // The code as the column compares it, without regard to case, and with
    // the blanks after it dropped, as the defect list reads it.
    if (!q.exec(u"SELECT KQ03_A_METRI FROM KQ03_DIFETTI WHERE KQ03_CODUNI = ? AND UPPER(RTRIM(KQ03_DIFETTO_KQ08)) = ? "
                "ORDER BY KQ03_DA_METRI NULLS FIRST, KQ03_ID"_s,
                {numeroPezza, u"ALT"_s}))
        return std::nullopt;
    if (!q.next())
        return 0.0;
    return NullInValuta(q.value(0)).toDouble();
}

bool caricaContaDifetti(LabelData &data, Amount numeroPezza, const LayoutSection &layout, const QString &connection)
{
    const ContaDifettiStampa s = StampaContaDifetti(numeroPezza, layout.whole(u"ContaDifX"_s),
                                                    regional::numberText(layout.number(u"ContaDifY"_s)), connection);
    if (!s.letta)
        return false;
    ContaDifettiEtichetta c;
    c.font = s.font;
    c.puntiFont = s.puntiFont;
    for (const VoceContaDifetti &v : s.voci)
        c.voci.append({v.testo, v.x, v.y});
    data.contaDifetti = c;
    return true;
}

bool caricaSceltaNorma(LabelData &data, const QString &connection)
{
    bool illeggibile = false;
    data.sceltaNorma = ValoreNorma(data.campo(17), data.codiceNorma, connection, &illeggibile);
    return !illeggibile;
}

QString messaggioLayoutAssente(int etNum)
{
    return u"Layout %1 assente in QzMagaEtic.ini"_s.arg(layoutSectionName(etNum));
}

QString messaggioSoloMappa(int etNum)
{
    return u"Il layout %1 di QzMagaEtic.ini è una mappa dei difetti (Mappa=MAPPA), che qui non si stampa: "
           "nessuna etichetta stampata"_s.arg(layoutSectionName(etNum));
}

QString messaggioNormaAssente()
{
    return u"Si è verificato un errore: norma inesistente o non specificata"_s;
}

} // namespace tz::labels
