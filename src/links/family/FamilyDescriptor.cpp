#include "links/family/FamilyDescriptor.h"

FamilyDescriptor::FamilyDescriptor(OtherSystemKind kind, FamilyFacts facts)
    : m_kind(kind)
    , m_facts(std::move(facts))
{
}

FamilyDescriptor::FamilyDescriptor(OtherSystemKind kind)
    : FamilyDescriptor(kind, kind.facts())
{
}

FamilyDescriptor::~FamilyDescriptor() = default;

QString FamilyDescriptor::title() const
{
    return m_kind.title();
}

QString FamilyDescriptor::chipName() const
{
    return title();
}

QString FamilyDescriptor::spectrumName() const
{
    return chipName();
}

QColor FamilyDescriptor::carrierColor() const
{
    return QColor::fromRgbF(0.9f, 0.45f, 0.1f);
}

QList<SystemAccess> FamilyDescriptor::accessChoices() const
{
    return m_kind.accessChoices();
}

std::optional<int> FamilyDescriptor::rank(FamilyOrder order) const
{
    Q_UNUSED(order);
    return std::nullopt;
}

bool FamilyDescriptor::reloadsWithSession() const
{
    return rank(FamilyOrder::planning).has_value();
}

QString FamilyDescriptor::channelKey(const QString& deviceId, qint64 index) const
{
    return deviceId + QLatin1Char('/') + QString::number(index);
}

QString FamilyDescriptor::channelLabel(qint64 index) const
{
    return QStringLiteral("CH ") + QString::number(index);
}

QList<FamilyChannel> FamilyDescriptor::bindingOrder(QList<FamilyChannel> channels) const
{
    return channels;
}

bool FamilyDescriptor::isLive(const FamilyDevice& device, const QDateTime& now) const
{
    Q_UNUSED(device);
    Q_UNUSED(now);
    return false;
}

FamilyCandidate FamilyDescriptor::candidate(const FamilyDevice& device) const
{
    return {device.id, device.host, device.name};
}

std::optional<FamilyWaitingDevice> FamilyDescriptor::waitingDevice(const FamilyFound& found) const
{
    return FamilyWaitingDevice{found.host, found.host, found.name.isEmpty() ? found.host : found.name,
                               found.product, false};
}

QString FamilyDescriptor::deviceName(const FamilyDevice& device, const QString& fallback) const
{
    return device.name.isEmpty() ? fallback : device.name;
}

std::optional<FamilyRemovalRow>
FamilyDescriptor::removalRow(const QString& id, const std::optional<FamilyDeviceListing>& listed) const
{
    Q_UNUSED(id);
    if (!listed)
        return std::nullopt;
    return FamilyRemovalRow{listed->name, listed->model};
}

std::optional<FamilyLiveReport> FamilyDescriptor::liveReport(const LiveChannelReading& reading) const
{
    Q_UNUSED(reading);
    return std::nullopt;
}

std::optional<QString> FamilyLiveReport::percentText(std::optional<int> percent)
{
    if (!percent)
        return std::nullopt;
    return QString::number(*percent) + u'%';
}
