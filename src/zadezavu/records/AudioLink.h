#pragma once

#include "foundation/data/JSONValue.h"

/// One audio link of a base station, as "/api/audio/links" lists it under
/// "audiolinkId". Its members are read where they are used. A short-lived
/// snapshot.
struct AudioLink
{
    qint64 id = 0;
    JSONValue json;

    friend bool operator==(const AudioLink& a, const AudioLink& b) = default;
};

[[nodiscard]] inline size_t qHash(const AudioLink& l, size_t seed = 0)
{
    return qHash(l.json, qHash(l.id, seed));
}
