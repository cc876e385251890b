#include "riep1_dife2.h"
#include "campisezione.h"

#include "core/convert.h"
#include "core/dizionario.h"
#include "core/formattazione.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "quality/clinorm.h"
#include "quality/scelta.h"
#include "quality/testi.h"
#include "reports/lists/cornice.h"

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// Captions translated for every work order, from their designed text.
const QStringList dife2Tradotte = {u"Field58"_s, u"Field87"_s, u"Field4"_s,  u"Field88"_s,  u"Field60"_s,
                                   u"Field62"_s, u"Field64"_s, u"Field66"_s, u"Field68"_s,  u"Field89"_s,
                                   u"Field92"_s, u"Field101"_s, u"Field30"_s, u"Field53"_s, u"Field54"_s,
                                   u"Field56"_s, u"Field102"_s, u"Field103"_s, u"Field115"_s};
// Captions of metre totals that yards rename.
const QStringList dife2CaptionYarde = {u"Field66"_s, u"Field68"_s, u"Field92"_s, u"Field89"_s, u"Field108"_s};
const QStringList dife2TotaliYarde = {u"KQ01_MT_CARICO"_s, u"MTRIL"_s, u"TotaleBonificoDispo"_s, u"MTSCART"_s,
                                      u"MTCOMM"_s};

QString dife2Metri(Amount a) { return formatValue(DbValue(a), u"##,##0.00"_s); }

} // namespace

Section &aggiungiRigaPezza(Report &r)
{
    const FontSpec normale{u"Arial"_s, 9};
    Section &pz = aggiungiGruppoPezza(r, u"GroupHeaderPEZZA"_s, 280);
    auto campo = [&](const QString &nome, Tw x, Tw w, const QString &colonna, const QString &formato = {}) -> Field & {
        Field &f = pz.addField(nome, {x, 20, w, 230}, colonna, formato);
        f.font = normale;
        return f;
    };
    campo(u"DipoNum"_s, 900, 900, u"KQ01_COD_NUMERO_KQ02"_s);
    campo(u"Field70"_s, 1800, 120, {}).setText(u"-"_s);
    campo(u"KQ02_COD_PROG"_s, 1950, 400, u"KQ02_COD_PROG"_s);
    campo(u"KQ02_MT_LORDI"_s, 2400, 1000, u"KQ02_MT_LORDI"_s, u"#,##0.00"_s).align = Align::Right;
    campo(u"KQ02_PESO_NETTO"_s, 3500, 900, u"KQ02_PESO_NETTO"_s, u"#,##0.0"_s).align = Align::Right;
    campo(u"KQ02_ALTEZZA_P"_s, 4600, 600, u"KQ02_ALTEZZA_P"_s).align = Align::Right;
    campo(u"Field75"_s, 5220, 120, {}).setText(u"/"_s);
    campo(u"Field76"_s, 5360, 600, u"KQ02_alttotril"_s);
    campo(u"KQ02_SCELTA"_s, 6200, 700, u"KQ02_SCELTA"_s);
    campo(u"lblCodDescr"_s, 7000, 4000, {});
    campo(u"TotaleBonificoPezza"_s, 9000, 600, {}, u"#,##0.0"_s).visible = false;
    Field &netti = campo(u"MetriNetti"_s, 9700, 600, {});
    netti.visible = false;
    netti.setText(u"Mt. Netti:"_s);
    campo(u"KQ02_COMMENTO"_s, 10300, 300, u"KQ02_COMMENTO"_s).visible = false;
    campo(u"KQ02_BAGNO"_s, 10650, 300, u"KQ02_BAGNO"_s).visible = false;
    pz.addLine(u"Line5"_s, 900, 265, 11000, 265);
    return pz;
}

