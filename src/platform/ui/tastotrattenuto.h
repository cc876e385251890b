#pragma once
// A key held down repeats, and its repeats go wherever the focus is: a key
// that opens a dialog (F3 opening the piece choice) went on into the dialog
// it had opened, as that dialog's own key ("Nuova pezza di scarto"). The
// repeats of a key stay in the window its press went to: once another
// window has the focus they are dropped, until the key is released; a new
// press is the new window's.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tz {

class TastoTrattenuto : public QObject {
public:
    // Watches every key of the application; once, whoever asks.
    static void installa();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    explicit TastoTrattenuto(QObject *parent) : QObject(parent) {}
    QHash<int, QPointer<QWidget>> m_premuti; // key -> the window its press went to
};

} // namespace tz
