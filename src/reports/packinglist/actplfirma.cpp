#include "actplfirma.h"

#include "sezionipl.h"

#include "core/convert.h"
#include "platform/report/format.h"

#include <QDir>

#include <algorithm>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// The piece's own values of a defect line: printed on its first line only.
const std::vector<const char *> kFirmaValoriPezza{"lbldato4",  "lbldato6",  "lbldato7",  "lbldato8", "lbldato20",
                                                  "lbldato22", "lbldato25", "lbldato26", "lbldato27"};

const Amount &firmaTara()
{
    static const Amount tara = *Amount::fromDouble(0.4);
    return tara;
}

// The list's date as the heading's date field holds it; 1 January 1900 is
// a date like any other.
QDate firmaData(const DbValue &v)
{
    return dataListaPL(NullInTesto(v));
}

} // namespace

ActPLFirma::ActPLFirma(const ProfiloFirmaPL &p) : m_profilo(p)
{
    caption = p.caption;
    page.setLandscape(true);
    // The grid (283 to 16441 in the bands) sits inside the page frame drawn
    // 330 twips inside the paper.
    page.leftMargin = 57;

    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), p.pageHeader.altezza);
    ph.onFormat = [this] { paginaFormat(); };
    ph.onBeforePrint = [this] { paginaBeforePrint(); };

    // A work order's pieces in both spellings of its code (the blank an
    // importer leaves after it) are one work order: the rows give them in
    // turns by lot and piece, and each turn would print its heading again
    // with totals of its own. Two work orders kept under both spellings are
    // two, each with its own heading and totals: their rows carry the work
    // order as its row stores it.
    const QStringList dispoAncheDa{QStringLiteral("KQ01_COD_NUMERO_KQ02")};
    Section &gh3 = addGroupHeader(QStringLiteral("GroupHeader3"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), 0);
    gh3.groupKeyAsCode = true;
    gh3.groupKeyAlso = dispoAncheDa;
    Section &gh1 = addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("KQ02_COD_NUMERO_KQ01"),
                                  p.testata.altezza);
    gh1.groupKeyAsCode = true;
    gh1.groupKeyAlso = dispoAncheDa;
    aggiungiBanda(gh1, p.testata);
    gh1.onFormat = [this] { testataFormat(); };
    gh1.onBeforePrint = [this] { testataBeforePrint(); };
    gh1.onAfterPrint = [this] { testataAfterPrint(); };
    // A dye lot in small letters or with a blank after it is the same lot,
    // and a piece saved without one is in the empty lot of the blank ones:
    // the rows give its pieces together, and one footer sums them. The
    // rows' bagno is the lot so read (KQ02_BAGNO, where the empty and the
    // missing lot differ, would open a footer for each).
    addGroupHeader(QStringLiteral("GroupHeader5"), QStringLiteral("bagno"), 0).groupKeyAsCode = true;
    // A piece stored without a global number shares the empty number with
    // any other such piece: its work order and progressive still name it,
    // so the next one opens its own piece, lines and totals.
    const QStringList pezzaAncheDa{QStringLiteral("KQ02_COD_NUMERO_KQ01"), QStringLiteral("KQ02_COD_PROG")};
    Section &gh2 = addGroupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("KQ02_NUM_PEZZA"), p.pezza.altezza);
    gh2.groupKeyAlso = pezzaAncheDa;
    aggiungiBanda(gh2, p.pezza);
    gh2.onFormat = [this] {
        m_pezzaAperta = true;
        pezzaFormat();
    };
    // The innermost group opens and closes with each piece: its footer
    // follows the piece's last line.
    addGroupHeader(QStringLiteral("GroupHeader4"), QStringLiteral("KQ02_NUM_PEZZA"), 0).groupKeyAlso = pezzaAncheDa;

    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), p.dettaglio.altezza);
    aggiungiBanda(det, p.dettaglio);
    det.onFormat = [this] { dettaglioFormat(); };

    Section &gf4 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter4"), p.commento.altezza);
    aggiungiBanda(gf4, p.commento);
    gf4.onFormat = [this] { commentoFormat(); };
    Section &gf2 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter2"), p.piedePezza.altezza);
    aggiungiBanda(gf2, p.piedePezza);
    gf2.onFormat = [this] { piedePezzaFormat(); };
    Section &gf5 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter5"), p.piedeBagno.altezza);
    aggiungiBanda(gf5, p.piedeBagno);
    gf5.onFormat = [this] { piedeBagnoFormat(); };
    Section &gf1 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), p.piedeDispo.altezza);
    aggiungiBanda(gf1, p.piedeDispo);
    gf1.onFormat = [this] { piedeDispoFormat(); };
    gf1.onBeforePrint = [this] { codiceBarre(); };
    Section &gf3 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter3"), p.note.altezza);
    aggiungiBanda(gf3, p.note);
    gf3.onFormat = [this] { noteFormat(); };

    Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), p.pageFooter.altezza);
    aggiungiBanda(pf, p.pageFooter);
    pf.onFormat = [this] { piedePagina(); };

    onReportStart = [this] {
        m_bcBolla = impostazione(QStringLiteral("Varie"), QStringLiteral("BCBolla"));
        m_pkl = impostazione(QStringLiteral("Portale"), QStringLiteral("PKL"));
        m_difmt = impostazione(QStringLiteral("PL"), QStringLiteral("DIFMT"));
        // What the runner hid stays hidden: a piece's values are shown on
        // its first line only, never against the user's choice.
        m_nascostiDalRunner.clear();
        for (const char *n : kFirmaValoriPezza)
            if (const Control *c = control(QString::fromLatin1(n)); c && !c->visible)
                m_nascostiDalRunner << QString::fromLatin1(n);
    };
}

