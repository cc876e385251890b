#pragma once
// The handheld's look-up forms: a piece's data (frmMobileINFO), the dispatch
// of a delivery note by its barcode (frmMobileBOLLA) and a customer's
// warehouse note and open delivery notes (frmMobileCLI).
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <functional>

class QFrame;
class QLineEdit;
class QListWidget;
class QTextEdit;

namespace tz::terminals {
class ScannerSource;
namespace mobile {
class EsitoLettura;
}
}

namespace tz::terminals::mobile {

class FrmMobileINFO : public QDialog {
    Q_OBJECT
public:
    explicit FrmMobileINFO(QWidget *parent = nullptr);
    QLineEdit *txtLeggeBarCode() const { return m_lettura; }
    ScannerSource *lettore() const { return m_lettore; }
    // The bound box of a caption ("Dispo", "Metri", ... "PL").
    QLineEdit *campo(const QString &didascalia) const { return m_campi.value(didascalia); }
    EsitoLettura *lblEsito() const { return m_esito; }

private:
    void lettura(const QString &codice);
    QLineEdit *m_lettura;
    EsitoLettura *m_esito;
    ScannerSource *m_lettore;
    QHash<QString, QLineEdit *> m_campi;
};

class FrmMobileBOLLA : public QDialog {
    Q_OBJECT
public:
    explicit FrmMobileBOLLA(QWidget *parent = nullptr);
    QLineEdit *txtbolla() const { return m_codice; }
    ScannerSource *lettore() const { return m_lettore; }
    std::function<QDateTime()> adesso = [] { return QDateTime::currentDateTime(); };

private:
    void lettura(const QString &codice);
    QLineEdit *m_codice;
    ScannerSource *m_lettore;
};

class FrmMobileCLI : public QDialog {
    Q_OBJECT
public:
    explicit FrmMobileCLI(QWidget *parent = nullptr);
    QLineEdit *txtbolla() const { return m_codice; }
    ScannerSource *lettore() const { return m_lettore; }
    QListWidget *ListPL() const { return m_bolle; }
    QFrame *FrmNota() const { return m_frameNota; }
    QTextEdit *txtnota() const { return m_nota; }
    void cmdEsegui_Click(const QString &codice);

private:
    QLineEdit *m_codice;
    ScannerSource *m_lettore;
    QListWidget *m_bolle;
    QFrame *m_frameNota;
    QTextEdit *m_nota;
};

} // namespace tz::terminals::mobile
