#include "zadezavu/shell/offline/OfflineSendChooser.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationSetup.h"

OfflineSendChooser::OfflineSendChooser(StationManager& manager, std::shared_ptr<ZadezavuStore> source)
    : m_manager(manager)
    , m_source(std::move(source))
{
}

QList<OfflineSendChooser::Entry> OfflineSendChooser::entries() const
{
    QList<Entry> list;
    for (const StationManager::StorePtr& store : m_manager.connectedRealStations())
        list.append({StationRead::of(store)->id(), StationRead::of(store)->displayName() +
                                                       QStringLiteral(" (") + StationRead::of(store)->host() +
                                                       u')'});
    return list;
}

void OfflineSendChooser::preselect()
{
    if (m_targetId)
        return;
    if (const QList<StationManager::StorePtr> connected = m_manager.connectedRealStations();
        connected.size() == 1)
        m_targetId = StationRead::of(connected.first())->id();
}

std::optional<OfflineSendChooser::Ready> OfflineSendChooser::proceed()
{
    StationManager::StorePtr target;
    for (const StationManager::StorePtr& store : m_manager.connectedRealStations())
        if (m_targetId && StationRead::of(store)->id() == *m_targetId) {
            target = store;
            break;
        }
    if (!target || !m_source)
        return std::nullopt;
    const std::expected<QByteArray, QString> bytes = StationSetup::exportSetup(*StationRead::of(m_source));
    if (!bytes) {
        m_error = bytes.error();
        return std::nullopt;
    }
    std::optional<SetupFile> file = SetupFile::fromData(*bytes, StationRead::of(m_source)->displayName());
    if (!file) {
        m_error = L("Offline seadistust ei õnnestunud koostada.", "Could not build the offline setup.");
        return std::nullopt;
    }
    m_error.reset();
    const QString title = L("Saada online-baasjaama: ", "Send to online base station: ") +
                          StationRead::of(target)->displayName();
    return Ready{std::move(target), std::move(*file), title};
}
