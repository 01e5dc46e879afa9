// The live parameter grid and the resource editor writing through a real
// station store: an offline store answering in-process, and a live store
// connected to the simulator behind the loopback test station.
#include "fakes/FakeStation.h"
#include "fakes/OfflineStationServer.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppPaths.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/controls/ChoicePicker.h"
#include "ui/kit/controls/FieldControl.h"
#include "ui/kit/controls/LiveParamGrid.h"
#include "ui/kit/controls/ResourceEditor.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuResourceWriter.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCoroTask>
#include <QPushButton>
#include <QTest>

namespace {

// These paths serve both as keys into the store's mirror and as the paths matched against logged
// or received PUTs, so a change here moves both sides of a check.
const QString kChannel = QStringLiteral("/api/rf/channels/0");
const QString kSite = QStringLiteral("/api/device/site");
const QStringList kChannelKeys{QStringLiteral("txPower"), QStringLiteral("rfState")};
// Identity keys travel with a write although nobody edited them: setting txPower to 100 on channel
// 0 sends {"rfChannelId":0,"txPower":100}.
const QStringList kChannelIdentity{QStringLiteral("rfChannelId")};

// Yields an empty object both when the mirror has no such resource and when its value is not an
// object, so the result does not tell the two apart.
JSONValue::Object record(const StationRead& store, const QString& path)
{
    const std::optional<JSONValue> value = store.resource(path);
    return value ? value->objectValue().value_or(JSONValue::Object{}) : JSONValue::Object{};
}

/// What a page does: hand the grid the record fresh from the mirror on every change.
void bindGrid(LiveParamGrid& grid, StationRead& store)
{
    // The grid is the context object of the connection below, so the lambda's references are no
    // longer used through that signal once the grid is destroyed.
    const auto update = [&grid, &store] {
        grid.setRecord(kChannel, record(store, kChannel), kChannelKeys, kChannelIdentity);
    };
    // The signal reports later changes only. Without this first call the grid would have no record
    // yet, and the picker that the tests look up right after binding would not be there.
    update();
    QObject::connect(&store, &StationRead::resourcesChanged, &grid, update);
}

// Works like bindGrid, but passes no identity keys, so a save of the site sends just the edited
// members, such as deviceName and location.
void bindEditor(ResourceEditor& editor, StationRead& store)
{
    const auto update = [&editor, &store] { editor.setResource(kSite, record(store, kSite)); };
    update();
    QObject::connect(&store, &StationRead::resourcesChanged, &editor, update);
}

// Null when the grid has no txPower control or its editor is another kind of widget; the tests
// check for that before they emit from it.
ChoicePicker* powerPicker(const LiveParamGrid& grid)
{
    FieldControl* control = grid.control(QStringLiteral("txPower"));
    return control ? qobject_cast<ChoicePicker*>(control->editor()) : nullptr;
}

// Counts from the store's own log, which also works offline where no request crosses a socket.
// Each comparison is a bool that adds 0 or 1.
int putsTo(const StationRead& store, const QString& path)
{
    int n = 0;
    for (const LogEntry& entry : StationNotices::log(store))
        n += entry.method == QLatin1String("PUT") && entry.path == path;
    return n;
}

// Reads what the fake station received rather than what the store logged, and keeps the order of
// requests(), so index 0 is the earliest matching PUT.
QList<FakeStation::Request> putsTo(const FakeStation& fake, const QString& path)
{
    QList<FakeStation::Request> puts;
    for (const FakeStation::Request& r : fake.requests())
        if (r.method == "PUT" && r.path == path)
            puts.append(r);
    return puts;
}

} // namespace

