#include "links/shure/psm1000/screen/PSMScreenRules.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"

#include <QSet>
#include <cmath>

namespace PSMScreenRules {

bool isLive(const PSMDevice& device, const QDateTime& now)
{
    return device.connected && device.lastSeen && device.lastSeen->msecsTo(now) < PSM1000Manager::kSilenceMs;
}

QString onlineText(const QList<PSMDevice>& devices, const QDateTime& now)
{
    qsizetype online = 0;
    for (const PSMDevice& device : devices)
        online += isLive(device, now) ? 1 : 0;
    return QString::number(online) + QStringLiteral(" / ") + QString::number(devices.size()) +
           L(" saatjat võrgus", " transmitters online");
}

QStringList summary(const QList<PSMChannel>& ordered, const QList<PSMDevice>& devices, const QDateTime& now)
{
    const qsizetype n = ordered.size();
    qsizetype warnings = 0;
    for (const PSMChannel& channel : ordered)
        warnings += channel.warnings().size();
    return {n == 1 ? L("1 kanal", "1 channel") : QString::number(n) + L(" kanalit", " channels"),
            onlineText(devices, now),
            warnings == 1 ? L("1 hoiatus", "1 warning")
                          : QString::number(warnings) + L(" hoiatust", " warnings")};
}

QString transmitterName(const std::optional<PSMDevice>& device, const QString& host)
{
    return device ? device->displayName() : host;
}

std::optional<QString> blockReason(const std::optional<QString>& familyBlock,
                                   const std::optional<PSMDevice>& device, const QDateTime& now)
{
    if (familyBlock)
        return familyBlock;
    if (device && isLive(*device, now))
        return std::nullopt;
    return L("Saatja pole ühendatud", "Transmitter is not connected");
}

QStringList deviceHosts(const QStringList& channelIds,
                        const std::function<std::optional<PSMChannel>(const QString&)>& channel)
{
    QStringList hosts;
    QSet<QString> seen;
    for (const QString& id : channelIds) {
        const std::optional<PSMChannel> found = channel(id);
        if (!found || seen.contains(found->deviceId))
            continue;
        seen.insert(found->deviceId);
        hosts.append(found->deviceId);
    }
    return hosts;
}

StripSize stripSize(const std::optional<qint64>& pageSetting, StripSize appWide)
{
    if (pageSetting)
        if (const std::optional<StripSize> own = StripSize::fromRaw(*pageSetting))
            return *own;
    return appWide;
}

double inspectorWidth(const QVariant& stored)
{
    bool ok = false;
    const double width = stored.toDouble(&ok);
    return ok && std::isfinite(width) && width > 0 ? width : kInspectorWidth;
}

double dragWidth(double start, double translation)
{
    return std::clamp(start - translation, kInspectorMinWidth, kInspectorMaxWidth);
}

bool networkAvailable(bool enabled, SystemAccess access)
{
    return enabled && access != SystemAccess::offline;
}

Banner banner(bool enabled, SystemAccess access)
{
    if (!enabled)
        return {Banner::Kind::off, L("Shure PSM 1000 on välja lülitatud (Settings → Teised süsteemid)",
                                     "Shure PSM 1000 is turned off (Settings → Other systems)")};
    switch (access) {
    case SystemAccess::online: return {};
    case SystemAccess::viewOnly: return {Banner::Kind::viewOnly, access.explanation()};
    case SystemAccess::offline: return {Banner::Kind::offline, access.explanation()};
    }
    return {};
}

LinkState linkState(const PSMDevice& device, const QDateTime& now)
{
    if (isLive(device, now))
        return LinkState::live;
    return device.error ? LinkState::error : LinkState::idle;
}

QString linkTip(const PSMDevice& device, const QDateTime& now)
{
    const QString head = QStringLiteral("P10T ") + device.id;
    switch (linkState(device, now)) {
    case LinkState::live: return head + L(" – ühendatud (TCP 2202)", " – connected (TCP 2202)");
    case LinkState::error: return head + QStringLiteral(" – ") + *device.error;
    case LinkState::idle: break;
    }
    return head + L(" – ühendamata", " – not connected");
}

} // namespace PSMScreenRules
