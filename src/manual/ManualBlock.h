#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <variant>

/// Text with the inline marks of a manual body read into format ranges over
/// it: bold, italic, a code face (fixed pitch) and links (anchor with its
/// target). The text itself is plain: it is never read as markup again.
struct ManualStyledText
{
    QString text;
    QList<QTextLayout::FormatRange> formats; ///< in text order, not overlapping
};

/// One block of a section body. Bodies are written in a small markdown-like
/// syntax, one construct per line:
///
///     ## Heading            (### gives the same heading)
///     A plain line, joined with the next plain line into one paragraph.
///     - bullet item         (* also; a line indented by two spaces continues it)
///     1. numbered item      (one or two digits; the numbers are dropped)
///     > note line           (consecutive note lines join)
///     | table | row |       (a row of only - and : cells is the separator, left out)
///
/// A blank line ends every block. Pure functions; nothing here fails.
struct ManualBlock
{
    enum class Kind : quint8 { paragraph, heading, bullets, numbered, note, table };

    Kind kind = Kind::paragraph;
    /// paragraph, heading and note: one text; bullets and numbered: one per item.
    QStringList items;
    /// table: the rows, separator left out; rows may differ in length.
    QList<QStringList> rows;

    [[nodiscard]] static ManualBlock paragraph(QString text)
    {
        return {Kind::paragraph, {std::move(text)}, {}};
    }
    [[nodiscard]] static ManualBlock heading(QString text) { return {Kind::heading, {std::move(text)}, {}}; }
    [[nodiscard]] static ManualBlock note(QString text) { return {Kind::note, {std::move(text)}, {}}; }
    [[nodiscard]] static ManualBlock bullets(QStringList items)
    {
        return {Kind::bullets, std::move(items), {}};
    }
    [[nodiscard]] static ManualBlock numbered(QStringList items)
    {
        return {Kind::numbered, std::move(items), {}};
    }
    [[nodiscard]] static ManualBlock table(QList<QStringList> rows)
    {
        return {Kind::table, {}, std::move(rows)};
    }

    /// The text of a paragraph, heading or note.
    [[nodiscard]] QString text() const { return items.value(0); }

    /// The blocks of a body in body order; one pass over its lines.
    [[nodiscard]] static QList<ManualBlock> parse(const QString& body);
    /// The inline marks of one block's text (or an item's, or a cell's):
    /// *emphasis* or _emphasis_, **strong** or __strong__, `code` and
    /// [text](target); a backslash escapes punctuation. Block syntax, spaces
    /// and line breaks stay as written; marks without a partner stay text.
    [[nodiscard]] static ManualStyledText inlineText(const QString& text);
    /// The whole body as one line of plain text, for search and snippets.
    [[nodiscard]] static QString plainText(const QString& body);

    friend bool operator==(const ManualBlock&, const ManualBlock&) = default;
};

[[nodiscard]] size_t qHash(const ManualBlock& block, size_t seed = 0);

namespace ManualText {

/// Spaces (every Unicode space separator) and tabs; line breaks are not trimmed.
[[nodiscard]] bool isBlank(QChar c);
[[nodiscard]] QStringView trimmed(QStringView text);
/// The item text of a numbered line ("12. text" → "text"): one or two
/// characters with a numeric value, a point and a space; nothing otherwise.
[[nodiscard]] std::optional<QString> numberedItem(QStringView trimmedLine);

} // namespace ManualText
