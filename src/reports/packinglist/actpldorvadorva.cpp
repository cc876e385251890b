#include "actpldorvadorva.h"

#include "sezionipl.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/regional.h"
#include "platform/report/format.h"

#include <algorithm>
#include <utility>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

constexpr QChar kDorvaCr = u'\r';

QString dorvaF(Amount v)
{
    return NumeroFormattato(v, 12, 2);
}

QString dorvaFormato(Amount v, const char *formato)
{
    return formatValue(DbValue(v), QString::fromLatin1(formato));
}

} // namespace

ActPLDorvaDorva::ActPLDorvaDorva() : ActPLDorvaDorva(tabellaColonneDorvaPL())
{
}

ActPLDorvaDorva::ActPLDorvaDorva(const TabellaColonnePL &colonne, const QString &chiaveGiorno)
    : m_caption(colonne.caption ? *colonne.caption : captionDorvaPL()), m_dataBolla(dataBollaInTestataPL(colonne))
{
    caption = QStringLiteral("Packing List");
    page.setLandscape(true);
    // The bands keep clear of the page frame drawn 330 twips inside the
    // paper: the table (383 to 16341 in the band) sits 110 twips inside it
    // on either side.
    page.leftMargin = 57;
    page.topMargin = 400;
    page.bottomMargin = 400;

    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 0);
    // The frame 330 twips inside the paper and the credit line along the
    // left edge, on every page.
    ph.onBeforePrint = [this] {
        draw::Canvas &c = canvas();
        c.setPenWidth(2);
        const Tw w = page.paperWidth();
        const Tw h = page.paperHeight();
        c.roundRect({330, 330, w - 660, h - 660}, 300, 300);
        c.setFont(draw::FontSpec{QStringLiteral("Tahoma"), 6});
        c.setTextAngle(900);
        c.text({150, 5000, 150, h - 5330}, servizi().piedeStampa);
        c.setTextAngle(0);
    };

    addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("KQ02_NUM_PACKL_KQ04"), 0);
    addGroupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), 0);
    Section &gdh = addGroupHeader(QStringLiteral("GrpDispoHeader"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), 4530);
    aggiungiTestataDispoPL(gdh, colonne);
    aggiungiIntestazioniColonnePL(gdh, colonne);
    gdh.onFormat = [this] { testataFormat(); };
    gdh.onBeforePrint = [this] { testataBeforePrint(); };
    gdh.onAfterPrint = [this] { testataAfterPrint(); };

    if (!chiaveGiorno.isEmpty())
        addGroupHeader(QStringLiteral("GroupHeader3"), chiaveGiorno, 0);
    // One dye lot as a code: "b1" typed at one station is the "B1" of another.
    addGroupHeader(QStringLiteral("grpBagnoHeader"), QStringLiteral("bagno"), 0).groupKeyAsCode = true;

    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), 150);
    aggiungiRigaPezzaPL(det, colonne);
    det.onFormat = [this] {
        registraGruppo(m_righeDispo, {"GroupHeader1", "GroupHeader2", "GrpDispoHeader"});
        registraGruppo(m_righeBagno, {"GroupHeader1", "GroupHeader2", "GrpDispoHeader", "GroupHeader3", "grpBagnoHeader"});
        dettaglioFormat();
    };
    det.onBeforePrint = [this] { dettaglioBeforePrint(); };

    Section &gbf = addSection(SectionKind::GroupFooter, QStringLiteral("grpBagnoFooter"), 720);
    aggiungiPiedeBagnoPL(gbf, colonne);
    gbf.onFormat = [this] { piedeBagnoFormat(); };
    gbf.onBeforePrint = [this] { piedeBagnoBeforePrint(); };

    if (!chiaveGiorno.isEmpty())
        addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter3"), 0);

    Section &gdf = addSection(SectionKind::GroupFooter, QStringLiteral("GrpDispoFooter"), 1395);
    aggiungiPiedeDispoPL(gdf, colonne);
    gdf.onFormat = [this] { piedeDispoFormat(); };
    gdf.onBeforePrint = [this] { piedeDispoBeforePrint(); };

    // The work order's packing-list note, unless a layout's work-order
    // totals carry it themselves.
    const bool noteNelPiede = std::any_of(colonne.piedeDispo.begin(), colonne.piedeDispo.end(),
                                          [](const CellaPL &c) { return qstrcmp(c.nome, "KQ01_NOTEPL") == 0; });
    Section &gf2 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter2"), noteNelPiede ? 0 : 75);
    if (!noteNelPiede)
        gf2.addField(QStringLiteral("KQ01_NOTEPL"), {383, 0, 15024, 75}, QStringLiteral("KQ01_NOTEPL")).font.size = 7;

    Section &gf1 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 1785);
    aggiungiPiedeListaPL(gf1, colonne);
    gf1.onFormat = [this] { piedeListaFormat(); };
    gf1.onBeforePrint = [this] { piedeListaBeforePrint(); };

    Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 315);
    pf.addField(QStringLiteral("NumPagina"), {7000, 0, 800, 283}).summary = Summary::PageNumber;
    pf.addField(QStringLiteral("TotPagine"), {7900, 0, 800, 283}).summary = Summary::PageCount;
    pf.addField(QStringLiteral("tempo"), {9000, 0, 1500, 283});
    for (const char *n : {"NumPagina", "TotPagine", "tempo"})
        get(QString::fromLatin1(n)).visible = false;

    for (const CellaPL &c : colonne.intestazioni)
        if (c.testo)
            m_nomiCaption << QString::fromLatin1(c.nome);

    onReportStart = [this] {
        leggiImpostazioni();
        ricordaDisegno();
    };
}

