#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "support/SennheiserTestKit.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/sennheiser/SennheiserMixedInspector.h"
#include "ui/kit/controls/CommitTextField.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

/// What a stand-in family was asked to write.
struct MixedWrites
{
    // Names in the order setName received them, so any trimming was done by the inspector before
    // the call.
    QStringList names;
    // Whole kilohertz: a field reading 556.125 is 556125 here.
    QList<qint64> kHz;
};

/// One channel "fake/1" of a stand-in family in place of EW-DX.
FamilyStripViews mixedFake(MixedWrites& writes)
{
    // The setters below hold a reference to the caller's lists, so the MixedWrites must outlive
    // the returned views and anything that still calls them.
    FamilyStripViews views;
    views.channelIds = [] { return QStringList{QStringLiteral("fake/1")}; };
    views.channel = [](const QString& id) -> std::optional<FamilyStripChannel> {
        // Any other id is unknown to this family and yields no channel.
        if (id != u"fake/1")
            return std::nullopt;
        FamilyStripChannel channel;
        channel.id = id;
        channel.deviceId = QStringLiteral("fake");
        channel.badge = QStringLiteral("EW-DX");
        channel.title = QStringLiteral("Fake · CH 1");
        channel.name = QStringLiteral("Vox");
        channel.kHz = 556125;
        return channel;
    };
    views.deviceIds = [] { return QStringList{QStringLiteral("fake")}; };
    views.identify = [](const QString&) {};
    views.setMute = [](const QString&, bool) {};
    views.setName = [&writes](const QString&, const QString& name) { writes.names.append(name); };
    views.setKHz = [&writes](const QString&, qint64 kHz) { writes.kHz.append(kHz); };
    views.watch = [](QObject*, std::function<void()>) {};
    views.start = [] {};
    views.stop = [] {};
    views.strip = [](const QString&, StripSize, QWidget*) -> ChannelStripFrame* { return nullptr; };
    views.updateStrips = [](const QHash<QString, ChannelStripFrame*>&) {};
    views.inspector = [](const QSet<QString>&, QWidget*) -> QWidget* { return nullptr; };
    return views;
}

} // namespace

/// The inspector of a selection of both Digital 6000 and EW-DX channels:
/// the header and rows, the plain-text titles, name and frequency commits,
/// the blocked note and Mute/Unmute for all.
class TestSennheiserMixedInspector : public QObject
{
    Q_OBJECT
    std::optional<SennheiserTestKit> m_kit;

private Q_SLOTS:
    // Gives each test two Digital 6000 receivers, A and B, with channels rx1 and rx2 each; the ids
    // in the tests, such as "A/rx1", rely on them.
    void init()
    {
        m_kit.emplace();
        m_kit->stageAndSide();
    }
    void cleanup()
    {
        // Turns the event loop before the kit goes, so that calls already queued run while the kit
        // still exists.
        QTest::qWait(1);
        m_kit.reset();
    }

