/*
 * Searches a folded form of the text for each word of the query and records the hits as format
 * ranges over the unchanged text.
 */
#include "ui/manual/ManualHighlight.h"

#include "manual/ManualFold.h"

#include <QColor>
#include <QRegularExpression>
#include <QTextCharFormat>

ManualStyledText ManualHighlight::text(const QString& text, const QString& query)
{
    ManualStyledText out{text, {}};
    if (text.isEmpty())
        return out;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const ManualFold folded(text);
    QTextCharFormat mark;
    QColor yellow(Qt::yellow);
    yellow.setAlphaF(0.45f);
    mark.setBackground(yellow);
    mark.setFontWeight(QFont::Bold);
    // An empty or blank query yields no words, and so no marks.
    for (const QString& word : query.split(blanks, Qt::SkipEmptyParts)) {
        const QString key = ManualFold::key(word);
        qsizetype from = 0;
        while (from < text.size()) {
            const std::optional<ManualFold::Range> found = folded.find(key, from);
            // An empty match would leave the position where it is and the loop would never end.
            if (!found || found->length <= 0)
                break;
            out.formats.append({int(found->start), int(found->length), mark});
            // Going on after the match keeps one word's marks apart: "aa" in "aaaa" is marked at 0
            // and 2, not at 1.
            from = found->start + found->length;
        }
    }
    return out;
}
