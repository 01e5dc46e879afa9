/*
 * Forwards plan writes to the functions registered in one process-wide slot. Each call reads the
 * slot anew, so a later setWriter() takes effect from the next call, and a call whose function is
 * empty is dropped silently.
 */
#include "records/session/PlanWrites.h"

namespace PlanWrites {

namespace {

Writer& registeredWriter()
{
    // Built on first use, so registering does not depend on the order in which static objects are
    // initialised.
    static Writer writer;
    return writer;
}

} // namespace

void setWriter(Writer writer)
{
    registeredWriter() = std::move(writer);
}

void setPlanned(OtherSystemKind kind, const QString& deviceId, const QString& host, const QString& product,
                const QString& channelKey, qint64 index, const std::optional<QString>& name,
                const std::optional<qint64>& frequencyKHz)
{
    // A copy: the session may replace the writer while it runs.
    const auto write = registeredWriter().setPlanned;
    if (write)
        write(kind, deviceId, host, product, channelKey, index, name, frequencyKHz);
}

void noteDeviceWrite(OtherSystemKind kind, const QString& deviceId, const QString& channelKey,
                     const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz)
{
    const auto note = registeredWriter().noteDeviceWrite;
    if (note)
        note(kind, deviceId, channelKey, name, frequencyKHz);
}

} // namespace PlanWrites
