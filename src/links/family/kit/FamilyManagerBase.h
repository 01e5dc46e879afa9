#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "links/family/Family.h"
#include "links/family/kit/DeviceTarget.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

class ClockTimer;
class ServiceBrowse;
class ServiceBrowser;

/// The common part of a family's manager: when its engine runs, its tick,
/// the targets it reaches (typed, found and removed), its viewers and how
/// many of its devices are online. A family's manager derives from it,
/// adds its devices, codec and publication, and answers the engine's hooks:
///
///     class WidgetManager final : public FamilyManagerBase, public FamilyRemovalRole, … {
///         WidgetManager() : FamilyManagerBase({OtherSystemKind::widget, …}) {}
///         void engineStarted() override { readAll(); }
///         void engineTick() override { … }
///     };
///
/// By default (EngineRuns::whileViewed) the engine runs while the family is
/// live (switched on, not offline, and no self-check forbids the network)
/// and at least one viewer counts itself: it starts when the first viewer
/// arrives while live, or when the access changes to live while viewed, and
/// stops when the last viewer leaves or the family goes offline or off. A
/// family that keeps its devices connected whoever watches
/// (EngineRuns::whileActive) runs it whenever it is switched on and not
/// offline; its viewers then only switch what it streams, and it opens no
/// connection itself while the network is forbidden. While the engine runs,
/// the family's service type is browsed (found targets follow the browse)
/// and the tick runs at the family's interval on the Clock. Stopping keeps
/// every target and record; only the work ends.
///
/// Typed addresses and removed device ids are kept under the family's own
/// user-defaults keys; found targets live only as long as the browse sees
/// them. GUI thread.
class FamilyManagerBase : public QObject,
                          public Family,
                          public FamilyViewersRole,
                          public FamilyAccessRole,
                          public FamilyDevicesRole
{
    Q_OBJECT
public:
    /// What the engine's running depends on besides the family's switch and mode.
    enum class EngineRuns : quint8 {
        whileViewed, ///< live, and at least one viewer counts itself
        whileActive, ///< switched on and not offline, viewed or not, network forbidden or not
        /// switched on and not offline, and viewed, network forbidden or
        /// not (a family the self-checks' ban does not cover); it browses too
        whileViewedIgnoringNoNetwork,
    };

    struct Setup
    {
        OtherSystemKind kind;
        /// The engine tick in ms; 0: no periodic tick (the family may wake itself, wakeIn()).
        qint64 tickMs = 0;
        /// The first tick runs as the engine starts.
        bool tickAtStart = false;
        /// Where the typed addresses are kept (a list of texts); empty: the family keeps none.
        QString typedKey;
        /// Where the removed device ids are kept (a sorted list of texts); empty: none.
        QString removedKey;
        /// The DNS-SD service type browsed while the engine runs; empty: no browse.
        QString serviceType;
        /// Reads a typed address; without one every address is refused.
        TypedTargetReader readTyped;
        EngineRuns runs = EngineRuns::whileViewed;
        /// A typed text the reader refuses is kept all the same (it reaches
        /// nothing, as one kept from before does), and addTyped() takes it.
        bool keepsRefusedTyped = false;
    };

    explicit FamilyManagerBase(Setup setup, QObject* parent = nullptr);
    ~FamilyManagerBase() override;

    [[nodiscard]] OtherSystemKind kind() const { return m_setup.kind; }
    /// Switched on and not offline.
    [[nodiscard]] bool familyActive() const;
    /// Active, and the network not forbidden (DevTest::noNetwork()).
    [[nodiscard]] bool familyLive() const;
    [[nodiscard]] bool engineRunning() const { return m_engineRunning; }
    /// A browse runs and has reported nothing wrong.
    [[nodiscard]] bool browsing() const { return m_browsing; }

    /// Starts or stops the engine to match the family's switch and mode.
    void accessChanged() override;
    /// Starts the engine (browse, tick, engineStarted()); does nothing while
    /// it runs, or when the network is forbidden and the engine runs only
    /// while viewed.
    void startEngine();
    /// Stops the engine; targets and records stay.
    void stopEngine();
    /// Starts the browse again (forgetting nothing) while the engine runs
    /// and the network is not forbidden.
    void restartBrowse();
    /// Starts the browse now, in place of a running one, also while the
    /// engine is stopped (a search the family starts itself); the network
    /// ban holds, and stopping the engine ends it. An engine that starts
    /// keeps a browse that runs already.
    void startBrowse();

    /// Where the family browses and resolves its found targets: the one its
    /// owner handed it, else the application's (ServiceBrowser::shared()).
    [[nodiscard]] ServiceBrowser& serviceBrowser() const;
    /// Hands the family a browser (not owned; it outlives the family or is
    /// taken back first); nullptr: the application's. Takes effect at the
    /// next browse or resolution.
    void setServiceBrowser(ServiceBrowser* browser) { m_serviceBrowser = browser; }

    /// A view shows the family's live values: one viewer more (addViewer()).
    void start() { addViewer(); }
    /// That view went: one viewer less (removeViewer()).
    void stop() { removeViewer(); }

    /// How many of familyDevices() are connected now.
    [[nodiscard]] int onlineDeviceCount() const override;

    // ---- targets -------------------------------------------------------------------------------
    /// Every target, typed and found, by key.
    [[nodiscard]] const QMap<QString, DeviceTarget>& targets() const { return m_targets; }
    [[nodiscard]] std::optional<DeviceTarget> target(const QString& key) const;
    /// The typed addresses, in the order added.
    [[nodiscard]] const QStringList& typedAddresses() const { return m_typed; }
    /// Keeps a typed address (trimmed) and its target; false for an empty
    /// text, one with a space inside, or one the family's reader refuses
    /// (unless the family keeps refused texts). An address kept already
    /// keeps its place.
    bool addTyped(const QString& text);
    /// The target of a typed text as the family reads it, without keeping
    /// the text: it lasts until the text is removed or the targets are read
    /// again; false when the reader refuses it.
    bool addTypedTarget(const QString& text);
    /// Forgets a typed address and its target; false when none was kept.
    bool removeTyped(const QString& text);
    /// The device ids the user removed (hidden until restored).
    [[nodiscard]] const QSet<QString>& removedIds() const { return m_removed; }
    [[nodiscard]] bool isRemoved(const QString& id) const { return m_removed.contains(id); }
    /// The family keeps the ids its user removed (it has a removed key).
    [[nodiscard]] bool keepsRemovedIds() const { return !m_setup.removedKey.isEmpty(); }
    void removeIds(const QStringList& ids);
    /// Takes the ids off the removed list (added again by hand); stored
    /// when one of them was on it.
    void restoreIds(const QStringList& ids);
    void restoreRemoved();
    /// Where a found target answered (the address its service resolved to),
    /// kept in its host and port while the browse holds it; false for a
    /// typed target or a key the family does not hold.
    bool setFoundAddress(const QString& key, const QString& host, quint16 port);
    /// Found targets that answered as something other than the family's
    /// device: the family's reads leave them out until clearIgnored() (a
    /// refresh) or reloadTargets(). A typed target is never ignored.
    [[nodiscard]] bool isIgnored(const DeviceTarget& target) const
    {
        return !target.typed && m_ignored.contains(target.key);
    }
    void ignoreTarget(const QString& key) { m_ignored.insert(key); }
    void clearIgnored() { m_ignored.clear(); }
    /// Forgets every target and every ignored one, and reads the typed
    /// addresses and removed ids again (another work session was opened);
    /// the engine keeps its state.
    void reloadTargets();

Q_SIGNALS:
    void browsingChanged();

protected:
    void viewersChanged(int previous, int now) override;

    /// The engine started (after the browse and the tick were set up).
    virtual void engineStarted() {}
    /// The engine stopped (after the browse and the tick ended).
    virtual void engineStopped() {}
    /// The tick, or a wake the family asked for.
    virtual void engineTick() {}
    /// A browse changed the found targets; `added`: one joined.
    virtual void foundTargetsChanged(bool added) { Q_UNUSED(added); }
    /// A found target left the browse; called before it leaves targets().
    virtual void foundTargetLost(const QString& key) { Q_UNUSED(key); }
    /// The browse failed or waits, in the user's language.
    virtual void browseMessage(const QString& text) { Q_UNUSED(text); }
    /// The browsing service is away for now; by default said as browseMessage().
    virtual void browseWaiting(const QString& text) { browseMessage(text); }
    /// The message the family shows now, so that a browse failure it still
    /// shows is said again after a change of language.
    [[nodiscard]] virtual QString shownBrowseMessage() const { return {}; }

    /// Runs engineTick() once after `ms` (in place of an earlier wake) while
    /// the engine runs.
    void wakeIn(qint64 ms);
    /// Merges a browse's current services into the targets (the browse's
    /// own handler; tests of a family may call it).
    void takeFoundServices(const QList<ServiceEndpoint>& services);
    /// For a family that browses on its own: whether its browse runs
    /// (browsing(), browsingChanged); stopping the engine clears it.
    void setBrowsing(bool browsing);

private:
    void loadTargets();
    /// The target of a typed text as the family reads it; nothing when refused.
    [[nodiscard]] std::optional<DeviceTarget> typedTarget(const QString& text) const;
    void storeTyped() const;
    /// Writes the removed ids, sorted, under the family's key.
    void storeRemoved() const;
    /// The switch, the mode and, where the family heeds it, the network ban allow the engine.
    [[nodiscard]] bool mayRun() const;
    /// Starts the browse in place of a running one unless the network is
    /// forbidden (and the family heeds the ban).
    void browse();

    Setup m_setup;
    QMap<QString, DeviceTarget> m_targets;
    QStringList m_typed;
    QSet<QString> m_removed;
    QSet<QString> m_ignored;
    ServiceBrowser* m_serviceBrowser = nullptr;
    std::unique_ptr<ServiceBrowse> m_browse;
    QPointer<ClockTimer> m_tickTimer;
    QPointer<ClockTimer> m_wakeTimer;
    bool m_engineRunning = false;
    bool m_browsing = false;
};
