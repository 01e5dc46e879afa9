/*
 * Turns the charger's JSON answers into name, identity and bay values, and builds the JSON
 * requests that ask, subscribe, write and dump; nothing here sends or waits. A full read goes
 * through readCharger, which takes one map of path to value for the identity and one per module.
 * Live updates go through readSubscriptionDatagram and then applyNotification, which changes known
 * bays in place and returns true when only a new full read can put the picture right. Both ways
 * build a bay with makeSlot, so the rules for presence and charging are in one place. The readers
 * of single replies take an optional answer, where nothing means that no reply came.
 */
#include "links/sennheiser/l6000/ChargerCodec.h"

#include "foundation/data/Graphemes.h"
#include "foundation/data/TextBlanks.h"
#include "foundation/net/SSC.h"
#include "foundation/net/SSCErrors.h"
#include "foundation/net/SSCLimits.h"
#include "foundation/settings/AppLanguage.h"

#include <algorithm>
#include <utility>

namespace {

// Used in two forms: chargerIdentityPaths splits these at "/" for asking, and readChargerIdentity
// looks the values up by the same joined text. A path changed here must be changed there too.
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

// Gives an empty text where there is no text to give, so callers cannot tell a missing value from
// an empty one.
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
    // Missing minutes count as 0, but minutes that are there and cannot be rounded into 64 bits
    // drop the whole time.
    const std::optional<qint64> m = mins ? rounded(mins) : std::optional<qint64>(0);
    if (!m)
        return std::nullopt;
    qint64 total = 0;
    // Both builtins return true on overflow, and the addition runs only when the product fitted. 2
    // h and 30 min give 120 + 30 = 150.
    if (__builtin_mul_overflow(*h, qint64(60), &total) || __builtin_add_overflow(total, *m, &total))
        return std::nullopt;
    return total;
}

// The keys stand in order of preference. A key whose value is not numeric does not end the search;
// the next spelling is tried.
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

/// A charger reports 0xFF00 for a reading it does not know, and −128 °C for
/// an unknown temperature: no value, not a measurement.
constexpr double kNoReading = 65280;
constexpr double kNoTemperature = -128;

std::optional<double> reading(std::optional<double> raw)
{
    // Comparing doubles for equality is exact here, as 65280 is a whole number a double holds
    // without rounding.
    return raw && *raw == kNoReading ? std::nullopt : raw;
}

std::optional<double> temperatureReading(std::optional<double> raw)
{
    return raw && *raw == kNoTemperature ? std::nullopt : raw;
}

void readParameterObject(const JSONValue::Object& p, ChargerSlot& slot)
{
    slot.temperature = temperatureReading(firstNumber(p, {"temperature", "temp"}));
    // The unit is told from the size: above 100 the number is taken as millivolts, so 3700 becomes
    // 3.7, while 3.7 stays as it is.
    if (const auto v = reading(firstNumber(p, {"voltage", "voltage_mv"})))
        slot.voltage = *v > 100 ? *v / 1000 : *v;
    slot.capacityMAh = rounded(reading(firstNumber(p, {"capacity"})));
    slot.currentMA = rounded(firstNumber(p, {"current"}));
    slot.energyMWh = rounded(reading(firstNumber(p, {"energy"})));
    slot.percent = rounded(reading(firstNumber(p, {"state_of_charge", "soc", "charge", "percent"})));
    slot.cycles = rounded(reading(firstNumber(p, {"cycle_count", "cycles"})));
    slot.health = rounded(firstNumber(p, {"state_of_health", "soh", "health"}));
    slot.operatingTimeMin = rounded(firstNumber(p, {"operating_time_min", "operating_time"}));
    slot.timeToFullMin = rounded(firstNumber(p, {"time_to_full_min", "time_to_full"}));
}

