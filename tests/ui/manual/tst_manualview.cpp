/*
 * Runs a ManualView over a small test book and checks both what the page shows and what its
 * ManualNavigator holds. Each test gets a fresh profile, navigator and app model from init, builds
 * the page itself, then acts on it through the search field and rows found by object name, so
 * those names are part of what is tested. Clicks and typing go from the widgets into the
 * navigator, and requests go the other way. The last test works on the shared navigator instead of
 * m_nav, which is why cleanup resets that one too.
 */
#include "foundation/settings/AppSettings.h"
#include "manual/ManualNavigator.h"
#include "platform/SharedInstance.h"
#include "shell/AppModel.h"
#include "support/LiveSwitch.h"
#include "support/ManualTestBook.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/manual/ManualChapterView.h"
#include "ui/manual/ManualOpen.h"
#include "ui/manual/ManualView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

class TestManualView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        SharedInstance<AppSettings>::reset(); // on the profile's defaults
        m_nav = std::make_unique<ManualNavigator>(manualTestBook());
        m_app = std::make_unique<AppModel>();
    }
    // Qt Test calls this after each test function and data row, failed ones included. The view
    // goes first because it was built on *m_app and *m_nav; the profile goes last, after the
    // settings have been reset.
    void cleanup()
    {
        m_view.reset();
        // The scale controller is shared by the whole process, so a factor of 1.5 left by one row
        // would carry over into the next test.
        UIScaleController::shared().setFactor(1.0);
        m_app.reset();
        m_nav.reset();
        SharedInstance<ManualNavigator>::reset();
        SharedInstance<AppSettings>::reset();
        m_profile.reset();
    }

    void outlineAndVersion()
    {
        makeView();
        QStringList chapters;
        for (const QLabel* label : m_view->findChildren<QLabel*>(QStringLiteral("manualOutlineChapter")))
            chapters.append(label->text());
        QCOMPARE(chapters, QStringList({"1. RF"}));
        // row() gives null for a section that is not listed, so this checks presence in the
        // outline, not visibility on screen.
        QVERIFY(row("outline.rf.first") && !row("outline.d6k.hidden"));
        QCOMPARE(m_view->findChild<QLabel*>(QStringLiteral("manualVersion"))->text(),
                 QStringLiteral("Manual version test.1"));
        row("outline.rf.third")->click();
        QCOMPARE(m_nav->currentSectionId(), QStringLiteral("rf.third"));
        // The rows are looked up again after the click, so the check holds whether the page kept
        // its buttons or made new ones.
        QVERIFY(row("outline.rf.third")->property("current").toBool());
        QVERIFY(!row("outline.rf.first")->property("current").toBool());
    }

    void resultsCount_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << "en"
                              << "zzz"
                              << "Nothing found";
        QTest::newRow("none, Estonian") << "et"
                                        << "zzz"
                                        << "Midagi ei leitud";
        QTest::newRow("one") << "en"
                             << "receivers"
                             << "1 results";
        QTest::newRow("two, Estonian") << "et"
                                       << "carrier"
                                       << "2 tulemust";
    }
    void resultsCount()
    {
        QFETCH(QString, language);
        QFETCH(QString, query);
        QFETCH(QString, shown);
        // Set before makeView so that the page is built in this language; it replaces the English
        // chosen in init.
        setTestLanguage(qPrintable(language));
        makeView();
        type(query);
        const auto* count = m_view->findChild<QLabel*>(QStringLiteral("manualResultCount"));
        const auto* none = m_view->findChild<QLabel*>(QStringLiteral("manualNothingFound"));
        // The count label wins if it exists, so a query without hits must leave no such label
        // behind: for "zzz" in Estonian count is null and the text comes from the other label,
        // "Midagi ei leitud".
        QCOMPARE((count ? count : none)->text(), shown);
        // The system picker stays in the widget tree during a search and is merely hidden; the
        // lookup relies on it being there.
        QVERIFY(!m_view->findChild<QWidget*>(QStringLiteral("manualSystems"))->isVisible());
    }

    void returnOpensTheFirstHitAndKeepsTheResults()
    {
        makeView();
        type("carrier");
        // "Hidden carrier" is a title hit: first, though its chapter is hidden and later in the book.
        QTest::keyClick(search(), Qt::Key_Return);
        QCOMPARE(m_nav->currentSectionId(), QStringLiteral("d6k.hidden"));
        QCOMPARE(m_nav->query(), QStringLiteral("carrier"));
        QVERIFY(row("result.d6k.hidden")->property("current").toBool());
        QCOMPARE(m_view->chapterView()->chapterId(), QStringLiteral("d6k"));

        // Without a hit, Return has nothing to open, so the section opened by the previous search
        // stays current.
        type("zzz");
        QTest::keyClick(search(), Qt::Key_Return);
        QCOMPARE(m_nav->currentSectionId(), QStringLiteral("d6k.hidden"));
    }

    void blankQueryKeepsTheOutline()
    {
        makeView();
        // Three spaces reach the navigator unchanged, as type() checks, yet they do not count as a
        // search: the outline and the system picker stay.
        type("   ");
        QVERIFY(row("outline.rf.first"));
        QVERIFY(m_view->findChild<QWidget*>(QStringLiteral("manualSystems"))->isVisible());
        auto* clear = m_view->findChild<QToolButton*>(QStringLiteral("manualSearchClear"));
        // The clear button goes by the raw text, not by whether a search is running, so it shows
        // for blanks as well.
        QVERIFY(clear->isVisible());
        clear->click();
        QVERIFY(m_nav->query().isEmpty() && search()->text().isEmpty());
        QVERIFY(!clear->isVisible());
    }

    void requests_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("query");
        QTest::newRow("while results are shown") << "rf.third"
                                                 << "rf.third"
                                                 << "";
        QTest::newRow("no such section") << "no.such"
                                         << "rf.first"
                                         << "carrier";
    }
    void requests()
    {
        QFETCH(QString, requested);
        QFETCH(QString, current);
        QFETCH(QString, query);
        makeView();
        // Puts the page into its results state first, so that a request has a query to clear or to
        // leave alone.
        type("carrier");
        m_nav->openManual(AppSection::rf, requested);
        // The page takes up the request later, from the event loop. An unknown section is consumed
        // as well, otherwise this wait would time out for "no.such".
        QTRY_VERIFY(!m_nav->requestedSectionId());
        QCOMPARE(m_nav->currentSectionId(), current);
        QCOMPARE(m_nav->query(), query);
        // Outline rows exist exactly when the query was cleared: "rf.third" empties it and the row
        // is found, while "no.such" keeps "carrier" and its results, so the row is null.
        QCOMPARE(row("outline.rf.third") != nullptr, query.isEmpty());
    }

    void emptyWhenNoChapterIsVisible()
    {
        // The navigator may be swapped here because no page has been built on the old one yet;
        // after makeView this would leave the page with a destroyed navigator.
        m_nav = std::make_unique<ManualNavigator>(ManualBook{"0", {}});
        setTestLanguage("et");
        makeView();
        // With an empty book there is no chapter view at all, so chapterView() has to be checked
        // for null before use.
        QVERIFY(!m_view->chapterView());
        QCOMPARE(m_view->findChild<QLabel*>(QStringLiteral("manualEmpty"))->text(),
                 QStringLiteral("Juhend on tühi"));
    }

    void systemFilterRebuildsTheOutline()
    {
        makeView();
        m_view->findChild<QAbstractButton*>(QStringLiteral("manualSystem_d6000"))->click();
        QCOMPARE(m_nav->system(), ManualSystem(ManualSystem::d6000));
        // The filter moves the current section too: rf.first drops out of the outline, and the
        // chapter view follows to the section that is now listed.
        QCOMPARE(m_nav->currentSectionId(), QStringLiteral("d6k.hidden"));
        QVERIFY(row("outline.d6k.hidden") && !row("outline.rf.first"));
        QCOMPARE(m_view->chapterView()->chapterId(), QStringLiteral("d6k"));
    }

    // Each system's segment shows its whole title, at 150 % too: those that do
    // not fit beside each other go on in a second row inside the sidebar.
    void systemFilterTitlesAreWhole_data()
    {
        // The outline row test below reuses these rows, so the column's name and type must suit
        // both tests.
        QTest::addColumn<double>("factor");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }
    void systemFilterTitlesAreWhole()
    {
        QFETCH(double, factor);
        showScaledView(factor);
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        const auto* picker = m_view->findChild<QWidget*>(QStringLiteral("manualSystems"));
        const QList<QAbstractButton*> segments = picker->findChildren<QAbstractButton*>();
        // Counts every button inside the picker, so a further button placed there for another
        // purpose would break this.
        QCOMPARE(segments.size(), ManualSystem::allCases().size());
        for (const QAbstractButton* segment : segments) {
            QVERIFY2(segment->width() >= segment->sizeHint().width(), qPrintable(segment->text()));
            // A segment's geometry is relative to its parent, so comparing it with the picker's
            // own rectangle, starting at 0,0, works as long as the segments are direct children of
            // the picker.
            QVERIFY2(QRect(QPoint(), picker->size()).contains(segment->geometry()),
                     qPrintable(segment->text()));
        }
    }

    // The outline's section titles read at the body size of the page's scale
    // (the current one bold), at 150 % too: the list is filled before it sits
    // in the scaled page.
    void outlineRowsReadAtTheBodySize_data() { systemFilterTitlesAreWhole_data(); }
    void outlineRowsReadAtTheBodySize()
    {
        QFETCH(double, factor);
        showScaledView(factor);
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // The expected size is taken from the shown page itself, so it carries the page's scale
        // and no point size is written down here.
        const double body = UIScale::textFont(m_view.get(), 1.0).pointSizeF();
        // One row of each kind: rf.first is current when the page opens and must be demi-bold,
        // rf.third is not and must be normal.
        for (const char* id : {"outline.rf.first", "outline.rf.third"}) {
            const QLabel* title = row(id)->findChild<QLabel*>();
            QVERIFY(title);
            QCOMPARE(title->font().pointSizeF(), body);
            QCOMPARE(title->font().weight(),
                     row(id)->property("current").toBool() ? QFont::DemiBold : QFont::Normal);
        }
    }

    // Made at 100 % in English and switched to 150 % and Estonian live (or to
    // 150 % alone, which remakes nothing), the manual is sized, worded and
    // laid out as one made in the new state, its icons drawn as large.
    void followsALiveSwitch_data()
    {
        QTest::addColumn<bool>("language");
        QTest::newRow("scale and language") << true;
        QTest::newRow("scale alone") << false;
    }
    void followsALiveSwitch()
    {
        QFETCH(bool, language);
        // The factory parents the page to the window it is given, which then owns it. m_view stays
        // empty in this test, so row() and search() cannot be used here.
        const auto looks = LiveSwitch::besideFresh(
            [this](QWidget& window) { return new ManualView(*m_app, *m_nav, &window); }, QSize(1000, 700), 50,
            language);
        LIVE_SWITCH_COMPARE_WORDS(looks);
        LIVE_SWITCH_COMPARE_PLACES(looks);
        LIVE_SWITCH_COMPARE_ICONS(looks);
    }

    void openingTheManual()
    {
        m_app->setSection(AppSection::rf);
        ManualOpen::manual(*m_app, QStringLiteral("rf.scan"));
        // ManualOpen works on the shared navigator, so the checks read that one and not m_nav.
        ManualNavigator& nav = ManualNavigator::shared();
        QCOMPARE(m_app->section(), AppSection(AppSection::manual));
        QCOMPARE(nav.returnSection().value(), AppSection(AppSection::rf));
        QCOMPARE(nav.requestedSectionId(), std::optional<QString>("rf.scan"));
        ManualOpen::manual(*m_app);
        // Opening the manual from the manual keeps the first return section; were it replaced by
        // the manual itself, there would be no way back to rf.
        QCOMPARE(nav.returnSection().value(), AppSection(AppSection::rf));

        // Context help: nothing on the manual itself; the page underneath a frequency page is not consulted.
        nav.setRequestedSectionId(std::nullopt);
        // The request was emptied just before, so anything found afterwards could only come from
        // this call.
        ManualOpen::contextHelp(*m_app);
        QVERIFY(!nav.requestedSectionId());
        m_app->setSection(AppSection::audioIO);
        m_app->setFreqPage(FreqPage::coordination);
        ManualOpen::contextHelp(*m_app);
        // The frequency page lies over audioIO and decides the help section, while the return
        // section is still audioIO. Opening the help also closes the frequency page.
        QCOMPARE(nav.requestedSectionId(), std::optional<QString>("app.frequencies"));
        QCOMPARE(nav.returnSection().value(), AppSection(AppSection::audioIO));
        QVERIFY(!m_app->freqPage());
        QCOMPARE(m_app->section(), AppSection(AppSection::manual));
    }

