#include "links/shure/common/AXProtocol.h"

#include <QTextBoundaryFinder>

namespace AXProtocol {

const QSet<QChar>& nameCharacters()
{
    static const QSet<QChar> characters = [] {
        QSet<QChar> set;
        for (char16_t c = u' '; c <= u'~'; ++c) {
            if (c != u'{' && c != u'|' && c != u'}')
                set.insert(QChar(c));
        }
        return set;
    }();
    return characters;
}

QString cleanName(const QString& name)
{
    const QSet<QChar>& allowed = nameCharacters();
    QString out;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype from = 0;
    for (qsizetype to = graphemes.toNextBoundary(); to > 0 && out.size() < kNameLength;
         to = graphemes.toNextBoundary()) {
        // A character with a combining mark is longer than one and never allowed.
        if (to - from == 1) {
            const QChar c = name.at(from);
            if (allowed.contains(c) && c != u'<' && c != u'>')
                out.append(c);
        }
        from = to;
    }
    return out;
}

} // namespace AXProtocol
