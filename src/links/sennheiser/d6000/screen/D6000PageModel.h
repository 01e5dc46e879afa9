#pragma once

#include "devices/DeviceGroupStore.h"
#include "foundation/families/SystemAccess.h"
#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/screen/D6KStripRules.h"

#include <QObject>
#include <QSet>
#include <QUuid>
#include <functional>
#include <optional>

class D6000Manager;
class DeviceGroupStore;

/// A channel settings sheet (one channel) or common settings sheet (several).
struct D6KSheetRequest
{
    QUuid id = QUuid::createUuid();
    QSet<QString> channelIds;
    bool common = false;
};

/// A channel's level history: its track key and the window's title.
struct D6KHistoryRequest
{
    QString id;
    QString title;
};

/// The group editor: a group to edit (groupId) or a new one of channelIds.
struct D6KGroupEditRequest
{
    QUuid id = QUuid::createUuid();
    std::optional<QUuid> groupId;
    QStringList channelIds;
    QString name;
    QString colorName;
};

/// One section of the strip area: a group's strips, or the ungrouped ones.
struct D6KStripSection
{
    std::optional<DeviceGroup> group;
    QList<D6KStripItem> items;
    /// The group's id, or "ungrouped".
    [[nodiscard]] QString identity() const;
};

/// One entry of a strip's context menu; a separator has no text.
struct D6KMenuEntry
{
    enum class Kind : quint8 {
        common,
        settings,
        rename,
        identify,
        history,
        mute,
        addToGroup,
        group,
        newGroup,
        removeFromGroup,
        lock,
        remove,
        separator
    };
    Kind kind = Kind::separator;
    QString text;
    bool enabled = true;
    std::function<void()> action;
    /// A submenu's entries ("Add to group").
    QList<D6KMenuEntry> children;
};

/// Receivers the page asks the application to confirm removing.
struct D6KRemovalRequest
{
    QUuid id = QUuid::createUuid();
    /// Each once, in the order asked; never empty.
    QStringList receiverIds;

    [[nodiscard]] const QStringList& ids() const { return receiverIds; }
};

/// Which of these receivers the application's removal takes, each once, in
/// the given order. Removal is the work session's, which sits above the
/// links, so the page hands it in.
using D6KRemovableIds = std::function<QStringList(const QStringList& receiverIds)>;

/// The banner above the page for the family's switch and access mode.
struct D6KBanner
{
    QString symbol;
    D6KTone tone = D6KTone::grey;
    QString text;
};

/// The Digital 6000 page's state and decisions, without widgets: the
/// selection with its anchor and click rules, which channels an action
/// targets, the strip menu, the inline-rename stepping, the Delete key,
/// the requests for sheets and windows, the sections, summary and texts.
/// Reads the manager and the group store; writes only through the
/// manager; what removal takes comes from `removable`. `changed` tells the page to show the state again. GUI
/// thread.
class D6000PageModel : public QObject
{
    Q_OBJECT
public:
    static inline const QString kGroupKey = QStringLiteral("d6000");
    static inline const QString kStripSizeKey = QStringLiteral("d6000.stripSize");
    static inline const QString kShowReceiverNameKey = QStringLiteral("d6k.showReceiverName");
    static inline const QString kInspectorShownKey = QStringLiteral("d6000.inspectorShown");
    static inline const QString kInspectorWidthKey = QStringLiteral("d6000.inspectorWidth");
    static constexpr double kInspectorDefaultWidth = 330;
    static constexpr double kInspectorMinWidth = 260;
    static constexpr double kInspectorMaxWidth = 560;

    D6000PageModel(D6000Manager& manager, DeviceGroupStore& groups, D6KRemovableIds removable,
                   QObject* parent = nullptr);

    // ---- state ----
    [[nodiscard]] const QSet<QString>& selection() const { return m_selection; }
    [[nodiscard]] const std::optional<QString>& anchor() const { return m_anchor; }
    [[nodiscard]] const std::optional<QString>& renamingId() const { return m_renamingId; }
    [[nodiscard]] const std::optional<D6KSheetRequest>& sheet() const { return m_sheet; }
    [[nodiscard]] const std::optional<D6KHistoryRequest>& history() const { return m_history; }
    [[nodiscard]] const std::optional<D6KGroupEditRequest>& groupEditor() const { return m_groupEditor; }
    [[nodiscard]] const std::optional<D6KRemovalRequest>& removal() const { return m_removal; }
    [[nodiscard]] bool showPicker() const { return m_showPicker; }
    [[nodiscard]] bool showScanWindow() const { return m_showScanWindow; }

    void setSelection(const QSet<QString>& selection);
    void setRenamingId(const std::optional<QString>& id);
    /// The sheet or window closed: its request goes.
    void clearSheet();
    void clearHistory();
    void clearGroupEditor();
    void clearRemoval();
    void setShowPicker(bool shown);
    void setShowScanWindow(bool shown);
    /// A click on the empty grid: nothing selected, the anchor kept.
    void clearSelection();
    /// Drops selected ids whose channel the manager no longer has.
    void pruneSelection();

