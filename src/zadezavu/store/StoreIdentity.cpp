/*
 * Answers from whichever station the referenced slot holds at the moment of the call; an empty
 * slot gives empty names and false.
 */
#include "zadezavu/store/StoreIdentity.h"

#include "zadezavu/offline/OfflineStation.h"

QString OfflineIdentity::name() const
{
    return m_station ? m_station->name() : QString();
}

QString OfflineIdentity::colorName() const
{
    return m_station ? m_station->colorName() : QString();
}

bool OfflineIdentity::unsaved() const
{
    return m_station && m_station->changedSinceFileSave();
}

void OfflineIdentity::hearUnsaved(const QObject* context, std::function<void()> onChange) const
{
    // Binds to the station held now; once the slot holds another, the caller has to call again.
    if (m_station)
        QObject::connect(m_station.get(), &OfflineStation::fileSaveStateChanged, context,
                         std::move(onChange));
}