void ActPLFirma::aggiungiBanda(Section &s, const BandaFirmaPL &b)
{
    using T = CampoFirmaPL::Tipo;
    for (const CampoFirmaPL &c : b.campi) {
        const QString nome = QString::fromLatin1(c.nome);
        const TwRect box{c.sinistra, c.alto, c.larghezza, c.altezza};
        Control *k = nullptr;
        switch (c.tipo) {
        case T::Campo: {
            Field &f = s.addField(nome, box, c.colonna ? QString::fromLatin1(c.colonna) : QString(),
                                  c.formato ? QString::fromLatin1(c.formato) : QString());
            if (c.testo)
                f.setText(QString::fromUtf8(c.testo));
            f.font = draw::FontSpec{c.carattere ? QString::fromLatin1(c.carattere) : QStringLiteral("Tahoma"), c.corpo,
                                    c.grassetto};
            f.align = c.allinea;
            k = &f;
            break;
        }
        case T::Riquadro: k = &s.add<Shape>(nome, box); break;
        case T::Immagine: k = &s.add<Picture>(nome, box); break;
        case T::CodiceBarre: {
            Barcode &bc = s.add<Barcode>(nome, box);
            bc.symbology = draw::Symbology::Code39;
            k = &bc;
            break;
        }
        case T::Riga: k = &s.addLine(nome, c.sinistra, c.alto, c.larghezza, c.altezza); break;
        }
        k->visible = c.visibile;
    }
    // A rule never runs through a printed text: where a caption or a total
    // spans two columns, the rule between them is left out.
    for (Tw x : b.regole.x) {
        const bool barra = std::any_of(b.campi.begin(), b.campi.end(), [&](const CampoFirmaPL &c) {
            return c.tipo == T::Campo && c.visibile && c.sinistra < x && x < c.sinistra + c.larghezza &&
                   c.alto < b.regole.a && c.alto + c.altezza > b.regole.da;
        });
        if (!barra)
            s.addLine(s.name() + u'_' + QString::number(x), x, b.regole.da, x, b.regole.a);
    }
}

// ---- shared steps -------------------------------------------------------------

int ActPLFirma::scriviLingua()
{
    const int lingua = parametri().linguaPerDitta();
    setText(QStringLiteral("Lingua1"), QString::number(lingua));
    return lingua;
}

bool ActPLFirma::descrizioneItaliana(const QString &testoLingua) const
{
    return testoLingua.trimmed() == QLatin1String("0") || parametri().cmbLingua.nuova == 1 ||
           parametri().cmbLingua.ristampa == 1;
}

