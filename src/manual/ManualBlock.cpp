#include "manual/ManualBlock.h"

#include <QHashFunctions>
#include <QRegularExpression>
#include <QTextCharFormat>

#include <optional>

bool ManualText::isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QStringView ManualText::trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

std::optional<QString> ManualText::numberedItem(QStringView line)
{
    qsizetype digits = 0;
    while (digits < line.size() && line[digits].isNumber())
        ++digits;
    if (digits < 1 || digits > 2)
        return std::nullopt;
    if (!line.sliced(digits).startsWith(u". "))
        return std::nullopt;
    return line.sliced(digits + 2).toString();
}

namespace {

using ManualText::trimmed;

/// The pending lines of the block being built; at most one kind holds any.
struct Pending
{
    QStringList paragraph;
    QStringList bullets;
    QStringList numbered;
    QStringList note;
    QList<QStringList> table;

    void flush(QList<ManualBlock>& out)
    {
        if (!paragraph.isEmpty())
            out.append(ManualBlock::paragraph(paragraph.join(u' ')));
        if (!bullets.isEmpty())
            out.append(ManualBlock::bullets(bullets));
        if (!numbered.isEmpty())
            out.append(ManualBlock::numbered(numbered));
        if (!note.isEmpty())
            out.append(ManualBlock::note(note.join(u' ')));
        if (!table.isEmpty())
            out.append(ManualBlock::table(table));
        *this = Pending{};
    }
};

bool isSeparatorCell(const QString& cell)
{
    if (cell.isEmpty())
        return false;
    for (QChar c : cell) {
        if (c != u'-' && c != u':')
            return false;
    }
    return true;
}

/// The cells of a table line; nothing for a separator row (or one with no cell).
std::optional<QStringList> tableRow(QStringView line)
{
    QStringList cells;
    for (QStringView piece : line.split(u'|'))
        cells.append(trimmed(piece).toString());
    if (!cells.isEmpty() && cells.first().isEmpty())
        cells.removeFirst();
    if (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    if (std::all_of(cells.cbegin(), cells.cend(), isSeparatorCell))
        return std::nullopt;
    return cells;
}

} // namespace

QList<ManualBlock> ManualBlock::parse(const QString& body)
{
    QList<ManualBlock> out;
    Pending pending;
    for (QStringView line : QStringView(body).split(u'\n')) {
        const QStringView t = trimmed(line);
        if (t.isEmpty()) {
            pending.flush(out);
        } else if (t.startsWith(u"### ") || t.startsWith(u"## ")) {
            pending.flush(out);
            qsizetype marks = 0;
            while (marks < t.size() && t[marks] == u'#')
                ++marks;
            out.append(heading(trimmed(t.sliced(marks)).toString()));
        } else if (t.startsWith(u'|')) {
            if (pending.table.isEmpty())
                pending.flush(out);
            if (std::optional<QStringList> row = tableRow(t))
                pending.table.append(*row);
        } else if (t.startsWith(u"- ") || t.startsWith(u"* ")) {
            if (pending.bullets.isEmpty())
                pending.flush(out);
            pending.bullets.append(t.sliced(2).toString());
        } else if (std::optional<QString> item = ManualText::numberedItem(t)) {
            if (pending.numbered.isEmpty())
                pending.flush(out);
            pending.numbered.append(*item);
        } else if (t.startsWith(u'>')) {
            if (pending.note.isEmpty())
                pending.flush(out);
            pending.note.append(trimmed(t.sliced(1)).toString());
        } else if (!pending.bullets.isEmpty() && line.startsWith(u"  ")) {
            pending.bullets.last() += u' ' + t.toString();
        } else {
            if (pending.paragraph.isEmpty())
                pending.flush(out);
            pending.paragraph.append(t.toString());
        }
    }
    pending.flush(out);
    return out;
}

namespace {

/// Reads the inline marks of one text, CommonMark's inline rules reduced to
/// the four the manual uses. Each span found is rendered recursively with
/// its style added; a mark without a partner is ordinary text.
class InlineReader
{
public:
    explicit InlineReader(const QString& source)
        : m_src(source)
    {
    }