// The position alone gives each number its meaning, so the indexes must follow the charger's
// order. An array that ends early leaves the later fields unset.
void readParameterArray(const JSONValue::Array& p, ChargerSlot& slot)
{
    const auto at = [&p](qsizetype i) -> std::optional<double> {
        return i < p.size() ? SSC::numeric(p.at(i)) : std::nullopt;
    };
    slot.temperature = temperatureReading(at(0));
    // Unlike in the object form, the number is divided by 1000 whatever its size: 3700 becomes
    // 3.7.
    if (const auto mv = reading(at(1)))
        slot.voltage = *mv / 1000;
    slot.capacityMAh = rounded(reading(at(2)));
    slot.currentMA = rounded(at(3));
    slot.energyMWh = rounded(reading(at(4)));
    // Hours and minutes come as two elements. Without hours there is no time at all, even when the
    // minutes are there.
    slot.operatingTimeMin = minutes(at(5), at(6));
    slot.percent = rounded(reading(at(7)));
    slot.cycles = rounded(reading(at(8)));
    slot.health = rounded(at(9));
    // Hours outside 0 to 99 leave the time to full unset, which also keeps out 65280, the mark for
    // an unknown reading. 1 h and 15 min give 75.
    if (const auto h = at(10); h && *h >= 0 && *h < 100)
        slot.timeToFullMin = minutes(h, at(11));
}

QStringList namePath()
{
    return {QStringLiteral("device"), QStringLiteral("name")};
}

// The leaf decides what the message does: null asks for the name, a text writes it.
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

// Bounds the module numbers taken from notifications and the loops for subscriptions and the dump.
// The bay count below is not used everywhere: chargerModulePaths and readChargerModule loop to 2
// by themselves and must change along with it.
constexpr int kChargerModules = 4;
constexpr int kChargerBays = 2;

QString slotKey(int module)
{
    return QStringLiteral("slot") + QString::number(module);
}

QString subslotKey(int bay)
{
    return QStringLiteral("subslot") + QString::number(bay);
}

