#pragma once

#include "foundation/data/JSONValue.h"
#include "shell/AppModel.h"
#include "support/TestStore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <memory>

/// Open base-station tabs for tests of what reads them (other stations'
/// bands, conflicts): stores added in order, each addition announced.
///
///     ListStationTabs tabs;
///     tabs.add(ListStationTabs::named("Stage B", {558.4}));
///     tabs.borrow(kit.store); // a store the test owns elsewhere
class ListStationTabs : public StationTabs
{
public:
    void add(std::shared_ptr<ZadezavuStore> store)
    {
        m_stores.append(std::move(store));
        Q_EMIT stationsChanged();
    }
    void borrow(StationRead& store) { add(TestStore::borrow(store)); }
    /// The tabs' handles, in order, for a test that drives one.
    [[nodiscard]] const QList<std::shared_ptr<ZadezavuStore>>& stores() const { return m_stores; }
    [[nodiscard]] QList<ReadTab> tabs() const override
    {
        QList<ReadTab> out;
        for (const std::shared_ptr<ZadezavuStore>& store : m_stores)
            out.append(StationFaces::reading(store));
        return out;
    }
    [[nodiscard]] QList<ReadTab> listedTabs() const override { return tabs(); }
    [[nodiscard]] QList<ReadTab> connectedRealTabs() const override { return tabs(); }
    [[nodiscard]] ReadTab existingTab(const std::optional<QString>&, const std::optional<QString>&,
                                      const StationRead*) const override
    {
        return {};
    }
    [[nodiscard]] ReadTab activeTab() const override
    {
        return m_stores.isEmpty() ? ReadTab{} : tabs().first();
    }
    [[nodiscard]] std::optional<QUuid> activeId() const override { return std::nullopt; }
    // A reader's intents: these tests look at what is read.
    void activate(const StationRead&) override {}
    void select(const StationRead&) override {}
    void openConnect(const QString&) override {}
    [[nodiscard]] AppModel& app() const override { return m_app; }

    /// A bare live store named `name` with one 8 MHz RF channel per centre (MHz), ids from 0.
    [[nodiscard]] static std::shared_ptr<ZadezavuStore> named(const QString& name,
                                                              const QList<double>& centresMHz)
    {
        const std::shared_ptr<ZadezavuStore> shared = TestStore::shared();
        StationRead& store = *StationFaces::read(shared);
        TestStore::ingest(store, ResourcePaths::kSite, JSONValue::object({{"deviceName", name}}));
        JSONValue::Array channels;
        for (qsizetype i = 0; i < centresMHz.size(); ++i)
            channels.append(JSONValue::object(
                {{"rfChannelId", i}, {"frequency", centresMHz[i] * 1000}, {"bandwidthMode", 8000}}));
        TestStore::ingest(store, QStringLiteral("/api/rf/channels"), JSONValue(channels));
        return shared;
    }

    /// Replaces members of one mirrored RF channel, as an event would.
    static void patchChannel(StationRead& store, qint64 id, const JSONValue::Object& members)
    {
        const QString path = QStringLiteral("/api/rf/channels/") + QString::number(id);
        JSONValue::Object record =
            store.resource(path).value_or(JSONValue::object({})).objectValue().value_or(JSONValue::Object{});
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            record.insert(it.key(), it.value());
        TestStore::ingest(store, path, JSONValue(record));
    }

private:
    QList<std::shared_ptr<ZadezavuStore>> m_stores;
    mutable AppModel m_app;
};