    ManualStyledText read()
    {
        render(0, m_src.size(), Style{});
        flushRun();
        return std::move(m_out);
    }

private:
    struct Style
    {
        bool bold = false;
        bool italic = false;
        bool code = false;
        QString href;
        bool link = false;
        friend bool operator==(const Style&, const Style&) = default;
    };

    [[nodiscard]] qsizetype runLength(qsizetype at, QChar c, qsizetype end) const
    {
        qsizetype n = 0;
        while (at + n < end && m_src[at + n] == c)
            ++n;
        return n;
    }

    [[nodiscard]] bool wordChar(qsizetype at) const
    {
        return at >= 0 && at < m_src.size() && m_src[at].isLetterOrNumber();
    }

    [[nodiscard]] bool blankAt(qsizetype at) const
    {
        return at < 0 || at >= m_src.size() || m_src[at].isSpace();
    }

    /// The end of the code span opening at `at` with `run` backticks: the
    /// position of a closing run of the same length; -1 when none.
    [[nodiscard]] qsizetype codeClose(qsizetype at, qsizetype run, qsizetype end) const
    {
        qsizetype p = at + run;
        while (p < end) {
            if (m_src[p] == u'`') {
                const qsizetype n = runLength(p, u'`', end);
                if (n == run)
                    return p;
                p += n;
            } else {
                ++p;
            }
        }
        return -1;
    }

    /// Where the emphasis opened at `from` with `width` marks closes; -1 when it does not.
    [[nodiscard]] qsizetype emphasisClose(qsizetype from, QChar mark, qsizetype width, qsizetype end) const
    {
        qsizetype p = from;
        while (p < end) {
            const QChar c = m_src[p];
            if (c == u'\\') {
                p += 2;
                continue;
            }
            if (c == u'`') {
                const qsizetype run = runLength(p, u'`', end);
                const qsizetype close = codeClose(p, run, end);
                p = close < 0 ? p + run : close + run;
                continue;
            }
            if (c == mark) {
                const qsizetype run = runLength(p, mark, end);
                const bool closes = !blankAt(p - 1) && (mark != u'_' || !wordChar(p + run));
                if (run == width && closes && p > from)
                    return p;
                p += run;
                continue;
            }
            ++p;
        }
        return -1;
    }

    void render(qsizetype begin, qsizetype end, const Style& style)
    {
        qsizetype i = begin;
        while (i < end) {
            const QChar c = m_src[i];
            if (c == u'\\' && i + 1 < end && isAsciiPunctuation(m_src[i + 1])) {
                append(m_src[i + 1], style);
                i += 2;
                continue;
            }
            if (c == u'`') {
                const qsizetype run = runLength(i, u'`', end);
                const qsizetype close = codeClose(i, run, end);
                if (close < 0) {
                    append(m_src.sliced(i, run), style);
                    i += run;
                    continue;
                }
                Style code = style;
                code.code = true;
                append(m_src.sliced(i + run, close - i - run), code);
                i = close + run;
                continue;
            }
            if (c == u'[') {
                if (const qsizetype next = link(i, end, style); next > 0) {
                    i = next;
                    continue;
                }
            }
            if (c == u'*' || c == u'_') {
                const qsizetype run = runLength(i, c, end);
                const qsizetype next = emphasis(i, run, end, style);
                if (next == 0)
                    append(m_src.sliced(i, run), style);
                i = next == 0 ? i + run : next;
                continue;
            }
            append(c, style);
            ++i;
        }
    }

