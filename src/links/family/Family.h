#pragma once

#include "foundation/families/ForeignCarrier.h"
#include "links/family/FamilyRecords.h"
#include "records/session/SessionRecords.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <expected>
#include <functional>
#include <optional>
#include <utility>

class QObject;

/// What the rest of the application may ask of a device family besides
/// Zadezavu. A family's object (its manager) derives from Family and from
/// the role interfaces below that it takes part in; callers ask the family
/// registry for a role and leave a family out that lacks it:
///
///     if (auto* coordination = FamilyRegistry::shared().role<FamilyCoordinationRole>(kind))
///         channels += coordination->coordinationChannels();
///
/// Roles are small on purpose: a family implements only what its Parts
/// give it, and a new family is added by registering one object. A role
/// may also be played by a small object the family owns beside itself (a
/// FamilyRolePart it lists in roleParts()); callers ask the family all the
/// same. Every role is used on the GUI thread only.
class FamilyRolePart;

class Family
{
public:
    virtual ~Family();

    /// The role this family takes, itself or through one of its role parts
    /// (the first that takes it), or nullptr when it takes no such part.
    template<class Role> [[nodiscard]] Role* as()
    {
        if (auto* own = dynamic_cast<Role*>(this))
            return own;
        // The parts belong to this family, which is not const here.
        return const_cast<Role*>(std::as_const(*this).template as<Role>());
    }
    template<class Role> [[nodiscard]] const Role* as() const
    {
        if (const auto* own = dynamic_cast<const Role*>(this))
            return own;
        for (const FamilyRolePart* part : roleParts()) {
            if (const auto* role = dynamic_cast<const Role*>(part))
                return role;
        }
        return nullptr;
    }

protected:
    /// The objects beside this one that play some of its roles, owned by the
    /// family and living as long as it does; none by default.
    [[nodiscard]] virtual QList<const FamilyRolePart*> roleParts() const { return {}; }
};

/// An object that plays one or more roles of the family that owns it:
///
///     class D6KScans final : public FamilyRolePart, public FamilyScansRole { … };
///     QList<const FamilyRolePart*> roleParts() const override { return {&m_scans}; }
class FamilyRolePart
{
public:
    virtual ~FamilyRolePart();
};

/// Parties that want live values (a family page, a tile section, the live
/// feed): while there is at least one, the family polls and meters as if
/// its page were shown. Counted here, never below 0; the family hears every
/// change through viewersChanged() and starts network work only while it is
/// switched on and not offline.
class FamilyViewersRole
{
public:
    virtual ~FamilyViewersRole();

    void addViewer();
    /// One viewer less; the family's stop runs again for a removal while
    /// none was counted (viewersChanged(0, 0)).
    void removeViewer();
    [[nodiscard]] int viewers() const { return m_viewers; }

protected:
    /// The count went from `previous` to `now`.
    virtual void viewersChanged(int previous, int now);

private:
    int m_viewers = 0;
};

/// The family's switch or access mode changed (OtherSystems): the family
/// starts or stops its network work to match, before the change is
/// announced to everyone else. A family without this role follows the
/// announcement (OtherSystems::accessChanged) itself.
class FamilyAccessRole
{
public:
    virtual ~FamilyAccessRole();
    virtual void accessChanged() = 0;
};

/// The devices the family holds, as the session, the counts and the
/// removal sheet read them.
class FamilyDevicesRole
{
public:
    virtual ~FamilyDevicesRole();

    /// Every device the family holds, planned placeholders ("offline-…")
    /// included, in its order. Never fails.
    [[nodiscard]] virtual QList<FamilyDevice> familyDevices() const { return {}; }
    /// The devices as a work session writes them; `product` is the model as
    /// the device reports it (may be empty).
    [[nodiscard]] virtual QList<SessionDevice> sessionDevices() const { return {}; }
    /// How many of sessionDevices() are reachable now.
    [[nodiscard]] virtual int onlineDeviceCount() const { return 0; }
    /// The device the family lists under `id` (planned ones included);
    /// nothing when it holds no such device. By default taken from
    /// familyDevices().
    [[nodiscard]] virtual std::optional<FamilyDeviceListing> listedDevice(const QString& id) const;
    /// Drops what the family holds and reads its state again from the user
    /// defaults (its own keys), as after another work session was opened.
    virtual void reloadFromDefaults() {}
    /// The user-defaults key of the addresses the family reaches its devices
    /// at (typed in or added), which a work session carries; empty when it
    /// keeps none.
    [[nodiscard]] virtual QString addressListKey() const { return {}; }
    /// Those addresses now, in the family's order.
    [[nodiscard]] virtual QStringList addressList() const { return {}; }
    /// Calls `onChange` (in `context`'s thread, while it lives) whenever what
    /// the family publishes may have changed: its devices, the addresses it
    /// keeps, what its search found. By default it never calls.
    virtual void watchChanges(QObject* context, const std::function<void()>& onChange);
};

