#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

struct MobileDevice;

/// The per-device monitoring series of one base station: at each sample the
/// numeric health values of every paired device (levels, RSSI, link quality,
/// interference, battery), newest last, at most kMaxSamples per device.
///
/// Thread: the GUI thread.
class MonitorStore : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype kMaxSamples = 3600;

    struct Sample
    {
        QDateTime date;
        QHash<QString, double> values; ///< device key → value; only keys the device reported as numbers
    };

    explicit MonitorStore(QObject* parent = nullptr);

    /// One sample of a station's paired devices.
    void sample(const QList<MobileDevice>& devices);

    /// The series of one device (by "mtUid"), oldest first.
    [[nodiscard]] QList<Sample> series(qint64 mtUid) const { return m_series.value(mtUid); }
    [[nodiscard]] int sampleCount() const { return m_sampleCount; }
    /// The device keys sampled.
    [[nodiscard]] static const QStringList& keys();

Q_SIGNALS:
    void sampled();

private:
    QHash<qint64, QList<Sample>> m_series;
    int m_sampleCount = 0;
};
