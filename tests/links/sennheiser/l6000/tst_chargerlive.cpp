#include "fakes/FakeL6000Charger.h"
#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/ServiceBrowser.h"
#include "platform/SharedInstance.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <functional>
#include <stop_token>

namespace {

/// Records what the charger manager asks the desktop to show.
class ChargerRevealOpener final : public UrlOpener
{
public:
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    bool showItems(const QList<QUrl>& files) override
    {
        shown.append(files);
        return true;
    }
    QList<QUrl> opened;
    QList<QUrl> shown;
};

/// Counts the events this thread's objects get (posted ones, timers, socket
/// notifiers): a pass of the loop that adds none had nothing to do.
class EventCount final : public QObject
{
public:
    EventCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;
    quint64 events = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++events;
        return false;
    }
};

} // namespace

/// The QTRY forms of this file, on waitFor: the wait, then the check itself,
/// so that a failure shows what was there.
#define WAIT_VERIFY(expr)                                                                                    \
    do {                                                                                                     \
        (void)waitFor([&] { return bool(expr); });                                                           \
        QVERIFY(expr);                                                                                       \
    } while (false)
#define WAIT_COMPARE(actual, expected)                                                                       \
    do {                                                                                                     \
        (void)waitFor([&] { return (actual) == (expected); });                                               \
        QCOMPARE(actual, expected);                                                                          \
    } while (false)

