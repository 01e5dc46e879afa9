#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

/// Case and diacritic folding for the manual's search and highlights, with
/// the way back: every position of the folded text knows where it came from
/// in the original, so a match found in folded text marks the right stretch
/// of what is shown. Letters lose their case and their combining marks ("Ü"
/// and "u" fold alike); no locale is applied.
///
///     ManualFold folded(u"Häired");
///     folded.text();                          // "haired"
///     folded.find(ManualFold::key(u"AI"));    // {1, 2}: "äi" in the original
class ManualFold
{
public:
    explicit ManualFold(QStringView original);

    /// The folded form of a text alone (a search term).
    [[nodiscard]] static QString key(QStringView text);

    [[nodiscard]] const QString& text() const { return m_text; }

    /// A stretch of the original text: start and length in UTF-16 units.
    struct Range
    {
        qsizetype start = 0;
        qsizetype length = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };
    /// The first occurrence of a folded key at or after the original
    /// position `from`, as a stretch of the original; nothing when none.
    [[nodiscard]] std::optional<Range> find(const QString& foldedKey, qsizetype from = 0) const;

private:
    QString m_text;
    /// For each folded unit, the original position it came from; one more
    /// entry, the original's length, ends it.
    QList<qsizetype> m_origin;
};
