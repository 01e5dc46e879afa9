// A family the pages know only through the two registries: a fake object
// under an existing kind in the core registry, and its views in the UI
// registry, reach the Device View, its temperature strip and the sidebar.

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/FamilyRegistry.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/main/sidebar/Sidebar.h"
#include "ui/zadezavu/tiles/DeviceTilesView.h"
#include "ui/zadezavu/tiles/OtherStationTiles.h"
#include "ui/zadezavu/tiles/TemperatureStrip.h"
#include "zadezavu/stations/StationManager.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// A kind no family view of the application uses, so the fake stands alone.
constexpr OtherSystemKind::Value kFakeKind = OtherSystemKind::dante;

/// The devices it is given, and the viewers the pages count.
class FakeViewFamily : public QObject, public Family, public FamilyDevicesRole, public FamilyViewersRole
{
    Q_OBJECT
public:
    QList<FamilyDevice> devices;

    void setDevices(QList<FamilyDevice> now)
    {
        devices = std::move(now);
        Q_EMIT devicesChanged();
    }
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override { return devices; }

Q_SIGNALS:
    void devicesChanged();
};

/// The devices of the family registered under the kind, as any page would
/// ask for them.
QList<FamilyDevice> registeredDevices()
{
    const FamilyDevicesRole* devices = FamilyRegistry::shared().role<FamilyDevicesRole>(kFakeKind);
    return devices ? devices->familyDevices() : QList<FamilyDevice>{};
}

QStringList deviceNames()
{
    QStringList names;
    for (const FamilyDevice& d : registeredDevices())
        names.append(d.name);
    return names;
}

/// The Device View section and strip items of the family under the kind,
/// following `family`'s changes.
FamilyViews fakeViews(FakeViewFamily& family)
{
    FamilyTileSection section;
    section.id = QStringLiteral("fakeFamily");
    section.rank = 100;
    section.setting = [](const AppSettings&) { return true; };
    section.hasDevices = [] { return !registeredDevices().isEmpty(); };
    section.content = [](int, AppModel*) -> QWidget* {
        auto* list = new QLabel;
        list->setObjectName(QStringLiteral("fakeTiles"));
        return list;
    };
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(QStringLiteral("Fake family"));
        shown.setSummary(QString::number(registeredDevices().size()) + QStringLiteral(" devices"), 0);
        if (auto* list = qobject_cast<QLabel*>(shown.content()))
            list->setText(deviceNames().join(u'\n'));
    };
    section.watch = [&family](QObject* context, std::function<void()> changed) {
        QObject::connect(&family, &FakeViewFamily::devicesChanged, context, std::move(changed));
    };

    /// One label per device, kept by name.
    class Items : public FamilyTemperatureItems
    {
    public:
        Items(FakeViewFamily& family, QObject* parent)
            : FamilyTemperatureItems(parent)
        {
            connect(&family, &FakeViewFamily::devicesChanged, this, &FamilyTemperatureItems::changed);
        }
        QList<QWidget*> items(QWidget* row) override
        {
            QHash<QString, QPointer<QLabel>> kept;
            QList<QWidget*> out;
            for (const QString& name : deviceNames()) {
                QLabel* label = m_labels.value(name);
                if (!label)
                    label = new QLabel(name, row);
                kept.insert(name, label);
                out.append(label);
            }
            for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
                if (!kept.contains(it.key()))
                    delete it.value().data();
            }
            m_labels = kept;
            return out;
        }

    private:
        QHash<QString, QPointer<QLabel>> m_labels;
    };

    FamilyViews views;
    views.tileSection = section;
    views.temperatures = [&family](AppModel*, QObject* parent) -> FamilyTemperatureItems* {
        return new Items(family, parent);
    };
    return views;
}

FamilyDevice fakeDevice(const QString& name)
{
    FamilyDevice d;
    d.id = d.host = QStringLiteral("10.0.0.") + QString::number(name.size());
    d.name = name;
    return d;
}

FamilyTileSection rankedSection(const QString& id, int rank)
{
    FamilyTileSection section;
    section.id = id;
    section.rank = rank;
    return section;
}

} // namespace

