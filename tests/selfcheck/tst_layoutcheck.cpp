#include "platform/UserDefaults.h"
#include "selfcheck/shell/LayoutCheck.h"
#include "support/TestProfile.h"

#include <QLabel>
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
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QLabel(QStringLiteral("sisu"));
        content->setFixedSize(contentWidth, 20);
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
        QTest::newRow("neither") << QString() << QString() << QSize(1040, 680);
        QTest::newRow("both") << "1200"
                              << "700.9" << QSize(1200, 700);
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
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(LayoutCheck::horizontalOverflow(&window),
                 (QStringList{"scroll x=0 y=10 w=100 sisu=300", "scroll x=400 y=10 w=120 sisu=400"}));
        QCOMPARE(LayoutCheck::horizontalOverflow(nullptr), QStringList{});
    }

    void pageLine_data()
    {
        QTest::addColumn<QStringList>("overflow");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ok") << QStringList{} << QSize(1041, 679) << "rf: OK";
        QTest::newRow("two areas") << QStringList{"scroll a", "scroll b"} << QSize(1040, 680)
                                   << "rf: scroll a; scroll b";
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
