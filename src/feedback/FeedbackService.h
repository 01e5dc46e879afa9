#pragma once

#include "foundation/data/JSONValue.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

/// The one exchange with the maker's feedback service: a JSON object POSTed
/// to a path under the first base address that answers with JSON.
///
/// Each base is tried in order; one that cannot be reached (no connection,
/// a time-out, a TLS failure) or answers with something that is not JSON
/// (an HTML error page) hands over to the next. The HTTP status is not
/// looked at: the body decides (FeedbackReplies::read). An address that is
/// neither https nor plain http to loopback (WebAddress) is never requested
/// and counts as unreachable. Every exchange has a network session of its
/// own with no cookies, cache or stored credentials, and TLS is verified as
/// Qt verifies it; nothing of it is logged (a status request carries the
/// records' tokens).
///
///     auto answer = co_await FeedbackService::postJSON(bases, "/api/feedback", body);
///     if (!answer)
///         show(answer.error()); // already in the interface language
///
/// GUI thread; the centre's state is not touched while the request waits.
namespace FeedbackService {

/// How long one request may wait for data and how long it may take in all;
/// tests shorten them.
struct Limits
{
    int requestTimeoutMs = 30000;
    int totalTimeoutMs = 60000;
};
[[nodiscard]] const Limits& limits();
void setLimits(Limits limits);

/// What an exchange gave: the answer object ("ok" true), or a ready text
/// for the user: the service's own "message", or the unreachable,
/// invalid-response or refused text in the language the call began in.
struct Answer
{
    JSONValue object;
    std::optional<QString> error;
};

/// An empty list of bases sends nothing and gives the unreachable text.
[[nodiscard]] QCoro::Task<Answer> postJSON(QStringList bases, QString path, JSONValue body);

} // namespace FeedbackService
