#pragma once

#include "devices/MeterStore.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class VMeter;
class StationRead;

/// The dB marks beside the IEM meters, on the meters' own scale: labels
/// kept 4 points inside the top and bottom, tick marks where they belong.
class DeviceMeterScale : public QWidget
{
    Q_OBJECT
public:
    DeviceMeterScale(QList<double> ticks, double heightPt, QWidget* parent = nullptr);
    /// The column's marks: 0, −3, … , −90.
    [[nodiscard]] static const QList<double>& iemTicks();
    /// Where a tick lies in a drawing h high (0 dB at the top).
    [[nodiscard]] static double tickY(double tick, double h);
    /// Where its label is centred (4 × pointPx inside either edge).
    [[nodiscard]] static double labelY(double tick, double h, double pointPx = 1);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> m_ticks;
    double m_heightPt;
};

/// The live level feeding a device's in-ear audio: the base-station input
/// its IEM link takes (both of a stereo pair), from the input's own bank.
/// The owner hands the device on each change and asks for the levels as
/// the meters move. GUI thread.
class IEMMeterColumn : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned.
    IEMMeterColumn(StationRead* store, double heightPt, QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);
    /// Reads the meter store again.
    void updateLevels();

    [[nodiscard]] QList<VMeter*> meters() const { return m_meters; }
    [[nodiscard]] QLabel* footer() const { return m_footer; }
    [[nodiscard]] bool stereo() const { return m_stereo; }

private:
    WeakStationRead m_store;
    MobileDevice m_device;
    double m_heightPt;
    bool m_stereo = false;
    QWidget* m_bars = nullptr;
    QList<VMeter*> m_meters;
    QLabel* m_footer = nullptr;
};
