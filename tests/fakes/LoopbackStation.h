#pragma once

#include "fakes/FakeStation.h"
#include "foundation/data/JSONValue.h"

#include <QMap>
#include <memory>

/// A loopback base station serving documents by path (collections as
/// arrays), storing what is PUT, with per-request overrides: enough of a
/// station for a store to connect, read everything and follow its stream.
///
///     LoopbackStation station("1234567890");
///     co_await store.connect(station.host(), LoopbackStation::kPassword, false);
class LoopbackStation
{
public:
    static inline const QString kPassword = QStringLiteral("s3cret-pass");

    /// serial: the identity's serial (empty: the station reports none).
    /// address: a loopback address to listen on.
    explicit LoopbackStation(const QString& serial = QStringLiteral("1234567890"),
                             const QString& name = QStringLiteral("Stage Left"),
                             const QString& address = QStringLiteral("127.0.0.1"));
    [[nodiscard]] FakeStation& fake() { return *m_fake; }
    [[nodiscard]] QString host() const { return m_fake->host(); }
    [[nodiscard]] bool listening() const { return m_listening; }

    QMap<QString, JSONValue> docs;
    QMap<std::pair<QByteArray, QString>, FakeStation::Response> overrides;
    /// Answers 401 to everything while set (a wrong password).
    bool refuseLogin = false;
    /// Requests that were not the event stream, as "METHOD path".
    [[nodiscard]] QStringList requestLines() const;

private:
    std::unique_ptr<FakeStation> m_fake;
    bool m_listening = false;
};
