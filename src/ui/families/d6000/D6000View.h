#pragma once

#include "links/sennheiser/d6000/screen/D6000PageModel.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

class AdaptiveHeader;
class D6000Inspector;
class D6KAddReceiversSheet;
class D6KReceiverChip;
class D6KStrip;
class QAbstractButton;
class QCheckBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class RubberBandSelection;
class AppModel;
class StationTabs;
class StripSummaryBar;
struct ShellContext;
class ActivitySpinner;

/// The Digital 6000 page: header (title, access, online count, common
/// settings, strip size, receiver names, receivers, search again,
/// inspector), the access banner, the receivers bar, the strips in the
/// application's group sections with the summary, the inspector pane with
/// its drag handle, and the manager's message; or the empty page while no
/// receiver is in use. The state and decisions are D6000PageModel's; the
/// page shows them, presents the sheets and windows its requests ask for,
/// and counts as one viewer of the manager while shown (start and stop
/// queued, always balanced). Strips show new values in place; the grid is
/// made anew only when the ids, their order or the groups change. GUI thread.
class D6000View : public QWidget
{
    Q_OBJECT
public:
    /// Over the context's open tabs and application model (the scan window's); none offers no scan window.
    D6000View(const ShellContext* context, QWidget* parent = nullptr);
    ~D6000View() override;

    [[nodiscard]] D6000PageModel& model() { return m_model; }
    /// What the application's removal takes of the receivers (the page model's `removable`).
    [[nodiscard]] static D6KRemovableIds removableIds();
    [[nodiscard]] StripSize size() const;
    /// The strip of a channel, nullptr when none is shown.
    [[nodiscard]] D6KStrip* strip(const QString& channelId) const;
    [[nodiscard]] QList<D6KStrip*> strips() const;
    [[nodiscard]] D6KReceiverChip* chip(const QString& receiverId) const;
    [[nodiscard]] AdaptiveHeader* header() const { return m_header; }
    [[nodiscard]] QLabel* bannerText() const { return m_bannerText; }
    [[nodiscard]] QWidget* banner() const { return m_banner; }
    [[nodiscard]] QWidget* emptyPage() const { return m_empty; }
    [[nodiscard]] QPushButton* addReceiversButton() const { return m_addReceivers; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] QPushButton* commonButton() const { return m_common; }
    [[nodiscard]] QToolButton* searchAgainButton() const { return m_searchAgain; }
    [[nodiscard]] QToolButton* inspectorButton() const { return m_inspectorButton; }
    [[nodiscard]] QList<QAbstractButton*> sizeButtons() const { return m_sizeButtons; }
    [[nodiscard]] QCheckBox* receiverNameBox() const { return m_receiverName; }
    [[nodiscard]] StripSummaryBar* summaryBar() const { return m_summary; }
    [[nodiscard]] QWidget* inspectorPane() const { return m_pane; }
    [[nodiscard]] QWidget* messageBar() const { return m_messageBar; }
    /// The section titles shown, in order ("Ungrouped" for the ungrouped header, "" without one).
    [[nodiscard]] QStringList sectionTitles() const;
    /// How often the strip grid was made anew (tests).
    [[nodiscard]] int gridBuilds() const { return m_gridBuilds; }
    /// The inspector width in force (stored or while dragging).
    [[nodiscard]] double inspectorWidth() const;
    /// A drag of the handle by this many points (negative: to the left), then its end.
    void dragInspector(double translation);
    void endInspectorDrag();
    /// The open sheet of a request kind, if any (tests).
    [[nodiscard]] QDialog* openSheet() const { return m_sheetDialog; }
    [[nodiscard]] QDialog* openHistory() const { return m_historyDialog; }
    [[nodiscard]] QDialog* openGroupEditor() const { return m_groupDialog; }
    /// The header row of a group section, null for none.
    [[nodiscard]] QWidget* groupHeader(const QUuid& group) const;
    /// What the page's own strip drags carry beside the channel id as plain text.
    static inline const QString kDragType = QStringLiteral("application/x-corvaneth-d6000-channel");
    [[nodiscard]] D6KAddReceiversSheet* openPicker() const;
    [[nodiscard]] QDialog* openScanWindow() const { return m_scanDialog; }
    /// Shows the strip menu of a channel at a point (tests call it with their own menu).
    void showStripMenu(const QString& channelId, const QPoint& globalPos);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page's parts top to bottom; each keeps its own sizes at the current scale.
    void buildHeader();
    void buildBanner(QVBoxLayout* column);
    void buildEmptyPage();
    void buildMainPage();
    void buildMessageBar(QVBoxLayout* column);
    /// The page's own texts in the language now in force.
    void applyTexts();
    /// What the page shows follows the manager, the groups, the family's access and its settings.
    void watchSources();
    void refreshAll();
    void refreshHeader();
    void refreshBanner();
    void refreshBars();
    void refreshStrips();
    void rebuildGrid(const QList<D6KStripSection>& sections);
    void refreshSelection();
    void refreshMessage();
    void presentRequests();
    void applyInspectorWidth();
    void setStripSizeRaw(int raw);
    D6KStrip* makeStrip(const D6KStripItem& item, const std::optional<QColor>& groupColor, QWidget* parent);
    void configureStrip(D6KStrip* strip);

    StationTabs* m_tabs;
    AppModel* m_app;
    D6000Manager& m_manager;
    D6000PageModel m_model;
    bool m_viewing = false;
    std::optional<QString> m_lastScanning;

    AdaptiveHeader* m_header = nullptr;
    QLabel* m_count = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QPushButton* m_common = nullptr;
    QList<QAbstractButton*> m_sizeButtons;
    QCheckBox* m_receiverName = nullptr;
    QPushButton* m_receivers = nullptr;
    QToolButton* m_searchAgain = nullptr;
    QToolButton* m_inspectorButton = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerSymbol = nullptr;
    QLabel* m_bannerText = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_choose = nullptr;
    QPushButton* m_addReceivers = nullptr;
    QWidget* m_sizes = nullptr;
    QToolButton* m_hideMessage = nullptr;
    QWidget* m_main = nullptr;
    QScrollArea* m_chipScroll = nullptr;
    QWidget* m_chipBox = nullptr;
    QHBoxLayout* m_chipRow = nullptr;
    QHash<QString, D6KReceiverChip*> m_chips;
    QStringList m_chipOrder;
    QSet<QString> m_sharedTitles;
    QScrollArea* m_stripScroll = nullptr;
    QWidget* m_grid = nullptr;
    QVBoxLayout* m_gridColumn = nullptr;
    RubberBandSelection* m_band = nullptr;
    QHash<QString, D6KStrip*> m_strips;
    QStringList m_layoutKey;
    int m_gridBuilds = 0;
    QList<QLabel*> m_sectionTitles;
    StripSummaryBar* m_summary = nullptr;
    QWidget* m_handle = nullptr;
    QWidget* m_pane = nullptr;
    D6000Inspector* m_inspector = nullptr;
    std::optional<double> m_dragWidth;
    std::optional<double> m_dragStart;
    std::optional<double> m_dragOriginX;
    std::optional<QPoint> m_gridPress;
    QWidget* m_messageBar = nullptr;
    QLabel* m_messageText = nullptr;

    QPointer<QDialog> m_sheetDialog;
    QPointer<QDialog> m_historyDialog;
    QPointer<QDialog> m_pickerDialog;
    QPointer<QDialog> m_scanDialog;
    QPointer<QDialog> m_removalDialog;
    QPointer<QDialog> m_groupDialog;
    QMap<QUuid, QWidget*> m_groupHeaders;
};
