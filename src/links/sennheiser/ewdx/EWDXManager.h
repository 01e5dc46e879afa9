#pragma once

#include "foundation/net/SSC.h"
#include "links/family/Family.h"
#include "links/family/kit/DeviceRemoval.h"
#include "links/family/kit/DeviceTarget.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "links/sennheiser/ewdx/EWDXCoordination.h"
#include "links/sennheiser/ewdx/EWDXPlanning.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"
#include "links/sennheiser/ewdx/EWDXSearch.h"
#include "links/sennheiser/ewdx/EWDXSelfCheck.h"
#include "links/sennheiser/ewdx/EWDXStrips.h"
#include "links/sennheiser/ewdx/EWDXWrites.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class EWDXReceiver;
struct EWDXFound;

/// The EW-DX link's model: the receivers the user added (and the planned
/// ones of the work session, "offline-…"), one EWDXReceiver each, their
/// channels and the connection log. While the family is on and not offline
/// every receiver's link runs its attempts (EWDXSession: SSCv2 on the HTTPS
/// client, Basic as "api", the certificate pinned on first use; SSCv1 for
/// older firmware) whether a view is shown or not; while a view shows live
/// values, a second stream per receiver carries the meters. Each other role
/// is a part it owns and that reads the receivers through it: the writes
/// and their gate (writes()), coordination and carriers (coordination()),
/// planned receivers and binding (planning()), the strips' order and the
/// rack (strips()), the network search, removal and the self-checks.
///
///     EWDXManager& ewdx = EWDXManager::shared();
///     ewdx.addDevice("192.168.1.20", password);   // keychain "ewdx.192.168.1.20"
///     ewdx.start();                               // meters while shown
///     ewdx.writes().setFrequency(*ewdx.channel("192.168.1.20/0"), 548325);
///
/// The manager keeps the targets (the hosts in "ewdx.hosts", through the kit's
/// typed addresses) and the discovery's results; the kit's engine, which runs
/// only while viewed, stays off: the access mode alone starts and stops the
/// links. Passwords live in the keychain ("ewdx." + host) and are never logged
/// or shown. One process-wide instance (SharedInstance, reset in tests). GUI
/// thread.
class EWDXManager final : public FamilyManagerBase
{
    Q_OBJECT
public:
    static inline const QString kHostsKey = QStringLiteral("ewdx.hosts");
    static inline const QString kOrderKey = QStringLiteral("ewdx.channelOrder");
    static inline const QString kAccountPrefix = QStringLiteral("ewdx.");
    static constexpr qsizetype kLogLimit = 600;

    /// Reads the receivers and the channel order; the first access check and
    /// the plan follow from the event loop, never inside the constructor.
    explicit EWDXManager(QObject* parent = nullptr);
    /// Ends the attempts and the meter streams of every receiver.
    ~EWDXManager() override;
    static EWDXManager& shared();

    // ---- the family's parts ----------------------------------------------------------------
    [[nodiscard]] EWDXWrites& writes() { return m_writes; }
    [[nodiscard]] const EWDXWrites& writes() const { return m_writes; }
    [[nodiscard]] EWDXCoordination& coordination() { return m_coordination; }
    [[nodiscard]] const EWDXCoordination& coordination() const { return m_coordination; }
    [[nodiscard]] EWDXPlanning& planning() { return m_planning; }
    [[nodiscard]] const EWDXPlanning& planning() const { return m_planning; }
    [[nodiscard]] EWDXStrips& strips() { return m_strips; }
    [[nodiscard]] const EWDXStrips& strips() const { return m_strips; }
    [[nodiscard]] EWDXSearch& search() { return m_search; }
    [[nodiscard]] DeviceRemoval& removal() { return m_removal; }
    [[nodiscard]] EWDXSelfCheck& selfCheck() { return m_selfCheck; }
    [[nodiscard]] const EWDXSelfCheck& selfCheck() const { return m_selfCheck; }

    /// The application's manager exists and serves the connection self-check
    /// (asking creates no manager).
    [[nodiscard]] static bool connectionCheckRunning();
    /// The family is switched on and not offline (view only and online both count).
    [[nodiscard]] static bool isLive();
    /// The target of a stored or typed host ("name", "address[:port]"); the
    /// kit's reader of "ewdx.hosts", which keeps every text.
    [[nodiscard]] static std::optional<DeviceTarget> typedTarget(const QString& host);
    /// A host a receiver may be added under: a dotted IPv4 address or a host
    /// name, optionally followed by ":" and a port.
    [[nodiscard]] static bool isPlainHost(const QString& host);
    /// The found receiver is one of these: a host equal to its address, a
    /// host equal to its host name in any letter case, or the same serial
    /// (never on an empty one).
    [[nodiscard]] static bool isAdded(const EWDXFound& found, const QList<EWDXDevice>& devices);

