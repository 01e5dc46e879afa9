#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include "foundation/data/Graphemes.h"
#include "foundation/kit/MarkedText.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/KitColors.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

class EventFollower final : public QObject
{
public:
    EventFollower(QWidget* widget, QEvent::Type type, std::function<void()> apply)
        : QObject(widget)
        , m_type(type)
        , m_apply(std::move(apply))
    {
        widget->installEventFilter(this);
        m_apply();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Setting an equal palette again sends nothing, so an apply that
        // recolours the watched widget itself settles after one round.
        if (event->type() == m_type ||
            (m_type == QEvent::PaletteChange &&
             KitLook::takesColoursAnew(static_cast<const QWidget*>(watched), event)))
            m_apply();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_apply;
};

} // namespace

QColor KitLook::secondary(const QWidget* widget)
{
    return (widget ? widget->palette() : QApplication::palette()).color(QPalette::PlaceholderText);
}

QColor KitLook::secondaryInk(const QPalette& palette)
{
    return palette.color(QPalette::PlaceholderText);
}

QColor KitLook::accent(const QWidget* widget)
{
    return (widget ? widget->palette() : QApplication::palette()).color(QPalette::Highlight);
}

double KitLook::disabledOpacity(const QPalette& palette)
{
    const double window = palette.color(QPalette::Active, QPalette::Window).lightnessF();
    const double text = palette.color(QPalette::Active, QPalette::WindowText).lightnessF();
    const double off = palette.color(QPalette::Disabled, QPalette::WindowText).lightnessF();
    if (std::abs(text - window) < 0.05)
        return 1.0;
    return std::clamp((off - window) / (text - window), 0.2, 1.0);
}

void KitLook::dimWhenDisabled(QPainter& painter, const QWidget* widget)
{
    if (!widget->isEnabled())
        painter.setOpacity(painter.opacity() * disabledOpacity(widget->palette()));
}

void KitLook::paintDimmedAsOne(QWidget* widget, const std::function<void(QPainter&)>& paint)
{
    if (widget->isEnabled()) {
        QPainter painter(widget);
        paint(painter);
        return;
    }
    const double ratio = widget->devicePixelRatioF();
    QPixmap picture(widget->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        paint(painter);
    }
    QPainter painter(widget);
    painter.setOpacity(disabledOpacity(widget->palette()));
    painter.drawPixmap(0, 0, picture);
}

bool KitLook::takesColoursAnew(const QWidget* widget, const QEvent* event)
{
    // Enabled changes are sent only when the state changes: enabled now, it was disabled until now.
    return event->type() == QEvent::PaletteChange ||
           (event->type() == QEvent::EnabledChange && widget->isEnabled());
}

void KitLook::followPalette(QWidget* widget, std::function<void()> apply)
{
    followEvent(widget, QEvent::PaletteChange, std::move(apply));
}

void KitLook::followEvent(QWidget* widget, QEvent::Type type, std::function<void()> apply)
{
    new EventFollower(widget, type, std::move(apply));
}

namespace {

/// The text colour a widget was given, worked out from the palette around it
/// now and again after every palette change; one per widget, told anew by
/// each call.
class InkFollower final : public QObject
{
public:
    static constexpr char kName[] = "kitInkFollower";

    explicit InkFollower(QWidget* widget)
        : QObject(widget)
    {
        setObjectName(QLatin1String(kName));
        widget->installEventFilter(this);
    }
    /// Found by name: without a meta-object of its own, a cast would take any child for it.
    [[nodiscard]] static InkFollower* of(QWidget* widget)
    {
        auto* found = static_cast<InkFollower*>(
            widget->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
        return found ? found : new InkFollower(widget);
    }
    void follow(std::function<QColor(const QPalette&)> ink, QPalette::ColorRole role)
    {
        m_ink = std::move(ink);
        m_role = role;
        apply();
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Setting an equal palette again sends nothing: one round settles.
        if (event->type() == QEvent::PaletteChange)
            apply();
        return false;
    }

private:
    void apply() const
    {
        auto* widget = static_cast<QWidget*>(parent());
        if (!m_ink) {
            // None: the palette's own colours again.
            widget->setPalette(QPalette());
            return;
        }
        // The widget's other roles stay as they were set. Each colour group
        // from the same group around it, whichever the widget is in now: a
        // widget disabled (a page beneath a sheet) reads the disabled group,
        // and its colours must not stay those once it takes input again.
        QPalette palette = widget->palette();
        QPalette ground = around(*widget);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            ground.setCurrentColorGroup(group);
            palette.setColor(group, m_role, m_ink(ground));
        }
        widget->setPalette(palette);
    }

    /// The parent's palette; for a widget without one its own, but with the
    /// followed role as the application gives it: read back, the colour set
    /// last would feed the next and each change would send another.
    [[nodiscard]] QPalette around(const QWidget& widget) const
    {
        if (const QWidget* parent = widget.parentWidget())
            return parent->palette();
        QPalette palette = widget.palette();
        const QPalette given = QApplication::palette(&widget);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, m_role, given.color(group, m_role));
        return palette;
    }

    std::function<QColor(const QPalette&)> m_ink;
    QPalette::ColorRole m_role = QPalette::WindowText;
};

} // namespace

void KitLook::followInk(QWidget* widget, std::function<QColor(const QPalette&)> ink, QPalette::ColorRole role)
{
    InkFollower::of(widget)->follow(std::move(ink), role);
}

void KitLook::followSecondary(QWidget* widget, QPalette::ColorRole role)
{
    followInk(widget, secondaryInk, role);
}

void KitLook::setSignalColor(QWidget* widget, const std::optional<QColor>& color, QPalette::ColorRole role)
{
    if (!color) {
        followInk(widget, {}, role);
        return;
    }
    const QPalette::ColorRole on = role == QPalette::ButtonText ? QPalette::Button
                                   : role == QPalette::Text     ? QPalette::Base
                                                                : QPalette::Window;
    followInk(
        widget,
        [color = *color, on](const QPalette& around) {
            const QColor ink = KitColors::ink(color, around, on);
            if (around.currentColorGroup() != QPalette::Disabled)
                return ink;
            // Disabled (a page beneath a sheet is): faded towards the ground
            // as far as the palette's disabled text is.
            const QColor ground = around.color(on);
            const double shown = disabledOpacity(around);
            return QColor::fromRgbF(float(ink.redF() * shown + ground.redF() * (1 - shown)),
                                    float(ink.greenF() * shown + ground.greenF() * (1 - shown)),
                                    float(ink.blueF() * shown + ground.blueF() * (1 - shown)));
        },
        role);
}

QString KitLook::tipText(const QString& text)
{
    // Counted no further than one past the limit: a long text is not walked to its end.
    if (text.size() <= kTipCharacters || Graphemes::count(text, kTipCharacters + 1) <= kTipCharacters)
        return text;
    return Graphemes::leading(text, kTipCharacters - 1) + QStringLiteral("…");
}

QString KitLook::plainTip(const QString& text)
{
    const QString shown = tipText(text);
    // Qt reads a tip as markup only where it might be some.
    if (!Qt::mightBeRichText(shown))
        return shown;
    return MarkedText().plain(shown).html();
}

QString KitLook::shownTip(const QString& text)
{
    return AppSettings::tooltipsOn() ? plainTip(text) : QString();
}

void KitLook::setTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(shownTip(text));
}

void KitLook::setTip(QWidget* widget, const MarkedText& text)
{
    widget->setToolTip(AppSettings::tooltipsOn() && !text.isEmpty() ? text.html() : QString());
}

void KitLook::beep()
{
    QApplication::beep();
}
