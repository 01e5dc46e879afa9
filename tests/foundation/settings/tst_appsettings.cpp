#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

// A field's value in the form it is stored under its key.
QVariant stored(bool v)
{
    return v;
}
QVariant stored(qint64 v)
{
    return v;
}
QVariant stored(double v)
{
    return v;
}
QVariant stored(const QString& v)
{
    return v;
}
QVariant stored(AppLanguage v)
{
    return v.rawValue();
}
QVariant stored(AppAppearance v)
{
    return v.rawValue();
}

template<class T> T fromStored(const QVariant& v)
{
    if constexpr (std::is_same_v<T, AppLanguage>)
        return *AppLanguage::fromRaw(v.toString());
    else if constexpr (std::is_same_v<T, AppAppearance>)
        return *AppAppearance::fromRaw(v.toString());
    else
        return v.value<T>();
}

struct Field
{
    QString key;
    QVariant defaultValue; ///< in stored form
    QVariant otherValue;   ///< a value that is not the default
    std::function<QVariant(const AppSettings&)> get;
    std::function<void(AppSettings&, const QVariant&)> set;
};

#define FIELD(getter, setter, key, def, other)                                                               \
    {                                                                                                        \
        QStringLiteral(key), QVariant(def), QVariant(other),                                                 \
            [](const AppSettings& s) { return stored(s.getter()); },                                         \
            [](AppSettings& s, const QVariant& v) { s.setter(fromStored<decltype(s.getter())>(v)); }         \
    }

