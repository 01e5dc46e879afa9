#include "foundation/params/FieldLabels.h"
#include "foundation/params/KnownOptions.h"
#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/records/DeviceKeys.h"

#include <QTest>
#include <memory>

namespace {

QStringList stringValues(const QList<Choice>& choices)
{
    QStringList out;
    for (const Choice& c : choices)
        out << c.value.stringValue().value_or(QStringLiteral("<not a string>"));
    return out;
}

} // namespace

class TestFieldLabels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void labelFollowsLanguage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("et");
        QTest::addColumn<QString>("en");
        QTest::newRow("bilingual") << "frequency"
                                   << "Sagedus (kHz)"
                                   << "Frequency (kHz)";
        QTest::newRow("non-ASCII Estonian") << "sleep"
                                            << "Unerežiim (eelversioon)"
                                            << "Sleep mode (preview)";
        QTest::newRow("one text") << "rssi"
                                  << "RSSI (dBm)"
                                  << "RSSI (dBm)";
        QTest::newRow("labelled by its key") << "mtUid"
                                             << "mtUid"
                                             << "mtUid";
        QTest::newRow("lower-case l link") << "micAudiolinkId"
                                           << "MIC Audio Link"
                                           << "MIC Audio Link";
    }
    void labelFollowsLanguage()
    {
        QFETCH(QString, key);
        QFETCH(QString, et);
        QFETCH(QString, en);
        setTestLanguage("et");
        QCOMPARE(FieldLabels::label(key), et);
        QCOMPARE(FieldLabels::map().value(key), et);
        // No cache may hold the previous language.
        setTestLanguage("en");
        QCOMPARE(FieldLabels::label(key), en);
        QCOMPARE(FieldLabels::map().value(key), en);
        setTestLanguage("et");
        QCOMPARE(FieldLabels::label(key), et);
    }

    void unknownKeyIsItsOwnLabel_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("unknown") << "someFutureMember";
        QTest::newRow("upper-case L") << "micAudioLinkId";
        QTest::newRow("capitalised") << "Frequency";
        QTest::newRow("leading space") << " name";
        QTest::newRow("empty") << "";
        QTest::newRow("non-ASCII") << "sagedusÕ";
    }
    void unknownKeyIsItsOwnLabel()
    {
        QFETCH(QString, key);
        for (const char* lang : {"et", "en"}) {
            setTestLanguage(lang);
            QCOMPARE(FieldLabels::label(key), key);
            QVERIFY(!FieldLabels::map().contains(key));
        }
    }

    void mapAndLabelAgreeInBothLanguages()
    {
        for (const char* lang : {"et", "en"}) {
            setTestLanguage(lang);
            const auto map = FieldLabels::map();
            QCOMPARE(map.size(), 53);
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
                QCOMPARE(FieldLabels::label(it.key()), it.value());
            }
        }
    }

    void readOnlyKeysAreExact_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("name is editable") << "name" << false;
        QTest::newRow("serial") << "serial" << true;
        QTest::newRow("type") << "type" << true;
        QTest::newRow("pin, capitalised") << "PairingPinCode" << true;
        QTest::newRow("pin, lower-case") << "pairingPinCode" << true;
        QTest::newRow("other case of a read-only key") << "Serial" << false;
    }
    void readOnlyKeysAreExact()
    {
        QFETCH(QString, key);
        QFETCH(bool, readOnly);
        QCOMPARE(DeviceKeys::readOnly().contains(key), readOnly);
    }

    // A read-only member must never be offered as an editable parameter.
    void noReadOnlyKeyHasAnEditor()
    {
        const auto device = JSONValue::object({{"mtUid", 1}, {"type", "SKM"}});
        for (const QString& key : DeviceKeys::readOnly())
            QVERIFY2(!Params::spec(key, device), qPrintable(key));
    }

    // The generic editor and the described editor must offer the same values
    // for a member, whichever of the two a page uses.
    void knownOptionsMatchTheDescribedChoices()
    {
        const auto device = JSONValue::object({{"mtUid", 1}, {"type", "SEK"}});
        const auto& options = KnownOptions::values();
        QVERIFY(!options.contains(QStringLiteral("rfChannelId")));
        QVERIFY(!options.isEmpty());
        for (auto it = options.cbegin(); it != options.cend(); ++it) {
            const auto spec = Params::spec(it.key(), device);
            QVERIFY2(spec, qPrintable(it.key()));
            QCOMPARE(spec->kind.which(), ParamKind::Case::choice);
            QCOMPARE(stringValues(spec->kind.choices()), it.value());
        }
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_GUILESS_MAIN(TestFieldLabels)
#include "tst_fieldlabels.moc"
