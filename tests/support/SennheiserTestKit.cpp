#include "support/SennheiserTestKit.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/d6000/screen/D6KStripChannels.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/screen/EWDXStripChannels.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"

SennheiserTestKit::SennheiserTestKit()
{
    EWDXDiscovery::shared().setServiceBrowser(&m_ewdxBrowser);
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ewdx);
    OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
}

SennheiserTestKit::~SennheiserTestKit() = default;

EWDXManager& SennheiserTestKit::ew()
{
    return EWDXManager::shared();
}

void SennheiserTestKit::ewdxReceiver(const QString& host, int channels, const QString& name)
{
    EWDXManager& m = ew();
    if (host.startsWith(QLatin1String("offline-"))) {
        // Planned in the work session as well, as the manager's plan reads it.
        QStringList planned;
        for (const SessionDevice& device : SessionManager::shared().planned().value(QStringLiteral("ewdx")))
            planned.append(device.id);
        plan(OtherSystemKind::ewdx, planned << host);
        m.planning().addOfflineDevice(host);
    } else {
        m.addDevice(host, QString());
    }
    for (int i = 0; i < channels; ++i)
        m.chan(host, i, [](EWDXChannel&) {});
    if (!name.isEmpty())
        m.update(host, [name](EWDXDevice& device) { device.name = name; });
}

void SennheiserTestKit::plan(OtherSystemKind kind, const QStringList& ids)
{
    SessionDeviceMap planned = SessionManager::shared().planned();
    QList<SessionDevice> devices;
    for (const QString& id : ids) {
        SessionDevice device;
        device.id = id;
        device.name = id;
        devices.append(device);
    }
    planned.insert(kind.rawValue(), devices);
    SessionManager::shared().setPlannedDevices(planned);
}

void SennheiserTestKit::switchOn(const QList<OtherSystemKind>& kinds)
{
    for (const OtherSystemKind kind : FamilyLabels::wsm()) {
        OtherSystems::shared().setAccess(SystemAccess::online, kind);
        OtherSystems::shared().setEnabled(kinds.contains(kind), kind);
    }
}

SennheiserPageSources SennheiserTestKit::pageSources()
{
    SennheiserPageSources sources;
    sources.strips = [](OtherSystemKind kind) -> const FamilyStripChannels* {
        static const FamilyStripChannels d6000 = d6000StripChannels();
        static const FamilyStripChannels ewdx = ewdxStripChannels();
        if (kind == OtherSystemKind::d6000)
            return &d6000;
        return kind == OtherSystemKind::ewdx ? &ewdx : nullptr;
    };
    sources.removable = [](OtherSystemKind kind, const QStringList& deviceIds) {
        const std::optional<OtherDeviceRemoval> removal = OtherDeviceRemoval::build(kind, deviceIds);
        return removal ? removal->ids() : QStringList();
    };
    return sources;
}
