#include "foundation/params/DeviceName.h"

#include "foundation/data/Graphemes.h"

const QSet<QChar>& DeviceName::allowed()
{
    static const QSet<QChar> chars = [] {
        const QString all =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+=*/;<>#|,. ");
        return QSet<QChar>(all.cbegin(), all.cend());
    }();
    return chars;
}

QString DeviceName::sanitize(const QString& text)
{
    return sanitize(text, kMaxLength);
}

QString DeviceName::sanitize(const QString& text, qsizetype maxLength)
{
    QString out;
    if (maxLength <= 0)
        return out;
    Graphemes::forEach(text, [&](QStringView character) {
        // A character of more than one code unit (combining mark, surrogate
        // pair, CR LF) can never be an allowed one.
        if (character.size() == 1 && allowed().contains(character.front()))
            out.append(character.front());
        return out.size() < maxLength;
    });
    return out;
}
