// Waiting for the windows to hold still before a look: it ends only once
// every resize and layout that a chain of timers set off has run, however
// long the chain.

#include "selfcheck/shell/LayoutSettle.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

class TestLayoutSettle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    /// A page that grows a step a timer turn, resizing a child itself or
    /// adding a label to a layout (whose resize waits for the posted
    /// layout), is looked at after its last step, not partway.
    void waitsForEveryDeferredStep_data()
    {
        QTest::addColumn<bool>("throughLayout");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("a resize a turn") << false << 5;
        QTest::newRow("a label a turn into a layout") << true << 5;
        QTest::newRow("queued at once, one after another") << true << 0;
    }
    void waitsForEveryDeferredStep()
    {
        QFETCH(bool, throughLayout);
        QFETCH(int, delayMs);
        constexpr int kSteps = 40;
        QWidget window;
        window.resize(300, 200);
        auto* column = new QVBoxLayout(&window);
        auto* grown = new QWidget;
        grown->setFixedSize(10, 10);
        column->addWidget(grown);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        int done = 0;
        std::function<void()> step = [&] {
            if (throughLayout)
                column->addWidget(new QLabel(QStringLiteral("Section %1").arg(done)));
            else
                grown->setFixedSize(grown->width() + 2, 10);
            if (++done < kSteps)
                QTimer::singleShot(delayMs, &window, step);
        };
        QTimer::singleShot(delayMs, &window, step);
        QVERIFY(QCoro::waitFor(LayoutSettle::settled()));
        QCOMPARE(done, kSteps);
        if (!throughLayout)
            QCOMPARE(grown->width(), 10 + 2 * kSteps);
        // The last label lies where the layout puts it, not at its unlaid place.
        const auto labels = window.findChildren<QLabel*>();
        QCOMPARE(labels.size(), throughLayout ? kSteps : 0);
        if (throughLayout)
            QVERIFY(labels.last()->y() > grown->y());
    }
};

QTEST_MAIN(TestLayoutSettle)
#include "tst_layoutsettle.moc"
