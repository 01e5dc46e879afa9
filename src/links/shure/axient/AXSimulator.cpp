#include "links/shure/axient/AXSimulator.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/axient/AXBandTable.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"

#include <QTcpSocket>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

/// One pair of enclosing braces removed.
QString axSimUnbraced(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(u'{') && text.endsWith(u'}'))
        return text.mid(1, text.size() - 2);
    return text;
}

const QString kAXSimErr = QStringLiteral("REP ERR");

} // namespace

// ---- tables ----------------------------------------------------------------------------------

const QStringList& AXSimDevice::deviceKeys()
{
    static const QStringList keys{QStringLiteral("DEVICE_ID"),
                                  QStringLiteral("MODEL"),
                                  QStringLiteral("FW_VER"),
                                  QStringLiteral("RF_BAND"),
                                  QStringLiteral("TRANSMISSION_MODE"),
                                  QStringLiteral("QUADVERSITY_MODE"),
                                  QStringLiteral("ENCRYPTION_MODE")};
    return keys;
}

const QStringList& AXSimDevice::channelKeys()
{
    static const QStringList keys{QStringLiteral("CHAN_NAME"),
                                  QStringLiteral("FREQUENCY"),
                                  QStringLiteral("GROUP_CHANNEL"),
                                  QStringLiteral("AUDIO_GAIN"),
                                  QStringLiteral("AUDIO_MUTE"),
                                  QStringLiteral("FD_MODE"),
                                  QStringLiteral("ENCRYPTION_STATUS"),
                                  QStringLiteral("INTERFERENCE_STATUS"),
                                  QStringLiteral("UNREGISTERED_TX_STATUS"),
                                  QStringLiteral("METER_RATE"),
                                  QStringLiteral("TX_MODEL"),
                                  QStringLiteral("TX_DEVICE_ID"),
                                  QStringLiteral("TX_BATT_BARS"),
                                  QStringLiteral("TX_BATT_CHARGE_PERCENT"),
                                  QStringLiteral("TX_BATT_MINS"),
                                  QStringLiteral("TX_BATT_TYPE"),
                                  QStringLiteral("TX_POWER_LEVEL"),
                                  QStringLiteral("TX_MUTE_MODE_STATUS"),
                                  QStringLiteral("TX_LOCK")};
    return keys;
}

const QStringList& AXSimDevice::slotKeys()
{
    static const QStringList keys{QStringLiteral("SLOT_STATUS"),
                                  QStringLiteral("SLOT_TX_MODEL"),
                                  QStringLiteral("SLOT_TX_DEVICE_ID"),
                                  QStringLiteral("SLOT_RF_OUTPUT"),
                                  QStringLiteral("SLOT_RF_POWER_MODE"),
                                  QStringLiteral("SLOT_RF_POWER"),
                                  QStringLiteral("SLOT_OFFSET"),
                                  QStringLiteral("SLOT_INPUT_PAD"),
                                  QStringLiteral("SLOT_POLARITY"),
                                  QStringLiteral("SLOT_SHOWLINK_STATUS"),
                                  QStringLiteral("SLOT_BATT_CHARGE_PERCENT")};
    return keys;
}

// ---- state -----------------------------------------------------------------------------------

AXSimDevice::AXSimDevice(int number, QObject* parent)
    : ShureSimDevice(parent)
    , m_number(number)
    , m_deviceId(QStringLiteral("SIM ") + QString::number(number))
    , m_band(AXBandTable::find(QStringLiteral("G56")).value_or(AXBand{}))
{
    const int base = 470100 + 2000 * number;
    const struct
    {
        const char* model;
        const char* name;
    } transmitters[] = {{"ADX2", "Vox"}, {"AD1", "Git"}, {"ADX1", "Bass"}, {"UNKNOWN", ""}};
    for (int g = 1; g <= 4; ++g) {
        Chan chan;
        chan.name = QStringLiteral("SIM%1-%2").arg(number).arg(g);
        chan.kHz = base + 400 * g;
        chan.txModel = QString::fromLatin1(transmitters[g - 1].model);
        chan.txName = QString::fromLatin1(transmitters[g - 1].name);
        if (chan.txModel.startsWith(QLatin1String("ADX"))) {
            Slot slot;
            slot.status = QStringLiteral("LINKED.ACTIVE");
            slot.model = chan.txModel;
            slot.name = chan.txName;
            chan.slots.insert(1, slot);
        } else if (chan.hasTransmitter()) {
            Slot slot;
            slot.status = QStringLiteral("STANDARD");
            slot.model = chan.txModel;
            slot.name = chan.txModel;
            chan.slots.insert(1, slot);
        }
        m_chans.insert(g, chan);
    }
}

