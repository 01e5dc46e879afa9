#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/APIResponse.h"
#include "zadezavu/transport/ZadezavuError.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class OfflineStation;
class ZadezavuClient;

/// The station behind a store, live over HTTPS or offline in-process: the
/// one way the store's requests, reads and kept preferences reach it, so
/// none of them asks which kind it is.
class StationTransport
{
public:
    /// A change the station reported together with its answer; an
    /// in-process station tells its changes at once, a live one on its
    /// event stream.
    struct Change
    {
        QString path;
        JSONValue value;
    };
    struct Answer
    {
        ZadezavuResult<APIResponse> result;
        QList<Change> changes;
    };

    virtual ~StationTransport() = default;

    /// One request: the answer, or why none came.
    virtual QCoro::Task<Answer> send(QString method, QString path,
                                     std::optional<JSONValue> body = std::nullopt) = 0;
    /// Whether other users share the station, so that writes pass its usage
    /// mark and the store claims and releases control.
    [[nodiscard]] virtual bool shared() const = 0;
    /// Keeps the user's device order where the next start reads it.
    virtual void keepDeviceOrder(const QList<qint64>& order) = 0;
    /// Keeps the station's default input source and output interfaces
    /// beyond the user defaults the store writes itself.
    virtual void keepDefaults(const QString& inputSource, const QStringList& outputInterfaces) = 0;

    /// The HTTPS client of a live station.
    [[nodiscard]] static std::shared_ptr<StationTransport> live(std::shared_ptr<ZadezavuClient> client);
    /// An offline station answering in-process.
    [[nodiscard]] static std::shared_ptr<StationTransport> offline(std::shared_ptr<OfflineStation> station);
};
