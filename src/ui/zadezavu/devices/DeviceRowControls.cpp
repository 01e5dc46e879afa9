/*
 * Builds the small controls that act on devices from rows and menus: a remove button with its
 * question, move and sort commands, and a firmware mark. Clicks end in calls on store or manager
 * objects held through QPointer, so a click that comes after such an object is gone does nothing.
 * Removal takes the longest path: openQuestion builds a popup that deletes itself on closing,
 * removeNow starts the unpair coroutine, and its callback closes the popup, whose destruction
 * resets m_confirming. setDevice supplies the device that the texts and the unpair request use, so
 * it has to come before the question is opened.
 */
#include "ui/zadezavu/devices/DeviceRowControls.h"

#include "ui/kit/chrome/WrappedLabel.h"

#include "foundation/families/AppSection.h"
#include "foundation/kit/HoverTracker.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devices/PopoverTitle.h"
#include "zadezavu/rules/DeviceOrder.h"
#include "zadezavu/shell/devices/DeviceActionTexts.h"
#include "zadezavu/shell/devices/RemovalMessage.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QColor>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStylePainter>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The parameters are taken by value because the coroutine's frame keeps its own copies while it is
// suspended; references to the caller's variables would dangle by then. done also runs when writes
// is already null, so the caller's working state ends in that case too.
QCoro::Task<> rowControlsUnpair(QPointer<StationWrites> writes, qint64 mtUid, std::function<void()> done)
{
    if (writes)
        co_await writes->links().unpair(mtUid); // a failure is the store's to publish
    done();
}

} // namespace

// ---- RowRemoveButton ---------------------------------------------------------------

