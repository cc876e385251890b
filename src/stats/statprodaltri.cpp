#include "statprodaltri.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "reports/lists/cornice.h"

#include <stdexcept>

namespace tz::stats {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// A column: its heading on the band and its field in the band below.
struct AltriColonna {
    const char16_t *intestazione; // heading control name and caption
    const char16_t *testo;
    const char16_t *campo;        // field name and column bound
    Tw x, w;
    const char16_t *formato;
    bool destra;
};

void altriColonne(Section &ph, Section &riga, Tw y, std::initializer_list<AltriColonna> colonne)
{
    for (const AltriColonna &c : colonne) {
        Label &l = intestazioneStatistica(ph, QString::fromUtf16(c.intestazione), c.x, c.w, QString::fromUtf16(c.testo));
        if (!c.campo)
            continue;
        const QString campo = QString::fromUtf16(c.campo);
        Field &f = riga.addField(campo, {c.x, y, c.w, 200}, campo, QString::fromUtf16(c.formato));
        f.font = FontSpec{u"Arial"_s, 8};
        f.wordWrap = false;
        if (c.destra)
            l.align = f.align = Align::Right;
    }
}

void altriPiede(Report &r)
{
    Section &pf = r.addSection(SectionKind::PageFooter, u"PageFooter"_s, 540);
    reports::aggiungiPiePaginaElenco(pf, 0, kLarghezzaStatistica);
}

} // namespace

ActTZStatPROD3::ActTZStatPROD3()
{
    caption = u"Riepilogo Produzione Operatore Macchina Articolo"_s;
    marginiStatistica(*this);
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 990);
    titoloStatistica(ph, caption, true);

    // The groups of the operator statistics; only the operator's header
    // and a small gap per work order print. The period closes the run.
    addGroupHeader(u"GroupHeaderANNO"_s, QString(), 0);
    Section &op = addGroupHeader(u"GroupHeaderOPERATORE"_s, u"Operatore"_s, 270);
    Field &codOp = op.addField(u"KQ02_OPERATORE_KQ06"_s, {142, 30, 3000, 220}, u"KQ02_OPERATORE_KQ06"_s);
    codOp.font = FontSpec{u"Arial"_s, 8, true};
    addGroupHeader(u"GroupHeaderMacchina"_s, u"KQ02_MACCHINA"_s, 0);
    addGroupHeader(u"GroupCliente"_s, u"KQ01_CLIENTE"_s, 0);
    addGroupHeader(u"GroupHeaderDispo"_s, u"KQ01_COD_NUMERO_KQ02"_s, 15);
    addGroupHeader(u"GroupHeaderArticolo"_s, u"KQ01_ARTICOLO"_s, 0);

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 225);
    altriColonne(ph, det, 0,
                 {{u"Label1", u"Operatore", nullptr, 142, 1350, u"", false},
                  {u"Label2", u"Dispo", u"KQ02_COD_NUMERO_KQ01", 1559, 1600, u"", true},
                  {u"Label3", u"Pezza", u"KQ02_COD_PROG", 3260, 1300, u"", true},
                  {u"Label4", u"Ora F1", u"KQ02_TEST15", 4677, 1900, u"", true},
                  {u"Label5", u"Mt. Visit.", u"KQ02_MT_LORDI", 6661, 1074, u"#,##0.0", true},
                  {u"Label6", u"Tempo Netto", u"KQ02_TEMPO_NET", 7795, 1358, u"", true},
                  {u"Label7", u"Tempo Globale", u"KQ02_TEMPO_LAV", 9213, 1600, u"", true}});
    // The global piece number stands where the progressive does.
    Field &numero = det.addField(u"KQ02_NUM_PEZZA"_s, {3260, 0, 1300, 200}, u"KQ02_NUM_PEZZA"_s);
    numero.font = FontSpec{u"Arial"_s, 8};
    numero.align = Align::Right;
    numero.visible = false;
    det.onFormat = [this] {
        // Seconds as minutes and seconds ("62:05").
        for (const QString &c : {u"KQ02_TEMPO_NET"_s, u"KQ02_TEMPO_LAV"_s})
            setText(c, MinutiInOre(NullInIntero(DbValue(text(c)))));
    };
    ph.onFormat = [this] {
        decoraPagina();
        // Unread, the workplace's settings do not say which number its pieces
        // go by: no listing, rather than the progressive where they carry a
        // global number.
        bool illeggibile = false;
        const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
        if (illeggibile)
            throw std::runtime_error(
                "Impossibile leggere zerirad.ini ([Zerirad] IdPezza): statistica non stampata.");
        const bool generale = zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
        get(u"KQ02_NUM_PEZZA"_s).visible = generale;
        get(u"KQ02_COD_PROG"_s).visible = !generale;
    };

    Section &art = addSection(SectionKind::GroupFooter, u"GroupFooterArticolo"_s, 0);
    art.addField(u"KQ01_COMPOSIZ"_s, {3543, 0, 2000, 200}, u"KQ01_COMPOSIZ"_s).visible = false;
    addSection(SectionKind::GroupFooter, u"GroupFooterDispo"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooterMacchina"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooterOPERATORE"_s, 255)
        .addLine(u"Line2"_s, 0, 100, kLarghezzaStatistica, 100);
    addSection(SectionKind::GroupFooter, u"GroupFooterAnno"_s, 425)
        .addLine(u"Line3"_s, 0, 100, kLarghezzaStatistica, 100);
    altriPiede(*this);
}

