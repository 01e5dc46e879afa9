/*
 * Lays out one line of controls that sum up a group of devices and write a chosen value to its
 * members. buildCells() asks a builder for each cell; the builder picks the devices its setting
 * applies to, works out their common value and returns a menu, a button or a blank placeholder. A
 * choice goes straight to applyValue() or applyChoice(), or first through a question in ask(), and
 * ends in run(), which shows the spinner and then the outcome. setDevices() makes the cells anew,
 * but buildWhenFree() holds this back while a popup or question is open. m_busy and m_result sit
 * outside the cells and survive it.
 */
#include "ui/zadezavu/groups/DeviceGroupInlineRow.h"

#include "foundation/kit/LowCutShape.h"
#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/controls/ColorHex.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/FaderStyle.h"
#include "ui/kit/controls/PopoverChoiceMenu.h"
#include "ui/kit/glyphs/LowCutGlyph.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devices/DeviceTableCells.h"
#include "ui/zadezavu/groups/GroupDbFader.h"
#include "ui/zadezavu/groups/GroupIEMSettingsPopover.h"
#include "zadezavu/shell/bulk/CommonSettingsLogic.h"
#include "zadezavu/shell/devices/GroupRowRules.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QApplication>
#include <QConicalGradient>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The id comes back through selected(int), and each cell reads it its own way: RF as the channel,
// sleep as on when it is 1, link mode as LinkMode::id, line and low cut as an index into their
// choices.
QList<PopoverChoiceItem> rowItems(const QList<GroupRowRules::Entry>& entries)
{
    QList<PopoverChoiceItem> items;
    for (const GroupRowRules::Entry& entry : entries)
        items.append({entry.id, entry.title, entry.checked});
    return items;
}

// The font is set by the tracker from points and weight, so a font set on the label by a caller
// would be lost at the next scale change.
QLabel* rowText(const QString& text, double points, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    // Follows the scale: the row is built before its header sits in a scaled root.
    UIScale::track(label, [label, points, bold] {
        label->setFont(UIScale::font(label, points, bold ? QFont::Bold : QFont::Normal));
    });
    return label;
}

/// The caption over the value, as the RF and link-mode cells show them.
QWidget* smallLabel(const QString& caption, const QString& value, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel* top = rowText(caption, 8, false, box);
    KitLook::followSecondary(top);
    column->addWidget(top);
    QLabel* value_ = rowText(value, 9, true, box);
    value_->setObjectName(QStringLiteral("value"));
    column->addWidget(value_);
    return box;
}

QWidget* iconOverText(const QString& symbol, const QString& text, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(parent, column, 1);
    auto* icon = new QLabel(box);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setProperty("symbol", symbol);
    // Drawn again at a new scale: its height is the cell's and the row's.
    UIScale::track(icon, "symbol", [icon, symbol] {
        SymbolGlyph::show(icon, symbol, QPalette::WindowText, UIScale::px(icon, 13));
    });
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* label = rowText(text, 9, false, box);
    // micLineCell() finds the label by this name to fit its text to the column.
    label->setObjectName(QStringLiteral("value"));
    column->addWidget(label);
    return box;
}

/// The LED cell's circle: the shared colour, or a colour wheel when they differ.
class LedDot : public QWidget
{
public:
    LedDot(std::optional<QColor> color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 11), UIScale::px(this, 11)); });
        // The dot lies on the LED button and lets the mouse through, so a click on the circle
        // opens the popover like one beside it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Beneath a sheet it dims as the values beside it do.
        KitLook::dimWhenDisabled(p, this);
        // setOpacity() replaces the painter's opacity and does not multiply it, so the dimming is
        // kept here and worked into each later value. Were it 0.5, the wheel would be painted at
        // 0.5 * 0.6 = 0.3 and the rim at 0.5 again.
        const double shown = p.opacity();
        // Half a pixel comes off each side, so the rim, which is drawn centred on the edge, is not
        // cut off by the widget's border.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_color) {
            p.setBrush(*m_color);
        } else {
            QConicalGradient wheel(r.center(), 90);
            const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::blue, QColor(175, 82, 222), Qt::red};
            // Six stops stand at 0, 0.2, 0.4, 0.6, 0.8 and 1. Red is both first and last, so the
            // wheel closes without a seam at the top, where the angle of 90 degrees starts it.
            for (int i = 0; i < 6; ++i)
                wheel.setColorAt(i / 5.0, stops[i]);
            p.setOpacity(shown * 0.6);
            p.setBrush(wheel);
        }
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        p.setOpacity(shown);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 64), 0.5 * UIScale::factorFor(this)));
        p.drawEllipse(r);
    }

private:
    std::optional<QColor> m_color;
};