void ActPLFirma::regolaDescrizioni(bool italiana, bool inglese)
{
    // One description in the place: in English the English one (or, with
    // Italian chosen on the other side of the form, its twin), otherwise
    // the Italian.
    Control &en = get(QStringLiteral("lbldatodif1"));
    Control &it = get(QStringLiteral("lbldatodif6"));
    Control *gemello = control(QStringLiteral("lbldatodif6i"));
    it.visible = !inglese;
    en.visible = inglese && !(italiana && gemello);
    if (gemello)
        gemello->visible = inglese && italiana;
}

void ActPLFirma::letteraTaglia()
{
    const QString t = text(QStringLiteral("lbldatodif4"));
    if (t == QLatin1String("P"))
        setText(QStringLiteral("lbldatodif4"), QStringLiteral("S"));
    else if (t == QLatin1String("G"))
        setText(QStringLiteral("lbldatodif4"), QStringLiteral("L"));
}

bool ActPLFirma::aperturaPezza(const std::vector<const char *> &valoriPezza)
{
    // The piece's group opened it: the first line of a piece without a
    // number opens it too, though its empty number equals the one the run
    // starts with.
    const QString pezza = text(QStringLiteral("lblproggen")).trimmed();
    const bool nuova = m_pezzaAperta || pezza != ultimapezza;
    m_pezzaAperta = false;
    if (nuova)
        ultimapezza = pezza;
    get(QStringLiteral("lblproggen")).visible = nuova;
    for (const char *n : valoriPezza)
        if (Control *c = control(QString::fromLatin1(n)))
            c->visible = nuova && !m_nascostiDalRunner.contains(QString::fromLatin1(n));
    return nuova;
}

bool ActPLFirma::controlloAltezza()
{
    const bool alt = text(QStringLiteral("lbldatodif")).trimmed() == QLatin1String("ALT");
    if (alt) {
        setText(QStringLiteral("lbldatodif"), QStringLiteral("<>"));
        setText(QStringLiteral("lbldatodif1"), QStringLiteral("Ril.H. / width check ") + text(QStringLiteral("lbldatodif3")));
    }
    for (const char *n : {"lbldatodif3", "lbldatodif4", "lbldatodif5"})
        get(QString::fromLatin1(n)).visible = !alt;
    return alt;
}

bool ActPLFirma::nascondiBox(int indice) const
{
    return parametri().nascondi(indice, LatoForma::RistampaAltrimentiNuova);
}

QString ActPLFirma::logoProgramma() const
{
    return fileLogoDittaPL(servizi().cartellaProgramma);
}

void ActPLFirma::caricaLogoDa(const std::optional<QString> &file)
{
    Picture &logo = get<Picture>(QStringLiteral("Image1"));
    if (!file || !logo.load(*file))
        logo.clear();
}

bool ActPLFirma::restaAiNascondi(const QString &nome) const
{
    return traINomi(nome, {"Detail", "GroupFooter2", "GroupHeader1"});
}

QString ActPLFirma::formato(Amount v, const char *f) const
{
    return formatValue(DbValue(v), QString::fromLatin1(f));
}

QString ActPLFirma::formato(const SommaFirmaPL &v) const
{
    return v.vuota() ? QString() : formato(v.somma);
}

void SommaFirmaPL::aggiungi(const QString &testo)
{
    aggiungi(importoPL(testo));
}

void SommaFirmaPL::aggiungi(const std::optional<Amount> &v)
{
    conPezze = true;
    if (v) {
        somma += *v;
        registrata = true;
    }
}

Amount ActPLFirma::val(const char *controllo) const
{
    return valorePL(text(QString::fromLatin1(controllo)));
}

void ActPLFirma::scriviCommento(int lingua)
{
    QString t = text(QStringLiteral("FldNota"));
    if (servizi().descrizioneCommento)
        t = servizi().descrizioneCommento(t, lingua);
    setText(QStringLiteral("FldNota"), t);
    bool stampa = !t.trimmed().isEmpty();
    if (nascondiBox(26)) {
        get(QStringLiteral("FldNota")).visible = false;
        stampa = false;
    }
    sectionNamed(QStringLiteral("GroupFooter4")).visible = stampa;
}

// ---- bands every firm shares ----------------------------------------------------

void ActPLFirma::paginaBeforePrint()
{
    draw::Canvas &c = canvas();
    c.setPenWidth(2);
    const Tw w = page.paperWidth();
    const Tw h = page.paperHeight();
    c.roundRect({330, 330, w - 660, h - 660}, 300, 300);
    c.setFont(draw::FontSpec{QStringLiteral("Tahoma"), 6});
    c.setTextAngle(900);
    c.text({150, 5000, 150, h - 5330}, servizi().piedeStampa);
    c.setTextAngle(0);
}

