#pragma once

#include "foundation/kit/StripStyle.h"
#include "links/shure/psm1000/screen/PSMRequests.h"
#include "links/shure/psm1000/screen/PSMSelection.h"
#include "session/OtherDeviceRemoval.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AdaptiveHeader;
class PSMDevicePanel;
class PSMStripGrid;
class QAbstractButton;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class StripSummaryBar;

/// The PSM 1000 page: header (title, access picker, online count, the
/// page's controls), access banner, the first-use panel while no
/// transmitter is added, the devices bar, the strip grid with its summary,
/// the inspector pane with its drag handle, and the manager's message bar.
/// It holds the page's view state: the selection and its anchor, the strip
/// being renamed and one slot each for a sheet, a confirmation and a
/// removal, which it presents (one window-modal sheet per request). It
/// counts itself as a viewer of the family while shown and otherwise only
/// reads PSM1000Manager and writes through it. GUI thread.
class PSM1000Screen : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kStripSizeKey = QStringLiteral("psm1000.stripSize");
    static inline const QString kShowRawKey = QStringLiteral("psm1000.showRawMeter");
    static inline const QString kInspectorShownKey = QStringLiteral("psm1000.inspectorShown");
    static inline const QString kInspectorWidthKey = QStringLiteral("psm1000.inspectorWidth");

    explicit PSM1000Screen(QWidget* parent = nullptr);
    ~PSM1000Screen() override;

    // ---- view state ----
    [[nodiscard]] const PSMSelection& selection() const { return m_selection; }
    void setSelection(const QSet<QString>& ids);
    /// A click on a strip with the modifiers held.
    void click(const QString& channelId, Qt::KeyboardModifiers modifiers);
    /// What an action started from the strip applies to.
    [[nodiscard]] QStringList targetIds(const QString& channelId) const;
    [[nodiscard]] const std::optional<QString>& renamingId() const { return m_renamingId; }
    /// Opens the strip's name editor when it can be written.
    void startRenaming(const QString& channelId);
    /// Why the channel cannot be written now; none when it can.
    [[nodiscard]] std::optional<QString> blockReason(const QString& channelId) const;
    /// The strip's context menu (the caller owns it): write entries disabled
    /// unless `canWrite`; its actions run on the next turn.
    [[nodiscard]] QMenu* stripMenu(const PSMChannel& channel, bool canWrite, QWidget* parent);
    /// The group editor for a new group of these channels, named "Group <n + 1>".
    void newGroup(const QStringList& ids);
    /// The channel's meter samples to the clipboard, and a toast either way.
    void copySamples(const PSMChannel& channel);
    /// Tab (1) or Shift-Tab (-1) in a name editor: the next writable channel's editor, or none.
    void renameStep(const QString& from, int by);
    [[nodiscard]] const std::optional<PSMSheetRequest>& sheet() const { return m_sheet; }
    [[nodiscard]] const std::optional<PSMConfirm>& confirmation() const { return m_confirm; }
    [[nodiscard]] const std::optional<OtherDeviceRemoval>& removal() const { return m_removal; }
    [[nodiscard]] QStringList summary() const;
    [[nodiscard]] bool inspectorShown() const;

    // ---- requests ----
    void openAddDevices();
    void openCalibration(const QString& channelId);
    void openFrequency(const QString& channelId);
    void requestSheet(const PSMSheetRequest& request);
    void requestConfirm(const PSMConfirm& confirm);
    void requestRemoval(const QStringList& hosts);
    void requestGroupEditor(const PSMGroupEditRequest& request);
    /// Delete: a removal of the selected channels' transmitters; false when
    /// it raised none (nothing selected, an editor, sheet, question or
    /// removal pending, or no known transmitter).
    bool removeSelected();
    /// The popover's remove: closes it, then raises the removal next turn.
    void removeFromPanel(const QStringList& hosts);
    /// The popover of the header's "Transmitters…" button.
    void showDevices(bool shown);
    void toggleInspector();

    // ---- parts (tests, gallery) ----
    [[nodiscard]] PSMStripGrid* grid() const { return m_grid; }
    [[nodiscard]] StripSummaryBar* summaryBar() const { return m_summary; }
    [[nodiscard]] QLabel* onlineLabel() const { return m_online; }
    [[nodiscard]] QWidget* firstUse() const { return m_firstUse; }
    [[nodiscard]] QWidget* mainArea() const { return m_main; }
    [[nodiscard]] QWidget* banner() const { return m_banner; }
    [[nodiscard]] QLabel* bannerText() const { return m_bannerText; }
    [[nodiscard]] QWidget* inspectorPane() const { return m_inspector; }
    /// The inspector for the current selection; null while the pane is hidden.
    [[nodiscard]] QWidget* inspector() const { return m_inspectorContent; }
    [[nodiscard]] QWidget* messageBar() const { return m_messageBar; }
    [[nodiscard]] QPushButton* commonButton() const { return m_common; }
    [[nodiscard]] QToolButton* logButton() const { return m_log; }
    [[nodiscard]] QToolButton* inspectorButton() const { return m_inspectorToggle; }
    [[nodiscard]] QToolButton* addButton() const { return m_add; }
    [[nodiscard]] QToolButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] QFrame* devicesPopover() const { return m_popover; }
    [[nodiscard]] QList<QAbstractButton*> sizeSegments() const { return m_sizeSegments; }
    [[nodiscard]] QWidget* devicesBar() const { return m_devicesBar; }
    /// The inspector pane's width now (points).
    [[nodiscard]] double inspectorWidth() const;
    /// A drag of the handle by this many points (left: negative); `done` ends it.
    void dragInspector(double translation, bool done);

