// The PSM 1000 manager's engine: the transmitters as the Shure line engine
// drives them (what a poll and a meter setting ask, what a ready or dropped
// line changes), the stale meters, and the one command path every GET and
// SET of the family goes through.

#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "links/shure/psm1000/PSMTransmitter.h"
#include "platform/Clock.h"

void PSM1000Manager::viewersChanged(int previous, int now)
{
    FamilyManagerBase::viewersChanged(previous, now);
    // The count only switches the meter streams; the first and the last
    // viewer (also a removal while none was counted) take effect at once.
    if (previous == 0 || now == 0)
        tick();
}

void PSM1000Manager::tick()
{
    if (!familyActive())
        return;
    const QDateTime now = Clock::shared().now();
    m_engine.tick(now, viewers() > 0);

    bool stale = false;
    for (const QString& host : hosts()) {
        PSMTransmitter* tx = findUnit(host);
        if (!tx)
            continue;
        for (PSMChannel& channel : tx->record().channels) {
            if (!channel.meterAt || channel.meterAt->msecsTo(now) <= kMeterStaleMs ||
                (!channel.meterL && !channel.meterR))
                continue;
            PSMTransmitter::blankMeters(channel);
            stale = true;
        }
    }
    if (stale)
        scheduleFlush();
}

void PSM1000Manager::setPort(quint16 port)
{
    m_engine.setPort(port);
}

void PSM1000Manager::setTransportFactory(ShureLineEngine::TransportFactory factory)
{
    m_engine.setTransportFactory(std::move(factory));
}

void PSM1000Manager::poll(const QString& host)
{
    if (PSMTransmitter* tx = findUnit(host))
        m_engine.poll(*tx, Clock::shared().now());
}

bool PSM1000Manager::send(PSMCommandKind kind, const QString& host, const QString& text)
{
    return m_engine.send(kind, host, text);
}

// ---- the line engine's view ----------------------------------------------------------------

QList<ShureLineUnit*> PSM1000Manager::lineUnits()
{
    QList<ShureLineUnit*> out;
    out.reserve(hosts().size());
    for (const QString& host : hosts()) {
        if (PSMTransmitter* tx = findUnit(host))
            out.append(tx);
    }
    return out;
}

ShureLineUnit* PSM1000Manager::lineUnit(const QString& host)
{
    return findUnit(host);
}

QStringList PSM1000Manager::readyRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    return {PSMCommand::get(QStringLiteral("DEVICE_NAME"))};
}

QStringList PSM1000Manager::pollRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    QStringList requests;
    for (int channel : PSMProtocol::channelNumbers()) {
        for (const QString& key : PSMProtocol::channelKeys())
            requests.append(PSMCommand::get(channel, key));
    }
    return requests;
}

QStringList PSM1000Manager::meterRequests(const ShureLineUnit& unit, int rateMs) const
{
    Q_UNUSED(unit);
    QStringList requests;
    for (int channel : PSMProtocol::channelNumbers())
        requests.append(PSMCommand::set(channel, QStringLiteral("METER_RATE"), QString::number(rateMs)));
    return requests;
}

void PSM1000Manager::lineReady(ShureLineUnit& unit)
{
    auto& tx = static_cast<PSMTransmitter&>(unit);
    addLog(tx.host(), QStringLiteral("•"), ShureLineEngine::connectedText());
    tx.record().connected = true;
    tx.record().error.reset();
    scheduleFlush();
}

void PSM1000Manager::lineDropped(ShureLineUnit& unit, DeviceLink::DropReason reason, const QString& text)
{
    auto& tx = static_cast<PSMTransmitter&>(unit);
    const ShureLineEngine::Drop drop = ShureLineEngine::describeDrop(reason, text);
    const QString& message = drop.message;
    if (drop.logText)
        addLog(tx.host(), QStringLiteral("•"), *drop.logText);
    // A write the transmitter did not answer before the line went is over.
    tx.forgetWrites();
    PSMDevice& record = tx.record();
    record.connected = false;
    record.error = message;
    for (PSMChannel& channel : record.channels)
        PSMTransmitter::blankMeters(channel);
    scheduleFlush();
}

void PSM1000Manager::writeRefused(const QString& text, bool toast)
{
    setLastMessage(text);
    if (toast)
        ToastCenter::shared().show(text);
}

QString PSM1000Manager::notConnectedText(const QString& host) const
{
    return L("Saatja ", "Transmitter ") + host + L(" pole ühendatud", " is not connected");
}
