#include "zadezavu/shell/offline/OfflineSendChooser.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationSetup.h"

OfflineSendChooser::OfflineSendChooser(StationManager& manager, std::shared_ptr<StationRead> source)
    : m_manager(manager)
    , m_source(std::move(source))
{
}

QList<OfflineSendChooser::Entry> OfflineSendChooser::entries() const
{
    QList<Entry> list;
    for (const StationManager::StorePtr& store : m_manager.connectedRealStations())
        list.append({StationIdentity::id(*StationFaces::read(store)),
                     StationIdentity::displayName(*StationFaces::read(store)) + QStringLiteral(" (") +
                         StationIdentity::host(*StationFaces::read(store)) + u')'});
    return list;
}

void OfflineSendChooser::preselect()
{
    if (m_targetId)
        return;
    if (const QList<StationManager::StorePtr> connected = m_manager.connectedRealStations();
        connected.size() == 1)
        m_targetId = StationIdentity::id(*StationFaces::read(connected.first()));
}

std::optional<OfflineSendChooser::Ready> OfflineSendChooser::proceed()
{
    StationManager::StorePtr target;
    for (const StationManager::StorePtr& store : m_manager.connectedRealStations())
        if (m_targetId && StationIdentity::id(*StationFaces::read(store)) == *m_targetId) {
            target = store;
            break;
        }
    if (!target || !m_source)
        return std::nullopt;
    const std::expected<QByteArray, QString> bytes = StationSetup::exportSetup(*m_source);
    if (!bytes) {
        m_error = bytes.error();
        return std::nullopt;
    }
    std::optional<SetupFile> file = SetupFile::fromData(*bytes, StationIdentity::displayName(*m_source));
    if (!file) {
        m_error = L("Offline seadistust ei õnnestunud koostada.", "Could not build the offline setup.");
        return std::nullopt;
    }
    m_error.reset();
    const QString title = L("Saada online-baasjaama: ", "Send to online base station: ") +
                          StationIdentity::displayName(*StationFaces::read(target));
    return Ready{WriteTab::of(target), std::move(*file), title};
}
