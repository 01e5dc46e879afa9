/*
 * Keeps the station's JSON in one map ordered by path and builds typed records from it on demand.
 * Values enter through ingest() or put() and leave through ingest() or clear(); whenever one of
 * these changes the map it calls touched(), which marks the change and drops the cached records
 * built from that kind. The const readers refill those mutable caches on their next call, mostly
 * by way of items(). Some caches are built on others: the ordered devices on the paired ones, and
 * the link grouping on the ordered ones, so they have to fall together.
 */
#include "zadezavu/store/StationMirror.h"

#include "foundation/data/PeerText.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/MirrorChanges.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

QStringList mirrorCollectionPaths(const QList<StationMirror::Collection>& collections)
{
    QStringList paths;
    for (const StationMirror::Collection& c : collections)
        paths << c.path;
    return paths;
}

// Builds the records in the order items() gives, ascending by id; an entry whose id is not a whole
// number never becomes a record.
template<class Record>
QList<Record> mirrorRecordsOf(const StationMirror& mirror, const QString& collectionPath)
{
    QList<Record> list;
    for (const auto& [id, json] : mirror.items(collectionPath))
        list.append(Record{id, json});
    return list;
}

} // namespace

// The paths are read from m_collections, not from the parameter, which has been moved from by
// then. This relies on m_collections being declared before m_changes in the class, since members
// are initialised in declaration order.
StationMirror::StationMirror(QList<Collection> collections, QObject* parent)
    : QObject(parent)
    , m_collections(std::move(collections))
    , m_changes(std::make_unique<MirrorChanges>(mirrorCollectionPaths(m_collections)))
{
}

// Defined here because the header only forward-declares MirrorChanges, and the unique_ptr needs
// the complete type to delete it.
StationMirror::~StationMirror() = default;

// Matches the collection's own path exactly, so an item's path gives null. The pointer goes into
// m_collections, which is not altered after construction.
const StationMirror::Collection* StationMirror::collectionAt(const QString& path) const
{
    for (const Collection& c : m_collections) {
        if (c.path == path)
            return &c;
    }
    return nullptr;
}

// True for exactly one non-empty segment below the collection: with "/api/audio/links", the key
// "/api/audio/links/12" passes, while "/api/audio/links/", "/api/audio/links/12/x" and
// "/api/audio/linksets/1" do not. The size test comes first so that at() stays within the key.
bool StationMirror::isDirectItemOf(const QString& key, const QString& collectionPath)
{
    if (key.size() <= collectionPath.size() + 1 || !key.startsWith(collectionPath) ||
        key.at(collectionPath.size()) != u'/')
        return false;
    return !QStringView(key).mid(collectionPath.size() + 1).contains(u'/');
}

// A cached value has to go with each kind it was built from: m_linkPorts with the outputs or the
// inputs, m_usedSlots with the links, m_ordered and m_linkDevices with the paired devices. A new
// cache needs its reset here, or its readers keep getting old records.
void StationMirror::touched(const QString& path)
{
    const QString kind = m_changes->kindOf(path);
    m_changes->mark(path);
    if (kind == QLatin1String("/api/audio/links")) {
        m_links.reset();
        m_usedSlots.clear();
    } else if (kind == QLatin1String("/api/audio/outputs")) {
        m_outputs.reset();
        m_linkPorts.reset();
    } else if (kind == QLatin1String("/api/audio/inputs")) {
        m_inputs.reset();
        m_linkPorts.reset();
    } else if (kind == QLatin1String("/api/rf/channels"))
        m_channels.reset();
    else if (kind == QLatin1String("/api/rf/antennas"))
        m_antennas.reset();
    else if (kind == QLatin1String("/api/mts/paired/all")) {
        m_paired.reset();
        m_ordered.reset();
        m_linkDevices.reset();
    }
}

