/*
 * Turns hovering over a widget into a bubble in one shared floating window. A WarningTip filters
 * its element's events: entering starts a single-shot timer whose timeout shows the text in the
 * shared WarningTipPanel, while leaving, hiding, deletion or a click that runs the action cancels
 * the timer and hides the tip. The panel keeps the token of the tip that showed it, so a tip that
 * ends late cannot close or change another's bubble. While shown, the panel also filters the whole
 * application's events to know when to vanish.
 */
#include "ui/kit/chrome/WarningTip.h"

#include "foundation/kit/WarningTipLayout.h"
#include "platform/Clock.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>

namespace {

QFont tipFont()
{
    QFont f = UIScale::baseFont();
    f.setPointSizeF(WarningTipLayout::kFontPt);
    return f;
}

QRect textRect(const QString& text, double column)
{
    const QFontMetrics fm(tipFont());
    // The great height leaves the rectangle open downwards, so only the column wraps the text. The
    // column is rounded up so that a fraction of a point does not push a word onto the next line.
    return fm.boundingRect(QRect(0, 0, int(std::ceil(column)), 100000), Qt::AlignLeft | Qt::TextWordWrap,
                           text);
}

} // namespace

namespace {
QPointer<WarningTipPanel>& panelSlot()
{
    // A QPointer turns null when its panel is deleted. After reset, existing() therefore gives
    // null and shared() makes a new panel.
    static QPointer<WarningTipPanel> panel;
    return panel;
}
} // namespace

WarningTipPanel& WarningTipPanel::shared()
{
    auto& panel = panelSlot();
    if (!panel)
        panel = new WarningTipPanel; // kept for the life of the process unless reset
    return *panel;
}

void WarningTipPanel::reset()
{
    delete panelSlot().data();
}

WarningTipPanel* WarningTipPanel::existing()
{
    return panelSlot().data();
}

WarningTipPanel::WarningTipPanel()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(10, 10);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            hideNow();
    });
}

WarningTipPanel::~WarningTipPanel()
{
    setMonitor(false);
}

double WarningTipPanel::columnWidth(const QString& text)
{
    const QFontMetricsF fm(tipFont());
    QList<double> widths;
    const auto lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widths << fm.horizontalAdvance(line);
    return WarningTipLayout::columnWidth(widths);
}

QSize WarningTipPanel::bubbleSize(const QString& text)
{
    const double column = columnWidth(text);
    const QRect r = textRect(text, column);
    // Width rounds up after the padding is added: a column of 120.2 with 20 of padding gives 141,
    // which leaves 121 for the text, the width textRect wrapped it at.
    return {int(std::ceil(column + 2 * WarningTipLayout::kPadX)),
            r.height() + int(2 * WarningTipLayout::kPadY)};
}

void WarningTipPanel::layoutFor(const QString& text)
{
    m_text = text;
    resize(bubbleSize(text));
    // A new text of the same size causes no resize and so no paint by itself; this draws it in any
    // case.
    repaint();
}

void WarningTipPanel::show(const QString& text, const QUuid& owner)
{
    // Returns before the owner changes, so a tip that is already up stays as it was.
    if (text.isEmpty())
        return;
    m_owner = owner;
    // Must come before the placing below, which works from the panel's size.
    layoutFor(text);
    QList<WarningTipLayout::Screen> screens;
    const auto all = QGuiApplication::screens();
    for (const QScreen* s : all)
        screens << WarningTipLayout::Screen{QRectF(s->geometry()), QRectF(s->availableGeometry())};
    std::optional<WarningTipLayout::Screen> main;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        main = WarningTipLayout::Screen{QRectF(s->geometry()), QRectF(s->availableGeometry())};
    const QPointF origin = WarningTipLayout::place(QPointF(QCursor::pos()), QSizeF(size()), screens, main);
    move(origin.toPoint());
    QWidget::show(); // a tool-tip window stays above the others
    setMonitor(true);
}

void WarningTipPanel::update(const QString& text, const QUuid& owner)
{
    // A tip that is not the one on show changes nothing here, whether it is still waiting, already
    // hidden or replaced by another.
    if (!m_owner || *m_owner != owner || !isVisible())
        return;
    if (text.isEmpty()) {
        hideNow();
        return;
    }
    layoutFor(text); // position (top-left) stays
}

void WarningTipPanel::hide(const QUuid& owner)
{
    if (m_owner && *m_owner == owner)
        hideNow();
}

void WarningTipPanel::hideNow()
{
    // Without an owner, a later update or hide from the old tip finds no match until that tip is
    // shown again.
    m_owner.reset();
    QWidget::hide();
    setMonitor(false);
}

