#pragma once
// The question dialogs: a question and the captions of three, five or
// fifteen answer buttons; the result is the index of the button clicked
// (0 for the first), -1 when the dialog was closed without a click. And the
// operator choice, which shows the login dialog the workstation asks for.
//
// Every caption is trimmed; the three- and five-answer dialogs hide the
// buttons left without caption. Callers compare the result with the index
// of the answer they look for, so -1 counts as none of the answers.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;

namespace tz {

enum class TipoDomanda {
    Domanda3,   // FrmDomanda: three answers, Enter answers the first
    Domanda3NO, // FrmDomandaNO: three answers, Enter answers the second
    Domanda5,   // FrmDomanda5
    Domanda15,  // FrmDomanda15
};

// One question as a wrapper hands it to its dialog (texts already trimmed).
struct RichiestaDomanda {
    TipoDomanda tipo = TipoDomanda::Domanda3;
    QString domanda;
    QStringList risposte; // one per button of the dialog
};

// The hand-over between the question dialogs and their wrappers: the index
// of the answer button clicked last, -1 for none.
inline int16_t RispostaDomanda = -1;

int16_t Domanda3(const QString &domanda, const QString &risposta1, const QString &risposta2,
                 const QString &risposta3);
int16_t Domanda3NO(const QString &domanda, const QString &risposta1, const QString &risposta2,
                   const QString &risposta3);
int16_t Domanda5(const QString &domanda, const QString &risposta1, const QString &risposta2,
                 const QString &risposta3, const QString &risposta4, const QString &risposta5);
// Up to fifteen answers; missing ones are empty captions.
int16_t Domanda15(const QString &domanda, const QStringList &risposte);

// The seam for tests and code under test: answers a question without a
// window (the index, or -1). An empty function restores the dialogs.
using MostraDomandaFn = std::function<int16_t(const RichiestaDomanda &)>;
void impostaMostraDomanda(MostraDomandaFn fn);

// The question form of every kind: caption "TarnoZT", the question centred
// in `ldomanda`, the answer buttons `risp1` (index 0 the first answer).
class FrmDomanda : public QDialog {
    Q_OBJECT
public:
    explicit FrmDomanda(QWidget *parent = nullptr) : FrmDomanda(TipoDomanda::Domanda3, parent) {}
    FrmDomanda(TipoDomanda tipo, QWidget *parent = nullptr);

    // The question and the captions (trimmed), then the layout of the buttons.
    void imposta(const QString &domanda, const QStringList &risposte);
    TipoDomanda tipo() const { return m_tipo; }

    QFrame *Frame1 = nullptr;
    QLabel *ldomanda = nullptr;
    QList<QPushButton *> risp1;

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The answers shown by the captions given, in order.
    QList<int> risposteMostrate() const;
    void disponi();
    TipoDomanda m_tipo;
    QGridLayout *m_pulsanti = nullptr;
};

class FrmDomandaNO : public FrmDomanda {
    Q_OBJECT
public:
    explicit FrmDomandaNO(QWidget *parent = nullptr) : FrmDomanda(TipoDomanda::Domanda3NO, parent) {}
};

class FrmDomanda5 : public FrmDomanda {
    Q_OBJECT
public:
    explicit FrmDomanda5(QWidget *parent = nullptr) : FrmDomanda(TipoDomanda::Domanda5, parent) {}
};

class FrmDomanda15 : public FrmDomanda {
    Q_OBJECT
public:
    explicit FrmDomanda15(QWidget *parent = nullptr) : FrmDomanda(TipoDomanda::Domanda15, parent) {}
};

// ---------------------------------------------------------------- operator

// The code of the operator who logged in last, written by the login dialogs.
inline QString OperatoreScelto;

// Shows the login dialog (FrmScOperBig when zerirad.ini [Zerirad] Qvd is
// exactly "O", FrmScOper otherwise) and returns the code of the operator who
// logged in. A cancelled login gives std::nullopt and the caller returns at
// once without writing anything: it ends what asked for the login (the
// station closes, the laboratory keeps its operator), never the program, so
// the office that opened a station stays open. A station started on its own
// has no other window, and the program ends when it closes.
std::optional<QString> ScegliOperatore();

// The seam for the login: `grande` tells which dialog would show; the result
// is the operator's code, or nullopt for a cancelled login.
using MostraLoginFn = std::function<std::optional<QString>(bool grande)>;
void impostaMostraLogin(MostraLoginFn fn);

} // namespace tz