    void headerRowsAndTitles()
    {
        SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.2"), 2);
        SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.3"), 1, QStringLiteral("<b>Rack</b>"));
        // Channels count from zero in ids and in this call but from one in titles, so channel 0 is
        // the row titled "CH 1".
        SennheiserTestKit::ew().chan(QStringLiteral("127.0.0.3"), 0, [](EWDXChannel& c) {
            c.mute = true;
            c.frequencyKHz = 556125;
        });
        SennheiserMixedInspector inspector({QStringLiteral("A/rx2"), QStringLiteral("127.0.0.9/1"),
                                            QStringLiteral("127.0.0.2/0"), QStringLiteral("127.0.0.3/0")});
        // The unknown id counts in the header but has no row.
        QCOMPARE(inspector.countLabel()->text(), QStringLiteral("4 channels (mixed types)"));
        QCOMPARE(inspector.rowIds(), (QStringList{"A/rx2", "127.0.0.2/0", "127.0.0.3/0"}));
        QCOMPARE(inspector.titleLabel(QStringLiteral("A/rx2"))->text(), QStringLiteral("Stage · RX 2"));
        // No receiver name: the host; a name from the device stays plain text.
        QCOMPARE(inspector.titleLabel(QStringLiteral("127.0.0.2/0"))->text(),
                 QStringLiteral("127.0.0.2 · CH 1"));
        QCOMPARE(inspector.titleLabel(QStringLiteral("127.0.0.3/0"))->text(),
                 QStringLiteral("<b>Rack</b> · CH 1"));
        QCOMPARE(inspector.titleLabel(QStringLiteral("127.0.0.3/0"))->textFormat(), Qt::PlainText);
        // No mute reported on the Digital 6000 channel: no mark.
        QVERIFY(inspector.muteMark(QStringLiteral("A/rx2"))->isHidden());
        // The inspector is not shown in this test, so isVisible() would be false for marks of
        // either state; isHidden() tells whether the mark itself was hidden.
        QVERIFY(!inspector.muteMark(QStringLiteral("127.0.0.3/0"))->isHidden());
        QCOMPARE(inspector.frequencyField(QStringLiteral("127.0.0.3/0"))->text(), QStringLiteral("556.125"));
        // This test set no frequency for the channel, and the field stays empty instead of showing
        // a zero.
        QCOMPARE(inspector.frequencyField(QStringLiteral("127.0.0.2/0"))->text(), QString());

        // A new value follows in place.
        m_kit->d6k().manager().handle(*JSONValue::parse(QStringLiteral(R"({"rx2":{"name":"Keys"}})")),
                                      QStringLiteral("A"));
        // Publishing comes after handle(), which took in the new name. The row may follow on a
        // later turn of the event loop, hence the waiting compare.
        m_kit->d6k().manager().publishReceivers();
        QTRY_COMPARE(inspector.nameField(QStringLiteral("A/rx2"))->text(), QStringLiteral("Keys"));
        // A channel that appears gets its row, one that goes loses it.
        SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.9"), 2);
        QTRY_COMPARE(inspector.rowIds(), (QStringList{"A/rx2", "127.0.0.9/1", "127.0.0.2/0", "127.0.0.3/0"}));
        SennheiserTestKit::ew().removeDevice(QStringLiteral("127.0.0.2"));
        QTRY_COMPARE(inspector.rowIds(), (QStringList{"A/rx2", "127.0.0.9/1", "127.0.0.3/0"}));
    }

    void blockedNotes()
    {
        SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.2"), 1);
        SennheiserTestKit::ewdxReceiver(QStringLiteral("offline-ab"), 1);
        // The access is kept per family: the limit set for EW-DX leaves the Digital 6000 row A/rx1
        // without a note.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ewdx);
        SennheiserMixedInspector inspector(
            {QStringLiteral("A/rx1"), QStringLiteral("127.0.0.2/0"), QStringLiteral("offline-ab/0")});
        QVERIFY(inspector.blockedLabel(QStringLiteral("A/rx1"))->isHidden());
        QCOMPARE(inspector.blockedLabel(QStringLiteral("127.0.0.2/0"))->text(),
                 QStringLiteral("View only – switch to Online to make changes"));
        // A planned receiver takes its plan whatever the access.
        QVERIFY(inspector.blockedLabel(QStringLiteral("offline-ab/0"))->isHidden());
    }

    void frequencyCommits_data()
    {
        // The columns are the text typed, the kilohertz values that must reach the family, and the
        // toast. An empty list with a toast is a refusal; an empty list without one is input
        // passed over in silence.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("sent");
        QTest::addColumn<QString>("toast");
        const QString format = QStringLiteral("Frequency in megahertz, e.g. 556.125");
        QTest::newRow("decimal comma") << "556,125" << QList<qint64>{556125} << "";
        // 556.1255 MHz is 556125.5 kHz, which becomes 556126. The spaces around the number do no
        // harm.
        QTest::newRow("half a kHz rounds away from zero") << " 556.1255 " << QList<qint64>{556126} << "";
        // The lower limit is exclusive: 50.001 goes out as 50001, while the next row has 50 itself
        // refused.
        QTest::newRow("just above 50") << "50.001" << QList<qint64>{50001} << "";
        QTest::newRow("50 is too low") << "50" << QList<qint64>{} << format;
        QTest::newRow("3000 is too high") << "3000" << QList<qint64>{} << format;
        QTest::newRow("no number") << "556 MHz" << QList<qint64>{} << format;
        // Text of blanks alone counts as no input, unlike "556 MHz", which brings the format
        // toast.
        QTest::newRow("empty does nothing") << "  " << QList<qint64>{} << "";
    }
    void frequencyCommits()
    {
        QFETCH(QString, text);
        QFETCH(QList<qint64>, sent);
        QFETCH(QString, toast);
        MixedWrites writes;
        ScopedFamilyViews fake(OtherSystemKind::ewdx, FamilyViews{{}, {}, {}, {}, mixedFake(writes)});
        SennheiserMixedInspector inspector({QStringLiteral("A/rx1"), QStringLiteral("fake/1")});
        // Calls the commit directly, with no focus or key events; the next test takes the way
        // through the fields.
        inspector.commitFrequency(QStringLiteral("fake/1"), text);
        QCOMPARE(writes.kHz, sent);
        QCOMPARE(D6000TestKit::toast(), toast);
    }

