// The common settings rules against a simulated P10T: texts and power
// entries, the two RF questions and what confirming sends, and the typed
// level, absolute and relative, kept within -67…0.

#include "fakes/FakeShureDevice.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/screen/PSMCommonSettings.h"
#include "support/LoopbackQuiet.h"
#include "support/PSM1000TestKit.h"

#include <QTest>

namespace {

const QSet<QString> kCommonBoth{PSM1000TestKit::kHost + QStringLiteral("/1"),
                                PSM1000TestKit::kHost + QStringLiteral("/2")};

QStringList commonSets(const FakeShureDevice& tx, qsizetype from)
{
    QStringList out;
    for (const QString& line : PSM1000TestKit::sent(tx, from))
        if (line.startsWith(u"SET") || line.contains(u"RF_MUTE"))
            out.append(line);
    return out;
}

} // namespace

class TestPSMCommonSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void texts()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        QCOMPARE(PSMCommonSettings::title(psm.channels({PSM1000TestKit::kHost + QStringLiteral("/1")})),
                 QStringLiteral("Settings – IEM 1"));
        QCOMPARE(PSMCommonSettings::title({}), QStringLiteral("Common settings – 0 channels"));
        QCOMPARE(PSMCommonSettings::names(psm, psm.channels(kCommonBoth)),
                 QStringLiteral("P10T Fake CH1 IEM 1, P10T Fake CH2 IEM 2"));
        // The common value stays offered where no band allows it.
        QCOMPARE(PSMCommonSettings::powerEntries(100, {10, 50}), (QList<int>{10, 50, 100}));
        QCOMPARE(PSMCommonSettings::powerEntries(10, {50, 10}), (QList<int>{10, 50}));
        QCOMPARE(PSMCommonSettings::powerEntries(std::nullopt, {}), QList<int>{});
    }

    void radioQuestionsWriteWhereItDiffers()
    {
        FakeShureDevice tx;
        tx.setValue(2, QStringLiteral("RF_TX_LVL"), QStringLiteral("50"));
        tx.setValue(2, QStringLiteral("RF_MUTE"), QStringLiteral("ON"));
        m_kit->connect(tx);
        const PSMConfirm power = PSMCommonSettings::powerConfirm(kCommonBoth, 50);
        QCOMPARE(power.title, QStringLiteral("Change RF power (2 channels)?"));
        QCOMPARE(power.message, QStringLiteral("New power: 50 mW (Normal)."));
        QCOMPARE(power.button, QStringLiteral("Set 50 mW (Normal)"));
        qsizetype from = tx.commands().size();
        power.action();
        QTRY_COMPARE(commonSets(tx, from).filter(u"SET"), QStringList{QStringLiteral("SET 1 RF_TX_LVL 50")});

        const PSMConfirm unmute = PSMCommonSettings::muteConfirm(kCommonBoth, false);
        QCOMPARE(unmute.title, QStringLiteral("Unmute RF (2 channels)?"));
        QCOMPARE(unmute.button, QStringLiteral("RF Unmute"));
        QCOMPARE(PSMCommonSettings::muteConfirm(kCommonBoth, true).title,
                 QStringLiteral("Mute RF (2 channels)?"));
        from = tx.commands().size();
        unmute.action();
        QTRY_COMPARE(commonSets(tx, from),
                     (QStringList{QStringLiteral("SET 2 RF_MUTE 0"), QStringLiteral("GET 2 RF_MUTE")}));
    }

    void typedLevel_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("limited");
        QTest::newRow("relative, limited at the bottom")
            << "-66"
            << "-10" << -3.0 << true << QStringList{"SET 1 AUDIO_IN_LVL -67", "SET 2 AUDIO_IN_LVL -13"}
            << true;
        QTest::newRow("relative past the top sends nothing, still limited")
            << "0"
            << "0" << 5.0 << true << QStringList{} << true;
        QTest::newRow("relative 0") << "-5"
                                    << "-6" << 0.0 << true << QStringList{} << false;
        QTest::newRow("absolute where it differs")
            << "-12"
            << "-6" << -12.4 << false << QStringList{"SET 2 AUDIO_IN_LVL -12"} << false;
        QTest::newRow("not a number")
            << "-5"
            << "-6" << std::numeric_limits<double>::quiet_NaN() << false << QStringList{} << false;
        QTest::newRow("beyond an integer") << "-5"
                                           << "-6" << -1e20 << true << QStringList{} << false;
    }
    void typedLevel()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(double, value);
        QFETCH(bool, relative);
        QFETCH(QStringList, sent);
        QFETCH(bool, limited);
        FakeShureDevice tx;
        tx.setValue(1, QStringLiteral("AUDIO_IN_LVL"), first);
        tx.setValue(2, QStringLiteral("AUDIO_IN_LVL"), second);
        PSM1000Manager& psm = m_kit->connect(tx);
        const qsizetype from = tx.commands().size();
        QCOMPARE(PSMCommonSettings::applyLevel(psm, kCommonBoth, value, relative), limited);
        // Writes go out on the next turns; wait for the last expected one, or a little.
        if (!sent.isEmpty())
            QTRY_VERIFY(commonSets(tx, from).contains(sent.last()));
        else
            QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(commonSets(tx, from).filter(u"SET"), sent);
    }
};

QTEST_GUILESS_MAIN(TestPSMCommonSettings)
#include "tst_psmcommonsettings.moc"