// Names the dynamic property that holds a column's width in unscaled points; fixedWidth() writes
// it and placeholder() reads it, and each scales it for itself.
constexpr const char* kCellWidthPt = "cvair.cellWidthPt";

/// A column width in points that follows the interface scale. A placeholder
/// standing in for the cell reads it too, so its own tracker, whichever
/// runs last, keeps the column's width.
void fixedWidth(QWidget* cell, double widthPt)
{
    // When a builder returns placeholder(1) for the RF column, the property makes the blank 56
    // points wide at a later scale change as well; without it the placeholder's own tracker could
    // shrink the column to 1 point and pull the cells after it to the left.
    cell->setProperty(kCellWidthPt, widthPt);
    UIScale::track(cell, [cell, widthPt] { cell->setFixedWidth(UIScale::px(cell, widthPt)); });
}

/// The button at its content's size in the scale in force; a cell given a
/// fixed width keeps it.
void fitToContent(QToolButton* button, const QWidget* content)
{
    const QSize hint = content->sizeHint();
    button->setMinimumHeight(hint.height());
    // setFixedWidth() lowers the maximum as well as the minimum, so a maximum still at
    // QWIDGETSIZE_MAX means that no column width was given. Writing the minimum in the other case
    // would undo the fixed column.
    if (button->maximumWidth() == QWIDGETSIZE_MAX)
        button->setMinimumWidth(hint.width());
}

/// Fits the button again whenever its content lays itself out anew: on a
/// live scale change the button's trackers can run before its content's
/// texts take their new size, and it kept the old height below them.
class ContentFit final : public QObject
{
public:
    // The button is the parent, so the filter goes away together with the button it resizes.
    ContentFit(QToolButton* button, QWidget* content)
        : QObject(button)
        , m_button(button)
    {
        content->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast holds because the filter is installed on the content widget alone. Returning
        // false below leaves the event to the content, whose layout still has to act on it.
        if (event->type() == QEvent::LayoutRequest)
            fitToContent(m_button, static_cast<QWidget*>(watched));
        return false;
    }

private:
    QToolButton* m_button;
};

// A QToolButton measures itself by its icon and text and takes no account of a layout placed
// inside it, so fitToContent() has to give it the content's size, once per scale change and again
// through ContentFit.
QToolButton* plainButton(QWidget* content, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    // Without this the labels inside would take the mouse and the button would get neither hover
    // nor click over them.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    UIScale::track(button, [button, content] { fitToContent(button, content); });
    new ContentFit(button, content);
    return button;
}

} // namespace

