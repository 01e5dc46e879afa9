/*
 * Builds the bar above the device table from three blocks: the title with its expand toggle and
 * selection count, the device actions, and the RF usage. They share one line or spread over two or
 * three, depending on the width. refresh() reads the store and the page's shared state, sets
 * badge, tips and enabling, and arranges the lines again because new texts change the widths.
 * Clicks leave as signals or as changes to the shared state, whose changed signal leads back to
 * refresh().
 */
#include "ui/zadezavu/devices/MobileDevicesHeaderBar.h"

#include "foundation/kit/KeyNames.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/controls/ExpandAllToggle.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/RFUsageSummary.h"
#include "ui/zadezavu/devices/DeviceRowControls.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/DeviceOrder.h"
#include "zadezavu/shell/devices/DeviceActionTexts.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QVBoxLayout>

namespace {

QString headerKeyText(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}

QToolButton* headerButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// The icon's size is in pixels at the present scale, so this must run again after a change of
// scale; applyIcons() does that for the bar.
void headerIcon(QToolButton* button, const QString& symbol)
{
    const int side = UIScale::px(button, 14);
    button->setIcon(SymbolGlyph::icon(symbol, QPalette::ButtonText));
    button->setIconSize(QSize(side, side));
}

// Takes the block out of its parent's layout but leaves it a child of that parent, ready to be
// added to another line.
void headerTakeOut(QWidget* block)
{
    if (QWidget* parent = block->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(block);
}

} // namespace

// ---- AddDeviceButton ---------------------------------------------------------------

AddDeviceButton::AddDeviceButton(QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("addDevice"));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void AddDeviceButton::setWaiting(qsizetype waiting)
{
    // refresh() passes the count each time it runs, so an unchanged one must not cost a new layout
    // and repaint.
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    // The badge's width depends on the number: going from 0 to 1 or from 9 to 10 can widen the
    // button.
    updateGeometry();
    update();
}

// With nothing waiting the size is the invalid QSize(), which sizeHint() and paintEvent() take as
// "no badge".
QSize AddDeviceButton::badgeSize() const
{
    if (m_waiting <= 0)
        return {};
    const QFont font = UIScale::font(this, 10, QFont::Bold);
    const QFontMetrics metrics(font);
    const int h = metrics.height() + UIScale::px(this, 2);
    // At least as wide as high, so a short number gets a circle. With a height of 16 and 10 for
    // padding, a digit 5 wide gives max(16, 15) = 16, and a number 10 wide gives a 20 by 16 pill.
    return {std::max(h, metrics.horizontalAdvance(QString::number(m_waiting)) + UIScale::px(this, 10)), h};
}

QSize AddDeviceButton::sizeHint() const
{
    QSize size = QToolButton::sizeHint();
    if (const QSize badge = badgeSize(); badge.isValid())
        size.rwidth() += badge.width() + UIScale::px(this, 4);
    return size;
}

void AddDeviceButton::paintEvent(QPaintEvent* event)
{
    const QSize badge = badgeSize();
    if (!badge.isValid()) {
        QToolButton::paintEvent(event);
        return;
    }
    // The button's own face in its natural width, the badge after it.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // A button 120 wide with a badge of 20 and a gap of 4 draws its face in 96 pixels and the pill
    // from x 100.
    option.rect.setWidth(width() - badge.width() - UIScale::px(this, 4));
    QPainter p(this);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &p, this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill(width() - badge.width(), (height() - badge.height()) / 2.0, badge.width(),
                      badge.height());
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::orange());
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setPen(Qt::white);
    // The font badgeSize() measured with; another one might not fit the pill.
    p.setFont(UIScale::font(this, 10, QFont::Bold));
    p.drawText(pill, Qt::AlignCenter, QString::number(m_waiting));
}

// ---- MobileDevicesHeaderBar --------------------------------------------------------

