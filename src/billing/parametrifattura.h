#pragma once
// The invoicing parameter block: every filter, option and accounting
// parameter that the invoicing routines, the to-invoice layouts and the
// invoicing wizards read, held as the form shows it (texts as typed, check
// boxes, the ticked option of each group). The form `frmFattura` is a view on
// one instance; the routines take the instance, never the window, so they run
// and are tested without one.
//
// Members keep the names of the form's controls; control arrays are arrays
// indexed as on the form (unused members stay empty). Design defaults are the
// initial values below; the load sequence and the field rules that keep the
// members in step live beside the form's logic.
#include "core/ricerca.h" // CondizioneSql
#include "platform/amount.h"

#include <QMap>
#include <QString>
#include <array>
#include <cstdint>

namespace tz {

// The pieces not yet invoiced that a selection picks, per work order: how
// many, their metres and the sum of their save counts (KQ02_VERSIONE, which
// every write of a piece moves on: a piece put on a packing list or
// re-graded since changes it, its metres unchanged). The preview keeps the
// one it was made from; the registration marks only such pieces and
// compares what it marked with it.
struct ImprontaDispo {
    int64_t pezze = 0;
    Amount metri;
    int64_t salvataggi = 0;
    bool operator==(const ImprontaDispo &) const = default;
};
using ImprontaPezze = QMap<QString, ImprontaDispo>;

struct ParametriFattura {
    // --- Tab "Criterio di selezione" ------------------------------------
    // 0/1 customer range, 2/3 work-order range, 4/5 work-order dates,
    // 6/7 piece work dates, 8 report subtitle, 9 grade left out,
    // 10/11 delivery note number and year, 12 VAT section.
    std::array<QString, 13> txtCampo{
        QStringLiteral("0"), QStringLiteral("9999999"), QStringLiteral("00000000"), QStringLiteral("ZZZZZZZZ"),
        QStringLiteral("01/01/2000"), QString(), QStringLiteral("01/01/2000"), QString(), QString(), QString(),
        QString(), QString(), QString()};
    bool chkZG = false;          // "solo specole zg"
    bool chkZGVisibile = false;  // shown only with [Varie] FattZG = "s"
    bool chkSeleDataPez = true;  // "Selezione" (pieces' work dates)
    int optStatoDispo = 3;       // 0..4, -1 = none ticked
    bool chkOpzNonCons = true;   // "Fattura le pezze anche se non ancora consegnate"
    bool chkIncludeSemprePezzeEVASE = false;
    bool chkUnicoCriterioDDT = false;
    bool chkNonRifatturare = true; // "Esclude pezze già fatturate"
    bool chkRaggArt = false;       // "Raggruppa per Articolo"
    bool chkAntDettaglio = false;  // "dettaglio pezze"
    int optFormatoSt = 0;          // 0 "Metri e Prove da Fatturare", 1 "Idem, con elenco DDT"
    bool chkConValori = false;     // "Con Valori" (totals of the to-invoice print)
    // Customer information: 0 VAT number, 1 payment-terms code, 2 terms
    // description, 3 invoicing of undelivered pieces, 4 footer discount %.
    std::array<QString, 5> txtInfo{};
    QString captionInfo = QStringLiteral("informazioni cliente");
    QString txtSezioneIvaDescr = QStringLiteral("Sezione Iva Unica (non definita)");
    bool sezioneIvaErrata = false; // the description shown on red

    // Guided frame: 0 closing date, 1 commissioning customer, 2 customer to
    // invoice, 3 issue date.
    std::array<QString, 4> txtWizard{};
    std::array<QString, 2> lbldescliWiz{QStringLiteral("tutti i clienti"), QStringLiteral("tutti i clienti")};
    std::array<QString, 2> lbldescli{};
    QString lblAvvisi;

