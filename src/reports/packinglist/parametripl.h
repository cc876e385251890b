#pragma once
// The print options of a packing list: every control of the packing-list
// form that a dispatcher, the report runner or a layout reads, gathered in
// one value handed to them instead of their reading the form.
//
// The form has two sides: the new-list controls (tabs 0 and 2) and their
// reprint twins (tab 3). A new list prints with tab 2 in front, a reprint
// with tab 3 in front, so the tab in front tells which side counts. The
// readers apply that rule in three forms (LatoForma); latoInUso() resolves
// it so that no reader tests the tab itself.
//
// Check boxes hold 0 (clear), 1 (ticked) or 2 (grey); only 1 counts as
// ticked anywhere. Nothing here is stored: a new block starts from the
// defaults the form shows at load.
#include "platform/dbvalue.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tz::reports::packinglist {

// Tabs of the form's tab strip TabSele.
enum class SchedaPL : int {
    FiltriBase = 0,     // "Filtri di base"
    SelezionaDispo = 1, // "Seleziona disposizioni"
    SelezionaPezze = 2, // "Seleziona pezze": a new list prints from here
    Ristampa = 3,       // "Ristampa Packing List": a reprint prints from here
    Manutenzione = 4,   // "Manutenzione"
};

// Which control of a pair counts.
enum class LatoPL { Nessuno, Nuova, Ristampa };

// The three ways readers apply the side rule.
enum class LatoForma {
    // Tab 2: the new-list control; tab 3: the twin; any other tab: neither
    // (a box counts as clear).
    Stretta,
    // Tab 3: the twin; any other tab: the new-list control.
    RistampaAltrimentiNuova,
    // Both, whatever the tab (the yard box 29 ticked on either side; the
    // language combos read in turn).
    Entrambe,
};

LatoPL latoInUso(int tab, LatoForma forma);

inline bool spuntato(int valoreCheck) { return valoreCheck == 1; }

// A new-list control and its reprint twin.
template <class T>
struct CoppiaPL {
    T nuova{};
    T ristampa{};
};
using CheckPL = CoppiaPL<int>;

enum class OrdinePL { PerPezza, PerBagno }; // "Ordina per pezza" / "Ordina per bagno"

// Packaging data of the list: txtCampo(70..73) on the new side,
// txtCampo(14..17) on the reprint side.
struct DatiImballoPL {
    QString destinazione;    // "Destin.:"
    QString corriere;        // "Corriere:"
    QString note;            // "Note:"
    QString dataSpedizione;  // "Data sped.:"
};

// Print types: the indexes of the option-button arrays OPST / OPSTb.
const std::array<int, 36> &indiciTipoStampaPL();
// Captions of the print types; empty for an index that has no button.
QString captionOPST(int indice);
QString captionOPSTb(int indice);
// Captions of the hide boxes OPPRO / OPPROb (0 to 29); OPPROb(28) has no twin.
QString captionOPPRO(int indice);
QString captionOPPROb(int indice);
// Entries of the language combos and of the unit combos.
const QStringList &vociLinguaPL();
const QStringList &vociUnitaPL();
// Captions of the logo buttons optTipoLogo(0..3).
QString captionTipoLogo(int indice);
// Captions of the sixteen K7 option boxes (k71..K716 and twins), 0-based.
QString captionK7(int indice, bool ristampa);

inline constexpr int kNumOPPRO = 30;
inline constexpr int kNumK7 = 16;
inline constexpr int kK7LottoRapporto = 13; // "Lotto e rapporto": clear at load

// Language codes of the captions.
enum LinguaPL : int { Italiano = 0, Inglese = 1, Francese = 2, Tedesco = 3, Spagnolo = 4 };

struct ParametriPL {
    int tabSele = int(SchedaPL::FiltriBase);

    // Selected print type of each side (an index of indiciTipoStampaPL()), -1 none.
    int opst = 12;    // "standard"
    int opstb = -1;

    std::array<int, kNumOPPRO> oppro = defaultOppro();
    std::array<int, kNumOPPRO> opprob{};

    CheckPL chkVarnelli, chkPT, chkPTQ, chkSCpers, chkScarto, chkSaldoK7;
    std::array<int, kNumK7> k7 = defaultK7();  // frame OpK7
    std::array<int, kNumK7> k7b = defaultK7(); // frame opk7b
    CoppiaPL<OrdinePL> ordine{OrdinePL::PerPezza, OrdinePL::PerPezza};
    CheckPL opFCT1, opFCT2; // "Nr. pezza univoco", "Riepilogo note pezze"
    QString txtNotePezze;
    CheckPL chkLPIMB;
    CoppiaPL<DatiImballoPL> imballo;

    CoppiaPL<int> cmbLingua; // entry number, 0 "lingua predefinita"
    CoppiaPL<int> cmbyarde;  // entry number, 0 "u.m. predefinita"
    CheckPL chkPDest, chkDifGen, chkAltInf, nobon1sc, chkVarSC;
    int optTipoLogo = 0; // 0 "Logo Standard", 1 to 3 the personal logos

    struct Esportazioni {
        CheckPL xls, xlsImp, xlsInt, xlsYds, zorvane, xlsKelmor;
    } esportazioni;
    int chkdat = 0;

