#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsResets.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

namespace {

enum class Tab { general, battery, metering, rf, systems };

void runReset(Tab tab, AppSettings& settings, OtherSystems& others)
{
    switch (tab) {
    case Tab::general: SettingsResets::general(settings); return;
    case Tab::battery: SettingsResets::battery(settings); return;
    case Tab::metering: SettingsResets::metering(settings); return;
    case Tab::rf: SettingsResets::rf(settings); return;
    case Tab::systems: SettingsResets::systems(settings, others, UserDefaults::standard()); return;
    }
}

QString key(const char* k)
{
    return QString::fromLatin1(k);
}

} // namespace

class TestSettingsResets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each tab's reset puts back its own keys and leaves the neighbours'
    // (the "kept" keys of a row hold their value from before).
    void tabResets_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QVariantMap>("before");
        QTest::addColumn<QVariantMap>("after");

        const QVariantMap kept{
            {key("set.uiScale"), 1.3},         {key("set.userName"), QStringLiteral("Mari")},
            {key("set.checkFirmware"), false}, {key("set.batGreen"), qint64(70)},
            {key("set.stripSize"), qint64(2)}, {key("set.allow10MHz"), true}};

        QVariantMap before = kept;
        before.insert({{key("set.maxZoom"), 3.0},
                       {key("set.tooltips"), false},
                       {key("set.lightTone"), 0.2},
                       {key("set.controlRelease"), qint64(0)},
                       {key("zoomLevels"), QVariantMap{{key("devices"), 1.5}}}});
        QVariantMap after = kept;
        after.insert({{key("set.maxZoom"), 2.5},
                      {key("set.tooltips"), true},
                      {key("set.lightTone"), 0.6},
                      {key("set.controlRelease"), qint64(2)},
                      {key("zoomLevels"), QVariantMap{{key("devices"), 1.5}}}});
        QTest::newRow("general") << int(Tab::general) << before << after;

        QTest::newRow("battery") << int(Tab::battery)
                                 << QVariantMap{{key("set.batGreen"), qint64(70)},
                                                {key("set.batRed"), qint64(30)},
                                                {key("set.batList"), qint64(40)},
                                                {key("set.maxZoom"), 3.0}}
                                 << QVariantMap{{key("set.batGreen"), qint64(50)},
                                                {key("set.batRed"), qint64(10)},
                                                {key("set.batList"), qint64(20)},
                                                {key("set.maxZoom"), 3.0}};

        QTest::newRow("metering")
            << int(Tab::metering)
            << QVariantMap{{key("set.meterRate"), qint64(25)},  {key("set.peakHold"), 3.0},
                           {key("set.levelHistory"), false},    {key("set.meteringHideAbsent"), true},
                           {key("set.monEnabled"), false},      {key("set.monMinutes"), qint64(5)},
                           {key("set.monInterval"), qint64(9)}, {key("set.allow10MHz"), true}}
            << QVariantMap{{key("set.meterRate"), qint64(10)},  {key("set.peakHold"), 1.5},
                           {key("set.levelHistory"), true},     {key("set.meteringHideAbsent"), false},
                           {key("set.monEnabled"), true},       {key("set.monMinutes"), qint64(60)},
                           {key("set.monInterval"), qint64(1)}, {key("set.allow10MHz"), true}};

        QTest::newRow("rf") << int(Tab::rf)
                            << QVariantMap{{key("set.allow10MHz"), true},
                                           {key("set.danteSecUnused"), true},
                                           {key("set.meterRate"), qint64(25)}}
                            << QVariantMap{{key("set.allow10MHz"), false},
                                           {key("set.danteSecUnused"), false},
                                           {key("set.meterRate"), qint64(25)}};

        QTest::newRow("systems") << int(Tab::systems)
                                 << QVariantMap{{key("set.stripSize"), qint64(2)},
                                                {key("set.stripLED"), true},
                                                {key("set.stripsAlwaysDark"), true},
                                                {key("set.sharedPassword"), true},
                                                {key("other.enabled.ewdx"), true},
                                                {key("other.startupAccess.ewdx"), QStringLiteral("online")},
                                                {key("other.startupAccess.dante"), QStringLiteral("last")},
                                                {key("set.maxZoom"), 3.0}}
                                 << QVariantMap{
                                        {key("set.stripSize"), qint64(1)},
                                        {key("set.stripLED"), false},
                                        {key("set.stripsAlwaysDark"), true},
                                        {key("set.sharedPassword"), true},
                                        {key("other.enabled.ewdx"), false},
                                        {key("other.startupAccess.ewdx"), QStringLiteral("viewOnly")},
                                        {key("other.startupAccess.dante"), QStringLiteral("viewOnly")},
                                        {key("set.maxZoom"), 3.0}};
    }
    void tabResets()
    {
        QFETCH(int, tab);
        QFETCH(QVariantMap, before);
        QFETCH(QVariantMap, after);
        TestProfile profile;
        UserDefaults& defaults = UserDefaults::standard();
        defaults.setValues(before);
        AppSettings settings(defaults);
        OtherSystems others;

        runReset(Tab(tab), settings, others);

        for (auto it = after.cbegin(); it != after.cend(); ++it)
            QVERIFY2(defaults.object(it.key()) == it.value(), qPrintable(it.key()));
    }

    void systemsResetRemovesFeaturesAndPostsOncePerFamilyOn()
    {
        TestProfile profile;
        UserDefaults& defaults = UserDefaults::standard();
        defaults.set(key("other.enabled.ewdx"), true);
        defaults.set(key("other.enabled.sbc"), true);
        defaults.set(key("other.enabled.ulxd"), false);
        for (const SystemFeature feature : SystemFeature::allCases())
            defaults.set(feature.key(), !feature.isOnByDefault());
        AppSettings settings(defaults);
        OtherSystems others;
        QSignalSpy posted(&others, &OtherSystems::accessChanged);

        SettingsResets::systems(settings, others, defaults);

        QCOMPARE(posted.size(), 2);
        QCOMPARE(posted.at(0).at(0).toString(), QStringLiteral("ewdx"));
        QCOMPARE(posted.at(1).at(0).toString(), QStringLiteral("sbc"));
        for (const SystemFeature feature : SystemFeature::allCases()) {
            QVERIFY2(!defaults.contains(feature.key()), qPrintable(feature.key()));
            QCOMPARE(feature.isOn(), feature.isOnByDefault());
        }

        posted.clear();
        SettingsResets::systems(settings, others, defaults);
        QCOMPARE(posted.size(), 0);
    }

    void windowSize_data()
    {
        QTest::addColumn<QVariantMap>("before");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QSizeF>("stored");
        QTest::addColumn<QStringList>("written");

        QTest::newRow("first opening, unchanged")
            << QVariantMap{} << QSizeF(760, 560) << QSizeF(760, 560) << QStringList{};
        QTest::newRow("rounded halves up")
            << QVariantMap{} << QSizeF(900.4, 600.6) << QSizeF(900, 601)
            << QStringList{key("settings.windowWidth"), key("settings.windowHeight")};
        QTest::newRow("one point is not a change") << QVariantMap{{key("settings.windowWidth"), 800.0}}
                                                   << QSizeF(801, 560) << QSizeF(800, 560) << QStringList{};
        QTest::newRow("two points are")
            << QVariantMap{{key("settings.windowWidth"), 800.0}} << QSizeF(802, 560) << QSizeF(802, 560)
            << QStringList{key("settings.windowWidth")};
        QTest::newRow("too narrow stores no side")
            << QVariantMap{} << QSizeF(639, 800) << QSizeF(760, 560) << QStringList{};
        QTest::newRow("too low stores no side")
            << QVariantMap{} << QSizeF(900, 439) << QSizeF(760, 560) << QStringList{};
    }
    void windowSize()
    {
        QFETCH(QVariantMap, before);
        QFETCH(QSizeF, size);
        QFETCH(QSizeF, stored);
        QFETCH(QStringList, written);
        TestProfile profile;
        UserDefaults& defaults = UserDefaults::standard();
        defaults.setValues(before);

        SettingsWindowSize::update(defaults, size);

        QCOMPARE(SettingsWindowSize::stored(defaults), stored);
        for (const QString& side : {key("settings.windowWidth"), key("settings.windowHeight")})
            QCOMPARE(defaults.contains(side), before.contains(side) || written.contains(side));
    }
};

QTEST_GUILESS_MAIN(TestSettingsResets)
#include "tst_settingsresets.moc"
