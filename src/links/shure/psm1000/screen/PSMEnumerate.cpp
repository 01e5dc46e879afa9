#include "links/shure/psm1000/screen/PSMEnumerate.h"

#include "foundation/data/Graphemes.h"

#include <limits>

namespace {

bool numeric(const QString& grapheme)
{
    for (const QChar c : grapheme)
        if (!c.isNumber())
            return false;
    return !grapheme.isEmpty();
}

QString trimSpacesAndTabs(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto blank = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace

namespace PSMEnumerate {

QStringList names(const QString& base, qint64 count)
{
    if (count < 1)
        return {};
    const QStringList chars = Graphemes::split(trimSpacesAndTabs(base));
    qsizetype runStart = chars.size();
    while (runStart > 0 && numeric(chars[runStart - 1]))
        --runStart;
    const QString run = chars.mid(runStart).join(QString());

    qint64 start = 1;
    QStringList prefix = chars;
    bool ascii = !run.isEmpty();
    for (const QChar c : run)
        ascii = ascii && c >= u'0' && c <= u'9';
    bool ok = false;
    const qint64 number = ascii ? run.toLongLong(&ok) : 0;
    if (ok) {
        start = number;
        prefix = chars.mid(0, runStart);
    } else {
        prefix.append(QStringLiteral(" "));
    }

    QStringList out;
    for (qint64 i = 0; i < count; ++i) {
        // Never past the 64-bit range: the series ends where the numbers would wrap.
        if (start > std::numeric_limits<qint64>::max() - i)
            break;
        const QString n = QString::number(start + i);
        const qsizetype keep = std::max<qsizetype>(kMaxLength - n.size(), 0);
        if (prefix.size() > keep)
            prefix = prefix.mid(0, keep);
        out.append(prefix.join(QString()) + n);
    }
    return out;
}

} // namespace PSMEnumerate