void ActPLFirma::testataAfterPrint()
{
    // Without a date of its own the heading names nothing: the name the
    // print form gave this list before the run stands (a list not dated yet
    // takes the day of the print there), and its copy is found under it.
    if (const auto nome = nomePdfPortale(m_pkl, firmaData(get<Field>(QStringLiteral("fldDATA")).value()),
                                         text(QStringLiteral("Field45")), parametri().pdfalt))
        parametri().txtPdfPortale = *nome;
}

void ActPLFirma::codiceBarre()
{
    // The asterisks of the text are the symbol's start and stop
    // characters, drawn by the symbology.
    const QString codice = testoCodiceBarrePL(firmaData(get<Field>(QStringLiteral("fldDATA")).value()),
                                              text(QStringLiteral("Field45")), SenzaNumeroPL::NessunCodice);
    const QString dati = codice.mid(1, codice.size() - 2);
    for (const char *n : {"bcode1", "bcode2"})
        get<Barcode>(QString::fromLatin1(n)).data = dati;
    const bool richiesto = m_bcBolla == QLatin1String("s");
    const bool stampa =
        richiesto && controlloCodiceBarre().ammette(*this, text(QStringLiteral("Field45"))) && !dati.isEmpty();
    get(QStringLiteral("bcode1")).visible = stampa;
    get(QStringLiteral("bcode2")).visible = stampa;
    sectionNamed(QStringLiteral("GroupFooter1")).height = stampa ? 1275 : 275;
}

void ActPLFirma::piedePagina()
{
    ++numpag;
    setText(QStringLiteral("txtPage"), QString::number(numpag));
    setText(QStringLiteral("txtPages"), QString::number(pageCount()));
}

// ---- the list of type 27 ----------------------------------------------------------

void ActPLFirma::testataFormat()
{
    scriviLingua();
    const QString cliente = text(QStringLiteral("Field166")).trimmed();
    const QString logoCliente = servizi().logoCliente ? servizi().logoCliente(cliente) : QString();
    caricaLogoDa(fileLogoPL(0, logoCliente, servizi().cartellaProgramma));
}

void ActPLFirma::testataBeforePrint()
{
    const int lingua = scriviLingua();
    QString scelta = QStringLiteral("Q %1");
    if (lingua < 1) {
        scriviVociPL(*this, m_profilo.italiano, LinguaPL::Italiano);
        scelta = QStringLiteral("S %1");
    }
    setText(QStringLiteral("tb1"), QStringList{scelta.arg(1), scelta.arg(2), scelta.arg(3)}.join(u'\r'));
}

void ActPLFirma::dettaglioFormat()
{
    sectionNamed(QStringLiteral("Detail")).height = 150;
    const int lingua = scriviLingua();
    if (nascondiBox(1))
        get(QStringLiteral("fscelta")).visible = false;
    // A piece without gross metres has no net: 0 less its allowance would
    // print a negative length and take it off the net totals.
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato6")));
    setText(QStringLiteral("lbldato7"), lordi ? formato(*lordi - val("lbldato8")) : QString());
    regolaDescrizioni(lingua < 1 || descrizioneItaliana(QString::number(lingua)), lingua == 1);
    letteraTaglia();
    if (aperturaPezza(kFirmaValoriPezza)) {
        contapezze += 1;
        contapezzeb += 1;
        totmtdic.aggiungi(text(QStringLiteral("lbldato6")));
        totmtdicb.aggiungi(text(QStringLiteral("lbldato6")));
        totmtril.aggiungi(text(QStringLiteral("lbldato7")));
        totmtrilb.aggiungi(text(QStringLiteral("lbldato7")));
        totpeso.aggiungi(text(QStringLiteral("lbldato27")));
        totpesob.aggiungi(text(QStringLiteral("lbldato27")));
        const QString s = text(QStringLiteral("fscelta")).trimmed();
        if (s == QLatin1String("1") || s == QLatin1String("2") || s == QLatin1String("3")) {
            const int g = s.toInt() - 1;
            contapezzebg[g] += 1;
            totmtdicbg[g].aggiungi(text(QStringLiteral("lbldato6")));
            totmtrilbg[g].aggiungi(text(QStringLiteral("lbldato7")));
            totpesobg[g].aggiungi(text(QStringLiteral("lbldato27")));
        }
    }
    // A width check's line adds no allowance, though its row may hold one.
    if (controlloAltezza()) {
        totbon.aggiungi(std::nullopt);
        totbonb.aggiungi(std::nullopt);
        return;
    }
    totbon.aggiungi(text(QStringLiteral("lbldatodif5")));
    totbonb.aggiungi(text(QStringLiteral("lbldatodif5")));
}

