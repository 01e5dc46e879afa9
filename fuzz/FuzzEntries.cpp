#include "FuzzEntries.h"

#include "foundation/data/JSONValue.h"
#include "foundation/data/PropertyList.h"
#include "foundation/net/SSC.h"
#include "foundation/settings/SettingsTransfer.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/store/InterfaceStatus.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/transport/EventStreamParser.h"

#include <QUuid>

namespace {

QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

std::optional<JSONValue> jsonOf(const uint8_t* data, size_t size)
{
    return JSONValue::parse(bytesOf(data, size));
}

/// The store's reading of every interface, the way the views ask for it.
void askInterfaces(const ZadezavuStore& store)
{
    for (const bool unused : {false, true}) {
        const InterfaceStatus status(store, unused);
        (void)status.danteIO();
        (void)status.dantePort(true);
        (void)status.dantePort(false);
        for (const int card : {1, 2}) {
            (void)status.madiIn(card);
            (void)status.madiOut(card);
        }
        (void)status.wordclockIn();
        (void)status.wordclockOut();
    }
}

void sendTo(OfflineStation& station, const QString& method, const QString& path,
            const std::optional<JSONValue>& body)
{
    const OfflineResult result = station.handle(method, path, body);
    (void)result.response.text();
}

} // namespace

namespace FuzzEntries {

int jsonValue(const uint8_t* data, size_t size)
{
    const auto value = jsonOf(data, size);
    if (!value)
        return 0;
    (void)value->displayString();
    for (const bool pretty : {false, true}) {
        const auto written = value->encodedBytes(pretty);
        if (!written)
            continue; // only NaN and infinities cannot be written; parsing gives neither
        const auto again = JSONValue::parse(*written);
        if (!again || *again != *value || qHash(*again) != qHash(*value))
            qFatal("JSON written does not read back the same: %s", written->constData());
    }
    return 0;
}

int eventStream(const uint8_t* data, size_t size)
{
    // The first byte picks the chunk size, so lines and line breaks fall
    // across chunk borders in every way.
    if (size == 0)
        return 0;
    const qsizetype chunk = 1 + data[0] % 64;
    const QByteArray bytes = bytesOf(data + 1, size - 1);
    EventStreamLineSplitter splitter;
    EventStreamParser parser;
    const auto feed = [&](const QByteArray& line) {
        const EventStreamParser::Step step = parser.feedLine(QString::fromUtf8(line));
        for (const EventStreamParser::Change& change : step.changed)
            (void)change.value.encoded();
    };
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        for (const QByteArray& line : splitter.push(bytes.mid(at, chunk)))
            feed(line);
    }
    if (const auto last = splitter.finish())
        feed(*last);
    return 0;
}

int propertyList(const uint8_t* data, size_t size)
{
    const auto value = PropertyList::parse(bytesOf(data, size));
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return 0;
    // What was read can be written, and what is written can be read.
    const auto written = PropertyList::binary(value->toMap());
    if (!written || !PropertyList::parse(*written))
        qFatal("a property list read could not be written and read again");
    return 0;
}

int settingsImport(const uint8_t* data, size_t size)
{
    const QByteArray file = bytesOf(data, size);
    (void)SettingsTransfer::summary(file);
    // Without a password: opening sealed passwords costs 200 000 key
    // derivation rounds, which would only slow the search down.
    (void)SettingsTransfer::prepareImport(file, QString());
    return 0;
}

int offlineStationFile(const uint8_t* data, size_t size)
{
    OfflineStation::testNoSave = true;
    const auto json = jsonOf(data, size);
    if (!json)
        return 0;
    const std::shared_ptr<OfflineStation> station = OfflineStation::from(*json);
    if (!station)
        return 0;
    sendTo(*station, QStringLiteral("POST"), QStringLiteral("/api/mts/paired/all"),
           JSONValue::object({{"type", "SEK"}}));
    sendTo(*station, QStringLiteral("POST"), QStringLiteral("/api/audio/links"),
           JSONValue::object({{"modeId", 7}, {"rfChannelId", 0}}));
    (void)station->toJSON().encodedBytes();
    ZadezavuStore store;
    store.attachOffline(station);
    askInterfaces(store);
    return 0;
}

int setupFile(const uint8_t* data, size_t size)
{
    OfflineStation::testNoSave = true;
    const auto json = jsonOf(data, size);
    if (!json)
        return 0;
    const SetupFile file(QUuid(), QStringLiteral("fuzz"), *json);
    (void)SetupFile::isOfflineSession(*json);
    const auto station = OfflineStation::create(QStringLiteral("Fuzz"), QStringLiteral("blue"),
                                                OfflineStation::fileUsesMadi(file, 1),
                                                OfflineStation::fileUsesMadi(file, 2), &file);
    if (station)
        (void)station->toJSON().encodedBytes();
    return 0;
}

int storeIngest(const uint8_t* data, size_t size)
{
    const auto json = jsonOf(data, size);
    const auto paths = json ? json->objectValue() : std::nullopt;
    if (!paths)
        return 0;
    ZadezavuStore store;
    for (auto it = paths->cbegin(); it != paths->cend(); ++it)
        store.ingest(it.key(), it.value());
    askInterfaces(store);
    return 0;
}

int sscReply(const uint8_t* data, size_t size)
{
    const auto reply = SSC::parseReply(bytesOf(data, size));
    if (!reply)
        return 0;
    (void)SSC::isError(*reply);
    (void)SSC::value({QStringLiteral("osc"), QStringLiteral("error")}, *reply);
    JSONValue::Object into;
    SSC::insert({QStringLiteral("device"), QStringLiteral("name")}, *reply, into);
    return 0;
}

int offlineDispatch(const uint8_t* data, size_t size)
{
    OfflineStation::testNoSave = true;
    const auto station =
        OfflineStation::create(QStringLiteral("Fuzz"), QStringLiteral("green"), true, false, nullptr);
    // One request per line: "METHOD path body", the body JSON or nothing.
    const QList<QByteArray> lines = bytesOf(data, size).split('\n');
    for (const QByteArray& line : lines) {
        const QString text = QString::fromUtf8(line);
        const QString method = text.section(u' ', 0, 0);
        const QString path = text.section(u' ', 1, 1);
        const QString body = text.section(u' ', 2);
        sendTo(*station, method, path, body.isEmpty() ? std::nullopt : JSONValue::parse(body));
    }
    (void)station->toJSON().encodedBytes();
    return 0;
}

const QList<Target>& all()
{
    static const QList<Target> targets{
        {QStringLiteral("json_value"), jsonValue},
        {QStringLiteral("event_stream"), eventStream},
        {QStringLiteral("property_list"), propertyList},
        {QStringLiteral("settings_import"), settingsImport},
        {QStringLiteral("offline_station_file"), offlineStationFile},
        {QStringLiteral("setup_file"), setupFile},
        {QStringLiteral("store_ingest"), storeIngest},
        {QStringLiteral("ssc_reply"), sscReply},
        {QStringLiteral("offline_dispatch"), offlineDispatch},
    };
    return targets;
}

} // namespace FuzzEntries
