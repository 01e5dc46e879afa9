#pragma once

#include "links/family/PlannedPlaceholders.h"
#include "links/family/kit/DeviceRemoval.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/ShureDiscovery.h"
#include "links/shure/common/ShureLineEngine.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

/// What a family's reply reader hands back of one batch for the manager
/// to keep: the lines for the log, a refusal, and a learnt name and model.
struct ShureLearnt
{
    QStringList logged;
    bool refused = false;
    std::optional<QString> name;
    std::optional<QString> model;
};

/// The manager every Shure family on the line engine shares whose devices
/// are hosts the user adds (the Axient and ULX-D receivers, the chargers):
/// the kit's FamilyManagerBase with the engine running whenever the family
/// is on and not offline, the host list ("<family>.hosts", planned
/// "offline-…" and simulated hosts included), the names and models learnt
/// from the devices, the removed list, the command log, the last message,
/// and the line engine's hooks that are the same for them all. What it
/// works with are parts it owns, which callers reach through their
/// accessors: the line engine (engine()), the SLP search with the family's
/// model probes (discovery(), the search role) and removal (removal()).
/// The family answers what differs: its records, requests and replies
/// (ShureLineManager<Unit>), and the few hooks below. GUI thread.
///
///     class ULXDManager final : public ShureLineManager<ULXReceiver>, … {
///         ULXDManager() : ShureLineManager(ulxSetup()) { loadFromDefaults(); }
///         void publish() override { … }
///     };
class ShureLineManagerBase : public FamilyManagerBase, private ShureLineFamily
{
    Q_OBJECT
public:
    struct Setup
    {
        /// The engine's setup; its kind is the family's.
        ShureLineEngine::Setup engine;
        qint64 tickMs = 1000;
        QString hostsKey;
        QString namesKey;
        QString modelsKey;
        QString removedKey;
        int logLimit = 300;
        /// What the family's devices are called, capitalised, for "Receiver
        /// <host> is not connected" and "The receiver rejected a command (REP ERR)".
        QString deviceEt;
        QString deviceEn;
        /// The model prefixes a found device's probes accept, in the order tried.
        QStringList modelPrefixes;
        /// The search leaves out the answers of the computer's own addresses.
        bool skipOwnAnswers = true;
        /// Channels stream meters while the family is viewed, and meters
        /// older than meterStaleMs are cleared; the first and the last viewer
        /// take effect at once. Without meters only the first viewer brings
        /// a tick sooner.
        bool metered = false;
        qint64 meterStaleMs = 2000;
        /// Stops the simulated device of a host (the family's simulator).
        std::function<void(const QString& host)> stopSimulator;
    };

    ~ShureLineManagerBase() override;

    // ---- published ------------------------------------------------------------------------
    /// The hosts, in the order added.
    [[nodiscard]] const QStringList& hosts() const { return m_placeholders.ids(); }
    /// The hosts of real devices the user removed.
    [[nodiscard]] const QSet<QString>& removedHosts() const { return removedIds(); }
    /// The last refusal or notice for the user.
    [[nodiscard]] const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    /// The command log, oldest first: "HH:mm:ss host arrow text", the newest logLimit.
    [[nodiscard]] const QStringList& log() const { return m_log; }

    /// Rebuilds the family's records from the working ones; its change
    /// signals only when something differs.
    virtual void publish() = 0;
    /// The engine runs while the family is on and not offline; stopping it
    /// ends the search, closes every line and shows every device not
    /// connected, its last values kept. Then publishes.
    void accessChanged() override;
    /// Stops everything and starts again from the saved state (another work
    /// session was opened).
    void reloadFromDefaults() override;
    /// Reads the saved hosts, names, models and the family's own keys and
    /// makes a fresh record per host, then publishes.
    void loadFromDefaults();

    // ---- engine ---------------------------------------------------------------------------
    /// One engine step; nothing while the family is off or offline.
    void tick();
    /// Every connected device reads everything again (refreshRequests());
    /// the others are tried at once.
    void refresh();
    /// What a page asks of one receiver's channel, the line built here: its
    /// mute (a write) or its identify (the whole receiver's is the rack's
    /// identifyReceiver()). True when it went to the line.
    bool muteChannel(const QString& host, int index, bool on);
    bool identifyChannel(const QString& host, int index);
    /// Appends "HH:mm:ss host arrow text"; the newest logLimit lines stay.
    void addLog(const QString& host, const QString& arrow, const QString& text);
    /// Empties the log and publishes at once; the next line is the first.
    void clearLog();

    // ---- hosts ----------------------------------------------------------------------------
    /// Adds a device by address or host name (blanks and line breaks
    /// trimmed; false for an empty text or one with a space inside) and
    /// takes it off the removed list; a new one is tried at once.
    bool addHost(const QString& host);
    /// Adds the first simulated device not listed ("<prefix><n>"); while
    /// the family is off or offline a toast says how to connect it.
    void addSimulator();
    /// Forgets a device: its line, its record, what the family keeps of it
    /// (hostRemoved()) and (for a simulated one) its simulated device; its
    /// saved name and model stay.
    void removeHost(const QString& host);

