// A family the application is not built with, added as a new family is: its
// kind, its descriptor with its facts and its object, its views with its
// page, and the two registration lines. Every place that lists the families
// takes it from there: nothing outside the family's own code is edited for
// it, not even for its carriers on the spectrum views and their legends.

#include "app/compose/views/ShellPages.h"
#include "coordination/inputs/CoordInputBuilder.h"
#include "coordination/scans/FrequencyScanModel.h"
#include "foundation/families/OtherSystems.h"
#include "links/family/FamilyRegistry.h"
#include "manual/ManualNavigator.h"
#include "manual/ManualRecords.h"
#include "platform/UserDefaults.h"
#include "selfcheck/SelfCheckTable.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/frequency/coordination/CoordSpectrumPanel.h"
#include "ui/hub/HomeView.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/main/sidebar/Sidebar.h"
#include "ui/manual/ManualView.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/WriteTab.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <algorithm>

namespace {

/// The new family's kind: the first value after the families the application is built with.
constexpr OtherSystemKind::Value kNewKind = OtherSystemKind::Value(OtherSystemKind::dante + 1);

// The values the tests below look for again. Paired texts hold Estonian first and English second,
// so a swapped pair would fail itIsAKindAmongTheOthers().
FamilyFacts newFamilyFacts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("orbit");
    facts.title = {QStringLiteral("Orbit raadio"), QStringLiteral("Orbit radio")};
    facts.fullTitle = FamilyText::same(QStringLiteral("Acme Orbit"));
    facts.welcomeHint = {QStringLiteral("Orbit vastuvõtjad"), QStringLiteral("Orbit receivers")};
    facts.icon = QStringLiteral("circle.dotted");
    facts.manualAnchor = QStringLiteral("orbit.app");
    facts.manualSystem = {QStringLiteral("orbit"), QStringLiteral("Orbit")};
    facts.sessionKeyPrefixes = {QStringLiteral("orbit.")};
    // This key also begins with the prefix "orbit." but is left out of a session, so the exception
    // has to win over the prefix; sessionCarriesItsSettings() checks both sides.
    facts.sessionKeysKept = {QStringLiteral("orbit.calibration")};
    facts.selfChecks = {{QStringLiteral("CVAIR_ORBIT_TEST"), true}};
    return facts;
}

/// The colour of its carriers, none of the other families'.
QColor orbitColour()
{
    // The descriptor and the expected values both take the colour from here, so the two cannot
    // drift apart.
    return QColor::fromRgbF(0.1f, 0.55f, 0.6f);
}

class OrbitDescriptor final : public FamilyDescriptor
{
public:
    OrbitDescriptor()
        : FamilyDescriptor(kNewKind, newFamilyFacts())
    {
    }
    QColor carrierColor() const override { return orbitColour(); }
    QString spectrumSwitchKey() const override { return QStringLiteral("hub.showOrbit"); }
    bool scanLegendAlways() const override { return true; }
    std::optional<int> rank(FamilyOrder order) const override
    {
        // Only the coordination order gets a rank; for any other order the family names none.
        return order == FamilyOrder::coordination ? std::optional(100) : std::nullopt;
    }
};

/// The family's object: one receiver channel for coordination and its carrier.
class OrbitFamily final : public Family, public FamilyCoordinationRole, public FamilyCarriersRole
{
public:
    QList<ForeignCarrier> foreignCarriers() const override
    {
        // The frequency is in kHz. The scan page is expected to show this carrier as "orbit.rx1/1"
        // at 606.0, that is, with the family's raw name in front and in MHz.
        return {ForeignCarrier{QStringLiteral("rx1/1"), kNewKind, QStringLiteral("Orbit 1"), 606000, true}};
    }
    QList<CoordChannel> coordinationChannels() const override
    {
        CoordChannel channel;
        // Unlike the carrier's id above, the channel's id already includes the family's name.
        // coordinationTakesItsChannels() searches for exactly this text.
        channel.id = QStringLiteral("orbit/rx1/1");
        channel.system = kNewKind;
        channel.name = QStringLiteral("Orbit 1");
        channel.currentKHz = 606000;
        // The range, 470 to 694 MHz, contains the current 606 MHz, so the channel describes a
        // receiver tuned within its own limits.
        channel.tuningMinKHz = 470000;
        channel.tuningMaxKHz = 694000;
        return {channel};
    }
    QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override
    {
        Q_UNUSED(id);
        // Answers with the requested frequency at once and changes nothing: after deploying 610000
        // the channel above still reports 606000.
        co_return kHz;
    }
    QList<LiveChannelReading> liveChannels() const override { return {}; }
};

} // namespace

