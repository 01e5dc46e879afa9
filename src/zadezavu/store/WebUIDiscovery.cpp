#include "zadezavu/store/WebUIDiscovery.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

// Station text comes through QString::fromUtf8 and is valid UTF-16; the
// engine's own check would rescan the whole script on every call.
constexpr auto kUnchecked = QRegularExpression::DontCheckSubjectStringMatchOption;

/// "." of the passage pattern stops at a line feed; 160 of them may take
/// two UTF-16 units each.
constexpr qsizetype kPassageReachUnits = 2 * 160;

bool isReferenceChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'.' || u == u'/' || u == u'-';
}

const QRegularExpression& scanWordPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?i:scan|sweep|spectrum|rbw|resolutionBandwidth|refLevel)"));
    return pattern;
}

const QRegularExpression& scanPassagePattern()
{
    static const QRegularExpression pattern(WebUIDiscovery::scanPattern());
    return pattern;
}

} // namespace

namespace WebUIDiscovery {

const QString& scanPattern()
{
    static const QString pattern =
        QStringLiteral(".{0,160}(?i:scan|sweep|spectrum|rbw|resolutionBandwidth|refLevel).{0,160}");
    return pattern;
}

QStringList scriptReferences(const QString& text)
{
    // "[A-Za-z0-9_./-]+\.js" gives at most one match per run of its
    // characters: from the run's start to the end of the run's last ".js"
    // that has a character before it. Walking the runs keeps a long
    // base64 or minified run linear, where the pattern backtracks per start.
    QStringList found;
    QSet<QString> seen;
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size) {
        if (!isReferenceChar(text.at(at))) {
            ++at;
            continue;
        }
        const qsizetype runStart = at;
        while (at < size && isReferenceChar(text.at(at)))
            ++at;
        for (qsizetype dot = at - 3; dot > runStart; --dot) {
            if (text.at(dot) == u'.' && text.at(dot + 1) == u'j' && text.at(dot + 2) == u's') {
                const QString reference = text.mid(runStart, dot + 3 - runStart);
                if (!reference.startsWith(QLatin1String("http")) && !seen.contains(reference)) {
                    seen.insert(reference);
                    found.append(reference);
                }
                break;
            }
        }
    }
    return found;
}

QStringList apiPaths(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("/api/[A-Za-z0-9_./{}$-]+"));
    const QString checked = text.isValidUtf16() ? text : QString::fromUtf8(text.toUtf8());
    QSet<QString> distinct;
    auto it = pattern.globalMatch(checked, 0, QRegularExpression::NormalMatch, kUnchecked);
    while (it.hasNext())
        distinct.insert(it.next().captured());
    QStringList sorted(distinct.cbegin(), distinct.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QStringList scanPassages(const QString& text, qsizetype limit)
{
    // The pattern itself, anchored near each word: a passage starts at most
    // 160 characters before the first word after the last passage, so the
    // engine never tries the starts in between, which is what made it
    // quadratic on long lines.
    const QString checked = text.isValidUtf16() ? text : QString::fromUtf8(text.toUtf8());
    QStringList passages;
    qsizetype from = 0;
    while (passages.size() < limit && from < checked.size()) {
        const QRegularExpressionMatch word =
            scanWordPattern().match(checked, from, QRegularExpression::NormalMatch, kUnchecked);
        if (!word.hasMatch())
            break;
        const qsizetype start = std::max(from, word.capturedStart() - kPassageReachUnits);
        const QRegularExpressionMatch passage =
            scanPassagePattern().match(checked, start, QRegularExpression::NormalMatch, kUnchecked);
        if (!passage.hasMatch() || passage.capturedEnd() <= from)
            break;
        passages.append(passage.captured());
        from = passage.capturedEnd();
    }
    return passages;
}

QString baseFolder(const QString& finalPath)
{
    if (finalPath.endsWith(u'/'))
        return finalPath;
    const qsizetype slash = finalPath.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral("/") : finalPath.left(slash + 1);
}

} // namespace WebUIDiscovery