void ActPLDorvaDorva::ricordaDisegno()
{
    // Taken when the run starts, after the runner's own settings: the
    // captions every work order's heading starts from before its language
    // and unit write their own (a language that leaves a caption alone must
    // not print the previous order's), and the heights of the dye-lot
    // footer given back to every dye lot after one with more than three
    // grades.
    m_captionDisegno.clear();
    for (const QString &n : nomiCaptionTestataPL() + m_nomiCaption)
        if (control(n))
            m_captionDisegno.emplace_back(n, text(n));
    m_altezzeBloccoBagno.clear();
    for (const char *n : {"txttotqi", "txtTOTQ", "txtTOTQn"})
        m_altezzeBloccoBagno.emplace_back(QString::fromLatin1(n), get(QString::fromLatin1(n)).rect.height);
    m_altezzaPiedeBagno = sectionNamed(QStringLiteral("grpBagnoFooter")).height;
}

void ActPLDorvaDorva::leggiImpostazioni()
{
    if (m_letto)
        return;
    m_letto = true;
    m_pl = impostazione(QStringLiteral("PL"), QStringLiteral("PL"));
    m_difmt = impostazione(QStringLiteral("PL"), QStringLiteral("DIFMT"));
    m_idPezza = impostazione(QStringLiteral("Zerirad"), QStringLiteral("IdPezza"));
    m_bcBolla = impostazione(QStringLiteral("Varie"), QStringLiteral("BCBolla"));
    m_pkl = impostazione(QStringLiteral("Portale"), QStringLiteral("PKL"));
}

QString ActPLDorvaDorva::numerazioneCliente(const QString &cliente)
{
    const QString k = cliente.trimmed();
    auto it = m_numerazioni.find(k);
    if (it == m_numerazioni.end())
        it = m_numerazioni
                 .emplace(k, servizi().numerazioneCliente ? servizi().numerazioneCliente(k) : QString())
                 .first;
    return it->second;
}

QString ActPLDorvaDorva::valoreNorma(const QString &scelta, const QString &norma)
{
    const auto k = std::make_pair(scelta, norma.trimmed());
    auto it = m_valoriNorma.find(k);
    if (it == m_valoriNorma.end())
        it = m_valoriNorma
                 .emplace(k, servizi().valoreNorma ? servizi().valoreNorma(scelta, k.second) : scelta)
                 .first;
    return it->second;
}

NotazioneNormaPL ActPLDorvaDorva::notazione(const QString &norma)
{
    const QString k = norma.trimmed();
    auto it = m_notazioni.find(k);
    if (it == m_notazioni.end())
        it = m_notazioni.emplace(k, servizi().notazione ? servizi().notazione(k) : NotazioneNormaPL{}).first;
    return it->second;
}

Amount ActPLDorvaDorva::somma(SommaPL::Misura misura, const QString &lista, const std::vector<QString> &dispo,
                              const std::optional<QString> &bagno, std::optional<int> scelta) const
{
    if (!servizi().somma)
        return Amount();
    Amount totale;
    for (const QString &d : dispo) {
        SommaPL f;
        f.misura = misura;
        f.lista = valorePL(lista.trimmed()).wholePart();
        f.dispo = d.trimmed();
        if (bagno)
            f.bagno = bagno->trimmed();
        f.scelta = scelta;
        totale = totale + servizi().somma(f);
    }
    return totale;
}

void ActPLDorvaDorva::registraGruppo(GruppoRighePL &g, std::initializer_list<const char *> sezioni)
{
    // The group as the engine breaks it: the keys of its headers, each
    // compared as the engine compares it row by row (a code without its
    // trailing blanks and letter case aside, a day whatever its hour).
    std::vector<DbValue> chiave;
    std::vector<const Section *> confronto; // null: compared as it stands
    for (const char *n : sezioni)
        if (const Section *s = section(QString::fromLatin1(n))) {
            if (!s->groupKey.isEmpty()) {
                chiave.push_back(value(s->groupKey));
                confronto.push_back(s);
            }
            for (const QString &k : s->groupKeyAlso) {
                chiave.push_back(value(k));
                confronto.push_back(nullptr);
            }
        }
    bool stesso = chiave.size() == g.chiave.size();
    for (size_t i = 0; stesso && i < chiave.size(); ++i)
        stesso = confronto[i] ? confronto[i]->stessoGruppo(chiave[i], g.chiave[i]) : chiave[i] == g.chiave[i];
    if (!stesso) {
        g.chiave = std::move(chiave);
        g.dispo.clear();
    }
    // Once per work order as the sums compare it: "2300046a" and
    // "2300046A " are summed by the query of "2300046A" already.
    const QString dispo = NullInTesto(value(QStringLiteral("KQ02_COD_NUMERO_KQ01"))).trimmed();
    if (std::none_of(g.dispo.begin(), g.dispo.end(),
                     [&](const auto &d) { return d.first.compare(dispo, Qt::CaseInsensitive) == 0; }))
        g.dispo.emplace_back(dispo, NullInValuta(value(QStringLiteral("KQ01_MT_CARICO"))));
}

std::vector<QString> ActPLDorvaDorva::dispoDelPiede(const GruppoRighePL &g, const char *campo) const
{
    if (g.dispo.empty())
        return {text(QString::fromLatin1(campo))};
    std::vector<QString> dispo;
    for (const auto &d : g.dispo)
        dispo.push_back(d.first);
    return dispo;
}

void ActPLDorvaDorva::scriviInYarde(const char *nome)
{
    // The yards are the converted number's plain text: a total laid out
    // with thousands grouping ("#,##0.00") loses it once converted.
    Control &c = get(QString::fromLatin1(nome));
    const QString yarde = yardePL(c.text());
    if (auto *campo = dynamic_cast<Field *>(&c)) {
        const QString formato = std::exchange(campo->outputFormat, QString());
        campo->setText(yarde);
        campo->outputFormat = formato;
    } else {
        c.setText(yarde);
    }
}

Amount ActPLDorvaDorva::nettoSceltaNonStandard(const QString &lista, const std::vector<QString> &dispo,
                                               const std::optional<QString> &bagno, int scelta, Amount lordo) const
{
    if (nettiScelteNonStandardDaiBonifici())
        return lordo - somma(SommaPL::Misura::Bonifico, lista, dispo, bagno, scelta);
    return somma(SommaPL::Misura::Netti, lista, dispo, bagno, scelta);
}

