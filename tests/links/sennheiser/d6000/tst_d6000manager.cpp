/*
 * Drives a whole manager through the kit, which supplies the clock, the links, the planned
 * receivers and a log of what was sent and cancelled. A test usually selects receivers, links
 * them, feeds answers through handle and moves the clock; then it looks at the published list, the
 * signals or the log. Settings go through the shared UserDefaults, and setFamily switches the
 * access of the whole family. Time passes only through clock().advance, so tick counts and
 * timeouts can be checked exactly.
 */
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/DevTest.h"
#include "platform/Environment.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/D6000TestKit.h"
#include "support/TestLanguage.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Describes just the second channel, so tests can also see what becomes of a channel the plan
// leaves out.
SessionDevice plannedReceiver(const QString& id, const QString& name)
{
    SessionDevice device;
    device.id = id;
    device.name = name;
    device.product = QStringLiteral("EM 6000");
    device.channels = {{id + QStringLiteral("/rx2"), 2, QStringLiteral("Guitar"), 606000}};
    return device;
}

// Keeps the order of the list, so a comparison checks the sorting as well as the names.
QStringList receiverNames(const QList<D6KReceiver>& receivers)
{
    QStringList names;
    for (const D6KReceiver& r : receivers)
        names.append(r.name);
    return names;
}

} // namespace

class TestD6000Manager : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;

    D6000Manager& manager() { return m_kit->manager(); }
    // An empty result means the receiver is listed without an error. A receiver that is not listed
    // gives a text of its own, so a test expecting no error cannot pass by mistake.
    std::optional<QString> errorOf(const QString& id)
    {
        for (const D6KReceiver& r : manager().receivers()) {
            if (r.id == id)
                return r.error;
        }
        return QStringLiteral("<missing>");
    }

