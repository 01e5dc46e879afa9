#include "support/SessionTestKit.h"

#include "links/family/FamilyRegistry.h"

#include "coordination/external/ExternalDevices.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppSettings.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"

namespace {

void resetSessionShared()
{
    SharedInstance<SessionManager>::reset();
    SharedInstance<OtherSystems>::reset();
    SharedInstance<AppSettings>::reset();
    SharedInstance<ToastCenter>::reset();
    SharedInstance<DeviceGroupStore>::reset();
    SharedInstance<ExternalDevices>::reset();
    SharedInstance<D6000Manager>::reset();
    SharedInstance<PSM1000Manager>::reset();
    SharedInstance<EWDXDiscovery>::reset();
    SharedInstance<EWDXManager>::reset();
    SharedInstance<ChargerManager>::reset();
    SharedInstance<AxientManager>::reset();
    SharedInstance<ULXDManager>::reset();
    SharedInstance<SBCManager>::reset();
    // Last: what went before may have started one again, and a simulator's
    // thread reads the clock, which goes after this.
    SharedInstance<AXSimulator>::reset();
    SharedInstance<ULXSimulator>::reset();
    SharedInstance<SBCSimulator>::reset();
}

const QList<OtherSystemKind>& sessionKitFamilies()
{
    static const QList<OtherSystemKind> families{OtherSystemKind::d6000, OtherSystemKind::psm1000,
                                                 OtherSystemKind::ewdx, OtherSystemKind::axient,
                                                 OtherSystemKind::ulxd};
    return families;
}

} // namespace

SessionTestKit::SessionTestKit(bool fakeLinks)
{
    resetSessionShared();
    if (fakeLinks) {
        for (const OtherSystemKind kind : sessionKitFamilies()) {
            auto link = std::make_shared<FakeFamily>();
            m_links.insert(kind, link);
            FamilyRegistry::shared().setProvider(kind, [link]() -> Family& { return *link; });
        }
    }
    SessionPrompts::Handlers handlers;
    handlers.alert = [this](const SessionPrompts::Alert& alert) { alerts.append(alert); };
    handlers.savePath = [this](const SessionPrompts::SavePanel& panel) {
        savePanels.append(panel);
        return savePath;
    };
    handlers.openPath = [this](const SessionPrompts::OpenPanel&) { return openPath; };
    handlers.ask = [this](const SessionPrompts::Question& question) {
        questions.append(question);
        if (answers.empty())
            return SessionPrompts::Answer::cancel;
        const SessionPrompts::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    };
    m_previous = SessionPrompts::install(std::move(handlers));
}

SessionTestKit::~SessionTestKit()
{
    SessionPrompts::install(std::move(m_previous));
    for (const OtherSystemKind kind : sessionKitFamilies())
        FamilyRegistry::shared().restoreProvider(kind);
    resetSessionShared();
}

QString SessionTestKit::path(const QString& name)
{
    return m_env.profile().path() + QLatin1Char('/') + name;
}

QString SessionTestKit::toast()
{
    return ToastCenter::shared().message().value_or(QString());
}

QStringList SessionTestKit::storedTexts(const QString& key)
{
    QStringList texts;
    for (const QVariant& item : UserDefaults::standard().array(key).value_or(QVariantList{}))
        texts.append(item.toString());
    return texts;
}
