/*
 * Builds a numeric settings row from a text entry, a pair of step arrows and an optional fader.
 * The owner describes the row in a Setup, and apply copies it into the widgets. Input from any of
 * the three is turned into a new value by DSStepping and leaves through send to the owner's onSet.
 * The row does not store that value itself: the owner has to answer with update for the new number
 * to become current.
 */
#include "ui/zadezavu/settings/DSNumberControls.h"

#include "ui/kit/controls/Fader.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/settings/SettingsLook.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

/// One triangle of the pair, its whole 14 × 9 frame clickable.
class DSArrowButton : public QAbstractButton
{
public:
    DSArrowButton(bool up, QWidget* parent)
        : QAbstractButton(parent)
        , m_up(up)
    {
        setObjectName(up ? QStringLiteral("stepUp") : QStringLiteral("stepDown"));
        setCursor(Qt::PointingHandCursor);
        // Without focus on click, an arrow does not take the keyboard from the entry.
        setFocusPolicy(Qt::NoFocus);
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 14), UIScale::px(this, 9)); });
    }

protected:
    // Draws the triangle around the centre of the frame, 7 by 5 units at scale 1. In a 14 by 9
    // frame the up arrow has its tip at (7, 2) and its base corners at (3.5, 7) and (10.5, 7); the
    // down arrow is its mirror image.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = UIScale::factorFor(this);
        QColor ink = KitLook::secondary(this);
        if (!isEnabled())
            ink = KitColors::withAlpha(ink, 0.4);
        const QPointF c = QRectF(rect()).center();
        const double w = 3.5 * s;
        const double h = 2.5 * s;
        const QPointF points[] = {m_up ? QPointF(c.x(), c.y() - h) : QPointF(c.x(), c.y() + h),
                                  QPointF(c.x() - w, m_up ? c.y() + h : c.y() - h),
                                  QPointF(c.x() + w, m_up ? c.y() + h : c.y() - h)};
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(points, 3);
    }

private:
    bool m_up;
};

// A fader needs a position even when the value is unknown, so it then rests at the lower end: a
// range from 10 to 50 without a value gives 10.
double lowerOrValue(const DSNumberControl::Setup& setup)
{
    return setup.value.value_or(setup.range.lower);
}

} // namespace

