#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class MeterOwner;

/// One monitoring sample of one device; an absent value is a gap in the chart.
struct MonitorSample
{
    QDateTime time; ///< shared by every device of one sampling call
    std::optional<double> micPeak;
    std::optional<double> micRms;
    std::optional<double> iemPeak;
    std::optional<double> iemRms;
    std::optional<double> rssi;         ///< dBm, whole
    std::optional<double> interference; ///< 0 none, 1 low, 2 mid, 3 high
    std::optional<double> battery;      ///< percent, whole, never negative
    std::optional<double> micLqi;
    std::optional<double> iemLqi;
    friend bool operator==(const MonitorSample&, const MonitorSample&) = default;
};

/// One plottable metric of MonitorSample: its label, colour, fixed range and
/// unit; metrics of one axis id share a y axis.
struct MonitorSeries
{
    QString id; ///< the name of the MonitorSample field it plots
    QString label;
    QColor color;
    double low = 0;
    double high = 0;
    QString unit;
    friend bool operator==(const MonitorSeries&, const MonitorSeries&) = default;

    /// The nine metrics in the order the views list them.
    [[nodiscard]] static const QList<MonitorSeries>& all();
    /// The field named by id; nothing for an id that names no field.
    [[nodiscard]] std::optional<double> value(const MonitorSample& sample) const;
    /// "audio" for the four levels, "lqi" for the two LQIs, else the id.
    [[nodiscard]] QString axisId() const;
    [[nodiscard]] QString axisTitle() const;
    [[nodiscard]] QList<double> axisTicks() const;
    /// One tick's text: rounded to a whole number, then "None"…"High" on the
    /// interference axis, "80 %" on the battery axis, the plain number on the
    /// LQI axis, else the number (with U+2212 for minus) and the unit.
    [[nodiscard]] QString axisLabel(double value) const;
};

/// The monitoring series of one base station: per device (by mtUid) its
/// samples, oldest first, kept for "set.monMinutes" at one sample every
/// "set.monInterval" seconds (at least 60). A device's series outlives its
/// leaving the station and lives as long as the store.
///
/// Thread: the GUI thread.
class MonitorStore : public QObject
{
    Q_OBJECT
public:
    static inline const QString kMinutesKey = QStringLiteral("set.monMinutes");
    static inline const QString kIntervalKey = QStringLiteral("set.monInterval");
    static constexpr qsizetype kMinSamples = 60;
    /// Longer windows read as this many minutes (a year).
    static constexpr qint64 kMaxMinutes = 525'600;

    explicit MonitorStore(QObject* parent = nullptr);

    /// One sample of every paired device of the station, all at one time;
    /// a device out of radio contact gets a sample with only its time.
    /// Tells sampled() once, also for a station without devices.
    void sample(const MeterOwner& station);

    [[nodiscard]] const QHash<qint64, QList<MonitorSample>>& samples() const { return m_samples; }
    /// The samples a device keeps under the current settings.
    [[nodiscard]] static qsizetype sampleLimit();

Q_SIGNALS:
    void sampled();

private:
    QHash<qint64, QList<MonitorSample>> m_samples;
};
