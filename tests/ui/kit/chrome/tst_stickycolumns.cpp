/*
 * Drives a HorizontalPin by hand or from a scroll area's bars and checks where the widgets that
 * follow it end up. A StickyLeading cell keeps its place in the layout plus the pin's x, while a
 * PinnedToViewport row takes both its x and its width from the pin. The last test has the row's
 * own resize set off another layout of its table, which must not undo the pinned geometry.
 */
#include "foundation/kit/HorizontalPin.h"
#include "ui/kit/chrome/StickyColumns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// A row content that, once narrowed, widens the table it stands in at once,
/// as a header whose cells must all be reachable does: the table's layout
/// then puts the row back at the table's width before the row's own resize
/// has returned.
class WideningContent final : public QLabel
{
public:
    WideningContent(QWidget* table, int below, int widened)
        : QLabel(QStringLiteral("header"))
        , m_table(table)
        , m_below(below)
        , m_widened(widened)
    {
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // With 400 and 900, a width of 600 changes nothing, while 300 raises the table's minimum
        // to 900. Qt widens a narrower widget as soon as its minimum is raised, so this happens
        // inside the resize still under way.
        if (width() < m_below)
            m_table->setMinimumWidth(m_widened);
    }

private:
    QWidget* m_table;
    int m_below;
    int m_widened;
};

} // namespace

class TestStickyColumns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leadingCellStaysAtTheLeftOnceScrolled()
    {
        HorizontalPin pin;
        QWidget table;
        StickyPin::install(&table, &pin);
        auto* row = new QHBoxLayout(&table);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Built without a parent and handed no pin; addWidget makes it a child of the table,
        // through which the pin is then found.
        auto* lead = new StickyLeading(new QLabel(QStringLiteral("Name")));
        row->addWidget(lead);
        row->addWidget(new QLabel(QStringLiteral("other cells")));
        table.resize(600, 30);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCOMPARE(lead->pin(), &pin); // found through the table
        const QPoint rest = lead->pos();

        // Half a pixel still counts as unscrolled, so the cell turns opaque only beyond it.
        pin.setX(0.5);
        QVERIFY(!lead->isOpaque());
        pin.setX(0.6);
        QVERIFY(lead->isOpaque());
        pin.setX(120);
        // The shift is the pin's x itself, not a sum of its steps: after 0.5, 0.6 and 120 the cell
        // stands 120 from its rest.
        QCOMPARE(lead->pos(), rest + QPoint(120, 0));

        // A new layout pass keeps the shift.
        table.resize(650, 30);
        QApplication::processEvents();
        QCOMPARE(lead->pos().x(), lead->layoutPosition().x() + 120);
    }

    void leadingCellWithoutPinIsLeftAlone()
    {
        QWidget table;
        auto* row = new QHBoxLayout(&table);
        auto* lead = new StickyLeading(new QLabel(QStringLiteral("Name")));
        row->addWidget(lead);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCOMPARE(lead->pin(), nullptr);
        QVERIFY(!lead->isOpaque());
        QCOMPARE(lead->pos(), lead->layoutPosition());
    }

    void readerMeasuresTheScrollAreaAndViewportRowsFollow()
    {
        QScrollArea area;
        auto* content = new QWidget;
        content->setFixedSize(2000, 1000);
        area.setWidget(content);
        area.resize(400, 300);
        HorizontalPin pin;
        new HorizontalPinReader(&area, &pin);
        auto* note = new PinnedToViewport(new QLabel(QStringLiteral("note")), &pin, content);
        // The row's width comes from this 300, not from the area's 400, and reading the scroll
        // bars must leave it as set.
        pin.setViewport(300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        area.horizontalScrollBar()->setValue(120);
        QCOMPARE(pin.x(), 120.0);
        QCOMPARE(note->x(), 120);
        QCOMPARE(note->width(), 300);
        area.verticalScrollBar()->setValue(40);
        QCOMPARE(pin.y(), 40.0);
        QCOMPARE(note->y(), 0); // viewport rows move sideways only
    }

    void viewportRowHoldsWhenItsResizeLaysTheTableOutAgain_data()
    {
        QTest::addColumn<double>("x");
        QTest::newRow("narrowed") << 0.0;
        QTest::newRow("shifted, then narrowed") << 120.0;
    }
    void viewportRowHoldsWhenItsResizeLaysTheTableOutAgain()
    {
        QFETCH(double, x);
        HorizontalPin pin;
        pin.setViewport(600);
        QWidget window;
        // The table stands in no layout of the window, so it can grow from 600 to 900 without the
        // window setting it back.
        auto* table = new QWidget(&window);
        auto* column = new QVBoxLayout(table);
        column->setContentsMargins(0, 0, 0, 0);
        auto* row = new PinnedToViewport(new WideningContent(table, 400, 900), &pin);
        column->addWidget(row);
        column->addStretch(1);
        table->resize(600, 100);
        window.resize(1000, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(row->geometry(), QRect(0, 0, 600, row->height()));

        pin.setX(x);
        pin.setViewport(300);
        QCOMPARE(table->width(), 900); // the row's narrowing widened the table
        // Checked before events run, as the table's layout has just offered the row 900; the row
        // must already be back at 300.
        QCOMPARE(row->geometry(), QRect(int(x), 0, 300, row->height()));
        // Layout requests still posted are delivered here and must not move or widen the row
        // either.
        QApplication::processEvents();
        QCOMPARE(row->geometry(), QRect(int(x), 0, 300, row->height()));
    }
};

QTEST_MAIN(TestStickyColumns)
#include "tst_stickycolumns.moc"
