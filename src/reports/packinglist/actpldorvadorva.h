#pragma once
// The standard full packing list: one document per list; for every work
// order a heading (logo, title, list number, date and page, the customer,
// article, customer-article and supplier boxes, the column headings), one
// row per piece, totals per dye lot and per work order, the work order's
// packing-list notes, and the list's totals with its note and barcode. Five
// languages, metres or yards.
//
// It is the model of the full family: its bands are the shared pieces of
// sezionipl.h, its options come from the ParametriPL handed over (it writes
// back only txtPdfPortale, after each work-order heading), its look-ups from
// ServiziPL. The runner sets its data control DataControl1, its switch
// controls (lblpt "PUNTI"/"PUNTIQ", lblscpers "PERS", lblGRAVL "Varnelli")
// and hides the columns ticked under "Nascondi" before the run.
#include "layoutpl.h"
#include "sezionipl.h"

#include <QImage>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace tz::reports::packinglist {

class ActPLDorvaDorva : public LayoutPL {
public:
    ActPLDorvaDorva();
    // The K7 list's options name its own bands and fields, which the runner
    // reaches here too while that list stays chosen on the other side:
    // "Difetti" its defect lines and piece footer (Detail, GroupFooter2),
    // here the piece rows and the work order's packing-list note, and
    // "Note PL" its note field, here (fldNote) the piece's comment line.
    bool restaAiNascondi(const QString &nome) const override;

protected:
    // A layout of the family builds the same bands on its own column table;
    // a non-empty chiaveGiorno adds the group GroupHeader3/GroupFooter3 on
    // that column between the work order and the dye lot, so that a dye lot
    // also closes where the pieces' working date changes.
    explicit ActPLDorvaDorva(const TabellaColonnePL &colonne, const QString &chiaveGiorno = {});

    // The handlers of the bands; a layout of the family that differs in a
    // band derives from this one and overrides that band's handler (calling
    // this one for what it keeps).
    virtual void testataFormat();
    virtual void testataBeforePrint();
    virtual void testataAfterPrint();
    virtual void dettaglioFormat();
    virtual void dettaglioBeforePrint();
    virtual void piedeBagnoFormat();
    virtual void piedeBagnoBeforePrint();
    virtual void piedeDispoFormat();
    virtual void piedeDispoBeforePrint();
    virtual void piedeListaFormat();
    virtual void piedeListaBeforePrint();

    // The heading's logo: by default the picture of fileLogoTestata().
    virtual void caricaLogo();
    // The customer's numbering flag the piece identifier follows.
    virtual QString numerazionePezze(const QString &cliente) { return numerazioneCliente(cliente); }
    // The flag of a list that knows no customer numbering: the global
    // number to nine digits whenever the workplace numbers pieces globally
    // ([Zerirad] IdPezza "generale"), the work order's form otherwise.
    QString numerazioneSoloGlobale() const
    {
        return m_idPezza == QLatin1String("generale") ? QStringLiteral("C") : QString();
    }
    // Whether the dye-lot and work-order footers have grade captions of
    // their own for Spanish; a list without them prints the Italian ones.
    virtual bool piediInSpagnolo() const { return true; }
    // The language of those captions.
    int linguaPiedi() const;
    // The scrap line of the work order's grade block stays in metres in a
    // list in yards (the grade lines are converted); by default it is
    // converted like them.
    virtual bool scartoInMetri() const { return false; }
    // The loaded-metres mode of the work-order and list footers: that of
    // the delivery-note variant unless a layout has none.
    virtual bool metriCaricati() const { return varianteConsegna(); }
    // Steps of the row's layout stage a layout may take without the rest:
    // the weighed pieces' counts and weights, the lengths in yards.
    void pesiRiga();
    void yardeRiga();
    // The row's fields named, each in yards; one whose text is no number
    // keeps it, save an empty one that reads 0 with vuoteComeZero.
    void yardeCampiRiga(std::initializer_list<const char *> campi, bool vuoteComeZero = false);
    // The list footer's column rules (LineListaColonna1, 2, ...) at the
    // footer's own grid, each down the band's top 709 twips; the rules past
    // the grid's last edge are hidden.
    void righelliLista(std::initializer_list<rpt::Tw> bordi);
    // The row's defect counts (lbldato10 to lbldato14) and the allowance
    // given, in metres, added to the dye lot's, work order's and list's
    // totals.
    void totaliRiga(Amount bonifico);
    // The row's total (lbldato14) as its per-100 rates read it: the points
    // as the station or an import kept them, a typed number ("12.5" is
    // twelve and a half points, not the 125 of the regional reading); a
    // defect count in the regional reading. nullopt: no number.
    std::optional<Amount> totaleRigaPerCento() const;

