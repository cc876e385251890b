/*
 * Drives a camera through Qt Multimedia and turns its output into the signals of
 * SorgenteFotogrammi. Both avvia() and scegliCamera() settle on a device index and end in
 * collega(), which tears down the previous camera, builds a new camera and still capture, and
 * joins them to a session kept from one camera to the next. Live frames then flow from the
 * session's video sink to vista(), while stills and their failures come back from the capture
 * object. The factory functions at the end choose between this source and an installed maker.
 */
#include "sorgentefotogrammi.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

using namespace Qt::StringLiterals;

namespace tz {

namespace {

class SorgenteCamera : public SorgenteFotogrammi {
public:
    SorgenteCamera() = default;
    ~SorgenteCamera() override { ferma(); }

    // An index chosen earlier is kept while it still fits the list, so stopping and starting again
    // returns to the same position.
    bool avvia() override
    {
        const QList<QCameraDevice> tutte = QMediaDevices::videoInputs();
        if (tutte.isEmpty())
            return false;
        if (m_indice < 0 || m_indice >= tutte.size()) {
            const QCameraDevice predefinita = QMediaDevices::defaultVideoInput();
            // indexOf gives -1 when the default device is not in the list, and the maximum turns
            // that into 0, the first camera. With two cameras and the default second, the result
            // is 1.
            m_indice = std::max<int>(0, tutte.indexOf(predefinita));
        }
        return collega(tutte.at(m_indice));
    }

    void ferma() override
    {
        if (m_camera)
            m_camera->stop();
        // The session outlives the camera and the capture object, so it must let go of both before
        // they are destroyed below.
        if (m_cattura) {
            m_cattura->sessione.setImageCapture(nullptr);
            m_cattura->sessione.setCamera(nullptr);
        }
        m_scatto.reset();
        m_camera.reset();
    }

    void scatta() override
    {
        // After ferma() both pointers are null, and a camera that failed or has not started is
        // inactive. The error is emitted before scatta() returns, and no capture is requested.
        if (!m_scatto || !m_camera || !m_camera->isActive()) {
            emit errore(u"La telecamera non è pronta."_s);
            return;
        }
        // A refused request is reported by errorOccurred as well: one
        // answer per request, from there.
        m_scatto->capture();
    }

    QStringList camere() const override
    {
        QStringList nomi;
        for (const QCameraDevice &d : QMediaDevices::videoInputs())
            nomi << d.description();
        return nomi;
    }
    // Gives -1 once stopped, although m_indice is kept for the next avvia().
    int camera() const override { return m_camera ? m_indice : -1; }
    // An index outside the list is refused before anything is touched, so the camera in use keeps
    // running.
    bool scegliCamera(int indice) override
    {
        const QList<QCameraDevice> tutte = QMediaDevices::videoInputs();
        if (indice < 0 || indice >= tutte.size())
            return false;
        m_indice = indice;
        // A format index counts within one camera's own list, so it means nothing for the next
        // camera.
        m_formato = -1;
        return collega(tutte.at(indice));
    }

    // Each text's position is the index scegliFormato() takes, as both walk the same device's
    // format list. Without a connected camera the list is empty.
    QStringList formati() const override
    {
        QStringList testi;
        if (!m_camera)
            return testi;
        for (const QCameraFormat &f : m_camera->cameraDevice().videoFormats())
            testi << u"%1 × %2, %3 fps, %4"_s.arg(f.resolution().width())
                         .arg(f.resolution().height())
                         .arg(double(f.maxFrameRate()))
                         .arg(QVideoFrameFormat::pixelFormatToString(f.pixelFormat()));
        return testi;
    }
    int formato() const override { return m_formato; }
    bool scegliFormato(int indice) override
    {
        if (!m_camera)
            return false;
        const QList<QCameraFormat> tutti = m_camera->cameraDevice().videoFormats();
        if (indice < 0 || indice >= tutti.size())
            return false;
        m_formato = indice;
        m_camera->setCameraFormat(tutti.at(indice));
        return true;
    }

private:
    bool collega(const QCameraDevice &dispositivo)
    {
        ferma();
        // The capture pipeline is built for the first camera connected, not
        // for a window that finds none.
        if (!m_cattura) {
            m_cattura = std::make_unique<Cattura>();
            m_cattura->sessione.setVideoOutput(&m_cattura->vista);
            connect(&m_cattura->vista, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &f) {
                // An invalid frame holds no picture to convert, so it is dropped.
                if (f.isValid())
                    emit vista(f.toImage());
            });
        }
        m_camera = std::make_unique<QCamera>(dispositivo);
        m_scatto = std::make_unique<QImageCapture>();
        m_scatto->setFileFormat(QImageCapture::UnspecifiedFormat);
        connect(m_scatto.get(), &QImageCapture::imageCaptured, this,
                [this](int, const QImage &immagine) { emit fotogramma(immagine); });
        connect(m_scatto.get(), &QImageCapture::errorOccurred, this,
                [this](int, QImageCapture::Error, const QString &testo) { emit errore(testo); });
        // A camera failure answers no request of its own: the captures in
        // progress fail through errorOccurred, and later ones find the
        // camera inactive.
        m_cattura->sessione.setCamera(m_camera.get());
        m_cattura->sessione.setImageCapture(m_scatto.get());
        m_camera->start();
        // Only an error already known when start() returns gives false.
        return m_camera->error() == QCamera::NoError;
    }

    struct Cattura {
        QVideoSink vista; // before the session, which must go first
        QMediaCaptureSession sessione;
    };
    std::unique_ptr<Cattura> m_cattura;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_scatto;
    int m_indice = -1;
    int m_formato = -1;
};

CreaSorgenteFn &sorgenteHook()
{
    // Built on the first call and shared by the setter and the factory, so an installed maker
    // stays until it is replaced.
    static CreaSorgenteFn fn;
    return fn;
}

} // namespace

std::unique_ptr<SorgenteFotogrammi> creaSorgenteCamera()
{
    return std::make_unique<SorgenteCamera>();
}

void impostaCreaSorgente(CreaSorgenteFn fn)
{
    sorgenteHook() = std::move(fn);
}

std::unique_ptr<SorgenteFotogrammi> creaSorgenteFotogrammi()
{
    if (sorgenteHook())
        return sorgenteHook()();
    return creaSorgenteCamera();
}

} // namespace tz
