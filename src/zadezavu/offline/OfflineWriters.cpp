// Resource writers of the offline station: each merges a PUT body into a copy
// of one stored item, limiting values the station limits and refusing values
// outside the lists it accepts. Nothing here stores anything.

#include "foundation/params/DeviceName.h"
#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"
#include "zadezavu/offline/OfflineJson.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/DeviceKeys.h"
#include "zadezavu/records/ResourcePaths.h"

#include <algorithm>
#include <cmath>

using namespace ResourcePaths;

using namespace OfflineJson;

namespace {

/// "Limited to low ... high": low when below it, high when above it.
double limited(double v, double low, double high)
{
    if (v < low)
        return low;
    if (v > high)
        return high;
    return v;
}

std::optional<double> numberMember(const JSONValue::Object& item, const QString& key)
{
    const auto it = item.constFind(key);
    return it == item.cend() ? std::nullopt : finiteNumber(*it);
}

QString linkMissing(qint64 link)
{
    return L("Linki #%1 pole olemas.", "Link #%1 does not exist.").arg(link);
}

/// Whether hz is the value of one low-cut choice of the device's type.
bool lowCutAccepted(bool sek, qint64 hz)
{
    const QList<Choice> choices = sek ? Params::lowCutSEK() : Params::lowCutSKM();
    return std::any_of(choices.cbegin(), choices.cend(),
                       [hz](const Choice& c) { return c.value.intValue() == hz; });
}

} // namespace

