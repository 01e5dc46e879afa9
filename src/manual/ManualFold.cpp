#include "manual/ManualFold.h"

#include <algorithm>

namespace {

bool isMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return false;
    }
}

/// The folded form of one code point, appended to out.
void foldInto(char32_t c, QString& out)
{
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    for (char32_t part : decomposed.toUcs4()) {
        if (isMark(part))
            continue;
        out += QString::fromUcs4(&part, 1).toCaseFolded();
    }
}

} // namespace

ManualFold::ManualFold(QStringView original)
{
    m_text.reserve(original.size());
    m_origin.reserve(original.size() + 1);
    qsizetype i = 0;
    while (i < original.size()) {
        const QChar unit = original[i];
        char32_t c = unit.unicode();
        qsizetype width = 1;
        if (unit.isHighSurrogate() && i + 1 < original.size() && original[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, original[i + 1]);
            width = 2;
        }
        if (c < 0x80) {
            // The common case without a detour through normalisation.
            m_text += QChar(char16_t(c >= u'A' && c <= u'Z' ? c + 32 : c));
            m_origin.append(i);
        } else {
            const qsizetype before = m_text.size();
            foldInto(c, m_text);
            for (qsizetype k = before; k < m_text.size(); ++k)
                m_origin.append(i);
        }
        i += width;
    }
    m_origin.append(original.size());
}

QString ManualFold::key(QStringView text)
{
    return ManualFold(text).m_text;
}

std::optional<ManualFold::Range> ManualFold::find(const QString& foldedKey, qsizetype from) const
{
    if (foldedKey.isEmpty())
        return std::nullopt;
    // The first folded unit that comes from `from` or later.
    const auto startAt = std::lower_bound(m_origin.cbegin(), m_origin.cend() - 1, from);
    const qsizetype foldedFrom = startAt - m_origin.cbegin();
    const qsizetype at = m_text.indexOf(foldedKey, foldedFrom);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = m_origin[at];
    // The match ends with the original character of its last unit; a
    // character folded to several units is taken whole.
    const qsizetype lastOrigin = m_origin[at + foldedKey.size() - 1];
    qsizetype end = at + foldedKey.size();
    while (end < m_text.size() && m_origin[end] == lastOrigin)
        ++end;
    return Range{start, m_origin[end] - start};
}