    // --- Tab "Emissione Documenti" --------------------------------------
    // 0 issue date, 1 invoice number, 2 "Art.", 3/4 lump-sum test row,
    // 5 kit (shown only), 6/7 headings, 8/9 packaging, 10/11 logistics,
    // 12 customer's invoice note, 13 note on every invoice, 14 first-test
    // code, 15/16 large-tube packaging.
    std::array<QString, 17> txtContab{
        QString(), QString(), QStringLiteral("Art."), QStringLiteral("Prove di laboratorio"), QStringLiteral("13,00"),
        QStringLiteral("Kit prove di laboratorio"), QStringLiteral("Visitate le seguenti pezze:"),
        QStringLiteral("Visitate ed in giacenza presso ns. magazzino:"), QStringLiteral("Imballaggio"),
        QStringLiteral("0,90"), QStringLiteral("0,00"), QStringLiteral("Servizio di gestione Logistica"), QString(),
        QString(), QString(), QStringLiteral("1,50"), QStringLiteral("Imballaggio con TUBI GROSSI")};
    std::array<QString, 1> txtParamFATT{QStringLiteral("CLS-FATIMM")}; // document type
    QString txtMode;  // "Wizard" while the list was filled by a wizard
    // 0 VAT section code, 1..3 customers' ledger account, 4 causal, 5 VAT
    // code, 6 invoice type, 7 profit centre, 8 "R", 9 revenue account,
    // 10 reminder, 11 copy of 0.
    std::array<QString, 12> txtParametriFTom{
        QString(), QStringLiteral("155"), QStringLiteral("00"), QStringLiteral("02"), QStringLiteral("003"),
        QStringLiteral("022"), QStringLiteral("F"), QStringLiteral("10"), QStringLiteral("R"), QStringLiteral("10"),
        QStringLiteral("= SottoC Cliente"), QStringLiteral("2")};
    std::array<QString, 6> txtDatiUFA{}; // last invoice registered
    int optFattProve = 2;   // 0 none, 1 lump sum, 2 per kind, 3 "R.Dispo"
    int optFattImballo = 4; // 4 "Fatturare", 5 "Non Fatturare"
    bool chkListinoProve = true;
    bool chkListinoImballo = true;
    bool chkFattLavoraz = true;
    // Test prices of kinds 1..6 and 8 (index 0 and 7 unused).
    std::array<QString, 9> txtProvPr{QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(),
                                     QStringLiteral("0")};
    // Whether each test price field has the normal window background (a
    // kind with tests in the preview), and the red marks of the colour checks.
    std::array<bool, 9> txtProvPrAttivo{};
    std::array<bool, 9> txtProvPrRosso{};
    bool txtContab9Rosso = false;
    int optLingua = 0; // 0 "Predefinita", 1..4
    QString txtLingua = QStringLiteral("1");
    QString txtLinguaCli = QStringLiteral("1");
    QString txtDecodLinguaDef = QStringLiteral("Italiano");
    int optFattLog = 0; // 0 "Non Fatturare", 1 "Fatturare"
    QString txtErrLog;
    QString txtRefCodCli;
    QString txtRefDesCli;
    bool chkTalima = false; // "Fattura per DDT\Art."

    // --- Tab "Manutenzione Fatture" -------------------------------------
    // Readable copy of the last piece selection (the selection itself is
    // kept structured by the filter, never run from this text).
    QString txtSelezionePezzeWHERE;
    std::array<QString, 9> txtDatiRegFatt{QStringLiteral("000"), QStringLiteral("000"), QStringLiteral("000"),
                                          QStringLiteral("000"), QStringLiteral("000"), QStringLiteral("000"),
                                          QStringLiteral("000"), QString(), QString()};
    QString txtQueryDettaglioFatturazione;
    // The pieces of the last preview or control print, values bound: what
    // the registration marks, the piece views show and the forced marking
    // writes on. txtSelezionePezzeWHERE is only its readable copy.
    CondizioneSql selezionePezze;
    // The pieces of that selection still to invoice when the preview was
    // made (empty after a control print, which lists no invoices).
    ImprontaPezze improntaPezze;

