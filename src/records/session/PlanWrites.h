#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QString>
#include <functional>
#include <optional>

/// How a family's link writes into the work session's plan without
/// depending on the session: the composition root registers the session's
/// own operations, tests register theirs. Without a writer the plan is left
/// alone. The session answers by publishing the family's new plan to the
/// link. GUI thread.
///
///     PlanWrites::setPlanned(kind, id, id, "EWDX2CHS", id + "/0", 0, "Vox", {});   // from the family's link
namespace PlanWrites {

struct Writer
{
    /// Creates or updates one planned channel and its device (a known device
    /// keeps its host and product, a known channel its index).
    std::function<void(OtherSystemKind kind, const QString& deviceId, const QString& host,
                       const QString& product, const QString& channelKey, qint64 index,
                       const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz)>
        setPlanned;
    /// A value written to a live device, kept when the plan has that channel.
    std::function<void(OtherSystemKind kind, const QString& deviceId, const QString& channelKey,
                       const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz)>
        noteDeviceWrite;
};

/// Registers the writer; an empty one removes it.
void setWriter(Writer writer);
void setPlanned(OtherSystemKind kind, const QString& deviceId, const QString& host, const QString& product,
                const QString& channelKey, qint64 index, const std::optional<QString>& name,
                const std::optional<qint64>& frequencyKHz);
void noteDeviceWrite(OtherSystemKind kind, const QString& deviceId, const QString& channelKey,
                     const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz);

} // namespace PlanWrites
