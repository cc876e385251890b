#pragma once
// "Commenti automatici pezze": the three automatic comments a work order's
// norm holds for the grades 1, 2 and 3, confirmed or changed by the office
// before they are appended to the pieces' comments. The dialog reads and
// writes no table; its answer is the three texts, as typed ("Conferma"),
// three empty texts ("Annulla"), or the opener's texts left as they were
// (the window closed).
#include <QString>
#include <array>
#include <optional>

namespace tz {

using CommentiScelta = std::array<QString, 3>;

// The norm's comments of the work order (KQ11_COMMSC1..3 of its KQ01_NORMA,
// Null as the empty text); nullopt with `errore` when it cannot be read.
std::optional<CommentiScelta> commentiNormaDispo(const QString &connessione, const QString &dispo, QString *errore);

class CommentiAutomatici {
public:
    explicit CommentiAutomatici(const CommentiScelta &daNorma) : m_campi(daNorma) {}

    static QString etichetta(int i); // "Prima scelta", "Seconda scelta", "Terza scelta"
    const QString &campo(int i) const { return m_campi.at(size_t(i)); }
    void setCampo(int i, const QString &testo) { m_campi.at(size_t(i)) = testo; }

    // The answer into the opener's three texts.
    void conferma(CommentiScelta &risposta) const { risposta = m_campi; }
    static void annulla(CommentiScelta &risposta) { risposta = {}; }

private:
    CommentiScelta m_campi;
};

// A piece's comment with the automatic comment of its grade appended after
// a blank, the whole trimmed; a grade other than "1", "2", "3" leaves it as
// it is.
QString commentoConAutomatico(const QString &commento, const QString &scelta, const CommentiScelta &commenti);

} // namespace tz