    // Settings and look-ups that cannot change during a run, read once.
    void leggiImpostazioni();
    QString numerazioneCliente(const QString &cliente);
    QString valoreNorma(const QString &scelta, const QString &norma);
    NotazioneNormaPL notazione(const QString &norma);
    // The pieces a footer's grade block sums: those of each work order of
    // its group, of the group's notes alone where the list orders by note
    // (empty: whatever their note).
    struct PezzePiedePL {
        std::vector<QString> dispo;
        std::vector<QString> note;
    };
    // A sum over the pieces of the list and of each work order named: 0
    // where no piece matches, nullopt where pieces match and none of them
    // holds the measure (a grade whose pieces were never measured).
    std::optional<Amount> somma(SommaPL::Misura misura, const QString &lista, const PezzePiedePL &pezze,
                                const std::optional<QString> &bagno, std::optional<int> scelta) const;
    // A line of the grade blocks (a grade's gross or net metres, the scrap
    // metres) whose pieces none holds its metres prints empty, not the 0,00
    // of a grade without pieces; a layout that prints 0,00 there keeps this
    // false.
    bool m_scelteNonMisurateVuote = false;
    // A grade block's line: the metres in the list's unit, or empty for
    // pieces never measured where the layout says so.
    QString rigaScelta(const std::optional<Amount> &metri, bool inMetri = false) const;
    // A work order of the notes list opens again under each note another
    // work order's pieces come between: each opening's footers sum the
    // pieces printed under it, never those of its other openings.
    virtual bool sommePerNota() const { return false; }

