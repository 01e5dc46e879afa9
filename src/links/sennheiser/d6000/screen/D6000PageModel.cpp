/*
 * Holds the page's selection, rename and pending requests, and turns clicks, keys and drops into
 * changes of that state or into calls on the manager and the group store. Sheets, windows and
 * confirmations are not opened from here: a request is stored in a member and requestsChanged() is
 * emitted, and the matching clear call drops it again. Selection, anchor and rename share
 * selectionChanged(). Strip order comes from the manager's strips; sections() regroups that order
 * by the store's groups, and renameStep() walks the regrouped list. The static functions depend on
 * their arguments or on application-wide settings, not on the page's state.
 */
#include "links/sennheiser/d6000/screen/D6000PageModel.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/Clock.h"

#include <cmath>

QString D6KStripSection::identity() const
{
    // A UUID without braces is 36 characters of hex digits and dashes, so the fixed text can't
    // collide with a group's id.
    return group ? group->id.toString(QUuid::WithoutBraces) : QStringLiteral("ungrouped");
}

// The manager and the group store are kept by reference and must outlive the model. `removable`
// must hold a callable: it is called without a check, and an empty std::function throws.
D6000PageModel::D6000PageModel(D6000Manager& manager, DeviceGroupStore& groups, D6KRemovableIds removable,
                               QObject* parent)
    : QObject(parent)
    , m_manager(manager)
    , m_groups(groups)
    , m_removable(std::move(removable))
{
}

// ---- state ----------------------------------------------------------------------------------------

void D6000PageModel::setSelectionAndAnchor(const QSet<QString>& selection,
                                           const std::optional<QString>& anchor)
{
    // Both parts are compared because a click can move the anchor alone: with A and B selected,
    // Ctrl-click on B leaves {A} anchored at B, and a plain click on A then changes just the
    // anchor.
    if (selection == m_selection && anchor == m_anchor)
        return;
    m_selection = selection;
    m_anchor = anchor;
    // Emitted once, after both members are set, so a listener can't see a new selection with the
    // old anchor.
    Q_EMIT selectionChanged();
}

void D6000PageModel::setSelection(const QSet<QString>& selection)
{
    setSelectionAndAnchor(selection, m_anchor);
}

void D6000PageModel::setRenamingId(const std::optional<QString>& id)
{
    if (id == m_renamingId)
        return;
    m_renamingId = id;
    Q_EMIT selectionChanged();
}

void D6000PageModel::clearSheet()
{
    // The request goes before the signal, and an empty one emits nothing. A listener that reacts
    // by clearing again therefore ends here instead of looping. The other clear calls work the
    // same way.
    if (m_sheet) {
        m_sheet.reset();
        Q_EMIT requestsChanged();
    }
}

void D6000PageModel::clearHistory()
{
    if (m_history) {
        m_history.reset();
        Q_EMIT requestsChanged();
    }
}

void D6000PageModel::clearGroupEditor()
{
    if (m_groupEditor) {
        m_groupEditor.reset();
        Q_EMIT requestsChanged();
    }
}

void D6000PageModel::clearRemoval()
{
    if (m_removal) {
        m_removal.reset();
        Q_EMIT requestsChanged();
    }
}

void D6000PageModel::setShowPicker(bool shown)
{
    if (shown != m_showPicker) {
        m_showPicker = shown;
        Q_EMIT requestsChanged();
    }
}

void D6000PageModel::setShowScanWindow(bool shown)
{
    if (shown != m_showScanWindow) {
        m_showScanWindow = shown;
        Q_EMIT requestsChanged();
    }
}

void D6000PageModel::clearSelection()
{
    setSelectionAndAnchor({}, m_anchor);
}

void D6000PageModel::pruneSelection()
{
    // Builds a new set, as removing from m_selection while iterating over it would be unsafe. If
    // every id survives, the sets are equal and the setter emits nothing. The anchor may name a
    // channel that is gone; click() then gets index -1 for it and starts a new range.
    QSet<QString> kept;
    for (const QString& id : m_selection)
        if (m_manager.channel(id))
            kept.insert(id);
    setSelectionAndAnchor(kept, m_anchor);
}

