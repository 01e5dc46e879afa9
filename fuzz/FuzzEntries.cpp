/*
 * Feeds one arbitrary byte buffer to one parser, codec, store or simulator at a time and checks
 * rules that must hold whatever the bytes say. Input that a decoder refuses is a normal outcome
 * and ends the entry with 0. A broken rule ends the process through qFatal or abort, so the return
 * value carries no verdict. Many entries write out what they read and read it again, because the
 * application stores the same forms. Process-wide state, such as the user-defaults root, the
 * shared level history and OfflineStation::testNoSave, outlives a call, so entries set, restore or
 * reset it themselves. all() binds the entries to their text names.
 */
#include "FuzzEntries.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/net/APIResponse.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include "coordination/analysers/RFExplorerProtocol.h"
#include "coordination/analysers/TinySAManager.h"
#include "coordination/analysers/TinySAPort.h"
#include "coordination/engine/FrequencyCoordinator.h"
#include "coordination/external/ExternalCSV.h"
#include "coordination/external/ExternalDevices.h"
#include "coordination/external/PlenqoCSV.h"
#include "coordination/live/PlenqoLive.h"
#include "coordination/rfplanning/RFPlanning.h"
#include "coordination/scans/ScanCSV.h"
#include "coordination/scans/ScanConfig.h"
#include "coordination/scans/ScanFileParser.h"
#include "coordination/scans/ScanFileText.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/scans/ScanResult.h"
#include "coordination/scans/ScanToolbarTexts.h"
#include "coordination/stores/ManualExclusions.h"
#include "devices/DeviceGroupStore.h"
#include "devices/DeviceMemoryFile.h"
#include "devices/LevelHistory.h"
#include "feedback/FeedbackItem.h"
#include "feedback/FeedbackReplies.h"
#include "foundation/data/JSONValue.h"
#include "foundation/data/NaturalOrder.h"
#include "foundation/data/PeerText.h"
#include "foundation/data/PropertyList.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/net/CertificateTrust.h"
#include "foundation/net/EventStreamParser.h"
#include "foundation/net/IPv4Check.h"
#include "foundation/net/NetworkStats.h"
#include "foundation/net/SSC.h"
#include "foundation/net/SSCErrors.h"
#include "foundation/net/SSCLimits.h"
#include "foundation/net/TypedAddress.h"
#include "foundation/settings/SettingsTransfer.h"
#include "links/dante/network/DanteARC.h"
#include "links/dante/network/DanteDiscovery.h"
#include "links/sennheiser/d6000/D6KCodec.h"
#include "links/sennheiser/d6000/D6KProbe.h"
#include "links/sennheiser/d6000/D6KScanSession.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "links/sennheiser/ewdx/EWDXCodec.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXLegacyCodec.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/shure/axient/AXParse.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/common/AXProtocol.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/common/PSMProbe.h"
#include "links/shure/common/PSMSLPSearch.h"
#include "links/shure/common/ShureSimulator.h"
#include "links/shure/psm1000/PSM1000Codec.h"
#include "links/shure/psm1000/PSMGroup.h"
#include "links/shure/psm1000/PSMMeterCalibration.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "links/shure/psm1000/PSMTransmitter.h"
#include "links/shure/sbc/SBCParse.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXParse.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/Clock.h"
#include "platform/ServiceBrowser.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "records/session/SessionRecords.h"
#include "session/PlenqoImport.h"
#include "zadezavu/firmware/UpdateChecker.h"
#include "zadezavu/firmware/UpdateRecords.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/rules/DeviceOrder.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/setup/apply/SetupApplier.h"
#include "zadezavu/shell/audioio/InterfaceStripRules.h"
#include "zadezavu/shell/overview/DanteNetworkForm.h"
#include "zadezavu/shell/overview/OverviewTexts.h"
#include "zadezavu/shell/tiles/TemperatureReading.h"
#include "zadezavu/store/InterfaceStatus.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/WebUIDiscovery.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/transport/StationProbe.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <algorithm>
#include <cstdlib>

namespace {

// Copies the input with its explicit length, so NUL bytes stay part of it and do not end it early.
// The copy belongs to the caller, which may cut or edit it, as rfExplorerReply does when it
// removes frames from the front.
QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Gives nothing when the bytes are not JSON. The callers treat that as the end of the input, not
// as a failure.
std::optional<JSONValue> jsonOf(const uint8_t* data, size_t size)
{
    return JSONValue::parse(bytesOf(data, size));
}

/// The store's reading of every interface, the way the views ask for it.
void askInterfaces(const StationRead& store)
{
    // Runs the same readings under both values of the constructor's flag, so branches that depend
    // on it are reached with every document. The results are dropped: the point is that each
    // reading copes with whatever the store holds.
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

/// Two in-ear transmitters and a digital receiver, planned and checked
/// under the settings and exclusions given, with one suggestion asked for.
void planSmallShow(const CoordinatorSettings& settings, const QList<CoordExclusion>& exclusions,
                   const QList<ScanPoint>& hot)
{
    // The three tuning ranges overlap between 471000 and 472000 kHz, so the channels compete for
    // the same spectrum and the spacing rules between analog and digital come into play. The plan
    // stays small: at 25 kHz steps the first range has 2000 / 25 + 1 = 81 positions.
    CoordInput in;
    in.settings = settings;
    in.settings.timeBudget = 0; // one attempt, whatever the value asked for
    in.exclusions = exclusions;
    in.hot = hot;
    const qint64 bands[][2] = {{470000, 472000}, {471000, 473000}, {470500, 474000}};
    for (int i = 0; i < 3; ++i) {
        CoordChannel c;
        c.id = QStringLiteral("c%1").arg(i);
        c.technology = i < 2 ? CoordTechnology::analogFM : CoordTechnology::digital;
        c.tuningMinKHz = bands[i][0];
        c.tuningMaxKHz = bands[i][1];
        c.stepKHz = 25;
        in.channels << c;
    }
    // A fixed seed makes the plan depend on the input alone, so an input that ends the process
    // does so again when it is replayed.
    FrequencyCoordinator::Random rng(1);
    // The suggestion has to follow the run because it is asked against the run's assignment.
    // Taking channels.first() needs no check, as the loop above has just added three channels.
    const CoordOutcome out = FrequencyCoordinator::run(in, rng);
    (void)FrequencyCoordinator::suggestions(in.channels.first(), out.assignment, in, 1);
}

// Sends one request to the station and also turns the answer into text, so that the response's own
// decoding runs on every result. An empty body means a request without one.
void sendTo(OfflineStation& station, const QString& method, const QString& path,
            const std::optional<JSONValue>& body)
{
    const OfflineResult result = station.handle(method, path, body);
    (void)result.response.text();
}

} // namespace

namespace FuzzEntries {

// Takes a parsed value through writing and reading in both layouts, compact first and then
// indented. The result must be equal each time, so neither the layout nor the number and string
// formatting may lose anything.
int jsonValue(const uint8_t* data, size_t size)
{
    const auto value = jsonOf(data, size);
    if (!value)
        return 0;
    (void)value->displayString();
    // Both layouts are compared with the same original value, not with each other. For {"a":1} the
    // compact and the indented text differ, but each has to read back as {"a":1}.
    for (const bool pretty : {false, true}) {
        const auto written = value->encodedBytes(pretty);
        if (!written)
            continue; // only NaN and infinities cannot be written; parsing gives neither
        // The hash is compared as well as the value: equal values with different hashes would be
        // lost in a QHash or QSet even though operator== holds.
        const auto again = JSONValue::parse(*written);
        if (!again || *again != *value || qHash(*again) != qHash(*value))
            qFatal("JSON written does not read back the same: %s", written->constData());
    }
    return 0;
}

namespace {

/// The promises of a peer's cleaned JSON, at every depth.
void checkPeerTree(const JSONValue& value)
{
    // A plain string may keep layout characters such as line breaks, which is why Layout::keep is
    // passed here. Keys and the name and serial members are held to the stricter form further
    // down.
    if (const std::optional<QString> text = value.stringValue()) {
        if (!PeerText::isClean(*text, PeerText::Layout::keep))
            qFatal("a peer's text keeps a control character");
        return;
    }
    // The elements of an array are judged by the recursive call alone. The stricter rule for names
    // therefore covers a string directly under "name", but not the strings of an array under
    // "name".
    if (const JSONValue::Array* elements = value.elements()) {
        for (const JSONValue& element : *elements)
            checkPeerTree(element);
        return;
    }
    // Checks the key before its value, then goes down into the value. With {"note":"a\nb"} the
    // line break is allowed, while the same text under "name" or as a key ends the run.
    for (const auto& [key, member] : value.members()) {
        if (!PeerText::isClean(key))
            qFatal("a peer's key keeps a control or layout character");
        // The text is empty for a member that is no string, so a number under "serial" skips this
        // rule and is only visited by the recursion.
        const std::optional<QString> text = member.stringValue();
        if (text && (key == QLatin1String("name") || key == QLatin1String("serial")) &&
            !PeerText::isClean(*text))
            qFatal("a peer's name or serial keeps a line break");
        checkPeerTree(member);
    }
}

} // namespace

// Parses bytes through the cleaning reader and checks the whole tree it gives. Unlike jsonValue,
// this concerns the characters that are left in the text, not the writing.
int peerJSON(const uint8_t* data, size_t size)
{
    const std::optional<JSONValue> value = PeerText::parseJSON(bytesOf(data, size));
    if (!value)
        return 0;
    checkPeerTree(*value);
    // Cleaning must be a fixed point: what parseJSON returned is already clean, so a second pass
    // may not alter it. Otherwise a value would change each time it went through another cleaning
    // step, and comparisons with stored copies would fail.
    if (PeerText::clean(*value) != *value)
        qFatal("a peer's cleaned JSON changes when cleaned again");
    return 0;
}

int eventStream(const uint8_t* data, size_t size)
{
    // The first byte picks the chunk size, so lines and line breaks fall
    // across chunk borders in every way.
    if (size == 0)
        return 0;
    // Gives chunks of 1 to 64 bytes, never 0, which would stop the loop below from advancing. A
    // first byte of 65 gives 1 + 65 % 64 = 2. That byte is consumed here and is not part of the
    // stream.
    const qsizetype chunk = 1 + data[0] % 64;
    const QByteArray bytes = bytesOf(data + 1, size - 1);
    EventStreamLineSplitter splitter;
    EventStreamParser parser;
    // Takes one complete line to the parser and writes out each changed value, so that a change
    // which cannot be encoded shows up here. The parser keeps its state between lines, hence the
    // one object for the whole stream.
    const auto feed = [&](const QByteArray& line) {
        const EventStreamParser::Step step = parser.feedLine(QString::fromUtf8(line));
        for (const EventStreamParser::Change& change : step.changed)
            (void)change.value.encoded();
    };
    // mid() shortens the last piece by itself when fewer than chunk bytes remain, so no tail is
    // lost and none is read past the end.
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        for (const QByteArray& line : splitter.push(bytes.mid(at, chunk)))
            feed(line);
    }
    // Hands over the text after the last line break. Without this call an unterminated last line
    // would stay in the splitter and never reach the parser.
    if (const auto last = splitter.finish())
        feed(*last);
    return 0;
}

// Reads a property list and, if its top level is a dictionary, writes it in the binary form and
// reads that again. Only readability is checked after the second reading, not equality with the
// first.
int propertyList(const uint8_t* data, size_t size)
{
    const auto value = PropertyList::parse(bytesOf(data, size));
    // The writer takes a map, so a list whose top level is an array, a string or a number ends
    // here although it was read.
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return 0;
    // What was read can be written, and what is written can be read.
    const auto written = PropertyList::binary(value->toMap());
    if (!written || !PropertyList::parse(*written))
        qFatal("a property list read could not be written and read again");
    return 0;
}

// Covers the two readings that come before an import changes anything: the summary and the plan.
// Carrying the plan out is left to settingsApply, which needs a profile of its own.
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
    // The flag is static and stays set for later inputs. Every entry that builds an offline
    // station sets it first, so none depends on another entry having run before.
    OfflineStation::testNoSave = true;
    const auto json = jsonOf(data, size);
    if (!json)
        return 0;
    // Valid JSON may still be refused as a station. The pointer is shared, because the store
    // attached further down works on this same station.
    const std::shared_ptr<OfflineStation> station = OfflineStation::from(*json);
    if (!station)
        return 0;
    // Pairs a new device on a station whose contents came from the file, so the handler has to
    // find its place among whatever devices and ids the file listed.
    sendTo(*station, QStringLiteral("POST"), QStringLiteral("/api/mts/paired/all"),
           JSONValue::object({{"type", "SEK"}}));
    // Adds an audio link the same way. The station is written out afterwards, so what the two
    // requests added has to be encodable together with what the file brought.
    sendTo(*station, QStringLiteral("POST"), QStringLiteral("/api/audio/links"),
           JSONValue::object({{"modeId", 7}, {"rfChannelId", 0}}));
    (void)station->toJSON().encodedBytes();
    // The store reads the station only after both requests, so the interface readings see the
    // changed state and not just the loaded one.
    ZadezavuStore store;
    store.connection().attachOffline(station);
    askInterfaces(StationFaces::read(store));
    return 0;
}

// Loads a setup file, asks for each part the views show, builds an offline station from it and
// writes the file's root again. A file that cannot be loaded must still give a message, so the
// error text is built too.
int setupFile(const uint8_t* data, size_t size)
{
    OfflineStation::testNoSave = true;
    const std::expected<SetupFile, SetupFile::Problem> file =
        SetupFile::load(bytesOf(data, size), QStringLiteral("fuzz.zadezavu"));
    if (!file) {
        (void)file.error().message();
        return 0;
    }
    (void)file->savedAt();
    (void)file->sourceStation();
    (void)file->usesMadi();
    (void)file->clocks();
    (void)file->defaults();
    // The station gets a bare pointer to the file, which stays valid because the file lives until
    // the end of this function. The two flags tell for card 1 and card 2 whether the file uses it.
    const auto station = OfflineStation::create(QStringLiteral("Fuzz"), QStringLiteral("blue"),
                                                OfflineStation::fileUsesMadi(*file, 1),
                                                OfflineStation::fileUsesMadi(*file, 2), &*file);
    // A readable file can still give no station, which is accepted. The check on the file's own
    // root below does not depend on it.
    if (station)
        (void)station->toJSON().encodedBytes();
    if (!SetupFile::encode(file->root()))
        std::abort(); // a file that was read holds nothing JSON cannot write
    return 0;
}

// Applies an arbitrary setup file to a fresh offline station and then inspects the store's log, so
// that every request the applier sent can be checked against the paths a setup may write.
int setupApply(const uint8_t* data, size_t size)
{
    OfflineStation::testNoSave = true;
    const std::optional<SetupFile> file = SetupFile::fromData(bytesOf(data, size), QStringLiteral("fuzz"));
    if (!file)
        return 0;
    ZadezavuStore store;
    store.connection().attachOffline(
        OfflineStation::create(QStringLiteral("Fuzz"), QStringLiteral("green"), true, false, nullptr));
    // Every device of the file matched to a station device of its type.
    SetupApplier::Options options{.devices = true, .audio = true, .rf = true};
    // Pairs one new device on the station for each device of the file and notes file id to station
    // id. Devices without a whole-number id, repeated ids and those beyond eight pairs are passed
    // over, which bounds the requests. Ids 5, 5 and 9 give two pairings and the mapping 5 and 9 to
    // the two ids answered.
    for (const JSONValue& device : file->devices()) {
        const std::optional<qint64> mtUid = device["mtUid"].value_or(JSONValue()).intValue();
        if (!mtUid || options.mapping.contains(*mtUid) || options.mapping.size() >= 8)
            continue;
        // Anything but the exact text "SEK", including a missing type, is paired as "SKM", so the
        // request is well-formed whatever the file says.
        const bool sek = device["type"].value_or(JSONValue()).stringValue() == u"SEK";
        const std::optional<APIResponse> added = QCoro::waitFor(
            store.writes().path().send(QStringLiteral("POST"), QStringLiteral("/api/mts/paired/all"),
                                       JSONValue::object({{"type", sek ? "SEK" : "SKM"}})));
        // A request without an answer, an answer that is no JSON and one without a numeric id all
        // leave the device unmapped. The applier then meets a file device that has no partner,
        // which it must cope with.
        const std::optional<JSONValue> answer = added ? JSONValue::parse(added->data) : std::nullopt;
        if (const std::optional<qint64> id =
                answer ? (*answer)["mtUid"].value_or(JSONValue()).intValue() : std::nullopt)
            options.mapping.insert(*mtUid, *id);
    }
    // The log already holds the pairing requests sent above. Its length is kept so that only what
    // the applier adds is held against the path pattern.
    const qsizetype before = StationNotices::log(store.read()).size();
    SetupApplier applier;
    // Blocks until the coroutine is done, so the log below is complete. An applier that returns
    // without reporting itself finished is treated as an error whatever the file held.
    QCoro::waitFor(applier.apply(*file, store.writes(), store.connection(), options));
    if (!applier.finished())
        std::abort();
    // Whatever the file says, the requests stay on the paths a setup writes.
    static const QRegularExpression known(QStringLiteral(
        R"(^/api/(rf/channels/-?\d+|rf/antennas/[a-d]|mts/paired/all/-?\d+|audio/links(/-?\d+)?|)"
        R"(audio/(inputs|outputs)/-?\d+|audio/interface/(madi1|madi2|wordclock)/output)$)"));
    const QList<LogEntry>& log = StationNotices::log(store.read());
    // New entries are taken from the front of the log. With 3 entries before and 10 after, indexes
    // 0 to 6 are the applier's and the last three are the pairings.
    for (qsizetype i = 0; i < log.size() - before; ++i) {
        if (!known.match(log.at(i).path).hasMatch())
            std::abort();
    }
    return 0;
}

