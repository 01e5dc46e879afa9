#include "links/sennheiser/d6000/D6KDeviceEvents.h"

#include "foundation/families/SystemFeature.h"
#include "foundation/kit/ToastCenter.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"

D6KDeviceEvents::D6KDeviceEvents(D6000Manager& manager)
    : m_manager(manager)
{
}

void D6KDeviceEvents::nameReported(const QString& receiverId, const QString& name)
{
    m_manager.remember(receiverId, name);
}

void D6KDeviceEvents::limitsReported(const QString& receiverId, const JSONValue& answer)
{
    m_manager.writes().limitsReported(receiverId, answer);
}

void D6KDeviceEvents::banksReported(const QString& receiverId, int channel, const JSONValue& banks)
{
    m_manager.banks().banksReported(receiverId, channel, banks);
}

void D6KDeviceEvents::syncEnded(const QString& text)
{
    if (SystemFeature(SystemFeature::d6kSyncToast).isOn())
        ToastCenter::shared().show(text);
}

void D6KDeviceEvents::scanReported(const QString& receiverId, int channel, const JSONValue& scan)
{
    m_manager.scans().handleReply(scan, channel, receiverId);
}

void D6KDeviceEvents::walkTestReported(const QString& receiverId, int channel, const JSONValue& walkTest)
{
    if (D6KWalkTest::exists())
        D6KWalkTest::shared().handleReply(walkTest, receiverId, channel);
}

bool D6KDeviceEvents::errorClaimed(const QString& receiverId, const SSCError& error)
{
    return m_manager.scans().errorHandled(error.path, error.code, error.description, receiverId) ||
           D6KWalkTest::shared().errorHandled(error.path, error.code, error.description, receiverId);
}

void D6KDeviceEvents::writeRefused(const QString& receiverId, const QString& text)
{
    Q_UNUSED(receiverId);
    m_manager.setLastMessage(text);
}

void D6KDeviceEvents::metersRead(const D6KReceiver& receiver, qsizetype rows)
{
    if (!D6KWalkTest::exists())
        return;
    for (qsizetype row = 0; row < rows && row < receiver.channels.size(); ++row)
        D6KWalkTest::shared().record(receiver.channels.at(row));
}

void D6KDeviceEvents::meterFallbackChanged(const QString& receiverId, bool on)
{
    const bool changed =
        on ? !m_meterFallbackIds.contains(receiverId) : m_meterFallbackIds.contains(receiverId);
    if (!changed)
        return;
    if (on)
        m_meterFallbackIds.insert(receiverId);
    else
        m_meterFallbackIds.remove(receiverId);
    Q_EMIT m_manager.meterFallbackIdsChanged();
}

void D6KDeviceEvents::counterChanged(const QString& receiverId, bool ownWrite)
{
    m_manager.writes().repoll(receiverId);
    if (!ownWrite)
        m_manager.writes().noteForeignChange(receiverId);
}
