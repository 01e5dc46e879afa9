#pragma once

#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "zadezavu/store/StationFacts.h"

#include <QWidget>

class QLabel;

/// Which antenna of the base station receives a mobile device best, what
/// that antenna is doing, and how much interference the device sees: two
/// lines, plus the interference description when there is some. The page
/// passes the station's antennas and the store's interference summary on
/// every update. GUI thread.
class DeviceAntennaInfo : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceAntennaInfo(QWidget* parent = nullptr);
    void setData(const MobileDevice& device, const QList<Antenna>& antennas,
                 const std::optional<InterferenceSummary>& interference);
    /// The station's antennas and its interference figures for the device.
    /// A template over the store's two readings, so the kit needs no store.
    template<class Store> void setData(const MobileDevice& device, const Store& store)
    {
        setData(device, store.antennas(), StationFacts::interferenceInfo(store, device));
    }

    [[nodiscard]] QLabel* antennaLabel() const { return m_antenna; }
    [[nodiscard]] QLabel* stateLabel() const { return m_state; }
    [[nodiscard]] QLabel* levelLabel() const { return m_level; }
    [[nodiscard]] QLabel* detailLabel() const { return m_detail; }
    [[nodiscard]] QWidget* antennaLine() const { return m_antennaLine; }
    [[nodiscard]] QWidget* interferenceLine() const { return m_interferenceLine; }

private:
    QWidget* m_antennaLine = nullptr;
    QWidget* m_interferenceLine = nullptr;
    QLabel* m_antennaIcon = nullptr;
    QLabel* m_antenna = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_levelIcon = nullptr;
    QLabel* m_level = nullptr;
    QLabel* m_detail = nullptr;
};
