#pragma once

#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>

class StationAccess;
class StationRead;
class StationWrites;
struct MobileDevice;
struct RFChannelMovePlan;
namespace StoreResources {
class NewestFailure;
}

/// Links on another RF channel than their device, and moving a device with
/// its links to another RF channel. Part of a tab's write face (StationWrites
/// runs it), over the store's write path and mirror; the routing it redoes is
/// reached through the face. Each operation is documented where the face
/// declares it. GUI thread.
class RFMoves
{
public:
    using Outcome = StoreOutcome;
    using RequestFailure = StoreFailure;

    RFMoves(StationAccess& access, StationRead& read, StationWrites& writes);

    QCoro::Task<Outcome> fixRFLinkMismatch(qint64 mtUid, bool moveDevice);
    QCoro::Task<Outcome> moveDeviceToRFChannel(qint64 mtUid, qint64 target);

private:
    struct HeldRouting;
    using NewestFailure = StoreResources::NewestFailure;

    HeldRouting heldRouting(const RFChannelMovePlan& plan) const;
    // Each step ends false when the store went away meanwhile.
    QCoro::Task<bool> changeChannel(const MobileDevice& device, const RFChannelMovePlan& plan, qint64 target,
                                    bool& changed, NewestFailure& steps);
    QCoro::Task<bool> relinkMic(qint64 mtUid, const RFChannelMovePlan& plan, const HeldRouting& held,
                                NewestFailure& steps);
    QCoro::Task<bool> restoreOutputFlags(qint64 outputId, const HeldRouting& held, NewestFailure& steps);
    QCoro::Task<bool> relinkIEM(qint64 mtUid, const RFChannelMovePlan& plan, const HeldRouting& held,
                                NewestFailure& steps);
    QCoro::Task<bool> linkOnCurrentChannel(qint64 mtUid, qint64 modeId, const QString& key,
                                           NewestFailure& steps);
    Outcome moveReport(qint64 mtUid, const RFChannelMovePlan& plan, qint64 target, bool changed,
                       const std::optional<QString>& changeError, const NewestFailure& steps);

    StationAccess& m_access;
    StationRead& m_read;
    StationWrites& m_writes;
};
