#pragma once
// The camera of the capture window, behind an interface so the window can be
// tried without one (tests give it a source that yields ready images).
//
// Everything is asynchronous, as the window never waits on a device:
// avvia() connects and starts the live view, whose frames arrive through
// vista(); scatta() asks for one still frame, which arrives later through
// fotogramma() — or errore() when the camera could not take it. Every
// scatta() is answered by exactly one of the two, in the order asked.
#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace tz {

class SorgenteFotogrammi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Connects the chosen camera (the first one at start) and starts the
    // live view. False when there is no camera to connect.
    virtual bool avvia() = 0;
    virtual void ferma() = 0;
    virtual void scatta() = 0;

    // The cameras of the machine by name, and which one is in use (-1 none).
    virtual QStringList camere() const = 0;
    virtual int camera() const = 0;
    virtual bool scegliCamera(int indice) = 0;
    // The picture formats of the camera in use ("640 × 480, 30 fps, YUYV"),
    // and which one is in use (-1 the camera's own choice).
    virtual QStringList formati() const = 0;
    virtual int formato() const = 0;
    virtual bool scegliFormato(int indice) = 0;

signals:
    void vista(const QImage &fotogramma);
    void fotogramma(const QImage &immagine);
    void errore(const QString &testo);
};

// The source of the program: the machine's cameras through Qt Multimedia.
std::unique_ptr<SorgenteFotogrammi> creaSorgenteCamera();

// What the capture window uses to make its source: the camera unless a test
// installed another maker; an empty function restores the camera.
using CreaSorgenteFn = std::function<std::unique_ptr<SorgenteFotogrammi>()>;
void impostaCreaSorgente(CreaSorgenteFn fn);
std::unique_ptr<SorgenteFotogrammi> creaSorgenteFotogrammi();

} // namespace tz
