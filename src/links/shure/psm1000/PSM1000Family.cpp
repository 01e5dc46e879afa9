/*
 * Describes this transmitter family to the application's registry: its fixed texts and keys, and
 * how a listed device, a found host or a live reading becomes the rows that shared parts of the
 * program work with. registerIn() adds one descriptor together with a function returning the
 * shared manager, so the registry decides when the manager is first reached. The facts are built
 * in the descriptor's constructor, and the methods keep nothing between calls. A device's id
 * doubles as its host throughout, and as its name where it has none.
 */
#include "links/shure/psm1000/PSM1000Family.h"

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "links/family/FamilyTexts.h"
#include "links/shure/psm1000/PSM1000Manager.h"

namespace {

FamilyFacts psm1000Facts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("psm1000");
    facts.title = FamilyText::same(QStringLiteral("Shure PSM 1000"));
    facts.sidebarTitle = FamilyText::same(QStringLiteral("PSM 1000"));
    facts.welcomeHint = {QStringLiteral("P10T saatjad (in-ear)"),
                         QStringLiteral("P10T transmitters (in-ear)")};
    facts.icon = QStringLiteral("earbuds");
    facts.group = FamilyGroup::shure;
    facts.manualAnchor = QStringLiteral("psm.app");
    facts.manualSystem = {QStringLiteral("psm"), QStringLiteral("PSM 1000")};
    // Every settings key with this beginning is covered, the two calibration keys below included,
    // which is why they have to be listed as exceptions. A new key that should stay with the
    // machine needs an entry there too.
    facts.sessionKeyPrefixes = {QStringLiteral("psm1000.")};
    // The meter calibration belongs to this machine's transmitters, not to the work.
    facts.sessionKeysKept = {QStringLiteral("psm1000.meterCalibration"),
                             QStringLiteral("psm1000.meterRawMax")};
    facts.selfCheckPart = FamilyCheckPart::transmitters;
    facts.selfCheckGrid = QStringLiteral("psmGrid");
    return facts;
}

class PSM1000Descriptor final : public FamilyDescriptor
{
public:
    PSM1000Descriptor()
        : FamilyDescriptor(OtherSystemKind::psm1000, psm1000Facts())
    {
    }

    QString chipName() const override { return QStringLiteral("PSM 1000"); }
    QString spectrumName() const override { return QStringLiteral("PSM1000"); }
    QColor carrierColor() const override { return QColor::fromRgbF(0.15f, 0.6f, 0.3f); }
    QString spectrumSwitchKey() const override { return QStringLiteral("hub.showPSM1000"); }
    bool scanLegendAlways() const override { return true; }
    // The family's place differs from list to list: first rank in coordination and backups, later
    // in the live feed and planning. The switch has no default, so a compiler that checks enum
    // switches can point out a newly added order; a value outside the enum gets no rank.
    std::optional<int> rank(FamilyOrder order) const override
    {
        switch (order) {
        case FamilyOrder::coordination: return 0;
        case FamilyOrder::liveFeed: return 4;
        case FamilyOrder::backups: return 0;
        case FamilyOrder::planning: return 1;
        }
        return std::nullopt;
    }
    QList<FamilyPlannableModel> plannableModels() const override
    {
        return {{QStringLiteral("P10T"), QStringLiteral("P10T"), QStringLiteral("P10T"), 2}};
    }

    // The connection alone decides; a connected transmitter that has been silent for long still
    // counts as live.
    bool isLive(const FamilyDevice& device, const QDateTime& now) const override
    {
        Q_UNUSED(now);
        return device.connected;
    }
    FamilyCandidate candidate(const FamilyDevice& device) const override
    {
        // An unnamed transmitter is listed under its id, so the row is never blank unless the id
        // is.
        return {device.id, device.id, device.name.isEmpty() ? device.id : device.name};
    }
    std::optional<FamilyWaitingDevice> waitingDevice(const FamilyFound& found) const override
    {
        // A found host has no id of its own yet, so its address fills that place as well.
        return FamilyWaitingDevice{found.host, found.host, found.name.isEmpty() ? found.host : found.name,
                                   QStringLiteral("P10T"), false};
    }
    SessionDevice sessionDevice(SessionDevice device) const override
    {
        // The argument is a copy, so the caller's device stays as it was. A host already in it is
        // overwritten by the id.
        device.host = device.id;
        device.product = QStringLiteral("P10T");
        return device;
    }

    std::optional<FamilyRemovalRow> removalRow(const QString& id,
                                               const std::optional<FamilyDeviceListing>& d) const override
    {
        // Three cases: with no listing the bare id is the name; a listing gives its trimmed name;
        // and a name of blanks alone becomes "P10T " followed by the listing's id.
        QString name = id;
        if (d) {
            name = d->name.trimmed();
            if (name.isEmpty())
                name = QStringLiteral("P10T ") + d->id;
        }
        return FamilyRemovalRow{name, QStringLiteral("P10T · ") + FamilyTexts::hostPart(id) +
                                          QStringLiteral(" · ") +
                                          L("2 kanalit (CH1, CH2)", "2 channels (CH1, CH2)")};
    }
    QString removalText() const override
    {
        // The last sentence has its counterpart in the manager: removeDevices() records the host
        // in the removed list and addHost() takes it out again.
        return L(
            "Saatja eemaldatakse ainult selle programmi nimekirjast koos mõlema kanaliga (CH1 ja CH2). "
            "Seadet ennast ei muudeta – see töötab edasi nagu enne. Automaatne otsing seda tagasi ei lisa; "
            "uuesti kasutamiseks lisa see käsitsi (Lisa saatjaid…).",
            "The transmitter is removed only from this app’s list, together with both channels (CH1 and "
            "CH2). The device itself is not changed – it keeps working as before. Automatic discovery will "
            "not add it back; to use it again, add it manually (Add transmitters…).");
    }

    // A transmitter reports neither RF level nor battery; on air is its RF mute turned round.
    std::optional<FamilyLiveReport> liveReport(const LiveChannelReading& r) const override
    {
        FamilyLiveReport report;
        report.host = r.deviceId;
        report.device = r.deviceName.isEmpty() ? r.deviceId : r.deviceName;
        report.channel = QStringLiteral("CH ") + QString::number(r.index);
        // The mute state may be unknown, and then onAir keeps its initial value instead of
        // claiming either state. A muted channel gives false, an unmuted one true.
        if (r.rfMuted)
            report.onAir = !*r.rfMuted;
        report.reportsLevel = false;
        return report;
    }
    QString importMaker() const override { return QStringLiteral("shure"); }
    QStringList importSeries() const override { return {QStringLiteral("psm1000")}; }
    std::optional<FamilyImportDevice> importDevice() const override
    {
        return FamilyImportDevice{QStringLiteral("P10T"), QStringLiteral("P10T")};
    }
};

} // namespace

namespace PSM1000Family {

void registerIn(FamilyRegistry& registry)
{
    registry.add(std::make_unique<PSM1000Descriptor>(), []() -> Family& { return PSM1000Manager::shared(); });
}

} // namespace PSM1000Family