    // ---- the parts ------------------------------------------------------------------------
    /// The line engine: every command goes through its write guard
    /// (send()), a changed record asks for the publication after the
    /// family's window (requestPublish()), and tests point its port and
    /// transports elsewhere.
    [[nodiscard]] ShureLineEngine& engine() { return m_engine; }
    [[nodiscard]] const ShureLineEngine& engine() const { return m_engine; }
    /// The SLP search with the family's model probes, and the network search role.
    [[nodiscard]] ShureDiscovery& discovery() { return m_discovery; }
    [[nodiscard]] const ShureDiscovery& discovery() const { return m_discovery; }
    /// Forgetting devices (removeHost() each), all but the simulated ones
    /// remembered as removed and listed.
    [[nodiscard]] DeviceRemoval& removal() { return m_removal; }
    [[nodiscard]] const DeviceRemoval& removal() const { return m_removal; }

    // ---- the devices role -----------------------------------------------------------------
    /// The published fields; a family that publishes its records apart adds that signal.
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;

Q_SIGNALS:
    /// A published field changed.
    void changed();
    /// tick() was called.
    void ticked();

protected:
    explicit ShureLineManagerBase(Setup setup);

    void viewersChanged(int previous, int now) override;
    void engineStopped() override;
    void engineTick() override { tick(); }
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override
    {
        return {&m_discovery, &m_removal};
    }

    /// Reads the family's own saved keys (loadFromDefaults()).
    virtual void readFamilyDefaults() {}
    /// A host left the list; the family forgets what it keeps of it.
    virtual void hostRemoved(const QString& host) { Q_UNUSED(host); }
    /// The host list changed (after the publication).
    virtual void hostsChanged() {}
    /// What refresh() asks a connected device.
    [[nodiscard]] virtual QStringList refreshRequests() const;

    // The family's devices, kept by ShureLineManager<Unit>.
    virtual void recreateUnits() = 0;
    /// A fresh device for the host in place of any earlier one.
    virtual void renewUnit(const QString& host) = 0;
    virtual void dropUnit(const QString& host) = 0;
    /// Every device not connected, meters cleared, its error kept (the engine stopped).
    virtual void markAllStopped() = 0;
    /// Clears meters older than meterStaleMs; true when any were.
    virtual bool clearStaleMeters(const QDateTime& now) = 0;

    void setLastMessage(const QString& text);
    /// Keeps what a batch of the host's replies taught: the log lines, a
    /// refusal, and a changed name or model saved.
    void takeLearnt(const QString& host, const ShureLearnt& learnt);
    /// Keeps a planned device's name and model as if it had reported them.
    void keepNameAndModel(const QString& host, const QString& name, const QString& model);
    /// Replaces the log; false when it held these lines already.
    bool replaceLog(const QStringList& lines);
    /// The log changed since the last call (the publication tells it).
    [[nodiscard]] bool takeLogDirty() { return std::exchange(m_logDirty, false); }
    [[nodiscard]] const Setup& managerSetup() const { return m_setup; }
    [[nodiscard]] const QMap<QString, QString>& names() const { return m_names; }
    [[nodiscard]] const QMap<QString, QString>& models() const { return m_models; }

    PlannedPlaceholders m_placeholders;
    ShureLineEngine m_engine;

private:
    void lineLog(const QString& host, const QString& dir, const QString& text) override
    {
        addLog(host, dir, text);
    }
    void writeRefused(const QString& text, bool toast) override;
    [[nodiscard]] QString notConnectedText(const QString& host) const override;
    void publishLines() override { publish(); }
    /// Writes the names and models whole.
    void storeNamesAndModels() const;

    Setup m_setup;
    QMap<QString, QString> m_names;
    QMap<QString, QString> m_models;
    std::optional<QString> m_lastMessage;
    QStringList m_log;
    bool m_logDirty = false;
    // A simulated device is never found, so there is nothing to keep out.
    DeviceRemoval m_removal{*this,
                            {.drop = [this](const QString& host) { removeHost(host); },
                             .listsRemoved = true,
                             .remembers = [this](const QString& host) { return !m_engine.simulated(host); }}};
    // Last, so that the search ends first.
    ShureDiscovery m_discovery;
};

