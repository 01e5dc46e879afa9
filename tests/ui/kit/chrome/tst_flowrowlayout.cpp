#include "ui/kit/chrome/FlowRowLayout.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

/// Buttons stay on one row while they fit and go on below when they do not,
/// never wider than the box they stand in.
class TestFlowRowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wrapsWhenNarrow_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("room for all") << true;
        QTest::newRow("narrower than the row") << false;
    }
    void wrapsWhenNarrow()
    {
        QFETCH(bool, wide);
        QWidget box;
        auto* column = new QVBoxLayout(&box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* flow = new FlowRowLayout;
        flow->setGaps(6, 6);
        QList<QPushButton*> buttons;
        for (const char* title : {"Turn on: Digital 6000", "Turn on: EW-DX", "Turn on: L 6000"}) {
            buttons.append(new QPushButton(QString::fromLatin1(title)));
            flow->addWidget(buttons.last());
        }
        column->addLayout(flow);
        column->addStretch(1);
        const int oneRow = flow->sizeHint().width();
        box.resize(wide ? oneRow + 40 : oneRow - 20, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(buttons.first()->geometry().top(), 0);
        QCOMPARE(buttons.first()->geometry().left(), 0);
        for (QPushButton* b : buttons) {
            QVERIFY(b->geometry().right() < box.width());
            QCOMPARE(b->size(), b->sizeHint());
        }
        const bool sameRow = buttons.last()->geometry().top() == buttons.first()->geometry().top();
        QCOMPARE(sameRow, wide);
        if (!wide)
            QVERIFY(buttons.last()->geometry().top() >= buttons.first()->geometry().bottom());
        QCOMPARE(flow->minimumSize().width(), buttons.first()->sizeHint().width());
    }
};

QTEST_MAIN(TestFlowRowLayout)
#include "tst_flowrowlayout.moc"
