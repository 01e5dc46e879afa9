#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

/// What a user sees of a font that must hold its figures still: the checks
/// measure the face the font resolves to here, not fontconfig's fixed-pitch
/// flag, which some faces with signs of one width (Noto Sans Mono) lack.
namespace TestFonts {

/// True when the digits, the signs a number is written with ("-", ".", the
/// blank) and every sign of `shown` take one advance width in `font`: the
/// text keeps its width, and each sign its place, whatever its digits are.
/// A proportional face fails it even where its digits alone are tabular.
[[nodiscard]] inline bool setInOneWidth(const QFont& font, const QString& shown = {})
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('0'));
    const QString signs = QStringLiteral("0123456789-. ") + shown;
    for (const QChar sign : signs) {
        if (sign.category() == QChar::Other_Control || sign.isSurrogate())
            continue;
        if (metrics.horizontalAdvance(sign) != width)
            return false;
    }
    return width > 0;
}

/// The same of what a widget shows, in the font it draws with.
[[nodiscard]] inline bool setInOneWidth(const QWidget* widget)
{
    QString shown;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        shown = label->text();
    else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        shown = edit->displayText();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        shown = button->text();
    else if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        shown = text->toPlainText();
    return setInOneWidth(widget->font(), shown);
}

} // namespace TestFonts