    // --- Tab "Descrizioni in lingua" (index 1..4 = language) -------------
    std::array<QString, 5> txtTrad_A{QString(), QStringLiteral("Visitate le seguenti pezze:"),
                                     QStringLiteral("Inspected following rolls"),
                                     QStringLiteral("Controlées les suivantes rouleaux"),
                                     QStringLiteral("Kontrollieren folgende rollen:")};
    std::array<QString, 5> txtTrad_B{QString(), QStringLiteral("Visitate ed in giacenza presso ns. magazzino:"),
                                     QStringLiteral("Inspected and stocked in our warehouse"),
                                     QStringLiteral("Controlées et dans notre magasin"),
                                     QStringLiteral("Lagerbestande rollen:")};
    std::array<QString, 5> txtTrad_C{QString(), QStringLiteral("Imballaggio"), QStringLiteral("PACKAGING"),
                                     QStringLiteral("EMBALLAGE"), QStringLiteral("Verpackung geweben")};
    // Test-kind names: txtTrad_PR[k][language], k = 1..6 and 8.
    std::array<std::array<QString, 5>, 9> txtTrad_PR{{
        {},
        {QString(), QStringLiteral("Stabilità al Lavaggio"), QStringLiteral("Stability to the washing"),
         QStringLiteral("Stabilité au lavage"), QStringLiteral("Waschkrumpf")},
        {QString(), QStringLiteral("Stabilità allo Stiro"), QStringLiteral("Stability to Iron"),
         QStringLiteral("Stabilité au repassage"), QStringLiteral("Buegelschrumpf")},
        {QString(), QStringLiteral("Stabilità alla Pressa"), QStringLiteral("Hoffman steam Press"),
         QStringLiteral("Hoffman Presse"), QStringLiteral("Hoffman Presse")},
        {QString(), QStringLiteral("Spray Test"), QStringLiteral("Spray test"), QStringLiteral("Spray test"),
         QStringLiteral("Spray test")},
        {QString(), QStringLiteral("Prova Sfregamento"), QStringLiteral("Crocking test"),
         QStringLiteral("Soliditè au sec/humide"), QStringLiteral("Reibech theit")},
        {QString(), QStringLiteral("Prova di Solidità"), QStringLiteral("Fastness"), QStringLiteral("Solidité"),
         QStringLiteral("Echtheit")},
        {},
        {QString(), QStringLiteral("Stabilità a Secco"), QStringLiteral("Dry Cleaning"),
         QStringLiteral("Nettoyage à Sec"), QStringLiteral("Trocken Reinigung Bestaendig")},
    }};

    // --- Tab "Parametri" -------------------------------------------------
    int optTipoDoc = 0; // 0 "CLS-FATIMM", 1 "CLS-FATRIEPDDT"
    QString txtComandoRegGest;
    // Processing codes: 0 packaging, 1..6 test kinds, 7 large tubes, 8 dry cleaning.
    std::array<QString, 9> txtCodProva{QStringLiteral("IMBALLAGGIO"), QStringLiteral("STAB.LAV"),
                                       QStringLiteral("STAB.STIRO"),  QStringLiteral("HOFFTEST"),
                                       QStringLiteral("SPRAY TEST"),  QStringLiteral("SFREG"),
                                       QStringLiteral("SOLIDIT"),     QStringLiteral("TUBI GROSSI"),
                                       QStringLiteral("STAB.SEC")};
    std::array<QString, 9> txtNomeProva{QStringLiteral("Imballaggio"),
                                        QStringLiteral("Stabilità al Lavaggio"),
                                        QStringLiteral("Stabilità allo Stiro"),
                                        QStringLiteral("Stabilità alla Pressa"),
                                        QStringLiteral("Spray Test"),
                                        QStringLiteral("Prova Sfregamento"),
                                        QStringLiteral("Prova di Solidità"),
                                        QStringLiteral("Imballaggio Tubi Grossi"),
                                        QStringLiteral("Stabilità a Secco")};
    QString txtCodPrimaProva = QStringLiteral("PRIMAINCLUSA");
    QString txtTipoGestionale = QStringLiteral("non definito"); // "Open" or "Gamma"
    QString txtEntita = QStringLiteral("0");                     // company code
    bool chkGestCR = false;
    // Why the accounting parameters above may not be the installation's:
    // zerirad.ini [Fatturazione] stood but could not be read when the load
    // or a section rule read it, or TarnoZT.ini when the load read the
    // document type (they then kept the design's values). Empty when every
    // read went through; a registration refuses while it is set.
    QString impostazioniNonLette;

    // The captions of the two document types.
    static QString tipoDoc(int opzione)
    {
        return opzione == 1 ? QStringLiteral("CLS-FATRIEPDDT") : QStringLiteral("CLS-FATIMM");
    }
};

} // namespace tz
