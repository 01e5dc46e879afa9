#include "ui/kit/controls/DeviceNameRule.h"

#include "foundation/data/Graphemes.h"
#include "foundation/params/DeviceName.h"

#include <limits>

namespace {

bool isLineBreak(char32_t c)
{
    return c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85 || c == 0x2028 || c == 0x2029;
}

} // namespace

QString DeviceNameRule::allowedOnly(const QString& text)
{
    return DeviceName::sanitize(text, std::numeric_limits<qsizetype>::max());
}

QString DeviceNameRule::withoutLineBreaks(const QString& text)
{
    QString out;
    Graphemes::forEach(text, [&](QStringView cluster) {
        if (!isLineBreak(cluster.toUcs4().value(0)))
            out.append(cluster);
        return true;
    });
    return out;
}

qsizetype DeviceNameRule::characterCount(const QString& text)
{
    return Graphemes::count(text);
}

QString DeviceNameRule::firstCharacters(const QString& text, qsizetype count)
{
    return Graphemes::leading(text, count);
}

DeviceNameRule::Result DeviceNameRule::process(const QString& oldText, const QString& newText, bool sanitize)
{
    const QString t = sanitize ? allowedOnly(newText) : withoutLineBreaks(newText);
    const qsizetype length = characterCount(t);
    if (length <= DeviceName::kMaxLength)
        return {t, false, false};
    const qsizetype oldLength = characterCount(oldText);
    if (length > oldLength + 1 || oldLength > DeviceName::kMaxLength)
        return {firstCharacters(t, DeviceName::kMaxLength), false, true};
    return {oldText, true, false};
}