private:
    /// Sets the inspector pane to its width at the page's scale.
    void applyInspectorWidth();
    // The page's parts top to bottom.
    QWidget* buildHeader();
    QWidget* buildBanner();
    /// No transmitter added yet.
    QWidget* buildFirstUse();
    /// The devices bar, the strips and the inspector.
    QWidget* buildMain();
    /// The strips, with what a click, a drag or a key on them does.
    [[nodiscard]] PSMStripGrid* buildGrid();
    QWidget* buildMessageBar();
    /// The page follows the manager, the family's access and its settings, and takes its keys.
    void watchSources();
    QWidget* buildInspectorArea(QWidget* parent);
    void refresh();
    void refreshHeader();
    void refreshBanner();
    void refreshDevicesBar();
    void refreshMessage();
    void refreshInspector();
    void refreshGrid();
    void presentSheet();
    /// Hands the selection and the open sheet to the page made in this one's place (KeptWork).
    void keepWork();
    void presentConfirm();
    void presentRemoval();
    [[nodiscard]] StripSize stripSize() const;
    [[nodiscard]] QStringList order() const;
    [[nodiscard]] bool networkAvailable() const;

    PSMSelection m_selection;
    std::optional<QString> m_renamingId;
    std::optional<PSMSheetRequest> m_sheet;
    /// The sheet m_sheet shows.
    QPointer<QDialog> m_sheetDialog;
    std::optional<PSMGroupEditRequest> m_groupEditor;
    std::optional<PSMConfirm> m_confirm;
    std::optional<OtherDeviceRemoval> m_removal;
    std::optional<double> m_dragWidth;
    std::optional<double> m_dragStart;
    QStringList m_knownHosts;
    QSet<QString> m_inspectorSelection;
    bool m_inspectorBuilt = false;

    QWidget* m_titlePart = nullptr;
    QLabel* m_online = nullptr;
    QWidget* m_spinner = nullptr;
    QPushButton* m_common = nullptr;
    QList<QAbstractButton*> m_sizeSegments;
    QToolButton* m_devicesButton = nullptr;
    QToolButton* m_add = nullptr;
    QToolButton* m_log = nullptr;
    QToolButton* m_refresh = nullptr;
    QToolButton* m_inspectorToggle = nullptr;
    QFrame* m_popover = nullptr;
    QWidget* m_banner = nullptr;
    QToolButton* m_bannerSymbol = nullptr;
    QLabel* m_bannerText = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_firstUse = nullptr;
    QWidget* m_main = nullptr;
    QWidget* m_devicesBar = nullptr;
    QHBoxLayout* m_chips = nullptr;
    QScrollArea* m_gridScroll = nullptr;
    PSMStripGrid* m_grid = nullptr;
    StripSummaryBar* m_summary = nullptr;
    QWidget* m_handle = nullptr;
    QWidget* m_inspector = nullptr;
    QPointer<QWidget> m_inspectorContent;
    QWidget* m_messageBar = nullptr;
    QLabel* m_messageText = nullptr;
    bool m_refreshQueued = false;
};
