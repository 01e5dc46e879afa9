#pragma once

#include "fakes/FakeStation.h"

#include <memory>

class OfflineStation;

/// Puts an offline station behind a loopback test station: every REST
/// request is answered by the simulator, and each change event it makes goes
/// out on the event stream as one message in the form a live station sends,
///
///     data: {"/api/rf/channels/0":{"frequency":500000,...}}
///
/// The subscription requests of the stream stay with the test station.
/// `before` may answer chosen requests itself (a scripted failure); the
/// simulator answers whatever it leaves.
void serveOfflineStation(FakeStation& fake, std::shared_ptr<OfflineStation> station,
                         FakeStation::Handler before = {});