bool ActPLDorvaDorva::nobon1sc(NobonPL dove) const
{
    if (m_nobonSoloScelteStandard && dove != NobonPL::ScelteStandard)
        return false;
    return parametri().spunta(parametri().nobon1sc, LatoForma::Stretta);
}

bool ActPLDorvaDorva::altezzeInferiori() const
{
    return parametri().spunta(parametri().chkAltInf, LatoForma::Stretta);
}

bool ActPLDorvaDorva::difettiGenerici() const
{
    return parametri().spunta(parametri().chkDifGen, LatoForma::Stretta);
}

bool ActPLDorvaDorva::yarde() const
{
    return text(QStringLiteral("lblyarde")) == QLatin1String("Y");
}

int ActPLDorvaDorva::lingua() const
{
    return codiceLinguaPL(text(QStringLiteral("lingua")));
}

int ActPLDorvaDorva::linguaPiedi() const
{
    const int l = lingua();
    return l == 4 && !piediInSpagnolo() ? 0 : l;
}

QString ActPLDorvaDorva::punti() const
{
    return text(QStringLiteral("lblpt"));
}

bool ActPLDorvaDorva::lottoVarnelli() const
{
    // A layout without the lot marker lacks the control.
    const Control *c = control(QStringLiteral("lblGRAVL"));
    return c && c->text() == QLatin1String("Varnelli");
}

bool ActPLDorvaDorva::nettiScelta1ComeLordi() const
{
    // Whatever grade the list's last row had: the line is grade 1's.
    return true;
}

bool ActPLDorvaDorva::scelteNonStandard() const
{
    return text(QStringLiteral("lblscpers")) == QLatin1String("PERS");
}

void ActPLDorvaDorva::scriviCommento()
{
    // Only a line that prints costs a look-up, once per text and language.
    const Control *nota = control(QStringLiteral("fldNote"));
    if (!nota || !nota->visible || !servizi().descrizioneCommento)
        return;
    const std::pair<QString, int> chiave{nota->text(), linguaCommento()};
    auto it = m_commenti.find(chiave);
    if (it == m_commenti.end())
        it = m_commenti.emplace(chiave, servizi().descrizioneCommento(chiave.first, chiave.second)).first;
    setText(QStringLiteral("fldNote"), it->second);
}

// ---- work-order heading ----------------------------------------------------

void ActPLDorvaDorva::testataFormat()
{
    for (const auto &[nome, testo] : m_captionDisegno)
        setText(nome, testo);
    if (percentualeBonificoInRiga()) {
        Control &d = get(QStringLiteral("lblINT9d"));
        d.setText(QStringLiteral("%"));
        if (Control *perc = control(QStringLiteral("FldPerBon")); perc && d.visible)
            perc->visible = true;
        get(QStringLiteral("lbldato17")).visible = false;
    }
    ++numpag;
    setText(QStringLiteral("txtPage"), (paginaConSpazio() ? QStringLiteral(" ") : QString()) + QString::number(numpag));
}

void ActPLDorvaDorva::testataBeforePrint()
{
    nascondiTotaliColonneNascostePL(*this);

    if (text(QStringLiteral("fldDATA")).trimmed().isEmpty())
        setText(QStringLiteral("fldDATA"), NullInTesto(DbValue(now().date().startOfDay())));

    const bool destinazione = parametri().spunta(parametri().chkPDest, LatoForma::Stretta);
    get(QStringLiteral("fldDest")).visible = destinazione;
    get(QStringLiteral("fldDest2")).visible = destinazione;

    // The ordering party replaces the supplier as it is written.
    const QString committente = text(QStringLiteral("FldCOMM"));
    if (!committente.trimmed().isEmpty())
        setText(QStringLiteral("Field162"), committente);

    const int linguaCliente = linguaClientePL(text(QStringLiteral("Lingua1")));
    setText(QStringLiteral("lingua"), QString::number(parametri().linguaLayout(linguaCliente)));
    setText(QStringLiteral("lblyarde"), parametri().flagUnita(text(QStringLiteral("lblyarde"))));

    // A layout's captions may move the language code (one without Spanish
    // prints it as Italian): the column headings read it afresh.
    scriviCaptionTestata(lingua());
    stabilitaLavaggio();
    scriviIntestazioniColonne(lingua());
    caricaLogo();
}

void ActPLDorvaDorva::caricaLogo()
{
    // The logo is loaded even when the runner has hidden the picture. A
    // file that is missing or no picture leaves the design's picture, never
    // the logo of the work order before, which may be another customer's.
    Picture &logo = get<Picture>(QStringLiteral("Image1"));
    if (!m_logoDisegno)
        m_logoDisegno = logo.image();
    if (const auto file = fileLogoTestata()) {
        if (!logo.load(*file))
            logo.set(*m_logoDisegno);
    } else {
        logo.clear();
    }
}

void ActPLDorvaDorva::scriviCaptionTestata(int lingua)
{
    scriviCaptionTestataPL(*this, lingua, m_caption);
}

void ActPLDorvaDorva::scriviIntestazioniColonne(int lingua)
{
    scriviIntestazioniColonnePL(*this, lingua, yarde(), punti(), lottoVarnelli(), m_caption, conteggiInPunti());
}

void ActPLDorvaDorva::stabilitaLavaggio()
{
    if (m_pl != QLatin1String("WJ"))
        return;
    setText(QStringLiteral("lbltesta34"), QStringLiteral("Stabilità al lavaggio:"));
    const QString dispo = text(QStringLiteral("KQ01_COD_NUMERO_KQ02")).trimmed();
    setText(QStringLiteral("Field320"), servizi().lavaggio ? servizi().lavaggio(dispo) : QStringLiteral(" / "));
}

std::optional<QString> ActPLDorvaDorva::fileLogoTestata()
{
    const QString cliente = text(QStringLiteral("Field166")).trimmed();
    const QString logoCliente =
        parametri().optTipoLogo == 0 && servizi().logoCliente ? servizi().logoCliente(cliente) : QString();
    return fileLogoPL(parametri().optTipoLogo, logoCliente, servizi().cartellaProgramma);
}

