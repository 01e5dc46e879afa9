// The default link modes of the audio I/O page: which stored ids count, how
// they are brought back into their lists, and the texts about a mode.

#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/audioio/AudioIODefaults.h"

#include <QTest>

namespace {

QList<qint64> defaultsIds(const QList<LinkMode>& modes)
{
    QList<qint64> ids;
    for (const LinkMode& m : modes)
        ids.append(m.id);
    return ids;
}

} // namespace

class TestAudioIODefaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void iemListsSplitByWidth()
    {
        QCOMPARE(defaultsIds(AudioIODefaults::iemMonoModes()), (QList<qint64>{4, 3, 1, 2}));
        QCOMPARE(defaultsIds(AudioIODefaults::iemStereoModes()), (QList<qint64>{9, 8, 7, 6}));
    }

    void effectiveChoosesStoredThenPreferredThenFirst_data()
    {
        QTest::addColumn<QList<qint64>>("offered");
        QTest::addColumn<std::optional<qint64>>("stored");
        QTest::addColumn<qint64>("preferred");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("offered stays")
            << QList<qint64>{4, 3, 1, 2} << std::optional<qint64>(3) << qint64(4) << qint64(3);
        QTest::newRow("stereo id in mono list")
            << QList<qint64>{4, 3, 1, 2} << std::optional<qint64>(7) << qint64(4) << qint64(4);
        QTest::newRow("mono id in stereo list")
            << QList<qint64>{9, 8, 7, 6} << std::optional<qint64>(4) << qint64(7) << qint64(7);
        QTest::newRow("nothing stored")
            << QList<qint64>{9, 8, 7, 6} << std::optional<qint64>() << qint64(7) << qint64(7);
        QTest::newRow("preferred not offered")
            << QList<qint64>{3, 1} << std::optional<qint64>(99) << qint64(4) << qint64(3);
        QTest::newRow("empty list") << QList<qint64>{} << std::optional<qint64>(3) << qint64(4) << qint64(4);
    }
    void effectiveChoosesStoredThenPreferredThenFirst()
    {
        QFETCH(QList<qint64>, offered);
        QFETCH(std::optional<qint64>, stored);
        QFETCH(qint64, preferred);
        QFETCH(qint64, expected);
        QList<LinkMode> modes;
        for (qint64 id : offered)
            modes.append(*LinkMode::byId(id));
        QCOMPARE(AudioIODefaults::effective(modes, stored, preferred), expected);
    }

    void fixStoredIEMModesBringsStoredIdsIntoTheirLists_data()
    {
        QTest::addColumn<std::optional<qint64>>("mono");
        QTest::addColumn<std::optional<qint64>>("stereo");
        QTest::addColumn<qint64>("monoAfter");
        QTest::addColumn<qint64>("stereoAfter");
        QTest::newRow("valid stays") << std::optional<qint64>(3) << std::optional<qint64>(8) << qint64(3)
                                     << qint64(8);
        QTest::newRow("swapped widths")
            << std::optional<qint64>(7) << std::optional<qint64>(4) << qint64(4) << qint64(7);
        QTest::newRow("unknown ids") << std::optional<qint64>(1001) << std::optional<qint64>(-5) << qint64(4)
                                     << qint64(7);
    }
    void fixStoredIEMModesBringsStoredIdsIntoTheirLists()
    {
        QFETCH(std::optional<qint64>, mono);
        QFETCH(std::optional<qint64>, stereo);
        QFETCH(qint64, monoAfter);
        QFETCH(qint64, stereoAfter);
        if (mono)
            AudioIODefaults::setDefaultIEMMode(*mono);
        if (stereo)
            AudioIODefaults::setDefaultIEMStereoMode(*stereo);
        QCOMPARE(AudioIODefaults::effectiveIEMMono(), monoAfter);
        QCOMPARE(AudioIODefaults::effectiveIEMStereo(), stereoAfter);
        AudioIODefaults::fixStoredIEMModes();
        QCOMPARE(AudioIODefaults::storedIEMMode(), std::optional<qint64>(monoAfter));
        QCOMPARE(AudioIODefaults::storedIEMStereoMode(), std::optional<qint64>(stereoAfter));
    }

    void neverStoredDefaultsAreLeftUnwritten()
    {
        QCOMPARE(AudioIODefaults::defaultMicMode(), qint64(4));
        AudioIODefaults::fixStoredIEMModes();
        QVERIFY(!UserDefaults::standard().contains(QString::fromLatin1(AudioIODefaults::kIEMKey)));
        QVERIFY(!UserDefaults::standard().contains(QString::fromLatin1(AudioIODefaults::kIEMStereoKey)));
        // The MIC default is passed on as stored, unchecked.
        AudioIODefaults::setDefaultMicMode(9);
        QCOMPARE(AudioIODefaults::defaultMicMode(), qint64(9));
    }

    void percentText_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("one slot") << 100.0 / 128 << "0.8 %";
        QTest::newRow("zero") << 0.0 << "0.0 %";
        QTest::newRow("16 slots") << 12.5 << "13 %";
        QTest::newRow("8 slots") << 6.25 << "6 %";
        QTest::newRow("just one") << 1.0 << "1 %";
        QTest::newRow("full") << 100.0 << "100 %";
    }
    void percentText()
    {
        QFETCH(double, percent);
        QFETCH(QString, text);
        QCOMPARE(AudioIODefaults::percentText(percent), text);
    }

    void modeSummary()
    {
        QCOMPARE(AudioIODefaults::modeSummary(4), QStringLiteral("1.6 ms · VuDIV · Extended · 6 %"));
        QCOMPARE(AudioIODefaults::modeSummary(2), QStringLiteral("15.2 ms · OPUS · Reduced · 0.8 %"));
        QVERIFY(AudioIODefaults::modeSummary(1001)->startsWith(QStringLiteral("– · ")));
        QCOMPARE(AudioIODefaults::modeSummary(77), std::nullopt);
        QCOMPARE(AudioIODefaults::modeSummary(std::nullopt), std::nullopt);
    }
};

QTEST_MAIN(TestAudioIODefaults)
#include "tst_audioiodefaults.moc"
