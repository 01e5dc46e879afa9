#include "links/sennheiser/l6000/ChargerCodec.h"

#include "foundation/net/SSC.h"
#include "foundation/net/SSCErrors.h"
#include "foundation/net/SSCLimits.h"
#include "foundation/settings/AppLanguage.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

const QStringList kIdentityPaths{QStringLiteral("device/name"),
                                 QStringLiteral("device/identity/product"),
                                 QStringLiteral("device/identity/version"),
                                 QStringLiteral("device/identity/serial"),
                                 QStringLiteral("device/network/ether/macs"),
                                 QStringLiteral("device/storage_mode"),
                                 QStringLiteral("device/warnings")};

/// A value the charger reported: present and not null.
std::optional<JSONValue> reported(const QMap<QString, JSONValue>& values, const QString& path)
{
    const auto it = values.constFind(path);
    if (it == values.cend() || it->isNull())
        return std::nullopt;
    return *it;
}

QString text(const QMap<QString, JSONValue>& values, const QString& path)
{
    if (const auto v = reported(values, path))
        return v->stringValue().value_or(QString());
    return {};
}

/// Rounded half away from zero; nothing when it does not fit 64 bits.
std::optional<qint64> rounded(std::optional<double> value)
{
    if (!value)
        return std::nullopt;
    return JSONValue(*value).intValue();
}

/// hours × 60 + minutes, each rounded first; nothing on overflow.
std::optional<qint64> minutes(std::optional<double> hours, std::optional<double> mins)
{
    const std::optional<qint64> h = rounded(hours);
    if (!h)
        return std::nullopt;
    const std::optional<qint64> m = mins ? rounded(mins) : std::optional<qint64>(0);
    if (!m)
        return std::nullopt;
    qint64 total = 0;
    if (__builtin_mul_overflow(*h, qint64(60), &total) || __builtin_add_overflow(total, *m, &total))
        return std::nullopt;
    return total;
}

std::optional<double> firstNumber(const JSONValue::Object& object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const auto it = object.find(QString::fromLatin1(key));
        if (it == object.end())
            continue;
        if (const std::optional<double> d = SSC::numeric(it.value()))
            return d;
    }
    return std::nullopt;
}

void readParameterObject(const JSONValue::Object& p, ChargerSlot& slot)
{
    slot.temperature = firstNumber(p, {"temperature", "temp"});
    if (const auto v = firstNumber(p, {"voltage", "voltage_mv"}))
        slot.voltage = *v > 100 ? *v / 1000 : *v;
    slot.capacityMAh = rounded(firstNumber(p, {"capacity"}));
    slot.currentMA = rounded(firstNumber(p, {"current"}));
    slot.energyMWh = rounded(firstNumber(p, {"energy"}));
    slot.percent = rounded(firstNumber(p, {"state_of_charge", "soc", "charge", "percent"}));
    slot.cycles = rounded(firstNumber(p, {"cycle_count", "cycles"}));
    slot.health = rounded(firstNumber(p, {"state_of_health", "soh", "health"}));
    slot.operatingTimeMin = rounded(firstNumber(p, {"operating_time_min", "operating_time"}));
    slot.timeToFullMin = rounded(firstNumber(p, {"time_to_full_min", "time_to_full"}));
}

void readParameterArray(const JSONValue::Array& p, ChargerSlot& slot)
{
    const auto at = [&p](qsizetype i) -> std::optional<double> {
        return i < p.size() ? SSC::numeric(p.at(i)) : std::nullopt;
    };
    slot.temperature = at(0);
    if (const auto mv = at(1))
        slot.voltage = *mv / 1000;
    slot.capacityMAh = rounded(at(2));
    slot.currentMA = rounded(at(3));
    slot.energyMWh = rounded(at(4));
    slot.operatingTimeMin = minutes(at(5), at(6));
    slot.percent = rounded(at(7));
    slot.cycles = rounded(at(8));
    slot.health = rounded(at(9));
    if (const auto h = at(10); h && *h >= 0 && *h < 100)
        slot.timeToFullMin = minutes(h, at(11));
}

QStringList namePath()
{
    return {QStringLiteral("device"), QStringLiteral("name")};
}

JSONValue nameRequest(const JSONValue& leaf)
{
    return JSONValue::object(
        {{QStringLiteral("device"), JSONValue::object({{QStringLiteral("name"), leaf}})}});
}