ActTZStatPROD4::ActTZStatPROD4()
{
    caption = u"Riepilogo Generale Produzione Giornaliera"_s;
    marginiStatistica(*this);
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1170);
    titoloStatistica(ph, caption, true);
    ph.onFormat = [this] { decoraPagina(); };

    Section &giorno = addGroupHeader(u"GroupHeader1"_s, u"data"_s, 270);
    Field &data = giorno.addField(u"data"_s, {142, 30, 1500, 220}, u"data"_s, u"dd/mm/yyyy"_s);
    data.font = FontSpec{u"Arial"_s, 8, true};
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 285);
    altriColonne(ph, det, 30,
                 {{u"Label1", u"Data", nullptr, 142, 1500, u"", false},
                  {u"Label2", u"Operatore", u"OPERATORE", 1701, 2900, u"", false},
                  {u"Label3", u"Tempo Netto", u"TNETTO", 4677, 1500, u"", true},
                  {u"Label4", u"Tempo Globale", u"TGlobale", 7228, 1500, u"", true},
                  {u"Label5", u"Tempo Totale", u"TTOTALE", 9496, 1400, u"", true}});
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 285)
        .addLine(u"Line2"_s, 0, 140, kLarghezzaStatistica, 140);
    altriPiede(*this);
}

ActTZStatPROD5::ActTZStatPROD5()
{
    caption = u"Riepilogo Produttività"_s;
    marginiStatistica(*this);
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 975);
    titoloStatistica(ph, caption, true);
    ph.onFormat = [this] { decoraPagina(); };
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 285);
    altriColonne(ph, det, 30,
                 {{u"Inte", u"Operatore", u"CODICE", 142, 1640, u"", false},
                  {u"Label2", u"Metri visitati", u"METRI", 1843, 2200, u"###,##0.00", true},
                  {u"Label3", u"Tempo Netto", u"TNETTO", 4110, 1920, u"###,##0", true},
                  {u"Label4", u"Mt\\Min Netti", u"MTMINN", 6094, 1920, u"###,##0.00", true},
                  {u"Label5", u"Tempo Globale", u"TGlobale", 8079, 1350, u"###,##0", true},
                  {u"Label6", u"Mt\\Min Globali", u"MTMING", 9496, 1400, u"###,##0.00", true}});
    altriPiede(*this);
}

void registerStatProdAltri()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(u"actTZStat_PROD3"_s, [] { return std::make_unique<ActTZStatPROD3>(); });
    r.registerLayout(u"actTZStat_PROD4"_s, [] { return std::make_unique<ActTZStatPROD4>(); });
    r.registerLayout(u"actTZStat_PROD5"_s, [] { return std::make_unique<ActTZStatPROD5>(); });
}

} // namespace tz::stats
