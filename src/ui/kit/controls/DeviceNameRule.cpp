#include "ui/kit/controls/DeviceNameRule.h"

#include "foundation/params/DeviceName.h"

#include <QTextBoundaryFinder>

namespace {

template<typename Fn> void forEachCluster(const QString& text, Fn&& fn)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end >= 0; end = graphemes.toNextBoundary()) {
        if (end > start && !fn(QStringView(text).mid(start, end - start)))
            return;
        start = end;
    }
}

bool isLineBreak(char32_t c)
{
    return c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85 || c == 0x2028 || c == 0x2029;
}

} // namespace

QString DeviceNameRule::allowedOnly(const QString& text)
{
    QString out;
    forEachCluster(text, [&](QStringView cluster) {
        // A cluster of several code units (combining mark, surrogate pair)
        // is never one of the allowed characters.
        if (cluster.size() == 1 && DeviceName::allowed().contains(cluster.front()))
            out.append(cluster.front());
        return true;
    });
    return out;
}

QString DeviceNameRule::withoutLineBreaks(const QString& text)
{
    QString out;
    forEachCluster(text, [&](QStringView cluster) {
        if (!isLineBreak(cluster.toUcs4().value(0)))
            out.append(cluster);
        return true;
    });
    return out;
}

qsizetype DeviceNameRule::characterCount(const QString& text)
{
    qsizetype n = 0;
    forEachCluster(text, [&](QStringView) {
        ++n;
        return true;
    });
    return n;
}

QString DeviceNameRule::firstCharacters(const QString& text, qsizetype count)
{
    QString out;
    qsizetype n = 0;
    forEachCluster(text, [&](QStringView cluster) {
        if (n >= count)
            return false;
        out.append(cluster);
        ++n;
        return true;
    });
    return out;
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
