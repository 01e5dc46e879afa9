#include "support/D6000TestKit.h"

#include "app/compose/AppCore.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "session/records/PlanWrites.h"
#include "support/TestLanguage.h"

D6000TestKit::D6000TestKit()
{
    SharedInstance<D6KWalkTest>::reset();
    SharedInstance<D6000Manager>::reset();
    SharedInstance<OtherSystems>::reset();
    SharedInstance<ToastCenter>::reset();
    SharedInstance<SessionManager>::reset();
    setTestLanguage("en");
    // Planned edits reach the session's plan as in the application.
    AppCore::wirePlanWrites();
    manager().setServiceBrowser(&browser);
    OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::d6000);
    std::shared_ptr<StubD6KLinkLog> stubLog = log;
    manager().setLinkFactory(
        [stubLog](const QString& id, const SSCEndpoint& endpoint) -> std::unique_ptr<DeviceTransport> {
            stubLog->endpoints.insert(id, endpoint);
            return std::make_unique<StubD6KLink>(id, stubLog);
        });
}

D6000TestKit::~D6000TestKit()
{
    PlanWrites::setWriter({});
    SharedInstance<D6KWalkTest>::reset();
    SharedInstance<D6000Manager>::reset();
    SharedInstance<SessionManager>::reset();
    SharedInstance<OtherSystems>::reset();
    SharedInstance<ToastCenter>::reset();
}

void D6000TestKit::select(const QStringList& ids)
{
    UserDefaults::standard().set(D6000Manager::kSelectedKey, QVariantList(ids.cbegin(), ids.cend()));
    manager().reloadFromDefaults();
    manager().publishPlanned(planned.values());
}

void D6000TestKit::link(const QString& id)
{
    manager().openLink(id, SSCEndpoint::hostPort(QStringLiteral("127.0.0.1")));
}

void D6000TestKit::setFamily(bool enabled, SystemAccess access)
{
    OtherSystems::shared().setEnabled(enabled, OtherSystemKind::d6000);
    OtherSystems::shared().setAccess(access, OtherSystemKind::d6000);
}

QString D6000TestKit::toast()
{
    return ToastCenter::shared().message().value_or(QString());
}

QStringList D6000TestKit::sentTexts(const QString& id) const
{
    QStringList texts;
    for (const JSONValue& message : log->sent.value(id))
        texts.append(message.encoded());
    return texts;
}