private Q_SLOTS:
    // Runs before every data row too, so ticks, sent datagrams and links start from nothing each
    // time.
    void init() { m_kit = std::make_unique<D6000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void loadsTheSevenKeys()
    {
        UserDefaults& d = UserDefaults::standard();
        // Two values have a wrong type on purpose. The number among the addresses is dropped and
        // the rest kept, while a text in place of the removed list reads as an empty list.
        d.setValues({{D6000Manager::kManualKey, QVariantList{"10.0.0.5", 7}},
                     {D6000Manager::kSelectedKey, QVariantList{"A", "B"}},
                     {D6000Manager::kLockedKey, QVariantList{"A"}},
                     {D6000Manager::kOrderKey, QVariantList{"B/rx1", "A/rx2"}},
                     {D6000Manager::kZonesKey, QVariantMap{{"A/rx1", "Stage"}}},
                     {D6000Manager::kRemovedKey, QStringLiteral("not a list")},
                     {D6000Manager::kKnownKey, QVariantMap{{"A", "EM Left"}}}});
        manager().reloadFromDefaults();
        QCOMPARE(manager().manualIPs(), QStringList{"10.0.0.5"});
        QCOMPARE(manager().selectedIds(), (QStringList{"A", "B"}));
        QCOMPARE(manager().strips().lockedIds(), QSet<QString>{"A"});
        // The channels the stored order does not name follow it, in list order.
        QCOMPARE(manager().strips().channelOrder(), (QStringList{"B/rx1", "A/rx2", "B/rx2", "A/rx1"}));
        QCOMPARE(manager().coordination().rfZones().value("A/rx1"), QStringLiteral("Stage"));
        QVERIFY(manager().removedIds().isEmpty());
        // B has no remembered name and appears under its id, which sorts before EM Left. That is
        // also why B/rx2 comes before A/rx1 in the order above.
        QCOMPARE(receiverNames(manager().receivers()), (QStringList{"B", "EM Left"}));

        // A zone table holding anything but texts is read as empty.
        d.set(D6000Manager::kZonesKey, QVariantMap{{"A/rx1", "Stage"}, {"A/rx2", 3}});
        // One number among the zones discards the whole table, unlike the address list, where the
        // good entries stay.
        manager().reloadFromDefaults();
        QVERIFY(manager().coordination().rfZones().isEmpty());
    }

    void selectionAndRemoval()
    {
        UserDefaults& d = UserDefaults::standard();
        m_kit->select({QStringLiteral("B")});
        m_kit->link(QStringLiteral("B"));
        // The answer gives B a live state and a name, so the removal below has something to clear.
        manager().handle(JSONValue::object({{"device", JSONValue::object({{"name", "EM B"}})}}), "B");
        manager().publishReceivers();
        // The spy is created after the first selection, so only the repeated one could add to it.
        QSignalSpy selected(&manager(), &D6000Manager::selectedIdsChanged);
        manager().setSelected(QStringLiteral("B"), true); // held already: nothing changes
        QCOMPARE(selected.size(), 0);

        // A is neither selected nor linked but is put on the removed list all the same. The list
        // is stored sorted, not in the order given.
        manager().removal().removeDevices({QStringLiteral("B"), QStringLiteral("A")});
        QVERIFY(manager().selectedIds().isEmpty());
        QVERIFY(!manager().hasLink(QStringLiteral("B")));
        QCOMPARE(manager().state(QStringLiteral("B")), std::nullopt);
        // B alone had a link, so just one cancellation is logged.
        QCOMPARE(m_kit->log->cancelled, QStringList{"B"});
        QCOMPARE(d.array(D6000Manager::kRemovedKey), std::optional(QVariantList{"A", "B"}));
        QVERIFY(manager().receivers().isEmpty());
        QVERIFY(manager().familyDevices().isEmpty());

        // With the key gone, any write by the empty removal would bring it back and be seen.
        d.remove(D6000Manager::kRemovedKey);
        manager().removal().removeDevices({}); // writes nothing
        QVERIFY(!d.contains(D6000Manager::kRemovedKey));

        // Selecting again un-removes and saves both lists.
        manager().setSelected(QStringLiteral("A"), true);
        // The key was deleted from the store, but the manager still held A and B in memory.
        // Selecting A takes it out of that list, and B is written back.
        QCOMPARE(d.array(D6000Manager::kRemovedKey), std::optional(QVariantList{"B"}));
        QCOMPARE(d.array(D6000Manager::kSelectedKey), std::optional(QVariantList{"A"}));
        QCOMPARE(manager().familyDevices().size(), 1);
        // A has not answered yet, but its channels already have ids made from the receiver's id
        // and the channel number.
        QCOMPARE(manager().familyDevices().first().channels.at(1).id, QStringLiteral("A/rx2"));
    }

    void planPublishedToTheLink()
    {
        const QString id = QStringLiteral("offline-3");
        // Adding a planned device also selects it; the test makes no selection of its own.
        manager().planning().addOfflineDevice(plannedReceiver(id, QStringLiteral("Rack 3")));
        QCOMPARE(manager().selectedIds(), QStringList{id});
        QCOMPARE(receiverNames(manager().receivers()), QStringList{"Rack 3"});
        // Created after the device was added, so it counts just the change of name.
        QSignalSpy published(&manager(), &D6000Manager::receiversChanged);
        manager().planning().publishPlanned({plannedReceiver(id, QStringLiteral("Rack 4"))});
        QCOMPARE(published.size(), 1);
        const QList<FamilyDevice> devices = manager().familyDevices();
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first().name, QStringLiteral("Rack 4"));
        // A planned receiver has no address, so its id takes the place of the host.
        QCOMPARE(devices.first().host, id);
        QCOMPARE(devices.first().channels.at(1).frequencyKHz, std::optional<qint64>(606000));
        QCOMPARE(devices.first().error, std::optional(QStringLiteral("Offline device (planned)")));
        // Unlike removeDevices, this leaves no entry on the removed list.
        manager().planning().dropOfflineDevice(id);
        QVERIFY(manager().receivers().isEmpty());
        QVERIFY(manager().removedIds().isEmpty());
    }

    void firstTickAtOnceAndProbePassesAcrossRestarts()
    {
        // The loop ticks once at the start and then every second. Probe passes come with ticks 1,
        // 11 and 21, and the tick count goes on across a stop, so closing and opening the page
        // does not bring on extra passes.
        QSignalSpy probes(&manager(), &D6000Manager::probePassStarted);
        manager().start();
        QVERIFY(manager().engineRunning());
        QCOMPARE(manager().tickCount(), 1);
        QCOMPARE(probes.size(), 1);
        manager().start(); // a second viewer: no second loop
        // Four seconds add four ticks to the first one. A second loop would have doubled them.
        m_kit->clock().advance(4000);
        QCOMPARE(manager().tickCount(), 5);
        manager().stop();
        QVERIFY(manager().engineRunning()); // one viewer is left
        m_kit->clock().advance(1000);
        QCOMPARE(manager().tickCount(), 6);
        manager().stop();
        QVERIFY(!manager().engineRunning());
        // Time passes without a loop, so the count must stand still.
        m_kit->clock().advance(5000);
        QCOMPARE(manager().tickCount(), 6);
        // A surplus stop must not take the count below zero, or the next start would not bring it
        // to one and run the engine.
        manager().stop(); // none left: stays at 0
        QCOMPARE(manager().viewers(), 0);

        manager().start(); // tick 7 at once
        m_kit->clock().advance(3000);
        QCOMPARE(manager().tickCount(), 10);
        // Tick 7 was the first one after the restart, yet no pass came with it; the next is due on
        // tick 11.
        QCOMPARE(probes.size(), 1);
        m_kit->clock().advance(1000); // tick 11
        QCOMPARE(probes.size(), 2);
        // The signal's argument is false for a pass begun by the loop. The refresh test expects
        // true for one asked for by hand.
        QCOMPARE(probes.last().at(0).toBool(), false);
        m_kit->clock().advance(10000); // tick 21
        QCOMPARE(probes.size(), 3);
    }

    void selfCheckWithoutNetworkKeepsTheEngineOff()
    {
        // DevTest is reset after each change of the environment so that it looks at the new
        // values.
        Environment::setOverride(QHash<QString, QString>{{QStringLiteral("TELLARION_SESSION_TEST"), "1"}});
        DevTest::resetForTesting();
        manager().start();
        QVERIFY(!manager().engineRunning());
        QCOMPARE(manager().tickCount(), 0);
        // Takes the override away again, so it does not reach the tests that follow.
        Environment::setOverride(QHash<QString, QString>{});
        DevTest::resetForTesting();
    }

    void engineNeedsALiveFamily()
    {
        D6000TestKit::setFamily(true, SystemAccess::offline);
        // The engine stays off, but the viewer is counted. That is why the change of access below
        // can start it without another call of start.
        manager().start();
        QVERIFY(!manager().engineRunning());
        D6000TestKit::setFamily(true, SystemAccess::viewOnly); // the switchboard tells the manager
        QVERIFY(manager().engineRunning());
        // Switching the family off stops the engine even though its access would still allow it.
        D6000TestKit::setFamily(false, SystemAccess::viewOnly);
        QVERIFY(!manager().engineRunning());
    }

    void silentLinks_data()
    {
        QTest::addColumn<qint64>("linkAgeMs");
        QTest::addColumn<std::optional<qint64>>("heardAgoMs");
        QTest::addColumn<bool>("kept");
        // The row names give the time since the last answer. A link is dropped when it is old
        // itself and nothing was heard lately; an old answer alone does not condemn a link that is
        // 10 s old.
        QTest::newRow("answered 15 s ago") << qint64(25000) << std::optional<qint64>(15000) << true;
        QTest::newRow("never answered") << qint64(25000) << std::optional<qint64>() << false;
        QTest::newRow("young link, old answer") << qint64(10000) << std::optional<qint64>(30000) << true;
    }
    void silentLinks()
    {
        QFETCH(qint64, linkAgeMs);
        QFETCH(std::optional<qint64>, heardAgoMs);
        QFETCH(bool, kept);
        const QString id = QStringLiteral("R1");
        m_kit->select({id});
        // In the plain case the link is made first and the clock then covers its full age. For 25
        // s and an answer 15 s ago, the answer arrives after 10 s and another 15 s follow.
        const qint64 total = std::max(linkAgeMs, heardAgoMs.value_or(0));
        if (heardAgoMs && *heardAgoMs > linkAgeMs) {
            // An earlier link heard the receiver; this one is new.
            m_kit->link(id);
            manager().handle(JSONValue::object({}), id);
            // The old answer has to come before the new link. For 30 s and 10 s the clock moves 20
            // s here and 10 s after the new link is made.
            m_kit->clock().advance(*heardAgoMs - linkAgeMs);
            manager().start();
            manager().stop(); // the engine stop drops the earlier link
            QVERIFY(!manager().hasLink(id));
            m_kit->link(id);
            m_kit->clock().advance(linkAgeMs);
        } else {
            m_kit->link(id);
            if (heardAgoMs) {
                m_kit->clock().advance(total - *heardAgoMs);
                manager().handle(JSONValue::object({}), id);
                m_kit->clock().advance(*heardAgoMs);
            } else {
                m_kit->clock().advance(total);
            }
        }
        // The check for silent links is part of the tick, so starting the engine is enough to
        // trigger it.
        manager().start(); // one tick at once
        QCOMPARE(manager().hasLink(id), kept);
        if (!kept) {
            QCOMPARE(m_kit->log->cancelled, QStringList{id});
            // The new error reaches the published list with a delay, so the clock has to pass the
            // flush time before it can be read.
            m_kit->clock().advance(D6000Manager::kFlushDelayMs);
            QCOMPARE(errorOf(id), std::optional(QStringLiteral("Not responding")));
        }
    }

    void renewalsAndMeterFallback()
    {
        const QString id = QStringLiteral("R1");
        m_kit->select({id});
        m_kit->link(id);
        manager().start();
        // First tick: two channel subscriptions, the counter subscription, the meter
        // subscription and the full poll, one datagram per top-level branch.
        QStringList sent = m_kit->sentTexts(id);
        // Two channels, one counter, one meter and five poll datagrams make nine. The order
        // matters as well, because the checks below go by position.
        QCOMPARE(sent.size(), 9);
        QVERIFY(sent.at(0).contains(u"\"rx1\":{"));
        QVERIFY(sent.at(1).contains(u"\"rx2\":{"));
        // Checking the end of the text shows that the counter is the last thing asked in this
        // datagram.
        QVERIFY(sent.at(2).endsWith(u"\"sys\":{\"wsm_master_cnt\":null}}]}}}"));
        QVERIFY(sent.at(3).contains(
            u"\"#\":{\"count\":1000,\"lifetime\":15,\"max\":100,\"min\":100},\"mm\":null"));
        // The poll datagrams are told apart by their first key, which names the branch each one
        // asks for.
        QStringList groups;
        for (const QString& text : sent.mid(4))
            groups.append(JSONValue::parse(text)->objectValue()->firstKey());
        QCOMPARE(groups, (QStringList{"audio", "device", "rx1", "rx2", "sys"}));
        // The log keeps growing, so it is emptied before each step that looks at new datagrams
        // only.
        m_kit->log->sent.clear();

        m_kit->clock().advance(1000); // meters silent, subscription 1 s old: not yet more than 1 s
        QVERIFY(m_kit->sentTexts(id).isEmpty());
        // The subscription is now 2 s old and no meter value has come, so the meters are asked for
        // directly and the receiver is marked as being on fallback.
        m_kit->clock().advance(1000);
        QCOMPARE(m_kit->sentTexts(id), QStringList{R"({"mm":null})"});
        QCOMPARE(manager().events().meterFallbackIds(), QSet<QString>{id});
        m_kit->log->sent.clear();
        m_kit->clock().advance(1000); // subscription 3 s old: renewed on the next tick
        m_kit->clock().advance(1000);
        // The texts of both ticks are joined because fallback polls may lie between them; it
        // matters only that the meter subscription is among them.
        QVERIFY(m_kit->sentTexts(id).join(u' ').contains(u"\"min\":100"));
    }

    void limitsAskedOnceAfterFirstAnswer()
    {
        const QString id = QStringLiteral("R1");
        m_kit->select({id});
        m_kit->link(id);
        manager().start();
        // Counts over the whole log, which this test does not clear. A count that stays the same
        // therefore means that no further question was sent.
        auto limitQuestions = [&] {
            return m_kit->sentTexts(id).filter(QStringLiteral("\"limits\"")).size();
        };
        // The first tick has passed, but the receiver has not answered yet, so no limits are
        // asked.
        QCOMPARE(limitQuestions(), 0);
        // Even an empty object counts as an answer; the questions then go out with the next tick.
        manager().handle(JSONValue::object({}), id);
        m_kit->clock().advance(1000);
        QCOMPARE(limitQuestions(), 10);
        QCOMPARE(m_kit->sentTexts(id).filter(QStringLiteral("limits")).first(),
                 QStringLiteral(R"({"osc":{"limits":[{"rx1":{"carrier":null}}]}})"));
        // Three more ticks must not repeat the questions.
        m_kit->clock().advance(3000);
        QCOMPARE(limitQuestions(), 10);
    }

    void placeholders_data()
    {
        QTest::addColumn<bool>("enabled");
        // The access travels as an int and is turned back into the enum value when the family is
        // set.
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("id");
        QTest::addColumn<std::optional<QString>>("error");
        using E = std::optional<QString>;
        // Offline wins over the open page, so the text does not claim a search that cannot happen.
        QTest::newRow("offline family")
            << true << int(SystemAccess::offline) << true << QStringLiteral("R") << E("Offline");
        QTest::newRow("family off") << false << int(SystemAccess::online) << false << QStringLiteral("R")
                                    << E("Offline");
        QTest::newRow("page open") << true << int(SystemAccess::online) << true << QStringLiteral("R")
                                   << E(QStringLiteral("Searching the network…"));
        // Nobody is looking, so nothing is being searched and the receiver carries no error.
        QTest::newRow("no page") << true << int(SystemAccess::online) << false << QStringLiteral("R") << E();
        // The kit is given no plan for this id. The id alone marks it as planned, and that wins
        // over the family being off.
        QTest::newRow("planned id") << false << int(SystemAccess::online) << true
                                    << QStringLiteral("offline-1") << E("Offline device (planned)");
    }
    void placeholders()
    {
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(bool, viewer);
        QFETCH(QString, id);
        QFETCH(std::optional<QString>, error);
        m_kit->select({id});
        D6000TestKit::setFamily(enabled, SystemAccess::Value(access));
        if (viewer)
            manager().start();
        // Publishes by hand, since without a viewer no engine runs to do it.
        manager().publishReceivers();
        QCOMPARE(errorOf(id), error);
    }

    void liveStateKeptWhenFamilyGoesOffline()
    {
        const QString id = QStringLiteral("R1");
        // Both are selected but only R1 gets a link and an answer, so the two show the difference
        // once the family goes offline.
        m_kit->select({id, QStringLiteral("R2")});
        m_kit->link(id);
        manager().handle(JSONValue::object({{"device", JSONValue::object({{"name", "EM Live"}})}}), id);
        manager().publishReceivers();
        D6000TestKit::setFamily(true, SystemAccess::offline);
        // What was received stays on show without an error. R2 has nothing to keep and gets the
        // placeholder.
        QCOMPARE(errorOf(id), std::nullopt);
        QCOMPARE(errorOf(QStringLiteral("R2")), std::optional(QStringLiteral("Offline")));
    }

    void plannedNames_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("shown");
        // An empty text here means that no name is remembered at all, so the plan's name is used.
        QTest::newRow("remembered is the id") << QString() << QStringLiteral("Plan Rack");
        QTest::newRow("remembered name wins") << QStringLiteral("EM Known") << QStringLiteral("EM Known");
    }
    void plannedNames()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, shown);
        const QString id = QStringLiteral("offline-7");
        if (!remembered.isEmpty())
            manager().remember(id, remembered);
        // The plan must be in place before the selection, because the receiver list is read right
        // after it with no further publish.
        m_kit->planned.insert(id, plannedReceiver(id, QStringLiteral("Plan Rack")));
        m_kit->select({id});
        QCOMPARE(manager().receivers().size(), 1);
        const D6KReceiver r = manager().receivers().first();
        QCOMPARE(r.name, shown);
        QCOMPARE(r.channels.at(1).name, QStringLiteral("Guitar"));
        QCOMPARE(r.channels.at(1).carrierKHz, std::optional<qint64>(606000));
        // The plan holds only the second channel, so the first stays unnamed.
        QCOMPARE(r.channels.at(0).name, QString());
    }

    void naturalOrderAndNoRepublish()
    {
        manager().remember(QStringLiteral("a"), QStringLiteral("EM 10"));
        manager().remember(QStringLiteral("b"), QStringLiteral("EM 2"));
        manager().remember(QStringLiteral("c"), QStringLiteral("em 2"));
        m_kit->select({QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")});
        // Numbers compare by value, so 2 comes before 10 where plain text order would put 10
        // first. The two names that differ only in case are not ordered by id, which would put b
        // ahead of c.
        QCOMPARE(receiverNames(manager().receivers()), (QStringList{"em 2", "EM 2", "EM 10"}));
        QSignalSpy published(&manager(), &D6000Manager::receiversChanged);
        // Publishing a list equal to the last one sends no signal, so views are not rebuilt for
        // nothing.
        manager().publishReceivers();
        QCOMPARE(published.size(), 0);
    }

    void writeBlockReason_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("planned");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<std::optional<QString>>("reason");
        using R = std::optional<QString>;
        const R offline(QStringLiteral("Digital 6000 is offline – changes are not sent"));
        const R viewOnly(QStringLiteral("Digital 6000 is view only – choose Online to make changes"));
        // An empty reason means that writing is allowed. A receiver that exists only in the plan
        // may be edited whatever the family's access, and even when locked.
        QTest::newRow("planned, family offline")
            << true << int(SystemAccess::offline) << true << false << false << R();
        QTest::newRow("planned, family off")
            << false << int(SystemAccess::online) << true << false << true << R();
        QTest::newRow("offline") << true << int(SystemAccess::offline) << false << true << false << offline;
        // Both reasons apply here, and the one for the whole family is given first.
        QTest::newRow("view only beats lock")
            << true << int(SystemAccess::viewOnly) << false << true << true << viewOnly;
        QTest::newRow("locked") << true << int(SystemAccess::online) << false << true << true
                                << R(QStringLiteral("This receiver is locked (view only)"));
        QTest::newRow("linked") << true << int(SystemAccess::online) << false << true << false << R();
        QTest::newRow("no link") << true << int(SystemAccess::online) << false << false << false
                                 << R(QStringLiteral("Receiver is not connected"));
        // Once it has been heard, a planned receiver counts as a live one, and the family's access
        // applies to it again.
        QTest::newRow("linked and heard, also planned")
            << true << int(SystemAccess::viewOnly) << true << true << false << viewOnly;
    }
    void writeBlockReason()
    {
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(bool, planned);
        QFETCH(bool, linked);
        QFETCH(bool, locked);
        QFETCH(std::optional<QString>, reason);
        const QString id = QStringLiteral("R1");
        if (planned)
            m_kit->planned.insert(id, plannedReceiver(id, QStringLiteral("Plan")));
        if (locked)
            UserDefaults::standard().set(D6000Manager::kLockedKey, QVariantList{id});
        m_kit->select({id});
        if (linked) {
            m_kit->link(id);
            // Linked in this table means linked and answered; the answer is what makes a planned
            // receiver count as live.
            manager().handle(JSONValue::object({}), id);
        }
        D6000TestKit::setFamily(enabled, SystemAccess::Value(access));
        // The reason is worked out when asked, so it already reflects the access set on the line
        // above.
        QCOMPARE(manager().writes().writeBlockReason(id), reason);
    }

    void plannedOnlyAfterTenSilentSeconds()
    {
        const QString id = QStringLiteral("R1");
        m_kit->planned.insert(id, plannedReceiver(id, QStringLiteral("Plan")));
        m_kit->select({id});
        m_kit->link(id);
        manager().handle(JSONValue::object({}), id);
        D6000TestKit::setFamily(true, SystemAccess::viewOnly);
        QVERIFY(manager().writes().writeBlockReason(id).has_value()); // heard just now: a live receiver
        // Exactly ten seconds of silence is enough. The link is still there, so it is the age of
        // the last answer that decides.
        m_kit->clock().advance(10000);
        QCOMPARE(manager().writes().writeBlockReason(id), std::nullopt); // planned only again
    }

    void refresh()
    {
        QSignalSpy probes(&manager(), &D6000Manager::probePassStarted);
        D6000TestKit::setFamily(true, SystemAccess::offline);
        // Offline holds for a search asked for by hand as well, so no pass begins.
        manager().refresh();
        QCOMPARE(probes.size(), 0);

        D6000TestKit::setFamily(true, SystemAccess::online);
        const QString id = QStringLiteral("R1");
        m_kit->select({id});
        m_kit->link(id);
        manager().start();
        m_kit->clock().advance(1000);
        m_kit->log->sent.clear();
        manager().refresh();
        // One pass came from the first tick and one from the refresh. The tick after one second
        // adds none, since the next of the loop's own is due on tick 11.
        QCOMPARE(probes.size(), 2);
        QCOMPARE(probes.last().at(0).toBool(), true);
    }

    void rfZones()
    {
        const QStringList channels{QStringLiteral("R/rx1"), QStringLiteral("R/rx2")};
        QSignalSpy changed(&manager(), &D6000Manager::rfZonesChanged);
        QSignalSpy saved(&UserDefaults::standard(), &UserDefaults::changed);
        // The name ends in a no-break space, which has to be trimmed like an ordinary blank, or
        // two zones would look the same and yet differ.
        manager().coordination().setRFZone(QStringLiteral(" Stage\u00a0"), channels);
        QCOMPARE(manager().coordination().rfZones().value(channels.at(0)), QStringLiteral("Stage"));
        QCOMPARE(manager().coordination().rfZones().value(channels.at(1)), QStringLiteral("Stage"));
        QCOMPARE(manager().coordination().knownRFZones(), QStringList{"Stage"});
        // Both channels are set in one step, so there is one signal and one save, not one per
        // channel.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(UserDefaults::standard().dictionary(D6000Manager::kZonesKey)->value("R/rx2").toString(),
                 QStringLiteral("Stage"));

        // Neither of these calls changes the table, so neither may send a signal or save.
        manager().coordination().setRFZone(QStringLiteral("Stage"), channels); // the zone they have
        manager().coordination().setRFZone(QStringLiteral("  "),
                                           {QStringLiteral("X/rx1")}); // nothing to remove
        QCOMPARE(changed.size(), 1);
        QCOMPARE(saved.size(), 1);

        manager().coordination().setRFZone(QStringLiteral("Zone 10"), {QStringLiteral("A/rx1")});
        manager().coordination().setRFZone(QStringLiteral("zone 2"), {QStringLiteral("B/rx1")});
        manager().coordination().setRFZone(QStringLiteral("Zone 1"), {channels.at(0)});
        // An empty name takes the channel out of the table. No channel is left in Stage after
        // this, so that zone disappears from the known ones.
        manager().coordination().setRFZone(QString(), {channels.at(1)});
        // Sorted by number and without regard to case, so zone 2 stands between Zone 1 and Zone
        // 10.
        QCOMPARE(manager().coordination().knownRFZones(), (QStringList{"Zone 1", "zone 2", "Zone 10"}));
        QVERIFY(!manager().coordination().rfZones().contains(channels.at(1)));
    }

    void accessChangeRestartsEngineForOpenPage()
    {
        // The only start in this test. The viewer stays counted while the engine is off, so going
        // back online needs no new call from the page.
        manager().start();
        D6000TestKit::setFamily(true, SystemAccess::viewOnly);
        QVERIFY(manager().engineRunning());
        D6000TestKit::setFamily(true, SystemAccess::offline);
        QVERIFY(!manager().engineRunning());
        D6000TestKit::setFamily(true, SystemAccess::online);
        QVERIFY(manager().engineRunning());
    }

    void reloadDropsLiveState()
    {
        const QString id = QStringLiteral("R1");
        m_kit->select({id});
        m_kit->link(id);
        manager().start();
        // The name in this answer has to outlast the live state that the reload throws away.
        manager().handle(JSONValue::object({{"device", JSONValue::object({{"name", "EM Live"}})}}), id);
        // Reloading clears states and links but not the number of viewers, so the engine comes
        // back without the page asking.
        manager().reloadFromDefaults();
        QVERIFY(!manager().state(id));
        QVERIFY(!manager().hasLink(id));
        QVERIFY(manager().engineRunning()); // restarted for the open page
        QCOMPARE(manager().receivers().first().name, QStringLiteral("EM Live")); // remembered
    }
};

// Q_OBJECT in a source file needs the moc output included after the class, or its meta-object
// would be missing at link time.
QTEST_MAIN(TestD6000Manager)
#include "tst_d6000manager.moc"
