#include "ui/kit/scale/KitText.h"

#include "support/TestFonts.h"

#include <QFontInfo>
#include <QTest>

/// Steady digits on a machine whose first monospace match has digits of
/// unequal width (CTest gives this test such a font set: tests/fonts).
class TestSteadyDigitsFallback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theNextFamilyWithDigitsOfOneWidthIsTaken()
    {
        QFont monospace(QStringLiteral("monospace"));
        monospace.setStyleHint(QFont::Monospace);
        QCOMPARE(QFontInfo(monospace).family(), QStringLiteral("Cvair Uneven Mono"));
        QVERIFY(!TestFonts::setInOneWidth(monospace));

        QFont body;
        body.setPointSizeF(13);
        body.setWeight(QFont::DemiBold);
        const QFont steady = KitText::steadyDigits(body);
        QCOMPARE(QFontInfo(steady).family(), QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(TestFonts::setInOneWidth(steady, QStringLiteral("−87 dBm")));
        QCOMPARE(steady.pointSizeF(), 13.0);
        QCOMPARE(steady.weight(), QFont::DemiBold);
    }
};

QTEST_MAIN(TestSteadyDigitsFallback)
#include "tst_steadydigitsfallback.moc"
