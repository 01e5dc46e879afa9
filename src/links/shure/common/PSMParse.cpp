#include "links/shure/common/PSMParse.h"
#include "foundation/data/TextBlanks.h"

#include <limits>

namespace {

bool isLineDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// Decimal digits with an optional leading sign ("+" only where allowed);
/// nothing outside the range of int.
std::optional<int> lineDecimal(QStringView text, bool allowPlus)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || (allowPlus && text.front() == u'+'))) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    qint64 magnitude = 0;
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    for (const QChar c : text) {
        if (!isLineDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace

namespace PSMParse {

QStringList extract(QString& buffer)
{
    QStringList messages;
    const qsizetype size = buffer.size();
    qsizetype keepFrom = size; // nothing unfinished: drop everything
    qsizetype pos = 0;
    while (pos < size) {
        const qsizetype open = buffer.indexOf(u'<', pos);
        if (open < 0)
            break;
        const qsizetype close = buffer.indexOf(u'>', open + 1);
        if (close < 0) {
            keepFrom = open;
            break;
        }
        messages.append(buffer.mid(open + 1, close - open - 1));
        pos = close + 1;
    }
    // The consumed text goes at once, not once per message; only the
    // unfinished tail is copied (an erase would first copy the whole buffer
    // when its data is shared, as a freshly appended read's often is).
    if (keepFrom >= size)
        buffer.clear();
    else if (keepFrom > 0)
        buffer = buffer.mid(keepFrom);
    return messages;
}

std::optional<PSMMessage> message(const QString& line)
{
    const QString text = line.trimmed();
    const qsizetype size = text.size();

    // Words are split by the blank alone; a word never starts with "{", so a
    // braced value stays whole in the rest.
    QStringList words;
    qsizetype i = 0;
    while (words.size() < 3) {
        while (i < size && text[i] == u' ')
            ++i;
        if (i >= size || text[i] == u'{')
            break;
        const qsizetype start = i;
        while (i < size && text[i] != u' ')
            ++i;
        words.append(text.mid(start, i - start));
    }
    if (words.size() < 2)
        return std::nullopt;

    PSMMessage m;
    m.type = words[0].toUpper();
    QStringList valueParts;
    if (const auto channel = lineDecimal(words[1], true)) {
        if (words.size() < 3)
            return std::nullopt;
        m.channel = channel;
        m.key = words[2];
    } else {
        m.key = words[1];
        if (words.size() > 2)
            valueParts.append(words[2]);
    }
    const QString rest = TextBlanks::blanksTrimmed(text.mid(i));
    if (!rest.isEmpty())
        valueParts.append(rest);
    m.value = valueParts.join(u' ');

    const qsizetype openBrace = m.value.indexOf(u'{');
    const qsizetype closeBrace = m.value.lastIndexOf(u'}');
    if (openBrace >= 0 && closeBrace > openBrace)
        m.value = TextBlanks::blanksTrimmed(m.value.mid(openBrace + 1, closeBrace - openBrace - 1));
    m.key = m.key.toUpper();
    return m;
}

std::optional<int> intValue(const QString& text)
{
    QString digits = TextBlanks::blanksTrimmed(text);
    digits.remove(u'+');
    return lineDecimal(digits, false);
}

std::optional<bool> boolValue(const QString& text)
{
    const QString word = TextBlanks::blanksTrimmed(text).toUpper();
    static const QStringList yes{QStringLiteral("1"), QStringLiteral("ON"), QStringLiteral("TRUE"),
                                 QStringLiteral("MUTED"), QStringLiteral("MUTE")};
    static const QStringList no{QStringLiteral("0"), QStringLiteral("OFF"), QStringLiteral("FALSE"),
                                QStringLiteral("UNMUTED"), QStringLiteral("UNMUTE")};
    if (yes.contains(word))
        return true;
    if (no.contains(word))
        return false;
    return std::nullopt;
}

} // namespace PSMParse