class TestFamilyViewRegistry : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        SharedInstance<OtherSystems>::reset();
    }
    void cleanup()
    {
        QTest::qWait(1);
        SharedInstance<OtherSystems>::reset();
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    // Registered kinds come in the kinds' order, sections by their rank; a
    // scoped registration puts back what it replaced, or nothing.
    void sectionsFollowTheirRankAndScopesRestore()
    {
        FamilyViewRegistry registry;
        registry.add(OtherSystemKind::ulxd, FamilyViews{rankedSection("late", 2), {}, {}});
        registry.add(OtherSystemKind::ewdx, FamilyViews{rankedSection("early", 0), {}, {}});
        registry.add(OtherSystemKind::axient, FamilyViews{});
        QCOMPARE(registry.kinds(), (QList<OtherSystemKind>{OtherSystemKind::ewdx, OtherSystemKind::axient,
                                                           OtherSystemKind::ulxd}));
        QCOMPARE(registry.tileSectionKinds(),
                 (QList<OtherSystemKind>{OtherSystemKind::ewdx, OtherSystemKind::ulxd}));
        QVERIFY(registry.scanKinds().isEmpty());
        registry.add(OtherSystemKind::ewdx, FamilyViews{rankedSection("early", 3), {}, {}});
        QCOMPARE(registry.tileSectionKinds(),
                 (QList<OtherSystemKind>{OtherSystemKind::ulxd, OtherSystemKind::ewdx}));

        FamilyViewRegistry& shared = FamilyViewRegistry::shared();
        const std::optional<FamilyViews> before = shared.remove(kFakeKind);
        {
            ScopedFamilyViews first(kFakeKind, FamilyViews{rankedSection("first", 0), {}, {}});
            {
                ScopedFamilyViews second(kFakeKind, FamilyViews{rankedSection("second", 0), {}, {}});
                QCOMPARE(shared.views(kFakeKind)->tileSection->id, QStringLiteral("second"));
            }
            QCOMPARE(shared.views(kFakeKind)->tileSection->id, QStringLiteral("first"));
        }
        QVERIFY(!shared.views(kFakeKind));
        if (before)
            shared.add(kFakeKind, *before);
    }

    // The Device View shows the fake's section once it has devices and the
    // family is on, after the sections of lower rank, keeps the family's
    // loop alive while shown, and drops it when the family is switched off;
    // the temperature strip keeps the family's items across its refreshes.
    void aFakeFamilyReachesTheDeviceView()
    {
        FakeViewFamily family;
        ScopedFamilyProvider object(kFakeKind, family);
        ScopedFamilyViews views(kFakeKind, fakeViews(family));
        OtherSystems::shared().setEnabled(true, kFakeKind);
        OtherSystems::shared().setAccess(SystemAccess::offline, kFakeKind);

        OfflineStoreKit kit;
        DeviceTilesView view(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
        view.show();
        QVERIFY(!view.section(QStringLiteral("fakeFamily")));

        family.setDevices({fakeDevice("Rack A"), fakeDevice("Rack B2")});
        CollapsibleTileSection* section = view.section(QStringLiteral("fakeFamily"));
        QVERIFY(section);
        section->setCollapsed(true);
        QCOMPARE(section->shownSummary(), QStringLiteral("· 2 devices"));
        section->setCollapsed(false);
        auto* list = section->findChild<QLabel*>(QStringLiteral("fakeTiles"));
        QVERIFY(list);
        family.setDevices({fakeDevice("Rack A")});
        QCOMPARE(list->text(), QStringLiteral("Rack A"));
        QTRY_COMPARE(family.viewers(), 1);
        // The only family section here: right below the other stations' block.
        const auto* column = qobject_cast<QVBoxLayout*>(section->parentWidget()->layout());
        QVERIFY(column);
        QCOMPARE(column->indexOf(section), column->indexOf(view.otherStations()) + 1);

        auto* strip = view.findChild<TemperatureStrip*>();
        QVERIFY(strip);
        const QList<QWidget*> items = strip->familyItems();
        QCOMPARE(items.size(), 1);
        QCOMPARE(qobject_cast<QLabel*>(items.first())->text(), QStringLiteral("Rack A"));
        strip->refresh();
        QCOMPARE(strip->familyItems(), items);

        OtherSystems::shared().setEnabled(false, kFakeKind);
        QVERIFY(!view.section(QStringLiteral("fakeFamily")));
        QTRY_COMPARE(family.viewers(), 0);
    }

    // The sidebar lists the registered kind while it is switched on, and
    // offers it to turn on while it is off.
    void aRegisteredFamilyReachesTheSidebar()
    {
        FakeViewFamily family;
        ScopedFamilyProvider object(kFakeKind, family);
        const QString title = OtherSystemKind(kFakeKind).title();
        StationManager manager;
        Sidebar sidebar(manager, nullptr);
        const auto offered = [&sidebar] {
            QStringList texts;
            if (auto* button = sidebar.findChild<QToolButton*>(QStringLiteral("turnOnMenu"))) {
                for (const QAction* action : button->menu()->actions())
                    texts.append(action->text());
            }
            return texts;
        };
        OtherSystems::shared().setEnabled(false, kFakeKind);
        sidebar.rebuild();
        QVERIFY(!sidebar.row(title));
        QVERIFY(offered().contains(FamilyLabels::fullTitle(kFakeKind)));
        OtherSystems::shared().setEnabled(true, kFakeKind);
        sidebar.rebuild();
        QVERIFY(sidebar.row(title));
        QVERIFY(!offered().contains(FamilyLabels::fullTitle(kFakeKind)));
    }
};

QTEST_MAIN(TestFamilyViewRegistry)
#include "tst_familyviewregistry.moc"
