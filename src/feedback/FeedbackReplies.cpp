#include "feedback/FeedbackReplies.h"

#include "foundation/data/ReferenceSeconds.h"
#include "foundation/settings/AppLanguage.h"

#include <algorithm>

namespace {

std::optional<QString> textMember(const JSONValue& object, const char* key)
{
    const JSONValue* member = object.member(QString::fromLatin1(key));
    return member ? member->stringValue() : std::nullopt;
}

/// A wire date: a number of Unix seconds.
std::optional<QDateTime> wireDate(const JSONValue& object, const char* key)
{
    const JSONValue* member = object.member(QString::fromLatin1(key));
    if (!member || !member->isNumber())
        return std::nullopt;
    return ReferenceSeconds::time(ReferenceSeconds::fromUnix(*member->doubleValue()));
}

void mergeEntry(FeedbackItem& item, const JSONValue& entry)
{
    const std::optional<QString> reply = textMember(entry, "reply");
    if (reply && !reply->isEmpty() && item.reply != reply)
        item.replySeen = false;
    if (const std::optional<QString> status = textMember(entry, "status"))
        item.status = *status;
    item.reply = reply;
    item.fixedIn = textMember(entry, "fixedIn");
    item.updatedAt = wireDate(entry, "updatedAt");
    item.repliedAt = wireDate(entry, "repliedAt");
}

} // namespace

namespace FeedbackReplies {

Reading read(const QByteArray& body)
{
    Reading reading;
    std::optional<JSONValue> document = JSONValue::parse(body);
    if (!document)
        return reading;
    if (!document->isObject()) {
        reading.kind = Reading::notObject;
        return reading;
    }
    const JSONValue* ok = document->member(QStringLiteral("ok"));
    if (ok && ok->boolValue() == true) {
        reading.kind = Reading::accepted;
        reading.object = std::move(*document);
        return reading;
    }
    reading.kind = Reading::refused;
    reading.message = textMember(*document, "message");
    return reading;
}

std::optional<std::pair<QString, QString>> sentRecord(const JSONValue& answer)
{
    std::optional<QString> id = textMember(answer, "id");
    std::optional<QString> token = textMember(answer, "token");
    if (!id || !token)
        return std::nullopt;
    return std::pair{std::move(*id), std::move(*token)};
}

JSONValue statusRequest(const QList<FeedbackItem>& items)
{
    JSONValue::Array pairs;
    const qsizetype count = std::min(items.size(), kMaxStatusItems);
    pairs.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        pairs.append(JSONValue::object(
            {{QStringLiteral("id"), items.at(i).id}, {QStringLiteral("token"), items.at(i).token}}));
    return JSONValue::object({{QStringLiteral("items"), JSONValue(std::move(pairs))}});
}

bool merge(QList<FeedbackItem>& items, const JSONValue& answer)
{
    const JSONValue* list = answer.member(QStringLiteral("items"));
    const JSONValue::Array* entries = list ? list->elements() : nullptr;
    if (!entries)
        return false;
    for (const JSONValue& entry : *entries) {
        if (!entry.isObject())
            return false;
    }
    for (const JSONValue& entry : *entries) {
        const std::optional<QString> id = textMember(entry, "id");
        if (!id)
            continue;
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&id](const FeedbackItem& item) { return item.id == *id; });
        if (found != items.end())
            mergeEntry(*found, entry);
    }
    return true;
}

} // namespace FeedbackReplies

namespace FeedbackTexts {

namespace {

QString pick(AppLanguage language, const char* et, const char* en)
{
    return QString::fromUtf8(language == AppLanguage::en ? en : et);
}

} // namespace

QString unreachable(AppLanguage language)
{
    return pick(language, "Serveriga ei saanud ühendust. Kontrolli internetiühendust.",
                "Could not reach the server. Check the internet connection.");
}

QString invalidResponse(AppLanguage language)
{
    return pick(language, "Server andis vigase vastuse.", "The server returned an invalid response.");
}

QString refused(AppLanguage language)
{
    return pick(language, "Server keeldus.", "The server refused.");
}

} // namespace FeedbackTexts
