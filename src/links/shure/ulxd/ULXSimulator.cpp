#include "links/shure/ulxd/ULXSimulator.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/ulxd/ULXBands.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"

#include <QTcpSocket>
#include <cmath>

namespace {

const QString kULXSimErr = QStringLiteral("REP ERR");

QString ulxSimOnOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

/// "ON" or "OFF" exactly, as a flag.
std::optional<bool> ulxSimSwitch(const QString& value)
{
    if (value == QLatin1String("ON"))
        return true;
    if (value == QLatin1String("OFF"))
        return false;
    return std::nullopt;
}

/// The value when it is one of `allowed`.
std::optional<QString> ulxSimChoice(const QString& value, std::initializer_list<const char*> allowed)
{
    for (const char* a : allowed) {
        if (value == QLatin1String(a))
            return value;
    }
    return std::nullopt;
}

} // namespace

// ---- tables ----------------------------------------------------------------------------------

const QStringList& ULXSimDevice::allDeviceKeys()
{
    static const QStringList keys{QStringLiteral("DEVICE_ID"), QStringLiteral("MODEL"),
                                  QStringLiteral("FW_VER"), QStringLiteral("HIGH_DENSITY"),
                                  QStringLiteral("ENCRYPTION")};
    return keys;
}

const QStringList& ULXSimDevice::channelKeys()
{
    static const QStringList keys{
        QStringLiteral("CHAN_NAME"),   QStringLiteral("FREQUENCY"),     QStringLiteral("GROUP_CHAN"),
        QStringLiteral("AUDIO_GAIN"),  QStringLiteral("AUDIO_MUTE"),    QStringLiteral("ENCRYPTION_WARNING"),
        QStringLiteral("RF_INT_DET"),  QStringLiteral("METER_RATE"),    QStringLiteral("NA_CHAN_NAME"),
        QStringLiteral("TX_TYPE"),     QStringLiteral("TX_DEVICE_ID"),  QStringLiteral("BATT_BARS"),
        QStringLiteral("BATT_CHARGE"), QStringLiteral("BATT_RUN_TIME"), QStringLiteral("BATT_TYPE"),
        QStringLiteral("TX_RF_PWR"),   QStringLiteral("TX_MENU_LOCK"),  QStringLiteral("TX_PWR_LOCK"),
        QStringLiteral("TX_OFFSET"),
    };
    return keys;
}

// ---- state -----------------------------------------------------------------------------------

ULXSimDevice::ULXSimDevice(int number, QObject* parent)
    : ShureSimDevice(parent)
    , m_number(number)
    , m_deviceId(QStringLiteral("ULX ") + QString::number(number))
    , m_band(ULXBands::find(QStringLiteral("G51")).value_or(AXBand{}))
{
    const struct
    {
        const char* tx;
        const char* name;
    } transmitters[] = {{"ULXD2", "Vox"}, {"ULXD1", "Gtr"}, {"ULXD8", "Pod"}, {"UNKN", ""}};
    for (int c = 1; c <= 4; ++c) {
        Chan chan;
        chan.name = QStringLiteral("ULX%1-%2").arg(number).arg(c);
        // The band does not limit the initial frequencies.
        chan.kHz = 470200 + 2000LL * number + 400LL * c;
        chan.tx = QString::fromLatin1(transmitters[c - 1].tx);
        chan.txName = QString::fromLatin1(transmitters[c - 1].name);
        m_chans.insert(c, chan);
    }
}

ULXSimDevice::~ULXSimDevice() = default;

const ULXSimDevice::Chan* ULXSimDevice::chan(int channel) const
{
    const auto it = m_chans.constFind(channel);
    return it == m_chans.cend() ? nullptr : &*it;
}

// ---- reports ---------------------------------------------------------------------------------

