#pragma once

#include "coordination/family/CoordFamilyLink.h"
#include "platform/Clock.h"

#include <QPair>

/// A family link for coordination tests: offers the channels it is given,
/// records every send and answers with the scripted result (by default the
/// frequency it was sent), reports the live channels and lists the session
/// devices it is given and logs each change of its viewer count. Register
/// it with CoordFamilyLinks::setProvider.
class FakeCoordFamilyLink final : public CoordFamilyLink
{
public:
    QList<CoordChannel> channels;
    /// Every deployFrequency call: the id as given and the kHz.
    QList<QPair<QString, qint64>> sent;
    /// Answer of the next sends; none: confirm the frequency sent.
    std::optional<DeployResult> answer;
    /// Answers taken one per send, in order, before `answer`.
    QList<DeployResult> answers;
    /// How long each send waits on the shared clock before it answers.
    qint64 pauseMs = 0;
    QList<LiveChannelReading> live;
    /// Every change of the viewer count: the count after it.
    QList<int> viewerCounts;
    /// What sessionDevices() lists and how many of them are online.
    QList<SessionDevice> devices;
    int online = 0;
    /// reloadFromDefaults() calls.
    int reloads = 0;

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override { return channels; }
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override
    {
        sent.append({id, kHz});
        if (pauseMs > 0)
            co_await Clock::shared().sleep(pauseMs);
        if (!answers.isEmpty())
            co_return answers.takeFirst();
        co_return answer.value_or(DeployResult(kHz));
    }
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override { return devices; }
    [[nodiscard]] int onlineDeviceCount() const override { return online; }
    void reloadFromDefaults() override { ++reloads; }

    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override { return live; }

protected:
    void viewersChanged(int previous, int now) override
    {
        Q_UNUSED(previous);
        viewerCounts.append(now);
    }
};
