#pragma once

#include "links/shure/psm1000/PSMChannel.h"
#include "links/shure/psm1000/PSMMeterCalibration.h"
#include "links/shure/psm1000/PSMMeterSample.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

class PSM1000Manager;
struct PSMMeterReading;

/// The PSM 1000 input meters: the recorded raw values (the newest
/// kSampleLimit), their moving average on the channel, the highest raw
/// value ever seen ("psm1000.meterRawMax", saved at the manager's
/// publication), the one calibration of the family and how a raw value
/// reads as a level. Owned by the manager. GUI thread.
class PSMMeters
{
public:
    static constexpr int kSampleLimit = 3000;
    static constexpr qint64 kMovingAverageMs = 300;
    /// Raw meter values are read as a 24-bit linear amplitude.
    static constexpr double kFullScale = 8388608.0;

    /// Reads the calibration and the raw maximum.
    explicit PSMMeters(PSM1000Manager& psm);

    /// Records one reading of the channel at `now`; the channel's average
    /// of that side follows it.
    void take(PSMChannel& channel, const PSMMeterReading& reading, const QDateTime& now);
    /// The mean raw value of one input over the last kMovingAverageMs.
    [[nodiscard]] std::optional<double> movingAverage(const QString& channelId, QStringView side,
                                                      const QDateTime& now) const;

    /// The level to draw for input "L" or "R": calibrated dB, else dBFS.
    [[nodiscard]] std::optional<double> display(const PSMChannel& channel, QStringView side) const;
    /// The level of one raw reading by the same rule; none for an absent or non-finite one.
    [[nodiscard]] std::optional<double> level(std::optional<double> raw) const;
    /// The raw value is at the top of the scale (the red dot).
    [[nodiscard]] bool clip(std::optional<double> raw) const;
    [[nodiscard]] QString tip(const PSMChannel& channel) const;
    [[nodiscard]] std::optional<double> recentRawAverage(const QString& channelId, double seconds) const;
    /// The channel's samples (both sides) of the last seconds, oldest first.
    [[nodiscard]] QList<PSMMeterSample> history(const QString& channelId, double seconds) const;
    /// The samples of one channel (all for none), tab-separated with a header.
    [[nodiscard]] QString samplesText(const std::optional<QString>& channelId) const;
    [[nodiscard]] int samplesCount(const std::optional<QString>& channelId) const;
    [[nodiscard]] const QList<PSMMeterSample>& samples() const { return m_samples; }

    [[nodiscard]] const std::optional<PSMMeterCalibration>& calibration() const { return m_calibration; }
    /// Sets or clears the calibration; one outside the limits becomes none.
    void setCalibration(const std::optional<PSMMeterCalibration>& calibration);

    [[nodiscard]] double rawMaxEver() const { return m_rawMaxEver; }
    /// The highest raw value seen goes back to 0, saved at the next publication.
    void resetRawMax();
    /// Saves the raw maximum when it changed since it was saved.
    void saveRawMax();

private:
    PSM1000Manager& m_psm;
    QList<PSMMeterSample> m_samples;
    double m_rawMaxEver = 0;
    bool m_rawMaxDirty = false;
    std::optional<PSMMeterCalibration> m_calibration;
};
