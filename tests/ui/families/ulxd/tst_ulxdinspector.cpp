// The ULX-D inspector over the real manager, against the simulator (and a
// scripted receiver for the models the simulator is not); the commands it
// makes are read from the manager's log.
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/UserDefaults.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "support/ULXDTestKit.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/shure/ShureInspectorParts.h"
#include "ui/families/ulxd/ULXDInspector.h"
#include "ui/kit/controls/CommitTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TestULXDInspector : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;

    static inline const QString kSim = ULXDTestKit::kSim1;
    static inline const QString kFake = QStringLiteral("127.0.0.1");

    [[nodiscard]] static QString ch(int n) { return kSim + u'/' + QString::number(n); }

    /// The simulator connected, its refusals of unknown keys toasted and gone.
    ULXDManager& connect(SystemAccess access = SystemAccess::online)
    {
        ULXDManager& m = m_kit->connect({kSim}, access);
        m_kit->clock().advance(ToastCenter::kVisibleMs);
        return m;
    }

    [[nodiscard]] static QStringList sent(const ULXDManager& m) { return ULXDTestKit::sentSets(m, kSim); }

    /// Waits for the receiver's report and its publication.
    void settle(const std::function<bool()>& done)
    {
        QTRY_VERIFY(done());
        m_kit->clock().advance(ULXDManager::kFlushMs);
    }

    static void commit(CommitTextField* field, const QString& text)
    {
        field->setText(text);
        Q_EMIT field->returnPressed();
    }

    static void choose(QComboBox* picker, const QString& value)
    {
        const int index = picker->findData(value);
        QVERIFY2(index >= 0, qPrintable(value));
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
    }

    [[nodiscard]] static QStringList entries(const QComboBox* picker)
    {
        QStringList out;
        for (int i = 0; i < picker->count(); ++i)
            out.append(picker->itemText(i));
        return out;
    }

    /// A scripted receiver of the model on loopback, and the manager over it.
    struct ULXScripted
    {
        explicit ULXScripted(const QString& model, QList<int> channels)
            : count(channels.size())
            , fake([&] {
                FakeShureDevice::Table table;
                table.channels = std::move(channels);
                table.values.insert({FakeShureDevice::kDevice, QStringLiteral("MODEL")}, model);
                return table;
            }())
        {
        }
        qsizetype count;
        FakeShureDevice fake;
        ULXDManager* m = nullptr;
    };
    void start(ULXScripted& s)
    {
        s.m = &ULXDTestKit::start({kFake});
        s.m->engine().setPort(s.fake.port());
        s.m->reloadFromDefaults();
        QTRY_VERIFY(s.m->state(kFake) && s.m->state(kFake)->connected);
        QTRY_VERIFY(s.m->state(kFake)->model.startsWith(QLatin1String("ULXD")));
        QTRY_COMPARE(s.m->state(kFake)->channels.size(), s.count);
        m_kit->clock().advance(ULXDManager::kFlushMs);
        m_kit->clock().advance(ToastCenter::kVisibleMs);
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<ULXDTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void headersFollowTheListedChannels()
    {
        ULXDManager& m = connect();
        ULXDInspector inspector(m);
        QCOMPARE(inspector.frame()->title(), QStringLiteral("Inspector"));
        QVERIFY(inspector.frame()->isEmpty());
        QCOMPARE(inspector.frame()->emptyText(), QStringLiteral("Select a channel to see its settings"));
        inspector.setChannelIds({QStringLiteral("gone/1"), QStringLiteral("gone/2")});
        QVERIFY(inspector.frame()->isEmpty());

        inspector.setChannelIds({ch(3), ch(1)});
        QCOMPARE(inspector.frame()->title(), QStringLiteral("Common properties · 2 channels"));
        QCOMPARE(inspector.frame()->names(), QStringLiteral("ULX1-1, ULX1-3"));
        QVERIFY(!inspector.nameField()->isVisibleTo(&inspector));
        QVERIFY(!inspector.frequencyField()->isVisibleTo(&inspector));
        QVERIFY(!inspector.setGroupButton()->isVisibleTo(&inspector));
        QVERIFY(!inspector.transmitterSection()->isVisibleTo(&inspector));
        QVERIFY(!inspector.receiverSection()->isVisibleTo(&inspector));
        QVERIFY(inspector.commonRows()->identify()->isVisibleTo(&inspector));

        setTestLanguage("et");
        inspector.refresh();
        QCOMPARE(inspector.frame()->title(), QStringLiteral("Ühised seaded · 2 kanalit"));
    }

    void oneChannelShowsItsSections()
    {
        ULXDManager& m = connect();
        ULXDInspector inspector(m);
        inspector.setChannelIds({ch(1)});
        QCOMPARE(inspector.frame()->title(), QStringLiteral("ULX1-1"));
        QCOMPARE(inspector.frame()->lockText(), QString());
        QCOMPARE(inspector.nameField()->text(), QStringLiteral("ULX1-1"));
        QCOMPARE(inspector.frequencyField()->text(),
                 QString::asprintf("%.3f", *m.channel(ch(1))->frequencyKHz / 1000.0));
        QVERIFY(inspector.transmitterSection()->isVisibleTo(&inspector));
        const QStringList tx = inspector.transmitterSection()->infoTexts();
        QVERIFY2(tx.contains(QStringLiteral("Model: ULXD2")), qPrintable(tx.join(u'|')));
        QVERIFY(tx.contains(QStringLiteral("Name: Vox")));
        QVERIFY(!inspector.noTransmitterLabel()->isVisibleTo(&inspector));
        const QStringList rx = inspector.receiverSection()->infoTexts();
        QVERIFY2(rx.contains(QStringLiteral("Address: simulator")), qPrintable(rx.join(u'|')));
        QVERIFY(rx.contains(QStringLiteral("Model: ULXD4Q")));
        QVERIFY(rx.contains(QStringLiteral("Firmware: 2.7.6.0")));
        QCOMPARE(inspector.receiverNameField()->text(), QStringLiteral("ULX 1"));

        // No transmitter on channel 4: the text alone.
        inspector.setChannelIds({ch(4)});
        QVERIFY(inspector.noTransmitterLabel()->isVisibleTo(&inspector));
        QCOMPARE(inspector.noTransmitterLabel()->text(), QStringLiteral("No transmitter received"));
        QCOMPARE(inspector.transmitterSection()->infoTexts(), QStringList());
    }

    void channelEntries()
    {
        ULXDManager& m = connect();
        ULXDInspector inspector(m);
        inspector.setChannelIds({ch(1)});

        commit(inspector.nameField(), QStringLiteral("Lead Vocal"));
        QCOMPARE(sent(m), QStringList{"SET 1 CHAN_NAME {Lead Voc}"});
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("ULX-D name: up to 8 allowed characters"));
        m_kit->clock().advance(ToastCenter::kVisibleMs);

        for (const char* entry : {"50", "3000", "45", "abc"})
            commit(inspector.frequencyField(), QString::fromLatin1(entry));
        QCOMPARE(sent(m).size(), 1);
        QCOMPARE(SessionTestKit::toast(), QString());
        commit(inspector.frequencyField(), QStringLiteral("472,5"));
        QCOMPARE(sent(m).last(), QStringLiteral("SET 1 FREQUENCY 472500"));

        inspector.groupField()->setText(QStringLiteral("1"));
        inspector.chanField()->setText(QStringLiteral("100"));
        QVERIFY(inspector.setGroupButton()->isEnabled());
        inspector.setGroupButton()->click();
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Group and channel must be 1…99"));
        QCOMPARE(sent(m).size(), 2);
        inspector.chanField()->setText(QStringLiteral("+5"));
        inspector.setGroupButton()->click();
        QCOMPARE(sent(m).last(), QStringLiteral("SET 1 GROUP_CHAN 01,05"));
        inspector.groupField()->setText(QStringLiteral("a"));
        QVERIFY(!inspector.setGroupButton()->isEnabled());
        // The typed texts stay while the receiver's values stream in.
        m_kit->clock().advance(ULXDManager::kFlushMs);
        QCOMPARE(inspector.chanField()->text(), QStringLiteral("+5"));
    }

    void gainAndMuteActOnEverySelectedChannel()
    {
        ULXDManager& m = connect();
        m.setGain(*m.channel(ch(1)), 10);
        settle([&] { return m.state(kSim)->channel(1)->gainDb == 10; });
        ULXDInspector inspector(m);
        inspector.setChannelIds({ch(2), ch(1)});
        QCOMPARE(inspector.commonRows()->gain()->labelText(), QStringLiteral("mixed"));
        const qsizetype before = sent(m).size();
        inspector.commonRows()->gain()->upButton()->click();
        QCOMPARE(sent(m).mid(before), (QStringList{"SET 1 AUDIO_GAIN 019", "SET 2 AUDIO_GAIN 019"}));
        inspector.commonRows()->mute()->click();
        QCOMPARE(sent(m).mid(before + 2), (QStringList{"SET 1 AUDIO_MUTE ON", "SET 2 AUDIO_MUTE ON"}));
    }

    void viewOnlyShowsTheLockAndStillIdentifies()
    {
        ULXDManager& m = connect(SystemAccess::viewOnly);
        ULXDInspector inspector(m);
        inspector.setChannelIds({ch(1)});
        QCOMPARE(inspector.frame()->lockText(),
                 QStringLiteral("View only – switch to Online to make changes"));
        QVERIFY(!inspector.commonRows()->gain()->upButton()->isEnabled());
        QVERIFY(!inspector.commonRows()->mute()->isEnabled());
        inspector.groupField()->setText(QStringLiteral("1"));
        inspector.chanField()->setText(QStringLiteral("2"));
        QVERIFY(!inspector.setGroupButton()->isEnabled());
        QVERIFY(!inspector.highDensityToggle()->isEnabled());
        QVERIFY(inspector.bandPicker()->isEnabled());
        inspector.commonRows()->identify()->click();
        QCOMPARE(sent(m), QStringList{"SET 1 FLASH ON"});
        inspector.identifyReceiverButton()->click();
        QCOMPARE(sent(m).last(), QStringLiteral("SET FLASH ON"));
        // A committed name is refused with the reason.
        commit(inspector.nameField(), QStringLiteral("Bass"));
        QCOMPARE(sent(m).size(), 2);
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("View only – switch to Online to make changes"));

        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ulxd);
        QCOMPARE(inspector.frame()->lockText(), QString());
        QVERIFY(inspector.setGroupButton()->isEnabled());
    }

    void receiverLines_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("irSync");
        QTest::newRow("name") << "name"
                              << "SET DEVICE_ID {Stage Le}" << false;
        QTest::newRow("High Density") << "highDensity"
                                      << "SET HIGH_DENSITY ON" << true;
        QTest::newRow("encryption") << "encryption"
                                    << "SET ENCRYPTION MANUAL" << true;
        QTest::newRow("diversity") << "diversity"
                                   << "SET FREQUENCY_DIVERSITY_MODE 1+2/3+4" << false;
        QTest::newRow("summing") << "summing"
                                 << "SET AUDIO_SUMMING_MODE 1+2+3+4" << false;
        QTest::newRow("scan lock") << "scan"
                                   << "SET SCAN_LOCK ON" << false;
        QTest::newRow("IR sync lock") << "sync"
                                      << "SET SYNC_LOCK ON" << false;
        QTest::newRow("identify") << "identify"
                                  << "SET FLASH ON" << false;
    }
    void receiverLines()
    {
        QFETCH(QString, control);
        QFETCH(QString, line);
        QFETCH(bool, irSync);
        ULXDManager& m = connect();
        ULXDInspector inspector(m);
        inspector.setChannelIds({ch(2)});
        if (control == QLatin1String("name"))
            commit(inspector.receiverNameField(), QStringLiteral("Stage Left 2"));
        else if (control == QLatin1String("highDensity"))
            inspector.highDensityToggle()->click();
        else if (control == QLatin1String("encryption"))
            choose(inspector.encryptionPicker(), QStringLiteral("MANUAL"));
        else if (control == QLatin1String("diversity"))
            choose(inspector.diversityPicker(), QStringLiteral("1+2/3+4"));
        else if (control == QLatin1String("summing"))
            choose(inspector.summingPicker(), QStringLiteral("1+2+3+4"));
        else if (control == QLatin1String("scan"))
            inspector.scanLockToggle()->click();
        else if (control == QLatin1String("sync"))
            inspector.syncLockToggle()->click();
        else
            inspector.identifyReceiverButton()->click();
        QCOMPARE(sent(m), QStringList{line});
        QCOMPARE(SessionTestKit::toast(),
                 irSync ? QStringLiteral("IR sync the transmitters so the change reaches them") : QString());
        // A toggle shows the receiver's state, not the click, until the report arrives.
        if (control == QLatin1String("highDensity")) {
            QVERIFY(!inspector.highDensityToggle()->isChecked());
            settle([&] { return m.state(kSim)->highDensity == true; });
            QVERIFY(inspector.highDensityToggle()->isChecked());
        }
    }

    void bandIsStoredAndNeverSent()
    {
        ULXDManager& m = connect();
        ULXDInspector inspector(m);
        inspector.setChannelIds({ch(1)});
        QComboBox* band = inspector.bandPicker();
        QCOMPARE(band->currentText(), QStringLiteral("(choose)"));
        QCOMPARE(band->itemText(1), QStringLiteral("G50 · 470.000–534.000 MHz"));
        QCOMPARE(band->toolTip(),
                 QStringLiteral("The receiver band (on the device label); only in the app – for "
                                "frequency checks and coordination"));
        choose(band, QStringLiteral("G50"));
        QCOMPARE(m.manualBands().value(kSim), QStringLiteral("G50"));
        QCOMPARE(UserDefaults::standard().textMap(ULXDManager::kBandsKey).value(kSim), QStringLiteral("G50"));
        QCOMPARE(band->currentText(), QStringLiteral("G50 · 470.000–534.000 MHz"));
        choose(band, QString());
        QVERIFY(!m.manualBands().contains(kSim));
        QVERIFY(!UserDefaults::standard().textMap(ULXDManager::kBandsKey).contains(kSim));
        QCOMPARE(sent(m), QStringList());
    }

    void newKeyWhileNoRenewalRuns()
    {
        ULXDManager& m = connect();
        ULXDInspector inspector(m);
        inspector.setChannelIds({ch(1)});
        // AUTO: no button.
        QCOMPARE(inspector.encryptionPicker()->currentText(), QStringLiteral("AUTO"));
        QVERIFY(!inspector.newKeyButton()->isVisibleTo(&inspector));
        choose(inspector.encryptionPicker(), QStringLiteral("MANUAL"));
        settle([&] { return m.state(kSim)->encryption == QLatin1String("MANUAL"); });
        QVERIFY(inspector.newKeyButton()->isVisibleTo(&inspector));
        QVERIFY(inspector.newKeyButton()->isEnabled());
        m_kit->clock().advance(ToastCenter::kVisibleMs);

        inspector.newKeyButton()->click();
        QCOMPARE(sent(m).last(), QStringLiteral("SET ENCRYPTION_REGENERATE_KEY REQUESTED"));
        settle([&] { return m.state(kSim)->regenerate == QLatin1String("REQUESTED"); });
        QVERIFY(!inspector.newKeyButton()->isEnabled());
        m_kit->clock().advance(ULXSimulator::kKeyCompletedMs);
        settle([&] { return m.state(kSim)->regenerate == QLatin1String("COMPLETED"); });
        QVERIFY(!inspector.newKeyButton()->isEnabled());
        m_kit->clock().advance(ULXSimulator::kKeyInactiveMs - ULXSimulator::kKeyCompletedMs);
        settle([&] { return m.state(kSim)->regenerate == QLatin1String("INACTIVE"); });
        QVERIFY(inspector.newKeyButton()->isEnabled());
    }

    void modePickersByChannelCount_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<QStringList>("diversity");
        QTest::addColumn<QStringList>("summing");
        QTest::newRow("ULXD4") << "ULXD4" << QList<int>{1} << QStringList() << QStringList();
        QTest::newRow("ULXD4D") << "ULXD4D" << QList<int>{1, 2} << QStringList{"OFF", "1+2", "–"}
                                << QStringList{"OFF", "1+2", "–"};
        QTest::newRow("ULXD4Q") << "ULXD4Q" << QList<int>{1, 2, 3, 4}
                                << QStringList{"OFF", "1+2", "3+4", "1+2/3+4", "–"}
                                << QStringList{"OFF", "1+2", "3+4", "1+2/3+4", "1+2+3+4", "–"};
    }
    void modePickersByChannelCount()
    {
        QFETCH(QString, model);
        QFETCH(QList<int>, channels);
        QFETCH(QStringList, diversity);
        QFETCH(QStringList, summing);
        ULXScripted s(model, channels);
        start(s);
        QCOMPARE(s.m->device(kFake)->channels.size(), channels.size());
        ULXDInspector inspector(*s.m);
        inspector.setChannelIds({kFake + QStringLiteral("/1")});
        QVERIFY(inspector.receiverSection()->isVisibleTo(&inspector));
        QCOMPARE(inspector.diversityPicker()->isVisibleTo(&inspector), !diversity.isEmpty());
        QCOMPARE(inspector.summingPicker()->isVisibleTo(&inspector), !summing.isEmpty());
        if (diversity.isEmpty())
            return;
        QCOMPARE(entries(inspector.diversityPicker()), diversity);
        QCOMPARE(entries(inspector.summingPicker()), summing);
        // Not reported yet: "–" is shown, and choosing it sends nothing.
        QCOMPARE(inspector.summingPicker()->currentText(), QStringLiteral("–"));
        const qsizetype before = s.fake.commands().size();
        choose(inspector.summingPicker(), QString());
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(s.fake.commands().size(), before);
    }

    void plainDeviceTexts()
    {
        ULXDManager& m = connect();
        // An entity shows as typed, never as the character it names.
        (void)m.engine().send(ULXDManager::Kind::write, kSim, QStringLiteral("SET 1 CHAN_NAME {a&lt;b}"));
        (void)m.engine().send(ULXDManager::Kind::write, kSim, QStringLiteral("SET DEVICE_ID {r&amp;s}"));
        settle([&] { return m.state(kSim)->channel(1)->name == QLatin1String("a&lt;b"); });
        settle([&] { return m.state(kSim)->deviceName == QLatin1String("r&amp;s"); });
        ULXDInspector inspector(m);
        inspector.setChannelIds({ch(1)});
        QCOMPARE(inspector.frame()->title(), QStringLiteral("a&lt;b"));
        int seen = 0;
        for (const QLabel* label : inspector.findChildren<QLabel*>()) {
            if (label->text().contains(QLatin1String("&lt;")) ||
                label->text().contains(QLatin1String("&amp;"))) {
                ++seen;
                QCOMPARE(label->textFormat(), Qt::PlainText);
            }
        }
        QVERIFY(seen > 0);
    }
};

QTEST_MAIN(TestULXDInspector)
#include "tst_ulxdinspector.moc"