// ---- click rules and targets ----------------------------------------------------------------------

QStringList D6000PageModel::orderedIds() const
{
    QStringList ids;
    // This is the manager's order, before grouping. Shift ranges and target lists follow it, so a
    // range can differ from what lies between two strips once groups rearrange them.
    for (const D6KStripItem& item : m_manager.strips().stripItems())
        ids.append(item.id());
    return ids;
}

void D6000PageModel::click(const QString& id, bool ctrl, bool shift)
{
    if (ctrl) {
        QSet<QString> next = m_selection;
        // QSet::remove() returns false when the id wasn't there, so one call both tests and
        // removes. The strip becomes the anchor even when this click deselects it.
        if (!next.remove(id))
            next.insert(id);
        setSelectionAndAnchor(next, id);
        return;
    }
    if (shift) {
        const QStringList order = orderedIds();
        const qsizetype at = order.indexOf(id);
        const qsizetype from = m_anchor ? order.indexOf(*m_anchor) : -1;
        QSet<QString> next = m_selection;
        // Covers no anchor yet, an anchor whose strip has gone and a clicked id the order doesn't
        // hold. Without it, index -1 would reach order.at() in the loop below.
        if (from < 0 || at < 0) {
            next.insert(id);
            setSelectionAndAnchor(next, id);
            return;
        }
        // The min and max let the range run either way: in order A, B, C, D with the anchor at C
        // (2), Shift-click on A (0) adds indexes 0 to 2. `next` started from the old selection, so
        // strips outside the range stay selected.
        for (qsizetype i = std::min(from, at); i <= std::max(from, at); ++i)
            next.insert(order.at(i));
        // The anchor stays, so the next Shift-click measures from the same strip.
        setSelectionAndAnchor(next, m_anchor);
        return;
    }
    setSelectionAndAnchor({id}, id);
}

QStringList D6000PageModel::targetIds(const QString& id) const
{
    // A strip outside the selection is acted on alone, and the selection stays as it was.
    if (!m_selection.contains(id) || m_selection.size() < 2)
        return {id};
    QStringList ids;
    for (const QString& each : orderedIds())
        if (m_selection.contains(each))
            ids.append(each);
    return ids;
}

QStringList D6000PageModel::receiverIds(const QStringList& channelIds) const
{
    QStringList ids;
    // Ids the manager doesn't know are skipped. Two channels of receiver R1 followed by one of R2
    // give R1, R2.
    for (const QString& id : channelIds)
        if (const std::optional<D6KChannel> channel = m_manager.channel(id);
            channel && !ids.contains(channel->receiverId))
            ids.append(channel->receiverId);
    return ids;
}

// ---- requests -------------------------------------------------------------------------------------

void D6000PageModel::open(const QString& id)
{
    // Each request starts with a fresh UUID, so asking for the same channel twice gives two
    // distinguishable requests.
    D6KSheetRequest request;
    if (m_selection.contains(id) && m_selection.size() > 1) {
        request.channelIds = m_selection;
        request.common = true;
    } else {
        request.channelIds = {id};
    }
    m_sheet = request;
    Q_EMIT requestsChanged();
}

void D6000PageModel::openSettings(const QString& id)
{
    // Unlike open(), this collapses a multiple selection to the one strip. The selection is set
    // first, so listeners to requestsChanged() already find it in place.
    setSelectionAndAnchor({id}, id);
    D6KSheetRequest request;
    request.channelIds = {id};
    m_sheet = request;
    Q_EMIT requestsChanged();
}

void D6000PageModel::openHistory(const D6KStripItem& item)
{
    m_history = D6KHistoryRequest{D6KStripRules::historyTrack(item.channel),
                                  D6KStripRules::historyTitle(item.receiver, item.channel)};
    Q_EMIT requestsChanged();
}

void D6000PageModel::openCommon()
{
    D6KSheetRequest request;
    // A copy: later clicks change m_selection but not the channels of the open sheet.
    request.channelIds = m_selection;
    request.common = true;
    m_sheet = request;
    Q_EMIT requestsChanged();
}