AXSimDevice::~AXSimDevice() = default;

const AXSimDevice::Chan* AXSimDevice::chan(int channel) const
{
    const auto it = m_chans.constFind(channel);
    return it == m_chans.cend() ? nullptr : &*it;
}

// ---- values ----------------------------------------------------------------------------------

std::optional<QString> AXSimDevice::device(const QString& key) const
{
    if (key == QLatin1String("DEVICE_ID"))
        return ShureSimValue::braced(m_deviceId, 31);
    if (key == QLatin1String("MODEL"))
        return ShureSimValue::braced(QStringLiteral("AD4Q-A"), 32);
    if (key == QLatin1String("FW_VER"))
        return ShureSimValue::braced(QStringLiteral("1.4.15.0"), 24);
    if (key == QLatin1String("RF_BAND"))
        return ShureSimValue::braced(m_band.code, 8);
    if (key == QLatin1String("TRANSMISSION_MODE"))
        return QStringLiteral("STANDARD");
    if (key == QLatin1String("QUADVERSITY_MODE"))
        return QStringLiteral("OFF");
    if (key == QLatin1String("ENCRYPTION_MODE"))
        return QStringLiteral("ON");
    return std::nullopt;
}

std::optional<QString> AXSimDevice::channelRep(const QString& key, int channel) const
{
    const Chan* c = chan(channel);
    if (!c)
        return std::nullopt;
    const bool tx = c->hasTransmitter();
    const auto orNone = [tx](const QString& none, const QString& value) { return tx ? value : none; };
    if (key == QLatin1String("CHAN_NAME"))
        return ShureSimValue::braced(c->name, 31);
    if (key == QLatin1String("FREQUENCY"))
        return QString::asprintf("%07d", c->kHz);
    if (key == QLatin1String("GROUP_CHANNEL"))
        return ShureSimValue::braced(QStringLiteral("--,--"), 10);
    if (key == QLatin1String("AUDIO_GAIN"))
        return QString::asprintf("%03d", c->gain);
    if (key == QLatin1String("AUDIO_MUTE"))
        return c->mute ? QStringLiteral("ON") : QStringLiteral("OFF");
    if (key == QLatin1String("FD_MODE"))
        return QStringLiteral("OFF");
    if (key == QLatin1String("ENCRYPTION_STATUS") || key == QLatin1String("UNREGISTERED_TX_STATUS"))
        return QStringLiteral("OK");
    if (key == QLatin1String("INTERFERENCE_STATUS"))
        return QStringLiteral("NONE");
    if (key == QLatin1String("METER_RATE"))
        return QString::asprintf("%05d", c->meterMs);
    if (key == QLatin1String("TX_MODEL"))
        return c->txModel;
    if (key == QLatin1String("TX_DEVICE_ID"))
        return ShureSimValue::braced(c->txName, 31);
    if (key == QLatin1String("TX_BATT_BARS"))
        return orNone(QStringLiteral("255"), QString::asprintf("%03d", std::max(c->batt / 20, 0)));
    if (key == QLatin1String("TX_BATT_CHARGE_PERCENT"))
        return orNone(QStringLiteral("255"), QString::asprintf("%03d", c->batt));
    if (key == QLatin1String("TX_BATT_MINS"))
        return orNone(QStringLiteral("65535"), QString::asprintf("%05d", c->mins));
    if (key == QLatin1String("TX_BATT_TYPE"))
        return orNone(QStringLiteral("UNKN"), QStringLiteral("LION"));
    if (key == QLatin1String("TX_POWER_LEVEL"))
        return orNone(QStringLiteral("255"), QStringLiteral("010"));
    if (key == QLatin1String("TX_MUTE_MODE_STATUS"))
        return orNone(QStringLiteral("UNKNOWN"), QStringLiteral("ON"));
    if (key == QLatin1String("TX_LOCK"))
        return orNone(QStringLiteral("UNKNOWN"), QStringLiteral("NONE"));
    return std::nullopt;
}