// Takes a JSON object as a set of answers: each key is an API path and each value the document the
// station gave for it. They are stored one after another, and then the interfaces are read from
// the result.
int storeIngest(const uint8_t* data, size_t size)
{
    const auto json = jsonOf(data, size);
    const auto paths = json ? json->objectValue() : std::nullopt;
    if (!paths)
        return 0;
    {
        // The inner block ends the store's life before the shared level history is reset, so the
        // store is gone by the time its tracks are dropped.
        ZadezavuStore store;
        for (auto it = paths->cbegin(); it != paths->cend(); ++it)
            store.writes().path().ingest(it.key(), it.value());
        askInterfaces(StationFaces::read(store));
    }
    // Metering answers record into the process-wide level history under each
    // store's new id: dropped, or the tracks of every input would pile up.
    SharedInstance<LevelHistory>::reset();
    return 0;
}

namespace {

/// The bay rules a charger's bays keep whatever they were read or notified from.
void checkChargerBays(const QList<ChargerSlot>& bays)
{
    // Collects the ids seen so far. A bay is looked up by its id, so two bays sharing one would
    // make a later update land on the wrong bay.
    QSet<QString> ids;
    for (const ChargerSlot& slot : bays) {
        // The optional readings are tested for presence, not for their value: a percent of 0 in an
        // empty bay breaks the rule just as 80 would.
        if (!slot.present &&
            (slot.charging || slot.percent || slot.temperature || slot.voltage || slot.currentMA))
            qFatal("an empty bay with measured values");
        if (slot.percent && (*slot.percent < 0 || *slot.percent > 100))
            qFatal("a state of charge outside 0…100");
        // The type name is derived from the module's code, so they come and go together. One
        // without the other would show a name no code supports, or the reverse.
        if (slot.type.has_value() != slot.moduleType.has_value())
            qFatal("a type name without its code");
        if (ids.contains(slot.id))
            qFatal("a bay id twice");
        ids.insert(slot.id);
    }
}

/// The datagram as a subscription link's: every notification it carries
/// taken into the charger read from it, which keeps its bays.
void checkChargerSubscription(const JSONValue& reply, const SSCFetchResult& read)
{
    // Reads the datagram a second way, as a message on a subscription, and applies its
    // notifications to the bays that chargerReply had already read from the same bytes.
    const ChargerCodec::SubscriptionDatagram datagram = ChargerCodec::readSubscriptionDatagram(reply);
    // Values can arrive only on a subscription that was taken, so a datagram with notifications
    // has to count as an answer as well.
    if (!datagram.notifications.isEmpty() && !datagram.answered)
        qFatal("values that do not confirm the subscription");
    // A path reported as unsupported must name a real leaf. An empty path or one under "osc"
    // belongs to the protocol's envelope and not to the device.
    for (const QString& path : datagram.unsupported) {
        if (path.isEmpty() || path.startsWith(QLatin1String("osc")))
            qFatal("an unsupported leaf that is no leaf");
    }
    // Only the bays are carried over, so the notifications run against a record whose other fields
    // are still at their defaults.
    ChargerInfo info;
    info.bays = read.slots;
    for (const JSONValue::Object& notification : datagram.notifications)
        (void)ChargerCodec::applyNotification(notification, info);
    if (info.bays.size() != read.slots.size())
        qFatal("a notification made or dropped a bay");
    // Compares by position: a notification may change the readings of a bay, but not its id, its
    // place in the list or its module. With the size check before it, the index is valid in both
    // lists.
    for (qsizetype i = 0; i < info.bays.size(); ++i) {
        if (info.bays.at(i).id != read.slots.at(i).id ||
            info.bays.at(i).moduleType != read.slots.at(i).moduleType)
            qFatal("a notification moved a bay or changed its module");
    }
    checkChargerBays(info.bays);
}

/// The datagram as a schema answer: what a dump would ask of it.
void checkChargerSchema(const JSONValue& reply)
{
    // Treats the same datagram as a schema and walks it as a dump would: first the branches that
    // are still to be asked for, then the leaves to be read. A datagram that holds no schema ends
    // here.
    const std::optional<JSONValue::Object> schema = ChargerCodec::readSchema(reply);
    if (!schema)
        return;
    const JSONValue tree(*schema);
    // A branch still to be asked for appears in the schema as an empty object. Each collected path
    // must lead to exactly that: a missing value, a filled object or the root itself would make
    // the dump ask the wrong question.
    for (const QStringList& branch : ChargerCodec::collectBranches(tree, {})) {
        const std::optional<JSONValue> found = SSC::value(branch, tree);
        if (branch.isEmpty() || !found || found->objectValue() != std::optional(JSONValue::Object{}))
            qFatal("a branch that is no empty object");
        (void)ChargerCodec::readBranch(reply, branch);
    }
    const QList<QStringList> leaves = ChargerCodec::collectLeaves(tree, {});
    // Leaves must come in ascending order of their joined path, for example "audio/gain" before
    // "device/name". Equal neighbours pass, since only a greater predecessor is refused.
    for (qsizetype i = 0; i < leaves.size(); ++i) {
        const QStringList& leaf = leaves.at(i);
        if (leaf.isEmpty() || (i > 0 && leaves.at(i - 1).join(u'/') > leaf.join(u'/')))
            qFatal("leaves out of order");
        // Looks at the last path element in lower case, so "FactoryReset" is caught as
        // "factoryreset". Reading such a leaf could set off the action it names, and a dump must
        // not change the device, so dumpAsks has to decline it.
        const QString last = leaf.last().toLower();
        if (ChargerCodec::dumpAsks(leaf) &&
            (last.contains(QLatin1String("reset")) || last.contains(QLatin1String("identify")) ||
             last.contains(QLatin1String("reboot")) || last.contains(QLatin1String("restart")) ||
             last.contains(QLatin1String("factory"))))
            qFatal("a dump would trigger an action");
        (void)ChargerCodec::dumpLeafValue(reply, leaf);
    }
    (void)ChargerCodec::safeFileName(reply.displayString());
}

} // namespace

// Plays one datagram in every role a charger's reply can have: identity and module values,
// subscription, schema, answer to a write and answer to the questions about the name. Each reading
// must keep its rules although the bytes fit at most some of the roles.
int chargerReply(const uint8_t* data, size_t size)
{
    const auto reply = SSC::parseReply(bytesOf(data, size));
    if (!reply)
        return 0;
    // The datagram as SSC::get hands it over: every asked path → its value.
    const auto answered = [&reply](const QList<QStringList>& paths) {
        // A path the reply does not hold is left out of the map and not entered as null, so the
        // reader can tell "not answered" from an answered null. The keys are joined with slashes,
        // so the elements device and name become device/name.
        QMap<QString, JSONValue> values;
        for (const QStringList& path : paths) {
            if (const auto value = SSC::value(path, *reply))
                values.insert(path.join(QLatin1Char('/')), *value);
        }
        return values;
    };
    // Modules count from 1 to 4, and their order in the list is the order the reader gets them in.
    // All four are filled from the same datagram, so identical or contradictory modules occur.
    QList<QMap<QString, JSONValue>> modules;
    for (int module = 1; module <= 4; ++module)
        modules.append(answered(ChargerCodec::chargerModulePaths(module)));
    const SSCFetchResult result =
        ChargerCodec::readCharger(answered(ChargerCodec::chargerIdentityPaths()), modules);
    checkChargerBays(result.slots);
    checkChargerSubscription(*reply, result);
    checkChargerSchema(*reply);
    (void)ChargerCodec::writeAccepted(reply);
    // The warnings are read only when the reply holds them, and they may be of any JSON type, not
    // just a list of texts.
    if (const auto warnings = SSC::value({QStringLiteral("device"), QStringLiteral("warnings")}, *reply))
        (void)ChargerCodec::warningsText(*warnings);
    // The same datagram as the answer to the name's questions.
    const std::optional<qint64> limit = ChargerCodec::readNameLimit(reply);
    if (limit && *limit < 1)
        qFatal("a name limit below 1");
    const QString name = result.name;
    // Cutting must give a prefix of the name, and cutting the result again must change nothing. If
    // no limit was reported, 16 stands in, so a name already within that limit has to come back
    // whole.
    const QString cut = ChargerCodec::cutToLimit(name, limit.value_or(16));
    if (!name.startsWith(cut) || ChargerCodec::cutToLimit(cut, limit.value_or(16)) != cut)
        qFatal("a name cut to no prefix of itself, or cut again");
    // A reply was parsed, so neither reading may call it missing: noReply is kept for the case
    // where nothing came back, which a caller handles differently from a refusal.
    if (ChargerCodec::readNameWritten(reply, name) == ChargerNameWrite::noReply ||
        ChargerCodec::readNameReadBack(reply, name) == ChargerNameWrite::noReply)
        qFatal("an answer read as no reply");
    return 0;
}

// Checks the general reply reader that the charger and receiver entries build on: the error
// envelope, the limits, the schema wrapper and the insertion of a value at a path.
int sscReply(const uint8_t* data, size_t size)
{
    const auto reply = SSC::parseReply(bytesOf(data, size));
    if (!reply)
        return 0;
    // Three functions judge the same envelope and have to agree: isError is true exactly when
    // errorMember finds something, and without an error the list of errors is empty.
    const std::optional<JSONValue> error = SSC::errorMember(*reply);
    if (SSC::isError(*reply) != error.has_value() || (!error && !SSC::errorList(*reply).isEmpty()))
        qFatal("the error envelope disagrees with itself");
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    for (const SSCError& entry : error ? SSC::errorEntries(*error) : QList<SSCError>()) {
        // Paths in error entries are compared with the paths that were asked, so a space or tab
        // left at either end would keep them from matching. The emptiness test comes first because
        // front() and back() need at least one character.
        if (!entry.path.isEmpty() && (blank(entry.path.front()) || blank(entry.path.back())))
            qFatal("an error path keeps a blank at its end");
    }
    if (const auto limits = SSC::value({QStringLiteral("osc"), QStringLiteral("limits")}, *reply)) {
        // The limits are read twice into the same table, so the second pass meets entries that are
        // already there and has to merge with them.
        QMap<QString, SSCLimit> table;
        SSC::readLimits(*limits, table);
        SSC::readLimits(*limits, table);
        // as_const keeps the loop from detaching the map. An entry with no type, minimum, maximum
        // or options says nothing and should not have been stored, since its presence would
        // suggest a known limit.
        for (const SSCLimit& limit : std::as_const(table)) {
            if (!limit.type && !limit.min && !limit.max && !limit.options)
                qFatal("a limit that describes nothing");
        }
        if (const auto schema = SSC::unwrapSchema(limits); schema && !schema->isObject())
            qFatal("a schema that is no object");
    }
    if (const auto limit = SSC::limitNumber(*reply); limit && *limit < 1)
        qFatal("a limit below 1");
    // Puts the whole reply under device/name in an empty object, so the levels in between have to
    // be created and the inserted value may itself be large or nested.
    JSONValue::Object into;
    SSC::insert({QStringLiteral("device"), QStringLiteral("name")}, *reply, into);
    return 0;
}

// Checks the reader of addresses typed by hand in three ways: what may be refused, that an
// accepted address reads back from its own text, and that SSCTarget::typed agrees with it.
int typedAddress(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(bytesOf(data, size));
    const std::optional<TypedAddress> address = TypedAddress::read(text);
    if (!address) {
        // Only a colon can make a text ambiguous, so a text without one has to be accepted as a
        // host, and this includes the empty text.
        if (!text.contains(u':'))
            qFatal("a text without a colon refused");
        return 0;
    }
    if (!address->port) {
        if (address->host != text)
            qFatal("a text without a port changed");
    } else if (*address->port == 0 || address->host.isEmpty() || address->host.contains(u':') ||
               TypedAddress::read(address->host + u':' + QString::number(*address->port)) != address) {
        qFatal("a typed port that does not read back");
    }
    // A typed target is accepted exactly when the address is. If the user gave no port, a usable
    // one must have been filled in, so 0 is wrong in either case.
    const std::optional<SSCTarget> target = SSCTarget::typed(text);
    if (target.has_value() != address.has_value() || (target && target->endpoint.port == 0))
        qFatal("a typed target on port 0");
    return 0;
}

namespace {

/// What a reply tells beyond the record, kept as the manager keeps it.
class FuzzD6KSink : public D6KReplySink
{
public:
    // Merges into the table already there, so limits reported in several replies add up and later
    // ones meet earlier ones.
    void limitsReported(const JSONValue& answer) override { SSC::readLimits(answer, limits); }
    void banksReported(int channel, const JSONValue& banks) override
    {
        // The parameter hides the member of the same name, hence this->. Indexing the map creates
        // the channel's entry at its first report, and later reports are read into the same entry.
        D6KCodec::readBanks(banks, this->banks[channel]);
    }
    void errorsReported(const JSONValue& envelope) override { (void)SSC::errorEntries(envelope); }
    void syncEnded(int channel, const QString& text) override
    {
        // Channels count from 1, and the receiver has two of them. An empty text would mean that a
        // sync ended with nothing to show for it.
        if (channel < 1 || channel > 2 || text.isEmpty())
            qFatal("a sync result of no channel");
    }
    void metersRead(qsizetype rows) override
    {
        // The derived sink uses this count as a bound for its own lists, so a value beyond 2 would
        // read past their end.
        if (rows < 0 || rows > 2)
            qFatal("meter rows beyond the channels");
    }

    // Public because d6000Reply reads the collected limits after the codec has run and asks for
    // clock choices, carrier ranges and name limits from them.
    D6KCodec::Limits limits;
    // The outer key is the channel number. The table outlives a single reply, so the second
    // reading meets the banks of the first.
    QMap<int, QMap<QString, QMap<qint64, qint64>>> banks;
};

/// A receiver with rx1 scanning 470.1–713.9 MHz and both channels walk-tested.
class FuzzD6KScanSink final : public FuzzD6KSink
{
public:
    // Holds a reference to the receiver, which has to outlive the sink and be the same one
    // D6KCodec::read fills. Otherwise the walk-test samples would come from a record that no reply
    // ever changes.
    FuzzD6KScanSink(D6KReceiver& receiver, const QDateTime& now)
        : m_receiver(receiver)
        , m_now(now)
    {
        scan.receiverId = receiver.id;
        scan.channel = 1;
        scan.startHz = 470100000;
        scan.stopHz = 713900000;
        scan.startedAt = now;
        scan.lastData = now;
        // One session per channel in the receiver's order, so walks[0] belongs to channel 1 and
        // walks[1] to channel 2. Each starts with a sample of the still untouched channel, so
        // later samples have one to follow on from.
        for (const D6KChannel& channel : receiver.channels) {
            D6KWalkSession session;
            session.channelId = channel.id;
            session.receiverId = receiver.id;
            session.index = channel.index;
            session.startedAt = now;
            D6KWalkTest::sample(channel, session, now);
            walks.append(session);
        }
    }

    void scanReported(int channel, const JSONValue& value) override
    {
        // Reports for the other channel are ignored, and after a refusal so is everything else:
        // nothing sets scanning back to true, so a second reply cannot revive the scan.
        if (channel != scan.channel || !scanning)
            return;
        const D6KScan::Reading reading = D6KScan::read(value, scan, m_now);
        switch (reading.outcome) {
        case D6KScan::Outcome::refused: scanning = false; break;
        // The end of the scan and a complete sweep lead to the same step: the session goes over to
        // fetching, and the ranges still without levels are computed from what it holds at this
        // moment.
        case D6KScan::Outcome::ended:
        case D6KScan::Outcome::swept:
            scan.phase = D6KScanSession::Phase::fetching;
            scan.pending = D6KScan::missingBlocks(scan);
            break;
        case D6KScan::Outcome::nothing: break;
        }
    }
    void walkTestReported(int channel, const JSONValue& value) override
    {
        // The channel number comes from the reply, so it is checked before it is turned into a
        // list index. Numbers outside 1 to 2 are dropped without an error.
        if (channel >= 1 && channel <= walks.size())
            D6KWalkTest::read(value, walks[channel - 1]);
    }
    void metersRead(qsizetype rows) override
    {
        // The base class's check has to come first: it ends the run when there are more than two
        // rows, before the loop below uses the row as an index into channels and walks.
        FuzzD6KSink::metersRead(rows);
        for (qsizetype row = 0; row < rows; ++row)
            D6KWalkTest::sample(m_receiver.channels.at(row), walks[row], m_now);
    }