    void fieldsCommitThroughTheirFamily()
    {
        MixedWrites writes;
        ScopedFamilyViews fake(OtherSystemKind::ewdx, FamilyViews{{}, {}, {}, {}, mixedFake(writes)});
        SennheiserMixedInspector inspector({QStringLiteral("A/rx1"), QStringLiteral("fake/1")});
        // The fields get focus and key presses below, so the inspector is shown first.
        inspector.show();
        CommitTextField* name = inspector.nameField(QStringLiteral("fake/1"));
        name->setFocus();
        name->setText(QStringLiteral("Vox")); // the shown text again: nothing
        QTest::keyClick(name, Qt::Key_Return);
        name->setText(QStringLiteral("   "));
        QTest::keyClick(name, Qt::Key_Return);
        name->setText(QStringLiteral("  Lead "));
        QTest::keyClick(name, Qt::Key_Return);
        // Return was pressed three times and one write arrived: the unchanged name and the blank
        // one were held back, and "  Lead " lost its outer spaces.
        QCOMPARE(writes.names, QStringList{"Lead"});
        CommitTextField* frequency = inspector.frequencyField(QStringLiteral("fake/1"));
        frequency->setFocus();
        QTest::keyClick(frequency, Qt::Key_Return); // "556.125" as shown: no commit
        QVERIFY(writes.kHz.isEmpty());

        // The Digital 6000 row writes to its receiver.
        CommitTextField* carrier = inspector.frequencyField(QStringLiteral("A/rx1"));
        carrier->setFocus();
        carrier->setText(QStringLiteral("556,125"));
        QTest::keyClick(carrier, Qt::Key_Return);
        // The comma is read as a decimal point, so the carrier goes out as the whole number
        // 556125. Comparing the complete list also proves that nothing else was sent to A.
        QCOMPARE(m_kit->d6k().sentTexts(QStringLiteral("A")), QStringList{R"({"rx1":{"carrier":556125}})"});
    }

    void muteAndUnmuteForAll()
    {
        SennheiserTestKit::ewdxReceiver(QStringLiteral("offline-ab"), 1);
        SennheiserMixedInspector inspector(
            {QStringLiteral("A/rx1"), QStringLiteral("B/rx2"), QStringLiteral("offline-ab/0")});
        QCOMPARE(inspector.muteButton()->text(), QStringLiteral("Mute"));
        inspector.muteButton()->click();
        // One click yields a separate text for each receiver, naming the channel inside it: rx1
        // for A, rx2 for B.
        QCOMPARE(m_kit->d6k().sentTexts(QStringLiteral("A")), QStringList{R"({"rx1":{"audio_mute":true}})"});
        QCOMPARE(m_kit->d6k().sentTexts(QStringLiteral("B")), QStringList{R"({"rx2":{"audio_mute":true}})"});
        // The planned receiver refuses mute with its own toast.
        QCOMPARE(D6000TestKit::toast(),
                 QStringLiteral("The receiver is not on the network – you can plan its name and frequency"));
        inspector.unmuteButton()->click();
        // A's list still holds the mute text from the first click, so the last entry is the one to
        // compare.
        QCOMPARE(m_kit->d6k().sentTexts(QStringLiteral("A")).last(),
                 QStringLiteral(R"({"rx1":{"audio_mute":false}})"));
    }
};

QTEST_MAIN(TestSennheiserMixedInspector)
#include "tst_sennheisermixedinspector.moc"
