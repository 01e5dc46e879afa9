/*
 * Describes the Digital 6000 family to the rest of the application. A set of fixed facts goes to
 * the descriptor's base class, and the overrides answer questions about order, labels, liveness,
 * removal and import. The descriptor keeps no data of its own and works from constants and the
 * arguments it is given. Registration pairs it with a function that returns the shared manager,
 * which does the network work.
 */
#include "links/sennheiser/d6000/D6000Family.h"

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/d6000/D6000Manager.h"

namespace {

FamilyFacts d6000Facts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("d6000");
    facts.title = FamilyText::same(QStringLiteral("Digital 6000"));
    facts.fullTitle = FamilyText::same(QStringLiteral("Sennheiser Digital 6000"));
    // Texts in two languages give Estonian first and English second, the same order as in L().
    facts.welcomeHint = {QStringLiteral("EM 6000 vastuvõtjad"), QStringLiteral("EM 6000 receivers")};
    facts.icon = QStringLiteral("dot.radiowaves.left.and.right");
    facts.group = FamilyGroup::sennheiser;
    facts.onByDefault = true;
    facts.manualAnchor = QStringLiteral("d6k.app");
    facts.manualSystem = {QStringLiteral("d6k"), QStringLiteral("Digital 6000")};
    facts.sessionKeyPrefixes = {QStringLiteral("d6000.")};
    facts.selfCheckPart = FamilyCheckPart::receivers;
    facts.selfCheckGrid = QStringLiteral("d6kGrid");
    return facts;
}

class D6000Descriptor final : public FamilyDescriptor
{
public:
    D6000Descriptor()
        : FamilyDescriptor(OtherSystemKind::d6000, d6000Facts())
    {
    }

    bool hearsAccessChanges() const override { return true; }

    // Its carriers take the default orange.
    QString chipName() const override { return QStringLiteral("Digital 6000"); }
    QString spectrumSwitchKey() const override { return QStringLiteral("hub.showD6000"); }
    bool scanLegendAlways() const override { return true; }
    std::optional<int> rank(FamilyOrder order) const override
    {
        // Each order has its own place for the family, so a change to one leaves the others alone.
        // The return after the switch covers a value that matches no case.
        switch (order) {
        case FamilyOrder::coordination: return 1;
        case FamilyOrder::liveFeed: return 0;
        case FamilyOrder::backups: return 2;
        case FamilyOrder::planning: return 0;
        }
        return std::nullopt;
    }

    QString channelKey(const QString& deviceId, qint64 index) const override
    {
        // The index goes in unchanged: device "A" with index 2 gives "A/rx2".
        return deviceId + QStringLiteral("/rx") + QString::number(index);
    }
    QString channelLabel(qint64 index) const override
    {
        return QStringLiteral("RX ") + QString::number(index);
    }
    QList<FamilyPlannableModel> plannableModels() const override
    {
        return {{QStringLiteral("EM 6000"), QStringLiteral("EM 6000"), QStringLiteral("EM 6000"), 2}};
    }
    // Planning writes the receiver's channels as "Rx", unlike the live strips.
    QString plannedChannelLabel(qint64 index) const override
    {
        return QStringLiteral("Rx ") + QString::number(index);
    }
    // A receiver counts as live while it was heard in the last 10 s.
    bool isLive(const FamilyDevice& device, const QDateTime& now) const override
    {
        // The limit is strict: 9,999 ms is live, 10,000 ms is not. A receiver never heard is not
        // live, while a time ahead of `now` gives a negative age and counts as live.
        return device.lastSeen && device.lastSeen->msecsTo(now) < 10'000;
    }
    std::optional<FamilyWaitingDevice> waitingDevice(const FamilyFound& found) const override
    {
        // A planned id stands for no device found on the network, so it is not offered as one
        // waiting to be added.
        if (isPlannedDeviceId(found.id))
            return std::nullopt;
        return FamilyWaitingDevice{found.id, found.host, found.name, found.product, false};
    }
    // A receiver's name is shown as it is, even when empty.
    QString deviceName(const FamilyDevice& device, const QString& fallback) const override
    {
        Q_UNUSED(fallback);
        return device.name;
    }

    std::optional<FamilyRemovalRow> removalRow(const QString& id,
                                               const std::optional<FamilyDeviceListing>& r) const override
    {
        // A planned id without a listing gives "EM 6000 · offline · 2 channels (RX1, RX2)" in
        // English, with the id as its title. Model and host come in only when the listing has
        // them.
        QStringList parts{r && !r->model.isEmpty() ? r->model : QStringLiteral("EM 6000")};
        if (isPlannedDeviceId(id))
            parts.append(QStringLiteral("offline"));
        if (r && !r->host.isEmpty())
            parts.append(r->host);
        parts.append(L("2 kanalit (RX1, RX2)", "2 channels (RX1, RX2)"));
        // A receiver's name is shown as it is, even when empty.
        return FamilyRemovalRow{r ? r->name : id, parts.join(QStringLiteral(" · "))};
    }
    QString removalText() const override
    {
        // Shown to the user as a promise, so it must be changed along with what removal, discovery
        // and adding by hand do.
        return L(
            "Vastuvõtja eemaldatakse ainult selle programmi nimekirjast koos mõlema kanaliga (RX1 ja RX2). "
            "Seadet ennast ei muudeta – see töötab edasi nagu enne. Automaatne otsing seda tagasi ei lisa; "
            "uuesti kasutamiseks lisa see käsitsi (Vastuvõtjad… → Lisa).",
            "The receiver is removed only from this app’s list, together with both channels (RX1 and RX2). "
            "The device itself is not changed – it keeps working as before. Automatic discovery will not "
            "add it back; to use it again, add it manually (Receivers… → Add).");
    }

    std::optional<FamilyLiveReport> liveReport(const LiveChannelReading& r) const override
    {
        FamilyLiveReport report;
        report.host = r.host.value_or(QString());
        // The host stands in for a missing name; with neither, the device text is empty.
        report.device = r.deviceName.isEmpty() ? report.host : r.deviceName;
        report.channel = QStringLiteral("RX ") + QString::number(r.index);
        // Either sign is enough: a transmitter that is not empty, or a link quality above zero. A
        // missing value counts as no sign, so quality 0 with no transmitter is off air.
        report.onAir = (r.transmitter && !r.transmitter->isEmpty()) || (r.linkQuality && *r.linkQuality > 0);
        report.battery = r.batteryText;
        return report;
    }
    QString importMaker() const override { return QStringLiteral("sennheiser"); }
    QStringList importSeries() const override
    {
        return {QStringLiteral("digital6000"), QStringLiteral("d6000")};
    }
    std::optional<FamilyImportDevice> importDevice() const override
    {
        return FamilyImportDevice{QStringLiteral("EM 6000"), QStringLiteral("EM 6000")};
    }
};

} // namespace

namespace D6000Family {

void registerIn(FamilyRegistry& registry)
{
    // The manager is handed over as a function, so shared() runs when that function is called, not
    // while these arguments are made.
    registry.add(std::make_unique<D6000Descriptor>(), []() -> Family& { return D6000Manager::shared(); });
}

} // namespace D6000Family
