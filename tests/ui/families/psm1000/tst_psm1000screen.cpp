// The PSM 1000 page against a simulated P10T: its frame (first use, online
// count, banner, inspector pane), the strips and their write check, the
// grid's in-place updates, the removal paths and the radio confirmations.

#include "fakes/FakeNetworkInterfaceSource.h"
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/StripHeightMemory.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "support/LiveSwitch.h"
#include "support/PSM1000TestKit.h"
#include "support/PeerNameChecks.h"
#include "support/PeerNameSheets.h"
#include "support/TestFonts.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/psm1000/PSM1000Screen.h"
#include "ui/families/psm1000/PSMAddDevicesSheet.h"
#include "ui/families/psm1000/PSMCommonSettingsSheet.h"
#include "ui/families/psm1000/PSMConnectionLogSheet.h"
#include "ui/families/psm1000/PSMFrequencySheet.h"
#include "ui/families/psm1000/PSMMeterCalibrationSheet.h"
#include "ui/families/psm1000/PSMStrip.h"
#include "ui/families/psm1000/PSMStripGrid.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/session/OtherDevicesRemoveSheet.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellSlots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kScreenHostA = QStringLiteral("127.0.0.1");
const QString kScreenHostB = QStringLiteral("127.0.0.2");

/// A port on loopback where nothing listens: the transmitters stay unconnected.
constexpr quint16 kScreenClosedPort = 1;