void D6000PageModel::requestRemoval(const QStringList& receiverIds)
{
    QStringList removable = m_removable(receiverIds);
    // With nothing removable, an earlier request stays untouched and no signal goes out. This also
    // keeps the rule that a stored request has at least one receiver.
    if (removable.isEmpty())
        return;
    m_removal = D6KRemovalRequest{.receiverIds = std::move(removable)};
    Q_EMIT requestsChanged();
}

// ---- strip menu, rename, Delete, Identify all -----------------------------------------------------

QList<D6KMenuEntry> D6000PageModel::stripMenu(const D6KStripItem& item)
{
    using Kind = D6KMenuEntry::Kind;
    // The actions run after this method has returned, so they capture ids, channel and targets by
    // value. They act on what the menu was built for, except common settings, which goes through
    // open() and reads the selection at that moment.
    const QString id = item.id();
    const QStringList targets = targetIds(id);
    // A write block greys out rename and mute; the other entries stay enabled.
    const bool blocked = m_manager.writes().writeBlockReason(item.receiver.id).has_value();
    const D6KChannel channel = item.channel;
    const QString receiverId = item.receiver.id;
    QList<D6KMenuEntry> entries;
    const auto separator = [&entries] { entries.append(D6KMenuEntry{}); };
    if (targets.size() >= 2) {
        const QString n = QString::number(targets.size());
        entries.append({Kind::common,
                        L("Ühised seaded… (", "Common settings… (") + n + L(" kanalit)", " channels)"), true,
                        [this, id] { open(id); }});
    }
    entries.append({Kind::settings, L("Seaded…", "Settings…"), true, [this, id] { openSettings(id); }});
    entries.append(
        {Kind::rename, L("Nimeta ümber…", "Rename…"), !blocked, [this, id] { setRenamingId(id); }});
    entries.append({Kind::identify, QStringLiteral("Identify"), true,
                    [this, channel] { m_manager.writes().identify(channel); }});
    entries.append(
        {Kind::history, L("Taseme ajalugu…", "Level history…"), true, [this, item] { openHistory(item); }});
    separator();
    // An unknown mute state counts as unmuted, so the entry offers "Mute". The action sends the
    // opposite of the state captured here, matching the text the user saw even if the channel has
    // changed since.
    const bool muted = channel.mute.value_or(false);
    entries.append({Kind::mute, muted ? QStringLiteral("Unmute") : QStringLiteral("Mute"), !blocked,
                    [this, channel, muted] { m_manager.writes().setMute(channel, !muted); }});
    separator();
    entries.append(groupMenu(targets));
    separator();
    const bool locked = m_manager.strips().lockedIds().contains(receiverId);
    entries.append({Kind::lock,
                    locked ? L("Ava vastuvõtja lukk", "Unlock receiver")
                           : L("Lukusta vastuvõtja (ainult vaatamine)", "Lock receiver (view only)"),
                    true, [this, receiverId, locked] { m_manager.strips().setLocked(receiverId, !locked); }});
    separator();
    // Removal works on whole receivers, so strips are reduced to devices first. Both channels of
    // one receiver count as 1 and get the single-device text; three strips on two receivers give
    // "Remove selected (2 devices)…".
    const QStringList receivers = receiverIds(targets);
    const QString removeText = receivers.size() < 2
                                   ? L("Eemalda seade (RX1 + RX2)…", "Remove device (RX1 + RX2)…")
                                   : L("Eemalda valitud (", "Remove selected (") +
                                         QString::number(receivers.size()) + L(" seadet)…", " devices)…");
    entries.append({Kind::remove, removeText, true, [this, receivers] { requestRemoval(receivers); }});
    return entries;
}

