/*
 * Puts a label in a column through CentredText::add with a limit of 300, in a page narrower and
 * then wider than that, and reads the label's geometry once the window is exposed, as the layout
 * has placed it by then.
 */
#include "ui/kit/chrome/CentredText.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

/// A wrapped text in a centred column is shown whole at every column width
/// and never wider than its limit.
class TestCentredText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wrapsWholeAndCentred_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrower than the limit") << 260;
        QTest::newRow("wider than the limit") << 900;
    }
    void wrapsWholeAndCentred()
    {
        QFETCH(int, width);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* text = new QLabel(QStringLiteral("Find devices on the network or connect a system from Home. "
                                               "Devices of all systems appear here together."));
        CentredText::add(column, text, 300);
        column->addStretch(1);
        page.resize(width, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(text->wordWrap());
        QVERIFY(text->width() <= 300);
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        QVERIFY(text->height() > text->fontMetrics().height());
        // QRect::right() is the last pixel inside, hence the extra 1: a label 300 wide at x 300 in
        // a page of 900 has right() 599, which leaves 300 on both sides.
        const int left = text->geometry().left();
        const int right = page.width() - text->geometry().right() - 1;
        QVERIFY2(qAbs(left - right) <= 2, qPrintable(QStringLiteral("%1 vs %2").arg(left).arg(right)));
    }
};

QTEST_MAIN(TestCentredText)
#include "tst_centredtext.moc"
