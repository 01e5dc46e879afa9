// The PSM 1000 manager's engine: the transmitters as the Shure line engine
// drives them (what a poll and a meter setting ask, what a ready or dropped
// line changes, what a message reports), the stale meters, and the one
// command path every GET and SET of the family goes through.

#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/psm1000/PSM1000Codec.h"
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

// Hands the engine the time and whether anyone is watching, then blanks meters that have had no
// new value for longer than kMeterStaleMs, so that a frozen level is not taken for a live one.
void PSM1000Manager::tick()
{
    if (!familyActive())
        return;
    const QDateTime now = Clock::shared().now();
    m_engine.tick(now, viewers() > 0);

    bool stale = false;
    for (const QString& host : hosts()) {
        PSMTransmitter* tx = transmitter(host);
        if (!tx)
            continue;
        for (PSMChannel& channel : tx->record().channels) {
            // A value exactly kMeterStaleMs old still counts as fresh. A channel with neither
            // meter set is passed over, as otherwise an old meterAt would ask for a publish on
            // every tick.
            if (!channel.meterAt || channel.meterAt->msecsTo(now) <= kMeterStaleMs ||
                (!channel.meterL && !channel.meterR))
                continue;
            PSMTransmitter::blankMeters(channel);
            stale = true;
        }
    }
    if (stale)
        m_engine.requestPublish();
}

void PSM1000Manager::poll(const QString& host)
{
    if (PSMTransmitter* tx = transmitter(host))
        m_engine.poll(*tx, Clock::shared().now());
}

// ---- reports -------------------------------------------------------------------------------

void PSM1000Manager::lineMessage(ShureLineUnit& unit, const QString& text)
{
    // The cast holds because lineUnits() and lineUnit() give the engine PSMTransmitter objects
    // only.
    auto& tx = static_cast<PSMTransmitter&>(unit);
    const QString& host = tx.host();
    const QDateTime now = Clock::shared().now();
    PSMDevice& record = tx.record();
    // What the silence check and the coordination freshness read.
    record.lastSeen = now;
    // The codec writes straight into the record; the report says what happened. A value that
    // holdsBack() keeps is missing from the record but still in the report, so the steps below
    // must not take a report for a stored value.
    const PSMReport report = PSM1000Codec::read(
        text, record, now, [&tx](std::optional<int> channel, const QString& key, const QString& value) {
            return tx.holdsBack(channel, key, value);
        });
    // Meter values stay out of the log, where their stream would bury everything else; a message
    // that did not parse goes in regardless.
    if (!report.parsed || report.logged)
        m_diagnostics.append(host, QStringLiteral("←"), QLatin1Char('<') + text + QLatin1Char('>'));
    if (report.nameChanged)
        rememberName(host, record.deviceName);
    // Null for device-wide values and for a channel number the transmitter does not have.
    if (PSMChannel* channel = report.channel ? tx.channel(*report.channel) : nullptr) {
        // Set only when a known frequency moved, so the first report after start marks nothing. A
        // move from 518125 to 520000 that this program did not cause is kept on the channel with
        // both values and the time, and logged; one it did cause clears an older mark.
        if (report.frequencyBefore && channel->frequencyKHz) {
            if (tx.ownFrequencyChange(channel->id, now)) {
                channel->freqChange.reset();
            } else {
                channel->freqChange = PSMFreqChange{*report.frequencyBefore, *channel->frequencyKHz, now};
                m_diagnostics.append(host, QStringLiteral("!"),
                                     QStringLiteral("CH") + QString::number(channel->index) +
                                         QLatin1Char(' ') + channel->freqChange->text());
            }
        }
        if (report.key == QLatin1String("METER_RATE"))
            checkMeterRate(tx, report.meterRateMs, now);
        if (report.meter)
            m_meters.take(*channel, *report.meter, now);
        // Noted for every FREQUENCY report, an unchanged value included.
        if (report.frequency)
            tx.noteFrequencyReport(channel->id, now);
    }
    m_engine.requestPublish();
}

// The engine judges the rate and this only words the outcome in the log; an expected rate leaves
// no line. Both texts read *rate, so those two outcomes require a rate to be present.
void PSM1000Manager::checkMeterRate(PSMTransmitter& tx, std::optional<int> rate, const QDateTime& now)
{
    switch (m_engine.meterRateReported(tx, rate, now)) {
    case ShureLineEngine::MeterRate::expected: return;
    case ShureLineEngine::MeterRate::adopted:
        m_diagnostics.append(tx.host(), QStringLiteral("•"),
                             L(QStringLiteral("Saatja kasutab METER_RATE %1 ms (soovitud 50)"),
                               QStringLiteral("Transmitter uses METER_RATE %1 ms (requested 50)"))
                                 .arg(*rate));
        return;
    case ShureLineEngine::MeterRate::elsewhere:
        m_diagnostics.append(tx.host(), QStringLiteral("!"),
                             L(QStringLiteral("METER_RATE on %1 ms (muudeti mujal?)"),
                               QStringLiteral("METER_RATE is %1 ms (changed elsewhere?)"))
                                 .arg(*rate));
        return;
    }
}

// ---- the line engine's view ----------------------------------------------------------------

QList<ShureLineUnit*> PSM1000Manager::lineUnits()
{
    QList<ShureLineUnit*> out;
    out.reserve(hosts().size());
    for (const QString& host : hosts()) {
        // A host without a transmitter object is left out, so the engine never meets a null entry.
        // The pointers are borrowed for the call; the manager keeps the objects.
        if (PSMTransmitter* tx = transmitter(host))
            out.append(tx);
    }
    return out;
}

ShureLineUnit* PSM1000Manager::lineUnit(const QString& host)
{
    return transmitter(host);
}

// The name is asked for when a line becomes ready and is not part of the poll; later changes
// arrive as reports through lineMessage().
QStringList PSM1000Manager::readyRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    return {PSMCommand::get(QStringLiteral("DEVICE_NAME"))};
}

// One GET for every pair of channel and key: two channels with ten keys would make 20 requests.
// The answers come back singly through lineMessage().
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

// The rate is a setting of each channel, so one SET per channel is needed. What the transmitter
// makes of it is seen when its METER_RATE report reaches checkMeterRate().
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
    m_diagnostics.append(tx.host(), QStringLiteral("•"), ShureLineEngine::connectedText());
    tx.record().connected = true;
    // The error of the last drop stays on the record until a line is ready again.
    tx.record().error.reset();
    m_engine.requestPublish();
}

void PSM1000Manager::lineDropped(ShureLineUnit& unit, DeviceLink::DropReason reason, const QString& text)
{
    auto& tx = static_cast<PSMTransmitter&>(unit);
    // The message always ends up on the record as its error, while the log gets a line only when
    // the drop carries a text for it.
    const ShureLineEngine::Drop drop = ShureLineEngine::describeDrop(reason, text);
    const QString& message = drop.message;
    if (drop.logText)
        m_diagnostics.append(tx.host(), QStringLiteral("•"), *drop.logText);
    // A write the transmitter did not answer before the line went is over.
    tx.forgetWrites();
    PSMDevice& record = tx.record();
    record.connected = false;
    record.error = message;
    // Blanked here because tick() would let the last levels stand until they grew stale.
    // Frequency, name and the other channel values remain as last reported.
    for (PSMChannel& channel : record.channels)
        PSMTransmitter::blankMeters(channel);
    m_engine.requestPublish();
}

void PSM1000Manager::lineLog(const QString& host, const QString& dir, const QString& text)
{
    m_diagnostics.append(host, dir, text);
}

// The text always becomes the last message; the toast is extra, for callers that ask for it.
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
