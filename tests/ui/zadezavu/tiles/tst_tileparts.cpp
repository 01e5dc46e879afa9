#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/tiles/TileParts.h"

#include <QFontMetrics>
#include <QTest>

/// The tiles' one-line label that shrinks before it shortens its text.
class TestTileParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TextFit::setRecording(true); }
    void cleanup() { TextFit::setRecording(false); }

    // A text a little wider than its room is drawn whole at a smaller size,
    // however unevenly its glyphs scale; far too wide, it ends in "…".
    void shrinksBeforeItShortens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("room");
        QTest::addColumn<bool>("whole");
        // Texts, not pointers to characters: GCC 12 at -O3 takes a pointer
        // from this list for a null one given to "%s" (-Wformat-overflow).
        const QStringList texts{"SKM: IEM puudub", "SKM: no IEM", "Peaesineja vokal"};
        for (const QString& text : texts) {
            for (const double room : {0.99, 0.98, 0.96, 0.93})
                QTest::addRow("%s at %.2f", qUtf8Printable(text), room) << text << room << true;
            QTest::addRow("%s at 0.5", qUtf8Printable(text)) << text << 0.5 << false;
        }
    }
    void shrinksBeforeItShortens()
    {
        QFETCH(QString, text);
        QFETCH(double, room);
        QFETCH(bool, whole);
        ShrinkLabel label(0.85);
        label.setFont(UIScale::font(&label, 11));
        label.setText(text);
        const int natural = QFontMetrics(label.font()).horizontalAdvance(text);
        label.resize(int(natural * room), label.sizeHint().height());
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        (void)label.grab();
        QCOMPARE(TextFit::cuts(&label).isEmpty(), whole);
        QVERIFY(label.drawnPointSize() < label.font().pointSizeF());
    }
};

QTEST_MAIN(TestTileParts)
#include "tst_tileparts.moc"