RowRemoveButton::RowRemoveButton(StationWrites* writes, bool showsLabel, QWidget* parent)
    : QToolButton(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_showsLabel(showsLabel)
{
    setObjectName(QStringLiteral("rowRemoveButton"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    if (showsLabel)
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolButton::clicked, this, &RowRemoveButton::openQuestion);
    // The opener mark leads to the same method as a click. A second call while the question is
    // open stops at the m_confirming check there.
    PopoverOpener::mark(this, [this] { openQuestion(); });
    refreshFace();
}

RowRemoveButton::~RowRemoveButton()
{
    // The popover is a child and would be deleted by the base destructor, after this class's own
    // members are gone. Its destroyed signal would then run the lambda that sets m_confirming and
    // calls refreshFace on a half-destroyed button, so the connection is cut first.
    if (m_popover)
        m_popover->disconnect(this);
}

void RowRemoveButton::setDevice(const MobileDevice& device)
{
    m_device = device;
    refreshFace();
    // m_confirming stays true until the popover is really deleted, which comes after its closing;
    // m_message covers the text label itself. The new message may take more or fewer lines, so the
    // question is fitted again.
    if (m_confirming && m_message) {
        m_message->setText(m_store ? removalMessage(*m_store, m_device) : QString());
        fitQuestion();
    }
}

void RowRemoveButton::setShownWhenIdle(bool shown)
{
    if (m_shownWhenIdle == shown)
        return;
    m_shownWhenIdle = shown;
    // A repaint is enough: the widget is not hidden, only left undrawn, so the layout of the row
    // does not move.
    update();
}

// Derives icon, text, colour and tip from m_confirming, m_showsLabel and m_device. The icon is
// made for one colour and size, so this has to run again each time m_confirming changes.
void RowRemoveButton::refreshFace()
{
    // An open question wins over both resting colours: red marks the button the question belongs
    // to.
    const QColor color = m_confirming   ? KitColors::red()
                         : m_showsLabel ? palette().color(QPalette::ButtonText)
                                        : KitLook::secondary(this);
    const int side = UIScale::px(this, m_showsLabel ? 12 : 14);
    setIcon(SymbolGlyph::icon(m_showsLabel ? QStringLiteral("link.badge.minus") : QStringLiteral("trash"),
                              color, side, devicePixelRatioF()));
    setIconSize(QSize(side, side));
    if (m_showsLabel) {
        setText(QStringLiteral("Unpair"));
        setFont(UIScale::font(this, 11));
        KitLook::setSignalColor(this, color, QPalette::ButtonText);
    }
    KitLook::setTip(this, DeviceActionTexts::removeButtonTip(m_device.name()));
    update();
}

void RowRemoveButton::paintEvent(QPaintEvent* event)
{
    if (!isShownNow())
        return; // present, and keeps its place, but not drawn
    if (m_showsLabel) {
        // The rounded ground is painted before the base class draws, so that icon and text lie on
        // top of it. The painter lives in this block and ends with it, because
        // QToolButton::paintEvent opens its own painter on the same widget.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(KitLook::secondary(this), 0.15));
        const double r = 5 * UIScale::factorFor(this);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }
    QToolButton::paintEvent(event);
}

void RowRemoveButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refreshFace();
    QToolButton::changeEvent(event);
}

void RowRemoveButton::openQuestion()
{
    // m_confirming allows one question at a time. Without a store there is no text to ask with,
    // since removalMessage needs one.
    if (m_confirming || !m_store)
        return;
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setObjectName(QStringLiteral("removeQuestion"));
    // Closing deletes the popup and its children, which empties the QPointers to them and emits
    // destroyed. Cancel, a click elsewhere and a finished removal therefore share one way back to
    // the resting state.
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    popover->setFont(font());
    auto* column = new QVBoxLayout(popover);
    UIScale::trackLayout(popover, column, 10, QMarginsF(14, 14, 14, 14));

    // The title and the text hold the whole name, however long: where the
    // window is lower than they are, they scroll and the buttons stay in it.
    m_scroll = new QScrollArea(popover);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(true);
    auto* body = new QWidget(m_scroll);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(popover, rows, 10);
    auto* title = new WrappedLabel(DeviceActionTexts::removeQuestionTitle(m_device.name()), body);
    title->setObjectName(QStringLiteral("removeQuestionTitle"));
    rows->addWidget(title);
    // As tall as its lines, a long name's letters broken where no blank is.
    m_message = new WrappedLabel(removalMessage(*m_store, m_device), body);
    rows->addWidget(m_message);
    m_scroll->setWidget(body);
    QLabel* text = m_message;
    // The title's font is set before its lines are measured, as the width depends on it. The
    // longest line counts, rounded up: 143.2 becomes 144, where cutting it to 143 would be too
    // narrow and wrap the last word.
    UIScale::track(popover, [popover, title, text] {
        title->setFont(UIScale::font(popover, 13, QFont::DemiBold));
        // As wide as its text up to a width no device's name needs, in lines beyond.
        double natural = 0;
        for (const QString& line : title->text().split(u'\n'))
            natural = std::max(natural, QFontMetricsF(title->font()).horizontalAdvance(line));
        title->setFixedWidth(
            std::min(int(std::ceil(natural)), UIScale::px(popover, PopoverTitle::kWidestPt)));
        text->setFixedWidth(UIScale::px(popover, 260));
        text->setFont(UIScale::font(popover, 12));
    });
    // The message is orange when its text says that audio stops, and in the quiet secondary colour
    // otherwise.
    QPalette pal = m_message->palette();
    pal.setColor(QPalette::WindowText, DeviceActionTexts::audioStops(m_message->text())
                                           ? KitColors::orange()
                                           : KitLook::secondary(this));
    m_message->setPalette(pal);
    column->addWidget(m_scroll);

    auto* buttons = new QHBoxLayout;
    m_spinner = new ActivitySpinner(12, popover);
    m_spinner->setVisible(false);
    buttons->addWidget(m_spinner);
    buttons->addStretch(1);
    m_cancel = new QPushButton(L("Tühista", "Cancel"), popover);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    KitLook::setTip(m_cancel, L("Sulgeb kinnituse midagi eemaldamata (Esc)",
                                "Closes the confirmation without removing anything (Esc)"));
    connect(m_cancel, &QPushButton::clicked, popover, &QWidget::close);
    buttons->addWidget(m_cancel);
    m_remove = new QPushButton(L("Eemalda", "Remove"), popover);
    m_remove->setObjectName(QStringLiteral("remove"));
    KitLook::setSignalColor(m_remove, KitColors::red(), QPalette::ButtonText);
    connect(m_remove, &QPushButton::clicked, this, &RowRemoveButton::removeNow);
    buttons->addWidget(m_remove);
    column->addLayout(buttons);

    // Both are set before refreshFace below, which picks red from m_confirming. The flag also
    // keeps a hover button drawn once the pointer has left its row for the popup.
    m_popover = popover;
    m_confirming = true;
    // Closing in any way ends the question (the popover deletes itself).
    connect(popover, &QObject::destroyed, this, [this] {
        m_confirming = false;
        refreshFace();
    });
    refreshRemove();
    refreshFace();
    // Again after a change of scale, once the fonts above have changed.
    UIScale::track(popover, [this] { fitQuestion(); });
    popover->show();
    // With the focus on Cancel, the space bar dismisses the question instead of confirming it.
    m_cancel->setFocus();
}

void RowRemoveButton::fitQuestion()
{
    if (!m_popover || !m_scroll || !m_scroll->widget())
        return;
    // The scroll area first gets the full size of its content, so that the popover's size hint
    // tells how high the question would be without scrolling. If the body is 600 high, the popover
    // 680 and the room 500, over is 180 and the area shrinks to 420, leaving the buttons their
    // place. It keeps at least one line's height, and a room of 0 leaves it at full size.
    const QSize body = m_scroll->widget()->sizeHint();
    m_scroll->setFixedSize(body);
    const int room = PopoverPlacement::room(this).height();
    const int over = m_popover->sizeHint().height() - room;
    if (room > 0 && over > 0) {
        // The scroll bar comes beside the lines, which keep their width.
        const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                       m_scroll->verticalScrollBar());
        m_scroll->setFixedSize(body.width() + bar,
                               std::max(body.height() - over, m_scroll->fontMetrics().height()));
    }
    // The size has to be settled before the placing, which works with the popover's final extent.
    m_popover->adjustSize();
    PopoverPlacement::moveBeside(m_popover, this);
}

