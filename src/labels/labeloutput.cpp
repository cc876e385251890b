#include "labeloutput.h"

#include "core/settings.h"
#include "platform/filewrite.h"
#include "platform/printers.h"
#include "platform/programfolder.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace tz::labels {

using namespace Qt::StringLiterals;

namespace {

// Paints a job on a printer without touching its stock: full page, the
// page's own size, orientation by the label.
class LbloutPrinterCanvas : public draw::Canvas {
public:
    explicit LbloutPrinterCanvas(QPrinter &printer)
        : m_printer(printer)
    {
    }
    ~LbloutPrinterCanvas() override { endDocument(); }
    void newPage(draw::TwSize paper) override
    {
        if (m_ended)
            return;
        const auto orient = paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait;
        if (m_pages == 0) {
            m_printer.setFullPage(true);
            m_printer.setPageOrientation(orient);
            if (!m_painter.begin(&m_printer))
                return;
        } else {
            m_printer.newPage();
        }
        ++m_pages;
        const QRectF page = m_printer.paperRect(QPrinter::Inch);
        m_paper = {draw::Tw(page.width() * draw::TwipsPerInch), draw::Tw(page.height() * draw::TwipsPerInch)};
        // The device counts in twips (see esegui): no transform to set.
        const double sx = m_printer.logicalDpiX() / double(draw::TwipsPerInch);
        const double sy = m_printer.logicalDpiY() / double(draw::TwipsPerInch);
        if (sx != 1 || sy != 1 || !m_painter.transform().isIdentity()) {
            m_painter.resetTransform();
            m_painter.scale(sx, sy);
        }
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        // One item painter for the page: fonts and pens set only when they change.
        m_items = std::make_unique<draw::ItemPainter>(m_painter);
    }
    void endDocument() override
    {
        if (m_ended)
            return;
        m_ended = true;
        m_items.reset();
        if (m_painter.isActive())
            m_painter.end();
    }
    void draw(const draw::Item &item) override
    {
        if (m_painter.isActive() && m_items)
            m_items->paint(item, m_paper);
    }
    bool failed() const { return m_pages > 0 && !m_painter.isActive() && !m_ended; }

private:
    QPrinter &m_printer;
    QPainter m_painter;
    std::unique_ptr<draw::ItemPainter> m_items;
    int m_pages = 0;
    bool m_ended = false;
};

QString lbloutUniqueName(const QString &folder, const QString &job)
{
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd_hhmmsszzz"_s);
    QString base = job.isEmpty() ? u"Etichetta"_s : job;
    base.replace(u'/', u'_').replace(u'\\', u'_');
    for (int n = 0;; ++n) {
        const QString name = n == 0 ? u"%1_%2.pdf"_s.arg(base, stamp) : u"%1_%2_%3.pdf"_s.arg(base, stamp).arg(n);
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo::exists(path))
            return path;
    }
}

} // namespace

namespace {

// Whether the file ends as a whole PDF does: its last "%%EOF" (a few
// blanks or line ends after it).
bool lbloutPdfIntero(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 5)
        return false;
    f.seek(std::max<qint64>(0, f.size() - 64));
    return f.readAll().trimmed().endsWith("%%EOF");
}

} // namespace

LabelOutput LabelOutput::stampante(const QString &nome)
{
    LabelOutput o;
    o.m_tipo = Tipo::Stampante;
    o.m_nome = nome;
    return o;
}

LabelOutput LabelOutput::stampanteSuFile(const QString &file)
{
    LabelOutput o;
    o.m_tipo = Tipo::Stampante;
    o.m_file = file;
    return o;
}

LabelOutput LabelOutput::pdf(const QString &file, draw::TwSize paper)
{
    LabelOutput o;
    o.m_tipo = Tipo::Pdf;
    o.m_file = file;
    o.m_paper = paper;
    return o;
}

LabelOutput LabelOutput::png(const QString &file, draw::TwSize paper, int dpi)
{
    LabelOutput o;
    o.m_tipo = Tipo::Png;
    o.m_file = file;
    o.m_paper = paper;
    o.m_dpi = dpi > 0 ? dpi : 150;
    return o;
}

QString LabelOutput::cartellaPdf(bool *illeggibile)
{
    QString folder = LeggiIniTutto(pathZeriradIni(), illeggibile).value(u"Stampa"_s, u"CartellaPdf"_s).trimmed();
    if (folder.isEmpty()) {
        if (!CurrentPrinter::installed().isEmpty())
            return {};
        folder = u"stampe"_s;
    }
    folder.replace(u'\\', u'/');
    if (QDir::isRelativePath(folder))
        folder = QDir(programFolder()).filePath(folder);
    return folder;
}

QString LabelOutput::messaggioZeriradIlleggibile()
{
    return u"zerirad.ini non letto ("_s + pathZeriradIni() + u"): etichetta non stampata"_s;
}