    D6KScanSession scan;
    // Starts true, since the session stands for a scan that was already asked for; a refused
    // outcome ends it.
    bool scanning = true;
    QList<D6KWalkSession> walks;

private:
    D6KReceiver& m_receiver;
    QDateTime m_now;
};

void checkD6KRecord(const D6KReceiver& receiver)
{
    // The size is tested before the two elements are read. Replies fill in the values of the
    // record but may not add, drop or renumber channels, because sinks and views address them by
    // position.
    if (receiver.channels.size() != 2 || receiver.channels.at(0).index != 1 ||
        receiver.channels.at(1).index != 2)
        qFatal("a reply changed the shape of the receiver record");
    // Builds the texts a view would show from the fields as the reply left them. The results are
    // dropped; odd combinations, such as a status without a name, only have to be survived.
    for (const D6KChannel& channel : receiver.channels) {
        (void)channel.displayName();
        (void)channel.batteryPercent();
        (void)channel.batteryText();
        (void)channel.bankText();
        (void)channel.syncMismatchText();
        (void)D6KCodec::syncResultText(channel.status, channel.displayName());
    }
    (void)receiver.productLabel();
}

/// The first eight paths to a leaf (a value that is no object, or an empty one), in key order.
void collectD6KLeaves(const JSONValue& value, const QStringList& path, QList<QStringList>& into)
{
    // Stops the collection at eight paths. Once it is full, the remaining recursive calls return
    // here at once, which bounds the work that d6000Reply does with the paths.
    if (into.size() == 8)
        return;
    // A reply that is itself a scalar or an empty object has no path and adds nothing. For
    // {"a":{"b":1,"c":{}}} the result is a/b and a/c, as the empty object counts as a leaf.
    if (!path.isEmpty() && (!value.isObject() || value.members().empty())) {
        into.append(path);
        return;
    }
    for (const auto& [key, member] : value.members())
        collectD6KLeaves(member, path + QStringList{key}, into);
}

void checkD6KScan(const D6KScanSession& scan)
{
    // An infinite or NaN level would spread into everything computed from the scan, such as maxima
    // and the drawn trace.
    for (const double dBm : std::as_const(scan.levels)) {
        if (!std::isfinite(dBm))
            qFatal("a scan level that is no number");
    }
    // Progress is judged only once the scan is confirmed. The comparison is written as a negated
    // range so that NaN, for which both comparisons are false, fails as well.
    if (scan.confirmed && !(D6KScan::progress(scan) >= 0.0 && D6KScan::progress(scan) <= 1.0))
        qFatal("scan progress outside 0…1");
    const QList<ScanPoint> points = D6KScan::points(scan);
    // The frequencies must rise strictly: two points on the same kHz are an error too, since a
    // search by frequency would find either of them.
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (points.at(i - 1).kHz >= points.at(i).kHz)
            qFatal("scan points out of order");
    }
    // Both the list computed now and the one kept in the session are bounded, because the stored
    // one was made at an earlier stage of the scan.
    const auto missing = D6KScan::missingBlocks(scan);
    if (missing.size() > 120 || scan.pending.size() > 120)
        qFatal("more than 120 missing ranges");
    // Each range may be a single block but must not run backwards, and neighbours may not touch.
    // (3,5) followed by (6,6) passes, while (3,5) followed by (5,7) would fetch block 5 twice.
    for (qsizetype i = 0; i < missing.size(); ++i) {
        if (missing.at(i).first > missing.at(i).second ||
            (i > 0 && missing.at(i - 1).second >= missing.at(i).first))
            qFatal("missing ranges out of order");
    }
}

} // namespace

// Reads one reply into a receiver twice, checks the limits it reported, and then takes leaves out
// of the reply and reads what is left. The sink collects what goes beyond the record.
int d6000Reply(const uint8_t* data, size_t size)
{
    const auto reply = SSC::parseReply(bytesOf(data, size));
    if (!reply)
        return 0;
    D6KReceiver receiver(QStringLiteral("fuzz"), QStringLiteral("fuzz"));
    FuzzD6KSink sink;
    // Twice: the second reading meets the values of the first (status changes, banks, limits).
    D6KCodec::read(*reply, receiver, sink);
    D6KCodec::read(*reply, receiver, sink);
    checkD6KRecord(receiver);
    // The reported limits feed the setters and coordination: their readings
    // must stay ordered, stepped and bounded whatever the receiver said.
    for (const D6KCodec::ClockOption& option : D6KCodec::clockOptions(sink.limits)) {
        if (option.label.isEmpty())
            qFatal("a clock choice without a label");
    }
    // Looks up the limits for each channel under its own name, "rx1" or "rx2", so a reply may
    // describe one channel and leave the other to its defaults.
    for (const D6KChannel& channel : receiver.channels) {
        const D6KCodec::CarrierRange range =
            D6KCodec::carrierRange(sink.limits, QStringLiteral("rx") + QString::number(channel.index));
        // An ordered range and a step of at least 1 kHz are what the code behind relies on: a step
        // of 0 would divide by zero in the calculation a few lines below.
        if (range.lowKHz > range.highKHz || range.stepKHz < 1)
            qFatal("a carrier range out of order");
        (void)D6KCodec::validCarrier(sink.limits, channel.index, range.lowKHz);
        (void)D6KCodec::validCarrier(sink.limits, channel.index, range.highKHz);
        if (const auto limit = D6KCodec::nameLimit(sink.limits, channel.index); limit && *limit < 1)
            qFatal("a name limit below 1");
        // The range handed to the coordinator may hold at most 100000 steps. From 470000 to 714000
        // kHz a step of 25 gives 9760, while a step of 1 would give 244000, so coordinationRange
        // has to bring it down.
        const D6KCodec::CarrierRange offered = D6KCodec::coordinationRange(range);
        if (offered.lowKHz > offered.highKHz || offered.stepKHz < 1 ||
            (offered.highKHz - offered.lowKHz) / offered.stepKHz > 100000)
            qFatal("a coordination range the coordinator cannot walk");
    }
    // A written value's echo: what is taken out of the reply is no longer reported.
    QList<QStringList> paths;
    collectD6KLeaves(*reply, {}, paths);
    // Every collected path was found in this reply, so reported() must confirm it. This makes the
    // opposite check after the removal meaningful.
    for (const QStringList& path : std::as_const(paths)) {
        if (!D6KCodec::reported(*reply, path))
            qFatal("a leaf of the reply is not reported");
    }
    // All paths are removed in one go, and each must then be gone, also where several shared a
    // parent that the removal emptied.
    const JSONValue rest = D6KCodec::without(*reply, paths);
    for (const QStringList& path : std::as_const(paths)) {
        if (D6KCodec::reported(rest, path))
            qFatal("a path taken out is still reported");
    }
    // The reduced reply is read into the same receiver, so values the codec already knows are now
    // missing and holes appear in the middle of the structure.
    D6KCodec::read(rest, receiver, sink);
    checkD6KRecord(receiver);
    return 0;
}

int d6000Probe(const uint8_t* data, size_t size)
{
    // An unparsable datagram does not end this entry: it becomes a result that is not reachable
    // and holds no values, which fromResult has to turn into a probe as well.
    const auto reply = SSC::parseReply(bytesOf(data, size));
    SSC::GetResult result;
    result.reachable = reply.has_value();
    result.host = QStringLiteral("127.0.0.1");
    for (const QStringList& path : D6KProbe::paths()) {
        if (const auto found = reply ? SSC::value(path, *reply) : std::nullopt)
            result.values.insert(path.join(u'/'), *found);
    }
    const D6KProbe probe = D6KProbe::fromResult(result);
    // The id is compared as text elsewhere, so one spelling is required: no separators and upper
    // case. An address written 00-1b:66 has to become 001B66.
    if (probe.id.contains(u':') || probe.id.contains(u'-') || probe.id != probe.id.toUpper())
        qFatal("a probe id kept a separator or lower case");
    return 0;
}

int d6000ScanBlock(const uint8_t* data, size_t size)
{
    // The block points into the parsed reply, which must therefore stay alive until the last use
    // below. A reply that is no array at its top level is skipped.
    const auto reply = SSC::parseReply(bytesOf(data, size));
    const JSONValue::Array* block = reply ? reply->elements() : nullptr;
    if (!block)
        return 0;
    // Only the receiver and the frequency span are set. The block is applied to a session that was
    // never confirmed and holds no earlier levels.
    D6KScanSession scan;
    scan.receiverId = QStringLiteral("fuzz");
    scan.startHz = 470100000;
    scan.stopHz = 713900000;
    // Twice: the second block meets the levels of the first.
    const QDateTime now = Clock::shared().now();
    D6KScan::applyBlock(*block, scan, now);
    D6KScan::applyBlock(*block, scan, now);
    checkD6KScan(scan);
    return 0;
}

int d6000ScanReply(const uint8_t* data, size_t size)
{
    const auto reply = SSC::parseReply(bytesOf(data, size));
    if (!reply)
        return 0;
    const QDateTime now = Clock::shared().now();
    // The receiver has to be declared before the sink, which samples both of its channels in the
    // constructor and keeps a reference to it.
    D6KReceiver receiver(QStringLiteral("fuzz"), QStringLiteral("EM"));
    FuzzD6KScanSink sink(receiver, now);
    // Twice: the second reply meets the first's levels, session and confirmation.
    D6KCodec::read(*reply, receiver, sink);
    D6KCodec::read(*reply, receiver, sink);
    checkD6KRecord(receiver);
    checkD6KScan(sink.scan);
    for (const D6KWalkSession& session : std::as_const(sink.walks)) {
        // Only a bounded number of samples is kept, while sampleCount goes on counting those no
        // longer held. It may be larger than the list but not smaller.
        if (session.samples.size() > D6KWalkSession::kMostSamples ||
            session.sampleCount < session.samples.size())
            qFatal("walk-test samples beyond their bound");
        (void)session.dropoutTotal(now);
        (void)session.longestDropout(now);
    }
    return 0;
}

int offlineDispatch(const uint8_t* data, size_t size)
{
    OfflineStation::testNoSave = true;
    const auto station =
        OfflineStation::create(QStringLiteral("Fuzz"), QStringLiteral("green"), true, false, nullptr);
    // One request per line: "METHOD path body", the body JSON or nothing.
    const QList<QByteArray> lines = bytesOf(data, size).split('\n');
    // All lines go to the same station, so a later request meets what earlier ones created or
    // removed. One input can in this way pair a device, link it and delete it.
    for (const QByteArray& line : lines) {
        const QString text = QString::fromUtf8(line);
        const QString method = text.section(u' ', 0, 0);
        const QString path = text.section(u' ', 1, 1);
        // Takes everything from the second space on, so spaces inside the JSON survive. In PUT
        // /api/x {"a": 1} the body is {"a": 1}. A body that is no JSON is sent as none at all.
        const QString body = text.section(u' ', 2);
        sendTo(*station, method, path, body.isEmpty() ? std::nullopt : JSONValue::parse(body));
    }
    (void)station->toJSON().encodedBytes();
    return 0;
}

// Reads a list of scan points, checks that it can be written and read back, and uses it as
// measured interference for a small plan.
int scanPoints(const uint8_t* data, size_t size)
{
    const auto json = jsonOf(data, size);
    const auto points = json ? ScanPoint::listFromJson(*json) : std::nullopt;
    if (!points)
        return 0;
    const auto written = ScanPoint::listToJson(*points).encodedBytes();
    const auto again = written ? JSONValue::parse(*written) : std::nullopt;
    // Both sides are optionals, so a second reading that fails counts as a difference just like
    // changed points.
    if (!again || ScanPoint::listFromJson(*again) != points)
        qFatal("scan points written do not read back the same");
    // Runs with two thresholds that give different selections from the same points. The list may
    // come out empty, in which case nearestPoint has nothing to find and must say so.
    for (const double threshold : {-85.0, 0.0}) {
        const QList<ScanPoint> hot = FrequencyCoordinator::hotPoints({*points}, threshold);
        for (const ScanPoint& p : *points)
            (void)FrequencyCoordinator::nearestPoint(hot, p.kHz);
    }
    planSmallShow(CoordinatorSettings{}, {}, FrequencyCoordinator::hotPoints({*points}, -85.0));
    return 0;
}

int coordinatorSettings(const uint8_t* data, size_t size)
{
    const auto settings = CoordinatorSettings::decode(bytesOf(data, size));
    if (!settings)
        return 0;
    const auto written = settings->toJson().encodedBytes();
    // The decoded result is compared as a whole with the first one, so a setting that toJson
    // forgets shows up as soon as an input gives it a value other than its default.
    if (!written || CoordinatorSettings::decode(*written) != settings)
        qFatal("coordination settings written do not read back the same");
    // The exclusion from 470900 to 471100 kHz and the hot point at 471500 kHz reach into all three
    // tuning ranges of planSmallShow, so both kinds of restriction take effect under the settings
    // read.
    planSmallShow(*settings, {{470900, 471100, QStringLiteral("x"), CoordExclusionKind::manual}},
                  {{471500, -60}});
    return 0;
}

int manualExclusions(const uint8_t* data, size_t size)
{
    const auto items = ManualExclusions::decode(bytesOf(data, size));
    if (!items)
        return 0;
    JSONValue::Array list;
    // Puts the entries into one array in their order, as the order is part of the comparison with
    // the second reading.
    for (const ManualExclusion& e : *items)
        list.append(e.toJson());
    const auto written = JSONValue(std::move(list)).encodedBytes();
    if (!written || ManualExclusions::decode(*written) != items)
        qFatal("manual exclusions written do not read back the same");
    QList<CoordExclusion> ranges;
    // The decoded limits go to the coordinator as they are, so very wide, very narrow or
    // overlapping exclusions are tried in a plan.
    for (const ManualExclusion& e : *items)
        ranges.append({e.lowKHz, e.highKHz, e.reason, CoordExclusionKind::manual});
    planSmallShow(CoordinatorSettings{}, ranges, {});
    return 0;
}

int externalCsv(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(bytesOf(data, size));
    const ExternalCSV::ReadResult first = ExternalCSV::read(text, QStringLiteral("fuzz.csv"));
    qsizetype listed = 0;
    // The reader counts frequencies while it parses, and this sum counts those that ended up in a
    // group. A difference means that one was counted and dropped, or added without being counted.
    for (const ExternalGroup& g : first.groups)
        listed += g.frequencies.size();
    if (listed != first.frequencies)
        qFatal("external CSV: %d frequencies counted, %lld listed", first.frequencies, qlonglong(listed));
    // What was read, written and read again, comes back the same (names cut
    // at line breaks aside, which the format cannot carry).
    const QString written = ExternalCSV::write(QStringLiteral("P"), first.groups);
    const ExternalCSV::ReadResult second = ExternalCSV::read(written, QStringLiteral("fuzz.csv"));
    // Looks for any character that may act as a line end: line feed, carriage return, vertical
    // tab, form feed, next line, and the line and paragraph separators. One of them in a name,
    // owner or maker excuses the whole file from the comparison below.
    const bool breaks = std::any_of(first.groups.cbegin(), first.groups.cend(), [](const ExternalGroup& g) {
        for (const QString& s : {g.name, g.owner, g.manufacturer}) {
            for (const QChar c : s) {
                if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
                    c == QChar(0x2028) || c == QChar(0x2029))
                    return true;
            }
        }
        return false;
    });
    // Compares numbers only, so a frequency lost through wrong quoting is noticed, while
    // differences within the names are not.
    if (!breaks && second.frequencies != first.frequencies)
        qFatal("external CSV: %d frequencies read back as %d", first.frequencies, second.frequencies);
    return 0;
}

int rfRestrictions(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    // The first NUL separates two JSON texts: the restrictions before it and a channel after it.
    // Without a NUL everything is restrictions, and the channel falls back to the default further
    // down.
    const qsizetype nul = bytes.indexOf('\0');
    const std::optional<JSONValue> restrictions = JSONValue::parse(nul < 0 ? bytes : bytes.left(nul));
    const std::optional<JSONValue> channel = nul < 0 ? std::nullopt : JSONValue::parse(bytes.mid(nul + 1));

    // An absent document is passed on as well, since the planning functions take an optional and
    // have to answer for a station that reported no restrictions.
    const QList<RFRestrictionZone> zones = RFPlanning::restrictionZones(restrictions);
    for (const RFRestrictionZone& z : zones) {
        // Written as a negated condition so that a NaN limit fails too. Each zone has to start
        // below its end and end below 1000 MHz.
        if (!(z.startMHz < z.endMHz && z.endMHz < 1000.0))
            qFatal("restriction zone %f..%f breaks its promise", z.startMHz, z.endMHz);
    }
    (void)RFPlanning::allowedKHzRanges(restrictions);
    (void)RFPlanning::licenseRanges(restrictions);
    // Asks once without a frequency and once at 562 MHz, so both the general answer and the one
    // for a particular place in the band are formed.
    for (const std::optional<double> at : {std::optional<double>(), std::optional<double>(562.0)})
        (void)RFPlanning::allowedBandwidthsKHz(restrictions, at, true);
    if (restrictions)
        (void)RFPlanning::powerLimitMW(*restrictions);

    // The default channel lies at 562000 kHz, the same spot as the 562.0 MHz asked for above. JSON
    // carries kHz and the planning functions take MHz.
    const JSONValue one = channel.value_or(JSONValue::object({{"frequency", 562000}}));
    // The second channel sits 8 MHz above the default one. With a channel from the input the two
    // may overlap, which rfOverlaps then has to find.
    const QList<RFChannel> channels{{0, one}, {1, JSONValue::object({{"frequency", 570000}})}};
    const QList<RFViolation> reasons =
        RFPlanning::violationReasons(one, restrictions, std::nullopt, channels);
    (void)RFPlanning::violationTipText(reasons);
    (void)RFPlanning::rfOverlaps(channels);
    // The frequency belongs to the first channel, whose id 0 is passed along with the full list. A
    // channel without a readable frequency skips these calls.
    if (const std::optional<double> f = channels.first().frequencyMHz()) {
        (void)RFPlanning::nearestFittingMHz(*f, 8.0, zones, 0, channels);
        (void)RFPlanning::tvChannel(*f);
        (void)RFPlanning::offCenterText(*f);
    }
    const RFInterferenceData report(channel);
    for (const RFInterferer& i : report.interferers)
        (void)RFInterferenceData::text(i);
    return 0;
}

