/*
 * Keeps an offline base station's REST resources in memory as JSON documents: single ones in
 * m_singles by path, list items in m_collections by path and then by id text. The constructor
 * creates the collections empty, and buildBase fills in the default documents. madiPresent,
 * generateSerial and sortedItems read those maps, and snapshot turns them into a list of events.
 * recordChange sets the changed flag before it starts the delayed save, so the record written
 * later carries the flag.
 */
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"

#include "platform/Clock.h"
#include "zadezavu/offline/OfflineJson.h"

#include <QRandomGenerator>
#include <algorithm>

using namespace ResourcePaths;

Q_LOGGING_CATEGORY(lcOffline, "cvair.zadezavu.offline")

using namespace OfflineJson;

namespace {

} // namespace

// Each known collection path gets an empty item map here, so sortedItems, snapshot and toJSON
// cover all seven paths before any item exists, and a loaded record that lacks a collection still
// yields an empty one. The creation time starts as now; from() replaces it with a recorded one.
OfflineStation::OfflineStation(QUuid uuid, QString name, const QString& colorName)
    : m_uuid(uuid)
    , m_uuidText(uuid.toString(QUuid::WithoutBraces).toUpper())
    , m_name(std::move(name))
    , m_createdAt(Clock::shared().now())
{
    setColorName(colorName);
    for (const QString& path : collectionIdKeys().keys())
        m_collections.insert(path, Items{});
}

OfflineStation::~OfflineStation() = default;

// from() uses this table both as the list of collection paths it accepts and to find the member
// that supplies an item's map key: a channel with rfChannelId 1 is filed under "1". A path missing
// here is dropped on loading.
const QMap<QString, QString>& OfflineStation::collectionIdKeys()
{
    static const QMap<QString, QString> keys{
        {QStringLiteral("/api/mts/paired/all"), QStringLiteral("mtUid")},
        {QStringLiteral("/api/mts/pairable"), QStringLiteral("mtUid")},
        {QStringLiteral("/api/rf/channels"), QStringLiteral("rfChannelId")},
        {QStringLiteral("/api/rf/antennas"), QStringLiteral("antennaPortId")},
        {QStringLiteral("/api/audio/links"), QStringLiteral("audiolinkId")},
        {QStringLiteral("/api/audio/inputs"), QStringLiteral("inputId")},
        {QStringLiteral("/api/audio/outputs"), QStringLiteral("outputId")},
    };
    return keys;
}

const QStringList& OfflineStation::colorNames()
{
    static const QStringList names{QStringLiteral("purple"), QStringLiteral("green"),
                                   QStringLiteral("orange"), QStringLiteral("pink")};
    return names;
}

// defaultDevice sets just one of these, state, to "Offline"; the others are absent from a fresh
// device document.
const QSet<QString>& OfflineStation::liveDeviceKeys()
{
    static const QSet<QString> keys{
        QStringLiteral("state"),
        QStringLiteral("batteryFillLevel"),
        QStringLiteral("batteryRuntime"),
        QStringLiteral("batteryLow"),
        QStringLiteral("rssi"),
        QStringLiteral("micLqi"),
        QStringLiteral("iemLqi"),
        QStringLiteral("interference"),
        QStringLiteral("dominantAntenna"),
        QStringLiteral("lastConnected"),
        QStringLiteral("swUpdateProgress"),
        QStringLiteral("swUpdatePossible"),
        QStringLiteral("swUpdateNotPossibleReason"),
        QStringLiteral("versionMismatch"),
        QStringLiteral("identify"),
        QStringLiteral("reverseIdentify"),
        QStringLiteral("micAudiolinkActive"),
        QStringLiteral("iemAudiolinkActive"),
        QStringLiteral("headphonePlugState"),
        QStringLiteral("commandState"),
    };
    return keys;
}

const QStringList& OfflineStation::outputInterfaceKeys()
{
    static const QStringList keys{
        QStringLiteral("aoIpEnableIfCommandIsDisabled"),  QStringLiteral("madi1EnableIfCommandIsDisabled"),
        QStringLiteral("madi2EnableIfCommandIsDisabled"), QStringLiteral("aoIpEnableIfCommandIsEnabled"),
        QStringLiteral("madi1EnableIfCommandIsEnabled"),  QStringLiteral("madi2EnableIfCommandIsEnabled"),
    };
    return keys;
}

