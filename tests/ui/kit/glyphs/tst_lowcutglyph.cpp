// The low-cut glyph in a column narrower than it asks for: the curve gives
// way, so the text beside it stays whole and apart from it.

#include "ui/kit/glyphs/LowCutGlyph.h"
#include "ui/kit/scale/UIScale.h"

#include <QImage>
#include <QTest>

namespace {

/// The columns of the glyph drawn at a width: where the curve's ink ends,
/// and where the text's (after a blank column) begins and ends.
struct GlyphInk
{
    // -1 stands for no ink found, for the curve and the text alike.
    int curveEnd = -1;
    int textFirst = -1;
    int textLast = -1;
};

// Scans the columns from the left: the first unbroken run of ink is the curve, and everything
// after the first blank column is text. Ink in columns 2–10, 14–20 and 23–30 gives curveEnd 10,
// textFirst 14 and textLast 30, so gaps between letters do not end the text.
GlyphInk inkAt(LowCutGlyph* glyph, int width)
{
    glyph->resize(width, glyph->sizeHint().height());
    QImage image(glyph->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawWindowBackground is left out of the flags, as a filled background would make every
    // column count as inked.
    glyph->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const auto inked = [&image](int x) {
        // One pixel above alpha 40 is enough; fainter smoothing at the edges does not count as
        // ink.
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).alpha() > 40)
                return true;
        return false;
    };
    GlyphInk ink;
    int x = 0;
    while (x < image.width() && !inked(x))
        ++x;
    while (x < image.width() && inked(x))
        ink.curveEnd = x++;
    for (; x < image.width(); ++x) {
        if (inked(x)) {
            if (ink.textFirst < 0)
                ink.textFirst = x;
            ink.textLast = x;
        }
    }
    return ink;
}

} // namespace

class TestLowCutGlyph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void cleanup() { UIScaleController::shared().setFactor(1.0); }

    void squeezedTheTextStaysWhole_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<bool>("off");
        QTest::addColumn<double>("shortPt");
        QTest::newRow("off, 8 pt short") << 1.0 << qint64(60) << true << 8.0;
        QTest::newRow("120 Hz, 6 pt short") << 1.0 << qint64(120) << false << 6.0;
        QTest::newRow("off, 150 %, 8 pt short") << 1.5 << qint64(60) << true << 8.0;
    }
    void squeezedTheTextStaysWhole()
    {
        QFETCH(double, scale);
        QFETCH(qint64, hz);
        QFETCH(bool, off);
        QFETCH(double, shortPt);
        UIScaleController::shared().setFactor(scale);
        QWidget root;
        UIScaleController::shared().addRoot(&root);
        auto* glyph = new LowCutGlyph(&root);
        glyph->setValue(hz, off);
        const int hint = glyph->sizeHint().width();
        const GlyphInk roomy = inkAt(glyph, hint);
        // The shortage grows with the scale: 8 pt at 1.5 takes 12 pixels off the hint.
        const GlyphInk squeezed = inkAt(glyph, hint - int(shortPt * scale));
        // When curve and text touch, they form a single run and textFirst stays -1, which fails
        // this check.
        QVERIFY(roomy.textFirst > roomy.curveEnd + 1);
        QVERIFY2(
            squeezed.textFirst > squeezed.curveEnd + 1,
            qPrintable(
                QStringLiteral("curve to %1, text from %2").arg(squeezed.curveEnd).arg(squeezed.textFirst)));
        // The text may move, but its inked width must be the same as with full room, so it is
        // neither shrunk nor cut off.
        QCOMPARE(squeezed.textLast - squeezed.textFirst, roomy.textLast - roomy.textFirst);
    }
};

QTEST_MAIN(TestLowCutGlyph)
#include "tst_lowcutglyph.moc"
