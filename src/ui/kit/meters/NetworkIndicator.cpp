#include "ui/kit/meters/NetworkIndicator.h"

#include "foundation/net/NetworkStats.h"
#include "platform/UserDefaults.h"
#include "ui/kit/charts/NetworkStatsView.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QFont lineFont(const QWidget* w)
{
    return KitText::steadyDigits(UIScale::textFont(w, UIScale::kCaption));
}

} // namespace

NetworkIndicator::NetworkIndicator(NetworkStats& stats, QWidget* parent)
    : QWidget(parent)
    , m_stats(stats)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    PopoverOpener::mark(this, [this] { togglePopover(); });
    connect(&m_stats, &NetworkStats::updated, this, &NetworkIndicator::refresh);
    connect(&m_stats, &NetworkStats::lastLatencyChanged, this, &NetworkIndicator::refresh);
    connect(&m_stats, &NetworkStats::macInterfaceChanged, this, &NetworkIndicator::refresh);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String("language") || key == QLatin1String("set.tooltips"))
            refresh();
    });
    refresh();
}

void NetworkIndicator::setStation(const NetworkStationInfo& station)
{
    const bool hostChanged = station.host != m_station.host;
    m_station = station;
    if (hostChanged && isVisible())
        focusStation();
    if (m_view)
        m_view->setStation(m_station);
    refresh();
}

void NetworkIndicator::focusStation()
{
    m_stats.setFocusHost(m_station.host);
    m_focused = true;
}

void NetworkIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_stats.start(); // once per process; later calls do nothing
    if (!m_focused || m_stats.focusHost() != m_station.host)
        focusStation();
}

QString NetworkIndicator::summary() const
{
    return NetworkStatsText::indicatorLine(m_stats.appDown(), m_stats.appUp(), m_stats.ifDown(),
                                           m_stats.ifUp(),
                                           NetworkStatsText::latencyMs(m_station, m_stats.lastLatency()));
}

QString NetworkIndicator::tipText() const
{
    return NetworkStatsText::indicatorTip(m_stats.macInterface());
}

void NetworkIndicator::refresh()
{
    setToolTip(KitLook::shownTip(tipText()));
    update();
}

QSize NetworkIndicator::sizeHint() const
{
    const QFontMetrics fm(lineFont(this));
    const int icon = UIScale::px(this, 12);
    return {icon + UIScale::px(this, 4) + fm.horizontalAdvance(summary()), std::max(icon, fm.height()) + 4};
}

QSize NetworkIndicator::minimumSizeHint() const
{
    return {UIScale::px(this, 60), sizeHint().height()};
}

void NetworkIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = KitColors::secondary(palette());
    const double icon = QFontMetricsF(UIScale::textFont(this, UIScale::kCaption2)).height();
    SymbolGlyph::paint(p, QStringLiteral("network"), QRectF(0, (height() - icon) / 2, icon, icon), c);
    const double x = icon + UIScale::pt(this, 4);
    QFont f = lineFont(this);
    const QString text = summary();
    // Shrinks to 0.8 of its size before the line is cut.
    const double room = width() - x;
    const double natural = QFontMetricsF(f).horizontalAdvance(text);
    if (natural > room && room > 0 && f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * std::max(0.8, room / natural));
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRectF(x, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter,
               TextFit::elided(this, 0, QFontMetrics(f), text, int(room)));
}

void NetworkIndicator::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        togglePopover();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool NetworkIndicator::isPopoverShown() const
{
    return m_popover && m_popover->isVisible();
}

void NetworkIndicator::togglePopover()
{
    if (isPopoverShown()) {
        m_popover->hide();
        return;
    }
    if (!m_popover) {
        m_popover = new QFrame(this, Qt::Popup);
        m_popover->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(m_popover);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new NetworkStatsView(m_stats, m_popover);
        layout->addWidget(m_view);
        // Scaled with the window, but never larger than fits the screen.
        UIScaleController::shared().addRoot(m_popover, true);
    }
    m_view->setStation(m_station);
    m_view->refresh();
    // Beside the indicator, at its trailing edge, kept inside the window.
    QPoint at = mapToGlobal(QPoint(width(), height() / 2));
    const QSize size = m_popover->sizeHint();
    at.ry() -= size.height() / 2;
    if (const QRect room = PopoverPlacement::room(this, size); room.isValid()) {
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
    }
    m_popover->move(at);
    m_popover->show();
}