std::optional<QString> AXSimDevice::slotRep(const QString& key, int channel, int slot) const
{
    const Chan* c = chan(channel);
    const Slot s = c ? c->slots.value(slot) : Slot{};
    const bool linked = s.linked();
    const auto ifLinked = [linked](const QString& value, const QString& none) {
        return linked ? value : none;
    };
    if (key == QLatin1String("SLOT_STATUS"))
        return s.status;
    if (key == QLatin1String("SLOT_TX_MODEL"))
        return s.model;
    if (key == QLatin1String("SLOT_TX_DEVICE_ID"))
        return ShureSimValue::braced(s.name, 31);
    if (key == QLatin1String("SLOT_RF_OUTPUT"))
        return ifLinked(s.rf, QStringLiteral("UNKNOWN"));
    if (key == QLatin1String("SLOT_RF_POWER_MODE"))
        return ifLinked(s.mode, QStringLiteral("UNKNOWN"));
    if (key == QLatin1String("SLOT_RF_POWER")) {
        const QString power = s.mode == QLatin1String("LOW")    ? QStringLiteral("002")
                              : s.mode == QLatin1String("HIGH") ? QStringLiteral("040")
                                                                : QStringLiteral("010");
        return ifLinked(power, QStringLiteral("255"));
    }
    if (key == QLatin1String("SLOT_OFFSET"))
        return ifLinked(QString::asprintf("%03d", s.offset), QStringLiteral("255"));
    if (key == QLatin1String("SLOT_INPUT_PAD"))
        return linked && s.model == QLatin1String("ADX1") ? QString::asprintf("%03d", s.pad)
                                                          : QStringLiteral("255");
    if (key == QLatin1String("SLOT_POLARITY"))
        return linked && s.model.startsWith(QLatin1String("ADX1")) ? s.polarity : QStringLiteral("UNKNOWN");
    if (key == QLatin1String("SLOT_SHOWLINK_STATUS"))
        return ifLinked(QStringLiteral("005"), QStringLiteral("255"));
    if (key == QLatin1String("SLOT_BATT_CHARGE_PERCENT"))
        return ifLinked(QString::asprintf("%03d", c ? c->batt : 0), QStringLiteral("255"));
    return std::nullopt;
}

void AXSimDevice::sayChannel(int channel, const QString& key, QTcpSocket* to)
{
    if (const std::optional<QString> value = channelRep(key, channel))
        say(QStringLiteral("REP %1 %2 %3").arg(channel).arg(key, *value), to);
}

void AXSimDevice::saySlot(int channel, int slot, const QString& key, QTcpSocket* to)
{
    if (const std::optional<QString> value = slotRep(key, channel, slot))
        say(QStringLiteral("REP %1 %2 %3 %4").arg(channel).arg(key).arg(slot).arg(*value), to);
}

// ---- commands --------------------------------------------------------------------------------

void AXSimDevice::command(const QString& text, QTcpSocket* from)
{
    const std::optional<ShureSimRequest> request = ShureSimRequest::parse(text);
    if (!request) {
        say(kAXSimErr, from);
        return;
    }
    if (request->verb == QLatin1String("GET"))
        get(request->key, request->channel, request->value, from);
    else if (request->verb == QLatin1String("SET"))
        set(request->key, request->channel, request->value, from);
    else
        say(kAXSimErr, from);
}

void AXSimDevice::get(const QString& key, std::optional<int> channel, const QString& value, QTcpSocket* from)
{
    const QList<int> channels = !channel || *channel == 0 ? m_chans.keys() : QList<int>{*channel};
    if (key == QLatin1String("ALL")) {
        for (const QString& k : deviceKeys())
            say(QStringLiteral("REP ") + k + u' ' + *device(k), from);
        for (int c : channels) {
            for (const QString& k : channelKeys())
                sayChannel(c, k, from);
            if (const Chan* ch = chan(c)) {
                for (int s = 1; s <= 8; ++s) {
                    if (!ch->slots.contains(s))
                        continue;
                    for (const QString& k : slotKeys())
                        saySlot(c, s, k, from);
                }
            }
            sample(c, from);
        }
        return;
    }
    if (!channel) {
        const std::optional<QString> v = device(key);
        say(v ? QStringLiteral("REP ") + key + u' ' + *v : kAXSimErr, from);
        return;
    }
    QList<int> slots;
    if (key.startsWith(QLatin1String("SLOT_"))) {
        const std::optional<qint64> s =
            ShureSimValue::integer(value.section(u' ', 0, 0, QString::SectionSkipEmpty));
        if (s && *s != 0)
            slots = {int(std::clamp<qint64>(*s, INT_MIN, INT_MAX))};
        else
            slots = {1, 2, 3, 4, 5, 6, 7, 8};
    }
    for (int c : channels) {
        if (slots.isEmpty()) {
            if (!channelRep(key, c)) {
                say(kAXSimErr, from);
                return;
            }
            sayChannel(c, key, from);
            continue;
        }
        for (int s : slots) {
            if (!slotRep(key, c, s)) {
                say(kAXSimErr, from);
                return;
            }
            saySlot(c, s, key, from);
        }
    }
}

