#include "ui/kit/scale/KitText.h"

#include "support/TestFonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

/// Steady digits: the desktop's fixed-pitch face in the size and weight asked for.
class TestKitText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A message box's text and informative text show as written: Qt reads
    // the informative one as markup whatever the box's own format says.
    void messageBoxesArePlain()
    {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Title"), QStringLiteral("<b>K09a</b>"),
                        QMessageBox::Ok);
        box.setInformativeText(QStringLiteral("<h1>K09b</h1> & <img src=\"x\">"));
        KitText::plainMessage(&box);
        int texts = 0;
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            ++texts;
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QCOMPARE(texts, 2);
    }

    void steadyDigitsKeepSizeAndWeight_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("weight");
        QTest::newRow("body") << 10.0 << int(QFont::Normal);
        QTest::newRow("large bold") << 26.0 << int(QFont::DemiBold);
    }
    void steadyDigitsKeepSizeAndWeight()
    {
        QFETCH(double, points);
        QFETCH(int, weight);
        QFont base;
        base.setPointSizeF(points);
        base.setWeight(QFont::Weight(weight));
        const QFont steady = KitText::steadyDigits(base);
        QCOMPARE(steady.pointSizeF(), points);
        QCOMPARE(int(steady.weight()), weight);
        QVERIFY(TestFonts::setInOneWidth(steady));
        // Every figure, the minus and the blank take one width: "−18.5" and "-8.25" do not jitter.
        const QFontMetricsF metrics(steady);
        const double one = metrics.horizontalAdvance(QLatin1Char('1'));
        for (const QChar c : QStringLiteral("0123456789-. "))
            QCOMPARE(metrics.horizontalAdvance(c), one);
    }
};

QTEST_MAIN(TestKitText)
#include "tst_kittext.moc"
