#include "links/shure/sbc/SBCSimulator.h"

#include "links/shure/common/AXProtocol.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// "{" + the text filled with spaces to `width` + "}".
QString sbcSimBraced(const QString& text, qsizetype width)
{
    return u'{' + text.leftJustified(width, u' ') + u'}';
}

/// A name the charger takes: one pair of enclosing braces dropped, then 1
/// to 8 characters of the Shure name alphabet.
std::optional<QString> sbcSimName(const QString& value)
{
    QString name = value;
    if (name.size() >= 2 && name.startsWith(u'{') && name.endsWith(u'}'))
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty() || name.size() > AXProtocol::kNameLength ||
        !std::ranges::all_of(name, [](QChar c) { return AXProtocol::nameCharacters().contains(c); }))
        return std::nullopt;
    return name;
}

} // namespace

// ---- state -----------------------------------------------------------------------------------

SBCSimDevice::SBCSimDevice(int number, QObject* parent)
    : ShureSimDevice(parent)
    , m_deviceId(QStringLiteral("SBRC ") + QString::number(number))
{
    static constexpr int kCharges[kBays] = {35, 100, 72, 0, 18, 55, 0, 0};
    for (int k = 1; k <= kBays; ++k) {
        Bay b;
        b.charge = kCharges[k - 1];
        b.batt = m_modules.value((k - 1) / 2) != 0 && b.charge > 0;
        b.health = 97 - 3 * (k - 1);
        b.cycles = 27 + 7 * (k - 1);
        b.temp = 24 + k;
        b.error = k == 5 ? 5 : 0;
        m_bays.insert(k, b);
    }
    m_timer = Clock::shared().createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &SBCSimDevice::step);
    m_timer->start(kStepMs);
}

SBCSimDevice::~SBCSimDevice() = default;

const SBCSimDevice::Bay* SBCSimDevice::bay(int number) const
{
    const auto it = m_bays.constFind(number);
    return it == m_bays.cend() ? nullptr : &*it;
}

// ---- replies ---------------------------------------------------------------------------------

bool SBCSimDevice::device(const QString& key, ShureSimClient* to)
{
    QString value;
    if (key == QLatin1String("DEVICE_ID"))
        value = sbcSimBraced(m_deviceId, 31);
    else if (key == QLatin1String("MODEL"))
        value = sbcSimBraced(kModel, 32);
    else if (key == QLatin1String("FW_VER"))
        value = sbcSimBraced(kFirmware, 24);
    else if (key == QLatin1String("STORAGE_MODE"))
        value = m_storage ? QStringLiteral("ON") : QStringLiteral("OFF");
    else
        return false;
    say(QStringLiteral("REP ") + key + u' ' + value, to);
    return true;
}

std::optional<QString> SBCSimDevice::bayValue(const QString& key, const Bay& b) const
{
    const auto d3 = [](int v) { return QString::asprintf("%03d", v); };
    const auto d5 = [](int v) { return QString::asprintf("%05d", v); };
    const int nowMax = b.health * kCapacity / 100;
    const struct
    {
        const char* key;
        QString with;
        QString without;
    } rows[] = {
        {"BATT_DETECTED", QStringLiteral("YES"), QStringLiteral("NO")},
        {"BATT_CHARGE", d3(b.charge), QStringLiteral("255")},
        {"BATT_BARS", d3(std::min(b.charge / 20, 5)), QStringLiteral("255")},
        {"BATT_TIME_TO_FULL",
         d5(b.error != 0           ? SBCProtocol::kWireTimeError
            : b.charge == target() ? SBCProtocol::kWireAtTarget
                                   : 2 * std::abs(target() - b.charge)),
         QStringLiteral("65535")},
        {"BATT_STATE",
         b.error != 0      ? QStringLiteral("ERROR")
         : m_storage       ? (b.charge == 50  ? QStringLiteral("READY_TO_STORE")
                              : b.charge > 50 ? QStringLiteral("DISCHARGING")
                                              : QStringLiteral("NORMAL"))
         : b.charge >= 100 ? QStringLiteral("FULL")
                           : QStringLiteral("NORMAL"),
         QStringLiteral("NO_BATT")},
        {"BATT_HEALTH", d3(b.health), QStringLiteral("255")},
        {"BATT_CYCLE", d5(b.cycles), QStringLiteral("65535")},
        {"BATT_TEMP_C", d3(b.temp + 40), QStringLiteral("255")},
        {"BATT_CAPACITY_MAX", d5(kCapacity), QStringLiteral("65535")},
        {"BATT_CURRENT_CAPACITY", d5(nowMax * b.charge / 100), QStringLiteral("65535")},
        {"BATT_CURRENT_CAPACITY_MAX", d5(nowMax), QStringLiteral("65535")},
        {"BATT_ERROR", d3(b.error), QStringLiteral("255")},
    };
    for (const auto& row : rows) {
        if (key == QLatin1String(row.key))
            return b.batt ? row.with : row.without;
    }
    return std::nullopt;
}

