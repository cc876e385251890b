#pragma once
// The date picker: one month as a grid of day cells (a column per week, a
// row per weekday, Monday on top), month and year steps, the chosen day, OK
// and Annulla. CercaStr shows it and returns the day as "dd/mm/yyyy".
#include <QColor>
#include <QDate>
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tz {

// What the picker shows and does, without the window.
class CalendarioData {
public:
    struct Cella {
        QString testo;
        QColor colore;
    };
    static const QColor ColorePiano;   // (224, 224, 224)
    static const QColor ColoreOggi;    // (255, 255, 128)
    static const QColor ColoreInizio;  // (255, 192, 192), the day the picker opened on
    static const QColor ColoreScelto;  // (255, 128, 128)

    // The text as a date when it is one (day first).
    static std::optional<QDate> data(const QString &testo);
    static QString formato(QDate d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

    // Load: today when Giorno holds no date; the month of Giorno; draw.
    void carica();
    // Activation: the month of Giorno; GiornoStart = Giorno; draw.
    void attiva();
    // Draws the month of Mese and Anno into the cells.
    void disegna();
    // "+" (index 0) or "-" (index 1) on the month and on the year.
    void variaMese(int indice);
    void variaAnno(int indice);
    // A click on a day cell: its day of the shown month becomes Giorno.
    void clickCella(int indice);
    // OK: the chosen day as "dd/mm/yyyy", nullopt (a beep) when none is valid.
    std::optional<QString> conferma() const;

    QString Giorno;      // the chosen day as shown ("7/3/2024" after a click)
    QString GiornoStart; // the day the picker opened on
    int Mese = 1;
    QString Anno;        // as shown; the user may type into it
    QString DesMese;     // full name of the month
    std::array<Cella, 42> NGio;
    QDate oggi = QDate::currentDate();

private:
    // Anno read as the day's year is read; nullopt when it is no year.
    std::optional<int> annoLetto() const;
};

class frmSelezionaData : public QDialog {
    Q_OBJECT
public:
    explicit frmSelezionaData(QWidget *parent = nullptr);

    // Shows the picker modally on the default day and returns the confirmed
    // day as "dd/mm/yyyy"; cancelled or closed, the default reformatted when
    // it is a date, otherwise the default unchanged.
    static QString CercaStr(const QString &pGiornoDef);

    // CercaStr's steps around the showing, for tests that drive the window.
    void preparaCercaStr(const QString &pGiornoDef);
    QString esitoCercaStr(const QString &pGiornoDef) const;
    const QString &GiornoScelto() const { return m_giornoScelto; }

    CalendarioData &calendario() { return m_cal; }
    void cmdOk();
    void cmdAnnulla();
    void clickCella(int indice);

    QLineEdit *DesMese = nullptr;
    QPushButton *VarMese[2] = {};
    QLineEdit *Anno = nullptr;
    QPushButton *VarAnno[2] = {};
    QLabel *NomeG[7] = {};
    QLineEdit *NGio[42] = {};
    QLineEdit *Giorno = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Annulla = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void leggiAnno();
    void mostra();
    CalendarioData m_cal;
    QString m_giornoScelto;
};

// The seam for tests and code under test: answers CercaStr without a window.
using MostraCalendarioFn = std::function<QString(const QString &pGiornoDef)>;
void impostaMostraCalendario(MostraCalendarioFn fn);

} // namespace tz
