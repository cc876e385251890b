#pragma once
// The small landscape packing lists made for single customer firms: per work
// order a heading (logo, list number, the work order's and the customer's
// references) over a caption row, the pieces (one line per defect, the
// piece's own values on its first line, or one line per piece), totals per
// dye lot and per work order with the list's barcode, and a note.
//
// One base builds the bands of every firm from its profile (sections,
// heights, controls and column rules as data) and carries the handlers of
// the firm the family was drawn for; a firm that differs in a band
// overrides that band's handler. The runner runs them in defect mode "D",
// hides their controls by name and writes nothing else into them; they read
// their options from the ParametriPL handed over and write back only
// txtPdfPortale.
#include "layoutpl.h"
#include "sezionipl.h"

#include "platform/report/report.h"

#include <QStringList>

#include <vector>

namespace tz::reports::packinglist {

// One control of a band as its design places it.
struct CampoFirmaPL {
    enum class Tipo { Campo, Riquadro, Immagine, CodiceBarre, Riga };
    const char *nome;
    // Twips in the band; a line (Riga) runs from (sinistra, alto) to
    // (larghezza, altezza) taken as its far end.
    rpt::Tw sinistra, alto, larghezza, altezza;
    const char *colonna = nullptr;
    const char *testo = nullptr;
    const char *formato = nullptr;
    rpt::Align allinea = rpt::Align::Left;
    bool visibile = true;
    double corpo = 7;
    bool grassetto = false;
    const char *carattere = nullptr; // nullptr: Tahoma
    Tipo tipo = Tipo::Campo;
};

// Vertical column rules of a band, at these places, from `da` to `a`.
struct RegoleFirmaPL {
    std::vector<rpt::Tw> x;
    rpt::Tw da = 0, a = 0;
};

// A footer's sum of a piece column, told apart from a sum of nothing: the
// pieces counted in it may all lack the figure (never weighed, not measured
// yet), and their total is then none, not the 0 of no number; a total over
// no piece at all (a grade line of a lot without that grade) is 0 like its
// other columns.
struct SommaFirmaPL {
    Amount somma;
    bool conPezze = false, registrata = false;
    // One piece's figure as its field shows it (empty: none recorded).
    void aggiungi(const QString &testo);
    void aggiungi(const std::optional<Amount> &v);
    bool vuota() const { return conPezze && !registrata; }
};

struct BandaFirmaPL {
    rpt::Tw altezza = 0;
    std::vector<CampoFirmaPL> campi;
    RegoleFirmaPL regole;
};

// A firm's design: the window caption and the bands in layout order.
struct ProfiloFirmaPL {
    QString caption;
    BandaFirmaPL pageHeader, testata, pezza, dettaglio, commento, piedePezza, piedeBagno, piedeDispo, note,
        pageFooter;
    // Italian captions written over the design's English ones (Italian is
    // the only other language these lists know), by the family's caption
    // writer.
    std::vector<SezioniPlVoce> italiano;
};

const ProfiloFirmaPL &profiloFolvettiPL();
const ProfiloFirmaPL &profiloMorloPL();
const ProfiloFirmaPL &profiloPendrasoPL();
const ProfiloFirmaPL &profiloFolvettiOldPL();

class ActPLFirma : public LayoutPL {
public:
    explicit ActPLFirma(const ProfiloFirmaPL &profilo);
    // Its piece lines (Detail), piece footer (GroupFooter2) and work-order
    // heading (GroupHeader1) go by the K7 list's band names: the K7 boxes
    // left unticked on the form's other side are not this list's.
    bool restaAiNascondi(const QString &nome) const override;

protected:
    // The bands' handlers. The defaults are those of the list of print
    // type 27; a firm that differs overrides the band.
    virtual void paginaFormat() {}
    virtual void testataFormat();
    virtual void testataBeforePrint();
    virtual void pezzaFormat() {}
    virtual void dettaglioFormat();
    virtual void commentoFormat();
    virtual void piedePezzaFormat();
    virtual void piedeBagnoFormat();
    virtual void piedeDispoFormat();
    virtual void noteFormat();

