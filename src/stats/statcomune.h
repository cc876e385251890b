#pragma once
// What the production statistics layouts share: the print form's choices
// they read (time basis, "Stampa codice", the selected entry), the page
// decoration with the print code, and the figures read back from the text
// a field printed, so that sums enter the divisions at the precision shown.
#include "platform/amount.h"
#include "platform/report/report.h"
#include "printing/dispatch.h"

#include <cstdint>

namespace tz::stats {

// The print form's choices; the defaults are the form's initial values,
// which apply when the layout runs without it.
struct ParametriStatistica {
    bool tempoGlobale = true; // "tempo globale dispo"; false: "tempo lavoro netto"
    bool stampaCodice = false;
    QString voceSelezionata;
    QString dal, al;                       // txtCampo(11), txtCampo(12), as typed
    QString costoOrario = QStringLiteral("0,0000"); // txtCampo(74) "Costo orario zerirad"
    QString codice;                        // the print code chosen
    // The delivery plan's bars: txtCampo(6) metres per hour of a station,
    // (7) hours per day, (8) stations at work, (9) days on the grid.
    QString capacitaOraria = QStringLiteral("340");
    QString turno = QStringLiteral("8");
    QString specole = QStringLiteral("8");
    QString giorni = QStringLiteral("10");
};

ParametriStatistica parametriStatistica(const stampe::SelezioneStampa &sel);

class LayoutStatistica : public rpt::Report, public stampe::LeggeSelezione {
public:
    ParametriStatistica parametri;
    void leggiSelezione(const stampe::SelezioneStampa &sel) override { parametri = parametriStatistica(sel); }

protected:
    // The rounded frame and the credit text along the left edge, with the
    // print code when asked (and the layout takes it); drawn by the page
    // header.
    void decoraPagina();
    // The delivery plans never add the print code.
    bool m_conCodiceStampa = true;
};

// The page header's title (12 pt, centred) with the rule under it and,
// when asked, the grey band of the column headings 709 twips down.
constexpr rpt::Tw kLarghezzaStatistica = 10900;
rpt::Label &titoloStatistica(rpt::Section &ph, const QString &testo, bool banda);
// A heading on the band, 8 pt bold.
rpt::Label &intestazioneStatistica(rpt::Section &ph, const QString &nome, rpt::Tw x, rpt::Tw w, const QString &testo);
// The margins every statistics layout uses, its bands 10,900 twips wide.
void marginiStatistica(rpt::Report &r);

// A number as the field printed it ("1.234,5"); a text that is no number is 0.
Amount numeroStampato(const QString &testo);
// Seconds as minutes rounded to `decimali` decimals, halves to even.
Amount secondiInMinuti(int64_t secondi, int decimali);
// [Varie] Prezzi of TarnoZT.ini is exactly "S": the value column is shown.
// Read again each time, as the bands ask. For report handlers only: a
// TarnoZT.ini that stands but cannot be read throws, which stops the run
// with its message.
bool prezziMostrati();
// `metri` per minute as "##,##0.0", or "0" when no minute was printed.
QString metriAlMinuto(Amount metri, Amount minuti);
// The number a text starts with, "." as decimal separator whatever the
// regional settings ("8,5" is 8, "8.5" 8.5); 0 when it starts with none.
Amount numeroIniziale(const QString &testo);

// A number written without a format: regional, no thousands, no trailing zeros.
QString numeroSemplice(Amount valore);

} // namespace tz::stats
