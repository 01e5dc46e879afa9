/*
 * Checks what the manager's writes() sends to a fake receiver and what it reports back to the
 * user. init() hands each test a receiver that is already connected and fully subscribed, so a
 * test can send events at once to set up the channel records. A write goes out as an HTTP PUT that
 * the fake keeps; the record itself changes only when the receiver reports the value in an event.
 * Refusals, whether by access mode or by the receiver, are read from the toast and from
 * lastMessage().
 */
#include "fakes/FakeEWDXReceiver.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "session/SessionManager.h"
#include "support/EWDXTestKit.h"

#include <QTest>

namespace {

// Gives the body of the latest PUT to the path, or nothing if none has arrived or its body is not
// JSON, so it can be polled.
std::optional<JSONValue> writesBody(const FakeEWDXReceiver& rx, const QString& path)
{
    const QList<FakeStation::Request> puts = rx.requests("PUT", path);
    return puts.isEmpty() ? std::nullopt : JSONValue::parse(puts.last().body);
}

} // namespace

// The slots share no state: the kit and the receiver are rebuilt for each test and each data row.
class TestEWDXWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_kit.emplace();
        EWDXTestKit::setAccess(SystemAccess::online);
        m_rx.emplace();
        QVERIFY(!m_rx->host().isEmpty());
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(m_rx->host(), QStringLiteral("pw-write"));
        // Both ends must agree: the manager sees the connection and the fake holds the open stream
        // that sendEvent() needs.
        QTRY_VERIFY(m.isConnected(m_rx->host()) && m_rx->openStreamCount() == 1);
        // 7 paths for the device plus 5 for each of its two channels.
        QTRY_COMPARE(m_rx->subscribedPaths().size(), 17);
    }
    void cleanup()
    {
        // The kit is dropped before the receiver, so its sessions do not outlive the fake they
        // talk to.
        m_kit.reset();
        m_rx.reset();
    }

    // The write number selects the case in the switch below, so a new row needs a matching case
    // there.
    void writesSendTheirBodies_data()
    {
        QTest::addColumn<int>("write");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("name") << 0 << "/api/channel/1"
                              << R"({"name":"Vox"})";
        QTest::newRow("frequency") << 1 << "/api/rf/channels/1/frequency"
                                   << R"({"frequency":548325})";
        // A sync write carries the channel's other settings along: only trim is changed, yet
        // lowcut is expected in the body too.
        QTest::newRow("sync") << 2 << "/api/syncSettings/1"
                              << R"({"lowcut":120,"trim":-3})";
        // An exclusion, by contrast, goes out alone and to its own path.
        QTest::newRow("sync exclusion") << 3 << "/api/syncSettings/1/ignore"
                                        << R"({"led":true})";
        QTest::newRow("encryption") << 4 << "/api/rf/encryption"
                                    << R"({"enabled":true})";
        QTest::newRow("identify") << 5 << "/api/channel/1/identify"
                                  << R"({"enabled":true})";
        QTest::newRow("identify device") << 6 << "/api/device/identification"
                                         << R"({"visual":true})";
    }
    void writesSendTheirBodies()
    {
        QFETCH(int, write);
        QFETCH(QString, path);
        QFETCH(QString, body);
        EWDXManager& m = EWDXTestKit::manager();
        const QString host = m_rx->host();
        // Fills the sync settings that the sync row builds on: trim goes from 0 to -3 while lowcut
        // keeps its 120.
        m_rx->sendEvent(QStringLiteral("/api/syncSettings/1"), R"({"trim":0,"lowcut":120})");
        QTRY_VERIFY(!m.channel(host + QStringLiteral("/1"))->sync.isEmpty());
        // This is a snapshot, so it has to be taken after the sync event has arrived.
        const EWDXChannel ch = *m.channel(host + QStringLiteral("/1"));
        switch (write) {
        case 0: m.writes().setChannel(ch, JSONObject{{QStringLiteral("name"), JSONValue("Vox")}}); break;
        case 1: m.writes().setFrequency(ch, 548325); break;
        case 2: m.writes().setSync(ch, QStringLiteral("trim"), JSONValue(-3)); break;
        case 3: m.writes().setSyncIgnore(ch, QStringLiteral("led"), true); break;
        case 4: m.writes().setEncryption(host, true); break;
        case 5: m.writes().identify(ch); break;
        case 6: m.writes().identifyDevice(host); break;
        }
        QTRY_VERIFY(writesBody(*m_rx, path).has_value());
        // Both sides are parsed JSON, so spacing in the text makes no difference.
        QCOMPARE(*writesBody(*m_rx, path), *JSONValue::parse(body));
        // Nothing changes locally: the receiver's event brings the value.
        QCOMPARE(m.channel(host + QStringLiteral("/1"))->name, QString());
        if (write == 2)
            QTRY_COMPARE(
                EWDXTestKit::toast(),
                QStringLiteral("Stored on the receiver – applies to the transmitter after a sync (SYNC)"));
        // The note about syncing is only a toast; lastMessage() stays empty as long as nothing was
        // refused.
        QVERIFY(!m.lastMessage());
    }

    // Each sync write sends the full set of settings, so changes made in quick succession could
    // undo one another. The test follows the fields a body takes from unreported changes and those
    // it takes from the receiver's latest report.
    void quickSyncChangesAllStick()
    {
        EWDXManager& m = EWDXTestKit::manager();
        const QString host = m_rx->host();
        const QString path = QStringLiteral("/api/syncSettings/1");
        const QString id = host + QStringLiteral("/1");
        m_rx->sendEvent(path, R"({"trim":0,"lowcut":"Off","led":false})");
        QTRY_VERIFY(!m.channel(id)->sync.isEmpty());
        // sent() counts all PUTs to the path so far, and body() indexes them from 0, so body(1) is
        // the second. Wait for sent() first, as body() needs that request to exist.
        const auto sent = [this, &path](int n) { return m_rx->requests("PUT", path).size() == n; };
        const auto body = [this, &path](int n) {
            return *JSONValue::parse(m_rx->requests("PUT", path).at(n).body);
        };

        // Two changes before the receiver reports either: the second carries the first.
        m.writes().setSync(*m.channel(id), QStringLiteral("trim"), JSONValue(3));
        // The record still shows trim 0 here, because no event has come back. The expected trim of
        // 3 can only come from remembering the first write.
        m.writes().setSync(*m.channel(id), QStringLiteral("lowcut"), JSONValue("120Hz"));
        QTRY_VERIFY(sent(2));
        QCOMPARE(body(1), *JSONValue::parse(QByteArray(R"({"trim":3,"lowcut":"120Hz","led":false})")));

        // Reported back, then changed on the receiver: its own values rule the next body.
        m_rx->sendEvent(path, R"({"trim":3,"lowcut":"120Hz","led":false})");
        // The report has to be taken in before the receiver's own change follows, as it settles
        // the two pending writes.
        QTRY_COMPARE(m.channel(id)->sync.value(QStringLiteral("trim")), JSONValue(3));
        m_rx->sendEvent(path, R"({"trim":-2,"lowcut":"Off","led":false})");
        QTRY_COMPARE(m.channel(id)->sync.value(QStringLiteral("trim")), JSONValue(-2));
        m.writes().setSync(*m.channel(id), QStringLiteral("led"), JSONValue(true));
        QTRY_VERIFY(sent(3));
        // Trim is -2 and lowcut is Off, not the 3 and 120Hz written earlier: once reported, those
        // writes no longer override the receiver.
        QCOMPARE(body(2), *JSONValue::parse(QByteArray(R"({"trim":-2,"lowcut":"Off","led":true})")));

        // A change the receiver refused is not sent again with the next one.
        m_rx->sendEvent(path, R"({"trim":-2,"lowcut":"Off","led":true})");
        QTRY_COMPARE(m.channel(id)->sync.value(QStringLiteral("led")), JSONValue(true));
        m_rx->refuseWrite(path, 500);
        m.writes().setSync(*m.channel(id), QStringLiteral("trim"), JSONValue(6));
        // The refusal must have been handled before the next write, otherwise trim 6 would still
        // count as pending.
        QTRY_VERIFY(m.lastMessage().has_value());
        // Takes the refusal away again, so that the last PUT is accepted.
        m_rx->documents.answers.remove({QByteArray("PUT"), path});
        m.writes().setSync(*m.channel(id), QStringLiteral("lowcut"), JSONValue("30Hz"));
        // The refused PUT is counted as well: two, one, the refused one and this one make five,
        // and body(4) is the last. Its trim is -2, not the refused 6.
        QTRY_VERIFY(sent(5));
        QCOMPARE(body(4), *JSONValue::parse(QByteArray(R"({"trim":-2,"lowcut":"30Hz","led":true})")));
    }

    void viewOnlyRefusesButIdentifies()
    {
        EWDXManager& m = EWDXTestKit::manager();
        EWDXTestKit::setAccess(SystemAccess::viewOnly);
        // The change of access may disturb the session, so wait until it is connected; a refusal
        // below is then due to the mode alone.
        QTRY_VERIFY(m.isConnected(m_rx->host()));
        const EWDXChannel ch = *m.channel(m_rx->host() + QStringLiteral("/0"));
        const QString viewOnly = QStringLiteral("View only – switch to Online to make changes");

        m.writes().setChannel(ch, JSONObject{{QStringLiteral("name"), JSONValue("Vox")}});
        QCOMPARE(EWDXTestKit::toast(), viewOnly);
        QCOMPARE(m.lastMessage(), viewOnly);
        m.writes().setSync(ch, QStringLiteral("trim"), JSONValue(1));
        QCOMPARE(EWDXTestKit::toast(), viewOnly); // the sync note needs a stored write
        m.writes().identify(ch);
        // Identifying is allowed in view only. Its PUT was issued last, so waiting for it gives
        // the blocked writes time to show up before the checks that they sent nothing.
        QTRY_VERIFY(!m_rx->requests("PUT", QStringLiteral("/api/channel/0/identify")).isEmpty());
        QVERIFY(m_rx->requests("PUT", QStringLiteral("/api/channel/0")).isEmpty());
        QVERIFY(m_rx->requests("PUT", QStringLiteral("/api/syncSettings/0")).isEmpty());
    }

    // Access travels as an int and is turned back into SystemAccess::Value in the test. The last
    // row shows that a disabled system counts as offline even when access is online.
    void blockReasons_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("reason");
        QTest::newRow("online") << int(SystemAccess::online) << true << "";
        QTest::newRow("view only") << int(SystemAccess::viewOnly) << true
                                   << "View only – switch to Online to make changes";
        QTest::newRow("offline") << int(SystemAccess::offline) << true
                                 << "Offline – switch to Online to make changes";
        QTest::newRow("switched off")
            << int(SystemAccess::online) << false << "Offline – switch to Online to make changes";
    }
    void blockReasons()
    {
        QFETCH(int, access);
        QFETCH(bool, enabled);
        QFETCH(QString, reason);
        EWDXTestKit::setAccess(SystemAccess::Value(access), enabled);
        // No reason at all becomes an empty string, so that a row without a block can be compared
        // as text too.
        QCOMPARE(EWDXTestKit::manager().writes().writeBlockReason().value_or(QString()), reason);
    }

    void refusedWriteIsReported()
    {
        EWDXManager& m = EWDXTestKit::manager();
        m_rx->refuseWrite(QStringLiteral("/api/rf/channels/1/frequency"), 403);
        m.writes().setFrequency(*m.channel(m_rx->host() + QStringLiteral("/1")), 548325);
        const QString refused = QStringLiteral("EW-DX refused (HTTP 403): /api/rf/channels/1/frequency");
        // The status and the path come from the refused request, and the same text goes to
        // lastMessage() and to the toast.
        QTRY_COMPARE(m.lastMessage(), refused);
        QCOMPARE(EWDXTestKit::toast(), refused);

        m_rx->refuseWrite(QStringLiteral("/api/syncSettings/1"), 500);
        m.writes().setSync(*m.channel(m_rx->host() + QStringLiteral("/1")), QStringLiteral("trim"),
                           JSONValue(2));
        QTRY_COMPARE(m.lastMessage(), QStringLiteral("EW-DX refused (HTTP 500): /api/syncSettings/1"));
        // After a refused sync write the toast holds the refusal, not the note that the value was
        // stored.
        QCOMPARE(EWDXTestKit::toast(), *m.lastMessage());
    }

    void liveWritesFollowThePlan()
    {
        EWDXManager& m = EWDXTestKit::manager();
        const QString host = m_rx->host();
        SessionManager& session = SessionManager::shared();
        // Plans channel 0 with a name and frequency that differ from the ones written below, so an
        // unchanged plan would show.
        session.setPlanned(OtherSystemKind::ewdx, host, host, QStringLiteral("EWDX2CHS"),
                           host + QStringLiteral("/0"), 0, QStringLiteral("Planned"), 500000, std::nullopt);
        const EWDXChannel ch = *m.channel(host + QStringLiteral("/0"));
        m.writes().setChannel(ch, JSONObject{{QStringLiteral("name"), JSONValue("Live")}});
        m.writes().setFrequency(ch, 548325);
        const std::optional<SessionChannel> planned =
            session.plannedChannel(OtherSystemKind::ewdx, host, host + QStringLiteral("/0"));
        // Read without polling: the write updates the plan within the call and does not wait for
        // the receiver's answer.
        QCOMPARE(planned->name, QStringLiteral("Live"));
        QCOMPARE(planned->frequencyKHz, 548325);
        // The receiver is online: its own reports rule, the plan is not laid over it.
        QCOMPARE(m.channel(host + QStringLiteral("/0"))->name, QString());
    }

    void validFrequency_data()
    {
        QTest::addColumn<QString>("ranges"); // "" = none reported
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<bool>("valid");
        const QString one = R"([{"start":470200,"end":526000}])";
        // 548310 fails even with no ranges reported, while 548325 passes, so the raster is checked
        // on its own.
        QTest::newRow("off raster") << "" << qint64(548310) << false;
        QTest::newRow("no ranges") << "" << qint64(548325) << true;
        // Both ends of a range belong to it: 470200 and 526000 pass, and 526025, just 25 above,
        // does not.
        QTest::newRow("upper end") << one << qint64(526000) << true;
        QTest::newRow("above upper end") << one << qint64(526025) << false;
        QTest::newRow("lower end") << one << qint64(470200) << true;
    }
    void validFrequency()
    {
        QFETCH(QString, ranges);
        QFETCH(qint64, kHz);
        QFETCH(bool, valid);
        EWDXManager& m = EWDXTestKit::manager();
        // ingest() puts the ranges into the record directly, without the stream, so there is
        // nothing to wait for. Without this call the receiver has reported none.
        if (!ranges.isEmpty())
            m.ingest(m_rx->host(), QStringLiteral("/api/rf"),
                     JSONValue::object({{"code", "Q1-9"}, {"ranges", *JSONValue::parse(ranges)}}));
        QCOMPARE(m.writes().validFrequency(m_rx->host(), kHz), valid);
        // A host that was never added is refused even for 548325, which passes on the known
        // receiver when it has no ranges.
        QVERIFY(!m.writes().validFrequency(QStringLiteral("10.9.9.9"), 548325));
    }

private:
    // Held as optionals, so init() can build the kit before the receiver and cleanup() can release
    // them in the same order.
    std::optional<EWDXTestKit> m_kit;
    std::optional<FakeEWDXReceiver> m_rx;
};

// Supplies main(), so this file builds as a test program of its own. The .moc include is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestEWDXWrites)
#include "tst_ewdxwrites.moc"