private:
    // A fresh page at the given interface scale, shown.
    void showScaledView(double factor)
    {
        // The factor is set before the page is made, so the page is built at that scale and not
        // switched to it. Callers wait for the window themselves before they measure.
        UIScaleController::shared().setFactor(factor);
        m_view = std::make_unique<ManualView>(*m_app, *m_nav);
        UIScaleController::shared().addRoot(m_view.get());
        m_view->resize(1000, 700);
        m_view->show();
    }

    void makeView()
    {
        m_view = std::make_unique<ManualView>(*m_app, *m_nav);
        m_view->resize(900, 600);
        m_view->show();
        // A failed check in a helper returns from the helper only: the test is marked as failed,
        // but its remaining lines still run.
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    QLineEdit* search() const { return m_view->findChild<QLineEdit*>(QStringLiteral("manualSearch")); }
    // Clears first because key clicks add to the text already there. The keys arrive one by one,
    // so the page also sees every prefix, and the final check shows that the query follows at once
    // and untrimmed.
    void type(const QString& text)
    {
        search()->clear();
        QTest::keyClicks(search(), text);
        QCOMPARE(m_nav->query(), text);
    }
    // Finds a row by object name, "outline." or "result." followed by the section id; null means
    // that it is not listed.
    QAbstractButton* row(const QString& name) const { return m_view->findChild<QAbstractButton*>(name); }

    // Members are destroyed from the last to the first, so even without cleanup the view would go
    // before the objects it was built on.
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ManualNavigator> m_nav;
    std::unique_ptr<AppModel> m_app;
    std::unique_ptr<ManualView> m_view;
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestManualView)
#include "tst_manualview.moc"