int shureLine(const uint8_t* data, size_t size)
{
    // The first byte picks the chunk length, so one input covers messages
    // split anywhere across reads.
    if (size == 0)
        return 0;
    // Yields 1 to 64. For a first byte of 64 the messages arrive byte by byte, and for 63 in
    // pieces of 64.
    const size_t chunk = 1 + data[0] % 64;
    QString buffer;
    for (size_t at = 1; at < size; at += chunk) {
        // Every piece is decoded on its own, so a multi-byte character cut by a border turns into
        // replacement characters. The min() keeps the last piece within the input.
        buffer += QString::fromUtf8(reinterpret_cast<const char*>(data + at),
                                    qsizetype(std::min(chunk, size - at)));
        // extract() takes the complete messages out of the buffer and leaves the unfinished rest,
        // which the next piece then continues.
        for (const QString& text : PSMParse::extract(buffer)) {
            const auto message = PSMParse::message(text);
            if (!message)
                continue;
            (void)PSMParse::intValue(message->value);
            (void)PSMParse::boolValue(message->value);
        }
        // What remains must be nothing or the start of one message. After "x<A><B" the message
        // between the first brackets is out, the stray x is dropped, and "<B" waits for its end. A
        // leftover closing bracket would mean a complete message was overlooked.
        if (!buffer.isEmpty() && !buffer.startsWith(u'<'))
            abort();
        if (buffer.indexOf(u'>') >= 0)
            abort();
    }
    return 0;
}

// Feeds the input in pieces to one receiver record and checks the record after each piece, so a
// rule broken by one message is noticed before a later message can cover it up.
int axientReply(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % 64;
    const QString host = QStringLiteral("10.0.0.5");
    AXDevice rx(host, 4);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    QString buffer;
    // An absent reading is fine; one that is present must be a finite number.
    const auto finite = [](const std::optional<double>& v) { return !v || std::isfinite(*v); };
    for (size_t at = 1; at < size; at += chunk) {
        buffer += QString::fromUtf8(reinterpret_cast<const char*>(data + at),
                                    qsizetype(std::min(chunk, size - at)));
        const AXBatch batch = AXParse::read(PSMParse::extract(buffer), rx, now);
        // A reported model may change the number of channels, but only to 2 or 4. The host is the
        // record's identity and stays whatever any message says.
        if (rx.id != host || (rx.channels.size() != 2 && rx.channels.size() != 4))
            abort();
        for (qsizetype i = 0; i < rx.channels.size(); ++i) {
            const AXChannel& c = rx.channels[i];
            if (c.index != i + 1 || c.id != host + u'/' + QString::number(i + 1) || c.deviceId != host)
                abort();
            // Asking for the first and last key of an empty map is not allowed, hence the
            // emptiness test. As the map is sorted, its two ends cover all slot numbers.
            if (!c.slots.isEmpty() && (c.slots.firstKey() < 1 || c.slots.lastKey() > 8))
                abort();
            if (!finite(c.audioPeak) || !finite(c.audioRms) || !std::ranges::all_of(c.rssi, finite))
                abort();
            if (c.frequencyKHz && *c.frequencyKHz < 0)
                abort();
            (void)c.warnings();
            (void)c.frequencyText();
        }
        // The batch names the channels whose frequency was reported. An id with another host would
        // send the news to a different receiver.
        for (const QString& id : batch.frequencyReports) {
            if (!id.startsWith(host + u'/'))
                abort();
        }
    }
    return 0;
}

namespace {

/// A client's text as a simulated device frames it, in pieces of a few
/// characters and with a bound a short input can pass; aborts when an
/// overlong command is read or a command read is past the bound.
QStringList simCommands(const uint8_t* data, size_t size)
{
    // The small bound lets an input of a few hundred characters pass it, and pieces of seven
    // characters cut most commands in two, so framing across calls is used as well.
    constexpr qsizetype kBound = 200;
    constexpr qsizetype kPiece = 7;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ShureSimFrames frames(kBound);
    QStringList commands;
    for (qsizetype at = 0; at < text.size(); at += kPiece) {
        for (const ShureSimFrames::Frame& frame : frames.take(QStringView(text).mid(at, kPiece))) {
            // An overlong frame is reported without its text, so a client cannot make the
            // simulator work on a command it has already refused.
            if (frame.overlong && !frame.command.isEmpty())
                abort();
            // One character beyond the command text has to fit within the bound as well, so with
            // 200 the longest command is 199 characters.
            if (frame.command.size() + 1 > kBound)
                abort();
            // Overlong frames are skipped, but reading goes on: a proper command after one is
            // still collected.
            if (!frame.overlong)
                commands.append(frame.command);
        }
    }
    return commands;
}

} // namespace

int axientSimCommand(const uint8_t* data, size_t size)
{
    // A fresh receiver per input: its flash and meter timers go with it.
    AXSimDevice rx(1);
    AXSimDevice* const receiver = &rx;
    for (const QString& text : simCommands(data, size)) {
        // Parsing is checked separately from carrying out. A request that parses has a verb and a
        // key, both in upper case, so the simulator can compare them directly.
        if (const std::optional<ShureSimRequest> request = ShureSimRequest::parse(text)) {
            if (request->verb.isEmpty() || request->key.isEmpty() ||
                request->verb != request->verb.toUpper() || request->key != request->key.toUpper())
                abort();
        }
        // The null second argument means that no client is connected, so the command has to work
        // without anyone to answer.
        receiver->command(text, nullptr);
        // Checks all four channels after every command, since a command may address all of them at
        // once. Gain stays within 0 to 60, frequencies stay on the 25 kHz grid, and the meter
        // interval is either 0 or at least 100.
        for (int c = 1; c <= 4; ++c) {
            const AXSimDevice::Chan* chan = receiver->chan(c);
            if (!chan || chan->gain < 0 || chan->gain > 60 || chan->kHz % 25 != 0 ||
                (chan->meterMs != 0 && (chan->meterMs < 100 || chan->meterMs > 65535)) ||
                chan->txName.size() > 8)
                abort();
        }
        if (receiver->deviceId().isEmpty())
            abort();
    }
    return 0;
}

int sbcReply(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % 64;
    const QString host = QStringLiteral("10.0.0.5");
    SBCCharger charger(host, 8);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    QString buffer;
    // An absent value passes; a present one must lie within both limits, which are included.
    const auto inRange = [](const std::optional<int>& v, int low, int high) {
        return !v || (*v >= low && *v <= high);
    };
    for (size_t at = 1; at < size; at += chunk) {
        buffer += QString::fromUtf8(reinterpret_cast<const char*>(data + at),
                                    qsizetype(std::min(chunk, size - at)));
        const SBCBatch batch = SBCParse::read(PSMParse::extract(buffer), charger, now);
        // The number of bays may change with the messages but stays between 1 and the protocol's
        // maximum. lastSeen must be set by every read, even by one whose piece completed no
        // message.
        if (charger.id != host || charger.bays.isEmpty() || charger.bays.size() > SBCProtocol::kMaxBays ||
            charger.lastSeen != now)
            abort();
        for (qsizetype i = 0; i < charger.bays.size(); ++i) {
            const SBCBay& b = charger.bays[i];
            if (b.index != i + 1)
                abort();
            // Percent, bars and health below 254, counts below 65534, °C from the wire less 40.
            if (b.charge && *b.charge >= 254)
                abort();
            // The upper limit follows from the wire form: the largest valid byte is 253, and 253 -
            // 40 = 213. Values from 254 on stand for "no reading" and must have become an absent
            // value.
            if (!inRange(b.tempC, std::numeric_limits<int>::min(), 213) || (b.error && *b.error == 255))
                abort();
            if ((b.cycles && *b.cycles >= 65534) || (b.minutesToFull && *b.minutesToFull == 65535))
                abort();
            (void)b.warning();
            (void)SBCProtocol::stateText(b.state);
        }
        // Modules are kept by number and count from 1. Their names are asked for with whatever
        // code the message gave, so unknown codes have to give a text as well.
        for (auto it = charger.modules.cbegin(); it != charger.modules.cend(); ++it) {
            if (it.key() < 1)
                abort();
            (void)SBCProtocol::moduleName(it.value());
        }
        // The batch reports a model only as news about the record, so both must name the same one
        // once the read has returned.
        if (batch.model && *batch.model != charger.model)
            abort();
        (void)charger.warnings();
        (void)charger.displayName();
    }
    return 0;
}

int sbcSimCommand(const uint8_t* data, size_t size)
{
    // A fresh charger per input: its step timer goes with it.
    SBCSimDevice charger(1);
    for (const QString& text : simCommands(data, size)) {
        charger.command(text, nullptr);
        // Advances the simulated charging by hand, since this entry runs no event loop that would
        // fire the step timer.
        charger.step();
        // The name can be set by a command, so after each one it has to be non-empty, within the
        // length limit and made only of permitted characters.
        const QString& name = charger.deviceId();
        if (name.isEmpty() || name.size() > AXProtocol::kNameLength ||
            !std::ranges::all_of(name, [](QChar c) { return AXProtocol::nameCharacters().contains(c); }))
            abort();
        // Charge must stay between 0 and 100 after every step. A bay that cannot be found under
        // its number is an error too.
        for (int n = 1; n <= SBCSimDevice::kBays; ++n) {
            const SBCSimDevice::Bay* bay = charger.bay(n);
            if (!bay || bay->charge < 0 || bay->charge > 100)
                abort();
        }
    }
    return 0;
}

int ulxdReply(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % 64;
    const QString host = QStringLiteral("10.0.0.5");
    ULXDevice rx(host, 4);
    // Stays true once any batch carried a model, because later batches usually have none while the
    // channel count it brought still applies.
    bool modelSeen = false;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    QString buffer;
    const auto finite = [](const std::optional<double>& v) { return !v || std::isfinite(*v); };
    for (size_t at = 1; at < size; at += chunk) {
        buffer += QString::fromUtf8(reinterpret_cast<const char*>(data + at),
                                    qsizetype(std::min(chunk, size - at)));
        const ULXBatch batch = ULXParse::read(PSMParse::extract(buffer), rx, now);
        // Four channels until a model came, then as many as the last one has.
        modelSeen = modelSeen || batch.model.has_value();
        const qsizetype count = rx.channels.size();
        // Before any model the record keeps the four channels it was built with. Afterwards the
        // count has to match channelCount of the current model, so a second, different model must
        // resize the list again.
        if (rx.id != host || count != (modelSeen ? ULXProtocol::channelCount(rx.model) : 4))
            abort();
        for (qsizetype i = 0; i < count; ++i) {
            // The same identity rule as for the other receivers: numbers without gaps and ids
            // built from host and number, also after the list has grown or shrunk.
            const ULXChannel& c = rx.channels[i];
            if (c.index != i + 1 || c.id != host + u'/' + QString::number(i + 1) || c.deviceId != host)
                abort();
            if (!finite(c.rfDbm) || !finite(c.audioDbfs) || (c.frequencyKHz && *c.frequencyKHz < 0))
                abort();
            (void)c.warnings();
            (void)c.frequencyText();
            (void)c.groupChanText();
        }
        for (const QString& id : batch.frequencyReports) {
            if (!id.startsWith(host + u'/'))
                abort();
        }
    }
    return 0;
}

int ulxdSimCommand(const uint8_t* data, size_t size)
{
    // A fresh receiver per input: its meter and key renewal timers go with it.
    ULXSimDevice rx(1);
    ULXSimDevice* const receiver = &rx;
    for (const QString& text : simCommands(data, size)) {
        receiver->command(text, nullptr);
        for (int c = 1; c <= 4; ++c) {
            const ULXSimDevice::Chan* chan = receiver->chan(c);
            // Same limits as in axientSimCommand except for the meter interval, which may go up to
            // 99999 here, and the name, which is the channel's own instead of the transmitter's.
            if (!chan || chan->gain < 0 || chan->gain > 60 || chan->kHz % 25 != 0 ||
                (chan->meterMs != 0 && (chan->meterMs < 100 || chan->meterMs > 99999)) ||
                chan->name.size() > 8)
                abort();
        }
        // Encryption is kept as text, so any command that sets it must end in one of the three
        // known words. A refused value has to leave the previous one in place.
        const QString& mode = receiver->encryption();
        if (receiver->deviceId().isEmpty() || receiver->deviceId().size() > 8 ||
            (mode != QLatin1String("OFF") && mode != QLatin1String("AUTO") &&
             mode != QLatin1String("MANUAL")))
            abort();
    }
    return 0;
}

int shureSLPReply(const uint8_t* data, size_t size)
{
    // Only a view of the fuzzer's bytes, without a copy. They stay valid for the length of the
    // call, which is all that is needed.
    const QByteArrayView datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QSet<QString> own{QStringLiteral("10.0.0.1")};
    const std::optional<bool> verdict = PSMSLPSearch::acceptReply(datagram, QStringLiteral("10.0.0.9"), own);
    // Never for a datagram the filter must drop whatever it holds.
    if (verdict && (size <= 13 || data[0] != 2))
        abort();
    (void)PSMSLPSearch::acceptReply(datagram, QStringLiteral("10.0.0.1"), own).has_value();
    return 0;
}

// Applies the messages of one input directly to a single channel, without a transmitter record or
// held-back writes around it; psm1000Messages covers those.
int psm1000Reports(const uint8_t* data, size_t size)
{
    QString buffer = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    PSMChannel channel;
    channel.id = QStringLiteral("10.0.0.5/1");
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    for (const QString& text : PSMParse::extract(buffer)) {
        const std::optional<PSMMessage> message = PSMParse::message(text);
        if (!message)
            continue;
        // The channel is kept across messages, so a later one meets the values of earlier ones.
        // The checks follow each message so that a bad value cannot be overwritten unseen.
        PSM1000Codec::apply(message->key, message->value, channel, now);
        if (channel.frequencyKHz && *channel.frequencyKHz <= 0)
            abort();
        if ((channel.meterL && !std::isfinite(*channel.meterL)) ||
            (channel.meterR && !std::isfinite(*channel.meterR)))
            abort();
    }
    (void)channel.warnings();
    (void)channel.groupChanText();
    (void)channel.groupChanNumbers();
    (void)channel.frequencyText();
    return 0;
}

int psm1000Messages(const uint8_t* data, size_t size)
{
    // The first byte picks the chunk length, as the line delivers reads.
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % 64;
    const QString host = QStringLiteral("10.0.0.5");
    PSMTransmitter tx(host);
    // Two name writes in flight, so that an older one's echo is held back.
    (void)tx.issueWrite(1, QStringLiteral("CHAN_NAME"), QStringLiteral("Old"));
    (void)tx.issueWrite(1, QStringLiteral("CHAN_NAME"), QStringLiteral("New"));
    (void)tx.issueWrite(std::nullopt, QStringLiteral("DEVICE_NAME"), QStringLiteral("Rack"));
    // Lets the codec ask the transmitter whether a reported value is only the echo of an older
    // write. It captures tx by reference and must not outlive it.
    const PSM1000Codec::HoldBack holdBack = [&tx](std::optional<int> channel, const QString& key,
                                                  const QString& value) {
        return tx.holdsBack(channel, key, value);
    };
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    QString buffer;
    for (size_t at = 1; at < size; at += chunk) {
        buffer += QString::fromUtf8(reinterpret_cast<const char*>(data + at),
                                    qsizetype(std::min(chunk, size - at)));
        for (const QString& text : PSMParse::extract(buffer)) {
            PSMDevice& record = tx.record();
            // A copy taken before the read, since record refers to the live transmitter and its
            // name may change within the next call.
            const QString nameBefore = record.deviceName;
            const PSMReport report = PSM1000Codec::read(text, record, now, holdBack);
            // The transmitter's shape never changes.
            if (record.id != host || record.channels.size() != 2 || record.channels[0].index != 1 ||
                record.channels[1].index != 2 || record.channels[1].id != host + QStringLiteral("/2"))
                abort();
            if (report.channel && *report.channel != 1 && *report.channel != 2)
                abort();
            // A message that could not be parsed must report nothing else, or a caller would act
            // on a channel or a change that did not happen.
            if (!report.parsed && (report.channel || report.nameChanged || report.meter || report.frequency))
                abort();
            // The flag has to match the facts in both directions: set when the name differs from
            // before, and clear when it is the same. A repeated report of the same name is no
            // change.
            if (report.nameChanged == (record.deviceName == nameBefore))
                abort();
            // A meter report is a finite number for the left or right side, and it is not marked
            // for the log, which frequent meter messages would otherwise fill.
            if (report.meter && (!std::isfinite(report.meter->raw) ||
                                 (report.meter->side != u"L" && report.meter->side != u"R") || report.logged))
                abort();
            // An earlier frequency is given only together with a new one and its channel, and the
            // record must now hold something else. The channel's presence is tested before it is
            // used as an index; || stops at the first failure.
            if (report.frequencyBefore &&
                (!report.frequency || !report.channel || *report.frequencyBefore <= 0 ||
                 record.channels[*report.channel - 1].frequencyKHz == report.frequencyBefore))
                abort();
            for (const PSMChannel& channel : record.channels) {
                if (channel.frequencyKHz && *channel.frequencyKHz <= 0)
                    abort();
                if ((channel.meterL && !std::isfinite(*channel.meterL)) ||
                    (channel.meterR && !std::isfinite(*channel.meterR)))
                    abort();
            }
            (void)PSM1000Codec::comparable(report.key, report.value);
        }
    }
    return 0;
}

