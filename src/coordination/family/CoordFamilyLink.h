#pragma once

#include "links/family/FamilyRecords.h"
#include "links/family/FamilyRecords.h"
#include "coordination/records/CoordChannel.h"
#include "foundation/families/OtherSystemKind.h"
#include "session/records/SessionRecords.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <expected>
#include <functional>

/// What a device family's link offers frequency coordination: the channels
/// it knows and a way to move one of them. The PSM 1000, Digital 6000,
/// EW-DX, Axient Digital and ULX-D managers implement it; CoordInputBuilder
/// is its one caller. GUI thread only.
///
///     class EWDXManager : public QObject, public CoordFamilyLink { ... };
///
///     QList<CoordChannel> all = EWDXManager::shared().coordinationChannels();
///     auto result = co_await EWDXManager::shared().deployFrequency("ewdx/rx1/0", 566125);
///     if (!result)
///         toast(result.error()); // already in the interface language
class CoordFamilyLink
{
public:
    /// The frequency the device confirmed, in kHz, or why not (interface language).
    using DeployResult = std::expected<qint64, QString>;

    virtual ~CoordFamilyLink();

    /// One channel per channel the manager knows (planned devices included),
    /// in the manager's own order, ids carrying the family prefix ("ewdx/…").
    /// A family that is off or not online still lists its channels, marked
    /// not writable. Never fails.
    [[nodiscard]] virtual QList<CoordChannel> coordinationChannels() const = 0;

    /// Sends one frequency to a channel and reads it back. `id` may carry the
    /// family prefix or not. Resolves with the frequency the device reported
    /// after the send, or with the family's own failure text (off or not
    /// online, channel unknown, device not connected, frequency refused,
    /// sending failed, not confirmed in time). Each family bounds the wait
    /// itself (about 3 to 5 s). The caller awaits one send before the next.
    [[nodiscard]] virtual QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) = 0;

    /// Every channel of every device the manager lists, in its order, with
    /// the last known values, planned and simulated devices included (the
    /// reader decides what to leave out). Reads only; never fails.
    [[nodiscard]] virtual QList<LiveChannelReading> liveChannels() const = 0;

    /// The devices the link lists now, planned ones (ids "offline-…")
    /// included, in its own order, each with its channels as the link keys
    /// them; `product` is the model as the device reports it (may be empty).
    /// A work session writes these. Never fails.
    [[nodiscard]] virtual QList<SessionDevice> sessionDevices() const { return {}; }
    /// How many of sessionDevices() are reachable now.
    [[nodiscard]] virtual int onlineDeviceCount() const { return 0; }
    /// Drops what the link holds and reads its state again from the user
    /// defaults (its "<family>." keys), as after another work session was
    /// opened.
    virtual void reloadFromDefaults() {}

    // ---- plan sync -------------------------------------------------------------------------
    /// Every device the link holds, planned placeholders included, in its
    /// order. Never fails.
    [[nodiscard]] virtual QList<FamilyDevice> familyDevices() const { return {}; }
    /// The devices found on the network, added ones marked `held`.
    [[nodiscard]] virtual QList<FamilyFound> foundDevices() const { return {}; }
    /// Takes a found device into the link (`id` for Digital 6000, `host`
    /// for the others; the password only for EW-DX). The link reports its
    /// own failures.
    virtual void addFound(const QString& id, const QString& host, const std::optional<QString>& password)
    {
        Q_UNUSED(id);
        Q_UNUSED(host);
        Q_UNUSED(password);
    }
    /// Writes a channel name or frequency the link's own way (checks,
    /// limits, confirmation); a planned placeholder's value goes to the
    /// plan. Not awaited: the link reports its own failures.
    virtual void writeChannelName(const QString& channelId, const QString& name)
    {
        Q_UNUSED(channelId);
        Q_UNUSED(name);
    }
    virtual void writeChannelFrequency(const QString& channelId, qint64 kHz)
    {
        Q_UNUSED(channelId);
        Q_UNUSED(kHz);
    }
    /// Removes a real device the user no longer wants.
    virtual void removeDevice(const QString& id) { Q_UNUSED(id); }

    // ---- planned devices -------------------------------------------------------------------
    /// A new planned device (id "offline-…", host = id): the link lists it
    /// from now on. Does nothing when it holds the id already.
    virtual void addOfflineDevice(const SessionDevice& device) { Q_UNUSED(device); }
    /// Forgets a planned device.
    virtual void dropOfflineDevice(const QString& id) { Q_UNUSED(id); }
    /// The family's plan changed: planned placeholders take their names,
    /// channels and frequencies from it.
    virtual void publishPlanned(const QList<SessionDevice>& planned) { Q_UNUSED(planned); }

    /// Parties that want live values (a family page, the live feed): while
    /// there is at least one, the family polls and meters as if its page were
    /// shown. Counted here, never below 0; the family hears every change
    /// through viewersChanged() and starts network work only while it is
    /// switched on and not offline.
    void addViewer();
    void removeViewer();
    [[nodiscard]] int viewers() const { return m_viewers; }

protected:
    /// The count went from `previous` to `now`; both are 0 for a removal
    /// while none was counted (the family's stop runs again).
    virtual void viewersChanged(int previous, int now);
    /// The texts of a list stored under `key`, in order; other elements are
    /// left out and an absent key reads as empty.
    [[nodiscard]] static QStringList storedTexts(const QString& key);

private:
    int m_viewers = 0;
};

/// How coordination reaches a family's link without knowing the concrete
/// manager: a registered provider answers for its family; families without
/// one fall back to their standard manager (see CoordInputBuilder). Tests
/// register fakes here; the self-checks register simulators.
namespace CoordFamilyLinks {

/// Returns the family's link, creating it if needed.
using Provider = std::function<CoordFamilyLink&()>;

/// The families that take part in coordination, in the order their channels
/// are gathered: PSM 1000, Digital 6000, EW-DX, Axient Digital, ULX-D.
[[nodiscard]] const QList<OtherSystemKind>& coordinatedFamilies();

/// Registers the family's link; an empty provider removes it. GUI thread.
void setProvider(OtherSystemKind kind, Provider provider);
/// The registered link of the family; nullptr when none is registered.
[[nodiscard]] CoordFamilyLink* registered(OtherSystemKind kind);

/// Removes a leading "<prefix>/" from a coordination channel id.
[[nodiscard]] QString withoutPrefix(const QString& id, QStringView prefix);

} // namespace CoordFamilyLinks