/// The part of the shared manager that knows the family's device type
/// (`Unit`, a ShureLineDevice<Record> with host()): one device per host,
/// made from the family's makeRecord(), and the line engine's hooks over
/// them.
template<class Unit> class ShureLineManager : public ShureLineManagerBase
{
public:
    using Record = std::remove_cvref_t<decltype(std::declval<const Unit&>().record())>;

    /// The working record of a host (what the next publication shows).
    [[nodiscard]] std::optional<Record> state(const QString& host) const
    {
        const Unit* u = findUnit(host);
        return u ? std::optional(u->record()) : std::nullopt;
    }
    /// The number of the host's newest line attempt; 0 before the first.
    [[nodiscard]] quint64 linkGeneration(const QString& host) const
    {
        const Unit* u = findUnit(host);
        return u && u->link() ? u->link()->generation() : 0;
    }

    /// A batch of messages of the host's line of generation `gen`: dropped
    /// whole unless that line is the host's current one (not even
    /// `lastSeen` changes); else read into the record (readReplies()),
    /// logged, a learnt name or model saved, a refusal kept in
    /// lastMessage(), one publication scheduled.
    void handle(const QStringList& lines, const QString& host, quint64 gen)
    {
        Unit* u = findUnit(host);
        const DeviceLink* link = u ? u->link() : nullptr;
        // Only the line now connecting or ready speaks for the device.
        if (!link || link->generation() != gen ||
            (link->state() != DeviceLink::State::connecting && link->state() != DeviceLink::State::ready))
            return;
        takeLearnt(host, readReplies(*u, lines, Clock::shared().now()));
        m_engine.requestPublish();
    }

protected:
    using ShureLineManagerBase::ShureLineManagerBase;

    ~ShureLineManager() override
    {
        // The lines stop before the engine goes, so that none reports back.
        m_units.clear();
    }

    /// A fresh record of a host (its saved name and model).
    [[nodiscard]] virtual Record makeRecord(const QString& host) const = 0;
    /// Reads a batch of messages into the device's record at `now`.
    virtual ShureLearnt readReplies(Unit& unit, const QStringList& lines, const QDateTime& now) = 0;

    /// The host's device, made when there is none.
    Unit& unit(const QString& host)
    {
        std::shared_ptr<Unit>& held = m_units[host];
        if (!held)
            held = std::make_shared<Unit>(makeRecord(host));
        return *held;
    }
    [[nodiscard]] Unit* findUnit(const QString& host) const
    {
        const auto it = m_units.constFind(host);
        return it == m_units.cend() ? nullptr : it->get();
    }
    /// The working records in host order, each as `shown` makes it.
    template<class Shown> [[nodiscard]] QList<Record> records(Shown&& shown) const
    {
        QList<Record> out;
        out.reserve(hosts().size());
        for (const QString& host : hosts()) {
            if (const Unit* u = findUnit(host))
                out.append(shown(u->record()));
        }
        return out;
    }

    /// Not connected and without meters; `error` none keeps the old one.
    static void markDown(Record& record, const std::optional<QString>& error)
    {
        record.connected = false;
        if (error)
            record.error = error;
        if constexpr (requires { record.channels; }) {
            for (auto& channel : record.channels)
                channel.clearMeters();
        }
    }

    QHash<QString, std::shared_ptr<Unit>> m_units;

    void recreateUnits() override
    {
        m_units.clear();
        for (const QString& host : hosts())
            unit(host);
    }
    void renewUnit(const QString& host) override
    {
        // A fresh device: a new line with no failures counted.
        m_units.remove(host);
        unit(host);
    }
    void dropUnit(const QString& host) override { m_units.remove(host); }
    void markAllStopped() override
    {
        for (const std::shared_ptr<Unit>& u : std::as_const(m_units))
            markDown(u->record(), std::nullopt);
    }
    bool clearStaleMeters(const QDateTime& now) override
    {
        bool stale = false;
        if constexpr (requires(Record r) { r.channels.front().meterAt; }) {
            for (const std::shared_ptr<Unit>& u : std::as_const(m_units)) {
                for (auto& channel : u->record().channels) {
                    if (channel.meterAt && channel.meterAt->msecsTo(now) > managerSetup().meterStaleMs)
                        stale = channel.clearMeters() || stale;
                }
            }
        }
        return stale;
    }

private:
    // The line engine's view of the family.
    [[nodiscard]] QList<ShureLineUnit*> lineUnits() override
    {
        QList<ShureLineUnit*> out;
        out.reserve(hosts().size());
        for (const QString& host : hosts()) {
            if (Unit* u = findUnit(host))
                out.append(u);
        }
        return out;
    }
    [[nodiscard]] ShureLineUnit* lineUnit(const QString& host) override { return findUnit(host); }
    void lineReady(ShureLineUnit& line) override
    {
        auto& u = static_cast<Unit&>(line);
        addLog(u.host(), QStringLiteral("•"), ShureLineEngine::connectedText());
        u.record().connected = true;
        u.record().error.reset();
        m_engine.requestPublish();
    }
    void lineMessage(ShureLineUnit& line, const QString& text) override
    {
        auto& u = static_cast<Unit&>(line);
        handle({text}, u.host(), u.link() ? u.link()->generation() : 0);
    }
    void lineDropped(ShureLineUnit& line, DeviceLink::DropReason reason, const QString& text) override
    {
        auto& u = static_cast<Unit&>(line);
        const ShureLineEngine::Drop drop = ShureLineEngine::describeDrop(reason, text);
        if (drop.logText)
            addLog(u.host(), QStringLiteral("•"), *drop.logText);
        markDown(u.record(), drop.message);
        m_engine.requestPublish();
    }
};
