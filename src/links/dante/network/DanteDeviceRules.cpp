#include "links/dante/network/DanteDeviceRules.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"

#include <QLocale>
#include <QSet>
#include <algorithm>

bool DanteDeviceRules::isOnline(const DanteDevice& device)
{
    return !device.services.isEmpty();
}

QList<DanteDevice> DanteDeviceRules::filtered(const QList<DanteDevice>& devices, const QString& filter)
{
    const QString wanted = TextBlanks::spacesAndTabsTrimmed(filter).toLower();
    if (wanted.isEmpty())
        return devices;
    QList<DanteDevice> kept;
    for (const DanteDevice& device : devices) {
        const QString joined = device.id + u' ' + device.model + u' ' + device.routerInfo + u' ' +
                               device.manufacturer + u' ' + device.ips.join(u' ');
        if (joined.toLower().contains(wanted))
            kept.append(device);
    }
    return kept;
}

QString DanteDeviceRules::countText(const QList<DanteDevice>& devices)
{
    const auto online = std::count_if(devices.cbegin(), devices.cend(), isOnline);
    QString text = QString::number(online) + L(" seadet võrgus", " devices online");
    if (const auto lost = devices.size() - online; lost > 0)
        text += QStringLiteral(", ") + QString::number(lost) + L(" kadunud", " lost");
    return text;
}

std::optional<QString> DanteDeviceRules::emptyText(SystemAccess access, bool noDevices, bool browsing)
{
    if (access == SystemAccess::offline)
        return L("Dante on Offline – seadmeid ei otsita. Vali üleval View only.",
                 "Dante is offline – no discovery. Choose View only above.");
    if (!noDevices)
        return std::nullopt;
    if (browsing)
        return L("Otsin Dante seadmeid… Seadmed peavad olema samas võrgus (Dante Primary) kui see arvuti.",
                 "Looking for Dante devices… The devices must be on the same network (Dante Primary) as this "
                 "computer.");
    return L("Dante seadmeid ei leitud.", "No Dante devices found.");
}

QString DanteDeviceRules::cellText(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("–") : text;
}

QString DanteDeviceRules::timeOfDay(const QDateTime& time)
{
    const QLocale locale = QLocale::system();
    // The long form names the time zone; the medium form is that without it.
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(u't');
    return locale.toString(time.toLocalTime().time(), format.trimmed());
}

QString DanteDeviceRules::versionTip(const DanteDevice& device)
{
    QStringList lines{device.id};
    const auto add = [&lines](const QString& prefix, const QString& value) {
        if (!value.isEmpty())
            lines.append(prefix + value);
    };
    add(QStringLiteral("ARC: "), device.arcVersion);
    add(QStringLiteral("Router: "), device.routerVersion);
    add(QStringLiteral("CMC server: "), device.serverVersion);
    add(QStringLiteral("ID: "), device.deviceId);
    if (device.arcPort)
        lines.append(QStringLiteral("ARC port: ") + QString::number(*device.arcPort));
    if (!device.services.isEmpty()) {
        QStringList types = device.services.values();
        types.sort();
        lines.append(L("Teenused: ", "Services: ") + types.join(QStringLiteral(", ")));
    }
    lines.append(L("Viimati nähtud ", "Last seen ") + timeOfDay(device.lastSeen));
    return lines.join(u'\n');
}

std::optional<qint64> DanteDeviceRules::rate(const DanteDevice& device,
                                             const QMap<QString, DanteRouting>& routing)
{
    if (const auto entry = routing.constFind(device.id); entry != routing.cend() && entry->sampleRate)
        return entry->sampleRate;
    return device.sampleRate;
}

bool DanteDeviceRules::mixedRates(const QList<DanteDevice>& devices,
                                  const QMap<QString, DanteRouting>& routing)
{
    QSet<qint64> rates;
    for (const DanteDevice& device : devices) {
        if (!isOnline(device))
            continue;
        // An unknown or zero rate shows "–" and cannot clash with anything.
        if (const auto r = rate(device, routing); r && *r >= 1)
            rates.insert(*r);
    }
    return rates.size() > 1;
}
