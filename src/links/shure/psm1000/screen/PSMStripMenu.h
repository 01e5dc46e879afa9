#pragma once

#include "links/shure/psm1000/PSMChannel.h"
#include "links/shure/psm1000/PSMGroup.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

/// One entry of a PSM 1000 strip's context menu as the page builds it.
struct PSMMenuEntry
{
    enum class Action : quint8 {
        separator,
        settings,
        rename,
        frequency,
        unmute,
        mute,
        addToGroupMenu, ///< the submenu: its children are the groups and "New group…"
        addToGroup,     ///< into `groupId`
        newGroup,
        removeFromGroup,
        calibrate,
        showRaw, ///< a toggle
        copySamples,
        remove,
    };

    Action action = Action::separator;
    QString title;
    bool enabled = true;
    bool checked = false;
    QUuid groupId;
    QList<PSMMenuEntry> children;

    friend bool operator==(const PSMMenuEntry&, const PSMMenuEntry&) = default;
};

/// The strip menu's entries and the page operations behind them, without a
/// window. Texts in the current language.
namespace PSMStripMenu {

/// What the menu is opened for.
struct Target
{
    PSMChannel clicked;
    bool canWrite = false;   ///< the clicked channel can be written now
    qsizetype channels = 1;  ///< the targets: the selection holding it, else the channel alone
    qsizetype hosts = 1;     ///< their distinct transmitters
    bool anyGrouped = false; ///< one of the targets is in a group
    bool showRaw = false;    ///< "psm1000.showRawMeter"
};

/// The menu: write entries disabled rather than hidden when `canWrite` is false.
[[nodiscard]] QList<PSMMenuEntry> entries(const Target& target, const QList<PSMGroup>& groups);
/// "Add to group" with one entry per group, a separator when there is one,
/// and "New group…"; then "Remove from group" when a target is grouped.
[[nodiscard]] QList<PSMMenuEntry> groupEntries(const QList<PSMGroup>& groups, bool anyGrouped);
/// "Group <existing + 1>".
[[nodiscard]] QString newGroupName(qsizetype existingGroups);
/// The toast of Copy measurements: "Copied 12 measurements", or that the meter sends nothing.
[[nodiscard]] QString copiedToast(qsizetype samples);
/// Where Tab (1) or Shift-Tab (-1) moves the name editor from `id` over the
/// channels in on-screen order: the next one that can be written (`id`
/// itself counts whatever its state); none past either end or for an
/// unknown `id`, which ends editing.
[[nodiscard]] std::optional<QString> renameTarget(const QStringList& order,
                                                  const std::function<bool(const QString&)>& writable,
                                                  const QString& id, int step);

} // namespace PSMStripMenu