QString OfflineStation::uuidText() const
{
    return m_uuidText;
}

// Must format the UUID exactly as m_uuidText does, upper case without braces, because the host
// keys the preferences and has to come out the same from a live station and from a record.
QString OfflineStation::hostFor(const QUuid& uuid)
{
    return QLatin1String(kHostPrefix) + uuid.toString(QUuid::WithoutBraces).toUpper();
}

void OfflineStation::setColorName(const QString& colorName)
{
    m_colorName = colorNames().contains(colorName) ? colorName : QStringLiteral("purple");
}

// Signals only on a flip, so further edits of an already changed station stay silent. It doesn't
// schedule a save; recordChange does that as a separate step.
void OfflineStation::setChangedSinceFileSave(bool changed)
{
    if (m_changedSinceFileSave == changed)
        return;
    m_changedSinceFileSave = changed;
    Q_EMIT fileSaveStateChanged();
}

void OfflineStation::recordChange()
{
    setChangedSinceFileSave(true);
    scheduleSave();
}

// insert replaces whatever stands at a path, so this has to run before a setup file or extra
// documents are laid over the defaults, as create() does.
void OfflineStation::buildBase(bool madi1, bool madi2)
{
    const auto obj = [](std::initializer_list<std::pair<QString, JSONValue>> m) {
        return JSONValue::object(m);
    };
    m_singles.insert(QStringLiteral("/api/ssc/version"), obj({{"schema", "18.1"}, {"offline", true}}));
    m_singles.insert(QStringLiteral("/api/device/identity"),
                     obj({{"product", "Zadezavu Base Station"}, {"hardwareRevision", "Offline"}}));
    m_singles.insert(QStringLiteral("/api/device/site"), obj({{"deviceName", m_name}, {"location", ""}}));
    m_singles.insert(QStringLiteral("/api/firmware/update/state"), obj({{"state", "Idle"}}));
    m_singles.insert(QStringLiteral("/api/mts/pairing"), obj({{"enable", false}}));
    m_singles.insert(QStringLiteral("/api/device/state"), obj({{"state", "Normal"}}));
    m_singles.insert(QStringLiteral("/api/audio/interface/aoip/status"),
                     obj({{"aoIpType", "Dante"}, {"sampleRateHz", 48000}}));
    m_singles.insert(QStringLiteral("/api/audio/interface/wordclock/status"), JSONValue(JSONValue::Object{}));
    m_singles.insert(QStringLiteral("/api/audio/interface/wordclock/output"),
                     obj({{"outputClockSource", "Internal48kHz"}}));
    m_singles.insert(QStringLiteral("/api/interfaces/network"), defaultNetwork());

    // Slots count from 1 and the array from 0, so slot 2 reads fitted[1]. Both slots get a status,
    // but only a fitted one gets an output document. With madi1 true and madi2 false, slot 2 has
    // just a status with moduleType "None", which madiPresent reads as not fitted.
    const bool fitted[2] = {madi1, madi2};
    for (int slot = 1; slot <= 2; ++slot) {
        const QString base = QStringLiteral("/api/audio/interface/madi%1").arg(slot);
        const bool present = fitted[slot - 1];
        m_singles.insert(base + QStringLiteral("/status"),
                         obj({{"moduleType", present ? "OpticalMultimode" : "None"}}));
        if (present)
            m_singles.insert(base + QStringLiteral("/output"), obj({{"outputClockSource", "Internal48kHz"}}));
    }

    Items& channels = m_collections[QStringLiteral("/api/rf/channels")];
    for (int id = 0; id < 2; ++id) {
        channels.insert(idText(id), obj({{"rfChannelId", id},
                                         {"frequency", id == 0 ? 520000 : 560000},
                                         {"bandwidthMode", 6000},
                                         {"txPower", 50},
                                         {"rfState", "RfActive"},
                                         {"rfStateOnStartup", "RfLastState"},
                                         {"rfRestrictionViolation", false}}));
    }

    Items& antennas = m_collections[QStringLiteral("/api/rf/antennas")];
    for (const char* port : {"a", "b", "c", "d"}) {
        const QString p = QString::fromLatin1(port);
        // Ports a and b start on channel 0, c and d on channel 1. Both sub-antennas of a port
        // share the binding, so port "c" has two entries bound to RfChannel1.
        const QString binding =
            (p == u"a" || p == u"b") ? QStringLiteral("RfChannel0") : QStringLiteral("RfChannel1");
        antennas.insert(
            p, obj({{"antennaPortId", p},
                    {"state", "Initialized"},
                    {"bindings", JSONValue::array({obj({{"subAntennaId", 0}, {"binding", binding}}),
                                                   obj({{"subAntennaId", 1}, {"binding", binding}})})}}));
    }

    Items& inputs = m_collections[QStringLiteral("/api/audio/inputs")];
    Items& outputs = m_collections[QStringLiteral("/api/audio/outputs")];
    for (int id = 0; id < 32; ++id) {
        inputs.insert(idText(id),
                      obj({{"inputId", id}, {"inputSource", "AoIp"}, {"iemAudiolinkId", -1}, {"name", ""}}));
        outputs.insert(idText(id), defaultOutput(id));
    }
}

