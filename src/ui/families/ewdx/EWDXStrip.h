#pragma once

#include "foundation/kit/StripStyle.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"
#include "ui/kit/meters/ChannelStripKit.h"

#include <optional>

class BatteryIcon;
class DeviceKindGlyph;
class ElidedLabel;
class QLabel;
class QHBoxLayout;
class ShellSymbol;
class StripMeter;
class StripScale;

/// The two antenna lamps of a strip, "A" over "B", the one in use lit green.
class EWDXAntennaLamps : public QWidget
{
    Q_OBJECT
public:
    EWDXAntennaLamps(StripSize size, QWidget* parent = nullptr);
    /// 1 antenna A, 2 antenna B; anything else lights neither.
    void setActive(std::optional<qint64> active);
    [[nodiscard]] std::optional<qint64> active() const { return m_active; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QSizeF boxPt() const;
    StripSize m_size;
    std::optional<qint64> m_active;
};

/// One channel of an EW-DX receiver on the strip frame: title and status,
/// transmitter mark, frequency, RF (with the dBm scale on large strips),
/// antenna lamps, LQI and AF meters, the transmitter's battery, SYNC and
/// MUTE. A pure display: setChannel() takes the newest values and touches
/// only what changed, so meter updates repaint the meters alone. Its
/// height follows the "ewdx.<size>" group. GUI thread.
class EWDXStrip : public ChannelStripFrame
{
    Q_OBJECT
public:
    EWDXStrip(const EWDXChannel& channel, const std::optional<EWDXDevice>& device, StripSize size,
              QWidget* parent = nullptr);

    /// The channel and its receiver now (none when the manager lost it).
    void setChannel(const EWDXChannel& channel, const std::optional<EWDXDevice>& device);
    [[nodiscard]] const EWDXChannel& channel() const { return m_channel; }

    [[nodiscard]] QLabel* frequencyLabel() const { return m_frequency; }
    [[nodiscard]] StripMeter* rfMeter() const { return m_rf; }
    [[nodiscard]] StripMeter* lqiMeter() const { return m_lqi; }
    [[nodiscard]] StripMeter* afMeter() const { return m_af; }
    [[nodiscard]] StripScale* rfScale() const { return m_scale; }
    [[nodiscard]] EWDXAntennaLamps* lamps() const { return m_lamps; }
    [[nodiscard]] ElidedLabel* noTransmitterLabel() const { return m_noTx; }
    [[nodiscard]] BatteryIcon* battery() const { return m_battery; }
    [[nodiscard]] QLabel* syncBadge() const { return m_sync; }
    [[nodiscard]] QLabel* muteBadge() const { return m_mute; }
    /// The mark beside the title: a DeviceKindGlyph or a symbol; nullptr without transmitter.
    [[nodiscard]] QWidget* txMark() const { return m_txMark; }

private:
    void build();
    void apply(bool first);
    void applyTxMark(bool first);

    EWDXChannel m_channel;
    std::optional<EWDXDevice> m_device;
    std::optional<std::optional<int>> m_markKind;
    QLabel* m_frequency = nullptr;
    StripScale* m_scale = nullptr;
    StripMeter* m_rf = nullptr;
    EWDXAntennaLamps* m_lamps = nullptr;
    StripMeter* m_lqi = nullptr;
    StripMeter* m_af = nullptr;
    ElidedLabel* m_noTx = nullptr;
    BatteryIcon* m_battery = nullptr;
    QLabel* m_sync = nullptr;
    QLabel* m_mute = nullptr;
    QWidget* m_txMark = nullptr;
};
