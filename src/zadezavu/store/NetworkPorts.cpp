// The station's network ports, and the one write this application allows on
// them: new IPv4 settings for a Dante port.

#include "zadezavu/store/NetworkPorts.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QPointer>

namespace {

// A missing member and one that is not a text both give an empty string, so callers cannot tell
// them from a real "".
QString textAt(const JSONValue& json, const char* key)
{
    const std::optional<JSONValue> value = json[key];
    return value ? value->stringValue().value_or(QString()) : QString();
}

QString ipv4Text(const JSONValue& json, const char* key)
{
    const std::optional<JSONValue> ipv4 = json["ipv4"];
    return ipv4 ? textAt(*ipv4, key) : QString();
}

// Unlike textAt(), this keeps a missing or non-text status (nothing) apart from an empty one;
// callers have to test for both.
std::optional<QString> linkStatus(const JSONValue& json)
{
    const std::optional<JSONValue> value = json["linkStatus"];
    return value ? value->stringValue() : std::nullopt;
}

// Compares exactly, case included. A word not listed here, such as "1000Mbps", counts as a working
// link in isLinkUp().
bool isDownWord(const QString& text)
{
    return text == QLatin1String("LinkDown") || text == QLatin1String("Down");
}

/// The answers after which the station may still take the port on its own path.
bool triesPerPortPath(int status)
{
    // A 405, for example, makes setDanteNetwork() send its second PUT, while a 401 or a 500 ends
    // the attempt after the first.
    return status == 400 || status == 404 || status == 405 || status == 415 || status == 422;
}

} // namespace

// ---- NetworkInterfaceInfo ------------------------------------------------------------------

QString NetworkInterfaceInfo::address() const
{
    // The fallback works for each member by itself: if "ipv4" holds a method but no address, the
    // address still comes from the top level while method() keeps the nested one.
    const QString own = ipv4Text(json, "address");
    return own.isEmpty() ? textAt(json, "address") : own;
}

QString NetworkInterfaceInfo::method() const
{
    const QString own = ipv4Text(json, "method");
    return own.isEmpty() ? textAt(json, "method") : own;
}

QString NetworkInterfaceInfo::netmask() const
{
    // Has no top-level fallback, unlike address() and method(); the same goes for gateway().
    return ipv4Text(json, "netmask");
}

QString NetworkInterfaceInfo::gateway() const
{
    return ipv4Text(json, "gateway");
}

bool NetworkInterfaceInfo::isLinkUp() const
{
    const std::optional<QString> status = linkStatus(json);
    return status && !status->isEmpty() && !isDownWord(*status);
}

QString NetworkInterfaceInfo::methodLabel() const
{
    const QString m = method();
    if (m == QLatin1String("Auto"))
        return QStringLiteral("Auto IP");
    if (m == QLatin1String("Fixed"))
        return QStringLiteral("Fixed IP");
    return m.isEmpty() ? QStringLiteral("\u2013") : m;
}

QString NetworkInterfaceInfo::linkLabel() const
{
    const std::optional<QString> status = linkStatus(json);
    if (!status || status->isEmpty())
        return QStringLiteral("\u2013");
    // Both down words come out as the same label; other texts pass through as the station sent
    // them.
    return isDownWord(*status) ? QStringLiteral("Link Down") : *status;
}

QList<NetworkInterfaceInfo> NetworkPorts::parse(const std::optional<JSONValue>& resource)
{
    QList<NetworkInterfaceInfo> ports;
    if (!resource)
        return ports;
    if (const std::optional<JSONValue::Object> members = resource->objectValue()) {
        for (auto it = members->cbegin(); it != members->cend(); ++it) {
            if (!it->isObject())
                continue;
            const std::optional<JSONValue> name = (*it)["name"];
            const std::optional<QString> text = name ? name->stringValue() : std::nullopt;
            // The key serves only when there is no "name" text: {"a":{"name":"Control"},"b":{}}
            // gives ports named "Control" and "b". Names are not checked for duplicates.
            ports.append({text.value_or(it.key()), *it});
        }
    } else if (const std::optional<JSONValue::Array> elements = resource->arrayValue()) {
        for (const JSONValue& element : *elements) {
            // An array element has no key to fall back on, so one without a "name" text is
            // dropped.
            const std::optional<JSONValue> name = element["name"];
            if (const std::optional<QString> text = name ? name->stringValue() : std::nullopt)
                ports.append({*text, element});
        }
    }
    return ports;
}

// ---- the ports of a station -----------------------------------------------------------------------------

QList<NetworkInterfaceInfo> NetworkPorts::ports(const StationRead& station)
{
    return parse(station.resource(kPath));
}

std::optional<NetworkInterfaceInfo> NetworkPorts::port(const StationRead& station, const QString& name)
{
    for (const NetworkInterfaceInfo& info : ports(station)) {
        if (info.name == name)
            return info;
    }
    return std::nullopt;
}

