#pragma once

#include "links/shure/psm1000/PSMChannel.h"

#include <QColor>
#include <QHash>
#include <QWidget>
#include <optional>

class AdaptiveGridLayout;
class AppModel;
class ElidedLabel;
class QLabel;
class PSMStrip;

/// A thin upright level bar with its side under it ("L", "R"). Painted;
/// redrawn only when its reading changes.
class PSMVMeter : public QWidget
{
    Q_OBJECT
public:
    PSMVMeter(const QString& label, QWidget* parent = nullptr);

    void setReading(std::optional<double> value, bool clip);
    [[nodiscard]] static double fraction(std::optional<double> value, double lower, double upper);
    /// Red on a clip; yellow above 80 % of the range; green otherwise (no reading included).
    [[nodiscard]] static QColor fillColor(std::optional<double> value, double lower, double upper, bool clip);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    std::optional<double> m_value;
    bool m_clip = false;
};

/// One PSM 1000 channel on a dashboard: name with the live dot and the RF
/// mute badge, transmitter and channel, frequency and TV channel, the RF
/// line (sizes 1 and 2), warnings, and the L/R meters; dimmed while its
/// transmitter is not live. Updated in place. GUI thread.
class PSMChannelTile : public QWidget
{
    Q_OBJECT
public:
    PSMChannelTile(qint64 size, QWidget* parent = nullptr);

    void update(const PSMChannel& channel, const QString& deviceName, bool online,
                const std::optional<QColor>& groupColor);
    [[nodiscard]] bool isOnline() const { return m_online; }
    [[nodiscard]] QList<PSMVMeter*> meters() const { return {m_left, m_right}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_size;
    bool m_online = false;
    bool m_warned = false;
    std::optional<QColor> m_groupColor;
    QLabel* m_dot = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_mute = nullptr;
    ElidedLabel* m_device = nullptr;
    QLabel* m_frequency = nullptr;
    QLabel* m_tv = nullptr;
    QLabel* m_rf = nullptr;
    QLabel* m_warnings = nullptr;
    QWidget* m_meterPair = nullptr;
    PSMVMeter* m_left = nullptr;
    PSMVMeter* m_right = nullptr;
};

/// The PSM 1000 channels on the dashboards, as tiles (the Device View) or
/// as read-only strips (the all-devices page), in the manager's order; a
/// double click opens the PSM 1000 page and the menu opens it or removes a
/// whole transmitter. Counts one viewer of the family while shown; shows
/// nothing while the family is off or no transmitter is saved. GUI thread.
class PSM1000TilesSection : public QWidget
{
    Q_OBJECT
public:
    /// tileWidth: points of a tile; size: the tile size 0…2; app (may be
    /// null, not owned): where opening the PSM 1000 page navigates.
    PSM1000TilesSection(int tileWidth, qint64 size, bool strips, AppModel* app = nullptr,
                        QWidget* parent = nullptr);

    [[nodiscard]] QStringList channelIds() const { return m_ids; }
    [[nodiscard]] PSMChannelTile* tile(const QString& channelId) const;
    [[nodiscard]] PSMStrip* strip(const QString& channelId) const;
    [[nodiscard]] QLabel* onlineLabel() const { return m_online; }
    /// The context menu of a channel's tile or strip (the caller owns it).
    [[nodiscard]] class QMenu* channelMenu(const QString& channelId, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void rebuild(const QList<PSMChannel>& channels);
    void openPage();

    AppModel* m_app;
    int m_tileWidth;
    qint64 m_size;
    bool m_strips;
    QWidget* m_body = nullptr;
    QLabel* m_online = nullptr;
    AdaptiveGridLayout* m_grid = nullptr;
    QStringList m_ids;
    QHash<QString, QWidget*> m_cells;
};
