#include "support/D6000TestKit.h"

#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

D6000TestKit::D6000TestKit()
{
    // The family's part the base does not drop with the manager.
    SharedInstance<D6KWalkTest>::reset();
    manager().setServiceBrowser(&browser);
    setFamily(true, SystemAccess::online);
    std::shared_ptr<StubD6KLinkLog> stubLog = log;
    manager().setLinkFactory(
        [stubLog](const QString& id, const SSCEndpoint& endpoint) -> std::unique_ptr<DeviceTransport> {
            stubLog->endpoints.insert(id, endpoint);
            return std::make_unique<StubD6KLink>(id, stubLog);
        });
}

D6000TestKit::~D6000TestKit()
{
    SharedInstance<D6KWalkTest>::reset();
}

void D6000TestKit::select(const QStringList& ids)
{
    UserDefaults::standard().set(D6000Manager::kSelectedKey, QVariantList(ids.cbegin(), ids.cend()));
    manager().reloadFromDefaults();
    manager().planning().publishPlanned(planned.values());
}

void D6000TestKit::link(const QString& id)
{
    manager().openLink(id, SSCEndpoint::hostPort(QStringLiteral("127.0.0.1")));
}

void D6000TestKit::stageAndSide()
{
    select({QStringLiteral("A"), QStringLiteral("B")});
    for (const QString& id : {QStringLiteral("A"), QStringLiteral("B")}) {
        link(id);
        manager().handle(
            *JSONValue::parse(
                QStringLiteral(R"({"device":{"name":"%1"}})").arg(id == u"A" ? "Stage" : "Side")),
            id);
    }
    manager().publishReceivers();
    log->sent.clear();
}

void D6000TestKit::setFamily(bool enabled, SystemAccess access)
{
    OtherSystems::shared().setEnabled(enabled, OtherSystemKind::d6000);
    OtherSystems::shared().setAccess(access, OtherSystemKind::d6000);
}

void D6000TestKit::describe(const QString& id, const QString& path, const JSONValue::Object& limit)
{
    JSONValue::Object tree;
    SSC::insert(path.split(u'/'), JSONValue::array({JSONValue(limit)}), tree);
    manager().handle(
        JSONValue::object({{"osc", JSONValue::object({{"limits", JSONValue::array({JSONValue(tree)})}})}}),
        id);
}

QStringList D6000TestKit::sentTexts(const QString& id) const
{
    QStringList texts;
    for (const JSONValue& message : log->sent.value(id))
        texts.append(message.encoded());
    return texts;
}

void D6000TestKit::found(const QString& address, const QString& id, const QString& name,
                         const QString& product, const QString& firmware)
{
    manager().addManualTarget(address);
    D6KProbe probe;
    probe.reachable = true;
    probe.id = id;
    probe.host = address;
    probe.name = name;
    probe.product = product;
    probe.firmware = firmware;
    manager().applyProbe(probe, manager().targets().value(DeviceTarget::typedKey(address)));
    manager().publishCandidates();
}
