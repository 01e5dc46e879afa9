#include "foundation/data/Graphemes.h"

#include <QTextBoundaryFinder>

namespace Graphemes {

int count(const QString& text, int atMost)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int found = 0;
    while (found < atMost && finder.toNextBoundary() != -1)
        ++found;
    return found;
}

} // namespace Graphemes
