#pragma once

#include "manual/ManualBlock.h"

#include <QString>

/// Marks the words of a search query in a text shown under a search hit:
/// every occurrence of each word, in any case and with or without accents,
/// gets a yellow background and bold type. The result is formats over the
/// plain text; neither the text nor the query is ever read as markup.
namespace ManualHighlight {

/// Occurrences of one word never overlap; those of different words may, and
/// their marks are then simply laid over each other.
[[nodiscard]] ManualStyledText text(const QString& text, const QString& query);

} // namespace ManualHighlight
