#pragma once

#include "feedback/FeedbackItem.h"
#include "foundation/data/JSONValue.h"
#include "foundation/settings/AppLanguage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

/// What the feedback service's answers mean, apart from the network: pure
/// functions over the reply bodies, tested with tables and fuzzed alone.
///
///     POST /api/feedback         {"kind":"bug","text":"…",…}
///       → {"ok":true,"id":"a1","token":"t"}
///     POST /api/feedback/status  {"items":[{"id":"a1","token":"t"}]}
///       → {"ok":true,"items":[{"id":"a1","status":"done","fixedIn":"1.5",
///                              "reply":"…","updatedAt":1717000000}]}
///     an error: any object without "ok" true, its "message" shown as it is
///
/// The wire's dates count seconds from 1970, the kept records' from 2001.
namespace FeedbackReplies {

/// At most this many records go into one status request: the newest.
inline constexpr qsizetype kMaxStatusItems = 100;

/// One answer body read.
struct Reading
{
    enum Kind : quint8 {
        notJSON,   ///< no JSON at all (an HTML error page, nothing): try the next address
        notObject, ///< JSON but no object: the invalid-response text
        accepted,  ///< an object with "ok" true
        refused,   ///< another object: `message` when it has one, else the refused text
    };
    Kind kind = notJSON;
    JSONValue object;               ///< the whole answer, for accepted
    std::optional<QString> message; ///< the service's own text, for refused
};
[[nodiscard]] Reading read(const QByteArray& body);

/// The id and token of an accepted send; nothing when either is missing or
/// no text.
[[nodiscard]] std::optional<std::pair<QString, QString>> sentRecord(const JSONValue& answer);

/// The status request for the kept records: the id and token of the first
/// kMaxStatusItems, in list order.
[[nodiscard]] JSONValue statusRequest(const QList<FeedbackItem>& items);

/// Merges an accepted status answer into the records, each entry into the
/// first record with its id: a status that is a text replaces the kept one;
/// reply, fixedIn and the dates become the entry's (absent when it has none
/// of that type); a new non-empty reply text makes the record unseen.
/// Entries without a text "id" and ids no record has change nothing. False,
/// with the records untouched, when the answer holds no "items" array of
/// objects (nothing is to be stored then).
bool merge(QList<FeedbackItem>& items, const JSONValue& answer);

} // namespace FeedbackReplies

/// The texts of a failed exchange, in the language the exchange began in.
namespace FeedbackTexts {

[[nodiscard]] QString unreachable(AppLanguage language);
[[nodiscard]] QString invalidResponse(AppLanguage language);
[[nodiscard]] QString refused(AppLanguage language);

} // namespace FeedbackTexts
