#include "ui/kit/controls/Fader.h"

#include "foundation/data/JSONValue.h"
#include "platform/Clock.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

namespace {

constexpr qint64 kLiveSendIntervalMs = 100;

} // namespace

/// The drawn part: track, fill, ticks with labels, knob; takes the pointer.
class FaderTrack : public QWidget
{
public:
    explicit FaderTrack(Fader* fader)
        : QWidget(fader)
        , m_fader(fader)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        UIScale::track(this, "width", [this] { setMinimumWidth(UIScale::px(this, 40)); });
    }

    [[nodiscard]] double knob() const { return UIScale::factorFor(this) * (m_fader->m_compact ? 12 : 16); }
    [[nodiscard]] double trackHeight() const
    {
        return UIScale::factorFor(this) * (m_fader->m_compact ? 14 : 18);
    }
    [[nodiscard]] double lineHeight() const
    {
        return UIScale::factorFor(this) * (m_fader->m_compact ? 4 : 5);
    }
    [[nodiscard]] bool showsTicks() const { return !m_fader->m_compact && !m_fader->m_ticks.isEmpty(); }

    QSize sizeHint() const override
    {
        const double h = trackHeight() + (showsTicks() ? UIScale::factorFor(this) * (2 + 10) : 0);
        return {UIScale::px(this, 160), int(std::ceil(h))};
    }
    QSize minimumSizeHint() const override { return {UIScale::px(this, 40), sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = UIScale::factorFor(this);
        const double w = width();
        const double k = knob();
        const double th = trackHeight();
        const double lh = lineHeight();
        const FaderGeometry g = m_fader->geometryFor();
        const double cy = th / 2;
        QColor secondary = KitLook::secondary(this);

        QColor back = secondary;
        back.setAlphaF(0.25f);
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawRoundedRect(QRectF(k / 2, cy - lh / 2, std::max(0.0, w - k), lh), lh / 2, lh / 2);

        const double xv = g.x(m_fader->shownValue(), w);
        const double xf = g.x(m_fader->m_fillFrom.value_or(m_fader->m_lower), w);
        p.setBrush(KitLook::accent(this));
        p.drawRoundedRect(QRectF(std::min(xv, xf), cy - lh / 2, std::fabs(xv - xf), lh), lh / 2, lh / 2);

        if (!m_fader->m_compact) {
            QColor tick = secondary;
            tick.setAlphaF(0.5f);
            for (double t : m_fader->m_ticks)
                p.fillRect(QRectF(g.x(t, w) - 0.5 * s, cy + (7 - 2) * s, 1 * s, 4 * s), tick);
        }
        if (showsTicks()) {
            QFont f = font();
            f.setPointSizeF(8 * s);
            p.setFont(f);
            p.setPen(secondary);
            const QFontMetricsF fm(f);
            const double labelTop = th + 2 * s;
            for (double t : m_fader->m_ticks) {
                const QString label = m_fader->m_tickLabel ? m_fader->m_tickLabel(t) : JSONValue::format(t);
                const double lw = fm.horizontalAdvance(label);
                p.drawText(QRectF(g.x(t, w) - lw / 2, labelTop, lw + 1, 10 * s), Qt::AlignCenter, label);
            }
        }

        QRectF knobRect(xv - k / 2, cy - k / 2, k, k);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(knobRect.translated(0, 1 * s).adjusted(-0.5, -0.5, 0.5, 0.5));
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(0, 0, 0, 38), 0.5 * s));
        p.drawEllipse(knobRect);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || m_fader->m_disabled) {
            event->ignore();
            return;
        }
        m_pressX = event->position().x();
        m_fader->dragTo(m_pressX, 0, event->modifiers().testFlag(Qt::AltModifier));
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_fader->m_disabled)
            return;
        const double x = event->position().x();
        m_fader->dragTo(x, x - m_pressX, event->modifiers().testFlag(Qt::AltModifier));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_fader->dragEnded();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || m_fader->m_disabled)
            return;
        // The second press also moves the knob, as a drag would.
        m_pressX = event->position().x();
        m_fader->dragTo(m_pressX, 0, event->modifiers().testFlag(Qt::AltModifier));
        m_fader->doubleClicked();
    }

private:
    Fader* m_fader;
    double m_pressX = 0;
};

Fader::Fader(QWidget* parent)
    : QWidget(parent)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, m_row, 8);
    m_track = new FaderTrack(this);
    m_row->addWidget(m_track, 1, Qt::AlignVCenter);
    // The read-out is made when the fader is first polished (before it is
    // first laid out or drawn), and only if it shows it by then.
    m_format = [](double v) -> QString { return JSONValue::format(v) + QStringLiteral(" dB"); };
    m_tickLabel = [](double v) { return JSONValue::format(v); };
    // The read-out's width is kept in points: a scale change sets it again.
    UIScale::track(this, "valueWidth", [this] { setValueWidth(m_valueWidthPt); });
    refresh();
}

QWidget* Fader::track() const
{
    return m_track;
}

NumberEntryText* Fader::readout()
{
    makeReadout();
    return m_readout;
}

void Fader::makeReadout()
{
    if (m_readout)
        return;
    m_readout = new NumberEntryText(this);
    m_readout->setAllowsRelative(false);
    m_row->addWidget(m_readout, 0, Qt::AlignVCenter);
    connect(m_readout, &NumberEntryText::committed, this, &Fader::readoutCommitted);
    if (m_readoutFont)
        m_readout->setTextFont(*m_readoutFont);
    m_readout->setFixedWidth(m_valueWidthPx);
    // A child made in a fader already on screen stays hidden until shown.
    if (!m_showValue || isVisible())
        m_readout->setVisible(m_showValue);
    refreshReadout();
}