    /// Emphasis opened by the `run` marks at `at` (strong when two of them
    /// close it, else single): renders it and answers where reading goes on;
    /// 0 when the marks open nothing.
    qsizetype emphasis(qsizetype at, qsizetype run, qsizetype end, const Style& style)
    {
        const QChar mark = m_src[at];
        if (blankAt(at + run) || (mark == u'_' && wordChar(at - 1)))
            return 0;
        for (const qsizetype width : {qsizetype(2), qsizetype(1)}) {
            if (run < width)
                continue;
            const qsizetype start = at + run - width;
            const qsizetype close = emphasisClose(start + width, mark, width, end);
            if (close < 0)
                continue;
            if (start > at)
                append(m_src.sliced(at, start - at), style);
            Style inner = style;
            (width == 2 ? inner.bold : inner.italic) = true;
            render(start + width, close, inner);
            return close + width;
        }
        return 0;
    }

    static bool isAsciiPunctuation(QChar c) { return c.unicode() < 128 && (c.isPunct() || c.isSymbol()); }

    /// A link "[text](target)" opening at `at`: renders it and answers where
    /// reading goes on; 0 when the bracket opens no link.
    qsizetype link(qsizetype at, qsizetype end, const Style& style)
    {
        qsizetype depth = 0;
        qsizetype close = -1;
        for (qsizetype p = at; p < end; ++p) {
            if (m_src[p] == u'\\') {
                ++p;
            } else if (m_src[p] == u'[') {
                ++depth;
            } else if (m_src[p] == u']' && --depth == 0) {
                close = p;
                break;
            }
        }
        if (close < 0 || close + 1 >= end || m_src[close + 1] != u'(')
            return 0;
        const qsizetype targetEnd = m_src.indexOf(u')', close + 2);
        if (targetEnd < 0 || targetEnd >= end)
            return 0;
        const QString target = m_src.sliced(close + 2, targetEnd - close - 2).trimmed();
        if (target.isEmpty() || target.contains(u' '))
            return 0;
        Style linked = style;
        linked.link = true;
        linked.href = target;
        render(at + 1, close, linked);
        return targetEnd + 1;
    }

    void append(QStringView text, const Style& style)
    {
        if (text.isEmpty())
            return;
        if (!(style == m_runStyle))
            flushRun();
        m_runStyle = style;
        m_out.text += text;
    }
    void append(QChar c, const Style& style) { append(QStringView(&c, 1), style); }

    void flushRun()
    {
        const qsizetype length = m_out.text.size() - m_runStart;
        if (length > 0 && !(m_runStyle == Style{})) {
            QTextCharFormat format;
            if (m_runStyle.bold)
                format.setFontWeight(QFont::Bold);
            if (m_runStyle.italic)
                format.setFontItalic(true);
            if (m_runStyle.code)
                format.setFontFixedPitch(true);
            if (m_runStyle.link) {
                format.setAnchor(true);
                format.setAnchorHref(m_runStyle.href);
            }
            m_out.formats.append({int(m_runStart), int(length), format});
        }
        m_runStart = m_out.text.size();
    }

    const QString& m_src;
    ManualStyledText m_out;
    Style m_runStyle;
    qsizetype m_runStart = 0;
};

} // namespace

ManualStyledText ManualBlock::inlineText(const QString& text)
{
    return InlineReader(text).read();
}

QString ManualBlock::plainText(const QString& body)
{
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]+)\\]\\([^)]+\\)"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString text = body;
    if (link.isValid())
        text.replace(link, QStringLiteral("\\1"));
    for (const QString& mark : {QStringLiteral("**"), QStringLiteral("`"), QStringLiteral("### "),
                                QStringLiteral("## "), QStringLiteral("> ")})
        text.remove(mark);
    text.replace(u'|', u' ');
    text.replace(QStringLiteral("\n- "), QStringLiteral("\n"));
    text.remove(QStringLiteral("---"));
    return text.split(blanks, Qt::SkipEmptyParts).join(u' ');
}

size_t qHash(const ManualBlock& block, size_t seed)
{
    seed = qHashMulti(seed, quint8(block.kind), block.items);
    for (const QStringList& row : block.rows)
        seed = qHash(row, seed);
    return seed;
}
