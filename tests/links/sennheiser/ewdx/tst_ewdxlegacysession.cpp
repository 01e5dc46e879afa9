/*
 * Runs the manager from the test kit against a fake SSCv1 device on loopback and checks what a
 * fallback session asks, when it asks and what ends up in the records. Each test scripts the
 * fake's values, adds the host and waits for the value a cycle reads last, so all earlier answers
 * have been taken in by then. Polling, timeouts and write deadlines are stepped by hand on the
 * kit's clock, while the datagrams really travel and are waited for in real time. Request counts
 * are compared exactly, so a request added to or dropped from start-up or the settings cycle
 * changes the sums in several tests.
 */
#include "fakes/FakeNetworkInterfaceSource.h"
#include "fakes/FakeSSCDevice.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "support/EWDXTestKit.h"
#include "support/LoopbackQuiet.h"

#include <QTest>

// A receiver of firmware 3.x: nothing answers HTTPS on 127.0.0.1, so the session falls back to
// SSCv1, which the fake SSC device answers on its own port.

namespace {

const QString kLegacyHost = QStringLiteral("127.0.0.1");

// Dante's version is scripted whatever the product, so a record without it shows that it was not
// asked for. Only rx2 gets a name, which lets a test tell the second channel from the first.
void scriptLegacyReceiver(FakeSSCDevice& fake, const QString& product)
{
    fake.setValue(QStringLiteral("device/identity/product"), product);
    fake.setValue(QStringLiteral("device/identity/version"), "3.11.2");
    fake.setValue(QStringLiteral("device/name"), "Rack A");
    fake.setValue(QStringLiteral("device/frequency_code"), "Q1-9");
    // Start, step and end in Hz; the record keeps start and end in kHz.
    fake.setValue(QStringLiteral("device/frequency_ranges"), JSONValue::array({"470200000:25000:550000000"}));
    fake.setValue(QStringLiteral("device/encryption"), true);
    fake.setValue(QStringLiteral("device/network/dante/identity/version"), "4.2.1");
    fake.setValue(QStringLiteral("rx2/name"), "Vox");
}

/// Values the next pass reads last: the meters' level of channel 0 and the
/// battery minutes of the last channel (the settings cycle's last request).
void markLegacyPass(FakeSSCDevice& fake, int pass, int channels = 2)
{
    // The pass number itself is the value, so a reader can tell which pass an answer came from. It
    // has to be set before the clock moves, or the pass reads the number of the one before.
    fake.setValue(QStringLiteral("m/rx1/af"), pass);
    // The number of channels is also the number of the last one: with 4 channels this is tx4,
    // which the manager knows as "/3".
    fake.setValue(QStringLiteral("mates/tx%1/battery/lifetime").arg(channels), pass);
}

// False as long as the channel does not exist, so it can be polled from before the device is
// added.
bool legacyMeterRead(int pass)
{
    const std::optional<EWDXChannel> c = EWDXTestKit::manager().channel(kLegacyHost + QStringLiteral("/0"));
    return c && c->level == double(pass);
}

// Takes the same channel count as markLegacyPass, or it looks at a channel whose battery was never
// marked.
bool legacySettingsRead(int pass, int channels = 2)
{
    const std::optional<EWDXChannel> c =
        EWDXTestKit::manager().channel(kLegacyHost + u'/' + QString::number(channels - 1));
    return c && c->batteryMinutes == pass;
}

// Counts by the start of the datagram, so it relies on the meters going out in a request of their
// own with "m" as its first key.
int legacyMeterRequests(const FakeSSCDevice& fake)
{
    int n = 0;
    for (const QByteArray& r : fake.requests())
        n += r.startsWith(R"({"m":)") ? 1 : 0;
    return n;
}

/// Requests with a value in them (or the empty write); polls only ask.
QList<QByteArray> legacyWrites(const FakeSSCDevice& fake)
{
    QList<QByteArray> out;
    for (const QByteArray& r : fake.requests()) {
        // A poll asks with null for each value it wants. A write that carried the text "null"
        // anywhere would be left out too.
        if (!r.contains("null"))
            out.append(r);
    }
    return out;
}

} // namespace

