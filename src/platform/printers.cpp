/*
 * Keeps one printer choice for the whole process; while none is set, name() falls back to the
 * system default, and info() and applyTo() follow that name. A dialog may yield a file instead of
 * a printer, and its path waits until takeOutputFile() collects it. One mutex guards this shared
 * state.
 */
#include "printers.h"

#include "platform/ui/prompt.h"

#include <QMutex>
#include <QPrinter>
#include <utility>

namespace tz {

namespace {

QMutex g_printerMutex;
std::optional<QString> g_printer;        // unset: the system default
std::optional<QStringList> g_testPrinters;
QString g_outputFile; // the file of a dialog that printed to one, until a job takes it

} // namespace

QStringList CurrentPrinter::installed()
{
    {
        QMutexLocker lock(&g_printerMutex);
        if (g_testPrinters)
            return *g_testPrinters;
    }
    return QPrinterInfo::availablePrinterNames();
}

QString CurrentPrinter::systemDefault()
{
    {
        QMutexLocker lock(&g_printerMutex);
        if (g_testPrinters)
            return g_testPrinters->isEmpty() ? QString() : g_testPrinters->first();
    }
    return QPrinterInfo::defaultPrinterName();
}

QString CurrentPrinter::name()
{
    {
        // The inner block drops the lock before systemDefault() takes the same non-recursive
        // mutex; holding it across that call would deadlock.
        QMutexLocker lock(&g_printerMutex);
        if (g_printer)
            return *g_printer;
    }
    return systemDefault();
}

bool CurrentPrinter::set(const QString &deviceName)
{
    if (!installed().contains(deviceName, Qt::CaseSensitive))
        return false;
    QMutexLocker lock(&g_printerMutex);
    g_printer = deviceName;
    return true;
}

void CurrentPrinter::reset()
{
    QMutexLocker lock(&g_printerMutex);
    g_printer.reset();
}

bool CurrentPrinter::choose(const QString &title)
{
    const auto scelta = PromptService::current().choosePrinter(title, name());
    if (!scelta)
        return false;
    if (!scelta->stampante.isEmpty())
        set(scelta->stampante);
    QMutexLocker lock(&g_printerMutex);
    // Picking a printer clears a file left by an earlier dialog; picking a file leaves g_printer
    // as it was.
    g_outputFile = scelta->stampante.isEmpty() ? scelta->file : QString();
    return true;
}

QString CurrentPrinter::takeOutputFile()
{
    QMutexLocker lock(&g_printerMutex);
    // Emptied as it is read, so a second call gets an empty string.
    return std::exchange(g_outputFile, QString());
}

QPrinterInfo CurrentPrinter::info()
{
    const QString n = name();
    return n.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(n);
}

void CurrentPrinter::applyTo(QPrinter &printer)
{
    const QString n = name();
    if (!n.isEmpty())
        printer.setPrinterName(n);
}

void CurrentPrinter::setInstalledForTest(const std::optional<QStringList> &names)
{
    QMutexLocker lock(&g_printerMutex);
    g_testPrinters = names;
    // The earlier choice may not be in the new list, and name() would still return it.
    g_printer.reset();
    g_outputFile.clear();
}

} // namespace tz