bool NetworkPorts::interfacePresent(const StationRead& station, const QString& name)
{
    // The lowered name also goes into the resource path, so "MADI1" reads
    // "/api/audio/interface/madi1/status".
    const QString lower = name.toLower();
    if (lower == QLatin1String("madi1") || lower == QLatin1String("madi2")) {
        const std::optional<JSONValue> status =
            station.resource(QStringLiteral("/api/audio/interface/") + lower + QStringLiteral("/status"));
        if (!status)
            return false;
        const std::optional<JSONValue> type = (*status)["moduleType"];
        // For a MADI slot, silence means absent: a missing status, a missing "moduleType" and the
        // text "None" all give false.
        return (type ? type->stringValue() : std::nullopt).value_or(QStringLiteral("None")) !=
               QLatin1String("None");
    }
    if (lower == QLatin1String("aoip")) {
        const std::optional<JSONValue> status =
            station.resource(QStringLiteral("/api/audio/interface/aoip/status"));
        const std::optional<JSONValue> type = status ? (*status)["aoIpType"] : std::nullopt;
        // The opposite default to MADI: only an explicit "None" counts as absent. While no status
        // has been mirrored yet, the interface is reported as present.
        return !(type && type->stringValue() == QLatin1String("None"));
    }
    return true;
}

QString NetworkPorts::controlSummary(const StationRead& station)
{
    const QString host = StationIdentity::host(station);
    const std::optional<NetworkInterfaceInfo> control = port(station, kControl);
    // Without a Control port the host stands in for the whole summary, and a host that starts with
    // "offline:" is shown as a dash.
    if (!control)
        return host.startsWith(QLatin1String("offline:")) ? QStringLiteral("\u2013") : host;
    QStringList parts;
    const QString address = control->address();
    parts << (address.isEmpty() ? host : address);
    if (!control->method().isEmpty())
        parts << control->methodLabel();
    // Tested before linkLabel() is called, because that would answer a missing status with a dash
    // and add it as a part.
    if (const std::optional<QString> status = linkStatus(control->json); status && !status->isEmpty())
        parts << control->linkLabel();
    return parts.join(QStringLiteral(" \u00b7 "));
}

// ---- the writing face ----------------------------------------------------------------------------

QCoro::Task<StationWrites::Outcome> StationWrites::setDanteNetwork(QString name, JSONValue::Object ipv4)
{
    // The parameters are taken by value so that they live in the coroutine's frame across the
    // awaits. self is tested after each write, since the store may go away while this is
    // suspended, and s must not be used then.
    StationAccess& s = path();
    const StoreAlive self = s.lifetime();
    // The Control port is how this application reaches the station: never touched.
    if (name != NetworkPorts::kDantePrimary && name != NetworkPorts::kDanteSecondary)
        co_return s.fail(
            L("Control võrku see programm ei muuda.", "This app never changes the Control network."));
    // Both refusals come before the first write, so a locked station or a foreign port name sends
    // no request.
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(read()))
        co_return s.fail(L("Muutmine on lukus: ", "Editing is locked: ") + *reason);

    const JSONValue portObject =
        JSONValue::object({{QStringLiteral("name"), name}, {QStringLiteral("ipv4"), JSONValue(ipv4)}});
    // The first attempt sends a list of one port to the collection path,
    // [{"name":"DantePrimary","ipv4":{…}}]; the second sends the bare object to the port's own
    // path.
    const std::optional<JSONValue> collectionBody = JSONValue::array({portObject});
    const QString put = QStringLiteral("PUT");
    RequestResult answer = co_await s.write(put, NetworkPorts::kPath, collectionBody);
    if (!self)
        co_return std::unexpected(RequestFailure{});
    if (answer) {
        co_await s.refresh(NetworkPorts::kPath);
        co_return {};
    }
    // Without an answer there is no status to judge, so a request that got none is not repeated on
    // the port's path.
    if (answer.error().answer && triesPerPortPath(answer.error().answer->status)) {
        const QString portPath = NetworkPorts::kPath + u'/' + name;
        const std::optional<JSONValue> portBody = portObject;
        RequestResult second = co_await s.write(put, portPath, portBody);
        if (!self)
            co_return std::unexpected(RequestFailure{});
        if (second) {
            // The first PUT was refused before this one succeeded, so the last error is cleared
            // before success is returned.
            s.setLastError(std::nullopt);
            co_await s.refresh(NetworkPorts::kPath);
            co_return {};
        }
        // The second failure replaces the first only if it has something to say; otherwise the
        // first answer's text is the one shown.
        if (!second.error().text.isEmpty())
            answer = std::move(second);
    }

    const QString current = answer.error().text;
    // The failure is built before the re-read and kept in a local, so the outcome of the refresh
    // cannot replace it. Only that local is used after the await, which is why self is not tested
    // again.
    const std::unexpected<RequestFailure> failed = s.fail(
        (current.isEmpty()
             ? L("Baasjaam ei võtnud muudatust vastu.", "The base station did not accept the change.")
             : current) +
        L("\n\nSennheiseri juhendi järgi saab Dante portide võrguseadeid muuta ainult Dante Controlleris.",
          "\n\nAccording to Sennheiser, the Dante port network settings can only be changed in Dante "
          "Controller."));
    co_await s.refresh(NetworkPorts::kPath);
    co_return failed;
}
