#include "printers.h"

#include <QMutex>
#include <QPrinter>

namespace tz {

namespace {

QMutex g_mutex;
std::optional<QString> g_current;        // unset: the system default
std::optional<QStringList> g_testPrinters;

} // namespace

QStringList CurrentPrinter::installed()
{
    {
        QMutexLocker lock(&g_mutex);
        if (g_testPrinters)
            return *g_testPrinters;
    }
    return QPrinterInfo::availablePrinterNames();
}

QString CurrentPrinter::systemDefault()
{
    {
        QMutexLocker lock(&g_mutex);
        if (g_testPrinters)
            return g_testPrinters->isEmpty() ? QString() : g_testPrinters->first();
    }
    return QPrinterInfo::defaultPrinterName();
}

QString CurrentPrinter::name()
{
    {
        QMutexLocker lock(&g_mutex);
        if (g_current)
            return *g_current;
    }
    return systemDefault();
}

bool CurrentPrinter::set(const QString &deviceName)
{
    if (!installed().contains(deviceName, Qt::CaseSensitive))
        return false;
    QMutexLocker lock(&g_mutex);
    g_current = deviceName;
    return true;
}

void CurrentPrinter::reset()
{
    QMutexLocker lock(&g_mutex);
    g_current.reset();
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
    QMutexLocker lock(&g_mutex);
    g_testPrinters = names;
    g_current.reset();
}

} // namespace tz
