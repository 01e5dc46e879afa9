#pragma once

#include "records/zadezavu/MobileDevice.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class DeviceTableHeader;
class DeviceTableRow;
class HoverTracker;
class QBoxLayout;
class QMenu;
class QScrollArea;
class QSpacerItem;
class StationManager;
class StationWrites;

/// The rows of the device table, one per device, kept by id across a page's
/// rebuilds; the Mobile Devices page and the overview place them alike.
/// begin() takes every row out of the order; place() puts a device's row
/// (kept, refreshed when its device changed, or made and wired by the page)
/// into the list; finish() drops the rows of devices no longer shown and
/// gives the rows and the column header one MIC settings width (the
/// column's, or what the widest row needs). A new interface scale resizes
/// the rows and gaps where they stand. In a scroll area (buildInView), a new row further down
/// than the view reaches is placed as a gap of a row's height and made
/// when it comes into view or is asked for; a row costs far more to make
/// than to keep. GUI thread; a child of the page.
class DeviceTableRows : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        /// A new row: the page connects its signals.
        std::function<void(DeviceTableRow*)> made;
        /// The row's context menu (not shown; none: no menu); it pops up where asked.
        std::function<QMenu*(qint64 id)> contextMenu;
        /// Right before a placed row is shown: what the page keeps of it (open, selected).
        std::function<void(DeviceTableRow*)> dress;
    };

    DeviceTableRows(QWidget* page, StationWrites* writes, StationManager* manager, HoverTracker* hover,
                    Hooks hooks);

    /// The row made for a device; none while it is still a gap.
    [[nodiscard]] DeviceTableRow* row(qint64 id) const { return m_rows.value(id); }
    /// The row of a device placed, made now if it was a gap.
    DeviceTableRow* ensureRow(qint64 id);
    /// The rows made (gaps left out).
    [[nodiscard]] const QHash<qint64, DeviceTableRow*>& rows() const { return m_rows; }
    /// Row ids top to bottom as placed.
    [[nodiscard]] const QList<qint64>& order() const { return m_order; }

    void begin();
    /// Places the device's row at the end of `list`, its stripe the section's
    /// colour; a kept row takes the device when it changed (always with
    /// refreshKept). Rows are children of `parent`.
    /// With `now`, or outside a scroll area, a new row is made at once;
    /// otherwise it may be a gap (nothing returned) until it comes into view.
    DeviceTableRow* place(const MobileDevice& device, QWidget* parent, QBoxLayout* list, const QColor& stripe,
                          bool refreshKept = false, bool now = true);
    /// A device record changed in place: its row or its gap takes it.
    void takeDevice(const MobileDevice& device);
    void finish(DeviceTableHeader* header);
    /// Every row goes (no device left).
    void clear();
    /// Shares the MIC settings width again (a device's record changed in place).
    void shareMicSettingsWidth(DeviceTableHeader* header);
    void updateLevels();
    /// From now on, a new interface scale resizes the rows and gaps in place.
    void followScale();
    /// From now on, new rows out of the scroll area's reach wait as gaps.
    void buildInView(QScrollArea* scroll);
    /// Makes the gaps' rows the view reaches now (the view moved or was resized).
    void fillView();
    /// The places still gaps.
    [[nodiscard]] int gapCount() const { return int(m_gaps.size()); }

private:
    struct Gap
    {
        MobileDevice device;
        QColor stripe;
        QPointer<QWidget> parent;
        QPointer<QBoxLayout> list;
        QSpacerItem* spacer = nullptr; ///< owned by the list
    };
    void drop(const QHash<qint64, DeviceTableRow*>& rows);
    void rescale();
    DeviceTableRow* make(const MobileDevice& device, QWidget* parent);
    DeviceTableRow* fill(qint64 id);
    /// How far down the view reaches in the list's coordinates.
    [[nodiscard]] int reach() const;
    [[nodiscard]] int rowHeight() const;

    QWidget* m_page;
    QPointer<StationWrites> m_writes;
    QPointer<StationManager> m_manager;
    HoverTracker* m_hover;
    Hooks m_hooks;
    QHash<qint64, DeviceTableRow*> m_rows;
    QHash<qint64, DeviceTableRow*> m_kept;
    QList<qint64> m_order;
    double m_builtScale = 1;
    QPointer<QScrollArea> m_scroll;
    QPointer<DeviceTableHeader> m_header;
    QHash<qint64, Gap> m_gaps;
    int m_placedHeight = 0; ///< how far down the rows placed since begin() reach
    int m_reach = 0;        ///< the reach at begin()
    mutable int m_rowHeight = 0;
    bool m_filling = false;
    bool m_placing = false; ///< between begin() and finish()
};