std::optional<QString> ActPLDorvaDorva::fileLogoDelCliente()
{
    const QString cliente = text(QStringLiteral("Field166")).trimmed();
    return fileLogoPL(0, servizi().logoCliente ? servizi().logoCliente(cliente) : QString(),
                      servizi().cartellaProgramma);
}

void ActPLDorvaDorva::unaPaginaPerDispo()
{
    Section &lista = sectionNamed(QStringLiteral("GroupHeader1"));
    lista.newPageBefore = true;
    lista.repeat = Repeat::OnPage;
    Section &testata = sectionNamed(QStringLiteral("GrpDispoHeader"));
    testata.newPageBefore = true;
    testata.repeat = Repeat::OnPageIncludeNoDetail;
}

void ActPLDorvaDorva::testataAfterPrint()
{
    const QDate giorno = dataListaPL(text(QStringLiteral("fldDATA")));
    // Without a name of its own the list has no portal copy: a name left by
    // an earlier list would file this one under another list's name.
    const auto nome = nomePdfPortale(m_pkl, giorno, text(QStringLiteral("Field45")), parametri().pdfalt);
    parametri().txtPdfPortale = nome ? *nome : QString();
    if (m_dataBolla)
        get(QStringLiteral("Field327")).visible = get(QStringLiteral("Field275")).visible;
}

// ---- piece rows -------------------------------------------------------------

void ActPLDorvaDorva::scelta1SenzaBonifico()
{
    if (totaliDalleRighe() && nobon1sc(NobonPL::Righe) && text(QStringLiteral("lbldato5")).trimmed() == QLatin1String("1")) {
        setText(QStringLiteral("lbldato15"), QStringLiteral("0,00"));
        setText(QStringLiteral("lbldato16"), QStringLiteral("0,00"));
        for (const char *n : {"lbldato10", "lbldato11", "lbldato12", "lbldato13", "lbldato14", "FldPerBon"})
            if (Control *c = control(QString::fromLatin1(n))) // a layout may not carry the percentage
                c->setText(QStringLiteral("0"));
    }
}

void ActPLDorvaDorva::totaliRiga(Amount bon)
{
    const Amount p = valorePL(text(QStringLiteral("lbldato10")));
    const Amount m = valorePL(text(QStringLiteral("lbldato11")));
    const Amount g = valorePL(text(QStringLiteral("lbldato12")));
    const Amount s = valorePL(text(QStringLiteral("lbldato13")));
    const int64_t t = valorePL(text(QStringLiteral("lbldato14"))).toInteger();
    dtp = dtp + p, ttp = ttp + p, btp = btp + p;
    dtm = dtm + m, ttm = ttm + m, btm = btm + m;
    dtg = dtg + g, ttg = ttg + g, btg = btg + g;
    dts = dts + s, tts = tts + s, bts = bts + s;
    dtt += t, ttt += t, btt += t;
    dtbon = dtbon + bon, ttbon = ttbon + bon, btbon = btbon + bon;
}

void ActPLDorvaDorva::dettaglioFormat()
{
    scelta1SenzaBonifico();
    totaliRiga(valorePL(text(QStringLiteral("lbldato15"))));
    pesiRiga();
    yardeRiga();

    const QString pezzaCliente = text(QStringLiteral("lbldato4")).trimmed();
    if (accorciaPezzaCliente() && pezzaCliente.size() >= 20)
        setText(QStringLiteral("lbldato4"), pezzaCliente.right(10));
}

void ActPLDorvaDorva::pesiRiga()
{
    if (valorePL(text(QStringLiteral("lbldato27"))) > Amount()) {
        ++NonSc;
        ++NonScD;
        const Amount gm = valorePL(text(QStringLiteral("lbldato26")));
        const Amount gm2 = valorePL(text(QStringLiteral("lbldato25")));
        GM = GM + gm, GMd = GMd + gm;
        GM2 = GM2 + gm2, GM2d = GM2d + gm2;
    }
}

void ActPLDorvaDorva::yardeRiga()
{
    if (yarde()) {
        // A missing gross length stays missing: there is no length of 0 to
        // compare or to net.
        yardeCampiRiga({"lbldato7"});
        yardeCampiRiga({"lbldato6", "lbldato15", "lbldato16", "lbldato17"}, m_yardeVuoteComeZero);
    }
}

void ActPLDorvaDorva::righelliLista(std::initializer_list<Tw> bordi)
{
    auto x = bordi.begin();
    for (int n = 1; Control *r = control(QStringLiteral("LineListaColonna") + QString::number(n)); ++n) {
        if (x != bordi.end())
            r->rect = {*x++, 0, 0, 709};
        else
            r->visible = false;
    }
}

void ActPLDorvaDorva::yardeCampiRiga(std::initializer_list<const char *> campi, bool vuoteComeZero)
{
    // A length that is no number is no 0 yards either: it stays as it is,
    // and the row's computing steps pass it by as they do in metres (an
    // empty one converts to 0 where the caller says so).
    for (const char *n : campi) {
        const QString testo = text(QString::fromLatin1(n));
        if (importoPL(testo) || (vuoteComeZero && testo.trimmed().isEmpty()))
            setText(QString::fromLatin1(n), yardePL(testo));
    }
}

