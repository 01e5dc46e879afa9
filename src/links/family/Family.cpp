#include "links/family/Family.h"

Family::~Family() = default;

FamilyRolePart::~FamilyRolePart() = default;

FamilyViewersRole::~FamilyViewersRole() = default;

void FamilyViewersRole::addViewer()
{
    ++m_viewers;
    viewersChanged(m_viewers - 1, m_viewers);
}

void FamilyViewersRole::removeViewer()
{
    if (m_viewers == 0) {
        // Nobody left to count down, but the family's stop still runs.
        viewersChanged(0, 0);
        return;
    }
    --m_viewers;
    viewersChanged(m_viewers + 1, m_viewers);
}

void FamilyViewersRole::viewersChanged(int previous, int now)
{
    Q_UNUSED(previous);
    Q_UNUSED(now);
}

FamilyAccessRole::~FamilyAccessRole() = default;

FamilyDevicesRole::~FamilyDevicesRole() = default;

std::optional<FamilyDeviceListing> FamilyDevicesRole::listedDevice(const QString& id) const
{
    for (const FamilyDevice& d : familyDevices()) {
        if (d.id == id)
            return FamilyDeviceListing{d.id, d.host, d.name, d.model, QString(), int(d.channels.size())};
    }
    return std::nullopt;
}

void FamilyDevicesRole::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    Q_UNUSED(context);
    Q_UNUSED(onChange);
}

FamilySearchRole::~FamilySearchRole() = default;

void FamilySearchRole::addSearchRow(const QString& id, const QString& password)
{
    Q_UNUSED(id);
    Q_UNUSED(password);
}

FamilyCoordinationRole::~FamilyCoordinationRole() = default;

FamilyCarriersRole::~FamilyCarriersRole() = default;

FamilyScansRole::~FamilyScansRole() = default;

FamilyUserBankRole::~FamilyUserBankRole() = default;

FamilyPlanningRole::~FamilyPlanningRole() = default;

void FamilyPlanningRole::addFound(const QString& id, const QString& host,
                                  const std::optional<QString>& password)
{
    Q_UNUSED(id);
    Q_UNUSED(host);
    Q_UNUSED(password);
}

void FamilyPlanningRole::writeChannelName(const QString& channelId, const QString& name)
{
    Q_UNUSED(channelId);
    Q_UNUSED(name);
}

void FamilyPlanningRole::writeChannelFrequency(const QString& channelId, qint64 kHz)
{
    Q_UNUSED(channelId);
    Q_UNUSED(kHz);
}

void FamilyPlanningRole::addOfflineDevice(const SessionDevice& device)
{
    Q_UNUSED(device);
}

void FamilyPlanningRole::dropOfflineDevice(const QString& id)
{
    Q_UNUSED(id);
}

void FamilyPlanningRole::publishPlanned(const QList<SessionDevice>& planned)
{
    Q_UNUSED(planned);
}

FamilyRackRole::~FamilyRackRole() = default;

FamilyRemovalRole::~FamilyRemovalRole() = default;

QString withoutFamilyPrefix(const QString& id, QStringView prefix)
{
    if (id.size() > prefix.size() && id.startsWith(prefix) && id.at(prefix.size()) == QLatin1Char('/'))
        return id.mid(prefix.size() + 1);
    return id;
}
FamilyDiagnosticsRole::~FamilyDiagnosticsRole() = default;