void ActPLFirma::commentoFormat()
{
    scriviCommento(scriviLingua());
}

void ActPLFirma::piedePezzaFormat()
{
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato7b")));
    setText(QStringLiteral("lbldato18"), lordi ? numeroPL(*lordi - val("lbldato15")) : QString());
    Amount difetti;
    // A piece none of whose sizes was counted has no count to add.
    bool contata = false;
    for (const char *n : {"lbldato10", "lbldato11", "lbldato12", "lbldato13"}) {
        difetti += val(n);
        contata = contata || importoPL(text(QString::fromLatin1(n)));
    }
    setText(QStringLiteral("lbldato14"), formato(difetti, "###,##0"));
    contadife.aggiungi(contata ? std::optional<Amount>(difetti) : std::nullopt);
    sectionNamed(QStringLiteral("GroupFooter2")).visible = difetti != Amount();
}

void ActPLFirma::piedeBagnoFormat()
{
    Section &s = sectionNamed(QStringLiteral("GroupFooter5"));
    const bool senzaScelte = nascondiBox(1);
    if (senzaScelte) {
        // Only the lot's line: the grade lines and the rules below it go.
        s.height = 200;
        s.canGrow = false;
        for (const auto &c : s.controls()) {
            if (c->name().startsWith(QLatin1String("tb")))
                c->visible = false;
            else if (c->kind() == ControlKind::Line && c->rect.bottom() > 200)
                c->rect.height = std::max<Tw>(0, 200 - c->rect.top);
        }
    }
    setText(QStringLiteral("btot1"), numeroPL(contapezzeb) + u' ');
    setText(QStringLiteral("btot2"), formato(totmtdicb));
    setText(QStringLiteral("btot3"), formato(totmtrilb));
    setText(QStringLiteral("btot5"), formato(totpesob));
    setText(QStringLiteral("btot6"), formato(totbonb));
    QStringList pezzi, lordi, netti, differenza, pesi;
    for (int g = 0; g < 3; ++g) {
        pezzi << numeroPL(contapezzebg[g]);
        lordi << formato(totmtdicbg[g]);
        netti << formato(totmtrilbg[g]);
        differenza << (totmtdicbg[g].vuota() ? QString() : formato(totmtdicbg[g].somma - totmtrilbg[g].somma));
        pesi << formato(totpesobg[g]);
        contapezzebg[g] = Amount();
        totmtdicbg[g] = totmtrilbg[g] = totpesobg[g] = {};
    }
    setText(QStringLiteral("tb2"), pezzi.join(u'\r'));
    setText(QStringLiteral("tb3"), lordi.join(u'\r'));
    setText(QStringLiteral("tb4"), netti.join(u'\r'));
    setText(QStringLiteral("tb5"), differenza.join(u'\r'));
    setText(QStringLiteral("tb6"), pesi.join(u'\r'));
    contapezzeb = Amount();
    totmtdicb = totmtrilb = totpesob = totbonb = {};
}

void ActPLFirma::piedeDispoFormat()
{
    setText(QStringLiteral("tot1"), numeroPL(contapezze) + u' ');
    setText(QStringLiteral("tot2"), formato(totmtdic));
    setText(QStringLiteral("tot3"), formato(totmtril));
    setText(QStringLiteral("tot4"), totmtdic.vuota() ? QString() : formato(val("tot2") - val("tot3")));
    setText(QStringLiteral("tot5"), formato(totpeso));
    setText(QStringLiteral("tot6"), formato(totbon));
    setText(QStringLiteral("tot7"), contadife.vuota() ? QString() : formato(contadife.somma, "###,##0"));
    contapezze = Amount();
    totmtdic = totmtril = totpeso = totbon = contadife = {};
}