QString OfflineStation::normalize(const QString& path)
{
    QString p = path;
    if (const qsizetype q = p.indexOf(u'?'); q >= 0)
        p.truncate(q);
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

std::optional<OfflineStation::ItemRef> OfflineStation::splitItem(const QString& path)
{
    for (const QString& coll : collectionIdKeys().keys()) {
        const QString prefix = coll + u'/';
        if (!path.startsWith(prefix))
            continue;
        const QString rest = path.mid(prefix.size());
        if (!rest.isEmpty() && !rest.contains(u'/'))
            return ItemRef{coll, rest};
    }
    return std::nullopt;
}

OfflineResult OfflineStation::fail(int status, const QString& text)
{
    OfflineResult r;
    r.response.status = status;
    r.response.data = text.toUtf8();
    return r;
}

OfflineResult OfflineStation::answer(int status, const JSONValue& value, QList<OfflineEvent> events)
{
    OfflineResult r;
    r.response.status = status;
    r.response.headers.insert(QStringLiteral("content-type"), QStringLiteral("application/json"));
    r.response.data = value.encodedBytes(false).value_or(QByteArray());
    r.events = std::move(events);
    return r;
}

OfflineResult OfflineStation::emptyAnswer(int status, QList<OfflineEvent> events)
{
    OfflineResult r;
    r.response.status = status;
    r.events = std::move(events);
    return r;
}

std::optional<OfflineResult> OfflineStation::applyDevice(JSONValue::Object& item,
                                                         const JSONValue::Object& body) const
{
    const bool sek = item.value(QStringLiteral("type")).stringValue() == u"SEK";
    const auto low = [&] {
        return numberMember(item, QStringLiteral("headphoneVolumeMin")).value_or(-100.0);
    };
    const auto high = [&] { return numberMember(item, QStringLiteral("headphoneVolumeMax")).value_or(27.5); };

    for (auto it = body.cbegin(); it != body.cend(); ++it) {
        const QString& key = it.key();
        const JSONValue& value = it.value();
        if (key == u"mtUid" || key == u"type" || key == u"serial" || liveDeviceKeys().contains(key) ||
            DeviceKeys::readOnly().contains(key)) {
            continue;
        }
        if (!sek && (key.startsWith(u"headphone") || key == u"micLineSelection" || key == u"cableEmulation"))
            continue;
        if (key == u"name") {
            item.insert(key, JSONValue(DeviceName::sanitize(value.stringValue().value_or(QString()))));
        } else if (key == u"micPreampGain") {
            const auto v = finiteNumber(value);
            if (!v)
                return fail(400, key);
            item.insert(key, JSONValue(limited(*v, sek ? -6 : -10, 42)));
        } else if (key == u"micLowCutHz") {
            const auto hz = value.intValue();
            if (!hz || !lowCutAccepted(sek, *hz))
                return fail(400, QStringLiteral("micLowCutHz ") + value.displayString());
            item.insert(key, JSONValue(*hz));
        } else if (key == u"micTestToneLevel") {
            const auto v = finiteNumber(value);
            if (!v)
                return fail(400, key);
            item.insert(key, JSONValue(limited(*v, -60, 0)));
        } else if (key == u"headphoneVolume" || key == u"headphoneVolumeLimit") {
            const auto v = finiteNumber(value);
            if (!v)
                return fail(400, key);
            item.insert(key, JSONValue(limited(*v, low(), high())));
        } else if (key == u"headphoneVolumeMin" || key == u"headphoneVolumeMax") {
            const auto v = finiteNumber(value);
            if (!v)
                return fail(400, key);
            const double w = *v <= -100 ? -100.0 : std::round(std::min(*v, 27.5) * 2) / 2;
            const double lowNow = low();
            const double highNow = high();
            const bool isMin = key == u"headphoneVolumeMin";
            const double stored = isMin ? std::min(w, highNow) : std::max(w, lowNow);
            item.insert(key, JSONValue(stored));
            if (const auto volume = numberMember(item, QStringLiteral("headphoneVolume"))) {
                item.insert(
                    QStringLiteral("headphoneVolume"),
                    JSONValue(isMin ? limited(*volume, stored, highNow) : limited(*volume, lowNow, stored)));
            }
        } else if (key == u"headphoneMonoBalanced") {
            if (!value.isBool())
                return fail(400, key);
            item.insert(key, value);
        } else if (key == u"headphoneBalance") {
            const auto v = finiteNumber(value);
            if (!v)
                return fail(400, key);
            item.insert(key, JSONValue(limited(*v, -100, 100)));
        } else if (key == u"rfChannelId") {
            const auto n = value.intValue();
            if (!n || !m_collections.value(kChannels).contains(idText(*n)))
                return fail(400, QStringLiteral("rfChannelId ") + value.displayString());
            item.insert(key, JSONValue(*n));
        } else if (key == u"micAudiolinkId" || key == u"iemAudiolinkId") {
            const auto n = value.intValue();
            if (!n)
                return fail(400, key);
            if (*n >= 0 && !linkExists(*n))
                return fail(400, linkMissing(*n));
            if (*n >= 0 && key == u"iemAudiolinkId" && !sek)
                return fail(400, L("IEM-i saab suunata ainult SEK-ile.", "IEM can only be routed to a SEK."));
            item.insert(key, JSONValue(*n < 0 ? qint64(-1) : *n));
        } else {
            item.insert(key, value);
        }
    }
    return std::nullopt;
}

std::optional<OfflineResult> OfflineStation::applyChannel(JSONValue::Object& item,
                                                          const JSONValue::Object& body) const
{
    for (auto it = body.cbegin(); it != body.cend(); ++it) {
        const QString& key = it.key();
        const JSONValue& value = it.value();
        const auto refuse = [&] { return fail(400, key + u' ' + value.displayString()); };
        if (key == u"rfChannelId" || key == u"rfRestrictionViolation")
            continue;
        if (key == u"frequency") {
            const auto v = finiteNumber(value);
            if (!v || *v < 400000 || *v > 1000000)
                return refuse();
        } else if (key == u"txPower" || key == u"bandwidthMode") {
            const auto v = finiteNumber(value);
            static const QList<double> powers{10, 20, 30, 50, 100};
            static const QList<double> bandwidths{6000, 8000, 10000};
            if (!v || !(key == u"txPower" ? powers : bandwidths).contains(std::round(*v)))
                return refuse();
        } else if (key == u"rfState") {
            const auto s = value.stringValue();
            if (s != u"RfActive" && s != u"RfMuted")
                return refuse();
        } else if (key == u"rfStateOnStartup") {
            const auto s = value.stringValue();
            if (s != u"RfActive" && s != u"RfMuted" && s != u"RfLastState")
                return refuse();
        }
        item.insert(key, value);
    }
    return std::nullopt;
}

std::optional<OfflineResult> OfflineStation::applyAntenna(JSONValue::Object& item,
                                                          const JSONValue::Object& body) const
{
    if (const auto bindings = body.value(QStringLiteral("bindings")).arrayValue()) {
        for (const JSONValue& element : *bindings) {
            const QString binding = textOf(members(element), QStringLiteral("binding")).value_or(QString());
            if (binding == u"Scan") {
                return fail(409, L("Skaneerimine pole offline baasjaamas võimalik.",
                                   "Scanning is not possible on an offline base station."));
            }
            if (binding != u"RfChannel0" && binding != u"RfChannel1" && binding != u"Off")
                return fail(400, QStringLiteral("binding ") + binding);
        }
        item.insert(QStringLiteral("bindings"), JSONValue(*bindings));
    }
    for (auto it = body.cbegin(); it != body.cend(); ++it) {
        if (it.key() != u"bindings" && it.key() != u"antennaPortId" && it.key() != u"state")
            item.insert(it.key(), it.value());
    }
    return std::nullopt;
}

std::optional<OfflineResult> OfflineStation::applyLink(JSONValue::Object& item, const JSONValue::Object& body,
                                                       const QString& id) const
{
    const qint64 modeId =
        intOf(body, QStringLiteral("modeId")).value_or(intOr(item, QStringLiteral("modeId")));
    const qint64 rf =
        intOf(body, QStringLiteral("rfChannelId")).value_or(intOr(item, QStringLiteral("rfChannelId")));
    const auto mode = LinkMode::byId(modeId);
    if (!mode)
        return fail(400, QStringLiteral("modeId %1").arg(modeId));
    if (!m_collections.value(kChannels).contains(idText(rf)))
        return fail(400, QStringLiteral("rfChannelId %1").arg(rf));
    const qint64 used = usedSlots(rf, id);
    if (used + mode->slots > 128)
        return capacityError(rf, used, mode->slots);
    item.insert(QStringLiteral("modeId"), JSONValue(modeId));
    item.insert(QStringLiteral("rfChannelId"), JSONValue(rf));
    for (auto it = body.cbegin(); it != body.cend(); ++it) {
        if (it.key() != u"modeId" && it.key() != u"rfChannelId" && it.key() != u"audiolinkId")
            item.insert(it.key(), it.value());
    }
    return std::nullopt;
}

std::optional<OfflineResult> OfflineStation::applyPort(JSONValue::Object& item, const JSONValue::Object& body,
                                                       const QString& linkKey, const QString& idKey) const
{
    for (auto it = body.cbegin(); it != body.cend(); ++it) {
        const QString& key = it.key();
        const JSONValue& value = it.value();
        if (key == idKey)
            continue;
        if (key == linkKey) {
            const auto n = value.intValue();
            if (!n)
                return fail(400, key);
            if (*n >= 0 && !linkExists(*n))
                return fail(400, linkMissing(*n));
            item.insert(key, JSONValue(*n < 0 ? qint64(-1) : *n));
        } else if (key == u"inputSource") {
            const auto s = value.stringValue();
            if (s != u"AoIp" && s != u"Madi1" && s != u"Madi2")
                return fail(400, QStringLiteral("inputSource ") + value.displayString());
            item.insert(key, value);
        } else {
            item.insert(key, value);
        }
    }
    return std::nullopt;
}

bool OfflineStation::validIPv4(const QString& text)
{
    const QStringList parts = text.split(u'.', Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        const auto n = idInt(part);
        if (!n || *n < 0 || *n > 255)
            return false;
    }
    return true;
}

OfflineResult OfflineStation::putNetwork(const QString& path, const std::optional<JSONValue>& body)
{
    const auto stored = m_singles.value(kNetwork).arrayValue();
    JSONValue::Array list = stored ? *stored : *defaultNetwork().arrayValue();

    JSONValue::Array patches;
    if (body && body->isArray()) {
        patches = *body->arrayValue();
    } else if (body && body->isObject()) {
        JSONValue::Object patch = members(*body);
        const QString prefix = kNetwork + u'/';
        if ((patch.isEmpty() || !patch.contains(QStringLiteral("name"))) && path.startsWith(prefix))
            patch.insert(QStringLiteral("name"), JSONValue(path.mid(prefix.size())));
        patches.append(JSONValue(patch));
    } else {
        return fail(400, L("Oodati JSON-objekti või massiivi.", "A JSON object or array was expected."));
    }

    for (const JSONValue& patchValue : std::as_const(patches)) {
        const JSONValue::Object patch = members(patchValue);
        const auto name = textOf(patch, QStringLiteral("name"));
        qsizetype index = -1;
        if (name) {
            for (qsizetype i = 0; i < list.size() && index < 0; ++i) {
                if (textOf(members(list[i]), QStringLiteral("name")) == *name)
                    index = i;
            }
        }
        if (patch.isEmpty() || index < 0)
            return fail(404, L("Võrguliidest ei leitud.", "Network interface not found."));

        JSONValue::Object element = members(list[index]);
        const auto patchIpv4 = patch.constFind(QStringLiteral("ipv4"));
        if (*name == u"Control") {
            if (patchIpv4 == patch.cend())
                continue;
            const auto current = element.constFind(QStringLiteral("ipv4"));
            if (current == element.cend() || *current != *patchIpv4) {
                return fail(403, L("Control võrku ei saa selle programmiga muuta.",
                                   "The Control network cannot be changed with this app."));
            }
            continue;
        }
        const auto currentIpv4 = element.value(QStringLiteral("ipv4")).objectValue();
        const auto wanted = patchIpv4 == patch.cend() ? std::nullopt : patchIpv4->objectValue();
        if (!currentIpv4 || !wanted)
            continue;

        const QString method = textOf(*wanted, QStringLiteral("method"))
                                   .value_or(textOf(*currentIpv4, QStringLiteral("method")).value_or("Auto"));
        if (method != u"Auto" && method != u"Fixed")
            return fail(400, QStringLiteral("method ") + method);
        JSONValue::Object ipv4 = *currentIpv4;
        ipv4.insert(QStringLiteral("method"), JSONValue(method));
        if (method == u"Fixed") {
            for (const QString& field : {QStringLiteral("address"), QStringLiteral("netmask")}) {
                const auto value =
                    textOf(*wanted, field).or_else([&] { return textOf(*currentIpv4, field); });
                if (!value || !validIPv4(*value))
                    return fail(400, field);
                ipv4.insert(field, JSONValue(*value));
            }
            if (const auto gateway = textOf(*wanted, QStringLiteral("gateway"))) {
                if (gateway->isEmpty())
                    ipv4.insert(QStringLiteral("gateway"), JSONValue("0.0.0.0"));
                else if (!validIPv4(*gateway))
                    return fail(400, QStringLiteral("gateway"));
                else
                    ipv4.insert(QStringLiteral("gateway"), JSONValue(*gateway));
            }
        }
        element.insert(QStringLiteral("ipv4"), JSONValue(ipv4));
        list[index] = JSONValue(element);
    }

    const JSONValue result(list);
    if (m_singles.value(kNetwork) != result || !m_singles.contains(kNetwork)) {
        m_singles.insert(kNetwork, result);
        recordChange();
    }
    return answer(200, result, {{kNetwork, result}});
}