int shureProbeAnswer(const uint8_t* data, size_t size)
{
    // The first byte picks the chunk length, so one input covers answers
    // split anywhere across reads.
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % 64;
    QString buffer;
    // Kept across the pieces, so that the name and the acceptance can arrive in different messages
    // and still count together.
    PSMProbe::Reading reading;
    for (size_t at = 1; at < size; at += chunk) {
        buffer += QString::fromUtf8(reinterpret_cast<const char*>(data + at),
                                    qsizetype(std::min(chunk, size - at)));
        const PSMProbe::Verdict verdict =
            PSMProbe::readName(buffer, reading, &PSMProtocol::isTransmitterModel);
        // The buffer has to stay bounded even if the peer never closes a message, and as in
        // shureLine it holds at most the beginning of one.
        if (buffer.size() > PSMProbe::kBufferLimitChars || (!buffer.isEmpty() && !buffer.startsWith(u'<')) ||
            buffer.indexOf(u'>') >= 0)
            abort();
        // "Found" promises both an accepted model and a name, so a caller may use the name without
        // asking again.
        if (verdict == PSMProbe::Verdict::found && (!reading.accepted || !reading.name))
            abort();
        // Once the answer is decided in either direction, the connection would be closed, so the
        // remaining bytes are not fed.
        if (verdict != PSMProbe::Verdict::open)
            break;
    }
    return 0;
}

int firmwarePage(const uint8_t* data, size_t size)
{
    // A page as the release check reads it: UTF-8 with replacement characters.
    const QString page = QString::fromUtf8(bytesOf(data, size));
    const UpdateChecker::Parser parsers[] = {&UpdateChecker::parse, &UpdateChecker::parseZadezavuMentions,
                                             &UpdateChecker::parseReleaseNotesPage};
    // Each parser sees the same page, since any of them may be given a page it was not made for.
    for (const UpdateChecker::Parser parser : parsers) {
        // maxVersion over a single entry returns it only if it is a well-formed version. A finding
        // that fails this could not be compared with the installed version later.
        const UpdateChecker::Finding finding = parser(page);
        // A version is always one maxVersion accepts, and notes always name it.
        if (finding.version && UpdateChecker::maxVersion({*finding.version}) != finding.version)
            abort();
        // Notes without a version, or notes that do not mention the version found, would be shown
        // next to the wrong release.
        if (finding.notes && (!finding.version || !finding.notes->toString().contains(*finding.version)))
            abort();
    }
    (void)UpdateChecker::matches(QStringLiteral(R"re(href\s*=\s*["']([^"'#]+)["'])re"), page);
    // Runs only for inputs shorter than 64 bytes, so longer pages do not reach this function here.
    if (size < 64)
        (void)UpdateChecker::pdfCandidates(page);
    return 0;
}

int webUIScript(const uint8_t* data, size_t size)
{
    const QString script = QString::fromUtf8(bytesOf(data, size));
    const QStringList references = WebUIDiscovery::scriptReferences(script);
    const QStringList paths = WebUIDiscovery::apiPaths(script);
    const QStringList passages = WebUIDiscovery::scanPassages(script);
    if (passages.size() > WebUIDiscovery::kMaxScanSnippets)
        abort();
    // A path has to be a literal piece of the script, so the search may cut but not compose or
    // alter what it finds.
    for (const QString& path : paths)
        if (!path.startsWith(QLatin1String("/api/")) || !script.contains(path))
            abort();
    // The linear searches give what the patterns give.
    if (size < 512) {
        // Rebuilds the expected list with the plain pattern: first occurrences in order, without
        // repeats and without anything that starts with "http". For "a.js http.js a.js" that is
        // a.js alone. The size limit keeps the costly backtracking of the patterns short.
        QStringList byPattern;
        auto refs = QRegularExpression(QStringLiteral(R"([A-Za-z0-9_./-]+\.js)")).globalMatch(script);
        while (refs.hasNext()) {
            const QString match = refs.next().captured();
            if (!match.startsWith(QLatin1String("http")) && !byPattern.contains(match))
                byPattern.append(match);
        }
        if (byPattern != references)
            abort();
        // The same number of passages is taken at most, so both lists end at the same place and
        // can be compared as a whole.
        QStringList scans;
        auto it = QRegularExpression(WebUIDiscovery::scanPattern()).globalMatch(script);
        while (it.hasNext() && scans.size() < WebUIDiscovery::kMaxScanSnippets)
            scans.append(it.next().captured());
        if (scans != passages)
            abort();
    }
    (void)WebUIDiscovery::baseFolder(script);
    return 0;
}

int plenqoLiveAnswer(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes form the status with the high byte first: 0x00 0xC8 is 200. Values up to
    // 65535 occur, so codes that no server sends are tried as well.
    const int status = (int(data[0]) << 8) | int(data[1]);
    const QByteArray body = bytesOf(data + 2, size - 2);
    const PlenqoLive::Answer answer = PlenqoLive::answer(status, body, 2);
    // Only 200 is accepted, and only an accepted send names the event.
    if (answer.ok != (status == 200) || answer.eventName.has_value() != answer.ok || answer.status.isEmpty())
        abort();
    return 0;
}

// Reads a session document, checks that it writes and reads back equal, and then opens everything
// packed inside it with the reader meant for that part.
int sessionFile(const uint8_t* data, size_t size)
{
    OfflineStation::testNoSave = true;
    const std::optional<SessionDocument> doc = SessionDocument::fromData(bytesOf(data, size));
    if (!doc)
        return 0;
    const std::optional<QByteArray> written = doc->encoded();
    if (!written || SessionDocument::fromData(*written) != doc)
        std::abort(); // a document that was read writes and reads back the same
    (void)PropertyList::parse(doc->prefs);
    (void)SessionRecords::devicesFromJSON(SessionRecords::devicesJSON(doc->devices));
    // Each embedded setup is turned back into bytes and loaded like a file. If it cannot be
    // encoded, the loader gets an empty input and has to refuse it.
    for (const SessionStation& station : doc->stations) {
        if (station.setup)
            (void)SetupFile::load(station.setup->encodedBytes().value_or(QByteArray()), station.name);
    }
    // An entry that gives no station is passed over. It is part of the document all the same, so
    // the round trip above has already covered it.
    for (const JSONValue& offline : doc->offlineStations) {
        if (const auto station = OfflineStation::importSession(offline, std::nullopt))
            (void)station->toJSON().encodedBytes();
    }
    return 0;
}

// Decodes the remembered devices, builds their texts and checks that they can be stored again.
int deviceMemoryFile(const uint8_t* data, size_t size)
{
    const std::optional<QMap<QString, RememberedDevice>> entries =
        DeviceMemoryFile::decode(bytesOf(data, size));
    if (!entries)
        return 0;
    for (const RememberedDevice& entry : *entries)
        (void)entry.routingText();
    // Settings came from JSON, so they hold no NaN and always write.
    const std::optional<QByteArray> written = DeviceMemoryFile::encode(*entries);
    const std::optional<QMap<QString, RememberedDevice>> again =
        written ? DeviceMemoryFile::decode(*written) : std::nullopt;
    // Compares the written bytes and not the entries, so the encoding also has to be repeatable:
    // the same devices must always give the same file.
    if (!again || DeviceMemoryFile::encode(*again) != written)
        qFatal("a device memory file written does not read back the same");
    return 0;
}

int storedScan(const uint8_t* data, size_t size)
{
    const std::optional<StoredScan> scan = StoredScan::decode(bytesOf(data, size));
    if (!scan)
        return 0;
    (void)scan->rangeText();
    // A file's levels came from JSON, so they are finite and always write.
    const std::optional<QByteArray> written = scan->encode();
    if (!written || StoredScan::decode(*written) != scan)
        qFatal("a stored scan written does not read back the same");
    // The normalised form is used below as a second trace of the same scan, so the merge gets two
    // versions of the same points.
    const QList<ScanPoint> clean = ScanLibrary::normalized(scan->points);
    (void)ScanLibrary::medianStep(scan->points);
    // Merges three overlapping traces: the points as stored, the cleaned ones, and the stored ones
    // without the first. They differ in length and start, so the merge cannot rely on equal
    // positions.
    const QList<ScanPoint> both = ScanLibrary::merged({scan->points, clean, scan->points.mid(1)});
    // The grid step is at least 5 kHz once it is widened: (g + 1) / g × 200 000 points at most.
    if (both.size() > 240001)
        qFatal("a merged trace grew beyond its grid");
    return 0;
}

int scanResult(const uint8_t* data, size_t size)
{
    const std::optional<JSONValue> json = jsonOf(data, size);
    const std::optional<ScanResult> result = json ? ScanResult::fromJson(*json) : std::nullopt;
    if (!result)
        return 0;
    const std::optional<QList<ScanPoint>> points = result->points();
    // The points come from the peak levels if there are any, else from the rms levels, and each
    // level must give one point. points() may also decline, for instance when nothing fits, and
    // that is accepted.
    if (points && points->size() != (result->peak.isEmpty() ? result->rms : result->peak).size())
        qFatal("a scan result lost levels on its way to points");
    // A copy without peaks forces the other branch of points(), so the rms levels of the same
    // result are converted and merged as well.
    if (points) {
        ScanResult rmsOnly = *result;
        rmsOnly.peak.clear();
        (void)ScanLibrary::merged({*points, rmsOnly.points().value_or(QList<ScanPoint>{})});
    }
    return 0;
}

int scanFile(const uint8_t* data, size_t size)
{
    QByteArray bytes = bytesOf(data, size);
    const auto parsed = ScanFileParser::parse(ScanFileParser::decodeText(bytes), QStringLiteral("scan.csv"));
    // The import reads the file in passes of pieces; where they end must
    // change nothing (the first byte picks their size).
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The piece size lies between 1 and 61, and an empty input uses 1. A first byte of 102 gives 1
    // + 102 % 61 = 42. Unlike in the stream entries, that byte stays part of the file.
    ScanFileText text(buffer, bytes.size(), size > 0 ? 1 + data[0] % 61 : 1);
    const auto pieces = ScanFileParser::parse(text.passes(), QStringLiteral("scan.csv"));
    // Whether both readings succeeded is compared before either is used, so the dereferences after
    // it are valid. Two failures must also give the same error, since the user sees its text.
    if (text.failed() || pieces.has_value() != parsed.has_value() ||
        (parsed ? pieces->points != parsed->points || pieces->notes != parsed->notes ||
                      pieces->source != parsed->source
                : pieces.error() != parsed.error()))
        qFatal("a scan file read in pieces gives another result");
    if (!parsed)
        return 0;
    // One point alone gives no step and no trace, so the parser has to refuse such a file instead
    // of returning it.
    if (parsed->points.size() < 2)
        qFatal("a recognised scan has fewer than two points");
    // Frequencies rise strictly and stay between 1 and 9999999 kHz. The first point has no
    // predecessor, hence the test of i before the look back.
    for (qsizetype i = 0; i < parsed->points.size(); ++i) {
        const ScanPoint& p = parsed->points[i];
        if (p.kHz < 1 || p.kHz > 9999999 || !std::isfinite(p.dBm) ||
            (i > 0 && parsed->points[i - 1].kHz >= p.kHz))
            qFatal("a recognised scan point is out of order or out of range");
    }
    return 0;
}

int tinySAReply(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    // The first line is the command that was sent, the rest what the port received. Without a line
    // break the command is empty and everything counts as received.
    const qsizetype cut = bytes.indexOf('\n');
    const QString command = cut < 0 ? QString() : QString::fromUtf8(bytes.left(cut));
    const QByteArray received = cut < 0 ? bytes : bytes.mid(cut + 1);
    const std::optional<QString> reply = TinySAPort::reply(received, command);
    // The prompt marks the end of an answer, so a reply taken without it would be cut off. The
    // opposite is allowed: received bytes may end in the prompt and still give no reply.
    if (reply && !received.endsWith("ch> "))
        qFatal("a tinySA reply was taken before the prompt");
    // If there was no reply, the raw bytes are read as levels instead, so the level reader is
    // reached without the fuzzer having to find the prompt first.
    for (const double level : TinySAManager::scanLevels(reply.value_or(QString::fromLatin1(received)))) {
        if (!std::isfinite(level))
            qFatal("a tinySA scan level is not finite");
    }
    return 0;
}

int rfExplorerReply(const uint8_t* data, size_t size)
{
    QByteArray buffer = bytesOf(data, size);
    if (const auto config = RFExplorerProtocol::parseConfig(buffer); config && config->points < 16)
        qFatal("an RF Explorer sweep has fewer than 16 points");
    // Takes one sweep after another from the front of the buffer until no complete one is left.
    while (const std::optional<RFExplorerProtocol::Sweep> sweep = RFExplorerProtocol::parseSweep(buffer)) {
        // A sweep that claims zero bytes would make this loop endless, and one that claims more
        // than the buffer holds would have read past its end.
        if (sweep->bytes <= 0 || sweep->bytes > buffer.size())
            qFatal("an RF Explorer frame took no bytes or more than there were");
        for (const double level : sweep->levels) {
            // One byte in half-decibel steps reaches from 0 down to -255 / 2 = -127.5. The negated
            // form also catches NaN.
            if (!(level <= 0 && level >= -127.5))
                qFatal("an RF Explorer level lies outside one byte's range");
        }
        buffer.remove(0, sweep->bytes);
    }
    return 0;
}

int plenqoCsv(const uint8_t* data, size_t size)
{
    // Read as the import sheet reads a file: UTF-8, else Latin-1.
    const QByteArray bytes = bytesOf(data, size);
    const QString text = PlenqoImport::decode(bytes);
    // Holds for both encodings: Latin-1 gives one character per byte, and UTF-8 needs at least one
    // byte for each UTF-16 unit, as a four-byte sequence becomes two units.
    if (text.size() > bytes.size())
        qFatal("Plenqo CSV: more characters than bytes");
    const QList<PlenqoRow> rows = PlenqoCSV::parse(text);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PlenqoRow& row = rows.at(i);
        // Ids are the row's position counted from 0 over the rows that were kept, so skipped lines
        // may not leave gaps.
        if (row.id != i)
            qFatal("Plenqo CSV: row %lld has id %lld", qlonglong(i), qlonglong(row.id));
        // Goes through pointers so that the cells are not copied. A cell is cut out of the text,
        // so it cannot be longer than the text.
        for (const QString* cell : {&row.unit, &row.zone, &row.channel, &row.manufacturer, &row.series}) {
            if (cell->size() > text.size())
                qFatal("Plenqo CSV: a cell longer than the file");
        }
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            (void)PlenqoCSV::belongs(row, kind);
        (void)row.label();
    }
    // Cutting a line gives at least one cell, and never loses a separator outside quotes.
    const QStringList cells = PlenqoCSV::split(text, QLatin1Char(';'));
    if (cells.isEmpty())
        qFatal("Plenqo CSV: a line gave no cell");
    if (!text.contains(QLatin1Char('"')) && cells.size() != text.count(QLatin1Char(';')) + 1)
        qFatal("Plenqo CSV: %lld cells for %lld separators", qlonglong(cells.size()),
               qlonglong(text.count(QLatin1Char(';'))));
    return 0;
}

// Takes the first line as the path of an event and the rest as its body, and applies it to a
// device or a channel, depending on what the path names.
int ewdxEvent(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const qsizetype cut = bytes.indexOf('\n');
    const QString path = EWDXCodec::fullPath(QString::fromUtf8(cut < 0 ? bytes : bytes.left(cut)));
    const QByteArray body = cut < 0 ? QByteArray() : bytes.mid(cut + 1);
    // The same device goes through identity and legacy mode first, so the row applied afterwards
    // meets fields that the body has already filled.
    EWDXDevice device;
    EWDXCodec::applyIdentity(body, device);
    EWDXCodec::applyLegacyMode(200, body, device);
    const std::optional<JSONValue> value = JSONValue::parse(body);
    if (const std::optional<JSONValue> version = EWDXCodec::versionReply(200, body))
        (void)EWDXCodec::protocolOf(*version);
    if (!value)
        return 0;
    // A path is first tried as a device row, and such an event ends here. Only the others are
    // looked up as channel rows, so no event is applied twice.
    if (const auto row = EWDXCodec::deviceRow(path)) {
        EWDXCodec::applyDevice(*row, *value, device);
        for (const EWDXRange& range : device.ranges) {
            if (range.startKHz >= range.endKHz)
                qFatal("an EW-DX range does not start below its end");
        }
        return 0;
    }
    // The channel is built fresh with the index from the path, so the row is applied to defaults
    // and not to a channel with history.
    if (const auto target = EWDXCodec::channelRow(path)) {
        EWDXChannel channel = EWDXChannel::fresh(QStringLiteral("127.0.0.1"), target->index);
        EWDXCodec::applyChannel(target->row, *value, channel);
        // A fresh channel has a preset type, and of all rows only rfChannel may clear it. Any
        // other row leaving it empty has overwritten a field that is not its own.
        if (channel.presetType.isEmpty() && target->row != EWDXCodec::ChannelRow::rfChannel)
            qFatal("an EW-DX channel lost its preset type");
        // A transmitter without content has to be stored as absent, so that a test for its
        // presence is enough to know that there is something to show.
        if (channel.tx && channel.tx->isEmpty())
            qFatal("an EW-DX channel holds an empty transmitter");
        (void)channel.syncMismatches();
        (void)EWDXCodec::logText(path, *value);
    }
    return 0;
}

int ewdxV1Reply(const uint8_t* data, size_t size)
{
    const std::optional<JSONValue> reply = SSC::parseReply(bytesOf(data, size));
    if (!reply)
        return 0;
    (void)EWDXLegacy::errors(*reply);
    (void)EWDXLegacy::identity(*reply);
    EWDXDevice device;
    QMap<qint64, EWDXChannel> channels;
    // The sink gives the reader access to the records through callbacks, as the manager would. The
    // lambdas refer to the local device and channels, which live longer than this call.
    EWDXLegacy::ingest(
        *reply, EWDXLegacy::Sink{
                    [&device](const std::function<void(EWDXDevice&)>& mutate) { mutate(device); },
                    [&channels](qint64 index, const std::function<void(EWDXChannel&)>& mutate) {
                        // A channel is created when it is first mentioned, with its own index, so
                        // the map holds just the channels this reply spoke of.
                        if (!channels.contains(index))
                            channels.insert(index, EWDXChannel::fresh(QStringLiteral("127.0.0.1"), index));
                        mutate(channels[index]);
                    }});
    for (const EWDXRange& range : device.ranges) {
        if (range.startKHz >= range.endKHz)
            qFatal("an SSCv1 range does not start below its end");
    }
    // The key and the index inside the record must still agree after the changes: the reader may
    // fill a channel but not renumber it.
    for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
        if (it->index != it.key())
            qFatal("an SSCv1 reply wrote another channel than its key names");
        if (it->tx && it->tx->isEmpty())
            qFatal("an SSCv1 channel holds an empty transmitter");
        (void)it->syncMismatches();
    }
    return 0;
}

