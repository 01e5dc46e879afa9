#include "ui/feedback/FeedbackClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

FeedbackClipboard::Writer& writer()
{
    // Created empty on first use; an empty std::function tests false, which selects the real
    // clipboard.
    static FeedbackClipboard::Writer current;
    return current;
}

} // namespace

namespace FeedbackClipboard {

void copy(const QString& text)
{
    if (writer()) {
        writer()(text);
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

void setWriter(Writer replacement)
{
    writer() = std::move(replacement);
}

} // namespace FeedbackClipboard
