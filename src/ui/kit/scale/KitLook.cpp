#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/KitColors.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace {

class PaletteFollower final : public QObject
{
public:
    PaletteFollower(QWidget* widget, std::function<void()> apply)
        : QObject(widget)
        , m_apply(std::move(apply))
    {
        widget->installEventFilter(this);
        m_apply();
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Setting an equal palette again sends nothing, so an apply that
        // recolours the watched widget itself settles after one round.
        if (event->type() == QEvent::PaletteChange)
            m_apply();
        return false;
    }

private:
    std::function<void()> m_apply;
};

} // namespace

QColor KitLook::secondary(const QWidget* widget)
{
    return (widget ? widget->palette() : QApplication::palette()).color(QPalette::PlaceholderText);
}

QColor KitLook::accent(const QWidget* widget)
{
    return (widget ? widget->palette() : QApplication::palette()).color(QPalette::Highlight);
}

void KitLook::followPalette(QWidget* widget, std::function<void()> apply)
{
    new PaletteFollower(widget, std::move(apply));
}

void KitLook::followSecondary(QLabel* label)
{
    followPalette(label, [label] {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, KitLook::secondary(label));
        label->setPalette(palette);
    });
}

void KitLook::setSignalColor(QWidget* widget, const std::optional<QColor>& color, QPalette::ColorRole role)
{
    static constexpr char kSignal[] = "kitSignalColor";
    static constexpr char kRole[] = "kitSignalRole";
    widget->setProperty(kSignal, color ? QVariant(*color) : QVariant());
    widget->setProperty(kRole, int(role));
    const auto apply = [widget] {
        const QVariant signal = widget->property(kSignal);
        const auto ink = QPalette::ColorRole(widget->property(kRole).toInt());
        QPalette palette;
        if (signal.isValid()) {
            const QPalette around =
                widget->parentWidget() ? widget->parentWidget()->palette() : widget->palette();
            const QPalette::ColorRole on = ink == QPalette::ButtonText ? QPalette::Button
                                           : ink == QPalette::Text     ? QPalette::Base
                                                                       : QPalette::Window;
            palette.setColor(ink, KitColors::ink(signal.value<QColor>(), around, on));
        }
        widget->setPalette(palette);
    };
    if (widget->property("kitSignalFollows").toBool()) {
        apply();
        return;
    }
    widget->setProperty("kitSignalFollows", true);
    followPalette(widget, apply);
}

void KitLook::setTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(AppSettings::tooltipsOn() ? text : QString());
}

QString KitLook::plainTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<html>") +
           text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</html>");
}

void KitLook::setPlainTip(QWidget* widget, const QString& text)
{
    setTip(widget, plainTip(text));
}

void KitLook::beep()
{
    QApplication::beep();
}