void ActPLDorvaDorva::dettaglioBeforePrint()
{
    if (lottoVarnelli()) {
        setText(QStringLiteral("lbldato4"),
                lottoVarnelliPL(text(QStringLiteral("KQ02_Data_LAV")), text(QStringLiteral("KQ01_RD1")),
                                text(QStringLiteral("lbldato3"))));
        get(QStringLiteral("lbldato4")).visible = true;
    }

    setText(QStringLiteral("LBLPEZZA"),
            idPezzaPL(text(QStringLiteral("lbldato1")), text(QStringLiteral("lbldato2")),
                      text(QStringLiteral("lblproggen")), m_idPezza,
                      numerazionePezze(text(QStringLiteral("Field166")))));

    // A length that is empty or not a number is no length of 0: the steps
    // that need it are skipped. Without gross metres the difference prints
    // empty, the percentage and the net metres as the piece stored them.
    const std::optional<Amount> dichiarati = importoPL(text(QStringLiteral("lbldato6")));
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato7")));
    if (dichiarati && *dichiarati > Amount() && lordi) {
        const Amount diff = m_difmt == QLatin1String("INV") ? *lordi - *dichiarati : *dichiarati - *lordi;
        setText(QStringLiteral("lbldato8"), numeroPL(diff));
        setText(QStringLiteral("lbldato9"), numeroPL(*percentualePL(diff, *dichiarati, 2)));
    } else {
        setText(QStringLiteral("lbldato8"), {});
        if (!(dichiarati && *dichiarati > Amount()) || m_percentualeVuotaSenzaLordi)
            setText(QStringLiteral("lbldato9"), {});
    }

    if (totaliDalleRighe()) {
        std::optional<Amount> bonifico = importoPL(text(QStringLiteral("lbldato15")));
        if (!bonifico && m_bonificoVuotoComeZero && text(QStringLiteral("lbldato15")).trimmed().isEmpty())
            bonifico = Amount();
        if (lordi && bonifico)
            setText(QStringLiteral("lbldato18"), numeroPL(*lordi - *bonifico));
        else if (yarde())
            yardeCampiRiga({"lbldato18"}); // the stored net, in the row's unit
    }
    setText(QStringLiteral("lbldato5"),
            valoreNorma(text(QStringLiteral("lbldato5")), text(QStringLiteral("NormaB"))));

    const QString pt = punti();
    const bool inPunti = pt == QLatin1String("PUNTI") || pt == QLatin1String("PUNTIQ");
    if (inPunti) {
        setText(QStringLiteral("lbldato14"), text(QStringLiteral("fldpt")));
    } else {
        std::vector<const char *> conteggi = {"lbldato10", "lbldato11", "lbldato12", "lbldato13"};
        if (difettiGenerici())
            conteggi.push_back("DifGen");
        Amount somma;
        bool leggibili = true;
        for (const char *n : conteggi) {
            const QString t = text(QString::fromLatin1(n));
            leggibili = leggibili && importoPL(t);
            somma = somma + valorePL(t);
        }
        if (leggibili || !m_totaleDifettiSoloLeggibili)
            setText(QStringLiteral("lbldato14"), numeroPL(somma));
    }

    // Defects (or points) per 100 of the printed length; per 100 square
    // metres with points per square metre. Without a gross length, or
    // without a total to divide, the column is empty.
    // The points are the piece's text as the station or an import kept it,
    // read as a typed number: "12.5" is twelve and a half points, not the
    // 125 of the regional reading, which would print a rate ten times over.
    std::optional<Amount> difetti = inPunti ? regional::readTypedAmount(text(QStringLiteral("lbldato14")).trimmed())
                                            : importoPL(text(QStringLiteral("lbldato14")));
    if (!difetti && m_totaleVuotoComeZero && text(QStringLiteral("lbldato14")).trimmed().isEmpty())
        difetti = Amount();
    const bool perCento = difetti && lordi && *lordi > Amount();
    if (totaliDalleRighe()) {
        if (perCento)
            setText(QStringLiteral("lbldato14b"), numeroPL(*percentualePL(*difetti, *lordi, 0)));
        else
            setText(QStringLiteral("lbldato14b"), {});
        if (pt == QLatin1String("PUNTIQ")) {
            const Amount altezza = larghezzaPL(text(QStringLiteral("fldaltp"))).value_or(Amount());
            if (altezza > Amount() && perCento)
                setText(QStringLiteral("lbldato14b"),
                        numeroPL(arrotondaPL(10000.0 * difetti->toDouble() / (lordi->toDouble() * altezza.toDouble()), 0)));
            else
                setText(QStringLiteral("lbldato14b"), {});
        }
    }
    if (pt == QLatin1String("PUNTIQ"))
        for (const char *n : {"lbldato10", "lbldato11", "lbldato12", "lbldato13"})
            get(QString::fromLatin1(n)).visible = false;

    if (totaliDalleRighe() && altezzeInferiori()) {
        for (auto [ril, dic] : {std::pair{"lbldato20", "lbldato19"}, {"lbldato22", "lbldato21"}}) {
            const QString dichiarata = text(QString::fromLatin1(dic));
            if (altezzaOltreDichiarataPL(text(QString::fromLatin1(ril)), dichiarata))
                setText(QString::fromLatin1(ril), dichiarata);
        }
    }
}

bool ActPLDorvaDorva::totaliConteggiNascosti() const
{
    return punti() == QLatin1String("PUNTIQ") && conteggiInPunti() != ConteggiInPuntiPL::PuntiQSoloNelleRighe;
}

// ---- dye-lot footer -----------------------------------------------------------

void ActPLDorvaDorva::piedeBagnoFormat()
{
    if (!altezzeBagnoRestano()) {
        for (const auto &[nome, altezza] : m_altezzeBloccoBagno)
            get(nome).rect.height = altezza;
        sectionNamed(QStringLiteral("grpBagnoFooter")).height = m_altezzaPiedeBagno;
    }
    if (!totaliDaMotore() && totaliDalleRighe()) {
        setText(QStringLiteral("Tot8"), numeroPL(btp));
        setText(QStringLiteral("Tot8b"), numeroPL(btm));
        setText(QStringLiteral("Tot8c"), numeroPL(btg));
        setText(QStringLiteral("Tot8d"), numeroPL(bts));
        setText(QStringLiteral("Tot8e"), QString::number(btt));
        setText(QStringLiteral("Tot9"), dorvaFormato(btbon, "###,##0.00"));
    }
    btp = btm = btg = bts = btbon = Amount();
    btt = 0;
    if (!scelteNonStandard())
        return;
    int righe = 0;
    for (int g = 1; g <= 99; ++g) {
        const Amount lordi = somma(SommaPL::Misura::Lordi, text(QStringLiteral("NUMPL2")),
                                   dispoDelPiede(m_righeBagno, "NUMDISPO2"), text(QStringLiteral("KQ02_BAGNO")), g);
        // A grade counts with a metre or more (rounded, halves to even): a
        // lesser one is still listed, its line carried by the block.
        if ((altezzaPiedeBagnoAMetriInteri() ? lordi.round(0, Rounding::HalfEven) : lordi) > Amount())
            ++righe;
    }
    if (righe > 3) {
        for (const char *n : {"txttotqi", "txtTOTQ", "txtTOTQn"})
            get(QString::fromLatin1(n)).rect.height = 177 * righe;
        sectionNamed(QStringLiteral("grpBagnoFooter")).height = 177 * righe + 202;
    }
}

