#pragma once

#include "foundation/data/JSONValue.h"

/// One audio input or output of a base station: "/api/audio/inputs" under
/// "inputId" and "/api/audio/outputs" under "outputId" share this type. Its
/// members are read where they are used. A short-lived snapshot.
struct AudioPort
{
    qint64 id = 0;
    JSONValue json;

    friend bool operator==(const AudioPort& a, const AudioPort& b) = default;
};

[[nodiscard]] inline size_t qHash(const AudioPort& p, size_t seed = 0)
{
    return qHash(p.json, qHash(p.id, seed));
}
