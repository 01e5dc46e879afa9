#include "zadezavu/shell/offline/OfflineSendChooser.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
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
        list.append({StationFaces::read(store)->id(),
                     StationFaces::read(store)->displayName() + QStringLiteral(" (") +
                         StationIdentity::host(*StationFaces::read(store)) + u')'});
    return list;
}

void OfflineSendChooser::preselect()
{
    if (m_targetId)
        return;
    if (const QList<StationManager::StorePtr> connected = m_manager.connectedRealStations();
        connected.size() == 1)
        m_targetId = StationFaces::read(connected.first())->id();
}

std::optional<OfflineSendChooser::Ready> OfflineSendChooser::proceed()
{
    StationManager::StorePtr target;
    for (const StationManager::StorePtr& store : m_manager.connectedRealStations())
        if (m_targetId && StationFaces::read(store)->id() == *m_targetId) {
            target = store;
            break;
        }
    if (!target || !m_source)
        return std::nullopt;
    const std::expected<QByteArray, QString> bytes = StationSetup::exportSetup(*StationFaces::read(m_source));
    if (!bytes) {
        m_error = bytes.error();
        return std::nullopt;
    }
    std::optional<SetupFile> file = SetupFile::fromData(*bytes, StationFaces::read(m_source)->displayName());
    if (!file) {
        m_error = L("Offline seadistust ei õnnestunud koostada.", "Could not build the offline setup.");
        return std::nullopt;
    }
    m_error.reset();
    const QString title = L("Saada online-baasjaama: ", "Send to online base station: ") +
                          StationFaces::read(target)->displayName();
    return Ready{std::move(target), std::move(*file), title};
}
