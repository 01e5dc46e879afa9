#include "support/PeakMemory.h"

#include <QByteArray>
#include <QFile>

namespace {

/// A "VmRSS"-like line of /proc/self/status, in bytes; -1 when it is missing.
qint64 statusBytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(key + ':')))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace

void PeakMemory::restart()
{
    // "5" sets the peak back to the resident size now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("PeakMemory: cannot set back the peak of /proc/self/clear_refs");
    clear.close();
    m_start = statusBytes("VmRSS");
}

qint64 PeakMemory::growthBytes() const
{
    return statusBytes("VmHWM") - m_start;
}
