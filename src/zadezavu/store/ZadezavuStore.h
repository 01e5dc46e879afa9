#pragma once

#include <QObject>
#include <memory>

class MirrorIntake;
class OfflineStation;
class StationConnection;
class StationMirror;
class StationNotifier;
class StationRead;
class StationState;
class StationUsage;
class StationWrites;
class StoreMeters;
class StoreNotices;
class WriteGate;
struct StoreIdentity;
struct StorePreferences;

/// One base-station tab: the live mirror of a Zadezavu base station and its
/// single write path. It makes the faces callers use, each in a header of
/// its own and owning the part it shows: StationRead (the mirror's records
/// and the change signals), StationWrites (the write path,
/// StationWritePath, and the operations), StationUsage (the view-only lock
/// and the usage mark's rules, UsageMark) and StationState (the connection,
/// StationConnection: transport, the mirror's reads and the loops); and the
/// parts they share: the mirror (StationMirror) and its one intake
/// (MirrorIntake), the write gate (WriteGate), the notifier that tells the
/// changes on the read face (StationNotifier) and what is kept beside the
/// mirror in small objects the read face's free functions read
/// (StoreIdentity, StoreNotices, StorePreferences, StoreMeters). Then it
/// wires their signals and holds them; no face or part is its QObject
/// child or leads back to it, so that nothing a holder of a face reaches
/// climbs to the others. Only what creates and wires a tab includes this
/// header; everything else includes the faces it uses.
///
/// The mirror maps REST paths to their JSON. A single resource lies under
/// its own path; each item of the seven mirrored collections under the
/// collection path, "/" and its id ("/api/audio/links/12"); a collection
/// path itself is never a key once its array arrived. Every value reaches
/// the mirror through the intake: re-reads, stream events and in-process
/// answers alike.
///
/// A connected store runs three loops (event stream, watchdog, sampling);
/// they belong to its connection, hold it weakly and stop at disconnect().
/// A closing tab disconnects first; destroying the store also stops them
/// and sends nothing.
///
/// Thread: the GUI thread only. Coroutines re-check their face or part
/// after every suspension, so a store may be destroyed while one of them
/// waits.
class ZadezavuStore final : public QObject
{
    Q_OBJECT
public:
    explicit ZadezavuStore(QObject* parent = nullptr);
    ~ZadezavuStore() override;

    // ---- the faces, each handed to what uses it -------------------------------------------
    [[nodiscard]] StationRead& read() { return *m_read; }
    [[nodiscard]] const StationRead& read() const { return *m_read; }
    [[nodiscard]] StationWrites& writes() { return *m_writes; }
    [[nodiscard]] StationUsage& usage() { return *m_usage; }
    [[nodiscard]] const StationUsage& usage() const { return *m_usage; }
    [[nodiscard]] StationState& connection() { return *m_state; }
    [[nodiscard]] const StationState& connection() const { return *m_state; }

private:
    /// Tells the parts' own changes on the read face.
    void wireSignals(const StationConnection& connection);

    // In the order they are made, each over those before it (the
    // connection's hooks and the notifier reach later ones only once made).
    std::unique_ptr<StationMirror> m_mirror;
    /// The offline station the tab stands for, none for a live tab: the
    /// connection's face puts it in front and the write face changes it;
    /// the identity only shows it.
    std::shared_ptr<OfflineStation> m_offline;
    std::unique_ptr<StoreIdentity> m_identity;
    std::unique_ptr<StorePreferences> m_preferences;
    std::unique_ptr<StoreMeters> m_meters;
    std::unique_ptr<WriteGate> m_gate;
    std::unique_ptr<StoreNotices> m_notices;
    std::unique_ptr<StationRead> m_read;
    std::unique_ptr<StationNotifier> m_notifier;
    std::unique_ptr<StationUsage> m_usage;
    std::unique_ptr<MirrorIntake> m_intake;
    std::unique_ptr<StationState> m_state;
    std::unique_ptr<StationWrites> m_writes;
};