void WarningTipPanel::setMonitor(bool on)
{
    // m_monitor pairs each install with one removal, so showing a second tip over the first does
    // not install the filter again. qApp is null once the application object is gone, and the
    // destructor comes through here too.
    if (on == m_monitor || !qApp)
        return;
    m_monitor = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool WarningTipPanel::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    // hideNow removes this filter from within its own call, which Qt permits.
    case QEvent::Wheel: hideNow(); break;
    default: break;
    }
    return false; // the click, key or scroll still takes effect
}

void WarningTipPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = QApplication::palette();
    // Half a pixel inwards, so that the outline drawn along this path stays inside the widget
    // instead of being cut at its edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, 7, 7);
    p.fillPath(path, pal.color(QPalette::Window));
    QColor outline = pal.color(QPalette::WindowText);
    outline.setAlphaF(0.5f * 0.35f); // secondary label colour at 35 %
    p.setPen(QPen(outline, 0.5));
    p.drawPath(path);
    p.setFont(tipFont());
    p.setPen(pal.color(QPalette::WindowText));
    const QRectF textArea = QRectF(rect()).adjusted(WarningTipLayout::kPadX, WarningTipLayout::kPadY,
                                                    -WarningTipLayout::kPadX, -WarningTipLayout::kPadY);
    p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
}

WarningTip* WarningTip::attach(QWidget* element, const QString& text, std::function<void()> action)
{
    return new WarningTip(element, text, std::move(action));
}

WarningTip::WarningTip(QWidget* element, const QString& text, std::function<void()> action)
    : QObject(element)
    , m_element(element)
    , m_text(text)
    , m_action(std::move(action))
{
    element->setAttribute(Qt::WA_Hover);
    element->setAccessibleDescription(text);
    element->installEventFilter(this);
}

WarningTip::~WarningTip()
{
    // Asks for the existing panel, because shared() would create one merely to hide nothing.
    if (auto* panel = WarningTipPanel::existing())
        panel->hide(m_token);
}

void WarningTip::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (m_element)
        m_element->setAccessibleDescription(text);
    // Changes a bubble this tip has on show. A show that is still waiting keeps the text it took
    // in begin.
    WarningTipPanel::shared().update(text, m_token);
}

void WarningTip::begin()
{
    // m_cursorPushed keeps a second Enter without a Leave between from saving the hand itself as
    // the old cursor.
    if (m_action && !m_cursorPushed && m_element) {
        // Without a cursor of its own the element reports an inherited one. Setting that back
        // later would pin it, so end calls unsetCursor in that case.
        m_hadCursor = m_element->testAttribute(Qt::WA_SetCursor);
        m_oldCursor = m_element->cursor();
        m_element->setCursor(Qt::PointingHandCursor);
        m_cursorPushed = true;
    }
    if (m_pending)
        m_pending->deleteLater();
    m_pending = Clock::shared().createTimer(this);
    m_pending->setSingleShot(true);
    const QString text = m_text; // the text as it was on entering
    ClockTimer* timer = m_pending;
    connect(timer, &ClockTimer::timeout, this, [this, timer, text] {
        // A repeated begin only schedules the old timer for deletion, so that timer may still
        // fire. It then no longer equals m_pending and shows nothing.
        if (m_pending != timer)
            return; // cancelled meanwhile
        m_pending = nullptr;
        timer->deleteLater();
        WarningTipPanel::shared().show(text, m_token);
    });
    timer->start(kDelayMs);
}

// May run at any time and more than once: without a timer, a bubble of this tip or a pushed
// cursor, each part does nothing.
void WarningTip::end()
{
    if (m_pending) {
        m_pending->stop();
        m_pending->deleteLater();
        m_pending = nullptr;
    }
    WarningTipPanel::shared().hide(m_token);
    if (m_cursorPushed && m_element) {
        if (m_hadCursor)
            m_element->setCursor(m_oldCursor);
        else
            m_element->unsetCursor();
        m_cursorPushed = false;
    }
}

bool WarningTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_element)
        return false;
    switch (event->type()) {
    case QEvent::Enter: begin(); break;
    case QEvent::Leave:
    case QEvent::Hide:
    // Sent when a deleteLater takes effect, while the element is still whole, so its cursor can
    // still be set back.
    case QEvent::DeferredDelete: end(); break;
    case QEvent::MouseButtonRelease:
        if (m_action && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            m_element->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            // Comes before the action, so the bubble and the hand cursor are gone even while a
            // long action runs. A release outside the element's rectangle does not get here.
            end();
            m_action();
        }
        break;
    default: break;
    }
    return false;
}