bool StationMirror::ingest(const QString& path, const JSONValue& received)
{
    const JSONValue value = PeerText::clean(received);
    if (const Collection* c = collectionAt(path)) {
        if (const std::optional<JSONValue::Array> elements = value.arrayValue()) {
            const QString prefix = path + u'/';
            // Erases the old items so that one missing from the new array disappears. Keys deeper
            // than an item, such as "/api/audio/links/12/x", lie in the same range but are kept.
            for (auto it = m_resources.lowerBound(prefix);
                 it != m_resources.end() && it.key().startsWith(prefix);) {
                if (isDirectItemOf(it.key(), path))
                    it = m_resources.erase(it);
                else
                    ++it;
            }
            // Two elements with the same id share one key, so the later one wins. An element
            // without a usable id is filed under its index in the array.
            for (qsizetype i = 0; i < elements->size(); ++i)
                m_resources.insert(prefix + itemId(elements->at(i), c->idKeys, i), elements->at(i));
            m_resources.remove(path);
        } else {
            m_resources.insert(path, value);
        }
        // An array counts as a change even when it equals what was held; the comparison further
        // down is for single resources only.
        touched(path);
        return true;
    }

    if (value.isObject() && value.objectValue()->isEmpty()) {
        for (const Collection& c : std::as_const(m_collections)) {
            if (isDirectItemOf(path, c.path))
                return false; // an item is never replaced by an empty object
        }
    }

    if (value.isNull()) {
        m_resources.remove(path);
        // The trailing slash keeps siblings out of the range: removing ".../1" takes ".../1/x"
        // with it but leaves ".../12".
        const QString prefix = path + u'/';
        for (auto it = m_resources.lowerBound(prefix);
             it != m_resources.end() && it.key().startsWith(prefix);)
            it = m_resources.erase(it);
        touched(path);
        return true;
    }

    const auto it = m_resources.constFind(path);
    // An equal value marks nothing, so the cached records survive a station that repeats itself.
    if (it != m_resources.cend() && *it == value)
        return false;
    m_resources.insert(path, value);
    touched(path);
    return true;
}

// Unlike ingest(), this neither cleans the value, splits an array into items nor compares with
// what is held: the kind is marked even when the value is the same.
void StationMirror::put(const QString& path, const JSONValue& value)
{
    m_resources.insert(path, value);
    touched(path);
}

bool StationMirror::clear()
{
    if (m_resources.isEmpty())
        return false;
    // Marked before the map is emptied, because the paths to mark are its keys. touched() does not
    // alter m_resources, so the iteration stays valid.
    for (auto it = m_resources.cbegin(); it != m_resources.cend(); ++it)
        touched(it.key());
    m_resources.clear();
    return true;
}

std::optional<JSONValue> StationMirror::resource(const QString& path) const
{
    const auto it = m_resources.constFind(path);
    if (it == m_resources.cend())
        return std::nullopt;
    return *it;
}

// The keys are tried in order. A text that reads as a whole number is rewritten through that
// number, so a text and a number of equal value give the same id; any other text is taken as it
// is. A number that is not whole is passed over for the next key.
QString StationMirror::itemId(const JSONValue& item, const QStringList& keys, qint64 fallback)
{
    for (const QString& k : keys) {
        const std::optional<JSONValue> v = item[k];
        if (!v)
            continue;
        if (v->isString()) {
            if (const std::optional<qint64> n = v->intValue())
                return QString::number(*n);
            return *v->stringValue();
        }
        if (v->isNumber()) {
            if (const std::optional<qint64> n = v->intValue())
                return QString::number(*n);
        }
    }
    return QString::number(fallback);
}