    // ---- click rules and targets ----
    /// Ctrl (with or without Shift) toggles and anchors; Shift adds the
    /// range from the anchor in the manager's order (or the one strip,
    /// anchoring it); a plain click selects only this strip.
    void click(const QString& id, bool ctrl, bool shift);
    /// The selection in the manager's order when it holds this strip and
    /// others, else the strip alone.
    [[nodiscard]] QStringList targetIds(const QString& id) const;
    /// The receivers of the channels, each once, in the order of their first channel.
    [[nodiscard]] QStringList receiverIds(const QStringList& channelIds) const;

    // ---- requests ----
    /// The common settings of the selection when it holds this strip and
    /// others, else this channel's settings.
    void open(const QString& id);
    /// This channel alone: selected, anchored and its settings requested.
    void openSettings(const QString& id);
    void openHistory(const D6KStripItem& item);
    /// The common settings of the whole selection.
    void openCommon();
    void requestRemoval(const QStringList& receiverIds);

    // ---- strip menu, rename, Delete, Identify all ----
    [[nodiscard]] QList<D6KMenuEntry> stripMenu(const D6KStripItem& item);
    /// Moves the inline rename to the next (+1) or previous (−1) writable
    /// strip in display order; ends it past either end.
    void renameStep(const QString& id, int step);
    /// The Delete key: asks to remove the selected receivers; false (not
    /// consumed) with nothing selected, a rename, a sheet or a removal
    /// under way, or no receiver to remove.
    bool removeSelected();
    /// Identifies every item's channel in order while the family is on and
    /// not offline; nothing otherwise.
    [[nodiscard]] std::function<void()> identifyAllAction(const QList<D6KStripItem>& items) const;

    // ---- app-side groups and drops ----
    /// The group entries of the strip menu for the targets: "Add to group"
    /// (every group, then "New group…") and, when one of them is grouped,
    /// "Remove from group".
    [[nodiscard]] QList<D6KMenuEntry> groupMenu(const QStringList& ids);
    /// Proposes "Group N+1" in the first palette colour no group uses (blue
    /// when all are) for the channels; nothing is stored before the editor saves.
    void newGroup(const QStringList& ids);
    /// The editor for a group's name and colour.
    void editGroup(const DeviceGroup& group);
    /// At once, without asking: its strips go to the ungrouped section.
    void deleteGroup(const QUuid& group);
    /// Texts dropped on a group header: the known channels join it, the order stays.
    void dropOnGroup(const QStringList& texts, const QUuid& group);
    /// A strip dropped on another: it joins the target's group (or leaves its
    /// own when the target has none), then lands next to it in the order. A
    /// text that is not a known channel changes nothing.
    void drop(const QString& dragged, const QString& target);
    /// The first palette colour none of the groups uses; blue when all are.
    [[nodiscard]] static QString proposedColor(const QList<DeviceGroup>& groups);

    // ---- what the page shows ----
    /// The group sections in the store's order (a channel in its first
    /// group), then the ungrouped strips; empty sections left out.
    [[nodiscard]] static QList<D6KStripSection> sections(const QList<D6KStripItem>& items,
                                                         const QList<DeviceGroup>& groups);
    [[nodiscard]] QList<D6KStripSection> sections(const QList<D6KStripItem>& items) const;
    /// Whether the ungrouped section has its header: the family has a group.
    [[nodiscard]] bool ungroupedHeaderShown() const;
    /// "3 channels", "1 transmitter", "0 warnings".
    [[nodiscard]] static QStringList summary(const QList<D6KStripItem>& items);
    /// The slow-update note of a receiver whose levels are polled while it has a link.
    [[nodiscard]] std::optional<QString> meterNote(const QString& receiverId) const;
    [[nodiscard]] static std::optional<D6KBanner> banner(bool enabled, SystemAccess access);
    /// "2 / 3 receivers online".
    [[nodiscard]] static QString onlineText(const QList<D6KReceiver>& receivers, const QDateTime& now);
    /// Search again: only while the family is on and not offline.
    [[nodiscard]] static bool searchAgainEnabled(bool enabled, SystemAccess access);
    [[nodiscard]] static QString searchAgainTip(bool enabled);
    /// A stored raw size 0…2, else the application's (0 compact, 2 large, else normal).
    [[nodiscard]] static StripSize stripSize(qint64 raw, qint64 global);
    /// A stored width that is a finite positive number, else 330.
    [[nodiscard]] static double inspectorWidth(const QVariant& stored);
    /// The width while dragging: start less the translation, within 260…560.
    [[nodiscard]] static double dragWidth(double start, double translation);
    /// The family is on and not offline.
    [[nodiscard]] static bool familyLive();

Q_SIGNALS:
    /// Selection, anchor or rename changed.
    void selectionChanged();
    /// A request was made or cleared.
    void requestsChanged();

private:
    [[nodiscard]] QStringList orderedIds() const;
    void setSelectionAndAnchor(const QSet<QString>& selection, const std::optional<QString>& anchor);

    D6000Manager& m_manager;
    DeviceGroupStore& m_groups;
    D6KRemovableIds m_removable;
    QSet<QString> m_selection;
    std::optional<QString> m_anchor;
    std::optional<QString> m_renamingId;
    std::optional<D6KSheetRequest> m_sheet;
    std::optional<D6KHistoryRequest> m_history;
    std::optional<D6KGroupEditRequest> m_groupEditor;
    std::optional<D6KRemovalRequest> m_removal;
    bool m_showPicker = false;
    bool m_showScanWindow = false;
};