void AXSimDevice::flash(const QString& prefix, QTcpSocket* from)
{
    say(prefix + QStringLiteral("FLASH ON"), from);
    ClockTimer* timer = Clock::shared().createTimer(this);
    timer->setSingleShot(true);
    const QPointer<AXSimDevice> self(this);
    connect(timer, &ClockTimer::timeout, this, [self, timer, prefix] {
        timer->deleteLater();
        if (self)
            self->say(prefix + QStringLiteral("FLASH OFF"));
    });
    timer->start(AXSimulator::kFlashMs);
}

void AXSimDevice::set(const QString& key, std::optional<int> channel, const QString& rawValue,
                      QTcpSocket* from)
{
    const QString value = TextBlanks::spacesAndTabsTrimmed(rawValue);
    if (!channel) {
        if (key == QLatin1String("DEVICE_ID")) {
            const std::optional<QString> name = ShureSimValue::name(value);
            if (!name) {
                say(kAXSimErr, from);
                return;
            }
            m_deviceId = *name;
            say(QStringLiteral("REP DEVICE_ID ") + *device(key));
        } else if (key == QLatin1String("FLASH")) {
            flash(QStringLiteral("REP "), from);
        } else {
            say(kAXSimErr, from);
        }
        return;
    }
    const int c = *channel;
    auto it = m_chans.find(c);
    if (it == m_chans.end()) {
        say(kAXSimErr, from);
        return;
    }
    Chan& ch = *it;
    if (key == QLatin1String("CHAN_NAME")) {
        const std::optional<QString> name = ShureSimValue::name(value);
        if (!name) {
            say(kAXSimErr, from);
            return;
        }
        ch.name = *name;
    } else if (key == QLatin1String("FREQUENCY")) {
        const std::optional<qint64> kHz = ShureSimValue::integer(value);
        if (!kHz || *kHz % 25 != 0 || *kHz < 0 || *kHz > INT_MAX || !m_band.contains(int(*kHz))) {
            say(kAXSimErr, from);
            return;
        }
        ch.kHz = int(*kHz);
        sayChannel(c, QStringLiteral("GROUP_CHANNEL"));
    } else if (key == QLatin1String("AUDIO_GAIN")) {
        const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
        std::optional<qint64> gain;
        if (const std::optional<qint64> k =
                words.size() == 2 ? ShureSimValue::integer(words[1]) : std::nullopt) {
            gain = words[0] == QLatin1String("INC")   ? ch.gain + *k
                   : words[0] == QLatin1String("DEC") ? ch.gain - *k
                                                      : ch.gain;
        } else {
            gain = ShureSimValue::integer(value);
        }
        if (!gain || *gain < 0 || *gain > 60) {
            say(kAXSimErr, from);
            return;
        }
        ch.gain = int(*gain);
    } else if (key == QLatin1String("AUDIO_MUTE")) {
        if (value == QLatin1String("ON"))
            ch.mute = true;
        else if (value == QLatin1String("OFF"))
            ch.mute = false;
        else if (value == QLatin1String("TOGGLE"))
            ch.mute = !ch.mute;
        else {
            say(kAXSimErr, from);
            return;
        }
    } else if (key == QLatin1String("METER_RATE")) {
        const std::optional<qint64> ms = ShureSimValue::integer(value);
        if (!ms || (*ms != 0 && (*ms < 100 || *ms > 65535))) {
            say(kAXSimErr, from);
            return;
        }
        ch.meterMs = int(*ms);
        meter(c);
    } else if (key == QLatin1String("FLASH")) {
        flash(QStringLiteral("REP %1 ").arg(c), from);
        return;
    } else if (key.startsWith(QLatin1String("SLOT_"))) {
        slotSet(key, c, value, from);
        return;
    } else {
        say(kAXSimErr, from);
        return;
    }
    sayChannel(c, key);
}

