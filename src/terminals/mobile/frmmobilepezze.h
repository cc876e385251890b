#pragma once
// The handheld forms that read pieces into a list and then act on it: the
// dye-bath and crate form (frmMobileBAGNO), the packing-list creation that
// writes the reader file (frmMobilePLcrea) and the stability values
// (frmMobileSTABI). The reading and the list are FormListaPezze's.
#include "terminals/mobile/pezzepalmare.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QDialog>
#include <QStringList>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace tz::terminals {
class ScannerSource;
namespace mobile {
class EsitoLettura;
}
}

namespace tz::terminals::mobile {

class FormListaPezze : public QDialog {
    Q_OBJECT
public:
    QLineEdit *txtLeggeBarCode() const { return m_lettura; }
    ScannerSource *lettore() const { return m_lettore; }
    QListWidget *lstpezze() const { return m_lista; }
    // The outcome line of the last read.
    EsitoLettura *lblEsito() const { return m_esito; }
    // The piece rows (the caption row left out), in reading order.
    QStringList righe() const;
    // The full reset ("Annulla tutto" / "Annulla").
    virtual void cmdannulla_Click();

protected:
    FormListaPezze(const QString &nome, const QString &annulla, const QString &nomeAnnulla, QWidget *parent);
    QVBoxLayout *corpo() const { return m_corpo; }
    QVBoxLayout *piede() const { return m_piede; }
    virtual bool soloLibere() const { return false; }
    virtual void dopoLettura() {}
    void azzeraLista();
    // After an assignment that skipped pieces changed since their read
    // (deleted or renumbered, or written, by another workstation): says
    // which, and what the other one changed, and keeps only their rows,
    // with the values typed, for the operator to read them again. True when
    // none was skipped.
    bool tieniSaltate(const QList<qint64> &saltate, const QMap<qint64, QString> &cambiate = {});
    // What each piece's last read found, by number: the assignment writes
    // a piece only as it was read.
    const QHash<qint64, LetturaPezza> &lette() const { return m_lette; }

private:
    void lettura(const QString &codice);

    QLineEdit *m_lettura;
    ScannerSource *m_lettore;
    EsitoLettura *m_esito;
    QListWidget *m_lista;
    QVBoxLayout *m_corpo;
    QVBoxLayout *m_piede;
    QHash<qint64, LetturaPezza> m_lette;
};

// Opened with "bagno" (dye-bath mode) or any other text (crate mode).
class FrmMobileBAGNO : public FormListaPezze {
    Q_OBJECT
public:
    explicit FrmMobileBAGNO(const QString &modo, QWidget *parent = nullptr);
    QLabel *lblcampo() const { return m_campo; }
    QLabel *lbldesc() const { return m_desc; }
    QLineEdit *txtbagno() const { return m_bagno; }
    QLineEdit *txtdispo() const { return m_dispo; }
    QFrame *frmDispo() const { return m_frameDispo; }
    bool modoBagno() const;

    void Command1_Click();      // "Per dispo"
    void cmdassegna_Click();    // Enter in the new-value field
    void cmdAssegnabagno_Click();
    void cmdannulla_Click() override;

private:
    void assegnaLista();
    void ristampa(const QStringList &righe);

    QLabel *m_campo;
    QLabel *m_desc;
    QLineEdit *m_bagno;
    QLineEdit *m_dispo;
    QFrame *m_frameDispo;
};

// Opened with "MINI" (any piece) or any other text (pieces on no packing list).
class FrmMobilePLcrea : public FormListaPezze {
    Q_OBJECT
public:
    explicit FrmMobilePLcrea(const QString &modo, QWidget *parent = nullptr);
    QLabel *lblMINI() const { return m_mini; }
    void cmdCrea_Click();
    std::function<QDateTime()> adesso = [] { return QDateTime::currentDateTime(); };

protected:
    bool soloLibere() const override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLabel *m_mini;
};

class FrmMobileSTABI : public FormListaPezze {
    Q_OBJECT
public:
    explicit FrmMobileSTABI(QWidget *parent = nullptr);
    QLineEdit *txthoff() const { return m_hoff; }
    QLineEdit *txtlava() const { return m_lava; }
    void cmdassegna_Click();
    void cmdannulla_Click() override;

protected:
    void dopoLettura() override;

private:
    QLineEdit *m_hoff;
    QLineEdit *m_lava;
};

} // namespace tz::terminals::mobile
