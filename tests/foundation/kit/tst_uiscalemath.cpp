/*
 * Checks the arithmetic of the interface scale: its label, the smallest window and the factor a
 * sheet really gets. Sizes grow with the factor, are then capped by the room on the screen, and
 * the cap in turn has a lower bound. The functions keep no state, so the order of the tests does
 * not matter.
 */
#include "foundation/kit/UIScaleMath.h"

#include <QTest>

class TestUIScaleMath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void label_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("text");
        QTest::newRow("100") << 1.0 << QStringLiteral("100 %");
        // 1.15 * 100 comes out slightly under 115 in binary floating point, so cutting off the
        // decimals would show 114.
        QTest::newRow("115") << 1.15 << QStringLiteral("115 %");
        QTest::newRow("150") << 1.5 << QStringLiteral("150 %");
        QTest::newRow("90") << 0.9 << QStringLiteral("90 %");
        QTest::newRow("half rounds up") << 1.125 << QStringLiteral("113 %");
    }
    void label()
    {
        QFETCH(double, factor);
        QFETCH(QString, text);
        QCOMPARE(UIScale::label(factor), text);
    }

    // The base of 1040 x 680 is multiplied by the factor, then each side is capped on its own. At
    // 1.3 the height would be 884 but stops at 875 - 40 = 835, while the width of 1352 fits.
    void minWindow_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("100 %") << 1.0 << QSizeF(1440, 875) << QSizeF(1040, 680);
        QTest::newRow("130 % capped by screen height") << 1.3 << QSizeF(1440, 875) << QSizeF(1352, 835);
        QTest::newRow("150 % on a big screen") << 1.5 << QSizeF(2560, 1400) << QSizeF(1560, 1020);
        // On an 800 x 600 screen the cap gives way to the base size, so the minimum is larger than
        // the screen.
        QTest::newRow("cap never below base") << 1.5 << QSizeF(800, 600) << QSizeF(1040, 680);
        // The base is a floor for the cap only; a factor below 1 still makes the minimum smaller,
        // here 936 x 612.
        QTest::newRow("90 %") << 0.9 << QSizeF(1440, 875) << QSizeF(936, 612);
    }
    void minWindow()
    {
        QFETCH(double, factor);
        QFETCH(QSizeF, screen);
        QFETCH(QSizeF, expected);
        const QSizeF got = UIScale::minWindow(factor, screen);
        QVERIFY2(qAbs(got.width() - expected.width()) < 1e-9 && qAbs(got.height() - expected.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1x%2").arg(got.width()).arg(got.height())));
        // Without a known screen the cap is 1400 x 860, so 1560 x 1020 is cut on both sides. This
        // does not depend on the row and repeats with each.
        QCOMPARE(UIScale::minWindow(1.5, std::nullopt), QSizeF(1400, 860).boundedTo(QSizeF(1560, 1020)));
    }

    void effectiveFactor_data()
    {
        QTest::addColumn<double>("setting");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QSizeF>("natural");
        QTest::addColumn<double>("expected");
        // A 1440 x 875 screen leaves a sheet 1380 x 785. For a sheet of 900 x 600 the height is
        // the tighter side: 785 / 600 is about 1.308, against 1.533 for the width.
        const double capped = std::min(1380.0 / 900.0, 785.0 / 600.0);
        QTest::newRow("sheet capped by screen") << 1.5 << true << QSizeF(900, 600) << capped;
        // Fitting would need 1380 / 1500 = 0.92, but the cap does not take an enlarged sheet below
        // its natural size.
        QTest::newRow("never below 100 %") << 1.5 << true << QSizeF(1500, 900) << 1.0;
        // A setting under 1 is kept as chosen, even for a sheet far too big for the screen.
        QTest::newRow("90 % never capped") << 0.9 << true << QSizeF(3000, 3000) << 0.9;
        // A size of zero means the sheet has not been measured yet. It must not be divided by, so
        // the plain setting applies.
        QTest::newRow("unmeasured uses setting") << 1.5 << true << QSizeF(0, 0) << 1.5;
        QTest::newRow("fit off") << 1.5 << false << QSizeF(1500, 900) << 1.5;
    }
    void effectiveFactor()
    {
        QFETCH(double, setting);
        QFETCH(bool, fit);
        QFETCH(QSizeF, natural);
        QFETCH(double, expected);
        QVERIFY(qAbs(UIScale::effectiveFactor(setting, fit, natural, UIScale::screenRoom(QSizeF(1440, 875))) -
                     expected) < 1e-9);
    }

    // Differences of up to half a point are ignored, so a layout that shifts slightly after
    // scaling does not keep publishing new sizes. Likewise a factor within a small tolerance of 1
    // counts as no scaling.
    void naturalSizeRepublishedOnlyBeyondHalfPoint()
    {
        QVERIFY(!UIScale::naturalSizeChanged({900, 600}, {900.4, 600}));
        QVERIFY(UIScale::naturalSizeChanged({900, 600}, {900, 600.6}));
        QVERIFY(UIScale::isIdentity(1.0005));
        QVERIFY(!UIScale::isIdentity(1.002));
    }
};

QTEST_GUILESS_MAIN(TestUIScaleMath)
#include "tst_uiscalemath.moc"
