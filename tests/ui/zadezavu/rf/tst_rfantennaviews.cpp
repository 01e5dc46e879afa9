// The antenna half of the RF configuration page: binding cells and when a
// change is asked first, the two antenna confirmations, the scan row, the
// spectrum preview's polling, the scanning tag's time and the interference
// cell's rows and tips.

#include "coordination/rfconfig/RFAntennaModel.h"
#include "coordination/rfconfig/RFConfigModel.h"
#include "fakes/LoopbackStation.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/meters/ThermometerView.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/rf/FrequencyCommitField.h"
#include "ui/zadezavu/rf/RFAntennaCells.h"
#include "ui/zadezavu/rf/RFAntennaHeader.h"
#include "ui/zadezavu/rf/RFChannelRow.h"
#include "ui/zadezavu/rf/RFConfigurationView.h"
#include "ui/zadezavu/rf/RFGlyphs.h"
#include "ui/zadezavu/rf/RFScanViews.h"
#include "zadezavu/shell/status/ScanningPillText.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

JSONValue portWith(const QString& id, const QString& first, const QString& second,
                   const QString& state = QStringLiteral("Connected"))
{
    return JSONValue::object(
        {{"antennaPortId", id},
         {"state", state},
         {"bindings", JSONValue::array({JSONValue::object({{"subAntennaId", 0}, {"binding", first}}),
                                        JSONValue::object({{"subAntennaId", 1}, {"binding", second}})})}});
}

/// Ports a to d as given (first and second binding of each), all connected.
void setPorts(StationRead& store, const QList<std::pair<QString, QString>>& bindings)
{
    JSONValue::Array ports;
    for (qsizetype i = 0; i < bindings.size(); ++i)
        ports.append(
            portWith(QString(QChar(char16_t(u'a' + i))), bindings.at(i).first, bindings.at(i).second));
    TestStore::ingest(store, "/api/rf/antennas", JSONValue(ports));
}

QStringList antennaWriteBindings(const JSONValue& body)
{
    QStringList out;
    for (const JSONValue& entry :
         body["bindings"].value_or(JSONValue()).arrayValue().value_or(JSONValue::Array{}))
        out.append(entry["binding"].value_or(JSONValue()).stringValue().value_or(QString()));
    return out;
}

/// Runs a check whenever the watched widget paints.
class PaintProbe : public QObject
{
public:
    explicit PaintProbe(std::function<void()> onPaint)
        : m_onPaint(std::move(onPaint))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

} // namespace

class TestRFAntennaViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    QList<ConfirmPrompt> m_prompts;
    bool m_confirm = false;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_prompts.clear();
        m_confirm = false;
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_prompts.append(prompt);
            return m_confirm;
        });
    }
    void cleanup()
    {
        ConfirmPrompt::setAnswerer({});
        m_env.reset();
    }

    void bindingTip_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("state");
        QTest::addColumn<qint64>("channel");
        QTest::addColumn<QString>("tip");
        QTest::newRow("not connected")
            << "RfChannel0"
            << "Unconnected" << qint64(0)
            << "Antenna B is not connected – switch unavailable; check the antenna cable";
        QTest::newRow("serves it")
            << "RfChannel0"
            << "Connected" << qint64(0)
            << "Antenna B serves RF 1 – click to remove (asks for confirmation if it is "
               "the only antenna)";
        QTest::newRow("serves another") << "RfChannel0"
                                        << "Connected" << qint64(1)
                                        << "Click to move antenna B from RF 1 to RF 2 (an antenna serves one "
                                           "channel at a time)";
        QTest::newRow("serves nothing") << "Off"
                                        << "Connected" << qint64(1) << "Click to make antenna B serve RF 2";
        QTest::newRow("scanning") << "Scan"
                                  << "Connected" << qint64(1)
                                  << "Click to stop antenna B scanning and make it serve RF 2";
        QTest::newRow("unreadable other binding")
            << "RfChannelX"
            << "Connected" << qint64(1) << "Click to make antenna B serve RF 2";
    }
    void bindingTip()
    {
        QFETCH(QString, first);
        QFETCH(QString, state);
        QFETCH(qint64, channel);
        QFETCH(QString, tip);
        OfflineStoreKit kit;
        const Antenna b{"b", portWith("b", first, "Off", state)};
        const bool on = b.bindings().contains("RfChannel" + QString::number(channel));
        QCOMPARE(RFAntennaModel::bindingTip(kit.store, b, kit.store.rfChannels().at(channel), on), tip);
    }

    void changeTexts_data()
    {
        QTest::addColumn<QString>("binding");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::newRow("move") << "RfChannel2" << true << "Move antenna B from RF 1 to RF 3?"
                              << "Move";
        QTest::newRow("remove") << "RfChannel0" << false << "Remove antenna B from RF 1?"
                                << "Remove";
        QTest::newRow("binding without number") << "RfChannel" << true << "Remove antenna B from RF 1?"
                                                << "Move";
    }
    void changeTexts()
    {
        QFETCH(QString, binding);
        QFETCH(bool, on);
        QFETCH(QString, title);
        QFETCH(QString, button);
        OfflineStoreKit kit;
        const qint64 vocal = kit.addDevice("SKM", "Vocal", 0);
        JSONValue::Object record = *StationLookups::device(kit.store, vocal)->json.objectValue();
        record.insert("state", JSONValue("Connected"));
        TestStore::ingest(kit.store, QStringLiteral("/api/mts/paired/all/%1").arg(vocal), JSONValue(record));
        const RFAntennaChangeRequest request{Antenna{"b", portWith("b", "RfChannel0", "RfChannel0")}, binding,
                                             on, 0};
        QCOMPARE(RFAntennaModel::changeTitle(request), title);
        QCOMPARE(RFAntennaModel::changeButton(request), button);
        QStringList paragraphs{
            "⚠ RF Channel 1 will have no antenna – devices on this channel lose their link and "
            "audio stops.",
            "Vocal"};
        if (on)
            paragraphs.append("An antenna serves only one RF Channel at a time, so it is removed from RF 1.");
        QCOMPARE(RFAntennaModel::changeMessage(kit.store, request), paragraphs.join("\n\n"));
    }

    void movingTheOnlyAntennaAsksAndMovesOnConfirm()
    {
        OfflineStoreKit kit;
        kit.addDevice("SKM", "Vox", 0); // RF 1 needs its antenna
        setPorts(kit.store, {{"Off", "Off"}, {"RfChannel0", "RfChannel0"}, {"Off", "Off"}, {"Off", "Off"}});
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.refreshNow();
        RFBindingCell* cell = page.row(1)->bindingCells().at(1);
        QVERIFY(!cell->bindingSwitch()->isOn());
        kit.mark();
        cell->bindingSwitch()->click();
        QTRY_COMPARE(m_prompts.size(), 1);
        QCOMPARE(m_prompts.first().title, "Move antenna B from RF 1 to RF 2?");
        QCOMPARE(m_prompts.first().confirmText, "Move");
        QVERIFY(!m_prompts.first().destructive); // Return moves it
        QCOMPARE(kit.writes(), QStringList());   // cancelled
        QCOMPARE(page.pendingAntennaChange(), std::nullopt);

        m_confirm = true;
        cell->bindingSwitch()->click();
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/antennas/b"});
        QCOMPARE(antennaWriteBindings(kit.bodies().first()), (QStringList{"RfChannel1", "RfChannel1"}));
    }

    void aChangeThatLeavesEveryChannelAnAntennaIsSentAtOnce()
    {
        OfflineStoreKit kit;
        // RF 1 keeps antenna a when b moves; RF 2 is muted without devices when a leaves it.
        setPorts(
            kit.store,
            {{"RfChannel0", "RfChannel0"}, {"RfChannel0", "RfChannel0"}, {"Off", "Off"}, {"Off", "Off"}});
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.refreshNow();
        kit.mark();
        page.row(1)->bindingCells().at(1)->bindingSwitch()->click();
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/antennas/b"});
        QVERIFY(m_prompts.isEmpty());
    }

    void aScanningPortServesAChannelAtOneClick()
    {
        OfflineStoreKit kit;
        setPorts(kit.store, {{"Scan", "Off"}, {"RfChannel0", "RfChannel0"}, {"Off", "Off"}, {"Off", "Off"}});
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.refreshNow();
        for (qint64 id : {0, 1})
            QVERIFY(!page.row(id)->bindingCells().at(0)->bindingSwitch()->isOn());
        RFSwitch* toggle = page.row(1)->bindingCells().at(0)->bindingSwitch();
        QCOMPARE(toggle->toolTip(), "Click to stop antenna A scanning and make it serve RF 2");
        kit.mark();
        toggle->click();
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/antennas/a"});
        QCOMPARE(antennaWriteBindings(kit.bodies().first()), (QStringList{"RfChannel1", "RfChannel1"}));
        QVERIFY(m_prompts.isEmpty());
    }

    void scanSwitchAsksFirstAndSendsNothingOnCancel()
    {
        OfflineStoreKit kit;
        setPorts(kit.store, {{"RfChannel0", "RfChannel0"}, {"Off", "Off"}, {"Off", "Off"}, {"Off", "Off"}});
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.refreshNow();
        RFSwitch* toggle = page.scanRow()->scanSwitch("a");
        QVERIFY(toggle && toggle->isEnabled() && !toggle->isOn());
        kit.mark();
        toggle->click();
        QTRY_COMPARE(m_prompts.size(), 1);
        QCOMPARE(m_prompts.first().title, "Switch antenna A to scanning?");
        QCOMPARE(m_prompts.first().confirmText, "Start scanning");
        QVERIFY(!m_prompts.first().destructive);
        QVERIFY(m_prompts.first().message.startsWith("Antenna A is disconnected from its RF channels"));
        QCOMPARE(kit.writes(), QStringList());
        QCOMPARE(page.pendingScan(), std::nullopt);
    }

    // The real box over the window: the page does not wait in it. A page
    // left while it is up takes it along, unanswered, and nothing is sent; a
    // page made anew in its place (a switch of the language) gets the answer.
    void theScanQuestionLivesAsLongAsItsPage_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("page left") << true;
        QTest::newRow("page made anew, Return") << false;
    }
    void theScanQuestionLivesAsLongAsItsPage()
    {
        QFETCH(bool, leave);
        ConfirmPrompt::setAnswerer({});
        OfflineStoreKit kit;
        setPorts(kit.store, {{"RfChannel0", "RfChannel0"}, {"Off", "Off"}, {"Off", "Off"}, {"Off", "Off"}});
        const auto makePage = [&kit] {
            return new RFConfigurationView(&TestStore::writes(kit.store), &TestStore::connection(kit.store),
                                           nullptr);
        };
        PromptWindow window;
        RFConfigurationView* page = window.hold(makePage());
        QVERIFY(window.expose());
        page->refreshNow();
        kit.mark();
        page->scanRow()->scanSwitch("a")->click();
        QTRY_VERIFY(window.prompt());
        const QPointer<QMessageBox> box = window.prompt();
        QCOMPARE(box->text(), "Switch antenna A to scanning?");
        if (leave) {
            delete page;
            QTRY_VERIFY(!box);
            QCOMPARE(kit.writes(), QStringList());
            return;
        }
        RFConfigurationView* next = window.hold(makePage());
        AskerLink::succeed(page, next);
        delete page;
        QVERIFY(box && box->isVisible());
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/antennas/a"});
        QCOMPARE(antennaWriteBindings(kit.bodies().first()), (QStringList{"Scan", "Off"}));
    }

    void previewPollsOnlyWhileItsAntennaScans()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        station.docs.insert(
            "/api/rf/scan/a/0/results",
            *JSONValue::parse(QByteArray(R"({"start":470000,"inc":25,"results":[-100,-60]})")));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        const auto polls = [&station] {
            return station.requestLines().count("GET /api/rf/scan/a/0/results");
        };
        MiniScanView preview(&store, &TestStore::connection(store), "a");
        preview.show();
        m_env->clock().advance(3 * MiniScanView::kPollMs);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(polls(), 0);

        preview.setScanning(true);
        QTRY_COMPARE(polls(), 1);
        QTRY_COMPARE(preview.result().rms, (QList<double>{-100, -60}));
        station.overrides.insert({"GET", "/api/rf/scan/a/0/results"}, FakeStation::Response::json(500, "{}"));
        QTRY_VERIFY(polls() >= 2 || (m_env->clock().advance(MiniScanView::kPollMs), false));
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(preview.result().rms, (QList<double>{-100, -60})); // the last picture stays
        preview.setScanning(false);
        const qsizetype stopped = polls();
        m_env->clock().advance(3 * MiniScanView::kPollMs);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(polls(), stopped);
        TestStore::connection(store).disconnect();
    }

    void twoPreviewsOfOneAntennaShareOnePollUntilBothClose()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        // A space stays inside the id's one path segment.
        const QString path = QStringLiteral("/api/rf/scan/a%20b/0/results");
        station.docs.insert(
            path, *JSONValue::parse(QByteArray(R"({"start":470000,"inc":25,"results":[-90,-70]})")));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        const auto polls = [&station, &path] { return station.requestLines().count("GET " + path); };
        auto first = std::make_unique<MiniScanView>(&store, &TestStore::connection(store), "a b");
        auto second = std::make_unique<MiniScanView>(&store, &TestStore::connection(store), "a b");
        for (MiniScanView* preview : {first.get(), second.get()}) {
            preview->setScanning(true);
            preview->show();
        }
        QTRY_COMPARE(first->result().rms, (QList<double>{-90, -70}));
        QTRY_COMPARE(second->result().rms, (QList<double>{-90, -70}));
        QCOMPARE(polls(), 1);
        ScanResultsPoller* poller = ScanResultsPoller::of(&store, &TestStore::connection(store), "a b");
        QCOMPARE(poller->viewers(), 2);
        QTRY_VERIFY(poller->waiting());
        m_env->clock().advance(MiniScanView::kPollMs);
        QTRY_COMPARE(polls(), 2);

        first.reset();
        QVERIFY(poller->running());
        second->close();
        QVERIFY(!poller->running());
        const qsizetype stopped = polls();
        m_env->clock().advance(3 * MiniScanView::kPollMs);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(polls(), stopped);
        TestStore::connection(store).disconnect();
    }

    void previewOnAnOfflineStationDrawsNothing()
    {
        OfflineStoreKit kit;
        MiniScanView preview(&kit.store, &TestStore::connection(kit.store), "a");
        preview.setScanning(true);
        preview.show();
        m_env->clock().advance(3 * MiniScanView::kPollMs);
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(preview.result().rms.isEmpty());
        preview.hide();
    }

    void scanningTime_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("62 minutes") << qint64(3725'000) << "62:05";
        QTest::newRow("start in the future") << qint64(-5000) << "00:00";
        QTest::newRow("under a second") << qint64(999) << "00:00";
    }
    void scanningTime()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        QCOMPARE(RFAntennaModel::scanningTime(elapsedMs), text);
    }

    void scanFocusStoresTheAntennaAndFrequency()
    {
        ScanFocus::request("b", 538000);
        QCOMPARE(UserDefaults::standard().string(QString::fromLatin1(ScanningPillText::kScanAntennaKey)),
                 std::optional<QString>("b"));
        QCOMPARE(UserDefaults::standard().doubleValue(QString::fromLatin1(ScanFocus::kFocusKey)), 538000.0);
    }

    void interferenceCellShowsThreeRowsAndTipsTheRest()
    {
        OfflineStoreKit kit;
        JSONValue::Array interferers;
        for (const auto& [kHz, dBm] : QList<std::pair<int, int>>{
                 {606500, -62}, {607000, -75}, {608000, -80}, {609000, -85}, {610000, -90}})
            interferers.append(JSONValue::object({{"frequency", kHz}, {"power", dBm}}));
        JSONValue port = portWith("a", "RfChannel0", "RfChannel0");
        JSONValue::Object object = *port.objectValue();
        object.insert("interference", JSONValue::object({{"severity", "Medium"},
                                                         {"totalPower", -87},
                                                         {"interferers", JSONValue(interferers)}}));
        const Antenna a{"a", JSONValue(object)};
        AntennaInterferenceCell cell;
        cell.setAntenna(a, kit.store.rfChannels().first(), 130, 130);
        const RFInterferenceData data(a.json["interference"]);
        QCOMPARE(data.interferers.size(), 5);
        QStringList shown;
        for (QToolButton* row : cell.rows())
            if (!row->isHidden())
                shown.append(row->text().section(':', 0, 0));
        QCOMPARE(shown, (QStringList{"IF1", "IF2", "IF3"}));
        QCOMPARE(cell.rows().first()->palette().color(QPalette::ButtonText), KitColors::red());
        QCOMPARE(cell.rows().at(1)->palette().color(QPalette::ButtonText), KitColors::orange());
        QVERIFY(RFAntennaModel::totalTip(data, "a").endsWith(
            "\n" + RFAntennaModel::interfererLabel(4, data.interferers.at(3)) + "\n" +
            RFAntennaModel::interfererLabel(5, data.interferers.at(4))));
        QVERIFY(RFAntennaModel::severityTip(data, "a").endsWith(
            "\nAudio may drop – find a cleaner frequency with Frequency Scan"));
        QCOMPARE(cell.severityIcon()->levelColor(), KitColors::orange());
    }

    // The icon, its gap and the mini spectrum share the cell's room: in a
    // narrow column the spectrum gives up the gap rather than reach past it.
    void interferenceLineKeepsToItsCell_data()
    {
        QTest::addColumn<double>("room");
        QTest::newRow("narrowest column") << 98.0;
        QTest::newRow("room for 130") << 140.0;
    }
    void interferenceLineKeepsToItsCell()
    {
        QFETCH(double, room);
        OfflineStoreKit kit;
        const Antenna a{"a", portWith("a", "RfChannel0", "RfChannel0")};
        AntennaInterferenceCell cell;
        cell.setFixedWidth(int(room));
        cell.setAntenna(a, kit.store.rfChannels().first(), std::min(room, 130.0), room);
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        const auto* spectrum = cell.findChild<InterferenceMiniSpectrum*>();
        QVERIFY(spectrum);
        QVERIFY2(cell.rect().contains(spectrum->geometry()),
                 qPrintable(QStringLiteral("%1 in %2").arg(spectrum->geometry().right()).arg(cell.width())));
    }

    void cardsTellThePortsState()
    {
        OfflineStoreKit kit;
        TestStore::ingest(
            kit.store, "/api/rf/antennas",
            JSONValue::array({portWith("a", "RfChannel0", "RfChannel0"),
                              portWith("b", "Scan", "Off", "Error"), portWith("c", "Off", "Off", "Error")}));
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.refreshNow();
        AntennaCardBackdrop* cards = page.antennaCards();
        QVERIFY(!cards->card("a").dashed);
        for (const char* id : {"c", "d"}) { // in error, and no record at all
            QVERIFY(cards->card(id).dashed);
            QVERIFY(qAbs(cards->card(id).border.alphaF() - 0.5f) < 0.01f);
        }
        QVERIFY(cards->card("b").dashed); // scanning but not connected
        QCOMPARE(cards->card("b").border.rgb(), KitColors::orange().rgb());
        cards->setHovered("c");
        QVERIFY(!cards->card("c").dashed);
        QCOMPARE(cards->card("c").width, 1.5);
    }

    void columnsSitOnTheirCardsFromTheFirstPaint_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("resizedTo");
        QTest::newRow("100 %, then narrower") << 1.0 << 1500 << 1100;
        QTest::newRow("100 %, then wider") << 1.0 << 1100 << 1700;
        QTest::newRow("150 %") << 1.5 << 1500 << 1300;
        QTest::newRow("narrow window") << 1.0 << 900 << 1500;
        QTest::newRow("150 %, narrow window") << 1.5 << 1400 << 1350;
    }
    void columnsSitOnTheirCardsFromTheFirstPaint()
    {
        QFETCH(double, scale);
        QFETCH(int, width);
        QFETCH(int, resizedTo);
        OfflineStoreKit kit;
        setPorts(kit.store, {{"RfChannel0", "RfChannel0"}, {"Scan", "Off"}, {"Off", "Off"}, {"Off", "Off"}});
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        UIScale::setRootFactor(&page, scale);
        page.resize(width, 760);
        AntennaCardBackdrop* cards = page.antennaCards();
        QWidget* grid = cards->parentWidget();
        // Every column's header, binding cell and scan cell starts where its
        // card does (less the half gap), measured whenever the cards paint.
        QStringList misplaced;
        int paints = 0;
        const auto check = [&] {
            ++paints;
            const double halfGap = RFConfigModel::kCardGap / 2 * scale;
            for (qsizetype i = 0; i < RFConfigModel::kAntennaIds.size(); ++i) {
                const QString& id = RFConfigModel::kAntennaIds.at(i);
                const double column = cards->cardRect(id).left() - halfGap;
                const QList<std::pair<const char*, QWidget*>> parts{
                    {"header", page.antennaHeader(id)},
                    {"binding cell", page.row(0)->bindingCells().at(i)},
                    {"scan cell", page.scanRow()->scanSwitch(id)->parentWidget()}};
                for (const auto& [name, widget] : parts) {
                    const int x = widget->mapTo(grid, QPoint()).x();
                    if (qAbs(x - column) > 1.0)
                        misplaced.append(QStringLiteral("paint %1: %2 %3 at %4, card at %5")
                                             .arg(paints)
                                             .arg(QLatin1String(name), id)
                                             .arg(x)
                                             .arg(column));
                }
            }
        };
        PaintProbe probe(check);
        cards->installEventFilter(&probe);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(paints > 0);
        page.resize(resizedTo, 760);
        const int before = paints;
        QTRY_VERIFY(paints > before);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(u'\n')));
        // Wide enough for the grid, the page needs no sideways scrolling.
        QScrollArea* scroll = page.scrollArea();
        QTRY_COMPARE(scroll->widget()->width(), scroll->viewport()->width());
        // The cards span the grid, whose width is the page's columns.
        const double s = scale;
        QVERIFY(qAbs(cards->cardRect("d").right() + RFConfigModel::kCardGap / 2 * s - grid->width()) <= 1.0);
    }

    void narrowColumnsKeepTheirTextsWhole_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        // How the header's tag and the one over the preview strip fit.
        QTest::addColumn<ScanningTag::Shape>("headerTag");
        QTest::addColumn<ScanningTag::Shape>("stripTag");
        using Shape = ScanningTag::Shape;
        QTest::newRow("100 %, narrowest columns") << 1.0 << 700 << true << Shape::twoLines << Shape::timeOnly;
        QTest::newRow("150 %, narrowest columns")
            << 1.5 << 1050 << true << Shape::twoLines << Shape::timeOnly;
        QTest::newRow("100 %, wide columns") << 1.0 << 1500 << false << Shape::oneLine << Shape::oneLine;
        QTest::newRow("100 %, just wide enough to sit side by side")
            << 1.0 << 1354 << false << Shape::oneLine << Shape::timeOnly;
    }
    void narrowColumnsKeepTheirTextsWhole()
    {
        QFETCH(double, scale);
        QFETCH(int, width);
        QFETCH(bool, narrow);
        QFETCH(ScanningTag::Shape, headerTag);
        QFETCH(ScanningTag::Shape, stripTag);
        OfflineStoreKit kit;
        JSONValue::Array interferers;
        for (const auto& [kHz, dBm] :
             QList<std::pair<int, int>>{{606500, -62}, {604800, -75}, {607300, -80}, {609000, -85}})
            interferers.append(JSONValue::object({{"frequency", kHz}, {"power", dBm}}));
        JSONValue::Object a = *portWith("a", "RfChannel0", "RfChannel0").objectValue();
        a.insert("type", "AD 3700");
        a.insert("interference",
                 JSONValue::object(
                     {{"severity", "Medium"}, {"totalPower", -87}, {"interferers", JSONValue(interferers)}}));
        TestStore::ingest(kit.store, "/api/rf/antennas",
                          JSONValue::array({JSONValue(a), portWith("b", "Scan", "Off"),
                                            portWith("c", "Off", "Off"), portWith("d", "Off", "Off")}));
        TestStore::writes(kit.store).preferences().markScanStart("b", true);
        m_env->clock().advance(6'125'000); // over 100 minutes: the longest time text
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        UIScale::setRootFactor(&page, scale);
        page.resize(width, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.antennaColumn() < 200, narrow);
        AntennaCardBackdrop* cards = page.antennaCards();
        QWidget* grid = cards->parentWidget();
        const auto inGrid = [grid](const QWidget* w) { return QRect(w->mapTo(grid, QPoint()), w->size()); };
        // A part is whole when its texts, buttons and previews lie inside its bounds and
        // none of them got less room than it asks for.
        const auto cutOff = [&](QWidget* part, const QRect& bounds) {
            QStringList out;
            QList<QWidget*> items;
            if (qobject_cast<ScanningTag*>(part))
                items.append(part);
            for (QWidget* child : part->findChildren<QWidget*>())
                if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child) ||
                    qobject_cast<MiniScanView*>(child))
                    items.append(child);
            for (QWidget* w : items) {
                if (!w->isVisibleTo(&page))
                    continue;
                const QRect r = inGrid(w);
                const auto* label = qobject_cast<QLabel*>(w);
                const bool wraps = label && label->wordWrap();
                if (!bounds.contains(r) || (!wraps && w->width() < w->sizeHint().width()))
                    out.append(QStringLiteral("%1 '%2' at %3,%4 %5x%6 (asks %7) outside %8,%9 %10x%11")
                                   .arg(w->objectName(), label ? label->text() : QString())
                                   .arg(r.x())
                                   .arg(r.y())
                                   .arg(r.width())
                                   .arg(r.height())
                                   .arg(w->sizeHint().width())
                                   .arg(bounds.x())
                                   .arg(bounds.y())
                                   .arg(bounds.width())
                                   .arg(bounds.height()));
            }
            return out;
        };
        QTRY_VERIFY(page.row(0)->bindingCells().first()->interference()->isVisible());
        QStringList problems;
        for (const QString& id : RFConfigModel::kAntennaIds)
            problems += cutOff(page.antennaHeader(id), cards->cardRect(id).toRect());
        const AntennaInterferenceCell* cell = page.row(0)->bindingCells().first()->interference();
        problems += cutOff(page.row(0)->bindingCells().first(), cards->cardRect("a").toRect());
        for (qsizetype k = 0; k < 3; ++k) {
            QCOMPARE(cell->rows().at(k)->text().replace(u'\n', u' '),
                     RFAntennaModel::interfererLabel(
                         int(k + 1), RFInterferenceData(JSONValue(a)["interference"]).interferers.at(k)));
            // Two lines only where one does not fit.
            QCOMPARE(cell->rows().at(k)->text().contains(u'\n'), narrow);
        }
        MiniScanView* preview = page.scanRow()->preview("b");
        problems += cutOff(page.scanRow()->tag("b"), inGrid(preview));
        for (const QString& id : RFConfigModel::kAntennaIds)
            problems += cutOff(page.scanRow()->scanSwitch(id)->parentWidget(), cards->cardRect(id).toRect());
        // In a narrow column the header's tag puts the time under the word;
        // over the preview strip there is no room for two lines, so the time
        // stays beside the symbol alone.
        const QList<std::pair<ScanningTag*, ScanningTag::Shape>> tags{
            {page.antennaHeader("b")->scanningTag(), headerTag}, {page.scanRow()->tag("b"), stripTag}};
        for (const auto& [tag, shape] : tags) {
            QVERIFY(tag->isVisible());
            QCOMPARE(tag->timeText(), "102:05");
            QCOMPARE(tag->shape(), shape);
            QVERIFY(tag->findChild<QLabel*>("scanTime")->isVisible());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void hoveringAnyPartOfAColumnHighlightsItsCard()
    {
        OfflineStoreKit kit;
        JSONValue::Object a = *portWith("a", "RfChannel0", "RfChannel0").objectValue();
        a.insert("interference",
                 JSONValue::object({{"severity", "Low"},
                                    {"interferers", JSONValue::array({JSONValue::object(
                                                        {{"frequency", 606500}, {"power", -62}})})}}));
        TestStore::ingest(
            kit.store, "/api/rf/antennas",
            JSONValue::array({JSONValue(a), portWith("b", "Scan", "Off"), portWith("c", "Off", "Off")}));
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.resize(1500, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        RFBindingCell* bindingA = page.row(0)->bindingCells().first();
        QTRY_VERIFY(bindingA->interference()->isVisible());
        // Where the pointer stops, and the column it is over ("" for none).
        const QList<std::pair<QWidget*, QString>> stops{
            {page.antennaHeader("a")->identifyButton(), "a"},
            {bindingA->interference()->rows().first(), "a"},
            {page.scanRow()->preview("b"), "b"},
            {page.scanRow()->tag("b"), "b"},
            {page.antennaHeader("c")->thermometer(), "c"},
            {page.row(1)->bindingCells().at(3)->bindingSwitch(), "d"},
            {page.row(0)->frequencyField(), ""}, // the channel cell, left of the columns
        };
        for (const auto& [widget, id] : stops) {
            const std::optional<QString> expected = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
            QTest::mouseMove(widget, QPoint(widget->width() / 2, widget->height() / 2));
            QTRY_COMPARE(page.hoveredAntenna(), expected);
            QCOMPARE(page.antennaCards()->hovered(), expected);
        }
        QTest::mouseMove(page.antennaHeader("b")->detailsButton(), QPoint(2, 2));
        QTRY_COMPARE(page.hoveredAntenna(), std::optional<QString>("b"));
        // Leaving the grid clears it.
        QTest::mouseMove(&page, QPoint(page.width() / 2, page.height() - 5));
        QTRY_COMPARE(page.hoveredAntenna(), std::nullopt);
    }

    void headerOfAPortInErrorIsDimmedAndIdentifySendsTheOtherValue()
    {
        OfflineStoreKit kit;
        JSONValue::Object a = *portWith("a", "RfChannel0", "RfChannel0").objectValue();
        a.insert("identify", true);
        TestStore::ingest(kit.store, "/api/rf/antennas",
                          JSONValue::array({JSONValue(a), portWith("b", "Off", "Off", "Error")}));
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.refreshNow();
        AntennaHeader* b = page.antennaHeader("b");
        QCOMPARE(b->opacity(), 0.55);
        QVERIFY(!b->identifyButton()->isEnabled());
        QVERIFY(!b->notConnectedLabel()->isHidden());
        AntennaHeader* header = page.antennaHeader("a");
        QCOMPARE(header->opacity(), 1.0);
        kit.mark();
        header->identifyButton()->click();
        QTRY_COMPARE(kit.writes().value(0), "PUT /api/rf/antennas/a");
        QCOMPARE(kit.bodies().first(), JSONValue::object({{"antennaPortId", "a"}, {"identify", false}}));
    }

    void antennaSymbolFillsItsBoxOnTheNamesBaseline_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }

    void antennaSymbolFillsItsBoxOnTheNamesBaseline()
    {
        QFETCH(double, scale);
        OfflineStoreKit kit;
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        UIScale::setRootFactor(&page, scale);
        page.show();
        page.refreshNow();
        RFGlyph* symbol = nullptr;
        for (RFGlyph* glyph : page.antennaHeader("a")->findChildren<RFGlyph*>())
            if (glyph->symbol() == "antenna.radiowaves.left.and.right")
                symbol = glyph;
        QVERIFY(symbol);
        const int side = UIScale::px(symbol, 18);
        QTRY_COMPARE(symbol->size(), QSize(side, side));
        QImage ink(symbol->size(), QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        symbol->render(&ink, {}, {}, QWidget::DrawChildren);
        QRect inked;
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x)
                if (qAlpha(ink.pixel(x, y)) > 64)
                    inked |= QRect(x, y, 1, 1);
        // Drawn across the box, not as a small mark in its middle.
        QVERIFY2(inked.width() >= side * 0.85 && inked.height() >= side * 0.85,
                 qPrintable(QStringLiteral("%1x%2 of %3").arg(inked.width()).arg(inked.height()).arg(side)));
        // It stands on the port name's baseline.
        const QLabel* name = nullptr;
        for (const QLabel* label : page.antennaHeader("a")->findChildren<QLabel*>())
            if (label->text() == "A")
                name = label;
        QVERIFY(name);
        const QFontMetrics metrics(name->font());
        QCOMPARE(name->height(), metrics.height());
        QCOMPARE(symbol->geometry().bottom(), name->geometry().top() + metrics.ascent() - 1);
    }

    void temperatureTip_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("tip");
        QTest::newRow("too hot, default limit")
            << QByteArray(R"({"state":"Connected","temperature":76})")
            << "Antenna is too hot: 76 °C (limit 75 °C) – check cooling and direct sunlight";
        QTest::newRow("fine with its own limit")
            << QByteArray(R"({"state":"Connected","temperature":41.5,"temperatureHigh":"70"})")
            << "Antenna temperature 41.5 °C – OK (warning from 70 °C)";
        QTest::newRow("not connected") << QByteArray(R"({"state":"Error","temperature":76})")
                                       << "No temperature data – antenna not connected";
    }
    void temperatureTip()
    {
        QFETCH(QByteArray, members);
        QFETCH(QString, tip);
        QCOMPARE(RFAntennaModel::temperatureTip(Antenna{"a", *JSONValue::parse(members)}), tip);
    }
};

QTEST_MAIN(TestRFAntennaViews)
#include "tst_rfantennaviews.moc"