// Drives parameter writes from widget to station and back. A picked or saved value goes through
// the store's ZadezavuResourceWriter as a PUT, and the accepted value returns through the mirror,
// whose resourcesChanged signal refills the widget. One test covers the writer's lifetime, one an
// offline store checked through its log, and one a connected store checked through the requests
// that arrive. StoreTestEnvironment is made before each test and dropped after it, so a test's
// stores must live inside the test function.
class TestStoreParamWrites : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // of() finds the one writer that belongs to a writes object instead of making another, so all
    // grids and editors on a store share it. As a child of that object it needs no delete of its
    // own.
    void writerBelongsToTheStore()
    {
        auto* store = new ZadezavuStore;
        ZadezavuResourceWriter* writer = ZadezavuResourceWriter::of(&store->writes());
        QCOMPARE(ZadezavuResourceWriter::of(&store->writes()), writer);
        QCOMPARE(writer->parent(), &store->writes());
        // The QPointer has to be set before the delete: it turns null when the writer is
        // destroyed, while the raw pointer would keep its old value and prove nothing.
        QPointer<ZadezavuResourceWriter> guard(writer);
        delete store;
        QVERIFY(!guard);
    }

    void offlineGridAndEditor()
    {
        const auto station =
            OfflineStation::create(QStringLiteral("Plan A"), QStringLiteral("green"), false, false);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The station is attached before the grid is bound, because the picker is looked up
        // without any wait and needs the channel record in the mirror by then.
        TestStore::connection(store).attachOffline(station);
        LiveParamGrid grid(ZadezavuResourceWriter::of(&TestStore::writes(store)));
        bindGrid(grid, store);
        ChoicePicker* picker = powerPicker(grid);
        QVERIFY(picker);

        // The current value sends nothing.
        Q_EMIT picker->activated(picker->findText(QStringLiteral("50 mW")));
        QCOMPARE(putsTo(store, kChannel), 0);

        // One change: one PUT, answered in-process, mirrored and shown.
        Q_EMIT picker->activated(picker->findText(QStringLiteral("100 mW")));
        // The field spins while its write is outstanding, so the log, the mirror and the shown
        // text are read only after it stops.
        QTRY_VERIFY(!grid.isSpinning(QStringLiteral("txPower")));
        QCOMPARE(putsTo(store, kChannel), 1);
        // first() reads the front of the log, so the PUT just sent must be the newest entry and
        // stand there.
        QCOMPARE(StationNotices::log(store).first().note,
                 QStringLiteral(R"j([Tech] {"rfChannelId":0,"txPower":100})j"));
        QCOMPARE(record(store, kChannel).value(QStringLiteral("txPower")), JSONValue(100));
        QCOMPARE(picker->currentText(), QStringLiteral("100 mW"));

        // The editor: the station's refusal keeps the edit, its acceptance clears it.
        ResourceEditor editor(ZadezavuResourceWriter::of(&TestStore::writes(store)));
        bindEditor(editor, store);
        // Setting a value in the model only records an edit; the PUT follows from the click on the
        // save button.
        editor.model()->setValue(QStringLiteral("location"), JSONValue(QStringLiteral("Stage left")));
        QCOMPARE(editor.model()->editCount(), 1);
        editor.saveButton()->click();
        QTRY_VERIFY(!editor.model()->isSaving());
        // With no edit left, the location read from the model further down comes from the refilled
        // record and not from a pending edit.
        QCOMPARE(editor.model()->editCount(), 0);
        QCOMPARE(record(store, kSite).value(QStringLiteral("location")),
                 JSONValue(QStringLiteral("Stage left")));
        QCOMPARE(editor.model()->value(QStringLiteral("location")), JSONValue(QStringLiteral("Stage left")));

        ResourceEditor channelEditor(ZadezavuResourceWriter::of(&TestStore::writes(store)));
        // This editor gets its record once and is not bound to the store, so no refresh can touch
        // the edit while the refusal is checked.
        channelEditor.setResource(kChannel, record(store, kChannel), {}, kChannelIdentity);
        // The station refuses a frequency of 1 with HTTP 400. The edit therefore stays counted,
        // and the mirror still holds 520000 at the end.
        channelEditor.model()->setValue(QStringLiteral("frequency"), JSONValue(1));
        channelEditor.saveButton()->click();
        QTRY_VERIFY(!channelEditor.model()->isSaving());
        QCOMPARE(channelEditor.model()->editCount(), 1);
        QVERIFY(StationNotices::lastError(store) &&
                StationNotices::lastError(store)->contains(QStringLiteral("HTTP 400")));
        QCOMPARE(record(store, kChannel).value(QStringLiteral("frequency")), JSONValue(520000));
    }

    void liveGridAndEditorOverTheLoopback()
    {
        const auto station =
            OfflineStation::create(QStringLiteral("Loop"), QStringLiteral("purple"), false, false);
        FakeStation fake;
        QVERIFY(fake.listen());
        // The handler below captures this by reference, so the test can change the answer between
        // two saves without installing the handler again.
        std::optional<int> siteAnswer; // scripted answer to a PUT of the site
        serveOfflineStation(
            fake, station,
            [&siteAnswer](const FakeStation::Request& r) -> std::optional<FakeStation::Response> {
                if (siteAnswer && r.method == "PUT" && r.path == kSite)
                    return FakeStation::Response::json(
                        *siteAnswer, *siteAnswer == 204 ? QByteArray() : R"({"error":"internal"})");
                // An empty result leaves the request to the offline station. The channel's PUT
                // thus takes effect there, while a scripted PUT of the site is merely answered.
                return std::nullopt;
            });
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(fake.host(), QStringLiteral("pw"), false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        // Connected does not yet mean that live updates are running, and the change event after
        // the channel's PUT depends on them.
        QTRY_VERIFY(StationNotices::liveUpdates(store));

        LiveParamGrid grid(ZadezavuResourceWriter::of(&TestStore::writes(store)));
        bindGrid(grid, store);
        ChoicePicker* picker = powerPicker(grid);
        QVERIFY(picker);
        Q_EMIT picker->activated(picker->findText(QStringLiteral("50 mW")));
        // A stray PUT would reach the fake station some time after the signal, so a count taken at
        // once could be zero too early.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(putsTo(fake, kChannel).size(), 0);

        Q_EMIT picker->activated(picker->findText(QStringLiteral("20 mW")));
        // Over the loopback the answer cannot be in yet when the signal returns. Seeing the
        // spinner first proves that a write began; otherwise the wait below could pass at once.
        QVERIFY(grid.isSpinning(QStringLiteral("txPower")));
        QTRY_VERIFY(!grid.isSpinning(QStringLiteral("txPower")));
        const QList<FakeStation::Request> puts = putsTo(fake, kChannel);
        QCOMPARE(puts.size(), 1);
        // Comparing parsed values keeps the spacing of the body out of the check.
        QCOMPARE(*JSONValue::parse(puts[0].body), JSONValue::object({{"rfChannelId", 0}, {"txPower", 20}}));
        // The station's change event brings the value into the mirror and the field.
        QTRY_COMPARE(record(store, kChannel).value(QStringLiteral("txPower")), JSONValue(20));
        QCOMPARE(picker->currentText(), QStringLiteral("20 mW"));

        ResourceEditor editor(ZadezavuResourceWriter::of(&TestStore::writes(store)));
        bindEditor(editor, store);
        editor.model()->setValue(QStringLiteral("location"), JSONValue(QStringLiteral("FOH")));
        editor.model()->setValue(QStringLiteral("deviceName"), JSONValue(QStringLiteral("Loop 2")));

        // A failed save must lose nothing: both edits remain and the button stays enabled, so the
        // same click can send them again.
        siteAnswer = 500;
        editor.saveButton()->click();
        QTRY_VERIFY(!editor.model()->isSaving());
        QCOMPARE(editor.model()->editCount(), 2);
        QVERIFY(editor.saveButton()->isEnabled());
        QVERIFY(StationNotices::lastError(store) && StationNotices::lastError(store)->startsWith(
                                                        QStringLiteral("PUT /api/device/site → HTTP 500")));
        // Two edits make one request that holds both members, not one request for each.
        QCOMPARE(putsTo(fake, kSite).size(), 1);
        QCOMPARE(*JSONValue::parse(putsTo(fake, kSite)[0].body),
                 JSONValue::object({{"deviceName", "Loop 2"}, {"location", "FOH"}}));

        // The body is empty for a 204, so the editor has to clear its edits on the status alone.
        siteAnswer = 204;
        editor.saveButton()->click();
        QTRY_VERIFY(!editor.model()->isSaving());
        QCOMPARE(editor.model()->editCount(), 0);
        // The count runs over the whole test: one refused PUT and one accepted.
        QCOMPARE(putsTo(fake, kSite).size(), 2);
        // Ends the connection while the fake station and the widgets still exist.
        TestStore::connection(store).disconnect();
    }
};

// The controls need a QApplication, which QTEST_MAIN creates when Qt Widgets is in use. The moc
// include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestStoreParamWrites)
#include "tst_storeparamwrites.moc"