void RowRemoveButton::refreshRemove()
{
    // The buttons belong to the popover, so m_remove is null while no question is open.
    if (!m_remove)
        return;
    const std::optional<QString> readOnly = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    m_remove->setEnabled(!m_working && !readOnly);
    m_spinner->setVisible(m_working);
    KitLook::setTip(m_remove, DeviceActionTexts::removeConfirmTip(m_working, readOnly, false));
}

void RowRemoveButton::removeNow()
{
    // Checked again at the click: refreshRemove runs when the question opens and around a removal,
    // and the station may have become read-only in between.
    if (m_working || !m_store || StationNotices::readOnlyReason(*m_store))
        return;
    // Set before the coroutine starts, because a QCoro task runs at once up to its first
    // suspension and may call the callback before returning here.
    m_working = true;
    refreshRemove();
    // The button can be deleted while the request is under way, for instance with its row, so the
    // callback holds it weakly.
    QPointer<RowRemoveButton> self(this);
    rowControlsUnpair(m_writes, m_device.id, [self] {
        if (!self)
            return;
        // m_working belongs to the button, not to the popup. A question closed and opened again
        // during the request starts with Remove disabled and the spinner showing, and is the one
        // closed here.
        self->m_working = false;
        if (self->m_popover)
            self->m_popover->close();
        else
            self->refreshRemove();
    });
}

// ---- HoverRemoveButton -------------------------------------------------------------

HoverRemoveButton::HoverRemoveButton(StationWrites* writes, HoverFlag* flag, QWidget* parent)
    : RowRemoveButton(writes, false, parent)
{
    setFlag(flag);
}

void HoverRemoveButton::setFlag(HoverFlag* flag)
{
    // The old flag is disconnected first, so it no longer steers this button, and passing the same
    // flag twice still leaves one connection.
    if (m_flag)
        disconnect(m_flag, nullptr, this, nullptr);
    m_flag = flag;
    // onChanged reports later changes only, so the current state is read here. A null flag hides
    // the button until its question opens or another flag is set.
    setShownWhenIdle(flag && flag->on());
    if (flag)
        connect(flag, &HoverFlag::onChanged, this, [this](bool on) { setShownWhenIdle(on); });
}

// ---- DeviceMoveMenuItems -----------------------------------------------------------

void DeviceMoveMenuItems::addTo(QMenu& menu, StationWrites* writes, const QList<qint64>& ids)
{
    // The actions keep their own copy of ids, so the selection is the one from the time the menu
    // was filled. The store is held weakly, as the menu may outlive it. A step of -1 moves up and
    // 1 down; true stands for the top edge.
    QPointer<StationWrites> target(writes);
    menu.addAction(L("Liiguta üles", "Move up"), &menu, [target, ids] {
        if (target)
            target->preferences().moveDevices(ids, -1);
    });
    menu.addAction(L("Liiguta alla", "Move down"), &menu, [target, ids] {
        if (target)
            target->preferences().moveDevices(ids, 1);
    });
    menu.addAction(L("Algusesse", "Move to top"), &menu, [target, ids] {
        if (target)
            target->preferences().moveDevicesToEdge(ids, true);
    });
    menu.addAction(L("Lõppu", "Move to bottom"), &menu, [target, ids] {
        if (target)
            target->preferences().moveDevicesToEdge(ids, false);
    });
}

