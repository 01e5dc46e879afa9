// Stereo in-ear pairs, input sources and their repairs.

#include "zadezavu/ZadezavuStore.h"

RoutingRecords ZadezavuStore::routingRecords() const
{
    return RoutingRecords{devices(), audioInputs(), audioOutputs(), audioLinks(), rfChannels()};
}

std::optional<QString> ZadezavuStore::stereoProblem(qint64 left, std::optional<qint64> ownLink, qint64 modeId,
                                                    std::optional<qint64> rfChannelId) const
{
    return StereoPairs::problem(routingRecords(), left, ownLink, modeId, rfChannelId);
}

QString ZadezavuStore::inputBusyText(qint64 input, qint64 link) const
{
    return StereoPairs::inputBusyText(routingRecords(), input, link);
}

QList<qint64> ZadezavuStore::stereoPartnerInputs(qint64 input) const
{
    return StereoPairs::partnerInputs(routingRecords(), input);
}

qint64 ZadezavuStore::iemStereoCounterpart(std::optional<qint64> monoModeId, qint64 fallback)
{
    return StereoPairs::iemStereoCounterpart(monoModeId, fallback);
}

qint64 ZadezavuStore::iemMonoCounterpart(std::optional<qint64> stereoModeId, qint64 fallback)
{
    return StereoPairs::iemMonoCounterpart(stereoModeId, fallback);
}

std::optional<StereoPairIssue> ZadezavuStore::stereoPairIssue(const MobileDevice& device) const
{
    return StereoPairs::issue(routingRecords(), device);
}
