#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class InEarRouting;
class LinkRouting;
class OfflineStation;
class PairingPeriod;
class PreferenceWrites;
class RFMoves;
class RFWrites;
class StationNotifier;
class StationRead;
class StationState;
class StationWritePath;
struct StoreIdentity;
namespace BulkApply {
struct Outcome;
}

/// What changes a base-station tab's station: the write path (owned,
/// StationWritePath), the device, input and output writes, pairing and the
/// station's own operations, and the parts it hands out for the rest
/// (routing, RF, what the application keeps). A face of the tab's store,
/// handed to the code that writes where it is made; it leads to its tab's
/// read face and its write path alone, and only the folders the layering
/// table lets write include it or a part's header.
///
/// Every operation reports to its caller: done, or that operation's own
/// failure, whose text it also shows in lastError. A message built from an
/// earlier step's failure takes it from that step's outcome, never from
/// lastError, so two operations under way at once never report each
/// other's failure. Leaf operations run over their units in operations/.
/// GUI thread.
class StationWrites : public QObject
{
    Q_OBJECT
public:
    /// Made by the tab's store; the write path and the preferences' part are its own.
    StationWrites(std::unique_ptr<StationWritePath> path, std::unique_ptr<PreferenceWrites> preferences,
                  StationRead& read, const StationState& connection, const StoreIdentity& identity,
                  const std::shared_ptr<OfflineStation>& offline, StationNotifier& notifier);
    /// What the writes change, of the same tab: a writer reads what it changes.
    [[nodiscard]] StationRead& read() { return m_read; }
    /// The write path (StationWritePath): every request of the tab's
    /// writes, the request log and the failure shown, and what the
    /// operations see of the tab (StationAccess: the path and the mirror).
    [[nodiscard]] StationWritePath& path() { return *m_path; }
    // The routing parts, which call each other: links and the outputs playing
    // them, inputs onto in-ear receivers, RF mismatches and moves.
    [[nodiscard]] LinkRouting& links() { return *m_links; }
    [[nodiscard]] InEarRouting& inEar() { return *m_inEar; }
    [[nodiscard]] RFMoves& moves() { return *m_moves; }
    /// The antennas' bindings and scanning, and the RF channels' settings.
    [[nodiscard]] RFWrites& rf() { return *m_rf; }
    /// What the application keeps of the station (the device order, defaults, planned modes).
    [[nodiscard]] PreferenceWrites& preferences() { return *m_preferences; }
    /// The time limit of pairing mode (made on first use).
    [[nodiscard]] PairingPeriod& pairingPeriod();

    /// Why one request or operation did not succeed (see StoreFailure).
    using RequestFailure = StoreFailure;
    using RequestResult = StoreReply;
    /// What an operation tells its caller: done, or why not (see StoreOutcome).
    using Outcome = StoreOutcome;

    // ---- device, input and output writes ------------------------------------------
    // Each adds the record's identity keys to a copy of the fields and PUTs
    // it; a refusal is the caller's failure and is shown in lastError.
    /// Adds "mtUid" and "type" (the record's type, "?" without one): pass the
    /// current record, not a bare id.
    QCoro::Task<Outcome> setDevice(MobileDevice device, JSONValue::Object fields);
    /// Adds "inputId".
    QCoro::Task<Outcome> setInput(qint64 inputId, JSONValue::Object fields);
    /// Adds "outputId".
    QCoro::Task<Outcome> setOutput(qint64 outputId, JSONValue::Object fields);
    /// Writes the values, fitted to each device's type, to the devices one
    /// after another; which devices were updated, passed over or failed,
    /// with the one-line summary.
    QCoro::Task<BulkApply::Outcome> applyToDevices(QList<qint64> mtUids, JSONValue::Object values);

    // ---- pairing and device actions -----------------------------------------------------
    /// Switches pairing mode; an accepted switch re-reads the pairing state and the waiting devices.
    QCoro::Task<Outcome> setPairing(bool on);
    /// Pairs a waiting device; true when the station accepted it. Both device lists are re-read.
    QCoro::Task<Outcome> pair(qint64 mtUid);
    /// Dismisses a waiting device (by its item, else by the collection).
    QCoro::Task<Outcome> removePairable(qint64 mtUid);
    QCoro::Task<Outcome> identify(MobileDevice device);
    QCoro::Task<Outcome> identifyBaseStation();

    // ---- the station itself -------------------------------------------------------------------
    /// Renames the station after the device-name rules (at most 32 allowed
    /// characters, blanks trimmed). A failure when the name is empty after
    /// cleaning (nothing sent) or the station refused it. A success drops the
    /// local nickname and reads the site again.
    QCoro::Task<Outcome> renameBaseStation(QString name);
    /// Writes IPv4 settings ({"method","address","netmask","gateway"}) to
    /// "DantePrimary" or "DanteSecondary", first on the collection, then,
    /// when the station does not take that (400, 404, 405, 415, 422), on the
    /// port's own path. Any other name, the Control port above all, is
    /// refused before anything is sent, as is a store that may not write.
    /// A failure when not accepted.
    QCoro::Task<Outcome> setDanteNetwork(QString name, JSONValue::Object ipv4);

    // ---- offline front ---------------------------------------------------------------------
    /// The offline station behind the tab, which changes and saves itself
    /// (name, colour, file); nullptr for a live tab. Readers read what they
    /// show of it through StationIdentity.
    [[nodiscard]] std::shared_ptr<OfflineStation> offlineStation() const;
    /// Renames the bound offline station and writes its file at once; blanks change nothing.
    void renameOffline(const QString& name);
    /// Adds a planned device to the offline station, or says why not.
    QCoro::Task<Outcome> addOfflineDevice(QString type, QString name, QString serial);
    /// Tells the views that the offline station's colour changed (offlineChanged).
    void announceChange();

    ~StationWrites() override;

private:
    std::unique_ptr<StationWritePath> m_path;
    StationRead& m_read;
    const StationState& m_connection;
    const StoreIdentity& m_identity;
    /// The store's slot of the offline station, which only this face and the connection's hold.
    const std::shared_ptr<OfflineStation>& m_offline;
    StationNotifier& m_notifier;
    // The routing operations, which call each other directly.
    std::unique_ptr<LinkRouting> m_links;
    std::unique_ptr<InEarRouting> m_inEar;
    std::unique_ptr<RFMoves> m_moves;
    std::unique_ptr<PreferenceWrites> m_preferences;
    std::unique_ptr<RFWrites> m_rf;
};