    // Output controls of a print.
    int chkDef = 1;     // "Definitiva"
    int chkPDF = 1;     // "PDF per Portale", new list
    int chkPDF2 = 1;    // "PDF per Portale", reprint
    int chkPDFMail = 0; // "PDF per Mail"
    QString txtPDFMail;
    QString pdfalt;        // "", or "B" to "E" for the preset copies
    QString txtPdfPortale; // written by the layouts: the portal PDF name
    QString lstf;          // logo choice of the skew layout
    QString txtNote;       // note of the new list

    // --- readers -------------------------------------------------------
    LatoPL lato(LatoForma forma) const { return latoInUso(tabSele, forma); }

    // A box pair counts as ticked by the side rule in that form; with
    // Entrambe either box counts.
    bool spunta(const CheckPL &coppia, LatoForma forma = LatoForma::Stretta) const;
    // The hide box of that index (0 to 29) by the side rule.
    bool nascondi(int indice, LatoForma forma = LatoForma::Stretta) const;
    // The print type of that index selected on either side.
    bool tipoSelezionato(int indice) const { return opst == indice || opstb == indice; }
    // The value of a pair by the side rule (Stretta with another tab: the default).
    template <class T>
    T valore(const CoppiaPL<T> &coppia, LatoForma forma) const
    {
        switch (lato(forma)) {
        case LatoPL::Nuova: return coppia.nuova;
        case LatoPL::Ristampa: return coppia.ristampa;
        case LatoPL::Nessuno: break;
        }
        return T{};
    }

    // Language code of the full and compact layouts: the customer's
    // language, replaced by cmbLingua past its first entry, then by
    // cmbLingua1 past its first entry, whatever the tab.
    int linguaLayout(int linguaCliente) const;
    // Language code of the per-firm layouts: the combo of the side in front,
    // entry - 1 (the first entry gives -1, printed as Italian).
    int linguaPerDitta() const;
    // Unit flag of the full and compact layouts: the combo of the side in
    // front; entry 1 "M", entry 2 "Y", entry 0 the work order's flag
    // without the blanks around it.
    QString flagUnita(const QString &flagDisposizione) const;
    // Yard box 29 ticked on either side.
    bool yardeOPPRO29() const { return spuntato(oppro[29]) || spuntato(opprob[29]); }
    // Logo of the skew layout: lstf as a number, 0 when empty or not a number.
    int logoLstf() const;

    static std::array<int, kNumOPPRO> defaultOppro()
    {
        std::array<int, kNumOPPRO> a{};
        a[28] = 1; // "Stab.Vapore (NoL.)"
        return a;
    }
    static std::array<int, kNumK7> defaultK7()
    {
        std::array<int, kNumK7> a{};
        a.fill(1);
        a[kK7LottoRapporto] = 0;
        return a;
    }
};

// The customer's language code as its text reads (KQ12_LINGUA is a short
// text): the number it begins with, "2x" as 2; a number with decimals, or
// none, names no language of its own and prints Italian (0).
int linguaClientePL(const QString &testo);

// The list's date as the heading's date field reads: no date (invalid) for
// a text that is not one; 1 January 1900 is a date like any other.
QDate dataListaPL(const QString &testo);

// The portal PDF name: [Portale] PKL (a folder with its separator, or a
// folder and a file-name prefix; "\" divides its folders as "/" does),
// the list's year in four digits, "-", the
// list number left-padded with zeros to six places, pdfalt trimmed, ".pdf".
// No date: nothing (the previous name stands).
std::optional<QString> nomePdfPortale(const QString &pkl, const QDate &dataLista, const QString &numeroLista,
                                      const QString &pdfalt);
// The same name from the year as typed (trimmed, left-padded to four).
QString nomePdfPortale(const QString &pkl, const QString &anno, const QString &numeroLista, const QString &pdfalt);

// The list a clerk names by year and number (the reprint, the extraction,
// the deletion, the defect list of a list): the number as typed, trimmed, or
// as an importer stored it with one blank after it, the spelling named
// first (codiceDellaChiave: the number with that one blank, as a list's row
// stores it, names that list; any other text is trimmed). A statement selecting `colonne` of that list's row, and its
// bound values; the first row is the list. Two values of the column itself: the year and number's index finds them.
QString sqlListaPerNumero(const QString &colonne);
Params parametriListaPerNumero(const QString &anno, const QString &numero);

// The logo file of a heading. Logo Standard: the customer's logo path (a
// relative one taken in the program folder), or the program folder's
// logo.jpg when it is empty. A personal logo: the file
// named by the button's caption in the program folder when it exists;
// otherwise nothing (the heading keeps its designed picture). Each file's
// name is found whatever its case, and "\" in the customer's path divides
// its folders as "/" does.
std::optional<QString> fileLogoPL(int optTipoLogo, const QString &logoCliente, const QString &cartellaProgramma);
// The program folder's logo.jpg, its name found whatever its case: the
// logo every layout of the family falls back on or always prints.
QString fileLogoDittaPL(const QString &cartellaProgramma);

} // namespace tz::reports::packinglist