void AXSimDevice::slotSet(const QString& key, int channel, const QString& value, QTcpSocket* from)
{
    const qsizetype space = value.indexOf(u' ');
    const std::optional<qint64> number =
        space > 0 ? ShureSimValue::integer(QStringView(value).left(space)) : std::nullopt;
    const QString argument = space > 0 ? TextBlanks::spacesAndTabsTrimmed(value.mid(space)) : QString();
    Chan& ch = m_chans[channel];
    const auto slotIt =
        number ? ch.slots.find(int(std::clamp<qint64>(*number, INT_MIN, INT_MAX))) : ch.slots.end();
    if (!number || argument.isEmpty() || slotIt == ch.slots.end() || !slotIt->linked()) {
        say(kAXSimErr, from);
        return;
    }
    Slot& slot = *slotIt;
    const int s = slotIt.key();
    bool ok = true;
    if (key == QLatin1String("SLOT_TX_DEVICE_ID")) {
        const QString name = axSimUnbraced(argument);
        ok = !name.isEmpty() && name.size() <= 8;
        if (ok) {
            slot.name = name;
            ch.txName = name;
        }
    } else if (key == QLatin1String("SLOT_OFFSET")) {
        const std::optional<qint64> v = ShureSimValue::integer(argument);
        ok = v && *v >= 0 && *v <= 33;
        if (ok)
            slot.offset = int(*v);
    } else if (key == QLatin1String("SLOT_INPUT_PAD")) {
        const std::optional<qint64> v = ShureSimValue::integer(argument);
        ok = slot.model == QLatin1String("ADX1") && v && (*v == 0 || *v == 12);
        if (ok)
            slot.pad = int(*v);
    } else if (key == QLatin1String("SLOT_POLARITY")) {
        ok = slot.model.startsWith(QLatin1String("ADX1")) &&
             (argument == QLatin1String("POSITIVE") || argument == QLatin1String("NEGATIVE"));
        if (ok)
            slot.polarity = argument;
    } else if (key == QLatin1String("SLOT_RF_OUTPUT")) {
        ok = argument == QLatin1String("RF_ON") || argument == QLatin1String("RF_MUTE");
        if (ok)
            slot.rf = argument;
    } else if (key == QLatin1String("SLOT_RF_POWER_MODE")) {
        ok = argument == QLatin1String("LOW") || argument == QLatin1String("NORMAL") ||
             argument == QLatin1String("HIGH");
        if (ok) {
            slot.mode = argument;
            saySlot(channel, s, QStringLiteral("SLOT_RF_POWER"));
        }
    } else {
        ok = false;
    }
    if (!ok) {
        say(kAXSimErr, from);
        return;
    }
    saySlot(channel, s, key);
    if (key == QLatin1String("SLOT_TX_DEVICE_ID"))
        sayChannel(channel, QStringLiteral("TX_DEVICE_ID"));
}

// ---- meters ----------------------------------------------------------------------------------

void AXSimDevice::meter(int channel)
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

void AXSimDevice::sample(int channel, QTcpSocket* to)
{
    auto it = m_chans.find(channel);
    if (it == m_chans.end())
        return;
    Chan& c = *it;
    ++m_tickCount;
    const double t = channel + m_tickCount / 7.0;
    const bool tx = c.hasTransmitter();
    const int level = !tx || c.mute ? 0 : int(std::sin(t) * 18 + 80);
    const int rfA = tx ? int(std::sin(t / 3) * 8 + 60) : 20;
    const int rfB = tx ? int(std::cos(t * 0.25) * 8 + 55) : 20;
    say(QString::asprintf("SAMPLE %d ALL %s 031 %03d %03d %s 31 %03d 31 %03d", channel, tx ? "005" : "255",
                          std::min(level + 6, 120), level, tx ? "BB" : "XX", rfA, rfB),
        to);
    if (tx && m_tickCount % AXSimulator::kDrainSamples == 0 && c.batt >= 6) {
        c.batt -= 1;
        c.mins = std::max(c.mins - 5, 0);
        sayChannel(channel, QStringLiteral("TX_BATT_CHARGE_PERCENT"));
        sayChannel(channel, QStringLiteral("TX_BATT_MINS"));
    }
}

// ---- the simulator ---------------------------------------------------------------------------

AXSimulator& AXSimulator::shared()
{
    return SharedInstance<AXSimulator>::get();
}

AXSimulator::AXSimulator()
    : ShureSimulator(kPrefix, kMaxNumber, kPortBase)
{
}

AXSimulator::~AXSimulator() = default;

std::unique_ptr<ShureSimDevice> AXSimulator::makeDevice(int number)
{
    return std::make_unique<AXSimDevice>(number);
}
