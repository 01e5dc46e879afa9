/*
 * Drives the foldable section headers with synthetic mouse and key events and checks what they
 * show, store and run. Some tests use a bare header, others put whole sections on a page, and the
 * last attaches the double-click area to a plain widget. Sections made with one id share a stored
 * collapsed flag, so folding one moves the other. Tests that compare translated tips set the
 * language before they build a widget, and the shared section state is reset after each test.
 */
#include "foundation/kit/TileSectionState.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The parent must already have a layout. The title is the id in capitals, so "scaled" can be found
// later as "SCALED". The builder adds one to *builds each time content is made; a null pointer
// skips the count, and a given one must outlive the section's last build.
CollapsibleTileSection* section(const QString& id, QWidget* parent, int* builds = nullptr)
{
    auto* s = new CollapsibleTileSection(id, id.toUpper(), [builds] {
        if (builds)
            ++*builds;
        return new QLabel(QStringLiteral("content"));
    });
    parent->layout()->addWidget(s);
    return s;
}

// Works from the current size, so the header must be resized or laid out first: a 400 by 30 header
// gives (395, 15), past a short title.
QPoint blankRightOfLabel(const BigDisclosureHeader* h)
{
    return {h->width() - 5, h->height() / 2};
}

} // namespace

class TestTileSections : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void cleanup() { SharedInstance<TileSectionState>::reset(); }

    void clicksToggleOnceEvenWhenDoubled()
    {
        TestProfile profile;
        bool open = false;
        BigDisclosureHeader header(new QLabel(QStringLiteral("Title")));
        header.resize(400, 30);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        connect(&header, &BigDisclosureHeader::expandedChanged, this, [&](bool v) { open = v; });

        QTest::mouseClick(&header, Qt::LeftButton, {}, blankRightOfLabel(&header));
        QVERIFY(open);
        QCOMPARE(header.chevronDegrees(), 90.0);

        // What a double-click delivers: press, release, press, double-click, release.
        QSignalSpy spy(&header, &BigDisclosureHeader::expandedChanged);
        const QPoint at = blankRightOfLabel(&header);
        QTest::mouseClick(&header, Qt::LeftButton, {}, at);
        QTest::mousePress(&header, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&header, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&header, Qt::LeftButton, {}, at);
        // The spy was made after the opening click and counts the doubled one alone. Its first
        // press and release take open from true to false; a further toggle would give a count of 2
        // and leave open true.
        QCOMPARE(spy.count(), 1);
        QVERIFY(!open);
    }

    void optionClickRunsTheActionOrTogglesWithoutOne()
    {
        TestProfile profile;
        BigDisclosureHeader header(new QLabel(QStringLiteral("Title")));
        header.resize(300, 30);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        QTest::mouseClick(&header, Qt::LeftButton, Qt::AltModifier, blankRightOfLabel(&header));
        QVERIFY(header.isExpanded()); // no action: a plain toggle

        int calls = 0;
        header.setOnOptionClick([&] { ++calls; });
        QTest::mouseClick(&header, Qt::LeftButton, Qt::AltModifier, blankRightOfLabel(&header));
        QCOMPARE(calls, 1);
        QVERIFY(header.isExpanded());
        QVERIFY(header.hasFocus());
    }

    void keysAreConsumedWhetherOrNotTheyChangeAnything_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("after");
        QTest::newRow("right on open") << true << int(Qt::Key_Right) << true;
        QTest::newRow("left on closed") << false << int(Qt::Key_Left) << false;
        QTest::newRow("right on closed") << false << int(Qt::Key_Right) << true;
        QTest::newRow("left on open") << true << int(Qt::Key_Left) << false;
        QTest::newRow("space") << true << int(Qt::Key_Space) << false;
    }
    // A key event starts out accepted and QWidget's own handler clears that flag, so isAccepted()
    // tells whether the header took the key. In "right on open" the state stays true, yet the key
    // must not travel on to a parent.
    void keysAreConsumedWhetherOrNotTheyChangeAnything()
    {
        TestProfile profile;
        QFETCH(bool, open);
        QFETCH(int, key);
        BigDisclosureHeader header(new QLabel(QStringLiteral("Title")));
        header.setExpanded(open);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&header, &press);
        QVERIFY(press.isAccepted());
        QTEST(header.isExpanded(), "after");
    }

    void sectionStoresItsStateAndBuildsContentOnlyWhileOpen()
    {
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QWidget page;
        page.setLayout(new QVBoxLayout);
        int builds = 0;
        CollapsibleTileSection* s = section(QStringLiteral("chargers"), &page, &builds);
        QVERIFY(!s->isCollapsed());
        QVERIFY(s->content());
        QCOMPARE(builds, 1);

        s->setSummary(QStringLiteral("2 chargers · 3 batteries"), 1);
        QVERIFY(s->shownSummary().isEmpty()); // open: no summary in the header
        s->setCollapsed(true);
        QCOMPARE(UserDefaults::standard().boolValue(QStringLiteral("tileSection.collapsed.chargers")), true);
        QVERIFY(!s->content());
        // Folding brings out the summary set earlier, with "· " in front. The tip uses it without
        // that mark, after the title, and level 1 is enough for the warning symbol.
        QCOMPARE(s->shownSummary(), QStringLiteral("· 2 chargers · 3 batteries"));
        QVERIFY(s->showsWarningSymbol());
        QCOMPARE(s->headerTip(),
                 QStringLiteral("CHARGERS: 2 chargers · 3 batteries\nSection is collapsed – click to "
                                "expand · Alt-click expands/collapses all sections"));

        // Another view of the same id follows the stored value.
        CollapsibleTileSection* twin = section(QStringLiteral("chargers"), &page, &builds);
        // The twin reads the stored true when it is made. Opening s must then open it at once, as
        // no event loop runs in between.
        QVERIFY(twin->isCollapsed());
        s->setCollapsed(false);
        QVERIFY(!twin->isCollapsed());
        QVERIFY(twin->content());
    }

    void emptySummaryShowsNeitherTriangleNorTitleLine()
    {
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QWidget page;
        page.setLayout(new QVBoxLayout);
        CollapsibleTileSection* s = section(QStringLiteral("d6000"), &page);
        s->setSummary(QString(), 2);
        s->setCollapsed(true);
        // Level 2 without a text brings up no symbol, and the tip loses its title line. The row's
        // tint further down still follows the level.
        QVERIFY(!s->showsWarningSymbol());
        QVERIFY(s->shownSummary().isEmpty());
        QCOMPARE(s->headerTip(),
                 QStringLiteral("Plokk on kokku pandud – klõps avab · Alt-klõps avab/sulgeb kõik plokid"));
        QVERIFY(qAbs(s->rowBackground().alphaF() - 0.16) < 0.005);
        QCOMPARE(s->rowBackground().red(), 255); // red from level 2
    }

    void titleFollowsTheScale_data()
    {
        // With false the factor goes from 1.0 to 1.5 on a shown page; with true it is 1.5 before
        // the page exists, and the page is registered after its section is built.
        QTest::addColumn<bool>("madeScaled");
        QTest::newRow("changed while shown") << false;
        QTest::newRow("made before its page is a scaled root") << true;
    }

    /// The header's title is sized from the scale like the header around it,
    /// whether the scale changes while it is shown or the section is made
    /// before its page joins the scaled window.
    void titleFollowsTheScale()
    {
        QFETCH(bool, madeScaled);
        TestProfile profile;
        auto& scale = UIScaleController::shared();
        // The controller is shared between tests, so the factor is put to 1.0 before the reference
        // size is read from the base font.
        scale.setFactor(1.0);
        const double body = UIScale::baseFont().pointSizeF();
        scale.setFactor(madeScaled ? 1.5 : 1.0);
        QWidget page;
        page.setLayout(new QVBoxLayout);
        CollapsibleTileSection* s = section(QStringLiteral("scaled"), &page);
        // Finds the title by its text, as the header may hold other labels. No match gives 0.0,
        // which fails the size checks below.
        const auto titleSize = [s] {
            for (const QLabel* l : s->header()->findChildren<QLabel*>()) {
                if (l->text() == QLatin1String("SCALED"))
                    return l->font().pointSizeF();
            }
            return 0.0;
        };
        scale.addRoot(&page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        if (!madeScaled) {
            QTRY_VERIFY(qAbs(titleSize() - body) < 0.01);
            scale.setFactor(1.5);
        }
        // Both rows meet here: a body of 10 pt needs a title of 15 pt. The check repeats while
        // events run, so the new font may arrive late.
        QTRY_VERIFY2(qAbs(titleSize() - body * 1.5) < 0.01, qPrintable(QString::number(titleSize())));
        scale.setFactor(1.0);
        QTRY_VERIFY2(qAbs(titleSize() - body) < 0.01, qPrintable(QString::number(titleSize())));
    }

    // A QStackedWidget shows the first page added to it, so a and b are on screen and elsewhere is
    // not. The stack must be shown before the click, since being on screen decides which sections
    // fold.
    void altClickFoldsEverySectionOnScreenUnderItsOwnKey()
    {
        TestProfile profile;
        QStackedWidget pages;
        auto* shown = new QWidget;
        shown->setLayout(new QVBoxLayout);
        auto* hidden = new QWidget;
        hidden->setLayout(new QVBoxLayout);
        pages.addWidget(shown);
        pages.addWidget(hidden);
        CollapsibleTileSection* a = section(QStringLiteral("devices.all"), shown);
        CollapsibleTileSection* b = section(QStringLiteral("temperatures"), shown);
        CollapsibleTileSection* elsewhere = section(QStringLiteral("psm1000"), hidden);
        pages.resize(500, 300);
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));

        QTest::mouseClick(a->header(), Qt::LeftButton, Qt::AltModifier, blankRightOfLabel(a->header()));
        QVERIFY(a->isCollapsed());
        QVERIFY(b->isCollapsed());
        QVERIFY(!elsewhere->isCollapsed());
        const UserDefaults& d = UserDefaults::standard();
        QVERIFY(d.boolValue(QStringLiteral("tileSection.collapsed.devices.all")));
        QVERIFY(d.boolValue(QStringLiteral("tileSection.collapsed.temperatures")));
        // The key must be absent, not merely false: building a section may not write its state,
        // nor may an Alt-click on another page.
        QVERIFY(!d.contains(QStringLiteral("tileSection.collapsed.psm1000")));

        // On a folded header the same click opens everything again.
        QTest::mouseClick(b->header(), Qt::LeftButton, Qt::AltModifier, blankRightOfLabel(b->header()));
        QVERIFY(!a->isCollapsed());
        QVERIFY(!b->isCollapsed());
    }

    void doubleClickAreaTogglesOrRunsTheOptionAction()
    {
        QWidget row;
        row.resize(200, 30);
        bool open = false;
        int optionCalls = 0;
        DisclosureDoubleClickArea::attach(
            &row, [&] { return open; }, [&](bool v) { open = v; }, [&] { ++optionCalls; });
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QTest::mouseDClick(&row, Qt::LeftButton, {}, QPoint(100, 15));
        QVERIFY(open);
        // open is already true, so a toggle here would make it false. Staying true with one option
        // call shows that the action replaced the toggle.
        QTest::mouseDClick(&row, Qt::LeftButton, Qt::AltModifier, QPoint(100, 15));
        QVERIFY(open);
        QCOMPARE(optionCalls, 1);
    }
};

QTEST_MAIN(TestTileSections)
#include "tst_tilesections.moc"
