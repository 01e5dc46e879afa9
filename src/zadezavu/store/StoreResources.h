#pragma once

// Resource paths and link keys of the store's routing operations, and their
// one-key write body.

#include "foundation/data/JSONValue.h"
#include "zadezavu/records/ResourcePaths.h"

#include <QString>

namespace StoreResources {

using namespace ResourcePaths;

/// A write body of one key.
inline JSONValue::Object field(const QString& key, const JSONValue& value)
{
    JSONValue::Object o;
    o.insert(key, value);
    return o;
}

} // namespace StoreResources