ActDife2::ActDife2(Profilo profilo) : m_profilo(profilo)
{
    caption = u"Riepilogo Pezze Commenti"_s;
    page.bottomMargin = 500;
    const bool p = profilo == Profilo::Progressivo;
    const FontSpec normale{u"Arial"_s, 9};
    const FontSpec grassetto{u"Arial"_s, 9, true};

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1300);
    Field &titolo = ph.addField(u"Field5"_s, {800, 650, 10300, 400});
    titolo.setText(u"Stampa Riepilogo Pezze"_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    titolo.align = Align::Center;
    ph.addLine(u"Line2"_s, 800, 1150, 11100, 1150);
    ph.addLabel(u"lblLingua"_s, {10500, 100, 400, 200}, u"1"_s).visible = false;
    impostaCornice(ph, VarianteCornice::ConCodice);

    // Work-order block, row by row.
    Section &gh = addGroupHeader(u"GrpDispoHeader"_s, u"KQ01_COD_NUMERO_KQ02"_s, p ? 2900 : 2640);
    Tw y = 80;
    auto didascalia = [&](const QString &nome, Tw x, Tw w, const QString &testo) {
        Field &f = gh.addField(nome, {x, y, w, 230});
        f.setText(testo);
        f.font = grassetto;
    };
    auto valore = [&](const QString &nome, Tw x, Tw w, const QString &colonna, const QString &formato = {}) -> Field & {
        Field &f = gh.addField(nome, {x, y, w, 230}, colonna, formato);
        f.font = normale;
        return f;
    };
    didascalia(u"Field58"_s, 900, 1900, u"Cliente"_s);
    valore(u"KQ01_CODDES"_s, 2900, 7000, u"KQ01_CODDES"_s);
    y += 260;
    didascalia(u"Field87"_s, 900, 1900, u"Ordine"_s);
    valore(u"KQ01_ORDINE"_s, 2900, 3000, u"KQ01_ORDINE"_s);
    y += 260;
    didascalia(u"Field4"_s, 900, 1900, u"Disposizione"_s);
    valore(u"KQ01_COD_NUMERO_KQ02"_s, 2900, 1500, u"KQ01_COD_NUMERO_KQ02"_s);
    didascalia(u"Field88"_s, 4500, 500, u"del"_s);
    valore(u"KQ01_DATA"_s, 5100, 1400, u"KQ01_DATA"_s, u"dd/mm/yyyy"_s);
    y += 260;
    didascalia(u"Field60"_s, 900, 1900, u"Articolo"_s);
    valore(u"KQ01_ARTICOLO"_s, 2900, 2200, u"KQ01_ARTICOLO"_s);
    didascalia(u"Field62"_s, 5200, 900, u"Disegno"_s);
    valore(u"Field63"_s, 6200, 1700, u"KQ01_DISEGNO"_s);
    didascalia(u"Field64"_s, 8000, 900, u"Variante"_s);
    valore(u"KQ01_COLORE"_s, 9000, 1900, u"KQ01_COLORE"_s);
    y += 260;
    if (p) {
        didascalia(u"Field115"_s, 900, 1900, u"Art.Cli."_s);
        valore(u"Field116"_s, 2900, 3000, u"KQ01_CLI_ARTIC"_s);
        valore(u"lblyds"_s, 6000, 300, u"KQ01_FLAG2"_s).visible = false;
        valore(u"lblcli"_s, 6400, 300, u"KQ01_CLIENTE"_s).visible = false;
        y += 260;
    }
    didascalia(u"Field66"_s, 900, 1900, u"Mt.Totali Dichiarati"_s);
    valore(u"KQ01_MT_CARICO"_s, 2900, 1100, u"KQ01_MT_CARICO"_s, u"#,##0.0"_s).align = Align::Right;
    didascalia(u"Field68"_s, 4100, 1900, u"Mt.Totali Riscontrati"_s);
    Field &mtril = valore(u"MTRIL"_s, 6000, 1100, {}, u"#,##0.00"_s);
    didascalia(u"Field89"_s, 7200, 1700, u"Mt.Totali Scartati"_s);
    Field &mtscart = valore(u"MTSCART"_s, 8900, 900, {}, u"#,##0.00"_s);
    y += 260;
    didascalia(u"Field92"_s, 7200, 1700, u"Mt.Tot.Bonif."_s);
    Field &bonDispo = valore(u"TotaleBonificoDispo"_s, 8900, 900, {}, u"#,##0.0"_s);
    didascalia(u"Field108"_s, 900, 1900, u"Mt.Comm."_s);
    Field &mtcomm = valore(u"MTCOMM"_s, 2900, 1100, {}, u"#,##0.00"_s);
    for (Field *f : {&mtril, &mtscart, &bonDispo, &mtcomm})
        f->align = Align::Right;
    mtril.setText(u"-"_s);
    mtscart.setText(u"-"_s);
    mtcomm.setText(u"-"_s);
    y += 260;
    didascalia(u"Field101"_s, 900, 1900, u"Note Dispo"_s);
    valore(u"KQ01_NOTE"_s, 2900, 8000, u"KQ01_NOTE"_s);
    y += 300;
    auto &box = gh.add<Shape>(u"Shape4"_s, {800, 40, 10300, y - 60});
    box.lineWeight = 1;
    didascalia(u"Field30"_s, 900, 1400, u"Pezza N."_s);
    didascalia(u"Field53"_s, 2400, 1100, u"Metri"_s);
    didascalia(u"Field54"_s, 3600, 900, u"Kg"_s);
    didascalia(u"Field56"_s, 4600, 1500, u"Altezza"_s);
    didascalia(u"Field102"_s, 6200, 800, u"Scelta"_s); // "Klassifiz." whole
    didascalia(u"Field103"_s, 7000, 1000, u"Note"_s);
    gh.addLine(u"Line3"_s, 800, y + 250, 11100, y + 250);
    gh.addLine(u"Line4"_s, 800, y + 270, 11100, y + 270);
    gh.onFormat = [this] { intestazioneDispo(); };

    // The piece line.
    Section &pz = aggiungiRigaPezza(*this);
    pz.onFormat = [this] { rigaPezza(); };

    addSection(SectionKind::Detail, u"Detail"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooterPEZZA"_s, 0);
    addSection(SectionKind::GroupFooter, u"GrpDispoFooter"_s, 200);
    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 600);
    aggiungiPiePaginaElenco(pf, 800, 11100);

    // Designed captions, translated again for each work order.
    auto originali = std::make_shared<QHash<QString, QString>>();
    for (const QString &n : dife2Tradotte + dife2CaptionYarde)
        if (Field *f = find<Field>(n))
            originali->insert(n, f->text());
    impostaNumeroPezza(u"KQ02_COD_PROG"_s);
    // The page title in the report's language from the first page on.
    aggiungiAttivazione([this, originali] {
        setText(u"Field5"_s, Traduci(int16_t(lingua()), u"Stampa Riepilogo Pezze"_s));
        for (auto it = originali->cbegin(); it != originali->cend(); ++it)
            m_captions.insert(it.key(), it.value());
    });
}

