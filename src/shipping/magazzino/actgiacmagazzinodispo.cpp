#include "actgiacmagazzinodispo.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/report/format.h"
#include "reports/lists/cornice.h"

#include <stdexcept>

namespace tz::magazzino {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const FontSpec kGiacFont{u"Arial"_s, 7};
const FontSpec kGiacFontBold{u"Arial"_s, 7, true};
constexpr Tw kGiacSinistra = 600;
constexpr Tw kGiacLarghezza = 10700;

struct GiacColonna {
    const char16_t *intestazione;
    const char16_t *nome;  // the control, bound to the column of that name when `legata`
    bool legata;
    Tw x, w;
    Align allinea;
};

// Left to right as the header captions them.
const GiacColonna kGiacColonne[] = {
    {u"Dispo.Num.", u"KQ01_COD_NUMERO_KQ02", true, 600, 700, Align::Left},
    {u"St", u"KQ01_STATO", true, 1300, 200, Align::Left},
    {u"Situazione", u"lblSituazione", false, 1500, 850, Align::Left},
    {u"Articolo", u"KQ01_ARTICOLO", true, 2350, 1000, Align::Left},
    {u"Alt.", u"KQ01_ALTEZZA", true, 3350, 400, Align::Right},
    {u"Disegno", u"KQ01_DISEGNO", true, 3800, 650, Align::Left},
    {u"Variante", u"KQ01_COLORE", true, 4450, 650, Align::Left},
    {u"Carico Mt.dich.", u"KQ01_MT_CARICO", true, 5100, 800, Align::Right},
    {u"Mt.verif.", u"MTRIL", false, 5900, 750, Align::Right},
    {u"Scaricati", u"MTSCAR", false, 6650, 750, Align::Right},
    {u"Giacenza", u"MTGIAC", false, 7400, 750, Align::Right},
    {u"Giac.1a", u"MTPrima", false, 8150, 700, Align::Right},
    {u"Giac.2a", u"MtSeconda", false, 8850, 700, Align::Right},
    {u"Giac.3a", u"MtTerza", false, 9550, 700, Align::Right},
    {u"G.scarto", u"MtScarto", false, 10250, 650, Align::Right},
    {u"Diff.dv", u"MtDifferenza", false, 10900, 400, Align::Right},
};

} // namespace

LayoutGiacenza::LayoutGiacenza()
{
    page.leftMargin = 0;
    page.rightMargin = 0;
    page.topMargin = 600;
    page.bottomMargin = 600;
    onReportStart = [this] {
        const QString testo = text(u"lblSitGiorno"_s).trimmed();
        m_giorno = QDate::fromString(testo, u"dd/MM/yyyy"_s);
        if (!m_giorno.isValid())
            throw std::runtime_error(("Situazione al giorno non valida: " + testo).toStdString());
        m_righeCsv.clear();
    };
    // Rows and pieces are read together, as one picture of the warehouse.
    env.openRows = [this](const DataControl &dc) -> std::unique_ptr<RowSource> {
        QString errore;
        const QString conn = dc.connectionString.isEmpty() ? mainConnection() : dc.connectionString;
        std::optional<FotoMagazzino> f = leggiFotoMagazzino(conn, dc.source, dc.params, &errore);
        if (!f)
            throw std::runtime_error(errore.toStdString());
        m_foto = std::move(*f);
        return memoryRows(m_foto.colonne, m_foto.righe);
    };
}

DispoMagazzino LayoutGiacenza::dispoCorrente() const
{
    return m_foto.dispo([this](const QString &c) { return value(c); });
}

void LayoutGiacenza::aggiungiRigaCsv(const QStringList &valori)
{
    QString riga;
    for (const QString &v : valori)
        riga += v + u';';
    m_righeCsv << riga;
}

