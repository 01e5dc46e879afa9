#pragma once

#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPainter;
class StationRead;
class StationWrites;

/// The coloured dot of a device's MIC or IEM audio link mode: filled in the
/// mode's colour (split for stereo), hollow without a link, ringed dashed in
/// a planned mode's colour. Its tip describes the mode; a click opens the
/// modes on offer, and one click applies a mode to the live link or stores
/// it as the plan (LinkModeActions). GUI thread.
class LinkModeDot : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned.
    LinkModeDot(StationWrites* writes, bool iem, QWidget* parent = nullptr);
    ~LinkModeDot() override;

    void setDevice(const MobileDevice& device);
    [[nodiscard]] std::optional<LinkMode> liveMode() const { return m_live; }
    [[nodiscard]] std::optional<LinkMode> plannedMode() const { return m_planned; }
    /// Opens the list (a click does it).
    void open();
    [[nodiscard]] QFrame* popover() const { return m_popover.data(); }
    /// A click on the row of modeId: applied when usable, and the list closes.
    void pick(qint64 modeId);
    /// "Clear plan".
    void clearPlan();

    /// Draws the dot of mode (or the hollow one with planned's ring) in a
    /// square of size pixels centred at centre.
    static void paintShape(QPainter& painter, QPointF centre, double size,
                           const std::optional<LinkMode>& mode, const std::optional<LinkMode>& planned,
                           const QColor& secondary);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    bool m_iem;
    MobileDevice m_device;
    std::optional<LinkMode> m_live;
    std::optional<LinkMode> m_planned;
    QPointer<QFrame> m_popover;
};