void ActPLFirma::noteFormat()
{
    sectionNamed(QStringLiteral("GroupFooter3")).visible = !nascondiBox(26);
}

ActPLFolvetti::ActPLFolvetti() : ActPLFirma(profiloFolvettiPL()) {}

// ---- the list of type 33 ------------------------------------------------------------

ActPLMorlo::ActPLMorlo() : ActPLFolvetti(profiloMorloPL()) {}

void ActPLMorlo::testataFormat()
{
    scriviLingua();
}

void ActPLMorlo::testataBeforePrint()
{
    // "Logo Standard" keeps the list's own picture (the program's logo); a
    // personal logo shows its file, or no logo when the file is missing.
    const int scelta = parametri().optTipoLogo;
    caricaLogoDa(scelta <= 0 ? std::optional<QString>(logoProgramma())
                             : fileLogoPL(scelta, QString(), servizi().cartellaProgramma));
    ActPLFolvetti::testataBeforePrint();
}

// ---- the list of type 29 ------------------------------------------------------------

ActPLPendraso::ActPLPendraso() : ActPLFirma(profiloPendrasoPL()) {}

void ActPLPendraso::testataFormat()
{
    caricaLogoDa(logoProgramma());
    // The work order's own article, design and colour (also for a second
    // work order on the same page).
    setText(QStringLiteral("Field330"), text(QStringLiteral("Field351")).trimmed() + u'/' +
                                            text(QStringLiteral("Field352")).trimmed() + u'/' +
                                            text(QStringLiteral("Field353")).trimmed());
}

void ActPLPendraso::pezzaFormat()
{
    // A piece without gross metres has no net: 0 less its allowance would
    // print a negative length, and its allowance would shorten the work
    // order's net metres, which are its gross total less the allowances.
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato7")));
    setText(QStringLiteral("lbldato8"), lordi ? numeroPL(*lordi - val("lbldato6")) : QString());
    if (lordi)
        bonConLordi += val("lbldato15");
    // A piece that was not weighed has no net weight: the tube's tare off
    // nothing would print a weight below 0 and take it off the totals.
    const bool pesata = val("lbldato27") > Amount();
    setText(QStringLiteral("lbldato44"), pesata ? NullInTesto(DbValue(val("lbldato27") - firmaTara())) : QString());
    if (pesata) {
        pesate += 1;
        pesateb += 1;
    }
    ultimapezza = text(QStringLiteral("lblproggen")).trimmed();
    get(QStringLiteral("lblproggen")).visible = true;
    totmtril.aggiungi(text(QStringLiteral("lbldato7")));
    totmtrilb.aggiungi(text(QStringLiteral("lbldato7")));
    totpeso.aggiungi(text(QStringLiteral("lbldato27")));
    totpesob.aggiungi(text(QStringLiteral("lbldato27")));
    contapezze += 1;
    contapezzeb += 1;
    totbonb.aggiungi(text(QStringLiteral("lbldato15")));
    totbon.aggiungi(text(QStringLiteral("lbldato15")));
    for (const char *n : {"lbldato4", "lbldato7", "lbldato8", "lbldato20", "lbldato22", "lbldato27"})
        get(QString::fromLatin1(n)).visible = !m_nascostiDalRunner.contains(QString::fromLatin1(n));
}

void ActPLPendraso::dettaglioFormat()
{
    sectionNamed(QStringLiteral("Detail")).height = 0;
}

void ActPLPendraso::commentoFormat()
{
    sectionNamed(QStringLiteral("GroupFooter4")).height = 0;
}

void ActPLPendraso::piedeBagnoFormat()
{
    setText(QStringLiteral("btot1"), numeroPL(contapezzeb) + u' ');
    setText(QStringLiteral("btot3"), formato(totmtrilb));
    setText(QStringLiteral("btot5"), formato(totpesob));
    setText(QStringLiteral("btot6"), formato(totbonb));
    setText(QStringLiteral("btot44"),
            totpesob.vuota() ? QString() : formato(totpesob.somma - pesateb * firmaTara()));
    contapezzeb = pesateb = Amount();
    totmtrilb = totpesob = totbonb = {};
}

