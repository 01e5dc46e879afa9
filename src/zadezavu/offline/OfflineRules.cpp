// Routing and capacity rules of the offline station: the audio-routing
// changes a real base station refuses, and the follow-on changes it makes by
// itself (stereo partners, one source per link, references to deleted links).

#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"
#include "zadezavu/offline/OfflineJson.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"

#include <algorithm>

using namespace ResourcePaths;

using namespace OfflineJson;

namespace {

// Reads the stored collections to find who uses a link, judges a proposed item against that, and
// rewrites links after a change. The checks (routingRuleError, deviceRuleError, stereoPrecheck)
// return a 409 result, or nullopt for no objection, and leave the maps alone; the reconcile
// functions and clearReferences edit m_collections and return events for the items they rewrote.
// stereoPrecheck compares against the link mode still in the store, while reconcileInput reads the
// link already stored, so one belongs before the write and the other after it. A negative link id
// means "no link" throughout.
constexpr qint64 kSlotsPerChannel = 128;

/// Ids of the items of a collection whose link field holds the link, ascending.
QList<qint64> itemsWithLink(const OfflineStation::Items& items, const QString& field, qint64 link)
{
    QList<qint64> ids;
    // Items without a link read as -1 through intOr, so without this guard a search for -1 would
    // return every unlinked item.
    if (link < 0)
        return ids;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        const auto id = idInt(it.key());
        if (id && intOr(members(*it), field) == link)
            ids.append(*id);
    }
    // Keys are texts, where "10" sorts before "2". Callers take first() as the lowest input, the
    // left side of a stereo pair, so the order has to be numeric.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// An item without a name still gives a readable message; a name that is present but empty is
// passed on as it is.
QString nameOr(const JSONValue::Object& item)
{
    return textOf(item, QStringLiteral("name")).value_or(QStringLiteral("?"));
}

} // namespace

std::optional<JSONValue::Object> OfflineStation::linkItem(qint64 linkId) const
{
    const auto item = m_collections.value(kLinks).value(idText(linkId));
    return item.objectValue();
}

// Looks at the key alone, so it is true even for an entry that is not an object, where linkItem
// gives nullopt.
bool OfflineStation::linkExists(qint64 linkId) const
{
    return m_collections.value(kLinks).contains(idText(linkId));
}

// Gives nullopt both for an unknown link and for a mode id that byId does not resolve. The rules
// below treat that as no objection, so a link with an unresolved mode is not refused for its mode.
std::optional<LinkMode> OfflineStation::linkMode(qint64 linkId) const
{
    const auto item = linkItem(linkId);
    return item ? LinkMode::byId(intOf(*item, QStringLiteral("modeId"))) : std::nullopt;
}

bool OfflineStation::isStereoLink(qint64 linkId) const
{
    const auto mode = linkMode(linkId);
    return mode && mode->channels == 2;
}

bool OfflineStation::inputExists(qint64 inputId) const
{
    return m_collections.value(kInputs).contains(idText(inputId));
}

// A missing input and an unlinked one both give -1; use inputExists where the difference matters.
qint64 OfflineStation::inputLinkId(qint64 inputId) const
{
    return intOr(members(m_collections.value(kInputs).value(idText(inputId))), kIem);
}

QList<qint64> OfflineStation::inputsWithLink(qint64 linkId) const
{
    return itemsWithLink(m_collections.value(kInputs), kIem, linkId);
}

QList<qint64> OfflineStation::linkOnOutputs(qint64 linkId) const
{
    return itemsWithLink(m_collections.value(kOutputs), kMic, linkId);
}

// A device without the field never matches, since an empty optional differs from every number.
// There is no guard for negative ids as in itemsWithLink: -1 would match each device that stores
// -1.
bool OfflineStation::linkOnDevices(qint64 linkId, const QString& field) const
{
    const Items devices = m_collections.value(kPaired);
    return std::any_of(devices.cbegin(), devices.cend(),
                       [&](const JSONValue& d) { return intOf(members(d), field) == linkId; });
}

bool OfflineStation::linkIsDeviceIEM(qint64 linkId) const
{
    return linkOnDevices(linkId, kIem);
}

bool OfflineStation::linkIsDeviceMIC(qint64 linkId) const
{
    return linkOnDevices(linkId, kMic);
}

// Lists the devices that send on the link. Pass exceptDevice when a device is being saved, so that
// its own stored entry does not count as a rival source. Sorting keeps the message the same
// whatever the map order.
QStringList OfflineStation::micUsers(qint64 linkId, std::optional<qint64> exceptDevice) const
{
    QStringList names;
    const Items devices = m_collections.value(kPaired);
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        if (exceptDevice && it.key() == idText(*exceptDevice))
            continue;
        const JSONValue::Object d = members(*it);
        if (intOf(d, kMic) == linkId)
            names.append(nameOr(d));
    }
    names.sort();
    return names;
}

