/*
 * Checks how PSMMeterCalibration turns a raw meter reading into dB, which calibrations count as
 * valid, and how one is stored as JSON in UserDefaults and read back. There are two scales: a
 * two-point one that is straight in dB between silence and reference, and a linear one where the
 * reading is an amplitude. Both bottom out at -60 dB. Validity is enforced when loading and not
 * when saving, so the store may hold an entry that load then refuses.
 */
#include "foundation/data/JSONValue.h"
#include "links/shure/psm1000/PSMMeterCalibration.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestProfile.h"

#include <QTest>
#include <limits>

using OptBool = std::optional<bool>;
Q_DECLARE_METATYPE(PSMMeterCalibration)

namespace {

// The same key the class itself uses, so tests can plant raw values in the store and see what save
// left there.
const QString kKey = QString::fromLatin1(PSMMeterCalibration::kDefaultsKey);

// The values are the reading at silence, the reading at the reference, the reference level in dB,
// the invert flag and the optional linear flag. An unset linear flag means the two-point scale.
PSMMeterCalibration twoPoint()
{
    return {100, 1100, 0, false, std::nullopt};
}

// Here the linear flag is set, so the reference reading 1000 stands for -20 dB and lower readings
// fall off logarithmically.
PSMMeterCalibration linearScale()
{
    return {10, 1000, -20, false, true};
}

} // namespace

