#pragma once

#include "foundation/kit/StripStyle.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class AdaptiveGridLayout;
class AXStrip;
class AXStripGrid;
class AxientAddSheet;
class AxientInspector;
class AxientLogSheet;
class AxientManager;
class PlanningAwareInspector;
class QAbstractButton;
class QDialog;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class RubberBandSelection;
class SystemPlanningSlot;

/// The working page of the Axient Digital family: the header (title, access
/// switch, count, Receivers…, strip size, the "…" menu, the inspector
/// switch), the planning slot, the access banner, then the empty state or
/// the grid of every channel's strip (click, Shift/Ctrl-click, rubber band,
/// context menu, drag and drop to reorder, Delete to remove) beside the
/// 330 pt inspector. It keeps only the selection and its sheets; the strip
/// size ("axient.stripSize") and the inspector switch
/// ("axient.inspectorShown") persist. Device commands leave only from the
/// strips' menu (identify, mute), through the manager. The page counts as
/// one viewer of the family while it is shown. GUI thread.
class AxientView final : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kStripSizeKey = QStringLiteral("axient.stripSize");
    static inline const QString kInspectorKey = QStringLiteral("axient.inspectorShown");

    /// manager: not owned; the process-wide one.
    explicit AxientView(AxientManager& manager, QWidget* parent = nullptr);
    ~AxientView() override;

    /// The stored strip size index: 0 compact, 2 large, anything else normal.
    [[nodiscard]] static StripSize stripSize(qint64 raw);
    /// The grid's column width in points: 100, 160, else 128.
    [[nodiscard]] static int columnWidth(qint64 raw);

    [[nodiscard]] const QSet<QString>& selection() const { return m_selection; }
    void setSelection(const QSet<QString>& ids);
    /// A click on a strip: with Shift or Ctrl the id toggles, else it alone is selected.
    void click(const QString& id, Qt::KeyboardModifiers modifiers);
    /// The channels a strip's menu acts on: the selection in grid order when
    /// it holds the strip, else the strip alone.
    [[nodiscard]] QStringList targetIds(const QString& id) const;
    /// The receivers of the channels, each once, in order of first appearance.
    [[nodiscard]] QStringList deviceIds(const QStringList& channelIds) const;
    /// Asks to remove the receivers of the selected channels (the Delete
    /// key); false with an empty selection, a removal pending, the add sheet
    /// open, or nothing to remove.
    bool removeSelected();
    /// The context menu of a strip, its targets fixed now (owned by the caller).
    [[nodiscard]] QMenu* stripMenu(const QString& id, QWidget* parent = nullptr);
    /// Drops the channel `id` onto `onto` (the manager stores the order).
    void drop(const QString& id, const QString& onto);

    void showAddSheet();
    void showLogSheet();
    /// The stored strip size index (1 when none is stored).
    [[nodiscard]] qint64 stripSizeRaw() const;
    void setStripSizeRaw(qint64 raw);
    void setInspectorShown(bool shown);

    // ---- what the page shows --------------------------------------------------------------
    [[nodiscard]] QStringList stripIds() const;
    [[nodiscard]] AXStrip* strip(const QString& id) const;
    [[nodiscard]] bool showsEmptyState() const;
    /// The access banner's text; empty while it is hidden.
    [[nodiscard]] QString bannerText() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool inspectorShown() const;
    [[nodiscard]] AxientInspector* inspector() const { return m_inspector; }
    [[nodiscard]] QList<QAbstractButton*> sizeButtons() const { return m_sizeButtons; }
    [[nodiscard]] QAbstractButton* receiversButton() const { return m_receivers; }
    [[nodiscard]] QToolButton* moreButton() const { return m_more; }
    [[nodiscard]] QAbstractButton* inspectorButton() const { return m_inspectorToggle; }
    [[nodiscard]] QWidget* gridArea() const;
    [[nodiscard]] AxientAddSheet* addSheet() const { return m_addSheet; }
    [[nodiscard]] AxientLogSheet* logSheet() const { return m_logSheet; }
    [[nodiscard]] QDialog* removalSheet() const { return m_removal; }
    [[nodiscard]] RubberBandSelection* rubberBand() const { return m_band; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    QWidget* buildWorkingArea();
    void refresh();
    void refreshAccess();
    void showSelection();
    void askRemoval(const QStringList& deviceIds);

    AxientManager& m_ax;
    QSet<QString> m_selection;
    QStringList m_deviceIdsShown;

    QLabel* m_count = nullptr;
    QAbstractButton* m_receivers = nullptr;
    QList<QAbstractButton*> m_sizeButtons;
    QToolButton* m_more = nullptr;
    QAbstractButton* m_inspectorToggle = nullptr;
    SystemPlanningSlot* m_planning = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerSymbol = nullptr;
    QLabel* m_bannerText = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_working = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_gridBox = nullptr;
    AdaptiveGridLayout* m_grid = nullptr;
    RubberBandSelection* m_band = nullptr;
    std::unique_ptr<AXStripGrid> m_placed;
    QWidget* m_inspectorColumn = nullptr;
    PlanningAwareInspector* m_planningInspector = nullptr;
    AxientInspector* m_inspector = nullptr;

    QPointer<AxientAddSheet> m_addSheet;
    QPointer<AxientLogSheet> m_logSheet;
    QPointer<QDialog> m_removal;

    /// The strip a left press began on, where, and whether it became a drag.
    QPointer<AXStrip> m_pressed;
    QPoint m_pressAt;
    Qt::KeyboardModifiers m_pressModifiers;
    bool m_dragging = false;
    /// A left press on free space of the grid (a click there clears the selection).
    std::optional<QPoint> m_freePress;
};

/// The Axient page as the shell shows it: the view on the page background.
class AxientScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit AxientScreen(QWidget* parent = nullptr);
    [[nodiscard]] AxientView* view() const { return m_view; }

private:
    AxientView* m_view = nullptr;
};
