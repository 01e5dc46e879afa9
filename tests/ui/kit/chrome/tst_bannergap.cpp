#include "support/ManualClock.h"
#include "ui/kit/chrome/BannerGap.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

/// A banner that goes leaves its room for a moment and the row under it
/// glides up; one that comes takes its room at once.
class TestBannerGap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRowUnderAGoneBannerGlidesUp()
    {
        ScopedManualClock time;
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* banner = new QLabel(QStringLiteral("View only – switch to Online to write"));
        banner->setFixedHeight(50);
        auto* row = new QPushButton(QStringLiteral("Mute"));
        column->addWidget(banner);
        column->addWidget(row);
        column->addStretch(1);
        page.resize(400, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(row->y(), 50);

        BannerGap::setShown(banner, false);
        QVERIFY(banner->isHidden()); // at once, for whatever reads the page
        QTRY_COMPARE(row->y(), 50);  // the room stays for now
        time.clock.advance(BannerGap::kDurationMs / 2);
        QTRY_VERIFY(row->y() > 5 && row->y() < 45);
        time.clock.advance(BannerGap::kDurationMs);
        QTRY_COMPARE(row->y(), 0);
        QTRY_VERIFY(!BannerGap::of(banner));

        // Back, then gone and back within the move: its room at once, no blank left.
        BannerGap::setShown(banner, true);
        QTRY_COMPARE(row->y(), 50);
        BannerGap::setShown(banner, false);
        time.clock.advance(BannerGap::kDurationMs / 3);
        BannerGap::setShown(banner, true);
        QVERIFY(!BannerGap::of(banner));
        QTRY_COMPARE(row->y(), 50);
    }

    void offScreenNothingEases()
    {
        ScopedManualClock time;
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* banner = new QLabel(QStringLiteral("Turned off"));
        column->addWidget(banner);
        BannerGap::setShown(banner, false);
        QVERIFY(banner->isHidden());
        QVERIFY(!BannerGap::of(banner));
    }
};

QTEST_MAIN(TestBannerGap)
#include "tst_bannergap.moc"
