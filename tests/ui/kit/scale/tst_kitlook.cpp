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
/// never from the colour it set itself.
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
};

QTEST_MAIN(TestKitLook)
#include "tst_kitlook.moc"
