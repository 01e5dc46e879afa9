#include "links/shure/common/AXProtocol.h"

#include "foundation/data/Graphemes.h"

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
    Graphemes::forEach(name, [&](QStringView character) {
        // A character with a combining mark is longer than one and never allowed.
        if (character.size() == 1) {
            const QChar c = character.front();
            if (allowed.contains(c) && c != u'<' && c != u'>')
                out.append(c);
        }
        return out.size() < kNameLength;
    });
    return out;
}

} // namespace AXProtocol