    // The second measure of the standard grades in the grade blocks.
    virtual SommaPL::Misura misuraScelte() const { return SommaPL::Misura::Netti; }
    // The net metres of a custom grade: false, the sum of gross less
    // allowance piece by piece (a piece without an allowance nets its gross);
    // true, the grade's gross metres less the sum of its allowances.
    virtual bool nettiScelteNonStandardDaiBonifici() const { return false; }
    // A footer figure in metres replaced by its yards, as plain text. One
    // the footer left empty (a total none of its pieces holds, a difference
    // without declared metres) stays empty: 0 yards would read as a figure,
    // a difference of 0 as every declared metre found.
    void scriviInYarde(const char *nome);
    // A footer's declared total in yards; one left empty stays empty.
    void dichiaratiInYarde(const char *nome);
    // A footer total bound to a column that no piece of its group recorded
    // (a sum that binds nothing) prints empty, also where the yards
    // conversion would make it 0.
    void totaleNonRegistrato(const char *nome);
    // The footers' sums and averages of a column none of the group's pieces
    // recorded print empty, not the 0 of a sum of no number (a piece
    // recording 0 records a figure): the declared metres of the dye lot and
    // the list, the net weights, the work order's weight per linear metre,
    // and the further totals named.
    void totaliSenzaNumeriVuoti(std::initializer_list<const char *> altri = {});
    Amount nettoSceltaNonStandard(const QString &lista, const PezzePiedePL &pezze,
                                  const std::optional<QString> &bagno, int scelta, Amount lordo) const;
    // The defect counts and the allowance of the three footers: false, the
    // rows add them up and each footer's Format writes its sums; true, the
    // footers print the engine's sums of their bound columns.
    virtual bool totaliDaMotore() const { return false; }
    // The dye-lot footer's grade block grown for more than three custom
    // grades: true, nothing gives them back and later dye lots keep the
    // last grown heights; false, the next dye lot starts from the designed
    // heights.
    virtual bool altezzeBagnoRestano() const { return true; }
    // The dye-lot footer's height counts the custom grades of a metre or
    // more (rounded); false: every grade its block lists, however short.
    virtual bool altezzaPiedeBagnoAMetriInteri() const { return true; }
    // Where "sc.1 = bon.0" counts for a layout: the piece rows, the work
    // order's block of the standard grades, its block of non-standard
    // grades. The standard list counts it in all three; a layout that
    // reads it only in the standard grade block sets
    // m_nobonSoloScelteStandard.
    enum class NobonPL { Righe, ScelteStandard, ScelteNonStandard };
    virtual bool nobon1sc(NobonPL dove) const;
    bool m_nobonSoloScelteStandard = false;
    // A row whose gross metres cannot be read prints its stored percentage
    // difference; a layout that prints none then sets this.
    bool m_percentualeVuotaSenzaLordi = false;
    // A row with a defect count that cannot be read keeps the stored total
    // of its defects column instead of a sum that leaves that count out; a
    // layout whose column is bound to that total sets this.
    bool m_totaleDifettiSoloLeggibili = false;
    // Such a row prints no defect total at all (and so no rate per 100): a
    // layout whose total column holds no stored figure of the piece sets
    // this, rather than a sum that counts the missing one as 0.
    bool m_totaleDifettiVuotoSenzaConteggi = false;
    // A row none of whose sizes holds a count, and no general defects added
    // to them, prints no defect total (nor a rate per 100) rather than 0, as
    // the footers print none for such a group; the sizes counted stand as
    // summed beside a missing one. A layout whose total is the sum of the
    // sizes sets this.
    bool m_totaleDifettiVuotoSenzaAlcunConteggio = false;
    // In yards a row's empty declared length or allowance prints 0, the
    // converted empty text, and the row works on that 0 (an empty gross
    // length stays empty); a layout that leaves them empty, as in metres,
    // keeps this false.
    bool m_yardeVuoteComeZero = false;
    // A row total that is empty (no points recorded) rates no per-100
    // figure; a layout that rates it as 0 per 100 sets this (points modes).
    bool m_totaleVuotoComeZero = false;
    // A row without an allowance keeps the net metres it stored; a layout
    // that nets such a piece at its gross (no allowance, none to take off)
    // sets this.
    bool m_bonificoVuotoComeZero = false;
    // A dye lot, work order or list with a piece whose checked length is
    // missing prints no difference, per cent or net metres: the engine's sum
    // passes that piece by, while its declared metres would count as a
    // shortfall and its allowance come off no length, where its row prints
    // none; one without any checked length prints no checked total either,
    // where the engine's sum over nothing reads 0. A layout that prints
    // those totals as summed keeps this false.
    bool m_totaliSenzaLordiVuoti = false;
    // The same only where such a piece stands beside measured ones: a group
    // none of whose pieces was measured keeps the net its pieces stored
    // (and its difference, which has no checked total to be taken from, is
    // empty anyway).
    bool m_totaliMistiSenzaLordiVuoti = false;
    // The row's checked length noted for those totals (before a conversion
    // to yards, which keeps a missing one missing).
    void segnaLordiRiga();
    // A dye lot, work order or list none of whose pieces holds a count of a
    // defect size prints no total of that size (0 from nothing), and no
    // defect total where no size was counted and no general defects add
    // to it; the sizes counted stand as summed (a missing count beside them
    // adds 0). A layout that prints those totals as summed keeps this false.
    bool m_conteggiNonRegistratiVuoti = false;
    // The dye lot's and work order's allowances print empty where none of
    // their pieces recorded one (their sums bind nothing then), and the
    // list's where none of its work orders holds one.
    bool m_bonificiNonRegistratiVuoti = false;
    bool m_bonificoNellaLista = false;
    // The row's counts noted for those totals, as the row adds them.
    void segnaConteggiRiga();
    // The other way of the same footers with such a piece: it is no piece
    // measured at 0, so a layout whose footers leave it out of their
    // difference (its declared metres are none short) and of their net (its
    // allowance comes off no other piece's length), the measured pieces'
    // figures printed, sets this instead; otherwise both count it.
    bool m_soloPezzeMisurate = false;
    // The first half of it alone: a layout whose footers leave such a
    // piece's declared metres out of their difference, but count it in
    // their net as they print it (a group none of whose pieces was measured
    // nets what its pieces stored), sets this instead.
    bool m_dichiaratiSoloDelleMisurate = false;
    // Its mirror: a piece that declared no length (none stored, not a 0
    // declared) is none over either: a layout whose footers leave its gross
    // metres out of their difference and its percentage (its checked and net
    // totals still count them) sets this. A work order whose received
    // metres stand in for the declared ones sets them against all its gross.
    bool m_lordiSoloDeiDichiarati = false;
    // "alt.inferiori": no measured width printed above the declared one.
    virtual bool altezzeInferiori() const;