// m_readOnly is worked out from m_store in the initialiser list, so m_store has to be declared
// before it. With null writes there is no store and no read-only reason: the row stays enabled,
// but applyValue() and applyChoice() return at once.
DeviceGroupInlineRow::DeviceGroupInlineRow(StationWrites* writes, QList<MobileDevice> devices,
                                           std::optional<QColor> groupColor, QString scopeNote,
                                           QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_devices(std::move(devices))
    , m_groupColor(groupColor)
    , m_scopeNote(std::move(scopeNote))
    , m_readOnly(m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt)
{
    setObjectName(QStringLiteral("groupInlineRow"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, m_row, 8);
    buildCells();
    // Disabling the row disables the cells in it, those that a later buildCells() adds included;
    // openLED() and openIEM() test isEnabled() for the same reason.
    setEnabled(!m_readOnly);
}

// An equal list changes nothing, so a repeated report does not disturb the cells. Otherwise the
// list is taken at once and the cells are only marked as due: several lists that arrive while a
// popup is open end in one rebuild with the latest.
void DeviceGroupInlineRow::setDevices(QList<MobileDevice> devices)
{
    if (devices == m_devices)
        return;
    m_devices = std::move(devices);
    m_cellsDue = true;
    buildWhenFree();
}

// Climbs from the application's active popup through its parents, which reach across window
// borders, and returns the popup if this row is among them. A popup that belongs to another row,
// or none at all, gives null.
QWidget* DeviceGroupInlineRow::openPopover() const
{
    QWidget* popup = QApplication::activePopupWidget();
    for (const QWidget* w = popup; w; w = w->parentWidget())
        if (w == this)
            return popup;
    return nullptr;
}

// Can be called at any time, and does nothing unless a rebuild is due. A pending question needs no
// filter, because its answer queues this call again; an open popup is watched until it hides.
void DeviceGroupInlineRow::buildWhenFree()
{
    // Not under the user's hands: an open list or question hangs from a cell that would go.
    if (!m_cellsDue || m_asking > 0)
        return;
    if (QWidget* popup = openPopover()) {
        // Installing the same filter again only moves it, so several device lists during one popup
        // do not add up to several rebuilds.
        popup->installEventFilter(this);
        return;
    }
    m_cellsDue = false;
    buildCells();
}

// Waits for the popup watched by buildWhenFree() to hide. The filter is taken off first, so one
// closing counts once, and the Hide event is passed on.
bool DeviceGroupInlineRow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        watched->removeEventFilter(this);
        // Queued, because the popup is still in the middle of hiding and the cell it hangs from
        // may still be handling the choice. By the time the call runs, that choice may have opened
        // a question, which buildWhenFree() then finds in m_asking.
        QMetaObject::invokeMethod(this, &DeviceGroupInlineRow::buildWhenFree, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// Empties the row and fills it from m_devices, left to right. Widths are in points, and the
// dividers are meant to stand in line with those of the table below, so a changed width moves
// whatever comes after it out of line.
void DeviceGroupInlineRow::buildCells()
{
    while (QLayoutItem* item = m_row->takeAt(0)) {
        if (QWidget* cell = item->widget()) {
            // A cell is deleted later and not on the spot, as one of its handlers may still be
            // running; hidden at once, it does not show beside its successor. Deleting the layout
            // item alone would leave the widget in place.
            cell->hide();
            cell->deleteLater();
        }
        delete item;
    }
    // The builders set these pointers only when they make a real cell, so without the reset one
    // that returns a placeholder would leave a pointer to the old, dying cell. openLED() and
    // openIEM() rely on null meaning that there is nothing to open from.
    m_status = nullptr;
    m_spinner = nullptr;
    m_rf = m_sleep = m_micLink = m_iemLink = m_line = m_lowCut = nullptr;
    m_led = nullptr;
    m_balance = nullptr;
    m_balanceText = nullptr;
    m_gain = m_volume = nullptr;
    m_iemSpacer = nullptr;
    m_ledColor.reset();

    QHBoxLayout* row = m_row;
    const auto fixed = [row](QWidget* cell, double widthPt) {
        fixedWidth(cell, widthPt);
        row->addWidget(cell, 0, Qt::AlignVCenter | Qt::AlignLeft);
    };
    const auto divider = [this, row] {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        // The table's grey: it stands in line with the dividers of the rows under it.
        line->setForegroundRole(QPalette::Mid);
        UIScale::track(line, [line] { line->setFixedHeight(UIScale::px(line, 22)); });
        row->addWidget(line);
    };
    fixed(rfCell(), 56);
    row->addWidget(placeholder(26));
    row->addWidget(placeholder(26));
    fixed(ledCell(), 32);
    auto* gap = new QSpacerItem(0, 0);
    row->addSpacerItem(gap);
    // Keyed: the cells made anew replace the gap this sets.
    UIScale::track(this, "cellGap", [this, row, gap] {
        gap->changeSize(UIScale::px(this, 6), 0);
        row->invalidate();
    });
    fixed(sleepCell(), 66);
    auto* status = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ActivitySpinner(10, status);
    m_spinner->hide();
    statusLayout->addWidget(m_spinner);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("groupRowStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    UIScale::track(m_status, [this] {
        m_status->setFont(UIScale::font(m_status, 8));
        // A label that never held a text keeps the size it measured in its
        // old font (Qt measures again only for a text label): the empty
        // line takes the new font's height as a fresh one does.
        m_status->setIndent(m_status->indent());
    });
    KitLook::followSecondary(m_status);
    statusLayout->addWidget(m_status, 1);
    // The last write's outcome outlives the cells made anew for the devices it changed.
    if (m_result) {
        m_status->setText(*m_result);
        KitLook::setTip(m_status, *m_result);
    }
    // A write may still be running when the cells are made anew, so the new spinner takes over
    // from m_busy. Spinner and text share the place, and one of them shows at a time.
    m_spinner->setVisible(m_busy);
    m_status->setVisible(!m_busy);
    fixed(status, 78);
    divider();
    row->addWidget(placeholder(26));
    row->addWidget(placeholder(16));
    fixed(linkCell(true), 86);

    // The line and low cut cells with their gaps use 34 + 4 + 40 + 4 = 82 of the 280 points fixed
    // below, which leaves 198 for the gain fader and the stretch. The fixed total keeps the next
    // divider in place even without a fader.
    auto* mic = new QWidget(this);
    auto* micRow = new QHBoxLayout(mic);
    micRow->setContentsMargins(0, 0, 0, 0);
    UIScale::track(mic, [mic, micRow] { micRow->setSpacing(UIScale::px(mic, 4)); });
    QWidget* line = micLineCell();
    fixedWidth(line, 34);
    micRow->addWidget(line);
    QWidget* lowCut = lowCutCell();
    fixedWidth(lowCut, 40);
    micRow->addWidget(lowCut);
    m_gain = fader(QStringLiteral("micPreampGain"), QStringLiteral("Gain"));
    // fader() returns null when the setting applies to none of the devices. This placeholder gets
    // no column width, so it stays 1 point wide.
    micRow->addWidget(m_gain ? static_cast<QWidget*>(m_gain) : placeholder(1));
    micRow->addStretch(1);
    fixed(mic, 280);
    divider();
    row->addWidget(placeholder(26));
    row->addWidget(placeholder(16));
    if (GroupRowRules::hasSEK(m_devices)) {
        fixed(linkCell(false), 86);
        auto* iem = new QWidget(this);
        auto* iemRow = new QHBoxLayout(iem);
        iemRow->setContentsMargins(0, 0, 0, 0);
        UIScale::track(iem, [iem, iemRow] { iemRow->setSpacing(UIScale::px(iem, 6)); });
        iemRow->addWidget(placeholder(34));
        QWidget* more = iemMoreCell();
        fixedWidth(more, 34);
        iemRow->addWidget(more);
        m_volume = fader(QStringLiteral("headphoneVolume"), QStringLiteral("Volume"));
        // Needs no placeholder when there is no fader, since nothing but the closing stretch
        // follows it.
        if (m_volume)
            iemRow->addWidget(m_volume);
        row->addWidget(iem);
    } else {
        // As wide as the link cell that would stand here, so the IEM column keeps its 86 points in
        // a group without a SEK.
        m_iemSpacer = placeholder(86);
        m_iemSpacer->setObjectName(QStringLiteral("iemSpacer"));
        row->addWidget(m_iemSpacer);
    }
    row->addStretch(1);
}

QString DeviceGroupInlineRow::lockedTip(const QString& text) const
{
    return GroupRowRules::lockedTip(text, m_readOnly, m_scopeNote);
}

// An empty widget that holds a column open. A width given to it by fixedWidth() wins over widthPt:
// placeholder(1) in the LED column ends up 32 points wide. Its height is a single unscaled pixel,
// so it does not make the row taller.
QWidget* DeviceGroupInlineRow::placeholder(double widthPt)
{
    auto* spacer = new QWidget(this);
    UIScale::track(spacer, [spacer, widthPt] {
        const QVariant cell = spacer->property(kCellWidthPt);
        spacer->setFixedSize(UIScale::px(spacer, cell.isValid() ? cell.toDouble() : widthPt), 1);
    });
    return spacer;
}

// The flag is stored even when there is no status cell to show it, and buildCells() applies it to
// the next one.
void DeviceGroupInlineRow::setBusy(bool on)
{
    m_busy = on;
    if (!m_status)
        return;
    m_spinner->setVisible(on);
    m_status->setVisible(!on);
}

// The text is kept in m_result for cells made later, and repeated as the tip because the status
// column is just 78 points wide.
void DeviceGroupInlineRow::setResult(const QString& text)
{
    m_result = text;
    m_status->setText(text);
    KitLook::setTip(m_status, text);
}

// Waits for a write without blocking and shows its outcome text. The task is taken by value, so it
// lives in the coroutine's own frame until it has finished. The cells may be rebuilt meanwhile;
// setResult() then writes to the label that is current at the end.
QCoro::Task<> DeviceGroupInlineRow::run(QCoro::Task<QString> write)
{
    QPointer<DeviceGroupInlineRow> self(this);
    setBusy(true);
    const QString text = co_await std::move(write);
    // The row may have been deleted while the write ran, and after that no member may be touched.
    if (!self)
        co_return;
    // The text goes in before the spinner leaves, because setBusy(false) uncovers the label, which
    // would otherwise still hold the previous outcome.
    setResult(text);
    setBusy(false);
}

// Asks for the read-only reason afresh, since m_readOnly dates from the construction of the row.
// The task that run() returns is dropped on purpose: a QCoro task starts at once and runs on
// without its handle.
void DeviceGroupInlineRow::applyValue(const QString& key, const JSONValue& value,
                                      const QList<MobileDevice>& members)
{
    if (!m_store || StationNotices::readOnlyReason(*m_store))
        return;
    run(CommonSettingsLogic::apply(m_writes, key, value, members));
}

void DeviceGroupInlineRow::applyChoice(const QString& key, const JSONValue& value,
                                       const QList<Choice>& choices, const QList<MobileDevice>& members)
{
    if (!m_store || StationNotices::readOnlyReason(*m_store))
        return;
    run(CommonSettingsLogic::applyChoice(m_writes, key, value, choices, members));
}

// Writes nothing itself. The logic can answer with a text for the status cell, a question, or
// both; without a question it ends here, and with one the write waits for the yes in ask().
void DeviceGroupInlineRow::confirmRF(qint64 channel, const QList<MobileDevice>& members)
{
    const CommonConfirmResult asked = CommonSettingsLogic::rfConfirm(m_writes.data(), channel, members);
    if (asked.info)
        setResult(*asked.info);
    if (!asked.confirm)
        return;
    ask(*asked.confirm);
}

void DeviceGroupInlineRow::ask(const CommonChangeConfirm& confirm)
{
    // The cells stay as the user saw them until the question is answered.
    ++m_asking;
    ConfirmPrompt::open(
        this,
        [confirm](const DeviceGroupInlineRow&) {
            // The wording is asked for when the prompt is made, and the row is handed in by the
            // prompt, so neither an old text nor a row pointer is kept in the closure.
            const CommonChangeConfirm now = confirm.worded();
            return ConfirmPrompt{now.title, now.message, L("Tühista", "Cancel"), L("Muuda", "Change")};
        },
        [confirm](DeviceGroupInlineRow& row, bool yes) {
            // A row made anew in the asker's place asked nothing itself.
            row.m_asking = std::max(0, row.m_asking - 1);
            // Queued, so a rebuild that was held back starts after this handler is done, when
            // run() has already set the busy state that the new cells take over.
            QMetaObject::invokeMethod(&row, &DeviceGroupInlineRow::buildWhenFree, Qt::QueuedConnection);
            if (yes)
                row.run(confirm.action());
        });
}

// Takes the same course as confirmRF(), but is given links and not devices, as a link mode belongs
// to a link.
void DeviceGroupInlineRow::confirmLinkMode(const QString& title, const LinkMode& mode,
                                           const QList<qint64>& links)
{
    const CommonConfirmResult asked =
        CommonSettingsLogic::linkModeConfirm(m_writes.data(), title, mode, links);
    if (asked.info)
        setResult(*asked.info);
    if (!asked.confirm)
        return;
    ask(*asked.confirm);
}

// Returns a blank when no device in the group has an RF channel to set. The menu's handler keeps
// the members the cell was built from, so a choice goes to the devices it described; the cell
// shows the new channel after setDevices() brings the changed devices.
QWidget* DeviceGroupInlineRow::rfCell()
{
    const QList<MobileDevice> members = CommonSettingsLogic::rfMembers(m_devices);
    if (members.isEmpty())
        return placeholder(1);
    const QString current = CommonSettingsLogic::rfText(members);
    m_rf =
        new PopoverChoiceMenu(smallLabel(QStringLiteral("RF"), GroupRowRules::rfLabel(current), this), this);
    m_rf->setObjectName(QStringLiteral("rfCell"));
    m_rf->setTitle(QStringLiteral("RF Channel"));
    m_rf->setItems(rowItems(GroupRowRules::rfEntries(current)));
    KitLook::setTip(m_rf, lockedTip(GroupRowRules::rfTip(current)));
    connect(m_rf, &PopoverChoiceMenu::selected, this, [this, members](int id) { confirmRF(id, members); });
    return m_rf;
}

QWidget* DeviceGroupInlineRow::ledCell()
{
    const QList<MobileDevice> members =
        CommonSettingsLogic::members(QStringLiteral("connectedStateColor"), m_devices);
    if (members.isEmpty())
        return placeholder(1);
    const std::optional<JSONValue> common =
        CommonSettingsLogic::common(QStringLiteral("connectedStateColor"), members);
    // The colour is missing when the devices differ, when the common value is not a string, and
    // when the string cannot be read as a colour. In each case the cell shows the wheel with a
    // dash beside it.
    const std::optional<QString> text = common ? common->stringValue() : std::nullopt;
    const std::optional<QColor> color = text ? ColorHex::color(*text) : std::nullopt;
    m_ledColor = color;
    auto* content = new QWidget(this);
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, line, 2);
    line->addWidget(new LedDot(color, content));
    if (!color)
        line->addWidget(rowText(QStringLiteral("—"), 9, false, content));
    m_led = plainButton(content, this);
    m_led->setObjectName(QStringLiteral("ledCell"));
    KitLook::setTip(m_led, lockedTip(GroupRowRules::ledTip(color.has_value())));
    connect(m_led, &QToolButton::clicked, this, &DeviceGroupInlineRow::openLED);
    PopoverOpener::mark(m_led, [this] { openLED(); });
    return m_led;
}

void DeviceGroupInlineRow::openLED()
{
    // A placeholder cell has nothing to hang the popover from, one popover at a time is enough,
    // and a read-only row is disabled. The check is needed here because the opener marked in
    // ledCell() calls this directly, not through a click.
    if (!m_led || m_ledPopover || !isEnabled())
        return;
    const QList<MobileDevice> members =
        CommonSettingsLogic::members(QStringLiteral("connectedStateColor"), m_devices);
    const std::optional<JSONValue> common =
        CommonSettingsLogic::common(QStringLiteral("connectedStateColor"), members);
    // Being a child of the LED button puts the popover under this row in the parent chain. That is
    // how openPopover() finds it and puts off a rebuild that would delete the button, and the
    // popover with it.
    auto* popover = new QFrame(m_led, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("ledPopover"));
    popover->setFrameShape(QFrame::StyledPanel);
    UIScaleController::shared().addRoot(popover, true);
    m_ledPopover = popover;
    auto* column = new QVBoxLayout(popover);
    UIScale::trackLayout(popover, column, 6, QMarginsF(8, 8, 8, 8));
    auto* heading = new QLabel(GroupRowRules::ledHeading(members.size()), popover);
    UIScale::track(heading, "font", [heading] { heading->setFont(UIScale::font(heading, 10, QFont::Bold)); });
    column->addWidget(heading);
    auto* grid = new QGridLayout;
    UIScale::trackLayout(popover, grid, 5);
    const QList<CommonColorSwatch> swatches = CommonSettingsLogic::swatches(m_groupColor);
    for (qsizetype i = 0; i < swatches.size(); ++i) {
        const CommonColorSwatch swatch = swatches[i];
        const std::optional<QString> hex = ColorHex::hexString(swatch.color);
        // A colour without a hex form is not marked as current, and a click on it closes the
        // popover without a write.
        const bool current = hex && GroupRowRules::isCurrentSwatch(common, *hex);
        auto* button = new QToolButton(popover);
        button->setObjectName(QStringLiteral("swatch"));
        button->setProperty("swatchId", swatch.id);
        button->setProperty("current", current);
        const int side = UIScale::px(popover, 18);
        button->setFixedSize(side, side);
        // The current colour gets a thicker outline in the text colour, the others a thin
        // translucent black one. HexArgb carries the alpha into the style sheet: QColor(0, 0, 0,
        // 77) becomes #4d000000, while a plain name() would drop it and give solid black.
        const QColor outline = current ? popover->palette().color(QPalette::WindowText) : QColor(0, 0, 0, 77);
        button->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; border: %2px solid %3; border-radius: %4px; }")
                .arg(swatch.color.name(), QString::number(current ? UIScale::px(popover, 2) : 1),
                     outline.name(QColor::HexArgb), QString::number(UIScale::px(popover, 3))));
        KitLook::setTip(button, GroupRowRules::swatchTip(swatch.label));
        // Hex and members are copied into the handler, as it runs long after this function has
        // returned. The write starts before the popover closes, and closing it lets a waiting
        // rebuild go ahead.
        connect(button, &QToolButton::clicked, this, [this, hex, members] {
            if (hex)
                applyValue(QStringLiteral("connectedStateColor"), JSONValue(*hex), members);
            if (m_ledPopover)
                m_ledPopover->close();
        });
        // Five swatches to a row: index 7 goes to row 7 / 5 = 1 and column 7 % 5 = 2.
        grid->addWidget(button, static_cast<int>(i / 5), static_cast<int>(i % 5));
    }
    column->addLayout(grid);
    PopoverPlacement::show(popover, m_led, true);
}

