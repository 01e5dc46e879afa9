#include "links/shure/common/ShureReceiverSimulator.h"

#include "foundation/data/TextBlanks.h"
#include "platform/Clock.h"

ShureReceiverSimDevice::ShureReceiverSimDevice(int number, QString deviceId, AXBand band, Rules rules,
                                               QObject* parent)
    : ShureSimDevice(parent)
    , m_number(number)
    , m_deviceId(std::move(deviceId))
    , m_band(std::move(band))
    , m_rules(std::move(rules))
{
}

ShureReceiverSimDevice::~ShureReceiverSimDevice() = default;

const ShureReceiverSimDevice::Chan* ShureReceiverSimDevice::chan(int channel) const
{
    const auto it = m_chans.constFind(channel);
    return it == m_chans.cend() ? nullptr : &*it;
}

ShureReceiverSimDevice::Chan* ShureReceiverSimDevice::mutableChan(int channel)
{
    const auto it = m_chans.find(channel);
    return it == m_chans.end() ? nullptr : &*it;
}

void ShureReceiverSimDevice::addChan(int channel, const QString& name, qint64 kHz, const QString& txModel,
                                     const QString& txName)
{
    Chan chan;
    chan.name = name;
    chan.kHz = kHz;
    chan.txModel = txModel;
    chan.txName = txName;
    chan.batt = m_rules.battery;
    chan.mins = m_rules.minutes;
    m_chans.insert(channel, chan);
}

// ---- the family's defaults -------------------------------------------------------------------

bool ShureReceiverSimDevice::setChannelKey(const QString& key, int channel, const QString& value,
                                           ShureSimClient* from)
{
    Q_UNUSED(key);
    Q_UNUSED(channel);
    Q_UNUSED(value);
    Q_UNUSED(from);
    return false;
}

bool ShureReceiverSimDevice::getOwn(const QString& key, const QList<int>& channels, const QString& value,
                                    ShureSimClient* from)
{
    Q_UNUSED(key);
    Q_UNUSED(channels);
    Q_UNUSED(value);
    Q_UNUSED(from);
    return false;
}

void ShureReceiverSimDevice::sayMore(int channel, ShureSimClient* to)
{
    Q_UNUSED(channel);
    Q_UNUSED(to);
}

// ---- answers ---------------------------------------------------------------------------------

std::optional<QString> ShureReceiverSimDevice::deviceValue(const QString& key) const
{
    if (key == QLatin1String("DEVICE_ID"))
        return ShureSimValue::braced(m_deviceId, m_rules.nameWidth);
    if (key == QLatin1String("MODEL"))
        return ShureSimValue::braced(m_rules.model, 32);
    if (key == QLatin1String("FW_VER"))
        return ShureSimValue::braced(m_rules.firmware, 24);
    return deviceRep(key);
}

void ShureReceiverSimDevice::sayDevice(const QString& key, ShureSimClient* to)
{
    if (const std::optional<QString> value = deviceValue(key))
        say(QStringLiteral("REP ") + key + u' ' + *value, to);
}

std::optional<QString> ShureReceiverSimDevice::channelValue(const QString& key, int channel) const
{
    const Chan* c = chan(channel);
    if (!c)
        return std::nullopt;
    if (key == QLatin1String("CHAN_NAME"))
        return ShureSimValue::braced(c->name, m_rules.nameWidth);
    if (key == QLatin1String("FREQUENCY"))
        return QStringLiteral("%1").arg(c->kHz, m_rules.frequencyDigits, 10, QLatin1Char('0'));
    if (key == QLatin1String("AUDIO_GAIN"))
        return QString::asprintf("%03lld", c->gain);
    if (key == QLatin1String("AUDIO_MUTE"))
        return c->mute ? QStringLiteral("ON") : QStringLiteral("OFF");
    if (key == QLatin1String("METER_RATE"))
        return QString::asprintf("%05lld", c->meterMs);
    if (key == QLatin1String("TX_DEVICE_ID"))
        return ShureSimValue::braced(c->txName, m_rules.nameWidth);
    return channelRep(key, channel);
}