// ---- DeviceSortMenu ----------------------------------------------------------------

DeviceSortMenu::DeviceSortMenu(StationWrites* writes, QWidget* parent)
    : QToolButton(parent)
    , m_writes(writes)
{
    setObjectName(QStringLiteral("deviceSortMenu"));
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The menu must exist before retranslate runs at the end of this constructor, since that
    // clears and fills it.
    setMenu(new QMenu(this));
    setIcon(SymbolGlyph::icon(QStringLiteral("arrow.up.arrow.down"), QPalette::ButtonText));
    UIScale::track(this, [this] {
        const int side = UIScale::px(this, 13);
        setIconSize(QSize(side, side));
    });
    retranslate();
}

void DeviceSortMenu::retranslate()
{
    setText(L("Sorteeri", "Sort"));
    KitLook::setTip(this,
                    L("Seab seadmed järjekorda nime, tüübi, RF Channel’i või väljundi järgi; pärast saad "
                      "lohistades edasi sättida",
                      "Sorts devices by name, type, RF Channel or output; you can fine-tune the order by "
                      "dragging afterwards"));
    // Clearing deletes the old entries, which the menu owns; without it each change of language
    // would add the whole list once more.
    menu()->clear();
    for (const DeviceSort sort : DeviceSort::allCases()) {
        menu()->addAction(sort.label(), this, [this, sort] {
            if (m_writes)
                m_writes->preferences().sortDevices(sort);
        });
    }
}

void DeviceSortMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QToolButton::changeEvent(event);
}

// ---- FirmwareBadge -----------------------------------------------------------------

FirmwareBadge::FirmwareBadge(StationRead* store, StationManager* manager, QWidget* parent)
    : QToolButton(parent)
    , m_store(store)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("firmwareBadge"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // m_manager is read at the click, so setManager can replace it later without a new connection.
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_manager)
            m_manager->app().setSection(AppSection::firmware);
    });
    // Hidden explicitly, so that showing the parent does not show the badge; setDevice makes it
    // visible once there is a warning.
    hide();
}

void FirmwareBadge::setManager(StationManager* manager)
{
    m_manager = manager;
}

QSize FirmwareBadge::sizeHint() const
{
    return {UIScale::px(this, 18), UIScale::px(this, 18)};
}

void FirmwareBadge::setDevice(const MobileDevice& device)
{
    m_warning = m_store ? StationFacts::firmwareWarning(*m_store, device) : std::nullopt;
    // Progress is looked up only together with a warning, so a device without one never leaves a
    // ring behind.
    m_progress = m_warning ? DeviceActionTexts::firmwareProgress(device) : std::nullopt;
    setVisible(m_warning.has_value());
    KitLook::setTip(this,
                    m_warning ? DeviceActionTexts::firmwareBadgeTip(m_progress, *m_warning) : QString());
    update();
}

void FirmwareBadge::paintEvent(QPaintEvent*)
{
    if (!m_warning)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = 12 * UIScale::factorFor(this);
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    if (!m_progress) {
        SymbolGlyph::paint(p, QStringLiteral("exclamationmark.triangle.fill"), box, KitColors::orange());
        return;
    }
    // A mini progress ring: the track, then the done part from the top, clockwise.
    const double pen = 2 * UIScale::factorFor(this);
    // Half the pen falls outside the ellipse, so the ring is drawn in by that much: a box of 12
    // with a pen of 2 gives an ellipse of 10 whose outer edge is 12 again.
    const QRectF ring = box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    p.setPen(QPen(KitColors::withAlpha(KitLook::secondary(this), 0.3), pen));
    p.drawEllipse(ring);
    p.setPen(QPen(KitLook::accent(this), pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, from three o'clock and counterclockwise. 90
    // * 16 is the top and a negative span runs clockwise: 25 % gives -1440, a quarter ending at
    // three o'clock.
    p.drawArc(ring, 90 * 16, -int(360 * 16 * double(*m_progress) / 100.0));
}
