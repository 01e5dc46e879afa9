/*
 * Sends simulated key presses and button clicks to small windows to check chart zooming by key, a
 * pair of zoom buttons and a Tab order that crosses containers. The key tests wait for their
 * window to become active, because focus decides whether a letter zooms or is typed and which
 * field Tab leaves from.
 */
#include "foundation/kit/TabChain.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/kit/charts/ChartZoomKit.h"
#include "ui/kit/input/TabNavigation.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

class TestKeyboardKit : public QObject
{
    Q_OBJECT
    TestProfile m_profile;

private Q_SLOTS:
    void chartTapZoomsOnceAndTextFieldsTypeTheLetter()
    {
        // Declared before the window, so the manual clock is still in place while the window and
        // its children are destroyed.
        ScopedManualClock guard;
        QWidget window;
        auto* v = new QVBoxLayout(&window);
        auto* chart = new QWidget(&window);
        chart->setFocusPolicy(Qt::StrongFocus);
        chart->setMinimumSize(200, 100);
        auto* field = new QLineEdit(&window);
        v->addWidget(chart);
        v->addWidget(field);
        auto* monitor = new ChartKeyZoomMonitor(chart);
        QList<double> factors;
        monitor->zoomer().onZoom = [&](double f) { factors << f; };
        monitor->install();
        // If the second call registered the monitor again, one G press would add two factors and
        // the exact list comparison below would fail.
        monitor->install(); // once
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_G);
        // G gives 1.25 and H gives 0.8; their product is 1, so one press of each returns to the
        // starting scale.
        QCOMPARE(factors, QList<double>{1.25});
        // The key is already released, so letting time pass must not add a repeated zoom.
        guard.clock.advance(500);
        QCOMPARE(factors.size(), 1);
        QTest::keyClick(chart, Qt::Key_H);
        QCOMPARE(factors.last(), 0.8);

        field->setFocus();
        QTest::keyClick(field, Qt::Key_G);
        QCOMPARE(field->text(), QStringLiteral("g"));
        QCOMPARE(factors.size(), 2);

        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(factors.size(), 2);

        monitor->uninstall();
        QTest::keyClick(chart, Qt::Key_G);
        QCOMPARE(factors.size(), 2);
    }

    void zoomButtons()
    {
        ChartZoomButtons buttons;
        int outs = 0;
        int ins = 0;
        connect(&buttons, &ChartZoomButtons::zoomOut, this, [&] { ++outs; });
        connect(&buttons, &ChartZoomButtons::zoomIn, this, [&] { ++ins; });
        buttons.setTips(QStringLiteral("Zoom out"), QStringLiteral("Zoom in"));
        // The first flag is for zooming out and the second for zooming in, so the click on the out
        // button must emit nothing.
        buttons.setCanZoom(false, true);
        buttons.outButton()->click();
        buttons.inButton()->click();
        QCOMPARE(outs, 0);
        QCOMPARE(ins, 1);
        QCOMPARE(buttons.inButton()->toolTip(), QStringLiteral("Zoom in"));
    }

    void tabFollowsTheFormOrderAcrossContainers()
    {
        TabChain::reset();
        QWidget window;
        auto* v = new QVBoxLayout(&window);
        // Built in another order than they are read, in two containers.
        auto* boxTwo = new QWidget(&window);
        auto* boxOne = new QWidget(&window);
        auto* c = new QLineEdit(boxTwo);
        auto* a = new QLineEdit(boxOne);
        auto* b = new QLineEdit(boxOne);
        auto* outside = new QLineEdit(&window);
        (new QVBoxLayout(boxTwo))->addWidget(c);
        auto* l1 = new QVBoxLayout(boxOne);
        l1->addWidget(a);
        l1->addWidget(b);
        v->addWidget(boxTwo);
        v->addWidget(boxOne);
        v->addWidget(outside);
        // Qt's own Tab order follows construction, here c, a, b, outside. Without the form, Tab
        // from b would land on outside instead of c.
        auto* form = new TabForm({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, &window);
        TabNavigation::attach(a, QStringLiteral("a"), form);
        TabNavigation::attach(b, QStringLiteral("b"), form);
        TabNavigation::attach(c, QStringLiteral("c"), form);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        b->setFocus();
        QCOMPARE(TabChain::currentId(), QStringLiteral("b"));
        QTest::keyClick(b, Qt::Key_Tab);
        QVERIFY(c->hasFocus());
        QTest::keyClick(c, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(b->hasFocus());
        QTest::keyClick(b, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(a->hasFocus());
        QTest::keyClick(a, Qt::Key_Tab, Qt::ControlModifier); // not the chain's
        QVERIFY(a->hasFocus() || !c->hasFocus());

        c->setFocus();
        QVERIFY(!TabChain::next(false)); // last field: the toolkit's own Tab
        // This field was never attached to the form, so the chain has no current id while it holds
        // the focus.
        outside->setFocus();
        QVERIFY(!TabChain::currentId());
    }
};

QTEST_MAIN(TestKeyboardKit)
#include "tst_keyboardkit.moc"