// The state text comes from the common value, which is empty when the devices differ, and is used
// again for the menu entries and the tip, so the three agree. Entry 1 writes true, and another id
// writes false.
QWidget* DeviceGroupInlineRow::sleepCell()
{
    const QList<MobileDevice> members = CommonSettingsLogic::members(QStringLiteral("sleep"), m_devices);
    if (members.isEmpty())
        return placeholder(1);
    const QString state =
        GroupRowRules::sleepState(CommonSettingsLogic::common(QStringLiteral("sleep"), members));
    auto* label = new QWidget(this);
    auto* line = new QHBoxLayout(label);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, line, 3);
    auto* moon = new QLabel(label);
    UIScale::track(moon, "symbol", [moon] {
        SymbolGlyph::show(moon, QStringLiteral("moon"), QPalette::WindowText, UIScale::px(moon, 10));
    });
    line->addWidget(moon);
    QLabel* text = rowText(state, 9, true, label);
    text->setObjectName(QStringLiteral("value"));
    line->addWidget(text);
    m_sleep = new PopoverChoiceMenu(label, this);
    m_sleep->setObjectName(QStringLiteral("sleepCell"));
    m_sleep->setTitle(L("Unerežiim", "Sleep mode"));
    m_sleep->setItems(rowItems(GroupRowRules::sleepEntries(state)));
    KitLook::setTip(m_sleep, lockedTip(GroupRowRules::sleepTip(state, members.size())));
    connect(m_sleep, &PopoverChoiceMenu::selected, this,
            [this, members](int id) { applyValue(QStringLiteral("sleep"), JSONValue(id == 1), members); });
    return m_sleep;
}

