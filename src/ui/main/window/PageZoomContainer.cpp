/*
 * Shows one page at a zoom of at least 1.0 inside a scroll area, on top of whatever interface
 * scale its window has. The stored scale drives the layout: relayout() sizes the document and
 * gives the page its factor, while the zoom controller keeps a scale of its own and handles scroll
 * offsets. setScale() brings the two into line and flashes a badge with the new zoom. The
 * controller is installed only between a show and a hide event.
 */
#include "ui/main/window/PageZoomContainer.h"

#include "platform/Clock.h"
#include "shell/PageZoomMath.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/ZoomController.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

PageZoomContainer::PageZoomContainer(QWidget* page, double scale, std::function<void(double)> onChange,
                                     QWidget* parent)
    : QWidget(parent)
    , m_page(page)
    , m_scale(std::max(1.0, scale))
    , m_onChange(std::move(onChange))
{
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    // Created without a parent because setWidget() takes ownership below; the page, as its child,
    // is then destroyed with this container.
    m_document = new QWidget;
    m_page->setParent(m_document);
    m_scroll->setWidget(m_document);

    m_badge = new QLabel(this);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->hide();
    m_badgeTimer = Clock::shared().createTimer(this);
    m_badgeTimer->setSingleShot(true);
    connect(m_badgeTimer, &ClockTimer::timeout, m_badge, &QWidget::hide);

    m_controller = new ZoomController(
        m_scroll, [this](double zoom) { return documentSizeFor(zoom); }, this);
    m_controller->setScale(m_scale);
    m_controller->setOnChange(m_onChange);
    // The page follows the factor of the window it sits in, which is not
    // always the setting (a window scaled on its own, a sheet capped to fit
    // the screen) and may change after the container was made or moved.
    UIScale::track(this, [this] { relayout(); });
    connect(&UIScaleController::shared(), &UIScaleController::factorChanged, this, [this] { relayout(); });
}

PageZoomContainer::~PageZoomContainer() = default;

double PageZoomContainer::interfaceScale() const
{
    // The window's own factor wins over the shared one; a zero, negative or non-finite result
    // becomes 1.0, so the layout never works with it.
    const double u = UIScale::rootFactor(this).value_or(UIScaleController::shared().factor());
    return (u > 0 && std::isfinite(u)) ? u : 1.0;
}

void PageZoomContainer::setOnChange(std::function<void(double)> onChange)
{
    m_onChange = std::move(onChange);
    m_controller->setOnChange(m_onChange);
}

void PageZoomContainer::setScale(double scale)
{
    scale = std::max(1.0, scale);
    // Both scales must match before returning. With 1.0 stored and the controller already at 1.5,
    // setScale(1.5) still has to lay the page out, but skips zoomChanged() below because the
    // change did not come from outside the controller.
    if (std::abs(scale - m_scale) <= PageZoomMath::kEpsilon &&
        std::abs(m_controller->scale() - scale) <= PageZoomMath::kEpsilon)
        return;
    m_scale = scale;
    m_controller->setOnChange(m_onChange);
    const bool fromOutside = std::abs(m_controller->scale() - scale) > PageZoomMath::kEpsilon;
    // The document first takes its new size, so the offset can go in at once.
    relayout();
    // Must run before the controller's setScale(), which would overwrite the old scale passed
    // here.
    if (fromOutside)
        m_controller->zoomChanged(m_controller->scale(), scale);
    m_controller->setScale(scale);
    if (m_controller->pending())
        m_controller->applyPending(documentSizeFor(scale));
    showBadge();
}

QSizeF PageZoomContainer::documentSizeFor(double zoom) const
{
    return PageZoomMath::layout(QSizeF(size()), interfaceScale(), zoom).documentSize;
}

void PageZoomContainer::relayout()
{
    m_scroll->setGeometry(rect());
    const double u = interfaceScale();
    // The viewport without scroll bars: they come and go with the zoom.
    const QSizeF view = QSizeF(size());
    const PageZoomMath::Layout layout = PageZoomMath::layout(view, u, m_scale);
    const Qt::ScrollBarPolicy policy = layout.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    m_scroll->setHorizontalScrollBarPolicy(policy);
    m_scroll->setVerticalScrollBarPolicy(policy);
    const double above = UIScale::factorFor(this);
    // Divides out the factor already in force at this container so it is not counted twice: with
    // 1.25 for both and a zoom of 2, the page gets 2.0.
    UIScale::setRootFactor(m_page, u * m_scale / (above > 0 ? above : 1.0));
    const QSize doc(int(std::lround(layout.documentSize.width())),
                    int(std::lround(layout.documentSize.height())));
    m_document->resize(doc);
    m_page->setGeometry(QRect(QPoint(0, 0), doc));
    placeBadge();
}

void PageZoomContainer::showBadge()
{
    m_badge->setText(PageZoomMath::badgeText(m_scale));
    m_badge->setFont(KitText::steadyDigits(UIScale::textFont(this, 12.0 / 13.0, QFont::Bold)));
    const int h = UIScale::px(this, 10);
    const int v = UIScale::px(this, 5);
    // The radius is half the badge's height, which rounds its ends fully: a font height of 16 with
    // 5 px padding gives 13.
    m_badge->setStyleSheet(
        QStringLiteral(
            "QLabel { background: rgba(128,128,128,0.28); border-radius: %1px; padding: %2px %3px; }")
            .arg((m_badge->fontMetrics().height() + 2 * v) / 2)
            .arg(v)
            .arg(h));
    // Sized before it is placed, since placeBadge() works back from the right edge using the
    // badge's width.
    m_badge->adjustSize();
    placeBadge();
    m_badge->show();
    m_badge->raise();
    m_badgeTimer->start(kBadgeMs);
}

void PageZoomContainer::placeBadge()
{
    const int margin = UIScale::px(this, 12);
    m_badge->move(width() - m_badge->width() - margin, margin);
}

bool PageZoomContainer::badgeVisible() const
{
    // Also false while the container itself is hidden, even if the badge's time has not run out.
    return m_badge->isVisible();
}

QString PageZoomContainer::badgeText() const
{
    return m_badge->text();
}

void PageZoomContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void PageZoomContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_controller->setScale(m_scale);
    m_controller->setOnChange(m_onChange);
    ZoomController::setLast(m_controller);
    m_controller->install();
}

void PageZoomContainer::hideEvent(QHideEvent* event)
{
    m_controller->uninstall();
    QWidget::hideEvent(event);
}
