#include "links/shure/sbc/SBCParse.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/sbc/SBCProtocol.h"

#include <limits>

namespace {

/// `n` unless it is `unknownFrom` or above.
std::optional<int> sbcBelow(const std::optional<int>& n, int unknownFrom)
{
    return n && *n < unknownFrom ? n : std::nullopt;
}

/// The wire's °C + 40 as °C; none for the unknown codes and below the range of int.
std::optional<int> sbcTemperature(const std::optional<int>& n)
{
    if (!n || *n > 253 || *n < std::numeric_limits<int>::min() + 40)
        return std::nullopt;
    return *n - 40;
}

std::optional<int> sbcTimeToFull(const std::optional<int>& n)
{
    if (!n)
        return std::nullopt;
    switch (*n) {
    case SBCProtocol::kWireAtTarget: return SBCBay::kAtTarget;
    case SBCProtocol::kWireCalculating: return SBCBay::kCalculating;
    case SBCProtocol::kWireTimeError: return SBCBay::kTimeError;
    case SBCProtocol::kWireUnknown: return std::nullopt;
    default: return n;
    }
}

void sbcApplyCharger(const PSMMessage& m, SBCCharger& charger, SBCBatch& batch)
{
    if (m.key == QLatin1String("DEVICE_ID")) {
        charger.name = m.value;
        batch.name = m.value;
    } else if (m.key == QLatin1String("MODEL")) {
        if (m.value == charger.model)
            return;
        charger.model = m.value;
        const int count = SBCProtocol::bayCount(m.value);
        if (count < charger.bays.size())
            charger.bays.resize(count);
        batch.model = m.value;
    } else if (m.key == QLatin1String("FW_VER")) {
        charger.firmware = m.value;
    } else if (m.key == QLatin1String("STORAGE_MODE")) {
        charger.storageMode = PSMParse::boolValue(m.value);
    }
}

void sbcApplyIndexed(const PSMMessage& m, int n, SBCCharger& charger)
{
    if (m.key == QLatin1String("BATT_MODULE_TYPE")) {
        if (const std::optional<int> code = PSMParse::intValue(m.value))
            charger.modules.insert(n, *code);
        else
            charger.modules.remove(n);
        return;
    }
    if (n <= SBCProtocol::kMaxBays && charger.bays.size() < n) {
        // Grown in place, as the charger's constructor makes its bays.
        const qsizetype from = charger.bays.size();
        charger.bays.resize(n);
        for (qsizetype i = from; i < n; ++i)
            charger.bays[i].index = int(i) + 1;
    }
    if (SBCBay* bay = charger.bay(n))
        SBCParse::applyBay(m.key, m.value, *bay);
}

} // namespace

namespace SBCParse {

void applyBay(const QString& key, const QString& value, SBCBay& bay)
{
    const QString trimmed = TextBlanks::blanksTrimmed(value);
    const std::optional<int> n = PSMParse::intValue(trimmed);
    if (key == QLatin1String("BATT_DETECTED"))
        bay.detected = trimmed.toUpper() == QLatin1String("YES");
    else if (key == QLatin1String("BATT_CHARGE"))
        bay.charge = sbcBelow(n, 254);
    else if (key == QLatin1String("BATT_BARS"))
        bay.bars = sbcBelow(n, 254);
    else if (key == QLatin1String("BATT_TIME_TO_FULL"))
        bay.minutesToFull = sbcTimeToFull(n);
    else if (key == QLatin1String("BATT_STATE")) {
        bay.state = trimmed;
        if (trimmed == QLatin1String("NO_BATT"))
            bay.detected = false;
    } else if (key == QLatin1String("BATT_HEALTH"))
        bay.health = sbcBelow(n, 254);
    else if (key == QLatin1String("BATT_CYCLE"))
        bay.cycles = sbcBelow(n, 65534);
    else if (key == QLatin1String("BATT_TEMP_C"))
        bay.tempC = sbcTemperature(n);
    else if (key == QLatin1String("BATT_CAPACITY_MAX"))
        bay.capacityMax = sbcBelow(n, 65534);
    else if (key == QLatin1String("BATT_CURRENT_CAPACITY"))
        bay.capacityNow = sbcBelow(n, 65534);
    else if (key == QLatin1String("BATT_CURRENT_CAPACITY_MAX"))
        bay.capacityNowMax = sbcBelow(n, 65534);
    else if (key == QLatin1String("BATT_ERROR"))
        bay.error = n && *n != 255 ? n : std::nullopt;
}

SBCBatch read(const QStringList& lines, SBCCharger& charger, const QDateTime& now)
{
    SBCBatch batch;
    charger.lastSeen = now;
    for (const QString& line : lines) {
        const std::optional<PSMMessage> m = PSMParse::message(line);
        if (!m || (m->type != QLatin1String("REP") && m->type != QLatin1String("REPORT")))
            continue;
        batch.logged.append(u'<' + line + u'>');
        if (m->key == QLatin1String("ERR")) {
            batch.refused = true;
            continue;
        }
        const int index = m->channel.value_or(0);
        if (index < 1)
            sbcApplyCharger(*m, charger, batch);
        else
            sbcApplyIndexed(*m, index, charger);
    }
    return batch;
}

} // namespace SBCParse
