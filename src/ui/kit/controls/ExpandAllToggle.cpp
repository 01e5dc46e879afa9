#include "ui/kit/controls/ExpandAllToggle.h"

#include "foundation/kit/ExpandAllRules.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kExpandTrackWidth = 54;
constexpr double kExpandTrackHeight = 20;
constexpr double kExpandKnob = 16;
} // namespace

ExpandAllToggle::ExpandAllToggle(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("expandAllToggle"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The track is painted at the present scale: its frame follows, or a
    // zoomed page would cut the knob.
    UIScale::track(this, [this] {
        setFixedSize(sizeHint());
        update();
    });
    refreshTip();
}

QSize ExpandAllToggle::sizeHint() const
{
    return {UIScale::px(this, kExpandTrackWidth), UIScale::px(this, kExpandTrackHeight)};
}

void ExpandAllToggle::setState(const QSet<qint64>& expanded, const QList<qint64>& all)
{
    const bool hadDevices = !m_all.isEmpty();
    m_expanded = expanded;
    m_all = all;
    if (hadDevices != !m_all.isEmpty())
        refreshTip();
    update();
}

void ExpandAllToggle::releaseAt(double xPoints)
{
    if (std::optional<QSet<qint64>> next = ExpandAllRules::release(xPoints, kExpandTrackWidth, m_all))
        Q_EMIT expandedRequested(*next);
}

void ExpandAllToggle::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // the release decides
}

void ExpandAllToggle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    releaseAt(event->position().x() / UIScale::factorFor(this));
}

void ExpandAllToggle::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refreshTip();
    QWidget::changeEvent(event);
}

void ExpandAllToggle::refreshTip()
{
    KitLook::setTip(this, ExpandAllRules::tip(!m_all.isEmpty()));
}

void ExpandAllToggle::paintEvent(QPaintEvent*)
{
    const double s = UIScale::factorFor(this);
    const ExpandAllRules::Position position = ExpandAllRules::position(m_expanded, m_all);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_all.isEmpty() ? 0.4 : 1.0);
    QColor track;
    QColor knob = Qt::white;
    QString icon;
    switch (position) {
    case ExpandAllRules::Position::left:
        track = KitColors::withAlpha(Qt::black, 0.55);
        knob = QColor(142, 142, 147);
        icon = QStringLiteral("chevron.right");
        break;
    case ExpandAllRules::Position::middle:
        track = KitColors::withAlpha(KitLook::secondary(this), 0.35);
        icon = QStringLiteral("minus");
        break;
    case ExpandAllRules::Position::right:
        track = KitColors::withAlpha(KitLook::accent(this), 0.35);
        icon = QStringLiteral("chevron.down");
        break;
    }
    const QRectF frame(0, 0, kExpandTrackWidth * s, kExpandTrackHeight * s);
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(frame, frame.height() / 2, frame.height() / 2);

    const QRectF knobRect(ExpandAllRules::knobOffset(position) * s,
                          (kExpandTrackHeight - kExpandKnob) / 2 * s, kExpandKnob * s, kExpandKnob * s);
    p.setBrush(KitColors::withAlpha(Qt::black, 0.33));
    p.drawEllipse(knobRect.adjusted(-1 * s, -1 * s, 1 * s, 1 * s)); // the shadow around the knob
    p.setBrush(knob);
    p.drawEllipse(knobRect);
    const double side = 8 * s;
    SymbolGlyph::paint(p, icon,
                       QRectF(knobRect.center().x() - side / 2, knobRect.center().y() - side / 2, side, side),
                       KitColors::withAlpha(Qt::black, 0.6));
}
