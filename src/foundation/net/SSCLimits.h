#pragma once

#include "foundation/data/JSONValue.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

/// What a device reports of one settable parameter when asked for its limits.
struct SSCLimit
{
    std::optional<QString> type;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<double> inc; ///< the step
    std::optional<QString> units;
    std::optional<QString> desc;
    std::optional<QList<JSONValue>> options;
    std::optional<QStringList> optionDesc;

    friend bool operator==(const SSCLimit&, const SSCLimit&) = default;
};

/// Readers of SSC limits answers. A device asked
///
///     → {"osc":{"limits":[{"rx1":{"name":null}}]}}
///     ← {"osc":{"limits":[{"rx1":{"name":[{"type":"string","max":16}]}}]}}
///
/// repeats the asked tree (in a list, or bare) with each leaf described by a
/// list whose first element is the description object. Pure functions;
/// any thread.
namespace SSC {

/// Reads a limits answer (the value of "osc" → "limits": a list of trees,
/// each read in turn, or one tree) into the table, keyed by the "/"-joined
/// path (blanks around keys removed); a path described again is replaced.
/// Leaves that describe no type, bounds or options (or hold them only in
/// forms that read as none, such as a bound in a list) are left out.
void readLimits(const JSONValue& limits, QMap<QString, SSCLimit>& into);
/// The schema object of a value: an object as it is, or the first element
/// of a list when that is an object; nothing for anything else.
[[nodiscard]] std::optional<JSONValue> unwrapSchema(const std::optional<JSONValue>& value);
/// A positive limit read from a number or numeric text (rounded half away
/// from zero), an object's limit keys ("max_length", "maxlength",
/// "maxLength", "max_len", "length", "max", "count": the first present that
/// holds at least 1 and less than 1000, cut towards zero) or the first
/// element of a list that gives one; nothing otherwise.
[[nodiscard]] std::optional<qint64> limitNumber(const JSONValue& value);
/// A finite number, or a text that reads wholly as one; nothing for any
/// other kind.
[[nodiscard]] std::optional<double> numeric(const JSONValue& value);

} // namespace SSC
