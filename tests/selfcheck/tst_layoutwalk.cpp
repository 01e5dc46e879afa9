#include "foundation/kit/HorizontalPin.h"
#include "selfcheck/shell/LayoutWalk.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/chrome/TextFit.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// The entries of `found` that start with `kind`.
QStringList walkOfKind(const QStringList& found, const QString& kind)
{
    QStringList of;
    for (const QString& entry : found)
        if (entry.startsWith(kind + u' '))
            of.append(entry);
    return of;
}

/// A scroll area of `view` × 100 at (0, 0) in `window` holding a `content` × 100 widget.
QScrollArea* walkArea(QWidget* window, int view, int content, QWidget** inside)
{
    auto* area = new QScrollArea(window);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    holder->setFixedSize(content, 100);
    area->setWidget(holder);
    area->setGeometry(0, 0, view, 120);
    *inside = holder;
    return area;
}

/// A label that draws its own text, shortened to its width through the kit.
class SelfDrawn : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawText(rect(), TextFit::elided(this, 0, fontMetrics(), text(), width()));
    }
};

} // namespace

/// The walk's look at a page: cut texts, widgets outside the one holding
/// them, controls no scrolling reaches, pinned parts that leave their
/// table's view and sideways overflow.
class TestLayoutWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TextFit::setRecording(true); }
    void cleanup() { TextFit::setRecording(false); }

    // A wrapped label lower than its lines and a text a widget shortened
    // itself are cut; a label whose design lets it shorten its text is not.
    void cutTexts()
    {
        QWidget window;
        window.resize(400, 300);
        auto* low =
            new QLabel(QStringLiteral("Drag on the chart to zoom into a range, scroll to pan"), &window);
        low->setWordWrap(true);
        low->setGeometry(0, 0, 80, low->fontMetrics().height());
        auto* tall = new QLabel(QStringLiteral("Two words"), &window);
        tall->setWordWrap(true);
        tall->setGeometry(0, 200, 300, 40);
        auto* drawn = new SelfDrawn(QStringLiteral("Automatic"), &window);
        TextFit::drawsOwnText(drawn);
        drawn->setGeometry(0, 100, 20, 20);
        auto* name = new ElidedLabel(QStringLiteral("Peolava vasak tiib Main Stage L"), &window);
        TextFit::allowShortening(name);
        name->setGeometry(0, 150, 40, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        (void)window.grab(); // paints: the self-drawn label notes what it cut

        const QStringList cut = LayoutWalk::cutTexts(&window);
        QCOMPARE(cut.size(), 2);
        QVERIFY2(cut.at(0).startsWith("cut QLabel 'Drag on the chart to zoom int…' h="),
                 qPrintable(cut.at(0)));
        QVERIFY2(cut.at(1).startsWith("cut QLabel 'Automatic' w=20 need="), qPrintable(cut.at(1)));
    }

    // A text its design lets be shortened but shown cut off at its edge is
    // clipped, while one that ends in "…" is not; a combo box whose current
    // text is wider than its field is cut, a short one is not.
    void clippedTextsAndCombos()
    {
        QWidget window;
        window.resize(400, 300);
        auto* clipped = new QLabel(QStringLiteral("No suitable frequency found"), &window);
        TextFit::allowShortening(clipped);
        clipped->setGeometry(0, 0, 60, 20);
        auto* elided = new ElidedLabel(QStringLiteral("No suitable frequency found"), &window);
        TextFit::allowShortening(elided);
        elided->setGeometry(0, 30, 60, 20);
        auto* longCombo = new QComboBox(&window);
        longCombo->addItem(QStringLiteral("Peolava vasak tiib Main Stage L"));
        longCombo->setGeometry(0, 60, 90, 26);
        auto* shortCombo = new QComboBox(&window);
        shortCombo->addItem(QStringLiteral("A"));
        shortCombo->setGeometry(0, 100, 90, 26);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList cut = LayoutWalk::cutTexts(&window);
        QCOMPARE(cut.size(), 2);
        QVERIFY2(cut.at(0).startsWith("clipped QLabel 'No suitable frequency found' w=60 need="),
                 qPrintable(cut.at(0)));
        QVERIFY2(cut.at(1).startsWith("cut QComboBox 'Peolava vasak tiib Main Stage…' w="),
                 qPrintable(cut.at(1)));
    }

    // A widget laid past its parent's edge is outside it, and a control
    // clipped so is out of reach; inside a scroll area both are whole, and
    // a widget that follows the scroll offset is judged at every position.
    void outsideAndOutOfReach()
    {
        QWidget window;
        window.resize(600, 400);
        auto* box = new QWidget(&window);
        box->setGeometry(0, 200, 100, 40);
        auto* past = new QPushButton(QStringLiteral("Volume"), box);
        past->setObjectName(QStringLiteral("past"));
        past->setGeometry(80, 0, 60, 30);

        QWidget* content = nullptr;
        QScrollArea* area = walkArea(&window, 200, 500, &content);
        auto* far = new QPushButton(QStringLiteral("Far"), content);
        far->setGeometry(420, 10, 60, 30); // beyond the view, within the content
        // A strip that keeps to the view and holds a control moving with the
        // scroll offset, as a pinned header holds its edit-all cells.
        auto* strip = new QWidget(content);
        strip->setGeometry(0, 50, 200, 40);
        auto* moving = new QPushButton(QStringLiteral("Gain"), strip);
        moving->setGeometry(260, 0, 60, 30);
        connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, strip, [strip, moving](int x) {
            strip->move(x, strip->y());
            moving->move(260 - x, moving->y());
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList found = LayoutWalk::findings(&window, 1.0);
        QCOMPARE(walkOfKind(found, QStringLiteral("outside")),
                 QStringList{"outside QPushButton#past in QWidget x=80 y=200 w=60 h=30 room=100×40"});
        QCOMPARE(walkOfKind(found, QStringLiteral("unreachable")),
                 QStringList{"unreachable QPushButton#past 'Volume' x=80 y=200 w=60 h=30 in QWidget"});
        QCOMPARE(area->horizontalScrollBar()->value(), 0); // put back
    }

    // A control no scrolling shows: beyond a view whose scroll bar is off.
    void aScrollBarThatIsOffReachesNothing()
    {
        QWidget window;
        window.resize(600, 400);
        QWidget* content = nullptr;
        QScrollArea* area = walkArea(&window, 200, 500, &content);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* far = new QPushButton(QStringLiteral("Far"), content);
        far->setGeometry(420, 10, 60, 30);
        auto* wide = new QPushButton(QStringLiteral("Wide"), content); // wider than the view: seen in parts
        wide->setGeometry(0, 50, 180, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(walkOfKind(LayoutWalk::findings(&window, 1.0), QStringLiteral("unreachable")),
                 QStringList{"unreachable QPushButton 'Far' x=420 y=10 w=60 h=30"});
    }

    // A pinned table scrolls sideways by design; a part of it that should
    // stay in its view and does not is a finding, another scroll area wider
    // than its view is one too, and above 100 % so is anything but the page
    // container over its minimum layout.
    void pinsAndSidewaysOverflow_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("container");
        QTest::addColumn<QStringList>("sideways");
        QTest::newRow("100 %") << 1.0 << 1200
                               << QStringList{"scroll x=0 y=200 w=300 sisu=1200",
                                              "scroll x=0 y=340 w=300 sisu=600"};
        QTest::newRow("150 %, the container over its 800 points")
            << 1.5 << 1200 << QStringList{"scroll x=0 y=340 w=300 sisu=600"};
    }
    void pinsAndSidewaysOverflow()
    {
        QFETCH(double, scale);
        QFETCH(int, container);
        QFETCH(QStringList, sideways);
        QWidget window;
        window.resize(800, 500);
        QWidget* content = nullptr;
        QScrollArea* table = walkArea(&window, 300, 1000, &content);
        HorizontalPin pin;
        StickyPin::install(content, &pin);
        new HorizontalPinReader(table, &pin);
        pin.setViewport(300);
        auto* header = new QLabel(QStringLiteral("Group"));
        auto* pinned = new PinnedToViewport(header, &pin, content);
        pinned->setGeometry(0, 0, 300, 20);
        // A note kept on a pin that no reading moves: it scrolls away with the rows.
        HorizontalPin stale;
        stale.setViewport(300);
        auto* loose = new QLabel(QStringLiteral("Note"));
        loose->setObjectName(QStringLiteral("loose"));
        auto* note = new PinnedToViewport(loose, &stale, content);
        note->setGeometry(0, 40, 300, 20);

        QWidget* inside = nullptr;
        QScrollArea* page = walkArea(&window, 300, container, &inside);
        page->move(0, 200);
        QScrollArea* other = walkArea(&window, 300, 600, &inside);
        other->move(0, 340);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList found = LayoutWalk::findings(&window, scale);
        const QStringList pins = walkOfKind(found, QStringLiteral("pin"));
        QCOMPARE(pins.size(), 1);
        QCOMPARE(pins.first(), QStringLiteral("pin QLabel#loose x=-150 w=300 view=300 at 150"));
        QCOMPARE(walkOfKind(found, QStringLiteral("scroll")), sideways);
    }
};

QTEST_MAIN(TestLayoutWalk)
#include "tst_layoutwalk.moc"
