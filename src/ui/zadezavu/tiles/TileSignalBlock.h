#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/shell/tiles/TileTexts.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class AppSettings;
class LQIBars;
class QLabel;
class TileSymbol;
class StationRead;

/// Signal strength as four rising bars: lit by the RSSI's class and
/// coloured by it, the rest faint grey. GUI thread.
class RSSIBarsIcon : public QWidget
{
    Q_OBJECT
public:
    explicit RSSIBarsIcon(double heightPt, QWidget* parent = nullptr);
    void setRssi(std::optional<qint64> rssi);
    void setHeightPt(double heightPt);
    [[nodiscard]] TileTexts::RSSIBars bars() const { return TileTexts::rssiBars(m_rssi); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<qint64> m_rssi;
    double m_heightPt;
};

/// The lowest part of a device tile: RSSI bars and figure, the dominant
/// antenna and the interference level on the first line, the MIC and IEM
/// link quality on the second, each switched by its tile setting. An
/// offline device shows the "none" form of every value, whatever its record
/// still holds. Updated in place by the tile. GUI thread.
class TileSignalBlock : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned; settings must outlive the block.
    TileSignalBlock(StationRead* store, const AppSettings& settings, QWidget* parent = nullptr);
    void update(const MobileDevice& device, qint64 size);
    using QWidget::update;

    /// Whether any of the six switches is on (the tile shows the block then).
    [[nodiscard]] static bool anyOn(const AppSettings& settings);

    // What tests read.
    [[nodiscard]] RSSIBarsIcon* rssiBars() const { return m_bars; }
    [[nodiscard]] QLabel* rssiLabel() const { return m_dbm; }
    [[nodiscard]] QLabel* dominantLabel() const { return m_dominant; }
    [[nodiscard]] TileSymbol* interferenceSymbol() const { return m_wave; }
    [[nodiscard]] QLabel* interferenceLabel() const { return m_level; }
    [[nodiscard]] QLabel* micLqiLabel() const { return m_micValue; }
    [[nodiscard]] QLabel* iemLqiLabel() const { return m_iemValue; }
    [[nodiscard]] QLabel* skmNote() const { return m_skmNote; }
    [[nodiscard]] QWidget* iemLqiGroup() const { return m_iemGroup; }

private:
    WeakStationRead m_store;
    const AppSettings& m_s;
    QWidget* m_row1 = nullptr;
    QWidget* m_row2 = nullptr;
    QWidget* m_rssiGroup = nullptr;
    RSSIBarsIcon* m_bars = nullptr;
    QLabel* m_dbm = nullptr;
    QLabel* m_dominant = nullptr;
    QWidget* m_interference = nullptr;
    TileSymbol* m_wave = nullptr;
    QLabel* m_level = nullptr;
    QWidget* m_micGroup = nullptr;
    QLabel* m_micLabel = nullptr;
    LQIBars* m_micBars = nullptr;
    QLabel* m_micValue = nullptr;
    QWidget* m_iemGroup = nullptr;
    QLabel* m_iemLabel = nullptr;
    LQIBars* m_iemBars = nullptr;
    QLabel* m_iemValue = nullptr;
    QLabel* m_skmNote = nullptr;
};
