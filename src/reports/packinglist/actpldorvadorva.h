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

#include <cstdint>
#include <map>
#include <vector>

namespace tz::reports::packinglist {

class ActPLDorvaDorva : public LayoutPL {
public:
    ActPLDorvaDorva();

protected:
    // A layout of the family builds the same bands on its own column table.
    explicit ActPLDorvaDorva(const TabellaColonnePL &colonne);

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

    // Settings and look-ups that cannot change during a run, read once.
    void leggiImpostazioni();
    QString numerazioneCliente(const QString &cliente);
    QString valoreNorma(const QString &scelta, const QString &norma);
    NotazioneNormaPL notazione(const QString &norma);
    Amount somma(SommaPL::Misura misura, const QString &lista, const QString &dispo,
                 const std::optional<QString> &bagno, std::optional<int> scelta) const;

    // The second measure of the standard grades in the grade blocks.
    virtual SommaPL::Misura misuraScelte() const { return SommaPL::Misura::Netti; }

    // The captions of the heading and of the columns for the language code
    // (with the washing-stability line where the workplace asks for it); a
    // layout with caption tables of its own overrides it.
    virtual void scriviCaptionTestata(int lingua);
    // [PL] PL "WJ": the season's place shows the work order's washing tests.
    void stabilitaLavaggio();
    // The logo file of the heading; nothing: the designed picture.
    virtual std::optional<QString> fileLogoTestata();
    // true: the piece rows keep the running defect and allowance totals the
    // footers print, and a row prints its net metres and defects per 100
    // (with "sc.1 = bon.0" and "alt.inferiori" acting on the row); false:
    // the footers print the engine's sums of the columns and the row's
    // bound net column stands.
    virtual bool totaliDalleRighe() const { return true; }
    // A customer piece number of 20 characters or more shows its last 10.
    virtual bool accorciaPezzaCliente() const { return true; }
    // "sc.1 = bon.0" with the customer's own grades: the grade-1 net line
    // equals the gross line (here when the last row printed grade 1).
    virtual bool nettiScelta1ComeLordi() const;

    bool difettiGenerici() const;
    bool yarde() const;
    virtual int lingua() const;
    QString punti() const;
    bool scelteNonStandard() const;

    // Report-level totals: d work order, t list, b dye lot; p, m, g, s
    // counts by size, t the defect total, bon the allowance. Counters are
    // 64-bit: a long list cannot wrap them.
    int64_t NonSc = 0, NonScD = 0;
    Amount GM, GM2, GMd, GM2d, mttotbolla;
    Amount dtp, dtm, dtg, dts, dtbon;
    Amount ttp, ttm, ttg, tts, ttbon;
    Amount btp, btm, btg, bts, btbon;
    int64_t dtt = 0, ttt = 0, btt = 0;
    int64_t numpag = 0;

    // zerirad.ini: [PL] PL and DIFMT, [Zerirad] IdPezza, [Varie] BCBolla, [Portale] PKL.
    QString m_pl, m_difmt, m_idPezza, m_bcBolla, m_pkl;

private:
    bool m_letto = false;
    bool m_dataBolla = true;
    void ricordaDisegno();
    QStringList m_nomiCaption;
    std::vector<std::pair<QString, QString>> m_captionDisegno;
    rpt::Tw m_altezzaPiedeBagno = 0;
    std::vector<std::pair<QString, rpt::Tw>> m_altezzeBloccoBagno;
    std::map<QString, QString> m_numerazioni;
    std::map<std::pair<QString, QString>, QString> m_valoriNorma;
    std::map<QString, NotazioneNormaPL> m_notazioni;
};

} // namespace tz::reports::packinglist
