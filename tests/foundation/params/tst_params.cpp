#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <memory>

namespace {

/// The record object of a JSON fixture; fails the test on bad fixture text.
JSONValue::Object record(const QString& json)
{
    const auto parsed = JSONValue::parse(json);
    if (!parsed || !parsed->isObject())
        qFatal("bad fixture: %s", qPrintable(json));
    return *parsed->objectValue();
}

} // namespace

class TestParams : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void sliderRangeDependsOnRecord_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("context");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("unit");

        QTest::newRow("preamp SKM") << "micPreampGain"
                                    << R"({"type":"SKM"})" << -10.0 << 42.0 << 1.0 << "dB";
        QTest::newRow("preamp SEK") << "micPreampGain"
                                    << R"({"type":"SEK"})" << -6.0 << 42.0 << 1.0 << "dB";
        QTest::newRow("preamp no type") << "micPreampGain"
                                        << R"({"mtUid":3})" << -6.0 << 42.0 << 1.0 << "dB";
        QTest::newRow("preamp numeric type") << "micPreampGain"
                                             << R"({"type":7})" << -6.0 << 42.0 << 1.0 << "dB";
        QTest::newRow("preamp lower-case skm") << "micPreampGain"
                                               << R"({"type":"skm"})" << -6.0 << 42.0 << 1.0 << "dB";

        QTest::newRow("volume, no bounds") << "headphoneVolume"
                                           << "{}" << -100.0 << 27.5 << 0.5 << "dB";
        QTest::newRow("volume within bounds")
            << "headphoneVolume"
            << R"({"headphoneVolumeMin":-40,"headphoneVolumeMax":6})" << -40.0 << 6.0 << 0.5 << "dB";
        QTest::newRow("volume, crossed bounds")
            << "headphoneVolume"
            << R"({"headphoneVolumeMin":-20,"headphoneVolumeMax":-30})" << -20.0 << -20.0 << 0.5 << "dB";
        QTest::newRow("limit follows the same bounds")
            << "headphoneVolumeLimit"
            << R"({"headphoneVolumeMin":-20,"headphoneVolumeMax":-30})" << -20.0 << -20.0 << 0.5 << "dB";
        QTest::newRow("bound given as text")
            << "headphoneVolume"
            << R"({"headphoneVolumeMin":"-12.5"})" << -12.5 << 27.5 << 0.5 << "dB";
        QTest::newRow("Boolean bound is absent")
            << "headphoneVolume"
            << R"({"headphoneVolumeMin":true,"headphoneVolumeMax":false})" << -100.0 << 27.5 << 0.5 << "dB";
        QTest::newRow("non-numeric text bound is absent")
            << "headphoneVolume"
            << R"({"headphoneVolumeMin":"loud"})" << -100.0 << 27.5 << 0.5 << "dB";
        QTest::newRow("overflowing text bound is absent")
            << "headphoneVolume"
            << R"({"headphoneVolumeMin":"1e999","headphoneVolumeMax":"-1e999"})" << -100.0 << 27.5 << 0.5
            << "dB";
        QTest::newRow("min's range ends at max")
            << "headphoneVolumeMin"
            << R"({"headphoneVolumeMax":0})" << -100.0 << 0.0 << 0.5 << "dB";
        QTest::newRow("min's range never inverted")
            << "headphoneVolumeMin"
            << R"({"headphoneVolumeMax":-300})" << -100.0 << -100.0 << 0.5 << "dB";
        QTest::newRow("max's range starts at min")
            << "headphoneVolumeMax"
            << R"({"headphoneVolumeMin":-10})" << -10.0 << 27.5 << 0.5 << "dB";
        QTest::newRow("max's range never inverted")
            << "headphoneVolumeMax"
            << R"({"headphoneVolumeMin":40})" << 27.5 << 27.5 << 0.5 << "dB";
        QTest::newRow("balance has no unit") << "headphoneBalance"
                                             << "{}" << -100.0 << 100.0 << 1.0 << "";
    }
    void sliderRangeDependsOnRecord()
    {
        QFETCH(QString, key);
        QFETCH(QString, context);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        QFETCH(QString, unit);

        const auto spec = Params::spec(key, record(context));
        QVERIFY(spec);
        QCOMPARE(spec->key, key);
        QCOMPARE(spec->kind.which(), ParamKind::Case::slider);
        QVERIFY(spec->kind.choices().isEmpty());
        const auto range = spec->kind.sliderRange();
        QVERIFY(range);
        QCOMPARE(range->min, min);
        QCOMPARE(range->max, max);
        QCOMPARE(range->step, step);
        QCOMPARE(range->unit, unit);
    }

    void lowCutListDependsOnType_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("offValue");
        QTest::newRow("SKM") << R"({"type":"SKM","mtUid":1})" << 4 << 60.0;
        QTest::newRow("SEK") << R"({"type":"SEK","mtUid":2})" << 6 << 20.0;
        QTest::newRow("no type") << "{}" << 6 << 20.0;
    }
    void lowCutListDependsOnType()
    {
        QFETCH(QString, context);
        QFETCH(int, count);
        QFETCH(double, offValue);
        const auto spec = Params::spec(QStringLiteral("micLowCutHz"), record(context));
        QVERIFY(spec);
        const auto& choices = spec->kind.choices();
        QCOMPARE(choices.size(), count);
        QCOMPARE(choices.first().label, QStringLiteral("Off"));
        // Hertz as numbers: a text "60" would never equal the station's value.
        QCOMPARE(choices.first().value, JSONValue(offValue));
        QCOMPARE(choices.last().value, JSONValue(120));
    }

    void rfChannelOnlyForDevices_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<bool>("described");
        QTest::newRow("device") << R"({"mtUid":12,"rfChannelId":1})" << true;
        QTest::newRow("device with null id") << R"({"mtUid":null})" << true;
        QTest::newRow("RF channel") << R"({"rfChannelId":0,"frequency":470200})" << false;
        QTest::newRow("empty") << "{}" << false;
        QTest::newRow("other case of mtUid") << R"({"mtuid":12})" << false;
    }
    void rfChannelOnlyForDevices()
    {
        QFETCH(QString, context);
        QFETCH(bool, described);
        const auto spec = Params::spec(QStringLiteral("rfChannelId"), record(context));
        QCOMPARE(bool(spec), described);
        if (spec) {
            QCOMPARE(spec->kind.which(), ParamKind::Case::choice);
            QCOMPARE(Params::choiceLabel(spec->kind.choices(), JSONValue(1)), QStringLiteral("RF 2"));
        }
    }

    void keysMatchExactly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("capitalised") << "Name";
        QTest::newRow("leading space") << " name";
        QTest::newRow("trailing space") << "name ";
        QTest::newRow("empty") << "";
        QTest::newRow("read-only member") << "serial";
        QTest::newRow("labelled but not described") << "ledBrightness";
    }
    void keysMatchExactly()
    {
        QFETCH(QString, key);
        QVERIFY(!Params::spec(key, record(R"({"mtUid":1,"type":"SKM"})")));
    }

    void kindsOfPlainControls_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<ParamKind>("kind");
        QTest::newRow("name") << "name" << ParamKind::deviceName();
        QTest::newRow("identify") << "identify" << ParamKind::toggle();
        QTest::newRow("LED colour") << "connectedStateColor" << ParamKind::color();
        QTest::newRow("frequency") << "frequency" << ParamKind::frequencyMHz();
    }
    void kindsOfPlainControls()
    {
        QFETCH(QString, key);
        QFETCH(ParamKind, kind);
        const auto spec = Params::spec(key, record(R"({"mtUid":1})"));
        QVERIFY(spec);
        QCOMPARE(spec->kind.which(), kind.which());
        QVERIFY(!spec->kind.sliderRange());
    }

    void bothClockKeysShareOneDescription()
    {
        const auto a = Params::spec(QStringLiteral("outputClockSource"), JSONValue::Object{});
        const auto b = Params::spec(QStringLiteral("clockSource"), JSONValue::Object{});
        QVERIFY(a && b);
        QCOMPARE(a->label, b->label);
        QCOMPARE(a->kind, b->kind);
        QCOMPARE(b->key, QStringLiteral("clockSource"));
    }

    void recordThatIsNoObjectCountsAsEmpty()
    {
        const auto array = JSONValue::array({JSONValue::object({{"mtUid", 1}, {"type", "SKM"}})});
        QVERIFY(!Params::spec(QStringLiteral("rfChannelId"), array));
        const auto gain = Params::spec(QStringLiteral("micPreampGain"), array);
        QVERIFY(gain);
        QCOMPARE(gain->kind.sliderRange()->min, -6.0);
    }

    void labelsFollowLanguageValuesDoNot()
    {
        const auto context = record(R"({"mtUid":1,"type":"SKM"})");
        setTestLanguage("et");
        const auto et = Params::spec(QStringLiteral("micLowCutHz"), context);
        const auto etName = Params::spec(QStringLiteral("name"), context);
        setTestLanguage("en");
        const auto en = Params::spec(QStringLiteral("micLowCutHz"), context);
        const auto enName = Params::spec(QStringLiteral("name"), context);
        QVERIFY(et && en && etName && enName);

        QCOMPARE(etName->label, QStringLiteral("Nimi"));
        QCOMPARE(enName->label, QStringLiteral("Name"));
        QCOMPARE(et->kind.choices().first().label, QStringLiteral("Väljas"));
        QCOMPARE(en->kind.choices().first().label, QStringLiteral("Off"));
        QCOMPARE(et->kind.choices().size(), en->kind.choices().size());
        for (qsizetype i = 0; i < en->kind.choices().size(); ++i)
            QCOMPARE(et->kind.choices().at(i).value, en->kind.choices().at(i).value);
        QCOMPARE(Params::choiceLabel(Params::bandwidth(), JSONValue(10000)),
                 QStringLiteral("10 MHz (not certified)"));
        setTestLanguage("et");
        QCOMPARE(Params::choiceLabel(Params::bandwidth(), JSONValue(10000)),
                 QStringLiteral("10 MHz (pole sertifitseeritud)"));
    }

    void choiceLabelMatchesKindAndValue_data()
    {
        QTest::addColumn<QList<Choice>>("choices");
        QTest::addColumn<std::optional<JSONValue>>("value");
        QTest::addColumn<QString>("label");
        const auto phones = *Params::spec(QStringLiteral("headphoneMonoBalanced"), JSONValue::Object{});

        QTest::newRow("number") << Params::txPower() << std::optional(JSONValue(50)) << "50 mW";
        QTest::newRow("fractional zero") << Params::txPower() << std::optional(JSONValue(50.0)) << "50 mW";
        QTest::newRow("string never equals a number")
            << Params::txPower() << std::optional(JSONValue("50")) << "50";
        QTest::newRow("no such entry") << Params::txPower() << std::optional(JSONValue(75)) << "75";
        QTest::newRow("no value") << Params::txPower() << std::optional<JSONValue>() << "–";
        QTest::newRow("text") << Params::cableEmulation() << std::optional(JSONValue("Mid")) << "Medium";
        QTest::newRow("text in other case")
            << Params::cableEmulation() << std::optional(JSONValue("mid")) << "mid";
        QTest::newRow("Boolean") << phones.kind.choices() << std::optional(JSONValue(true))
                                 << "Balanced mono";
        QTest::newRow("number never equals a Boolean")
            << phones.kind.choices() << std::optional(JSONValue(1)) << "1";
        QTest::newRow("empty list") << QList<Choice>() << std::optional(JSONValue("On")) << "On";
    }
    void choiceLabelMatchesKindAndValue()
    {
        QFETCH(QList<Choice>, choices);
        QFETCH(std::optional<JSONValue>, value);
        QFETCH(QString, label);
        QCOMPARE(Params::choiceLabel(choices, value), label);
    }

    void firstMatchingEntryWins()
    {
        const QList<Choice> list{{QStringLiteral("first"), JSONValue(1)},
                                 {QStringLiteral("second"), JSONValue(1)}};
        QCOMPARE(Params::choiceLabel(list, JSONValue(1)), QStringLiteral("first"));
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_GUILESS_MAIN(TestParams)
#include "tst_params.moc"
