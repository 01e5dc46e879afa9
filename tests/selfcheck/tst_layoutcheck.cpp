/*
 * Checks the helpers the layout check is built from, one by one and not as a full run. Size, scale
 * and page list are read from environment variables and stored defaults, so those tests put the
 * values into a profile first. The overflow, cut-text and overlap searches walk the widgets of a
 * window, so those tests build one by hand, show it and compare the lines returned. pageLine()
 * then joins such findings with the window size to one report line.
 */
#include "platform/UserDefaults.h"
#include "selfcheck/shell/LayoutCheck.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/ElidedLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

/// The layout check's size, page list, overflow walk and report line.
class TestLayoutCheck : public QObject
{
    Q_OBJECT

    /// A scroll area of `viewWidth` at (x, 10) in `window` whose content is `contentWidth` wide.
    static QScrollArea* layoutArea(QWidget* window, int x, int viewWidth, int contentWidth)
    {
        auto* area = new QScrollArea(window);
        area->setFrameShape(QFrame::NoFrame);
        // With no frame and no scroll bars the visible part is exactly viewWidth wide, so the
        // numbers given by a test are the ones the search sees.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QLabel(QStringLiteral("sisu"));
        content->setFixedSize(contentWidth, 20);
        // The area takes over the content, and the window owns the area, so everything goes with
        // the window on the test's stack.
        area->setWidget(content);
        area->setGeometry(x, 10, viewWidth, 60);
        return area;
    }

private Q_SLOTS:
    void requestedSize_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSize>("expected");
        // A null QString stands for a variable that is not set, an empty one for a variable set to
        // nothing; requestedSize() is to fall back to 1040×680 for both.
        QTest::newRow("neither") << QString() << QString() << QSize(1040, 680);
        // A fraction is cut off and not rounded: 700.9 gives 700.
        QTest::newRow("both") << "1200"
                              << "700.9" << QSize(1200, 700);
        // Width and height fall back separately, so a bad width leaves a good height in use.
        QTest::newRow("width no number") << "abc"
                                         << "500" << QSize(1040, 500);
        QTest::newRow("height empty") << "900"
                                      << "" << QSize(900, 680);
    }
    void requestedSize()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSize, expected);
        QHash<QString, QString> environment;
        // isNull() and not isEmpty(): an empty value has to reach the environment, or the "height
        // empty" row would repeat the absent case.
        if (!width.isNull())
            environment.insert(QStringLiteral("TELLARION_LAYOUT_WIDTH"), width);
        if (!height.isNull())
            environment.insert(QStringLiteral("TELLARION_LAYOUT_HEIGHT"), height);
        TestProfile profile(environment);
        QCOMPARE(LayoutCheck::requestedSize(), expected);
    }

    void pagesFollowTheSidebar_data()
    {
        QTest::addColumn<bool>("technical");
        QTest::addColumn<int>("count");
        QTest::newRow("technical pages hidden") << false << 22;
        // The two extra pages are "links" and "explorer", looked for by name below.
        QTest::newRow("technical pages shown") << true << 24;
    }
    void pagesFollowTheSidebar()
    {
        QFETCH(bool, technical);
        QFETCH(int, count);
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("set.showTechnical"), technical);
        QStringList names;
        for (const LayoutCheck::Page& page : LayoutCheck::pages())
            names.append(page.name);
        QCOMPARE(names.size(), count);
        QCOMPARE(names.mid(0, 4), (QStringList{"hub-home", "hub-allDevices", "hub-sennheiser", "overview"}));
        QCOMPARE(names.contains(QStringLiteral("links")), technical);
        QCOMPARE(names.contains(QStringLiteral("explorer")), technical);
        // "manual" stands right before the last ten pages: index 11 of 22, or 13 of 24 when the
        // technical pages push it down by two.
        QCOMPARE(names.indexOf(QStringLiteral("manual")), count - 11);
        QCOMPARE(names.mid(count - 10), (QStringList{"other-d6000", "other-psm1000", "other-ewdx",
                                                     "other-l6000", "other-axient", "other-ulxd", "other-sbc",
                                                     "other-dante", "freq-spectrum", "freq-coordination"}));
    }

    void overflowCountsOnlyShownWideAreasThatOverflow()
    {
        QWidget window;
        window.resize(800, 400);
        layoutArea(&window, 0, 100, 300);           // reported
        layoutArea(&window, 110, 40, 300);          // too narrow to count
        layoutArea(&window, 160, 100, 102);         // within 2 of its view
        layoutArea(&window, 270, 100, 300)->hide(); // hidden
        auto* holder = new QWidget(&window);        // an area inside another widget counts too
        holder->setGeometry(380, 0, 400, 100);
        layoutArea(holder, 20, 120, 400);
        window.show();
        // The search counts visible areas only, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Positions are in window coordinates: the second area is at 20 inside a holder at 380, so
        // x is 400. The number after "sisu" is the width of the content, and w that of the view.
        QCOMPARE(LayoutCheck::horizontalOverflow(&window),
                 (QStringList{"scroll x=0 y=10 w=100 sisu=300", "scroll x=400 y=10 w=120 sisu=400"}));
        // With no window there is nothing to report, and the call must stand a null pointer.
        QCOMPARE(LayoutCheck::horizontalOverflow(nullptr), QStringList{});
    }

    void requestedScale_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("absent") << QString() << 1.0;
        QTest::newRow("150 %") << "1.5" << 1.5;
        QTest::newRow("no number") << "big" << 1.0;
        // A value outside 100 to 200 % is not moved to the nearest limit but dropped: "3" gives
        // 1.0 and not 2.0.
        QTest::newRow("below 100 %") << "0.5" << 1.0;
        QTest::newRow("above 200 %") << "3" << 1.0;
    }
    void requestedScale()
    {
        QFETCH(QString, value);
        QFETCH(double, expected);
        QHash<QString, QString> environment;
        if (!value.isNull())
            environment.insert(QStringLiteral("TELLARION_LAYOUT_SCALE"), value);
        TestProfile profile(environment);
        QCOMPARE(LayoutCheck::requestedScale(), expected);
    }

    // A one-line label or a button narrower than its text is cut, a label
    // that shortens its own text too; a wrapping label, a hidden one, one with
    // room and one whose wording ends in "…" are not. Two widgets of one
    // layout that cross overlap.
    void cutTextsAndOverlaps()
    {
        QWidget window;
        window.resize(600, 300);
        auto* roomy = new QLabel(QStringLiteral("Room enough"), &window);
        roomy->setGeometry(0, 0, 300, 20);
        auto* narrow = new QLabel(QStringLiteral("Much too long for this"), &window);
        // The object name is added to the class in the report line, as QLabel#narrow; the widgets
        // without a name show the class alone.
        narrow->setObjectName(QStringLiteral("narrow"));
        narrow->setGeometry(0, 30, 40, 20);
        auto* wrapped = new QLabel(QStringLiteral("Much too long, but it wraps"), &window);
        wrapped->setWordWrap(true);
        wrapped->setGeometry(0, 60, 40, 60);
        auto* hidden = new QLabel(QStringLiteral("Much too long and hidden"), &window);
        hidden->setGeometry(0, 130, 40, 20);
        hidden->hide();
        // Wide enough for its text, so the "…" at the end is the only thing that could make it
        // look cut.
        auto* ellipsis = new QLabel(QStringLiteral("Waiting…"), &window); // its own wording
        ellipsis->setGeometry(0, 160, 300, 20);
        auto* elided = new ElidedLabel(QStringLiteral("Zadezavu base station"), &window);
        elided->setGeometry(0, 250, 30, 20);
        auto* button = new QPushButton(QStringLiteral("A long button text"), &window);
        button->setGeometry(0, 190, 30, 30);
        auto* row = new QWidget(&window);
        row->setGeometry(300, 0, 300, 300);
        auto* column = new QVBoxLayout(row);
        column->addWidget(new QLabel(QStringLiteral("a"), row));
        auto* crossed = new QLabel(QStringLiteral("b"), row);
        column->addWidget(crossed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Moved after the window is shown, because the layout sets the position when it runs and
        // would undo an earlier move. At y 0 the label crosses the "a" above it.
        crossed->move(crossed->x(), 0); // as a layout that gives too little room can leave it

        const QStringList cut = LayoutCheck::clippedTexts(&window);
        // The elided label comes before the button although it lies lower in the window, so the
        // order is not one of position.
        QCOMPARE(cut.size(), 3);
        // Only the start is compared, as the needed width depends on the font of the machine.
        QVERIFY2(cut.at(0).startsWith("cut QLabel#narrow 'Much too long for this' w=40 need="),
                 qPrintable(cut.at(0)));
        QVERIFY2(cut.at(1).startsWith("cut ElidedLabel 'Zadezavu base station' w=30"), qPrintable(cut.at(1)));
        QVERIFY2(cut.at(2).startsWith("cut QPushButton 'A long button text' w=30"), qPrintable(cut.at(2)));
        QCOMPARE(LayoutCheck::overlaps(&window), QStringList{"overlap QLabel QLabel"});
        QCOMPARE(LayoutCheck::clippedTexts(nullptr), QStringList{});
    }

    // A label that wraps its own text is whole in two lines with their
    // height, and cut when it is given the height of one line only.
    void aWrappedTitleNeedsTheHeightOfItsLines()
    {
        QWidget window;
        window.resize(600, 300);
        const QString text = QStringLiteral("Spekter ja koordineerimine");
        const auto make = [&window, &text](int y, bool roomy) {
            auto* label = new ElidedLabel(text, &window);
            label->setMaxLines(2);
            // Four pixels less than the whole text needs, measured with the label's own font: too
            // narrow for one line on any machine, and ample for two.
            const int width = label->fontMetrics().horizontalAdvance(text) - 4;
            // Both labels have the same text and width and differ in height alone: one gets what
            // it asks for at that width, the other a single line.
            label->setGeometry(0, y, width, roomy ? label->heightForWidth(width) : label->linesHeight(1));
        };
        make(0, true);
        make(100, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList cut = LayoutCheck::clippedTexts(&window);
        QCOMPARE(cut.size(), 1);
        // The line gives h= and not w=, since here the height is what falls short.
        QVERIFY2(cut.at(0).startsWith("cut ElidedLabel 'Spekter ja koordineerimine' h="),
                 qPrintable(cut.at(0)));
    }

    void pageLine_data()
    {
        QTest::addColumn<QStringList>("overflow");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("expected");
        // One pixel off in each direction, 1041×679 against 1040×680, still counts as the
        // requested size and adds no note.
        QTest::newRow("ok") << QStringList{} << QSize(1041, 679) << "rf: OK";
        QTest::newRow("two areas") << QStringList{"scroll a", "scroll b"} << QSize(1040, 680)
                                   << "rf: scroll a; scroll b";
        // The size note follows the result even when that is OK: first the actual window size,
        // then the expected one in brackets.
        QTest::newRow("window kept another size")
            << QStringList{} << QSize(1200, 680) << "rf: OK · aken 1200×680 (oodati 1040×680)";
    }
    void pageLine()
    {
        QFETCH(QStringList, overflow);
        QFETCH(QSize, window);
        QFETCH(QString, expected);
        QCOMPARE(LayoutCheck::pageLine(QStringLiteral("rf"), overflow, window, QSize(1040, 680)), expected);
    }
};

QTEST_MAIN(TestLayoutCheck)
#include "tst_layoutcheck.moc"