// Sums the slots of the links on one RF channel. Give excludingId when an existing link is being
// edited, so that its old size is not counted beside its new one. A link whose mode is not
// resolved adds nothing.
qint64 OfflineStation::usedSlots(qint64 rf, const std::optional<QString>& excludingId) const
{
    qint64 used = 0;
    const Items links = m_collections.value(kLinks);
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        if (excludingId && it.key() == *excludingId)
            continue;
        const auto link = it->objectValue();
        if (!link || intOf(*link, QStringLiteral("rfChannelId")) != rf)
            continue;
        if (const auto mode = LinkMode::byId(intOf(*link, QStringLiteral("modeId"))))
            used += mode->slots;
    }
    return used;
}

OfflineResult OfflineStation::capacityError(qint64 rf, qint64 used, qint64 adding)
{
    // Only words the refusal; the decision is made before the call. With 120 slots used and 16
    // wanted it reports 8 free, and with 130 used it reports 0 rather than -2. Channels count from
    // 0 inside and from 1 in the text, so rf 0 reads as RF1.
    const qint64 free = std::max<qint64>(0, kSlotsPerChannel - used);
    return fail(409, L("RF%1 mahtu pole: vaja %2, vaba %3", "No room on RF%1: needs %2, %3 free")
                         .arg(rf + 1)
                         .arg(adding)
                         .arg(free));
}

// Explains who holds an input, preferring the names of devices that listen to the link as IEM and
// falling back to the link number when no device does. The input is shown one higher than its id,
// the link id unchanged.
QString OfflineStation::busyText(qint64 input, qint64 link) const
{
    QStringList users;
    for (const JSONValue& device : m_collections.value(kPaired)) {
        const JSONValue::Object d = members(device);
        if (intOf(d, kIem) == link)
            users.append(nameOr(d));
    }
    users.sort();
    if (!users.isEmpty())
        return L("IN %1 on juba %2 käes", "IN %1 is already used by %2")
            .arg(input + 1)
            .arg(users.join(u", "));
    return L("IN %1 on juba lingil #%2", "IN %1 is already used by link #%2").arg(input + 1).arg(link);
}

std::optional<QString> OfflineStation::stereoPairProblem(qint64 left, qint64 link) const
{
    // Input ids start at 0, so a left input has an even id: 2 gives the pair shown as IN 3–4,
    // while 3 is refused as IN 4–5. Testing against 0 also catches negative odd ids, whose
    // remainder is -1.
    if (left % 2 != 0) {
        return L("Paar peab algama paaritu numbriga (IN %1–%2 ei sobi)",
                 "A pair must start on an odd number (IN %1–%2 is not allowed)")
            .arg(left + 1)
            .arg(left + 2);
    }
    if (!inputExists(left + 1)) {
        return L("IN %1 puudub – stereopaari ei saa teha", "IN %1 does not exist – no stereo pair possible")
            .arg(left + 2);
    }
    // A partner that is free or already on this same link is fine, so saving an existing pair
    // again passes.
    const qint64 partnerLink = inputLinkId(left + 1);
    if (partnerLink >= 0 && partnerLink != link)
        return busyText(left + 1, partnerLink);
    return std::nullopt;
}

