#include "links/shure/psm1000/PSM1000Codec.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/common/PSMParse.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

/// A meter value: blanks trimmed, every "+" removed, then a finite decimal
/// number (sign, fraction and exponent allowed).
std::optional<double> psmMeterNumber(const QString& value)
{
    QString text = TextBlanks::blanksTrimmed(value);
    text.remove(u'+');
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

/// The digits of a FREQUENCY value as kHz; none when there are none, when
/// they give 0 or more than an int holds.
std::optional<int> psmFrequencyDigits(const QString& value)
{
    qint64 kHz = 0;
    bool any = false;
    for (const QChar c : value) {
        if (c < u'0' || c > u'9')
            continue;
        any = true;
        kHz = kHz * 10 + (c.unicode() - u'0');
        if (kHz > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    if (!any || kHz <= 0)
        return std::nullopt;
    return int(kHz);
}

bool psmIsMeterKey(const QString& key)
{
    return key == PSM1000Codec::meterKeyL() || key == PSM1000Codec::meterKeyR();
}

} // namespace

namespace PSM1000Codec {

const QString& meterKeyL()
{
    static const QString key = QStringLiteral("AUDIO_IN_LVL_L");
    return key;
}

const QString& meterKeyR()
{
    static const QString key = QStringLiteral("AUDIO_IN_LVL_R");
    return key;
}

void apply(const QString& key, const QString& value, PSMChannel& channel, const QDateTime& now)
{
    const QString v = TextBlanks::blanksTrimmed(value);
    if (key == QLatin1String("CHAN_NAME")) {
        channel.name = v;
    } else if (key == QLatin1String("FREQUENCY")) {
        channel.frequencyKHz = psmFrequencyDigits(v);
    } else if (key == QLatin1String("GROUP_CHAN")) {
        if (v.isEmpty() || v.startsWith(QLatin1String("--")))
            channel.groupChan.reset();
        else
            channel.groupChan = v;
    } else if (key == QLatin1String("RF_TX_LVL") || key == QLatin1String("RF_TX_LEVEL")) {
        channel.rfPowerMW = PSMParse::intValue(v);
    } else if (key == QLatin1String("RF_MUTE")) {
        channel.rfMute = PSMParse::boolValue(v);
    } else if (key == QLatin1String("AUDIO_TX_MODE")) {
        channel.txMode = PSMParse::intValue(v);
    } else if (key == QLatin1String("AUDIO_IN_LINE_LVL")) {
        channel.lineLevel = PSMParse::intValue(v);
    } else if (key == QLatin1String("AUDIO_IN_LVL")) {
        channel.inputLevelDb = PSMParse::intValue(v);
    } else if (key == QLatin1String("METER_RATE")) {
        channel.meterRateMs = PSMParse::intValue(v);
    } else if (psmIsMeterKey(key)) {
        if (const std::optional<double> number = psmMeterNumber(v)) {
            (key == meterKeyL() ? channel.meterL : channel.meterR) = *number;
            channel.meterAt = now;
        }
    } else if (key.contains(QLatin1String("ALARM")) || key.contains(QLatin1String("FAULT")) ||
               key.contains(QLatin1String("WARN"))) {
        channel.flags.insert(key, v);
    }
}

PSMReport read(const QString& text, PSMDevice& record, const QDateTime& now, const HoldBack& holdBack)
{
    PSMReport report;
    const std::optional<PSMMessage> message = PSMParse::message(text);
    if (!message)
        return report;
    report.parsed = true;
    const bool meter = psmIsMeterKey(message->key);
    report.logged = !meter;
    if (message->type != QLatin1String("REP") && message->type != QLatin1String("REPORT") &&
        message->type != QLatin1String("SAMPLE"))
        return report;
    if (message->key.contains(QLatin1String("BAND")) && !message->key.contains(QLatin1String("BANDWIDTH"))) {
        const QString band = message->value.trimmed();
        if (!band.isEmpty())
            record.reportedBand = band;
        return report;
    }
    const bool held = holdBack && holdBack(message->channel, message->key, message->value);
    if (!message->channel) {
        if (message->key != QLatin1String("DEVICE_NAME"))
            return report;
        report.key = message->key;
        report.value = message->value;
        const QString name = message->value.trimmed();
        if (!held && name != record.deviceName) {
            record.deviceName = name;
            report.nameChanged = true;
        }
        return report;
    }
    const auto channel = std::ranges::find_if(
        record.channels, [&message](const PSMChannel& c) { return c.index == *message->channel; });
    if (channel == record.channels.end())
        return report;
    report.channel = channel->index;
    report.key = message->key;
    report.value = message->value;
    report.frequency = message->key == QLatin1String("FREQUENCY");
    if (held)
        return report;
    const std::optional<int> before = channel->frequencyKHz;
    apply(message->key, message->value, *channel, now);
    if (report.frequency && before && channel->frequencyKHz && *before != *channel->frequencyKHz)
        report.frequencyBefore = before;
    if (message->key == QLatin1String("METER_RATE"))
        report.meterRateMs = channel->meterRateMs;
    if (meter) {
        if (const std::optional<double> number = psmMeterNumber(message->value))
            report.meter = PSMMeterReading{message->key.endsWith(QLatin1String("_L")) ? QStringLiteral("L")
                                                                                      : QStringLiteral("R"),
                                           *number};
    }
    return report;
}

QString comparable(const QString& key, const QString& value)
{
    const QString v = TextBlanks::blanksTrimmed(value);
    if (key == QLatin1String("FREQUENCY")) {
        const std::optional<int> kHz = psmFrequencyDigits(v);
        return kHz ? QString::number(*kHz) : v;
    }
    if (key == QLatin1String("RF_MUTE")) {
        const std::optional<bool> on = PSMParse::boolValue(v);
        return on ? QString::number(int(*on)) : v;
    }
    if (key == QLatin1String("RF_TX_LVL") || key == QLatin1String("RF_TX_LEVEL") ||
        key == QLatin1String("AUDIO_TX_MODE") || key == QLatin1String("AUDIO_IN_LINE_LVL") ||
        key == QLatin1String("AUDIO_IN_LVL")) {
        const std::optional<int> number = PSMParse::intValue(v);
        return number ? QString::number(*number) : v;
    }
    return v;
}

} // namespace PSM1000Codec
