#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <expected>

class StationAccess;
class StationRead;
class StationWrites;
namespace StoreResources {
class NewestFailure;
}

/// Audio links and the outputs that play them: creating a link, changing its
/// mode, taking it down when nothing carries it any more, a microphone onto
/// outputs, and what unpairing a device releases. Part of a tab's write face
/// (StationWrites runs it), over the store's write path and mirror; an
/// operation of another part is reached through the face. Each operation is
/// documented where the face declares it. GUI thread.
class LinkRouting
{
public:
    using Outcome = StoreOutcome;
    using RequestFailure = StoreFailure;
    using RequestResult = StoreReply;
    using LinkOutcome = std::expected<qint64, StoreFailure>;

    LinkRouting(StationAccess& access, StationRead& read, StationWrites& writes);

    QCoro::Task<LinkOutcome> createLink(qint64 modeId, qint64 rfChannelId);
    QCoro::Task<Outcome> setLinkMode(qint64 linkId, qint64 modeId);
    QCoro::Task<Outcome> deleteLink(qint64 linkId);
    QCoro::Task<> resync();
    QCoro::Task<> releaseMicLink(qint64 linkId);
    QCoro::Task<> releaseDeviceLinks(MobileDevice device);
    QCoro::Task<bool> clearMicFromOutputs(QList<AudioPort> carrying, StoreResources::NewestFailure* steps);
    QCoro::Task<> releaseIEMLink(qint64 linkId, qint64 leavingMtUid);
    QCoro::Task<> releaseLinkIfNoListeners(qint64 linkId, qint64 exceptMtUid);
    QCoro::Task<Outcome> routeDeviceToOutput(qint64 mtUid, qint64 outputId, qint64 modeId);
    QCoro::Task<Outcome> clearOutput(qint64 outputId);
    QCoro::Task<Outcome> unpair(qint64 mtUid);
    /// Deletes a link made for a step that then failed; its own failure is
    /// told to nobody, the step's failure is what the user needs to read.
    QCoro::Task<> deleteNewLink(qint64 linkId);
    /// "Device <name> has no RF Channel." in both languages.
    [[nodiscard]] static QString noRFChannelText(const MobileDevice& device);

private:
    /// DELETEs the link and removes it from the mirror; the failure is the caller's to show.
    QCoro::Task<RequestResult> removeLink(qint64 linkId);
    /// Clears the inputs of an IEM link and deletes it unless a device other
    /// than the given one listens to it.
    QCoro::Task<> releaseLinkUnlessHeard(qint64 linkId, qint64 exceptMtUid);

    StationAccess& m_access;
    StationRead& m_read;
    StationWrites& m_writes;
};
