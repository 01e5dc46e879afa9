#include "ui/metering/LevelHistoryOverview.h"

#include "foundation/kit/MeterScale.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

LevelHistoryOverview::LevelHistoryOverview(const LevelHistory& history, QWidget* parent)
    : QWidget(parent)
    , m_history(history)
{
    setObjectName(QStringLiteral("levelHistoryOverview"));
    ShellTip::set(this,
                  L("Ülevaade: kogu viimane tund. Kast = nähtav ala – lohista kasti, et ajas liikuda; klõps "
                    "ribal hüppab sinna. Paremasse serva lohistamine jätkab reaalajas.",
                    "Overview: the whole last hour. The box = visible span – drag the box to move in time; "
                    "click the strip to jump there. Dragging to the right edge resumes live."));
    UIScale::track(this, [this] { setFixedHeight(UIScale::px(this, kHeight)); });
}

void LevelHistoryOverview::setTracks(QList<LevelHistoryTrack> tracks)
{
    m_tracks = std::move(tracks);
    update();
}

void LevelHistoryOverview::setWindow(double now, std::optional<double> viewEnd, double duration)
{
    m_now = now;
    m_viewEnd = viewEnd;
    m_duration = duration;
    update();
}

double LevelHistoryOverview::scale() const
{
    const double f = UIScale::factorFor(this);
    return f > 0 ? f : 1;
}

QSize LevelHistoryOverview::sizeHint() const
{
    return {UIScale::px(this, 400), UIScale::px(this, kHeight)};
}

void LevelHistoryOverview::paint(QPainter& p, const QSizeF& size, const QList<std::optional<double>>& env,
                                 double now, double end, double duration, const LevelHistoryInk& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double W = size.width();
    const double H = size.height();
    QPainterPath background;
    background.addRoundedRect(QRectF(0, 0, W, H), 4, 4);
    p.fillPath(background, KitColors::withAlpha(ink.secondary, 0.1));
    if (!env.isEmpty()) {
        // Each run of columns with a level as one stepped outline: a shape of
        // a rectangle per column took the scan converter a frame's time and more.
        const double w = W / double(env.size());
        QPainterPath bars;
        bool open = false;
        for (qsizetype i = 0; i <= env.size(); ++i) {
            const double x = double(i) * w;
            if (i == env.size() || !env[i]) {
                if (open)
                    bars.lineTo(x, H);
                open = false;
                continue;
            }
            const double top = H - std::max(1.0, MeterScale::position(*env[i]) * (H - 4));
            if (!open)
                bars.moveTo(x, H);
            bars.lineTo(x, top);
            bars.lineTo(x + w, top);
            open = true;
        }
        p.fillPath(bars, KitColors::withAlpha(LevelHistoryDrawing::levelColors()[0], 0.55));
    }
    const double t0 = now - LevelHistoryStrip::kHour;
    p.setFont(ink.sized(8));
    for (double t = std::ceil(t0 / 600) * 600; t <= now; t += 600) {
        const double x = (t - t0) / LevelHistoryStrip::kHour * W;
        p.fillRect(QRectF(x, 0, 0.5, H), KitColors::withAlpha(ink.secondary, 0.35));
        p.setPen(ink.secondary);
        const QFontMetricsF m(p.font());
        p.drawText(QPointF(x + 2, 6 - m.height() / 2 + m.ascent()), LevelHistoryDrawing::shortTimeText(t));
    }
    const auto [left, right] = LevelHistoryStrip::box(W, now, end, duration);
    QPainterPath box;
    box.addRoundedRect(QRectF(left, 0.5, std::max(1.0, right - left), H - 1), 3, 3);
    p.fillPath(box, KitColors::withAlpha(ink.accent, 0.22));
    p.strokePath(box, QPen(ink.accent, 1.5));
    p.restore();
}

void LevelHistoryOverview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double f = scale();
    p.scale(f, f);
    const QSizeF size(width() / f, height() / f);
    const auto env = LevelHistoryStrip::envelope(m_history, m_tracks, size.width(), m_now);
    paint(p, size, env, m_now, m_viewEnd.value_or(m_now), m_duration, LevelHistoryInk::of(palette(), font()));
}

void LevelHistoryOverview::dragTo(QPointF pixels)
{
    if (!m_pressAt)
        return;
    const double f = scale();
    const double start = m_pressAt->x() / f;
    const double x = pixels.x() / f;
    if (const auto end = m_drag.change(start, x, x - start, width() / f, m_now, m_viewEnd, m_duration);
        end && onMove)
        onMove(*end);
}

void LevelHistoryOverview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressAt = event->position();
    dragTo(event->position());
}

void LevelHistoryOverview::mouseMoveEvent(QMouseEvent* event)
{
    dragTo(event->position());
}

void LevelHistoryOverview::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressAt.reset();
    m_drag.finish();
}