FaderGeometry Fader::geometryFor() const
{
    return FaderGeometry{m_lower, m_upper, m_track->knob()};
}

void Fader::setValue(double value)
{
    if (!std::isfinite(value))
        return;
    m_value = value;
    if (!m_dragValue)
        m_wheelValue = value;
    refresh();
}

void Fader::setRange(double lower, double upper)
{
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return;
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
    refresh();
}

void Fader::setFillFrom(std::optional<double> from)
{
    m_fillFrom = from;
    m_track->update();
}

void Fader::setTicks(QList<double> ticks)
{
    m_ticks = std::move(ticks);
    m_track->updateGeometry();
    m_track->update();
}

void Fader::setCompact(bool compact)
{
    m_compact = compact;
    // From the fader's own font, so the read-out follows a scale change too.
    UIScale::track(this, "readoutFont", [this] {
        QFont f = KitText::steadyDigits(font());
        f.setPointSizeF(f.pointSizeF() * (m_compact ? 0.85 : 1.0));
        m_readoutFont = f;
        if (m_readout)
            m_readout->setTextFont(f);
    });
    m_track->updateGeometry();
    refresh();
}

void Fader::setShowValue(bool show)
{
    m_showValue = show;
    if (show)
        makeReadout();
    if (m_readout)
        m_readout->setVisible(show);
}

void Fader::setValueWidth(double points)
{
    m_valueWidthPt = points;
    m_valueWidthPx = UIScale::px(this, points);
    if (m_readout)
        m_readout->setFixedWidth(m_valueWidthPx);
}

void Fader::setFormat(FaderStyle::Formatter format)
{
    m_format = std::move(format);
    refresh();
}

void Fader::setTickLabel(FaderStyle::Formatter tickLabel)
{
    m_tickLabel = std::move(tickLabel);
    m_track->update();
}

void Fader::setDisabled(bool disabled)
{
    m_disabled = disabled;
    if (disabled) {
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(0.5);
        setGraphicsEffect(effect);
        m_dragValue.reset();
    } else {
        setGraphicsEffect(nullptr);
    }
    refresh();
}

void Fader::refreshReadout()
{
    const double shown = shownValue();
    m_readout->setText(m_format ? m_format(shown) : JSONValue::format(shown));
    m_readout->setValue(m_value);
    m_readout->setRange(m_lower, m_upper);
    m_readout->setStep(m_step > 0 ? m_step : 1);
    m_readout->setParse(faderEntryParse(m_lower, m_format));
    m_readout->setDisabled(m_disabled);
}

void Fader::refresh()
{
    if (m_readout)
        refreshReadout();
    m_track->update();
}

void Fader::send(double v)
{
    Q_EMIT committed(v);
}

void Fader::dragTo(double pointerX, double translationX, bool fine)
{
    if (m_disabled)
        return;
    if (!m_dragValue)
        m_dragStartValue = m_value;
    const FaderGeometry g = geometryFor();
    const double w = m_track->width();
    const double v =
        fine ? g.fineValue(m_dragStartValue, translationX, w, m_step) : g.valueAt(pointerX, w, m_step);
    m_dragValue = v;
    refresh();
    const qint64 now = Clock::shared().monotonicMs();
    if (!m_lastSentMs || now - *m_lastSentMs > kLiveSendIntervalMs) {
        m_lastSentMs = now;
        send(v);
    }
}

void Fader::dragEnded()
{
    if (!m_dragValue)
        return;
    const double v = *m_dragValue;
    m_dragValue.reset();
    send(v);
    refresh();
}

void Fader::doubleClicked()
{
    if (m_disabled || !m_defaultValue)
        return;
    m_dragValue.reset();
    send(*m_defaultValue);
    refresh();
}

void Fader::readoutCommitted(double v, bool relative)
{
    if (m_disabled)
        return;
    double next = relative ? v + m_value : v;
    if (m_step > 0)
        next = std::round(next / m_step) * m_step;
    send(NumberEntryMath::clamp(next, m_lower, m_upper));
}

void Fader::wheelEvent(QWheelEvent* event)
{
    if (m_disabled) {
        event->ignore();
        return;
    }
    // Lines of the wheel: a notch is 120 eighths of a degree; a touchpad's
    // pixel deltas count as points.
    const QPointF delta =
        !event->pixelDelta().isNull() ? QPointF(event->pixelDelta()) : QPointF(event->angleDelta()) / 120.0;
    double d = 0;
    if (std::fabs(delta.x()) > std::fabs(delta.y()))
        d = delta.x();
    else if (event->modifiers().testFlag(Qt::AltModifier))
        d = delta.y();
    else {
        event->ignore(); // ordinary scrolling of the page
        return;
    }
    event->accept();
    if (!(std::fabs(d) > 0.5) || !(m_step > 0))
        return;
    m_wheelValue = NumberEntryMath::clamp(m_wheelValue + (d > 0 ? m_step : -m_step), m_lower, m_upper);
    send(m_wheelValue);
}

bool Fader::event(QEvent* event)
{
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::Polish && m_showValue)
        makeReadout();
    return done;
}

void Fader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_track->updateGeometry();
}