QList<std::pair<qint64, JSONValue>> StationMirror::items(const QString& collectionPath) const
{
    QList<std::pair<qint64, JSONValue>> result;
    const QString prefix = collectionPath + u'/';
    for (auto it = m_resources.lowerBound(prefix); it != m_resources.cend() && it.key().startsWith(prefix);
         ++it) {
        const QString rest = it.key().mid(prefix.size());
        if (rest.isEmpty() || rest.contains(u'/'))
            continue;
        if (const std::optional<qint64> id = decimalInteger(rest))
            result.append({*id, it.value()});
    }
    // The map orders keys as text, which puts "10" before "9", so the numeric order has to be made
    // here. Stable sorting keeps ids that read as the same number, such as "+5" and "5", in key
    // order.
    std::stable_sort(result.begin(), result.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return result;
}

QList<AudioLink> StationMirror::audioLinks() const
{
    if (!m_links)
        m_links = mirrorRecordsOf<AudioLink>(*this, QStringLiteral("/api/audio/links"));
    return *m_links;
}

QList<AudioPort> StationMirror::audioOutputs() const
{
    if (!m_outputs)
        m_outputs = mirrorRecordsOf<AudioPort>(*this, QStringLiteral("/api/audio/outputs"));
    return *m_outputs;
}

QList<AudioPort> StationMirror::audioInputs() const
{
    if (!m_inputs)
        m_inputs = mirrorRecordsOf<AudioPort>(*this, QStringLiteral("/api/audio/inputs"));
    return *m_inputs;
}

QList<RFChannel> StationMirror::rfChannels() const
{
    if (!m_channels)
        m_channels = mirrorRecordsOf<RFChannel>(*this, QStringLiteral("/api/rf/channels"));
    return *m_channels;
}

QList<Antenna> StationMirror::antennas() const
{
    if (m_antennas)
        return *m_antennas;
    // QMap orders its keys by code point already.
    QList<Antenna> list;
    const QString prefix = QStringLiteral("/api/rf/antennas/");
    for (auto it = m_resources.lowerBound(prefix); it != m_resources.cend() && it.key().startsWith(prefix);
         ++it) {
        const QString rest = it.key().mid(prefix.size());
        if (!rest.contains(u'/'))
            list.append(Antenna{rest, it.value()});
    }
    m_antennas = list;
    return list;
}

QList<MobileDevice> StationMirror::pairedDevices() const
{
    if (m_paired)
        return *m_paired;
    QList<MobileDevice> list;
    for (const auto& [id, json] : items(QStringLiteral("/api/mts/paired/all"))) {
        if (!json.isObject())
            continue;
        const std::optional<JSONValue> serial = json["serial"];
        const std::optional<QString> text = serial ? serial->stringValue() : std::nullopt;
        if (!text || text->isEmpty() || *text == QLatin1String("0000000000"))
            continue;
        list.append(MobileDevice{id, json});
    }
    m_paired = list;
    return list;
}

// With the order 7, 3, 7 and the devices 3, 5, 7, 9 the result is 7, 3, 5, 9: a repeated id counts
// at its first place, and ids that match no device have no effect. Only the last order is kept, so
// callers alternating between two orders sort each time.
QList<MobileDevice> StationMirror::pairedDevicesIn(const QList<qint64>& order) const
{
    // Every row of a device table reads the station's devices, some more than
    // once: sorted once, the list is shared.
    if (m_ordered && m_ordered->first == order)
        return m_ordered->second;
    QList<MobileDevice> list = pairedDevices();
    QHash<qint64, qsizetype> position;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (!position.contains(order.at(i)))
            position.insert(order.at(i), i);
    }
    std::stable_sort(list.begin(), list.end(), [&](const MobileDevice& a, const MobileDevice& b) {
        const auto pa = position.constFind(a.id);
        const auto pb = position.constFind(b.id);
        const bool ha = pa != position.cend();
        const bool hb = pb != position.cend();
        if (ha != hb)
            return ha;
        if (ha)
            return *pa < *pb;
        return a.id < b.id;
    });
    m_ordered.emplace(order, list);
    // The grouping was made from the list just replaced; linkDevicesIn() builds it anew.
    m_linkDevices.reset();
    return list;
}

std::shared_ptr<const LinkDevices> StationMirror::linkDevicesIn(const QList<qint64>& order) const
{
    // This call has to come before the test below: when the order differs from the last one, it is
    // what drops the stale m_linkDevices.
    const QList<MobileDevice> devices = pairedDevicesIn(order);
    if (!m_linkDevices)
        m_linkDevices = std::make_shared<const LinkDevices>(LinkDevices::of(devices));
    return m_linkDevices;
}

// A count of 0 is cached as well. Only the links are handed to RoutingRecords, which is why
// touched() clears the counts on a change of links alone.
qint64 StationMirror::usedSlots(qint64 rfChannelId) const
{
    // Every row's channel buttons ask for the same few channels.
    if (const auto it = m_usedSlots.constFind(rfChannelId); it != m_usedSlots.cend())
        return *it;
    RoutingRecords records;
    records.links = audioLinks();
    const qint64 used = records.usedSlots(rfChannelId, std::nullopt);
    m_usedSlots.insert(rfChannelId, used);
    return used;
}

std::shared_ptr<const LinkPorts> StationMirror::linkPorts() const
{
    // Each row reads its device's ports: grouped once, not filtered per row.
    if (!m_linkPorts)
        m_linkPorts = std::make_shared<const LinkPorts>(LinkPorts::of(audioOutputs(), audioInputs()));
    return m_linkPorts;
}

// The pattern admits any number of digits, so ok is still needed for the range:
// "9223372036854775808" is one above the largest qint64 and gives nothing.
std::optional<qint64> StationMirror::decimalInteger(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}
