#pragma once
// The shop-floor sounds: a form plays a sound by its name ("OK", "NO",
// "RILETTO", "ERRORE"), the file <program folder>/SUONI/<name>.wav, without
// waiting for it to end; a missing file is silence. Behind a service so that
// tests record what would have been heard.
#include <QString>
#include <QStringList>

namespace tz::terminals {

class Suoni {
public:
    virtual ~Suoni() = default;
    virtual void suona(const QString &nome) = 0;

    // The file of a sound's name.
    static QString percorso(const QString &nome);
    static Suoni &current();
    // nullptr restores the sound card's service. Not owned.
    static void setCurrent(Suoni *s);
};

// Plays through Qt Multimedia; a sound whose file is missing is not played.
class SuoniScheda : public Suoni {
public:
    void suona(const QString &nome) override;
};

// For tests: the names asked for, in order; plays nothing.
class SuoniRegistrati : public Suoni {
public:
    SuoniRegistrati() { setCurrent(this); }
    ~SuoniRegistrati() override { setCurrent(nullptr); }
    void suona(const QString &nome) override { suonati << nome; }
    QStringList suonati;
};

// A tone of a sound file: `hz` 0 is a pause.
struct Tono {
    int hz;
    int millisecondi;
};
// A mono 16-bit PCM WAV file of the tones in turn, at 22050 samples a
// second, each tone faded in and out so that it does not click.
QByteArray wavToni(const QList<Tono> &toni);

// The tones of the four sounds of the handhelds (as the demo ships them):
// "OK" one short high beep, "NO" a long low buzz, "RILETTO" two short
// beeps, "ERRORE" three falling tones. Empty for any other name.
QList<Tono> toniSuono(const QString &nome);

inline void suona(const QString &nome) { Suoni::current().suona(nome); }

} // namespace tz::terminals