// Compares the proposed item with the stored one and returns the first rule it breaks. A link that
// stays the same is not checked again, so an item can still be edited when its existing link would
// be refused today. Collections without a branch here pass.
std::optional<OfflineResult> OfflineStation::routingRuleError(const QString& coll,
                                                              const JSONValue::Object& newItem,
                                                              const JSONValue::Object& oldItem) const
{
    const auto refuse = [](const QString& text) { return std::optional<OfflineResult>(fail(409, text)); };

    if (coll == kPaired)
        return deviceRuleError(newItem, oldItem);

    if (coll == kInputs) {
        const qint64 link = intOr(newItem, kIem);
        // Removing a link, or keeping the one already stored, needs no further check.
        if (link < 0 || intOf(oldItem, kIem) == link)
            return std::nullopt;
        if (const auto mode = linkMode(link); mode && !mode->iem) {
            return refuse(L("Lingi #%1 režiim %2 ei sobi IEM-iks.", "Link #%1 mode %2 is not valid for IEM.")
                              .arg(link)
                              .arg(mode->displayName()));
        }
        // A link runs in one direction: from an input to devices (IEM) or from a device to outputs
        // (MIC). Use on either the device or the output side marks it as MIC.
        if (linkIsDeviceMIC(link) || !linkOnOutputs(link).isEmpty()) {
            return refuse(L("Link #%1 on MIC-link – link ei saa olla korraga sisendil ja väljundil.",
                            "Link #%1 is a MIC link – a link cannot be on both an input and an output.")
                              .arg(link));
        }
        return std::nullopt;
    }

    if (coll == kOutputs) {
        const qint64 link = intOr(newItem, kMic);
        if (link >= 0 && intOf(oldItem, kMic) != link) {
            if (const auto mode = linkMode(link); mode && !mode->mic) {
                return refuse(
                    L("Lingi #%1 režiim %2 ei sobi MIC-iks.", "Link #%1 mode %2 is not valid for MIC.")
                        .arg(link)
                        .arg(mode->displayName()));
            }
            if (linkIsDeviceIEM(link) || !inputsWithLink(link).isEmpty()) {
                return refuse(L("Link #%1 on IEM-link – link ei saa olla korraga sisendil ja väljundil.",
                                "Link #%1 is an IEM link – a link cannot be on both an input and an output.")
                                  .arg(link));
            }
        }
        // Runs even when the link is unchanged. An interface counts as off as the text "Off" or as
        // false; a key missing from the item counts as not off, so an item lacking one of the keys
        // passes.
        const bool allOff =
            std::all_of(outputInterfaceKeys().cbegin(), outputInterfaceKeys().cend(), [&](const QString& k) {
                const auto it = newItem.constFind(k);
                return it != newItem.cend() && (it->stringValue() == u"Off" || *it == JSONValue(false));
            });
        if (allOff)
            return refuse(
                L("Väljundi kõik liidesed ei saa olla Off.", "An output's interfaces cannot all be Off."));
        return std::nullopt;
    }

    if (coll == kLinks) {
        const auto oldRf = intOf(oldItem, QStringLiteral("rfChannelId"));
        const auto newRf = intOf(newItem, QStringLiteral("rfChannelId"));
        // Needs both values, so a new link with an empty oldItem may take any channel.
        if (oldRf && newRf && *oldRf != *newRf) {
            return refuse(L("Lingi RF Channelit ei saa muuta – loo uus link.",
                            "A link's RF Channel cannot be changed – create a new link."));
        }
        const auto oldMode = LinkMode::byId(intOf(oldItem, QStringLiteral("modeId")));
        const auto newMode = LinkMode::byId(intOf(newItem, QStringLiteral("modeId")));
        // What matters is whether the channel count is 2, so other mode changes are allowed here.
        // The count decides whether a link holds one input or a pair.
        if (oldMode && newMode && ((oldMode->channels == 2) != (newMode->channels == 2))) {
            return refuse(L("Linki ei saa muuta monost stereoks ega vastupidi – loo uus link.",
                            "A link cannot switch between mono and stereo – create a new link."));
        }
        const auto link = intOf(newItem, QStringLiteral("audiolinkId"));
        if (newMode && link) {
            const qint64 l = *link;
            // A link in use has to keep a mode that fits that use, whether it comes from a device,
            // an output or an input.
            if ((linkIsDeviceMIC(l) || !linkOnOutputs(l).isEmpty()) && !newMode->mic) {
                return refuse(L("Režiim %1 ei sobi MIC-lingile.", "Mode %1 is not valid for a MIC link.")
                                  .arg(newMode->displayName()));
            }
            if ((linkIsDeviceIEM(l) || !inputsWithLink(l).isEmpty()) && !newMode->iem) {
                return refuse(L("Režiim %1 ei sobi IEM-lingile.", "Mode %1 is not valid for an IEM link.")
                                  .arg(newMode->displayName()));
            }
        }
    }
    return std::nullopt;
}

