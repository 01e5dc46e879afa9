/*
 * Builds a popover with one row per headphone setting and writes a changed value to the group's
 * devices. The constructor makes the fixed frame once, while refresh() throws the rows away and
 * makes them again from what the store holds, so a row shows a snapshot and is never updated in
 * place. User input ends in commit() or setPhones(), which check the lock again, look the members
 * up again and pass the running change to report(). The new values come back through the store's
 * change notice, which calls refresh(). An open entry field holds that rebuild off.
 */
#include "ui/zadezavu/groups/GroupIEMSettingsPopover.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/settings/DSNumberControls.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/bulk/CommonSettingsLogic.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// Reports a change to the popover's caller; the callbacks are copied, so
/// the report arrives also when the popover has gone meanwhile.
QCoro::Task<> iemPopoverReport(std::function<void(bool)> onBusy, std::function<void(const QString&)> onResult,
                               QCoro::Task<QString> change)
{
    // The parameters are taken by value and so live in the coroutine's own frame across this wait.
    // Nothing here refers to the popover, which may be deleted before the change ends.
    const QString text = co_await std::move(change);
    // Busy ends before the result is told, so a caller that reacts to the text is already out of
    // its busy state. This call is the counterpart of the onBusy(true) in commit() and
    // setPhones().
    if (onBusy)
        onBusy(false);
    if (onResult)
        onResult(text);
}

// A flat button that opens its menu on a plain click. The style sheet takes away Qt's own menu
// arrow because the callers bring their own mark: a chevron icon for the presets, a "▾" in the
// text for the phones.
QToolButton* iemMenuButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    // setMenu() does not take ownership, so the menu is made a child of the button and goes with
    // it when the rows are rebuilt.
    button->setMenu(new QMenu(button));
    return button;
}

} // namespace

// A null writes leaves m_store empty: no changes are heard, liveMembers() is empty, no row is made
// and commit() returns at once.
GroupIEMSettingsPopover::GroupIEMSettingsPopover(StationWrites* writes, QList<MobileDevice> devices,
                                                 std::function<void(bool)> onBusy,
                                                 std::function<void(const QString&)> onResult,
                                                 QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_devices(std::move(devices))
    , m_onBusy(std::move(onBusy))
    , m_onResult(std::move(onResult))
{
    setObjectName(QStringLiteral("iemSettingsPopover"));
    // Closing destroys the popover. A change still under way is held by iemPopoverReport(), not by
    // this object.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 8, QMarginsF(12, 12, 12, 12));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("iemTitle"));
    UIScale::followText(m_title, 1.0, QFont::Bold);
    column->addWidget(m_title);
    m_lockRow = new QWidget(this);
    auto* lockLine = new QHBoxLayout(m_lockRow);
    lockLine->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_lockRow, lockLine, 4);
    auto* lockIcon = new QLabel(m_lockRow);
    UIScale::track(lockIcon, [lockIcon] {
        SymbolGlyph::show(lockIcon, QStringLiteral("lock.fill"), KitColors::orange(),
                          UIScale::px(lockIcon, 11));
    });
    lockLine->addWidget(lockIcon, 0, Qt::AlignTop);
    m_lock = new QLabel(m_lockRow);
    m_lock->setObjectName(QStringLiteral("iemLock"));
    m_lock->setTextFormat(Qt::PlainText);
    m_lock->setWordWrap(true);
    UIScale::followText(m_lock, UIScale::kCaption);
    KitLook::setSignalColor(m_lock, KitColors::orange());
    lockLine->addWidget(m_lock, 1);
    column->addWidget(m_lockRow);
    m_rows = new QWidget(this);
    m_grid = new QGridLayout(m_rows);
    m_grid->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_rows);
    m_help = new QLabel(GroupIEMRules::helpLine(), this);
    m_help->setObjectName(QStringLiteral("iemHelp"));
    m_help->setWordWrap(true);
    UIScale::followText(m_help, UIScale::kCaption);
    KitLook::followSecondary(m_help);
    column->addWidget(m_help);
    // This has to come after the grid and the help label exist, because the callback uses both. It
    // also holds the constructor's only call of refresh(), so the first rows come from here.
    UIScale::track(this, [this] {
        setMinimumWidth(UIScale::px(this, 360));
        m_help->setMaximumWidth(UIScale::px(this, 360));
        m_grid->setHorizontalSpacing(UIScale::px(this, 10));
        m_grid->setVerticalSpacing(UIScale::px(this, 7));
        // The rows take their sizes when made.
        refresh();
    });
    // The read-only reason is heard besides the device and link data because the rows are built
    // enabled or disabled and have to be made again when the lock changes.
    if (m_store) {
        StationChanges::hear(*m_store, {ResourcePaths::kPaired, ResourcePaths::kLinks},
                             {StationFact::ReadOnlyReason}, this, [this] { refresh(); });
    }
}

