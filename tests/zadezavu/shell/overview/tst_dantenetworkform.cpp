// The Dante network sheet's state over a mirrored network document: what
// the fields load, when Apply is on and what its tip says, the texts of the
// confirmation and the "Now:" line, what is sent, and the size memory.

#include "platform/UserDefaults.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/shell/overview/DanteNetworkForm.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

namespace {

// Stores the JSON text as the mirrored network document, a list of ports. A later call on the same
// store puts a new report in place of the old one, which the port switching test uses to add a
// second port.
void formNetwork(StationRead& store, const char* json)
{
    TestStore::ingest(store, NetworkPorts::kPath, StoreTestData::parsed(QByteArray(json)));
}

// The Control port stands first on purpose for these checks: a form that took the first entry and
// not the port by its name would show 192.168.1.10. DanteSecondary is absent, so it serves as the
// port that was not reported.
const char* const kAutoPrimary =
    R"([{"name":"Control","ipv4":{"method":"Fixed","address":"192.168.1.10"}},
        {"name":"DantePrimary","ipv4":{"method":"Auto","address":"169.254.12.7","netmask":"255.255.0.0",
         "gateway":"0.0.0.0"},"linkStatus":"1Gbps","mac":"00:1B:66:00:00:02"}])";

} // namespace

// The form tests share one order of steps: ingest a network document, build the form over the
// store's writes, then call loadCurrent(), and only then read or edit fields. The size tests need
// no store, because startSize() and recordSize() are static and work on UserDefaults alone.
class TestDanteNetworkForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // Qt Test runs this before each test and each data row. The size rows count on a profile
    // without stored sizes, and the lock test leaves the language at Estonian, so both are set
    // anew.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    // Runs after a failed check too. Dropping the profile here means the old one is gone before
    // init() constructs the next.
    void cleanup() { m_profile.reset(); }

    void anAutoPortOpensUnchangedAndFixedFillsFromTheReport()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        formNetwork(store, kAutoPrimary);
        DanteNetworkForm form(&TestStore::writes(store));
        form.loadCurrent();
        QCOMPARE(form.method(), "Auto");
        QVERIFY(form.unchanged());
        QVERIFY(!form.canApply());
        QCOMPARE(form.applyTip(), "Nothing has changed");

        // Only the method differs now, and that alone is enough to turn Apply on; the address
        // fields still hold what the port reported.
        form.setMethod("Fixed");
        QCOMPARE(form.address(), "169.254.12.7");
        QCOMPARE(form.netmask(), "255.255.0.0");
        QCOMPARE(form.gateway(), QString()); // reported "0.0.0.0"
        QVERIFY(!form.unchanged());
        QVERIFY(form.canApply());
        QCOMPARE(form.applyTip(), "Sends the new settings to the base station (asks for confirmation first)");
        QCOMPARE(form.ipv4Settings(), (JSONValue::Object{{"method", JSONValue("Fixed")},
                                                         {"address", JSONValue("169.254.12.7")},
                                                         {"netmask", JSONValue("255.255.0.0")},
                                                         {"gateway", JSONValue("0.0.0.0")}}));

        // 256 is above the 255 an address part can hold, so the error blocks Apply although the
        // form has a change.
        form.setAddress("10.0.0.256");
        QVERIFY(!form.canApply());
        QCOMPARE(form.applyTip(), "Fix the red errors before applying");
        // The bad address is still in its field, but Auto sends the method alone, so it neither
        // reaches the settings nor counts as a change.
        form.setMethod("Auto");
        QCOMPARE(form.ipv4Settings(), (JSONValue::Object{{"method", JSONValue("Auto")}}));
        QVERIFY(form.unchanged()); // Auto compares only the method
    }

    void unchangedComparesTheTextAsTyped()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        formNetwork(store, R"([{"name":"DantePrimary","ipv4":{"method":"Fixed","address":"10.0.1.20",
            "netmask":"255.255.255.0","gateway":"0.0.0.0"}}])");
        DanteNetworkForm form(&TestStore::writes(store));
        form.loadCurrent();
        QVERIFY(form.unchanged()); // an empty gateway matches a reported "0.0.0.0"
        // The trailing space counts as a change because the typed text is compared, while the
        // settings to be sent hold the trimmed address.
        form.setAddress("10.0.1.20 ");
        QVERIFY(form.canApply());
        QCOMPARE(form.ipv4Settings().value("address"), JSONValue("10.0.1.20"));
        // Takes the space out again, so that the gateway is the only difference in the next check.
        form.setAddress("10.0.1.20");
        form.setGateway("10.0.1.1");
        QVERIFY(form.canApply());
        QCOMPARE(form.ipv4Settings().value("gateway"), JSONValue("10.0.1.1"));
    }

    // The reported "DHCP" is shown as Auto but still compared as "DHCP". The form therefore opens
    // as changed, and Auto can be applied without touching a field.
    void anUnknownMethodShowsAsAutoAndMayBeApplied()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        formNetwork(store, R"([{"name":"DantePrimary","ipv4":{"method":"DHCP","address":"10.0.1.20"}}])");
        DanteNetworkForm form(&TestStore::writes(store));
        form.loadCurrent();
        QCOMPARE(form.method(), "Auto");
        QCOMPARE(form.netmask(), "255.255.255.0"); // none reported: the default stays
        QVERIFY(!form.unchanged());
        QVERIFY(form.canApply());
    }

    void switchingPortsReloadsOnlyWhatIsReported()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        formNetwork(store, kAutoPrimary);
        DanteNetworkForm form(&TestStore::writes(store));
        form.loadCurrent();
        // These edits make it visible whether the switch to a port without a report clears or
        // keeps the fields.
        form.setMethod("Fixed");
        form.setAddress("10.9.9.9");
        form.setPortName("DanteSecondary");
        QCOMPARE(form.address(), "10.9.9.9"); // not reported: the fields stay
        // With no entry for the port there is nothing to compare with, so Apply stays off whatever
        // the fields hold. The title below still works, since it needs only the port's name.
        QVERIFY(!form.reported());
        QVERIFY(!form.canApply());
        QCOMPARE(form.applyTip(), "The base station did not report this port's settings");
        QCOMPARE(form.confirmTitle(), "Change the Dante Secondary IP settings?");

        formNetwork(store, R"([{"name":"DantePrimary","ipv4":{"method":"Auto"}},
            {"name":"DanteSecondary","ipv4":{"method":"Fixed","address":"10.0.2.20","netmask":"255.255.255.0",
             "gateway":"10.0.2.1"}}])");
        form.setPortName("DantePrimary");
        form.setAddress("10.0.9.1");
        form.setPortName("DanteSecondary");
        QCOMPARE(form.method(), "Fixed");
        QCOMPARE(form.address(), "10.0.2.20");
        QCOMPARE(form.gateway(), "10.0.2.1");
        QVERIFY(form.unchanged());
        form.setAddress("10.0.2.21");
        // Compares only the beginning; the rest of the warning is checked in full by texts().
        QVERIFY(form.confirmText().startsWith("Dante Secondary: Fixed IP 10.0.2.21 / 255.255.255.0, gateway "
                                              "10.0.2.1.\n\nDante audio may drop out during the change."));
    }

    void aLockedStoreCannotApply()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        formNetwork(store, kAutoPrimary);
        TestStore::usage(store).setUserLock(true);
        DanteNetworkForm form(&TestStore::writes(store));
        form.loadCurrent();
        // Gives the form a change that could be applied, so the lock is the one thing left that
        // keeps Apply off.
        form.setMethod("Fixed");
        QVERIFY(!form.canApply());
        QCOMPARE(form.applyTip(), "Cannot edit: " + *StationNotices::readOnlyReason(store));
        // The form is not rebuilt after the language change: the tip is put together at each call,
        // prefix and reason alike.
        setTestLanguage("et");
        QCOMPARE(form.applyTip(), "Muuta ei saa: " + *StationNotices::readOnlyReason(store));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("confirm");
        // The method stays Auto in these rows, so the confirmation names no address, mask or
        // gateway, though the port reported them.
        QTest::newRow("English")
            << "en"
            << "Now: 169.254.12.7 · Auto IP · 1Gbps · MAC 00:1B:66:00:00:02"
            << "Dante Primary: Auto IP.\n\nDante audio may drop out during the change. If the "
               "fixed IP is wrong and the base station becomes unreachable on the Dante "
               "network, Auto IP can only be restored with a factory reset.";
        QTest::newRow("Estonian")
            << "et"
            << "Praegu: 169.254.12.7 · Auto IP · 1Gbps · MAC 00:1B:66:00:00:02"
            << "Dante Primary: Auto IP.\n\nDante heli võib muudatuse ajal katkeda. Kui "
               "fikseeritud IP on vale ja baasjaam pole enam Dante võrgus kättesaadav, saab "
               "Auto IP tagasi ainult tehaseseadetele lähtestamisega.";
    }
    void texts()
    {
        QFETCH(QString, language);
        QFETCH(QString, now);
        QFETCH(QString, confirm);
        setTestLanguage(qPrintable(language));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        formNetwork(store, kAutoPrimary);
        DanteNetworkForm form(&TestStore::writes(store));
        form.loadCurrent();
        QCOMPARE(DanteNetworkForm::currentText(*form.reported()), now);
        QCOMPARE(form.confirmText(), confirm);
        // A port with an empty object has no address, method, link or MAC. Each gets a dash, and
        // the MAC label stays in place.
        QCOMPARE(DanteNetworkForm::currentText(NetworkInterfaceInfo{"DantePrimary", JSONValue::object({})}),
                 (language == "en" ? "Now: " : "Praegu: ") + QStringLiteral("– · – · – · MAC –"));
    }

    void startSize_data()
    {
        QTest::addColumn<double>("width"); // 0: not stored
        QTest::addColumn<double>("height");
        QTest::addColumn<QSizeF>("start");
        // The default size is 560 by 600 and the least is 520 each way. Width and height are
        // judged apart: a stored 400 by 700 becomes 520 by 700.
        QTest::newRow("nothing stored") << 0.0 << 0.0 << QSizeF(560, 600);
        QTest::newRow("too narrow") << 400.0 << 700.0 << QSizeF(520, 700);
        QTest::newRow("too low") << 800.0 << 300.0 << QSizeF(800, 520);
        // A negative width counts as not stored and gives the default 560, not the least 520.
        QTest::newRow("negative") << -5.0 << 640.0 << QSizeF(560, 640);
    }
    void startSize()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QSizeF, start);
        // Zero leaves the key out altogether, so the row tests a missing value and not a stored 0.
        if (width != 0)
            UserDefaults::standard().set(DanteNetworkForm::kWidthKey, width);
        if (height != 0)
            UserDefaults::standard().set(DanteNetworkForm::kHeightKey, height);
        QCOMPARE(DanteNetworkForm::startSize(), start);
    }

    void recordSize_data()
    {
        QTest::addColumn<QSizeF>("measured");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QSizeF>("kept");
        QTest::newRow("rounded, halves away from zero") << QSizeF(600.5, 650) << true << QSizeF(601, 650);
        // 519.9 would round to 520, yet it is refused: the limit applies to the measured size
        // before rounding.
        QTest::newRow("narrower than 520") << QSizeF(519.9, 700) << false << QSizeF();
        // One side that is too small discards both, so the good width of 700 is not stored either.
        QTest::newRow("lower than 520") << QSizeF(700, 400) << false << QSizeF();
        QTest::newRow("exactly the least") << QSizeF(520, 520) << true << QSizeF(520, 520);
    }
    void recordSize()
    {
        QFETCH(QSizeF, measured);
        QFETCH(bool, stored);
        QFETCH(QSizeF, kept);
        DanteNetworkForm::recordSize(measured);
        const UserDefaults& defaults = UserDefaults::standard();
        // Both keys are written or neither, so a later start cannot pair a new width with an old
        // height.
        QCOMPARE(defaults.contains(DanteNetworkForm::kWidthKey), stored);
        QCOMPARE(defaults.contains(DanteNetworkForm::kHeightKey), stored);
        if (stored)
            QCOMPARE(QSizeF(defaults.doubleValue(DanteNetworkForm::kWidthKey),
                            defaults.doubleValue(DanteNetworkForm::kHeightKey)),
                     kept);
    }
};

// Runs on a QCoreApplication, as nothing here opens a window. The moc include after it is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestDanteNetworkForm)
#include "tst_dantenetworkform.moc"