std::optional<QString> ULXSimDevice::device(const QString& key) const
{
    QString value;
    if (key == QLatin1String("DEVICE_ID"))
        value = ShureSimValue::braced(m_deviceId, 8);
    else if (key == QLatin1String("MODEL"))
        value = ShureSimValue::braced(QStringLiteral("ULXD4Q"), 32);
    else if (key == QLatin1String("FW_VER"))
        value = ShureSimValue::braced(QStringLiteral("2.7.6.0"), 24);
    else if (key == QLatin1String("HIGH_DENSITY"))
        value = ulxSimOnOff(m_highDensity);
    else if (key == QLatin1String("ENCRYPTION"))
        value = m_encryption;
    else if (key == QLatin1String("FREQUENCY_DIVERSITY_MODE"))
        value = m_fd;
    else if (key == QLatin1String("AUDIO_SUMMING_MODE"))
        value = m_summing;
    else if (key == QLatin1String("SCAN_LOCK"))
        value = ulxSimOnOff(m_scanLock);
    else if (key == QLatin1String("SYNC_LOCK"))
        value = ulxSimOnOff(m_syncLock);
    else if (key == QLatin1String("NA_DEVICE_NAME"))
        value =
            ShureSimValue::braced(QStringLiteral("Y001-Shure-ULXD4Q-SIM") + QString::number(m_number), 31);
    else
        return std::nullopt;
    return QStringLiteral("REP ") + key + u' ' + value;
}

std::optional<QString> ULXSimDevice::channelRep(const QString& key, int channel) const
{
    const Chan* c = chan(channel);
    if (!c)
        return std::nullopt;
    const bool tx = c->hasTransmitter();
    const auto orNone = [tx](const QString& value, const char* none) {
        return tx ? value : QString::fromLatin1(none);
    };
    QString value;
    if (key == QLatin1String("CHAN_NAME"))
        value = ShureSimValue::braced(c->name, 8);
    else if (key == QLatin1String("FREQUENCY"))
        value = QString::asprintf("%06lld", c->kHz);
    else if (key == QLatin1String("GROUP_CHAN"))
        value = QStringLiteral("--,--");
    else if (key == QLatin1String("AUDIO_GAIN"))
        value = QString::asprintf("%03lld", c->gain);
    else if (key == QLatin1String("AUDIO_MUTE"))
        value = ulxSimOnOff(c->mute);
    else if (key == QLatin1String("ENCRYPTION_WARNING"))
        value = QStringLiteral("OFF");
    else if (key == QLatin1String("RF_INT_DET"))
        value = QStringLiteral("NONE");
    else if (key == QLatin1String("METER_RATE"))
        value = QString::asprintf("%05lld", c->meterMs);
    else if (key == QLatin1String("NA_CHAN_NAME"))
        value = ShureSimValue::braced(QStringLiteral("ULXD4Q-") + QString::number(channel), 31);
    else if (key == QLatin1String("TX_TYPE"))
        value = orNone(c->tx, "UNKN");
    else if (key == QLatin1String("TX_DEVICE_ID"))
        value = ShureSimValue::braced(c->txName, 8);
    else if (key == QLatin1String("BATT_BARS"))
        value = orNone(QString::asprintf("%03lld", c->batt / 20), "255");
    else if (key == QLatin1String("BATT_CHARGE"))
        value = orNone(QString::asprintf("%03lld", c->batt), "255");
    else if (key == QLatin1String("BATT_RUN_TIME"))
        value = orNone(QString::asprintf("%05lld", c->mins), "65535");
    else if (key == QLatin1String("BATT_TYPE"))
        value = orNone(QStringLiteral("LION"), "UNKN");
    else if (key == QLatin1String("TX_RF_PWR"))
        value = orNone(QStringLiteral("NORMAL"), "UNKN");
    else if (key == QLatin1String("TX_MENU_LOCK") || key == QLatin1String("TX_PWR_LOCK"))
        value = orNone(QStringLiteral("OFF"), "UNKN");
    else if (key == QLatin1String("TX_OFFSET"))
        value = orNone(QStringLiteral("012"), "255");
    else
        return std::nullopt;
    return QStringLiteral("REP %1 %2 %3").arg(channel).arg(key, value);
}

void ULXSimDevice::sayChannel(int channel, const QString& key, QTcpSocket* to)
{
    if (const std::optional<QString> line = channelRep(key, channel))
        say(*line, to);
}

// ---- commands --------------------------------------------------------------------------------

