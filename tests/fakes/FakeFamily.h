#pragma once

#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"

#include <QHash>
#include <QPair>
#include <QPointer>
#include <functional>

/// A family object for tests: offers the coordination channels it is given,
/// records every send and answers with the scripted result (by default the
/// frequency it was sent), reports the live channels and lists the session
/// devices it is given and logs each change of its viewer count; for the
/// plan sync it holds the devices and found devices it is given and
/// records every add, write, removal and plan it is handed, and announce() tells
/// its watchers. Put it in place
/// of a family with ScopedFamilyProvider (or FamilyRegistry::setProvider and
/// restoreProvider).
class FakeFamily final : public Family,
                         public FamilyViewersRole,
                         public FamilyDevicesRole,
                         public FamilyCoordinationRole,
                         public FamilyCarriersRole,
                         public FamilyPlanningRole,
                         public FamilyRemovalRole,
                         public FamilyRackRole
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
    /// What foreignCarriers() reports.
    QList<ForeignCarrier> carriers;
    /// Every change of the viewer count: the count after it.
    QList<int> viewerCounts;
    /// What sessionDevices() lists and how many of them are online.
    QList<SessionDevice> devices;
    int online = 0;
    /// reloadFromDefaults() calls.
    int reloads = 0;

    /// What familyDevices() and foundDevices() list.
    QList<FamilyDevice> held;
    QList<FamilyFound> found;
    /// addFound calls: "<id>|<host>|<password or ->".
    QStringList addedFound;
    /// writeChannelName and writeChannelFrequency calls, in order: "<channel>=<value>".
    QStringList writes;
    QStringList removed;
    /// addOfflineDevice and dropOfflineDevice calls: the ids.
    QStringList offlineAdded;
    QStringList offlineDropped;
    /// Every plan handed over by publishPlanned.
    QList<QList<SessionDevice>> published;
    /// Who watches its changes (watchChanges); announce() tells them.
    QList<QPair<QPointer<QObject>, std::function<void()>>> watchers;

    /// Tells every watcher whose context still lives that something changed.
    void announce() const
    {
        const auto now = watchers;
        for (const auto& [context, onChange] : now) {
            if (context)
                onChange();
        }
    }
    void watchChanges(QObject* context, const std::function<void()>& onChange) override
    {
        watchers.append({context, onChange});
    }
    /// What rackReceivers() lists and rackChannelIds() gives by receiver;
    /// every identifyReceiver id and every order set, in turn.
    QList<FamilyDevice> rack;
    QHash<QString, QStringList> rackChannels;
    QStringList identified;
    QList<QStringList> rackOrders;
    /// beginWaitingSearch and endWaitingSearch calls, and what a begin answers.
    int waitingBegins = 0;
    int waitingEnds = 0;
    bool waitingCounted = false;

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
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override { return carriers; }

    [[nodiscard]] QList<FamilyDevice> familyDevices() const override { return held; }
    [[nodiscard]] QList<FamilyFound> foundDevices() const override { return found; }
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override
    {
        addedFound.append(id + QLatin1Char('|') + host + QLatin1Char('|') +
                          password.value_or(QStringLiteral("-")));
    }
    void writeChannelName(const QString& channelId, const QString& name) override
    {
        writes.append(channelId + QLatin1Char('=') + name);
    }
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override
    {
        writes.append(channelId + QLatin1Char('=') + QString::number(kHz));
    }
    void removeDevices(const QStringList& ids) override { removed.append(ids); }
    void addOfflineDevice(const SessionDevice& device) override { offlineAdded.append(device.id); }
    void dropOfflineDevice(const QString& id) override { offlineDropped.append(id); }
    void publishPlanned(const QList<SessionDevice>& planned) override { published.append(planned); }
    bool beginWaitingSearch() override
    {
        ++waitingBegins;
        return waitingCounted;
    }
    void endWaitingSearch() override { ++waitingEnds; }
    [[nodiscard]] QList<FamilyDevice> rackReceivers() const override { return rack; }
    void identifyReceiver(const QString& id) override { identified.append(id); }
    [[nodiscard]] QStringList rackChannelIds(const QString& id) const override
    {
        return rackChannels.value(id);
    }
    void setRackOrder(const QStringList& ids) override { rackOrders.append(ids); }

protected:
    void viewersChanged(int previous, int now) override
    {
        Q_UNUSED(previous);
        viewerCounts.append(now);
    }
};