QList<MobileDevice> GroupIEMSettingsPopover::liveMembers() const
{
    // m_devices is only the list the popover was opened with; the store decides which of them
    // still count and what they hold now.
    return m_store ? GroupIEMRules::live(*m_store, m_devices) : QList<MobileDevice>();
}

bool GroupIEMSettingsPopover::showsLock() const
{
    // Asks isHidden() and not isVisible(), so the answer is also right before the popover itself
    // is on screen.
    return !m_lockRow->isHidden();
}

QList<MobileDevice> GroupIEMSettingsPopover::membersOf(const QString& key) const
{
    // Looked up at the moment of writing, so a device that left after the row was drawn is not
    // written to.
    return CommonSettingsLogic::members(key, liveMembers());
}

NumberEntryText* GroupIEMSettingsPopover::valueField(const QString& key) const
{
    // An unknown key gives a default RowParts, whose pointers are all null. A pointer got here is
    // good only until the next refresh(), which replaces every row.
    return m_parts.value(key).field;
}

DSStepArrows* GroupIEMSettingsPopover::arrows(const QString& key) const
{
    return m_parts.value(key).arrows;
}

QToolButton* GroupIEMSettingsPopover::presetButton(const QString& key) const
{
    return m_parts.value(key).presets;
}

QWidget* GroupIEMSettingsPopover::valueGroup(const QString& key) const
{
    return m_parts.value(key).group;
}

QLabel* GroupIEMSettingsPopover::countLabel(const QString& key) const
{
    return m_parts.value(key).count;
}

// Rebuilds title, lock line and rows in one go. While any number field is being edited it returns
// before touching anything, so the title, the lock line and m_readOnly can be older than the store
// during that time.
void GroupIEMSettingsPopover::refresh()
{
    // An open entry field keeps its text; the next change brings the rows up to date.
    for (const RowParts& parts : std::as_const(m_parts))
        if (parts.field && parts.field->isEditing())
            return;
    // Has to be read before the rows are made: numberRow() and phonesRow() take their enabled
    // state from it.
    m_readOnly = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    const QList<MobileDevice> live = liveMembers();
    m_title->setText(GroupIEMRules::title(live.size()));
    m_lock->setText(m_readOnly ? GroupIEMRules::lockLine(*m_readOnly) : QString());
    m_lockRow->setVisible(m_readOnly.has_value());
    // Taking an item out of the grid hands over the item but not its widget, so both are disposed
    // of here. The widget is hidden at once and deleted later, since it may be in the middle of
    // delivering the signal that led here.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Without this the map would keep pointers to widgets about to be deleted, and the editing
    // check of the next refresh() would read them.
    m_parts.clear();
    m_phones = nullptr;
    int line = 0;
    for (const GroupIEMRules::NumberRow& row : GroupIEMRules::numberRows())
        if (!CommonSettingsLogic::members(row.key, live).isEmpty())
            numberRow(row, live, line++);
    if (!CommonSettingsLogic::members(QString::fromLatin1(GroupIEMRules::kPhonesKey), live).isEmpty())
        phonesRow(live, line++);
    m_rows->setVisible(line > 0);
    // The new size has to be settled before the popover is moved back to its anchor.
    adjustSize();
    // Rows that came or went change the size: it stays by its anchor, on screen.
    if (isVisible() && parentWidget())
        PopoverPlacement::moveBy(this, parentWidget(), true);
}

