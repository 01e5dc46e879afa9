#pragma once

#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>

class StationAccess;
class StationRead;
class StationWrites;

/// Links on another RF channel than their device, and moving a device with
/// its links to another RF channel. Part of a tab's write face (StationWrites
/// runs it), over the store's write path and mirror; the routing it redoes is
/// reached through the face. Each operation is documented where the face
/// declares it. GUI thread.
class RFMoves
{
public:
    using Outcome = StoreOutcome;
    using RequestFailure = StoreFailure;

    RFMoves(StationAccess& access, StationRead& read, StationWrites& writes);

    QCoro::Task<Outcome> fixRFLinkMismatch(qint64 mtUid, bool moveDevice);
    QCoro::Task<Outcome> moveDeviceToRFChannel(qint64 mtUid, qint64 target);

private:
    StationAccess& m_access;
    StationRead& m_read;
    StationWrites& m_writes;
};
