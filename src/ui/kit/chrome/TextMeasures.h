#pragma once

#include "ui/kit/chrome/KeptForWidths.h"

#include <QFont>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <array>

/// The sizes a widget measured for its text, kept while what they depend on
/// stays the same. A window's layouts ask each widget for its size hints and
/// its height at a few widths many times while they settle, and every answer
/// lays the text out afresh. GUI thread.
///
///     m_measures.holdFor({text(), font(), logicalDpiY(), {margin()}});
///     if (!m_measures.hint.isValid())
///         m_measures.hint = measure();
class TextMeasures
{
public:
    /// What the measures depend on: the text, its font, the screen's
    /// resolution and whatever else the widget lays the text out by.
    struct Key
    {
        QString text;
        QFont font;
        int dpi = 0;
        std::array<int, 12> more{};

        bool operator==(const Key&) const = default;
    };

    /// Forgets the measures unless they were taken for `key`.
    void holdFor(Key key);

    /// The height kept for `width`, if one is.
    [[nodiscard]] std::optional<int> height(int width) const;
    /// Keeps `height` for `width`, in place of the oldest when full.
    void keepHeight(int width, int height);

    /// The size of the text's lines laid out at `lineWidth` (the widest
    /// line's natural width, the lines' height), if kept.
    [[nodiscard]] std::optional<QSizeF> lines(qreal lineWidth) const;
    /// Keeps `size` for `lineWidth`, in place of the oldest when full.
    void keepLines(qreal lineWidth, QSizeF size);

    QSize hint;
    QSize minimumHint;
    /// The lines laid out without a width to wrap at, and how far the
    /// longest of them reaches with the spaces it ends in.
    std::optional<QSizeF> unwrapped;
    qreal unwrappedReach = 0;

private:
    Key m_key;
    bool m_keyed = false;
    HeightsForWidths m_heights;
    KeptForWidths<qreal, QSizeF> m_lines;
};
