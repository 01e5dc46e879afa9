#pragma once

#include "foundation/net/HttpsError.h"

/// The failures of a base station's client, under the names the store uses.
using ZadezavuError = HttpsError;
template<class T> using ZadezavuResult = HttpsResult<T>;