void ULXSimDevice::command(const QString& text, QTcpSocket* from)
{
    const std::optional<ShureSimRequest> request = ShureSimRequest::parse(text);
    if (!request)
        say(kULXSimErr, from);
    else if (request->verb == QLatin1String("GET"))
        get(request->key, request->channel, from);
    else if (request->verb == QLatin1String("SET"))
        set(request->key, request->channel, request->value, from);
    else
        say(kULXSimErr, from);
}

void ULXSimDevice::get(const QString& key, std::optional<int> channel, QTcpSocket* from)
{
    const QList<int> channels = !channel || *channel == 0 ? m_chans.keys() : QList<int>{*channel};
    if (key == QLatin1String("ALL")) {
        for (const QString& k : allDeviceKeys())
            say(*device(k), from);
        for (int c : channels) {
            if (!chan(c))
                continue;
            for (const QString& k : channelKeys())
                sayChannel(c, k, from);
            sample(c, from);
        }
        return;
    }
    if (!channel) {
        say(device(key).value_or(kULXSimErr), from);
        return;
    }
    for (int c : channels) {
        const std::optional<QString> line = channelRep(key, c);
        say(line.value_or(kULXSimErr), from);
        if (!line)
            return;
    }
}

void ULXSimDevice::set(const QString& key, std::optional<int> channel, const QString& rawValue,
                       QTcpSocket* from)
{
    const QString value = TextBlanks::spacesAndTabsTrimmed(rawValue);
    const bool done = channel ? *channel >= 1 && *channel <= 4 && setChannel(key, *channel, value, from)
                              : setDevice(key, value, from);
    if (!done)
        say(kULXSimErr, from);
}

bool ULXSimDevice::setDevice(const QString& key, const QString& value, QTcpSocket* from)
{
    if (key == QLatin1String("FLASH")) {
        say(QStringLiteral("REP FLASH ON"), from);
        return true;
    }
    if (key == QLatin1String("ENCRYPTION_REGENERATE_KEY")) {
        if (value != QLatin1String("REQUESTED") || m_encryption != QLatin1String("MANUAL"))
            return false;
        renewKey();
        return true;
    }
    if (key == QLatin1String("DEVICE_ID")) {
        const std::optional<QString> name = ShureSimValue::name(value);
        if (!name)
            return false;
        m_deviceId = *name;
    } else if (key == QLatin1String("HIGH_DENSITY") || key == QLatin1String("SCAN_LOCK") ||
               key == QLatin1String("SYNC_LOCK")) {
        const std::optional<bool> on = ulxSimSwitch(value);
        if (!on)
            return false;
        (key == QLatin1String("HIGH_DENSITY") ? m_highDensity
         : key == QLatin1String("SCAN_LOCK")  ? m_scanLock
                                              : m_syncLock) = *on;
    } else if (key == QLatin1String("ENCRYPTION")) {
        const std::optional<QString> mode = ulxSimChoice(value, {"OFF", "AUTO", "MANUAL"});
        if (!mode)
            return false;
        m_encryption = *mode;
    } else if (key == QLatin1String("FREQUENCY_DIVERSITY_MODE")) {
        const std::optional<QString> mode = ulxSimChoice(value, {"OFF", "1+2", "3+4", "1+2/3+4"});
        if (!mode)
            return false;
        m_fd = *mode;
    } else if (key == QLatin1String("AUDIO_SUMMING_MODE")) {
        const std::optional<QString> mode = ulxSimChoice(value, {"OFF", "1+2", "3+4", "1+2/3+4", "1+2+3+4"});
        if (!mode)
            return false;
        m_summing = *mode;
    } else {
        return false;
    }
    say(*device(key));
    return true;
}