JSONValue OfflineStation::defaultOutput(qint64 outputId)
{
    JSONValue::Object o{{QStringLiteral("outputId"), JSONValue(outputId)},
                        {QStringLiteral("micAudiolinkId"), JSONValue(-1)},
                        {QStringLiteral("name"), JSONValue(QString())}};
    for (const QString& key : outputInterfaceKeys())
        o.insert(key, JSONValue("On"));
    return JSONValue(o);
}

// The result is an array, while the other single resources made by buildBase are objects. from()
// relies on that shape and puts this default in place of a network document that is no array.
JSONValue OfflineStation::defaultNetwork()
{
    struct Row
    {
        const char* name;
        const char* address;
        const char* method;
        const char* netmask;
        const char* gateway;
        const char* mac;
    };
    static const Row rows[] = {
        {"Control", "192.168.0.10", "Fixed", "255.255.255.0", "192.168.0.1", "00:1B:66:00:00:01"},
        {"DantePrimary", "169.254.10.20", "Auto", "255.255.0.0", "0.0.0.0", "00:1B:66:00:00:02"},
        {"DanteSecondary", "172.31.10.20", "Auto", "255.255.0.0", "0.0.0.0", "00:1B:66:00:00:03"},
    };
    JSONValue::Array list;
    for (const Row& r : rows) {
        list.append(JSONValue::object({
            {"name", r.name},
            {"ipv4", JSONValue::object({{"address", r.address},
                                        {"method", r.method},
                                        {"netmask", r.netmask},
                                        {"gateway", r.gateway}})},
            {"linkStatus", "LinkDown"},
            {"mac", r.mac},
            {"functionalities", JSONValue::array({r.name})},
        }));
    }
    return JSONValue(list);
}

JSONValue::Object OfflineStation::defaultDevice(qint64 mtUid, const QString& type, const QString& serial,
                                                const QString& name)
{
    JSONValue::Object d{
        {QStringLiteral("mtUid"), JSONValue(mtUid)},
        {QStringLiteral("type"), JSONValue(type)},
        {QStringLiteral("serial"), JSONValue(serial)},
        {QStringLiteral("name"), JSONValue(name)},
        {QStringLiteral("state"), JSONValue("Offline")},
        {QStringLiteral("version"), JSONValue(QString())},
        {QStringLiteral("micPreampGain"), JSONValue(0)},
        {QStringLiteral("micTestToneEnabled"), JSONValue(false)},
        {QStringLiteral("micTestToneLevel"), JSONValue(-20)},
        {QStringLiteral("commandBehavior"), JSONValue("Disabled")},
        {QStringLiteral("connectedStateColor"), JSONValue("#00FF00")},
        {QStringLiteral("rfChannelId"), JSONValue(0)},
        {QStringLiteral("micAudiolinkId"), JSONValue(-1)},
        {QStringLiteral("iemAudiolinkId"), JSONValue(-1)},
    };
    // Only "SEK" devices carry the line, cable and headphone members. Their low cut starts at 20;
    // any other type text gets 60, as the type isn't checked here.
    if (type == u"SEK") {
        d.insert(QStringLiteral("micLowCutHz"), JSONValue(20));
        d.insert(QStringLiteral("micLineSelection"), JSONValue("Auto"));
        d.insert(QStringLiteral("cableEmulation"), JSONValue("Off"));
        d.insert(QStringLiteral("headphoneVolume"), JSONValue(-20));
        d.insert(QStringLiteral("headphoneVolumeMin"), JSONValue(-100));
        d.insert(QStringLiteral("headphoneVolumeMax"), JSONValue(27.5));
        d.insert(QStringLiteral("headphoneBalance"), JSONValue(0));
        d.insert(QStringLiteral("headphoneMonoBalanced"), JSONValue(false));
    } else {
        d.insert(QStringLiteral("micLowCutHz"), JSONValue(60));
    }
    return d;
}