    // The delivery-note variant of the installation ([PL] PL): percentage
    // allowance column, declared metres from the delivery notes.
    virtual bool varianteConsegna() const { return m_pl == QLatin1String("PR"); }
    // That variant's allowance percentage in the third allowance column,
    // in place of the requested metres; a layout whose column there holds
    // other figures keeps them.
    virtual bool percentualeBonificoInRiga() const { return varianteConsegna(); }
    // The heading's captions for its language: the title boxes, then the
    // washing-stability step ([PL] PL "WJ": the season's place shows the
    // work order's washing tests), then the column headings. A layout with
    // caption tables of its own overrides either.
    virtual void scriviCaptionTestata(int lingua);
    // The heading's data before its captions: today's date for a list
    // without one, the destination by the side in front, the ordering
    // party over the supplier, the language code and the unit letter.
    void datiTestata();
    virtual void stabilitaLavaggio();
    virtual void scriviIntestazioniColonne(int lingua);
    // The header's page counter written with a blank in front, the place of
    // a sign (" 1"), or as its digits alone.
    virtual bool paginaConSpazio() const { return true; }
    // Which points modes hide the counts by size (see sezionipl.h).
    virtual ConteggiInPuntiPL conteggiInPunti() const { return ConteggiInPuntiPL::NascostiInPunti; }
    // The footers' totals by size are left out with points per square
    // metre, but where only the rows leave the counts out.
    bool totaliConteggiNascosti() const;
    // The picture file of the heading's logo; nothing: no picture.
    virtual std::optional<QString> fileLogoTestata();
    // The customer's packing-list logo, or logo.jpg of the program folder
    // when the customer has none, whatever personal logo the form picks.
    std::optional<QString> fileLogoDelCliente();
    // Every list and every work order on a page of its own, the heading
    // again on each page of the work order (also on one with only its
    // totals): the paging of the plain and K lists.
    void unaPaginaPerDispo();
    // true: the piece rows keep the running defect and allowance totals the
    // footers print, and a row prints its net metres and defects per 100
    // (with "sc.1 = bon.0" and "alt.inferiori" acting on the row); false:
    // the footers print the engine's sums of the columns and the row's
    // bound net column stands.
    virtual bool totaliDalleRighe() const { return true; }
    // A customer piece number of 20 characters or more shows its last 10.
    virtual bool accorciaPezzaCliente() const { return true; }
    // "sc.1 = bon.0" with the customer's own grades: the grade-1 net line
    // equals the gross line (a layout may leave its grades as read).
    virtual bool nettiScelta1ComeLordi() const;

    bool difettiGenerici() const;
    // A footer's defect total: its four counts by size, with the general
    // defects where they count; left as bound when a count is missing.
    void totaleDifettiPiede(const char *totale, std::initializer_list<const char *> conteggi, const char *generici);
    bool yarde() const;
    // The language code the captions and footers follow.
    virtual int lingua() const;
    QString punti() const;
    bool scelteNonStandard() const;
    // The runner's "Varnelli" switch, on a layout that carries it.
    bool lottoVarnelli() const;
    // The piece's comment line (fldNote), when the layout has one and it
    // prints: its codes written out in the language of linguaCommento().
    void scriviCommento();
    // The language of the comment line's descriptions: by default the one
    // the captions follow.
    virtual int linguaCommento() const { return lingua(); }
    // "sc.1 = bon.0": a grade-1 piece (its grade as bound) without
    // allowances and defect counts.
    void scelta1SenzaBonifico();

