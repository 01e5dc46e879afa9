#include "links/sennheiser/l6000/ChargerWrites.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "links/sennheiser/l6000/ChargerSSC.h"

#include <QPointer>

ChargerWrites::ChargerWrites(ChargerManager& chargers)
    : m_chargers(chargers)
{
}

void ChargerWrites::identify(const ChargerInfo& info, std::optional<int> module, std::optional<int> bay)
{
    // Flashing changes nothing on the charger: view only allows it.
    if (!ChargerManager::isLive())
        return;
    const std::optional<DeviceTarget> target = m_chargers.target(info.targetKey);
    if (!target)
        return;
    identifyTask(*target, ChargerCodec::identifyRequest(module, bay));
    if (module && bay)
        ToastCenter::shared().show(L("Pesa ", "Bay ") + QString::number(*module) + QLatin1Char('/') +
                                   QString::number(*bay) + L(" vilgutab", " is flashing"));
    else
        ToastCenter::shared().show(m_chargers.names().displayName(info) + L(" vilgutab", " is flashing"));
}

QCoro::Task<> ChargerWrites::identifyTask(DeviceTarget target, JSONValue request)
{
    const SSCEndpoint endpoint = co_await ChargerSSC::resolve(m_chargers.serviceBrowser(), std::move(target));
    if (!endpoint.host.isEmpty())
        (void)co_await ChargerSSC::request(std::move(request), endpoint);
}

void ChargerWrites::setStorageMode(const ChargerInfo& info, bool on)
{
    if (!m_chargers.guardWrite())
        return;
    const std::optional<DeviceTarget> target = m_chargers.target(info.targetKey);
    if (!target)
        return;
    // Named as shown now, whatever the charger is called by the time it answers.
    storageModeTask(*target, info.id, m_chargers.names().displayName(info), on);
}

QCoro::Task<> ChargerWrites::storageModeTask(DeviceTarget target, QString id, QString name, bool on)
{
    QPointer<ChargerManager> self(&m_chargers);
    const SSCEndpoint endpoint = co_await ChargerSSC::resolve(self->serviceBrowser(), std::move(target));
    SSC::Reply answer;
    if (!endpoint.host.isEmpty())
        answer = co_await ChargerSSC::request(ChargerCodec::storageModeRequest(on), endpoint);
    if (!self)
        co_return;
    const bool accepted = ChargerCodec::writeAccepted(answer.value);
    if (!accepted)
        ToastCenter::shared().show(
            name + L(" ei võtnud Storage mode muutust vastu (võimalik, et SSC kaudu pole see lubatud)",
                     " did not accept the storage mode change (it may not be allowed over SSC)"));
    else if (on)
        ToastCenter::shared().show(name + L(": Storage mode sees", ": storage mode on"));
    else
        ToastCenter::shared().show(name + L(": Storage mode väljas", ": storage mode off"));
    Q_EMIT self->storageModeFinished(id, accepted);
    // What the charger shows comes from the charger itself. A pass under way
    // may have asked before the switch: a full one follows it then.
    self->reads().startFullSoon();
}
