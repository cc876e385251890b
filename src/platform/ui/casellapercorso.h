#pragma once
// A text box holding a file's path that never widens its form: while it has
// no focus it shows the path shortened in the middle ("/home/…/uscita/PL.txt")
// to the room it has, the whole path in its tooltip; with the focus it
// shows the whole path to be read and typed. The path is its state:
// percorso() gives it whatever is shown; a text set from the code, or typed
// and left, becomes the path.
#include <QLineEdit>

namespace tz {

class CasellaPercorso : public QLineEdit {
public:
    explicit CasellaPercorso(QWidget *parent = nullptr);

    QString percorso() const { return m_percorso; }
    void setPercorso(const QString &percorso);
    // The room for the path: `caratteri` average characters, whatever the
    // path's length.
    void setLarghezzaCaratteri(int caratteri);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void mostra();
    // The width the box draws its text in.
    int spazioTesto() const;

    QString m_percorso;
    bool m_interno = false;
};

} // namespace tz
