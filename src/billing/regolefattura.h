#pragma once
// The rules of the invoicing form, without the window: what happens when a
// field of the parameter block changes, when the form loads and when it
// becomes active again. The form is a view: it hands every typed change to
// the setter of its field here and then shows the block again.
//
// A change of a field's text runs that field's rule at once, nested inside
// the statement that made the change, exactly as a typed change does; a
// setter that leaves the text as it was runs nothing. The load sequence and
// the guided frame rely on these cascades:
//   txtWizard(0) -> customer range, closing dates, subtitle, txtWizard(3)
//   txtWizard(1) -> txtWizard(2) -> reference customer -> language
//   txtWizard(3) -> issue date txtContab(0) and its warnings
//   txtCampo(0/1) -> customer names; txtCampo(12) -> VAT section
//   txtParametriFTom(0) -> causal, invoice type, profit centre, last invoice
//   txtParametriFTom(6) -> last invoice (read for the type the form shows)
//   txtLinguaCli -> txtLingua -> translated headings
//   txtInfo(n) -> its colour
// A look-up that finds nothing leaves an empty name or value; the rules
// never stop on one and show no message, but the questions of the document
// type and of the invoice number go through the prompt service, and the
// searches and calendars through the shared dialogs.
//
// Colours are plain values the form paints: colore(name) by control name
// ("txtInfo(0)", "txtWizard(3)", "txtContab(0)", "txtSezioneIvaDescr",
// "txtCampo(4)"); an invalid colour means the window's own background.
#include "billing/parametrifattura.h"
#include "billing/ultimafattura.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QStringList>
#include <array>
#include <optional>

namespace tz {

class RegoleFattura {
public:
    // What the rules read besides the block: the database and company, the
    // package's kind, the company's VAT sections (names in slots 1..20, as
    // the global settings hold them), and today.
    struct Ambiente {
        AmbienteFattura fattura;
        QStringList sezioni = QStringList(21);
        int numeroSezioni = 0;
        QDate oggi = QDate::currentDate();
        // From the global settings loaded at start.
        static Ambiente corrente();
    };

    static const QColor Grigio;       // locked fields (E0E0E0)
    static const QColor Rosso;        // a field in error
    static const QColor Azzurro;      // a filled customer-information field
    static const QColor GialloFuoco;  // the selection field with the focus

    explicit RegoleFattura(ParametriFattura &p, Ambiente a = Ambiente::corrente());

    ParametriFattura &parametri() { return m_p; }
    const ParametriFattura &parametri() const { return m_p; }
    const Ambiente &ambiente() const { return m_a; }
    Ambiente &ambiente() { return m_a; }

    // ---- Fields with a rule (each runs it when the text changes) --------
    void setTxtCampo(int i, const QString &testo);
    void setTxtWizard(int i, const QString &testo);
    void setTxtParametriFTom(int i, const QString &testo);
    void setTxtRefCodCli(const QString &testo);
    void setTxtLinguaCli(const QString &testo);
    void setTxtLingua(const QString &testo);
    void setTxtInfo(int i, const QString &testo);
    // Fields without a rule of their own, for symmetry with the form.
    void setTxtContab(int i, const QString &testo);

    // ---- Form events ---------------------------------------------------
    // Load sequence: the design defaults are the block's initial values;
    // this fills the dates, the settings and the accounting parameters.
    void carica();
    // Activation: kind and entity; an empty delivery-note year becomes the
    // current one (a typed year is kept).
    void attiva();
    // "+" (0) and "-" (1) beside the VAT section.
    void cmdSez(int indice);
    // A click on document type i: asks, writes the setting on Yes, keeps
    // the previous choice on No. True when the type changed.
    bool optTipoDoc_MouseUp(int i);
    // The accounting command leaves its field: saved, changed or not.
    void txtComandoRegGest_LostFocus();
    // Language option i (0 "Predefinita", 1..4).
    void optLingua_Click(int i);
    // Focus entering (true) or leaving a selection field: its highlight.
    void txtCampo_Focus(int i, bool entra);
    // The customer searches beside txtCampo(0/1) and the guided frame's
    // (0 commissioning customer, 1 customer to invoice).
    void cmdRicCli_Click(int i);
    void cmdRicCliWiz_Click(int k);
    // Calendars: CmdRicData(i) fills txtCampo(i + 4); the guided frame's
    // closing date and issue date.
    void cmdRicData_Click(int i);
    void cmdRicDataFinoAlGG_Click();
    void cmdDataFatt_Click();
    // Double-click on the invoice number: two questions and an input box.
    void txtContab1_DblClick();
    // The reminder of the last invoice and the proposed number.
    UltimaFattura aggiornaUltimaFattura();
    // What every command of the preview bar does first: the reminder, and a
    // delivery-note-only selection unticks undelivered pieces.
    void prologoComandi();

    // ---- What the form paints ------------------------------------------
    QColor colore(const QString &controllo) const { return m_colori.value(controllo); }
    bool lbldescliVisibile(int i) const { return m_lbldescliVisibile[size_t(i)]; }

    // The last day of the month before `oggi`, "dd/mm/yyyy".
    static QString ultimoGiornoMesePrecedente(QDate oggi);

private:
    void regolaCampo(int i);
    void regolaSezioneIva();
    void regolaParametri();
    void regolaWizard(int i);
    void regolaRiferimento();
    void regolaLinguaCli();
    void regolaLingua();
    void regolaInfo(int i);
    void nomeCliente(int i);
    QString nomeCli(const QString &testo) const;
    // TarnoZT.ini [Varie] NoAna "S", read at every use: no name look-ups.
    // nullopt when the file stands but cannot be read: it may say "S", and
    // no name is looked up then either (the label says why).
    std::optional<bool> noAna() const;
    // zerirad.ini [Fatturazione] key, read at every use (empty when missing).
    // A file that stands but cannot be read gives empty too, and leaves the
    // parameters marked as not the workstation's (impostazioniNonLette).
    QString fatturazione(const char *chiave);
    static bool dato(const QString &valore);
    void colora(const QString &controllo, const QColor &c) { m_colori[controllo] = c; }

    ParametriFattura &m_p;
    Ambiente m_a;
    QHash<QString, QColor> m_colori;
    std::array<bool, 2> m_lbldescliVisibile{true, true};
    // The accounting command as the load left it when TarnoZT.ini could not
    // be read: not the shared one, so leaving the field untouched writes
    // nothing over it.
    std::optional<QString> m_comandoNonLetto;
};

} // namespace tz
