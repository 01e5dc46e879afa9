#pragma once

#include "links/family/FamilyRegistry.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

/// A family manager that counts what the viewer count, the access changes,
/// the search and the removal ask of it, and lists the devices and search
/// rows a test gives it (publish() tells its watchers). Put it in place of a
/// family with ScopedFamilyProvider (or ScopedFakeFamilyManagers below).
class FakeFamilyManager final : public QObject,
                                public Family,
                                public FamilyViewersRole,
                                public FamilyAccessRole,
                                public FamilyDevicesRole,
                                public FamilySearchRole,
                                public FamilyRemovalRole
{
    Q_OBJECT
public:
    int accessChanges = 0;
    /// What familyDevices() and searchRows() list.
    QList<FamilyDevice> devices;
    QList<FamilySearchRow> rows;
    /// Runs of startSearch() and stopSearch(), and whether a search runs.
    int searchStarts = 0;
    int searchStops = 0;
    bool searching = false;
    /// Every addSearchRow call: id and password.
    QList<std::pair<QString, QString>> addedRows;

    [[nodiscard]] QList<FamilyDevice> familyDevices() const override { return devices; }
    void watchChanges(QObject* context, const std::function<void()>& onChange) override
    {
        connect(this, &FakeFamilyManager::published, context, onChange);
    }
    /// Tells the watchers that the lists changed.
    void publish() { Q_EMIT published(); }
    void startSearch() override
    {
        ++searchStarts;
        searching = true;
    }
    void stopSearch() override
    {
        ++searchStops;
        searching = false;
    }
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override { return rows; }
    void addSearchRow(const QString& id, const QString& password) override
    {
        addedRows.append({id, password});
    }
    /// Runs of the first-viewer and the no-viewer-left actions.
    int starts = 0;
    int stops = 0;
    /// Every removeDevices call.
    QList<QStringList> removed;
    /// What listedDevice answers, by id.
    QHash<QString, FamilyDeviceListing> listed;

    void accessChanged() override { ++accessChanges; }
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& id) const override
    {
        const auto it = listed.constFind(id);
        return it == listed.cend() ? std::nullopt : std::optional(*it);
    }
    void removeDevices(const QStringList& ids) override { removed.append(ids); }

Q_SIGNALS:
    void published();

protected:
    void viewersChanged(int previous, int now) override
    {
        if (now == 0)
            ++stops;
        else if (previous == 0)
            ++starts;
    }
};

/// Registers one fake per given family for its lifetime.
class ScopedFakeFamilyManagers
{
public:
    explicit ScopedFakeFamilyManagers(const QList<OtherSystemKind>& kinds)
        : m_kinds(kinds)
    {
        for (const OtherSystemKind kind : kinds) {
            FakeFamilyManager* fake = m_fakes.emplace_back(std::make_unique<FakeFamilyManager>()).get();
            FamilyRegistry::shared().setProvider(kind, [fake]() -> Family& { return *fake; });
        }
    }
    ~ScopedFakeFamilyManagers()
    {
        for (const OtherSystemKind kind : m_kinds)
            FamilyRegistry::shared().restoreProvider(kind);
    }
    ScopedFakeFamilyManagers(const ScopedFakeFamilyManagers&) = delete;
    ScopedFakeFamilyManagers& operator=(const ScopedFakeFamilyManagers&) = delete;

    [[nodiscard]] FakeFamilyManager& operator[](OtherSystemKind kind)
    {
        return *m_fakes[size_t(m_kinds.indexOf(kind))];
    }

private:
    QList<OtherSystemKind> m_kinds;
    std::vector<std::unique_ptr<FakeFamilyManager>> m_fakes;
};
