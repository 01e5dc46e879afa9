#include "devices/MonitorViewModel.h"

#include "devices/DeviceGroupSections.h"
#include "devices/LevelHistoryPanelModel.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace MonitorViewModel {

namespace {

UserDefaults& monitorDefaults()
{
    return UserDefaults::standard();
}

QList<qint64> sortedIds(const QSet<qint64>& ids)
{
    QList<qint64> sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

QSet<qint64> selectedIds(const QList<MobileDevice>& devices)
{
    if (monitorDefaults().boolValue(kDevicesSetKey)) {
        QSet<qint64> ids;
        for (const QString& piece :
             monitorDefaults().string(kDevicesKey).value_or(QString()).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 id = piece.toLongLong(&ok);
            if (ok)
                ids.insert(id);
        }
        return ids;
    }
    const QVariant stored = monitorDefaults().object(kDeviceKey);
    const qint64 deviceId = stored.isValid() ? monitorDefaults().integer(kDeviceKey) : -1;
    if (std::any_of(devices.cbegin(), devices.cend(),
                    [&](const MobileDevice& d) { return d.id == deviceId; }))
        return {deviceId};
    if (!devices.isEmpty())
        return {devices.first().id};
    return {};
}

void setSelection(const QSet<qint64>& ids)
{
    QStringList pieces;
    for (const qint64 id : sortedIds(ids))
        pieces.append(QString::number(id));
    monitorDefaults().set(kDevicesKey, pieces.join(u','));
    monitorDefaults().set(kDevicesSetKey, true);
}

QSet<qint64> idsOfType(const QList<MobileDevice>& devices, const QString& type)
{
    QSet<qint64> ids;
    for (const MobileDevice& device : devices)
        if (device.type() == type && type != u"?")
            ids.insert(device.id);
    return ids;
}

QSet<qint64> allIds(const QList<MobileDevice>& devices)
{
    QSet<qint64> ids;
    for (const MobileDevice& device : devices)
        ids.insert(device.id);
    return ids;
}

QSet<qint64> idsInGroup(const QList<MobileDevice>& devices, const QList<QString>& members)
{
    QSet<qint64> ids;
    for (const MobileDevice& device : devices)
        if (members.contains(groupMemberKey(device)))
            ids.insert(device.id);
    return ids;
}

void toggle(const QList<MobileDevice>& devices, qint64 id, bool on)
{
    QSet<qint64> ids = selectedIds(devices);
    if (on)
        ids.insert(id);
    else
        ids.remove(id);
    setSelection(ids);
}

QList<MobileDevice> chosen(const QList<MobileDevice>& devices)
{
    const QSet<qint64> ids = selectedIds(devices);
    QList<MobileDevice> result;
    for (const MobileDevice& device : devices)
        if (ids.contains(device.id))
            result.append(device);
    return result;
}

qint64 minutes()
{
    const QVariant stored = monitorDefaults().object(kMinutesKey);
    return stored.isValid() ? monitorDefaults().integer(kMinutesKey) : 5;
}

void zoom(int direction)
{
    const qint64 current = minutes();
    const auto found = std::find(kSteps.cbegin(), kSteps.cend(), current);
    const qsizetype at = found == kSteps.cend() ? 2 : found - kSteps.cbegin();
    const qsizetype next = std::clamp<qsizetype>(at + direction, 0, qsizetype(kSteps.size()) - 1);
    monitorDefaults().set(kMinutesKey, kSteps[std::size_t(next)]);
}

bool canLengthen(qint64 minutes)
{
    return minutes < 60;
}

bool canShorten(qint64 minutes)
{
    return minutes >= 2;
}

bool stacked()
{
    const QVariant stored = monitorDefaults().object(kModeKey);
    return !stored.isValid() || monitorDefaults().integer(kModeKey) != 0;
}

QSet<QString> hidden()
{
    const QStringList pieces =
        monitorDefaults().string(kHiddenKey).value_or(QString()).split(u',', Qt::SkipEmptyParts);
    return {pieces.cbegin(), pieces.cend()};
}

void toggleHidden(const QString& seriesId)
{
    QSet<QString> ids = hidden();
    if (!ids.remove(seriesId))
        ids.insert(seriesId);
    QStringList sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    monitorDefaults().set(kHiddenKey, sorted.join(u','));
}

QList<MonitorSeries> visible()
{
    const QSet<QString> ids = hidden();
    QList<MonitorSeries> result;
    for (const MonitorSeries& series : MonitorSeries::all())
        if (!ids.contains(series.id))
            result.append(series);
    return result;
}

MonitorSeries metric()
{
    const QVariant stored = monitorDefaults().object(kMetricKey);
    const QString id =
        stored.isValid() ? monitorDefaults().string(kMetricKey).value_or(QString()) : QStringLiteral("rssi");
    for (const MonitorSeries& series : MonitorSeries::all())
        if (series.id == id)
            return series;
    return MonitorSeries::all()[4];
}

bool metricKnown()
{
    const QVariant stored = monitorDefaults().object(kMetricKey);
    if (!stored.isValid())
        return true;
    const QString id = monitorDefaults().string(kMetricKey).value_or(QString());
    return std::any_of(MonitorSeries::all().cbegin(), MonitorSeries::all().cend(),
                       [&](const MonitorSeries& series) { return series.id == id; });
}

bool connected(const MobileDevice& device)
{
    return device.hasRadioContact();
}

QColor color(const MobileDevice& device, const QList<MobileDevice>& devices)
{
    const auto found = std::find_if(devices.cbegin(), devices.cend(),
                                    [&](const MobileDevice& other) { return other.id == device.id; });
    return LevelHistoryPanelModel::colorAt(found == devices.cend() ? 0 : found - devices.cbegin());
}

QList<MonitorSample> windowSamples(const MonitorStore& monitor, qint64 id, const QDateTime& start)
{
    const QList<MonitorSample> all = monitor.samples().value(id);
    // Oldest first: the window is a tail of the series.
    const auto first =
        std::lower_bound(all.cbegin(), all.cend(), start,
                         [](const MonitorSample& sample, const QDateTime& t) { return sample.time < t; });
    return all.mid(first - all.cbegin());
}

QList<MonitorChartModel::Line> oneChartLines(const QList<MobileDevice>& chosen,
                                             const QList<MobileDevice>& devices,
                                             const QSet<qint64>& hiddenDevices, const MonitorStore& monitor,
                                             const QDateTime& start)
{
    const MonitorSeries series = metric();
    QList<MonitorChartModel::Line> lines;
    for (const MobileDevice& device : chosen)
        if (!hiddenDevices.contains(device.id))
            lines.append(MonitorChartModel::Line{QString::number(device.id), device.name(),
                                                 color(device, devices), series,
                                                 windowSamples(monitor, device.id, start)});
    return lines;
}

QList<MonitorChartModel::Line> stackedLines(const MobileDevice& device, const MonitorStore& monitor,
                                            const QDateTime& start)
{
    const QList<MonitorSample> samples = windowSamples(monitor, device.id, start);
    QList<MonitorChartModel::Line> lines;
    for (const MonitorSeries& series : visible())
        lines.append(MonitorChartModel::Line{series.id, series.label, series.color, series, samples});
    return lines;
}

double stackedHeight(const QList<MonitorChartModel::Line>& lines)
{
    const qsizetype axes = MonitorChartModel::axes(lines, QColor()).size();
    return axes <= 2 ? 160 : std::max(160.0, 64.0 * double(axes) + 26);
}

QString emptyText(const QList<MobileDevice>& devices, const QList<MobileDevice>& chosen)
{
    if (devices.isEmpty())
        return L("Seadmeid pole", "No devices");
    if (!chosen.isEmpty())
        return L("Andmeid veel pole – oota mõni sekund.", "No data yet – wait a few seconds.");
    return L("Vali vasakult vähemalt üks seade.", "Select at least one device on the left.");
}

} // namespace MonitorViewModel
