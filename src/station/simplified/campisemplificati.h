#pragma once
// What the two simplified stations (the basic measuring station and the
// manual-pieces form) share of their numbered fields: the texts kept in
// tarnobasic.ini from one opening to the next, the focus colours, the
// arrow keys that correct the added metres, and the label number of a
// manual piece. Each form hands its own range of field numbers.
#include "platform/profilefile.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

class QWidget;

namespace tz::labels {
class PrinterObject;
}

namespace tz::semplificate {

// A label job of these forms.
using DisegnoEtichetta = std::function<void(labels::PrinterObject &)>;
using LavoroStampa = std::function<bool(const DisegnoEtichetta &disegna, QString *errore)>;
// One job on the current printer, or a PDF in the workplace's PDF folder
// when its labels go there; false with the reason when it could not go.
bool stampaSuStampanteCorrente(const DisegnoEtichetta &disegna, const QString &nomeLavoro, QString *errore);

// tarnobasic.ini in the program folder.
QString percorsoTarnoBasic();
// The key of field n in section [Dati]: "Campo" and the number.
QString chiaveCampo(int numero);

// The label layout of QzMagaEtic.ini the basic station prints:
// tarnobasic.ini [Etichetta] Layout, layout 1 when the key is missing or is
// not a whole number from 0 up. A station that shares its program folder
// (and so its layout file) with an inspection station names its own layout
// here, since layout 1 is the inspection station's piece label. Nullopt
// when tarnobasic.ini is there but cannot be read: the layout it names is
// not known, and layout 1 would print the other station's label.
std::optional<int> layoutEtichettaBasic();

// Right/left arrow: the added metres +1/-1; up/down: +0,01/-0,01 (a text
// that is no number counts 0). Plain text with the decimal comma and no
// trailing zeros (2,99; -1). Nullopt for any other key.
std::optional<QString> metriDaFreccia(int tasto, const QString &aggiunti);

// The label number of a manual piece: the work order without its two
// leading characters (the year) read as a number, " - ", the progressive
// ("2500123", 7 -> "123 - 7"); the progressive alone when the work order is
// empty, or has a single character (nothing is left after the year).
QString numeroEtichetta(const QString &dispo, const QString &progressivo);
// The work order's part of it, " - " included; empty when it has none.
QString parteDispoEtichetta(const QString &dispo);

// What a close could not write: every key or none. When the file refused
// the save for texts holding characters it has no byte for, `campi` names
// those fields and `caratteri` says each one's ("campo 3 («Ş»)"): without
// them the operator could not tell which text to correct.
struct TestiNonSalvati {
    QStringList chiavi;
    QList<int> campi;
    QStringList caratteri;
    bool isEmpty() const { return chiavi.isEmpty(); }
};
// The message for it; empty when everything was written.
QString messaggioNonSalvati(const TestiNonSalvati &n);

// A form's numbered fields: line boxes (QLineEdit) or multi-line boxes
// (QPlainTextEdit), by number. Fields within the handled range are
// coloured on focus (the one with the cursor pale yellow, read-only ones
// light grey, the rest the window colour); every field passes its arrow
// keys to `freccia` before the caret moves.
class CampiNumerati : public QObject {
    Q_OBJECT
public:
    CampiNumerati(int primo, int ultimo, QObject *parent = nullptr);

    void aggiungi(int numero, QWidget *campo);
    QWidget *campo(int numero) const;
    bool esiste(int numero) const { return m_campi.count(numero) != 0; }
    QString testo(int numero) const;
    // False when the form has no such field.
    bool imposta(int numero, const QString &testo);
    QList<int> numeri() const;
    // Every field's text by number (what the label engine reads).
    QHash<int, QString> testi() const;

    // Repaints the handled fields: `attivo` with the cursor, -1 none.
    void colora(int attivo);

    // No field holds more than `massimo` characters, typed or set: the
    // station whose texts come back from tarnobasic.ini shows no more than
    // a value of that file reads back (a line break counts one, as the
    // blank it is kept as).
    void limitaTesti(int massimo);

    // Loads the handled fields' texts from [Dati] of tarnobasic.ini as read
    // (those in `numeri` only).
    void caricaTesti(const ProfileFile::Parsed &tarnoBasic, const QList<int> &numeri);
    // Writes every handled field's text to [Dati] of tarnobasic.ini, hidden
    // ones included, in one rewrite: all of them or, when it fails, none.
    TestiNonSalvati scriviTesti() const;

    std::function<void(int tasto)> freccia;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool gestito(int numero) const { return numero >= m_primo && numero <= m_ultimo; }
    int numeroDi(QObject *o) const;

    int m_primo;
    int m_ultimo;
    std::map<int, QWidget *> m_campi;
};

} // namespace tz::semplificate
