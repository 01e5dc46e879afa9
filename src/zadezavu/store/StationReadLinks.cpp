// The lookups over the mirror that tie devices, ports and links together.

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/PortLabel.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <algorithm>

using namespace StoreResources;

namespace {

// Resolves the references between devices, ports and links, and turns what it finds into labels,
// reasons and sort keys. Single records are fetched by a path of collection and id. Relations are
// found by the link number a record names under kMic or kIem, either in the mirror's groupings by
// link or by a scan through sameLink(). The later lookups build on the earlier ones: input() on
// iemInputs(), and linkModeOf() on audioLink(). A missing link gives an empty result, not an
// error.
constexpr qint64 kInputKeyOffset = 1000;
// The key of a device without audio ports, which sorts it last. The three ranges stay apart while
// output ids are below 1000 and input ids below 8999, since an input's key is its id plus 1000.
constexpr qint64 kNoAudioKey = 9999;

QString itemPath(const QString& collection, qint64 id)
{
    // Has to match the mirror's own keys exactly: a slash and the plain decimal id, so id 7 ends
    // in "/7".
    return collection + u'/' + QString::number(id);
}

/// The items of `list` whose `key` names the same link as `source` does.
template<class Item>
QList<Item> sameLink(const JSONValue& source, const QString& key, const QList<Item>& list)
{
    QList<Item> result;
    const std::optional<qint64> link = RoutingRecords::linkRef(source, key);
    // Needed before the loop: two empty optionals compare equal, so a source without a link would
    // otherwise match every item that has none either.
    if (!link)
        return result;
    for (const Item& item : list) {
        if (RoutingRecords::linkRef(item.json, key) == link)
            result.append(item);
    }
    return result;
}

} // namespace

// ---- lookups ----------------------------------------------------------------------

std::optional<MobileDevice> StationRead::device(qint64 mtUid) const
{
    // The id comes from the argument, not from the JSON. A lookup by path can also find a paired
    // device that devices() leaves out.
    const std::optional<JSONValue> json = resource(itemPath(kPaired, mtUid));
    return json ? std::optional<MobileDevice>(MobileDevice{mtUid, *json}) : std::nullopt;
}

std::optional<AudioLink> StationRead::audioLink(qint64 linkId) const
{
    const std::optional<JSONValue> json = resource(itemPath(kLinks, linkId));
    return json ? std::optional<AudioLink>(AudioLink{linkId, *json}) : std::nullopt;
}

std::optional<AudioPort> StationRead::audioOutput(qint64 outputId) const
{
    const std::optional<JSONValue> json = resource(itemPath(kOutputs, outputId));
    return json ? std::optional<AudioPort>(AudioPort{outputId, *json}) : std::nullopt;
}

std::optional<AudioPort> StationRead::audioInput(qint64 inputId) const
{
    const std::optional<JSONValue> json = resource(itemPath(kInputs, inputId));
    return json ? std::optional<AudioPort>(AudioPort{inputId, *json}) : std::nullopt;
}

std::optional<qint64> StationRead::linkReference(const JSONValue& record, const QString& key)
{
    return RoutingRecords::linkRef(record, key);
}

std::optional<qint64> StationRead::outputLink(const AudioPort& output)
{
    return linkReference(output.json, kMic);
}

std::optional<qint64> StationRead::inputLink(const AudioPort& input)
{
    return linkReference(input.json, kIem);
}

QList<AudioPort> StationRead::outputs(const MobileDevice& device) const
{
    const std::optional<qint64> link = device.micLink();
    // A link that carries no outputs gives an empty list as well, so the caller cannot tell it
    // from a device without a MIC link.
    return link ? store().m_mirror->linkPorts()->outputs.value(*link) : QList<AudioPort>();
}

QList<MobileDevice> StationRead::devicesOnOutput(const AudioPort& output) const
{
    // Scans devices(), so the result keeps the user's order.
    return sameLink(output.json, kMic, devices());
}

QList<MobileDevice> StationRead::devicesOnIEMLink(qint64 link) const
{
    return store().m_mirror->linkDevicesIn(store().m_deviceOrder)->iem.value(link);
}

QList<MobileDevice> StationRead::devicesOnInput(const AudioPort& input) const
{
    return sameLink(input.json, kIem, devices());
}

