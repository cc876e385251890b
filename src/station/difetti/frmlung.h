#pragma once
// Where across the width of the fabric the defect just entered lies: the
// width dialog FrmLung ("Imposta posizione orizzontale del difetto") and the
// arithmetic it shares with the width diagram of the station.
//
// The width is split into twelve zones on the keys F1 to F12 (F1 the
// leftmost, standing for the far edge of the width); each key switches its
// zone on or off and the span from the first to the last zone on is the
// defect's extent. A drag with the mouse over the diagram sets an extent as
// well. Positions count from the right edge: the diagram's left edge is the
// full width H, its right edge 0.
//
// Enter hands back the extent with the picture entry "-"; the space bar
// hands it back and opens the capture window, whose picture name becomes the
// entry ("-" when it saved none or no camera answered). The extent handed
// back is the one set last, by the keys or by the mouse.
#include "platform/amount.h"
#include "station/difetti/inserimentodifetti.h"

#include <QDialog>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;

namespace tz {

class CampiTarno;

// The reference width as text: with twin pieces field 116 first, then the
// usable width (field 55), then the total width (field 2), each when it
// reads above 0; else "140".
QString larghezzaRiferimento(const CampiTarno &campi, bool gemelle);
// The width read from its text, 140 when it is not above 0.
Amount larghezzaScala(const QString &testo);

struct EstensioneOrizzontale {
    QString da = QStringLiteral("0");
    QString a = QStringLiteral("0");
};

// The extent of the zones switched on (none: "0" and "0"), for width h.
EstensioneOrizzontale estensioneZone(const std::array<bool, 12> &zone, Amount h);

// The marker of an extent on a diagram `diagramma` twips wide.
struct Puntatore {
    Amount sinistra;
    Amount larghezza;
};
Puntatore puntatoreDaPosizioni(const QString &da, const QString &a, Amount s, Amount diagramma);
// A drag released: the marker (pressed at its left edge, released at x)
// kept within the diagram and at least 50 twips wide (one that would pass
// the right end moved back to end there), and the extent it marks.
Puntatore rilascioTrascinamento(Amount sinistra, Amount larghezzaPrima, Amount x, Amount diagramma);
EstensioneOrizzontale estensioneDaPuntatore(const Puntatore &p, Amount s, Amount diagramma);
// The station's own diagram and sliders use the same arithmetic (its
// diagram's width in place of the dialog's); a slider writes its value as
// the number's text with a leading blank when not negative (" 35", "-2").
QString testoCursore(int valore);

class FrmLung : public QDialog {
    Q_OBJECT
public:
    static QString caption() { return QStringLiteral("Imposta posizione orizzontale del difetto"); }
    static constexpr int LarghezzaDiagramma = 9975; // twips

    explicit FrmLung(QWidget *parent = nullptr);

    // lbllung: the width as text; twin pieces paint F5, F6 red and F7, F8 yellow.
    void imposta(const QString &larghezza, bool gemelle);
    // The capture window for the space bar: the picture entry it leaves.
    std::function<QString()> apriCattura;

    // Form_Activate: the zone result reset and computed again.
    void attiva();
    // A key in a position box: F1 (0x01000030) … F12, Enter, space.
    bool tasto(int qtKey);
    // The mouse on the diagram, x in twips.
    void premi(Amount x);
    void muovi(Amount x);
    void rilascia(Amount x);

    std::array<bool, 12> zone() const { return m_zone; }
    EstensioneOrizzontale risultato() const { return m_risultato; }
    QString immagine() const { return m_immagine; }
    Puntatore puntatore() const { return m_puntatore; }
    bool chiusa() const { return m_chiusa; }

    QLineEdit *txtPosDifOrizz[2] = {nullptr, nullptr};
    QLabel *lbllung = nullptr;
    std::array<QLabel *, 12> zoneLabel{};
    QFrame *encor = nullptr;
    QFrame *puntatoreForma = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void calcolaZone();
    void mostraPuntatore();
    void disegnaPuntatore();
    void restituisci(const QString &immagine);
    Amount scala() const;

    std::array<bool, 12> m_zone{};
    EstensioneOrizzontale m_risultato;
    Puntatore m_puntatore;
    bool m_trascina = false;
    QString m_immagine = QStringLiteral("-");
    bool m_chiusa = false;
};

// ChiediPosizioneOrizzontale: the dialog shown modally over `parent`.
PosizioneOrizzontale chiediPosizioneOrizzontale(const QString &larghezza, bool gemelle, QWidget *parent = nullptr);

} // namespace tz
