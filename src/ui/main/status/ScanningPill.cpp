#include "ui/main/status/ScanningPill.h"

#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/status/ScanningPillText.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationFacts.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

ScanningPill::ScanningPill(std::shared_ptr<StationRead> station, AppModel* app, QWidget* parent)
    : QWidget(parent)
    , m_station(std::move(station))
    , m_app(app)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pulse = Clock::shared().createTimer(this);
    connect(m_pulse, &ClockTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % 20;
        update();
    });
    StationChanges::hear(*m_station, {ResourcePaths::kAntennas}, this, [this] { refresh(); });
    refresh();
}

void ScanningPill::refresh()
{
    m_antennas = StationFacts::scanningAntennas(*m_station);
    m_text = ScanningPillText::label(m_antennas);
    KitLook::setTip(this, ScanningPillText::tip(m_antennas));
    setVisible(!m_antennas.isEmpty());
    updateGeometry();
    update();
}

void ScanningPill::activate()
{
    if (!m_antennas.isEmpty())
        UserDefaults::standard().set(QString::fromLatin1(ScanningPillText::kScanAntennaKey),
                                     m_antennas.first());
    if (m_app)
        m_app->setSection(AppSection::scan);
}

QSize ScanningPill::sizeHint() const
{
    if (m_antennas.isEmpty())
        return {0, 0};
    const QFontMetrics fm(UIScale::textFont(this, 12.0 / 13.0, QFont::Medium));
    const int icon = UIScale::px(this, 14);
    return {UIScale::px(this, 20) + icon + UIScale::px(this, 5) + fm.horizontalAdvance(m_text),
            std::max(icon, fm.height()) + UIScale::px(this, 8)};
}

void ScanningPill::paintEvent(QPaintEvent*)
{
    if (m_antennas.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::orange());
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const double icon = UIScale::pt(this, 14);
    const double x = UIScale::pt(this, 10);
    // A slow pulse of the symbol while shown.
    const double alpha = 0.55 + 0.45 * (0.5 + 0.5 * std::cos(m_phase * M_PI / 10));
    QColor white(Qt::white);
    white.setAlphaF(float(alpha));
    ShellSymbol::paint(p, QStringLiteral("dot.radiowaves.left.and.right"),
                       QRectF(x, (r.height() - icon) / 2, icon, icon), white);
    p.setPen(Qt::white);
    p.setFont(UIScale::textFont(this, 12.0 / 13.0, QFont::Medium));
    p.drawText(QRectF(x + icon + UIScale::pt(this, 5), 0, r.width(), r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

void ScanningPill::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        activate();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ScanningPill::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_pulse->start(100);
}

void ScanningPill::hideEvent(QHideEvent* event)
{
    m_pulse->stop();
    QWidget::hideEvent(event);
}
