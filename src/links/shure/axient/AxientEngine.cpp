// The Axient manager's engine: what the Shure line engine asks a ready
// line, and the replies read into the records.

#include "links/shure/axient/AxientManager.h"

#include "links/shure/axient/AXParse.h"
#include "links/shure/axient/AXReceiver.h"
#include "links/shure/common/PSMCommand.h"

// ---- the line engine's view ----------------------------------------------------------------

QStringList AxientManager::readyRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    return {PSMCommand::get(0, QStringLiteral("ALL"))};
}

// ---- replies and the log -------------------------------------------------------------------

ShureLearnt AxientManager::readReplies(AXReceiver& rx, const QStringList& lines, const QDateTime& now)
{
    const AXBatch batch = AXParse::read(lines, rx.record(), now);
    for (const QString& channelId : batch.frequencyReports)
        rx.noteFrequencyReport(channelId, now);
    return {batch.logged, batch.refused, batch.deviceName, batch.model};
}