QLabel* GroupIEMSettingsPopover::countCell(const QList<MobileDevice>& members,
                                           const QList<MobileDevice>& live)
{
    auto* count = new QLabel(CommonSettingsLogic::countText(members, live), m_rows);
    count->setObjectName(QStringLiteral("iemCount"));
    UIScale::followText(count, UIScale::kCaption);
    KitLook::followSecondary(count);
    KitLook::setTip(count, CommonSettingsLogic::countTip(members, live));
    return count;
}

// Makes one row: label, value group and member count. Without a common value the field shows "—"
// and has no value, though a typed number, a preset or an arrow still works on all members of the
// row.
void GroupIEMSettingsPopover::numberRow(const GroupIEMRules::NumberRow& row, const QList<MobileDevice>& live,
                                        int line)
{
    const QList<MobileDevice> members = CommonSettingsLogic::members(row.key, live);
    const std::optional<double> value =
        GroupIEMRules::currentValue(CommonSettingsLogic::common(row.key, members));
    const QString text = value ? GroupIEMRules::valueText(row.key, *value) : QStringLiteral("—");
    const bool locked = m_readOnly.has_value();

    auto* label = new QLabel(row.label, m_rows);
    UIScale::followText(label, UIScale::kCallout);
    KitLook::followSecondary(label);
    m_grid->addWidget(label, line, 0, Qt::AlignRight | Qt::AlignVCenter);

    RowParts parts;
    parts.group = new QWidget(m_rows);
    parts.group->setObjectName(QStringLiteral("iemValue"));
    auto* cells = new QHBoxLayout(parts.group);
    cells->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(parts.group, cells, 4);
    parts.field = new NumberEntryText(parts.group);
    parts.field->setText(text);
    parts.field->setValue(value);
    parts.field->setRange(row.lower, row.upper);
    parts.field->setStep(row.step);
    parts.field->setParse(CommonSettingsLogic::parser(row.key));
    parts.field->setAllowsRelative(row.relative);
    parts.field->setDisabled(locked);
    UIScale::track(parts.field, "size", [field = parts.field] {
        field->setTextFont(UIScale::textFont(field, UIScale::kCallout));
        field->setFixedWidth(UIScale::px(field, 70));
    });
    // The row is captured by value, because the reference belongs to the loop in refresh() and
    // need not outlive it.
    connect(parts.field, &NumberEntryText::committed, this,
            [this, row](double number, bool relative) { commit(row, number, relative); });
    cells->addWidget(parts.field);

    parts.arrows = new DSStepArrows(parts.group);
    parts.arrows->setArrowsDisabled(locked);
    parts.arrows->setTips(GroupIEMRules::stepTip(row.label, false), GroupIEMRules::stepTip(row.label, true));
    // The arrows always send a relative change. With a change of 1, members at 2 and 5 are asked
    // to go to 3 and 6, so their difference stays.
    connect(parts.arrows, &DSStepArrows::stepped, this, [this, row](double direction, bool shift) {
        commit(row, GroupIEMRules::stepChange(direction, shift, row.step), true);
    });
    cells->addWidget(parts.arrows);

    parts.presets = iemMenuButton(parts.group);
    parts.presets->setObjectName(QStringLiteral("iemPresets"));
    parts.presets->setIcon(SymbolGlyph::icon(QStringLiteral("chevron.down"), QPalette::ButtonText));
    UIScale::track(parts.presets, "icon", [presets = parts.presets] {
        const int side = UIScale::px(presets, 10);
        presets->setIconSize(QSize(side, side));
    });
    parts.presets->setEnabled(!locked);
    // A preset is sent as an absolute number: choosing 5 asks for 5 on a member at 2 and on one at
    // 9 alike.
    for (const double preset : row.presets)
        parts.presets->menu()->addAction(GroupIEMRules::presetTitle(row.key, preset), this,
                                         [this, row, preset] { commit(row, preset, false); });
    cells->addWidget(parts.presets);
    KitLook::setTip(parts.group, GroupIEMRules::rowTip(row.label, text, m_readOnly));
    m_grid->addWidget(parts.group, line, 1, Qt::AlignLeft | Qt::AlignVCenter);

    parts.count = countCell(members, live);
    m_grid->addWidget(parts.count, line, 2, Qt::AlignLeft | Qt::AlignVCenter);
    // Stored last, when all pointers are set, since the map keeps a copy of the struct.
    m_parts.insert(row.key, parts);
}

