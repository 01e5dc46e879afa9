/*
 * Describes the EW-DX receivers to the family registry, which takes one descriptor object and a
 * way to reach the shared manager. The fixed texts and keys are gathered once and handed to the
 * base class; the overrides answer questions about channels and devices from their arguments
 * alone, so the descriptor keeps no changing state of its own. A receiver's host is its identity
 * throughout: bindings, candidates, sessions and live reports have to agree on it, or the same
 * receiver would no longer be matched between them.
 */
#include "links/sennheiser/ewdx/EWDXFamily.h"

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "links/family/FamilyTexts.h"
#include "links/sennheiser/ewdx/EWDXManager.h"

#include <algorithm>

namespace {

FamilyFacts ewdxFacts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("ewdx");
    facts.title = FamilyText::same(QStringLiteral("EW-DX"));
    facts.fullTitle = FamilyText::same(QStringLiteral("Sennheiser EW-DX"));
    facts.welcomeHint = {QStringLiteral("EW-DX vastuvõtjad"), QStringLiteral("EW-DX receivers")};
    facts.icon = QStringLiteral("mic.and.signal.meter");
    facts.group = FamilyGroup::sennheiser;
    facts.manualAnchor = QStringLiteral("ewdx.app");
    facts.manualSystem = {QStringLiteral("ewdx"), QStringLiteral("EW-DX")};
    facts.sessionKeyPrefixes = {QStringLiteral("ewdx.")};
    facts.selfChecks = {{QStringLiteral("TELLARION_EWDX_TEST"), false},
                        {QStringLiteral("TELLARION_EWDX_DISCOVERY_TEST"), false}};
    facts.selfCheckPart = FamilyCheckPart::networkReceivers;
    facts.selfCheckGrid = QStringLiteral("ewdxGrid");
    return facts;
}

class EWDXDescriptor final : public FamilyDescriptor
{
public:
    EWDXDescriptor()
        : FamilyDescriptor(OtherSystemKind::ewdx, ewdxFacts())
    {
    }

    bool hearsAccessChanges() const override { return true; }

    QString chipName() const override { return QStringLiteral("EW-DX"); }
    QColor carrierColor() const override { return QColor::fromRgbF(0.6f, 0.3f, 0.85f); }
    QString spectrumSwitchKey() const override { return QStringLiteral("hub.showEWDX"); }
    std::optional<int> rank(FamilyOrder order) const override
    {
        // There is no default label: an order without a place here falls out of the switch and
        // gives no rank at all, which is not the same as rank 0.
        switch (order) {
        case FamilyOrder::coordination: return 2;
        case FamilyOrder::liveFeed: return 1;
        case FamilyOrder::backups: return 1;
        case FamilyOrder::planning: return 2;
        }
        return std::nullopt;
    }

