#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "links/family/FamilyRecords.h"
#include "session/SyncDiff.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

/// Puts the work's planned devices of the families that plan beside what
/// their links see: live channels, devices found
/// on the network, devices a plan can be bound to, the differences between
/// plan and device, and sending or adopting them. Reads the families (through
/// the family registry, with each family's own rules from its descriptor) and
/// the session manager at each call and keeps nothing. GUI thread.
namespace SessionSync {

/// The families that take part, in their planning order.
[[nodiscard]] QList<OtherSystemKind> systems();

/// Channel `index` of a device, by the family's rule ("<id>/<index>" unless
/// the family says otherwise).
[[nodiscard]] QString channelKey(OtherSystemKind kind, const QString& deviceId, qint64 index);

/// One live channel as the family's link reports it.
struct LiveChannel
{
    QString key;
    qint64 index = 0;
    /// "CH 1", or the family's own label.
    QString label;
    QString name;
    std::optional<qint64> kHz;

    friend bool operator==(const LiveChannel&, const LiveChannel&) = default;
};

/// One entry of the devices a planned device can be bound to.
struct Waiting
{
    /// Also the order of the binding options.
    enum class Status : quint8 { online = 0, waiting = 1, disconnected = 2 };

    QString id;
    QString host;
    QString name;
    /// Empty for devices the link holds already.
    QString product;
    Status status = Status::waiting;
    /// Adding it asks for a password (the family says which devices do).
    bool needsPassword = false;

    [[nodiscard]] static QString statusText(Status status);
    friend bool operator==(const Waiting&, const Waiting&) = default;
};

/// A device the link holds that no planned device is bound to.
struct Candidate
{
    QString id;
    QString host;
    QString name;

    friend bool operator==(const Candidate&, const Candidate&) = default;
};

/// Whether a device the link holds is live now, by the family's rule (ages
/// from Clock::shared()).
[[nodiscard]] bool isLive(OtherSystemKind kind, const FamilyDevice& device);

/// The live channels of one device in the family's binding order; none when the
/// device is not held or not live, an empty list when it has no channels.
[[nodiscard]] std::optional<QList<LiveChannel>> liveChannels(OtherSystemKind kind, const QString& deviceId);
/// True when every channel belongs to a planned device that is not live;
/// false for an empty set.
[[nodiscard]] bool allPlannedOnly(OtherSystemKind kind, const QSet<QString>& channelIds);
/// Devices found on the network and not yet added, in the link's order.
[[nodiscard]] QList<Waiting> waiting(OtherSystemKind kind);
/// Live devices no planned device is bound to.
[[nodiscard]] QList<Candidate> bindCandidates(OtherSystemKind kind);
/// Devices the link holds that are neither live, nor planned placeholders,
/// nor bound.
[[nodiscard]] QList<Candidate> disconnectedCandidates(OtherSystemKind kind);
/// Online candidates, then waiting devices, then disconnected ones, each in
/// natural host order.
[[nodiscard]] QList<Waiting> bindOptions(OtherSystemKind kind);
/// Hands a found device to its family (the password only where the family takes one).
void addWaiting(OtherSystemKind kind, const Waiting& entry, const std::optional<QString>& password);
/// The device's display name, or the id.
[[nodiscard]] QString deviceName(OtherSystemKind kind, const QString& deviceId);

/// Every difference of every switched-on family: per planned device that
/// is live, per planned channel with a live counterpart, the name (when one
/// is planned) before the frequency (when one is planned).
[[nodiscard]] QList<SyncDiff> diffs();
/// Writes the planned values through the links of families with online
/// access; returns the families left out, each once, in family order.
QList<OtherSystemKind> send(const QList<SyncDiff>& differences);
/// Takes the live values into the plan.
void adopt(const QList<SyncDiff>& differences);
/// Carries out every pending bind whose device is live and reports a
/// frequency, then forgets it.
void processBindIntents();

} // namespace SessionSync