void D6000PageModel::renameStep(const QString& id, int step)
{
    QStringList order;
    // Uses the sections, so stepping follows the strips as grouped on the page. The strip being
    // renamed is kept even if its receiver is write-blocked; otherwise its position would be lost
    // and the step would end the rename.
    for (const D6KStripSection& section : sections(m_manager.strips().stripItems()))
        for (const D6KStripItem& item : section.items)
            if (item.id() == id || !m_manager.writes().writeBlockReason(item.receiver.id))
                order.append(item.id());
    const qsizetype at = order.indexOf(id);
    const qsizetype next = at + step;
    // With order A, B, C, a step of +1 from B (1) goes to C (2), and from C gives 3, which equals
    // the size and ends the rename. The test of `at` matters too: for an unknown id, -1 + 1 would
    // land on the first strip.
    setRenamingId(at >= 0 && next >= 0 && next < order.size() ? std::optional(order.at(next)) : std::nullopt);
}

bool D6000PageModel::removeSelected()
{
    if (m_selection.isEmpty() || m_renamingId || m_sheet || m_removal)
        return false;
    QStringList targets;
    // m_selection is a QSet without a defined order, so the ids are taken in strip order. Selected
    // ids that no longer have a strip drop out here.
    for (const QString& id : orderedIds())
        if (m_selection.contains(id))
            targets.append(id);
    // requestRemoval() returns nothing, while the key handler must know whether a request was
    // made, so the filter is applied here directly.
    QStringList removable = m_removable(receiverIds(targets));
    if (removable.isEmpty())
        return false;
    m_removal = D6KRemovalRequest{.receiverIds = std::move(removable)};
    Q_EMIT requestsChanged();
    return true;
}

std::function<void()> D6000PageModel::identifyAllAction(const QList<D6KStripItem>& items) const
{
    // An empty function is returned, so the caller must test it before calling. The family's state
    // is checked when the action is built, not when it runs.
    if (!familyLive())
        return {};
    QList<D6KChannel> channels;
    for (const D6KStripItem& item : items)
        channels.append(item.channel);
    // Captures the manager and copied channels instead of `this`: the action doesn't need the
    // model or the item list to live on, but it does need the manager.
    D6000Manager* manager = &m_manager;
    return [manager, channels] {
        for (const D6KChannel& channel : channels)
            manager->writes().identify(channel);
    };
}

// ---- what the page shows --------------------------------------------------------------------------

QList<D6KStripSection> D6000PageModel::sections(const QList<D6KStripItem>& items,
                                                const QList<DeviceGroup>& groups)
{
    QList<D6KStripSection> result;
    QSet<QString> used;
    for (const DeviceGroup& group : groups) {
        D6KStripSection section{group, {}};
        // `used` spans all groups, so the first group to claim a channel keeps it. With G1 holding
        // A and B, G2 holding B and C, and items C, B, A, D, the result is G1: B, A; G2: C;
        // ungrouped: D. Inside a section the order is that of `items`.
        for (const D6KStripItem& item : items)
            if (group.members.contains(item.id()) && !used.contains(item.id())) {
                section.items.append(item);
                used.insert(item.id());
            }
        if (!section.items.isEmpty())
            result.append(section);
    }
    D6KStripSection rest;
    for (const D6KStripItem& item : items)
        if (!used.contains(item.id()))
            rest.items.append(item);
    if (!rest.items.isEmpty())
        result.append(rest);
    return result;
}

QList<D6KStripSection> D6000PageModel::sections(const QList<D6KStripItem>& items) const
{
    return sections(items, m_groups.groups(kGroupKey));
}

bool D6000PageModel::ungroupedHeaderShown() const
{
    // A group without any strip on the page counts as well, although sections() leaves its section
    // out.
    return !m_groups.groups(kGroupKey).isEmpty();
}