Section &LayoutGiacenza::testataGiacenza(const QString &titolo, Tw larghezza)
{
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 900);
    Label &t = ph.addLabel(u"lblTitolo"_s, {kGiacSinistra, 600, 6500, 300}, titolo);
    t.font = FontSpec{u"Arial"_s, 11, true};
    ph.addLabel(u"lblSitGiornoT"_s, {kGiacSinistra, 300, 1500, 220}, u"Situazione al giorno:"_s).font = kGiacFont;
    ph.addLabel(u"lblSitGiorno"_s, {kGiacSinistra + 1500, 300, 1200, 220}, QString()).font = kGiacFontBold;
    const Tw destra = kGiacSinistra + larghezza;
    ph.addLabel(u"lblPagina"_s, {destra - 2000, 300, 700, 220}, u"Pagina"_s).font = kGiacFont;
    Field &n = ph.addField(u"txtPagina"_s, {destra - 1300, 300, 500, 220});
    n.summary = Summary::PageNumber;
    n.font = kGiacFont;
    ph.addLabel(u"lblDi"_s, {destra - 800, 300, 250, 220}, u"di"_s).font = kGiacFont;
    Field &m = ph.addField(u"txtPagine"_s, {destra - 500, 300, 500, 220});
    m.summary = Summary::PageCount;
    m.font = kGiacFont;
    ph.addLine(u"LineTesta"_s, kGiacSinistra, 880, destra, 880);
    ph.onFormat = [this] { reports::disegnaCornice(*this, reports::testoPiedeStampa(), 500, 5000); };
    return ph;
}

ActGiacMagazzinoDispo::ActGiacMagazzinoDispo()
{
    caption = u"Registro generale giacenze disposizioni"_s;
    testataGiacenza(u"Elenco Generale Giacenza Articoli per Disposizioni"_s, kGiacLarghezza);
    const auto avvio = onReportStart;
    onReportStart = [this, avvio] {
        avvio();
        m_totArticolo = Amount();
        m_totCliente = Amount();
    };

    Section &cli = addGroupHeader(u"GroupHeaderCliente"_s, u"CG16_RAGSOANAG"_s, 700);
    cli.addField(u"KQ01_CLIENTE"_s, {kGiacSinistra, 60, 800, 220}, u"KQ01_CLIENTE"_s).font = kGiacFontBold;
    cli.addField(u"CG16_RAGSOANAG"_s, {kGiacSinistra + 900, 60, 6000, 220}, u"CG16_RAGSOANAG"_s).font = kGiacFontBold;
    cli.addLine(u"LineCliente"_s, kGiacSinistra, 320, kGiacSinistra + kGiacLarghezza, 320);
    addGroupHeader(u"GroupHeader1"_s, u"KQ01_ARTICOLO"_s, 0);
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 200);
    int n = 0;
    for (const GiacColonna &c : kGiacColonne) {
        const QString nome = QString::fromUtf16(c.nome);
        ++n;
        Label &l = cli.addLabel(nome == u"KQ01_ALTEZZA"_s ? u"lblAltezza"_s : u"Label"_s + QString::number(n),
                                {c.x, 380, c.w, 300}, QString::fromUtf16(c.intestazione));
        l.font = kGiacFontBold;
        l.align = c.allinea;
        Control *campo = nullptr;
        if (nome == u"lblSituazione"_s) {
            campo = &det.addLabel(nome, {c.x, 0, c.w, 190}, QString());
        } else {
            Field &f = det.addField(nome, {c.x, 0, c.w, 190}, c.legata ? nome : QString(),
                                    nome == u"KQ01_MT_CARICO"_s ? u"#,##0.0"_s : QString());
            f.wordWrap = false;
            campo = &f;
        }
        campo->font = kGiacFont;
        campo->align = c.allinea;
    }
    cli.onFormat = [this] { get(u"lblAltezza"_s).visible = opzioni.stampaAltezza; };
    det.onFormat = [this] { dettaglio(); };

    Section &art = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 300);
    art.addLine(u"LineArt1"_s, 5900, 20, 8150, 20);
    art.addLabel(u"lblTotArt"_s, {kGiacSinistra, 50, 700, 200}, u"Tot.Art."_s).font = kGiacFontBold;
    art.addField(u"KQ01_ARTICOLOt"_s, {kGiacSinistra + 700, 50, 1600, 200}, u"KQ01_ARTICOLO"_s).font = kGiacFontBold;
    Field &ta = art.addField(u"TotArticolo"_s, {7400, 50, 750, 200});
    ta.font = kGiacFontBold;
    ta.align = Align::Right;
    art.addLine(u"LineArt2"_s, 5900, 270, 8150, 270);
    art.onFormat = [this, &art] {
        const QString t = testoMetri(m_totArticolo);
        setText(u"TotArticolo"_s, t);
        art.visible = m_totArticolo != Amount();
        m_totArticolo = Amount();
    };

    Section &cf = addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 400);
    cf.addLine(u"LineCli1"_s, kGiacSinistra, 30, kGiacSinistra + kGiacLarghezza, 30);
    cf.addLabel(u"lblTotCli"_s, {kGiacSinistra, 90, 1200, 220}, u"Totale Cliente"_s).font = kGiacFontBold;
    cf.addField(u"CG16_RAGSOANAGt"_s, {kGiacSinistra + 1200, 90, 5000, 220}, u"CG16_RAGSOANAG"_s).font = kGiacFontBold;
    Field &tc = cf.addField(u"TotCliente"_s, {7400, 90, 750, 220});
    tc.font = kGiacFontBold;
    tc.align = Align::Right;
    cf.onFormat = [this] {
        setText(u"TotCliente"_s, testoMetri(m_totCliente));
        m_totCliente = Amount();
    };
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