// Each test runs with the new family registered and enabled, then leaves the shared registries
// without it. The tests share no state of their own and do not depend on their order, so a new one
// can be added anywhere among the slots.
class TestNewFamily : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;
    // The registry is given a function that returns a reference to this object, so it must outlive
    // the registration. It does, because cleanup() removes the family while the test object still
    // exists.
    OrbitFamily m_family;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>(false);
        setTestLanguage("en");
        // The two registration lines of a new family.
        FamilyRegistry::shared().add(std::make_unique<OrbitDescriptor>(),
                                     [this]() -> Family& { return m_family; });
        FamilyViews views;
        // The page is a plain label owned by the parent it is given. The function runs only when
        // somebody asks for the page; itsPageIsInstalled() checks that it is there without calling
        // it.
        views.page = [](const ShellContext&, QWidget* parent) -> QWidget* {
            auto* page = new QLabel(QStringLiteral("Orbit page"), parent);
            page->setObjectName(QStringLiteral("orbitPage"));
            return page;
        };
        FamilyViewRegistry::shared().add(kNewKind, std::move(views));
        // Registering makes the family known, while this makes it visible: sidebarShowsItsRow()
        // turns the same switch off and expects the row to go.
        OtherSystems::shared().setEnabled(true, kNewKind);
    }
    // Undoes init() in reverse order. The registries are shared by the whole process, so a family
    // left behind would be registered a second time by the next init().
    void cleanup()
    {
        OtherSystems::shared().setEnabled(false, kNewKind);
        FamilyViewRegistry::shared().remove(kNewKind);
        FamilyRegistry::shared().remove(kNewKind);
        m_kit.reset();
    }

    void itIsAKindAmongTheOthers()
    {
        const OtherSystemKind kind = kNewKind;
        QVERIFY(OtherSystemKind::allCases().contains(kind));
        QCOMPARE(OtherSystemKind::fromRaw(u"orbit"), std::optional(kind));
        QCOMPARE(kind.title(), QStringLiteral("Orbit radio"));
        // The same kind value must now give the Estonian title, so the text has to be looked up at
        // each call and not kept. The next init() sets English again.
        setTestLanguage("et");
        QCOMPARE(kind.title(), QStringLiteral("Orbit raadio"));
        QVERIFY(FamilyRegistry::shared().kinds().contains(kind));
    }

    void sidebarShowsItsRow()
    {
        StationManager manager;
        Sidebar sidebar(manager, nullptr);
        sidebar.rebuild();
        QVERIFY(sidebar.row(QStringLiteral("Orbit radio")));
        // The family stays registered here and is only switched off, so its row must depend on the
        // switch and not on registration alone. rebuild() is called by hand to bring the list up
        // to date.
        OtherSystems::shared().setEnabled(false, kNewKind);
        sidebar.rebuild();
        QVERIFY(!sidebar.row(QStringLiteral("Orbit radio")));
    }

    void homeShowsItsCard()
    {
        StationManager manager;
        HomeView home(ShellContext{manager, nullptr}, ShellPages::workCommands(manager));
        home.show();
        SystemCardFrame* card = home.card(kNewKind);
        QVERIFY(card);
        // The name ends in the family's raw name, not its title, so it stays the same in either
        // language.
        QCOMPARE(card->objectName(), QStringLiteral("card_orbit"));
    }

    void itsPageIsInstalled()
    {
        ShellSlots slots;
        FamilyViewRegistry::shared().installPages(slots);
        const ShellSlots::Factory page = slots.familyPages.value(kNewKind);
        QVERIFY(page);
    }

    void coordinationTakesItsChannels()
    {
        const QList<CoordChannel> channels = CoordInputBuilder::channels(true);
        // The list may hold other families' channels too, so the channel is found by id and not by
        // position.
        const auto orbit = std::ranges::find(channels, QStringLiteral("orbit/rx1/1"), &CoordChannel::id);
        // QVERIFY leaves the test function when it fails, so the iterator is not dereferenced
        // below unless the channel was found.
        QVERIFY(orbit != channels.end());
        QCOMPARE(orbit->systemTitle(), QStringLiteral("Orbit radio"));
    }

    // Its tick follows the other families' in the coordination legend and
    // hides its carriers; the scan page marks them and lists its switch.
    void theSpectrumLegendsListItsCarriers()
    {
        CoordSpectrumPanel panel;
        QStringList keys;
        for (const QCheckBox* tick :
             panel.findChild<QWidget*>(QStringLiteral("legend"))->findChildren<QCheckBox*>())
            keys << tick->objectName();
        const qsizetype at = keys.indexOf(QStringLiteral("coord.show.orbit"));
        // The tick stands directly before the zadezavu one: with that at position 4, this one must
        // be at 3.
        QCOMPARE(at, keys.indexOf(QStringLiteral("coord.show.zadezavu")) - 1);
        auto* tick = panel.findChild<QCheckBox*>(QStringLiteral("coord.show.orbit"));
        QCOMPARE(tick->text(), QStringLiteral("Orbit radio"));
        // The middle of the 10 by 10 icon is sampled, away from its edges. Both colours are
        // compared as 8-bit rgb() values, since orbitColour() is made from fractions that a pixel
        // cannot hold exactly.
        QCOMPARE(tick->icon().pixmap(10, 10).toImage().pixelColor(5, 5).rgb(), orbitColour().rgb());
        CoordSpectrumPanel::Inputs in;
        in.carriers = {{QStringLiteral("orbit/rx1/1"), QStringLiteral("Orbit 1"), 606000, std::nullopt,
                        orbitColour(), QStringLiteral("orbit")}};
        panel.setInputs(in);
        QCOMPARE(panel.chartInput().carriers.size(), 1);
        // No new inputs are set after this, so the carrier disappears from the chart through the
        // tick alone.
        tick->setChecked(false);
        QVERIFY(panel.chartInput().carriers.isEmpty());

        FrequencyScanModel scan(WriteTab{});
        // The markers come from the registered family's foreignCarriers(), not from the panel's
        // inputs above, so this half also tests the path through the registry.
        scan.refreshOverlays();
        QVERIFY(scan.carrierMarkers().contains(
            ScanCarrierMarker{QStringLiteral("orbit.rx1/1"), QStringLiteral("Orbit radio"),
                              QStringLiteral("Orbit 1"), 606.0, orbitColour()}));
        const QList<FrequencyScanModel::LegendFamily> families = scan.legendFamilies();
        // In the scan page's legend the new family comes last, unlike in the coordination legend,
        // where zadezavu follows it.
        QCOMPARE(families.last().key, QStringLiteral("scanShowOrbit"));
        QCOMPARE(families.last().title, QStringLiteral("Orbit radio"));
        QCOMPARE(families.last().color, orbitColour());
    }

    void sessionCarriesItsSettings()
    {
        QVERIFY(SessionManager::isSessionKey(QStringLiteral("orbit.hosts")));
        QVERIFY(!SessionManager::isSessionKey(QStringLiteral("orbit.calibration")));
        // currentPrefs() is asked about a key that has a value, so one is stored first.
        UserDefaults::standard().set(QStringLiteral("orbit.hosts"), QStringList{QStringLiteral("10.0.0.9")});
        QVERIFY(SessionManager::currentPrefs().contains(QStringLiteral("orbit.hosts")));
    }

    void manualFiltersByIt()
    {
        // The fallback turns an unknown system into a failed comparison with a readable message,
        // instead of reading an empty optional.
        QCOMPARE(ManualSystem::of(u"orbit").value_or(ManualSystem::zadezavu).rawValue(),
                 QStringLiteral("orbit"));
        AppModel app;
        ManualView view(app);
        auto* segment = view.findChild<QAbstractButton*>(QStringLiteral("manualSystem_orbit"));
        QVERIFY(segment);
        QCOMPARE(segment->text(), QStringLiteral("Orbit"));
        // For the devices section with this kind, the manual must open at the anchor given in the
        // family's facts.
        QCOMPARE(ManualNavigator::contextSection(AppSection::devices, OtherSystemKind(kNewKind), false),
                 std::optional<QString>(QStringLiteral("orbit.app")));
    }

    void selfCheckTableHasItsSwitch()
    {
        SelfCheckTable checks;
        // The switch must be listed before any check is added under it, so its name can only come
        // from the family's facts. The empty function added last shows that the table accepts a
        // check for that name.
        QVERIFY(checks.switches().contains(QStringLiteral("CVAIR_ORBIT_TEST")));
        QVERIFY(SelfCheckLaunch::switches().contains(QStringLiteral("CVAIR_ORBIT_TEST")));
        QVERIFY(checks.add(QStringLiteral("CVAIR_ORBIT_TEST"),
                           [](const ShellContext&, const SelfCheckLaunch&, const SelfCheckTable::Quit&) {}));
    }
};

// Supplies main() with the application object that the widgets above need, and runs each test slot
// between init() and cleanup().
QTEST_MAIN(TestNewFamily)
#include "tst_newfamily.moc"
