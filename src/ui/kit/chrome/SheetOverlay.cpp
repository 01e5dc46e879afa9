#include "ui/kit/chrome/SheetOverlay.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/Teardown.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWheelEvent>
#include <cmath>
#include <optional>

namespace {

bool drawsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

constexpr char kHeader[] = "sheetHeader";

QWidget* hostFor(QWidget* host)
{
    if (auto* main = qobject_cast<QMainWindow*>(host); main && main->centralWidget())
        return main->centralWidget();
    return host;
}

/// The window's screen's free area less the window's frame: where the window may lie whole.
std::optional<QRect> insideScreen(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return std::nullopt;
    const QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                         window->geometry().top() - window->frameGeometry().top(),
                         window->frameGeometry().right() - window->geometry().right(),
                         window->frameGeometry().bottom() - window->geometry().bottom());
    return screen->availableGeometry().marginsRemoved(frame);
}

/// The largest size the window may grow to for a sheet: its own for the main window or a hidden one.
QSize reachOf(const QWidget* window)
{
    if (qobject_cast<const QMainWindow*>(window) || !window->isVisible())
        return window->size();
    QSize most = window->maximumSize();
    if (const std::optional<QRect> inside = insideScreen(window))
        most = most.boundedTo(inside->size());
    return most.expandedTo(window->size());
}

/// The lowest bottom edge of a marked header shown in the host, in host pixels.
int headerBottom(const QWidget* host)
{
    int bottom = 0;
    for (const QWidget* w : host->findChildren<QWidget*>()) {
        if (w->property(kHeader).toBool() && w->isVisible() && w->window() == host->window())
            bottom = std::max(bottom, w->mapTo(host, QPoint(0, w->height())).y());
    }
    return bottom;
}

} // namespace

