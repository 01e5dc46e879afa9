// The planned channel inspector's core: the rows a selection gives (a
// channel the session lacks made up from its id), the offline devices
// among them with the button titles, and the name and frequency commits
// shared with the planned devices sheet, which never bring a removed
// device back.

#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "session/planning/PlannedChannelEdits.h"
#include "session/planning/PlannedChannelSelection.h"
#include "support/SessionTestKit.h"

#include <QTest>

namespace {

// The selection makes the titles and the row order is kept, so comparing this one list checks
// order and text together.
QStringList selectionTitles(const QList<PlannedChannelRow>& rows, const PlannedChannelSelection& selection)
{
    QStringList out;
    for (const PlannedChannelRow& row : rows)
        out.append(selection.rowTitle(row));
    return out;
}

} // namespace

// The tests share one SessionManager, so a kit is built before each test run, which for a
// data-driven test means each data row, and dropped afterwards. A plan made in one row is not
// meant to be seen by the next.
class TestPlannedChannelSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

    SessionManager& sessions() { return SessionManager::shared(); }
    /// A planned device with the given channels, named "<index>" and tuned to 600 MHz + index.
    QString plan(OtherSystemKind kind, const QString& name, QList<qint64> indexes, bool offline = true)
    {
        const QString id = offline ? sessions().addOfflineDevice(kind, name, QStringLiteral("P10T"), 0)
                                   : QStringLiteral("10.0.0.") + QString::number(indexes.size());
        for (const qint64 index : indexes) {
            // For a real device the first pass creates the plan, with the id doubling as host, so
            // an empty index list would plan nothing. Index 2 gives the name "2" and 600002 kHz,
            // which the tests below rely on when they compare values.
            sessions().setPlanned(kind, id, id, QStringLiteral("P10T"),
                                  SessionSync::channelKey(kind, id, index), index, QString::number(index),
                                  600'000 + index, name);
        }
        return id;
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    // The number comes from the last piece between slashes that isn't empty, after "rx" is taken
    // out. Whatever can't be read as a number gives 0, and 0 is also a true index for EW-DX, so
    // the result alone doesn't tell the two apart.
    void indexOfId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("index");
        QTest::newRow("receiver") << "offline-1/rx3" << qint64(3);
        QTest::newRow("plain") << "10.0.0.1/2" << qint64(2);
        QTest::newRow("plus") << "d/+4" << qint64(4);
        QTest::newRow("minus") << "d/-2" << qint64(-2);
        QTest::newRow("every rx dropped") << "d/rxrx5" << qint64(5);
        QTest::newRow("empty last piece") << "d/7/" << qint64(7);
        QTest::newRow("no slash") << "12" << qint64(12);
        QTest::newRow("letters") << "d/x1" << qint64(0);
        // A leading sign is accepted but a blank is not trimmed, so this gives 0 and not 3.
        QTest::newRow("blank") << "d/ 3" << qint64(0);
        QTest::newRow("sign only") << "d/-" << qint64(0);
        QTest::newRow("only rx") << "d/rx" << qint64(0);
        // Twenty nines don't fit into a qint64, whose largest value has 19 digits, and the result
        // is 0 instead of a wrapped or clipped number.
        QTest::newRow("too large") << "d/99999999999999999999" << qint64(0);
    }
    void indexOfId()
    {
        QFETCH(QString, id);
        QFETCH(qint64, index);
        QCOMPARE(PlannedChannelSelection::indexOfId(id), index);
    }

    /// Rows in name and index order whatever the selection; an id of a
    /// device not planned gives none; a channel the session lacks is made up.
    void rowsOfASelection()
    {
        const OtherSystemKind kind = OtherSystemKind::d6000;
        const QString vox = plan(kind, QStringLiteral("Vox"), {1, 2});
        // Bass is planned after Vox but has to come first in the rows, which shows that the name
        // decides and not the order of planning.
        const QString bass = plan(kind, QStringLiteral("Bass"), {1});
        // Five ids go in and four rows come out: rx3 is not in Vox's plan but its device is, so it
        // gets a row, while the id with an unplanned device is dropped.
        const PlannedChannelSelection selection(kind, {vox + "/rx2", bass + "/rx1", vox + "/rx1",
                                                       vox + "/rx3", QStringLiteral("offline-none/rx1")});

        const QList<PlannedChannelRow> rows = selection.rows();
        QCOMPARE(selectionTitles(rows, selection),
                 (QStringList{"Bass · RX 1", "Vox · RX 1", "Vox · RX 2", "Vox · RX 3"}));
        // Row 2 is Vox RX 2, so its frequency is 600000 + 2, read from the plan.
        QCOMPARE(rows.at(2).channel.frequencyKHz, 600'002);
        // The made-up channel keeps the selected id as its key and takes the index 3 out of it.
        // Name and frequency stay unset, so it can't be mistaken for planned values.
        const SessionChannel made = rows.at(3).channel;
        QCOMPARE(made.key, vox + "/rx3");
        QCOMPARE(made.index, 3);
        QVERIFY(made.name.isEmpty());
        QVERIFY(!made.frequencyKHz);
        // Vox has three rows but is listed once, and the devices follow the order of the rows.
        QCOMPARE(selection.offlineDeviceIds(), (QStringList{bass, vox}));
    }

    void channelLabels_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("d6000") << int(OtherSystemKind::d6000) << qint64(2) << "RX 2";
        // EW-DX counts its channels from 0 and shows them from 1, so index 0 reads "CH 1". PSM
        // 1000 already counts from 1, and its index 1 gives the same label without a shift.
        QTest::newRow("ewdx from 0") << int(OtherSystemKind::ewdx) << qint64(0) << "CH 1";
        QTest::newRow("psm1000") << int(OtherSystemKind::psm1000) << qint64(1) << "CH 1";
    }
    void channelLabels()
    {
        QFETCH(int, family);
        QFETCH(qint64, index);
        QFETCH(QString, label);
        QCOMPARE(PlannedChannelEdits::channelLabel(OtherSystemKind::Value(family), index), label);
    }

    // A number appears in the titles from two offline devices on. With none, the bind title falls
    // back to the single form and the delete title is empty.
    void buttonTitles_data()
    {
        QTest::addColumn<int>("offline");
        QTest::addColumn<bool>("withReal");
        QTest::addColumn<QString>("bind");
        QTest::addColumn<QString>("remove");
        QTest::newRow("one offline device") << 1 << false << "Bind to real device…"
                                            << "Delete offline device…";
        QTest::newRow("three offline devices") << 3 << false << "Bind selected devices (3)…"
                                               << "Delete offline devices (3)…";
        QTest::newRow("a real device only") << 0 << true << "Bind to real device…"
                                            << "";
        // The real device adds nothing to the number: three devices are selected, and both titles
        // say 2.
        QTest::newRow("two offline and a real one") << 2 << true << "Bind selected devices (2)…"
                                                    << "Delete offline devices (2)…";
    }
    void buttonTitles()
    {
        QFETCH(int, offline);
        QFETCH(bool, withReal);
        QFETCH(QString, bind);
        QFETCH(QString, remove);
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        QSet<QString> ids;
        QStringList offlineIds;
        for (int n = 0; n < offline; ++n) {
            // Two channels each: a device counts once.
            const QString id = plan(kind, QStringLiteral("IEM %1").arg(n), {1, 2});
            // The ids have a random part, so the expected order rests on the names: "IEM 0", "IEM
            // 1" and "IEM 2" sort just as they are created here.
            offlineIds.append(id);
            ids << id + "/1" << id + "/2";
        }
        if (withReal)
            ids << plan(kind, QStringLiteral("Real"), {1}, false) + "/1";
        const PlannedChannelSelection selection(kind, ids);

        QCOMPARE(selection.offlineDeviceIds(), offlineIds);
        QCOMPARE(selection.bindTitle(), bind);
        QCOMPARE(selection.deleteTitle(), remove);
        // A removal exists just when there is an offline device to delete, and it carries the
        // offline ids alone. A real device selected along with them is left out of it.
        const std::optional<OtherDeviceRemoval> removal = selection.removal();
        QCOMPARE(removal.has_value(), offline > 0);
        if (removal)
            QCOMPARE(removal->ids(), offlineIds);
    }

    // Rows that are refused or ignored expect 600001, the frequency plan() gives channel 1, which
    // means the stored value was left alone.
    void frequencyEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<qint64>("kHz");
        const int stored = int(PlannedChannelEdits::Outcome::stored);
        const int refused = int(PlannedChannelEdits::Outcome::refused);
        const int ignored = int(PlannedChannelEdits::Outcome::ignored);
        QTest::newRow("decimal comma") << "556,125" << stored << qint64(556125);
        QTest::newRow("below a half") << "556.1254" << stored << qint64(556125);
        // In kHz this is 556125.5, which rounds up to 556126, while the 556125.4 of the row above
        // rounds down.
        QTest::newRow("a half goes up") << "556.1255" << stored << qint64(556126);
        QTest::newRow("just above 50") << "50.001" << stored << qint64(50001);
        // The text is below 3000 and so passes the limit, then 2999999.9 kHz rounds to 3000000.
        // Rounding first would refuse it, as it does a typed 3000.
        QTest::newRow("bound tested before rounding") << "2999.9999" << stored << qint64(3000000);
        // Both limits are exclusive: 50 and 3000 are refused, while 50.001 is stored.
        QTest::newRow("50 refused") << "50" << refused << qint64(600001);
        QTest::newRow("3000 refused") << "3000" << refused << qint64(600001);
        QTest::newRow("letters refused") << "abc" << refused << qint64(600001);
        QTest::newRow("blank ignored") << "" << ignored << qint64(600001);
    }
    void frequencyEntries()
    {
        QFETCH(QString, text);
        QFETCH(int, outcome);
        QFETCH(qint64, kHz);
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        const QString id = plan(kind, QStringLiteral("IEM"), {1});
        const SessionDevice device = *sessions().plannedDevice(kind, id);

        QCOMPARE(int(PlannedChannelEdits::setFrequency(kind, device, device.channels.first(), text)),
                 outcome);
        // The channel is read again from the manager because `device` is a copy taken before the
        // commit and wouldn't show the change.
        const SessionChannel now = *sessions().plannedChannel(kind, id, id + "/1");
        QCOMPARE(now.frequencyKHz, kHz);
        QCOMPARE(now.name, "1");
        // The hint belongs to refused input. A blank field is ignored without a message, so
        // leaving it empty doesn't bother the user.
        QCOMPARE(SessionTestKit::toast(), outcome == int(PlannedChannelEdits::Outcome::refused)
                                              ? "Frequency in megahertz, e.g. 556.125"
                                              : "");
    }

    /// A name committed for a channel the device lacks creates it with the
    /// row's index; an existing channel keeps its frequency, an empty name
    /// is stored too.
    void nameCommits()
    {
        const OtherSystemKind kind = OtherSystemKind::d6000;
        const QString id = plan(kind, QStringLiteral("Vox"), {1});
        const PlannedChannelSelection selection(kind, {id + "/rx3", id + "/rx1"});
        // Rows are sorted by index, so row 0 is the planned rx1 and row 1 the made-up rx3,
        // although the ids were given the other way round.
        const QList<PlannedChannelRow> rows = selection.rows();

        QCOMPARE(PlannedChannelEdits::setName(kind, rows.at(1).device, rows.at(1).channel, "Lead"),
                 PlannedChannelEdits::Outcome::stored);
        // The new channel takes key and index from the row and gets no frequency, since none was
        // committed.
        QCOMPARE(*sessions().plannedChannel(kind, id, id + "/rx3"),
                 (SessionChannel{id + "/rx3", 3, "Lead", {}}));
        // The rows were read before the first commit and still work here. The empty name replaces
        // "1", while 600001 kHz stays.
        PlannedChannelEdits::setName(kind, rows.at(0).device, rows.at(0).channel, QString());
        QCOMPARE(*sessions().plannedChannel(kind, id, id + "/rx1"),
                 (SessionChannel{id + "/rx1", 1, "", 600'001}));
        QCOMPARE(sessions().plannedDevice(kind, id)->name, "Vox");
    }

    /// A commit from a view that still shows a device removed meanwhile
    /// must not plan it again.
    void commitsForARemovedDeviceAreDropped()
    {
        const OtherSystemKind kind = OtherSystemKind::ewdx;
        const QString id = plan(kind, QStringLiteral("Vox"), {0});
        // The row holds its own copies of device and channel, so it outlives the removal below
        // just like a view that hasn't been refreshed.
        const PlannedChannelRow row = PlannedChannelSelection(kind, {id + "/0"}).rows().first();
        sessions().removePlanned(kind, id);

        QCOMPARE(PlannedChannelEdits::setName(kind, row.device, row.channel, "Lead"),
                 PlannedChannelEdits::Outcome::ignored);
        // The text is a valid frequency, so the result comes from the missing device and not from
        // the input.
        QCOMPARE(PlannedChannelEdits::setFrequency(kind, row.device, row.channel, "556.125"),
                 PlannedChannelEdits::Outcome::ignored);
        QVERIFY(!sessions().plannedDevice(kind, id));
        // setPlanned creates a device it doesn't find, so a commit passed on to it would show up
        // here as a new entry in the family's list.
        QVERIFY(sessions().planned().value(kind.rawValue()).isEmpty());
    }
};

QTEST_MAIN(TestPlannedChannelSelection)
#include "tst_plannedchannelselection.moc"