// The answer comes from the status document, so for a loaded station the record decides it. A
// status without a moduleType text counts as not fitted.
bool OfflineStation::madiPresent(int slot) const
{
    const auto doc = m_singles.value(QStringLiteral("/api/audio/interface/madi%1/status").arg(slot));
    const auto type = textOf(members(doc), QStringLiteral("moduleType"));
    return type.value_or(QStringLiteral("None")) != u"None";
}

QRandomGenerator* OfflineStation::serialRandom = nullptr;

// Collects the paired serials into a set once, so a retry in drawSerial costs a lookup and not
// another walk over the devices. The avoiding set covers serials that this collection doesn't
// hold.
QString OfflineStation::generateSerial(const QSet<QString>& avoiding) const
{
    QSet<QString> paired;
    if (const auto devices = m_collections.constFind(kPaired); devices != m_collections.cend()) {
        for (const JSONValue& device : *devices) {
            if (const auto serial = textOf(members(device), QStringLiteral("serial")))
                paired.insert(*serial);
        }
    }
    return drawSerial(
        [&](const QString& serial) { return avoiding.contains(serial) || paired.contains(serial); });
}

// Draws a number from 0 to 9999999 and pads it to seven digits, so 412345 becomes "OFF0412345".
// The loop ends only when taken answers false, so at least one of the ten million serials has to
// be free.
QString OfflineStation::drawSerial(const std::function<bool(const QString&)>& taken)
{
    QRandomGenerator* random = serialRandom ? serialRandom : QRandomGenerator::global();
    for (;;) {
        const quint32 n = random->bounded(10000000u);
        QString serial = QStringLiteral("OFF%1").arg(n, 7, 10, QLatin1Char('0'));
        if (!taken(serial))
            return serial;
    }
}

bool OfflineStation::idLess(const QString& a, const QString& b)
{
    // Whole-number ids come first in numeric order, text ids after them in
    // character order. Comparing numbers only when both sides are numbers
    // would not be transitive ("2" < "10" < "1a" < "2"), and std::sort
    // needs an order that is.
    const auto na = idInt(a);
    const auto nb = idInt(b);
    if (na && nb) {
        if (*na != *nb)
            return *na < *nb;
        return a < b; // "3" and "+3" alike in value
    }
    // At most one side is a number here. The optionals differ exactly when one is, and that side
    // goes first: "10" before "a". Two text ids fall through to character order.
    if (na != nb)
        return na.has_value();
    return a < b;
}

// The map holds its keys in text order, with "10" before "2"; sorting by idLess puts 2 before 10.
// Looking the path up with value() adds no entry to m_collections when the path is unknown.
QList<JSONValue> OfflineStation::sortedItems(const QString& collectionPath) const
{
    const Items items = m_collections.value(collectionPath);
    QStringList ids = items.keys();
    std::stable_sort(ids.begin(), ids.end(), &OfflineStation::idLess);
    QList<JSONValue> out;
    out.reserve(ids.size());
    for (const QString& id : ids)
        out.append(items.value(id));
    return out;
}

// Singles come in path order, and an empty collection is still sent, as an empty array. Unlike
// toJSON, this includes the kPairable collection.
QList<OfflineEvent> OfflineStation::snapshot() const
{
    QList<OfflineEvent> events;
    for (auto it = m_singles.cbegin(); it != m_singles.cend(); ++it)
        events.append({it.key(), it.value()});
    for (const QString& path : m_collections.keys())
        events.append({path, JSONValue(JSONValue::Array(sortedItems(path)))});
    return events;
}