bool SBCSimDevice::bayRep(const QString& key, int number, ShureSimClient* to)
{
    const Bay* b = bay(number);
    const std::optional<QString> value = b ? bayValue(key, *b) : std::nullopt;
    if (!value)
        return false;
    say(QStringLiteral("REP ") + QString::number(number) + u' ' + key + u' ' + *value, to);
    return true;
}

void SBCSimDevice::modulesRep(std::optional<int> position, ShureSimClient* to)
{
    for (qsizetype p = 1; p <= m_modules.size(); ++p) {
        if (!position || *position == p)
            say(QStringLiteral("REP %1 BATT_MODULE_TYPE %2")
                    .arg(p)
                    .arg(m_modules.at(p - 1), 3, 10, QChar(u'0')),
                to);
    }
}

// ---- commands --------------------------------------------------------------------------------

void SBCSimDevice::command(const QString& text, ShureSimClient* from)
{
    const std::optional<ShureSimRequest> request = ShureSimRequest::parse(text);
    if (!request) {
        say(kRefusal, from);
        return;
    }
    if (request->verb == QLatin1String("GET"))
        get(request->key, request->channel, from);
    else if (request->verb == QLatin1String("SET") && !request->channel)
        set(request->key, request->value, from);
    else
        say(kRefusal, from);
}

void SBCSimDevice::get(const QString& key, std::optional<int> index, ShureSimClient* from)
{
    if (key == QLatin1String("ALL")) {
        for (const QString& k : SBCProtocol::chargerKeys())
            device(k, from);
        modulesRep(std::nullopt, from);
        for (int n = 1; n <= kBays; ++n) {
            for (const QString& k : SBCProtocol::bayKeys())
                bayRep(k, n, from);
        }
        return;
    }
    if (key == QLatin1String("BATT_MODULE_TYPE")) {
        modulesRep(index.value_or(0) == 0 ? std::nullopt : index, from);
        return;
    }
    if (!index) {
        if (!device(key, from))
            say(kRefusal, from);
        return;
    }
    const int first = *index == 0 ? 1 : *index;
    const int last = *index == 0 ? kBays : *index;
    for (int n = first; n <= last; ++n) {
        if (!bayRep(key, n, from)) {
            say(kRefusal, from);
            return;
        }
    }
}

void SBCSimDevice::set(const QString& key, const QString& value, ShureSimClient* from)
{
    if (key == QLatin1String("DEVICE_ID")) {
        const std::optional<QString> name = sbcSimName(value);
        if (!name) {
            say(kRefusal, from);
            return;
        }
        m_deviceId = *name;
        device(key, nullptr);
    } else if (key == QLatin1String("STORAGE_MODE")) {
        if (value == QLatin1String("ON"))
            m_storage = true;
        else if (value == QLatin1String("OFF"))
            m_storage = false;
        else if (value == QLatin1String("TOGGLE"))
            m_storage = !m_storage;
        else {
            say(kRefusal, from);
            return;
        }
        device(key, nullptr);
        for (int n = 1; n <= kBays; ++n) {
            bayRep(QStringLiteral("BATT_STATE"), n, nullptr);
            bayRep(QStringLiteral("BATT_TIME_TO_FULL"), n, nullptr);
        }
    } else if (key == QLatin1String("FLASH")) {
        say(QStringLiteral("REP FLASH ON"), from);
    } else {
        say(kRefusal, from);
    }
}

void SBCSimDevice::step()
{
    for (int n = 1; n <= kBays; ++n) {
        const auto it = m_bays.find(n);
        if (it == m_bays.end() || !it->batt || it->error != 0 || it->charge == target())
            continue;
        it->charge += it->charge < target() ? 1 : -1;
        bayRep(QStringLiteral("BATT_CHARGE"), n, nullptr);
        bayRep(QStringLiteral("BATT_TIME_TO_FULL"), n, nullptr);
        if (it->charge == target() || it->charge % 20 == 0) {
            bayRep(QStringLiteral("BATT_STATE"), n, nullptr);
            bayRep(QStringLiteral("BATT_BARS"), n, nullptr);
        }
    }
}

// ---- the family's chargers -------------------------------------------------------------------

SBCSimulator& SBCSimulator::shared()
{
    return SharedInstance<SBCSimulator>::get();
}

SBCSimulator::SBCSimulator()
    : ShureSimulator(kPrefix, kMaxNumber, kPortBase, kThreadName)
{
}

SBCSimulator::~SBCSimulator() = default;

std::unique_ptr<ShureSimDevice> SBCSimulator::makeDevice(int number)
{
    return std::make_unique<SBCSimDevice>(number);
}
