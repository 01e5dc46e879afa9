#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class DeviceDragGhost;
class QVariantAnimation;
class QAbstractScrollArea;
class QDrag;
class QMimeData;
class StationRead;
class StationWrites;

/// The one running drag of device rows in the process: the dragged ids, the
/// drop spot the rows draw, and the rows that flash after a stored move.
/// A drag ends by a drop on a row or section header, when QDrag::exec()
/// returns, or 0.35 s after the mouse button was seen released (a drop the
/// desktop cancelled). While a drag runs a 16 ms clock timer ticks, which
/// also scrolls the list the drag started in when the pointer rests near
/// its top or bottom edge. Views go over to a new spot or a new set of
/// flashed rows with the motion the session names for that change.
/// GUI thread; one shared instance tests reset
/// (SharedInstance<DeviceDragSession>::reset()).
class DeviceDragSession : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kTickMs = 16;
    static constexpr qint64 kReleaseGraceMs = 350;
    static constexpr qint64 kFlashMs = 900;
    static constexpr int kSpotMotionMs = 150;
    static constexpr int kFlashInMs = 150;
    static constexpr int kFlashOutMs = 500;

    /// How views go over to the session's newest state: over durationMs
    /// (0: at once) along curve.
    struct Motion
    {
        int durationMs = 0;
        QEasingCurve curve;
    };

    /// Where the dragged rows would land: right above or right below a device.
    struct Spot
    {
        qint64 id = 0;
        bool after = false;
        friend bool operator==(const Spot&, const Spot&) = default;
    };

    explicit DeviceDragSession(QObject* parent = nullptr);
    ~DeviceDragSession() override;
    static DeviceDragSession& shared();

    [[nodiscard]] const QList<qint64>& draggingIds() const { return m_dragging; }
    [[nodiscard]] bool isDragging() const { return !m_dragging.isEmpty(); }
    [[nodiscard]] std::optional<Spot> spot() const { return m_spot; }
    [[nodiscard]] const QSet<qint64>& flashed() const { return m_flashed; }
    /// The newest spot change's motion: 0.15 s ease-in-out, at once when a
    /// drag begins.
    [[nodiscard]] const Motion& spotMotion() const { return m_spotMotion; }
    /// The newest change of the flashed rows: 0.15 s ease-out when a flash
    /// starts, 0.5 s ease-in when it is cleared.
    [[nodiscard]] const Motion& flashMotion() const { return m_flashMotion; }

    /// Starts a drag of ids and clears the spot at once; scrollArea (not
    /// owned, may be null) is scrolled while the pointer rests near its edges.
    void begin(const QList<qint64>& ids, QAbstractScrollArea* scrollArea);
    void setSpot(std::optional<Spot> spot);
    /// Stops the timer and clears ids and spot; harmless without a drag.
    void end();
    /// Highlights the rows of ids (replacing an earlier set) for 0.9 s after
    /// the newest call; nothing for none.
    void flash(const QList<qint64>& ids);

    /// The step (points, negative towards the top) a list whose visible
    /// area is `area` (global coordinates, y downwards) scrolls by per tick
    /// with the pointer at `pointer`: from 3 at 40 points inside an edge to
    /// 18 at the edge and 30 points beyond it; 0 elsewhere and beside the list.
    /// pointPx: pixels per point (area, pointer and the step in pixels).
    [[nodiscard]] static double autoscrollStep(const QRectF& area, const QPointF& pointer,
                                               double pointPx = 1);
    /// The scroll value after a step, kept inside [minimum, maximum].
    [[nodiscard]] static int scrolledValue(int value, double stepPx, int minimum, int maximum);
    /// One autoscroll step of the drag's list for the pointer (global pixels).
    void autoscroll(const QPoint& pointer);

Q_SIGNALS:
    /// Ids, spot or flashed rows changed.
    void changed();