    // Shared steps.
    // The form's language as the list counts it: -1 (default), 0 Italian,
    // 1 English, 2 to 4; written into the hidden Lingua1.
    int scriviLingua();
    // Whether the Italian defect description prints in place of the English.
    bool descrizioneItaliana(const QString &testoLingua) const;
    // The English or the Italian description, never both in one place.
    void regolaDescrizioni(bool italiana, bool inglese);
    // Size letters P, M, G as S, M, L.
    void letteraTaglia();
    // True when the line opens a new piece (its number shown, the piece's
    // values with it); false for the further defect lines of a piece.
    bool aperturaPezza(const std::vector<const char *> &valoriPezza);
    // The width-check line ("ALT"): true when the line was one.
    bool controlloAltezza();
    // The "Scelta" and "Note" boxes: the reprint box with the reprint tab
    // in front, otherwise the new-list box.
    bool nascondiBox(int indice) const;
    // The logo of the program folder.
    QString logoProgramma() const;
    void caricaLogoDa(const std::optional<QString> &file);
    QString formato(Amount v, const char *f = "###,##0.00") const;
    // Empty for a sum none of whose pieces recorded the figure.
    QString formato(const SommaFirmaPL &v) const;
    Amount val(const char *controllo) const;
    // The piece comment with its codes written out in the language; the
    // band prints only a comment the "Note" box lets through.
    void scriviCommento(int lingua);

    QString ultimapezza;
    Amount contapezze, contapezzeb;
    Amount contapezzebg[3];
    SommaFirmaPL totmtdic, totmtril, totpeso, totbon, contadife, totmtdicb, totmtrilb, totpesob, totbonb;
    SommaFirmaPL totmtdicbg[3], totmtrilbg[3], totpesobg[3];
    int numpag = 0;
    // zerirad.ini: [Varie] BCBolla, [Portale] PKL, [PL] DIFMT.
    QString m_bcBolla, m_pkl, m_difmt;
    // The piece values the runner hid before the run.
    QStringList m_nascostiDalRunner;

private:
    const ProfiloFirmaPL &m_profilo;
    // Set when the piece's group opens, taken by its first line.
    bool m_pezzaAperta = false;
    void aggiungiBanda(rpt::Section &s, const BandaFirmaPL &b);
    void paginaBeforePrint();
    void testataAfterPrint();
    void codiceBarre();
    void piedePagina();
};

// Print type 27.
class ActPLFolvetti : public ActPLFirma {
public:
    ActPLFolvetti();

protected:
    explicit ActPLFolvetti(const ProfiloFirmaPL &profilo) : ActPLFirma(profilo) {}
};

// Print type 33: the list of type 27 with the logo chosen on the form, the
// customer's delivery note in the heading and the grade in the last column.
class ActPLMorlo : public ActPLFolvetti {
public:
    ActPLMorlo();

protected:
    void testataFormat() override;
    void testataBeforePrint() override;
};

// Print type 29: one line per piece with net metres and net kilograms (a
// tare of 0,4 kg a piece), the piece's defect counts by size, fixed
// Italian and French captions, the program's logo.
class ActPLPendraso : public ActPLFirma {
public:
    ActPLPendraso();

protected:
    void testataFormat() override;
    void testataBeforePrint() override {}
    void pezzaFormat() override;
    void dettaglioFormat() override;
    void commentoFormat() override;
    void piedePezzaFormat() override {}
    void piedeBagnoFormat() override;
    void piedeDispoFormat() override;
    void noteFormat() override {}

private:
    // The pieces weighed (a weight above 0), of the lot and of the work
    // order: each takes the tare off the net totals.
    Amount pesateb, pesate;
    // The allowance of the work order's pieces that have gross metres.
    Amount bonConLordi;
};

// The older list of the firm of type 27, run by no print type: declared
// against checked metres, English captions, the customer's language for
// the defect descriptions, no grade lines, the work order's loaded metres.
class ActPLFolvettiOLD : public ActPLFirma {
public:
    ActPLFolvettiOLD();

protected:
    void testataFormat() override;
    void testataBeforePrint() override {}
    void dettaglioFormat() override;
    void commentoFormat() override;
    void piedeBagnoFormat() override;
    void piedeDispoFormat() override;
    void noteFormat() override {}
};

} // namespace tz::reports::packinglist