QStringList D6000PageModel::summary(const QList<D6KStripItem>& items)
{
    qsizetype transmitters = 0;
    qsizetype warnings = 0;
    for (const D6KStripItem& item : items) {
        const D6KChannel& c = item.channel;
        // A transmitter is inferred from its data: a battery reading, a name or a type is enough.
        // Warnings are added up per entry, so one channel with two warnings contributes 2.
        transmitters += (c.txBattery || !c.txName.isEmpty() || !c.txType.isEmpty()) ? 1 : 0;
        warnings += c.warnings.size();
    }
    const auto count = [](qsizetype n, const char* oneEt, const char* oneEn, const char* manyEt,
                          const char* manyEn) {
        // The singular texts already contain the digit 1; every other number, 0 included, is put
        // before the plural.
        return n == 1 ? L(oneEt, oneEn) : QString::number(n) + L(manyEt, manyEn);
    };
    return {count(items.size(), "1 kanal", "1 channel", " kanalit", " channels"),
            count(transmitters, "1 saatja", "1 transmitter", " saatjat", " transmitters"),
            count(warnings, "1 hoiatus", "1 warning", " hoiatust", " warnings")};
}

std::optional<QString> D6000PageModel::meterNote(const QString& receiverId) const
{
    if (!m_manager.events().meterFallbackIds().contains(receiverId) || !m_manager.hasLink(receiverId))
        return std::nullopt;
    return L("Aeglane uuendus: tasemete tellimus katkes, tasemeid loetakse kord sekundis",
             "Slow update: the meter subscription lapsed, levels are read once per second");
}

std::optional<D6KBanner> D6000PageModel::banner(bool enabled, SystemAccess access)
{
    // Checked first, so a switched-off family shows this text whatever its access mode is.
    if (!enabled)
        return D6KBanner{QStringLiteral("powersleep"), D6KTone::grey,
                         L("Digital 6000 on välja lülitatud (Settings → Teised süsteemid)",
                           "Digital 6000 is turned off (Settings → Other systems)")};
    switch (access) {
    case SystemAccess::offline:
        return D6KBanner{QStringLiteral("powersleep"), D6KTone::grey, access.explanation()};
    case SystemAccess::viewOnly: return D6KBanner{QStringLiteral("eye"), D6KTone::blue, access.explanation()};
    case SystemAccess::online: break;
    }
    return std::nullopt;
}

QString D6000PageModel::onlineText(const QList<D6KReceiver>& receivers, const QDateTime& now)
{
    return QString::number(D6KOnline::onlineCount(receivers, now)) + QStringLiteral(" / ") +
           QString::number(receivers.size()) + L(" vastuvõtjat võrgus", " receivers online");
}

bool D6000PageModel::searchAgainEnabled(bool enabled, SystemAccess access)
{
    return enabled && access != SystemAccess::offline;
}

QString D6000PageModel::searchAgainTip(bool enabled)
{
    return enabled ? L("Otsi vastuvõtjaid uuesti ja loe kõik väärtused",
                       "Search for receivers again and read all values")
                   : L("Pole saadaval – Digital 6000 on Offline", "Unavailable – Digital 6000 is offline");
}

StripSize D6000PageModel::stripSize(qint64 raw, qint64 global)
{
    // The page's own size wins. Otherwise a global value such as 1, or one out of range like 7,
    // ends up as normal.
    if (const std::optional<StripSize> own = StripSize::fromRaw(raw))
        return *own;
    if (global == 0)
        return StripSize::compact;
    return global == 2 ? StripSize::large : StripSize::normal;
}

double D6000PageModel::inspectorWidth(const QVariant& stored)
{
    switch (stored.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: break;
    default: return kInspectorDefaultWidth;
    }
    const double width = stored.toDouble();
    // NaN, infinity, zero and negative numbers fall back to the default. The limits of 260 and 560
    // are applied in dragWidth(), not here.
    return std::isfinite(width) && width > 0 ? width : kInspectorDefaultWidth;
}

double D6000PageModel::dragWidth(double start, double translation)
{
    // A positive translation makes the inspector narrower: 330 with 50 gives 280, while 330 with
    // -300 gives 630 and is held at 560.
    return std::clamp(start - translation, kInspectorMinWidth, kInspectorMaxWidth);
}

bool D6000PageModel::familyLive()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::d6000) &&
           systems.access(OtherSystemKind::d6000) != SystemAccess::offline;
}

// ---- app-side groups and drops ---------------------------------------------------------------------

