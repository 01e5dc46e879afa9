#include "links/shure/axient/AXSimulator.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/axient/AXBandTable.h"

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
    : ShureReceiverSimDevice(number, QStringLiteral("SIM ") + QString::number(number),
                             AXBandTable::find(QStringLiteral("G56")).value_or(AXBand{}),
                             {.deviceKeys = deviceKeys(),
                              .channelKeys = channelKeys(),
                              .groupKey = QStringLiteral("GROUP_CHANNEL"),
                              .maxMeterMs = 65535,
                              .noTransmitter = QStringLiteral("UNKNOWN"),
                              .nameWidth = 31,
                              .frequencyDigits = 7,
                              .model = QStringLiteral("AD4Q-A"),
                              .firmware = QStringLiteral("1.4.15.0"),
                              .battery = 88,
                              .minutes = 410},
                             parent)
{
    const int base = 470100 + 2000 * number;
    const struct
    {
        const char* model;
        const char* name;
    } transmitters[] = {{"ADX2", "Vox"}, {"AD1", "Git"}, {"ADX1", "Bass"}, {"UNKNOWN", ""}};
    for (int g = 1; g <= 4; ++g) {
        const QString model = QString::fromLatin1(transmitters[g - 1].model);
        const QString name = QString::fromLatin1(transmitters[g - 1].name);
        addChan(g, QStringLiteral("SIM%1-%2").arg(number).arg(g), base + 400 * g, model, name);
        // An ADX transmitter is linked by ShowLink; another one stands in its slot.
        if (model.startsWith(QLatin1String("ADX"))) {
            Slot slot;
            slot.status = QStringLiteral("LINKED.ACTIVE");
            slot.model = model;
            slot.name = name;
            m_slots[g].insert(1, slot);
        } else if (hasTransmitter(*chan(g))) {
            Slot slot;
            slot.status = QStringLiteral("STANDARD");
            slot.model = model;
            slot.name = model;
            m_slots[g].insert(1, slot);
        }
    }
}

AXSimDevice::~AXSimDevice() = default;

// ---- values ----------------------------------------------------------------------------------

std::optional<QString> AXSimDevice::deviceRep(const QString& key) const
{
    if (key == QLatin1String("RF_BAND"))
        return ShureSimValue::braced(band().code, 8);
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
    const bool tx = hasTransmitter(*c);
    const auto orNone = [tx](const QString& none, const QString& value) { return tx ? value : none; };
    if (key == QLatin1String("GROUP_CHANNEL"))
        return ShureSimValue::braced(QStringLiteral("--,--"), 10);
    if (key == QLatin1String("FD_MODE"))
        return QStringLiteral("OFF");
    if (key == QLatin1String("ENCRYPTION_STATUS") || key == QLatin1String("UNREGISTERED_TX_STATUS"))
        return QStringLiteral("OK");
    if (key == QLatin1String("INTERFERENCE_STATUS"))
        return QStringLiteral("NONE");
    if (key == QLatin1String("TX_MODEL"))
        return c->txModel;
    if (key == QLatin1String("TX_BATT_BARS"))
        return orNone(QStringLiteral("255"), QString::asprintf("%03lld", std::max<qint64>(c->batt / 20, 0)));
    if (key == QLatin1String("TX_BATT_CHARGE_PERCENT"))
        return orNone(QStringLiteral("255"), QString::asprintf("%03lld", c->batt));
    if (key == QLatin1String("TX_BATT_MINS"))
        return orNone(QStringLiteral("65535"), QString::asprintf("%05lld", c->mins));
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
    const Slot s = c ? m_slots.value(channel).value(slot) : Slot{};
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
        return ifLinked(QString::asprintf("%03lld", c ? c->batt : 0), QStringLiteral("255"));
    return std::nullopt;
}

void AXSimDevice::saySlot(int channel, int slot, const QString& key, ShureSimClient* to)
{
    if (const std::optional<QString> value = slotRep(key, channel, slot))
        say(QStringLiteral("REP %1 %2 %3 %4").arg(channel).arg(key).arg(slot).arg(*value), to);
}

// ---- commands --------------------------------------------------------------------------------

void AXSimDevice::sayMore(int channel, ShureSimClient* to)
{
    const QMap<int, Slot> slots = m_slots.value(channel);
    for (int s = 1; s <= 8; ++s) {
        if (!slots.contains(s))
            continue;
        for (const QString& k : slotKeys())
            saySlot(channel, s, k, to);
    }
}

