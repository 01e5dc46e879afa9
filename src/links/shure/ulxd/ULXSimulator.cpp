#include "links/shure/ulxd/ULXSimulator.h"

#include "links/shure/ulxd/ULXBands.h"

#include <cmath>

namespace {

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
    : ShureReceiverSimDevice(number, QStringLiteral("ULX ") + QString::number(number),
                             ULXBands::find(QStringLiteral("G51")).value_or(AXBand{}),
                             {.deviceKeys = allDeviceKeys(),
                              .channelKeys = channelKeys(),
                              .groupKey = QStringLiteral("GROUP_CHAN"),
                              .maxMeterMs = 99999,
                              .noTransmitter = QStringLiteral("UNKN"),
                              .nameWidth = 8,
                              .frequencyDigits = 6,
                              .model = QStringLiteral("ULXD4Q"),
                              .firmware = QStringLiteral("2.7.6.0"),
                              .battery = 76,
                              .minutes = 365},
                             parent)
{
    const struct
    {
        const char* tx;
        const char* name;
    } transmitters[] = {{"ULXD2", "Vox"}, {"ULXD1", "Gtr"}, {"ULXD8", "Pod"}, {"UNKN", ""}};
    // The band does not limit the initial frequencies.
    for (int c = 1; c <= 4; ++c)
        addChan(c, QStringLiteral("ULX%1-%2").arg(number).arg(c), 470200 + 2000LL * number + 400LL * c,
                QString::fromLatin1(transmitters[c - 1].tx), QString::fromLatin1(transmitters[c - 1].name));
}

ULXSimDevice::~ULXSimDevice() = default;

// ---- reports ---------------------------------------------------------------------------------

std::optional<QString> ULXSimDevice::deviceRep(const QString& key) const
{
    if (key == QLatin1String("HIGH_DENSITY"))
        return ulxSimOnOff(m_highDensity);
    if (key == QLatin1String("ENCRYPTION"))
        return m_encryption;
    if (key == QLatin1String("FREQUENCY_DIVERSITY_MODE"))
        return m_fd;
    if (key == QLatin1String("AUDIO_SUMMING_MODE"))
        return m_summing;
    if (key == QLatin1String("SCAN_LOCK"))
        return ulxSimOnOff(m_scanLock);
    if (key == QLatin1String("SYNC_LOCK"))
        return ulxSimOnOff(m_syncLock);
    if (key == QLatin1String("NA_DEVICE_NAME"))
        return ShureSimValue::braced(QStringLiteral("Y001-Shure-ULXD4Q-SIM") + QString::number(number()), 31);
    return std::nullopt;
}

std::optional<QString> ULXSimDevice::channelRep(const QString& key, int channel) const
{
    const Chan* c = chan(channel);
    if (!c)
        return std::nullopt;
    const bool tx = hasTransmitter(*c);
    const auto orNone = [tx](const QString& value, const char* none) {
        return tx ? value : QString::fromLatin1(none);
    };
    if (key == QLatin1String("GROUP_CHAN"))
        return QStringLiteral("--,--");
    if (key == QLatin1String("ENCRYPTION_WARNING"))
        return QStringLiteral("OFF");
    if (key == QLatin1String("RF_INT_DET"))
        return QStringLiteral("NONE");
    if (key == QLatin1String("NA_CHAN_NAME"))
        return ShureSimValue::braced(QStringLiteral("ULXD4Q-") + QString::number(channel), 31);
    if (key == QLatin1String("TX_TYPE"))
        return orNone(c->txModel, "UNKN");
    if (key == QLatin1String("BATT_BARS"))
        return orNone(QString::asprintf("%03lld", c->batt / 20), "255");
    if (key == QLatin1String("BATT_CHARGE"))
        return orNone(QString::asprintf("%03lld", c->batt), "255");
    if (key == QLatin1String("BATT_RUN_TIME"))
        return orNone(QString::asprintf("%05lld", c->mins), "65535");
    if (key == QLatin1String("BATT_TYPE"))
        return orNone(QStringLiteral("LION"), "UNKN");
    if (key == QLatin1String("TX_RF_PWR"))
        return orNone(QStringLiteral("NORMAL"), "UNKN");
    if (key == QLatin1String("TX_MENU_LOCK") || key == QLatin1String("TX_PWR_LOCK"))
        return orNone(QStringLiteral("OFF"), "UNKN");
    if (key == QLatin1String("TX_OFFSET"))
        return orNone(QStringLiteral("012"), "255");
    return std::nullopt;
}

// ---- commands --------------------------------------------------------------------------------

bool ULXSimDevice::setDevice(const QString& key, const QString& value, ShureSimClient* from)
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
        setDeviceId(*name);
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
    sayDevice(key);
    return true;
}

bool ULXSimDevice::setChannelKey(const QString& key, int channel, const QString& value, ShureSimClient* from)
{
    Q_UNUSED(value);
    if (key != QLatin1String("FLASH"))
        return false;
    say(QStringLiteral("REP %1 FLASH ON").arg(channel), from);
    return true;
}

// ---- meters and the key renewal --------------------------------------------------------------

void ULXSimDevice::sample(int channel, ShureSimClient* to)
{
    const Chan* c = chan(channel);
    if (!c)
        return;
    const qint64 tick = nextTick();
    QString antenna = QStringLiteral("XX");
    int rf = 28;
    int audio = 0;
    if (hasTransmitter(*c)) {
        const double t = channel + double(tick) / 6.0;
        antenna = qint64(t) % 2 == 0 ? QStringLiteral("AX") : QStringLiteral("XB");
        rf = int(68 + 8 * std::sin(t / 3));
        audio = c->mute ? 0 : int(25 + 15 * std::sin(t));
    }
    say(QString::asprintf("SAMPLE %d ALL %s %03d %03d", channel, qPrintable(antenna), rf, audio), to);
}

void ULXSimDevice::renewKey()
{
    // No key is kept: the sequence is all a client sees of a renewal.
    const QString prefix = QStringLiteral("REP ENCRYPTION_REGENERATE_KEY ");
    say(prefix + QStringLiteral("REQUESTED"));
    sayLater(ULXSimulator::kKeyCompletedMs, prefix + QStringLiteral("COMPLETED"));
    sayLater(ULXSimulator::kKeyInactiveMs, prefix + QStringLiteral("INACTIVE"));
}