// Serves both directions; mic picks the links, the modes, the title, the object name and the
// member that keeps the menu. The store is needed to look up the links' present mode, so without
// one the cell stays blank.
QWidget* DeviceGroupInlineRow::linkCell(bool mic)
{
    const QList<qint64> links =
        mic ? CommonSettingsLogic::micLinks(m_devices) : CommonSettingsLogic::iemLinks(m_devices);
    if (links.isEmpty() || !m_store)
        return placeholder(1);
    const QList<LinkMode> modes = mic ? LinkMode::micModes() : LinkMode::iemModes();
    const QString title = GroupRowRules::linkTitle(mic);
    const std::optional<LinkMode> current = CommonSettingsLogic::commonLinkMode(*m_store, links);
    auto* menu = new PopoverChoiceMenu(
        smallLabel(QStringLiteral("Link Mode"), GroupRowRules::linkShortText(current), this), this);
    menu->setObjectName(mic ? QStringLiteral("micLinkCell") : QStringLiteral("iemLinkCell"));
    menu->setTitle(title);
    menu->setItems(rowItems(GroupRowRules::linkEntries(modes, current)));
    KitLook::setTip(menu, lockedTip(GroupRowRules::linkTip(title, current, links.size())));
    // The id is looked up among the modes the menu was filled with, and an id that matches none of
    // them does nothing.
    connect(menu, &PopoverChoiceMenu::selected, this, [this, modes, title, links](int id) {
        for (const LinkMode& mode : modes)
            if (mode.id == id) {
                confirmLinkMode(title, mode, links);
                return;
            }
    });
    (mic ? m_micLink : m_iemLink) = menu;
    return menu;
}

