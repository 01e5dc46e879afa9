#pragma once

#include "foundation/data/JSONValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

/// One message the feedback service accepted, as this computer keeps it:
/// what was sent and what the service last said of it. Identified by `id`;
/// two records are equal when every field is.
struct FeedbackItem
{
    QString id;    ///< the service's identifier of the message
    QString token; ///< sent back with every status query; never shown or logged
    QString kind;  ///< "bug", "idea" or "question"
    QString text;  ///< as sent
    QDateTime sentAt;
    QString status = QStringLiteral("new"); ///< "new", then the service's value
    std::optional<QString> reply;
    std::optional<QString> fixedIn; ///< the application version with the fix
    std::optional<QDateTime> updatedAt;
    std::optional<QDateTime> repliedAt;
    bool replySeen = true; ///< false from a new reply text until the user has seen it

    friend bool operator==(const FeedbackItem&, const FeedbackItem&) = default;
};

/// The kept list as it is stored under "app.feedback.sent": a compact JSON
/// array of one object per record, newest first, dates as seconds since
/// 1 January 2001 (ReferenceSeconds); "reply", "fixedIn", "updatedAt" and
/// "repliedAt" only when present.
///
///     [{"id":"a1","kind":"bug","replySeen":true,"sentAt":737000000,
///       "status":"new","text":"…","token":"t"}]
namespace FeedbackItems {

[[nodiscard]] JSONValue toJSON(const FeedbackItem& item);
/// Nothing when a required member ("id", "token", "kind", "text", "sentAt",
/// "status", "replySeen") is missing or of another type, or a date is out of
/// range; an optional one that is null, missing or of another type is absent.
[[nodiscard]] std::optional<FeedbackItem> fromJSON(const JSONValue& value);

/// Nothing when the list cannot be written (it never holds a NaN, so only
/// in theory).
[[nodiscard]] std::optional<QByteArray> encode(const QList<FeedbackItem>& items);
/// The readable records in their order. A record that cannot be read is
/// left out and the others kept, so one damaged entry never costs every
/// kept message at the next store; anything but a JSON array reads as empty.
[[nodiscard]] QList<FeedbackItem> decode(const QByteArray& bytes);

} // namespace FeedbackItems