SheetOverlay* SheetOverlay::present(QDialog* dialog, QWidget* host)
{
    if (!dialog || !host)
        return nullptr;
    host = hostFor(host);
    // What the sheet's parts stop as it goes (its search) tells nothing of it, half gone as it is.
    Teardown::watch(dialog);
    auto* overlay = new SheetOverlay(dialog, host);
    overlay->show();
    overlay->raise();
    dialog->open();
    overlay->relayout();
    if (!dialog->isAncestorOf(QApplication::focusWidget())) {
        // The sheet's first control takes the keys, not the page beneath.
        QWidget* w = dialog->nextInFocusChain();
        for (int guard = 0; w && w != dialog && guard < 500; ++guard, w = w->nextInFocusChain()) {
            if (dialog->isAncestorOf(w) && w->isVisibleTo(dialog) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    return overlay;
}

SheetOverlay::SheetOverlay(QDialog* dialog, QWidget* host)
    : QWidget(host)
    , m_dialog(dialog)
    , m_dialogObject(dialog)
    , m_host(host)
{
    setObjectName(QStringLiteral("sheetOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(shownPart(host));
    // What the dialog asked for before it became a panel.
    m_ownSize = dialog->testAttribute(Qt::WA_Resized);
    m_wanted = dialog->size();
    dialog->setParent(this, Qt::Widget);
    dialog->setAutoFillBackground(true);
    dialog->setBackgroundRole(QPalette::Window);
    dialog->installEventFilter(this);
    watchHolders();
    connect(dialog, &QDialog::finished, this, &SheetOverlay::end);
    connect(dialog, &QObject::destroyed, this, &SheetOverlay::end);
}

SheetOverlay::~SheetOverlay()
{
    // The dialog goes with the overlay: its end is no news to a half-destroyed one.
    if (m_dialog)
        disconnect(m_dialog, nullptr, this, nullptr);
}

void SheetOverlay::markHeader(QWidget* header)
{
    if (header)
        header->setProperty(kHeader, true);
}

QRect SheetOverlay::panelRect() const
{
    return m_dialog ? m_dialog->geometry().translated(pos()) : QRect();
}

QRect SheetOverlay::shownPart(const QWidget* host)
{
    if (!host)
        return {};
    QRect shown = host->rect();
    QPoint offset(0, 0); // from the host's coordinates to those of `at`
    const QWidget* at = host;
    while (!at->isWindow() && at->parentWidget()) {
        offset += at->pos();
        at = at->parentWidget();
        shown &= at->rect().translated(-offset);
    }
    // A host not yet in a window (a page made while a language switch goes on) shows nothing so far: it
    // takes its whole rectangle until it is placed, and is looked at again then.
    if (!at->isWindow() || shown.isEmpty())
        return host->rect();
    return shown;
}

void SheetOverlay::watchHolders()
{
    for (const QPointer<QWidget>& holder : std::as_const(m_holders))
        if (holder)
            holder->removeEventFilter(this);
    m_holders.clear();
    if (m_ended)
        return;
    for (QWidget* at = m_host; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
        at->installEventFilter(this);
        m_holders.append(at);
    }
}

void SheetOverlay::setTopInset(std::function<int()> inset)
{
    m_topInset = std::move(inset);
    relayout();
}

void SheetOverlay::end()
{
    if (std::exchange(m_ended, true))
        return;
    // Nothing more to place: the window goes back to where it was.
    watchHolders();
    restoreWindow();
    hide();
    deleteLater();
}

void SheetOverlay::relayout()
{
    if (!m_dialog || !m_host || m_ended)
        return;
    QRect view = shownPart(m_host);
    setGeometry(view);
    // At the host's scale, not the dialog's: the room below must not move with the factor fitted to it.
    const int margin = UIScale::px(m_host, 16);
    // The header's edge in the host, seen from the view's top: a header scrolled away leaves no inset.
    const int inset = m_topInset ? m_topInset() : headerBottom(m_host);
    const int top = std::clamp(inset - view.top(), 0, std::max(0, height() / 3));
    // A dialog fitted to its room fits the view (as far as its window may grow), not the screen. Told
    // before placing: a dialog that sizes itself sets a new wish at the factor this gives it.
    const QSize reach = view.size() + reachOf(m_host->window()) - m_host->window()->size();
    UIScaleController::shared().setRoom(m_dialog, QSizeF(std::max(1, reach.width() - 2 * margin),
                                                         std::max(1, reach.height() - top - margin)));
    if (!m_dialog || m_ended)
        return;
    m_placing = true;
    const QSize wanted = wish();
    m_placedWish = wanted;
    if (!m_ownSize) {
        m_wanted = wanted;
        m_askedFactor = UIScale::factorFor(m_dialog);
        m_askedLanguage = AppLanguage::current();
    }
    growWindow(QSize(wanted.width() + 2 * margin, top + wanted.height() + margin));
    view = shownPart(m_host);
    setGeometry(view);
    const int w = std::max(1, std::min(wanted.width(), width() - 2 * margin));
    const int h = std::max(1, std::min(wanted.height(), height() - top - margin));
    m_dialog->setGeometry((width() - w) / 2, top, w, h);
    m_placing = false;
    update();
}

QSize SheetOverlay::wish() const
{
    QSize asked = m_wanted;
    if (!m_ownSize) {
        const bool anew = std::abs(UIScale::factorFor(m_dialog) - m_askedFactor) > 1e-9 ||
                          m_askedLanguage != AppLanguage::current();
        asked = anew ? m_dialog->sizeHint() : m_wanted.expandedTo(m_dialog->sizeHint());
    }
    return asked.expandedTo(m_dialog->minimumSizeHint())
        .expandedTo(m_dialog->minimumSize())
        .boundedTo(m_dialog->maximumSize());
}

void SheetOverlay::growWindow(const QSize& room)
{
    QWidget* window = m_host->window();
    if (qobject_cast<QMainWindow*>(window) || !window->isVisible())
        return;
    const QSize missing = (room - shownPart(m_host).size()).expandedTo(QSize(0, 0));
    if (missing.isNull())
        return;
    QRect target(window->geometry().topLeft(), (window->size() + missing).boundedTo(reachOf(window)));
    // The frame counts too: the whole window stays on its screen.
    if (const std::optional<QRect> inside = insideScreen(window)) {
        target.moveRight(std::min(target.right(), inside->right()));
        target.moveBottom(std::min(target.bottom(), inside->bottom()));
        target.moveLeft(std::max(target.left(), inside->left()));
        target.moveTop(std::max(target.top(), inside->top()));
    }
    if (target == window->geometry())
        return;
    if (!m_grown) {
        m_grown = window;
        m_grownFrom = window->geometry();
    }
    window->setGeometry(target);
}

void SheetOverlay::restoreWindow()
{
    if (QWidget* window = std::exchange(m_grown, nullptr))
        window->setGeometry(m_grownFrom);
}

void SheetOverlay::keepOnTop(QWidget* host)
{
    // In the order they lie now: a newer sheet stays over an older one.
    for (QObject* child : host->children()) {
        if (auto* overlay = qobject_cast<SheetOverlay*>(child); overlay && !overlay->m_ended)
            overlay->raise();
    }
}

bool SheetOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // Compared as an object, never through the dialog's pointer: a dialog
    // deleted while shown tells its hiding when it is a dialog no longer.
    const bool dialog = watched == m_dialogObject;
    const bool holder = !dialog && m_holders.contains(qobject_cast<QWidget*>(watched));
    if (holder && event->type() == QEvent::ParentChange) {
        // Placed in another widget (a page put into the window once made): the view is found there.
        watchHolders();
        relayout();
    } else if (holder && !m_placing && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        // The host or a widget holding it moved or took another size (scrolled, the window resized): the
        // view moved with it.
        relayout();
    } else if (watched == m_host && event->type() == QEvent::ChildAdded) {
        // A widget the host makes while the sheet is up (its page made anew in another language)
        // would lie over the sheet and take its clicks.
        if (qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            keepOnTop(m_host);
    } else if (dialog && event->type() == QEvent::Resize && !m_placing) {
        // One that sizes itself made a new wish (its scale changed). One sized by its parts is placed
        // again from them: a bound it set (a fixed width at a new scale) is not all they need.
        if (m_ownSize)
            m_wanted = static_cast<QResizeEvent*>(event)->size();
        QMetaObject::invokeMethod(this, &SheetOverlay::relayout, Qt::QueuedConnection);
    } else if (dialog && event->type() == QEvent::Hide &&
               !static_cast<QWidget*>(watched)->isVisibleTo(this)) {
        // Hidden on its own (not along with the window): the sheet is gone.
        end();
    }
    return QWidget::eventFilter(watched, event);
}

bool SheetOverlay::event(QEvent* event)
{
    // The dialog's layout ran again (its parts took a new scale, language or content): it may ask for
    // another size. Most runs change nothing, and placing looks through the whole host for headers.
    if (event->type() == QEvent::LayoutRequest && m_dialog && !m_ended && wish() != m_placedWish)
        relayout();
    return QWidget::event(event);
}

void SheetOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = drawsDark(palette());
    p.fillRect(rect(), QColor(0, 0, 0, dark ? 120 : 70));
    if (!m_dialog)
        return;
    const QRectF panel = QRectF(m_dialog->geometry());
    // A soft shadow: rings fading outwards, heavier below the panel.
    const double spread = UIScale::pt(m_dialog, 14);
    const int rings = 10;
    p.setPen(Qt::NoPen);
    for (int i = rings; i >= 1; --i) {
        const double d = spread * i / rings;
        QPainterPath ring;
        ring.addRoundedRect(panel.adjusted(-d, -d * 0.4, d, d * 1.3), d, d);
        p.setBrush(QColor(0, 0, 0, int((dark ? 26 : 16) * (1.0 - double(i - 1) / rings))));
        p.drawPath(ring);
    }
    p.fillRect(panel, palette().color(QPalette::Window));
    const QColor border = KitColors::withAlpha(palette().color(QPalette::WindowText), dark ? 0.35 : 0.22);
    p.setPen(QPen(border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(panel.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void SheetOverlay::mousePressEvent(QMouseEvent* event)
{
    // The backdrop takes the click: the page beneath never sees it.
    event->accept();
}

void SheetOverlay::wheelEvent(QWheelEvent* event)
{
    // Nor does it scroll under the sheet, which would slide the view away beneath it.
    event->accept();
}
