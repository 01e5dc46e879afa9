#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/setup/SetupFile.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <memory>

class StationRead;
class StationState;
class StationWrites;

/// Writes a loaded setup onto one base station, live or offline, in fixed
/// stages: what has to go (unpaired devices, released and old audio links),
/// then RF channels and antennas, device settings and groups, and last the
/// audio links with the devices on them, outputs, inputs (stereo pairs
/// included), interface clocks and the station defaults. Every request goes
/// through the store's operations and write path, one awaited at a time; a
/// refused request gives a failed log line and the run goes on.
///
///     SetupApplier applier;
///     co_await applier.apply(file, writes, connection, {.mapping = {{3, 12}}, .devices = true, .audio =
///     true}); applier.log().last().text;   // "Done – all steps succeeded."
///
/// GUI thread only. A run outlives whoever started it: it holds the store
/// and the applier weakly, and when the store goes away it ends with a
/// failed line; when the applier goes away it stops.
class SetupApplier : public QObject
{
    Q_OBJECT
public:
    /// One result line, in the language current when it was written.
    struct LogLine
    {
        QUuid id;
        bool ok = true; ///< false for a failure, a skip or a conflict
        QString text;
    };

    /// What to apply, and what happens to the station's devices that no
    /// setup device was matched to (each in one set; keeping is the default).
    struct Options
    {
        /// Setup device "mtUid" → the matched station device's "mtUid".
        QHash<qint64, qint64> mapping;
        bool devices = false; ///< device settings and groups
        bool audio = false;   ///< audio links and routing, clocks, defaults
        bool rf = false;      ///< RF channels and antennas
        QSet<qint64> keepLinksOf;
        QSet<qint64> removeLinksOf;
        QSet<qint64> unpair;
    };

    explicit SetupApplier(QObject* parent = nullptr);
    ~SetupApplier() override;

    /// Share of the run done, 0 to 1.
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] bool running() const { return m_running; }
    /// The last run has ended (its summary is the last line).
    [[nodiscard]] bool finished() const { return m_finished; }
    /// The current run's lines, oldest first.
    [[nodiscard]] const QList<LogLine>& log() const { return m_log; }

    /// Runs every chosen stage and ends with the summary line; a new call
    /// starts over with an empty log (one run at a time: the caller waits).
    QCoro::Task<> apply(SetupFile file, StationWrites& writes, StationState& connection, Options options);

    /// The device groups of a setup an offline copy was made from, for the
    /// copy: the same import as a run's, each device matched to itself.
    static void importGroupsOfCopy(const SetupFile& file, const StationRead& store);

Q_SIGNALS:
    void progressChanged();
    void runningChanged();
    void finishedChanged();
    void logChanged();

private:
    struct Run;
    using RunPtr = std::shared_ptr<Run>;

    void note(bool ok, const QString& text);
    /// Replaces the station's device groups by the file's, with the serials
    /// of matched devices turned into the station devices' serials: nothing
    /// when the file has no groups, and the stored groups stay when none of
    /// the file's is usable. The line to write, if any.
    [[nodiscard]] static std::optional<LogLine> groupsImport(const SetupFile& file, const StationRead& store,
                                                             const QHash<qint64, qint64>& mapping);
    /// groupsImport() with its line in the log.
    void importGroups(const SetupFile& file, const StationRead& store, const QHash<qint64, qint64>& mapping);
    void setProgress(double progress);
    void setRunning(bool running);
    void setFinished(bool finished);

    // Each stage returns false when the store or the applier went away.
    static QCoro::Task<bool> preStage(RunPtr run);
    static QCoro::Task<bool> removeOldLinks(RunPtr run);
    static QCoro::Task<bool> rfStage(RunPtr run);
    static QCoro::Task<bool> deviceStage(RunPtr run);
    static QCoro::Task<bool> linkStage(RunPtr run);
    static QCoro::Task<bool> outputStage(RunPtr run);
    static void stereoPrepass(Run& run);
    static QCoro::Task<bool> inputStage(RunPtr run);
    static QCoro::Task<bool> clockStage(RunPtr run);
    static QCoro::Task<bool> runStages(RunPtr run);

    double m_progress = 0;
    bool m_running = false;
    bool m_finished = false;
    QList<LogLine> m_log;
};