int ActDife2::lingua() const
{
    return qRound(NullInValuta(DbValue(text(u"lblLingua"_s))).toDouble());
}

QString ActDife2::connessione() const
{
    return dataControl.connectionString;
}

namespace {

// A total the block prints: a query that fails stops the run rather than
// print a wrong figure.
DbValue dife2Totale(const QString &sql, const Params &params, const QString &connessione)
{
    const std::optional<DbValue> v = RitornoChecked(sql, params, connessione);
    if (!v)
        throw std::runtime_error("lettura dei totali non riuscita");
    return *v;
}

Amount dife2Somma(const QString &sql, const Params &params, const QString &connessione)
{
    return NullInValuta(dife2Totale(sql, params, connessione));
}

// The pieces of the block's work order, by its code as its row stores it:
// of a work order kept under both spellings ("2600001" and "2600001 "),
// each is a work order of its own and totals its own pieces.
QString dife2Pezze(const QString &resto = {})
{
    return u" FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo() + resto;
}

// A printed metre value in yards; one the row does not hold stays empty
// rather than become 0 yards.
QString dife2InYarde(const QString &metri)
{
    return metri.trimmed().isEmpty() ? metri : MetriInYarde(DbValue(metri));
}

} // namespace

bool ActDife2::inYarde()
{
    if (text(u"lblyds"_s) == u"Y"_s)
        return true;
    // The customer as every customer look-up reads the code: one that names
    // no customer ("", "0", "20x") has no parameters, not those of the row
    // kept under code 0.
    const int64_t cliente = codiceDelCliente(text(u"lblcli"_s));
    if (cliente <= 0)
        return false;
    const std::optional<DbValue> v = RitornoChecked(
        u"SELECT KQ12_Yard AS Ritorno FROM KQ12_CLINORM WHERE KQ12_CODCLI_KQ01 = ?"_s,
        {DbValue(Amount(static_cast<long long>(cliente)))}, connessione());
    if (!v)
        throw std::runtime_error("lettura del cliente non riuscita");
    return NullInTesto(*v) == u"Y"_s;
}

