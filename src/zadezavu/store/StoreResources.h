#pragma once

// Resource paths and link keys of the store's routing operations, and their
// one-key write body.

#include "foundation/data/JSONValue.h"
#include "zadezavu/records/AudioLink.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QString>
#include <expected>
#include <optional>

namespace StoreResources {

using namespace ResourcePaths;

/// The link's "modeId" as a whole number, known mode or not.
inline std::optional<qint64> rawModeId(const std::optional<AudioLink>& link)
{
    const std::optional<JSONValue> mode = link ? link->json[ResourcePaths::kLinkMode] : std::nullopt;
    return mode ? mode->intValue() : std::nullopt;
}

/// A write body of one key.
inline JSONValue::Object field(const QString& key, const JSONValue& value)
{
    JSONValue::Object o;
    o.insert(key, value);
    return o;
}

/// The newest failure among the steps of one operation: what the user reads
/// last once they are done. A failure without a text tells nothing and is skipped.
class NewestFailure
{
public:
    /// Whether the step succeeded.
    template<class T> bool note(const std::expected<T, StoreFailure>& result)
    {
        if (!result && !result.error().text.isEmpty())
            m_failure = result.error();
        return result.has_value();
    }
    void clear() { m_failure.reset(); }
    [[nodiscard]] std::optional<QString> text() const
    {
        return m_failure ? std::optional<QString>(m_failure->text) : std::nullopt;
    }
    /// The newest failure, or one without a text.
    [[nodiscard]] StoreFailure failure() const { return m_failure.value_or(StoreFailure{}); }

private:
    std::optional<StoreFailure> m_failure;
};

} // namespace StoreResources