private:
    void tick();

    QList<qint64> m_dragging;
    std::optional<Spot> m_spot;
    QSet<qint64> m_flashed;
    Motion m_spotMotion;
    Motion m_flashMotion;
    QPointer<QAbstractScrollArea> m_scrollArea;
    ClockTimer* m_timer = nullptr;
    std::optional<qint64> m_releasedAtMs;
    int m_flashToken = 0;
};

/// The drop handling of one row or section header: where a drop lands for a
/// pointer position, the spot shown while hovering, and the drop itself,
/// which goes to DeviceReorder::drop. Made afresh from the target's state.
struct DeviceRowDropDelegate
{
    QPointer<StationWrites> writes;
    qint64 deviceId = 0;
    double contentHeight = 0; ///< the row without its gap, in the unit of y
    double gapAbove = 0;      ///< the open gap above the row, in the unit of y
    bool forceBefore = false;
    QPointer<const QWidget> undoHost; ///< whose window's undo stack records the step

    /// After the target, for y measured from the target's top (its open gap
    /// included): the row's lower half, its gap not counted; the threshold
    /// is 15 before the row was measured; on the threshold counts as before.
    [[nodiscard]] static bool dropAfter(double y, double contentHeight, double gapAbove, bool forceBefore);

    [[nodiscard]] static bool validateDrop(const QMimeData* mime);
    /// Entered and updated: the spot for the pointer, none over a dragged row.
    void update(double y) const;
    void exited() const;
    /// Ends the drag and hands the drop on; false when it carried no device.
    bool performDrop(double y, const QMimeData* mime) const;
};

/// The drag source of one device row: three lines in a 16 × 20 point frame.
/// A drag carries the rows the table names for the row (its selection) or
/// the row alone, and the row's own id as plain text.
class DeviceDragHandle : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned.
    DeviceDragHandle(StationRead* store, qint64 deviceId, QWidget* parent = nullptr);
    ~DeviceDragHandle() override;
    /// The ids a drag from the row carries (may be empty: the row alone).
    void setDragIdsProvider(std::function<QList<qint64>(qint64)> provider);
    /// Starts the session and makes the drag (not executed); the caller owns it.
    [[nodiscard]] QDrag* makeDrag();
    /// The preview of the last drag made.
    [[nodiscard]] DeviceDragGhost* ghost() const { return m_ghost.get(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshTip();

    WeakStationRead m_store;
    qint64 m_deviceId;
    std::function<QList<qint64>(qint64)> m_provider;
    std::optional<QPoint> m_pressAt;
    std::unique_ptr<DeviceDragGhost> m_ghost;
};

/// The drag preview: the handle's lines, the name and "+n" for the further rows.
class DeviceDragGhost : public QWidget
{
    Q_OBJECT
public:
    DeviceDragGhost(const QString& name, int extra, QWidget* parent = nullptr);
    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] int extra() const { return m_extra; }
    /// "+2"; empty when no further row is dragged.
    [[nodiscard]] QString badgeText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    int m_extra;
};

/// Where the dragged rows would land: a bar with a triangle at each end, in
/// the accent colour, 12 points tall. Never takes the mouse.
class DeviceInsertionLine : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceInsertionLine(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    /// 0 to 1, while the line fades in or out with its gap.
    void setOpacity(double opacity);
    [[nodiscard]] double opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_opacity = 1;
};

/// Makes a device row a drop target and draws the drag state on it: the
/// 16-point gap with its insertion line above or below while the spot
/// names the row, 35 % opacity while it is dragged and the accent tint
/// while it flashes. The row keeps 3 points above and below its content;
/// the modifier asks the row to change its insets and its dimming. Gap,
/// line and tint follow the session with its motions, never the row's
/// detail. Tint and line stay above the row's cells, also one that raises
/// itself later.
class DeviceReorderRowModifier : public QObject
{
    Q_OBJECT
public:
    static constexpr double kGap = 16;
    static constexpr double kPad = 3;
    static constexpr double kDraggedOpacity = 0.35;