void ActPLDorvaDorva::piedeBagnoBeforePrint()
{
    if (totaliConteggiNascosti())
        for (const char *n : {"Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e"})
            get(QString::fromLatin1(n)).visible = false;

    setText(QStringLiteral("Tot6"), text(QStringLiteral("TotMtCol")));
    const Amount dichiarati = valorePL(text(QStringLiteral("TOT5")));
    const Amount lordi = valorePL(text(QStringLiteral("Tot6")));
    if (dichiarati > Amount()) {
        const Amount diff = m_difmt == QLatin1String("INV") ? lordi - dichiarati : dichiarati - lordi;
        setText(QStringLiteral("Tot7"), numeroPL(diff));
        setText(QStringLiteral("Tot7b"), numeroPL(*percentualePL(diff, dichiarati, 2)));
    } else {
        setText(QStringLiteral("Tot7"), {});
        setText(QStringLiteral("Tot7b"), {});
    }
    if (totaliDalleRighe())
        setText(QStringLiteral("Tot10"), numeroPL(lordi - valorePL(text(QStringLiteral("Tot9")))));

    Amount difetti = valorePL(text(QStringLiteral("Tot8"))) + valorePL(text(QStringLiteral("Tot8b"))) +
                     valorePL(text(QStringLiteral("Tot8c"))) + valorePL(text(QStringLiteral("Tot8d")));
    if (difettiGenerici())
        difetti = difetti + valorePL(text(QStringLiteral("DifGenB")));
    setText(QStringLiteral("Tot8e"), numeroPL(difetti));

    const QString lista = text(QStringLiteral("NUMPL2"));
    const std::vector<QString> dispo = dispoDelPiede(m_righeBagno, "NUMDISPO2");
    const QString bagno = text(QStringLiteral("KQ02_BAGNO"));
    auto inUnita = [this](Amount v) { return yarde() ? valorePL(yardePL(numeroPL(v))) : v; };
    if (!scelteNonStandard()) {
        QStringList lordiRighe, nettiRighe;
        for (int g = 1; g <= 3; ++g) {
            lordiRighe << dorvaF(inUnita(somma(SommaPL::Misura::Lordi, lista, dispo, bagno, g)));
            nettiRighe << dorvaF(inUnita(somma(misuraScelte(), lista, dispo, bagno, g)));
        }
        setText(QStringLiteral("txtTOTQ"), lordiRighe.join(kDorvaCr));
        setText(QStringLiteral("txtTOTQn"), nettiRighe.join(kDorvaCr));
        const int l = linguaPiedi();
        setText(QStringLiteral("Field262"), captionPiedeBagnoPL(l));
        setText(QStringLiteral("txttotqi"), etichetteScelteBagnoPL(l, notazione(text(QStringLiteral("NormaB")))));
    } else {
        setText(QStringLiteral("Field262"), QStringLiteral("Tot.Bagno"));
        QString etichette, lordiTesto, nettiTesto;
        int righe = 0;
        for (int g = 1; g <= 99; ++g) {
            const Amount lordoMetri = somma(SommaPL::Misura::Lordi, lista, dispo, bagno, g);
            const Amount lordo = inUnita(lordoMetri);
            if (!(lordo > Amount()))
                continue;
            const Amount netto = inUnita(nettoSceltaNonStandard(lista, dispo, bagno, g, lordoMetri));
            ++righe;
            etichette += QStringLiteral("t.bgn.q") + QString::number(g) + kDorvaCr;
            lordiTesto += dorvaF(lordo) + kDorvaCr;
            nettiTesto += dorvaF(netto) + kDorvaCr;
        }
        setText(QStringLiteral("txttotqi"), etichette);
        setText(QStringLiteral("txtTOTQ"), lordiTesto);
        setText(QStringLiteral("txtTOTQn"), nettiTesto);
        if (righe > 3)
            for (const char *n : {"txttotqi", "txtTOTQ", "txtTOTQn"})
                get(QString::fromLatin1(n)).rect.height = 177 * righe;
    }

    if (yarde())
        for (const char *n : {"TOT5", "Tot6", "Tot7", "Tot9", "Tot10"})
            scriviInYarde(n);
}

// ---- work-order footer ----------------------------------------------------------

void ActPLDorvaDorva::piedeDispoFormat()
{
    if (NonScD <= 0)
        setText(QStringLiteral("Field313"), {});
    else
        setText(QStringLiteral("Field313"), numeroPL(arrotondaPL(GM2d.toDouble() / double(NonScD), 0)));
    if (!totaliDaMotore() && totaliDalleRighe()) {
        setText(QStringLiteral("dtot8"), numeroPL(dtp));
        setText(QStringLiteral("dtot8b"), numeroPL(dtm));
        setText(QStringLiteral("dtot8c"), numeroPL(dtg));
        setText(QStringLiteral("dtot8d"), numeroPL(dts));
        setText(QStringLiteral("dtot8e"), QString::number(dtt));
        setText(QStringLiteral("dtot9"), dorvaFormato(dtbon, "###,##0.00"));
    }
    dtp = dtm = dtg = dts = dtbon = GMd = GM2d = Amount();
    dtt = 0;
    NonScD = 0;
}