// Missing members read as -1, so a new device with an empty oldItem counts as having no links. The
// checks run in order and the first refusal is returned.
std::optional<OfflineResult> OfflineStation::deviceRuleError(const JSONValue::Object& newItem,
                                                             const JSONValue::Object& oldItem) const
{
    const auto refuse = [](const QString& text) { return std::optional<OfflineResult>(fail(409, text)); };
    const QString name = nameOr(newItem);
    const qint64 oldRf = intOr(oldItem, QStringLiteral("rfChannelId"));
    const qint64 newRf = intOr(newItem, QStringLiteral("rfChannelId"));
    const qint64 oldMic = intOr(oldItem, kMic);
    const qint64 oldIem = intOr(oldItem, kIem);
    const qint64 newMic = intOr(newItem, kMic);
    const qint64 newIem = intOr(newItem, kIem);

    // Tests the stored links, not the proposed ones: a device with MIC 5 that sends a new channel
    // together with MIC -1 is still refused. Removing links and changing the channel take two
    // saves.
    if (newRf != oldRf && (oldMic >= 0 || oldIem >= 0)) {
        return refuse(
            L("%1: RF Channelit ei saa muuta, kui seadmel on link – eemalda enne lingid.",
              "%1: the RF Channel cannot change while the device has a link – remove the links first.")
                .arg(name));
    }
    // Two unlinked roles are both -1 and would compare equal, hence the first condition.
    if (newMic >= 0 && newMic == newIem)
        return refuse(L("Sama link ei saa olla seadme MIC ja IEM korraga.",
                        "The same link cannot be a device's MIC and IEM."));

    // One row for each role of the device, so the channel and mode checks are written once. The
    // mic flag selects which capability of the mode is tested.
    struct Role
    {
        qint64 link;
        qint64 stored;
        const char* label;
        bool mic;
    };
    for (const Role& role : {Role{newMic, oldMic, "MIC", true}, Role{newIem, oldIem, "IEM", false}}) {
        // Skips a role that is empty or unchanged; a link id without a stored item is skipped
        // below as well.
        if (role.link < 0 || role.link == role.stored)
            continue;
        const auto item = linkItem(role.link);
        if (!item)
            continue;
        if (const auto rf = intOf(*item, QStringLiteral("rfChannelId")); rf && *rf != newRf) {
            // All four texts go into a single arg() call, so a device name containing something
            // like "%2" is not filled in as a placeholder.
            return refuse(
                L("Link #%1 on RF%2 peal, %3 on RF%4 peal – link ja seade peavad olema samal RF Channelil.",
                  "Link #%1 is on RF%2, %3 is on RF%4 – the link and the device must be on the same RF "
                  "Channel.")
                    .arg(QString::number(role.link), QString::number(*rf + 1), name,
                         QString::number(newRf + 1)));
        }
        const auto mode = LinkMode::byId(intOf(*item, QStringLiteral("modeId")));
        if (mode && !(role.mic ? mode->mic : mode->iem)) {
            const QString label = QString::fromLatin1(role.label);
            return refuse(L("Lingi #%1 režiim %2 ei sobi %3-iks.", "Link #%1 mode %2 is not valid for %3.")
                              .arg(role.link)
                              .arg(mode->displayName(), label));
        }
    }

    if (newMic >= 0 && newMic != oldMic) {
        // Leaves out the device being saved by its own mtUid, as its stored entry is not a second
        // source.
        const QStringList users = micUsers(newMic, intOf(newItem, QStringLiteral("mtUid")));
        if (!users.isEmpty()) {
            return refuse(L("MIC lingil #%1 on juba allikas (%2) – lingil saab olla üks allikas.",
                            "MIC link #%1 already has a source (%2) – a link has one source.")
                              .arg(newMic)
                              .arg(users.join(u", ")));
        }
        // Searches the stored devices, this one included. While the store holds link 7 as its IEM,
        // the device cannot move 7 to MIC in the same save.
        if (linkIsDeviceIEM(newMic) || !inputsWithLink(newMic).isEmpty()) {
            return refuse(L("Link #%1 on IEM-link – seda ei saa kasutada MIC-ina.",
                            "Link #%1 is an IEM link – it cannot be used as MIC.")
                              .arg(newMic));
        }
    }
    // There is no test for other listeners: several devices may share an IEM link, unlike a MIC
    // link with its single source.
    if (newIem >= 0 && newIem != oldIem && (linkIsDeviceMIC(newIem) || !linkOnOutputs(newIem).isEmpty())) {
        return refuse(L("Link #%1 on MIC-link – seda ei saa kasutada IEM-ina.",
                        "Link #%1 is a MIC link – it cannot be used as IEM.")
                          .arg(newIem));
    }
    return std::nullopt;
}

// Tests whether a stereo pair could be formed before anything is stored, since reconcileInput
// later writes the partner input without asking. An id that is not a number, or a body without the
// relevant member, passes.
std::optional<OfflineResult> OfflineStation::stereoPrecheck(const QString& coll, const QString& id,
                                                            const JSONValue::Object& body) const
{
    const auto n = idInt(id);
    if (!n)
        return std::nullopt;
    if (coll == kInputs) {
        const auto link = intOf(body, kIem);
        if (link && *link >= 0 && isStereoLink(*link)) {
            if (const auto problem = stereoPairProblem(*n, *link))
                return fail(409, *problem);
        }
    } else if (coll == kLinks) {
        const auto mode = LinkMode::byId(intOf(body, QStringLiteral("modeId")));
        const QList<qint64> fed = inputsWithLink(*n);
        // Applies when the body makes stereo a link that the store does not yet hold as stereo.
        // The lowest fed input becomes the left side: with inputs 4 and 6 fed, 5 must exist and be
        // free or on this link.
        if (mode && mode->channels == 2 && !isStereoLink(*n) && !fed.isEmpty()) {
            if (const auto problem = stereoPairProblem(fed.first(), *n))
                return fail(409, *problem);
        }
    }
    return std::nullopt;
}

