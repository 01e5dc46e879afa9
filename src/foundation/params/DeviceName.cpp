#include "foundation/params/DeviceName.h"

#include <QTextBoundaryFinder>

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
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (out.size() < maxLength) {
        const qsizetype end = graphemes.toNextBoundary();
        if (end < 0)
            break;
        // A cluster of more than one code unit (combining mark, surrogate
        // pair, CR LF) can never be an allowed character.
        if (end - start == 1 && allowed().contains(text.at(start)))
            out.append(text.at(start));
        start = end;
    }
    return out;
}