// Fills a store with documents given by API path, as storeIngest does, and builds the texts of the
// overview page from them.
int overviewDocuments(const uint8_t* data, size_t size)
{
    const auto json = jsonOf(data, size);
    const auto paths = json ? json->objectValue() : std::nullopt;
    if (!paths)
        return 0;
    ZadezavuStore store;
    for (auto it = paths->cbegin(); it != paths->cend(); ++it)
        store.writes().path().ingest(it.key(), it.value());
    // The document is looked up first because a station may not have reported it; the count is
    // then read from whatever JSON it is.
    if (const auto pending = store.read().resource(QStringLiteral("/api/audio/pendingactions")))
        (void)OverviewTexts::pendingCount(*pending);
    (void)TemperatureReading::baseStation(StationFaces::read(store)).compactTip();
    (void)OverviewTexts::aoIpVersion(store.read().resource(QStringLiteral("/api/firmware/update/state")));
    // A copy of the device list, used for every channel below, so that all counts refer to the
    // same state.
    const QList<MobileDevice> devices = store.read().devices();
    (void)OverviewTexts::connectedCount(devices);
    (void)OverviewTexts::setupFileName(StationIdentity::displayName(store.read()), QDate(2025, 3, 7));
    for (const RFChannel& channel : store.read().rfChannels()) {
        (void)RFChannelCardTexts::stateTip(channel);
        (void)RFChannelCardTexts::frequencyText(channel);
        (void)RFChannelCardTexts::bandwidthText(channel);
        (void)RFChannelCardTexts::powerText(channel);
        (void)RFChannelCardTexts::slotsTip(StationLookups::usedSlots(store.read(), channel.id));
        (void)RFChannelCardTexts::deviceCount(devices, channel.id);
    }
    return 0;
}

// Fills a store in the same way and then works the interface strip and the network form on it, the
// form with both of its ports and both methods.
int interfaceDocuments(const uint8_t* data, size_t size)
{
    const auto json = jsonOf(data, size);
    const auto paths = json ? json->objectValue() : std::nullopt;
    if (!paths)
        return 0;
    ZadezavuStore store;
    for (auto it = paths->cbegin(); it != paths->cend(); ++it)
        store.writes().path().ingest(it.key(), it.value());
    for (const InterfaceStrip::Item& item : InterfaceStrip::items(InterfaceStatus(store.read(), false)))
        (void)InterfaceStrip::openHint(item.state, true);
    // The form keeps a pointer to the store's writes. The store is declared before it and is
    // therefore destroyed after it.
    DanteNetworkForm form(&store.writes());
    for (const QString& port : {NetworkPorts::kDantePrimary, NetworkPorts::kDanteSecondary}) {
        // The port has to be set before loadCurrent(), which fills the form from the report on
        // that port. The same form is used for both, so nothing of the first port may show through
        // in the second.
        form.setPortName(port);
        form.loadCurrent();
        if (const auto reported = form.reported())
            (void)DanteNetworkForm::currentText(*reported);
        for (const QString& method : {QStringLiteral("Auto"), QStringLiteral("Fixed")}) {
            form.setMethod(method);
            // The form is loaded from the station's own report, so with "Fixed" faulty addresses
            // may be found. With "Auto" no address is typed, and so neither errors nor warnings
            // may appear.
            const bool problems = form.hasErrors() || !form.warnings().isEmpty();
            if (method == u"Auto" && problems)
                qFatal("an Auto setting reports a problem");
            (void)form.canApply();
            (void)form.applyTip();
            (void)form.confirmText();
            // Whatever is to be sent has to be trimmed already. A field that is missing gives an
            // empty text, which passes.
            const JSONValue::Object sent = form.ipv4Settings();
            for (const char* key : {"address", "netmask", "gateway"}) {
                const QString text = sent.value(QString::fromLatin1(key)).stringValue().value_or(QString());
                if (text != IPv4Check::trimmed(text))
                    qFatal("a Fixed setting sends untrimmed text");
            }
        }
    }
    return 0;
}

int deviceDropText(const uint8_t* data, size_t size)
{
    // The number read must have one plain spelling: writing the id as a decimal number and reading
    // that again gives the same id. Texts that hold no id are simply refused.
    const std::optional<qint64> id = DeviceOrder::droppedId(QString::fromUtf8(bytesOf(data, size)));
    if (id && DeviceOrder::droppedId(QString::number(*id)) != id)
        qFatal("a dropped device id does not read back from its own text");
    return 0;
}

namespace {

/// One answer of the station probe in a text form: "<status>[ <WWW-Authenticate>]",
/// a line break, the body. Nothing when the status is no number (no answer came).
std::optional<StationProbe::Reply> probeAnswer(const QByteArray& part, const QString& certificate)
{
    // "401 Digest x", a line break and "no" give status 401, the header text "Digest x" and the
    // body "no". Without a line break the body is empty, and without a space so is the header.
    const qsizetype cut = part.indexOf('\n');
    const QByteArray head = cut < 0 ? part : part.left(cut);
    const qsizetype blank = head.indexOf(' ');
    bool ok = false;
    // The whole text before the first space must be a number. Anything else stands for a request
    // that got no answer, which the probe has to handle just like a refusal.
    const int status = head.left(blank < 0 ? head.size() : blank).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return StationProbe::Reply{status, blank < 0 ? QString() : QString::fromLatin1(head.mid(blank + 1)),
                               cut < 0 ? QByteArray() : part.mid(cut + 1), certificate};
}

/// A DNS-SD daemon that hands every resolution the same answer.
class HandOverBrowser final : public ServiceBrowser
{
public:
    explicit HandOverBrowser(ServiceResolution found)
        : m_found(std::move(found))
    {
    }
    bool isAvailable() override { return true; }
    std::unique_ptr<ServiceBrowse> browse(const QString&, const QString&, std::optional<int>) override
    {
        // No search is ever started with this browser: dnssdResult calls only the two resolving
        // functions, directly or through BonjourHost::resolve.
        return nullptr;
    }
    std::unique_ptr<ServiceBrowse> browseWithTxt(const QString&, const QString&, std::optional<int>) override
    {
        return nullptr;
    }
    QCoro::Task<ResolvedService> resolveIPv4(ServiceEndpoint, bool, qint64) override
    {
        // Ignores the endpoint and the time limit and finishes at once, so waitFor in dnssdResult
        // gets the prepared answer without a network.
        co_return m_found.service;
    }
    QCoro::Task<QString> resolveHostName(ServiceEndpoint, qint64) override { co_return m_found.hostTarget; }

private:
    ServiceResolution m_found;
};

/// A self-signed leaf certificate, as a station shows one.
const QSslCertificate& stationCertificate()
{
    static const QSslCertificate certificate(QByteArrayLiteral(R"(-----BEGIN CERTIFICATE-----
MIICAjCCAaigAwIBAgIUS6gRsCVT6pHaj9LYJtct2bXkeUIwCgYIKoZIzj0EAwIw
PjESMBAGA1UEAwwJMTI3LjAuMC4xMSgwJgYDVQQKDB9Mb29wYmFjayB0ZXN0IHN0
YXRpb24gc3RhdGlvbi1hMCAXDTI2MTIxNjIwMDM0MloYDzIxMjYxMTIyMjAwMzQy
WjA+MRIwEAYDVQQDDAkxMjcuMC4wLjExKDAmBgNVBAoMH0xvb3BiYWNrIHRlc3Qg
c3RhdGlvbiBzdGF0aW9uLWEwWTATBgcqhkjOPQIBBggqhkjOPQMBBwNCAATEv60H
dpEpcBENKBJjielaeXp7ykTrqJFUrf0GNpw5rchSVFChAZYZFGhJTtngiSFEs+EI
YEmuOAd+1qN9/zIWo4GBMH8wHQYDVR0OBBYEFJB0e5kLhA5wLL15Dv6oMQoolQKa
MB8GA1UdIwQYMBaAFJB0e5kLhA5wLL15Dv6oMQoolQKaMA8GA1UdEwEB/wQFMAMB
Af8wLAYDVR0RBCUwI4cEfwAAAYcQAAAAAAAAAAAAAAAAAAAAAYIJbG9jYWxob3N0
MAoGCCqGSM49BAMCA0gAMEUCID/hKsjl2zh7iArtO/O8GMA9rpoqQg7Fqh7OfeK2
3dQJAiEAkhuJ0dm0yzlgrJcF5PNes8f27cohdn+mLL0jrUsJ3Q0=
-----END CERTIFICATE-----
)"),
                                             QSsl::Pem);
    return certificate;
}

/// Writes a user-defaults file whole; the entries write only inside the
/// throw-away profile.
void writeDefaultsFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file is closed when this local object goes, so the bytes are on disk by the time the
    // function returns. The callers rely on it, as they read the path again right away.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write a user-defaults file into the temporary profile: %s", qPrintable(path));
}

/// Everything the stores' typed readers make of one key, as one text.
QString readingsOf(const UserDefaults& defaults, const QString& key)
{
    // An absent text or data value shows as a dash; a stored dash is told apart by the first item,
    // which says whether the key exists. 17 digits keep two different doubles distinct. Of arrays
    // and dictionaries only the size is compared.
    QStringList out{QString::number(defaults.contains(key)),
                    QString::number(defaults.boolValue(key)),
                    QString::number(defaults.integer(key)),
                    QString::number(defaults.doubleValue(key), 'g', 17),
                    defaults.string(key).value_or(QStringLiteral("-")),
                    QString::fromLatin1(defaults.data(key).value_or(QByteArray("-")).toHex()),
                    QString::number(defaults.array(key).value_or(QVariantList{}).size()),
                    QString::number(defaults.dictionary(key).value_or(QVariantMap{}).size()),
                    defaults.texts(key).join(QChar(0x1F))};
    const QMap<QString, QString> map = defaults.textMap(key);
    // The map's entries come in key order, so the same contents always give the same text. The
    // control characters used as separators are unlikely to be mistaken for content.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out << it.key() + u'=' + it.value();
    return out.join(QChar(0x1E));
}

} // namespace

int stationProbe(const uint8_t* data, size_t size)
{
    // NUL bytes separate up to three answers: the version, the identity and the site. The first
    // decides whether there is a station at all; missing others count as not answered.
    const QList<QByteArray> parts = bytesOf(data, size).split('\0');
    const QString certificate = QStringLiteral("AB:CD");
    const std::optional<StationProbe::Reply> version = probeAnswer(parts.value(0), certificate);
    const std::optional<QString> protocol = version ? StationProbe::readVersion(*version) : std::nullopt;
    if (!protocol)
        return 0;
    if (version->status != 200 && version->status != 401)
        qFatal("a probe took a version answer that is neither 200 nor 401");
    // A station that asks for a login has not told its version, so the protocol text must be
    // present but empty.
    if (version->status == 401 && !protocol->isEmpty())
        qFatal("a login answer gave a protocol version");
    // The bounds are tested first, because at() needs a valid index. These answers carry an empty
    // certificate, so the one in the result can only come from the value passed on its own.
    const auto answer = [&parts](qsizetype i) {
        return i < parts.size() ? probeAnswer(parts.at(i), QString()) : std::nullopt;
    };
    const std::optional<StationProbe::Reply> identity = answer(1);
    const std::optional<StationProbe::Reply> site = answer(2);
    const QString ip = QStringLiteral("192.0.2.7");
    const DiscoveredStation station =
        StationProbe::readStation(ip, QStringLiteral("scan"), *protocol, certificate, identity, site);
    // Address, source and certificate are what the probe already knew; nothing in the answers may
    // replace them.
    if (station.id != ip || station.ip != ip || station.certificate != certificate ||
        station.source != u"scan")
        qFatal("a probe's answers changed where the station was found");
    if (!protocol->isEmpty() && station.firmware.isEmpty())
        qFatal("a station lost its protocol version as firmware");
    // Without a good identity answer, product and serial stay empty and the firmware is exactly
    // the protocol version. An error page that happens to hold matching fields must not be read as
    // an identity.
    if ((!identity || identity->status != 200) &&
        (!station.product.isEmpty() || !station.serial.isEmpty() || station.firmware != *protocol))
        qFatal("a failed identity answer gave the station an identity");
    if ((!site || site->status != 200) && !station.name.isEmpty())
        qFatal("a failed site answer gave the station a name");
    return 0;
}

int dnssdResult(const uint8_t* data, size_t size)
{
    // Two bytes of port (big end first), then the daemon's texts line by
    // line: instance name, type, domain, printed address, host name. A
    // missing text is the daemon's null, and a text ends at a NUL as a C
    // string does.
    if (size < 2)
        return 0;
    // The high byte comes first: 0x1F 0x90 is 0x1F90, which is 8080.
    const quint16 port = quint16((data[0] << 8) | data[1]);
    const QList<QByteArray> lines = bytesOf(data + 2, size - 2).split('\n');
    QList<QByteArray> texts;
    for (const QByteArray& line : lines)
        texts.append(line.left(line.indexOf('\0') < 0 ? line.size() : line.indexOf('\0')));
    // The pointers lead into the arrays held in texts, which is no longer changed from here on. A
    // QByteArray ends in a NUL, so each one can be read as a C string.
    const auto text = [&texts](qsizetype i) { return i < texts.size() ? texts.at(i).constData() : nullptr; };

    const ServiceEndpoint endpoint = ServiceBrowser::readEndpoint(text(0), text(1), text(2), 3);
    if (endpoint.interfaceIndex != 3)
        qFatal("a service instance lost its interface");
    const ServiceResolution found = ServiceBrowser::readResolution(text(3), text(4), port);
    if (found.service.address.contains(u'%'))
        qFatal("a resolved address kept its zone");
    // Without an address the whole service has to be empty, the port included, or a caller could
    // take the port alone for a reachable place.
    if (!text(3) && found.service != ResolvedService{})
        qFatal("a resolution without an address gave a place to answer");
    if (text(3) && found.service.port != port)
        qFatal("a resolved service lost its port");

    // The host name as the EW-DX search reads it from the resolution.
    HandOverBrowser browser(found);
    // Both questions go to a browser that returns the resolution read above, so any difference
    // further down was made on the way through the search and not by the daemon.
    const std::optional<QString> host = QCoro::waitFor(BonjourHost::resolve(browser, endpoint, 1000));
    const ResolvedService resolved = QCoro::waitFor(browser.resolveIPv4(endpoint, true, 1000));
    // The search holds a host name lowercased, without its closing dot; one
    // that holds what a shown name may not (a control, a direction override)
    // is none, and the receiver is reached at its address.
    QString name = found.hostTarget.toLower();
    if (name.endsWith(u'.'))
        name.chop(1);
    // Cleaning must leave the name as it is for it to count as a host. The four checks that follow
    // cover both directions: a showable name has to arrive, and one that is not must give nothing.
    const bool showable = !name.isEmpty() && PeerText::clean(name) == name;
    if (host && (host->isEmpty() || found.hostTarget.isEmpty()))
        qFatal("an empty host name read as a host");
    if (!host && showable)
        qFatal("a host name was lost");
    if (host && !showable)
        qFatal("a host name holding a control or direction character was read");
    if (host && *host != name)
        qFatal("a host name changed on its way to the search");
    if (resolved != found.service)
        qFatal("a resolution changed on its way to the search");
    return 0;
}