/// The module number of a "slot…" key: decimal digits naming 1…4 only.
std::optional<int> moduleOf(const QString& key)
{
    // Drops the four letters of "slot", which the caller has already checked. "slot3" leaves "3",
    // and a bare "slot" leaves nothing and is refused.
    const QString rest = key.mid(4);
    if (rest.isEmpty() ||
        !std::all_of(rest.cbegin(), rest.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    // Digits alone can still be too large for an int; then ok turns false. "slot12" converts well
    // but fails the range check.
    bool ok = false;
    const int module = rest.toInt(&ok);
    if (!ok || module < 1 || module > kChargerModules)
        return std::nullopt;
    return module;
}

// Returns a copy instead of the pointer into the JSON, so the result stays valid when the bay it
// came from is overwritten.
std::optional<JSONValue> fieldValue(const JSONValue& value, const QString& key)
{
    const JSONValue* found = SSC::field(value, key);
    return found ? std::optional(*found) : std::nullopt;
}

// An LED value that is not text counts as not reported.
std::optional<QString> ledText(const std::optional<JSONValue>& value)
{
    return value && value->isString() ? value->stringValue() : std::nullopt;
}

/// Whether a module type reported in a notification fits the bays known of
/// that module.
bool moduleChanged(qint64 type, const ChargerInfo& info, int module)
{
    // The first bay found speaks for the module, because readChargerModule gives both bays of a
    // module the same type.
    const auto first = std::find_if(info.bays.cbegin(), info.bays.cend(),
                                    [module](const ChargerSlot& bay) { return bay.module == module; });
    // No known bays fits type 0, for which a full read lists no bays; any other type means that a
    // module has appeared.
    if (first == info.bays.cend())
        return type != 0;
    // Bays read without a type stay as they are for any type but 0. Type 0 calls for a full read,
    // which then leaves these bays out.
    if (!first->moduleType)
        return type == 0;
    return *first->moduleType != type;
}

/// Takes a module's notified values into its known bays; true when a bay
/// it names is not known.
bool applyModule(int module, const JSONValue& value, ChargerInfo& into)
{
    bool unknownBay = false;
    if (!value.isObject())
        return false;
    for (int bay = 1; bay <= kChargerBays; ++bay) {
        const std::optional<JSONValue> notified = fieldValue(value, subslotKey(bay));
        // A bay the notification does not name keeps its values.
        if (!notified)
            continue;
        const auto known = std::find_if(into.bays.begin(), into.bays.end(), [&](const ChargerSlot& slot) {
            return slot.module == module && slot.subslot == bay;
        });
        // An unknown bay is not added here, since its other values were never read; the flag makes
        // the caller ask for a full read instead.
        if (known == into.bays.end()) {
            unknownBay = true;
            continue;
        }
        // raw holds what the last makeSlot was given. It fills the gaps of a partial notification,
        // because makeSlot starts from an empty bay and would otherwise lose every value not sent
        // again.
        const JSONValue base = known->raw.isObject() ? known->raw : JSONValue(JSONValue::Object{});
        // The notified value wins over the stored one. If only "led" arrives, detection and
        // parameters both come from raw and the readings survive.
        const auto pick = [&](const QString& key) {
            std::optional<JSONValue> v = fieldValue(*notified, key);
            return v ? v : fieldValue(base, key);
        };
        // A notified LED that is not text falls back to the last known one. The module type is
        // passed on unchanged below; a different type is handled by the full read that
        // moduleChanged asks for.
        std::optional<QString> led = ledText(fieldValue(*notified, QStringLiteral("led")));
        if (!led)
            led = ledText(base[QStringLiteral("led")]);
        *known =
            ChargerCodec::makeSlot(module, bay, known->moduleType, pick(QStringLiteral("accu_detection")),
                                   pick(QStringLiteral("accu_parameter")), led);
    }
    return unknownBay;
}

void readSubscriptionErrors(const JSONValue& error, ChargerCodec::SubscriptionDatagram& into)
{
    const QList<SSCError> entries = SSC::errorEntries(error);
    // An error without a readable entry still counts as a refusal, so it does not pass unnoticed.
    if (entries.isEmpty())
        into.refused = true;
    for (const SSCError& entry : entries) {
        // Several entries may come at once and their effects add up: one may ask for renewal while
        // another marks a path as unsupported.
        switch (entry.code) {
        case 210: break;
        case 310: into.renew = true; break;
        case 404:
        case 454:
            // With a path outside "osc" only that one value is unsupported, and the path is
            // collected. Without a path, or with one under "osc", the subscription itself is
            // refused.
            if (!entry.path.isEmpty() && !entry.path.startsWith(QLatin1String("osc"))) {
                into.unsupported.insert(entry.path);
                break;
            }
            into.refused = true;
            break;
        default: into.refused = true; break;
        }
    }
}

// Collects the paths of empty objects only, the places where a schema answer stops descending.
// {"device":{"identity":{},"name":null}} gives device/identity; other values are passed over.
void collectBranchesInto(const JSONValue::Object& object, const QStringList& prefix, QList<QStringList>& into)
{
    for (auto it = object.cbegin(); it != object.cend(); ++it) {
        const auto child = it.value().objectValue();
        if (!child)
            continue;
        const QStringList path = prefix + QStringList{it.key()};
        if (child->isEmpty())
            into.append(path);
        else
            collectBranchesInto(*child, path, into);
    }
}

// The counterpart of collectBranchesInto: it keeps what is not an object, and an empty object adds
// nothing. {"device":{"identity":{},"name":null}} gives device/name.
void collectLeavesInto(const JSONValue::Object& object, const QStringList& prefix, QList<QStringList>& into)
{
    for (auto it = object.cbegin(); it != object.cend(); ++it) {
        const QStringList path = prefix + QStringList{it.key()};
        if (const auto child = it.value().objectValue())
            collectLeavesInto(*child, path, into);
        else
            into.append(path);
    }
}

JSONValue oscRequest(const QString& key, const JSONValue& inner)
{
    return JSONValue::object({{QStringLiteral("osc"), JSONValue::object({{key, inner}})}});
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

// The order is a contract with readChargerModule, which picks by index: 0 is the type, 1 to 3 are
// detection, parameters and LED of bay 1, and 4 to 6 the same for bay 2.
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
    // Only a text is taken as the serial. Otherwise the first MAC address stands in, without
    // colons and in upper case, so "0a:1b:2c" would become "0A1B2C".
    const std::optional<JSONValue> serial = reported(values, QStringLiteral("device/identity/serial"));
    if (serial && serial->isString()) {
        into.serial = *serial->stringValue();
    } else if (const auto macs = reported(values, QStringLiteral("device/network/ether/macs"))) {
        const JSONValue::Array list = macs->arrayValue().value_or(JSONValue::Array{});
        if (!list.isEmpty() && list.first().isString())
            into.serial = list.first().stringValue()->remove(QLatin1Char(':')).toUpper();
    }
    // Accepts true and false as well as a number, where anything but 0 means on. A value of
    // another kind leaves the field untouched.
    if (const auto mode = reported(values, QStringLiteral("device/storage_mode"))) {
        if (mode->isBool())
            into.storageMode = *mode->boolValue();
        else if (const auto n = rounded(SSC::numeric(*mode)))
            into.storageMode = *n != 0;
    }
    // Looked up directly and not through reported(), so that a null answer also reaches
    // warningsText and clears the warnings. Only a missing answer leaves them alone.
    if (const auto warnings = values.constFind(QStringLiteral("device/warnings")); warnings != values.cend())
        into.warnings = warningsText(*warnings);
}

void readChargerModule(int module, const QMap<QString, JSONValue>& values, QList<ChargerSlot>& into)
{
    const QList<QStringList> paths = chargerModulePaths(module);
    const auto joined = [](const QStringList& path) { return path.join(QLatin1Char('/')); };
    // One reported value is enough to list the module. If none of its paths was answered, no bays
    // are added.
    const bool answered = std::any_of(paths.cbegin(), paths.cend(), [&](const QStringList& path) {
        return reported(values, joined(path)).has_value();
    });
    if (!answered)
        return;
    const auto type = reported(values, joined(paths.at(0)));
    const std::optional<qint64> code = type ? rounded(SSC::numeric(*type)) : std::nullopt;
    // Type 0 is a panel without bays. A missing type is not equal to 0, so a module that answered
    // only for its bays is still listed, with its type unknown.
    if (code == 0)
        return;
    for (int sub = 1; sub <= 2; ++sub) {
        // Index of the bay's first path in chargerModulePaths: 1 for bay 1 and 4 for bay 2.
        const qsizetype first = 1 + (sub - 1) * 3;
        const auto led = reported(values, joined(paths.at(first + 2)));
        into.append(makeSlot(module, sub, code, reported(values, joined(paths.at(first))),
                             reported(values, joined(paths.at(first + 1))),
                             led && led->isString() ? led->stringValue() : std::nullopt));
    }
}

bool isChargerProduct(const QString& product, bool hasBays)
{
    // Case and blanks do not matter: "l 6000" is compared as "L6000".
    QString p = product.toUpper();
    p.remove(QLatin1Char(' '));
    if (p.contains(QLatin1String("L6000")) || p.contains(QLatin1String("CHARG")))
        return true;
    // A product text that says nothing, even an empty one, still counts as a charger when bays
    // were read, unless it names the EM 6000.
    return hasBays && !p.contains(QLatin1String("EM6000"));
}

ChargerSlot makeSlot(int module, int sub, std::optional<qint64> moduleType,
                     const std::optional<JSONValue>& detection, const std::optional<JSONValue>& param,
                     const std::optional<QString>& led)
{
    ChargerSlot slot;
    // Keeps only the values that were given. applyModule reads them back under these same keys, so
    // the names must match the leaves of the protocol.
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
    // The detection value decides when it is a boolean or a number, with anything but 0 meaning
    // present. A value of another kind leaves the question to the LED.
    if (detection) {
        if (detection->isBool())
            present = *detection->boolValue();
        else if (const auto n = rounded(SSC::numeric(*detection)))
            present = *n != 0;
    }
    // Without a usable detection the LED decides: any colour but OFF or one starting with
    // GREEN_RED means a battery, and no LED means none. After this line present always holds a
    // value, so it can be read below.
    if (!present)
        present = led && ledUpper != QLatin1String("OFF") && !ledUpper.startsWith(QLatin1String("GREEN_RED"));
    slot.present = *present;
    // An empty bay returns before the parameters are read, so numbers the charger still sends for
    // it never show as readings. They stay in raw.
    if (!slot.present)
        return slot;

    if (param) {
        if (const auto object = param->objectValue())
            readParameterObject(*object, slot);
        else if (const auto array = param->arrayValue())
            readParameterArray(*array, slot);
    }
    // Must run before the charging test below, which would otherwise use an impossible percentage.
    if (slot.percent && (*slot.percent < 0 || *slot.percent > 100))
        slot.percent.reset();
    // Current must flow in and the battery must not be full: 500 mA at 80 % is charging, at 100 %
    // it is not. An unknown percentage counts as 0 and so does not prevent charging. The flashing
    // yellow LED is enough by itself.
    slot.charging = (slot.currentMA.value_or(0) > 0 && slot.percent.value_or(0) <= 99) ||
                    ledUpper == QLatin1String("YELLOW_FLASHING");
    return slot;
}

std::optional<QString> moduleTypeName(std::optional<qint64> code)
{
    if (!code)
        return std::nullopt;
    // A code not listed here shows as its number, so 7 gives "7"; only a missing code gives no
    // name.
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
    // An empty list or object also means no warnings, so the caller can test for a value instead
    // of comparing texts.
    if (t.isEmpty() || t == QStringLiteral("–") || t == QLatin1String("[]") || t == QLatin1String("{}"))
        return std::nullopt;
    return t;
}

SSCFetchResult readCharger(const QMap<QString, JSONValue>& identity,
                           const QList<QMap<QString, JSONValue>>& modules)
{
    SSCFetchResult result;
    // Set whatever the maps hold; whether the charger answered has to be settled before this call.
    result.reachable = true;
    readChargerIdentity(identity, result);
    // The place in the list is the module number, the first map being module 1. A module that did
    // not answer needs an empty map in its place, or the later ones would get wrong numbers.
    for (qsizetype i = 0; i < modules.size(); ++i)
        readChargerModule(int(i) + 1, modules.at(i), result.slots);
    // Comes after the modules, because the bays found help to decide when the product text does
    // not.
    result.isCharger = isChargerProduct(result.product, !result.slots.isEmpty());
    return result;
}

// ---- the name ------------------------------------------------------------------------------

JSONValue nameLimitQuestion(bool inArray)
{
    // Gives {"osc":{"limits":{"device":{"name":null}}}}; with inArray the part after "limits" is
    // wrapped in a list.
    const JSONValue leaf = nameRequest(JSONValue());
    const JSONValue inner = inArray ? JSONValue::array({leaf}) : leaf;
    return JSONValue::object(
        {{QStringLiteral("osc"), JSONValue::object({{QStringLiteral("limits"), inner}})}});
}

std::optional<qint64> readNameLimit(const std::optional<JSONValue>& answer)
{
    // No reply, an error and an answer without a limit all give nothing; the caller cannot tell
    // them apart.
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
    // No limit known: the name goes as it is.
    return limit > 0 ? Graphemes::leading(name, limit) : name;
}

JSONValue nameWrite(const QString& name)
{
    return nameRequest(JSONValue(name));
}

JSONValue nameQuestion()
{
    return nameRequest(JSONValue());
}

// Returns nothing when the reply is no error but does not repeat the name. The outcome is then
// open, and nameQuestion with readNameReadBack can settle it.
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
    // An answer without a name counts as refused. The name given must be the text that was sent,
    // already cut by cutToLimit; comparing with the longer one would report a refusal for a write
    // that worked.
    return reportedName(*answer) == name ? ChargerNameWrite::accepted : ChargerNameWrite::refused;
}

// ---- subscriptions -------------------------------------------------------------------------

QList<JSONValue::Object> subscriptionTrees(const QSet<QString>& skip)
{
    // One tree per module and one for the warnings, at most five, each becoming a message of its
    // own in subscriptionBatch.
    QList<JSONValue::Object> trees;
    for (int module = 1; module <= kChargerModules; ++module) {
        QList<QStringList> leaves{{slotKey(module), QStringLiteral("type")}};
        for (int bay = 1; bay <= kChargerBays; ++bay) {
            for (const char* leaf : {"accu_detection", "led", "accu_parameter"})
                leaves.append({slotKey(module), subslotKey(bay), QString::fromLatin1(leaf)});
        }
        JSONValue::Object tree;
        for (const QStringList& leaf : std::as_const(leaves)) {
            // The skip set holds full paths joined by "/", such as "slot2/subslot1/led".
            if (!skip.contains(leaf.join(QLatin1Char('/'))))
                SSC::insert(leaf, JSONValue(), tree);
        }
        // A module with all seven leaves skipped gets no tree, so no empty subscription is sent.
        if (!tree.isEmpty())
            trees.append(tree);
    }
    if (!skip.contains(QStringLiteral("device/warnings"))) {
        JSONValue::Object tree;
        SSC::insert({QStringLiteral("device"), QStringLiteral("warnings")}, JSONValue(), tree);
        trees.append(tree);
    }
    return trees;
}

QList<JSONValue> subscriptionBatch(const QSet<QString>& skip, bool cancel)
{
    // A cancel goes out over the same trees, so it matches the running subscription only when
    // given the same skip set.
    const JSONValue options = cancel ? JSONValue::object({{QStringLiteral("cancel"), JSONValue(true)}})
                                     : JSONValue::object({{QStringLiteral("count"), JSONValue(1000)},
                                                          {QStringLiteral("lifetime"), JSONValue(30)}});
    QList<JSONValue> batch;
    for (const JSONValue::Object& tree : subscriptionTrees(skip))
        batch.append(SSC::subscribeMessage(tree, options));
    return batch;
}

SubscriptionDatagram readSubscriptionDatagram(const JSONValue& datagram)
{
    SubscriptionDatagram read;
    // One datagram may carry errors, subscription answers and plain values together, so every
    // member is looked at.
    for (const auto& [rawKey, value] : datagram.members()) {
        const QString key = TextBlanks::spacesAndTabsTrimmed(rawKey);
        if (key == QLatin1String("osc")) {
            if (!value.isObject())
                continue;
            if (const JSONValue* error = value.member(QStringLiteral("error")))
                readSubscriptionErrors(*error, read);
            const std::optional<JSONValue> answers =
                SSC::value({QStringLiteral("state"), QStringLiteral("subscribe")}, value);
            // The pointer leads into answers, which must therefore stay alive until the loop below
            // is done.
            const JSONValue::Array* elements = answers ? answers->elements() : nullptr;
            if (!elements)
                continue;
            for (const JSONValue& element : *elements) {
                std::optional<JSONValue::Object> values = element.objectValue();
                if (!values)
                    continue;
                // Set before looking for values: an element that holds nothing but "#" confirms
                // the subscription without bringing a notification. An error alone does not set
                // it.
                read.answered = true;
                values->remove(QStringLiteral("#"));
                if (!values->isEmpty())
                    read.notifications.append(*values);
            }
        } else if (key == QLatin1String("device") || key.startsWith(QLatin1String("slot"))) {
            // Values sent outside "osc" become one notification for each member, under the trimmed
            // key.
            read.answered = true;
            read.notifications.append(JSONValue::Object{{key, value}});
        }
    }
    return read;
}

bool applyNotification(const JSONValue::Object& notification, ChargerInfo& into)
{
    // Collected over all members instead of returning at once, so the values of the other known
    // bays are still taken in.
    bool needsFullRead = false;
    for (auto it = notification.cbegin(); it != notification.cend(); ++it) {
        const QString key = TextBlanks::spacesAndTabsTrimmed(it.key());
        const JSONValue& value = it.value();
        if (key == QLatin1String("device")) {
            if (const JSONValue* warnings = SSC::field(value, QStringLiteral("warnings")))
                into.warnings = warningsText(*warnings);
            continue;
        }
        if (!key.startsWith(QLatin1String("slot")))
            continue;
        const std::optional<int> module = moduleOf(key);
        if (!module)
            continue;
        // The new type is only compared, never stored. Until the full read is done the bays keep
        // their old type.
        if (const JSONValue* type = SSC::field(value, QStringLiteral("type"))) {
            if (const std::optional<qint64> code = type->intValue();
                code && moduleChanged(*code, into, *module))
                needsFullRead = true;
        }
        if (applyModule(*module, value, into))
            needsFullRead = true;
    }
    return needsFullRead;
}

// ---- writes ------------------------------------------------------------------------------

JSONValue identifyRequest(std::optional<int> module, std::optional<int> bay)
{
    JSONValue::Object request;
    // Both numbers are needed to address a bay. With only one of them the request goes to the
    // whole device.
    if (module && bay)
        SSC::insert({slotKey(*module), subslotKey(*bay), QStringLiteral("identify")}, JSONValue(), request);
    else
        SSC::insert({QStringLiteral("device"), QStringLiteral("identify")}, JSONValue(), request);
    return JSONValue(std::move(request));
}

JSONValue storageModeRequest(bool on)
{
    return JSONValue::object(
        {{QStringLiteral("device"), JSONValue::object({{QStringLiteral("storage_mode"), JSONValue(on)}})}});
}

bool writeAccepted(const std::optional<JSONValue>& answer)
{
    // Any reply without an error counts; the value in it is not compared, unlike in
    // readNameWritten.
    return answer && !SSC::isError(*answer);
}

// ---- the schema dump ---------------------------------------------------------------------

JSONValue schemaQuestion(bool secondForm)
{
    // The first form is {"osc":{"schema":null}}, the second {"osc":{"schema":[{}]}}.
    return oscRequest(QStringLiteral("schema"),
                      secondForm ? JSONValue::array({JSONValue(JSONValue::Object{})}) : JSONValue());
}

JSONValue branchQuestion(const QStringList& path, bool inArray)
{
    // For device/identity the question is {"osc":{"schema":{"device":{"identity":null}}}}; with
    // inArray the inner tree is put in a list.
    const JSONValue branch = valueQuestion(path);
    return oscRequest(QStringLiteral("schema"), inArray ? JSONValue::array({branch}) : branch);
}

std::optional<JSONValue::Object> readSchema(const std::optional<JSONValue>& answer)
{
    if (!answer || SSC::isError(*answer))
        return std::nullopt;
    const std::optional<JSONValue> schema =
        SSC::unwrapSchema(SSC::value({QStringLiteral("osc"), QStringLiteral("schema")}, *answer));
    return schema ? schema->objectValue() : std::nullopt;
}

std::optional<JSONValue::Object> readBranch(const std::optional<JSONValue>& answer, const QStringList& path)
{
    const std::optional<JSONValue::Object> schema = readSchema(answer);
    if (!schema)
        return std::nullopt;
    // The answer is expected to repeat the path from the root, so the branch is looked up by its
    // full path. A branch that is not an object gives nothing.
    const std::optional<JSONValue> branch = SSC::value(path, JSONValue(*schema));
    return branch ? branch->objectValue() : std::nullopt;
}

QList<QStringList> collectBranches(const JSONValue& value, const QStringList& prefix)
{
    // The paths start with the prefix. Given the path a branch was read from, the result can go
    // straight into branchQuestion.
    QList<QStringList> branches;
    if (const auto object = value.objectValue())
        collectBranchesInto(*object, prefix, branches);
    return branches;
}

QList<QStringList> collectLeaves(const JSONValue& value, const QStringList& prefix)
{
    QList<QStringList> leaves;
    if (const auto object = value.objectValue())
        collectLeavesInto(*object, prefix, leaves);
    // Sorting by the joined path makes the order of the dump independent of how the objects hold
    // their members.
    std::stable_sort(leaves.begin(), leaves.end(), [](const QStringList& a, const QStringList& b) {
        return a.join(QLatin1Char('/')) < b.join(QLatin1Char('/'));
    });
    return leaves;
}

bool dumpAsks(const QStringList& path)
{
    if (path.isEmpty())
        return false;
    // Asking for a value sends null to its leaf, and for an action that is the very message that
    // starts it, as identifyRequest shows. Leaves whose last name contains one of these words are
    // left out, "factory_reset" for example.
    const QString last = path.last().toLower();
    for (const char* action : {"identify", "reset", "reboot", "restart", "factory"}) {
        if (last.contains(QLatin1String(action)))
            return false;
    }
    // The subscribe leaf under "osc" is left out too, as it starts a subscription instead of
    // holding a value.
    return !(path.first() == QLatin1String("osc") && last == QLatin1String("subscribe"));
}

const QList<QStringList>& dumpKnownPaths()
{
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid. It holds 10 general paths and 7 for each of the 4 modules, 38 in all.
    static const QList<QStringList> paths = [] {
        QList<QStringList> list;
        for (const char* path :
             {"device/identity/product", "device/identity/version", "device/identity/vendor",
              "device/identity/serial", "device/name", "device/storage_mode", "device/warnings",
              "device/network/ether/macs", "osc/version", "osc/limits"})
            list.append(QString::fromLatin1(path).split(QLatin1Char('/')));
        for (int module = 1; module <= kChargerModules; ++module)
            list += chargerModulePaths(module);
        return list;
    }();
    return paths;
}

JSONValue valueQuestion(const QStringList& path)
{
    // Nests the path around a null, which asks for the value: device/name becomes
    // {"device":{"name":null}}.
    JSONValue::Object question;
    SSC::insert(path, JSONValue(), question);
    return JSONValue(std::move(question));
}

JSONValue dumpLeafValue(const JSONValue& answer, const QStringList& path)
{
    // An error, or an answer without the path, is returned whole, so the dump records what the
    // charger said instead of a gap.
    if (!SSC::isError(answer)) {
        if (std::optional<JSONValue> value = SSC::value(path, answer))
            return *std::move(value);
    }
    return answer;
}

QString dumpKey(const QStringList& path)
{
    // device/name becomes "/device/name"; an empty path gives "/".
    return QLatin1Char('/') + path.join(QLatin1Char('/'));
}

QString safeFileName(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    // Goes by whole code points, so a character outside the basic plane is judged once and does
    // not turn into two underscores. Letters of any script stay, and "A 1/2" becomes "A_1_2".
    for (const char32_t c : text.toUcs4()) {
        const bool keep =
            QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'-' || c == U'_' || c == U'.';
        if (keep)
            safe += QString::fromUcs4(&c, 1);
        else
            safe += QLatin1Char('_');
    }
    // Every character leaves something behind, so the result is empty only for an empty text.
    return safe.isEmpty() ? QStringLiteral("unknown") : safe;
}

QString dumpFileName(const QString& fileId)
{
    return QStringLiteral("l6000-") + safeFileName(fileId) + QStringLiteral(".json");
}

} // namespace ChargerCodec
