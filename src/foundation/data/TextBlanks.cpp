#include "foundation/data/TextBlanks.h"

namespace {

template<class Blank> QString trimmedBy(const QString& text, Blank blank)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

namespace TextBlanks {

QString spacesAndTabsTrimmed(const QString& text)
{
    return trimmedBy(text, [](QChar c) { return c == u' ' || c == u'\t'; });
}

QString blanksTrimmed(const QString& text)
{
    return trimmedBy(text, [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; });
}

} // namespace TextBlanks
