#include "feedback/FeedbackItem.h"

#include "foundation/data/ReferenceSeconds.h"

namespace {

std::optional<QString> text(const JSONValue& object, const char* key)
{
    const JSONValue* member = object.member(QString::fromLatin1(key));
    return member ? member->stringValue() : std::nullopt;
}

/// A stored date: a number of reference seconds.
std::optional<QDateTime> date(const JSONValue& object, const char* key)
{
    const JSONValue* member = object.member(QString::fromLatin1(key));
    if (!member || !member->isNumber())
        return std::nullopt;
    return ReferenceSeconds::time(*member->doubleValue());
}

} // namespace

namespace FeedbackItems {

JSONValue toJSON(const FeedbackItem& item)
{
    JSONValue::Object object;
    object.insert(QStringLiteral("id"), item.id);
    object.insert(QStringLiteral("token"), item.token);
    object.insert(QStringLiteral("kind"), item.kind);
    object.insert(QStringLiteral("text"), item.text);
    object.insert(QStringLiteral("sentAt"), ReferenceSeconds::of(item.sentAt));
    object.insert(QStringLiteral("status"), item.status);
    object.insert(QStringLiteral("replySeen"), item.replySeen);
    if (item.reply)
        object.insert(QStringLiteral("reply"), *item.reply);
    if (item.fixedIn)
        object.insert(QStringLiteral("fixedIn"), *item.fixedIn);
    if (item.updatedAt)
        object.insert(QStringLiteral("updatedAt"), ReferenceSeconds::of(*item.updatedAt));
    if (item.repliedAt)
        object.insert(QStringLiteral("repliedAt"), ReferenceSeconds::of(*item.repliedAt));
    return JSONValue(std::move(object));
}

std::optional<FeedbackItem> fromJSON(const JSONValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const std::optional<QString> id = text(value, "id");
    const std::optional<QString> token = text(value, "token");
    const std::optional<QString> kind = text(value, "kind");
    const std::optional<QString> message = text(value, "text");
    const std::optional<QString> status = text(value, "status");
    const std::optional<QDateTime> sentAt = date(value, "sentAt");
    const JSONValue* seen = value.member(QStringLiteral("replySeen"));
    if (!id || !token || !kind || !message || !status || !sentAt || !seen || !seen->isBool())
        return std::nullopt;
    FeedbackItem item;
    item.id = *id;
    item.token = *token;
    item.kind = *kind;
    item.text = *message;
    item.sentAt = *sentAt;
    item.status = *status;
    item.replySeen = *seen->boolValue();
    item.reply = text(value, "reply");
    item.fixedIn = text(value, "fixedIn");
    item.updatedAt = date(value, "updatedAt");
    item.repliedAt = date(value, "repliedAt");
    return item;
}

std::optional<QByteArray> encode(const QList<FeedbackItem>& items)
{
    JSONValue::Array array;
    array.reserve(items.size());
    for (const FeedbackItem& item : items)
        array.append(toJSON(item));
    return JSONValue(std::move(array)).encodedBytes();
}

QList<FeedbackItem> decode(const QByteArray& bytes)
{
    QList<FeedbackItem> items;
    const std::optional<JSONValue> document = JSONValue::parse(bytes);
    const JSONValue::Array* records = document ? document->elements() : nullptr;
    if (!records)
        return items;
    for (const JSONValue& record : *records) {
        if (std::optional<FeedbackItem> item = fromJSON(record))
            items.append(std::move(*item));
    }
    return items;
}

} // namespace FeedbackItems
