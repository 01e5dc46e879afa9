#include "ui/kit/scale/KitText.h"

#include "ui/kit/chrome/MeasuredLabel.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

namespace KitText {

void followLanguage(QWidget* widget, std::function<void()> apply)
{
    KitLook::followEvent(widget, QEvent::LanguageChange, std::move(apply));
}

QString buttonText(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

void plainMessage(QMessageBox* box)
{
    box->setTextFormat(Qt::PlainText);
    for (QLabel* label : box->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

QLabel* label(const QString& text, double relative, QFont::Weight weight, bool secondary, QWidget* parent)
{
    auto* label = new MeasuredLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative, weight);
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

namespace {

bool digitsOfOneWidth(const QStringList& families)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(64);
    const QFontMetricsF metrics(font);
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) != zero)
            return false;
    }
    return true;
}

/// The desktop's fixed-pitch font, unless the face it resolves to has digits
/// of unequal width: then the first fixed-pitch family of the font database
/// (in its order) whose digits are one width goes before it. fontconfig's
/// fixed-pitch flag alone is no test: it is missing on faces whose digits do
/// have one width (Noto Sans Mono). Fonts do not change under a running
/// program, so this is worked out once.
const QStringList& steadyFamilies()
{
    static const QStringList families = [] {
        QStringList desktop = QFontDatabase::systemFont(QFontDatabase::FixedFont).families();
        desktop.append(QStringLiteral("monospace"));
        if (digitsOfOneWidth(desktop))
            return desktop;
        const QStringList all = QFontDatabase::families();
        for (const QString& family : all) {
            if (QFontDatabase::isFixedPitch(family) && digitsOfOneWidth({family}))
                return QStringList{family} + desktop;
        }
        return desktop;
    }();
    return families;
}

} // namespace

QFont steadyDigits(QFont font)
{
    font.setFamilies(steadyFamilies());
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void followDigits(QWidget* widget, double relative, QFont::Weight weight)
{
    UIScale::track(widget, "font", [widget, relative, weight] {
        widget->setFont(steadyDigits(UIScale::textFont(widget, relative, weight)));
    });
}

} // namespace KitText