    // Receivers count their channels from 0 and show them from 1.
    qint64 firstChannelIndex() const override { return 0; }
    // Index 0 becomes "CH 1". liveReport() builds the same text by itself, so the two must change
    // together.
    QString channelLabel(qint64 index) const override
    {
        return QStringLiteral("CH ") + QString::number(index + 1);
    }
    // The 4-channel receiver's short name is "EM 4", without "Dante".
    QList<FamilyPlannableModel> plannableModels() const override
    {
        // Each entry ends with its channel count. The code of the 4-channel model contains "4CH",
        // the part removalRow() looks for.
        return {{QStringLiteral("EW-DX EM 2"), QStringLiteral("EM 2"), QStringLiteral("EWDX2CHS"), 2},
                {QStringLiteral("EW-DX EM 2 Dante"), QStringLiteral("EM 2 Dante"),
                 QStringLiteral("EWDX2CHDS"), 2},
                {QStringLiteral("EW-DX EM 4 Dante"), QStringLiteral("EM 4"), QStringLiteral("EWDX4CHDS"), 4}};
    }
    // The list comes by value, so the caller's order stays as it was. The sort is stable: channels
    // with equal indexes keep the order they came in.
    QList<FamilyChannel> bindingOrder(QList<FamilyChannel> channels) const override
    {
        std::stable_sort(channels.begin(), channels.end(),
                         [](const FamilyChannel& a, const FamilyChannel& b) { return a.index < b.index; });
        return channels;
    }
    // Receivers are held by host.
    QString bindingId(const FamilyDevice& device) const override { return device.host; }
    // The connection flag alone decides; the time is not consulted.
    bool isLive(const FamilyDevice& device, const QDateTime& now) const override
    {
        Q_UNUSED(now);
        return device.connected;
    }
    FamilyCandidate candidate(const FamilyDevice& device) const override
    {
        return {device.host, device.host, device.name.isEmpty() ? device.host : device.name};
    }
    std::optional<FamilyWaitingDevice> waitingDevice(const FamilyFound& found) const override
    {
        // A receiver found without a host is keyed by its address, and that one string then serves
        // as both id and host.
        const QString host = found.host.isEmpty() ? found.address : found.host;
        // Only receivers of the newer protocol ask for their password.
        return FamilyWaitingDevice{host, host, found.name, found.product, !found.legacy};
    }
    bool addTakesPassword() const override { return true; }
    SessionDevice sessionDevice(SessionDevice device) const override
    {
        // Whatever id came in is replaced by the host, the same key that bindingId() returns.
        device.id = device.host;
        std::stable_sort(device.channels.begin(), device.channels.end(),
                         [](const SessionChannel& a, const SessionChannel& b) { return a.index < b.index; });
        return device;
    }

    std::optional<FamilyRemovalRow> removalRow(const QString& id,
                                               const std::optional<FamilyDeviceListing>& d) const override
    {
        // "EWDX4CHDS" contains "4CH" and gives 4 channels, "EWDX2CHS" gives 2. Without a listing
        // the count is taken as 2.
        const int channels = d && d->product.contains(QLatin1String("4CH")) ? 4 : 2;
        return FamilyRemovalRow{d ? (d->name.isEmpty() ? d->host : d->name) : id,
                                QStringList{d && !d->model.isEmpty() ? d->model : QStringLiteral("EW-DX"),
                                            FamilyTexts::hostPart(id), FamilyTexts::channels(channels)}
                                    .join(QStringLiteral(" · "))};
    }
    QString removalText() const override
    {
        return L(
            "Vastuvõtja eemaldatakse ainult selle programmi nimekirjast koos kõigi kanalitega; salvestatud "
            "parool kustutatakse. Seadet ennast ei muudeta. Uuesti kasutamiseks lisa see (Lisa "
            "vastuvõtja…).",
            "The receiver is removed only from this app’s list, together with all channels; the saved "
            "password is deleted. The device itself is not changed. To use it again, add it (Add "
            "receiver…).");
    }

    std::optional<FamilyLiveReport> liveReport(const LiveChannelReading& r) const override
    {
        FamilyLiveReport report;
        report.host = r.host.value_or(r.deviceId);
        // The name is used only beside a host. A reading without one shows its device id as both
        // host and device, even if it carries a name.
        report.device = r.host && !r.deviceName.isEmpty() ? r.deviceName : r.deviceId;
        // Widened to 64 bits before one is added, so the largest value of a narrower index type
        // does not overflow.
        report.channel = QStringLiteral("CH ") + QString::number(qint64(r.index) + 1);
        report.onAir = r.transmitter.has_value();
        report.battery = FamilyLiveReport::percentText(r.batteryPercent);
        return report;
    }
    QString importMaker() const override { return QStringLiteral("sennheiser"); }
    QStringList importSeries() const override { return {QStringLiteral("ewdx")}; }
    std::optional<FamilyImportDevice> importDevice() const override
    {
        return FamilyImportDevice{QStringLiteral("EWDX2CHS"), QStringLiteral("EM 2")};
    }
};

} // namespace

namespace EWDXFamily {

void registerIn(FamilyRegistry& registry)
{
    // The manager is passed as a function, so registering does not itself call
    // EWDXManager::shared().
    registry.add(std::make_unique<EWDXDescriptor>(), []() -> Family& { return EWDXManager::shared(); });
}

} // namespace EWDXFamily