int tinySAIdentity(const uint8_t* data, size_t size)
{
    // The "version" reply, a NUL, the "info" reply; Latin-1 as the port reads them.
    const QByteArray bytes = bytesOf(data, size);
    const qsizetype cut = bytes.indexOf('\0');
    const QString version = QString::fromLatin1(cut < 0 ? bytes : bytes.left(cut));
    const QString info = cut < 0 ? QString() : QString::fromLatin1(bytes.mid(cut + 1));
    // Only a reply that names a version goes on. The model read from it then serves as the
    // fallback for the name.
    const std::optional<TinySAManager::VersionReply> read = TinySAManager::readVersion(version);
    if (!read)
        return 0;
    if (read->version.contains(u'\n'))
        qFatal("a tinySA version spans lines");
    // Both sides are true or false together: the ultra model is reported exactly when the version
    // begins with "tinysa4", whatever the case of its letters.
    if ((read->model == TinySAModel::ultra) != read->version.toLower().startsWith(QLatin1String("tinysa4")))
        qFatal("a tinySA model that its version does not name");
    const QString name = TinySAManager::readModelName(info, read->model);
    if (name.isEmpty() || name.contains(u'\n'))
        qFatal("a tinySA model name that is empty or spans lines");
    // The name is either the standard text for the model or a line of the info reply that itself
    // begins with "tinysa". Any other line would put foreign text into the name.
    if (name != TinySAManager::modelText(read->model) && !name.toLower().startsWith(QLatin1String("tinysa")))
        qFatal("a tinySA model name taken from a line that names no tinySA");
    // The saved scan's head: one line of name and version, one of RBW, one of columns.
    if (TinySAManager::csvFor(name, read->version, QStringLiteral("100"), ScanResult()).count(u'\n') != 2)
        qFatal("a tinySA's name or version broke the CSV head");
    return 0;
}

int certificatePins(const uint8_t* data, size_t size)
{
    // A user-defaults file: the pins under "certPin." + host read as the
    // HTTPS client reads them when a station shows its certificate.
    const QByteArray bytes = bytesOf(data, size);
    const std::optional<QVariantMap> values = UserDefaults::read(bytes);
    if (!values)
        return 0;
    // This entry replaces the standard settings file itself, since the trust code reads its pins
    // from there.
    const QString path = UserDefaults::standard().filePath();
    QFile previous(path);
    // Keeps the old contents for the end. An absent value means that there was no file, which is
    // restored by deleting and not by writing an empty one.
    const std::optional<QByteArray> before =
        previous.open(QIODevice::ReadOnly) ? std::optional(previous.readAll()) : std::nullopt;
    previous.close();
    writeDefaultsFile(path, bytes);
    // Setting the root to its present value after the file was exchanged makes the standard
    // settings take up the new contents, on which all the checks below depend.
    UserDefaults::setRoot(UserDefaults::root());

    const QString leaf = CertificateTrust::fingerprint(stationCertificate());
    const QList<QSslCertificate> chain{stationCertificate()};
    using Outcome = CertificateTrust::Outcome;
    // Goes over the map read from the input and not over the live settings, because pins are
    // stored and deleted within the loop.
    for (auto it = values->cbegin(); it != values->cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("certPin.")))
            continue;
        // "certPin." has eight characters, so the rest of the key is the host. Building the key
        // from that host again has to lead to the same entry.
        CertificateTrust trust(it.key().mid(8));
        if (trust.pinKey() != it.key())
            qFatal("a pin that is not found under its own host");
        // Read before evaluate() is called, since evaluate() may store a pin. The comparison with
        // decide() needs the text as it was before.
        const std::optional<QString> pin = UserDefaults::standard().string(it.key());
        const QString host = trust.hostOnly();
        if (trust.evaluate(host, {}) != Outcome::Cancel)
            qFatal("a connection without a certificate was not cancelled");
        const Outcome outcome = trust.evaluate(host, chain);
        // decide() is the bare rule and evaluate() the path through the stored settings. Both must
        // come to the same outcome for the same host, fingerprint and pin.
        if (outcome != CertificateTrust::decide(host, host, leaf, pin))
            qFatal("a pin decided otherwise than its stored text says");
        if (outcome == Outcome::AcceptAndPin || outcome == Outcome::Accept) {
            // What was pinned reads back and holds for the next connection.
            if (UserDefaults::standard().string(it.key()) != leaf || trust.mismatch())
                qFatal("a pin that does not read back");
            // A new object stands for the next connection, so the answer can only come from the
            // stored pin. It has to be Accept and not AcceptAndPin, because the pin is already
            // there.
            if (CertificateTrust(trust.host()).evaluate(host, chain) != Outcome::Accept)
                qFatal("a stored pin refused its own certificate");
        } else if (outcome != Outcome::Mismatch || !trust.mismatch() || trust.observed() != leaf) {
            qFatal("a pin of another certificate did not refuse it");
        }
        CertificateTrust::forgetPin(trust.host());
        if (UserDefaults::standard().contains(CertificateTrust::pinKey(trust.host().trimmed())))
            qFatal("a forgotten pin stayed");
    }

    // Puts the previous file back and loads it again, so that the next input starts from the same
    // settings as this one.
    if (before)
        writeDefaultsFile(path, *before);
    else
        QFile::remove(path);
    UserDefaults::setRoot(UserDefaults::root());
    return 0;
}

int procNetDev(const uint8_t* data, size_t size)
{
    // The first line names the interface, the rest is the kernel's table.
    const QByteArray bytes = bytesOf(data, size);
    const qsizetype cut = bytes.indexOf('\n');
    if (cut < 0)
        return 0;
    const QString name = QString::fromUtf8(bytes.left(cut));
    const QByteArray table = bytes.mid(cut + 1);
    const std::optional<InterfaceCounters> counters =
        SystemInterfaceCounterSource::parseProcNetDev(table, name);
    // The first line of the interface counts: a later one, or line ends
    // from another system, change nothing.
    const QByteArray later = table + '\n' + name.toUtf8() + "x: 1 2 3 4 5 6 7 8 9\n" + name.toUtf8() +
                             ": 11 12 13 14 15 16 17 18 19\n";
    // Gives the same table with other line ends. A carriage return at the end of a line must not
    // become part of the last number or hide a line.
    QByteArray crlf = table;
    crlf.replace('\n', "\r\n");
    for (const QByteArray& other : {later, crlf}) {
        const std::optional<InterfaceCounters> again =
            SystemInterfaceCounterSource::parseProcNetDev(other, name);
        // Checked only if the original table had the interface. If it had not, the line appended
        // above may rightly supply it. That line's companion with an x after the name must not be
        // taken for the interface.
        if (counters &&
            (!again || again->inBytes != counters->inBytes || again->outBytes != counters->outBytes))
            qFatal("an interface's counters changed with lines after them or their line ends");
    }
    return 0;
}

int sealedBox(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QByteArray key = QByteArray(32, '\x5A');
    const QByteArray otherKey = QByteArray(32, '\x5B');
    // The bytes as a box from a file: it may open only by chance.
    (void)SettingsTransfer::openBox(bytes, key);
    (void)SettingsTransfer::openBox(bytes, key.left(16));
    // The bytes as what was sealed: read as the passwords it holds.
    const std::optional<QByteArray> box = SettingsTransfer::sealBox(bytes, key);
    // A box is exactly 28 bytes longer than its contents. Even an empty input therefore gives a
    // box that is not empty, which the remainder taken further down relies on.
    if (!box || box->size() != bytes.size() + 28)
        qFatal("a box could not be sealed");
    // A key of 31 bytes has to be refused outright and not padded or accepted as it is.
    if (SettingsTransfer::sealBox(bytes, key.left(31)))
        qFatal("a box sealed under a short key");
    // The box opens, but the contents are arbitrary bytes and mostly no list of passwords, so an
    // empty result is no error here.
    const std::optional<QMap<QString, QString>> passwords = SettingsTransfer::openBox(*box, key);
    if (SettingsTransfer::openBox(*box, otherKey))
        qFatal("a box opened under another key");
    QByteArray tampered = *box;
    // Flips one bit at a place that the input's hash picks, so over many inputs every part of the
    // box is hit. Whichever byte it is, the box must no longer open.
    tampered[qsizetype(qHash(bytes) % quint64(tampered.size()))] ^= 0x01;
    if (SettingsTransfer::openBox(tampered, key))
        qFatal("a tampered box opened");
    if (!passwords)
        return 0;
    // What was read is sealed again as an export writes it and reads back the same.
    QJsonObject object;
    for (auto it = passwords->cbegin(); it != passwords->cend(); ++it)
        object.insert(it.key(), it.value());
    // Sealing gives a new box for the same contents, so the passwords read from it are compared
    // and not the boxes.
    const std::optional<QByteArray> again =
        SettingsTransfer::sealBox(QJsonDocument(object).toJson(QJsonDocument::Compact), key);
    if (!again || SettingsTransfer::openBox(*again, key) != passwords)
        qFatal("passwords sealed again do not read back the same");
    return 0;
}

int userDefaults(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const std::optional<QVariantMap> values = UserDefaults::read(bytes);
    if (!values)
        return 0;
    // A domain of its own keeps this entry away from the standard settings, which the other
    // entries in the process go on using.
    const QString path = UserDefaults::domainFilePath(QStringLiteral("FuzzDomain"));
    writeDefaultsFile(path, bytes);
    QMap<QString, QString> readings;
    const QString touched = QStringLiteral("fuzz.touched");
    {
        UserDefaults defaults(path);
        // Compares the keys only. The values are compared through readingsOf, since what counts is
        // what the typed readers make of them.
        if (defaults.dictionaryRepresentation().keys() != values->keys())
            qFatal("a user-defaults file read otherwise from its file");
        for (auto it = values->cbegin(); it != values->cend(); ++it) {
            // The key that is about to be overwritten is left out, as an input may hold it with
            // another value and it would then rightly read differently.
            if (it.key() != touched)
                readings.insert(it.key(), readingsOf(defaults, it.key()));
        }
        // A store changing one setting writes the whole file: every other
        // key must read the same afterwards.
        defaults.set(touched, true);
        if (!defaults.lastWriteSucceeded())
            qFatal("a user-defaults file could not be written again");
    }
    // A new object reads the file from disk, so the comparison is with what was really written and
    // not with what the first object still held in memory.
    const UserDefaults again(path);
    for (auto it = readings.cbegin(); it != readings.cend(); ++it) {
        if (readingsOf(again, it.key()) != it.value())
            qFatal("a stored value reads otherwise after the file was written again: %s",
                   qPrintable(it.key()));
    }
    if (!again.boolValue(touched))
        qFatal("a value written does not read back");
    // Deletes the file, so the next input does not find the settings of this one.
    QFile::remove(path);
    return 0;
}

namespace {

void checkDanteReply(const QByteArray& reply)
{
    // The same bytes are held against each of the four kinds of question. A status that passes
    // validation is one of the two that carry usable records.
    for (const quint16 opcode :
         {DanteARC::kOpChannelCount, DanteARC::kOpTxNames, DanteARC::kOpTxPage, DanteARC::kOpRxPage}) {
        if (const std::optional<int> status = DanteARC::validate(reply, opcode);
            status && *status != 1 && *status != 0x8112)
            qFatal("a reply passed with a failing status");
    }
    (void)DanteARC::parseChannelCount(reply);
    const QMap<int, QString> names = DanteARC::parseTxNames(reply);
    if (names.size() > DanteARC::kTxPageChannels)
        qFatal("more names than a reply holds");
    for (const QString& name : names) {
        if (name.isEmpty())
            qFatal("an empty transmit name was kept");
    }
    // A page counts its records separately from the channels it could read: a record without a
    // usable channel still counts, so there may be fewer channels than records but never more.
    if (const std::optional<DanteARC::TxPage> page = DanteARC::parseTxPage(reply)) {
        if (page->records > DanteARC::kTxPageChannels || page->channels.size() > page->records)
            qFatal("a transmit page holds more than 32 records");
        if (page->sampleRate && (*page->sampleRate < 8000 || *page->sampleRate > 400000))
            qFatal("a sample rate out of range");
    }
    if (const std::optional<DanteARC::RxPage> page = DanteARC::parseRxPage(reply)) {
        if (page->records > DanteARC::kRxPageChannels || page->channels.size() > page->records)
            qFatal("a receive page holds more than 16 records");
        for (const DanteRxChannel& channel : page->channels) {
            // Channel numbers start at 1, and 0 stands for none, so a record with 0 must have been
            // dropped.
            if (channel.number == 0)
                qFatal("a receive channel numbered 0");
            (void)channel.state();
            (void)channel.statusText();
        }
    }
}

} // namespace

int danteARCReply(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    checkDanteReply(bytes);
    // The opcode is chosen by the first byte, so an empty input has to leave before it is read.
    // The raw bytes were already checked above.
    if (bytes.isEmpty() || bytes.size() > 0xFFFF - 10)
        return 0;
    // The same bytes as the body of a well-formed reply, so the fuzzer
    // reaches the records without finding the header first.
    static constexpr std::array<quint16, 4> kOpcodes{DanteARC::kOpChannelCount, DanteARC::kOpTxNames,
                                                     DanteARC::kOpTxPage, DanteARC::kOpRxPage};
    // A first byte of 6 gives 6 % 4 = 2 and thus kOpTxPage. The byte is left out of the body, so
    // it can change without moving the records behind it.
    const quint16 opcode = kOpcodes[quint8(bytes.at(0)) % kOpcodes.size()];
    QByteArray reply = DanteARC::packet(opcode, 0x1234, QByteArray("\x00\x01", 2) + bytes.mid(1));
    reply[0] = char(0x27);
    reply[1] = char(0xFF);
    checkDanteReply(reply);
    return 0;
}

int feedbackReply(const uint8_t* data, size_t size)
{
    const FeedbackReplies::Reading reading = FeedbackReplies::read(bytesOf(data, size));
    // An accepted answer and a JSON object come together or not at all, and a message belongs to a
    // refusal only. Code below may therefore use the object without testing it again.
    if ((reading.kind == FeedbackReplies::Reading::accepted) != reading.object.isObject() ||
        (reading.message && reading.kind != FeedbackReplies::Reading::refused))
        std::abort();
    if (reading.kind != FeedbackReplies::Reading::accepted)
        return 0;
    (void)FeedbackReplies::sentRecord(reading.object);
    QList<FeedbackItem> kept;
    // Two of the three records share the id a1, so the merge meets a duplicate. The checks below
    // expect the first of them to take the reply and the third record to stay as it was.
    for (const char* id : {"a1", "b2", "a1"}) {
        FeedbackItem item;
        item.id = QString::fromLatin1(id);
        item.token = QStringLiteral("t");
        item.kind = QStringLiteral("bug");
        item.text = QStringLiteral("x");
        item.sentAt = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
        item.reply = QStringLiteral("Thanks");
        kept.append(item);
    }
    QList<FeedbackItem> merged = kept;
    // Works on a copy, so that a refused merge can be compared with the untouched list: it must
    // not have changed some records before giving up.
    if (!FeedbackReplies::merge(merged, reading.object)) {
        if (merged != kept)
            std::abort(); // an answer that is not merged changes nothing
        return 0;
    }
    // What identifies a record never changes; only the first of two with one id takes the entry.
    if (merged.size() != kept.size() || merged.at(2) != kept.at(2))
        std::abort();
    // A record turns unseen only through a reply text for its id (a later
    // entry without one leaves it unseen).
    QSet<QString> replied;
    // Both pointers can be followed without a test because merge() succeeded, which it does only
    // for an object whose items are an array.
    for (const JSONValue& entry : *reading.object.member(QStringLiteral("items"))->elements()) {
        const JSONValue* id = entry.member(QStringLiteral("id"));
        const JSONValue* reply = entry.member(QStringLiteral("reply"));
        if (id && id->isString() && reply && !reply->stringValue().value_or(QString()).isEmpty())
            replied.insert(*id->stringValue());
    }
    // Position i names the same record in both lists, as the sizes were compared before. Id,
    // token, kind, text and time are the user's own and may not come from the answer.
    for (qsizetype i = 0; i < merged.size(); ++i) {
        const FeedbackItem& a = merged.at(i);
        const FeedbackItem& b = kept.at(i);
        if (a.id != b.id || a.token != b.token || a.kind != b.kind || a.text != b.text ||
            a.sentAt != b.sentAt)
            std::abort();
        if (!a.replySeen && !replied.contains(a.id))
            std::abort();
    }
    // The merged list is stored and read back as it is.
    const std::optional<QByteArray> stored = FeedbackItems::encode(merged);
    if (!stored || FeedbackItems::decode(*stored) != merged)
        std::abort();
    return 0;
}

