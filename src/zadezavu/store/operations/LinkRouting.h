#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <expected>
#include <optional>

class StationAccess;
class StationRead;
class StationWrites;
namespace StoreResources {
class NewestFailure;
}

/// Audio links and the outputs that play them: creating a link, changing its
/// mode, taking it down when nothing carries it any more, a microphone onto
/// outputs, and what unpairing a device releases. A part of a tab's write
/// face, handed out by it (StationWrites::links()), over the store's write
/// path and mirror; the device, input and output writes it makes go through
/// the face. GUI thread.
class LinkRouting
{
public:
    using Outcome = StoreOutcome;
    using RequestFailure = StoreFailure;
    using RequestResult = StoreReply;
    /// A link an operation made, or why it could not.
    using LinkOutcome = std::expected<qint64, StoreFailure>;

    LinkRouting(StationAccess& access, StationRead& read, StationWrites& writes);

    // ---- link creation, link modes and release --------------------------------------
    // Every request is awaited before the next step; failures are shown in lastError.
    /// POSTs a link; its id, or why not (also when the answer names no id).
    /// A 2xx answer re-reads the links.
    QCoro::Task<LinkOutcome> createLink(qint64 modeId, qint64 rfChannelId);
    /// PUTs the mode unless the link has it already or the change is between
    /// mono and stereo (a stereo link is made by the stereo routing instead).
    QCoro::Task<Outcome> setLinkMode(qint64 linkId, qint64 modeId);
    /// DELETE; an accepted one removes the item from the mirror. Clearing the
    /// references to the link is the caller's task.
    QCoro::Task<Outcome> deleteLink(qint64 linkId);
    /// While live updates are off, re-reads outputs, inputs, links and devices.
    QCoro::Task<> resync();
    /// Deletes a MIC link no output plays any more, unlinking its device first.
    /// A link a device still names after a failed unlinking stays.
    QCoro::Task<> releaseMicLink(qint64 linkId);
    /// Takes the device off its outputs, its MIC link and its IEM link.
    QCoro::Task<> releaseDeviceLinks(MobileDevice device);
    /// Takes the MIC link off each output in turn: the output is read again
    /// from the mirror first (an earlier step may have changed it) and, while
    /// it still carries a link, gets {"micAudiolinkId": -1}; an accepted write
    /// releases that link and re-reads the routing. Each write's outcome goes
    /// to steps when given. False when the store went away meanwhile.
    QCoro::Task<bool> clearMicFromOutputs(QList<AudioPort> carrying, StoreResources::NewestFailure* steps);
    /// Unlinks the leaving device from an IEM link and, when nobody else
    /// listens, clears the inputs feeding it and deletes it.
    QCoro::Task<> releaseIEMLink(qint64 linkId, qint64 leavingMtUid);
    /// Clears the inputs and deletes an IEM link when no device but the given
    /// one listens to it; re-reads the devices first while live updates are off.
    QCoro::Task<> releaseLinkIfNoListeners(qint64 linkId, qint64 exceptMtUid);

    // ---- microphones onto outputs, and unpairing ----------------------------------------
    // Each stops at the first refused request and reports why (also in
    // lastError); callers read the routing from the mirror once done.
    /// Plays the device's MIC link on the output: reuses the device's link
    /// (given the mode) or creates one on its RF channel, and releases the
    /// link the output played before when no other output plays it.
    QCoro::Task<Outcome> routeDeviceToOutput(qint64 mtUid, qint64 outputId, qint64 modeId);
    /// Unlinks the output and releases its link when no other output plays it.
    QCoro::Task<Outcome> clearOutput(qint64 outputId);
    /// Releases the device's links, then unpairs it, also when releasing failed.
    QCoro::Task<Outcome> unpair(qint64 mtUid);
    /// Deletes a link made for a step that then failed; its own failure is
    /// told to nobody, the step's failure is what the user needs to read.
    QCoro::Task<> deleteNewLink(qint64 linkId);
    /// "Device <name> has no RF Channel." in both languages.
    [[nodiscard]] static QString noRFChannelText(const MobileDevice& device);
    /// The id of what a POST created: "audiolinkId" of the answer's object,
    /// else the last segment of its Location, else the first of idKeys in
    /// the answer, else the answer as a number.
    [[nodiscard]] static std::optional<qint64> createdId(const APIResponse& response,
                                                         const QStringList& idKeys);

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
