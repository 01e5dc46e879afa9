/*
 * Gathers a station's configuration into one JSON object and has SetupFile encode it. Records come
 * from the mirror through the read face, names and host from StationIdentity, defaults from
 * StationPreferences, and groups from the shared DeviceGroupStore. The export asks the station for
 * nothing, so it holds what the mirror has at the time of the call. The caller receives either the
 * encoded bytes or an error text.
 */
#include "zadezavu/store/StationSetup.h"

// The setup file of a station: its configuration as the store mirrors it.

#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"

namespace {

// Works for any record type with a json member. The raw JSON is written as mirrored, so members
// this program does not interpret are kept; the record's separate id is not added.
template<class Record> JSONValue recordArray(const QList<Record>& records)
{
    JSONValue::Array out;
    out.reserve(records.size());
    for (const Record& record : records)
        out.append(record.json);
    return JSONValue(out);
}

JSONValue setupDeviceEntry(const MobileDevice& device)
{
    // Both link keys are written for every device, with -1 standing for no link.
    JSONValue::Object entry{
        {QStringLiteral("mtUid"), JSONValue(device.id)},
        {QStringLiteral("serial"), JSONValue(device.serial())},
        {QStringLiteral("type"), JSONValue(device.type())},
        {QStringLiteral("micAudiolinkId"), JSONValue(device.micLink().value_or(-1))},
        {QStringLiteral("iemAudiolinkId"), JSONValue(device.iemLink().value_or(-1))},
    };
    for (const QString& key : SetupFile::deviceKeys()) {
        // Absent and null members are left out, so a reader of the file has to expect that any of
        // these keys may be missing.
        if (const std::optional<JSONValue> value = device.json[key]; value && !value->isNull())
            entry.insert(key, *value);
    }
    return JSONValue(entry);
}

} // namespace

namespace StationSetup {

std::expected<QByteArray, QString> exportSetup(const StationRead& read)
{
    // The identity key is written even when the mirror has no such resource; it then holds a
    // default JSONValue.
    const JSONValue station = JSONValue::object({
        {"name", StationIdentity::displayName(read)},
        {"host", StationIdentity::host(read)},
        {"identity", read.resource(QStringLiteral("/api/device/identity")).value_or(JSONValue())},
        {"api", StationIdentity::apiSchema(read)},
    });

    JSONValue::Array devices;
    for (const MobileDevice& device : read.devices()) {
        // Tested on the raw member: a device whose serial is missing, no text or empty is left out
        // of the file.
        const std::optional<JSONValue> serial = device.json["serial"];
        const std::optional<QString> text = serial ? serial->stringValue() : std::nullopt;
        if (text && !text->isEmpty() && *text != u"0000000000")
            devices.append(setupDeviceEntry(device));
    }

    JSONValue::Object clocks;
    for (const QString& path : StationSetup::setupClockPaths()) {
        // Each clock is stored under its resource path, and a path the mirror does not hold gets
        // no entry.
        if (const std::optional<JSONValue> value = read.resource(path))
            clocks.insert(path, *value);
    }
    const JSONValue audio = JSONValue::object({
        {"links", recordArray(read.audioLinks())},
        {"inputs", recordArray(read.audioInputs())},
        {"outputs", recordArray(read.audioOutputs())},
        {"clocks", JSONValue(clocks)},
    });
    const JSONValue rf = JSONValue::object({
        {"channels", recordArray(read.rfChannels())},
        {"antennas", recordArray(read.antennas())},
    });

    const QSet<QString> defaultInterfaces = StationPreferences::defaultOutputInterfaces(read);
    // A QSet has no dependable order. Sorting makes the same set of interfaces give the same list
    // in each export.
    QStringList interfaces(defaultInterfaces.cbegin(), defaultInterfaces.cend());
    interfaces.sort();
    JSONValue::Array outputInterfaces;
    for (const QString& name : std::as_const(interfaces))
        outputInterfaces.append(JSONValue(name));
    const JSONValue defaults = JSONValue::object({
        {"inputSource", StationPreferences::defaultInputSource(read)},
        {"outputInterfaces", JSONValue(outputInterfaces)},
    });

    // The result of encode() is returned as it is, so its error text reaches the caller unchanged.
    return SetupFile::encode(JSONValue::object({
        {"format", SetupFile::kFormat},
        {"version", SetupFile::kVersion},
        {"savedAt", SetupFile::dateText(Clock::shared().now())},
        {"app", SetupFile::kAppName},
        {"savedBy", AppSettings::currentUserName()},
        {"station", station},
        {"devices", JSONValue(devices)},
        {"audio", audio},
        {"rf", rf},
        {"defaults", defaults},
        {"groups", DeviceGroupStore::shared().exportJSON(StationIdentity::groupsKey(read))},
    }));
}

const QStringList& setupDeviceKeys()
{
    return SetupFile::deviceKeys();
}

const QStringList& setupClockPaths()
{
    // exportSetup() walks this same list, so a caller that uses it covers exactly the clock paths
    // that go into the file.
    return SetupFile::clockPaths();
}

} // namespace StationSetup
