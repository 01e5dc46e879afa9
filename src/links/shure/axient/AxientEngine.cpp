// The Axient manager's engine: the receivers as the Shure line engine
// drives them (what a ready line, a poll and a meter setting ask, what a
// ready or dropped line changes), the stale meters, the one command path,
// and the replies read into the records with the command log.

#include "links/shure/axient/AxientManager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AXParse.h"
#include "links/shure/axient/AXReceiver.h"
#include "links/shure/common/PSMCommand.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QLocale>

void AxientManager::viewersChanged(int previous, int now)
{
    FamilyManagerBase::viewersChanged(previous, now);
    // The count only switches the meter streams; the first and the last
    // viewer (also a removal while none was counted) take effect at once.
    if (previous == 0 || now == 0)
        tick();
}

void AxientManager::tick()
{
    if (!familyActive())
        return;
    const QDateTime now = Clock::shared().now();
    m_engine.tick(now, viewers() > 0);

    bool stale = false;
    for (const QString& host : hosts()) {
        AXReceiver* rx = findUnit(host);
        if (!rx)
            continue;
        for (AXChannel& channel : rx->record().channels) {
            if (channel.meterAt && channel.meterAt->msecsTo(now) > kMeterStaleMs)
                stale = channel.clearMeters() || stale;
        }
    }
    if (stale)
        scheduleFlush();
}

bool AxientManager::send(Kind kind, const QString& host, const QString& line)
{
    return m_engine.send(kind, host, line);
}

void AxientManager::setTransportFactory(ShureLineEngine::TransportFactory factory)
{
    m_engine.setTransportFactory(std::move(factory));
}

void AxientManager::setPort(quint16 port)
{
    m_engine.setPort(port);
}

// ---- the line engine's view ----------------------------------------------------------------

QList<ShureLineUnit*> AxientManager::lineUnits()
{
    QList<ShureLineUnit*> out;
    out.reserve(hosts().size());
    for (const QString& host : hosts()) {
        if (AXReceiver* rx = findUnit(host))
            out.append(rx);
    }
    return out;
}

ShureLineUnit* AxientManager::lineUnit(const QString& host)
{
    return findUnit(host);
}

QStringList AxientManager::readyRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    return {PSMCommand::get(0, QStringLiteral("ALL"))};
}

QStringList AxientManager::pollRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    return {PSMCommand::get(QStringLiteral("MODEL"))};
}

QStringList AxientManager::meterRequests(const ShureLineUnit& unit, int rateMs) const
{
    QStringList requests;
    for (const AXChannel& channel : static_cast<const AXReceiver&>(unit).record().channels)
        requests.append(
            PSMCommand::set(channel.index, QStringLiteral("METER_RATE"), QString::asprintf("%05d", rateMs)));
    return requests;
}

void AxientManager::lineReady(ShureLineUnit& unit)
{
    auto& rx = static_cast<AXReceiver&>(unit);
    addLog(rx.host(), QStringLiteral("•"), ShureLineEngine::connectedText());
    rx.record().connected = true;
    rx.record().error.reset();
    scheduleFlush();
}

void AxientManager::lineMessage(ShureLineUnit& unit, const QString& text)
{
    auto& rx = static_cast<AXReceiver&>(unit);
    handle({text}, rx.host(), rx.link() ? rx.link()->generation() : 0);
}

void AxientManager::lineDropped(ShureLineUnit& unit, DeviceLink::DropReason reason, const QString& text)
{
    auto& rx = static_cast<AXReceiver&>(unit);
    const ShureLineEngine::Drop drop = ShureLineEngine::describeDrop(reason, text);
    if (drop.logText)
        addLog(rx.host(), QStringLiteral("•"), *drop.logText);
    AXDevice& record = rx.record();
    record.connected = false;
    record.error = drop.message;
    for (AXChannel& channel : record.channels)
        channel.clearMeters();
    scheduleFlush();
}

void AxientManager::writeRefused(const QString& text, bool toast)
{
    setLastMessage(text);
    if (toast)
        ToastCenter::shared().show(text);
}

QString AxientManager::notConnectedText(const QString& host) const
{
    return L("Vastuvõtja ", "Receiver ") + host + L(" pole ühendatud", " is not connected");
}

// ---- replies and the log -------------------------------------------------------------------

void AxientManager::handle(const QStringList& lines, const QString& host, quint64 gen)
{
    AXReceiver* rx = findUnit(host);
    const DeviceLink* link = rx ? rx->link() : nullptr;
    // Only the line now connecting or ready speaks for the receiver.
    if (!link || link->generation() != gen ||
        (link->state() != DeviceLink::State::connecting && link->state() != DeviceLink::State::ready))
        return;
    const QDateTime now = Clock::shared().now();
    const AXBatch batch = AXParse::read(lines, rx->record(), now);
    for (const QString& text : batch.logged)
        addLog(host, QStringLiteral("←"), text);
    if (batch.refused)
        setLastMessage(L("Vastuvõtja keeldus käsust (REP ERR)", "The receiver rejected a command (REP ERR)"));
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

void AxientManager::addLog(const QString& host, const QString& arrow, const QString& text)
{
    const QString time =
        QLocale(QLocale::C).toString(Clock::shared().now().toLocalTime(), QStringLiteral("HH:mm:ss"));
    m_log.append(time + u' ' + host + u' ' + arrow + u' ' + text);
    if (m_log.size() > kLogLimit)
        m_log.remove(0, m_log.size() - kLogLimit);
    m_logDirty = true;
    scheduleFlush();
}
