/*
 * Drives a zoomable page through its controller and checks the document's size, the scroll offset
 * that keeps a page point under the pointer, the limits, the badge and the scale its widgets
 * receive. A request or a Ctrl + wheel step does not end in the controller: the new zoom goes out
 * through the change callback, and the owner, played here by followOwner, stores it with setScale.
 * The scroll offset may follow later, so tests wait until nothing is pending before they read it.
 * Tests about scale and style changes build a window of their own and call the container directly.
 */
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/PageZoomContainer.h"
#include "ui/main/window/ZoomController.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

/// Page zoom around the pointer, its limits and its badge.
class TestPageZoomContainer : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;
    // Time stands still until a test advances it, so the badge's end can be checked without real
    // waiting.
    std::unique_ptr<ScopedManualClock> m_clock;
    // The zooms handed to the change callback, in order; make() empties it, so a test sees just
    // its own.
    QList<double> m_reported;

    // The container is shown at 400 × 300, and the document sizes expected in the tests follow
    // from that: 800 × 600 at zoom 2, 600 × 450 at 1.5. The callback set here merely records, so a
    // test whose requests should take effect calls followOwner too.
    std::unique_ptr<PageZoomContainer> make(double scale = 1.0)
    {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        for (int i = 0; i < 12; ++i)
            grid->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)), i, 0);
        m_reported.clear();
        auto c = std::make_unique<PageZoomContainer>(page, scale, [this](double z) { m_reported << z; });
        c->resize(400, 300);
        c->show();
        // A warning rather than QVERIFY, whose bare return does not fit a function that returns a
        // value.
        if (!QTest::qWaitForWindowExposed(c.get()))
            qWarning("the page did not come on screen");
        return c;
    }
    /// What the owner does: stores the zoom and hands it back.
    void followOwner(PageZoomContainer& c)
    {
        // This takes the place of the callback from make(), so one request still adds one entry to
        // the list.
        c.setOnChange([this, &c](double z) {
            m_reported << z;
            c.setScale(z);
        });
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
    }
    void cleanup()
    {
        // Done here and not at the end of a test, because a failed check leaves the test early and
        // the next one would start at its factor.
        UIScaleController::shared().setFactor(1.0);
        m_clock.reset();
        m_profile.reset();
    }

    void zoomKeepsThePointUnderThePointer()
    {
        auto c = make();
        followOwner(*c);
        c->controller()->setTestCursor(QPointF(100, 50));
        c->controller()->request(2.0);
        QCOMPARE(m_reported, QList<double>{2.0});
        QCOMPARE(c->document()->size(), QSize(800, 600));
        QTRY_COMPARE(c->controller()->pending(), std::nullopt);
        // The offset is the page point times the zoom, less the pointer: 100 × 2 − 100 = 100
        // across and 50 × 2 − 50 = 50 down.
        QCOMPARE(c->controller()->currentOffset(), QPointF(100, 50));
        // The page point (100, 50) now lies at (200, 100) of the document,
        // under the pointer again.
        QCOMPARE(c->controller()->currentOffset() + QPointF(100, 50), QPointF(200, 100));
    }

    // Each step's offset rounds to whole pixels; the next one builds on the
    // exact offset, so 20 small steps do not walk the page away.
    void manyStepsInARowKeepThePointExactly()
    {
        auto c = make();
        followOwner(*c);
        const QPointF anchor(257, 173);
        c->controller()->setTestCursor(anchor);
        for (int i = 0; i < 20; ++i) {
            c->controller()->request(c->controller()->scale() * 1.04);
            // Each step has to finish scrolling before the next, which starts from the offset
            // reached.
            QTRY_COMPARE(c->controller()->pending(), std::nullopt);
        }
        const double zoom = c->controller()->scale();
        // Twenty steps of 1.04 multiply to about 2.19, which stays under the default limit of 2.5,
        // so no step is held back.
        QVERIFY(zoom > 2.1);
        const QPointF exact = anchor * zoom - anchor;
        const QPointF off = c->controller()->currentOffset();
        // Half a pixel is the most that a single rounding can shift the page; errors adding up
        // over the steps would exceed it. At zoom 2.19 the exact offset is about (306.1, 206.1).
        QVERIFY2(std::abs(off.x() - exact.x()) <= 0.5 && std::abs(off.y() - exact.y()) <= 0.5,
                 qPrintable(c->controller()->debugState()));
        // A scroll between the steps counts: the next step starts from it.
        c->scrollArea()->verticalScrollBar()->setValue(10);
        c->controller()->request(zoom * 1.04);
        QTRY_COMPARE(c->controller()->pending(), std::nullopt);
        const double z2 = c->controller()->scale();
        // The page now starts from 10 instead of the offset remembered: (10 + 173) × 1.04 − 173 =
        // 17.32, which rounds to 17.
        QCOMPARE(c->controller()->currentOffset().y(),
                 std::round((10 + anchor.y()) * z2 / zoom - anchor.y()));
    }

    // The state line: viewport, document, visible area, offset and pointer.
    void stateLineNamesSizesOffsetAndPointer()
    {
        auto c = make();
        followOwner(*c);
        c->controller()->setTestCursor(QPointF(100, 50));
        c->controller()->request(2.0);
        QTRY_COMPARE(c->controller()->pending(), std::nullopt);
        // The viewport is measured rather than written out, since scroll bars may take some of the
        // 400 × 300.
        const QSize probe = c->scrollArea()->viewport()->size();
        const QString probeText = QString::number(probe.width()) + u'x' + QString::number(probe.height());
        QCOMPARE(c->controller()->debugState(),
                 QStringLiteral("probe=") + probeText + QStringLiteral(" doc=800x600 clip=100,50 ") +
                     probeText + QStringLiteral(" docFlipped=true off=100,50 cursor=100,50"));
    }

    void requestsBelowOneGiveOne()
    {
        // Starting above 1 makes the clamped request a real change, from 1.5 to 1.0, so there is
        // something to report.
        auto c = make(1.5);
        followOwner(*c);
        c->controller()->request(0.5);
        QCOMPARE(m_reported, QList<double>{1.0});
        QCOMPARE(c->scale(), 1.0);
        QCOMPARE(c->scrollArea()->horizontalScrollBar()->value(), 0);
        // Already at 100 %: nothing more is reported.
        c->controller()->request(0.8);
        // 0.8 is raised to 1.0 as well, which is the zoom already in force, so the list keeps its
        // single entry.
        QCOMPARE(m_reported.size(), 1);
    }

    void maximumComesFromTheSetting()
    {
        auto c = make();
        followOwner(*c);
        c->controller()->request(9);
        QCOMPARE(c->scale(), 2.5);
        UserDefaults::standard().set("set.maxZoom", 4.0);
        // The same container obeys the new limit at its next request, without being made again.
        c->controller()->request(9);
        QCOMPARE(c->scale(), 4.0);
    }

    void ctrlWheelStepsAndPlainWheelScrolls()
    {
        auto c = make();
        followOwner(*c);
        QWidget* viewport = c->scrollArea()->viewport();
        const QPointF local(50, 40);
        const QPointF global = viewport->mapToGlobal(local);
        // An angle delta of 120 is one notch of an ordinary wheel, and here it takes the zoom from
        // 1.0 to 1.1.
        QWheelEvent zoomIn(local, global, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                           Qt::NoScrollPhase, false);
        QVERIFY(c->controller()->handle(&zoomIn));
        QCOMPARE(c->scale(), 1.1);
        QWheelEvent plain(local, global, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // The result tells whether the event was taken; false leaves a plain wheel turn to the
        // scroll area.
        QVERIFY(!c->controller()->handle(&plain));
        QCOMPARE(c->scale(), 1.1);
        // Outside the page nothing is taken.
        const QPointF outside = viewport->mapToGlobal(QPointF(-20, -20));
        // Ctrl is held here too, so the pointer's place alone decides.
        QWheelEvent away(QPointF(-20, -20), outside, QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::ControlModifier, Qt::NoScrollPhase, false);
        QVERIFY(!c->controller()->handle(&away));
    }

    void badgeShowsAndHides()
    {
        auto c = make();
        c->setScale(1.5);
        QVERIFY(c->badgeVisible());
        QCOMPARE(c->badgeText(), "150 %");
        QCOMPARE(c->document()->size(), QSize(600, 450));
        // The badge's time runs from the latest change. After both advances 2000 ms have passed
        // since the first change but 1000 since the second, and the badge is still up.
        m_clock->clock.advance(1000);
        c->setScale(1.6); // a later change keeps it
        m_clock->clock.advance(1000);
        QVERIFY(c->badgeVisible());
        m_clock->clock.advance(PageZoomContainer::kBadgeMs);
        QVERIFY(!c->badgeVisible());
    }

    void pageTakesTheFactorOfItsWindow_data()
    {
        QTest::addColumn<bool>("root");  // the window is a scaled root
        QTest::addColumn<bool>("alone"); // the container is made on its own, then placed
        QTest::addColumn<bool>("live");  // the window's factor changes once shown
        QTest::addRow("in a window at 150 %%") << true << false << false;
        QTest::addRow("made alone, then placed in a window at 150 %%") << true << true << false;
        QTest::addRow("window changed to 150 %% once shown") << true << false << true;
        QTest::addRow("outside any root, window-wide 150 %%") << false << false << false;
    }
    // The factor in force where the container sits, not the setting (left
    // at 100 % here): the page is laid out at 150 % times its zoom, its text
    // as large as its sizes, the document as large as the zoom needs.
    void pageTakesTheFactorOfItsWindow()
    {
        QFETCH(bool, root);
        QFETCH(bool, alone);
        QFETCH(bool, live);
        auto& scale = UIScaleController::shared();
        // In the live case the window is shown at 100 % and the factor is raised afterwards, so
        // the container must follow a change and not just read the factor when made.
        scale.setFactor(live ? 1.0 : 1.5);
        QWidget window;
        if (root)
            scale.addRoot(&window);
        auto* column = new QVBoxLayout(&window);
        auto* page = new QLabel(QStringLiteral("Page"));
        // Without a parent the container has no window to take a factor from yet; it gets one when
        // the layout below adopts it.
        auto* c = new PageZoomContainer(page, 1.2, {}, alone ? nullptr : &window);
        column->addWidget(c);
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (live)
            scale.setFactor(1.5);
        QCOMPARE(c->interfaceScale(), 1.5);
        // The two factors multiply: 1.5 for the window times 1.2 for the zoom is 1.8, so a base
        // font of 10 points would become 18.
        QVERIFY(qAbs(UIScale::factorFor(page) - 1.8) < 1e-9);
        QVERIFY(qAbs(page->font().pointSizeF() - UIScale::baseFont().pointSizeF() * 1.8) < 0.01);
        QCOMPARE(c->document()->size(), c->documentSizeFor(1.2).toSize());
    }

    // A page zoomed at 100 % keeps its window's metrics: none of its widgets
    // (a part scaled on its own inside it either) is told of a new style and
    // measures again; a zoom that changes them tells every one, once.
    void styleChangeGoesOnlyWhereTheFactorChanges_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("told");
        QTest::addRow("at 100 %%") << 1.0 << false;
        QTest::addRow("at 120 %%") << 1.2 << true;
    }
    void styleChangeGoesOnlyWhereTheFactorChanges()
    {
        QFETCH(double, zoom);
        QFETCH(bool, told);
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.5);
        QWidget window;
        scale.addRoot(&window);
        auto* column = new QVBoxLayout(&window);
        auto* page = new QWidget;
        auto* rows = new QVBoxLayout(page);
        auto* part = new QWidget;
        // The part carries a factor of its own that multiplies with those around it: 1.5 × 1.2 ×
        // 2.0 = 3.6 at 120 %, and 3.0 at 100 %.
        UIScale::setRootFactor(part, 2.0);
        new QLabel(QStringLiteral("Inside"), part);
        rows->addWidget(part);
        for (int i = 0; i < 3; ++i)
            rows->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)));
        // The search goes through all levels, so with the page itself the list holds six widgets:
        // page, part, the label inside it and three rows.
        QList<QWidget*> widgets = page->findChildren<QWidget*>();
        widgets.prepend(page);
        // Counting begins after the part has its factor and before the container takes the page,
        // so what is counted comes from placing and showing the page.
        StyleChangeCounter counter(widgets);
        column->addWidget(new PageZoomContainer(page, zoom, {}, &window));
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(qAbs(UIScale::factorFor(part->findChild<QLabel*>()) - 1.5 * zoom * 2.0) < 1e-9);
        for (QWidget* w : std::as_const(widgets))
            QCOMPARE(counter.count(w), told ? 1 : 0);

        auto* c = window.findChild<PageZoomContainer*>();
        counter.clear();
        // Both rows change the factor here, to zoom 1.5 or 1.7, so even the page that heard
        // nothing at 100 % is now told, once per widget.
        c->setScale(zoom + 0.5);
        for (QWidget* w : std::as_const(widgets))
            QCOMPARE(counter.count(w), 1);
        counter.clear();
        c->setScale(zoom + 0.5); // the same zoom again
        for (QWidget* w : std::as_const(widgets))
            QCOMPARE(counter.count(w), 0);
    }

private:
    // Counts style changes per widget as an event filter. It can stand below the tests that use it
    // because member function bodies see the whole class.
    class StyleChangeCounter final : public QObject
    {
    public:
        explicit StyleChangeCounter(const QList<QWidget*>& widgets)
        {
            for (QWidget* w : widgets)
                w->installEventFilter(this);
        }
        // A widget that heard nothing has no entry, and value() then gives 0 without adding one.
        [[nodiscard]] int count(const QWidget* w) const { return m_counts.value(w); }
        void clear() { m_counts.clear(); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::StyleChange)
                ++m_counts[watched];
            // False lets the event go on to the widget, so counting does not alter how it reacts.
            return false;
        }

    private:
        QHash<const QObject*, int> m_counts;
    };
};

QTEST_MAIN(TestPageZoomContainer)
#include "tst_pagezoomcontainer.moc"
