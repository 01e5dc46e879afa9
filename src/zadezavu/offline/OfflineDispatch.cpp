// Request dispatch of the offline station: the four method handlers.

#include "foundation/params/DeviceName.h"
#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"
#include "zadezavu/offline/OfflineJson.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"

using namespace ResourcePaths;

using namespace OfflineJson;

namespace {

QString notAvailable()
{
    return L("Offline baasjaam: see funktsioon pole ilma päris baasjaamata saadaval.",
             "Offline base station: this function is not available without a real base station.");
}

QString notFound()
{
    return L("Ressurssi ei leitud.", "Resource not found.");
}

// Also strips line breaks, unlike trimSpacesAndTabs below, so the two are not interchangeable.
QString trimmed(const QString& text)
{
    return text.trimmed(); // spaces, tabs and line breaks
}

QString trimSpacesAndTabs(const QString& text)
{
    // The text kept is the range from begin up to, but not including, end. For a text of blanks
    // begin reaches end, the second loop stops at once and the result is empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

// Single entry point: the handlers below receive the normalized path and compare it exactly. PUT
// and PATCH share one handler because put merges the body into the stored object in both cases.
OfflineResult OfflineStation::handle(const QString& method, const QString& path,
                                     const std::optional<JSONValue>& body)
{
    const QString p = normalize(path);
    const QString m = method.toUpper();
    if (m == u"GET")
        return get(p);
    if (m == u"PUT" || m == u"PATCH")
        return put(p, body);
    if (m == u"POST")
        return post(p, body);
    if (m == u"DELETE")
        return deleteItem(p);
    return fail(405, notAvailable());
}

OfflineResult OfflineStation::get(const QString& path) const
{
    if (m_collections.contains(path))
        return answer(200, JSONValue(JSONValue::Array(sortedItems(path))), {});
    // An item path that finds nothing falls through to the single documents instead of failing
    // here, so a document whose path also splits into two parts is still found.
    if (const auto ref = splitItem(path)) {
        const auto coll = m_collections.constFind(ref->coll);
        if (coll != m_collections.cend() && coll->contains(ref->id))
            return answer(200, coll->value(ref->id), {});
    }
    if (const auto it = m_singles.constFind(path); it != m_singles.cend())
        return answer(200, *it, {});
    return fail(404, notAvailable());
}

OfflineResult OfflineStation::post(const QString& path, const std::optional<JSONValue>& body)
{
    if (path == kLinks)
        return postLink(body);
    if (path == kPaired)
        return postDevice(body);
    return fail(404, notAvailable());
}

// All checks come before the first change, so a refused request leaves the links as they were.
OfflineResult OfflineStation::postLink(const std::optional<JSONValue>& body)
{
    const JSONValue::Object b = body ? members(*body) : JSONValue::Object{};
    const auto modeId = intOf(b, QStringLiteral("modeId"));
    const auto rf = intOf(b, QStringLiteral("rfChannelId"));
    if (!body || !body->isObject() || !modeId || !rf)
        return fail(400,
                    L("modeId ja rfChannelId on kohustuslikud.", "modeId and rfChannelId are required."));
    const auto mode = LinkMode::byId(*modeId);
    if (!mode)
        return fail(400, QStringLiteral("modeId %1").arg(*modeId));
    // value() gives an empty collection when there are no channels, which refuses every
    // rfChannelId without adding anything to m_collections.
    if (!m_collections.value(kChannels).contains(idText(*rf)))
        return fail(400, QStringLiteral("rfChannelId %1").arg(*rf));
    const qint64 used = usedSlots(*rf, std::nullopt);
    // Exactly 128 slots still fit: 120 used plus a mode of 8 is accepted, 121 plus 8 is refused.
    if (used + mode->slots > 128)
        return capacityError(*rf, used, mode->slots);

    Items& links = m_collections[kLinks];
    // Takes the lowest free id: with links 0, 1 and 3 the new one is 2. Ids of deleted links are
    // therefore used again, which is why deleteItem has to clear the references to a link.
    qint64 id = 0;
    while (links.contains(idText(id)))
        ++id;
    const JSONValue item =
        JSONValue::object({{"audiolinkId", id}, {"rfChannelId", *rf}, {"modeId", *modeId}});
    links.insert(idText(id), item);
    recordChange();
    return answer(201, item, {{kLinks + u'/' + idText(id), item}});
}

OfflineResult OfflineStation::postDevice(const std::optional<JSONValue>& body)
{
    const JSONValue::Object b = body ? members(*body) : JSONValue::Object{};
    const auto rawType = textOf(b, QStringLiteral("type"));
    // The type is what marks a request to add an offline device; one without it is answered with a
    // hint on how to add one.
    if (!rawType) {
        return fail(404, L("Offline baasjaamas pole seotavaid seadmeid. Kasuta „Lisa offline seade“.",
                           "There are no pairable devices offline. Use “Add offline device”."));
    }
    // Compared and stored in upper case, so "sek" is accepted as SEK; the error text quotes the
    // type as it was sent.
    const QString type = rawType->toUpper();
    if (type != u"SEK" && type != u"SKM")
        return fail(400, QStringLiteral("type ") + *rawType);

    QString serial = trimmed(textOf(b, QStringLiteral("serial")).value_or(QString()));
    Items& devices = m_collections[kPaired];
    // A serial that was given must be unique; it is compared exactly, after trimming. An empty one
    // skips the search, as it is replaced by a generated serial below.
    if (!serial.isEmpty()) {
        for (const JSONValue& device : std::as_const(devices)) {
            if (textOf(members(device), QStringLiteral("serial")) == serial) {
                return fail(409, L("Seerianumbriga %1 seade on juba olemas.",
                                   "A device with serial %1 already exists.")
                                     .arg(serial));
            }
        }
    }
    if (serial.isEmpty() || serial == u"0000000000")
        serial = generateSerial({});

    const qint64 id = nextId(devices.keys());
    QString name = DeviceName::sanitize(textOf(b, QStringLiteral("name")).value_or(QString()));
    // A name with nothing but blanks left after cleaning is replaced by type and id, such as "SEK
    // 3".
    if (trimSpacesAndTabs(name).isEmpty())
        name = type + u' ' + idText(id);

    const JSONValue device(defaultDevice(id, type, serial, name));
    devices.insert(idText(id), device);
    // m_deviceOrder holds the ids of the paired devices beside the collection itself; whatever
    // adds or removes a device has to change both, as deleteItem does.
    m_deviceOrder.append(id);
    recordChange();
    return answer(201, device, {{kPaired + u'/' + idText(id), device}});
}

OfflineResult OfflineStation::deleteItem(const QString& path)
{
    // Answered with success without touching any stored data.
    if (path == kPairable || path.startsWith(kPairable + u'/'))
        return emptyAnswer(200, {});
    const auto ref = splitItem(path);
    // The order of the tests matters: operator[] would add an empty collection for an unknown
    // path, so contains() has to come first.
    if (!ref || !m_collections.contains(ref->coll) || !m_collections[ref->coll].contains(ref->id))
        return fail(404, notFound());

    m_collections[ref->coll].remove(ref->id);
    // The path with an empty value is the event for the removed item.
    QList<OfflineEvent> events{{path, JSONValue()}};
    const auto n = idInt(ref->id);
    // Runs after the removal, and its events go out with the same answer, so a listener learns of
    // the deleted link and of the items changed because of it together.
    if (ref->coll == kLinks && n)
        events += clearReferences(*n);
    if (ref->coll == kPaired && n)
        m_deviceOrder.removeAll(*n);
    recordChange();
    return emptyAnswer(204, events);
}

OfflineResult OfflineStation::put(const QString& path, const std::optional<JSONValue>& body)
{
    // These two and the network paths come before the body check because a request without a JSON
    // object must not be refused for them here.
    if (path == u"/api/device/identification" || path == u"/api/ssc/usagemark")
        return emptyAnswer(200, {});
    if (path == kNetwork || path.startsWith(kNetwork + u'/'))
        return putNetwork(path, body);
    if (!body || !body->isObject())
        return fail(400, L("Oodati JSON-objekti.", "A JSON object was expected."));
    const JSONValue::Object b = members(*body);
    // Paths that split into collection and id go to putItem, the others are looked up among the
    // single documents.
    if (const auto ref = splitItem(path))
        return putItem(path, *ref, b);
    return putSingle(path, b);
}

OfflineResult OfflineStation::putItem(const QString& path, const ItemRef& ref, const JSONValue::Object& body)
{
    const auto coll = m_collections.constFind(ref.coll);
    if (coll == m_collections.cend() || !coll->contains(ref.id) || !coll->value(ref.id).isObject())
        return fail(404, notFound());
    const JSONValue::Object oldItem = members(coll->value(ref.id));
    // Read before the item is overwritten, because reconcileInput needs the link the input had
    // until now.
    const qint64 oldIemLink = intOr(oldItem, QStringLiteral("iemAudiolinkId"));

    // The apply functions write into this copy, so a refusal halfway through leaves the stored
    // item unchanged.
    JSONValue::Object newItem = oldItem;
    std::optional<OfflineResult> refusal;
    if (ref.coll == kPaired)
        refusal = applyDevice(newItem, body);
    else if (ref.coll == kChannels)
        refusal = applyChannel(newItem, body);
    else if (ref.coll == u"/api/rf/antennas")
        refusal = applyAntenna(newItem, body);
    else if (ref.coll == kLinks)
        refusal = applyLink(newItem, body, ref.id);
    else if (ref.coll == kInputs)
        refusal = applyPort(newItem, body, QStringLiteral("iemAudiolinkId"), QStringLiteral("inputId"));
    else if (ref.coll == u"/api/audio/outputs")
        refusal = applyPort(newItem, body, QStringLiteral("micAudiolinkId"), QStringLiteral("outputId"));
    else
        return fail(405, notAvailable());
    // Each further check runs only while nothing has been refused, so the first refusal is the one
    // answered. The routing rules compare the merged item with the old one, the stereo check looks
    // at what the request itself asked for.
    if (!refusal)
        refusal = routingRuleError(ref.coll, newItem, oldItem);
    if (!refusal)
        refusal = stereoPrecheck(ref.coll, ref.id, body);
    if (refusal)
        return *refusal;

    const JSONValue stored(newItem);
    m_collections[ref.coll].insert(ref.id, stored);
    // Writing the values already stored is still answered with 200 and an event, but does not
    // count as a change.
    if (newItem != oldItem)
        recordChange();
    QList<OfflineEvent> events{{path, stored}};
    // Both reconcile steps come after the insert, so m_collections already holds the new item. For
    // an input the step runs when the body names iemAudiolinkId, so a request that changes another
    // field leaves the links alone.
    const auto n = idInt(ref.id);
    if (ref.coll == kInputs && n && body.contains(QStringLiteral("iemAudiolinkId")))
        events += reconcileInput(*n, oldIemLink);
    if (ref.coll == kLinks && n)
        events += reconcileLink(*n);
    return answer(200, stored, events);
}

OfflineResult OfflineStation::putSingle(const QString& path, const JSONValue::Object& body)
{
    const auto it = m_singles.constFind(path);
    if (it == m_singles.cend() || !it->isObject())
        return fail(404, notAvailable());
    const JSONValue::Object oldDoc = members(*it);
    JSONValue::Object merged = oldDoc;
    // Merges the top level only: {a: 1, b: 2} with the body {b: 3} gives {a: 1, b: 3}, while a
    // nested object in the body replaces the old one whole.
    for (auto m = body.cbegin(); m != body.cend(); ++m)
        merged.insert(m.key(), m.value());
    if (path == u"/api/device/site") {
        // The station's name is held in m_name as well as in this document, so it has to follow
        // here; a missing or empty deviceName leaves m_name as it was.
        const auto name = textOf(body, QStringLiteral("deviceName"));
        if (name && !name->isEmpty())
            m_name = *name;
    }
    const JSONValue stored(merged);
    m_singles.insert(path, stored);
    if (merged != oldDoc)
        recordChange();
    return answer(200, stored, {{path, stored}});
}