QList<AudioPort> StationRead::iemInputs(const MobileDevice& device) const
{
    const std::optional<qint64> link = device.iemLink();
    return link ? store().m_mirror->linkPorts()->inputs.value(*link) : QList<AudioPort>();
}

std::optional<AudioPort> StationRead::input(const MobileDevice& device) const
{
    const QList<AudioPort> list = iemInputs(device);
    // Only the first input is reported. For a link fed by two inputs, iemInputs() gives both.
    return list.isEmpty() ? std::nullopt : std::optional<AudioPort>(list.first());
}

std::optional<qint64> StationRead::releasableIEMLink(const MobileDevice& device) const
{
    // The device's IEM link is given back only if no other device names it. With devices 3 and 5
    // both on link 12, the result is empty for either; once 5 has left, device 3 gets 12.
    const std::optional<qint64> link = linkReference(device.json, kIem);
    if (!link)
        return std::nullopt;
    for (const MobileDevice& other : devices()) {
        // The id test skips the device itself, which is normally in the list too and would
        // otherwise always count as another user of its link.
        if (other.id != device.id && linkReference(other.json, kIem) == link)
            return std::nullopt;
    }
    return link;
}

QStringList StationRead::ports(qint64 linkId) const
{
    // Any whole number counts here, negative ids included: the caller asks for one link.
    const auto carries = [linkId](const AudioPort& port, const QString& key) {
        const std::optional<JSONValue> member = port.json[key];
        return member && member->intValue() == linkId;
    };
    QStringList names;
    for (const AudioPort& input : audioInputs()) {
        // The number shown is the id plus one, so input id 0 reads "Input 1". Outputs leave their
        // wording to outputLabel().
        if (carries(input, kIem))
            names << L("Sisend ", "Input ") + QString::number(input.id + 1);
    }
    for (const AudioPort& output : audioOutputs()) {
        if (carries(output, kMic))
            names << outputLabel(output.id);
    }
    return names;
}

qint64 StationRead::usedSlots(qint64 rfChannelId) const
{
    return store().m_mirror->usedSlots(rfChannelId);
}

qint64 StationRead::freeSlots(qint64 rfChannelId, std::optional<qint64> excludingLinkId) const
{
    // Filled with the links alone, so the count depends on no other record of the mirror.
    RoutingRecords records;
    records.links = audioLinks();
    return records.freeSlots(rfChannelId, excludingLinkId);
}

QString StationRead::capacityText(qint64 rf, qint64 need, qint64 free)
{
    return StereoPairs::capacityText(rf, need, free);
}

std::optional<QString> StationRead::shortReason(const std::optional<QString>& message)
{
    if (!message)
        return std::nullopt;
    // A message of nothing but white space counts as no message.
    const QString text = message->trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Text without the HTTP marker is already readable and stays whole. With it, the first line
    // names the request and what follows the line break may be the better reason: "PUT /x → HTTP
    // 409\nLink in use" becomes "Link in use".
    if (!text.contains(QStringLiteral(" → HTTP ")))
        return text;
    const qsizetype lineBreak = text.indexOf(u'\n');
    if (lineBreak < 0)
        return text;
    const QString rest = text.mid(lineBreak + 1).trimmed();
    // A rest that starts like a JSON object or array, or is longer than 240 UTF-16 units, is not
    // used as the reason; the whole trimmed text is returned instead.
    if (!rest.isEmpty() && rest.size() <= 240 && !rest.startsWith(u'{') && !rest.startsWith(u'['))
        return rest;
    return text;
}

std::optional<LinkMode> StationRead::linkModeOf(qint64 linkId) const
{
    // An unknown link is not tested for here: it reaches rawModeId() as an empty optional.
    return LinkMode::byId(rawModeId(audioLink(linkId)));
}

qint64 StationRead::outputSortKey(const MobileDevice& device) const
{
    RoutingRecords records;
    records.outputs = audioOutputs();
    records.inputs = audioInputs();
    // Outputs win over inputs. A device with output 3 and input 2 gets 3; with input 2 alone it
    // gets 1002.
    if (const QList<AudioPort> outputs = records.outputsFor(device); !outputs.isEmpty())
        return outputs.first().id;
    if (const QList<AudioPort> inputs = records.iemInputs(device); !inputs.isEmpty())
        return inputs.first().id + kInputKeyOffset;
    return kNoAudioKey;
}
