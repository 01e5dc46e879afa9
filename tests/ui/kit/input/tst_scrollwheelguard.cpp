// The wheel over a combo box, spin box or slider of a scrolling page: it
// scrolls the page unless the control has the focus, and a control outside
// any scroll area keeps its wheel.

#include "support/TestProfile.h"
#include "ui/kit/input/ScrollWheelGuard.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

/// One notch of the wheel downwards, over the middle of the widget.
void wheelDown(QWidget* w)
{
    // The same middle point is given in widget and in screen coordinates, as a real wheel event
    // carries both. The angle delta of -120 is one standard notch, and the pixel delta stays empty
    // as with a plain mouse wheel.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // sendEvent() delivers the event before it returns, so callers can compare values on the next
    // line without running the event loop.
    QApplication::sendEvent(w, &e);
}

// A kind other than "combo" or "spin" gives a slider, so a misspelt row name would silently test
// the slider. The parent owns the control.
QWidget* makeControl(const QString& kind, QWidget* parent)
{
    if (kind == u"combo") {
        auto* combo = new QComboBox(parent);
        // Adding items to an empty combo box makes the first one current. It starts at index 0 and
        // has room to move down.
        combo->addItems({QStringLiteral("2 min"), QStringLiteral("5 min"), QStringLiteral("never")});
        return combo;
    }
    if (kind == u"spin") {
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, 100);
        // Starting in the middle of 0 to 100 keeps the range's ends from swallowing a step in
        // either direction.
        spin->setValue(50);
        return spin;
    }
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, 100);
    slider->setValue(50);
    return slider;
}

// Only for widgets from makeControl(): what is neither a combo box nor a spin box is taken to be a
// slider.
int valueOf(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return spin->value();
    return qobject_cast<QSlider*>(w)->value();
}

} // namespace

class TestScrollWheelGuard : public QObject
{
    Q_OBJECT
    TestProfile m_profile;

private Q_SLOTS:
    // Runs once before the first test, so the guard is in place before a control is created.
    void initTestCase() { ScrollWheelGuard::install(); }

    void wheelScrollsThePageOverAnUnfocusedControl_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        for (const char* kind : {"combo", "spin", "slider"}) {
            QTest::addRow("%s", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("%s focused", kind) << QString::fromLatin1(kind) << true;
        }
    }
    void wheelScrollsThePageOverAnUnfocusedControl()
    {
        QFETCH(QString, kind);
        QFETCH(bool, focused);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* area = new QScrollArea(&window);
        layout->addWidget(area);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        QWidget* control = makeControl(kind, page);
        column->addWidget(control);
        // Makes the page far taller than the 300 pixel window. Without it the scroll bar would
        // have no range and its value would stay 0.
        column->addSpacing(2000);
        // Comes after the layout is filled, because the area sizes the page by its size hint here.
        // It also takes ownership of the page, which had no parent until now.
        area->setWidget(page);
        // Somewhere else for the focus to go, so that the control surely lacks it in the unfocused
        // rows.
        auto* other = new QSpinBox(&window);
        layout->addWidget(other);
        window.resize(300, 300);
        window.show();
        // Active and not just exposed: a widget gets the keyboard focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(control->focusPolicy(), Qt::StrongFocus); // the wheel gives it no focus
        (focused ? control : static_cast<QWidget*>(other))->setFocus();

        const int before = valueOf(control);
        wheelDown(control);
        if (focused) {
            QVERIFY(valueOf(control) != before);
            // The notch must not be used twice: the control takes it and the page stays at the
            // top.
            QCOMPARE(area->verticalScrollBar()->value(), 0);
        } else {
            QCOMPARE(valueOf(control), before);
            QVERIFY(area->verticalScrollBar()->value() > 0);
        }
    }

    void controlOutsideAScrollAreaKeepsItsWheel()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* combo = makeControl(QStringLiteral("combo"), &window);
        layout->addWidget(combo);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        wheelDown(combo);
        // One notch down from index 0 gives index 1, with no scroll area to pass the wheel to.
        QCOMPARE(valueOf(combo), 1);
    }
};

QTEST_MAIN(TestScrollWheelGuard)
#include "tst_scrollwheelguard.moc"
