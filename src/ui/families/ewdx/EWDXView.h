#pragma once

#include "foundation/families/SystemAccess.h"
#include "foundation/kit/StripStyle.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

class AdaptiveGridLayout;
class EWDXAddSheet;
class EWDXDiscovery;
class EWDXInspector;
class EWDXManager;
class EWDXReceiverBars;
class EWDXStrip;
class PlanningAwareInspector;
class QDialog;
class QAbstractButton;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class RubberBandSelection;
class ShellSymbol;
struct EWDXFound;

/// The EW-DX family's page: header (title, access picker, receivers online,
/// strip size, Refresh, Add, the log and the inspector switch), the planning
/// slot, the banner for view only and offline, the receiver bars, then the
/// strip grid with the inspector beside it, or the empty state while no
/// receiver is added. The page owns no model: it decides what is shown and
/// selected and which manager operation a gesture starts. Click, Shift/Ctrl
/// click and the rubber band select; a strip's menu identifies or removes;
/// a strip dragged onto another moves there; Delete removes the selected
/// channels' receivers after the confirmation. While shown it counts as a
/// viewer of the family and runs the search, always balanced; meter updates
/// reach the strips once per turn. Strip size and the inspector's switch
/// are kept in "ewdx.stripSize" and "ewdx.inspectorShown". GUI thread.
class EWDXView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kStripSizeKey = QStringLiteral("ewdx.stripSize");
    static inline const QString kInspectorKey = QStringLiteral("ewdx.inspectorShown");

    explicit EWDXView(QWidget* parent = nullptr);
    ~EWDXView() override;

    /// View only during the connection self-check, offline while the family is off, else its mode.
    [[nodiscard]] static SystemAccess effectiveAccess();

    [[nodiscard]] const QSet<QString>& selection() const { return m_selection; }
    void setSelection(const QSet<QString>& selection);
    /// A click on a strip, with Shift or Ctrl held or not.
    void click(const QString& id, bool toggle);
    /// Texts dropped on a strip: the first one's channel moves there.
    void dropOn(const QStringList& texts, const QString& id);
    /// The strip menu's entries for a channel: texts and actions ("" a divider).
    [[nodiscard]] QList<std::pair<QString, std::function<void()>>> stripMenu(const QString& id);
    /// The Delete key: false (the key passes on) with nothing selected, a
    /// removal pending or the add or password sheet open.
    bool removeSelected();

    // ---- sheets (kept no longer than they are shown) ----
    void showAdd(const std::optional<EWDXFound>& found);
    void showPassword(const QString& host);
    void showLog();
    void showRemoval(const QStringList& hosts);

    [[nodiscard]] StripSize stripSize() const;
    void setStripSize(StripSize size);
    [[nodiscard]] bool inspectorShown() const;
    void setInspectorShown(bool shown);

    [[nodiscard]] QList<EWDXStrip*> strips() const { return m_strips; }
    [[nodiscard]] EWDXInspector* inspector() const { return m_inspector; }
    [[nodiscard]] PlanningAwareInspector* planningInspector() const { return m_planning; }
    [[nodiscard]] EWDXReceiverBars* bars() const { return m_bars; }
    [[nodiscard]] QLabel* bannerLabel() const { return m_bannerText; }
    [[nodiscard]] QWidget* banner() const { return m_banner; }
    [[nodiscard]] QPushButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    /// The empty state while no receiver is added; nullptr-free, hidden otherwise.
    [[nodiscard]] QWidget* emptyState() const { return m_empty; }
    [[nodiscard]] QLabel* searchLine() const { return m_searchLine; }
    [[nodiscard]] QWidget* grid() const { return m_grid; }
    [[nodiscard]] QList<QAbstractButton*> sizeSegments() const { return m_sizes; }
    [[nodiscard]] QWidget* openSheet() const;
    [[nodiscard]] bool viewing() const { return m_viewing; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    void refreshSoon();
    void refreshStrips();
    void rebuildStrips();
    void refreshAccess();
    void refreshDevices();
    void applySelection();
    void refresh();
    void startViewing();
    void stopViewing();
    /// Hands the selection and the open sheets to the page made in this one's place (KeptWork).
    void keepWork();
    [[nodiscard]] QStringList orderedIds() const;

    EWDXManager& m_ew;
    EWDXDiscovery& m_discovery;
    QSet<QString> m_selection;
    SystemAccess m_access;
    bool m_viewing = false;
    bool m_queued = false;
    QStringList m_hosts;

    QLabel* m_count = nullptr;
    QList<QAbstractButton*> m_sizes;
    QPushButton* m_refresh = nullptr;
    QAbstractButton* m_inspectorToggle = nullptr;
    QWidget* m_banner = nullptr;
    ShellSymbol* m_bannerSymbol = nullptr;
    QLabel* m_bannerText = nullptr;
    EWDXReceiverBars* m_bars = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_searchLine = nullptr;
    QWidget* m_content = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_grid = nullptr;
    AdaptiveGridLayout* m_gridLayout = nullptr;
    RubberBandSelection* m_band = nullptr;
    QWidget* m_inspectorPane = nullptr;
    EWDXInspector* m_inspector = nullptr;
    PlanningAwareInspector* m_planning = nullptr;
    QList<EWDXStrip*> m_strips;
    QStringList m_stripIds;

    /// Where a press on a strip began, for the drag that may follow.
    std::optional<QPoint> m_pressAt;
    QPointer<EWDXAddSheet> m_addSheet;
    /// The found receiver m_addSheet was opened for, if any.
    std::optional<EWDXFound> m_addFound;
    QPointer<EWDXAddSheet> m_passwordSheet;
    QString m_passwordHost;
    QPointer<QWidget> m_logSheet;
    QPointer<QDialog> m_removal;
};

/// The page as the shell shows it: the view on the soft page background.
namespace EWDXScreen {
[[nodiscard]] QWidget* make(QWidget* parent = nullptr);
} // namespace EWDXScreen