/// Each repaint as slow as on a loaded machine under the sanitizers, so that
/// a short wait ends between two layout passes.
class SlowRepaints : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            QThread::msleep(40);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestPSM1000Screen : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;
    std::unique_ptr<ScopedFakeInterfaces> m_interfaces;
    std::unique_ptr<QWidget> m_window;
    QList<ConfirmPrompt> m_asked;
    bool m_answer = false;

    PSM1000Screen* show()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 800);
        auto* screen = new PSM1000Screen(m_window.get());
        screen->resize(m_window->size());
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        [&] { QVERIFY(QTest::qWaitForWindowActive(m_window.get())); }();
        QCoreApplication::processEvents();
        return screen;
    }

    /// The removal sheet shown over the page, if any.
    OtherDevicesRemoveSheet* removalSheet() const
    {
        if (!m_window)
            return nullptr;
        for (OtherDevicesRemoveSheet* sheet : m_window->findChildren<OtherDevicesRemoveSheet*>())
            if (sheet->isVisible())
                return sheet;
        return nullptr;
    }

    /// Makes one of the sheets the page opens, for its first transmitter's first channel.
    static std::function<QWidget*(QWidget&)> sheetMaker(const QString& sheet)
    {
        return [sheet](QWidget&) -> QWidget* {
            const QString id = kScreenHostA + QStringLiteral("/1");
            if (sheet == u"add")
                return new PSMAddDevicesSheet;
            if (sheet == u"log")
                return new PSMConnectionLogSheet;
            if (sheet == u"calibration")
                return new PSMMeterCalibrationSheet(id);
            if (sheet == u"common")
                return new PSMCommonSettingsSheet({id});
            return new PSMFrequencySheet(id);
        };
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<PSM1000TestKit>();
        m_interfaces = std::make_unique<ScopedFakeInterfaces>();
        m_asked.clear();
        m_answer = false;
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_asked.append(prompt);
            return m_answer;
        });
        // The sheet the application hands family pages.
        ShellSlots::shared().removalSheet = [](const OtherDeviceRemoval& request, QWidget* host) -> QDialog* {
            return OtherDevicesRemoveSheet::present(request, host);
        };
    }
    void cleanup()
    {
        ShellSlots::shared().removalSheet = {};
        m_window.reset();
        QCoreApplication::processEvents();
        ConfirmPrompt::setAnswerer({});
        m_interfaces.reset();
        m_kit.reset();
    }

    // A transmitter that tells hostile or careless names (its own and its
    // channels'), read through the line link to the page: each shows as its
    // characters, cleaned as a peer's text, on one line no wider than a
    // name may be, cut with "…", its tips no longer than any tip.
    void peerNamesOnThePage_data() { PeerNameChecks::addRows(true); }
    void peerNamesOnThePage()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        FakeShureDevice tx;
        tx.setValue(FakeShureDevice::kDevice, QStringLiteral("DEVICE_NAME"), sent);
        tx.setValue(1, QStringLiteral("CHAN_NAME"), sent);
        tx.setValue(2, QStringLiteral("CHAN_NAME"), sent);
        PSM1000Manager& psm = m_kit->connect(tx);
        QCOMPARE(psm.state(PSM1000TestKit::kHost)->deviceName, kept);
        PSM1000Screen* screen = show();
        QTRY_VERIFY(screen->grid()->strip(PSM1000TestKit::kHost + QStringLiteral("/1")));
        // One channel in the inspector, then both with their names listed.
        for (const QSet<QString>& selection : {QSet<QString>{PSM1000TestKit::kHost + QStringLiteral("/1")},
                                               QSet<QString>{PSM1000TestKit::kHost + QStringLiteral("/1"),
                                                             PSM1000TestKit::kHost + QStringLiteral("/2")}}) {
            screen->setSelection(selection);
            QVERIFY(WidgetsQuiet::settle());
            const QStringList faults = PeerNameChecks::faults(m_window.get(), kept);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        // Its removal sheet lists it as the page does: one line, cut with "…".
        const QStringList sheet =
            PeerNameChecks::removalSheetFaults(OtherSystemKind::psm1000, {PSM1000TestKit::kHost}, kept);
        QVERIFY2(sheet.isEmpty(), qPrintable(sheet.join(u'\n')));
    }

    void firstUseWithoutTransmitters()
    {
        PSM1000TestKit::start({}, kScreenClosedPort);
        UserDefaults::standard().set(PSM1000Screen::kInspectorShownKey, true);
        PSM1000Screen* screen = show();
        QCOMPARE(screen->onlineLabel()->text(), QStringLiteral("0 / 0 transmitters online"));
        QVERIFY(screen->firstUse()->isVisible());
        QVERIFY(!screen->mainArea()->isVisible());
        QVERIFY(!screen->logButton()->isEnabled());
        QVERIFY(!screen->inspectorButton()->isEnabled());
        QVERIFY(!screen->inspectorPane()->isVisible());
        QCOMPARE(screen->summary(), (QStringList{"0 channels", "0 / 0 transmitters online", "0 warnings"}));
        // Online: no banner; the shortcut does nothing without a transmitter.
        QVERIFY(!screen->banner()->isVisible());
        QTest::keyClick(m_window.get(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(UserDefaults::standard().boolValue(PSM1000Screen::kInspectorShownKey));
    }

    void bannerFollowsTheFamily()
    {
        PSM1000TestKit::start({kScreenHostA}, kScreenClosedPort, SystemAccess::viewOnly);
        PSM1000Screen* screen = show();
        QVERIFY(screen->banner()->isVisible());
        QCOMPARE(screen->banner()->findChild<QToolButton*>()->objectName(), QStringLiteral("eye"));
        OtherSystems::shared().setEnabled(false, OtherSystemKind::psm1000);
        QCOMPARE(screen->bannerText()->text(),
                 QStringLiteral("Shure PSM 1000 is turned off (Settings → Other systems)"));
        QCOMPARE(screen->banner()->findChild<QToolButton*>()->objectName(), QStringLiteral("powersleep"));
        QVERIFY(!screen->addButton()->isEnabled());
        QVERIFY(!screen->refreshButton()->isEnabled());
    }

    void stripsOfALiveTransmitter()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        PSM1000Screen* screen = show();
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 1);
        PSMStrip* strip = screen->grid()->strip(kScreenHostA + QStringLiteral("/2"));
        QVERIFY(strip);
        QCOMPARE(strip->title(), QStringLiteral("IEM 2"));
        QVERIFY(!strip->isDimmed());
        QCOMPARE(strip->state().blockReason, std::nullopt);
        QCOMPARE(strip->subLineLabel()->text(), QStringLiteral("TV 27 · G01 · Ch06"));
        // The frequency keeps its width in fixed-pitch digits as it changes; the words beside it do not.
        QVERIFY(TestFonts::setInOneWidth(strip->frequencyLabel()));
        QVERIFY(!TestFonts::setInOneWidth(strip->subLineLabel()));
        QCOMPARE(screen->onlineLabel()->text(), QStringLiteral("1 / 1 transmitters online"));

        // Meter reports move the meters in place; the grid is not built again.
        const int builds = screen->grid()->builds();
        tx.setValue(2, QStringLiteral("AUDIO_IN_LVL_L"), QStringLiteral("4000000"));
        QTRY_VERIFY([&] {
            m_kit->clock().advance(100);
            return strip->meters().first()->value().value_or(-100) > -10;
        }());
        QCOMPARE(screen->grid()->builds(), builds);
        QCOMPARE(screen->grid()->strip(kScreenHostA + QStringLiteral("/2")), strip);

        // Selecting a second strip offers the common settings for both.
        screen->click(kScreenHostA + QStringLiteral("/1"), Qt::NoModifier);
        QVERIFY(!screen->commonButton()->isVisible());
        screen->click(kScreenHostA + QStringLiteral("/2"), Qt::ShiftModifier);
        QVERIFY(screen->commonButton()->isVisible());
        QCOMPARE(screen->commonButton()->text(), QStringLiteral("Common settings… (2)"));
        QVERIFY(screen->grid()->strip(kScreenHostA + QStringLiteral("/1"))->isSelected());
        QCOMPARE(screen->grid()->builds(), builds);

        // Leaving the screen gives the viewer back.
        m_window->hide();
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 0);
        Q_UNUSED(psm);
    }

    void transmitterSilentForTwentySeconds()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        PSM1000Screen* screen = show();
        tx.setSilent(true);
        const QDateTime heard = *psm.device(kScreenHostA)->lastSeen;
        m_kit->clock().advance(PSM1000Manager::kSilenceMs - heard.msecsTo(m_kit->clock().now()));
        QCOMPARE(heard.msecsTo(m_kit->clock().now()), PSM1000Manager::kSilenceMs);
        QVERIFY(psm.device(kScreenHostA)->connected);
        screen->click(kScreenHostA + QStringLiteral("/1"), Qt::NoModifier); // a redraw
        PSMStrip* strip = screen->grid()->strip(kScreenHostA + QStringLiteral("/1"));
        QVERIFY(strip->isDimmed());
        QCOMPARE(strip->state().blockReason,
                 std::optional<QString>(QStringLiteral("Transmitter is not connected")));
        QVERIFY(!strip->muteButton()->isEnabled());
        QCOMPARE(screen->onlineLabel()->text(), QStringLiteral("0 / 1 transmitters online"));
        tx.setSilent(false);
    }

    void viewOnlyOpensNoNameEditor()
    {
        PSM1000TestKit::start({kScreenHostA}, kScreenClosedPort, SystemAccess::viewOnly);
        PSM1000Screen* screen = show();
        PSMStrip* strip = screen->grid()->strip(kScreenHostA + QStringLiteral("/1"));
        QCOMPARE(strip->state().blockReason,
                 std::optional<QString>(QStringLiteral("View only – switch to Online to make changes")));
        QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, 8));
        QCOMPARE(screen->renamingId(), std::nullopt);
        QVERIFY(!strip->nameEditor());
    }

    // Four strips where three fit a row: the fourth goes on in a second
    // row that its section makes room for, not below the section's edge.
    void stripsWrapIntoRowsTheirSectionHolds()
    {
        PSM1000TestKit::start({kScreenHostA, kScreenHostB}, kScreenClosedPort);
        PSM1000Screen* screen = show();
        m_window->resize(800, 800);
        screen->resize(m_window->size());
        QTRY_COMPARE(screen->grid()->strips().size(), 4);
        QTRY_VERIFY([&] {
            QSet<int> rows;
            for (const PSMStrip* strip : screen->grid()->strips()) {
                if (!strip->parentWidget()->rect().contains(strip->geometry()))
                    return false;
                rows.insert(strip->mapTo(screen->grid(), QPoint()).y());
            }
            return rows.size() == 2;
        }());
    }

    // The window makes its pages anew for a switch of language: the page
    // made in this one's place selects what this one had selected.
    void aRebuildKeepsTheSelection()
    {
        PSM1000TestKit::start({kScreenHostA, kScreenHostB}, kScreenClosedPort);
        PSM1000Screen* screen = show();
        const QSet<QString> selected{kScreenHostA + QStringLiteral("/2"),
                                     kScreenHostB + QStringLiteral("/1")};
        screen->setSelection(selected);
        const KeptWork::Rebuild rebuild;
        std::unique_ptr<PSM1000Screen> made(new PSM1000Screen(m_window.get()));
        QCOMPARE(made->selection().ids(), selected);
    }

    void deleteRemovesWholeTransmitters()
    {
        PSM1000TestKit::start({kScreenHostA, kScreenHostB}, kScreenClosedPort);
        PSM1000Screen* screen = show();
        QVERIFY(!screen->removeSelected()); // nothing selected
        screen->setSelection({kScreenHostA + QStringLiteral("/1"), kScreenHostA + QStringLiteral("/2")});
        QTest::keyClick(m_window.get(), Qt::Key_Delete);
        QVERIFY(screen->removal());
        QCOMPARE(screen->removal()->ids(), QStringList{kScreenHostA});
        QVERIFY(removalSheet());
        QVERIFY(!screen->removeSelected()); // one removal at a time
        removalSheet()->reject();
        QTRY_VERIFY(!screen->removal());

        // Channels of two transmitters: one request lists both in channel order.
        screen->setSelection({kScreenHostB + QStringLiteral("/2"), kScreenHostA + QStringLiteral("/1")});
        QTest::keyClick(m_window.get(), Qt::Key_Delete);
        QCOMPARE(screen->removal()->ids(), (QStringList{kScreenHostA, kScreenHostB}));
        QTRY_VERIFY(removalSheet());
        removalSheet()->removeButton()->click();
        QTRY_VERIFY(PSM1000Manager::shared().hosts().isEmpty());
        QTRY_VERIFY(!screen->removal());
        QVERIFY(screen->selection().isEmpty());
        QVERIFY(screen->firstUse()->isVisible());
    }

    /// The page in Estonian, as the shell makes it anew on a language change,
    /// switched live from 100 % to 150 % beside one built at 150 %: the
    /// strip-size picker, the inspector handle and pane and the strips (kept,
    /// not made anew).
    void followsALiveScaleAndLanguageChange_data()
    {
        QTest::addColumn<bool>("transmitter");
        QTest::addColumn<bool>("language");
        QTest::newRow("first use") << false << true;
        QTest::newRow("transmitter") << true << true;
        QTest::newRow("transmitter, scale alone") << true << false;
    }
    void followsALiveScaleAndLanguageChange()
    {
        QFETCH(bool, transmitter);
        QFETCH(bool, language);
        FakeShureDevice tx;
        if (transmitter)
            m_kit->connect(tx);
        else
            PSM1000TestKit::start({}, kScreenClosedPort);
        UserDefaults::standard().set(PSM1000Screen::kInspectorShownKey, true);
        const QString id = kScreenHostA + QStringLiteral("/1");
        auto [live, fresh] = LiveSwitch::besideFresh(
            [transmitter, &id](QWidget& window) {
                auto* screen = new PSM1000Screen(&window);
                if (transmitter)
                    screen->setSelection({id});
                return screen;
            },
            {1200, 800}, 50, language, LiveSwitch::Language::rebuilt);
        UIScaleController::shared().setFactor(1.0);
        // The strips are as high as the tallest the page has shown at its size
        // (remembered across pages, in points), which the transmitter's values
        // can change between the two pages: their widths, fonts and x are compared.
        for (LiveSwitch::Look* look : {&live, &fresh}) {
            for (QString& line : look->sizes) {
                if (line.contains(u"PSMStripGrid#psmGrid"))
                    line.replace(QRegularExpression(QStringLiteral(" (\\d+)x\\d+ font ")),
                                 QStringLiteral(" \\1x? font "));
            }
            for (QString& line : look->places) {
                if (line.contains(u"PSMStripGrid#psmGrid"))
                    line.replace(QRegularExpression(QStringLiteral(" at (\\d+),\\d+$")),
                                 QStringLiteral(" at \\1,?"));
            }
        }
        LIVE_SWITCH_COMPARE_PLACES(std::pair(live, fresh));
        LIVE_SWITCH_COMPARE_WORDS(std::pair(live, fresh));
        LIVE_SWITCH_COMPARE_ICONS(std::pair(live, fresh));
        // The inspector's fields stay inside its pane, which never scrolls sideways.
        for (const LiveSwitch::Look* look : {&live, &fresh})
            for (const QString& line : look->places)
                QVERIFY2(!line.startsWith(u"wider") || !line.contains(u"psmInspectorSections"),
                         qPrintable(line));
    }

    /// Strips that grow late (a measure the new language brought in after the
    /// scale change) on a machine slow to repaint: the settled look is read
    /// only once their rows have followed, never with a strip past its row.
    void aSettledLookWaitsForTheRowsOfAStripGrownLate()
    {
        FakeShureDevice tx;
        m_kit->connect(tx);
        LiveSwitch::start();
        UIScaleController::shared().setFactor(1.5);
        const auto atHundred = qScopeGuard([] { UIScaleController::shared().setFactor(1.0); });
        QWidget window;
        QWidget* page = LiveSwitch::showScaled(
            window, [](QWidget& w) { return new PSM1000Screen(&w); }, {1200, 800}, 50);
        QTRY_VERIFY(!page->findChildren<PSMStrip*>().isEmpty());
        (void)LiveSwitch::settledLook(*page);
        SlowRepaints slow;
        qApp->installEventFilter(&slow);
        StripHeightMemory& memory = StripHeightMemory::shared();
        const QString key = QStringLiteral("psm1000.") + page->findChild<PSMStrip*>()->size().caseName();
        QVERIFY(memory.height(key).has_value());
        memory.report(*memory.height(key) + 2, key);
        const LiveSwitch::Look look = LiveSwitch::settledLook(*page);
        for (const QString& line : look.places)
            QVERIFY2(!line.startsWith(u"taller") || !line.endsWith(u"PSMStrip#psmStrip"), qPrintable(line));
    }

    /// The inspector of a known transmitter, made on the page shown (its band
    /// picker full of long entries), keeps its fields inside its pane, which
    /// never scrolls sideways, at 150 % and after a live change to it.
    void inspectorFieldsStayInsideThePane()
    {
        FakeShureDevice a(FakeShureDevice::p10t(), QHostAddress(QStringLiteral("127.0.0.1")));
        FakeShureDevice b(FakeShureDevice::p10t(), QHostAddress(QStringLiteral("127.0.0.2")), a.port());
        PSM1000Manager& psm =
            PSM1000TestKit::start({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")}, a.port());
        QTRY_VERIFY(PSM1000TestKit::settled(psm, QStringLiteral("127.0.0.1")) &&
                    PSM1000TestKit::settled(psm, QStringLiteral("127.0.0.2")));
        UserDefaults::standard().set(PSM1000Screen::kInspectorShownKey, true);
        UIScaleController& scale = UIScaleController::shared();
        for (const bool live : {false, true}) {
            scale.setFactor(live ? 1.0 : 1.5);
            QWidget window;
            scale.addRoot(&window);
            auto* column = new QVBoxLayout(&window);
            column->setContentsMargins(0, 0, 0, 0);
            auto* screen = new PSM1000Screen(&window);
            column->addWidget(screen);
            window.resize(1200, 800);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            screen->click(QStringLiteral("127.0.0.2/1"), Qt::NoModifier);
            const auto* band = window.findChild<QComboBox*>(QStringLiteral("psmBandPicker"));
            QVERIFY(band);
            QTRY_VERIFY(band->isVisible() && band->count() > 10);
            if (live)
                scale.setFactor(1.5);
            (void)LiveSwitch::settledLook(window);
            const auto* sections = window.findChild<QWidget*>(QStringLiteral("psmInspectorSections"));
            QVERIFY(sections);
            const int room = sections->parentWidget()->width();
            QVERIFY2(sections->width() <= room,
                     qPrintable(QStringLiteral("%1 > %2").arg(sections->width()).arg(room)));
        }
        scale.setFactor(1.0);
    }

    /// The devices popover's panel takes its width at the new scale while open.
    void devicesPopoverFollowsALiveScaleChange()
    {
        PSM1000TestKit::start({}, kScreenClosedPort);
        UIScaleController& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        PSM1000Screen* screen = show();
        scale.addRoot(m_window.get());
        screen->showDevices(true);
        auto* panel = screen->devicesPopover()->findChild<QWidget*>(QStringLiteral("psmDevicePanel"));
        QVERIFY(panel);
        QCOMPARE(panel->minimumWidth(), 520);
        scale.setFactor(1.5);
        QVERIFY2(panel->minimumWidth() > 600, qPrintable(QString::number(panel->minimumWidth())));
        QCOMPARE(panel->minimumWidth(), UIScale::px(panel, 520));
        scale.setFactor(1.0);
        QCOMPARE(panel->minimumWidth(), 520);
    }

    // Each sheet the page opens, made at 100 % and switched live to 150 %,
    // matches the one made so: sizes, fonts and places (rows made before the
    // switch included).
    void aSheetSwitchedLiveMatchesAFreshOne_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("add transmitters") << "add";
        QTest::newRow("connection log") << "log";
        QTest::newRow("meter calibration") << "calibration";
        QTest::newRow("common settings") << "common";
        QTest::newRow("frequency") << "frequency";
    }
    void aSheetSwitchedLiveMatchesAFreshOne()
    {
        QFETCH(QString, sheet);
        FakeShureDevice tx;
        m_kit->connect(tx);
        const auto looks = LiveSwitch::besideFresh(sheetMaker(sheet), QSize(900, 800), 50, false);
        UIScaleController::shared().setFactor(1.0);
        LIVE_SWITCH_COMPARE_PLACES(looks);
    }

    // The same sheets made at 100 % and at 150 %: every margin and spacing is
    // 1.5 times as large, none stays in pixels.
    void aSheetTakesItsLayoutSizesInPoints_data() { aSheetSwitchedLiveMatchesAFreshOne_data(); }
    void aSheetTakesItsLayoutSizesInPoints()
    {
        QFETCH(QString, sheet);
        FakeShureDevice tx;
        m_kit->connect(tx);
        const QStringList unscaled = LiveSwitch::unscaledLayouts(sheetMaker(sheet), QSize(900, 800));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    // At 150 % a sheet the page opens lies wholly inside a window of 1200 × 800, as large as its parts need
    // and its buttons in it: the connection log, 720 × 600 points whatever room it had, ran past the
    // window's foot.
    void aSheetFitsTheWindowAt150_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("connection log") << "psmLogButton";
        QTest::newRow("add transmitters") << "psmAddButton";
    }
    void aSheetFitsTheWindowAt150()
    {
        QFETCH(QString, button);
        FakeShureDevice tx;
        m_kit->connect(tx);
        auto& scale = UIScaleController::shared();
        const auto back = qScopeGuard([&scale] { scale.setFactor(1.0); });
        scale.setFactor(1.5);
        m_window = std::make_unique<QWidget>();
        scale.addRoot(m_window.get());
        auto* column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        auto* screen = new PSM1000Screen(m_window.get());
        column->addWidget(screen);
        m_window->resize(1200, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        auto* open = screen->findChild<QAbstractButton*>(button);
        QVERIFY(open);
        QTRY_VERIFY(open->isEnabled());
        open->click();
        QPointer<QDialog> sheet;
        QTRY_VERIFY((sheet = m_window->findChild<QDialog*>(QStringLiteral("psmSheet"))) &&
                    sheet->isVisible());
        const auto outside = [&]() -> QString {
            const QRect panel(sheet->mapTo(m_window.get(), QPoint()), sheet->size());
            const QSize least = sheet->minimumSizeHint();
            QStringList out;
            if (!m_window->rect().contains(panel) || panel.width() < least.width() ||
                panel.height() < least.height())
                out << QStringLiteral("panel %1,%2 %3x%4 (least %5x%6)")
                           .arg(panel.x())
                           .arg(panel.y())
                           .arg(panel.width())
                           .arg(panel.height())
                           .arg(least.width())
                           .arg(least.height());
            for (const QAbstractButton* b : sheet->findChildren<QAbstractButton*>()) {
                if (b->isVisibleTo(sheet) &&
                    !sheet->rect().contains(QRect(b->mapTo(sheet, QPoint()), b->size())))
                    out << b->text();
            }
            return out.join(u", ");
        };
        QTRY_COMPARE(outside(), QString());
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(outside(), QString());
    }

    void deleteInANameEditorEditsText()
    {
        FakeShureDevice tx;
        m_kit->connect(tx);
        PSM1000Screen* screen = show();
        const QString id = kScreenHostA + QStringLiteral("/1");
        screen->setSelection({id});
        screen->startRenaming(id);
        LimitedNameField* editor = screen->grid()->strip(id)->nameEditor();
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        QCOMPARE(editor->text(), QStringLiteral("IEM 1"));
        editor->setCursorPosition(0);
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->text(), QStringLiteral("EM 1"));
        QVERIFY(!screen->removal());
        QVERIFY(!screen->removeSelected());

        // Return commits: the trimmed name goes out, the editor closes.
        const qsizetype from = tx.commands().size();
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(screen->renamingId(), std::nullopt);
        QTRY_VERIFY(!PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET 1 CHAN_NAME")).isEmpty());
        QVERIFY(PSM1000TestKit::sent(tx, from)
                    .filter(QStringLiteral("SET 1 CHAN_NAME"))
                    .first()
                    .endsWith("EM 1"));
    }

    void radioChangesAskFirst()
    {
        FakeShureDevice tx;
        m_kit->connect(tx);
        PSM1000Screen* screen = show();
        PSMStrip* strip = screen->grid()->strip(kScreenHostA + QStringLiteral("/1"));
        QVERIFY(strip->powerMenu());
        QMenu* menu = strip->powerMenu()->menu();
        Q_EMIT menu->aboutToShow();
        QAction* normal = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("50 mW (Normal)"))
                normal = action;
        QVERIFY(normal && normal->isEnabled());
        const qsizetype from = tx.commands().size();
        normal->trigger();
        QTRY_COMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].title, QStringLiteral("Change RF power – IEM 1?"));
        QCOMPARE(m_asked[0].confirmText, QStringLiteral("Set 50 mW (Normal)"));
        QCOMPARE(m_asked[0].cancelText, QStringLiteral("Cancel"));
        QVERIFY(m_asked[0].destructive); // Return cancels
        QVERIFY(!screen->confirmation());
        QVERIFY(PSM1000TestKit::sent(tx, from).filter(QStringLiteral("RF_TX_LVL")).isEmpty());

        m_answer = true;
        strip->muteButton()->click();
        QTRY_COMPARE(m_asked.size(), 2);
        QCOMPARE(m_asked[1].title, QStringLiteral("Mute RF – IEM 1?"));
        QTRY_VERIFY(PSM1000TestKit::sent(tx, from).contains(QStringLiteral("SET 1 RF_MUTE 1")));
    }

    void refusedPowerShowsText()
    {
        UserDefaults::standard().set(PSM1000Manager::kRFPowerFixedKey, QVariantList{kScreenHostA});
        PSM1000TestKit::start({kScreenHostA}, kScreenClosedPort);
        PSM1000Screen* screen = show();
        PSMStrip* strip = screen->grid()->strip(kScreenHostA + QStringLiteral("/1"));
        QVERIFY(!strip->powerMenu());
        QVERIFY(strip->powerLabel());
        QCOMPARE(strip->powerLabel()->text(), QStringLiteral("RF –"));
    }

    void inspectorWidthAndToggle()
    {
        UserDefaults::standard().set(PSM1000Screen::kInspectorWidthKey, 100.0);
        PSM1000TestKit::start({kScreenHostA}, kScreenClosedPort);
        PSM1000Screen* screen = show();
        QVERIFY(screen->inspectorPane()->isVisible());
        QCOMPARE(screen->inspectorWidth(), 100.0);
        screen->dragInspector(-1, false); // the first movement brings it into range
        QCOMPARE(screen->inspectorWidth(), 260.0);
        screen->dragInspector(-400, true);
        QCOMPARE(UserDefaults::standard().doubleValue(PSM1000Screen::kInspectorWidthKey), 500.0);
        screen->dragInspector(100, true); // a new drag starts from the stored width
        QCOMPARE(screen->inspectorWidth(), 400.0);
        screen->dragInspector(-400, false);
        QCOMPARE(screen->inspectorWidth(), 560.0);
        screen->dragInspector(200, true);
        QCOMPARE(screen->inspectorWidth(), 260.0);

        QTest::keyClick(m_window.get(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!UserDefaults::standard().boolValue(PSM1000Screen::kInspectorShownKey));
        QVERIFY(!screen->inspectorPane()->isVisible());
    }
};

QTEST_MAIN(TestPSM1000Screen)
#include "tst_psm1000screen.moc"
