#pragma once

#include "foundation/data/JSONValue.h"

#include <QList>
#include <QString>
#include <optional>

/// One error an SSC reply reports under "osc" → "error".
struct SSCError
{
    QString path; ///< keys from the top (blanks around each removed), joined with "/"
    qint64 code = 0;
    QString description; ///< the "desc" text beside the code; empty when none

    friend bool operator==(const SSCError&, const SSCError&) = default;
};

/// The error envelope of SSC replies. A device that cannot serve part of a
/// request answers with an "osc" object holding "error": one tree that
/// repeats the request's paths, or a list of such trees, whose leaves are a
/// code, a code in a text, or a [code, {"desc": …}] pair:
///
///     ← {"osc":{"error":[{"rx1":{"carrier":[404,{"desc":"not found"}]}}]}}
///
/// Pure functions of a parsed reply; any thread.
namespace SSC {

/// The reply's error member as sent; nothing when the reply has no "osc"
/// object or that object has no "error".
[[nodiscard]] std::optional<JSONValue> errorMember(const JSONValue& reply);
/// The reply reports a device error ("osc" holding "error", whatever its form).
[[nodiscard]] bool isError(const JSONValue& reply);
/// The elements of the reply's error member when it is a list; empty for no
/// error member, an empty list or any other form.
[[nodiscard]] QList<JSONValue> errorList(const JSONValue& reply);
/// Every error with a code that an error member holds, a list's trees in
/// order and each tree's members in key order. A code is a number or a
/// numeric text (rounded half away from zero) or the first element of an
/// array; flags, nulls, words and codes beyond 64 bits name no error.
[[nodiscard]] QList<SSCError> errorEntries(const JSONValue& error);

} // namespace SSC