    // Report-level totals: d work order, t list, b dye lot; p, m, g, s
    // counts by size, t the defect total, bon the allowance. Counters are
    // 64-bit: a long list cannot wrap them.
    int64_t NonSc = 0, NonScD = 0;
    Amount GM, GM2, GMd, GM2d, mttotbolla;
    // The loaded-metres mode ([PL] PL "PR"): whether a work order added
    // delivery-note metres to mttotbolla, and whether one had none to add.
    // One without prints no difference against them (a recorded 0 is short
    // of all its gross), and the list, missing its share, no received total
    // and no difference.
    bool m_caricoLetto = false, m_caricoMancante = false;
    // The weighed pieces that carry each weight per metre: the divisors of
    // the averages. A weighed piece whose weight per linear or square metre
    // was never recorded has no 0 to pull the average down with.
    int64_t pesateMtl = 0, pesateMtq = 0, pesateMtqD = 0;
    Amount dtp, dtm, dtg, dts, dtbon;
    Amount ttp, ttm, ttg, tts, ttbon;
    Amount btp, btm, btg, bts, btbon;
    int64_t dtt = 0, ttt = 0, btt = 0;
    // The declared metres and the allowance, in metres, of the pieces
    // without gross metres (d, t, b as above), and of the work order and
    // dye lot whose footer prints, kept with m_soloPezzeMisurate.
    struct NonMisuratePL {
        Amount dichiarati, bonifico;
        // The gross metres of the pieces without declared metres, kept with
        // m_lordiSoloDeiDichiarati.
        Amount lordiSenzaDichiarati;
    };
    NonMisuratePL dNonMisurate, tNonMisurate, bNonMisurate;
    NonMisuratePL m_nonMisuratePiedeDispo, m_nonMisuratePiedeBagno;
    int64_t numpag = 0;
    // The custom grades the work-order footer's block lists, in its order.
    std::vector<int> m_scelteNonStandardDispo;

    // zerirad.ini: [PL] PL and DIFMT, [Zerirad] IdPezza, [Varie] BCBolla, [Portale] PKL.
    QString m_pl, m_difmt, m_idPezza, m_bcBolla, m_pkl;
    // The picture the design gave the logo, taken at the first heading: what
    // a logo that cannot be loaded leaves.
    std::optional<QImage> m_logoDisegno;

private:
    // The work orders of the rows of the group a footer closes, each once
    // (trimmed, letter case aside, as the sums compare them), with the
    // metres loaded with it (none when its row holds none: a work order
    // that is gone, or one without received metres). A group may hold
    // several work orders (one customer order's): its grade block and its
    // loaded metres are theirs all, not only those of the row the footer is
    // bound to.
    struct GruppoRighePL {
        std::vector<DbValue> chiave; // the group keys of its rows
        std::vector<std::pair<QString, std::optional<Amount>>> dispo;
        std::vector<QString> note; // as stored, each once; only for sommePerNota()
    };
    GruppoRighePL m_righeDispo, m_righeBagno;
    // The checked lengths of the dye lot's, work order's, list's pieces:
    // whether one lacked it, whether one had it.
    struct LordiGruppoPL {
        bool mancanti = false, presenti = false;
    };
    LordiGruppoPL m_lordiBagno, m_lordiDispo, m_lordiLista;
    // The defect sizes (bits 0 to 3: P, M, G, C) some piece of the dye lot,
    // work order, list holds a count of.
    unsigned m_conteggiBagno = 0, m_conteggiDispo = 0, m_conteggiLista = 0;
    void senzaConteggi(unsigned &letti, std::initializer_list<const char *> taglie, const char *totale,
                       const char *generici);
    // At a group's footer: where a piece lacked its checked length the
    // totals named are emptied, and the checked total too where none had
    // one (the group starts afresh for the next in any case).
    void senzaDifferenza(LordiGruppoPL &gruppo, const char *lordi, std::initializer_list<const char *> campi);
    void registraGruppo(GruppoRighePL &g, std::initializer_list<const char *> sezioni);
    PezzePiedePL dispoDelPiede(const GruppoRighePL &g, const char *campo) const;

    bool m_letto = false;
    const CaptionLayoutPL &m_caption;
    bool m_dataBolla = true;
    void ricordaDisegno();
    QStringList m_nomiCaption;
    std::vector<std::pair<QString, QString>> m_captionDisegno;
    rpt::Tw m_altezzaPiedeBagno = 0;
    std::vector<std::pair<QString, rpt::Tw>> m_altezzeBloccoBagno;
    std::map<QString, QString> m_numerazioni;
    std::map<std::pair<QString, QString>, QString> m_valoriNorma;
    std::map<QString, NotazioneNormaPL> m_notazioni;
    // Comments written out per run, by text and language.
    std::map<std::pair<QString, int>, QString> m_commenti;
};

} // namespace tz::reports::packinglist