void ActGiacMagazzinoDispo::dettaglio()
{
    Section &det = sectionNamed(u"Detail"_s);
    ProfiloGiacenza profilo;
    profilo.daVisitati = opzioni.qtVisSeChiusa;
    const GiacenzaDispo g = calcolaGiacenza(dispoCorrente(), giorno(), now().date(), profilo);
    const bool saldata = g.situazione == Situazione::Saldata;
    setText(u"lblSituazione"_s, testoSituazione(g.situazione));
    setText(u"MTRIL"_s, saldata ? u"0"_s : testoMetri(g.rilevati));
    setText(u"MTSCAR"_s, saldata ? u"0"_s : testoMetri(g.scaricati));
    setText(u"MTGIAC"_s, saldata ? u"0"_s : testoMetri(g.giacenza));
    setText(u"MTPrima"_s, testoMetri(g.prima));
    setText(u"MtSeconda"_s, testoMetri(g.seconda));
    setText(u"MtTerza"_s, testoMetri(g.terza));
    setText(u"MtScarto"_s, testoMetri(g.scarto));
    setText(u"MtDifferenza"_s, u"0"_s);
    if (!saldata) {
        m_totArticolo += g.giacenza;
        m_totCliente += g.giacenza;
    }
    // A settled work order prints no row; with "Nasconde giac. a zero" an
    // inspected one whose stock is zero takes no space either.
    const bool nascosta = !saldata && opzioni.nascondeZero && g.rilevati > Amount() && g.giacenza == Amount();
    det.visible = !saldata && !nascosta;
    get(u"KQ01_ALTEZZA"_s).visible = opzioni.stampaAltezza;
    if (opzioni.esportaCsv && !nascosta) {
        QStringList v;
        for (const GiacColonna &c : kGiacColonne) {
            const QString nome = QString::fromUtf16(c.nome);
            if (nome == u"KQ01_MT_CARICO"_s)
                v << formatValue(value(nome), u"#,##0.0"_s);
            else if (c.legata)
                v << plainText(value(nome));
            else
                v << text(nome);
        }
        aggiungiRigaCsv(v);
    }
}

QString intestazioneCsvGiacenza()
{
    return u"Dispo;Stato;Situazione;Articolo;Alt;Disegno;Variante;Carico;Rilevati;Scaricati;Giacenza;MtPrima;"
           "MtSeconda;MtTerza;Scarto;Differenza"_s;
}

void registerActGiacMagazzinoDispo()
{
    FormRegistry::instance().registerLayout(u"actGiacMagazzinoDispo"_s,
                                            [] { return std::make_unique<ActGiacMagazzinoDispo>(); });
}

} // namespace tz::magazzino