bool ULXSimDevice::setChannel(const QString& key, int c, const QString& value, QTcpSocket* from)
{
    Chan& ch = m_chans[c];
    if (key == QLatin1String("FLASH")) {
        say(QStringLiteral("REP %1 FLASH ON").arg(c), from);
        return true;
    }
    if (key == QLatin1String("CHAN_NAME")) {
        const std::optional<QString> name = ShureSimValue::name(value);
        if (!name)
            return false;
        ch.name = *name;
    } else if (key == QLatin1String("FREQUENCY")) {
        const std::optional<qint64> kHz = ShureSimValue::integer(value);
        if (!kHz || *kHz % 25 != 0 || *kHz < m_band.minKHz() || *kHz > m_band.maxKHz() ||
            !m_band.contains(int(*kHz)))
            return false;
        ch.kHz = *kHz;
        say(QStringLiteral("REP %1 GROUP_CHAN --,--").arg(c));
    } else if (key == QLatin1String("AUDIO_GAIN")) {
        const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
        const std::optional<qint64> step =
            words.size() == 2 ? ShureSimValue::integer(words[1]) : std::nullopt;
        const std::optional<qint64> gain = !step                              ? ShureSimValue::integer(value)
                                           : words[0] == QLatin1String("INC") ? ch.gain + *step
                                           : words[0] == QLatin1String("DEC") ? ch.gain - *step
                                                                              : ch.gain;
        if (!gain || *gain < 0 || *gain > 60)
            return false;
        ch.gain = *gain;
    } else if (key == QLatin1String("AUDIO_MUTE")) {
        if (value == QLatin1String("TOGGLE"))
            ch.mute = !ch.mute;
        else if (const std::optional<bool> on = ulxSimSwitch(value))
            ch.mute = *on;
        else
            return false;
    } else if (key == QLatin1String("METER_RATE")) {
        const std::optional<qint64> ms = ShureSimValue::integer(value);
        if (!ms || (*ms != 0 && (*ms < 100 || *ms > 99999)))
            return false;
        ch.meterMs = *ms;
        meter(c);
    } else {
        return false;
    }
    sayChannel(c, key);
    return true;
}

// ---- meters and the key renewal --------------------------------------------------------------

void ULXSimDevice::meter(int channel)
{
    if (QPointer<ClockTimer> old = m_timers.take(channel))
        old->deleteLater();
    const Chan* c = chan(channel);
    if (!c || c->meterMs < 1)
        return;
    ClockTimer* timer = Clock::shared().createTimer(this);
    connect(timer, &ClockTimer::timeout, this, [this, channel] { sample(channel, nullptr); });
    timer->start(c->meterMs);
    m_timers.insert(channel, timer);
}

void ULXSimDevice::sample(int channel, QTcpSocket* to)
{
    const Chan* c = chan(channel);
    if (!c)
        return;
    ++m_tick;
    QString antenna = QStringLiteral("XX");
    int rf = 28;
    int audio = 0;
    if (c->hasTransmitter()) {
        const double t = channel + double(m_tick) / 6.0;
        antenna = qint64(t) % 2 == 0 ? QStringLiteral("AX") : QStringLiteral("XB");
        rf = int(68 + 8 * std::sin(t / 3));
        audio = c->mute ? 0 : int(25 + 15 * std::sin(t));
    }
    say(QString::asprintf("SAMPLE %d ALL %s %03d %03d", channel, qPrintable(antenna), rf, audio), to);
}

void ULXSimDevice::later(qint64 ms, const QString& reply)
{
    ClockTimer* timer = Clock::shared().createTimer(this);
    timer->setSingleShot(true);
    connect(timer, &ClockTimer::timeout, this, [this, timer, reply] {
        timer->deleteLater();
        say(reply);
    });
    timer->start(ms);
}

void ULXSimDevice::renewKey()
{
    // No key is kept: the sequence is all a client sees of a renewal.
    const QString prefix = QStringLiteral("REP ENCRYPTION_REGENERATE_KEY ");
    say(prefix + QStringLiteral("REQUESTED"));
    later(ULXSimulator::kKeyCompletedMs, prefix + QStringLiteral("COMPLETED"));
    later(ULXSimulator::kKeyInactiveMs, prefix + QStringLiteral("INACTIVE"));
}

// ---- the simulator ---------------------------------------------------------------------------

ULXSimulator& ULXSimulator::shared()
{
    return SharedInstance<ULXSimulator>::get();
}

ULXSimulator::ULXSimulator()
    : ShureSimulator(kPrefix, kMaxNumber, kPortBase)
{
}

ULXSimulator::~ULXSimulator() = default;

std::unique_ptr<ShureSimDevice> ULXSimulator::makeDevice(int number)
{
    return std::make_unique<ULXSimDevice>(number);
}