LabelOutput LabelOutput::perStazione(const QString &stampante, const QString &nomeLavoro)
{
    bool illeggibile = false;
    const QString folder = cartellaPdf(&illeggibile);
    // Unread is no CartellaPdf: a label meant for the PDF folder would go to
    // the printer.
    if (illeggibile) {
        LabelOutput o = LabelOutput::stampante(stampante);
        o.m_rifiuto = messaggioZeriradIlleggibile();
        return o;
    }
    if (folder.isEmpty())
        return LabelOutput::stampante(stampante);
    QDir().mkpath(folder);
    LabelOutput o = pdf(lbloutUniqueName(folder, nomeLavoro));
    o.m_nome = stampante;
    return o;
}

bool LabelOutput::esegui(const std::function<void(PrinterObject &)> &disegna)
{
    m_errore = m_rifiuto;
    if (!m_rifiuto.isEmpty())
        return false;
    switch (m_tipo) {
    case Tipo::Pdf: {
        // Drawn into memory, then written through the house writer: the
        // PDF engine reports no failed write, and a cut or empty file on a
        // full disk would pass for a label.
        QByteArray dati;
        {
            QBuffer buffer(&dati);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setResolution(draw::TwipsPerInch);
            writer.setCreator(u"TarnoZT"_s);
            draw::PainterCanvas canvas(&writer);
            PrinterObject p(canvas, m_paper);
            p.setBarcodeFonts(m_barcodes);
            disegna(p);
            p.endDoc();
            if (!p.begun()) {
                // Nothing drawn: no file.
                canvas.endDocument();
                return true;
            }
        }
        if (dati.isEmpty()) {
            m_errore = u"Impossibile scrivere il file %1: documento PDF non prodotto"_s.arg(m_file);
            return false;
        }
        return scriviFile(m_file, dati, &m_errore);
    }
    case Tipo::Png: {
        draw::RecordingCanvas rec;
        PrinterObject p(rec, m_paper);
        p.setBarcodeFonts(m_barcodes);
        disegna(p);
        p.endDoc();
        const auto &pages = rec.pages();
        for (size_t i = 0; i < pages.size(); ++i) {
            const draw::TwSize paper = pages[i].paper;
            QImage image(int(paper.width * double(m_dpi) / draw::TwipsPerInch),
                         int(paper.height * double(m_dpi) / draw::TwipsPerInch), QImage::Format_RGB32);
            image.setDotsPerMeterX(int(m_dpi / 0.0254));
            image.setDotsPerMeterY(int(m_dpi / 0.0254));
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.scale(m_dpi / double(draw::TwipsPerInch), m_dpi / double(draw::TwipsPerInch));
                draw::paintPage(painter, pages[i]);
            }
            QString path = m_file;
            if (i > 0) {
                const QFileInfo fi(m_file);
                path = fi.dir().filePath(u"%1-%2.%3"_s.arg(fi.completeBaseName()).arg(i + 1).arg(fi.suffix()));
            }
            if (!scriviImmagine(path, image, "PNG", &m_errore))
                return false;
        }
        return true;
    }
    case Tipo::Stampante: {
        if (m_file.isEmpty())
            return stampa(disegna, {}, nullptr);
        bool disegnato = false;
        QString errore;
        const bool ok = scriviDaProvvisorio(
            m_file,
            [&](const QString &provvisorio) {
                if (!stampa(disegna, provvisorio, &disegnato) || !disegnato)
                    return false;
                // The printer reports no failed write: a scratch file the
                // disk cut short has no end of PDF, and is never handed on
                // as the label.
                if (!lbloutPdfIntero(provvisorio)) {
                    m_errore = u"Impossibile scrivere %1: la stampa su file è incompleta (disco pieno?)"_s.arg(
                        QDir::toNativeSeparators(m_file));
                    return false;
                }
                return true;
            },
            &errore);
        if (!disegnato && m_errore.isEmpty())
            return true; // nothing drawn: no file
        if (!ok && m_errore.isEmpty())
            m_errore = errore;
        return ok;
    }
    }
    return false;
}

bool LabelOutput::stampa(const std::function<void(PrinterObject &)> &disegna, const QString &fileLavoro,
                         bool *disegnato)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!fileLavoro.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Not through ScritturaFile: the printer writes only under a name;
        // the scratch file of scriviDaProvvisorio, which the house writer
        // copies.
        printer.setOutputFileName(fileLavoro);
    } else if (m_nome.isEmpty()) {
        CurrentPrinter::applyTo(printer);
    } else {
        printer.setPrinterName(m_nome);
    }
    if (!printer.isValid()) {
        m_errore = u"Stampante non disponibile: %1"_s.arg(m_nome.isEmpty() ? CurrentPrinter::name() : m_nome);
        return false;
    }
    // Line widths count in the printer's own dots; the page is painted in
    // twips as the device's unit, so that no item carries a scale of its own
    // into the job (the same page, a lighter job to build).
    const int dots = printer.resolution();
    printer.setResolution(draw::TwipsPerInch);
    LbloutPrinterCanvas canvas(printer);
    PrinterObject p(canvas, draw::A4Portrait, dots);
    p.setBarcodeFonts(m_barcodes);
    disegna(p);
    p.endDoc();
    if (canvas.failed()) {
        m_errore = u"Stampa non riuscita sulla stampante %1"_s.arg(printer.printerName());
        return false;
    }
    canvas.endDocument(); // the job complete (a file: written whole)
    if (disegnato)
        *disegnato = p.begun();
    return true;
}

} // namespace tz::labels
