#include "links/shure/common/PSMCommand.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/common/PSMParse.h"

#include <algorithm>

namespace PSMCommand {

QString request(const QString& command)
{
    return QStringLiteral("< ") + command + QStringLiteral(" >\r\n");
}

QString get(const QString& key)
{
    return QStringLiteral("GET ") + key;
}

QString get(int channel, const QString& key)
{
    return QStringLiteral("GET ") + QString::number(channel) + u' ' + key;
}

QString set(const QString& key, const QString& value)
{
    return QStringLiteral("SET ") + key + u' ' + value;
}

QString set(int channel, const QString& key, const QString& value)
{
    return QStringLiteral("SET ") + QString::number(channel) + u' ' + key + u' ' + value;
}

QString name(const QString& name, NameStyle style)
{
    QString clean = name;
    clean.remove(u'<').remove(u'>');
    if (style == NameStyle::braced)
        return u'{' + clean + u'}';
    return clean.remove(u'{').remove(u'}');
}

CleanName cleanName(const QString& name, qsizetype maxLength)
{
    // Control characters and line breaks go first: a pasted line break would end the command early.
    QString text = name;
    text.removeIf([](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line ||
               category == QChar::Separator_Paragraph;
    });
    text = TextBlanks::blanksTrimmed(text);
    text.removeIf([](QChar c) { return c == u'{' || c == u'}' || c == u'<' || c == u'>'; });
    CleanName out;
    if (text.size() > maxLength) {
        text.truncate(std::max<qsizetype>(maxLength, 0));
        out.shortened = true;
    }
    out.text = text;
    return out;
}

QString frequency(int kHz)
{
    return QString::asprintf("%06d", kHz);
}

QString groupChannel(int group, int channel)
{
    return QString::asprintf("%02d,%02d", group, channel);
}

} // namespace PSMCommand