bool AXSimDevice::getOwn(const QString& key, const QList<int>& channels, const QString& value,
                         ShureSimClient* from)
{
    if (!key.startsWith(QLatin1String("SLOT_")))
        return false;
    QList<int> slots;
    const std::optional<qint64> s =
        ShureSimValue::integer(value.section(u' ', 0, 0, QString::SectionSkipEmpty));
    if (s && *s != 0)
        slots = {int(std::clamp<qint64>(*s, INT_MIN, INT_MAX))};
    else
        slots = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int c : channels) {
        for (int slot : std::as_const(slots)) {
            if (!slotRep(key, c, slot)) {
                sayError(from);
                return true;
            }
            saySlot(c, slot, key, from);
        }
    }
    return true;
}

void AXSimDevice::flash(const QString& prefix, ShureSimClient* from)
{
    say(prefix + QStringLiteral("FLASH ON"), from);
    sayLater(AXSimulator::kFlashMs, prefix + QStringLiteral("FLASH OFF"));
}

bool AXSimDevice::setDevice(const QString& key, const QString& value, ShureSimClient* from)
{
    if (key == QLatin1String("FLASH")) {
        flash(QStringLiteral("REP "), from);
        return true;
    }
    if (key != QLatin1String("DEVICE_ID"))
        return false;
    const std::optional<QString> name = ShureSimValue::name(value);
    if (!name)
        return false;
    setDeviceId(*name);
    sayDevice(key);
    return true;
}

bool AXSimDevice::setChannelKey(const QString& key, int channel, const QString& value, ShureSimClient* from)
{
    if (key == QLatin1String("FLASH")) {
        flash(QStringLiteral("REP %1 ").arg(channel), from);
        return true;
    }
    return key.startsWith(QLatin1String("SLOT_")) && slotSet(key, channel, value);
}

bool AXSimDevice::slotSet(const QString& key, int channel, const QString& value)
{
    const qsizetype space = value.indexOf(u' ');
    const std::optional<qint64> number =
        space > 0 ? ShureSimValue::integer(QStringView(value).left(space)) : std::nullopt;
    const QString argument = space > 0 ? TextBlanks::spacesAndTabsTrimmed(value.mid(space)) : QString();
    QMap<int, Slot>& slots = m_slots[channel];
    const auto slotIt = number ? slots.find(int(std::clamp<qint64>(*number, INT_MIN, INT_MAX))) : slots.end();
    if (!number || argument.isEmpty() || slotIt == slots.end() || !slotIt->linked())
        return false;
    Slot& slot = *slotIt;
    const int s = slotIt.key();
    bool ok = true;
    if (key == QLatin1String("SLOT_TX_DEVICE_ID")) {
        const QString name = axSimUnbraced(argument);
        ok = !name.isEmpty() && name.size() <= 8;
        if (ok) {
            slot.name = name;
            mutableChan(channel)->txName = name;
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
    if (!ok)
        return false;
    saySlot(channel, s, key);
    if (key == QLatin1String("SLOT_TX_DEVICE_ID"))
        sayChannel(channel, QStringLiteral("TX_DEVICE_ID"));
    return true;
}

// ---- meters ----------------------------------------------------------------------------------

void AXSimDevice::sample(int channel, ShureSimClient* to)
{
    Chan* c = mutableChan(channel);
    if (!c)
        return;
    const qint64 tick = nextTick();
    const double t = channel + tick / 7.0;
    const bool tx = hasTransmitter(*c);
    const int level = !tx || c->mute ? 0 : int(std::sin(t) * 18 + 80);
    const int rfA = tx ? int(std::sin(t / 3) * 8 + 60) : 20;
    const int rfB = tx ? int(std::cos(t * 0.25) * 8 + 55) : 20;
    say(QString::asprintf("SAMPLE %d ALL %s 031 %03d %03d %s 31 %03d 31 %03d", channel, tx ? "005" : "255",
                          std::min(level + 6, 120), level, tx ? "BB" : "XX", rfA, rfB),
        to);
    if (tx && tick % AXSimulator::kDrainSamples == 0 && c->batt >= 6) {
        c->batt -= 1;
        c->mins = std::max<qint64>(c->mins - 5, 0);
        sayChannel(channel, QStringLiteral("TX_BATT_CHARGE_PERCENT"));
        sayChannel(channel, QStringLiteral("TX_BATT_MINS"));
    }
}
