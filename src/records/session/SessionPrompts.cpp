/*
 * Routes each dialog request to the handler installed for it, or to a fallback when that member is
 * empty. The overloads taking a function build the dialog through worded() and pass it to the
 * plain overload, so both forms share one route and one fallback.
 */
#include "records/session/SessionPrompts.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSessionPrompts, "cvair.session")

namespace SessionPrompts {

namespace {

Handlers& installedPrompts()
{
    static Handlers handlers;
    return handlers;
}

template<typename Prompt> Prompt worded(const std::function<Prompt()>& words)
{
    Prompt prompt = words();
    // Set after the call, so it replaces whatever `words` the function itself filled in; a handler
    // can call it again for fresh texts.
    prompt.words = words;
    return prompt;
}

} // namespace

Handlers install(Handlers handlers)
{
    // Handing back the old set lets a caller restore it with a second install().
    return std::exchange(installedPrompts(), std::move(handlers));
}

void alert(const Alert& alert)
{
    if (installedPrompts().alert)
        installedPrompts().alert(alert);
    else
        qCWarning(lcSessionPrompts) << alert.message << alert.informative;
}

std::optional<QString> savePath(const SavePanel& panel)
{
    return installedPrompts().savePath ? installedPrompts().savePath(panel) : std::nullopt;
}

std::optional<QString> openPath(const OpenPanel& panel)
{
    return installedPrompts().openPath ? installedPrompts().openPath(panel) : std::nullopt;
}

Answer ask(const Question& question)
{
    return installedPrompts().ask ? installedPrompts().ask(question) : Answer::cancel;
}

void alert(const std::function<Alert()>& words)
{
    alert(worded(words));
}

std::optional<QString> savePath(const std::function<SavePanel()>& words)
{
    return savePath(worded(words));
}

std::optional<QString> openPath(const std::function<OpenPanel()>& words)
{
    return openPath(worded(words));
}

Answer ask(const std::function<Question()>& words)
{
    return ask(worded(words));
}

} // namespace SessionPrompts
