#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"

#include <QStringList>
#include <QWidget>

class AdaptiveGridLayout;
class AppModel;
class D6KBattery;
class D6KLevelMeter;
class D6KRFRow;
class D6KSyncBadge;
class D6KWarnings;
class ElidedLabel;
class QLabel;
class QPushButton;

/// One EM 6000 channel on a dashboard, read-only: the online dot, name and
/// MUTE badge, the receiver, frequency, battery, RF (from size 1), level,
/// warnings and sync badge, on the family's card; half transparent while
/// its receiver is offline, an orange border with warnings. GUI thread.
class D6KChannelTile : public QWidget
{
    Q_OBJECT
public:
    D6KChannelTile(int size, QWidget* parent = nullptr);
    void set(const D6KChannel& channel, const QString& receiverName, bool online);
    [[nodiscard]] const D6KChannel& channel() const { return m_channel; }
    [[nodiscard]] bool isOnline() const { return m_online; }
    [[nodiscard]] QLabel* nameLabel() const;
    [[nodiscard]] QLabel* muteBadge() const { return m_mute; }
    [[nodiscard]] QLabel* frequencyLabel() const { return m_frequency; }
    [[nodiscard]] QWidget* rfRow() const;
    /// The online dot's colour as drawn.
    [[nodiscard]] QColor dotColor() const;
    /// The border's colour as drawn.
    [[nodiscard]] QColor borderColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
    D6KChannel m_channel;
    bool m_online = false;
    QWidget* m_dot = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_mute = nullptr;
    ElidedLabel* m_receiver = nullptr;
    QLabel* m_frequency = nullptr;
    D6KBattery* m_battery = nullptr;
    D6KRFRow* m_rf = nullptr;
    D6KLevelMeter* m_level = nullptr;
    D6KWarnings* m_warnings = nullptr;
    D6KSyncBadge* m_sync = nullptr;
};

/// The Digital 6000 part of the dashboards: "Digital 6000" with the
/// receivers online and the button that opens the family's page, over one
/// tile per channel in the receivers' order. Nothing is shown while the
/// family is switched off or knows no receiver. A double click on a tile
/// opens the page too; its menu also asks to remove the receiver. Counts as
/// a viewer of the family while shown; tiles follow the manager in place,
/// made anew only when the channels change. GUI thread.
class D6000TilesSection : public QWidget
{
    Q_OBJECT
public:
    /// size: the dashboard's tile size step (0 smallest); app (may be null,
    /// not owned): where opening the family's page navigates.
    D6000TilesSection(double tileWidth, int size, AppModel* app = nullptr, QWidget* parent = nullptr);

    /// The tile width of a dashboard's size step, in points.
    [[nodiscard]] static double tileWidth(int size);
    /// Opens the family's page through the application, when there is one.
    void openPage();

    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] QPushButton* openButton() const { return m_open; }
    [[nodiscard]] QList<D6KChannelTile*> tiles() const { return m_tiles; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void showMenu(D6KChannelTile* tile, const QPoint& globalPos);

    AppModel* m_app;
    double m_tileWidth;
    int m_size;
    QWidget* m_header = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_open = nullptr;
    QWidget* m_gridHost = nullptr;
    AdaptiveGridLayout* m_grid = nullptr;
    QStringList m_ids;
    QList<D6KChannelTile*> m_tiles;
};