class TestPSMMeterCalibration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void db_data()
    {
        QTest::addColumn<PSMMeterCalibration>("calibration");
        QTest::addColumn<double>("raw");
        QTest::addColumn<double>("db");
        QTest::newRow("two-point: silence") << twoPoint() << 100.0 << -60.0;
        // Silence is -60 dB and the reference 0 dB, so 600 is (600 - 100) / (1100 - 100) = 0.5 of
        // the way: -60 + 0.5 * 60 = -30.
        QTest::newRow("two-point: half way") << twoPoint() << 600.0 << -30.0;
        QTest::newRow("two-point: reference") << twoPoint() << 1100.0 << 0.0;
        // The straight line would give -63 here, so the result is held at the floor.
        QTest::newRow("two-point: below silence") << twoPoint() << 50.0 << -60.0;
        // With a falling scale both differences are negative: (4000 - 5000) / (3000 - 5000) = 0.5,
        // and -60 + 0.5 * 50 = -35.
        QTest::newRow("two-point: falling scale")
            << PSMMeterCalibration{5000, 3000, -10, true, false} << 4000.0 << -35.0;
        // Equal readings leave no span to divide by, so the answer is the floor for any reading.
        QTest::newRow("two-point: equal readings")
            << PSMMeterCalibration{500, 500, 0, false, std::nullopt} << 800.0 << -60.0;
        QTest::newRow("linear: reference") << linearScale() << 1000.0 << -20.0;
        // Half the amplitude is 20 * log10(500 / 1000) = -6.0206 dB relative to the reference, so
        // -20 becomes -26.0206.
        QTest::newRow("linear: half amplitude") << linearScale() << 500.0 << -26.0206;
        QTest::newRow("linear: below silence") << linearScale() << 5.0 << -60.0;
        // The reading 2 is above silence, but 20 * log10(2 / 1000) - 20 is about -74, so the floor
        // has to apply to the result as well as to the reading.
        QTest::newRow("linear: above silence, below the floor")
            << PSMMeterCalibration{1, 1000, -20, false, true} << 2.0 << -60.0;
        // A reference reading of 0 cannot be divided by, so this too gives the floor.
        QTest::newRow("linear: no reference") << PSMMeterCalibration{0, 0, 0, false, true} << 500.0 << -60.0;
        QTest::newRow("not a number") << twoPoint() << std::numeric_limits<double>::quiet_NaN() << -60.0;
    }
    void db()
    {
        QFETCH(PSMMeterCalibration, calibration);
        QFETCH(double, raw);
        QFETCH(double, db);
        // The tolerance covers expected values rounded to four decimals. A NaN result fails as
        // well, because a comparison with NaN is false.
        QVERIFY2(std::abs(calibration.db(raw) - db) < 1e-4, qPrintable(QString::number(calibration.db(raw))));
    }

    void validity_data()
    {
        QTest::addColumn<PSMMeterCalibration>("calibration");
        QTest::addColumn<bool>("valid");
        QTest::newRow("two-point") << twoPoint() << true;
        // The lower limit is excluded, since a reference at -60 dB would coincide with silence;
        // the upper limit of 20 is included.
        QTest::newRow("reference at -60 dB") << PSMMeterCalibration{100, 1100, -60, false, {}} << false;
        QTest::newRow("reference at 20 dB") << PSMMeterCalibration{100, 1100, 20, false, {}} << true;
        QTest::newRow("reference at 20.5 dB") << PSMMeterCalibration{100, 1100, 20.5, false, {}} << false;
        // These readings are 0.5 apart, too close to define a scale. The gap counts in either
        // direction, as the falling row below shows.
        QTest::newRow("readings under 1 apart") << PSMMeterCalibration{5000, 4999.5, 0, true, {}} << false;
        QTest::newRow("falling scale") << PSMMeterCalibration{5000, 3000, 0, true, {}} << true;
        QTest::newRow("linear") << linearScale() << true;
        QTest::newRow("linear without reference reading")
            << PSMMeterCalibration{-5, 0, 0, false, true} << false;
        // A linear scale cannot fall: the reference reading must lie above silence, while a
        // two-point scale may run downwards.
        QTest::newRow("linear reference below silence")
            << PSMMeterCalibration{1000, 10, 0, false, true} << false;
        QTest::newRow("NaN reference level")
            << PSMMeterCalibration{100, 1100, std::numeric_limits<double>::quiet_NaN(), false, {}} << false;
    }
    void validity()
    {
        QFETCH(PSMMeterCalibration, calibration);
        QFETCH(bool, valid);
        QCOMPARE(calibration.isValid(), valid);
    }

    void storedForm()
    {
        // The text is compared whole, so compact form, keys in alphabetical order and whole
        // numbers without decimals are all part of the check.
        QCOMPARE(linearScale().toJSON().encoded(),
                 QStringLiteral(
                     R"({"invert":false,"linear":true,"rawAtRef":1000,"rawAtSilence":10,"refDb":-20})"));
        // An unset flag is not written as false, which lets load give back an unset flag instead
        // of a false one.
        QVERIFY(!twoPoint().toJSON()["linear"]);
    }

    void load_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<OptBool>("linear");
        QTest::newRow("nothing stored") << QVariant() << false << OptBool();
        QTest::newRow("not JSON") << QVariant(QByteArray("rawAtSilence=1")) << false << OptBool();
        QTest::newRow("text, not JSON") << QVariant(QStringLiteral("garbage")) << false << OptBool();
        // The invert key is required; an entry without it is refused rather than read as false.
        QTest::newRow("without invert")
            << QVariant(QByteArray(R"({"rawAtSilence":100,"rawAtRef":1100,"refDb":0})")) << false
            << OptBool();
        // Only linear may be absent, and an unknown key such as x is ignored.
        QTest::newRow("without linear: two-point")
            << QVariant(QByteArray(R"({"rawAtSilence":100,"rawAtRef":1100,"refDb":0,"invert":false,"x":1})"))
            << true << OptBool();
        QTest::newRow("linear false")
            << QVariant(QByteArray(
                   R"({"rawAtSilence":100,"rawAtRef":1100,"refDb":0,"invert":false,"linear":false})"))
            << true << OptBool(false);
        QTest::newRow("number given as text")
            << QVariant(QByteArray(R"({"rawAtSilence":"100","rawAtRef":1100,"refDb":0,"invert":false})"))
            << false << OptBool();
        // An optional key of the wrong type spoils the whole entry; it is not treated as absent.
        QTest::newRow("linear not a flag")
            << QVariant(QByteArray(
                   R"({"rawAtSilence":100,"rawAtRef":1100,"refDb":0,"invert":false,"linear":"yes"})"))
            << false << OptBool();
        // This entry decodes without trouble but its readings are only 0.5 apart, so it fails on
        // validity.
        QTest::newRow("not valid")
            << QVariant(QByteArray(R"({"rawAtSilence":100,"rawAtRef":100.5,"refDb":0,"invert":false})"))
            << false << OptBool();
    }
    void load()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, loads);
        QFETCH(OptBool, linear);
        // Written straight to the store, past save, to plant values that save would not produce.
        UserDefaults::standard().set(kKey, stored);
        const auto loaded = PSMMeterCalibration::load();
        QCOMPARE(loaded.has_value(), loads);
        if (loads) {
            // Each row that loads stores 100 as its silence reading, so the number needs no column
            // of its own.
            QCOMPARE(loaded->rawAtSilence, 100.0);
            QCOMPARE(loaded->linear, linear);
        }
        // Loading repairs nothing.
        QCOMPARE(UserDefaults::standard().object(kKey), stored);
    }

    void saveAndLoad()
    {
        PSMMeterCalibration::save(linearScale());
        // Comparing whole calibrations includes the optional flag, so the two-point case below
        // also proves that unset stays unset.
        QCOMPARE(PSMMeterCalibration::load(), linearScale());
        PSMMeterCalibration::save(twoPoint());
        QCOMPARE(PSMMeterCalibration::load(), twoPoint());

        // Saving nothing removes the key itself, so no empty entry is left behind.
        PSMMeterCalibration::save(std::nullopt);
        QVERIFY(!UserDefaults::standard().contains(kKey));
        QCOMPARE(PSMMeterCalibration::load(), std::nullopt);

        // One that cannot be written removes the stored one.
        PSMMeterCalibration::save(twoPoint());
        // JSON has no form for infinity. A valid entry is stored first so that its removal can be
        // seen.
        PSMMeterCalibration::save(
            PSMMeterCalibration{std::numeric_limits<double>::infinity(), 1, 0, false, {}});
        QVERIFY(!UserDefaults::standard().contains(kKey));

        // Saving checks nothing; loading does.
        const PSMMeterCalibration invalid{100, 100, 0, false, {}};
        // Equal readings make this invalid, yet it is written; the entry stays in the store while
        // load reports nothing.
        PSMMeterCalibration::save(invalid);
        QVERIFY(UserDefaults::standard().contains(kKey));
        QCOMPARE(PSMMeterCalibration::load(), std::nullopt);
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_GUILESS_MAIN(TestPSMMeterCalibration)
#include "tst_psmmetercalibration.moc"