    // ---- state -------------------------------------------------------------------------------
    [[nodiscard]] const QList<EWDXDevice>& devices() const { return m_devices; }
    /// Channel id → channel.
    [[nodiscard]] const QMap<QString, EWDXChannel>& channels() const { return m_channels; }
    /// The last blocked or refused write.
    [[nodiscard]] std::optional<QString> lastMessage() const { return m_lastMessage; }
    /// Oldest first, at most kLogLimit.
    [[nodiscard]] const QList<EWDXLogEntry>& log() const { return m_log; }
    /// Empties the log; the first event of every path is logged again.
    void clearLog();
    [[nodiscard]] QStringList hosts() const;
    [[nodiscard]] std::optional<EWDXDevice> device(const QString& host) const;
    [[nodiscard]] std::optional<EWDXChannel> channel(const QString& id) const;
    /// The receiver held under the host; nullptr for none.
    [[nodiscard]] EWDXReceiver* receiver(const QString& host) const;
    /// The receiver's session is past its password check (writes and meters can go out).
    [[nodiscard]] bool isConnected(const QString& host) const;
    [[nodiscard]] bool hasMeterStream(const QString& host) const;
    /// The receiver's link runs its attempts (or waits between them).
    [[nodiscard]] bool hasTask(const QString& host) const;

    // ---- records -----------------------------------------------------------------------------
    /// Applies the mutation to the receiver with that host; publishes only a real change.
    void update(const QString& host, const std::function<void(EWDXDevice&)>& mutate);
    /// Applies the mutation to channel host/index, creating it first; publishes
    /// only a real change (a created channel always).
    void chan(const QString& host, qint64 index, const std::function<void(EWDXChannel&)>& mutate);
    /// Puts the channels in under their ids; channelsChanged once when one of
    /// them was new or differed.
    void layChannels(const QList<EWDXChannel>& channels);
    /// The family's message: a refused write or address, said by toast too.
    void refuse(const QString& message);

    // ---- receivers ---------------------------------------------------------------------------
    void accessChanged() override;
    /// Adds a receiver (or stores a new password for one) and (re)connects
    /// it. False, and nothing changes, for a host that is not an IPv4 address
    /// or a host name, each optionally with ":port".
    bool addDevice(const QString& host, const QString& password);
    /// Keeps the host as a typed address and holds a receiver for it, its
    /// record first filled in (`fill`, when given); false, and nothing
    /// changes, when a receiver is held under the host already.
    bool holdNew(const QString& host, const std::function<void(EWDXDevice&)>& fill = {});
    /// Stores the receiver's password as given (an empty one too) and
    /// connects it again unless the family is off or offline.
    void setPassword(const QString& password, const QString& host);
    /// Removes the receiver, its channels and its password; the channel
    /// order keeps their ids.
    void removeDevice(const QString& host);
    void reconnectAll();
    /// For the connection self-check: a receiver that is not stored.
    void startTestDevice(const QString& host);
    void logLine(const QString& host, const QString& text);
    /// The first event of each of the host's paths is logged again (a new attempt began).
    void restartPathLog(const QString& host);
    /// Every SSCv2 event of every receiver, from the state and the meter streams.
    void ingest(const QString& host, const QString& path, const JSONValue& value);

    // ---- SSCv1 (firmware 3.x) ----------------------------------------------------------------
    /// Where this manager's SSCv1 requests go (45; tests point it at their fake receiver).
    void setLegacyPort(quint16 port) { m_legacyPort = port; }
    [[nodiscard]] quint16 legacyPort() const { return m_legacyPort; }
    /// Any SSCv1 reply of the receiver (start-up, meters, settings, writes)
    /// into its records; nothing for a receiver that is not held.
    void ingestV1(const QString& host, const JSONValue& reply);

    // ---- the devices role --------------------------------------------------------------------
    void reloadFromDefaults() override;
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override;
    [[nodiscard]] QString addressListKey() const override { return kHostsKey; }
    [[nodiscard]] QStringList addressList() const override { return hosts(); }
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& host) const override;
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;

Q_SIGNALS:
    void devicesChanged();
    void channelsChanged();
    void channelOrderChanged();
    void lastMessageChanged();
    void logChanged();

protected:
    void viewersChanged(int previous, int now) override;
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override;

private:
    /// A receiver held from now on, after the others (published, not announced).
    EWDXReceiver& hold(const QString& host);
    /// Lets the receiver go (published, not announced): its link and meters
    /// stop now, the object goes later.
    void release(const QString& host);
    /// The published list takes the receivers' records again.
    void publishDevices();
    /// Into the keychain; a refusal is told by toast (the earlier password stays).
    void storePassword(const QString& password, const QString& host);
    /// Drops the receiver's link and starts it again unless the family is off or offline.
    void reconnect(EWDXReceiver& receiver);
    void setLastMessage(const std::optional<QString>& message);
    void logEvent(const QString& host, const QString& path, const JSONValue& value);

    /// In the order added; each receiver's record is the truth, m_devices its published copy.
    std::vector<std::unique_ptr<EWDXReceiver>> m_receivers;
    QList<EWDXDevice> m_devices;
    QMap<QString, EWDXChannel> m_channels;
    std::optional<QString> m_lastMessage;
    QList<EWDXLogEntry> m_log;
    QSet<QString> m_loggedPaths;
    quint16 m_legacyPort = SSCEndpoint::kDefaultPort;

    // The family's parts.
    EWDXSelfCheck m_selfCheck{*this};
    EWDXStrips m_strips{*this};
    EWDXWrites m_writes{*this};
    EWDXCoordination m_coordination{*this};
    EWDXPlanning m_planning{*this};
    EWDXSearch m_search{*this};
    // Forgetting receivers: each goes with its channels and its stored
    // password (removeDevice()); the family keeps no removed list.
    DeviceRemoval m_removal{*this, {.drop = [this](const QString& host) { removeDevice(host); }}};
};
