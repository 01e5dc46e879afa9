#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystemKind.h"
#include "records/session/SessionRecords.h"
#include "zadezavu/setup/SetupFile.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>
#include <functional>
#include <optional>

class StationManager;
class StationRead;
class StationState;

/// The open piece of work of the whole application: the current session
/// file, the recently used files, the planned devices of the families other
/// than Zadezavu, the base stations recorded by the last save or open, the
/// fingerprint of the work as last saved and the pending bind intents. It
/// gathers a session document from the running application, writes, opens
/// and applies it, and tells whether there is unsaved work.
///
/// Kept in the user defaults under "sessions.*" (bind intents live in memory
/// only). Dialogs go through SessionPrompts. Every operation that touches
/// station tabs takes the root StationManager, which only its holders have
/// (the writing pages, the station's own folders and app/); a page that
/// gives one of these operations is handed it bound (WorkCommands).
///
///     SessionManager& sessions = SessionManager::shared();
///     if (sessions.hasUnsavedWork(manager)) ...
///     sessions.write(path, manager, /*toast*/ true, /*record*/ true);
///
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class SessionManager : public QObject
{
    Q_OBJECT
public:
    /// What to do with a bound device once it is live: send the plan to it,
    /// or take its values into the plan.
    enum class BindIntent : quint8 { send, adopt };
    [[nodiscard]] static QString intentText(BindIntent intent);
    /// "<family>|<live device id>".
    [[nodiscard]] static QString intentKey(OtherSystemKind kind, const QString& deviceId);

    static inline const QString baselineKey = QStringLiteral("sessions.baseline");
    static inline const QString recentKey = QStringLiteral("sessions.recent");
    static inline const QString currentKey = QStringLiteral("sessions.current");
    static inline const QString plannedKey = QStringLiteral("sessions.planned");
    static inline const QString stationsKey = QStringLiteral("sessions.stations");
    static constexpr qsizetype kRecentLimit = 8;

    /// Restores the stored state (files that no longer exist are left out).
    explicit SessionManager(QObject* parent = nullptr);
    static SessionManager& shared();

    /// "offline-…": a device planned without hardware.
    [[nodiscard]] static bool isOfflineId(const QString& id);

    // ---- state ----------------------------------------------------------------------------
    /// The session file the work belongs to; nothing for unsaved new work.
    [[nodiscard]] std::optional<QString> currentPath() const { return m_current; }
    /// Newest first, at most kRecentLimit.
    [[nodiscard]] const QStringList& recent() const { return m_recent; }
    [[nodiscard]] const SessionDeviceMap& planned() const { return m_planned; }
    [[nodiscard]] std::optional<QString> baseline() const { return m_baseline; }
    /// Stores it; nothing removes the key.
    void setBaseline(const std::optional<QString>& baseline);
    [[nodiscard]] const QList<SessionStation>& openedStations() const { return m_openedStations; }
    /// Stores the whole list.
    void setOpenedStations(const QList<SessionStation>& stations);
    /// "<family>|<live device id>" → what to do once that device is live.
    [[nodiscard]] const QHash<QString, BindIntent>& bindIntents() const { return m_bindIntents; }
    /// The pending bind is done (or given up).
    void removeBindIntent(const QString& key);
    void clearBindIntents();

    /// The current file's name without extension, or "Unsaved work".
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool hasUnsavedWork(const StationManager& manager) const;

    // ---- current file and recent files -------------------------------------------------------
    void setCurrent(const QString& path);
    /// Moves the file to the front of the recent list (at most kRecentLimit kept).
    void noteRecent(const QString& path);
    void forgetRecent(const QString& path);

    // ---- session preferences -----------------------------------------------------------------
    /// The key prefixes a session carries: the application's and each
    /// registered family's (FamilyFacts::sessionKeyPrefixes).
    [[nodiscard]] static QStringList prefPrefixes();
    /// The keys under those prefixes that stay with the machine.
    [[nodiscard]] static QStringList prefExcluded();
    /// A user-defaults key that travels with a session and goes with new work.
    [[nodiscard]] static bool isSessionKey(const QString& key);
    [[nodiscard]] static QVariantMap currentPrefs();

    // ---- gathering a document ----------------------------------------------------------------
    /// Digital 6000, PSM 1000, EW-DX, Axient Digital and ULX-D as their links list them now.
    [[nodiscard]] SessionDeviceMap liveDevices() const;
    /// The plan with each family's live devices in place of its planned list,
    /// a live device without names and frequencies taken from its planned twin.
    [[nodiscard]] SessionDeviceMap mergedDevices() const;
    [[nodiscard]] SessionDocument makeDocument(const QString& name, const StationManager& manager) const;
    /// The setup recorded for exactly this host.
    [[nodiscard]] std::optional<JSONValue> previousSetup(const QString& host) const;
    /// The setup recorded for the store's station (hosts compared normalised).
    [[nodiscard]] std::optional<SetupFile> setupFile(const StationRead& store,
                                                     const StationState& connection) const;
    /// SHA-256 (64 lower-case hex digits) of the session preferences, the
    /// listed stations, the family switches and modes and the plan.
    [[nodiscard]] QString fingerprint(const StationManager& manager) const;

    // ---- planned devices ---------------------------------------------------------------------
    [[nodiscard]] std::optional<SessionDevice> plannedDevice(OtherSystemKind kind, const QString& id) const;
    [[nodiscard]] std::optional<SessionChannel> plannedChannel(OtherSystemKind kind, const QString& deviceId,
                                                               const QString& key) const;
    /// Creates or updates one planned channel and its device; a known device
    /// keeps its host and product, a known channel its index.
    void setPlanned(OtherSystemKind kind, const QString& deviceId, const QString& host,
                    const QString& product, const QString& channelKey, qint64 index,
                    const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz,
                    const std::optional<QString>& deviceName);
    /// A value a family link wrote to a device, kept in its plan when the
    /// plan has that channel; nothing at all otherwise.
    void noteDeviceWrite(OtherSystemKind kind, const QString& deviceId, const QString& channelKey,
                         const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz);
    /// A new device planned without hardware: "offline-" and 8 lower-case
    /// hex digits, its host the same; `channelCount` empty channels keyed
    /// the family's way (EW-DX numbered from 0, the others from 1). The
    /// family's link lists it from now on. Returns the id.
    QString addOfflineDevice(OtherSystemKind kind, const QString& name, const QString& product,
                             int channelCount);
    /// Nothing when the device is not planned; the name is kept as given.
    void renamePlannedDevice(OtherSystemKind kind, const QString& id, const QString& name);
    /// Drops every planned device with the id; an offline one also leaves
    /// its family's link, a real one stays there.
    void removePlanned(OtherSystemKind kind, const QString& id);
    /// Moves an offline device's plan onto a live device (replacing that
    /// device's earlier plan, placed last) and records what to do once it is
    /// live. Nothing at all when the offline device is not planned.
    void bind(OtherSystemKind kind, const QString& offlineId, const QString& to, const QString& host,
              std::optional<BindIntent> then);
    /// A live value taken into a planned channel in place (no re-sorting);
    /// nothing when the channel is not planned.
    void adoptLive(OtherSystemKind kind, const QString& deviceId, const QString& channelKey,
                   const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz);
    /// Replaces the whole plan and stores it.
    void setPlannedDevices(const SessionDeviceMap& planned);
    void persistPlanned();
    /// Hands every family's plan to its link (as at start-up).
    void publishPlanned();

    /// Where new offline ids come from (tests draw fixed ones).
    using UuidSource = std::function<QUuid()>;
    void setUuidSource(UuidSource source) { m_uuidSource = std::move(source); }

    // ---- file operations ---------------------------------------------------------------------
    /// The save panel, then a recorded write with a toast.
    void saveAs(StationManager& manager);
    /// Writes the work to the file (replaced whole or not at all). With
    /// `record` the file becomes current, the written devices the plan and
    /// the work saved; with `toast` as well, "Session saved: …" shows.
    /// A failure shows "Saving failed" and changes nothing.
    bool write(const QString& path, StationManager& manager, bool toast, bool record);
    void openPanel(StationManager& manager);
    /// A session file replaces the work (after asking); a setup or offline
    /// base station file opens as a new offline station beside it.
    void open(const QString& path, StationManager& manager);
    void openSetupFile(const QString& path, const QByteArray& data, StationManager& manager);
    /// True when the work may be replaced: nothing unsaved, "Don't Save", or
    /// "Save…" that saved it.
    bool confirmReplace(StationManager& manager);
    void newSession(StationManager& manager);
    /// Closes every listed tab and removes every session preference.
    void clearAll(StationManager& manager);
    void apply(const SessionDocument& document, StationManager& manager);
    /// Every family reads its state from the user defaults again.
    void reloadSystems();

Q_SIGNALS:
    void recentChanged();
    void currentChanged();
    void plannedChanged(const QString& family);

private:
    /// A tab's address: its host, else the one prefilled in its connect form.
    [[nodiscard]] static QString stationAddress(const StationRead& store, const StationState& connection);
    void storeRecent();
    /// Stores the plan, hands the family's list to its link and tells it.
    void plannedListChanged(OtherSystemKind kind);
    [[nodiscard]] QString newOfflineId() const;

    std::optional<QString> m_current;
    QStringList m_recent;
    SessionDeviceMap m_planned;
    std::optional<QString> m_baseline;
    QList<SessionStation> m_openedStations;
    QHash<QString, BindIntent> m_bindIntents;
    UuidSource m_uuidSource;
};
