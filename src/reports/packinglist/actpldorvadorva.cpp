#include "actpldorvadorva.h"

#include "sezionipl.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"
#include "platform/report/format.h"

#include <algorithm>
#include <utility>

namespace tz::reports::packinglist {

using namespace tz::rpt;

ActPLDorvaDorva::ActPLDorvaDorva() : ActPLDorvaDorva(tabellaColonneDorvaPL())
{
    // A dye lot or work order none of whose pieces was measured nets what
    // its pieces stored; where none of them stored a net either, the
    // engine's sum over none would print 0 (0 yards) beside rows with no
    // length and no net. A net stored as 0 sums.
    for (const char *n : {"Tot10", "dtot10"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor a declared, weight or weight-per-metre total of 0 where no piece
    // of the group holds the figure, as the other full lists print them,
    // nor an allowance of 0,00 none of its pieces recorded.
    totaliSenzaNumeriVuoti({"Tot9", "dtot9"});
    m_bonificiNonRegistratiVuoti = true;
    // Nor a count of 0 defects of a size none of its pieces was counted by.
    m_conteggiNonRegistratiVuoti = true;
    // A dye lot, work order or list with a piece never measured beside
    // measured ones prints no difference, per cent or net, as that piece's
    // row prints none: its declared metres would read as a shortfall and its
    // allowance come off the other pieces' length. One none of whose pieces
    // was measured still nets what its pieces stored.
    m_totaliMistiSenzaLordiVuoti = true;
    // A piece that declared no length (none stored, not a 0 declared) is
    // none over either: its checked metres stay out of its groups'
    // difference and percentage, where the sum of the declared metres reads
    // it as 0 and its whole length would print as excess.
    m_lordiSoloDeiDichiarati = true;
    // A grade whose pieces none was measured has no metres: its line of the
    // grade blocks prints empty, where the sum over no length read 0,00; a
    // grade without pieces still reads 0,00.
    m_scelteNonMisurateVuote = true;
    // A piece none of whose defect sizes was counted, and no general
    // defects added, prints no defect total nor a rate per 100 of 0 on its
    // row, as its footers print none.
    m_totaleDifettiVuotoSenzaAlcunConteggio = true;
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
    // The dye lot's gross metres: none when no piece of it holds any.
    if (auto *lordiBagno = dynamic_cast<Field *>(control(QStringLiteral("TotMtCol"))))
        lordiBagno->emptyWithoutNumbers = true;
    gbf.onFormat = [this] { piedeBagnoFormat(); };
    gbf.onBeforePrint = [this] { piedeBagnoBeforePrint(); };

    if (!chiaveGiorno.isEmpty())
        addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter3"), 0);

    Section &gdf = addSection(SectionKind::GroupFooter, QStringLiteral("GrpDispoFooter"), 1395);
    aggiungiPiedeDispoPL(gdf, colonne);
    // The work order's gross metres: none when no piece of it holds any.
    if (auto *lordiDispo = dynamic_cast<Field *>(control(QStringLiteral("dtot6")));
        lordiDispo && lordiDispo->summary == Summary::Sum)
        lordiDispo->emptyWithoutNumbers = true;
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
    // The list's gross metres: none when no piece of it holds any.
    if (auto *lordiLista = dynamic_cast<Field *>(control(QStringLiteral("TotMtPKL")));
        lordiLista && lordiLista->summary == Summary::Sum)
        lordiLista->emptyWithoutNumbers = true;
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
    // The norm as the work order names it: of one kept under both
    // spellings, each prints its own notation.
    const auto k = std::make_pair(scelta, codiceDellaChiave(norma));
    auto it = m_valoriNorma.find(k);
    if (it == m_valoriNorma.end())
        it = m_valoriNorma
                 .emplace(k, servizi().valoreNorma ? servizi().valoreNorma(scelta, k.second) : scelta)
                 .first;
    return it->second;
}

NotazioneNormaPL ActPLDorvaDorva::notazione(const QString &norma)
{
    const QString k = codiceDellaChiave(norma);
    auto it = m_notazioni.find(k);
    if (it == m_notazioni.end())
        it = m_notazioni.emplace(k, servizi().notazione ? servizi().notazione(k) : NotazioneNormaPL{}).first;
    return it->second;
}

std::optional<Amount> ActPLDorvaDorva::somma(SommaPL::Misura misura, const QString &lista, const PezzePiedePL &pezze,
                                             const std::optional<QString> &bagno, std::optional<int> scelta) const
{
    if (!servizi().somma)
        return Amount();
    // Scrap pieces left out of the rows ("Dettaglio Scarto") print under no
    // note: the work order's scrap line holds them whatever their note.
    const bool perNota = scelta || !parametri().spunta(parametri().chkScarto, LatoForma::Stretta);
    Amount totale;
    bool nonMisurate = false;
    for (const QString &d : pezze.dispo) {
        SommaPL f;
        f.misura = misura;
        f.lista = valorePL(lista.trimmed()).wholePart();
        f.dispo = d;
        if (bagno)
            f.bagno = bagno->trimmed();
        f.scelta = scelta;
        if (perNota)
            f.note = pezze.note;
        if (const std::optional<Amount> v = servizi().somma(f))
            totale = totale + *v;
        else
            nonMisurate = true;
    }
    // Pieces never measured beside none measured (another work order of the
    // group without pieces of the grade) hold no metres either.
    if (nonMisurate && totale.isZero())
        return std::nullopt;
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
        g.note.clear();
    }
    if (sommePerNota()) {
        // The note as stored (none is the empty one): the sums compare it
        // as the rows are ordered by it.
        const DbValue v = value(QStringLiteral("KQ02_COMMENTO"));
        const QString nota = v.isText() ? v.text() : v.isNull() ? QString::fromLatin1("") : NullInTesto(v);
        if (std::find(g.note.begin(), g.note.end(), nota) == g.note.end())
            g.note.push_back(nota);
    }
    // Once per work order as the sums compare it: "2300046a" and
    // "2300046A " are summed by the query of "2300046A" already. As the
    // piece stores it: of a work order kept under both spellings, the sums
    // keep to its own pieces.
    const QString dispo = testoComeSalvato(value(QStringLiteral("KQ02_COD_NUMERO_KQ01")));
    if (std::none_of(g.dispo.begin(), g.dispo.end(), [&](const auto &d) {
            return d.first.trimmed().compare(dispo.trimmed(), Qt::CaseInsensitive) == 0;
        }))
        g.dispo.emplace_back(dispo, importoPL(NullInTesto(value(QStringLiteral("KQ01_MT_CARICO")))));
}

ActPLDorvaDorva::PezzePiedePL ActPLDorvaDorva::dispoDelPiede(const GruppoRighePL &g, const char *campo) const
{
    if (g.dispo.empty())
        return {{text(QString::fromLatin1(campo))}, {}};
    PezzePiedePL pezze;
    for (const auto &d : g.dispo)
        pezze.dispo.push_back(d.first);
    pezze.note = g.note;
    return pezze;
}

void ActPLDorvaDorva::totaleNonRegistrato(const char *nome)
{
    if (get<Field>(QString::fromLatin1(nome)).value().isNull())
        setText(QString::fromLatin1(nome), {});
}

void ActPLDorvaDorva::totaliSenzaNumeriVuoti(std::initializer_list<const char *> altri)
{
    for (std::initializer_list<const char *> nomi :
         {std::initializer_list<const char *>{"TOT5", "ptot5", "tot15", "dtot15", "ptot15", "Field312"}, altri})
        for (const char *n : nomi)
            get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
}

void ActPLDorvaDorva::scriviInYarde(const char *nome)
{
    // The yards are the converted number's plain text: a total laid out
    // with thousands grouping ("#,##0.00") loses it once converted.
    Control &c = get(QString::fromLatin1(nome));
    if (c.text().trimmed().isEmpty())
        return;
    const QString yarde = yardePL(c.text());
    if (auto *campo = dynamic_cast<Field *>(&c)) {
        const QString formato = std::exchange(campo->outputFormat, QString());
        campo->setText(yarde);
        campo->outputFormat = formato;
    } else {
        c.setText(yarde);
    }
}

Amount ActPLDorvaDorva::nettoSceltaNonStandard(const QString &lista, const PezzePiedePL &dispo,
                                               const std::optional<QString> &bagno, int scelta, Amount lordo) const
{
    // No allowance recorded: the grade nets its gross.
    if (nettiScelteNonStandardDaiBonifici())
        return lordo - somma(SommaPL::Misura::Bonifico, lista, dispo, bagno, scelta).value_or(Amount());
    return somma(SommaPL::Misura::Netti, lista, dispo, bagno, scelta).value_or(Amount());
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

bool ActPLDorvaDorva::restaAiNascondi(const QString &nome) const
{
    return traINomi(nome, {"Detail", "GroupFooter2", "fldNote"});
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
    datiTestata();

    // A layout's captions may move the language code (one without Spanish
    // prints it as Italian): the column headings read it afresh.
    scriviCaptionTestata(lingua());
    stabilitaLavaggio();
    scriviIntestazioniColonne(lingua());
    caricaLogo();
}

void ActPLDorvaDorva::datiTestata()
{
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
    // As the work order stores it: of one kept under both spellings,
    // the tests are those of its own.
    const QString dispo = testoComeSalvato(value(QStringLiteral("KQ01_COD_NUMERO_KQ02")));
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

void ActPLDorvaDorva::segnaLordiRiga()
{
    const bool lordi = importoPL(text(QStringLiteral("lbldato7"))).has_value();
    for (LordiGruppoPL *g : {&m_lordiBagno, &m_lordiDispo, &m_lordiLista})
        (lordi ? g->presenti : g->mancanti) = true;
}

void ActPLDorvaDorva::segnaConteggiRiga()
{
    unsigned bit = 1;
    for (const char *n : {"lbldato10", "lbldato11", "lbldato12", "lbldato13"}) {
        if (importoPL(text(QString::fromLatin1(n))))
            m_conteggiBagno |= bit, m_conteggiDispo |= bit, m_conteggiLista |= bit;
        bit <<= 1;
    }
}

void ActPLDorvaDorva::senzaConteggi(unsigned &letti, std::initializer_list<const char *> taglie, const char *totale,
                                    const char *generici)
{
    const unsigned gruppo = std::exchange(letti, 0u);
    if (!m_conteggiNonRegistratiVuoti)
        return;
    unsigned bit = 1;
    for (const char *n : taglie) {
        if (!(gruppo & bit))
            setText(QString::fromLatin1(n), {});
        bit <<= 1;
    }
    if (gruppo == 0 && !(difettiGenerici() && importoPL(text(QString::fromLatin1(generici)))))
        setText(QString::fromLatin1(totale), {});
}

void ActPLDorvaDorva::senzaDifferenza(LordiGruppoPL &gruppo, const char *lordi, std::initializer_list<const char *> campi)
{
    const LordiGruppoPL g = std::exchange(gruppo, {});
    if (g.mancanti && (m_totaliSenzaLordiVuoti || (m_totaliMistiSenzaLordiVuoti && g.presenti)))
        for (const char *n : campi)
            setText(QString::fromLatin1(n), {});
    if (!g.presenti && m_totaliSenzaLordiVuoti)
        setText(QString::fromLatin1(lordi), {});
}

void ActPLDorvaDorva::dettaglioFormat()
{
    scelta1SenzaBonifico();
    segnaLordiRiga();
    segnaConteggiRiga();
    const Amount bonifico = valorePL(text(QStringLiteral("lbldato15")));
    totaliRiga(bonifico);
    if ((m_soloPezzeMisurate || m_dichiaratiSoloDelleMisurate) && !importoPL(text(QStringLiteral("lbldato7")))) {
        const Amount dichiarati = valorePL(text(QStringLiteral("lbldato6")));
        for (NonMisuratePL *n : {&dNonMisurate, &tNonMisurate, &bNonMisurate}) {
            n->dichiarati += dichiarati;
            if (m_soloPezzeMisurate)
                n->bonifico += bonifico;
        }
    }
    if (m_lordiSoloDeiDichiarati && !importoPL(text(QStringLiteral("lbldato6"))))
        if (const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato7"))))
            for (NonMisuratePL *n : {&dNonMisurate, &tNonMisurate, &bNonMisurate})
                n->lordiSenzaDichiarati += *lordi;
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
        if (const auto gm = importoPL(text(QStringLiteral("lbldato26")))) {
            GM = GM + *gm, GMd = GMd + *gm;
            ++pesateMtl;
        }
        if (const auto gm2 = importoPL(text(QStringLiteral("lbldato25")))) {
            GM2 = GM2 + *gm2, GM2d = GM2d + *gm2;
            ++pesateMtq;
            ++pesateMtqD;
        }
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

std::optional<Amount> ActPLDorvaDorva::totaleRigaPerCento() const
{
    const QString pt = punti();
    const QString totale = text(QStringLiteral("lbldato14"));
    if (pt == QLatin1String("PUNTI") || pt == QLatin1String("PUNTIQ"))
        return regional::readTypedAmount(totale.trimmed());
    return importoPL(totale);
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
        bool leggibili = true, unoLeggibile = false;
        for (const char *n : conteggi) {
            const QString t = text(QString::fromLatin1(n));
            const bool letto = importoPL(t).has_value();
            leggibili = leggibili && letto;
            unoLeggibile = unoLeggibile || letto;
            somma = somma + valorePL(t);
        }
        if (!unoLeggibile && m_totaleDifettiVuotoSenzaAlcunConteggio)
            setText(QStringLiteral("lbldato14"), {});
        else if (leggibili || !(m_totaleDifettiSoloLeggibili || m_totaleDifettiVuotoSenzaConteggi))
            setText(QStringLiteral("lbldato14"), numeroPL(somma));
        else if (m_totaleDifettiVuotoSenzaConteggi)
            setText(QStringLiteral("lbldato14"), {});
    }

    // Defects (or points) per 100 of the printed length; per 100 square
    // metres with points per square metre. Without a gross length, or
    // without a total to divide, the column is empty.
    std::optional<Amount> difetti = totaleRigaPerCento();
    if (!difetti && m_totaleVuotoComeZero && inPunti && text(QStringLiteral("lbldato14")).trimmed().isEmpty())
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

} // namespace tz::reports::packinglist
