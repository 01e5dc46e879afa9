// A switch of the language makes every page of the window anew in the new
// words; what the user was doing on a page (a wizard's step and result,
// overrides, texts being typed, a selection, where it was scrolled) comes
// through it, also with a sheet open over the page.

#include "coordination/hub/FrequencyHub.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/scans/FrequencyScanModel.h"
#include "coordination/scans/ScanRFDrafts.h"
#include "coordination/screen/CoordinationModel.h"
#include "fakes/FakeFamily.h"
#include "foundation/families/AppSection.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/FamilyRegistry.h"
#include "platform/SharedInstance.h"
#include "shell/AppModel.h"
#include "support/ShellWindowKit.h"
#include "ui/frequency/coordination/CoordResultTable.h"
#include "ui/frequency/coordination/CoordinationView.h"
#include "ui/frequency/hub/FrequencyHubSpectrumView.h"
#include "ui/frequency/scans/FrequencyScanView.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/connect/ConnectForm.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/shell/KeptWork.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/shell/window/ConnectFormModel.h"
#include "zadezavu/store/StationRead.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

/// The page of that type the window shows now (a replaced one may wait for
/// its deferred delete).
template<class Page> Page* shownPage(QWidget& window)
{
    // findChildren searches the whole tree below the window, so pages of a stacked or nested
    // container turn up as well. isVisible is false for a widget with a hidden ancestor, which
    // rules out a page that still exists but is no longer on screen.
    for (Page* page : window.findChildren<Page*>()) {
        if (page->isVisible())
            return page;
    }
    // Null is an ordinary answer while no such page is on screen, so the tests wait with
    // QTRY_VERIFY before they dereference the result.
    return nullptr;
}

CoordinationView* shownCoordination(QWidget& window)
{
    return shownPage<CoordinationView>(window);
}

// Goes by object names: the row is "row:" plus the channel's id, and the field inside it is
// "proposed". The result is null while the row or its field does not exist. Looking it up on each
// call, with the view passed in, keeps a field of the old page from being mistaken for one of the
// new page.
QLineEdit* proposedField(CoordinationView& view, const QString& channelId)
{
    QWidget* row = view.findChild<QWidget*>(QStringLiteral("row:") + channelId);
    return row ? row->findChild<QLineEdit*>(QStringLiteral("proposed")) : nullptr;
}

// One entry per status label, empty texts included, so the size of the list tells how many labels
// there are: three for the three channels of init.
QStringList statusTexts(const CoordinationView& view)
{
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>(QStringLiteral("status")))
        texts << label->text();
    return texts;
}

/// Channels as a family lists them: each rule note in the language of the
/// moment they are asked for.
class WordedChannels final : public Family, public FamilyCoordinationRole
{
public:
    QList<CoordChannel> channels;
    // The note is worded on a copy at the moment of the call, and the stored channels stay without
    // one. Asked twice with a language switch in between, the same channel "psm1000/b" answers
    // first "Maker's rule b" and then "Tootja reegel b". A note kept by the page from before the
    // switch can therefore be told from one asked for anew.
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override
    {
        QList<CoordChannel> out = channels;
        for (CoordChannel& c : out)
            c.rule.note = L("Tootja reegel ", "Maker's rule ") + c.id.right(1);
        return out;
    }
    // Reports the requested frequency back as the one set, without touching the stored channels.
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString, qint64 kHz) override { co_return kHz; }
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override { return {}; }
};

/// Every text of a row as the table shows it: the note, the status and the tips.
QStringList rowTexts(const CoordinationView& view)
{
    QStringList texts;
    for (const QWidget* row : view.findChildren<QWidget*>()) {
        // findChildren matches a plain name whole, so the "row:" prefix has to be tested by hand.
        if (!row->objectName().startsWith(QStringLiteral("row:")))
            continue;
        for (const QLabel* label : row->findChildren<QLabel*>())
            texts << label->text() << label->toolTip();
        // A label is a widget too, so its tip enters the list twice. The callers join the texts
        // and search them for words, so repeats do not matter, but the size of this list must not
        // be read as a count.
        for (const QWidget* part : row->findChildren<QWidget*>())
            texts << part->toolTip();
    }
    texts.removeAll(QString());
    return texts;
}

