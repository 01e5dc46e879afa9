#pragma once

#include "foundation/net/HttpsClient.h"
#include "zadezavu/transport/ZadezavuError.h"

/// The HTTPS client of one base station's REST API: the shared HttpsClient
/// under the name the store and its callers know it by. It adds nothing; a
/// base station is reached exactly as any other device on that client.
///
///     ZadezavuClient client(host, password, QStringLiteral("api"));
///     const ZadezavuResult<APIResponse> version = co_await client.request("GET",
///     ZadezavuClient::kVersionPath);
///
/// Thread: the GUI thread.
class ZadezavuClient final : public HttpsClient
{
public:
    using HttpsClient::HttpsClient;
};
