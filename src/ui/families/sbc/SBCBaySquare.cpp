#include "ui/families/sbc/SBCBaySquare.h"

#include "platform/Clock.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSet>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace {

using SBCViewRules::BayFill;
using SBCViewRules::BaySymbol;

/// The one pulse of every charging bay on screen: a timer on the shared
/// Clock while any square takes part, the brightness read from its time.
class SBCBayPulse final : public QObject
{
public:
    static constexpr qint64 kStepMs = 50;
    static constexpr double kPeriodMs = 1000;

    static SBCBayPulse& shared()
    {
        static QPointer<SBCBayPulse> pulse;
        if (!pulse)
            pulse = new SBCBayPulse(QCoreApplication::instance());
        return *pulse;
    }

    void join(QWidget* square)
    {
        m_members.insert(square);
        if (!m_timer) {
            m_timer = Clock::shared().createTimer(this);
            connect(m_timer, &ClockTimer::timeout, this, [this] {
                // A square scrolled out of sight has nothing to draw.
                for (QWidget* member : std::as_const(m_members))
                    if (!member->visibleRegion().isEmpty())
                        member->update();
            });
            m_timer->start(kStepMs);
        }
    }
    void leave(QWidget* square)
    {
        m_members.remove(square);
        if (m_members.isEmpty() && m_timer) {
            delete m_timer;
            m_timer = nullptr;
        }
    }
    [[nodiscard]] int count() const { return int(m_members.size()); }
    /// 0.3…1, the same for every square at one moment.
    [[nodiscard]] static double opacity()
    {
        const double phase = double(Clock::shared().monotonicMs() % qint64(kPeriodMs)) / kPeriodMs;
        return 0.65 + 0.35 * std::cos(2 * std::numbers::pi * phase);
    }

private:
    using QObject::QObject;
    QSet<QWidget*> m_members;
    ClockTimer* m_timer = nullptr;
};

QColor sbcFill(BayFill fill, const QPalette& palette)
{
    switch (fill) {
    case BayFill::warning: return KitColors::orange();
    case BayFill::charging: return KitColors::blue();
    case BayFill::good: return KitColors::green();
    case BayFill::mid: return KitColors::yellow();
    case BayFill::low: return KitColors::red();
    case BayFill::unknown: break;
    }
    return KitColors::secondary(palette);
}

QLabel* sbcPlainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// ---- details --------------------------------------------------------------------------------------