void ActDife2::intestazioneDispo()
{
    const auto n = int16_t(lingua());
    for (const QString &nome : dife2Tradotte)
        if (m_captions.contains(nome))
            setText(nome, Traduci(n, m_captions.value(nome)));
    setText(u"Field108"_s, m_captions.value(u"Field108"_s));
    const Params pw = parametriPezzeDellaDispo(testoComeSalvato(value(u"KQ01_COD_NUMERO_KQ02"_s)));
    const QString c = connessione();
    // No piece of the work order measured: nothing found, not 0,00 (nor 0 yards).
    const DbValue trovati = dife2Totale(u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno"_s + dife2Pezze(), pw, c);
    setText(u"MTRIL"_s, trovati.isNull() ? QString() : dife2Metri(NullInValuta(trovati)));
    // No scrap piece: 0,00; scrap pieces none of which was measured: no
    // scrap metres to print.
    const DbValue scarto = dife2Totale(u"SELECT CASE WHEN COUNT(*) = 0 THEN 0 ELSE SUM(KQ02_MT_LORDI) END AS Ritorno"_s
                                           + dife2Pezze(u" AND KQ02_COD_PROG >= 9000"_s),
                                       pw, c);
    setText(u"MTSCART"_s, scarto.isNull() ? QString() : dife2Metri(NullInValuta(scarto)));
    // No piece holding commercial metres: no commercial total, not 0,00.
    const DbValue commerciali = dife2Totale(u"SELECT SUM(KQ02_MTCOMME) AS Ritorno"_s + dife2Pezze(), pw, c);
    setText(u"MTCOMM"_s, commerciali.isNull() ? QString() : dife2Metri(NullInValuta(commerciali)));
    // No piece holding an allowance: no allowance total, not 0,00.
    const DbValue bonificoLetto = dife2Totale(u"SELECT SUM(KQ02_BONIFICO) AS Ritorno"_s + dife2Pezze(), pw, c);
    Amount bonifico = NullInValuta(bonificoLetto);
    // Never more than the declared metres; a work order that declares none
    // has nothing to cap it with, and its allowance is not 0.
    const QString dichiaratiTesto = text(u"KQ01_MT_CARICO"_s);
    const Amount dichiarati = NullInValuta(DbValue(dichiaratiTesto));
    if (!dichiaratiTesto.trimmed().isEmpty() && bonifico > dichiarati)
        bonifico = dichiarati;
    setText(u"TotaleBonificoDispo"_s, bonificoLetto.isNull() ? QString() : dife2Metri(bonifico));

    // Every work order starts from the metre captions: one in yards does not
    // leave its captions to the next one in metres.
    if (m_profilo == Profilo::Progressivo) {
        setText(u"Field53"_s, Traduci(n, m_captions.value(u"Field53"_s)));
        if (inYarde()) {
            for (const QString &nome : dife2CaptionYarde) {
                const QString cap = text(nome);
                if (cap.left(3) != u"Yds"_s)
                    setText(nome, didascaliaInYarde(cap));
            }
            for (const QString &nome : dife2TotaliYarde)
                setText(nome, dife2InYarde(text(nome)));
            setText(u"Field53"_s, u"Yds."_s);
        }
    }
    // In the report's language each caption stays clear of its value.
    for (const auto &[nome, valore] : {std::pair{"Field66", "KQ01_MT_CARICO"}, {"Field68", "MTRIL"},
                                       {"Field89", "MTSCART"}, {"Field92", "TotaleBonificoDispo"},
                                       {"Field108", "MTCOMM"}, {"Field101", "KQ01_NOTE"}})
        stringiDidascalia(*this, QString::fromLatin1(nome), QString::fromLatin1(valore), 9);
}

void ActDife2::rigaPezza()
{
    const auto n = lingua();
    const DbValue p = value(u"KQ02_COD_PROG"_s);
    // Comment codes that cannot be read stop the print, as a total does.
    setText(u"lblCodDescr"_s, commentoDellaBanda(text(u"KQ02_COMMENTO"_s), n - 1, connessione()));
    const Amount bonifico =
        dife2Somma(u"SELECT SUM(KQ03_BONIFICO) AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_STATO = 'A' AND "_s
                       + condizioneDifettiDellaPezza(),
                   parametriDifettiDellaPezza(dispoDellaPezza(*this), p), connessione());
    setText(u"TotaleBonificoPezza"_s, dife2Metri(bonifico));
    setText(u"MetriNetti"_s, dife2Metri(NullInValuta(DbValue(text(u"KQ02_MT_LORDI"_s))) - bonifico));
    // Grade check: a stored grade other than the norm's is marked, unless
    // the print form hides the anomalies.
    const Amount scelta = NullInValuta(DbValue(text(u"KQ02_SCELTA"_s)));
    const Amount calcolata =
        NullInValuta(DbValue(sceltaPezzaPerStampa(dispoDellaPezza(*this), NullInValuta(p), connessione())));
    if (scelta != calcolata && calcolata > Amount() && !nascondiAnomalieScelta())
        setText(u"KQ02_SCELTA"_s, text(u"KQ02_SCELTA"_s).trimmed() + u"*"_s);
    if (m_profilo == Profilo::Progressivo && inYarde())
        setText(u"KQ02_MT_LORDI"_s, dife2InYarde(text(u"KQ02_MT_LORDI"_s)));
}

} // namespace tz::reports
