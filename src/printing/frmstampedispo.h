#pragma once
// "TarnoZT   Stampa Disposizioni": the office's work-order print form. A
// thin window over the selection (SelezioneStampa) and the logic of
// predefiniti.h, pagine.h and ricerchestampe.h: every control writes its
// value into the selection as the user changes it, every command runs on the
// selection and the form then shows the selection again. objectNames are the
// controls' names ("txtCampo_12", "optStatoDispo_4", "cmdEsegue_1",
// "SSTab1", "frmQVD").
//
// What an opener hands is the argument of applicaArgomenti (pagine.h):
// componiArgomenti pairs daDispo, aDispo, daCliente, aCliente, stato, stampa,
// esegui, or a bare work-order number (the work-order form's sheet print,
// the closure check's "Altra"). With esegui "SI" the registry's factory runs
// the print before the form shows.
#include "esegui.h"
#include "pagine.h"
#include "predefiniti.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace tz::stampe {

class FrmStampeDispo : public QDialog {
    Q_OBJECT
public:
    explicit FrmStampeDispo(const QString &argomento = {}, const ImpostazioniStampe &imp = ImpostazioniStampe::daFile(),
                            const QDate &oggi = QDate::currentDate(),
                            const LettureCampi &letture = LettureCampi::database(), QWidget *parent = nullptr);

    // The run of "&Stampa" (0) and "&Visualizza" (1); tests replace it.
    std::function<EsitoStampa(SelezioneStampa &, int)> esecuzione;
    // The opener asked for the print at once (esegui "SI"): runs it.
    void eseguiRichiesto();

    const SelezioneStampa &selezione() const { return m_sel; }
    const Aspetto &aspetto() const { return m_asp; }
    QLineEdit *txtCampo(int n) const { return n >= 0 && n <= 107 ? m_campi[size_t(n)] : nullptr; }
    QCheckBox *casella(const QString &nome) const { return m_caselle.value(nome); }
    QLineEdit *testo(const QString &nome) const { return m_testi.value(nome); }

    // The print list's click and double click on row `riga`.
    void clickRiga(int riga);
    void doppioClickRiga(int riga);
    void cmdEsegue_Click(int index);
    void cmdRipristina_Click();

    QListWidget *lstStampeDisponibili = nullptr;
    QLineEdit *txtStampa = nullptr;
    QStackedWidget *SSTab1 = nullptr;
    QListWidget *lstDispo = nullptr;
    QListWidget *lstddt = nullptr;
    std::array<QPushButton *, 2> cmdEsegue{};
    QPushButton *cmdRipristina = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *cmdMulti = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLineEdit *campo(int n, QWidget *parent);
    QCheckBox *nuovaCasella(const QString &nome, const QString &testo, QWidget *parent);
    QLineEdit *nuovoTesto(const QString &nome, QWidget *parent);
    QButtonGroup *gruppo(const QString &nome);
    void opzione(const QString &gruppo, int indice, const QString &testo, QWidget *parent, class QLayout *l);
    // The options `primo`, `primo` + 1, ... of a group, one a caption.
    void opzioni(const QString &gruppo, const QStringList &testi, QWidget *parent, class QLayout *l, int primo = 0);
    QGroupBox *riquadro(const QString &nome, const QString &titolo, QWidget *parent);
    QPushButton *pulsante(const QString &nome, const QString &testo, QWidget *parent);
    QPushButton *pulsanteRicerca(const QString &nome, QWidget *parent);
    QLabel *etichetta(const QString &testo, QWidget *parent, const QString &nome = {});
    void costruisci();
    QWidget *pagina(int n);

    // A command on the selection; fields it wrote react as typed, then the
    // form shows the selection.
    template <class F> void comando(F f);
    void mostra();
    void applicaArgomento(const QString &argomento);
    void ricercaCliente(int indice);
    void ricercaDispo(int indice);
    void calendario(const QString &pulsante, int indice);
    void coloraCampi(QLineEdit *conFuoco);

    ImpostazioniStampe m_imp;
    QDate m_oggi;
    LettureCampi m_letture;
    SelezioneStampa m_sel;
    Aspetto m_asp;
    bool m_eseguiRichiesto = false;
    bool m_mostrando = false;

    std::array<QLineEdit *, 108> m_campi{};
    QHash<QString, QCheckBox *> m_caselle;
    QHash<QString, QLineEdit *> m_testi;
    QHash<QString, QButtonGroup *> m_gruppi;
    std::array<QWidget *, 22> m_pagine{};
};

// The form in the registry, with its argument contract.
void registraFrmStampeDispo();

} // namespace tz::stampe
