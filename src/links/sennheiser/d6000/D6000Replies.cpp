// What the Digital 6000 manager does with the parts of a reply that span
// receivers (names, limits, banks, the scan, walk tests, the family's
// message and toasts), and the meter and counter bookkeeping it publishes.

#include "foundation/families/SystemFeature.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/SSCLimits.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "platform/Clock.h"

// Carries what a receiver's device object reports over to the manager and, for walk tests and
// toasts, to the shared objects concerned. Being nested, the class can reach the manager's private
// tables; it holds the manager by reference and must not outlive it. The manager methods below it
// work the other way, finding the device by receiver id to ask for or change its meter rate and to
// poll it. They tolerate an id that has no device.
class D6000Manager::DeviceEvents final : public D6KDeviceHost
{
public:
    explicit DeviceEvents(D6000Manager& manager)
        : m_manager(manager)
    {
    }

    void nameReported(const QString& receiverId, const QString& name) override
    {
        m_manager.remember(receiverId, name);
    }
    void limitsReported(const QString& receiverId, const JSONValue& answer) override
    {
        // Indexing creates an empty entry for a receiver without limits, and the answer is read
        // into the stored entry in place.
        SSC::readLimits(answer, m_manager.m_limits[receiverId]);
        Q_EMIT m_manager.limitsChanged();
    }
    void banksReported(const QString& receiverId, int channel, const JSONValue& banks) override
    {
        // The key joins receiver id and channel node, so the banks of channel 2 of receiver "A"
        // are kept under "A/rx2".
        D6KCodec::readBanks(
            banks, m_manager.m_bankTables[receiverId + QStringLiteral("/rx") + QString::number(channel)]);
        Q_EMIT m_manager.bankTablesChanged();
    }
    void syncEnded(const QString& text) override
    {
        if (SystemFeature(SystemFeature::d6kSyncToast).isOn())
            ToastCenter::shared().show(text);
    }
    void scanReported(const QString& receiverId, int channel, const JSONValue& scan) override
    {
        m_manager.handleScanReply(scan, channel, receiverId);
    }
    void walkTestReported(const QString& receiverId, int channel, const JSONValue& walkTest) override
    {
        if (D6KWalkTest::exists())
            D6KWalkTest::shared().handleReply(walkTest, receiverId, channel);
    }
    bool errorClaimed(const QString& receiverId, const SSCError& error) override
    {
        // The scan is asked first, and an error it claims never reaches the walk test. A false
        // from both tells the caller that nobody took the error.
        return m_manager.scanErrorHandled(error.path, error.code, error.description, receiverId) ||
               D6KWalkTest::shared().errorHandled(error.path, error.code, error.description, receiverId);
    }
    void writeRefused(const QString& receiverId, const QString& text) override
    {
        Q_UNUSED(receiverId);
        m_manager.setLastMessage(text);
    }
    void metersRead(const D6KReceiver& receiver, qsizetype rows) override
    {
        if (!D6KWalkTest::exists())
            return;
        // Bounded by both counts, since they may differ: four meter rows for a receiver with two
        // channels give two records.
        for (qsizetype row = 0; row < rows && row < receiver.channels.size(); ++row)
            D6KWalkTest::shared().record(receiver.channels.at(row));
    }
    void meterFallbackChanged(const QString& receiverId, bool on) override
    {
        m_manager.setMeterFallback(receiverId, on);
    }
    void counterChanged(const QString& receiverId, bool ownWrite) override
    {
        // Any counter change means the values may be out of date, so it leads to a new poll; only
        // one not caused by an own write also brings the notice.
        m_manager.repoll(receiverId);
        if (!ownWrite)
            m_manager.noteForeignChange(receiverId);
    }

private:
    D6000Manager& m_manager;
};

// Hands out only the interface, as DeviceEvents is defined in this source file and cannot be
// created elsewhere.
std::unique_ptr<D6KDeviceHost> D6000Manager::makeDeviceEvents(D6000Manager& manager)
{
    return std::make_unique<DeviceEvents>(manager);
}

// A receiver without a device gets the default interval, so callers need not handle that case.
qint64 D6000Manager::meterInterval(const QString& receiverId) const
{
    const D6KDevice* metered = deviceOf(receiverId);
    return metered ? metered->meterInterval() : D6KDevice::kDefaultMeterIntervalMs;
}

bool D6000Manager::meterConfirmed(const QString& receiverId) const
{
    const D6KDevice* metered = deviceOf(receiverId);
    return metered && metered->meterConfirmed();
}

void D6000Manager::slowDownMeter(const QString& id, std::optional<qint64> atLeast)
{
    if (D6KDevice* metered = deviceOf(id))
        metered->slowDownMeter(atLeast);
}

// Emits only on a real change, so repeated reports of the same state cause no updates.
void D6000Manager::setMeterFallback(const QString& id, bool on)
{
    const bool changed = on ? !m_meterFallbackIds.contains(id) : m_meterFallbackIds.contains(id);
    if (!changed)
        return;
    if (on)
        m_meterFallbackIds.insert(id);
    else
        m_meterFallbackIds.remove(id);
    Q_EMIT meterFallbackIdsChanged();
}

void D6000Manager::repoll(const QString& id)
{
    // The delayed call keeps the id, not a pointer, because the device may be gone or unlinked by
    // the time it runs. With this as context, the timer is meant to end with the manager.
    Clock::shared().singleShot(kRepollDelayMs, this, [this, id] {
        if (D6KDevice* polled = deviceOf(id); polled && polled->linked())
            polled->poll(Clock::shared().now());
    });
}

void D6000Manager::noteForeignChange(const QString& id)
{
    const QDateTime now = Clock::shared().now();
    // Limits the toast per receiver. A suppressed change returns before the time is stored, so the
    // pause counts from the last notice shown and steady changes cannot postpone the next one
    // forever.
    if (D6KInternal::ageMs(D6KInternal::entry(m_lastForeignNotice, id), now) < kForeignNoticeMs)
        return;
    m_lastForeignNotice.insert(id, now);
    const D6KDevice* changed = deviceOf(id);
    const QString name = changed ? changed->record().name : knownName(id);
    ToastCenter::shared().show(
        L("Seadet muudeti teisest arvutist: ", "Device changed from another computer: ") + name);
}