void ActPLDorvaDorva::piedeDispoBeforePrint()
{
    // A group of several work orders was loaded with the metres of them all.
    if (m_righeDispo.dispo.size() > 1) {
        Amount carico;
        for (const auto &d : m_righeDispo.dispo)
            carico = carico + d.second;
        setText(QStringLiteral("mtdicpl"), numeroPL(carico));
    }
    if (valorePL(text(QStringLiteral("dtot5"))).isZero())
        setText(QStringLiteral("dtot5"),
                numeroPL(valorePL(text(QStringLiteral("mtdicpl"))).round(2, Rounding::HalfEven)));
    if (totaliConteggiNascosti())
        for (const char *n : {"dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e"})
            get(QString::fromLatin1(n)).visible = false;

    const QString lista = text(QStringLiteral("NUMPL"));
    const std::vector<QString> dispo = dispoDelPiede(m_righeDispo, "NUMDISPO");
    const Amount scarto = somma(SommaPL::Misura::Lordi, lista, dispo, std::nullopt, std::nullopt);
    auto inUnita = [this](Amount v) { return yarde() ? valorePL(yardePL(numeroPL(v))) : v; };
    const int l = linguaPiedi();
    setText(QStringLiteral("Field276"), QStringLiteral("Tot.Scelta"));
    setText(QStringLiteral("Field321"), QStringLiteral("Mt. da bolla"));
    if (!scelteNonStandard()) {
        Amount lordi[4], netti[4];
        for (int g = 1; g <= 3; ++g) {
            lordi[g] = somma(SommaPL::Misura::Lordi, lista, dispo, std::nullopt, g);
            netti[g] = somma(misuraScelte(), lista, dispo, std::nullopt, g);
        }
        if (nobon1sc(NobonPL::ScelteStandard))
            netti[1] = lordi[1];
        QStringList righeL, righeN;
        for (int g = 1; g <= 3; ++g) {
            righeL << dorvaF(inUnita(lordi[g]));
            righeN << dorvaF(inUnita(netti[g]));
        }
        righeL << dorvaF(scartoInMetri() ? scarto : inUnita(scarto));
        setText(QStringLiteral("txttotqt"), righeL.join(kDorvaCr));
        setText(QStringLiteral("txttotqtn"), righeN.join(kDorvaCr));
        setText(QStringLiteral("txttotqti"), etichetteScelteDispoPL(l, notazione(text(QStringLiteral("NormaB")))));
        if (l >= 1)
            setText(QStringLiteral("Field276"), captionPiedeDispoPL(l));
    } else {
        QString etichette, lordiTesto, nettiTesto;
        m_scelteNonStandardDispo.clear();
        for (int g = 1; g <= 99; ++g) {
            Amount lordo = somma(SommaPL::Misura::Lordi, lista, dispo, std::nullopt, g);
            if (!(lordo > Amount()))
                continue;
            Amount netto = nettoSceltaNonStandard(lista, dispo, std::nullopt, g, lordo);
            m_scelteNonStandardDispo.push_back(g);
            etichette += u'Q' + QString::number(g) + kDorvaCr;
            lordo = inUnita(lordo);
            netto = inUnita(netto);
            if (g == 1 && nobon1sc(NobonPL::ScelteNonStandard) && nettiScelta1ComeLordi())
                netto = lordo;
            lordiTesto += dorvaF(lordo) + kDorvaCr;
            nettiTesto += dorvaF(netto) + kDorvaCr;
        }
        setText(QStringLiteral("txttotqti"), etichette + QStringLiteral("Scarto"));
        setText(QStringLiteral("txttotqt"), lordiTesto + dorvaF(scartoInMetri() ? scarto : inUnita(scarto)));
        setText(QStringLiteral("txttotqtn"), nettiTesto);
    }
    if (l == 1) {
        setText(QStringLiteral("Field276"), QStringLiteral("Tot.Quality"));
        setText(QStringLiteral("Field321"), QStringLiteral("Mts received"));
    }

    const Amount dichiarati = valorePL(text(QStringLiteral("dtot5")));
    const Amount lordi = valorePL(text(QStringLiteral("dtot6")));
    const bool inv = m_difmt == QLatin1String("INV");
    if (dichiarati > Amount()) {
        const Amount diff = inv ? lordi - dichiarati : dichiarati - lordi;
        setText(QStringLiteral("dtot7"), numeroPL(diff));
        setText(QStringLiteral("dtot7b"), numeroPL(*percentualePL(diff, dichiarati, 2)));
    } else {
        setText(QStringLiteral("dtot7"), {});
        setText(QStringLiteral("dtot7b"), {});
    }
    if (totaliDalleRighe())
        setText(QStringLiteral("dtot10"), numeroPL(lordi - valorePL(text(QStringLiteral("dtot9")))));

    Amount difetti = valorePL(text(QStringLiteral("dtot8"))) + valorePL(text(QStringLiteral("dtot8b"))) +
                     valorePL(text(QStringLiteral("dtot8c"))) + valorePL(text(QStringLiteral("dtot8d")));
    if (difettiGenerici())
        difetti = difetti + valorePL(text(QStringLiteral("DifGenD")));
    setText(QStringLiteral("dtot8e"), numeroPL(difetti));

    const Amount caricoMetri = valorePL(text(QStringLiteral("mtdicpl")));
    if (yarde()) {
        for (const char *n : {"dtot5", "dtot6", "dtot7", "dtot9", "dtot10"})
            scriviInYarde(n);
        // A work order without received metres recorded has received no 0
        // yards: its "Mt. da bolla" stays empty, as in metres.
        if (importoPL(text(QStringLiteral("mtdicpl"))))
            scriviInYarde("mtdicpl");
    }

    if (const Control *h = control(QStringLiteral("lblINT9")); h && !h->visible)
        get(QStringLiteral("dtot9")).visible = false;
    if (!get(QStringLiteral("lblINT10")).visible)
        get(QStringLiteral("dtot10")).visible = false;
    if (!get(QStringLiteral("lblINT15")).visible)
        get(QStringLiteral("dtot15")).visible = false;

    // A layout without the allowance percentage of the totals lacks the field.
    // A layout without the allowance columns lacks the heading.
    const Control *percentuale = control(QStringLiteral("lblINT9d"));
    const bool perc = percentuale && percentuale->text() == QLatin1String("%") && percentuale->visible;
    if (Control *flbmbon = control(QStringLiteral("flbmbon"))) {
        if (perc) {
            flbmbon->visible = true;
            const auto p =
                percentualePL(valorePL(text(QStringLiteral("dtot9"))), valorePL(text(QStringLiteral("dtot6"))), 2);
            flbmbon->setText(p ? dorvaFormato(*p, "###,##0.00") : QString());
        } else {
            flbmbon->visible = false;
        }
    }

    if (metriCaricati()) {
        get(QStringLiteral("dtot5")).rect.top = 980;
        get(QStringLiteral("mtdicpl")).rect.top = 1200;
        setText(QStringLiteral("Field321"), QStringLiteral("Tot.Dic."));
        mttotbolla = mttotbolla + caricoMetri;
        const Amount carico = valorePL(text(QStringLiteral("mtdicpl")));
        const Amount lordiOra = valorePL(text(QStringLiteral("dtot6")));
        const Amount diff = inv ? lordiOra - carico : carico - lordiOra;
        setText(QStringLiteral("dtot7"), numeroPL(diff));
        const auto p = percentualePL(diff, carico, 2);
        setText(QStringLiteral("dtot7b"), p ? numeroPL(*p) : QString());
    }
}

