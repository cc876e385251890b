#include "riep2dife5.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/report/format.h"

#include <stdexcept>

namespace tz::reports::defects {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const QString kDife5Metri = u"###,##0.00"_s;

} // namespace

QString quotaFasciaDife5(const QString &metriFascia, const QString &metriTotale)
{
    const Amount fascia = NullInValuta(DbValue(metriFascia));
    if (fascia <= Amount(0))
        return u"0,00"_s;
    const Amount totale = NullInValuta(DbValue(metriTotale));
    if (totale <= Amount(0))
        return u"--"_s;
    const auto quota = quozienteArrotondato(fascia * Amount(100), totale, 2);
    return quota ? formatValue(DbValue(*quota), kDife5Metri) : u"--"_s;
}

ActDife5::ActDife5()
{
    caption = u"Difettosità per articolo"_s;
    page.bottomMargin = 500; // the page footer inside the frame
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1300);
    Label &titolo = ph.addLabel(u"Label4"_s, {1000, 600, 9900, 400}, u"Difettosità per articolo"_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    titolo.align = Align::Center;
    Label &sotto = ph.addLabel(u"Label5"_s, {1000, 1000, 9900, 255}, u"dal al"_s);
    sotto.align = Align::Center;
    impostaCornice(ph, VarianteCornice::ConDate);

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 1300);
    const FontSpec normale{u"Arial"_s, 9};
    const FontSpec grassetto{u"Arial"_s, 10, true};
    auto campo = [&](const char *nome, const TwRect &r, const char *colonna = "", Align a = Align::Left) -> Field & {
        Field &f = det.addField(QString::fromLatin1(nome), r, QString::fromLatin1(colonna));
        f.font = normale;
        f.align = a;
        return f;
    };
    campo("Field58", {9500, 60, 1000, 255}, "CLIENTE").visible = false;
    campo("Field55", {1000, 60, 1100, 255}).font = grassetto;
    campo("Field54", {2100, 60, 3500, 255}, "ARTICOLO").font = grassetto;
    campo("Field56", {5700, 60, 1500, 255}, "", Align::Right).font = grassetto;
    campo("Field57", {7300, 60, 500, 255}).font = grassetto;
    const char *bande[3][6] = {{"lf1", "mtf1", "Field59", "PF1", "Field65", ""},
                               {"lf2", "mtf2", "Field60", "PF2", "Field66", ""},
                               {"lf3", "mtf3", "Field61", "PF3", "Field67", ""}};
    for (int i = 0; i < 3; ++i) {
        const Tw top = 400 + 270 * i;
        campo(bande[i][0], {2100, top, 2500, 255});
        campo(bande[i][1], {4700, top, 1500, 255}, "", Align::Right);
        campo(bande[i][2], {6300, top, 400, 255});
        campo(bande[i][3], {6800, top, 1000, 255}, "", Align::Right);
        campo(bande[i][4], {7900, top, 300, 255});
    }
    det.addLine(u"Line3"_s, 1000, 1250, 10900, 1250);
    det.onFormat = [this] {
        setText(u"Field55"_s, u"Articolo:"_s);
        setText(u"Field57"_s, u"Mt"_s);
        for (const char *n : {"Field59", "Field60", "Field61"})
            setText(QString::fromLatin1(n), u"mt"_s);
        for (const char *n : {"Field65", "Field66", "Field67"})
            setText(QString::fromLatin1(n), u"%"_s);
        const std::optional<Amount> f1 = regional::readTypedAmount(fasce.fascia1);
        const std::optional<Amount> f2 = regional::readTypedAmount(fasce.fascia2);
        // The metres of the article and customer under the selection, with
        // a band condition; empty when there is nothing. A read that fails
        // stops the run: its band would print 0,00 metres and a 0,00 share.
        auto metri = [&](const QString &fascia, const Params &limiti, bool limitiValidi) {
            if (!limitiValidi)
                return QString();
            // The piece's work order under either spelling of its code, as
            // the print's own rows find it; of one kept under both, the one
            // the piece names, so that no piece counts twice.
            QString sql = u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                          + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                          + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE "_s;
            Params p;
            if (!fasce.condizione.trimmed().isEmpty()) {
                sql += u"("_s + fasce.condizione + u") AND "_s;
                p = fasce.parametri;
            }
            // A work order without an article or without a customer is a
            // block of the data source too: its pieces are found under the
            // empty article and the missing customer, where comparing with
            // them found none and printed its bands as 0,00.
            // (An empty field's text is a null string, which would bind as Null.)
            const QString articolo = text(u"Field54"_s);
            // Trimmed and without letter case, as the data source groups it.
            sql += u"LOWER(COALESCE(LTRIM(RTRIM(KQ01_ARTICOLO)), '')) = LOWER(?)"_s;
            p.append(DbValue(articolo.isNull() ? u""_s : articolo));
            const DbValue cliente = value(u"CLIENTE"_s);
            if (cliente.isNull()) {
                sql += u" AND KQ01_CLIENTE IS NULL"_s;
            } else if (cliente.isText()) {
                // The customer's code also as kept with the importer's
                // blank after it: the data source's block holds both.
                sql += u" AND KQ01_CLIENTE IN (?, ?)"_s;
                p.append(codiceComeSalvato(cliente.text()));
            } else {
                sql += u" AND KQ01_CLIENTE = ?"_s;
                p.append(cliente);
            }
            sql += fascia;
            p.append(limiti);
            const std::optional<DbValue> letto = RitornoChecked(sql, p, dataControl.connectionString);
            if (!letto)
                throw std::runtime_error("lettura dei metri per fascia di bonifico non riuscita");
            const DbValue &v = *letto;
            return v.isNull() || NullInTesto(v).isEmpty() ? QString() : formatValue(v, kDife5Metri);
        };
        setText(u"Field56"_s, metri(QString(), {}, true));
        const QString bandeSql[3] = {u" AND COALESCE(KQ02_PERCBON, 0) < ?"_s,
                                     u" AND KQ02_PERCBON >= ? AND KQ02_PERCBON < ?"_s, u" AND KQ02_PERCBON >= ?"_s};
        const Params limiti[3] = {{f1 ? DbValue(*f1) : DbValue()},
                                  {f1 ? DbValue(*f1) : DbValue(), f2 ? DbValue(*f2) : DbValue()},
                                  {f2 ? DbValue(*f2) : DbValue()}};
        const bool validi[3] = {bool(f1), f1 && f2, bool(f2)};
        const char *campiMetri[3] = {"mtf1", "mtf2", "mtf3"};
        const char *campiQuota[3] = {"PF1", "PF2", "PF3"};
        // Nothing of the block measured: no total to split into bands.
        const bool misurato = !text(u"Field56"_s).trimmed().isEmpty();
        for (int i = 0; i < 3; ++i) {
            // A band bounded by a limit that is no number cannot be worked
            // out: it prints nothing, not 0,00 metres and a 0,00 share.
            if (!validi[i] || !misurato) {
                setText(QString::fromLatin1(campiMetri[i]), QString());
                setText(QString::fromLatin1(campiQuota[i]), QString());
                continue;
            }
            QString m = metri(bandeSql[i], limiti[i], validi[i]);
            if (m.trimmed().isEmpty())
                m = u"0,00"_s;
            setText(QString::fromLatin1(campiMetri[i]), m);
            setText(QString::fromLatin1(campiQuota[i]), quotaFasciaDife5(m, text(u"Field56"_s)));
        }
        setText(u"lf1"_s, u"da 0 a "_s + fasce.fascia1);
        setText(u"lf2"_s, u"da "_s + fasce.fascia1 + u" a "_s + fasce.fascia2);
        setText(u"lf3"_s, u"oltre "_s + fasce.fascia2);
    };

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 600);
    pf.addLine(u"Line2"_s, 1000, 60, 10900, 60);
    const FontSpec piccolo{u"Arial"_s, 8};
    pf.addLabel(u"lblPage"_s, {8500, 120, 700, 240}, u"Pagina"_s).font = piccolo;
    Field &n = pf.addField(u"txtPage"_s, {9200, 120, 500, 240});
    n.summary = Summary::PageNumber;
    n.font = piccolo;
    n.align = Align::Center;
    pf.addLabel(u"lblOf"_s, {9700, 120, 300, 240}, u"di"_s).font = piccolo;
    Field &m = pf.addField(u"txtPages"_s, {10000, 120, 500, 240});
    m.summary = Summary::PageCount;
    m.font = piccolo;
    m.align = Align::Center;
}

} // namespace tz::reports::defects