void ActPLPendraso::piedeDispoFormat()
{
    setText(QStringLiteral("tot1"), numeroPL(contapezze) + u' ');
    setText(QStringLiteral("tot3"), formato(totmtril));
    // Net metres from the gross total as printed.
    setText(QStringLiteral("tot4"), totmtril.vuota() ? QString() : formato(val("tot3") - bonConLordi));
    setText(QStringLiteral("tot5"), formato(totpeso));
    setText(QStringLiteral("tot44"), totpeso.vuota() ? QString() : formato(totpeso.somma - pesate * firmaTara()));
    setText(QStringLiteral("tot6"), formato(totbon));
    contapezze = pesate = bonConLordi = Amount();
    totmtril = totpeso = totbon = {};
}

// ---- the older list -------------------------------------------------------------------

ActPLFolvettiOLD::ActPLFolvettiOLD() : ActPLFirma(profiloFolvettiOldPL()) {}

void ActPLFolvettiOLD::testataFormat()
{
    const QString cliente = text(QStringLiteral("Field166")).trimmed();
    const QString logoCliente = servizi().logoCliente ? servizi().logoCliente(cliente) : QString();
    caricaLogoDa(fileLogoPL(0, logoCliente, servizi().cartellaProgramma));
}

void ActPLFolvettiOLD::dettaglioFormat()
{
    sectionNamed(QStringLiteral("Detail")).height = 150;
    // The customer's language of this work order, or Italian chosen on the
    // form, gives the Italian description; otherwise the English.
    const bool italiana = descrizioneItaliana(text(QStringLiteral("Lingua1")));
    get(QStringLiteral("lbldatodif1")).visible = !italiana;
    get(QStringLiteral("lbldatodif6")).visible = italiana;

    const Amount dichiarati = val("lbldato6");
    if (dichiarati > Amount()) {
        // Without gross metres there is no difference: the declared metres
        // whole would print as the piece's shortfall.
        const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato7")));
        setText(QStringLiteral("lbldato8"),
                !lordi ? QString()
                       : numeroPL(m_difmt == QLatin1String("INV") ? *lordi - dichiarati : dichiarati - *lordi));
    } else {
        setText(QStringLiteral("lbldato8"), QString());
        setText(QStringLiteral("lbldato6"), QString());
    }
    letteraTaglia();
    if (aperturaPezza(kFirmaValoriPezza)) {
        totmtril.aggiungi(text(QStringLiteral("lbldato7")));
        totmtrilb.aggiungi(text(QStringLiteral("lbldato7")));
        totpeso.aggiungi(text(QStringLiteral("lbldato27")));
        totpesob.aggiungi(text(QStringLiteral("lbldato27")));
        contapezze += 1;
        contapezzeb += 1;
    }
    if (controlloAltezza()) {
        totbon.aggiungi(std::nullopt);
        return;
    }
    totbon.aggiungi(text(QStringLiteral("lbldatodif5")));
}

void ActPLFolvettiOLD::commentoFormat()
{
    scriviCommento(1);
}

void ActPLFolvettiOLD::piedeBagnoFormat()
{
    setText(QStringLiteral("btot1"), numeroPL(contapezzeb) + u' ');
    setText(QStringLiteral("btot3"), formato(totmtrilb));
    setText(QStringLiteral("btot5"), formato(totpesob));
    contapezzeb = Amount();
    totmtrilb = totpesob = {};
}

void ActPLFolvettiOLD::piedeDispoFormat()
{
    setText(QStringLiteral("tot1"), numeroPL(contapezze) + u' ');
    setText(QStringLiteral("tot3"), formato(totmtril));
    // Gross metres of the list against the metres loaded on the work order;
    // a work order without loaded metres has no difference to them.
    const std::optional<Amount> caricati = importoPL(text(QStringLiteral("tot2")));
    setText(QStringLiteral("tot4"), caricati && !totmtril.vuota() ? formato(val("tot3") - *caricati) : QString());
    setText(QStringLiteral("tot5"), formato(totpeso));
    setText(QStringLiteral("tot6"), formato(totbon));
    setText(QStringLiteral("tot7"), contadife.vuota() ? QString() : formato(contadife.somma, "###,##0"));
    contapezze = Amount();
    totmtril = totpeso = totbon = contadife = {};
}

} // namespace tz::reports::packinglist
