#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <climits>
#include <functional>

/// Characters as the user sees them (grapheme clusters), not code units:
/// an accented letter typed as two code points counts once.
namespace Graphemes {

/// How many the text holds, counting no further than `atMost`.
[[nodiscard]] int count(const QString& text, int atMost = INT_MAX);

/// Hands `visit` each character in order, as a view into `text`, until it returns false.
void forEach(const QString& text, const std::function<bool(QStringView)>& visit);

/// The characters one by one.
[[nodiscard]] QStringList split(const QString& text);

/// Where the characters begin, then the text's end: {0} for an empty text.
[[nodiscard]] QList<qsizetype> bounds(const QString& text);

/// The first `atMost` characters (none for zero or less).
[[nodiscard]] QString leading(const QString& text, qsizetype atMost);

} // namespace Graphemes
