#pragma once

#include "foundation/net/APIResponse.h"

#include <QString>
#include <expected>
#include <optional>

/// Why one request or operation of a store did not succeed: the user's
/// sentence (empty when there is nothing to tell, as for a store without a
/// connection or a record that went away) and the station's answer when one
/// came.
struct StoreFailure
{
    QString text;
    std::optional<APIResponse> answer;
};

/// A request's 2xx answer, or that request's own failure.
using StoreReply = std::expected<APIResponse, StoreFailure>;
/// What an operation tells its caller: done, or why not. The failure's text
/// is also what the operation shows in lastError.
using StoreOutcome = std::expected<void, StoreFailure>;
