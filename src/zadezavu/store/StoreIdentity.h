#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

class OfflineStation;

/// Who a tab's station is, as its store keeps it: the tab's id, the
/// connected host, and the offline station or other family's system the tab
/// stands for. Set by the store and its faces as the connection moves; read
/// through StationIdentity's functions. GUI thread.
struct StoreIdentity
{
    const QUuid id = QUuid::createUuid();
    /// The connected station's trimmed host; "offline:" + UUID for an offline store.
    QString host;
    bool isOffline = false;
    std::shared_ptr<OfflineStation> offline;
    std::optional<OtherSystemKind> otherSystemsTab;
};