/// Every field with its key and default as the settings table gives them.
/// The system language is English and the user name the system's here.
QList<Field> allFields()
{
    const QString sys = AppSettings::systemUserName();
    const qint64 one = 1;
    return {
        FIELD(language, setLanguage, "language", "en", "et"),
        FIELD(tooltips, setTooltips, "set.tooltips", true, false),
        FIELD(showTechnical, setShowTechnical, "set.showTechnical", false, true),
        FIELD(lightTone, setLightTone, "set.lightTone", 0.6, 0.25),
        FIELD(tileChargers, setTileChargers, "set.tileChargers", true, false),
        FIELD(tileD6000, setTileD6000, "set.tileD6000", true, false),
        FIELD(tileP1000, setTileP1000, "set.tileP1000", true, false),
        FIELD(autoConnect, setAutoConnect, "set.autoConnect", true, false),
        FIELD(userName, setUserName, "set.userName", sys, QStringLiteral("Mari")),
        FIELD(controlReleaseMinutes, setControlReleaseMinutes, "set.controlRelease", 2 * one, 10 * one),
        FIELD(appearance, setAppearance, "set.appearance", "system", "dark"),
        FIELD(checkFirmwareUpdates, setCheckFirmwareUpdates, "set.checkFirmware", true, false),
        FIELD(sharedPassword, setSharedPassword, "set.sharedPassword", false, true),
        FIELD(batteryGreenAbove, setBatteryGreenAbove, "set.batGreen", 50 * one, 65 * one),
        FIELD(batteryRedAtOrBelow, setBatteryRedAtOrBelow, "set.batRed", 10 * one, 15 * one),
        FIELD(batteryListBelow, setBatteryListBelow, "set.batList", 20 * one, 30 * one),
        FIELD(tileSize, setTileSize, "set.tileSize", one, 2 * one),
        FIELD(tileMeters, setTileMeters, "set.tileMeters", true, false),
        FIELD(tileBattery, setTileBattery, "set.tileBattery", true, false),
        FIELD(tileSignal, setTileSignal, "set.tileSignal", true, false),
        FIELD(tileAntennas, setTileAntennas, "set.tileAntennas", true, false),
        FIELD(tileRF, setTileRF, "set.tileRF", true, false),
        FIELD(tileBigName, setTileBigName, "set.tileBigName", true, false),
        FIELD(tileTypeBadge, setTileTypeBadge, "set.tileTypeBadge", true, false),
        FIELD(tileRSSIBars, setTileRSSIBars, "set.tileRSSIBars", true, false),
        FIELD(tileRSSIdBm, setTileRSSIdBm, "set.tileRSSIdBm", true, false),
        FIELD(tileMicLQI, setTileMicLQI, "set.tileMicLQI", true, false),
        FIELD(tileIemLQI, setTileIemLQI, "set.tileIemLQI", true, false),
        FIELD(tileDominant, setTileDominant, "set.tileDominant", true, false),
        FIELD(tileInterference, setTileInterference, "set.tileInterference", true, false),
        FIELD(tileMicMeter, setTileMicMeter, "set.tileMicMeter", true, false),
        FIELD(tileIemMeter, setTileIemMeter, "set.tileIemMeter", true, false),
        FIELD(tilePhonesFader, setTilePhonesFader, "set.tilePhonesFader", true, false),
        FIELD(tileMicGain, setTileMicGain, "set.tileMicGain", false, true),
        FIELD(tileMicLowCut, setTileMicLowCut, "set.tileMicLowCut", false, true),
        FIELD(tileMicInput, setTileMicInput, "set.tileMicInput", false, true),
        FIELD(tileMicOut, setTileMicOut, "set.tileMicOut", false, true),
        FIELD(tileMicLink, setTileMicLink, "set.tileMicLink", false, true),
        FIELD(tileIemIn, setTileIemIn, "set.tileIemIn", false, true),
        FIELD(tileIemBalance, setTileIemBalance, "set.tileIemBalance", false, true),
        FIELD(tileIemMode, setTileIemMode, "set.tileIemMode", false, true),
        FIELD(tileIemPhones, setTileIemPhones, "set.tileIemPhones", false, true),
        FIELD(tileCapsule, setTileCapsule, "set.tileCapsule", false, true),
        FIELD(tileTemps, setTileTemps, "set.tileTemps", true, false),
        FIELD(tileOtherStations, setTileOtherStations, "set.tileOtherStations", true, false),
        FIELD(meterRate, setMeterRate, "set.meterRate", 10 * one, 20 * one),
        FIELD(peakHoldSeconds, setPeakHoldSeconds, "set.peakHold", 1.5, 0.0),
        FIELD(levelHistoryEnabled, setLevelHistoryEnabled, "set.levelHistory", true, false),
        FIELD(meteringHideAbsent, setMeteringHideAbsent, "set.meteringHideAbsent", false, true),
        FIELD(networkAdapter, setNetworkAdapter, "set.networkAdapter", QString(), QStringLiteral("eth0")),
        FIELD(monitorEnabled, setMonitorEnabled, "set.monEnabled", true, false),
        FIELD(monitorMinutes, setMonitorMinutes, "set.monMinutes", 60 * one, 5 * one),
        FIELD(monitorInterval, setMonitorInterval, "set.monInterval", one, 10 * one),
        FIELD(maxZoom, setMaxZoom, "set.maxZoom", 2.5, 3.0),
        FIELD(uiScale, setUiScale, "set.uiScale", 1.0, 1.3),
        FIELD(allow10MHz, setAllow10MHz, "set.allow10MHz", false, true),
        FIELD(danteSecondaryUnused, setDanteSecondaryUnused, "set.danteSecUnused", false, true),
        FIELD(stripSize, setStripSize, "set.stripSize", one, 0 * one),
        FIELD(stripLEDStyle, setStripLEDStyle, "set.stripLED", false, true),
        FIELD(overviewIfOpen, setOverviewIfOpen, "overviewIfOpen", QString(), QString("dante,wc")),
    };
}
#undef FIELD

const QStringList kPresetOn{"tileBigName",  "tileTypeBadge", "tileBattery", "tileRF",
                            "tileAntennas", "tileRSSIBars",  "tileRSSIdBm", "tileMicLQI",
                            "tileIemLQI",   "tileMicMeter",  "tileIemMeter"};
const QStringList kPresetNormal{"tileDominant", "tileInterference", "tilePhonesFader"};
const QStringList kPresetAll{"tileMicGain", "tileMicLowCut",  "tileMicInput", "tileMicOut",    "tileMicLink",
                             "tileIemIn",   "tileIemBalance", "tileIemMode",  "tileIemPhones", "tileCapsule"};

} // namespace

class TestAppSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { AppLanguage::setSystemLanguagesForTesting(QStringList{"en-US"}); }
    void cleanup()
    {
        SharedInstance<AppSettings>::reset();
        AppLanguage::setSystemLanguagesForTesting(std::nullopt);
    }

    void tableCoversEveryField()
    {
        QCOMPARE(AppSettings::kFieldCount, 60);
        QStringList keys;
        for (const Field& f : allFields())
            keys.append(f.key);
        QCOMPARE(keys, AppSettings::keys());
    }

    void fields_data()
    {
        QTest::addColumn<int>("index");
        const auto fields = allFields();
        for (int i = 0; i < fields.size(); ++i)
            QTest::newRow(qPrintable(fields[i].key)) << i;
    }
    void fields()
    {
        QFETCH(int, index);
        TestProfile profile;
        const Field field = allFields().at(index);
        auto& d = UserDefaults::standard();

        AppSettings settings(d);
        QCOMPARE(field.get(settings), field.defaultValue);
        QVERIFY(d.dictionaryRepresentation().isEmpty());

        QSignalSpy changed(&settings, &AppSettings::changed);
        field.set(settings, field.otherValue);
        QCOMPARE(field.get(settings), field.otherValue);
        QCOMPARE(d.object(field.key), field.otherValue);
        QCOMPARE(d.object(field.key).typeId(), field.otherValue.typeId());
        QCOMPARE(d.dictionaryRepresentation().size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), field.key);

        AppSettings reloaded(d);
        QCOMPARE(field.get(reloaded), field.otherValue);

        // Setting the value it already has still stores and notifies.
        field.set(settings, field.otherValue);
        QCOMPARE(changed.size(), 2);
    }

    void freshProfileWritesNothing()
    {
        TestProfile profile;
        auto& settings = AppSettings::shared();
        QCOMPARE(settings.tileSize(), 1);
        QCOMPARE(AppSettings::tooltipsOn(), true);
        QCOMPARE(AppSettings::controlReleaseSeconds(), std::optional<double>(120.0));
        // A write a read had posted would land on its own thread later.
        QVERIFY(UserDefaults::standard().flush());
        QVERIFY(!QFile::exists(UserDefaults::standard().filePath()));
        // Even the default value is written once it is set.
        settings.setTooltips(true);
        QCOMPARE(UserDefaults::standard().object(QStringLiteral("set.tooltips")), QVariant(true));
    }

    void storedValueOfAnotherTypeIsConverted()
    {
        TestProfile profile;
        auto& d = UserDefaults::standard();
        d.set(QStringLiteral("set.tileSize"), QStringLiteral("2"));
        d.set(QStringLiteral("set.tooltips"), 0);
        d.set(QStringLiteral("set.maxZoom"), 3);
        d.set(QStringLiteral("set.monMinutes"), 12345); // not an offered choice: kept
        d.set(QStringLiteral("set.appearance"), QStringLiteral("blue"));
        d.set(QStringLiteral("set.networkAdapter"), true); // no text: default
        AppSettings settings(d);
        QCOMPARE(settings.tileSize(), 2);
        QCOMPARE(settings.tooltips(), false);
        QCOMPARE(settings.maxZoom(), 3.0);
        QCOMPARE(settings.monitorMinutes(), 12345);
        QCOMPARE(settings.appearance(), AppAppearance::system);
        QCOMPARE(settings.networkAdapter(), QString());
    }

    void olderTileChoicesAreDefaultsOfTheFineElements()
    {
        TestProfile profile;
        auto& d = UserDefaults::standard();
        d.set(QStringLiteral("set.tileSignal"), false);
        d.set(QStringLiteral("set.tileMeters"), false);
        d.set(QStringLiteral("set.tileDominant"), true);
        {
            AppSettings settings(d);
            QCOMPARE(settings.tileRSSIBars(), false);
            QCOMPARE(settings.tileRSSIdBm(), false);
            QCOMPARE(settings.tileMicLQI(), false);
            QCOMPARE(settings.tileIemLQI(), false);
            QCOMPARE(settings.tileInterference(), false);
            QCOMPARE(settings.tileDominant(), true); // its own key decides
            QCOMPARE(settings.tileMicMeter(), false);
            QCOMPARE(settings.tileIemMeter(), false);
            QCOMPARE(settings.tilePhonesFader(), true); // not derived
            settings.setTileRSSIBars(true);
        }
        AppSettings reloaded(d);
        QCOMPARE(reloaded.tileRSSIBars(), true);
        QCOMPARE(reloaded.tileRSSIdBm(), false);
    }

    void uiScale_data()
    {
        QTest::addColumn<QVariant>("stored");      // invalid: nothing stored
        QTest::addColumn<QVariant>("environment"); // invalid: not set
        QTest::addColumn<double>("expected");
        const QVariant none;
        QTest::newRow("nothing") << none << none << 1.0;
        QTest::newRow("offered choice") << QVariant(1.15) << none << 1.15;
        QTest::newRow("too large clamped") << QVariant(2.0) << none << 1.5;
        QTest::newRow("too small clamped") << QVariant(0.5) << none << 0.9;
        QTest::newRow("zero clamped") << QVariant(0.0) << none << 0.9;
        QTest::newRow("not a number stored") << QVariant(std::nan("")) << none << 1.0;
        QTest::newRow("override unclamped") << QVariant(1.0) << QVariant("1.7") << 1.7;
        QTest::newRow("override small") << none << QVariant(" 0.5 ") << 0.5;
        QTest::newRow("override not a number") << QVariant(1.3) << QVariant("big") << 1.3;
        QTest::newRow("override empty") << QVariant(2.0) << QVariant("") << 1.5;
        QTest::newRow("override zero ignored") << QVariant(1.3) << QVariant("0") << 1.3;
        QTest::newRow("override negative ignored") << none << QVariant("-1.2") << 1.0;
        QTest::newRow("override infinite ignored") << none << QVariant("inf") << 1.0;
        QTest::newRow("override nan ignored") << QVariant(1.15) << QVariant("nan") << 1.15;
    }
    void uiScale()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, environment);
        QFETCH(double, expected);
        TestProfile profile;
        if (environment.isValid())
            profile.setEnvironment({{QStringLiteral("TELLARION_UI_SCALE"), environment.toString()}});
        auto& d = UserDefaults::standard();
        if (stored.isValid())
            d.set(QStringLiteral("set.uiScale"), stored);
        const QVariantMap before = d.dictionaryRepresentation();

        AppSettings settings(d);
        QCOMPARE(settings.uiScale(), expected);
        // Neither the clamp nor the override is stored.
        QCOMPARE(d.dictionaryRepresentation().size(), before.size());
        if (stored.isValid() && !std::isnan(stored.toDouble()))
            QCOMPARE(d.object(QStringLiteral("set.uiScale")), stored);
    }

    void controlReleaseSeconds_data()
    {
        QTest::addColumn<QVariant>("minutes");
        QTest::addColumn<std::optional<double>>("seconds");
        QTest::newRow("nothing stored") << QVariant() << std::optional<double>(120.0);
        QTest::newRow("never") << QVariant(0) << std::optional<double>();
        QTest::newRow("negative") << QVariant(-3) << std::optional<double>();
        QTest::newRow("five minutes") << QVariant(5) << std::optional<double>(300.0);
        QTest::newRow("fraction truncated") << QVariant(1.9) << std::optional<double>(60.0);
    }
    void controlReleaseSeconds()
    {
        QFETCH(QVariant, minutes);
        QFETCH(std::optional<double>, seconds);
        TestProfile profile;
        if (minutes.isValid())
            UserDefaults::standard().set(QStringLiteral("set.controlRelease"), minutes);
        QCOMPARE(AppSettings::controlReleaseSeconds(), seconds);
    }

    void userNames()
    {
        TestProfile profile;
        const QString system = AppSettings::systemUserName();
        QVERIFY(!system.isEmpty());
        QCOMPARE(system, system.trimmed());
        QCOMPARE(AppSettings::currentUserName(), system);

        auto& d = UserDefaults::standard();
        d.set(QStringLiteral("set.userName"), QStringLiteral("  \n "));
        AppSettings settings(d);
        QCOMPARE(settings.userName(), QStringLiteral("  \n "));
        QCOMPARE(AppSettings::currentUserName(), system);
        settings.setUserName(QStringLiteral(" Mari Maasikas\n"));
        QCOMPARE(AppSettings::currentUserName(), QStringLiteral("Mari Maasikas"));
    }

    void tooltipsOnReadsTheKey()
    {
        TestProfile profile;
        QCOMPARE(AppSettings::tooltipsOn(), true);
        AppSettings::shared().setTooltips(false);
        QCOMPARE(AppSettings::tooltipsOn(), false);
    }

    void languageFieldDrivesTexts()
    {
        TestProfile profile;
        auto& settings = AppSettings::shared();
        QCOMPARE(settings.language(), AppLanguage::en);
        settings.setLanguage(AppLanguage::et);
        QCOMPARE(AppLanguage::current(), AppLanguage::et);
        QCOMPARE(AppSettings::TilePreset(AppSettings::TilePreset::all).label(), QStringLiteral("Kõik"));
    }

    void resetGeneralKeepsLanguageAndName()
    {
        TestProfile profile;
        auto& settings = AppSettings::shared();
        settings.setLanguage(AppLanguage::en);
        settings.setUserName(QStringLiteral("Mari"));
        settings.setTooltips(false);
        settings.setAutoConnect(false);
        settings.setAppearance(AppAppearance::dark);
        settings.setShowTechnical(true);
        settings.setLightTone(0.1);
        settings.setControlReleaseMinutes(0);
        settings.setNetworkAdapter(QStringLiteral("eth1"));
        settings.setTileSize(2);

        settings.resetGeneral();

        QCOMPARE(settings.tooltips(), true);
        QCOMPARE(settings.autoConnect(), true);
        QCOMPARE(settings.appearance(), AppAppearance::system);
        QCOMPARE(settings.showTechnical(), false);
        QCOMPARE(settings.lightTone(), 0.6);
        QCOMPARE(settings.controlReleaseMinutes(), 2);
        QCOMPARE(settings.networkAdapter(), QString());
        auto& d = UserDefaults::standard();
        QCOMPARE(d.object(QStringLiteral("set.networkAdapter")), QVariant(QString()));
        QCOMPARE(d.string(QStringLiteral("set.appearance")), QStringLiteral("system"));
        QCOMPARE(settings.language(), AppLanguage::en);
        QCOMPARE(AppLanguage::current(), AppLanguage::en);
        QCOMPARE(settings.userName(), QStringLiteral("Mari"));
        QCOMPARE(settings.tileSize(), 2);
    }

    void tilePresets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("normalOn");
        QTest::addColumn<bool>("allOn");
        QTest::newRow("compact") << int(AppSettings::TilePreset::compact) << false << false;
        QTest::newRow("normal") << int(AppSettings::TilePreset::normal) << true << false;
        QTest::newRow("all") << int(AppSettings::TilePreset::all) << true << true;
    }
    void tilePresets()
    {
        QFETCH(int, preset);
        QFETCH(bool, normalOn);
        QFETCH(bool, allOn);
        TestProfile profile;
        auto& d = UserDefaults::standard();
        AppSettings settings(d);
        // Start from the opposite of the preset, so each field must move.
        for (const Field& f : allFields()) {
            const QString name = f.key.mid(4);
            if (kPresetOn.contains(name))
                f.set(settings, false);
            else if (kPresetNormal.contains(name))
                f.set(settings, !normalOn);
            else if (kPresetAll.contains(name))
                f.set(settings, !allOn);
        }
        settings.setTileSize(0);
        settings.setTileTemps(false);
        settings.setTileSignal(false);
        settings.setTileChargers(false);

        settings.applyTilePreset(static_cast<AppSettings::TilePreset::Value>(preset));

        for (const Field& f : allFields()) {
            const QString name = f.key.mid(4);
            const bool inPreset =
                kPresetOn.contains(name) || kPresetNormal.contains(name) || kPresetAll.contains(name);
            if (!inPreset)
                continue;
            const bool expected =
                kPresetOn.contains(name) || (kPresetNormal.contains(name) ? normalOn : allOn);
            QVERIFY2(f.get(settings) == QVariant(expected), qPrintable(name));
            QVERIFY2(d.object(f.key) == QVariant(expected), qPrintable(name));
        }
        QCOMPARE(settings.tileSize(), 0);
        QCOMPARE(settings.tileTemps(), false);
        QCOMPARE(settings.tileSignal(), false);
        QCOMPARE(settings.tileChargers(), false);
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
