#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/kit/StripStyle.h"
#include "ui/families/shure/ShureStripGrid.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class AdaptiveGridLayout;
class ChannelStripFrame;
class PlanningAwareInspector;
class QAbstractButton;
class QDialog;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class RubberBandSelection;

/// The working page of a Shure receiver family: the header (title, access
/// switch, count, Receivers…, strip size, the "…" menu, the inspector
/// switch), the planning slot, the access banner, then the empty state or
/// the grid of every channel's strip (click, Shift/Ctrl-click, rubber band,
/// context menu, drag and drop to reorder, Delete to remove) beside the
/// 330 pt inspector. It keeps only the selection and its sheets; the strip
/// size and the inspector switch persist under the family's keys. Device
/// commands leave only from the strips' menu (identify, mute), through the
/// family's manager. The page counts as one viewer of the family while it
/// is shown. The family's page gives its words and the parts that know its
/// records (strips, inspector, sheets, the manager's calls) and calls
/// build() once made. GUI thread.
class ShureReceiverView : public QWidget
{
    Q_OBJECT
public:
    /// The family's own words and keys.
    struct Spec
    {
        OtherSystemKind kind;
        QString title;
        QString stripSizeKey;
        QString inspectorKey;
        /// The rubber band's area ("axGrid").
        QString gridName;
        QString receiversTip;
        /// The access banner while the family is off or offline.
        QString offlineText;
        QString emptySymbol;
        QString emptyTitle;
        QString emptyHint;
        QString simulatorButton;
    };

    /// What the page reads of one channel.
    struct Channel
    {
        QString id;
        QString deviceId;
        int index = 1;
        std::optional<bool> mute;
    };

    ~ShureReceiverView() override;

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
    [[nodiscard]] ChannelStripFrame* stripFrame(const QString& id) const;
    [[nodiscard]] bool showsEmptyState() const;
    /// The access banner's text; empty while it is hidden.
    [[nodiscard]] QString bannerText() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool inspectorShown() const;
    [[nodiscard]] QList<QAbstractButton*> sizeButtons() const { return m_sizeButtons; }
    [[nodiscard]] QAbstractButton* receiversButton() const { return m_receivers; }
    [[nodiscard]] QToolButton* moreButton() const { return m_more; }
    [[nodiscard]] QAbstractButton* inspectorButton() const { return m_inspectorToggle; }
    [[nodiscard]] QWidget* gridArea() const;
    [[nodiscard]] QDialog* removalSheet() const { return m_removal; }
    [[nodiscard]] RubberBandSelection* rubberBand() const { return m_band; }

protected:
    explicit ShureReceiverView(Spec spec, QWidget* parent = nullptr);
    /// Builds the page from the family's parts; once, at the end of the family page's constructor.
    void build();
    /// Redraws from the manager: the family page calls it on every publication.
    void refresh();

    // ---- the family's part ----------------------------------------------------------------
    /// Every channel in the page's order.
    [[nodiscard]] virtual QList<Channel> channels() const = 0;
    /// The receivers listed, in the manager's order.
    [[nodiscard]] virtual QStringList receiverIds() const = 0;
    /// What the strip menu asks of a receiver: a channel's identify, the
    /// whole receiver's, a channel's mute.
    virtual void identifyChannel(const QString& host, int index) = 0;
    virtual void identifyReceiver(const QString& host) = 0;
    virtual void muteChannel(const QString& host, int index, bool on) = 0;
    virtual void move(const QString& id, const QString& onto) = 0;
    virtual void refreshAll() = 0;
    virtual void addSimulator() = 0;
    [[nodiscard]] virtual ChannelStripFrame* makeStrip(StripSize size, QWidget* parent) = 0;
    /// Shows every channel's record in its strip (stripFrame()), at this size.
    virtual void showStrips(StripSize size) = 0;
    [[nodiscard]] virtual QWidget* makeInspector() = 0;
    virtual void showInspector(const QSet<QString>& ids) = 0;
    [[nodiscard]] virtual QDialog* makeAddSheet() = 0;
    [[nodiscard]] virtual QDialog* makeLogSheet() = 0;

    [[nodiscard]] QDialog* addSheetDialog() const { return m_addSheet; }
    [[nodiscard]] QDialog* logSheetDialog() const { return m_logSheet; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Shows one of the page's sheets over it.
    void presentSheet(QDialog* sheet);
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    QWidget* buildWorkingArea();
    void refreshAccess();
    void showSelection();
    /// Hands the selection and the open sheets to the page made in this one's place (KeptWork).
    void keepWork();
    void askRemoval(const QStringList& deviceIds);
    [[nodiscard]] std::optional<Channel> channel(const QString& id) const;
    [[nodiscard]] bool online() const;

    Spec m_spec;
    QSet<QString> m_selection;
    QStringList m_deviceIdsShown;

    QLabel* m_count = nullptr;
    QAbstractButton* m_receivers = nullptr;
    QList<QAbstractButton*> m_sizeButtons;
    QToolButton* m_more = nullptr;
    QAbstractButton* m_inspectorToggle = nullptr;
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
    std::unique_ptr<ShureStripGrid<ChannelStripFrame>> m_placed;
    /// The channel of each strip, for the input the strips get.
    QHash<const QObject*, QString> m_stripIds;
    QWidget* m_inspectorColumn = nullptr;
    PlanningAwareInspector* m_planningInspector = nullptr;

    QPointer<QDialog> m_addSheet;
    QPointer<QDialog> m_logSheet;
    QPointer<QDialog> m_removal;

    /// The strip a left press began on, where, and whether it became a drag.
    QPointer<ChannelStripFrame> m_pressed;
    QPoint m_pressAt;
    Qt::KeyboardModifiers m_pressModifiers;
    bool m_dragging = false;
    /// A left press on free space of the grid (a click there clears the selection).
    std::optional<QPoint> m_freePress;
};