SBCBayDetails::SBCBayDetails(const SBCBay& bay, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sbcBayDetails"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_title = sbcPlainLabel(this);
    UIScale::followText(m_title, 1.0, QFont::Bold);
    column->addWidget(m_title);
    auto* rows = new QGridLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(0);
    for (int i = 0; i < 8; ++i) {
        // A label longer than its 150-point frame (Estonian) ends in "…".
        auto* label = new ElidedLabel(QString(), this);
        TextFit::allowShortening(label);
        // Its frame's width, not what is left over: the grid gives an
        // ignored column no room of its own.
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        KitLook::followSecondary(label);
        QLabel* value = sbcPlainLabel(this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addWidget(label, i, 0);
        rows->addWidget(value, i, 1);
        m_labels.append(label);
        m_values.append(value);
    }
    rows->setColumnStretch(1, 1);
    column->addLayout(rows);
    m_warning = sbcPlainLabel(this);
    m_warning->setObjectName(QStringLiteral("sbcBayWarning"));
    KitLook::setSignalColor(m_warning, KitColors::orange());
    column->addWidget(m_warning);
    UIScale::track(this, [this, column, rows] {
        column->setSpacing(UIScale::px(this, 4));
        rows->setVerticalSpacing(UIScale::px(this, 4));
        for (QLabel* label : std::as_const(m_labels))
            label->setFixedWidth(UIScale::px(this, 150));
        setMinimumWidth(UIScale::px(this, 300));
        // The warning's 4 points above it come on top of the column's spacing.
        m_warning->setContentsMargins(0, UIScale::px(this, 4), 0, 0);
    });
    setBay(bay);
}

void SBCBayDetails::setBay(const SBCBay& bay)
{
    m_title->setText(SBCViewRules::detailTitle(bay));
    const QList<SBCViewRules::DetailRow> rows = SBCViewRules::detailRows(bay);
    for (qsizetype i = 0; i < rows.size() && i < m_labels.size(); ++i) {
        m_labels[i]->setFullText(rows[i].label);
        m_values[i]->setText(rows[i].value.value_or(QStringLiteral("–")));
    }
    const std::optional<QString> warning = bay.warning();
    m_warning->setVisible(warning.has_value());
    m_warning->setText(warning ? QStringLiteral("⚠ ") + *warning : QString());
}

QString SBCBayDetails::title() const
{
    return m_title->text();
}

QStringList SBCBayDetails::rowTexts() const
{
    QStringList out;
    for (qsizetype i = 0; i < m_labels.size(); ++i)
        out.append(m_labels[i]->fullText() + QStringLiteral(" | ") + m_values[i]->text());
    if (!m_warning->isHidden())
        out.append(m_warning->text());
    return out;
}

// ---- square ---------------------------------------------------------------------------------------

SBCBaySquare::SBCBaySquare(const SBCBay& bay, int side, QWidget* parent)
    : QWidget(parent)
    , m_bay(bay)
    , m_side(side)
{
    setObjectName(QStringLiteral("sbcBaySquare"));
    PopoverOpener::mark(this, [this] { openDetails(); });
    UIScale::track(this, [this] { setFixedSize(UIScale::px(this, m_side), UIScale::px(this, m_side)); });
    refresh();
}

SBCBaySquare::~SBCBaySquare()
{
    if (m_pulsing)
        SBCBayPulse::shared().leave(this);
}

int SBCBaySquare::pulsingCount()
{
    return SBCBayPulse::shared().count();
}

void SBCBaySquare::setBay(const SBCBay& bay)
{
    if (bay == m_bay)
        return;
    m_bay = bay;
    refresh();
}

void SBCBaySquare::refresh()
{
    KitLook::setTip(this, SBCViewRules::bayTip(m_bay));
    setCursor(m_bay.detected ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (m_details) {
        if (m_bay.detected)
            m_details->setBay(m_bay);
        else if (m_popover)
            m_popover->close();
    }
    followPulse();
    update();
}

void SBCBaySquare::followPulse()
{
    const bool pulse = isVisible() && m_bay.detected && symbol() == BaySymbol::bolt;
    if (pulse == m_pulsing)
        return;
    m_pulsing = pulse;
    if (pulse)
        SBCBayPulse::shared().join(this);
    else
        SBCBayPulse::shared().leave(this);
}

std::optional<QColor> SBCBaySquare::fillColor() const
{
    if (!m_bay.detected)
        return std::nullopt;
    return sbcFill(SBCViewRules::bayFill(m_bay), palette());
}

SBCViewRules::BaySymbol SBCBaySquare::symbol() const
{
    return m_bay.detected ? SBCViewRules::baySymbol(m_bay) : BaySymbol::none;
}

SBCBayDetails* SBCBaySquare::details() const
{
    return m_popover ? m_details.data() : nullptr;
}

void SBCBaySquare::openDetails()
{
    if (!m_bay.detected)
        return;
    if (m_popover)
        m_popover->close();
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("sbcBayPopover"));
    popover->setFrameShape(QFrame::StyledPanel);
    UIScaleController::shared().addRoot(popover, true);
    auto* column = new QVBoxLayout(popover);
    m_details = new SBCBayDetails(m_bay, popover);
    column->addWidget(m_details);
    UIScale::track(popover, [popover, column] {
        const int pad = UIScale::px(popover, 14);
        column->setContentsMargins(pad, pad, pad, pad);
    });
    m_popover = popover;
    popover->adjustSize();
    // Centred a little below the square, inside the window.
    const QRect anchor(mapToGlobal(QPoint(0, 0)), QSize(width(), height() + UIScale::px(this, 4)));
    popover->move(PopoverPlacement::place(anchor, popover->size(),
                                          PopoverPlacement::room(this, popover->size()), true));
    popover->show();
}

void SBCBaySquare::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openDetails();
    QWidget::mouseReleaseEvent(event);
}

void SBCBaySquare::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followPulse();
}

void SBCBaySquare::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    followPulse();
}

void SBCBaySquare::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 6);
    if (!m_bay.detected) {
        const double line = UIScale::pt(this, 1);
        QPen pen(KitColors::withAlpha(KitColors::secondary(palette()), 0.5), line);
        // Dashes in points: 3 on, 3 off (Qt counts them in pen widths).
        pen.setDashPattern({3, 3});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), radius, radius);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(*fillColor(), 0.85));
    p.drawRoundedRect(QRectF(rect()), radius, radius);

    const QColor ink = KitColors::withAlpha(Qt::black, 0.8);
    const QString chargeText = SBCViewRules::chargeText(m_bay);
    QFont chargeFont = UIScale::font(this, SBCViewRules::chargePoints(m_side), QFont::Bold);
    // Desktop fonts run wider than the design's: "100%" is made smaller rather than cut.
    const double room = width() - UIScale::pt(this, 2);
    const double wide = QFontMetricsF(chargeFont).horizontalAdvance(chargeText);
    if (wide > room)
        chargeFont.setPointSizeF(chargeFont.pointSizeF() * room / wide);
    const QFontMetricsF charge(chargeFont);
    const BaySymbol shown = symbol();
    const double symbolSide = shown == BaySymbol::none ? 0 : UIScale::pt(this, 10) * 1.2;
    const double gap = shown == BaySymbol::none ? 0 : UIScale::pt(this, 1);
    const double total = symbolSide + gap + charge.height();
    double y = (height() - total) / 2;
    if (shown != BaySymbol::none) {
        p.save();
        if (shown == BaySymbol::bolt)
            p.setOpacity(SBCBayPulse::opacity());
        const QRectF box((width() - symbolSide) / 2, y, symbolSide, symbolSide);
        SymbolGlyph::paint(p,
                           shown == BaySymbol::bolt ? QStringLiteral("bolt.fill")
                                                    : QStringLiteral("exclamationmark.triangle.fill"),
                           box, ink);
        p.restore();
        y += symbolSide + gap;
    }
    p.setFont(chargeFont);
    p.setPen(ink);
    p.drawText(QRectF(0, y, width(), charge.height()), Qt::AlignCenter, chargeText);
}
