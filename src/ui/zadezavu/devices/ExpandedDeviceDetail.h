#pragma once

#include "devices/MeterStore.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class DeviceAntennaInfo;
class DeviceIEMSettingsBlock;
class DeviceMicSettingsBlock;
class IEMMeterColumn;
class LQIBars;
class QLabel;
class RowRemoveButton;
class VMeter;
class StationRead;
class StationWrites;

/// The received level of a device with its main antenna: a -30…-90 dBm
/// scale, the level as a bar from the bottom with a marker line, and the
/// antenna's letter in a badge. The dBm value is only in the tooltip.
class RSSIMeter : public QWidget
{
    Q_OBJECT
public:
    RSSIMeter(double heightPt, QWidget* parent = nullptr);
    /// rssi: nothing draws the empty track; antenna: the station's name of the main antenna.
    void setData(std::optional<qint64> rssi, std::optional<QString> antenna);
    [[nodiscard]] std::optional<qint64> rssi() const { return m_rssi; }
    [[nodiscard]] QLabel* badge() const { return m_badge; }
    /// How far down a value sits in a drawing h high: 0 at -30 dBm and
    /// above, h at -90 and below, linear between.
    [[nodiscard]] static double levelY(double dbm, double h);

private:
    class Bar;
    Bar* m_bar = nullptr;
    QLabel* m_badge = nullptr;
    std::optional<qint64> m_rssi;
};

/// The dB labels beside a level bar, on the bar's own scale.
class DBScale : public QWidget
{
    Q_OBJECT
public:
    explicit DBScale(double heightPt, QWidget* parent = nullptr);
    static const QList<double>& marks();
    /// Where a mark's label is centred in a drawing h high (kept 4 points
    /// from either edge; pointPx: pixels per point).
    [[nodiscard]] static double labelY(double mark, double h, double pointPx = 1);
    [[nodiscard]] static QString label(double mark);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_heightPt;
};

/// The MIC level of a device at the first station output its MIC link
/// reaches: "MIC", the dB scale beside a tall bar, "dB".
class TallMicMeter : public QWidget
{
    Q_OBJECT
public:
    explicit TallMicMeter(QWidget* parent = nullptr);
    void setLevel(std::optional<MeterLevel> level, const QString& tip);
    [[nodiscard]] VMeter* meter() const { return m_meter; }

private:
    VMeter* m_meter = nullptr;
};

/// The detail under an expanded device row: on the left the meters (RSSI
/// with the main antenna, MIC link quality, the tall MIC level), the
/// antenna and interference summary and the labelled remove button; on the
/// right the MIC settings block, and for an SEK the IEM settings block, the
/// IEM link quality and the IEM meter column. GUI thread.
class ExpandedDeviceDetail : public QWidget
{
    Q_OBJECT
public:
    /// writes: not owned.
    explicit ExpandedDeviceDetail(StationWrites* writes, QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);
    /// Reads the meters again.
    void updateLevels();

    [[nodiscard]] DeviceMicSettingsBlock* micBlock() const { return m_mic; }
    /// Nothing shown for a device other than an SEK.
    [[nodiscard]] DeviceIEMSettingsBlock* iemBlock() const { return m_iem; }
    [[nodiscard]] RSSIMeter* rssiMeter() const { return m_rssi; }
    [[nodiscard]] LQIBars* micLqi() const { return m_lqi; }
    [[nodiscard]] LQIBars* iemLqi() const { return m_iemLqi; }
    [[nodiscard]] TallMicMeter* micMeter() const { return m_micMeter; }
    [[nodiscard]] IEMMeterColumn* iemMeters() const { return m_iemMeters; }
    [[nodiscard]] RowRemoveButton* removeButton() const { return m_remove; }
    /// The dividers shown now (one for an SKM, three for an SEK).
    [[nodiscard]] int shownDividers() const;

private:
    WeakStationRead m_store;
    MobileDevice m_device;
    DeviceAntennaInfo* m_antenna = nullptr;
    RSSIMeter* m_rssi = nullptr;
    LQIBars* m_lqi = nullptr;
    TallMicMeter* m_micMeter = nullptr;
    RowRemoveButton* m_remove = nullptr;
    DeviceMicSettingsBlock* m_mic = nullptr;
    QList<QWidget*> m_iemParts; ///< divider, IEM block, divider, IEM column
    QList<QWidget*> m_dividers;
    DeviceIEMSettingsBlock* m_iem = nullptr;
    LQIBars* m_iemLqi = nullptr;
    IEMMeterColumn* m_iemMeters = nullptr;
};