// The phones row is kept in m_phones and not in m_parts, which is why refresh() resets that
// pointer separately.
void GroupIEMSettingsPopover::phonesRow(const QList<MobileDevice>& live, int line)
{
    const QString key = QString::fromLatin1(GroupIEMRules::kPhonesKey);
    const QList<MobileDevice> members = CommonSettingsLogic::members(key, live);
    const QList<Choice> choices = GroupIEMRules::phonesChoices();
    const std::optional<JSONValue> common = CommonSettingsLogic::common(key, members);
    const QString current = CommonSettingsLogic::currentChoiceLabel(key, choices, common);

    auto* label = new QLabel(QStringLiteral("Phones Output"), m_rows);
    UIScale::followText(label, UIScale::kCallout);
    KitLook::followSecondary(label);
    m_grid->addWidget(label, line, 0, Qt::AlignRight | Qt::AlignVCenter);

    m_phones = iemMenuButton(m_rows);
    m_phones->setObjectName(QStringLiteral("iemPhones"));
    m_phones->setText(current + QStringLiteral(" ▾"));
    UIScale::followText(m_phones, UIScale::kCallout);
    m_phones->setEnabled(!m_readOnly);
    for (const Choice& choice : choices) {
        // Turns the choice into the flag setPhones() takes: the choice whose value is JSON true is
        // the balanced one, any other counts as not balanced.
        const bool balanced = choice.value == JSONValue(true);
        QAction* entry =
            m_phones->menu()->addAction(choice.label, this, [this, balanced] { setPhones(balanced); });
        entry->setCheckable(true);
        // Without a common value no entry is checked.
        entry->setChecked(common && *common == choice.value);
    }
    KitLook::setTip(m_phones, GroupIEMRules::phonesTip(current));
    m_grid->addWidget(m_phones, line, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->addWidget(countCell(members, live), line, 2, Qt::AlignLeft | Qt::AlignVCenter);
}

// Asks the store for the lock and not m_readOnly, which may be out of date while a field is being
// edited. Busy is reported before the change is started, and only once it is certain that one will
// be started.
void GroupIEMSettingsPopover::commit(const GroupIEMRules::NumberRow& row, double number, bool relative)
{
    if (!m_store || StationNotices::readOnlyReason(*m_store))
        return;
    if (m_onBusy)
        m_onBusy(true);
    report(GroupIEMRules::commit(m_writes, row, number, relative, membersOf(row.key)));
}

// Follows the same order as commit(): lock check, busy, then a write to the members found now.
void GroupIEMSettingsPopover::setPhones(bool balanced)
{
    if (!m_store || StationNotices::readOnlyReason(*m_store))
        return;
    if (m_onBusy)
        m_onBusy(true);
    report(GroupIEMRules::setPhones(m_writes, balanced,
                                    membersOf(QString::fromLatin1(GroupIEMRules::kPhonesKey))));
}

// A plain function that hands on the coroutine's task, so no coroutine frame holds this popover.
// The callers drop the returned task; a QCoro task runs on without being awaited.
QCoro::Task<> GroupIEMSettingsPopover::report(QCoro::Task<QString> change)
{
    return iemPopoverReport(m_onBusy, m_onResult, std::move(change));
}