    struct Hooks
    {
        std::function<void(int top, int bottom)> setInsets; ///< pixels
        std::function<void(bool dragged)> setDragged;
        /// The part of the row (its coordinates) the flash tints, such as
        /// its line without an open detail; the whole row when unset.
        std::function<QRect()> flashArea;
    };
    /// row: the target widget (accepts drops from now on); writes not owned.
    DeviceReorderRowModifier(StationWrites* writes, qint64 deviceId, QWidget* row, Hooks hooks);

    [[nodiscard]] DeviceRowDropDelegate delegate() const;
    /// The lines in the gap above and below the row.
    [[nodiscard]] DeviceInsertionLine* lineAbove() const;
    [[nodiscard]] DeviceInsertionLine* lineBelow() const;
    /// The gap the spot opens above and below the row, in pixels.
    [[nodiscard]] int gapAbove() const { return m_gapAbove; }
    [[nodiscard]] int gapBelow() const { return m_gapBelow; }
    /// The gap shown now above (x) and below (y), in pixels; it differs from
    /// the one the spot opens while the gap moves.
    [[nodiscard]] QPointF shownGap() const { return m_shownGap; }
    [[nodiscard]] bool isFlashed() const;
    /// How strongly the tint is shown now, 0 to 1.
    [[nodiscard]] double flashLevel() const { return m_flashLevel; }
    /// The row's insets and lines at the interface scale now in force (a live change of it).
    void followScale();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Follows the session; atOnce: without its motions.
    void refresh(bool atOnce);
    void showGap(const QPointF& gap);
    void showFlash(double level);
    void placeOverlays();
    /// The lines, hidden and placed, unless they exist.
    void makeLines() const;
    void placeLines() const;
    /// Flash and line above every cell of the row.
    void keepOverlaysOnTop();

    QPointer<StationWrites> m_writes;
    qint64 m_deviceId;
    QWidget* m_row;
    Hooks m_hooks;
    QWidget* m_flash = nullptr;
    mutable DeviceInsertionLine* m_lineAbove = nullptr;
    mutable DeviceInsertionLine* m_lineBelow = nullptr;
    mutable bool m_makingLines = false;
    int m_gapAbove = 0;
    int m_gapBelow = 0;
    QPointF m_shownGap;
    double m_flashLevel = 0;
    QVariantAnimation* m_gapMotion = nullptr;
    QVariantAnimation* m_flashMotion = nullptr;
};

/// Makes a section header a drop target that places the dragged rows before
/// the section's first device; a section without devices takes no drop.
class DeviceSectionStartDropModifier : public QObject
{
    Q_OBJECT
public:
    DeviceSectionStartDropModifier(StationWrites* writes, std::optional<qint64> firstId, QWidget* header);
    [[nodiscard]] std::optional<DeviceRowDropDelegate> delegate() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<StationWrites> m_writes;
    std::optional<qint64> m_firstId;
    QWidget* m_header;
};

namespace DeviceReorder {
/// A finished drop of the rows ids before (or after) the target device: the
/// rows join the target's group (or leave every group), then go next to it.
/// Nothing when the target is dragged along or unknown. A change that did
/// not take is put back with a toast; one that did is one undo step of the
/// undo host's window and the rows flash.
void drop(const QList<qint64>& ids, qint64 target, bool after, StationWrites* writes,
          const QWidget* undoHost);
/// A drop on a section's header: the rows join its group (none: leave every
/// group) and go after the section's last other device (where they are
/// when it has none), as one undo step like drop(). Nothing for a group
/// the station no longer has.
void dropAtGroupEnd(const QList<qint64>& ids, const std::optional<QUuid>& group, StationWrites* writes,
                    const QWidget* undoHost);
/// "Uut järjekorda ei õnnestunud salvestada – eelmine järjekord taastati" / English.
[[nodiscard]] QString dropFailedText();
} // namespace DeviceReorder