/// The name the answer reports; nothing when it holds none.
std::optional<QString> reportedName(const JSONValue& answer)
{
    const std::optional<JSONValue> name = SSC::value(namePath(), answer);
    return name ? name->stringValue() : std::nullopt;
}

} // namespace

namespace ChargerCodec {

QList<QStringList> chargerIdentityPaths()
{
    QList<QStringList> paths;
    for (const QString& p : kIdentityPaths)
        paths.append(p.split(QLatin1Char('/')));
    return paths;
}

QList<QStringList> chargerModulePaths(int module)
{
    const QString slot = QStringLiteral("slot") + QString::number(module);
    QList<QStringList> paths{{slot, QStringLiteral("type")}};
    for (int sub = 1; sub <= 2; ++sub) {
        const QString subslot = QStringLiteral("subslot") + QString::number(sub);
        for (const char* leaf : {"accu_detection", "accu_parameter", "led"})
            paths.append({slot, subslot, QString::fromLatin1(leaf)});
    }
    return paths;
}

void readChargerIdentity(const QMap<QString, JSONValue>& values, SSCFetchResult& into)
{
    into.name = text(values, QStringLiteral("device/name"));
    into.product = text(values, QStringLiteral("device/identity/product"));
    into.firmware = text(values, QStringLiteral("device/identity/version"));
    const std::optional<JSONValue> serial = reported(values, QStringLiteral("device/identity/serial"));
    if (serial && serial->isString()) {
        into.serial = *serial->stringValue();
    } else if (const auto macs = reported(values, QStringLiteral("device/network/ether/macs"))) {
        const JSONValue::Array list = macs->arrayValue().value_or(JSONValue::Array{});
        if (!list.isEmpty() && list.first().isString())
            into.serial = list.first().stringValue()->remove(QLatin1Char(':')).toUpper();
    }
    if (const auto mode = reported(values, QStringLiteral("device/storage_mode"))) {
        if (mode->isBool())
            into.storageMode = *mode->boolValue();
        else if (const auto n = rounded(SSC::numeric(*mode)))
            into.storageMode = *n != 0;
    }
    if (const auto warnings = values.constFind(QStringLiteral("device/warnings")); warnings != values.cend())
        into.warnings = warningsText(*warnings);
}

void readChargerModule(int module, const QMap<QString, JSONValue>& values, QList<ChargerSlot>& into)
{
    const QList<QStringList> paths = chargerModulePaths(module);
    const auto joined = [](const QStringList& path) { return path.join(QLatin1Char('/')); };
    const bool answered = std::any_of(paths.cbegin(), paths.cend(), [&](const QStringList& path) {
        return reported(values, joined(path)).has_value();
    });
    if (!answered)
        return;
    const auto type = reported(values, joined(paths.at(0)));
    const std::optional<qint64> code = type ? rounded(SSC::numeric(*type)) : std::nullopt;
    if (code == 0)
        return;
    for (int sub = 1; sub <= 2; ++sub) {
        const qsizetype first = 1 + (sub - 1) * 3;
        const auto led = reported(values, joined(paths.at(first + 2)));
        into.append(makeSlot(module, sub, code, reported(values, joined(paths.at(first))),
                             reported(values, joined(paths.at(first + 1))),
                             led && led->isString() ? led->stringValue() : std::nullopt));
    }
}

bool isChargerProduct(const QString& product, bool hasBays)
{
    QString p = product.toUpper();
    p.remove(QLatin1Char(' '));
    if (p.contains(QLatin1String("L6000")) || p.contains(QLatin1String("CHARG")))
        return true;
    return hasBays && !p.contains(QLatin1String("EM6000"));
}

ChargerSlot makeSlot(int module, int sub, std::optional<qint64> moduleType,
                     const std::optional<JSONValue>& detection, const std::optional<JSONValue>& param,
                     const std::optional<QString>& led)
{
    ChargerSlot slot;
    JSONValue::Object raw;
    if (detection)
        raw.insert(QStringLiteral("accu_detection"), *detection);
    if (param)
        raw.insert(QStringLiteral("accu_parameter"), *param);
    if (led)
        raw.insert(QStringLiteral("led"), *led);
    if (moduleType)
        raw.insert(QStringLiteral("module_type"), *moduleType);
    slot.raw = JSONValue(raw);
    slot.id = QString::number(module) + QLatin1Char('-') + QString::number(sub);
    slot.module = module;
    slot.subslot = sub;
    slot.moduleType = moduleType;
    slot.led = led;
    slot.type = moduleTypeName(moduleType);

    const QString ledUpper = led ? led->toUpper() : QString();
    std::optional<bool> present;
    if (detection) {
        if (detection->isBool())
            present = *detection->boolValue();
        else if (const auto n = rounded(SSC::numeric(*detection)))
            present = *n != 0;
    }
    if (!present)
        present = led && ledUpper != QLatin1String("OFF") && !ledUpper.startsWith(QLatin1String("GREEN_RED"));
    slot.present = *present;
    if (!slot.present)
        return slot;

    if (param) {
        if (const auto object = param->objectValue())
            readParameterObject(*object, slot);
        else if (const auto array = param->arrayValue())
            readParameterArray(*array, slot);
    }
    if (slot.percent && (*slot.percent < 0 || *slot.percent > 100))
        slot.percent.reset();
    slot.charging = (slot.currentMA.value_or(0) > 0 && slot.percent.value_or(0) <= 99) ||
                    ledUpper == QLatin1String("YELLOW_FLASHING");
    return slot;
}

std::optional<QString> moduleTypeName(std::optional<qint64> code)
{
    if (!code)
        return std::nullopt;
    switch (*code) {
    case 0: return QStringLiteral("Dummy panel");
    case 1: return QStringLiteral("LM 6060 (BA 60/BA 61)");
    case 2: return QStringLiteral("LM 6061 (BA 70)");
    case 3: return L("Tundmatu / viga", "Unknown / fault");
    default: return QString::number(*code);
    }
}

std::optional<QString> warningsText(const JSONValue& value)
{
    // The display text writes null and an empty text as "–".
    const QString t = value.displayString();
    if (t.isEmpty() || t == QStringLiteral("–") || t == QLatin1String("[]") || t == QLatin1String("{}"))
        return std::nullopt;
    return t;
}

SSCFetchResult readCharger(const QMap<QString, JSONValue>& identity,
                           const QList<QMap<QString, JSONValue>>& modules)
{
    SSCFetchResult result;
    result.reachable = true;
    readChargerIdentity(identity, result);
    for (qsizetype i = 0; i < modules.size(); ++i)
        readChargerModule(int(i) + 1, modules.at(i), result.slots);
    result.isCharger = isChargerProduct(result.product, !result.slots.isEmpty());
    return result;
}

// ---- the name ------------------------------------------------------------------------------

JSONValue nameLimitQuestion(bool inArray)
{
    const JSONValue leaf = nameRequest(JSONValue());
    const JSONValue inner = inArray ? JSONValue::array({leaf}) : leaf;
    return JSONValue::object(
        {{QStringLiteral("osc"), JSONValue::object({{QStringLiteral("limits"), inner}})}});
}

std::optional<qint64> readNameLimit(const std::optional<JSONValue>& answer)
{
    if (!answer || SSC::isError(*answer))
        return std::nullopt;
    const std::optional<JSONValue> limits =
        SSC::value({QStringLiteral("osc"), QStringLiteral("limits")}, *answer);
    const std::optional<JSONValue> schema = SSC::unwrapSchema(limits);
    if (!schema)
        return std::nullopt;
    const std::optional<JSONValue> name = SSC::value(namePath(), *schema);
    return name ? SSC::limitNumber(*name) : std::nullopt;
}

QString cutToLimit(const QString& name, qint64 limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    qint64 count = 0;
    qsizetype cut = name.size();
    while (finder.toNextBoundary() != -1) {
        if (++count == limit)
            cut = finder.position();
    }
    return count > limit ? name.left(cut) : name;
}

JSONValue nameWrite(const QString& name)
{
    return nameRequest(JSONValue(name));
}

JSONValue nameQuestion()
{
    return nameRequest(JSONValue());
}

std::optional<ChargerNameWrite> readNameWritten(const std::optional<JSONValue>& answer, const QString& name)
{
    if (!answer)
        return ChargerNameWrite::noReply;
    if (SSC::isError(*answer))
        return ChargerNameWrite::refused;
    if (reportedName(*answer) == name)
        return ChargerNameWrite::accepted;
    return std::nullopt;
}

ChargerNameWrite readNameReadBack(const std::optional<JSONValue>& answer, const QString& name)
{
    if (!answer)
        return ChargerNameWrite::noReply;
    return reportedName(*answer) == name ? ChargerNameWrite::accepted : ChargerNameWrite::refused;
}

} // namespace ChargerCodec