/// What the rows of a result table hear while the table goes over to the
/// page made anew: a new palette, font or style reaching a row, and each
/// row's hiding.
class TableHearing final : public QObject
{
public:
    // Counts events, not distinct rows: a row that hears both a new palette and a new font adds
    // two. The test expects zero, where the difference does not show.
    int restyledRows = 0;
    // Keyed by the row's address. The test reads the object name through the key when it reports,
    // so the rows have to outlive the check.
    QHash<const QObject*, int> hides;

protected:
    // Installed on the application, this filter sees the events of every object on the main
    // thread, hence the check of the name first. It returns false on each path, so the events it
    // counts still reach their receivers.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->objectName().startsWith(QStringLiteral("row:")))
            return false;
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::StyleChange: ++restyledRows; break;
        case QEvent::Hide: ++hides[watched]; break;
        default: break;
        }
        return false;
    }
};

} // namespace

// The page tests share one pattern: hold the old page in a QPointer, switch the language, then
// wait until a visible page of the same type differs from it. The QPointer matters because the old
// page may be deleted during the wait. It then turns null and the new page still compares as
// different, whereas a raw address could be given out again to the new page.
class TestSwitchKeepsWork : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    // The provider registered in init dereferences this pointer at each call, so it must be set
    // for as long as that provider is registered.
    std::unique_ptr<FakeFamily> m_link;

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init()
    {
        m_env = ShellWindowKit::begin();
        // The hub is shared by the whole process, so it is reset before each test and again in
        // cleanup; otherwise one test's hub would still be there in the next.
        SharedInstance<FrequencyHub>::reset();
        m_link = std::make_unique<FakeFamily>();
        // Three channels on the same 600000 kHz, each tunable from 470000 to 790000. The last
        // letter of the id gives the name: "psm1000/a" becomes "IEM A". The tests look up their
        // rows and overrides by these ids.
        for (const char* id : {"psm1000/a", "psm1000/b", "psm1000/c"}) {
            CoordChannel channel{QString::fromLatin1(id), OtherSystemKind::psm1000};
            channel.name = QStringLiteral("IEM ") + channel.id.right(1).toUpper();
            channel.currentKHz = 600000;
            channel.tuningMinKHz = 470000;
            channel.tuningMaxKHz = 790000;
            m_link->channels.append(channel);
        }
        // The lambda captures this, not the family itself, so it answers with whatever m_link
        // holds when it is called, including channels a test has replaced after init.
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000,
                                             [this]() -> Family& { return *m_link; });
    }
    void cleanup()
    {
        // The language is a shared setting and most of these tests leave it on Estonian. Without
        // this the next test would begin in the wrong language and its switch to Estonian would
        // change nothing.
        AppSettings::shared().setLanguage(AppLanguage::en);
        // The order counts: the provider is taken back first, then the environment ends and the
        // deferred deletes run, and m_link goes last. Released earlier, it would leave the
        // registered lambda dereferencing a null pointer.
        FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
        ShellWindowKit::end(m_env);
        SharedInstance<FrequencyHub>::reset();
        QTest::qWait(1); // the stores go with deleteLater
        m_link.reset();
    }

    // The work handed on lives while either page does, whichever goes
    // first (the old one waits for its deferred delete and may still read
    // it), and only a rebuild hands it on.
    void handedWorkLivesWhileEitherPageDoes_data()
    {
        QTest::addColumn<bool>("oldFirst");
        QTest::newRow("the old page goes first") << true;
        QTest::newRow("the new page goes first") << false;
    }
    void handedWorkLivesWhileEitherPageDoes()
    {
        QFETCH(bool, oldFirst);
        auto* before = new QWidget;
        // The work begins as a child of the old page, and plain QObject ownership would delete it
        // along with that page. The row where the old page goes first passes only if handing the
        // work on has changed this.
        QPointer<QObject> work = new QObject(before);
        const KeptWork::Key key{KeptWork::Page::spectrum, {}};
        KeptWork::offer(before, key, work);
        // This take must also leave the offer in place, since the take inside the rebuild below
        // still expects to get the same work.
        QVERIFY(!KeptWork::take(key).work); // no rebuild: a page opened anew
        auto* after = new QWidget;
        {
            // The braces bound the life of the rebuild: the take that is meant to succeed, and the
            // new page's own offer, both happen while this object exists.
            const KeptWork::Rebuild rebuild;
            const KeptWork::Handed handed = KeptWork::take(key);
            QCOMPARE(handed.work, work.data());
            QCOMPARE(handed.from.data(), before);
            KeptWork::offer(after, key, handed.work);
        }
        // With oldFirst true, the old page goes here and the new one below; with false, the other
        // way round. After the first delete the work must still exist, and after the second the
        // QPointer must have turned null, so the work is neither lost early nor leaked.
        delete (oldFirst ? before : after);
        QVERIFY(work);
        delete (oldFirst ? after : before);
        QVERIFY(!work);
    }

    // Every page the window shows, made anew by a switch, takes the work
    // its old self offered: an offer no page took is work the user loses
    // (a page that offers under one key and takes under another).
    void everyPageTakesTheWorkItOffered_data()
    {
        QTest::addColumn<QString>("place");
        QStringList places;
        // The part before the slash tells the test which setter to call, and the part after it is
        // the raw value to hand over. Sections and frequency pages come from allCases, so a newly
        // added case gets its row without a change here; the hub pages are listed by hand.
        for (const AppSection section : AppSection::allCases())
            places << QStringLiteral("section/") + section.rawValue();
        for (const FreqPage page : FreqPage::allCases())
            places << QStringLiteral("freq/") + page.rawValue();
        for (const HubPage page : {HubPage::home, HubPage::allDevices, HubPage::sennheiser})
            places << QStringLiteral("hub/") + HubPage(page).rawValue();
        // A data function runs before init, so the kinds are read from the registry without the
        // provider that init registers.
        for (const OtherSystemKind kind : FamilyRegistry::shared().kinds())
            places << QStringLiteral("family/") + kind.rawValue();
        for (const QString& place : std::as_const(places))
            QTest::newRow(qPrintable(place)) << place;
    }
    void everyPageTakesTheWorkItOffered()
    {
        QFETCH(QString, place);
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({"SKM", "SEK"}));
        AppModel& app = shown.manager.app();
        // "section/devices" splits into the area "section" and the raw value "devices". The second
        // call takes everything after the first slash, so a raw value that held a slash itself
        // would stay whole.
        const QString area = place.section(QLatin1Char('/'), 0, 0);
        const QString raw = place.section(QLatin1Char('/'), 1);
        // The dereference needs a raw value that fromRaw knows; it holds here because the data
        // rows were made from allCases.
        if (area == QLatin1String("section"))
            shown.manager.setSection(*AppSection::fromRaw(raw));
        else if (area == QLatin1String("freq"))
            app.setFreqPage(FreqPage::fromRaw(raw));
        else if (area == QLatin1String("hub"))
            app.setHubPage(HubPage::fromRaw(raw));
        else
            app.setOtherSystem(OtherSystemKind::fromRaw(raw));
        // The pages left behind go first: only the one on screen is made anew.
        QTest::qWait(1);
        // Naming the event type, with null for all receivers, carries out the pending deferred
        // deletes at this point instead of leaving them for a later turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        AppSettings::shared().setLanguage(AppLanguage::et);
        QStringList untaken;
        // Each key left over becomes text: the page's number, a slash and what the page is of. A
        // page that took its work leaves no entry, so the list has to come out empty.
        for (const KeptWork::Key& key : KeptWork::untaken())
            untaken << QString::number(int(key.page)) + QLatin1Char('/') + key.of;
        QCOMPARE(untaken, QStringList());
    }

    // Calculated, on the assign step, one override applied and another
    // frequency half typed, the page scrolled down: the switch to Estonian
    // changes the words and nothing else.
    void theCoordinationWizardKeepsItsWork_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("on the page") << false;
        QTest::newRow("with the planning sheet over it") << true;
    }
    void theCoordinationWizardKeepsItsWork()
    {
        QFETCH(bool, sheet);
        ShellWindowKit::PlanWindow shown;
        // Opened without planned devices, so the wizard lists just the three channels of the fake
        // family.
        QVERIFY(shown.open({}));
        shown.window.resize(1040, 680); // the smallest window: the page scrolls
        shown.manager.app().setFreqPage(FreqPage::coordination);
        QTRY_VERIFY(shownCoordination(shown.window));
        QPointer<CoordinationView> before = shownCoordination(shown.window);
        CoordinationModel& model = before->model();
        QCOMPARE(model.channels().size(), 3);
        model.compute();
        // The calculation goes on after compute returns, so both conditions are waited for: that
        // it has ended and that it left an outcome.
        QTRY_VERIFY_WITH_TIMEOUT(!model.computing() && model.outcome(), TestRegistry::kHangGuardMs);
        // The fields for the proposed frequencies belong to the assign step, so the test waits for
        // one of them after the click before it types.
        before->findChild<QPushButton*>(QStringLiteral("step3"))->click();
        QTRY_VERIFY(proposedField(*before, "psm1000/a"));

        QLineEdit* overridden = proposedField(*before, "psm1000/a");
        // Selecting the text first makes the typed one replace the proposal instead of being added
        // to it. Return applies it: "655.200" in MHz becomes an override of 655200 kHz.
        overridden->selectAll();
        QTest::keyClicks(overridden, QStringLiteral("655.200"));
        QTest::keyClick(overridden, Qt::Key_Return);
        QCOMPARE(model.overrides().value("psm1000/a"), 655200);
        QCOMPARE(overridden->text(), QStringLiteral("655.200"));
        // No Return here: the text stays half typed and is looked for in overrideText, not among
        // the applied overrides. The cursor goes to position 2, between "61" and "2.1", a place it
        // would not have by chance after typing or in a fresh field.
        QLineEdit* typing = proposedField(*before, "psm1000/c");
        typing->setFocus();
        typing->selectAll();
        QTest::keyClicks(typing, QStringLiteral("612.1"));
        typing->setCursorPosition(2);
        QCOMPARE(model.overrideText().value("psm1000/c"), QStringLiteral("612.1"));
        // The window's own focus widget is asked for, which does not depend on the window being
        // the active one on the desktop.
        QCOMPARE(shown.window.focusWidget(), typing);
        QPointer<QScrollArea> page = shown.window.findChild<QScrollArea*>(QStringLiteral("coordinationPage"));
        QVERIFY(page && page->isVisible());
        // A range above 40 makes half of it at least 20, so the remembered position differs
        // clearly from the top, where a page made anew would stand.
        QTRY_VERIFY(page->verticalScrollBar()->maximum() > 40);
        const int scrolled = page->verticalScrollBar()->maximum() / 2;
        page->verticalScrollBar()->setValue(scrolled);
        const QStringList statuses = statusTexts(*before);
        QCOMPARE(statuses.size(), 3);
        if (sheet) {
            shown.manager.app().setShowPlanned(true);
            QTRY_VERIFY(shown.window.rootView()->findChild<QDialog*>(
                QStringLiteral("sheet.%1").arg(int(ShellSheet::planned))));
        }

        AppSettings::shared().setLanguage(AppLanguage::et);
        // The new page must be both visible and another object than the old one; otherwise the
        // checks below could read the old page and pass without a rebuild.
        QTRY_VERIFY(shownCoordination(shown.window) && shownCoordination(shown.window) != before);
        CoordinationView& after = *shownCoordination(shown.window);
        QCOMPARE(after.findChild<QLabel*>(QStringLiteral("title"))->text(),
                 QStringLiteral("Sageduste koordineerimine"));
        QCOMPARE(after.model().step(), CoordStep::assign);
        QVERIFY(after.model().outcome());
        QCOMPARE(after.findChild<QPushButton*>(QStringLiteral("calculate"))->text(),
                 QStringLiteral("Arvuta uuesti"));
        QCOMPARE(after.model().overrides().value("psm1000/a"), 655200);
        QVERIFY(proposedField(after, "psm1000/a"));
        // The applied override is a number and is written anew with the Estonian decimal comma.
        // The half typed text below is the user's own and keeps its point, character for
        // character.
        QCOMPARE(proposedField(after, "psm1000/a")->text(), QStringLiteral("655,200"));
        QCOMPARE(proposedField(after, "psm1000/c")->text(), QStringLiteral("612.1"));
        QCOMPARE(statusTexts(after).size(), 3);
        QVERIFY2(!statusTexts(after).contains(QStringLiteral("Sobivat sagedust ei leitud")),
                 qPrintable(statusTexts(after).join(QStringLiteral(" | "))));
        auto* pageAfter = shown.window.findChild<QScrollArea*>(QStringLiteral("coordinationPage"));
        // Two areas of this name can exist while the old page waits for its delete, and findChild
        // may return either. The visible one is the new page's.
        for (QScrollArea* area : shown.window.findChildren<QScrollArea*>(QStringLiteral("coordinationPage")))
            if (area->isVisible())
                pageAfter = area;
        QVERIFY(pageAfter && pageAfter != page);
        // Waited for, since a scroll bar accepts the value only once the layout has given it a
        // large enough range.
        QTRY_COMPARE(pageAfter->verticalScrollBar()->value(), scrolled);
        // With the sheet open the keys belong to the sheet, so focus and cursor are checked just
        // for the bare page.
        if (!sheet) {
            QTRY_COMPARE(shown.window.focusWidget(), proposedField(after, "psm1000/c"));
            QCOMPARE(proposedField(after, "psm1000/c")->cursorPosition(), 2);
        }
    }

    // The kept result speaks the new language at once, both ways: its rule
    // notes and the warnings of its checks (too close, no frequency, …) are
    // worded anew, and nothing of the result moves (the plan is evaluated
    // again, not calculated).
    void theWizardsKeptResultSpeaksTheNewLanguage_data()
    {
        QTest::addColumn<bool>("toEstonian");
        QTest::newRow("English to Estonian") << true;
        QTest::newRow("Estonian to English") << false;
    }
    void theWizardsKeptResultSpeaksTheNewLanguage()
    {
        QFETCH(bool, toEstonian);
        // Set before the window opens, so the rows and warnings are first worded in the language
        // the test is about to leave.
        AppSettings::shared().setLanguage(toEstonian ? AppLanguage::en : AppLanguage::et);
        // Declared before the window, so it is destroyed after it: the provider below refers to
        // this local object for as long as the window may ask for channels.
        WordedChannels worded;
        // Two held 100 kHz apart (too close), one with no frequency to keep,
        // one left to the calculation.
        const QList<std::pair<const char*, std::optional<qint64>>> rows{
            {"psm1000/a", 600000}, {"psm1000/b", 600100}, {"psm1000/c", std::nullopt}, {"psm1000/d", 640000}};
        for (const auto& [id, kHz] : rows) {
            CoordChannel channel{QString::fromLatin1(id), OtherSystemKind::psm1000};
            channel.name = QStringLiteral("IEM ") + channel.id.right(1).toUpper();
            channel.currentKHz = kHz;
            channel.tuningMinKHz = 470000;
            channel.tuningMaxKHz = 790000;
            // Channel c is not writable and has no current frequency either, so it can neither
            // keep one nor be given one. This brings up the "No suitable frequency found" text.
            channel.writable = channel.id != QStringLiteral("psm1000/c");
            worded.channels.append(channel);
        }
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000,
                                             [&worded]() -> Family& { return worded; });
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({}));
        shown.manager.app().setFreqPage(FreqPage::coordination);
        QTRY_VERIFY(shownCoordination(shown.window));
        QPointer<CoordinationView> before = shownCoordination(shown.window);
        CoordinationModel& model = before->model();
        QCOMPARE(model.channels().size(), 4);
        // Locking holds a and b at 600000 and 600100 kHz through the calculation, which would
        // otherwise be free to move them apart and leave no "Too close" warning to translate.
        model.setLocked(QStringLiteral("psm1000/a"), true);
        model.setLocked(QStringLiteral("psm1000/b"), true);
        model.compute();
        QTRY_VERIFY_WITH_TIMEOUT(!model.computing() && model.outcome(), TestRegistry::kHangGuardMs);
        model.setStep(CoordStep::assign);
        QTRY_VERIFY(proposedField(*before, "psm1000/d"));
        QLineEdit* typing = proposedField(*before, "psm1000/d");
        typing->selectAll();
        QTest::keyClicks(typing, QStringLiteral("612.1"));
        // These three are the words of the language being left: they must be present before the
        // switch and gone after it.
        const QString tooClose = toEstonian ? QStringLiteral("Too close") : QStringLiteral("Liiga lähedal");
        const QString noFrequency = toEstonian ? QStringLiteral("No suitable frequency found")
                                               : QStringLiteral("Sobivat sagedust ei leitud");
        const QString note = toEstonian ? QStringLiteral("Maker's rule") : QStringLiteral("Tootja reegel");
        const QString oldWords = rowTexts(*before).join(u'\n');
        for (const QString& words : {tooClose, noFrequency, note})
            QVERIFY2(oldWords.contains(words), qPrintable(oldWords)); // the fixture shows what it should
        // Copies, not references: the new page goes on with the same model object, so a reference
        // would compare the model with itself and could not show a change.
        const CoordPlan plan = model.plan();
        const CoordPlan assignment = model.outcome()->assignment;
        const QSet<QString> locked = model.locked();
        const QHash<QString, QString> typed = model.overrideText();
        const int attempts = model.outcome()->attempts;

        AppSettings::shared().setLanguage(toEstonian ? AppLanguage::et : AppLanguage::en);
        QTRY_VERIFY(shownCoordination(shown.window) && shownCoordination(shown.window) != before);
        CoordinationView& after = *shownCoordination(shown.window);
        // The same address means that the model itself was handed over. The reference taken from
        // the old page therefore stays valid, and the checks below go on using it.
        QCOMPARE(&after.model(), &model);
        const QString newWords = rowTexts(after).join(u'\n');
        for (const QString& words : {tooClose, noFrequency, note})
            QVERIFY2(!newWords.contains(words), qPrintable(newWords));
        const QString newNote = toEstonian ? QStringLiteral("Tootja reegel") : QStringLiteral("Maker's rule");
        const QString newTooClose =
            toEstonian ? QStringLiteral("Liiga lähedal") : QStringLiteral("Too close");
        for (const QString& words : {newTooClose, newNote})
            QVERIFY2(newWords.contains(words), qPrintable(newWords));
        // Looks at the model's own warnings as well as the labels, so old words kept in the model
        // are found even where no row shows them.
        for (const CoordRowCheck& check : model.checks()) {
            for (const QString& warning : check.warnings)
                QVERIFY2(!warning.contains(tooClose) && warning != noFrequency, qPrintable(warning));
        }
        QVERIFY(model.outcome());
        QCOMPARE(model.outcome()->attempts, attempts);
        QCOMPARE(model.outcome()->assignment, assignment);
        QCOMPARE(model.plan(), plan);
        QCOMPARE(model.locked(), locked);
        QCOMPARE(model.overrideText(), typed);
        QCOMPARE(proposedField(after, "psm1000/d")->text(), QStringLiteral("612.1"));
        QCOMPARE(model.step(), CoordStep::assign);
        // The lambda above refers to a local, so the provider is pointed back at m_link before
        // that local goes out of scope.
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000,
                                             [this]() -> Family& { return *m_link; });
    }

    // A long result table goes over to the page made anew as it is: its rows
    // hear of no new palette, font or scale (it joins the page once the page
    // stands in the window), each is hidden once, and it stands scrolled
    // where it stood once its rows are back.
    void theKeptTableComesOverAsItIs()
    {
        // Five rows more than the two batch sizes together, so the table is longer than its first
        // rows and one further turn can cover.
        const int count = CoordResultTable::kFirstRows + CoordResultTable::kKeptPerTurn + 5;
        m_link->channels.clear();
        // The number is padded to three digits, so i = 7 gives "psm1000/k007" at 477000 kHz. The
        // row lambda below has to build its name in the same way.
        for (int i = 0; i < count; ++i) {
            CoordChannel channel{QStringLiteral("psm1000/k%1").arg(i, 3, 10, QLatin1Char('0')),
                                 OtherSystemKind::psm1000};
            channel.currentKHz = 470000 + i * 1000;
            m_link->channels.append(channel);
        }
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({}));
        shown.manager.app().setFreqPage(FreqPage::coordination);
        QTRY_VERIFY(shownCoordination(shown.window));
        QPointer<CoordinationView> before = shownCoordination(shown.window);
        before->model().setStep(CoordStep::assign);
        const auto row = [&shown](int i) {
            return shown.window.findChild<QWidget*>(
                QStringLiteral("row:psm1000/k%1").arg(i, 3, 10, QLatin1Char('0')));
        };
        QTRY_VERIFY(row(count - 1) && row(count - 1)->isVisible());
        QPointer<QWidget> last = row(count - 1);
        QPointer<CoordResultTable> table =
            before->findChild<CoordResultTable*>(QStringLiteral("channelTable"));
        // A raw pointer is enough because the bar belongs to the table, and the comparison of the
        // table further down confirms that it came over before the bar is read again.
        QScrollBar* rowsBar = table->findChild<QScrollArea*>()->verticalScrollBar();
        QTRY_VERIFY(rowsBar->maximum() > 0);
        // The very end of the range can be reached again only when all the rows are back, so it is
        // a stricter position to restore than one near the top.
        const int scrolled = rowsBar->maximum();
        rowsBar->setValue(scrolled);
        TableHearing hearing;
        // Installed just before the switch, so that hides and style changes from building the
        // first page are not counted.
        qApp->installEventFilter(&hearing);

        AppSettings::shared().setLanguage(AppLanguage::et);
        QTRY_VERIFY(shownCoordination(shown.window) && shownCoordination(shown.window) != before);
        QTRY_VERIFY(last && last->isVisible());
        qApp->removeEventFilter(&hearing);
        QCOMPARE(
            shownCoordination(shown.window)->findChild<CoordResultTable*>(QStringLiteral("channelTable")),
            table.data());
        QCOMPARE(hearing.restyledRows, 0);
        // Taken together, count entries with the value 1 in each mean that no row was left out and
        // none was hidden a second time.
        QCOMPARE(hearing.hides.size(), count);
        for (auto it = hearing.hides.cbegin(); it != hearing.hides.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()->objectName()));
        QTRY_COMPARE(rowsBar->value(), scrolled);
    }

    // The selection and the open rows of the device table.
    void theDeviceTableKeepsItsSelection()
    {
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({"SKM", "SEK", "SKM"}));
        shown.manager.setSection(AppSection::devices);
        QTRY_VERIFY(shownPage<MobileDevicesView>(shown.window));
        QPointer<MobileDevicesView> before = shownPage<MobileDevicesView>(shown.window);
        const QList<MobileDevice> devices = StationFaces::read(shown.store)->devices();
        QCOMPARE(devices.size(), 3);
        // The first and third devices are selected and the second is opened, so the two sets share
        // no id and a mix-up between them would show.
        before->state().setSelection({devices[0].id, devices[2].id});
        before->state().setExpanded(devices[1].id, true);

        AppSettings::shared().setLanguage(AppLanguage::et);
        QTRY_VERIFY(shownPage<MobileDevicesView>(shown.window) &&
                    shownPage<MobileDevicesView>(shown.window) != before);
        const MobileDevicesState& after = shownPage<MobileDevicesView>(shown.window)->state();
        QCOMPARE(after.selection, (QSet<qint64>{devices[0].id, devices[2].id}));
        QCOMPARE(after.expanded, QSet<qint64>{devices[1].id});
    }

    // The spectrum page's model (its calculation, proposals and traces), and
    // the RF channel frequencies being tried out on the scan page.
    void theFrequencyPagesKeepTheirWork()
    {
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({}));
        shown.manager.app().setFreqPage(FreqPage::spectrum);
        QTRY_VERIFY(shownPage<FrequencyHubSpectrumView>(shown.window));
        QPointer<FrequencyHubSpectrumView> spectrum = shownPage<FrequencyHubSpectrumView>(shown.window);
        // If the model went with the old page, this pointer would turn null and the comparison
        // below would fail, so the check covers survival as well as identity.
        const QPointer<HubSpectrumModel> hub = &spectrum->model();
        AppSettings::shared().setLanguage(AppLanguage::et);
        QTRY_VERIFY(shownPage<FrequencyHubSpectrumView>(shown.window) &&
                    shownPage<FrequencyHubSpectrumView>(shown.window) != spectrum);
        QCOMPARE(&shownPage<FrequencyHubSpectrumView>(shown.window)->model(), hub.data());

        // The frequency page has to be left first for the window to show the section's page.
        shown.manager.app().setFreqPage(std::nullopt);
        shown.manager.setSection(AppSection::scan);
        QTRY_VERIFY(shownPage<FrequencyScanView>(shown.window));
        QPointer<FrequencyScanView> scan = shownPage<FrequencyScanView>(shown.window);
        const QList<RFChannel> channels = StationFaces::read(shown.store)->rfChannels();
        QVERIFY(!channels.isEmpty());
        // Two MHz above the channel's present value, for example 522000 for a channel at 520000,
        // so the draft cannot be confused with the current frequency.
        const double tried = ScanRFDrafts::currentKHz(channels.first()) + 2000;
        scan->model().drafts().setDraft(channels.first(), tried);
        QCOMPARE(scan->model().drafts().draft(channels.first().id), std::optional(tried));
        AppSettings::shared().setLanguage(AppLanguage::en);
        QTRY_VERIFY(shownPage<FrequencyScanView>(shown.window) &&
                    shownPage<FrequencyScanView>(shown.window) != scan);
        QCOMPARE(shownPage<FrequencyScanView>(shown.window)->model().drafts().draft(channels.first().id),
                 std::optional(tried));
        // Opened anew, the page starts from nothing.
        shown.manager.setSection(AppSection::overview);
        // Leaving the section and returning makes a page without a language switch. Kept drafts
        // must not reappear then, which is the counterpart of the check above.
        shown.manager.setSection(AppSection::scan);
        QTRY_VERIFY(shownPage<FrequencyScanView>(shown.window) &&
                    shownPage<FrequencyScanView>(shown.window)->model().drafts().drafts().isEmpty());
    }

    // An address and a password typed into the connect form of an empty tab.
    void theConnectFormKeepsWhatWasTyped()
    {
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({}));
        // Adds a tab with a fresh store; with the hub page cleared and the overview section
        // chosen, the window shows the connect form there.
        shown.manager.add(StationManager::makeStore(), false);
        shown.manager.app().setHubPage(std::nullopt);
        shown.manager.setSection(AppSection::overview);
        QTRY_VERIFY(shownPage<ConnectForm>(shown.window));
        QPointer<ConnectForm> before = shownPage<ConnectForm>(shown.window);
        QTest::keyClicks(before->addressField(), QStringLiteral("10.0.0.7"));
        // keyClicks delivers to the widget it is given even without focus; the focus is set for
        // the last check, which expects it in the new form's password field.
        before->passwordField()->setFocus();
        QTest::keyClicks(before->passwordField(), QStringLiteral("secret"));
        QCOMPARE(before->model()->password(), QStringLiteral("secret"));

        AppSettings::shared().setLanguage(AppLanguage::et);
        QTRY_VERIFY(shownPage<ConnectForm>(shown.window) && shownPage<ConnectForm>(shown.window) != before);
        ConnectForm& after = *shownPage<ConnectForm>(shown.window);
        // Field and model are both checked: a field filled in without its model would look right
        // while the form held other values.
        QCOMPARE(after.addressField()->text(), QStringLiteral("10.0.0.7"));
        QCOMPARE(after.passwordField()->text(), QStringLiteral("secret"));
        QCOMPARE(after.model()->host(), QStringLiteral("10.0.0.7"));
        QCOMPARE(after.model()->password(), QStringLiteral("secret"));
        QTRY_COMPARE(shown.window.focusWidget(), after.passwordField());
    }
};

QTEST_MAIN(TestSwitchKeepsWork)
#include "tst_switchkeepswork.moc"
