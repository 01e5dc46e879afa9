#pragma once

#include "devices/MonitorChartModel.h"
#include "devices/MonitorStore.h"
#include "records/zadezavu/MobileDevice.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <array>

/// What the device monitoring view charts: the chosen devices, the time
/// window, the hidden metrics, the metric of one-chart mode and the lines
/// they give, all kept in the user defaults (the same keys for every
/// station) so the page opens as it was left. GUI thread.
namespace MonitorViewModel {

inline const QString kDeviceKey = QStringLiteral("monitorDevice");
inline const QString kDevicesKey = QStringLiteral("monitorDevices");
inline const QString kDevicesSetKey = QStringLiteral("monitorDevicesSet");
inline const QString kHiddenKey = QStringLiteral("monitorHidden");
inline const QString kMinutesKey = QStringLiteral("monitorMinutes");
inline const QString kModeKey = QStringLiteral("monitorMode");
inline const QString kMetricKey = QStringLiteral("monitorMetric");
inline constexpr std::array<qint64, 7> kSteps{1, 2, 5, 10, 20, 30, 60};
inline constexpr double kChartMinHeight = 320;

/// The stored selection once one was stored (pieces that are no whole
/// number skipped); before that the "monitorDevice" device, else the
/// station's first device.
[[nodiscard]] QSet<qint64> selectedIds(const QList<MobileDevice>& devices);
/// Stores the ids ascending, also an empty set, so it stays empty.
void setSelection(const QSet<qint64>& ids);
/// The devices whose type is exactly this ("SEK", "SKM").
[[nodiscard]] QSet<qint64> idsOfType(const QList<MobileDevice>& devices, const QString& type);
[[nodiscard]] QSet<qint64> allIds(const QList<MobileDevice>& devices);
/// The devices whose group member key is among the members.
[[nodiscard]] QSet<qint64> idsInGroup(const QList<MobileDevice>& devices, const QList<QString>& members);
/// A checkbox: the current selection, the first shown device included, with one id on or off.
void toggle(const QList<MobileDevice>& devices, qint64 id, bool on);
/// The chosen devices in the station's order; unknown ids left out.
[[nodiscard]] QList<MobileDevice> chosen(const QList<MobileDevice>& devices);

[[nodiscard]] qint64 minutes();
/// One step longer (+1) or shorter (-1); a value that is no step counts as 5.
void zoom(int direction);
[[nodiscard]] bool canLengthen(qint64 minutes);
[[nodiscard]] bool canShorten(qint64 minutes);

[[nodiscard]] bool stacked();
[[nodiscard]] QSet<QString> hidden();
/// Hides or shows one metric; stored sorted by text.
void toggleHidden(const QString& seriesId);
[[nodiscard]] QList<MonitorSeries> visible();
/// The stored metric; RSSI for an id that names none.
[[nodiscard]] MonitorSeries metric();
[[nodiscard]] bool metricKnown();

[[nodiscard]] bool connected(const MobileDevice& device);
/// The palette entry of the device's place in the station list (0 when absent).
[[nodiscard]] QColor color(const MobileDevice& device, const QList<MobileDevice>& devices);
[[nodiscard]] QList<MonitorSample> windowSamples(const MonitorStore& monitor, qint64 id,
                                                 const QDateTime& start);
[[nodiscard]] QList<MonitorChartModel::Line>
oneChartLines(const QList<MobileDevice>& chosen, const QList<MobileDevice>& devices,
              const QSet<qint64>& hiddenDevices, const MonitorStore& monitor, const QDateTime& start);
[[nodiscard]] QList<MonitorChartModel::Line>
stackedLines(const MobileDevice& device, const MonitorStore& monitor, const QDateTime& start);
/// A stacked chart among several: 160 up to two axes, else 64 per axis plus 26.
[[nodiscard]] double stackedHeight(const QList<MonitorChartModel::Line>& lines);
[[nodiscard]] QString emptyText(const QList<MobileDevice>& devices, const QList<MobileDevice>& chosen);

} // namespace MonitorViewModel