// Each line gives one service: a byte for its type, then the instance name and its TXT entries
// separated by tabs. Neighbouring lines of one type form a set, and a set is handed over when the
// type changes, at an empty line or at the end.
int danteServiceResults(const uint8_t* data, size_t size)
{
    const QList<QByteArray> sets = bytesOf(data, size).split('\n');
    QList<DanteDevice> devices;
    QSet<QString> resolved;
    QList<DanteServiceSeen> found;
    QString type;
    const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    const QStringList& types = DanteDiscovery::serviceTypes();
    // Hands the collected set to the discovery and carries out the resolutions it asks for.
    // Devices and resolved keys go into the next call, so later sets meet the results of earlier
    // ones. An empty type means that there is nothing to hand over.
    const auto flush = [&] {
        if (type.isEmpty())
            return;
        // A copy from before the call, as take() adds the new keys to resolved. Without it every
        // resolution would look as if it had been asked for already.
        const QSet<QString> before = resolved;
        DanteDiscovery::Taken taken = DanteDiscovery::take(devices, resolved, type, found, now);
        QSet<QString> asked;
        for (const DanteDiscovery::Resolution& resolution : taken.resolutions) {
            if (type == DanteDiscovery::kChannelType || before.contains(resolution.key) ||
                asked.contains(resolution.key))
                qFatal("a resolution asked for a channel or twice");
            asked.insert(resolution.key);
            // Searches the list that take() returned and not the old one, since the resolution may
            // belong to a device that has just appeared.
            const auto device = std::ranges::find(taken.devices, resolution.deviceName, &DanteDevice::id);
            if (device == taken.devices.end())
                qFatal("a resolution for a device not listed");
            // The instance name stands in for an address: any text is kept once.
            DanteDiscovery::applyResolved(*device, resolution.endpoint.name, 1, resolution.isARC);
        }
        devices = taken.devices;
        found.clear();
        type.clear();
    };
    for (const QByteArray& line : sets) {
        if (line.isEmpty()) {
            flush();
            continue;
        }
        // The first byte is cut off because it picks the type. split() gives at least one part
        // even for an empty text, so taking the first field below is always possible.
        QList<QByteArray> fields = line.mid(1).split('\t');
        const QString lineType = types.at(quint8(line.at(0)) % types.size());
        if (lineType != type)
            flush();
        type = lineType;
        // Takes the instance name out of the fields, so only the TXT entries are left for readTxt.
        const QString instance = QString::fromUtf8(fields.takeFirst());
        found.append({type, instance, ServiceEndpoint{instance, type, QStringLiteral("local"), 1},
                      ServiceBrowser::readTxt(fields)});
        (void)DanteDiscovery::hostPort({instance, 1});
    }
    // Hands over the last set, which no empty line and no change of type has closed.
    flush();

    QSet<QString> ids;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const DanteDevice& device = devices.at(i);
        if (ids.contains(device.id))
            qFatal("a device listed twice");
        ids.insert(device.id);
        // Names are compared in natural order, so numbers inside them count by their value.
        // Neighbours that compare as equal pass, since ids were already checked for repeats.
        if (i > 0 && NaturalOrder::compare(devices.at(i - 1).id, device.id) > 0)
            qFatal("devices out of order");
        for (const QString& service : device.services) {
            if (!types.contains(service))
                qFatal("a service outside the four types");
        }
        if (!device.txChannels.isEmpty() && !device.services.contains(DanteDiscovery::kChannelType))
            qFatal("channels without the channel service");
        // A rate or latency of 0 means that none was reported and has to be stored as absent.
        if ((device.sampleRate && *device.sampleRate < 1) || (device.latencyNs && *device.latencyNs < 1))
            qFatal("a rate or latency below 1");
        (void)device.modelText();
        (void)device.sampleRateText();
        (void)device.latencyText();
    }
    return 0;
}

int deviceGroups(const uint8_t* data, size_t size)
{
    // There is no early exit: decode() returns whatever groups it could read, and even a partial
    // or empty result has to be storable.
    const DeviceGroupStore::Stored stored = DeviceGroupStore::decode(bytesOf(data, size));
    for (const QList<DeviceGroup>& groups : stored.groups) {
        for (const DeviceGroup& group : groups) {
            (void)DeviceGroup::colorLabel(group.colorName);
            (void)DeviceGroupStore::trimmedName(group.name);
        }
    }
    // What was read is what the next save writes: it must write, and read back whole.
    const std::optional<QByteArray> written = DeviceGroupStore::encode(stored.groups);
    if (!written)
        qFatal("stored device groups that were read cannot be written");
    const DeviceGroupStore::Stored again = DeviceGroupStore::decode(*written);
    // The first reading may have left things out, but what the application wrote itself must read
    // back as whole.
    if (!again.whole || again.groups != stored.groups)
        qFatal("stored device groups written do not read back the same");
    return 0;
}

int feedbackItems(const uint8_t* data, size_t size)
{
    // Bytes that hold no records give a list too, possibly an empty one, so the writing is checked
    // for every input.
    const QList<FeedbackItem> items = FeedbackItems::decode(bytesOf(data, size));
    const std::optional<QByteArray> written = FeedbackItems::encode(items);
    if (!written)
        qFatal("kept feedback records that were read cannot be written");
    if (FeedbackItems::decode(*written) != items)
        qFatal("kept feedback records written do not read back the same");
    return 0;
}

int updateSourceResults(const uint8_t* data, size_t size)
{
    const std::optional<QList<UpdateSourceResult>> results =
        UpdateSourceResult::decodeList(bytesOf(data, size));
    if (!results)
        return 0;
    for (const UpdateSourceResult& result : *results) {
        (void)result.id();
        (void)UpdateSourceResult::label(result.source);
        if (result.failure)
            (void)result.failure->text();
        // The id serves as the stored name of the source, so turning it back has to give the same
        // source. Otherwise a kept result would be shown under another one.
        if (UpdateSourceResult::fromRaw(result.id()) != result.source)
            qFatal("a source's raw name does not read back");
    }
    const std::optional<QByteArray> written = UpdateSourceResult::encodeList(*results);
    if (!written)
        qFatal("kept update results that were read cannot be written");
    if (UpdateSourceResult::decodeList(*written) != results)
        qFatal("kept update results written do not read back the same");
    return 0;
}

int externalDevices(const uint8_t* data, size_t size)
{
    // Tells whether every project could be read. It is not checked for the input, which may hold
    // damaged entries that are left out.
    bool complete = false;
    const std::optional<QList<ExternalProject>> projects =
        ExternalDevices::decode(bytesOf(data, size), &complete);
    if (!projects)
        return 0;
    // Shown, then written as the store writes them.
    JSONValue::Array list;
    for (const ExternalProject& project : *projects) {
        for (const ExternalGroup& group : project.groups) {
            (void)group.displayName();
            (void)group.kind.technology();
        }
        list.append(project.toJson());
    }
    const std::optional<QByteArray> written = JSONValue(std::move(list)).encodedBytes();
    if (!written)
        qFatal("kept external projects that were read cannot be written");
    bool againComplete = false;
    // The decoding runs first and sets the flag that the right-hand side then tests. What the
    // store wrote itself must be complete, even if the input was not.
    if (ExternalDevices::decode(*written, &againComplete) != projects || !againComplete)
        qFatal("kept external projects written do not read back the same");
    return 0;
}

int psm1000Groups(const uint8_t* data, size_t size)
{
    const QList<PSMGroup> groups = PSMGroup::decodeList(bytesOf(data, size));
    // Written as the manager writes them.
    JSONValue::Array items;
    // The hash is computed for each group as read, and toJSON gives the form that decodeList has
    // to accept again.
    for (const PSMGroup& group : groups) {
        (void)qHash(group);
        items.append(group.toJSON());
    }
    const std::optional<QByteArray> written = JSONValue(std::move(items)).encodedBytes();
    if (!written)
        qFatal("kept PSM 1000 groups that were read cannot be written");
    if (PSMGroup::decodeList(*written) != groups)
        qFatal("kept PSM 1000 groups written do not read back the same");
    return 0;
}

int psm1000Calibration(const uint8_t* data, size_t size)
{
    const std::optional<PSMMeterCalibration> calibration = PSMMeterCalibration::decode(bytesOf(data, size));
    if (!calibration)
        return 0;
    // Tries the two raw values the calibration was taken at, small ones around zero, and extremes
    // including infinity and NaN, which a meter value could become after a faulty reading.
    const double raws[] = {0,
                           1,
                           -1,
                           calibration->rawAtSilence,
                           calibration->rawAtRef,
                           1e300,
                           -1e300,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
    for (const double raw : raws) {
        // The result feeds a level display, so it may be neither NaN nor below the floor, even for
        // a NaN input. There is no upper limit in this check.
        const double db = calibration->db(raw);
        if (std::isnan(db) || db < PSMMeterCalibration::kFloorDb)
            qFatal("a calibrated level is NaN or below the floor");
    }
    // A valid calibration came from JSON, so it is finite and always writes.
    const std::optional<QByteArray> written = calibration->toJSON().encodedBytes();
    if (!written || PSMMeterCalibration::decode(*written) != calibration)
        qFatal("a meter calibration written does not read back the same");
    return 0;
}

int scanConfig(const uint8_t* data, size_t size)
{
    const std::optional<ScanConfig> config = ScanConfig::read(bytesOf(data, size));
    if (!config)
        return 0;
    // The settings are optional, and only those present are checked. A number too large for a
    // double would turn up here as infinity.
    if ((config->refLevel && !std::isfinite(*config->refLevel)) ||
        (config->sweepTime && !std::isfinite(*config->sweepTime)))
        qFatal("a scan setting is not finite");
    if (config->rbw && !PeerText::isClean(*config->rbw))
        qFatal("a scan setting keeps a control character");
    // Shown and saved as the scan page shows and saves them.
    const double refLevel = config->refLevel.value_or(-11);
    const double sweepTime = config->sweepTime.value_or(5);
    const QString rbw = config->rbw.value_or(QStringLiteral("200kHz"));
    (void)ScanToolbarTexts::refLevelLabel(refLevel);
    (void)ScanToolbarTexts::refLevelTip(refLevel);
    (void)ScanToolbarTexts::sweepTimeLabel(sweepTime);
    (void)ScanToolbarTexts::sweepTimeTip(sweepTime);
    (void)ScanToolbarTexts::rbwTip(rbw);
    // A target is given only if the status names an overload and the reference level can still be
    // changed in response, so the two texts are built only in that case.
    if (const std::optional<double> target =
            ScanToolbarTexts::overloadTarget(QStringLiteral("OverloadDetected"), refLevel)) {
        (void)ScanToolbarTexts::overloadText(*target);
        (void)ScanToolbarTexts::overloadTip(refLevel, *target);
    }
    // Two rms levels, no peaks and a single further level: lists of different lengths that the CSV
    // writer has to bring into one table.
    ScanResult result;
    result.rms = {-80.5, -70.25};
    (void)ScanCSV::text(QStringLiteral("a"), rbw, refLevel, sweepTime, result, {-60.0});
    return 0;
}

int settingsApply(const uint8_t* data, size_t size)
{
    const std::expected<SettingsTransfer::ImportPlan, SettingsTransfer::TransferError> plan =
        SettingsTransfer::prepareImport(bytesOf(data, size), QString());
    if (!plan)
        return 0;
    // A profile of its own for each input: the import writes the settings
    // and the files, and no run may see what an earlier one left.
    const QString previousRoot = UserDefaults::root();
    QTemporaryDir scratch;
    if (!scratch.isValid())
        qFatal("no temporary folder for the import");
    // The files go to "support" and the settings to "config", both inside the temporary folder.
    // Anything beside these two shows that a path in the input led out of its place.
    const QString support = scratch.path() + QStringLiteral("/support");
    UserDefaults::setRoot(scratch.path() + QStringLiteral("/config"));
    const std::expected<void, SettingsTransfer::TransferError> applied =
        SettingsTransfer::applyPlan(*plan, support);
    // Clears the process-wide request for a restart that an applied import leaves behind, so it
    // does not carry over to later inputs.
    SettingsTransfer::setRestartPending(false);

    // Nothing lands beside the two folders, no staged file stays, the mark goes.
    for (const QString& name :
         QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (name != QLatin1String("support") && name != QLatin1String("config"))
            qFatal("an import wrote outside the application's folder");
    }
    // Lists all files below the support folder, hidden ones included, in sorted order. Directory
    // order may vary between two calls, and the lists are compared with each other further down.
    const auto listed = [&support] {
        QStringList out;
        QDirIterator it(support, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        out.sort();
        return out;
    };
    // Taken right after the import. The same list is checked for staged files and later compared
    // with the state after finishInterruptedImport.
    const QStringList files = listed();
    if (std::any_of(files.cbegin(), files.cend(),
                    [](const QString& f) { return f.contains(QLatin1String(".import-")); }))
        qFatal("an import left a staged file");
    if (UserDefaults::standard().contains(SettingsTransfer::kPendingImportKey))
        qFatal("an import left its mark");
    if (applied) {
        // Paths that isSafeRelativePath declines are skipped, since the import does not write
        // them. A file that cannot be opened is passed over as well; only different contents count
        // as an error.
        for (const auto& [relative, bytes] : plan->files) {
            if (!SettingsTransfer::isSafeRelativePath(relative))
                continue;
            QFile written(support + u'/' + relative);
            if (written.open(QIODevice::ReadOnly) && written.readAll() != bytes)
                qFatal("an imported file does not hold what the settings file gave");
        }
    }
    // The next start finds nothing to finish.
    SettingsTransfer::finishInterruptedImport(support);
    // Only the names of the files are compared here. With no mark left, the call must neither add
    // nor remove anything.
    if (listed() != files)
        qFatal("a finished import changed at the next start");
    UserDefaults::setRoot(previousRoot);
    return 0;
}

const QList<Target>& all()
{
    // Built at the first call and kept for the life of the process, so the returned reference
    // stays valid. The text name is what a caller can select an entry by, and an entry that is not
    // listed here is not found through all().
    static const QList<Target> targets{
        {QStringLiteral("json_value"), jsonValue},
        {QStringLiteral("peer_json"), peerJSON},
        {QStringLiteral("event_stream"), eventStream},
        {QStringLiteral("property_list"), propertyList},
        {QStringLiteral("settings_import"), settingsImport},
        {QStringLiteral("offline_station_file"), offlineStationFile},
        {QStringLiteral("setup_file"), setupFile},
        {QStringLiteral("setup_apply"), setupApply},
        {QStringLiteral("store_ingest"), storeIngest},
        {QStringLiteral("ssc_reply"), sscReply},
        {QStringLiteral("charger_reply"), chargerReply},
        {QStringLiteral("typed_address"), typedAddress},
        {QStringLiteral("d6000_reply"), d6000Reply},
        {QStringLiteral("d6000_probe"), d6000Probe},
        {QStringLiteral("d6000_scan_block"), d6000ScanBlock},
        {QStringLiteral("d6000_scan_reply"), d6000ScanReply},
        {QStringLiteral("offline_dispatch"), offlineDispatch},
        {QStringLiteral("scan_points"), scanPoints},
        {QStringLiteral("coordinator_settings"), coordinatorSettings},
        {QStringLiteral("manual_exclusions"), manualExclusions},
        {QStringLiteral("external_csv"), externalCsv},
        {QStringLiteral("rf_restrictions"), rfRestrictions},
        {QStringLiteral("shure_line"), shureLine},
        {QStringLiteral("plenqo_live_answer"), plenqoLiveAnswer},
        {QStringLiteral("firmware_page"), firmwarePage},
        {QStringLiteral("webui_script"), webUIScript},
        {QStringLiteral("session_file"), sessionFile},
        {QStringLiteral("device_memory_file"), deviceMemoryFile},
        {QStringLiteral("stored_scan"), storedScan},
        {QStringLiteral("scan_result"), scanResult},
        {QStringLiteral("scan_file"), scanFile},
        {QStringLiteral("tinysa_reply"), tinySAReply},
        {QStringLiteral("rfexplorer_reply"), rfExplorerReply},
        {QStringLiteral("plenqo_csv"), plenqoCsv},
        {QStringLiteral("psm1000_reports"), psm1000Reports},
        {QStringLiteral("psm1000_messages"), psm1000Messages},
        {QStringLiteral("axient_reply"), axientReply},
        {QStringLiteral("axient_sim_command"), axientSimCommand},
        {QStringLiteral("sbc_reply"), sbcReply},
        {QStringLiteral("sbc_sim_command"), sbcSimCommand},
        {QStringLiteral("ulxd_reply"), ulxdReply},
        {QStringLiteral("ulxd_sim_command"), ulxdSimCommand},
        {QStringLiteral("shure_probe_answer"), shureProbeAnswer},
        {QStringLiteral("shure_slp_reply"), shureSLPReply},
        {QStringLiteral("ewdx_event"), ewdxEvent},
        {QStringLiteral("ewdx_v1_reply"), ewdxV1Reply},
        {QStringLiteral("overview_documents"), overviewDocuments},
        {QStringLiteral("interface_documents"), interfaceDocuments},
        {QStringLiteral("device_drop_text"), deviceDropText},
        {QStringLiteral("station_probe"), stationProbe},
        {QStringLiteral("dnssd_result"), dnssdResult},
        {QStringLiteral("tinysa_identity"), tinySAIdentity},
        {QStringLiteral("certificate_pins"), certificatePins},
        {QStringLiteral("proc_net_dev"), procNetDev},
        {QStringLiteral("sealed_box"), sealedBox},
        {QStringLiteral("user_defaults"), userDefaults},
        {QStringLiteral("dante_arc_reply"), danteARCReply},
        {QStringLiteral("dante_service_results"), danteServiceResults},
        {QStringLiteral("feedback_reply"), feedbackReply},
        {QStringLiteral("device_groups"), deviceGroups},
        {QStringLiteral("feedback_items"), feedbackItems},
        {QStringLiteral("update_source_results"), updateSourceResults},
        {QStringLiteral("external_devices"), externalDevices},
        {QStringLiteral("psm1000_groups"), psm1000Groups},
        {QStringLiteral("psm1000_calibration"), psm1000Calibration},
        {QStringLiteral("scan_config"), scanConfig},
        {QStringLiteral("settings_apply"), settingsApply},
    };
    return targets;
}

} // namespace FuzzEntries