class TestEWDXLegacySession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every test and every data row gets a new kit and a new fake, so request counts start at
    // zero. The fake's port is known only once it exists, and the manager must have it before a
    // device is added.
    void init()
    {
        m_kit.emplace();
        EWDXTestKit::setAccess(SystemAccess::online);
        m_fake.emplace();
        EWDXTestKit::manager().setLegacyPort(m_fake->port());
    }
    void cleanup()
    {
        // The kit goes first, so the fake's port stays there until the kit is gone.
        m_kit.reset();
        m_fake.reset();
    }

    // A reply that holds nothing but errors does not count as an SSCv1 device: the record stays
    // empty and the error is the one for no answer at all.
    void probeWithOnlyAnErrorList()
    {
        m_fake->setUnknown(FakeSSCDevice::Unknown::error);
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(kLegacyHost, QStringLiteral("pw"));
        QTRY_VERIFY(m.device(kLegacyHost)->error.has_value());
        const EWDXDevice d = *m.device(kLegacyHost);
        QCOMPARE(d.error.value_or(QString()),
                 QStringLiteral("No HTTPS (SSCv2) answer. Is the device online? Firmware 3.x uses SSCv1."));
        QVERIFY(!d.legacy && !d.online && d.product.isEmpty() && d.name.isEmpty());
        // The probe is sent once and nothing follows it.
        QCOMPARE(m_fake->requests().size(), 1);
        QVERIFY(m.channels().isEmpty());
    }

    void subnetWarningInPlaceOfTheNoAnswerText()
    {
        // The receiver's network is on a cable and on Wi-Fi: the likelier cause is named instead.
        ScopedFakeInterfaces interfaces;
        interfaces->setInterfaces(
            {FakeNetworkInterfaceSource::wired(QStringLiteral("en0"), "127.0.0.2", "255.0.0.0"),
             FakeNetworkInterfaceSource::wifi(QStringLiteral("wlan0"), "127.0.0.3", "255.0.0.0")});
        m_fake->setUnknown(FakeSSCDevice::Unknown::error);
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(kLegacyHost, QStringLiteral("pw"));
        QTRY_VERIFY(m.device(kLegacyHost)->error.has_value());
        QVERIFY2(m.device(kLegacyHost)
                     ->error->startsWith(QStringLiteral("The same network (127.0.0.0/8) is on several "
                                                        "interfaces (en0, wlan0) – e.g. Wi-Fi and cable.")),
                 qPrintable(*m.device(kLegacyHost)->error));
        QVERIFY(!m.device(kLegacyHost)->online);
    }

    void startUp_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("dante");
        // The product name alone decides the channel count and whether Dante is asked for; the
        // rest of the script is the same in both rows.
        QTest::newRow("four channels with Dante") << "EWDX4CHDS" << 4 << true;
        QTest::newRow("two channels") << "EWDX2CH" << 2 << false;
    }
    void startUp()
    {
        QFETCH(QString, product);
        QFETCH(int, channels);
        QFETCH(bool, dante);
        scriptLegacyReceiver(*m_fake, product);
        markLegacyPass(*m_fake, 0, channels);
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(kLegacyHost, QStringLiteral("pw"));
        // The last battery value is the end of the settings cycle, so the record can be read below
        // without further waiting.
        QTRY_VERIFY(legacySettingsRead(0, channels));

        const EWDXDevice d = *m.device(kLegacyHost);
        QVERIFY(d.online && d.legacy && !d.needsPassword && !d.error);
        QVERIFY(d.protocolVersion.isEmpty());
        QCOMPARE(d.product, product);
        QCOMPARE(d.firmware, QStringLiteral("3.11.2"));
        QCOMPARE(d.name, QStringLiteral("Rack A"));
        QCOMPARE(d.band, QStringLiteral("Q1-9"));
        // 470200000 Hz and 550000000 Hz become 470200 and 550000 kHz; the step of 25000 is not
        // kept.
        QCOMPARE(d.ranges, (QList<EWDXRange>{{470200, 550000}}));
        QCOMPARE(d.encryption, true);
        QCOMPARE(d.danteVersion, dante ? QStringLiteral("4.2.1") : QString());
        QCOMPARE(m.channels().size(), channels);
        QCOMPARE(m.strips().channelOrder().size(), channels);
        QCOMPARE(m.channel(kLegacyHost + QStringLiteral("/1"))->name, QStringLiteral("Vox"));

        // Probe, band, mode (and Dante), then one settings cycle without a view.
        const QList<QByteArray> requests = m_fake->requests();
        // Four channels with Dante: 3 + 1 + 1 + 5 * 4 = 25 requests. Two channels without: 3 + 0 +
        // 1 + 5 * 2 = 14.
        QCOMPARE(requests.size(), 3 + (dante ? 1 : 0) + 1 + 5 * channels);
        QVERIFY(requests.at(0).contains(R"("identity":{"product":null,"version":null})"));
        QVERIFY(requests.at(1).contains("frequency_code"));
        QVERIFY(requests.at(2).contains("link_density_mode"));
        // Without Dante the fourth request already belongs to the settings cycle.
        QCOMPARE(requests.at(3).contains("dante"), dante);
        // The port in the log text is fixed; the session here talks to the port given by
        // setLegacyPort.
        QVERIFY(EWDXTestKit::logTexts(kLegacyHost)
                    .contains(QStringLiteral("SSCv2 ei vasta – proovin SSCv1 (UDP 45)")));
    }

    // A pass is due every 500 ms. Each one asks for the meters with one request, and the sixth
    // adds a whole settings cycle of 11.
    void metersEveryPassSettingsEverySixth()
    {
        scriptLegacyReceiver(*m_fake, QStringLiteral("EWDX2CH"));
        markLegacyPass(*m_fake, 0);
        EWDXManager& m = EWDXTestKit::manager();
        m.start();
        m.addDevice(kLegacyHost, QStringLiteral("pw"));
        QTRY_VERIFY(legacySettingsRead(0));
        const int startup = 3;
        QCOMPARE(legacyMeterRequests(*m_fake), 1);
        // 3 for start-up, 1 for the meters and 11 (1 + 5 * 2) for the settings make 15. The meters
        // are asked for here because the manager was started, unlike in startUp.
        QCOMPARE(m_fake->requests().size(), startup + 1 + 11);

        for (int pass = 1; pass <= 6; ++pass) {
            markLegacyPass(*m_fake, pass);
            m_kit->clock().advance(500);
            // Pass 1 brings the total to 3 + 12 + 1 = 16 and pass 5 to 20. Pass 6 adds 12 at once,
            // which makes 32, and its end shows only in the battery value, as the settings come
            // after the meters.
            if (pass < 6) {
                QTRY_VERIFY(legacyMeterRead(pass));
                QCOMPARE(m_fake->requests().size(), startup + 12 + pass);
            } else {
                QTRY_VERIFY(legacySettingsRead(pass));
                QCOMPARE(m_fake->requests().size(), startup + 12 + 5 + 12);
            }
            // One more than the pass number, since start-up has asked for the meters once already.
            QCOMPARE(legacyMeterRequests(*m_fake), pass + 1);
        }
        m.stop();
    }

    void silentAfterFiveUnansweredPasses()
    {
        scriptLegacyReceiver(*m_fake, QStringLiteral("EWDX2CH"));
        markLegacyPass(*m_fake, 0);
        EWDXManager& m = EWDXTestKit::manager();
        m.start();
        m.addDevice(kLegacyHost, QStringLiteral("pw"));
        QTRY_VERIFY(legacySettingsRead(0));

        // Passes 1 to 4 unanswered; time only runs out for requests nobody
        // answers. The clock moves once each step's requests have landed, so
        // every pass is counted as it comes.
        m_fake->setMode(FakeSSCDevice::Mode::silent);
        ManualClock& clock = m_kit->clock();
        // Moves the clock in small steps and lets the loopback come to rest after each, for at
        // most 1000 steps. One big jump could run past several passes before their requests are
        // counted.
        const auto stepUntil = [&clock](qint64 stepMs, const std::function<bool()>& done) {
            for (int step = 0; step < 1000 && !done(); ++step) {
                clock.advance(stepMs);
                if (!LoopbackQuiet::settle())
                    return false;
            }
            return done();
        };
        QVERIFY(stepUntil(100, [this] { return legacyMeterRequests(*m_fake) >= 5; }));
        // Start-up's request and passes 1 to 4. The wait above accepts more than 5, so this line
        // catches a pass too many.
        QCOMPARE(legacyMeterRequests(*m_fake), 5);
        // Switched before pass 5 is sent, so the run of unanswered passes stops at four, one short
        // of the limit.
        m_fake->setMode(FakeSSCDevice::Mode::answer);
        markLegacyPass(*m_fake, 5);
        QVERIFY(stepUntil(100, [this] { return legacyMeterRequests(*m_fake) >= 6; }));
        QCOMPARE(legacyMeterRequests(*m_fake), 6);
        QTRY_VERIFY(legacyMeterRead(5));
        QVERIFY(m.device(kLegacyHost)->online);
        QVERIFY(!m.device(kLegacyHost)->error);

        // The answer started the count again: passes 6 to 10 make it silent.
        m_fake->setMode(FakeSSCDevice::Mode::silent);
        // Here the count starts from zero after pass 5, and the fifth miss in a row sets the
        // error.
        QVERIFY(stepUntil(500, [&m] { return m.device(kLegacyHost)->error.has_value(); }));
        QCOMPARE(*m.device(kLegacyHost)->error, QStringLiteral("SSCv1 device does not answer (UDP 45)"));
        QVERIFY(!m.device(kLegacyHost)->online);
        // Silence takes the device offline but does not make it forget that it speaks SSCv1.
        QVERIFY(m.device(kLegacyHost)->legacy);
        // 1 at start-up, 4 unanswered, 1 answered and 5 unanswered make 11.
        QCOMPARE(legacyMeterRequests(*m_fake), 11);
        m.stop();
    }

    // Going offline is no fault of the device, so it loses its online state without getting an
    // error.
    void offlineEndsTheSession()
    {
        scriptLegacyReceiver(*m_fake, QStringLiteral("EWDX2CH"));
        markLegacyPass(*m_fake, 0);
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(kLegacyHost, QStringLiteral("pw"));
        QTRY_VERIFY(legacySettingsRead(0));
        const qsizetype before = m_fake->requests().size();
        EWDXTestKit::setAccess(SystemAccess::offline);
        // The time of one pass: a session still alive would send its next request now and raise
        // the count.
        m_kit->clock().advance(500);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(!m.device(kLegacyHost)->online);
        QVERIFY(!m.device(kLegacyHost)->error);
        QCOMPARE(m_fake->requests().size(), before);
    }

    // ---- writes ------------------------------------------------------------------------------

    void writesTranslated_data()
    {
        // Picks the case in writesTranslated, so a new row needs a new case there.
        QTest::addColumn<int>("write");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("name") << 0 << QByteArray(R"({"rx2":{"name":"Lead"}})");
        QTest::newRow("frequency") << 1 << QByteArray(R"({"rx2":{"frequency":548325}})");
        // Both key and value change on the way: cableEmulation with "Type2" goes out as
        // cable_emulation with "type2".
        QTest::newRow("sync") << 2 << QByteArray(R"({"rx2":{"sync_settings":{"cable_emulation":"type2"}}})");
        QTest::newRow("sync exclusion")
            << 3 << QByteArray(R"({"rx2":{"sync_settings":{"led_ignore":true}}})");
        QTest::newRow("encryption") << 4 << QByteArray(R"({"device":{"encryption":false}})");
        QTest::newRow("identify") << 5 << QByteArray(R"({"rx2":{"identification":{"visual":true}}})");
        QTest::newRow("identify device")
            << 6 << QByteArray(R"({"device":{"identification":{"visual":true}}})");
    }
    void writesTranslated()
    {
        QFETCH(int, write);
        QFETCH(QByteArray, request);
        QVERIFY(startLegacyReceiver());
        EWDXManager& m = EWDXTestKit::manager();
        const EWDXChannel ch = *m.channel(kLegacyHost + QStringLiteral("/1"));
        switch (write) {
        case 0: m.writes().setChannel(ch, JSONObject{{QStringLiteral("name"), JSONValue("Lead")}}); break;
        case 1: m.writes().setFrequency(ch, 548325); break;
        case 2: m.writes().setSync(ch, QStringLiteral("cableEmulation"), JSONValue("Type2")); break;
        case 3: m.writes().setSyncIgnore(ch, QStringLiteral("led"), true); break;
        case 4: m.writes().setEncryption(kLegacyHost, false); break;
        case 5: m.writes().identify(ch); break;
        case 6: m.writes().identifyDevice(kLegacyHost); break;
        }
        // Compares the whole list, so the write must go out exactly once and with nothing beside
        // it.
        QTRY_COMPARE(legacyWrites(*m_fake), QList<QByteArray>{request});
        // The receiver's answer reaches the records at once.
        if (write == 0)
            QTRY_COMPARE(m.channel(kLegacyHost + QStringLiteral("/1"))->name, QStringLiteral("Lead"));
        // The clock has not moved since the write, so the new value comes from the write's own
        // answer and not from a later pass.
        if (write == 1)
            QTRY_COMPARE(m.channel(kLegacyHost + QStringLiteral("/1"))->frequencyKHz, 548325);
        QVERIFY(!m.lastMessage());
    }

    // A path that SSCv1 has no counterpart for is turned down before anything is sent. The toast
    // is there as soon as put() returns, hence no waiting.
    void writeWithoutEquivalent()
    {
        QVERIFY(startLegacyReceiver());
        EWDXManager& m = EWDXTestKit::manager();
        const qsizetype before = m_fake->requests().size();
        m.writes().put(kLegacyHost, QStringLiteral("/api/device/site"),
                       JSONValue::object({{"deviceName", "A"}}));
        QCOMPARE(EWDXTestKit::toast(), QStringLiteral("Old firmware (SSCv1) does not support this change"));
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(m_fake->requests().size(), before);
        QVERIFY(!m.lastMessage());
    }

    void writeNotAnswered()
    {
        QVERIFY(startLegacyReceiver());
        EWDXManager& m = EWDXTestKit::manager();
        m_fake->setMode(FakeSSCDevice::Mode::silent);
        m.writes().setFrequency(*m.channel(kLegacyHost + QStringLiteral("/0")), 548325);
        // The request has to be out before the clock moves, as its 1000 ms run from the sending.
        QTRY_COMPARE(legacyWrites(*m_fake).size(), 1);
        QVERIFY(EWDXTestKit::toast().isEmpty());
        m_kit->clock().advance(1000);
        QTRY_COMPARE(EWDXTestKit::toast(), QStringLiteral("EW-DX did not answer (SSCv1)"));
        // An unanswered write shows only a toast; a refusal also sets lastMessage, as the next
        // test checks.
        QVERIFY(!m.lastMessage());
    }

    // Two values go out in one write and the receiver refuses one. The mute it accepted must still
    // reach the record, and the name must stay "Vox".
    void refusalStillIngestsTheValues()
    {
        QVERIFY(startLegacyReceiver());
        EWDXManager& m = EWDXTestKit::manager();
        m_fake->setError(QStringLiteral("rx2/name"), 5, QStringLiteral("locked"));
        m.writes().setChannel(*m.channel(kLegacyHost + QStringLiteral("/1")),
                              JSONObject{{QStringLiteral("name"), JSONValue("Lead")},
                                         {QStringLiteral("mute"), JSONValue(true)}});
        const QString refusal =
            QStringLiteral(R"(EW-DX refused (SSCv1): {"rx2":{"name":[5,{"desc":"locked"}]}})");
        QTRY_COMPARE(m.lastMessage(), std::optional(refusal));
        QCOMPARE(EWDXTestKit::toast(), refusal);
        QVERIFY(m.channel(kLegacyHost + QStringLiteral("/1"))->mute);
        QCOMPARE(m.channel(kLegacyHost + QStringLiteral("/1"))->name, QStringLiteral("Vox"));
    }

private:
    /// A two-channel receiver past its first settings cycle, its session
    /// waiting for the next pass.
    bool startLegacyReceiver()
    {
        // Returns a bool because a failed QVERIFY in here would only leave this helper; the caller
        // wraps the call in its own QVERIFY.
        scriptLegacyReceiver(*m_fake, QStringLiteral("EWDX2CH"));
        markLegacyPass(*m_fake, 0);
        EWDXTestKit::manager().addDevice(kLegacyHost, QStringLiteral("pw"));
        return QTest::qWaitFor([] { return legacySettingsRead(0); }, TestRegistry::kTryGuardMs);
    }

    // Optional so that init can build both anew for each test and cleanup can choose the order in
    // which they go.
    std::optional<EWDXTestKit> m_kit;
    std::optional<FakeSSCDevice> m_fake;
};

QTEST_MAIN(TestEWDXLegacySession)
#include "tst_ewdxlegacysession.moc"
