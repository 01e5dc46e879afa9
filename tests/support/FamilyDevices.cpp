#include "support/FamilyDevices.h"

#include "fakes/FakeEWDXReceiver.h"
#include "fakes/FakeShureDevice.h"
#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"

namespace {

/// The family on and online with one simulated device of its own, and whether it is connected. The
/// simulator listens on a port the system picks: tests beside it never collide.
template<class Manager, class Simulator> std::function<bool()> addSimulator(OtherSystemKind kind)
{
    Simulator::shared().setPortBase(0);
    FamilyDevices::switchOn(kind);
    Manager::shared().addSimulator();
    return [host = Manager::shared().hosts().value(0)] {
        const auto state = Manager::shared().state(host);
        return state && state->connected;
    };
}

} // namespace

FamilyDevices::FamilyDevices() = default;
FamilyDevices::~FamilyDevices() = default;

OtherSystemKind FamilyDevices::kindOf(const QString& family)
{
    return *OtherSystemKind::fromRaw(family.section(u':', 0, 0));
}

void FamilyDevices::switchOn(OtherSystemKind kind)
{
    OtherSystems::shared().setEnabled(true, kind);
    OtherSystems::shared().setAccess(SystemAccess::online, kind);
}

std::function<bool()> FamilyDevices::add(const QString& family)
{
    if (family == u"axient")
        return addSimulator<AxientManager, AXSimulator>(OtherSystemKind::axient);
    if (family == u"ulxd")
        return addSimulator<ULXDManager, ULXSimulator>(OtherSystemKind::ulxd);
    if (family == u"sbc")
        return addSimulator<SBCManager, SBCSimulator>(OtherSystemKind::sbc);
    if (family == u"psm1000") {
        transmitter = std::make_unique<FakeShureDevice>();
        const QString host = QStringLiteral("127.0.0.1");
        PSM1000Manager::shared().engine().setPort(transmitter->port());
        switchOn(OtherSystemKind::psm1000);
        (void)PSM1000Manager::shared().addHost(host);
        // Shown as live: its whole first poll answered and published, so what writes is enabled.
        return [host] {
            const std::optional<PSMDevice> shown = PSM1000Manager::shared().device(host);
            return shown && shown->connected && shown->lastSeen && shown->channels.size() == 2 &&
                   !shown->deviceName.isEmpty();
        };
    }
    if (family == u"ewdx") {
        EWDXDiscovery::shared().setServiceBrowser(&browser);
        receiver = std::make_unique<FakeEWDXReceiver>();
        switchOn(OtherSystemKind::ewdx);
        EWDXManager::shared().addDevice(receiver->host(), QStringLiteral("pw-sheets"));
        return [host = receiver->host()] { return EWDXManager::shared().isConnected(host); };
    }
    if (family == u"d6000:two")
        return twoReceivers();
    switchOn(kindOf(family));
    return [] { return true; };
}

std::function<bool()> FamilyDevices::twoReceivers()
{
    D6000Manager& m = D6000Manager::shared();
    m.setServiceBrowser(&browser);
    switchOn(OtherSystemKind::d6000);
    m.setLinkFactory(
        [log = d6kLog](const QString& id, const SSCEndpoint&) -> std::unique_ptr<DeviceTransport> {
            return std::make_unique<StubD6KLink>(id, log);
        });
    const QStringList ids{QStringLiteral("A"), QStringLiteral("B")};
    UserDefaults::standard().set(D6000Manager::kSelectedKey, QVariantList(ids.cbegin(), ids.cend()));
    m.reloadFromDefaults();
    const auto answer = [ids] {
        for (const QString& id : ids)
            D6000Manager::shared().handle(
                *JSONValue::parse(
                    QStringLiteral(R"({"device":{"name":"%1"}})").arg(id == u"A" ? "Stage" : "Side")),
                id);
    };
    for (const QString& id : ids) {
        m.openLink(id, SSCEndpoint::hostPort(QStringLiteral("127.0.0.1")));
        m.handle(*JSONValue::parse(QStringLiteral(R"({"rx1":{"name":"Vox","carrier":606125},)"
                                                  R"("rx2":{"name":"Keys","carrier":614500}})")),
                 id);
    }
    answer();
    m.publishReceivers();
    heard.callOnTimeout(answer);
    heard.start(1000);
    return [] { return true; };
}

void FamilyDevices::plan(const QString& family)
{
    SessionManager::shared().addOfflineDevice(kindOf(family), QStringLiteral("Programme spare receiver 1"),
                                              QString(), 2);
}