QWidget* DeviceGroupInlineRow::micLineCell()
{
    const QString key = QStringLiteral("micLineSelection");
    const QList<MobileDevice> members = CommonSettingsLogic::members(key, m_devices);
    // The specification depends on the devices at hand, so it is asked for with their context, and
    // not at all for an empty list. One that offers no list of choices leaves the column blank as
    // well.
    const std::optional<ParamSpec> spec =
        members.isEmpty() ? std::nullopt : Params::spec(key, CommonSettingsLogic::context(members));
    if (!spec || spec->kind.which() != ParamKind::Case::choice)
        return placeholder(1);
    const QList<Choice> choices = spec->kind.choices();
    const std::optional<JSONValue> common = CommonSettingsLogic::common(key, members);
    const QString current = CommonSettingsLogic::currentChoiceLabel(key, choices, common);
    // An empty common value is not equal to "Line", so a group whose devices differ shows the
    // microphone symbol.
    const bool line = common == JSONValue(QStringLiteral("Line"));
    QWidget* face =
        iconOverText(line ? QStringLiteral("cable.connector") : QStringLiteral("mic"), current, this);
    // The column is 34 points: a choice named longer ("Automatic",
    // "Mikrofon") shows the device's own short word for it ("Auto", "Mic")
    // rather than a cut name; the tip and the menu name it whole.
    const QString word = common && common->stringValue() ? *common->stringValue() : current;
    if (auto* value = face->findChild<QLabel*>(QStringLiteral("value")))
        UIScale::track(value, [value, current, word] {
            const QFontMetrics metrics(value->font());
            const int room = UIScale::px(value, 34);
            // Measured again whenever the tracker runs, as font and room both change with the
            // scale. The full name is used if it fits in 34 points, then the short word, and if
            // that is still too wide TextFit cuts it.
            const QString fitting = metrics.horizontalAdvance(current) <= room ? current : word;
            value->setText(TextFit::elided(value, 0, metrics, fitting, room));
        });
    m_line = new PopoverChoiceMenu(face, this);
    m_line->setObjectName(QStringLiteral("lineCell"));
    m_line->setTitle(spec->label);
    m_line->setItems(rowItems(GroupRowRules::choiceItems(key, choices, common)));
    KitLook::setTip(m_line, lockedTip(GroupRowRules::lineTip(spec->label, current, members.size())));
    connect(m_line, &PopoverChoiceMenu::selected, this, [this, key, choices, members](int id) {
        // The id is a position in the list of choices captured here, so it is checked against that
        // list before it is used.
        if (id >= 0 && id < choices.size())
            applyChoice(key, choices[id].value, choices, members);
    });
    return m_line;
}

