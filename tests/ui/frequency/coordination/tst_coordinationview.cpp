/*
 * Drives the coordination screen through its real widgets and checks what they show, enable, store
 * and send. A test first fills the fake family's channels, then builds a view over a model whose
 * calculation is a stub, finds controls by object name and clicks them. Results are read back from
 * the labels, from the model and from the fake's list of sent frequencies. Much of the state
 * underneath is shared by the process (family registry, hub, scan library, settings), so it is set
 * up before each test and put back after it in a fixed order.
 */
#include "app/compose/views/ShellPages.h"
#include "coordination/external/ExternalDevices.h"
#include "coordination/hub/FrequencyHub.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/screen/CoordPlanTexts.h"
#include "coordination/screen/CoordinationModel.h"
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/ScriptedChannelsFamily.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestFonts.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/frequency/coordination/CoordResultTable.h"
#include "ui/frequency/coordination/CoordSpectrumView.h"
#include "ui/frequency/coordination/CoordinationView.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"

#include <QCheckBox>
#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Stands in for the real calculation: it counts the call and finishes with an empty outcome. A
// QCoro task runs at once up to its first suspension, so the count has gone up by the time the
// call returns. The counter is held by pointer and must outlive the task.
QCoro::Task<CoordOutcome> screenCoordRun(int* runs)
{
    ++*runs;
    co_return CoordOutcome{};
}

/// Whether a column near x of the chart, half-way down, is drawn in the
/// colour (within a margin: the line is antialiased).
bool chartColumnHas(const QImage& image, int x, const QColor& colour)
{
    // Only the middle row of the image is sampled, in image pixels, so x must lie at least two
    // pixels inside either edge.
    const int y = image.height() / 2;
    // Five columns are tried, x-2 to x+2, to allow for rounding and a blurred line edge. A pixel
    // matches when each of red, green and blue is less than 40 off: a wanted red of 38 accepts 0
    // to 77.
    for (int dx = -2; dx <= 2; ++dx) {
        const QColor c = image.pixelColor(x + dx, y);
        if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
            qAbs(c.blue() - colour.blue()) < 40)
            return true;
    }
    return false;
}

// Names of the group boxes that are not hidden within the screen. isVisibleTo() also answers for a
// screen that was never shown, so callers need no window. The names come sorted, and expected
// lists must therefore be written in alphabetical order.
QStringList screenCards(const QWidget& screen)
{
    QStringList names;
    for (const QGroupBox* box : screen.findChildren<QGroupBox*>()) {
        if (box->isVisibleTo(&screen))
            names << box->objectName();
    }
    names.sort();
    return names;
}

} // namespace

