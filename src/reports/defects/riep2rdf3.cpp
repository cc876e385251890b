#include "riep2rdf3.h"

#include "campisezione.h"
#include "riep2comune.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"
#include "quality/testi.h"
#include "reports/lists/cornice.h"

#include <optional>
#include <stdexcept>

namespace tz::reports::defects {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

QString puntiDifettoRdf3(const DbValue &daMetri, const DbValue &aMetri, const QString &dimensione)
{
    if (NullInValuta(daMetri) != NullInValuta(aMetri))
        return u"4"_s;
    if (dimensione == u"P")
        return u"1"_s;
    if (dimensione == u"M")
        return u"2"_s;
    if (dimensione == u"G")
        return u"3"_s;
    if (dimensione == u"+")
        return u"4"_s;
    return {};
}

namespace {

// The piece's points as stored (a text column): none when the piece holds
// no number there, never 0 points.
std::optional<Amount> puntiDellaPezza(const DbValue &punti)
{
    if (punti.isNull())
        return std::nullopt;
    if (punti.isText() && !regional::readsAsNumber(punti.text()))
        return std::nullopt;
    return NullInValuta(punti);
}

} // namespace

QString puntiPerMetroQuadro(const DbValue &punti, const DbValue &metri, const DbValue &altezza)
{
    const Amount m = NullInValuta(metri);
    const Amount a = NullInValuta(altezza);
    const std::optional<Amount> p = puntiDellaPezza(punti);
    if (!p || m <= Amount(0) || a <= Amount(0))
        return u"--"_s;
    // points x 10000 / (metres x width), on the raw four-decimal values.
    const auto r = rapportoIntero(__int128(p->raw()) * 10000 * Amount::Scale, __int128(m.raw()) * a.raw());
    return r ? QString::number(*r) : u"--"_s;
}

QString puntiPerMetroLineare(const DbValue &punti, const DbValue &metri)
{
    const std::optional<Amount> p = puntiDellaPezza(punti);
    if (!p)
        return u"--"_s;
    const auto r = rapportoIntero(__int128(p->raw()) * 100, NullInValuta(metri).raw());
    return r ? QString::number(*r) : u"--"_s;
}

ActRdf3::ActRdf3()
{
    caption = u"Mappatura Difetti"_s;
    page.bottomMargin = 500; // the page footer inside the frame
    const FontSpec normale{u"Arial"_s, 9};
    const FontSpec grassetto{u"Arial"_s, 9, true};
    auto etichetta = [&](Section &s, const char *nome, const TwRect &r, const QString &testo) -> Label & {
        Label &l = s.addLabel(QString::fromLatin1(nome), r, testo);
        l.font = grassetto;
        return l;
    };
    auto campo = [&](Section &s, const char *nome, const TwRect &r, const char *colonna,
                     const QString &formato = {}) -> Field & {
        Field &f = s.addField(QString::fromLatin1(nome), r, QString::fromLatin1(colonna), formato);
        f.font = normale;
        return f;
    };

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1260);
    Label &titolo = ph.addLabel(u"Field5"_s, {1000, 600, 9900, 400}, u"Mappatura Difetti"_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    titolo.align = Align::Center;
    ph.addLine(u"Line2"_s, 1000, 1100, 10900, 1100);
    Label &lingua = ph.addLabel(u"lblLingua"_s, {1000, 600, 400, 240}, u"1"_s);
    lingua.visible = false;
    impostaCornice(ph, VarianteCornice::ConCodice);

    Section &dispo = addGroupHeader(u"GrpDispoHeader"_s, u"KQ01_COD_NUMERO_KQ02"_s, 1980);
    dispo.newPageBefore = true;
    etichetta(dispo, "Field58", {1000, 100, 1300, 255}, u"Cliente"_s);
    campo(dispo, "KQ01_coddes", {2300, 100, 5500, 255}, "KQ01_CODDES");
    etichetta(dispo, "Field4", {1000, 450, 1300, 255}, u"Disposizione"_s);
    campo(dispo, "KQ01_COD_NUMERO_KQ02", {2300, 400, 2500, 400}, "KQ01_COD_NUMERO_KQ02").font =
        FontSpec{u"Arial"_s, 14, true};
    etichetta(dispo, "Field60", {1000, 900, 1300, 255}, u"Articolo"_s);
    campo(dispo, "KQ01_ARTICOLO", {2300, 900, 2200, 255}, "KQ01_ARTICOLO");
    etichetta(dispo, "Field62", {4600, 900, 1000, 255}, u"Disegno"_s);
    campo(dispo, "Field63", {5600, 900, 1800, 255}, "KQ01_DISEGNO");
    etichetta(dispo, "Field64", {7500, 900, 1000, 255}, u"Variante"_s);
    campo(dispo, "KQ01_COLORE", {8500, 900, 2300, 255}, "KQ01_COLORE");
    etichetta(dispo, "Field66", {1000, 1300, 1300, 255}, u"Metri:"_s);
    campo(dispo, "MTRIL", {2300, 1300, 1500, 255}, "").align = Align::Right;
    dispo.addLine(u"Line3"_s, 1000, 1800, 10900, 1800);
    // The gross metres of every piece of the work order, with no other
    // condition: also pieces without defects or of another grade. A read
    // that fails stops the run: 0,00 would pass for the work order's length.
    // The pieces under the code as stored or with the one blank after it an
    // importer leaves (the trimmed code alone missed every piece of a work
    // order stored with the blank); of a work order kept under both
    // spellings, each a work order of its own, the pieces of its own
    // spelling alone.
    dispo.onFormat = [this] {
        const QString codice = text(u"KQ01_COD_NUMERO_KQ02"_s);
        const std::optional<DbValue> metri = RitornoChecked(
            u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo(),
            parametriPezzeDellaDispo(codice), dataControl.connectionString);
        if (!metri)
            throw std::runtime_error("lettura dei metri della disposizione non riuscita");
        // No piece of it measured: no metres, not 0,00.
        setText(u"MTRIL"_s, metri->isNull() ? QString() : formatValue(DbValue(NullInValuta(*metri)), u"##,##0.00"_s));
    };

    Section &gruppo = addGroupHeader(u"GroupHeader1"_s, u"KQ02_COMMENTO"_s, 585);
    etichetta(gruppo, "Field113", {1000, 150, 1000, 255}, u"Gruppo:"_s);
    Label &descr = gruppo.addLabel(u"lblCodDescr"_s, {2000, 150, 8900, 255}, QString());
    descr.font = grassetto;
    campo(gruppo, "KQ02_COMMENTO", {2000, 150, 3000, 255}, "KQ02_COMMENTO").visible = false;
    // A comment whose description cannot be read stops the run: its group
    // would print under the bare code, or under nothing.
    gruppo.onFormat = [this] {
        const int lingua = NullInIntero(DbValue(text(u"lblLingua"_s))) - 1;
        QString errore;
        const std::optional<QString> descrizione =
            DescrizioneCommentoLetta(text(u"KQ02_COMMENTO"_s), lingua, dataControl.connectionString, &errore);
        if (!descrizione)
            throw std::runtime_error(("lettura della descrizione del commento non riuscita: " + errore).toStdString());
        setText(u"lblCodDescr"_s, *descrizione);
    };

    Section &pezza = aggiungiGruppoPezza(*this, u"GroupHeaderPEZZA"_s, 840);
    etichetta(pezza, "Field48", {1000, 60, 800, 255}, u"Pezza"_s);
    campo(pezza, "KQ02_NUM_PEZZA", {1800, 60, 1500, 255}, "KQ02_NUM_PEZZA");
    etichetta(pezza, "Field117", {3400, 60, 800, 255}, u"Punti:"_s);
    campo(pezza, "punti", {4200, 60, 800, 255}, "KQ02_LAVOR");
    Field &bc = campo(pezza, "bc", {5500, 0, 5400, 420}, "");
    bc.font = FontSpec{u"3 of 9 Barcode"_s, 18};
    campo(pezza, "KQ02_COD_PROG", {1800, 480, 1500, 255}, "KQ02_COD_PROG");
    etichetta(pezza, "Field79", {3400, 480, 1200, 255}, u"Mt.rilevati"_s);
    campo(pezza, "MTRILE", {4600, 480, 1100, 255}, "KQ02_MT_LORDI", u"#,##0.00"_s).align = Align::Right;
    etichetta(pezza, "Field114", {6000, 480, 800, 255}, u"PT\\MQ"_s);
    campo(pezza, "ptmq", {6800, 480, 700, 255}, "").align = Align::Right;
    etichetta(pezza, "Field115", {7800, 480, 800, 255}, u"PT\\ML"_s);
    campo(pezza, "PTML", {8600, 480, 700, 255}, "").align = Align::Right;
    campo(pezza, "ALTP", {9500, 480, 700, 255}, "KQ02_ALTEZZA_P").visible = false;
    impostaNumeroPezzaDoppio(u"KQ02_NUM_PEZZA"_s, u"KQ02_COD_PROG"_s);
    onReportStart = [this] { m_descrizioni.clear(); };
    pezza.onBeforePrint = [this] {
        setText(u"bc"_s, testoBarcodePezza(text(u"KQ02_NUM_PEZZA"_s)));
        const DbValue punti = value(u"KQ02_LAVOR"_s);
        const DbValue metri = value(u"KQ02_MT_LORDI"_s);
        setText(u"ptmq"_s, puntiPerMetroQuadro(punti, metri, value(u"KQ02_ALTEZZA_P"_s)));
        setText(u"PTML"_s, puntiPerMetroLineare(punti, metri));
    };

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 285);
    campo(det, "pt", {1300, 0, 500, 255}, "").align = Align::Right;
    campo(det, "Field3", {2000, 0, 1200, 255}, "KQ03_DIFETTO_KQ08");
    campo(det, "DescDifetto", {3300, 0, 4500, 255}, "DescDifetto");
    campo(det, "dametri", {8000, 0, 1200, 255}, "KQ03_DA_METRI", u"#,##0.00"_s).align = Align::Right;
    campo(det, "dime", {9300, 0, 300, 255}, "KQ03_DIMENSIONE").visible = false;
    campo(det, "Field104", {9600, 0, 300, 255}, "KQ03_GRPDIF").visible = false;
    campo(det, "ametri", {9900, 0, 900, 255}, "KQ03_A_METRI", u"#,##0.00"_s).visible = false;
    det.onBeforePrint = [this] {
        if (text(u"lblLingua"_s) == u"1") {
            // One look-up per code and run: the same description for every
            // defect of that code. A code missing from the table prints no
            // description; a read that fails stops the run rather than
            // print its defects as if their code had none. The table's key
            // as it may be stored, with the blank an importer leaves after it;
            // of a code kept under both spellings, each a code of its own,
            // the one the defect names (its blank kept in the key).
            const QString proprio = codiceDellaChiave(testoComeSalvato(value(u"KQ03_DIFETTO_KQ08"_s)));
            const QString nudo = proprio.trimmed();
            const QString codice =
                trimBlanks(text(u"Field104"_s)) + nudo.right(3) + (proprio != nudo ? u" "_s : QString());
            auto it = m_descrizioni.constFind(codice);
            if (it == m_descrizioni.constEnd()) {
                const std::optional<DbValue> letta = RitornoChecked(
                    u"SELECT MIN(KQ08_DESC_DIF) AS Ritorno FROM KQ08_TABDIFETTI WHERE KQ08_COD_DIF_KQ03 IN (?, ?) AND "_s
                        + senzaAltraGrafia(u"KQ08_TABDIFETTI"_s, u"KQ08_COD_DIF_KQ03"_s,
                                           u"KQ08_TABDIFETTI.KQ08_COD_DIF_KQ03"_s, u"?"_s),
                    codiceComeSalvato(codice) + Params{DbValue(codice)}, dataControl.connectionString);
                if (!letta)
                    throw std::runtime_error("lettura della descrizione del difetto non riuscita");
                it = m_descrizioni.insert(codice, NullInTesto(*letta));
            }
            setText(u"DescDifetto"_s, it.value());
        }
        setText(u"pt"_s, puntiDifettoRdf3(value(u"KQ03_DA_METRI"_s), value(u"KQ03_A_METRI"_s), text(u"dime"_s)));
    };

    addSection(SectionKind::GroupFooter, u"GroupFooterPEZZA"_s, 195);
    Section &f1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 360);
    f1.addLine(u"Line4"_s, 1000, 180, 10900, 180);
    addSection(SectionKind::GroupFooter, u"GrpDispoFooter"_s, 135);
    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 690);
    aggiungiPiePaginaElenco(pf, 1000, 10900);
}

} // namespace tz::reports::defects
