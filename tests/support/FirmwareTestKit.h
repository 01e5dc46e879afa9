#pragma once

#include "fakes/PlainHttpServer.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/firmware/UpdateChecker.h"

#include <memory>

/// A fresh profile and manual clock, English, and a new shared firmware
/// checker whose three hosts are one loopback server answering 404 unless a
/// test routes a path; everything is put back when the kit goes.
struct FirmwareTestKit
{
    TestProfile profile;
    ScopedManualClock clock;
    std::unique_ptr<PlainHttpServer> server = std::make_unique<PlainHttpServer>();

    FirmwareTestKit()
    {
        setTestLanguage("en");
        SharedInstance<AppSettings>::reset();
        SharedInstance<UpdateChecker>::reset();
        server->setAnswer(404);
        UpdateChecker::Endpoints endpoints;
        endpoints.webBase = endpoints.newsroomBase = endpoints.docsBase = server->baseUrl();
        endpoints.requestTimeoutMs = 300;
        UpdateChecker::setEndpoints(endpoints);
    }
    ~FirmwareTestKit()
    {
        SharedInstance<UpdateChecker>::reset();
        SharedInstance<AppSettings>::reset();
        UpdateChecker::setEndpoints({});
    }
    FirmwareTestKit(const FirmwareTestKit&) = delete;
    FirmwareTestKit& operator=(const FirmwareTestKit&) = delete;
};