/// One device of a family's network search list, as the search sheet shows
/// it: a row with a title, a subtitle and what stands at its end.
struct FamilySearchRow
{
    /// What stands at the row's end.
    enum class Trailing : quint8 {
        add,       ///< a button that takes the device in (addSearchRow())
        added,     ///< the family holds it already
        automatic, ///< the family takes it in by itself
        visible,   ///< the family only watches it
    };

    /// What addSearchRow() takes (a found record's id or host).
    QString id;
    QString title;
    /// The subtitle's texts, in order; the sheet drops empty ones.
    QStringList subtitle;
    Trailing trailing = Trailing::add;
    /// The add sends a password typed beside it.
    bool asksPassword = false;

    friend bool operator==(const FamilySearchRow&, const FamilySearchRow&) = default;
};

/// Looking for the family's devices on the network while the search sheet
/// is open (which also counts itself as the family's viewer around it), and
/// taking found ones in. The family's own rules decide what it lists and
/// when a start reaches the network (never while it is off or offline).
/// Changes are told through FamilyDevicesRole::watchChanges().
class FamilySearchRole
{
public:
    virtual ~FamilySearchRole();

    virtual void startSearch() = 0;
    virtual void stopSearch() = 0;
    /// The list the sheet shows now, in the family's order; empty while
    /// nothing was found.
    [[nodiscard]] virtual QList<FamilySearchRow> searchRows() const = 0;
    /// Takes the row's device in; `password` is what was typed beside it
    /// (empty when none), handed to the family and kept nowhere else. The
    /// family reports its own failures.
    virtual void addSearchRow(const QString& id, const QString& password);
};

/// What the family offers frequency coordination: the channels it knows
/// and a way to move one of them.
///
///     auto result = co_await coordination->deployFrequency("ewdx/rx1/0", 566125);
///     if (!result)
///         toast(result.error()); // already in the interface language
class FamilyCoordinationRole
{
public:
    /// The frequency the device confirmed, in kHz, or why not (interface language).
    using DeployResult = std::expected<qint64, QString>;

    virtual ~FamilyCoordinationRole();

    /// One channel per channel the family knows (planned devices included),
    /// in its own order, ids carrying the family prefix ("ewdx/…"). A family
    /// that is off or not online still lists its channels, marked not
    /// writable. Never fails.
    [[nodiscard]] virtual QList<CoordChannel> coordinationChannels() const = 0;
    /// Sends one frequency to a channel and reads it back. `id` may carry the
    /// family prefix or not. Resolves with the frequency the device reported
    /// after the send, or with the family's own failure text. Each family
    /// bounds the wait itself (about 3 to 5 s). The caller awaits one send
    /// before the next.
    [[nodiscard]] virtual QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) = 0;
    /// Every channel of every device the family lists, in its order, with the
    /// last known values, planned and simulated devices included (the reader
    /// decides what to leave out). Reads only; never fails.
    [[nodiscard]] virtual QList<LiveChannelReading> liveChannels() const = 0;
};

/// The carriers the family's devices transmit, for the spectrum views.
class FamilyCarriersRole
{
public:
    virtual ~FamilyCarriersRole();
    [[nodiscard]] virtual QList<ForeignCarrier> foreignCarriers() const = 0;
};

/// RF scans the family's own devices make (a receiver scanning its band).
class FamilyScansRole
{
public:
    virtual ~FamilyScansRole();

    /// The finished scans, newest first.
    [[nodiscard]] virtual QList<DeviceScanResult> deviceScans() const = 0;
    /// Calls `onChange` (in `context`'s thread, while it lives) whenever
    /// deviceScans() changed.
    virtual QMetaObject::Connection connectScansChanged(QObject* context, std::function<void()> onChange) = 0;
};

/// A bank of user frequencies the family's receivers keep, written from a
/// coordinated plan.
class FamilyUserBankRole
{
public:
    virtual ~FamilyUserBankRole();

