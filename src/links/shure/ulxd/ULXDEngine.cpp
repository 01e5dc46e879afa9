// The ULX-D manager's engine: the receivers as the Shure line engine drives
// them (what a ready line, a poll and a meter setting ask, what a ready or
// dropped line changes), the stale meters, the one command path, and the
// replies read into the records with the command log.

#include "links/shure/ulxd/ULXDManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/ShureCommandLog.h"
#include "links/shure/common/ShureReceiverRecords.h"
#include "links/shure/ulxd/ULXParse.h"
#include "links/shure/ulxd/ULXReceiver.h"
#include "platform/Clock.h"

void ULXDManager::viewersChanged(int previous, int now)
{
    FamilyManagerBase::viewersChanged(previous, now);
    // The count only switches the meter streams; the first and the last
    // viewer (also a removal while none was counted) take effect at once.
    if (previous == 0 || now == 0)
        tick();
}

void ULXDManager::tick()
{
    if (!familyActive())
        return;
    const QDateTime now = Clock::shared().now();
    m_engine.tick(now, viewers() > 0);
    bool stale = false;
    for (const std::shared_ptr<ULXReceiver>& rx : std::as_const(m_units)) {
        for (ULXChannel& channel : rx->record().channels) {
            if (channel.meterAt && channel.meterAt->msecsTo(now) > kMeterStaleMs)
                stale = channel.clearMeters() || stale;
        }
    }
    if (stale)
        scheduleFlush();
}

bool ULXDManager::send(Kind kind, const QString& host, const QString& line)
{
    return m_engine.send(kind, host, line);
}

std::optional<QString> ULXDManager::writeBlockReason()
{
    return ShureLineEngine::writeBlockReason(OtherSystems::shared(), OtherSystemKind::ulxd);
}

void ULXDManager::setTransportFactory(ShureLineEngine::TransportFactory factory)
{
    m_engine.setTransportFactory(std::move(factory));
}

void ULXDManager::setPort(quint16 port)
{
    m_engine.setPort(port);
}

// ---- the line engine's view ----------------------------------------------------------------

QList<ShureLineUnit*> ULXDManager::lineUnits()
{
    QList<ShureLineUnit*> out;
    out.reserve(hosts().size());
    for (const QString& host : hosts()) {
        if (ULXReceiver* rx = findUnit(host))
            out.append(rx);
    }
    return out;
}

ShureLineUnit* ULXDManager::lineUnit(const QString& host)
{
    return findUnit(host);
}

QStringList ULXDManager::readyRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    QStringList requests{PSMCommand::get(0, QStringLiteral("ALL"))};
    for (const QString& key : deviceKeys())
        requests.append(PSMCommand::get(key));
    for (const QString& key : txKeys())
        requests.append(PSMCommand::get(0, key));
    return requests;
}

QStringList ULXDManager::pollRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    return {PSMCommand::get(QStringLiteral("MODEL"))};
}

QStringList ULXDManager::meterRequests(const ShureLineUnit& unit, int rateMs) const
{
    QStringList requests;
    for (const ULXChannel& channel : static_cast<const ULXReceiver&>(unit).record().channels)
        requests.append(
            PSMCommand::set(channel.index, QStringLiteral("METER_RATE"), QString::asprintf("%05d", rateMs)));
    return requests;
}

void ULXDManager::lineReady(ShureLineUnit& unit)
{
    auto& rx = static_cast<ULXReceiver&>(unit);
    addLog(rx.host(), QStringLiteral("•"), ShureLineEngine::connectedText());
    rx.record().connected = true;
    rx.record().error.reset();
    scheduleFlush();
}

void ULXDManager::lineMessage(ShureLineUnit& unit, const QString& text)
{
    auto& rx = static_cast<ULXReceiver&>(unit);
    handle({text}, rx.host(), rx.link() ? rx.link()->generation() : 0);
}

void ULXDManager::lineDropped(ShureLineUnit& unit, DeviceLink::DropReason reason, const QString& text)
{
    auto& rx = static_cast<ULXReceiver&>(unit);
    const ShureLineEngine::Drop drop = ShureLineEngine::describeDrop(reason, text);
    if (drop.logText)
        addLog(rx.host(), QStringLiteral("•"), *drop.logText);
    ShureReceiverRecords::markDown(rx.record(), drop.message);
    scheduleFlush();
}

void ULXDManager::writeRefused(const QString& text, bool toast)
{
    setLastMessage(text);
    if (toast)
        ToastCenter::shared().show(text);
}

QString ULXDManager::notConnectedText(const QString& host) const
{
    return L("Vastuvõtja ", "Receiver ") + host + L(" pole ühendatud", " is not connected");
}

// ---- replies and the log -------------------------------------------------------------------

void ULXDManager::handle(const QStringList& lines, const QString& host, quint64 gen)
{
    ULXReceiver* rx = findUnit(host);
    const DeviceLink* link = rx ? rx->link() : nullptr;
    // Only the line now connecting or ready speaks for the receiver.
    if (!link || link->generation() != gen ||
        (link->state() != DeviceLink::State::connecting && link->state() != DeviceLink::State::ready))
        return;
    const QDateTime now = Clock::shared().now();
    const ULXBatch batch = ULXParse::read(lines, rx->record(), now);
    for (const QString& text : batch.logged)
        addLog(host, QStringLiteral("←"), text);
    if (batch.refused)
        setLastMessage(L("Vastuvõtja keeldus käsust (REP ERR)", "The receiver rejected a command (REP ERR)"));
    if (batch.keyRenewed)
        ToastCenter::shared().show(L("Uus krüpteerimisvõti on loodud – sünkroniseeri saatjad IR-ga",
                                     "A new encryption key was created – IR sync the transmitters"));
    for (const QString& channelId : batch.frequencyReports)
        rx->noteFrequencyReport(channelId, now);
    bool save = false;
    if (batch.model && m_models.value(host) != *batch.model) {
        m_models.insert(host, *batch.model);
        save = true;
    }
    if (batch.deviceName && m_names.value(host) != *batch.deviceName) {
        m_names.insert(host, *batch.deviceName);
        save = true;
    }
    if (save)
        storeNamesAndModels();
    scheduleFlush();
}

void ULXDManager::addLog(const QString& host, const QString& arrow, const QString& text)
{
    ShureCommandLog::append(m_log, host, arrow, text, kLogLimit);
    m_logDirty = true;
    scheduleFlush();
}
