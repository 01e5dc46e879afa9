#include "zadezavu/shell/devices/DeviceRemovalRun.h"

#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

DeviceRemovalRun::DeviceRemovalRun(StationWrites* writes, QObject* parent)
    : QObject(parent)
    , m_writes(writes)
{
}

void DeviceRemovalRun::start(const QList<qint64>& mtUids)
{
    if (m_started || m_finished)
        return;
    m_started = true;
    setWorking(true);
    runAll(this, m_writes, mtUids);
}

void DeviceRemovalRun::cancel()
{
    if (m_finished)
        return;
    m_cancelled = true;
    finish();
}

QCoro::Task<> DeviceRemovalRun::runAll(QPointer<DeviceRemovalRun> self, QPointer<StationWrites> writes,
                                       QList<qint64> mtUids)
{
    for (const qint64 mtUid : mtUids) {
        if (!self || self->m_cancelled || !writes)
            break;
        co_await writes->links().unpair(mtUid); // a failure is the store's to publish
    }
    if (!self)
        co_return;
    self->setWorking(false);
    self->finish();
}

void DeviceRemovalRun::setWorking(bool working)
{
    if (m_working == working)
        return;
    m_working = working;
    Q_EMIT workingChanged(working);
}

void DeviceRemovalRun::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished();
}