    /// The family may be written now (switched on and online).
    [[nodiscard]] virtual bool userBankWritable() const = 0;
    /// The receiver a coordination channel id of this family belongs to;
    /// nothing for an id of another shape.
    [[nodiscard]] virtual std::optional<QString> userBankReceiver(const QString& channelId) const = 0;
    /// Writes the frequencies into the bank of each receiver; the family
    /// reports its own progress and failures.
    virtual void writeUserBank(const QStringList& receivers, const QString& bank,
                               const QList<qint64>& frequencies) = 0;
};

/// Planned devices and binding them to real ones: the devices found on the
/// network, adding them, writes of planned names and frequencies, and the
/// plan's placeholders.
class FamilyPlanningRole
{
public:
    virtual ~FamilyPlanningRole();

    /// The devices found on the network, added ones marked `held`.
    [[nodiscard]] virtual QList<FamilyFound> foundDevices() const { return {}; }
    /// Takes a found device into the family (`id` where the family keys by
    /// id, else `host`; the password where the family's descriptor says it
    /// takes one). The family reports its own failures.
    virtual void addFound(const QString& id, const QString& host, const std::optional<QString>& password);
    /// Writes a channel name or frequency the family's own way (checks,
    /// limits, confirmation); a planned placeholder's value goes to the
    /// plan. Not awaited: the family reports its own failures.
    virtual void writeChannelName(const QString& channelId, const QString& name);
    virtual void writeChannelFrequency(const QString& channelId, qint64 kHz);
    /// A new planned device (id "offline-…", host = id): the family lists it
    /// from now on. Does nothing when it holds the id already.
    virtual void addOfflineDevice(const SessionDevice& device);
    /// Forgets a planned device.
    virtual void dropOfflineDevice(const QString& id);
    /// The family's plan changed: planned placeholders take their names,
    /// channels and frequencies from it.
    virtual void publishPlanned(const QList<SessionDevice>& planned);
    /// A planning bar shows the family: look for devices that wait to be
    /// bound. True when that took a share of a counted search, which
    /// endWaitingSearch() gives back; false when nothing is to be given back
    /// (the family is off or offline, or its search is not counted).
    virtual bool beginWaitingSearch() { return false; }
    /// Gives back the share a beginWaitingSearch() that answered true took.
    virtual void endWaitingSearch() {}
};

/// Ordering the family's channel strips by where its receivers sit in the
/// rack: the receivers, making one blink, its channels and the new order.
class FamilyRackRole
{
public:
    virtual ~FamilyRackRole();
    /// The receivers in the order of the channel strips, each once at its
    /// first strip, planned placeholders included: `id` as the family keys
    /// them, `name` and `model` as the rack lists show them, `connected` and
    /// `lastSeen` as the descriptor's isLive() reads them; no channels.
    [[nodiscard]] virtual QList<FamilyDevice> rackReceivers() const = 0;
    /// Asks the receiver to blink. Fire and forget; dropped while the family
    /// is off or offline.
    virtual void identifyReceiver(const QString& id) = 0;
    /// The receiver's channel ids in the order they take in the strips;
    /// empty when the family holds no such receiver.
    [[nodiscard]] virtual QStringList rackChannelIds(const QString& id) const = 0;
    /// The ids first, then every other channel in its current order; stored
    /// in every access mode.
    virtual void setRackOrder(const QStringList& ids) = 0;
};

/// Forgetting real devices the user no longer wants.
class FamilyRemovalRole
{
public:
    virtual ~FamilyRemovalRole();
    /// Forgets the devices (ids as the family keys them) so that discovery
    /// does not bring them back (simulated devices aside); no device is
    /// contacted.
    virtual void removeDevices(const QStringList& ids) = 0;
    /// The ids the family remembers as removed.
    [[nodiscard]] virtual QStringList removedDeviceIds() const { return {}; }
};

/// What a feedback message's diagnostics tell of the family: its last
/// status or error message and, where the family's diagnostics carry it,
/// its command log. A family without this role adds no line there.
class FamilyDiagnosticsRole
{
public:
    virtual ~FamilyDiagnosticsRole();
    /// The short name its lines begin with ("Axient").
    [[nodiscard]] virtual QString diagnosticsName() const = 0;
    /// The last status or error message; nothing when there is none.
    [[nodiscard]] virtual std::optional<QString> diagnosticsMessage() const = 0;
    /// The command log, oldest line first; empty when the diagnostics carry none.
    [[nodiscard]] virtual QStringList diagnosticsLog() const { return {}; }
};