/// The charger manager against the loopback L 6000: subscriptions and their
/// effect on the read passes, identify and storage mode, the schema dump and
/// the reload a new work session makes. Time is the manual clock's.
class TestChargerLive : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<FakeServiceBrowser> m_browser;
    std::unique_ptr<FakeL6000Charger> m_charger;
    /// The automatic and asked dumps, by file id (none written unless a test writes them).
    std::shared_ptr<QStringList> m_dumps;
    /// The chargers on loopback, whose reading the waits watch.
    QList<QPointer<FakeSSCDevice>> m_peers;

    static ChargerManager& manager() { return ChargerManager::shared(); }

    static void setAccess(SystemAccess access)
    {
        OtherSystems::shared().setEnabled(true, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(access, OtherSystemKind::l6000);
        manager().accessChanged();
    }

    void recordDumps()
    {
        auto dumps = m_dumps;
        manager().dumps().setDumper(
            [dumps](SSCEndpoint, QString fileId, JSONValue, std::stop_token) -> QCoro::Task<bool> {
                dumps->append(fileId);
                co_return true;
            });
    }

    /// Runs the event loop until `done` holds; with `settled` also until the
    /// loopback traffic has landed (as LoopbackQuiet::settle: every socket
    /// drained, no other thread running, two passes in a row with nothing to
    /// do). False at the hang guard, and sooner in two cases. At once when
    /// the test failed already, so a case ends at its first failed wait
    /// rather than waiting out each later one. And when a charger is stuck:
    /// datagrams it was sent lie unread across passes of the loop that had
    /// nothing to do, and as it reads on this loop, nothing will read them
    /// any more.
    [[nodiscard]] bool waitFor(const std::function<bool()>& done, bool settled = false)
    {
        if (QTest::currentTestFailed())
            return false;
        if (!settled && done())
            return true;
        const EventCount tally;
        QElapsedTimer elapsed;
        elapsed.start();
        int idlePasses = 0;
        int unreadPasses = 0;
        while (elapsed.elapsed() < TestRegistry::kTryGuardMs) {
            const quint64 before = tally.events;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const bool nothingDone = tally.events == before;
            const bool othersAsleep = nothingDone && LoopbackQuiet::othersAsleep();
            const bool unread = std::ranges::any_of(
                m_peers, [](const QPointer<FakeSSCDevice>& peer) { return peer && !peer->drained(); });
            unreadPasses = othersAsleep && unread ? unreadPasses + 1 : 0;
            if (unreadPasses >= 3)
                return false;
            idlePasses = othersAsleep && !unread && LoopbackQuiet::socketsDrained() ? idlePasses + 1 : 0;
            if ((!settled || idlePasses >= 2) && done())
                return true;
            // Nothing to do here yet: what is under way is another thread's or
            // the kernel's, so give them the processor rather than spin.
            if (nothingDone)
                QThread::usleep(200);
        }
        return false;
    }

    /// Moves the clock on in small steps, the loopback datagrams of each
    /// step landed before the next: every socket read and the loop idle, so
    /// a read pass that could end without the clock has ended. Once the test
    /// failed the clock only runs on, so a step that never lands fails it
    /// once rather than at every step.
    void advance(qint64 ms)
    {
        for (qint64 done = 0; done < ms;) {
            const qint64 step = std::min<qint64>(500, ms - done);
            m_clock->clock.advance(step);
            done += step;
            if (!QTest::currentTestFailed())
                [this] { QVERIFY2(settle(), "a step's datagrams never landed"); }();
        }
    }
    /// The loopback traffic under way has landed (see waitFor).
    [[nodiscard]] bool settle()
    {
        return waitFor([] { return true; }, true);
    }

    /// The charger's schema dump written as a tile's "dump again" writes it,
    /// waited for as any answer (see waitFor); a dump that did not end is stopped.
    [[nodiscard]] bool dumpWritten(const QString& fileId, const JSONValue& identity)
    {
        const auto written = std::make_shared<std::optional<bool>>();
        std::stop_source stop;
        ChargerSSC::writeDump(m_charger->endpoint(), fileId, identity, stop.get_token())
            .then([written](bool ok) { *written = ok; });
        if (!waitFor([&written] { return written->has_value(); })) {
            stop.request_stop();
            return false;
        }
        return **written;
    }

    /// How many full reads the charger answered (their identity request).
    [[nodiscard]] int fullReads() const
    {
        int reads = 0;
        for (const QByteArray& request : m_charger->requests())
            reads += request.contains("\"identity\"") && request.contains("\"macs\"") ? 1 : 0;
        return reads;
    }

    /// The charger typed in, viewed, read and subscribed; its target key.
    QString linkedCharger()
    {
        manager().start();
        if (!manager().addManual(m_charger->typedAddress()))
            return {};
        const QString key = QStringLiteral("ip:") + m_charger->typedAddress();
        if (!waitFor([&] { return manager().subscriptions().state(key) && !manager().reads().running(); }))
            return {};
        advance(ChargerManager::kSubscriptionTickMs);
        if (!waitFor([&] { return manager().subscriptions().active(key); }))
            return {};
        return key;
    }

    [[nodiscard]] ChargerInfo shown() const { return manager().chargers().value(0); }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_clock = std::make_unique<ScopedManualClock>();
        m_browser = std::make_unique<FakeServiceBrowser>();
        ServiceBrowser::setShared(m_browser.get());
        m_charger = std::make_unique<FakeL6000Charger>();
        m_peers = {m_charger.get()};
        m_dumps = std::make_shared<QStringList>();
        SharedInstance<ChargerManager>::reset();
        recordDumps();
        setAccess(SystemAccess::online);
    }
    void cleanup()
    {
        manager().stop();
        // The cancels go, then the links close.
        advance(ChargerSubscriptions::kLinkCloseMs);
        SharedInstance<ChargerManager>::reset();
        SharedInstance<UrlOpener>::reset();
        ServiceBrowser::setShared(nullptr);
        m_charger.reset();
        m_browser.reset();
        m_clock.reset();
        m_profile.reset();
    }

    // ---- subscriptions ---------------------------------------------------------------------

    // While its subscription is active a charger is read in full only once
    // its last full read is 30 s old; the subscription keeps its bays
    // current meanwhile, and only from the charger's own port.
    void subscribedChargerIsReadWhenDue()
    {
        const QString key = linkedCharger();
        QVERIFY(!key.isEmpty());
        QCOMPARE(m_charger->subscribeCount(), 5);
        const QDateTime lastRead = m_clock->clock.now().addMSecs(-ChargerManager::kSubscriptionTickMs);
        const int reads = fullReads();
        advance(29000 - ChargerManager::kSubscriptionTickMs);
        QCOMPARE(m_clock->clock.now(), lastRead.addMSecs(29000));
        QVERIFY(manager().subscriptions().active(key));
        QCOMPARE(fullReads(), reads); // the loop's passes left it out
        QSignalSpy passes(&manager(), &ChargerManager::passFinished);
        QVERIFY(manager().reads().start(true));
        WAIT_COMPARE(passes.size(), 1);
        QCOMPARE(fullReads(), reads);
        m_clock->clock.advance(1000);
        QVERIFY(manager().reads().start(true));
        QVERIFY(!manager().reads().start(true)); // a pass asked for during a pass returns at once
        WAIT_COMPARE(passes.size(), 2);
        QCOMPARE(fullReads(), reads + 1);
        QVERIFY(m_charger->subscribeCount() >= 15); // renewed every 8 s

        // A notification from another port changes nothing once read; the charger's own does.
        m_charger->setBay(1, 1, true, JSONValue::array({39.0}), QStringLiteral("GREEN"));
        QVERIFY(m_charger->notifyFromOtherPort(m_charger->bayNotification(1, 1)));
        QVERIFY2(settle(), "the notification was never read");
        QCOMPARE(shown().bays.first().led, std::optional<QString>(QStringLiteral("YELLOW_FLASHING")));
        QVERIFY(m_charger->notify(m_charger->bayNotification(1, 1)));
        WAIT_COMPARE(shown().bays.first().led, std::optional<QString>(QStringLiteral("GREEN")));
        QCOMPARE(shown().bays.first().temperature, std::optional<double>(39.0));
    }

    // Chargers write their product either way; both are read, linked and
    // subscribed alike, and the subscription's first answer carries the bays.
    void bothProductTexts_data()
    {
        QTest::addColumn<QString>("product");
        QTest::newRow("with a blank") << "L 6000";
        QTest::newRow("without") << "L6000";
    }
    void bothProductTexts()
    {
        QFETCH(QString, product);
        m_charger->setProduct(product);
        const QString key = linkedCharger();
        QVERIFY(!key.isEmpty());
        QCOMPARE(shown().product, product);
        QCOMPARE(shown().name, QStringLiteral("Rack"));
        QCOMPARE(shown().bays.first().led, std::optional<QString>(QStringLiteral("YELLOW_FLASHING")));
    }

    // A refusal pauses the batches 60 s and tells it once per run; polling
    // carries the charger meanwhile.
    void refusal()
    {
        m_charger->setSubscriptions(FakeL6000Charger::Subscriptions::refuse);
        manager().start();
        QVERIFY(manager().addManual(m_charger->typedAddress()));
        const QString key = QStringLiteral("ip:") + m_charger->typedAddress();
        WAIT_VERIFY(manager().subscriptions().state(key).has_value());
        QSignalSpy messages(&manager(), &ChargerManager::lastMessageChanged);
        advance(ChargerManager::kSubscriptionTickMs);
        WAIT_VERIFY(manager().subscriptions().state(key)->refusedUntil.has_value());
        const QString notice = QStringLiteral(
            "L 6000 refused the subscription (e.g. the 16-client limit) – data is polled every 5 s");
        QCOMPARE(manager().lastMessage(), std::optional(notice));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(*manager().subscriptions().state(key)->refusedUntil,
                 m_clock->clock.now().addMSecs(ChargerDevice::kRefusalPauseMs));
        const int batch = m_charger->subscribeCount();
        const int reads = fullReads();
        advance(ChargerDevice::kRefusalPauseMs - 1000);
        QCOMPARE(m_charger->subscribeCount(), batch);
        QVERIFY(!manager().subscriptions().active(key));
        QVERIFY(fullReads() >= reads + 11); // every 5 s
        advance(2000);
        WAIT_VERIFY(m_charger->subscribeCount() > batch);
        WAIT_VERIFY(manager().subscriptions().state(key)->refusedUntil.has_value());
        QCOMPARE(messages.size(), 1);
    }

    // A charger that stops answering the batches is no longer active, and
    // a leaf it rejects goes from every later batch and the cancel.
    void quietChargerAndRejectedLeaf()
    {
        m_charger->rejectLeaf(QStringLiteral("slot3/subslot2/led"));
        const QString key = linkedCharger();
        QVERIFY(!key.isEmpty());
        QCOMPARE(manager().subscriptions().state(key)->unsupported,
                 QSet<QString>{QStringLiteral("slot3/subslot2/led")});
        m_charger->setSubscriptions(FakeL6000Charger::Subscriptions::ignore);
        const QByteArray rejected =
            R"("subslot2":{"accu_detection":null,"accu_parameter":null,"led":null},"type")";
        const int before = int(m_charger->subscribeRequests().size());
        advance(ChargerDevice::kRenewMs + ChargerDevice::kUnansweredMs + ChargerManager::kSubscriptionTickMs);
        QVERIFY(!manager().subscriptions().active(key));
        QVERIFY(m_charger->subscribeRequests().size() > before);
        for (qsizetype i = before; i < m_charger->subscribeRequests().size(); ++i) {
            const QByteArray sent = *m_charger->subscribeRequests().at(i).encodedBytes();
            QVERIFY(!(sent.contains("slot3") && sent.contains(rejected)));
        }
        manager().stop();
        WAIT_VERIFY(m_charger->cancelCount() >= 1);
        QVERIFY(!manager().subscriptions().state(key));
    }

    // One link per charger, on the found target; when that goes, the typed one.
    void oneLinkPerCharger()
    {
        m_browser->announce(ChargerManager::kServiceType, QStringLiteral("L6000-Rack"),
                            QStringLiteral("127.0.0.1"), m_charger->port());
        manager().start();
        QVERIFY(manager().addManual(m_charger->typedAddress()));
        const QString typed = QStringLiteral("ip:") + m_charger->typedAddress();
        const QString found = QStringLiteral("svc:L6000-Rack");
        // The browse reported while the typed read ran: the next pass reads it.
        WAIT_VERIFY(!manager().chargers().isEmpty() && !manager().reads().running());
        advance(ChargerManager::kPollMs);
        WAIT_VERIFY(manager().subscriptions().state(found).has_value() && !manager().reads().running());
        QVERIFY(!manager().subscriptions().state(typed));
        QCOMPARE(manager().chargers().size(), 1);
        QCOMPARE(*m_dumps, QStringList{QStringLiteral("L6K-1")}); // one dump for both targets
        m_browser->withdraw(ChargerManager::kServiceType, QStringLiteral("L6000-Rack"));
        QVERIFY(!manager().subscriptions().state(found));
        WAIT_VERIFY(manager().subscriptions().state(typed).has_value());
        // Until the defaults are read again.
        manager().reloadFromDefaults();
        WAIT_COMPARE(m_dumps->size(), 2);
    }

    // ---- writes ----------------------------------------------------------------------------

    void writesFollowTheAccessMode()
    {
        manager().start();
        QVERIFY(manager().addManual(m_charger->typedAddress()));
        WAIT_VERIFY(manager().chargers().size() == 1 && !manager().reads().running());
        const ChargerInfo info = shown();
        const auto sentIdentify = [this](const QByteArray& request) {
            return std::ranges::count(m_charger->requests(), request);
        };
        const QByteArray bayIdentify = R"({"slot3":{"subslot2":{"identify":null}}})";

        setAccess(SystemAccess::viewOnly);
        const int before = int(m_charger->requests().size());
        manager().writes().setStorageMode(info, true);
        const QString viewOnly = QStringLiteral("L 6000 is view only – choose Online to make changes");
        QCOMPARE(manager().lastMessage(), std::optional(viewOnly));
        QCOMPARE(ToastCenter::shared().message(), std::optional(viewOnly));
        manager().writes().identify(info, 3, 2);
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("Bay 3/2 is flashing")));
        WAIT_COMPARE(sentIdentify(bayIdentify), 1);
        QCOMPARE(m_charger->storedValue(QStringLiteral("device/storage_mode")),
                 std::optional(JSONValue(false)));
        manager().writes().identify(info, 3, std::nullopt);
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>(QStringLiteral("Rack is flashing")));

        setAccess(SystemAccess::offline);
        QVERIFY2(settle(), "the last requests never landed");
        const int offlineFrom = int(m_charger->requests().size());
        QVERIFY(offlineFrom > before);
        manager().writes().identify(info, 3, 2);
        manager().writes().setStorageMode(info, true);
        QVERIFY2(settle(), "what was under way never landed");
        QCOMPARE(int(m_charger->requests().size()), offlineFrom);
        QCOMPARE(manager().lastMessage(), std::optional<QString>(QStringLiteral(
                                              "L 6000 is offline – no communication with the chargers")));

        setAccess(SystemAccess::online);
        QSignalSpy switched(&manager(), &ChargerManager::storageModeFinished);
        manager().writes().setStorageMode(info, true);
        WAIT_COMPARE(switched.size(), 1);
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("Rack: storage mode on")));
        // What it shows comes from the charger.
        WAIT_COMPARE(shown().storageMode, std::optional<bool>(true));
        m_charger->setError(QStringLiteral("device/storage_mode"), 403, QStringLiteral("not over SSC"));
        manager().writes().setStorageMode(info, false);
        WAIT_COMPARE(switched.size(), 2);
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral(
                     "Rack did not accept the storage mode change (it may not be allowed over SSC)")));
    }

    // ---- the schema dump -------------------------------------------------------------------

    // A 500-leaf schema: leaf reads stop at 400 requests, the 38 known
    // paths are asked all the same, no action is triggered and no secret
    // is written.
    void dumpOfALargeSchema()
    {
        m_charger->setSchemaLeaves(500);
        SecretRedactor::registerSecret(QStringLiteral("s3cret-pass"));
        m_charger->setValue(QStringLiteral("device/name"), "Rack s3cret-pass");
        const JSONValue identity = JSONValue::object({{"name", "Rack"},
                                                      {"host", "127.0.0.1"},
                                                      {"product", "L 6000"},
                                                      {"serial", "L6K-1"},
                                                      {"firmware", "1.2.3"}});
        QVERIFY(dumpWritten(QStringLiteral("L6K/1"), identity));
        QFile file(AppPaths::desktopFolder() + QStringLiteral("/l6000-L6K_1.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.contains("s3cret-pass"));
        QVERIFY(bytes.contains("\n    \"dumpedAt\""));
        QVERIFY(bytes.indexOf("\"dumpedAt\"") < bytes.indexOf("\"identity\""));
        const JSONValue dump = *JSONValue::parse(bytes);
        QCOMPARE(dump["requestCount"]->intValue(), std::optional<qint64>(ChargerSSC::kDumpRequestLimit));
        QVERIFY(dump["dumpedAt"]->stringValue()->endsWith(u'Z'));
        QCOMPARE(dump["knownPaths"]->objectValue()->size(), 38);
        QCOMPARE(dump["identity"], std::optional(identity));
        const JSONValue::Object values = *dump["values"]->objectValue();
        QVERIFY(values.size() > 300 && values.size() < 400);
        QVERIFY(values.contains(QStringLiteral("/bulk/g00/p000")));
        QVERIFY(dump["knownPaths"]->objectValue()->contains(QStringLiteral("/device/name")));
        for (const QString& asked : m_charger->leavesAsked()) {
            const QStringList path = asked.split(u'/');
            QVERIFY2(ChargerCodec::dumpAsks(path) || ChargerCodec::dumpKnownPaths().contains(path),
                     qPrintable(asked));
        }
        QVERIFY(!m_charger->leavesAsked().contains(QStringLiteral("device/factory_reset")));
        // Branches are asked in the form that answered last.
        const JSONValue::Array log = *dump["schemaLog"]->arrayValue();
        QCOMPARE(log.first()["tx"], std::optional(ChargerCodec::schemaQuestion(false)));
        QCOMPARE(log.at(1)["tx"], std::optional(ChargerCodec::branchQuestion({"bulk"}, true)));
    }

    void dumpInObjectForm()
    {
        m_charger->setSchemaLeaves(0);
        m_charger->setObjectFormOnly(true);
        QVERIFY(dumpWritten(QString(), JSONValue::object({})));
        QFile file(AppPaths::desktopFolder() + QStringLiteral("/l6000-unknown.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const JSONValue dump = *JSONValue::parse(file.readAll());
        const JSONValue::Array log = *dump["schemaLog"]->arrayValue();
        QCOMPARE(log.at(1)["tx"], std::optional(ChargerCodec::branchQuestion({"device"}, true)));
        QCOMPARE(log.at(2)["tx"], std::optional(ChargerCodec::branchQuestion({"device"}, false)));
        QCOMPARE(log.at(3)["tx"], std::optional(ChargerCodec::branchQuestion({"osc"}, false)));
        QCOMPARE(SSC::value({"schema", "device", "identity", "serial"}, dump), std::optional(JSONValue()));
    }

    // Asked again from its tile: reported in the status text; the folder
    // then shows the dump files, or opens when there is none.
    void dumpAgainAndReveal()
    {
        auto* opener = new ChargerRevealOpener;
        SharedInstance<UrlOpener>::install(std::unique_ptr<UrlOpener>(opener));
        ChargerDumps::revealDataFolder();
        QCOMPARE(opener->opened, QList<QUrl>{QUrl::fromLocalFile(AppPaths::desktopFolder())});
        QVERIFY(opener->shown.isEmpty());

        manager().dumps().setDumper(
            [](SSCEndpoint endpoint, QString fileId, JSONValue identity, std::stop_token stop) {
                return ChargerSSC::writeDump(std::move(endpoint), std::move(fileId), std::move(identity),
                                             std::move(stop));
            });
        manager().start();
        QVERIFY(manager().addManual(m_charger->typedAddress()));
        QSignalSpy dumps(&manager(), &ChargerManager::dumpFinished);
        WAIT_VERIFY(dumps.size() == 1); // the automatic one
        manager().dumps().dumpAgain(shown());
        QCOMPARE(manager().lastMessage(), std::optional<QString>(QStringLiteral("Writing data file…")));
        WAIT_VERIFY(dumps.size() == 2);
        QCOMPARE(manager().lastMessage(), std::optional<QString>(QStringLiteral(
                                              "Data file saved: Desktop/Tellarion/l6000-L6K-1.json")));
        QFile other(AppPaths::desktopFolder() + QStringLiteral("/notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        ChargerDumps::revealDataFolder();
        QCOMPARE(opener->shown, QList<QUrl>{QUrl::fromLocalFile(AppPaths::desktopFolder() +
                                                                QStringLiteral("/l6000-L6K-1.json"))});
        QCOMPARE(opener->opened.size(), 1);
    }

    // On a localised desktop the status text names the folder the file went to.
    void dumpAgainNamesTheDesktopItWasSavedOn()
    {
        QVERIFY(QDir().mkpath(QDir::homePath() + QStringLiteral("/Töölaud")));
        QFile dirs(m_profile->configRoot() + QStringLiteral("/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/Töölaud\"\n");
        dirs.close();
        QCOMPARE(AppPaths::desktopFolder(), QDir::homePath() + QStringLiteral("/Töölaud/Tellarion"));

        manager().dumps().setDumper(
            [](SSCEndpoint endpoint, QString fileId, JSONValue identity, std::stop_token stop) {
                return ChargerSSC::writeDump(std::move(endpoint), std::move(fileId), std::move(identity),
                                             std::move(stop));
            });
        manager().start();
        QVERIFY(manager().addManual(m_charger->typedAddress()));
        QSignalSpy dumps(&manager(), &ChargerManager::dumpFinished);
        WAIT_VERIFY(dumps.size() == 1);
        manager().dumps().dumpAgain(shown());
        WAIT_VERIFY(dumps.size() == 2);
        const QString saved = QStringLiteral("Töölaud/Tellarion/l6000-L6K-1.json");
        QCOMPARE(manager().lastMessage(),
                 std::optional<QString>(QStringLiteral("Data file saved: ") + saved));
        QVERIFY(QFile::exists(QDir::homePath() + u'/' + saved));
    }

    // ---- the work session ------------------------------------------------------------------

    // Opening or starting a work session reads the typed addresses and
    // aliases again, and a viewed engine starts over.
    void sessionReload()
    {
        const QString key = linkedCharger();
        QVERIFY(!key.isEmpty());
        manager().names().setAlias(QStringLiteral("Old alias"), QStringLiteral("L6K-1"));
        FakeL6000Charger other;
        m_peers.append(&other);
        UserDefaults::standard().set(ChargerManager::kManualKey, QStringList{other.typedAddress()});
        UserDefaults::standard().set(ChargerManager::kAliasKey, QVariantMap{{"L6K-1", "Stage left"}});
        const int cancels = m_charger->cancelCount();
        SessionManager::shared().reloadSystems();
        QCOMPARE(manager().manualIPs(), QStringList{other.typedAddress()});
        QCOMPARE(manager().names().displayName(ChargerInfo{QStringLiteral("L6K-1")}),
                 QStringLiteral("Stage left"));
        QVERIFY(manager().engineRunning());
        WAIT_VERIFY(m_charger->cancelCount() > cancels);
        WAIT_VERIFY(!other.requests().isEmpty() && !manager().reads().running());
        QCOMPARE(manager().chargers().size(), 1);
        QCOMPARE(manager().chargers().first().targetKey, QStringLiteral("ip:") + other.typedAddress());
        manager().stop();
        advance(ChargerSubscriptions::kLinkCloseMs);
    }
};

QTEST_MAIN(TestChargerLive)
#include "tst_chargerlive.moc"