MobileDevicesHeaderBar::MobileDevicesHeaderBar(StationWrites* writes, MobileDevicesState* state,
                                               QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_state(state)
{
    setObjectName(QStringLiteral("devicesHeaderBar"));
    m_lines = new QVBoxLayout(this);
    // The bar may become narrower than its present arrangement: it then
    // takes more lines (see minimumSizeHint).
    m_lines->setSizeConstraint(QLayout::SetNoConstraint);

    m_titleBlock = new QWidget(this);
    auto* titleRow = new QHBoxLayout(m_titleBlock);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    m_title = new QLabel(QStringLiteral("Mobile Devices"), m_titleBlock);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    titleRow->addWidget(m_title);
    // This spacer and the next start at width 0 and get their real width in the scale callback
    // below.
    auto* beforeToggle = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    titleRow->addSpacerItem(beforeToggle);
    m_toggle = new ExpandAllToggle(m_titleBlock);
    titleRow->addWidget(m_toggle);
    auto* beforeCaption = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    titleRow->addSpacerItem(beforeCaption);
    m_toggleCaption = new QLabel(m_titleBlock);
    m_toggleCaption->setObjectName(QStringLiteral("expandAllCaption"));
    KitLook::followSecondary(m_toggleCaption);
    titleRow->addWidget(m_toggleCaption);
    // Count and clear button sit in one box so that refresh() can show or hide both with a single
    // call.
    m_selectionBox = new QWidget(m_titleBlock);
    auto* selectionRow = new QHBoxLayout(m_selectionBox);
    m_count = new QLabel(m_selectionBox);
    m_count->setObjectName(QStringLiteral("selectionCount"));
    KitLook::followSecondary(m_count);
    selectionRow->addWidget(m_count);
    m_clear = headerButton(QStringLiteral("clearSelection"), m_selectionBox);
    m_clear->setToolButtonStyle(Qt::ToolButtonTextOnly);
    selectionRow->addWidget(m_clear);
    titleRow->addWidget(m_selectionBox);

    m_actions = new QWidget(this);
    auto* actionRow = new QHBoxLayout(m_actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    m_add = new AddDeviceButton(m_actions);
    actionRow->addWidget(m_add);
    m_remove = headerButton(QStringLiteral("removeSelected"), m_actions);
    actionRow->addWidget(m_remove);
    m_bulk = headerButton(QStringLiteral("bulkEdit"), m_actions);
    actionRow->addWidget(m_bulk);
    m_sort = new DeviceSortMenu(writes, m_actions);
    actionRow->addWidget(m_sort);

    m_usage = new RFUsageSummary(m_store.data(), false, 180, 110, 70, this);

    // Sizes in points, made again when a page zoom changes the scale.
    UIScale::track(this, [this, titleRow, beforeToggle, beforeCaption, selectionRow, actionRow] {
        const auto px = [this](double points) { return UIScale::px(this, points); };
        m_lines->setContentsMargins(px(20), px(12), px(20), px(12));
        m_lines->setSpacing(px(8));
        m_title->setFont(UIScale::font(this, 17, QFont::Bold));
        m_toggleCaption->setFont(UIScale::font(this, 10));
        beforeToggle->changeSize(px(14), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        beforeCaption->changeSize(px(6), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        // A layout does not notice changeSize() on its spacers; without this it would go on using
        // the old widths.
        titleRow->invalidate();
        selectionRow->setContentsMargins(px(12), 0, 0, 0);
        selectionRow->setSpacing(px(6));
        actionRow->setSpacing(px(4));
        applyIcons();
        // The lines the bar takes, and the gap in its one line, at the new sizes.
        const int lines = std::max(m_arrangement, 1);
        // Zero makes arrange() rebuild even when the number of lines stays the same, since the gap
        // inside the line is in pixels of the old scale. A hidden bar keeps its former count, with
        // 1 as the least.
        m_arrangement = 0;
        arrange(isVisible() ? arrangementFor(width()) : lines);
    });

    // Made before retranslate() is called below, which fills it with entries.
    m_addMenu = new QMenu(this);
    // The menu's entry that opens a popover, where the menu offers it.
    PopoverOpener::mark(m_add, [this] {
        if (m_store && StationIdentity::isOffline(*m_store))
            Q_EMIT offlineAddRequested(m_add);
    });
    // At an offline station the button opens its menu (see refresh()). A click therefore asks for
    // pairing only when the station is not offline, or when there is no store.
    connect(m_add, &QToolButton::clicked, this, [this] {
        if (!m_store || !StationIdentity::isOffline(*m_store))
            Q_EMIT pairingToggleRequested();
    });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        if (m_state)
            m_state->setSelection({});
    });
    connect(m_remove, &QToolButton::clicked, this, &MobileDevicesHeaderBar::removeRequested);
    connect(m_bulk, &QToolButton::clicked, this, &MobileDevicesHeaderBar::bulkEditRequested);
    connect(m_toggle, &ExpandAllToggle::expandedRequested, this, [this](const QSet<qint64>& open) {
        if (!m_state)
            return;
        // The set is assigned directly, so changed() has to be emitted by hand; it also brings
        // refresh() to update the toggle itself.
        m_state->expanded = open;
        Q_EMIT m_state->changed();
    });
    if (m_store) {
        StationChanges::hear(*m_store, {ResourcePaths::kPairable, ResourcePaths::kPaired}, this,
                             [this] { refresh(); });
        // Opening an offline station ends in a change of state.
        StationChanges::hear(*m_store, StationFact::State, this, [this] { refresh(); });
    }
    if (m_state)
        connect(m_state, &MobileDevicesState::changed, this, &MobileDevicesHeaderBar::refresh);
    // retranslate() sets the texts and ends in refresh(), which arranges nothing while the bar is
    // hidden. The explicit arrange(1) gives the bar its first lines.
    retranslate();
    arrange(1);
}

// Sets the fixed texts at construction and again on each language change. Texts that hold a count
// or depend on the station are left to refresh(), so that call comes last.
void MobileDevicesHeaderBar::retranslate()
{
    m_toggleCaption->setText(L("Kõik read lahti", "Expand all rows"));
    m_clear->setText(L("Tühista valik", "Clear selection"));
    KitLook::setTip(m_clear,
                    DeviceActionTexts::clearSelectionTip(headerKeyText(QKeySequence(Qt::Key_Escape))));
    m_add->setText(L("Lisa seade", "Add device"));
    m_remove->setText(L("Eemalda", "Remove"));
    m_bulk->setText(L("Mitu korraga…", "Bulk edit…"));
    applyIcons();
    KitLook::setTip(m_bulk, L("Avab akna, kus saad sama seadistuse mitmele seadmele korraga määrata",
                              "Opens a window to set the same setting on several devices at once"));
    // The entries are made anew in the present language; clear() also deletes the old actions,
    // which belong to the menu.
    m_addMenu->clear();
    m_addMenu->addAction(L("Seo seade (sidumisrežiim)…", "Pair a device (pairing mode)…"), this,
                         &MobileDevicesHeaderBar::pairingToggleRequested);
    m_addMenu->addAction(L("Lisa offline-seadmeid planeerimiseks…", "Add offline devices for planning…"),
                         this, [this] { Q_EMIT offlineAddRequested(m_add); });
    m_sort->retranslate();
    refresh();
}

void MobileDevicesHeaderBar::applyIcons()
{
    headerIcon(m_add, QStringLiteral("plus.circle"));
    headerIcon(m_remove, QStringLiteral("minus.circle"));
    headerIcon(m_bulk, QStringLiteral("square.stack.3d.up"));
}

// Brings the whole bar in line with store and state. It can run at any time: without a store it
// assumes a station that is not offline and has no devices, without a state an empty selection.
void MobileDevicesHeaderBar::refresh()
{
    const bool offline = m_store && StationIdentity::isOffline(*m_store);
    const qsizetype waiting = m_store ? StationLookups::pairable(*m_store).size() : 0;
    m_add->setWaiting(waiting);
    if (offline) {
        // InstantPopup opens the menu on the press itself. In the other branch the menu is taken
        // off again so that a press arrives as a plain click; the button does not own the menu, so
        // it survives this.
        m_add->setMenu(m_addMenu);
        m_add->setPopupMode(QToolButton::InstantPopup);
        KitLook::setTip(m_add, DeviceActionTexts::addMenuTip());
    } else {
        m_add->setMenu(nullptr);
        m_add->setPopupMode(QToolButton::DelayedPopup);
        KitLook::setTip(m_add, DeviceActionTexts::addDeviceTip(waiting));
    }

    // The selection box disappears at 0, which narrows the title block and may let the bar return
    // to fewer lines.
    const qsizetype selected = m_state ? m_state->selection.size() : 0;
    m_selectionBox->setVisible(selected > 0);
    m_count->setText(QString::number(selected) + L(" valitud", " selected"));
    m_remove->setEnabled(selected > 0);
    KitLook::setTip(m_remove, DeviceActionTexts::removeSelectedTip(
                                  selected, headerKeyText(QKeySequence(Qt::Key_Backspace)),
                                  KeyNames::control(), KeyNames::shift()));

    // The toggle is given the open rows and the ids of all devices, both gathered afresh on each
    // refresh.
    QList<qint64> all;
    if (m_store)
        for (const MobileDevice& device : m_store->devices())
            all.append(device.id);
    m_toggle->setState(m_state ? m_state->expanded : QSet<qint64>(), all);
    // A hidden bar's width may not be its final one, so its lines are left alone here.
    if (isVisible())
        arrange(arrangementFor(width()));
}

// Finds the fewest lines that hold the blocks. With margins of 20, blocks of 250, 300 and 180 and
// a gap of 16, a width of 800 leaves 760: one line needs 762, so two are used. At 600 only 560 is
// left, less than the 566 of the first two blocks, so three are used.
int MobileDevicesHeaderBar::arrangementFor(int width) const
{
    const QMargins margins = m_lines->contentsMargins();
    const int available = width - margins.left() - margins.right();
    const int title = m_titleBlock->sizeHint().width();
    const int actions = m_actions->sizeHint().width();
    const int usage = m_usage->sizeHint().width();
    // The same 16 points arrange() puts before the usage. Between title and actions there is only
    // a stretch, so there this gap exists just as a reserve in the sum.
    const int gap = UIScale::px(this, 16);
    if (title + gap + actions + gap + usage <= available)
        return 1;
    if (title + gap + actions <= available)
        return 2;
    return 3;
}

// Rebuilds the lines for 1, 2 or 3. An unchanged count returns at once, which keeps the calls from
// every resize and refresh cheap.
void MobileDevicesHeaderBar::arrange(int lines)
{
    if (lines == m_arrangement)
        return;
    m_arrangement = lines;
    for (QWidget* block : {m_titleBlock, m_actions, static_cast<QWidget*>(m_usage)})
        headerTakeOut(block);
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        if (QLayout* line = item->layout()) {
            // Deleting an item leaves its widget alive, so the blocks survive and go into the new
            // lines. The emptied line is deleted after this as the item itself, because a layout
            // is its own item.
            while (QLayoutItem* inner = line->takeAt(0))
                delete inner;
        }
        delete item;
    }
    auto* first = new QHBoxLayout;
    // Gaps in this line are added by hand; default spacing would come on top and make the line
    // wider than arrangementFor() reckons.
    first->setSpacing(0);
    first->addWidget(m_titleBlock);
    // Three lines give title, actions and usage one each, with a stretch at the end that keeps
    // them to the left.
    if (lines == 3) {
        first->addStretch(1);
        m_lines->addLayout(first);
        auto* second = new QHBoxLayout;
        second->addWidget(m_actions);
        second->addStretch(1);
        m_lines->addLayout(second);
    } else {
        first->addStretch(1);
        first->addWidget(m_actions);
        m_lines->addLayout(first);
    }
    // One line appends the usage after the actions; for two and three it becomes the last line.
    if (lines == 1) {
        first->addSpacing(UIScale::px(this, 16));
        first->addWidget(m_usage);
    } else {
        auto* last = new QHBoxLayout;
        last->addWidget(m_usage);
        last->addStretch(1);
        m_lines->addLayout(last);
    }
}

QSize MobileDevicesHeaderBar::minimumSizeHint() const
{
    const QMargins margins = m_lines->contentsMargins();
    // Only the widest block counts, since in three lines each stands alone: blocks of 250, 300 and
    // 180 with margins of 20 give 340. The one-line sum would keep the bar from ever becoming
    // narrow enough to break.
    const int widest = std::max(
        {m_titleBlock->sizeHint().width(), m_actions->sizeHint().width(), m_usage->sizeHint().width()});
    return {widest + margins.left() + margins.right(), QWidget::minimumSizeHint().height()};
}

void MobileDevicesHeaderBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // This makes the lines follow the width; the blocks are moved only when the count changes.
    arrange(arrangementFor(width()));
}

void MobileDevicesHeaderBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
