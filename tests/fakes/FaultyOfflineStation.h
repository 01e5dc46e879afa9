#pragma once

#include "fakes/FakeStation.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class OfflineStation;

/// A live base station for store tests: an offline station answers every
/// REST request behind the loopback test station, the event stream is
/// refused (so a connected store works with live updates off and reads
/// again after its writes), and chosen requests fail on purpose:
///
///     FaultyOfflineStation station(fake, OfflineStation::create("T", "purple", false, false));
///     station.fail("PUT", "/api/audio/inputs/4", 409, "busy");   // the station stays unchanged
///
/// Usage-mark traffic is answered but left out of requestLines().
class FaultyOfflineStation
{
public:
    FaultyOfflineStation(FakeStation& fake, std::shared_ptr<OfflineStation> station);

    /// Answers matching requests with this status, body and headers instead
    /// of the station, `times` times (all of them when negative). A 2xx
    /// status answers "successfully" without the station doing anything:
    ///
    ///     station.fail("POST", "/api/audio/links", 201, {}, 1, {{"Location", "/api/audio/links/12"}});
    void fail(const QByteArray& method, const QString& path, int status, const QByteArray& body = {},
              int times = -1, const QList<std::pair<QByteArray, QByteArray>>& headers = {});
    void clearFailures() { m_failures.clear(); }
    /// "METHOD path" of every REST request seen, oldest first.
    [[nodiscard]] QStringList requestLines() const;
    /// Only the requests other than "GET".
    [[nodiscard]] QStringList writeLines() const;
    /// The bodies of the requests other than "GET", oldest first.
    [[nodiscard]] QList<QByteArray> writeBodies() const;
    void clearRecords();
    [[nodiscard]] std::shared_ptr<OfflineStation> station() const { return m_station; }

private:
    struct Failure
    {
        QByteArray method;
        QString path;
        FakeStation::Response response;
        int times;
    };
    [[nodiscard]] QList<FakeStation::Request> restRequests() const;

    FakeStation& m_fake;
    std::shared_ptr<OfflineStation> m_station;
    QList<Failure> m_failures;
};
