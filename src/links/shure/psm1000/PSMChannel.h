#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

/// A frequency change made elsewhere (on the front panel or by another
/// program), shown with the channel until dismissed.
struct PSMFreqChange
{
    int fromKHz = 0;
    int toKHz = 0;
    QDateTime at;

    friend bool operator==(const PSMFreqChange&, const PSMFreqChange&) = default;

    /// "Frequency changed elsewhere (518.000 → 520.125 MHz) – the pack may
    /// need an IR re-sync", in the current language.
    [[nodiscard]] QString text() const;
};

/// The TV channel of a frequency on a raster: its number and centre in MHz.
struct PSMTVChannel
{
    int number = 0;
    double centerMHz = 0;
};
/// The TV raster lookup of frequency coordination, handed in by the caller
/// (links sit below coordination, so they cannot reach it themselves).
using PSMTVRaster = std::function<PSMTVChannel(double mhz)>;

/// One channel of a P10T transmitter as the link knows it. Values arrive
/// with the transmitter's replies; none means not read yet.
struct PSMChannel
{
    QString id;       ///< device id + "/" + index ("10.0.0.5/2")
    QString deviceId; ///< the transmitter's host
    int index = 1;    ///< channel number on the transmitter, from 1
    QString name;     ///< CHAN_NAME, empty until read
    std::optional<int> frequencyKHz;
    std::optional<QString> groupChan; ///< GROUP_CHAN as reported ("01,05"); none for a manual frequency
    std::optional<int> rfPowerMW;
    std::optional<bool> rfMute;
    std::optional<int> txMode;       ///< AUDIO_TX_MODE
    std::optional<int> lineLevel;    ///< AUDIO_IN_LINE_LVL (input sensitivity)
    std::optional<int> inputLevelDb; ///< AUDIO_IN_LVL
    std::optional<double> meterL;    ///< last raw left input meter value
    std::optional<double> meterR;
    std::optional<QDateTime> meterAt;
    std::optional<double> meterAvgL; ///< moving averages kept by the manager
    std::optional<double> meterAvgR;
    QMap<QString, QString> flags; ///< reported keys holding "ALARM", "FAULT" or "WARN", by key
    std::optional<int> meterRateMs;
    std::optional<PSMFreqChange> freqChange;

    friend bool operator==(const PSMChannel&, const PSMChannel&) = default;

    /// The trimmed name, else "CH <index>".
    [[nodiscard]] QString displayName() const;
    /// "518.125 MHz" ("518,125 MHz" in Estonian); "–" without a frequency.
    [[nodiscard]] QString frequencyText() const;
    /// "TV <n>" when the frequency lies within 4 MHz of the centre of the TV
    /// channel the raster gives for it; else none.
    [[nodiscard]] std::optional<QString> tvText(const PSMTVRaster& tvChannel) const;
    /// "G01 · Ch05" for "01,05"; a value that is not two pieces unchanged.
    [[nodiscard]] std::optional<QString> groupChanText() const;
    /// Group and channel when both pieces are numbers ("--,--" gives none).
    [[nodiscard]] std::optional<std::pair<int, int>> groupChanNumbers() const;
    /// "RF mute", the frequency-change notice, then "KEY: value" for every
    /// flag in key order whose value is not empty, OFF, NONE, 0 or OK.
    [[nodiscard]] QStringList warnings() const;

    /// The channels sorted by their place in the user's saved order (by id),
    /// those not in it after all saved ones; ties keep the natural order.
    [[nodiscard]] static QList<PSMChannel> ordered(const QList<PSMChannel>& natural,
                                                   const QStringList& savedOrder);
};
