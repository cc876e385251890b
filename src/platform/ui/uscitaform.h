#pragma once
// Esc and the window's close button on an editing form. A plain dialog
// closes on either and drops whatever the clerk typed; an editing form
// installs this guard instead, which sends both to the form's own exit:
// - no unsaved edits: Esc runs the exit (the close button closes as usual);
// - unsaved edits, and the exit asks about them itself: both run the exit,
//   so the clerk meets the exit's own question;
// - unsaved edits and an exit that would drop them: both do nothing, and
//   the clerk saves or leaves by the exit button;
// - a form whose way out is the window's close button itself (it has no
//   exit button, and closing drops what is not saved): Esc does nothing
//   over unsaved edits, and the close button closes as usual.
//
// What counts as unsaved edits is either the form's own reckoning
// (setModifiche) or a snapshot of the editors the form names (segui),
// taken again whenever the form loads or stores its record (segnaSalvato).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QDialog;
class QWidget;

namespace tz {

class GuardiaUscita : public QObject {
    Q_OBJECT
public:
    // Installs itself on `form`, which owns it. `esci` does what the
    // form's exit button does.
    GuardiaUscita(QDialog *form, std::function<void()> esci);

    // The guard of a form, nullptr when it has none.
    static GuardiaUscita *di(const QWidget *form);

    // Editors whose values are the form's record; a container stands for
    // every editor inside it. Read-only boxes never hold edits.
    void segui(std::initializer_list<QWidget *> editori);
    template <class C> void seguiTutti(const C &editori)
    {
        for (QWidget *w : editori)
            segui({w});
    }
    // The values shown now are the stored ones (after a load, a save, a
    // fresh record).
    void segnaSalvato();
    // The followed editors differ from the last segnaSalvato.
    bool cambiata() const;

    // The form reckons its unsaved edits itself (replaces the snapshot;
    // the form may still call cambiata() inside).
    void setModifiche(std::function<bool()> modifiche) { m_modifiche = std::move(modifiche); }
    bool modifiche() const;
    // The exit asks about unsaved edits itself.
    void setUscitaChiede(bool chiede) { m_uscitaChiede = chiede; }
    // The window's close button is the form's exit, and drops the edits.
    void setChiusuraEsce(bool esce) { m_chiusuraEsce = esce; }

    // What Esc does (also what tests press).
    void premiEsc();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QStringList istantanea() const;

    QDialog *m_form;
    std::function<void()> m_esci;
    std::function<bool()> m_modifiche;
    bool m_uscitaChiede = false;
    bool m_chiusuraEsce = false;
    QList<QPointer<QWidget>> m_editori;
    QStringList m_salvata;
};

} // namespace tz
