#include "session/SessionSync.h"

#include "coordination/inputs/CoordInputBuilder.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "session/SessionManager.h"
#include "zadezavu/rules/DeviceOrder.h"

#include <algorithm>

namespace {

QList<FamilyDevice> syncFamilyDevices(OtherSystemKind kind)
{
    if (!SessionSync::systems().contains(kind))
        return {};
    const CoordFamilyLink* link = CoordInputBuilder::link(kind);
    return link ? link->familyDevices() : QList<FamilyDevice>{};
}

/// EW-DX holds its receivers by host, the others by id.
QString syncIdentifier(OtherSystemKind kind, const FamilyDevice& device)
{
    return kind == OtherSystemKind::ewdx ? device.host : device.id;
}

std::optional<FamilyDevice> syncFindDevice(OtherSystemKind kind, const QString& deviceId)
{
    for (const FamilyDevice& device : syncFamilyDevices(kind)) {
        if (syncIdentifier(kind, device) == deviceId)
            return device;
    }
    return std::nullopt;
}

bool syncSeenWithin(const FamilyDevice& device, qint64 ms)
{
    return device.lastSeen && device.lastSeen->msecsTo(Clock::shared().now()) < ms;
}

QString syncTrimmedBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

/// Axient Digital and ULX-D: the trimmed name, else the model (or the
/// family's default by channel count), a blank and the id.
QString syncShureName(OtherSystemKind kind, const FamilyDevice& device)
{
    const QString name = syncTrimmedBlanks(device.name);
    if (!name.isEmpty())
        return name;
    QString model = syncTrimmedBlanks(device.model);
    if (model.isEmpty()) {
        const auto count = device.channels.size();
        if (kind == OtherSystemKind::axient)
            model = count == 2 ? QStringLiteral("AD4D") : QStringLiteral("AD4Q");
        else
            model = count == 2   ? QStringLiteral("ULXD4D")
                    : count == 4 ? QStringLiteral("ULXD4Q")
                                 : QStringLiteral("ULXD4");
    }
    return model + QLatin1Char(' ') + device.id;
}

SessionSync::Candidate syncCandidate(OtherSystemKind kind, const FamilyDevice& device)
{
    switch (kind) {
    case OtherSystemKind::d6000: return {device.id, device.host, device.name};
    case OtherSystemKind::psm1000:
        return {device.id, device.id, device.name.isEmpty() ? device.id : device.name};
    case OtherSystemKind::ewdx:
        return {device.host, device.host, device.name.isEmpty() ? device.host : device.name};
    case OtherSystemKind::axient:
    case OtherSystemKind::ulxd: return {device.id, device.id, syncShureName(kind, device)};
    default: return {device.id, device.host, device.name};
    }
}

/// The held devices no planned device carries the identifier of, kept by `keep`.
QList<SessionSync::Candidate> syncCandidates(OtherSystemKind kind,
                                             const std::function<bool(const FamilyDevice&)>& keep)
{
    QSet<QString> planned;
    for (const SessionDevice& device : SessionManager::shared().planned().value(kind.rawValue()))
        planned.insert(device.id);
    QList<SessionSync::Candidate> out;
    for (const FamilyDevice& device : syncFamilyDevices(kind)) {
        if (!planned.contains(syncIdentifier(kind, device)) && keep(device))
            out.append(syncCandidate(kind, device));
    }
    return out;
}

SessionSync::Waiting syncHeldOption(const SessionSync::Candidate& candidate,
                                    SessionSync::Waiting::Status status)
{
    return {candidate.id, candidate.host, candidate.name, QString(), status, false};
}

} // namespace

