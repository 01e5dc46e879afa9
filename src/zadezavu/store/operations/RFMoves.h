#pragma once

#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>

class InEarRouting;
class LinkRouting;
class StationAccess;
class StationRead;
class StationWrites;
struct MobileDevice;
struct RFChannelMovePlan;
namespace StoreResources {
class NewestFailure;
}

/// Links on another RF channel than their device, and moving a device with
/// its links to another RF channel. A part of a tab's write face, handed out
/// by it (StationWrites::moves()), over the store's write path and mirror;
/// the routing it redoes is LinkRouting's and InEarRouting's. Every write is
/// awaited before the next step; each reports its failure to its caller and
/// shows it in lastError. GUI thread.
class RFMoves
{
public:
    using Outcome = StoreOutcome;
    using RequestFailure = StoreFailure;

    RFMoves(StationAccess& access, StationRead& read, StationWrites& writes, LinkRouting& links,
            InEarRouting& inEar);

    /// Moves the device to its links' RF channel (when asked and they share one),
    /// else removes the links that lie on another channel than the device.
    QCoro::Task<Outcome> fixRFLinkMismatch(qint64 mtUid, bool moveDevice);
    /// Moves the device to RF channel target with its links: they are released,
    /// the channel changed, and they are made again in their modes on the same
    /// outputs (interface switches kept) and inputs (sources kept). A refused
    /// change makes them again on the old channel. Done when the device ends on
    /// the target with all its links; else the failure says what happened.
    /// (moveDevice() is the device order's drag.)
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
    LinkRouting& m_links;
    InEarRouting& m_inEar;
};
