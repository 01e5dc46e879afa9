#pragma once

#include "zadezavu/records/MobileDevice.h"

#include <QPointer>
#include <QWidget>

class DeviceAntennaInfo;
class LiveParamGrid;
class LQIBars;
class QLabel;
class ZadezavuStore;

/// The detail under an expanded device row: the radio summary on the left
/// (main antenna and interference, RSSI, MIC link quality) and the MIC
/// settings, with the IEM settings of an SEK, as live editors on the right;
/// every change is written at once through the store. GUI thread.
class ExpandedDeviceDetail : public QWidget
{
    Q_OBJECT
public:
    /// The settings the editors show, in order (keys the record lacks get no row).
    static const QStringList& micKeys();
    static const QStringList& iemKeys();

    /// store: not owned.
    explicit ExpandedDeviceDetail(ZadezavuStore* store, QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);

    [[nodiscard]] LiveParamGrid* micGrid() const { return m_mic; }
    /// Nothing shown for a device other than an SEK.
    [[nodiscard]] LiveParamGrid* iemGrid() const { return m_iem; }
    [[nodiscard]] QLabel* rssiLabel() const { return m_rssi; }

private:
    QPointer<ZadezavuStore> m_store;
    DeviceAntennaInfo* m_antenna = nullptr;
    QLabel* m_rssi = nullptr;
    LQIBars* m_lqi = nullptr;
    QLabel* m_iemTitle = nullptr;
    LiveParamGrid* m_mic = nullptr;
    LiveParamGrid* m_iem = nullptr;
};