DSStepArrows::DSStepArrows(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stepArrows"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_up = new DSArrowButton(true, this);
    m_down = new DSArrowButton(false, this);
    column->addWidget(m_up, 0, Qt::AlignHCenter);
    column->addWidget(m_down, 0, Qt::AlignHCenter);
    // The modifiers of the moment the click is handled.
    connect(m_up, &QAbstractButton::clicked, this,
            [this] { Q_EMIT stepped(1, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    connect(m_down, &QAbstractButton::clicked, this,
            [this] { Q_EMIT stepped(-1, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
}

void DSStepArrows::setTips(const QString& downTip, const QString& upTip)
{
    KitLook::setTip(m_down, downTip);
    KitLook::setTip(m_up, upTip);
}

// Disables the two buttons and not this widget, and remembers the state for arrowsDisabled.
void DSStepArrows::setArrowsDisabled(bool disabled)
{
    m_disabled = disabled;
    m_up->setEnabled(!disabled);
    m_down->setEnabled(!disabled);
}

DSNumberControl::DSNumberControl(Setup setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("numberControl"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::track(this, [this, line] { line->setSpacing(UIScale::px(this, 4)); });
    m_entry = new NumberEntryText(this);
    m_entry->setAllowsRelative(true);
    line->addWidget(m_entry, 0, Qt::AlignVCenter);
    m_arrows = new DSStepArrows(this);
    line->addWidget(m_arrows, 0, Qt::AlignVCenter);
    connect(m_entry, &NumberEntryText::committed, this, &DSNumberControl::typed);
    connect(m_arrows, &DSStepArrows::stepped, this, &DSNumberControl::arrow);
    // The fader is created only here. A later Setup can change its range, width and state, but
    // showFader is not read again.
    if (m_setup.showFader) {
        m_fader = new Fader(this);
        m_fader->setTicks({});
        m_fader->setDefaultValue(std::nullopt);
        m_fader->setCompact(true);
        m_fader->setShowValue(false);
        m_fader->setValueWidth(64);
        connect(m_fader, &Fader::committed, this, &DSNumberControl::faderCommitted);
        line->addWidget(m_fader, 0, Qt::AlignVCenter);
    }
    line->addStretch(1);
    UIScale::track(this, [this] { applySizes(); });
    apply();
}

void DSNumberControl::applySizes()
{
    m_entry->setTextFont(UIScale::textFont(this, SettingsLook::kCallout));
    m_entry->setFixedWidth(UIScale::px(this, m_setup.textWidth));
    if (m_fader)
        m_fader->setFixedWidth(UIScale::px(this, m_setup.faderWidth));
}

void DSNumberControl::update(Setup setup)
{
    // The old widths are saved before the move overwrites them, so that fonts and widths are set
    // again only when a width differs.
    const double textWidth = m_setup.textWidth;
    const double faderWidth = m_setup.faderWidth;
    m_setup = std::move(setup);
    if (m_setup.textWidth != textWidth || m_setup.faderWidth != faderWidth)
        applySizes();
    apply();
}

// Pushes the whole Setup into the widgets, so it can be called again at any time with the same
// result.
void DSNumberControl::apply()
{
    m_entry->setText(m_setup.text);
    m_entry->setValue(m_setup.value);
    m_entry->setRange(m_setup.range.lower, m_setup.range.upper);
    m_entry->setStep(m_setup.step);
    m_entry->setParse(m_setup.parse);
    m_entry->setDisabled(m_setup.disabled);
    m_arrows->setArrowsDisabled(m_setup.disabled);
    m_arrows->setTips(DSStepping::downTip(m_setup.name), DSStepping::upTip(m_setup.name));
    if (m_fader) {
        m_fader->setRange(m_setup.range.lower, m_setup.range.upper);
        m_fader->setStep(m_setup.step);
        m_fader->setFillFrom(m_setup.fillFrom);
        m_fader->setDisabled(m_setup.disabled);
        // During a drag the fader keeps the user's position; an update from the station would
        // otherwise pull the handle away. Range and step still take effect.
        if (!m_fader->isDragging())
            m_fader->setValue(lowerOrValue(m_setup));
    }
}

void DSNumberControl::arrow(double direction, bool shift)
{
    if (m_setup.disabled)
        return;
    // An empty result means that the step leads nowhere, as at the end of the range, and nothing
    // is sent.
    if (const std::optional<double> next =
            DSStepping::arrow(m_setup.value, direction, shift, m_setup.range, m_setup.step))
        send(*next);
}

// A relative entry is a change to the current value, an absolute one replaces it. Unlike an arrow,
// a typed entry is sent even when it equals the current value.
void DSNumberControl::typed(double entered, bool relative)
{
    if (m_setup.disabled)
        return;
    send(DSStepping::typed(m_setup.value, entered, relative, m_setup.range, m_setup.step));
}

// The fader reports a position and not a change, so the current value plays no part; the position
// is only fitted to the range and step.
void DSNumberControl::faderCommitted(double value)
{
    send(DSStepping::snap(value, m_setup.range, m_setup.step));
}

// m_setup.value keeps the old number here, and the next step starts from it until update brings
// another. No member may be used after the call to onSet, since the owner may have removed this
// row by then.
void DSNumberControl::send(double value)
{
    // A copy: the owner may rebuild the row from within.
    const std::function<void(double)> onSet = m_setup.onSet;
    if (onSet)
        onSet(value);
}

DSLabel::DSLabel(const QString& text, const std::optional<QString>& tip, QWidget* parent)
    : QLabel(text, parent)
{
    // Characters that look like markup in a caption are shown as they are.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    KitLook::followSecondary(this);
    // The caption stands in only when no tip was given at all; an empty string counts as given and
    // is passed on.
    KitLook::setTip(this, tip.value_or(text));
}
