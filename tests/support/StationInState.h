#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/stations/StationManager.h"

#include <QMetaType>
#include <QString>
#include <memory>

class LoopbackStation;

/// A base-station tab in one connection state, added to a manager, whose
/// mirror holds the given RF channels: connected to a loopback station that
/// serves them, connecting to one that never answers, failed at one that
/// refuses the password, never connected, or an offline station.
///
///     StationInState tab(manager, StationInState::State::failed, channels);
///     QVERIFY(tab.ready());
///
/// The tab stays in the manager; the peer it talks to lives as long as
/// this does, and a connect still under way ends with it. As the manager
/// does, adding an offline tab drops a real one that never had a host (a
/// disconnected or failed one here): add the offline one first. GUI thread.
class StationInState
{
public:
    enum class State : quint8 { connected, connecting, disconnected, failed, offline };

    StationInState(StationManager& manager, State state, const JSONValue& rfChannels);
    ~StationInState();
    StationInState(const StationInState&) = delete;
    StationInState& operator=(const StationInState&) = delete;

    [[nodiscard]] const StationManager::StorePtr& store() const { return m_store; }
    /// The tab reached its state with the RF channels in its mirror.
    [[nodiscard]] bool ready() const { return m_ready; }

    /// "connected", "connecting", …, for a test row's name.
    [[nodiscard]] static QString name(State state);

private:
    std::unique_ptr<LoopbackStation> m_station;
    StationManager::StorePtr m_store;
    bool m_ready = false;
};

Q_DECLARE_METATYPE(StationInState::State)