// ---- list footer ----------------------------------------------------------------

void ActPLDorvaDorva::piedeListaFormat()
{
    if (!totaliDalleRighe())
        return;
    setText(QStringLiteral("ptot8"), numeroPL(ttp));
    setText(QStringLiteral("ptot8b"), numeroPL(ttm));
    setText(QStringLiteral("ptot8c"), numeroPL(ttg));
    setText(QStringLiteral("ptot8d"), numeroPL(tts));
    setText(QStringLiteral("ptot8e"), QString::number(ttt));
    setText(QStringLiteral("ptot9"), dorvaFormato(ttbon, "###,##0.00"));
    ttp = ttm = ttg = tts = ttbon = Amount();
    ttt = 0;
}

void ActPLDorvaDorva::piedeListaBeforePrint()
{
    // The barcode carries the year and number; the asterisks of the text
    // are the symbol's start and stop characters, drawn by the symbology.
    // The year is that of the list's own date as stored: the heading shows
    // today's for a list without one, and the code of that number in this
    // year may be another list's.
    const QString codice = testoCodiceBarrePL(dataListaPL(NullInTesto(get<Field>(QStringLiteral("fldDATA")).value())),
                                              text(QStringLiteral("Field45")), SenzaNumeroPL::NessunCodice);
    const QString dati = codice.mid(1, codice.size() - 2);
    for (const char *n : {"bcode1", "bcode2"})
        get<Barcode>(QString::fromLatin1(n)).data = dati;
    // A list without a date has no barcode to print.
    const bool codiceBarre = m_bcBolla == QLatin1String("s") && !dati.isEmpty();
    get(QStringLiteral("bcode1")).visible = codiceBarre;
    get(QStringLiteral("bcode2")).visible = codiceBarre;
    sectionNamed(QStringLiteral("GroupFooter1")).height = codiceBarre ? 1765 : 765;

    if (totaliConteggiNascosti())
        for (const char *n : {"ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"})
            get(QString::fromLatin1(n)).visible = false;

    if (NonSc < 1) {
        setText(QStringLiteral("Field314"), QStringLiteral("0"));
        setText(QStringLiteral("Field315"), QStringLiteral("0"));
    } else {
        setText(QStringLiteral("Field314"), numeroPL(arrotondaPL(GM.toDouble() / double(NonSc), 0)));
        setText(QStringLiteral("Field315"), numeroPL(arrotondaPL(GM2.toDouble() / double(NonSc), 0)));
    }

    if (metriCaricati())
        setText(QStringLiteral("ptot5"), dorvaFormato(mttotbolla, "###,##0.00"));

    const Amount dichiarati = valorePL(text(QStringLiteral("ptot5")));
    const Amount lordi = valorePL(text(QStringLiteral("TotMtPKL")));
    if (dichiarati > Amount()) {
        const Amount diff = m_difmt == QLatin1String("INV") ? lordi - dichiarati : dichiarati - lordi;
        setText(QStringLiteral("ptot7"), numeroPL(diff));
        setText(QStringLiteral("ptot7b"), numeroPL(*percentualePL(diff, dichiarati, 2)));
    } else {
        setText(QStringLiteral("ptot7"), {});
        setText(QStringLiteral("ptot7b"), {});
    }
    if (totaliDalleRighe())
        setText(QStringLiteral("ptot10"), dorvaFormato(lordi - valorePL(text(QStringLiteral("ptot9"))), "##,##0.00"));

    Amount difetti = valorePL(text(QStringLiteral("ptot8"))) + valorePL(text(QStringLiteral("ptot8b"))) +
                     valorePL(text(QStringLiteral("ptot8c"))) + valorePL(text(QStringLiteral("ptot8d")));
    if (difettiGenerici())
        difetti = difetti + valorePL(text(QStringLiteral("DifGenP")));
    setText(QStringLiteral("ptot8e"), numeroPL(difetti));

    if (yarde())
        for (const char *n : {"TotMtPKL", "ptot5", "ptot7", "ptot9", "ptot10"})
            scriviInYarde(n);

    // A layout without the allowance columns lacks the heading.
    const Control *percentuale = control(QStringLiteral("lblINT9d"));
    const bool perc = percentuale && percentuale->text() == QLatin1String("%") && percentuale->visible;
    if (Control *flbmbonp = control(QStringLiteral("flbmbonp"))) {
        if (perc) {
            const auto p =
                percentualePL(valorePL(text(QStringLiteral("ptot9"))), valorePL(text(QStringLiteral("TotMtPKL"))), 2);
            flbmbonp->setText(p ? dorvaFormato(*p, "###,##0.00") : QString());
            flbmbonp->visible = true;
        } else {
            flbmbonp->visible = false;
        }
    }

    if (const Control *h = control(QStringLiteral("lblINT9")); h && !h->visible)
        get(QStringLiteral("ptot9")).visible = false;
    if (!get(QStringLiteral("lblINT10")).visible)
        get(QStringLiteral("ptot10")).visible = false;
    if (!get(QStringLiteral("lblINT15")).visible)
        get(QStringLiteral("ptot15")).visible = false;
}

} // namespace tz::reports::packinglist
