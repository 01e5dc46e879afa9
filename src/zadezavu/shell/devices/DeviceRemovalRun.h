#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtGlobal>

class StationWrites;

/// Unpairs a list of devices one after another, each request waiting for the
/// one before, a failed one not stopping the rest (the store publishes its
/// failure). cancel() lets the unpair under way finish and starts no other,
/// so nothing more loses its pairing once the user cancelled. finished() is
/// emitted exactly once: at the end of the run, or at cancel(). GUI thread.
///
///     auto* run = new DeviceRemovalRun(writes, this);
///     connect(run, &DeviceRemovalRun::finished, this, &Sheet::close);
///     run->start({4, 9, 12});
class DeviceRemovalRun : public QObject
{
    Q_OBJECT
public:
    /// writes: not owned.
    explicit DeviceRemovalRun(StationWrites* writes, QObject* parent = nullptr);

    /// Starts the run; does nothing while one runs or after it ended.
    void start(const QList<qint64>& mtUids);
    /// Ends the run after the unpair under way; ends it at once when none has started.
    void cancel();
    /// An unpair is under way (true from start() until the last one returned or the one under way after
    /// cancel()).
    [[nodiscard]] bool working() const { return m_working; }
    [[nodiscard]] bool isFinished() const { return m_finished; }

Q_SIGNALS:
    void workingChanged(bool working);
    void finished();

private:
    static QCoro::Task<> runAll(QPointer<DeviceRemovalRun> self, QPointer<StationWrites> writes,
                                QList<qint64> mtUids);
    void setWorking(bool working);
    void finish();

    QPointer<StationWrites> m_writes;
    bool m_started = false;
    bool m_cancelled = false;
    bool m_working = false;
    bool m_finished = false;
};
