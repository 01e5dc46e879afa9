#include "feedback/FeedbackForm.h"

#include "feedback/FeedbackCenter.h"
#include "foundation/data/Graphemes.h"
#include "foundation/settings/AppLanguage.h"

namespace {

constexpr int kMinCharacters = 3;

bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

namespace FeedbackForm {

QStringList kinds()
{
    return {QStringLiteral("bug"), QStringLiteral("idea"), QStringLiteral("question")};
}

QString placeholder(const QString& kind)
{
    if (kind == QLatin1String("bug"))
        return L("Mida tegid, mis juhtus ja mida ootasid?",
                 "What did you do, what happened and what did you expect?");
    if (kind == QLatin1String("question"))
        return L("Sinu küsimus…", "Your question…");
    return L("Mida võiks lisada või teha teisiti?", "What could be added or done differently?");
}

QString messageText(const QString& text)
{
    return text.trimmed();
}

QString fieldText(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isSpaceOrTab(text.at(from)))
        ++from;
    while (to > from && isSpaceOrTab(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

bool canSend(const QString& text, bool sending)
{
    return !sending && Graphemes::count(messageText(text), kMinCharacters) >= kMinCharacters;
}

QString statusLine(const QString& status, const std::optional<QString>& fixedIn)
{
    QString line = FeedbackCenter::statusText(status);
    if (fixedIn)
        line += L(" · versioonis ", " · in version ") + *fixedIn;
    return line;
}

} // namespace FeedbackForm