// Stores a link on one input and returns the event to send, or nullopt when the input is missing
// or already has that link. Such calls leave no change mark, so the reconcilers can call it
// freely.
std::optional<OfflineEvent> OfflineStation::setInputLink(qint64 input, qint64 link)
{
    const QString id = idText(input);
    auto item = m_collections.value(kInputs).value(id).objectValue();
    if (!item)
        return std::nullopt;
    // Every negative value is stored as -1, so "no link" has one form.
    const qint64 wanted = link < 0 ? -1 : link;
    if (intOf(*item, kIem) == wanted)
        return std::nullopt;
    item->insert(kIem, JSONValue(wanted));
    const JSONValue stored(*item);
    m_collections[kInputs].insert(id, stored);
    recordChange();
    return OfflineEvent{kInputs + u'/' + id, stored};
}

// Call after the input's new link is stored, with the link it had before. For example, inputs 2
// and 3 share stereo link 7 and input 2 moves to stereo link 9: 3 is cleared from 7, then gets 9.
// If 9 is mono, 3 stays unlinked.
QList<OfflineEvent> OfflineStation::reconcileInput(qint64 input, qint64 oldLink)
{
    QList<OfflineEvent> events;
    const auto add = [&](std::optional<OfflineEvent> e) {
        if (e)
            events.append(std::move(*e));
    };
    const qint64 current = inputLinkId(input);
    if (oldLink >= 0 && oldLink != current) {
        for (qint64 other : inputsWithLink(oldLink)) {
            if (other != input)
                add(setInputLink(other, -1));
        }
    }
    if (current >= 0) {
        const bool stereo = isStereoLink(current);
        // The ids are a list of their own, so setInputLink can change the inputs during the loop.
        // Everyone else on the link is cleared except the right half of a stereo pair.
        for (qint64 other : inputsWithLink(current)) {
            if (other != input && !(stereo && other == input + 1))
                add(setInputLink(other, -1));
        }
        // Overwrites whatever the partner holds; stereoPrecheck is what refuses an occupied
        // partner beforehand.
        if (stereo)
            add(setInputLink(input + 1, current));
    }
    return events;
}

// Brings the inputs in line with the link's stored mode. A stereo link gets its partner input if
// that one is free; otherwise the lowest input keeps the link and the rest are cleared, so 2 and 3
// on a mono link leave just 2.
QList<OfflineEvent> OfflineStation::reconcileLink(qint64 linkId)
{
    QList<OfflineEvent> events;
    const QList<qint64> fed = inputsWithLink(linkId);
    if (fed.isEmpty())
        return events;
    if (isStereoLink(linkId)) {
        // A missing partner also reads as -1 and gets this far, but setInputLink then changes
        // nothing.
        if (inputLinkId(fed.first() + 1) < 0) {
            if (auto e = setInputLink(fed.first() + 1, linkId))
                events.append(*e);
        }
        return events;
    }
    for (qsizetype i = 1; i < fed.size(); ++i) {
        if (auto e = setInputLink(fed[i], -1))
            events.append(*e);
    }
    return events;
}

// Sets each reference to the link to -1, keeping the member in place. Unlike setInputLink it does
// not call recordChange itself.
QList<OfflineEvent> OfflineStation::clearReferences(qint64 linkId)
{
    QList<OfflineEvent> events;
    const QList<std::pair<QString, QStringList>> targets{
        {kPaired, {kMic, kIem}},
        {kInputs, {kIem}},
        {kOutputs, {kMic}},
    };
    for (const auto& [coll, fields] : targets) {
        Items& items = m_collections[coll];
        for (auto it = items.begin(); it != items.end(); ++it) {
            auto item = it->objectValue();
            if (!item)
                continue;
            bool changed = false;
            for (const QString& field : fields) {
                if (intOf(*item, field) == linkId) {
                    item->insert(field, JSONValue(-1));
                    changed = true;
                }
            }
            // One event for each changed item, even when a device names the link in both fields.
            if (changed) {
                *it = JSONValue(*item);
                events.append({coll + u'/' + it.key(), *it});
            }
        }
    }
    return events;
}
