#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/APIResponse.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <utility>

class MirrorIntake;
class StationConnection;
class StationMirror;
class StationNotifier;
class StationUsage;
class StoreNotices;
class UsageMark;
class WriteGate;

/// The single write path of a base-station tab: every request to its
/// station but the connect probe, the mirror's reads, the event stream and
/// the usage mark's own requests. It holds the view-only lock and other
/// users' usage marks, claims the application's own mark, logs the request
/// (newest WriteGate::kLogLimit, secrets masked) and hands a failure to its
/// caller, or through send() and write() also to lastError. An in-process
/// station's changes go through the tab's intake.
///
/// What the operations see of the tab (StationAccess): this path and the
/// mirror, nothing else. Owned by the tab's write face and gone with it,
/// first of the tab's parts. GUI thread.
class StationWritePath : public QObject, public StationAccess
{
    Q_OBJECT
public:
    StationWritePath(StationConnection& connection, WriteGate& gate, StationUsage& usage, UsageMark& mark,
                     StationNotifier& notifier, StoreNotices& notices, MirrorIntake& intake,
                     const StationMirror& mirror);
    ~StationWritePath() override;

    /// The request, reporting to its caller alone: a 2xx answer, or the
    /// failure of exactly this request. Leaves lastError alone, so that of
    /// two requests under way at once neither sees the other's failure.
    QCoro::Task<StoreReply> request(QString method, QString path,
                                    std::optional<JSONValue> body = std::nullopt);
    /// request() for callers that show failures in lastError: the station's
    /// answer whatever its status, or nothing when the request was refused
    /// before sending or not answered; a failure's text becomes lastError.
    QCoro::Task<std::optional<APIResponse>> send(QString method, QString path,
                                                 std::optional<JSONValue> body = std::nullopt);
    /// Adds an entry at the front of the request log (path and note masked).
    void addLogEntry(const QString& method, const QString& path, std::optional<int> status,
                     const QString& note);

    // ---- StationAccess -----------------------------------------------------------------------
    QCoro::Task<StoreReply> write(QString method, QString path,
                                  std::optional<JSONValue> body = std::nullopt) override;
    QCoro::Task<> refresh(QString path) override;
    void ingest(const QString& path, const JSONValue& value) override;
    [[nodiscard]] std::optional<JSONValue> resource(const QString& path) const override;
    [[nodiscard]] QList<std::pair<qint64, JSONValue>> items(const QString& collectionPath) const override;
    [[nodiscard]] bool liveUpdates() const override;
    void setLastError(const std::optional<QString>& text) override;
    [[nodiscard]] StoreAlive lifetime() override { return StoreAlive(this); }

private:
    StationConnection& m_connection;
    WriteGate& m_gate;
    StationUsage& m_usage;
    UsageMark& m_mark;
    StationNotifier& m_notifier;
    StoreNotices& m_notices;
    MirrorIntake& m_intake;
    const StationMirror& m_mirror;
};
