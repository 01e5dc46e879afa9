#include "foundation/data/Graphemes.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace Graphemes {

void forEach(const QString& text, const std::function<bool(QStringView)>& visit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > start; end = finder.toNextBoundary()) {
        if (!visit(QStringView(text).mid(start, end - start)))
            return;
        start = end;
    }
}

int count(const QString& text, int atMost)
{
    int found = 0;
    forEach(text, [&](QStringView) { return ++found < atMost; });
    return std::min(found, std::max(atMost, 0));
}

QStringList split(const QString& text)
{
    QStringList out;
    forEach(text, [&](QStringView character) {
        out.append(character.toString());
        return true;
    });
    return out;
}

QList<qsizetype> bounds(const QString& text)
{
    QList<qsizetype> out{0};
    forEach(text, [&](QStringView character) {
        out.append(out.last() + character.size());
        return true;
    });
    return out;
}

QString leading(const QString& text, qsizetype atMost)
{
    qsizetype end = 0;
    qsizetype taken = 0;
    if (atMost > 0)
        forEach(text, [&](QStringView character) {
            end += character.size();
            return ++taken < atMost;
        });
    return text.left(end);
}

} // namespace Graphemes