// Built like micLineCell(), but the face is a drawn curve with no text to fit. lowCutFace() also
// gets the empty value of differing devices, and the tip names a frequency only when there is a
// common one.
QWidget* DeviceGroupInlineRow::lowCutCell()
{
    const QString key = QStringLiteral("micLowCutHz");
    const QList<MobileDevice> members = CommonSettingsLogic::members(key, m_devices);
    const std::optional<ParamSpec> spec =
        members.isEmpty() ? std::nullopt : Params::spec(key, CommonSettingsLogic::context(members));
    if (!spec || spec->kind.which() != ParamKind::Case::choice)
        return placeholder(1);
    const QList<Choice> choices = spec->kind.choices();
    const std::optional<JSONValue> common = CommonSettingsLogic::common(key, members);
    const GroupRowRules::LowCutFace face = GroupRowRules::lowCutFace(common);
    auto* glyph = new LowCutGlyph(this);
    glyph->setValue(face.hz, face.off);
    m_lowCut = new PopoverChoiceMenu(glyph, this);
    m_lowCut->setObjectName(QStringLiteral("lowCutCell"));
    m_lowCut->setTitle(QStringLiteral("Low cut"));
    m_lowCut->setItems(rowItems(GroupRowRules::choiceItems(key, choices, common)));
    KitLook::setTip(m_lowCut,
                    lockedTip(common ? lowCutTip(face.hz, face.off) : GroupRowRules::lowCutDiffersTip()));
    connect(m_lowCut, &PopoverChoiceMenu::selected, this, [this, key, choices, members](int id) {
        if (id >= 0 && id < choices.size())
            applyChoice(key, choices[id].value, choices, members);
    });
    return m_lowCut;
}

