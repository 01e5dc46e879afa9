#pragma once

#include <QString>
#include <functional>

/// Where the feedback sheets put a copied text: the desktop's clipboard,
/// or the writer a test puts in its place. GUI thread.
namespace FeedbackClipboard {

using Writer = std::function<void(const QString& text)>;

/// Replaces whatever the clipboard held with the text, as plain text.
void copy(const QString& text);
/// Stands a writer in for the clipboard; an empty one puts the clipboard back.
void setWriter(Writer writer);

} // namespace FeedbackClipboard
