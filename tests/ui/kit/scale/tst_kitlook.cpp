#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

QPalette withWindow(QPalette palette, const QColor& window)
{
    palette.setColor(QPalette::Window, window);
    return palette;
}

QColor inkOf(const QWidget& widget)
{
    return widget.palette().color(QPalette::WindowText);
}

} // namespace

/// A followed text colour is worked out from the palette around the widget,
/// never from the colour it set itself; hover help is cut to a few hundred
/// characters.
class TestKitLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A widget still without a parent (a section built before it is placed)
    // reads the application's palette: reading its own would feed each
    // colour back into the next, one palette change after another.
    void aWidgetWithoutAParentSettlesOnItsInk()
    {
        QLabel label;
        KitLook::followInk(&label, KitColors::secondary);
        QCOMPARE(inkOf(label), KitColors::secondary(QApplication::palette(&label)));

        label.setPalette(withWindow(label.palette(), QColor(20, 20, 30)));
        QPalette expected = withWindow(QApplication::palette(&label), QColor(20, 20, 30));
        QCOMPARE(inkOf(label), KitColors::secondary(expected));
    }

    void aWidgetFollowsTheParentItIsPlacedIn()
    {
        QWidget parent;
        parent.setPalette(withWindow(parent.palette(), QColor(250, 240, 200)));
        auto* label = new QLabel;
        KitLook::followInk(label, KitColors::secondary);
        label->setParent(&parent);
        QCOMPARE(inkOf(*label), KitColors::secondary(parent.palette()));

        parent.setPalette(withWindow(parent.palette(), QColor(10, 10, 10)));
        QCOMPARE(inkOf(*label), KitColors::secondary(parent.palette()));
    }

    // Hover help shows at most kTipCharacters characters as a reader counts
    // them, the last of a longer text an ellipsis; a tip marked up so that a
    // device's text shows as it is gets cut before the markup.
    void longTipsAreCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const int n = KitLook::kTipCharacters;
        const QString accent = QStringLiteral("e\u0301");
        QTest::newRow("at the limit") << QString(n, u'W') << QString(n, u'W');
        QTest::newRow("one more") << QString(n + 1, u'W') << QString(n - 1, u'W') + u'…';
        QTest::newRow("letters with accents, at the limit") << accent.repeated(n) << accent.repeated(n);
        QTest::newRow("letters with accents, beyond")
            << accent.repeated(n + 7) << accent.repeated(n - 1) + u'…';
        QTest::newRow("pairs beyond") << QStringLiteral("\U0001F3A4").repeated(3 * n)
                                      << QStringLiteral("\U0001F3A4").repeated(n - 1) + u'…';
    }
    void longTipsAreCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(KitLook::tipText(text), shown);
        QLabel label;
        KitLook::setTip(&label, text);
        QCOMPARE(label.toolTip(), shown);
        QCOMPARE(KitLook::shownTip(text), shown);
        QCOMPARE(KitLook::plainTip(u'<' + text), QStringLiteral("<html>&lt;") +
                                                     KitLook::tipText(u'<' + text).mid(1) +
                                                     QStringLiteral("</html>"));
    }
};

QTEST_MAIN(TestKitLook)
#include "tst_kitlook.moc"
