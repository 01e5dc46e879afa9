/*
 * Works out who a tab stands for from two sources: the identity record the station holds and the
 * documents mirrored from the device. Values from the record are there at once, while mirrored
 * ones may be missing, so functions that read the mirror fall back to the host, "?" or nothing.
 * displayName() combines both sources, and nameFacts() tells observers which record facts can
 * change its result; the two must be kept in step.
 */
#include "zadezavu/store/StationIdentity.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/StationNickname.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/StoreResources.h"

#include <QColor>

using namespace StoreResources;

QUuid StationIdentity::id(const StationRead& station)
{
    return station.identity().id;
}

QString StationIdentity::displayName(const StationRead& station)
{
    const StoreIdentity& s = station.identity();
    // An offline station is settled here, before nickname, site or host is looked at; without a
    // name of its own it gets a generic label.
    if (s.offline)
        return s.offline.name().isEmpty() ? L("Offline baasjaam", "Offline base station") : s.offline.name();
    // Nicknames are kept by host, so there is nothing to look up while the host is empty.
    if (!s.host.isEmpty()) {
        const std::optional<QString> nickname = StationNickname::of(s.host);
        if (nickname && !nickname->isEmpty())
            return *nickname;
    }
    // An empty or non-text site name is passed over, so that the tab does not end up with a blank
    // title.
    if (const std::optional<JSONValue> site = station.resource(ResourcePaths::kSite)) {
        if (const std::optional<JSONValue> name = (*site)["deviceName"]) {
            if (const std::optional<QString> text = name->stringValue(); text && !text->isEmpty())
                return *text;
        }
    }
    // The other system's title applies only while no host is set; with a host, the host itself is
    // shown.
    if (s.host.isEmpty() && s.otherSystemsTab)
        return s.otherSystemsTab->title();
    if (!s.host.isEmpty())
        return s.host;
    return L("Uus baasjaam", "New base station");
}

QString StationIdentity::host(const StationRead& station)
{
    return station.identity().host;
}

bool StationIdentity::isOffline(const StationRead& station)
{
    return station.identity().isOffline;
}

QString StationIdentity::offlineName(const StationRead& station)
{
    return station.identity().offline.name();
}

QString StationIdentity::offlineColorName(const StationRead& station)
{
    return station.identity().offline.colorName();
}

bool StationIdentity::offlineUnsaved(const StationRead& station)
{
    return station.identity().offline.unsaved();
}

// Any name without a branch here, the empty one of a live tab included, gets the last colour. A
// new colour name therefore needs its own branch.
QColor StationIdentity::offlineColor(const StationRead& station)
{
    const QString name = offlineColorName(station);
    if (name == QLatin1String("green"))
        return QColor(52, 199, 89);
    if (name == QLatin1String("orange"))
        return QColor(255, 149, 0);
    if (name == QLatin1String("pink"))
        return QColor(255, 45, 85);
    return QColor(175, 82, 222);
}

std::optional<OtherSystemKind> StationIdentity::otherSystemsTab(const StationRead& station)
{
    return station.identity().otherSystemsTab;
}

// Until the identity document is mirrored this returns the host, so the key for one tab can change
// once the serial arrives.
QString StationIdentity::groupsKey(const StationRead& station)
{
    const std::optional<JSONValue> identity = station.resource(kIdentity);
    const std::optional<JSONValue> serial = identity ? (*identity)["serial"] : std::nullopt;
    if (const std::optional<QString> text = serial ? serial->stringValue() : std::nullopt;
        text && !text->isEmpty())
        return *text;
    return host(station);
}

// Meant for display: a schema that is not a text is still shown, whereas apiMajor() accepts only a
// text.
QString StationIdentity::apiSchema(const StationRead& station)
{
    const std::optional<JSONValue> version = station.resource(kSscVersion);
    const std::optional<JSONValue> schema = version ? (*version)["schema"] : std::nullopt;
    return schema ? schema->displayString() : QStringLiteral("?");
}

std::optional<qint64> StationIdentity::apiMajor(const StationRead& station)
{
    const std::optional<JSONValue> version = station.resource(kSscVersion);
    const std::optional<JSONValue> schema = version ? (*version)["schema"] : std::nullopt;
    const std::optional<QString> text = schema ? schema->stringValue() : std::nullopt;
    if (!text)
        return std::nullopt;
    // "2.1" splits into "2" and "1", and the first piece is read as 2. Empty pieces are skipped,
    // so a schema of dots alone leaves no piece, and first() must not be called on that empty
    // list.
    const QStringList pieces = text->split(u'.', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    return StationMirror::decimalInteger(pieces.first());
}

// Built once and returned by reference, so callers may keep it. When displayName() starts to read
// another fact of the record, add it here.
const QList<StationFact>& StationIdentity::nameFacts()
{
    static const QList<StationFact> list{StationFact::Nickname, StationFact::Host, StationFact::Offline,
                                         StationFact::OtherSystemsTab};
    return list;
}