/// The coordination screen's widgets over its model: what each opening
/// shows, the step bar and the forward buttons; the sheet's least size.
class TestCoordinationView : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    // The family behind psm1000 for the whole test. Tests set its channels before they build a
    // screen and read what was sent from it afterwards; the registry's provider refers to it, so
    // it must outlive that registration.
    std::unique_ptr<FakeFamily> m_link;
    // Passed by reference to the models, so it has to stand as long as a screen does.
    std::unique_ptr<StationManager> m_manager;
    // How often the stub engine was started since init(); it tells a mere change of step from a
    // calculation.
    int m_runs = 0;

    // Builds a view over a fresh model with the stub engine. With embedded false it is the sheet,
    // which has a close button and a larger least width. The caller owns the view, and either
    // keeps it in a unique_ptr or gives it to a parent widget.
    CoordinationView* screenOver(std::shared_ptr<ZadezavuStore> store, bool embedded,
                                 QList<ScanPoint> scan = {})
    {
        // The calculation only counts and the evaluation is empty, so nothing a test sees depends
        // on the real coordinator's choice of frequencies. The first lambda keeps a pointer to
        // this test object for its counter.
        CoordinationModel::Engine engine{
            [this](CoordInput) { return screenCoordRun(&m_runs); },
            [](const CoordPlan&, const CoordInput&) { return FrequencyCoordinator::Evaluation{}; }};
        auto* model =
            new CoordinationModel(StationFaces::reading(store), *m_manager, std::move(scan),
                                  QStringLiteral("Zadezavu (current, antenna 1)"), embedded, nullptr, engine);
        return new CoordinationView(model);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function, and once for each row of a test with data.
    void init()
    {
        // Put up first and released last, so that both resets of AppPaths happen while the
        // environment stands.
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        m_link = std::make_unique<FakeFamily>();
        // The lambda follows m_link at each call instead of holding one family, so it must not be
        // called while m_link is null; cleanup() restores the provider before it drops the fake.
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000,
                                             [this]() -> Family& { return *m_link; });
        m_manager = std::make_unique<StationManager>();
        m_runs = 0;
    }
    void cleanup()
    {
        // Goes first: from here on nobody can reach the fake through the registry, so the later
        // steps may destroy it.
        FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
        SharedInstance<ShellSlots>::reset();
        SharedInstance<FrequencyHub>::reset();
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<OtherSystems>::reset();
        // The manager goes before the short wait, whose event loop turn carries out the deferred
        // deletions. The fake is dropped only after that, so whatever is deleted late still finds
        // it alive.
        m_manager.reset();
        QTest::qWait(1); // stores go with deleteLater
        m_link.reset();
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void theFrequenciesPageHoldsTheEmbeddedScreen()
    {
        ShellPages::install();
        // value() gives an empty function when no page is registered, and calling that would
        // throw; hence the check before the factory is used.
        const ShellSlots::Factory factory = ShellSlots::shared().freqPages.value(FreqPage::coordination);
        QVERIFY(factory);
        std::unique_ptr<QWidget> page(factory(ShellContext{*m_manager, nullptr}, nullptr));
        auto* scroll = qobject_cast<QScrollArea*>(page.get());
        QVERIFY(scroll);
        QCOMPARE(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        auto* screen = page->findChild<CoordinationView*>();
        QVERIFY(screen);
        QVERIFY(screen->model().embedded());
        // Addresses are compared: the page must work on the hub's own store object, not on another
        // one with equal contents.
        QCOMPARE(&screen->model().store(), &FrequencyHub::shared().store());
        QVERIFY(screen->model().loaded());
        // The page has no button to close it and a least width of 900, where the sheet has the
        // button and 1000.
        QVERIFY(!screen->findChild<QPushButton*>("close"));
        QCOMPARE(screen->minimumWidth(), 900);
        QCOMPARE(screenCards(*screen), (QStringList{"d6kScanCard", "earlierScansCard", "externalCard"}));
    }

    // A family's finished scans are sources of the scan step under the name
    // its views give them, ticked at first.
    void aFamilysScansAreSourcesUnderItsOwnName()
    {
        // The scan goes into the shared manager's library before the screen is built, so the list
        // of sources is already complete when the view is made.
        D6000Manager::shared().scans().insertResult({"d1",
                                                     "EM A",
                                                     QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC),
                                                     {{700000, -70}, {700100, -71}}});
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        QCheckBox* tick = nullptr;
        // The box of a source is known by its sourceId property, not by an object name, so the
        // search goes over every check box.
        for (QCheckBox* box : screen->findChildren<QCheckBox*>()) {
            if (box->property("sourceId").toString() == u"d1")
                tick = box;
        }
        QVERIFY(tick);
        QCOMPARE(tick->text(), QStringLiteral("D6000 EM A"));
        QVERIFY(tick->toolTip().startsWith(QStringLiteral("Digital 6000 scan ")));
        QVERIFY(tick->isChecked());
        tick->click();
        QVERIFY(!screen->model().deviceScanSelection().contains("d1"));
        // The screen goes before the manager whose scans it lists. cleanup() does not reset
        // D6000Manager, so it is done here, or the scan would turn up as a source in later tests.
        screen.reset();
        SharedInstance<D6000Manager>::reset();
    }

    void anOfflineSheetShowsOnlyItsScanAndTheEarlierScans()
    {
        // Declared before the screen and so destroyed after it: the screen works on a store
        // borrowed from this kit.
        OfflineStoreKit kit;
        // The family does offer a channel. That the calculate button stays disabled below
        // therefore shows that an offline sheet leaves the connected devices out.
        m_link->channels = {CoordChannel{"psm1000/a"}};
        std::unique_ptr<CoordinationView> screen(
            screenOver(TestStore::borrow(kit.store), false, {{500000, -60}, {500100, -70}}));
        QCOMPARE(screenCards(*screen), (QStringList{"earlierScansCard", "zadezavuLiveCard"}));
        auto* zadezavu = screen->findChild<QCheckBox*>(QString(), Qt::FindChildrenRecursively);
        QVERIFY(zadezavu);
        QVERIFY(screen->model().useZadezavu());
        auto* calculate = screen->findChild<QPushButton*>("calculate");
        QVERIFY(!calculate->isEnabled()); // an offline station has no channels
        QVERIFY(screen->findChild<QPushButton*>("forward")->isEnabled()); // but a scan
        QCOMPARE(screen->minimumWidth(), 1000);
        // The sheet does not close itself here: its button only emits a signal, once for a click,
        // and whoever holds the sheet acts on it.
        QSignalSpy closing(screen.get(), &CoordinationView::closeRequested);
        screen->findChild<QPushButton*>("close")->click();
        QCOMPARE(closing.size(), 1);
    }

    // Moving along the step bar must never start a calculation, even when step 2 is skipped; only
    // the forward button of the second step does, and it then leads on to the assign step.
    void theStepBarChangesOnlyTheStep()
    {
        m_link->channels = {CoordChannel{"psm1000/a"}};
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        screen->show();
        QVERIFY(!screen->grab().isNull()); // the whole screen paints, chart labels included
        screen->findChild<QPushButton*>("step3")->click();
        QCOMPARE(screen->model().step(), CoordStep::assign);
        QVERIFY(screen->findChild<CoordResultTable*>("channelTable"));
        // Step 3 was reached straight from the first step, and the engine still has not been
        // asked.
        QCOMPARE(m_runs, 0);
        screen->findChild<QPushButton*>("step2")->click();
        QPushButton* forward = screen->findChild<QPushButton*>("forward");
        QCOMPARE(forward->text(), QStringLiteral("Next: calculate frequencies →"));
        forward->click();
        // Compared without waiting: the click itself starts the engine. The outcome is only
        // awaited on the next line, as it may need turns of the event loop to arrive.
        QCOMPARE(m_runs, 1);
        QTRY_VERIFY(screen->model().outcome().has_value());
        QCOMPARE(screen->model().step(), CoordStep::assign);
        QCOMPARE(screen->findChild<QPushButton*>("calculate")->text(), QStringLiteral("Recalculate"));
        QVERIFY(TestFonts::setInOneWidth(screen->findChild<QLabel*>("outcomeText")));
        QVERIFY(!screen->grab().isNull());
    }

    // The first step must leave the plan's carrier out of the chart and each of the other three
    // must draw it. The check before the loop also proves that the colour is not there for some
    // other reason.
    void theChartDrawsThePlanFromTheReviewStepOn()
    {
        CoordChannel vocals{"psm1000/a"};
        vocals.system = OtherSystemKind::psm1000;
        vocals.currentKHz = 566000;
        vocals.tuningMinKHz = 470000;
        vocals.tuningMaxKHz = 698000;
        m_link->channels = {vocals};
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        // A fixed size and a shown window give the chart a laid-out plot, without which the
        // frequency could not be turned into a column.
        screen->resize(1000, 900);
        screen->show();
        auto* chart = screen->findChild<CoordSpectrumView*>("coordChart");
        QVERIFY(chart);
        // No scan: every step shows the plan's range, 562–570 MHz, so the
        // one carrier stands in the middle of the plot.
        const QColor carrier = QColor::fromRgbF(0.15f, 0.6f, 0.3f);
        // Worked out once and used for every step, which holds only because the frequency range
        // stays the same from step to step: 566 lies half-way between 562 and 570.
        const int middle = qRound(chart->geometryFor(QSizeF(chart->size())).x(566000));
        QVERIFY(!chartColumnHas(chart->grab().toImage(), middle, carrier));
        // The step's title is given as the failure message, since the line number alone would not
        // tell which round of the loop failed.
        for (const CoordStep step : {CoordStep::review, CoordStep::assign, CoordStep::deploy}) {
            screen->model().setStep(step);
            QVERIFY2(chartColumnHas(chart->grab().toImage(), middle, carrier), qPrintable(step.title()));
        }
    }

    void titleAndHintFollowTheRootTheScreenIsPutIn()
    {
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        auto* title = screen->findChild<QLabel*>("title");
        auto* hint = screen->findChild<QLabel*>("rulesHint");
        QVERIFY(title && hint);
        // The sizes at 100 % are taken from the screen itself, so the test holds for whatever font
        // the platform gives. The same two labels are measured after each change, so they have to
        // be resized in place.
        const double titlePt = title->font().pointSizeF();
        const double hintPt = hint->font().pointSizeF();
        // Built first, then put in a root that is scaled afterwards (as a
        // page or sheet is made a scaled root once it exists).
        QWidget root;
        screen->setParent(&root);
        // The root deletes its children when it goes. Were the unique_ptr still holding the
        // screen, it would be deleted a second time.
        auto* placed = screen.release(); // the root owns it now
        auto* chevron = placed->findChild<QLabel*>("stepChevron");
        QVERIFY(chevron);
        UIScale::setRootFactor(&root, 1.5);
        QVERIFY(qAbs(title->font().pointSizeF() - titlePt * 1.5) < 0.05);
        QVERIFY(qAbs(hint->font().pointSizeF() - hintPt * 1.5) < 0.05);
        // 900 × 1.5 = 1350. The chevron grows likewise from 10 to 15, measured in device
        // independent units so that the display's pixel ratio plays no part.
        QCOMPARE(placed->minimumWidth(), 1350);
        QCOMPARE(chevron->pixmap().deviceIndependentSize(), QSizeF(15, 15));
        // Back at 1.0 the first sizes must return exactly, so each scale has to be applied to the
        // unscaled size and not to the one before.
        UIScale::setRootFactor(&root, 1.0);
        QVERIFY(qAbs(title->font().pointSizeF() - titlePt) < 0.05);
        QCOMPARE(placed->minimumWidth(), 900);
        QCOMPARE(chevron->pixmap().deviceIndependentSize(), QSizeF(10, 10));

        // Put into a root already scaled, it follows once it is shown.
        std::unique_ptr<CoordinationView> later(screenOver(StationManager::makeStore(), true));
        QWidget scaled;
        UIScale::setRootFactor(&scaled, 1.5);
        later->setParent(&scaled);
        auto* shown = later.release();
        scaled.show();
        QVERIFY(qAbs(shown->findChild<QLabel*>("title")->font().pointSizeF() - titlePt * 1.5) < 0.05);
    }

    // The sheet made in a window at 100 %: its least size follows the
    // window's scale when it changes.
    void theSheetsLeastSizeFollowsTheScale()
    {
        // Destroyed after the sheet, which is declared later. The sheet takes itself off its
        // parent's list of children as it goes, and is so deleted only once.
        QWidget root;
        std::unique_ptr<QDialog> sheet(CoordinationView::sheet(
            StationFaces::reading(StationManager::makeStore()), *m_manager, {}, QString(), &root));
        QCOMPARE(sheet->minimumSize(), QSize(1000, 720));
        UIScale::setRootFactor(&root, 1.5);
        // Both sides follow the factor: 1000 × 1.5 = 1500 and 720 × 1.5 = 1080.
        QCOMPARE(sheet->minimumSize(), QSize(1500, 1080));
        UIScale::setRootFactor(&root, 1.0);
        QCOMPARE(sheet->minimumSize(), QSize(1000, 720));
    }

    // Follows two channels, one that cannot be written and one that can, from the assign step
    // through typing a frequency and sending it to the answer shown in the table.
    void theTableShowsLocksFieldsAndSendResults()
    {
        CoordChannel fixed{"psm1000/fixed"};
        fixed.system = OtherSystemKind::psm1000;
        fixed.currentKHz = 604000;
        // A channel that cannot be written counts as locked for good: its box is ticked and cannot
        // be changed.
        fixed.writable = false;
        CoordChannel moves{"psm1000/moves"};
        moves.system = OtherSystemKind::psm1000;
        moves.currentKHz = 600000;
        moves.tuningMinKHz = 470000;
        moves.tuningMaxKHz = 790000;
        m_link->channels = {fixed, moves};
        // The fake answers a send with 606.525 MHz whatever was sent, while the test sends
        // 606.500. That produces the case of a device that took another frequency.
        m_link->answer = FamilyCoordinationRole::DeployResult(606525);
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        screen->model().setStep(CoordStep::assign);
        auto* table = screen->findChild<CoordResultTable*>("channelTable");
        QVERIFY(table);
        // A row's object name is "row:" followed by the channel's id; the cells inside have the
        // same names in each row, so they are looked up from the row and not from the table.
        QWidget* fixedRow = table->findChild<QWidget*>("row:psm1000/fixed");
        QVERIFY(fixedRow);
        auto* lock = fixedRow->findChild<QCheckBox*>("lock");
        QVERIFY(lock->isChecked());
        QVERIFY(!lock->isEnabled());
        // European UHF channels are 8 MHz wide and start with 21 at 470 MHz. 604 - 470 = 134 holds
        // 16 whole channels, and 21 + 16 = 37, which spans 598 to 606 MHz.
        QCOMPARE(fixedRow->findChild<QLabel*>("tv")->text(), QStringLiteral("37"));

        QWidget* row = table->findChild<QWidget*>("row:psm1000/moves");
        auto* field = row->findChild<QLineEdit*>("proposed");
        // Nothing has been calculated yet, so the field shows the channel's current frequency,
        // 600000 kHz, in MHz with three decimals.
        QCOMPARE(field->text(), QStringLiteral("600.000"));
        field->setFocus();
        // With the old text selected the typed keys replace it instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("606,5"));
        QTest::keyClick(field, Qt::Key_Return);
        // A decimal comma is accepted too, and Return commits: "606,5" becomes 606500 kHz, and the
        // field then rewrites it in its own form.
        QCOMPARE(screen->model().overrides().value("psm1000/moves"), 606500);
        QCOMPARE(field->text(), QStringLiteral("606.500"));
        QVERIFY(field->font().bold());
        // The frequencies, the TV channel and the margin keep one width per digit, bold or not.
        QVERIFY(TestFonts::setInOneWidth(field));
        for (const char* name : {"current", "tv", "margin"})
            QVERIFY2(TestFonts::setInOneWidth(row->findChild<QLabel*>(name)), name);
        // isHidden() is asked because the screen was never shown; isVisible() would be false for
        // every button here.
        QVERIFY(!row->findChild<QToolButton*>("clearOverride")->isHidden());

        ConfirmPrompt asked;
        // Answers the prompt in place of a user and keeps a copy of it. It refers to a local, so
        // the previous answerer is put back straight after the click.
        const auto previous = ConfirmPrompt::setAnswerer([&asked](QWidget*, const ConfirmPrompt& p) {
            asked = p;
            return true;
        });
        screen->model().setStep(CoordStep::deploy);
        auto* deploy = screen->findChild<QPushButton*>("deploy");
        // Only one of the two counts: the changed one goes from 600000 to 606500, and the other
        // cannot be written.
        QCOMPARE(deploy->text(), QStringLiteral("Deploy (1)"));
        deploy->click();
        ConfirmPrompt::setAnswerer(previous);
        QVERIFY(asked.destructive);
        QCOMPARE(asked.title, QStringLiteral("Send the new frequencies to the devices?"));
        QCOMPARE(asked.confirmText, QStringLiteral("Deploy"));
        QCOMPARE(asked.cancelText, QStringLiteral("Cancel"));
        QTRY_VERIFY(!screen->model().deploying());
        // The list holds what was asked for, 606500, not the 606525 the device answered with.
        QCOMPARE(m_link->sent, (QList<QPair<QString, qint64>>{{"psm1000/moves", 606500}}));
        QVERIFY(!screen->findChild<QLabel*>("irHint")->isVisibleTo(
            screen.get())); // no send was confirmed exactly
        screen->model().setStep(CoordStep::assign);
        // The steps have changed since the table was first found, so it and its row are looked up
        // anew instead of through the old pointers.
        table = screen->findChild<CoordResultTable*>("channelTable");
        QLabel* status = table->findChild<QWidget*>("row:psm1000/moves")->findChild<QLabel*>("status");
        QCOMPARE(status->text(), QStringLiteral("Read back 606.525"));
        QCOMPARE(status->toolTip(), QStringLiteral("The device reported a different frequency than sent"));
    }

    // A long table comes a part at a time: the first rows with the table,
    // the others on later turns of the event loop, all of them in the
    // channels' order and each showing its own channel; a change of the
    // channels meanwhile starts it over in the new order.
    void aLongTableIsBuiltAPartAtATime()
    {
        // Makes channels with ids such as psm1000/a007, padded to three digits, at 470 MHz plus 1
        // MHz for each further one. No two share a frequency, so a row's field shows whose row it
        // is.
        const auto show = [](int count, const QString& prefix) {
            QList<CoordChannel> channels;
            for (int i = 0; i < count; ++i) {
                CoordChannel c{QStringLiteral("psm1000/%1%2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'))};
                c.system = OtherSystemKind::psm1000;
                c.currentKHz = 470000 + i * 1000;
                channels << c;
            }
            return channels;
        };
        // The first rows, three whole parts and a rest of five: a single turn cannot finish the
        // table, and the last part is a short one.
        const int count = CoordResultTable::kFirstRows + 3 * CoordResultTable::kRowsPerTurn + 5;
        m_link->channels = show(count, QStringLiteral("a"));
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        screen->model().setStep(CoordStep::assign);
        auto* table = screen->findChild<CoordResultTable*>("channelTable");
        QVERIFY(table);
        // These rows are there as soon as the step is set, before any turn of the event loop.
        QCOMPARE(table->builtRows(), qsizetype(CoordResultTable::kFirstRows));
        QCoreApplication::processEvents(); // one turn: one more part, not all
        QVERIFY(table->builtRows() > CoordResultTable::kFirstRows);
        QVERIFY(table->builtRows() < count);
        // Comes while the table is half built, and none of the new ids occurs in the old list, so
        // a row left over from the old build would show up in the order checked below.
        m_link->channels = show(count, QStringLiteral("b"));
        screen->model().reloadChannels();
        QCOMPARE(table->builtRows(), qsizetype(CoordResultTable::kFirstRows));
        QTRY_COMPARE(table->builtRows(), qsizetype(count));
        QStringList order;
        // findChildren() goes through the children in their order in the object tree. Hidden rows
        // are passed over, and mid(4) cuts off "row:" to leave the id.
        for (const QObject* child : table->findChildren<QWidget*>()) {
            if (child->objectName().startsWith(QStringLiteral("row:")) &&
                !static_cast<const QWidget*>(child)->isHidden())
                order << child->objectName().mid(4);
        }
        QStringList expected;
        for (const CoordChannel& c : std::as_const(m_link->channels))
            expected << c.id;
        QCOMPARE(order, expected);
        QWidget* last = table->findChild<QWidget*>(QStringLiteral("row:") + expected.last());
        QCOMPARE(last->findChild<QLineEdit*>("proposed")->text(),
                 CoordPlanTexts::mhz(m_link->channels.last().currentKHz));
    }

    // The screen made in place of another (a switch of the language) takes
    // over its table: the same rows, worded anew (its header and each row's
    // tips), those in sight at once and the others a part on each later turn,
    // in the channels' order.
    void aHandedOverTableIsWordedAnewAPartAtATime()
    {
        setTestLanguage("en");
        // Enough for three stages: the rows in sight at once, one part on the next turn, and five
        // that need another turn.
        const int count = CoordResultTable::kFirstRows + CoordResultTable::kKeptPerTurn + 5;
        for (int i = 0; i < count; ++i) {
            CoordChannel c{QStringLiteral("psm1000/k%1").arg(i, 3, 10, QLatin1Char('0'))};
            c.system = OtherSystemKind::psm1000;
            c.currentKHz = 470000 + i * 1000;
            m_link->channels << c;
        }
        std::unique_ptr<CoordinationView> before(screenOver(StationManager::makeStore(), true));
        before->model().setStep(CoordStep::assign);
        before->show();
        QVERIFY(QTest::qWaitForWindowExposed(before.get()));
        // A QPointer turns null when its widget is deleted. So the checks after the old screen is
        // gone prove that the table itself survived and was not made again; the pointer to the
        // last row does the same for a row.
        QPointer<CoordResultTable> table = before->findChild<CoordResultTable*>("channelTable");
        QTRY_COMPARE(table->builtRows(), qsizetype(count));
        const auto row = [&table](int i) {
            return table->findChild<QWidget*>(
                QStringLiteral("row:psm1000/k%1").arg(i, 3, 10, QLatin1Char('0')));
        };
        QPointer<QWidget> last = row(count - 1);

        setTestLanguage("et");
        // The order matters: the old screen lets go of the model and hands over the table, the new
        // one is built over both, and only then is the old one deleted. Deleted earlier, it could
        // take along what the new screen needs.
        before->letGo();
        QCOMPARE(before->handTable(), table.data());
        CoordinationModel* model = &before->model();
        std::unique_ptr<CoordinationView> after(new CoordinationView(model, nullptr, table));
        before.reset();
        QVERIFY(table);
        QCOMPARE(after->findChild<CoordResultTable*>("channelTable"), table.data());
        QStringList titles;
        for (const QLabel* title : table->findChild<QWidget*>("tableHeader")->findChildren<QLabel*>())
            titles << title->text();
        QVERIFY2(titles.contains(QStringLiteral("Olek")), qPrintable(titles.join(u',')));
        // Rows count from 0, so kFirstRows - 1 is the last one in sight and kFirstRows the first
        // one still held back. The new screen is not shown yet, so visibility is asked relative to
        // the table.
        QVERIFY(row(CoordResultTable::kFirstRows - 1)->isVisibleTo(table));
        QVERIFY(!row(CoordResultTable::kFirstRows)->isVisibleTo(table));
        QCoreApplication::processEvents(); // one turn: one more part, not all
        QVERIFY(row(CoordResultTable::kFirstRows + CoordResultTable::kKeptPerTurn - 1)->isVisibleTo(table));
        QVERIFY(!last->isVisibleTo(table));
        after->show();
        QTRY_VERIFY(last->isVisible());
        // The very same widget as before the switch: rows are kept and given new words, not
        // replaced.
        QCOMPARE(row(count - 1), last.data());
        QVERIFY2(last->findChild<QLineEdit*>("proposed")->toolTip().startsWith(QStringLiteral("Sisesta")),
                 qPrintable(last->findChild<QLineEdit*>("proposed")->toolTip()));
        QStringList order;
        for (const QObject* child : table->findChildren<QWidget*>()) {
            if (child->objectName().startsWith(QStringLiteral("row:")) &&
                static_cast<const QWidget*>(child)->isVisible())
                order << child->objectName().mid(4);
        }
        // An equal count means that no row is missing and none is there twice.
        QCOMPARE(order.size(), count);
        QCOMPARE(order.last(), QStringLiteral("psm1000/k%1").arg(count - 1, 3, 10, QLatin1Char('0')));
        // The language holds for the whole process, and other tests compare English texts.
        setTestLanguage("en");
    }

    void aCancelledSendSendsNothing()
    {
        CoordChannel moves{"psm1000/moves"};
        moves.system = OtherSystemKind::psm1000;
        moves.currentKHz = 600000;
        moves.tuningMinKHz = 470000;
        moves.tuningMaxKHz = 790000;
        m_link->channels = {moves};
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        // Without a changed frequency there would be nothing to send, and the test would not show
        // that the refusal stopped it.
        screen->model().setOverride("psm1000/moves", 601000);
        screen->model().setStep(CoordStep::deploy);
        const auto previous =
            ConfirmPrompt::setAnswerer([](QWidget*, const ConfirmPrompt&) { return false; });
        screen->findChild<QPushButton*>("deploy")->click();
        ConfirmPrompt::setAnswerer(previous);
        QVERIFY(!screen->model().pending());
        QVERIFY(!screen->model().deploying());
        QVERIFY(m_link->sent.isEmpty());
        // Nothing was sent, so there is no earlier state to go back to either.
        QVERIFY(!screen->findChild<QPushButton*>("restore")->isEnabled());
    }

    // "Export CSV…" asks where with the dated name and the CSV ending, and
    // writes the plan once chosen; a cancelled panel writes and says nothing.
    void theExportAsksWhereThenWritesThePlan()
    {
        CoordChannel channel{"psm1000/a"};
        channel.system = OtherSystemKind::psm1000;
        channel.currentKHz = 600000;
        m_link->channels = {channel};
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        screen->model().setStep(CoordStep::deploy);
        QTemporaryDir folder;
        // The chooser below reads this list by reference. Emptying it later turns the same chooser
        // into a cancelled panel.
        QStringList answer{folder.filePath("plan.csv")};
        FilePanel asked;
        const auto previous = FilePanel::setChooser([&](QWidget*, const FilePanel& panel) {
            asked = panel;
            return answer;
        });
        // A failed check returns from the function at once; the guard restores the chooser even
        // then. Declared after the locals the chooser refers to, it runs before they are
        // destroyed.
        const auto restore = qScopeGuard([&previous] { FilePanel::setChooser(previous); });
        screen->findChild<QPushButton*>("exportCSV")->click();
        QCOMPARE(asked.kind, FilePanel::Kind::save);
        QCOMPARE(asked.proposed, screen->model().planFileName());
        QCOMPARE(asked.defaultSuffix, QStringLiteral("csv"));
        QVERIFY(QFile::exists(answer.first()));
        QCOMPARE(ToastCenter::shared().message(), std::optional(QStringLiteral("Frequency plan saved")));

        // Clears the message of the first export, so that one found after the second could only
        // come from the cancelled panel.
        SharedInstance<ToastCenter>::reset();
        answer.clear();
        screen->findChild<QPushButton*>("exportCSV")->click();
        QVERIFY(!ToastCenter::shared().message());
    }

    // The real box over the window: the screen does not wait in it. A
    // screen left while it is up takes it along and sends nothing; the
    // screen made anew over the same work takes the answer.
    void theDeployBoxAnswersOnlyToAScreenThatStands_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("screen left") << true;
        QTest::newRow("screen made anew") << false;
    }
    void theDeployBoxAnswersOnlyToAScreenThatStands()
    {
        QFETCH(bool, leave);
        CoordChannel moves{"psm1000/moves"};
        moves.system = OtherSystemKind::psm1000;
        moves.currentKHz = 600000;
        moves.tuningMinKHz = 470000;
        moves.tuningMaxKHz = 790000;
        m_link->channels = {moves};
        QWidget window;
        window.resize(1200, 900);
        auto* layout = new QVBoxLayout(&window);
        // A plain pointer, because the layout makes the window the screen's parent; the test
        // deletes the screen itself to play a user who leaves it.
        CoordinationView* screen = screenOver(StationManager::makeStore(), true);
        layout->addWidget(screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        screen->model().setOverride("psm1000/moves", 601000);
        screen->model().setStep(CoordStep::deploy);
        screen->findChild<QPushButton*>("deploy")->click();
        // The click has returned with the box still up, so the box does not block. It is looked
        // for from the window and held in a QPointer, as it may be deleted along with the screen.
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Send the new frequencies to the devices?"));
        if (leave) {
            delete screen;
            // The box may be deleted or merely closed, at once or on a later turn; either will do,
            // as long as nothing was sent.
            QTRY_VERIFY(!box || !box->isVisible());
            QVERIFY(m_link->sent.isEmpty());
            return;
        }
        CoordinationModel* work = &screen->model();
        // The new screen has to be named as successor of the old one before that is deleted;
        // otherwise the box would go with its asker, as the row "screen left" shows.
        screen->letGo();
        auto* next = new CoordinationView(work);
        layout->addWidget(next);
        AskerLink::succeed(screen, next);
        delete screen;
        const QList<QAbstractButton*> buttons = box->buttons();
        // The projection compares each button's text, so the result is an iterator to the button,
        // or end() when no text fits.
        const auto deploy = std::ranges::find(buttons, QStringLiteral("Deploy"), &QAbstractButton::text);
        QVERIFY(deploy != buttons.end());
        (*deploy)->click();
        QTRY_VERIFY(!next->model().deploying());
        QCOMPARE(m_link->sent, (QList<QPair<QString, qint64>>{{"psm1000/moves", 601000}}));
    }

    void theBankRowFollowsTheFeatureAndTheAccess()
    {
        // The fake, the family around it and the provider's lambda refer to one another as locals,
        // so the screen and the provider have to be gone before this function ends.
        FakeFamily d6k;
        CoordChannel rx{"d6000/rxA/1"};
        rx.system = OtherSystemKind::d6000;
        rx.currentKHz = 606500;
        d6k.channels = {rx};
        // The fake's channel with the family's own user bank.
        ScriptedChannelsFamily family(d6k, []() -> Family& { return D6000Manager::shared(); });
        FamilyRegistry::shared().setProvider(OtherSystemKind::d6000,
                                             [&family]() -> Family& { return family; });
        OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
        // With view-only access the row for the bank is shown, but its button cannot be pressed;
        // going online enables it without the step being set again.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::d6000);
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        screen->model().setStep(CoordStep::deploy);
        auto* write = screen->findChild<QPushButton*>("writeBank");
        QVERIFY(write);
        QVERIFY(!write->isEnabled());
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::d6000);
        QVERIFY(screen->findChild<QPushButton*>("writeBank")->isEnabled());

        // Switching the feature off takes away the whole row, unlike missing access, which only
        // disables the button. The reload makes the screen look at the setting again.
        UserDefaults::standard().set(SystemFeature(SystemFeature::d6kBanks).key(), false);
        screen->model().reloadChannels();
        QTRY_VERIFY(!screen->findChild<QWidget*>("bankRow"));
        screen.reset();
        // cleanup() restores psm1000 only, so this test puts back the d6000 provider and manager
        // it has used.
        FamilyRegistry::shared().restoreProvider(OtherSystemKind::d6000);
        SharedInstance<D6000Manager>::reset();
    }

    void theRuleSteppersStopAtTheirEnds()
    {
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        screen->model().setStep(CoordStep::review);
        auto* threshold = screen->findChild<QWidget*>("thresholdDBm");
        QVERIFY(threshold);
        auto* label = threshold->findChild<QLabel*>("label");
        QCOMPARE(label->text(), QStringLiteral("Scan threshold -85 dBm"));
        QVERIFY(TestFonts::setInOneWidth(label));
        auto* up = threshold->findChild<QToolButton*>("up");
        // From -85 to -40 is 45 dB, so fifty clicks of 1 dB or more run past the end. A disabled
        // button ignores click(), so the surplus clicks change nothing.
        for (int i = 0; i < 50; ++i)
            up->click();
        QCOMPARE(screen->model().settings().thresholdDBm, -40.0);
        QVERIFY(!up->isEnabled());
        // Loaded afresh from the settings: the value was stored as it was changed, not just kept
        // in the model.
        QCOMPARE(CoordinatorSettings::load().thresholdDBm, -40.0);
        auto* spacing = screen->findChild<QWidget*>("analogSpacingMHz");
        spacing->findChild<QToolButton*>("up")->click();
        QCOMPARE(spacing->findChild<QLabel*>("label")->text(),
                 QStringLiteral("Analog min spacing 0.425 MHz"));
        // The label found at the start is read again, so the defaults must reach the existing
        // stepper and not only a new one.
        screen->findChild<QPushButton*>("defaults")->click();
        QCOMPARE(label->text(), QStringLiteral("Scan threshold -85 dBm"));
    }

    void confirmExternalNeedsACoordinatedGroupAndACalculation()
    {
        m_link->channels = {CoordChannel{"psm1000/a"}};
        std::unique_ptr<CoordinationView> screen(screenOver(StationManager::makeStore(), true));
        // Without a coordinated group the button does not exist at all; with one it appears but
        // stays disabled until a calculation has an outcome.
        QVERIFY(!screen->findChild<QPushButton*>("confirmExternal"));
        ExternalGroup group;
        group.coordinated = true;
        ExternalDevices::shared().upsert(group);
        QPushButton* confirm = screen->findChild<QPushButton*>("confirmExternal");
        QVERIFY(confirm);
        QVERIFY(!confirm->isEnabled());
        screen->findChild<QPushButton*>("calculate")->click();
        QTRY_VERIFY(screen->model().outcome().has_value());
        // The button is looked up on each try and tested for null first, as it may be replaced
        // while the screen takes in the outcome.
        QTRY_VERIFY(screen->findChild<QPushButton*>("confirmExternal") &&
                    screen->findChild<QPushButton*>("confirmExternal")->isEnabled());
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestCoordinationView)
#include "tst_coordinationview.moc"
