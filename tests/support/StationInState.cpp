/*
 * Puts a new tab into a requested connection state and gets the RF channels into its mirror by a
 * route that suits the state. An offline or never connected tab takes them directly, a connected
 * one receives them from the loopback station, and a connecting or failed one takes them directly
 * once its connect was started or refused. The ready flag is then set from the state and the
 * number of mirrored channels.
 */
#include "support/StationInState.h"

#include "fakes/LoopbackStation.h"
#include "support/TestRegistry.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoroTask>
#include <QTest>

StationInState::StationInState(StationManager& manager, State state, const JSONValue& rfChannels)
{
    using Kind = StationState::ConnectionState::Kind;
    const QString channelsPath = QStringLiteral("/api/rf/channels");
    // A value that is not an array counts as 0 channels, so the tab is ready only with an empty
    // channel list.
    const qsizetype channels = rfChannels.arrayValue() ? rfChannels.arrayValue()->size() : 0;
    if (state == State::offline) {
        m_store = manager.addOffline(
            OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("green"), false, false),
            std::nullopt);
    } else {
        m_store = StationManager::makeStore();
        manager.add(m_store, false);
    }
    // The faces of the tab this made, taken from its handle.
    StationRead& read = *StationFaces::read(m_store);
    StationState& connection = *WriteTab::of(m_store).connection;
    StationWrites& writes = *WriteTab::of(m_store).writes;
    // Compares the number of channels, not their contents.
    const auto reached = [&read, &connection, channels](Kind kind) {
        return connection.state().kind() == kind && read.rfChannels().size() == channels;
    };
    // Neither state needs a peer, so m_station stays null and the destructor has nothing to
    // disconnect.
    if (state == State::offline || state == State::disconnected) {
        writes.path().ingest(channelsPath, rfChannels);
        m_ready = read.rfChannels().size() == channels &&
                  (state == State::offline ? StationIdentity::isOffline(read) : reached(Kind::disconnected));
        return;
    }
    m_station = std::make_unique<LoopbackStation>();
    if (!m_station->listening())
        return;
    switch (state) {
    case State::connected:
        // Set before the connect, because here the mirror gets its channels from the station
        // alone.
        m_station->docs.insert(channelsPath, rfChannels);
        QCoro::waitFor(connection.connect(m_station->host(), LoopbackStation::kPassword, false));
        m_ready = QTest::qWaitFor([&reached] { return reached(Kind::connected); }, TestRegistry::kTryGuardMs);
        return;
    case State::connecting:
        m_station->fake().setFault(FakeStation::Fault::Silent);
        // Not awaited: the probe never gets an answer, so the tab stays connecting.
        (void)connection.connect(m_station->host(), LoopbackStation::kPassword, false);
        break;
    case State::failed:
        m_station->refuseLogin = true;
        QCoro::waitFor(connection.connect(m_station->host(), LoopbackStation::kPassword, false));
        break;
    case State::disconnected:
    case State::offline: break;
    }
    // Only connecting and failed get here; their station delivers no channels, so they are put in
    // by hand.
    writes.path().ingest(channelsPath, rfChannels);
    m_ready = reached(state == State::connecting ? Kind::connecting : Kind::failed);
}

StationInState::~StationInState()
{
    // Runs before the members are destroyed, so the loopback station still exists while the tab
    // disconnects.
    if (m_station && m_store)
        WriteTab::of(m_store).connection->disconnect();
}

QString StationInState::name(State state)
{
    switch (state) {
    case State::connected: return QStringLiteral("connected");
    case State::connecting: return QStringLiteral("connecting");
    case State::disconnected: return QStringLiteral("disconnected");
    case State::failed: return QStringLiteral("failed");
    case State::offline: return QStringLiteral("offline");
    }
    return {};
}
