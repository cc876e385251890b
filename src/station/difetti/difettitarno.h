#pragma once
// The defect entry on the station form: the row model and the entry logic
// wired to txtdif and the list boxes. The form creates one of these and
// hands it its three list boxes, which show the model; the other controls it
// reaches by their names through the form's ControlliStazione and shows
// from the entry's values and the station's piece state after each key (the
// position across, the operator's input, read before it). The metres (counter, added
// metres, offset) are not among them: the entry changes the form's
// ConteggioMetri, which the counter boxes show.
//
// What other parts of the station plug in (the station's
// collegamenti.difetti):
//   finePezza           F1 in the entry field: the end of the piece.
//   copiaPezza          "COP": cmdCopia_Click, copying another piece in.
//   mostraDatiAggiuntivi "TES"/"DAT": the additional-data frame frmStorto,
//                       focus on field 301 or 201, field 305 shown or not
//                       (nullopt: left as it is).
//   bonificoManuale     frmBonManuale for "W" rows; without it an input box
//                       "Inserisci il bonifico:".
#include "station/difetti/inserimentodifetti.h"
#include "station/difetti/listadifetti.h"

#include <QObject>
#include <functional>
#include <memory>

class QListWidget;
class QTimer;

namespace tz {

class ControlliStazione;
class FrmTarno;

// The allowance of a "W" row, asked in the program's manual allowance form
// "frmBonManuale" (the packing-list area's: the value confirmed with Enter,
// nullopt when it is closed otherwise). Without that form, in an input box
// with the same label: a blank entry asks again, Cancel gives nullopt. The
// value confirmed before stays in BonificoManuale either way.
std::optional<QString> chiediBonificoManuale();

struct AgganciDifettiTarno {
    std::function<void(FrmTarno &)> finePezza;
    std::function<void(FrmTarno &)> copiaPezza;
    std::function<void(FrmTarno &, int campoFuoco, std::optional<bool> pzTess)> mostraDatiAggiuntivi;
    std::function<std::optional<QString>(FrmTarno &)> bonificoManuale;
};

class DifettiTarno : public QObject {
    Q_OBJECT
public:
    // `liste`: the form's defect rows, descriptions and open defects.
    DifettiTarno(FrmTarno &f, const VistaListaDifetti::Caselle &liste);
    ~DifettiTarno() override;

    ListaDifetti lista;
    ValoriDifetti valori;
    // The lists without a box of their own on the form.
    QListWidget *lstjpg = nullptr;
    QListWidget *listDescDif2 = nullptr;

    InserimentoDifetti &entrata() { return *m_entrata; }

    // ScriviSalvaPezza (the end of the piece at its start, the shutdown),
    // through the entry's one writer; nothing while the file holds a lost
    // piece and the station no row of its own (lasciaFileDaRecuperare). A
    // failure is a note in the status line; at the `chiusura` the window
    // goes, so it is a message too, and the counter's metres are followed
    // no more.
    bool ScriviSalvaPezza(bool chiusura = false);
    // A change of the piece made without an Enter (a row or an open defect
    // deleted, the editing dialog, metres put right, values copied): in the
    // recovery file at once, unless the file still holds a lost piece
    // waiting for "RECU".
    void scriviDopoModifica();
    // The counter's metres changed (a poll, the added metres): the recovery
    // file follows them within a second, as it follows every other change
    // of the piece, so a crash loses none of the metres run since the last
    // key. Not while a dialog is up (it and the end of the piece write the
    // file themselves) nor while the file holds a lost piece waiting for
    // "RECU".
    void metriCambiati();
    // F1 after a refused save (InserimentoDifetti::riprendiDopoRifiuto).
    bool riprendiDopoRifiuto();
    // The station reset: rows, open defects and pictures emptied.
    void svuota();
    // AggDescDif, ContaDifettiLista.
    void AggDescDif();
    void ContaDifettiLista();
    // PtProvvisori_Click: the provisional points of the rows, shown in frmpt.
    void PtProvvisori_Click();
    // The loaders of a stored piece; false after a message when the rows cannot be read.
    bool CaricaDife(const QString &CodDispo, Amount codpezza);
    bool CaricaDifeNOr(const QString &CodDispo, Amount codpezza);
    bool CaricaDifeFronte(const QString &CodDispo, Amount codpezza);
    bool CaricaDifeRetro(const QString &CodDispo, Amount codpezza);
    // The two "Elimina difetto" of the hidden frame, which no routine runs:
    // the selected row's text goes (its description and picture entries
    // stay), the selected open defect goes.
    void cmdDelDife_Click();
    void cmdeldifape_Click();
    // cmdInverti_Click on the piece shown (fields 0, 10 and 11).
    bool cmdInverti_Click();
    // cmdCercaDife_Click (F12) and cmdCercaCod_Click (Shift+F12).
    void cmdCercaDife_Click();
    void cmdCercaCod_Click();
    // The entry field's background: with the focus pale green while the back
    // side is recorded (LRetro shown), pale yellow on the face; without it
    // the window's colour.
    void colora(bool fuoco);
    // The entry's side cue put back after an Enter that may have shown a dialog.
    void cueDopoDialogo();

    // The entry's values and the piece's captions shown as they now stand:
    // after any writer of `valori`.
    void mostraValori();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The position across as the operator left it in its boxes.
    void prendiPosizioni();
    bool carica(int variante, const QString &dispo, Amount prog);
    void cerca(bool perCodice);

    void scriviMetri();

    FrmTarno &m_f;
    ControlliStazione &m_c;
    std::unique_ptr<InserimentoDifetti> m_entrata;
    // At most one write a second for the metres; the one due takes the
    // metres as they stand when it runs.
    QTimer *m_timerMetri = nullptr;
    QString m_metriNelFile; // the metres the last of those writes took
    bool m_chiusa = false;  // the station closes: its last write is done
};

} // namespace tz