// Shows the balance shared by the SEK devices and opens their settings. When they differ, the knob
// stands at 0 but faded to 40 %, with a dash under it, so the middle position is not taken for a
// common value.
QWidget* DeviceGroupInlineRow::iemMoreCell()
{
    const QList<MobileDevice> seks = GroupRowRules::seks(m_devices);
    if (seks.isEmpty())
        return placeholder(1);
    const std::optional<double> balance = GroupRowRules::commonBalance(seks);
    const QString text = balance ? FaderStyle::balanceText(*balance) : QStringLiteral("—");
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 1);
    auto* knob = new BalanceKnob(content);
    knob->setObjectName(QStringLiteral("balanceKnob"));
    knob->setValue(balance.value_or(0));
    UIScale::track(knob, "height", [knob] { knob->setFixedHeight(UIScale::px(knob, 13)); });
    if (!balance) {
        // setGraphicsEffect() takes ownership, so the effect goes with the knob when the cells are
        // rebuilt.
        auto* faded = new QGraphicsOpacityEffect(knob);
        faded->setOpacity(0.4);
        knob->setGraphicsEffect(faded);
    }
    column->addWidget(knob, 0, Qt::AlignHCenter);
    m_balanceText = rowText(text, 9, false, content);
    m_balanceText->setObjectName(QStringLiteral("value"));
    column->addWidget(m_balanceText);
    m_balance = plainButton(content, this);
    m_balance->setObjectName(QStringLiteral("balanceCell"));
    KitLook::setTip(m_balance, lockedTip(GroupRowRules::iemTip(seks.size(), text)));
    connect(m_balance, &QToolButton::clicked, this, &DeviceGroupInlineRow::openIEM);
    PopoverOpener::mark(m_balance, [this] { openIEM(); });
    return m_balance;
}

GroupIEMSettingsPopover* DeviceGroupInlineRow::iemPopover() const
{
    return m_iemPopover.data();
}

void DeviceGroupInlineRow::openIEM()
{
    // Besides the tests openLED() makes, this one needs the store, as the popover works on the
    // station and not just on a value from the row.
    if (!m_balance || m_iemPopover || !m_store || !isEnabled())
        return;
    // The popover reports also after the row was rebuilt: only a live row hears it.
    QPointer<DeviceGroupInlineRow> self(this);
    auto* popover = new GroupIEMSettingsPopover(
        m_writes.data(), GroupRowRules::seks(m_devices),
        [self](bool on) {
            if (self)
                self->setBusy(on);
        },
        [self](const QString& text) {
            if (self)
                self->setResult(text);
        },
        m_balance);
    UIScaleController::shared().addRoot(popover, true);
    m_iemPopover = popover;
    PopoverPlacement::show(popover, m_balance, true);
}

// Returns null when the setting applies to none of the devices, and buildCells() tests for that.
// The fader makes its own writes, and its busy and result signals feed the status cell that the
// other cells share.
GroupDbFader* DeviceGroupInlineRow::fader(const QString& key, const QString& label)
{
    const QList<MobileDevice> members = CommonSettingsLogic::members(key, m_devices);
    if (members.isEmpty())
        return nullptr;
    auto* fader = new GroupDbFader(m_store.data(), m_writes.data(), key, label, 170, this);
    // The scope first: the tip made with the members names it, as every cell's does.
    fader->setScopeNote(m_scopeNote);
    fader->setMembers(members);
    connect(fader, &GroupDbFader::busy, this, &DeviceGroupInlineRow::setBusy);
    connect(fader, &GroupDbFader::result, this, &DeviceGroupInlineRow::setResult);
    return fader;
}
