#pragma once

// Resource paths and link keys shared by the store's routing operations.

#include "foundation/data/JSONValue.h"

#include <QString>

namespace StoreResources {

inline const QString kPaired = QStringLiteral("/api/mts/paired/all");
inline const QString kLinks = QStringLiteral("/api/audio/links");
inline const QString kInputs = QStringLiteral("/api/audio/inputs");
inline const QString kOutputs = QStringLiteral("/api/audio/outputs");
inline const QString kMic = QStringLiteral("micAudiolinkId");
inline const QString kIem = QStringLiteral("iemAudiolinkId");
inline const QString kSource = QStringLiteral("inputSource");

/// A write body of one key.
inline JSONValue::Object field(const QString& key, const JSONValue& value)
{
    JSONValue::Object o;
    o.insert(key, value);
    return o;
}

} // namespace StoreResources