QList<D6KMenuEntry> D6000PageModel::groupMenu(const QStringList& ids)
{
    using Kind = D6KMenuEntry::Kind;
    const QList<DeviceGroup> groups = m_groups.groups(kGroupKey);
    D6KMenuEntry add{Kind::addToGroup, L("Lisa gruppi", "Add to group"), true, {}, {}};
    // The id is copied into the action because `g` refers to the local list, which is gone by the
    // time the entry is chosen.
    for (const DeviceGroup& g : groups)
        add.children.append(
            {Kind::group, g.name, true, [this, ids, id = g.id] { m_groups.add(ids, id, kGroupKey); }});
    if (!groups.isEmpty())
        add.children.append(D6KMenuEntry{});
    add.children.append(
        {Kind::newGroup, L("Uus grupp…", "New group…"), true, [this, ids] { newGroup(ids); }});
    QList<D6KMenuEntry> entries{add};
    // One grouped target is enough to offer the removal, and the action then passes all the
    // targets to the store.
    const bool grouped = std::any_of(ids.cbegin(), ids.cend(), [this](const QString& id) {
        return m_groups.group(id, kGroupKey).has_value();
    });
    if (grouped)
        entries.append({Kind::removeFromGroup, L("Eemalda grupist", "Remove from group"), true,
                        [this, ids] { m_groups.remove(ids, kGroupKey); }});
    return entries;
}

QString D6000PageModel::proposedColor(const QList<DeviceGroup>& groups)
{
    for (const QString& name : DeviceGroup::colorNames())
        if (std::none_of(groups.cbegin(), groups.cend(),
                         [&name](const DeviceGroup& g) { return g.colorName == name; }))
            return name;
    return QStringLiteral("blue");
}

void D6000PageModel::newGroup(const QStringList& ids)
{
    const QList<DeviceGroup> groups = m_groups.groups(kGroupKey);
    D6KGroupEditRequest request;
    request.channelIds = ids;
    request.name = L("Grupp ", "Group ") + QString::number(groups.size() + 1);
    request.colorName = proposedColor(groups);
    m_groupEditor = request;
    Q_EMIT requestsChanged();
}

void D6000PageModel::editGroup(const DeviceGroup& group)
{
    // A set groupId marks an edit, and channelIds stays empty; newGroup() fills them the other way
    // round. Name and colour are copies of the group as passed in.
    D6KGroupEditRequest request;
    request.groupId = group.id;
    request.name = group.name;
    request.colorName = group.colorName;
    m_groupEditor = request;
    Q_EMIT requestsChanged();
}

void D6000PageModel::deleteGroup(const QUuid& group)
{
    m_groups.deleteGroup(group, kGroupKey);
}

void D6000PageModel::dropOnGroup(const QStringList& texts, const QUuid& group)
{
    // Dropped text can be anything, so just channel ids the manager knows pass, each once: A, x,
    // A, B with x unknown gives A, B. If none is left, the store isn't called.
    QStringList known;
    for (const QString& text : texts)
        if (m_manager.channel(text) && !known.contains(text))
            known.append(text);
    if (!known.isEmpty())
        m_groups.add(known, group, kGroupKey);
}

void D6000PageModel::drop(const QString& dragged, const QString& target)
{
    // Only channels of the page move: a stray text must not reach the store.
    if (dragged == target || !m_manager.channel(dragged) || !m_manager.channel(target))
        return;
    if (!m_groups.groups(kGroupKey).isEmpty()) {
        const std::optional<DeviceGroup> from = m_groups.group(dragged, kGroupKey);
        const std::optional<DeviceGroup> to = m_groups.group(target, kGroupKey);
        // Two ungrouped strips count as the same place. A dragged strip from a group dropped on an
        // ungrouped one isn't the same, and with no `to` it leaves its group.
        const bool same = (!from && !to) || (from && to && from->id == to->id);
        if (!same) {
            if (to)
                m_groups.add({dragged}, to->id, kGroupKey);
            else
                m_groups.remove({dragged}, kGroupKey);
        }
    }
    // Runs after any group change and also when the group is the same, so a drop inside one
    // section just reorders.
    m_manager.strips().moveChannel(dragged, target);
}