namespace SessionSync {

const QList<OtherSystemKind>& systems()
{
    static const QList<OtherSystemKind> families{OtherSystemKind::d6000, OtherSystemKind::psm1000,
                                                 OtherSystemKind::ewdx, OtherSystemKind::axient,
                                                 OtherSystemKind::ulxd};
    return families;
}

QString channelKey(OtherSystemKind kind, const QString& deviceId, qint64 index)
{
    return deviceId + (kind == OtherSystemKind::d6000 ? QStringLiteral("/rx") : QStringLiteral("/")) +
           QString::number(index);
}

QString Waiting::statusText(Status status)
{
    switch (status) {
    case Status::online: return L("võrgus", "online");
    case Status::waiting: return L("leitud võrgust – lisatakse", "found on the network – will be added");
    case Status::disconnected:
        return L("ühenduseta – sünkroniseerub, kui tuleb võrku", "disconnected – syncs when it comes online");
    }
    return {};
}

bool isLive(OtherSystemKind kind, const FamilyDevice& device)
{
    switch (kind) {
    case OtherSystemKind::d6000: return syncSeenWithin(device, 10'000);
    case OtherSystemKind::psm1000:
    case OtherSystemKind::ewdx: return device.connected;
    case OtherSystemKind::axient:
    case OtherSystemKind::ulxd: return device.connected && syncSeenWithin(device, 30'000);
    default: return false;
    }
}

std::optional<QList<LiveChannel>> liveChannels(OtherSystemKind kind, const QString& deviceId)
{
    const std::optional<FamilyDevice> device = syncFindDevice(kind, deviceId);
    if (!device || !isLive(kind, *device))
        return std::nullopt;
    QList<FamilyChannel> channels = device->channels;
    if (kind == OtherSystemKind::ewdx) {
        std::stable_sort(channels.begin(), channels.end(),
                         [](const FamilyChannel& a, const FamilyChannel& b) { return a.index < b.index; });
    }
    QList<LiveChannel> out;
    for (const FamilyChannel& channel : channels) {
        const QString label =
            kind == OtherSystemKind::d6000  ? QStringLiteral("RX ") + QString::number(channel.index)
            : kind == OtherSystemKind::ewdx ? QStringLiteral("CH ") + QString::number(channel.index + 1)
                                            : QStringLiteral("CH ") + QString::number(channel.index);
        out.append(LiveChannel{channel.id, channel.index, label, channel.name, channel.frequencyKHz});
    }
    return out;
}

bool allPlannedOnly(OtherSystemKind kind, const QSet<QString>& channelIds)
{
    if (channelIds.isEmpty())
        return false;
    for (const QString& channelId : channelIds) {
        const qsizetype slash = channelId.lastIndexOf(QLatin1Char('/'));
        const QString deviceId = slash < 0 ? channelId : channelId.left(slash);
        if (!SessionManager::shared().plannedDevice(kind, deviceId) || liveChannels(kind, deviceId))
            return false;
    }
    return true;
}

QList<Waiting> waiting(OtherSystemKind kind)
{
    if (!systems().contains(kind))
        return {};
    const CoordFamilyLink* link = CoordInputBuilder::link(kind);
    if (!link)
        return {};
    QList<Waiting> out;
    for (const FamilyFound& found : link->foundDevices()) {
        if (found.held)
            continue;
        switch (kind) {
        case OtherSystemKind::d6000:
            if (!SessionManager::isOfflineId(found.id))
                out.append(
                    {found.id, found.host, found.name, found.product, Waiting::Status::waiting, false});
            break;
        case OtherSystemKind::psm1000:
            out.append({found.host, found.host, found.name.isEmpty() ? found.host : found.name,
                        QStringLiteral("P10T"), Waiting::Status::waiting, false});
            break;
        case OtherSystemKind::ewdx: {
            const QString host = found.host.isEmpty() ? found.address : found.host;
            out.append({host, host, found.name, found.product, Waiting::Status::waiting, !found.legacy});
            break;
        }
        default:
            out.append({found.host, found.host, found.name.isEmpty() ? found.host : found.name, found.product,
                        Waiting::Status::waiting, false});
            break;
        }
    }
    return out;
}

QList<Candidate> bindCandidates(OtherSystemKind kind)
{
    return syncCandidates(kind, [kind](const FamilyDevice& device) { return isLive(kind, device); });
}

QList<Candidate> disconnectedCandidates(OtherSystemKind kind)
{
    return syncCandidates(kind, [kind](const FamilyDevice& device) {
        return !isLive(kind, device) && !SessionManager::isOfflineId(syncIdentifier(kind, device));
    });
}

QList<Waiting> bindOptions(OtherSystemKind kind)
{
    QList<Waiting> out;
    for (const Candidate& candidate : bindCandidates(kind))
        out.append(syncHeldOption(candidate, Waiting::Status::online));
    out.append(waiting(kind));
    for (const Candidate& candidate : disconnectedCandidates(kind))
        out.append(syncHeldOption(candidate, Waiting::Status::disconnected));
    std::stable_sort(out.begin(), out.end(), [](const Waiting& a, const Waiting& b) {
        if (a.status != b.status)
            return a.status < b.status;
        return DeviceOrder::naturalCompare(a.host, b.host) < 0;
    });
    return out;
}

void addWaiting(OtherSystemKind kind, const Waiting& entry, const std::optional<QString>& password)
{
    if (!systems().contains(kind))
        return;
    if (CoordFamilyLink* link = CoordInputBuilder::link(kind))
        link->addFound(entry.id, entry.host, kind == OtherSystemKind::ewdx ? password : std::nullopt);
}

QString deviceName(OtherSystemKind kind, const QString& deviceId)
{
    const std::optional<FamilyDevice> device = syncFindDevice(kind, deviceId);
    if (!device)
        return deviceId;
    switch (kind) {
    case OtherSystemKind::d6000: return device->name;
    case OtherSystemKind::axient:
    case OtherSystemKind::ulxd: return syncShureName(kind, *device);
    default: return device->name.isEmpty() ? deviceId : device->name;
    }
}

} // namespace SessionSync