void ShureReceiverSimDevice::sayChannel(int channel, const QString& key, ShureSimClient* to)
{
    if (const std::optional<QString> value = channelValue(key, channel))
        say(QStringLiteral("REP %1 %2 %3").arg(channel).arg(key, *value), to);
}

// ---- commands --------------------------------------------------------------------------------

void ShureReceiverSimDevice::command(const QString& text, ShureSimClient* from)
{
    const std::optional<ShureSimRequest> request = ShureSimRequest::parse(text);
    if (!request) {
        sayError(from);
    } else if (request->verb == QLatin1String("GET")) {
        get(request->key, request->channel, request->value, from);
    } else if (request->verb == QLatin1String("SET")) {
        const QString value = TextBlanks::spacesAndTabsTrimmed(request->value);
        const bool done = request->channel ? setChannel(request->key, *request->channel, value, from)
                                           : setDevice(request->key, value, from);
        if (!done)
            sayError(from);
    } else {
        sayError(from);
    }
}

void ShureReceiverSimDevice::get(const QString& key, std::optional<int> channel, const QString& value,
                                 ShureSimClient* from)
{
    const QList<int> channels = !channel || *channel == 0 ? m_chans.keys() : QList<int>{*channel};
    if (key == QLatin1String("ALL")) {
        for (const QString& k : std::as_const(m_rules.deviceKeys))
            sayDevice(k, from);
        for (int c : channels) {
            if (!chan(c))
                continue;
            for (const QString& k : std::as_const(m_rules.channelKeys))
                sayChannel(c, k, from);
            sayMore(c, from);
            sample(c, from);
        }
        return;
    }
    if (!channel) {
        if (deviceValue(key))
            sayDevice(key, from);
        else
            sayError(from);
        return;
    }
    if (getOwn(key, channels, value, from))
        return;
    for (int c : channels) {
        if (!channelValue(key, c)) {
            sayError(from);
            return;
        }
        sayChannel(c, key, from);
    }
}

bool ShureReceiverSimDevice::setChannel(const QString& key, int c, const QString& value, ShureSimClient* from)
{
    Chan* ch = mutableChan(c);
    if (!ch)
        return false;
    if (key == QLatin1String("CHAN_NAME")) {
        const std::optional<QString> name = ShureSimValue::name(value);
        if (!name)
            return false;
        ch->name = *name;
    } else if (key == QLatin1String("FREQUENCY")) {
        const std::optional<qint64> kHz = ShureSimValue::integer(value);
        if (!kHz || *kHz % 25 != 0 || *kHz < m_band.minKHz() || *kHz > m_band.maxKHz() ||
            !m_band.contains(int(*kHz)))
            return false;
        ch->kHz = *kHz;
        sayChannel(c, m_rules.groupKey);
    } else if (key == QLatin1String("AUDIO_GAIN")) {
        const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
        const std::optional<qint64> step =
            words.size() == 2 ? ShureSimValue::integer(words[1]) : std::nullopt;
        const std::optional<qint64> gain = !step                              ? ShureSimValue::integer(value)
                                           : words[0] == QLatin1String("INC") ? ch->gain + *step
                                           : words[0] == QLatin1String("DEC") ? ch->gain - *step
                                                                              : ch->gain;
        if (!gain || *gain < 0 || *gain > 60)
            return false;
        ch->gain = *gain;
    } else if (key == QLatin1String("AUDIO_MUTE")) {
        if (value == QLatin1String("ON"))
            ch->mute = true;
        else if (value == QLatin1String("OFF"))
            ch->mute = false;
        else if (value == QLatin1String("TOGGLE"))
            ch->mute = !ch->mute;
        else
            return false;
    } else if (key == QLatin1String("METER_RATE")) {
        const std::optional<qint64> ms = ShureSimValue::integer(value);
        if (!ms || (*ms != 0 && (*ms < 100 || *ms > m_rules.maxMeterMs)))
            return false;
        ch->meterMs = *ms;
        meter(c);
    } else {
        return setChannelKey(key, c, value, from);
    }
    sayChannel(c, key);
    return true;
}

// ---- meters ----------------------------------------------------------------------------------

void ShureReceiverSimDevice::meter(int channel)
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
