#pragma once
// The three choice dialogs the norm editor opens beside its label slots,
// printers and criteria (opened through sceltedialogo.h): a list of rows, a
// double click chooses the row's number and hides the dialog.
#include <QDialog>
#include <QStringList>

class QListWidget;

namespace tz {

// What the dialogs list, read afresh each time they are built.
// QzPrinters.ini: every non-blank line, without the blanks in front of it
// (as the printers are looked up, core/frmgestionestampe.h), as its
// characters 6 to 8 (the three digits of the key "Stamp"nnn), " - " and the
// line from its tenth character on. `errore` gets the file's path and the
// reason when it is there but cannot be read (nothing is listed then), and
// is emptied otherwise.
QStringList righeStampanti(QString *errore = nullptr);
// The label layouts listed by the label-slot dialog come from the labels
// area (labels/layoutfile.h), which hands its list over here when it is
// registered; without it the dialog lists nothing. The source names, in
// `errore`, a file it could not read; the dialog says so.
using FonteRighe = QStringList (*)(QString *errore);
void setFonteCartellini(FonteRighe fonte);
// QzCritScelta.ini or QzCritBon.ini: every comma-separated field of every
// line, one entry each, in file order; a field in double quotes keeps its
// commas and loses the quotes. `errore` as for righeStampanti.
QStringList righeCriteri(const QString &file, QString *errore = nullptr);

class FrmSceltaNorme : public QDialog {
    Q_OBJECT
public:
    enum class Tipo { Stampante, Cartellino, Criteri };
    // The criteria dialog lists QzCritScelta.ini under the caption "Criteri
    // calcolo scelta" and QzCritBon.ini under any other. A file that stands
    // but cannot be read is said, and nothing is listed.
    FrmSceltaNorme(Tipo tipo, const QString &caption, QWidget *parent = nullptr);

    QListWidget *lstDati = nullptr;
    // The double click on row i.
    void scegli(int riga);

private:
    Tipo m_tipo;
};

// Registers the three dialogs under the names sceltedialogo.h opens.
void registerSceltaNormeForms();

} // namespace tz
