#include "foundation/kit/MarkedText.h"

MarkedText& MarkedText::plain(const QString& text)
{
    if (!text.isEmpty())
        m_runs.append({text, false});
    return *this;
}

MarkedText& MarkedText::bold(const QString& text)
{
    if (!text.isEmpty())
        m_runs.append({text, true});
    return *this;
}

QString MarkedText::toPlain() const
{
    QString out;
    for (const Run& run : m_runs)
        out += run.text;
    return out;
}

QString MarkedText::html() const
{
    // Rich text folds blanks and line breaks, which a plain text keeps.
    QString out = QStringLiteral("<p style='white-space:pre-wrap'>");
    for (const Run& run : m_runs) {
        const QString escaped = run.text.toHtmlEscaped();
        out += run.bold ? QStringLiteral("<b>") + escaped + QStringLiteral("</b>") : escaped;
    }
    return out + QStringLiteral("</p>");
}
