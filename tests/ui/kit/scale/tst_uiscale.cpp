#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/TestProfile.h"
#include "ui/kit/charts/ChartZoomKit.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstddef>
#include <memory>
#include <new>

namespace {
QWidget* samplePage(QLabel** labelOut = nullptr)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("Channel name"), page);
    v->addWidget(label);
    v->addWidget(new QLineEdit(QStringLiteral("Vocal 1"), page));
    v->addWidget(new QCheckBox(QStringLiteral("Mute"), page));
    v->addWidget(new QPushButton(QStringLiteral("Apply"), page));
    if (labelOut)
        *labelOut = label;
    return page;
}

/// Counts the events of one type its watched objects receive.
class EventCounter : public QObject
{
public:
    EventCounter(QEvent::Type type, int* count)
        : m_type(type)
        , m_count(count)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int* m_count;
};
} // namespace

class TestUIScale : public QObject
{
    Q_OBJECT
    TestProfile m_profile;

private Q_SLOTS:
    void initTestCase()
    {
        SharedInstance<AppSettings>::reset();
        UIScaleController::shared().install();
    }

    void pageFollowsTheFactorAtOnce()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        QLabel* label = nullptr;
        std::unique_ptr<QWidget> page(samplePage(&label));
        scale.addRoot(page.get());
        const QSize at100 = page->sizeHint();
        const double basePt = label->font().pointSizeF();
        const int indicator100 = page->style()->pixelMetric(QStyle::PM_IndicatorWidth);

        AppSettings::shared().setUiScale(1.5); // the settings window's change
        QCOMPARE(scale.factor(), 1.5);
        QVERIFY(qAbs(label->font().pointSizeF() - basePt * 1.5) < 0.01);
        QCOMPARE(UIScale::factorFor(label), 1.5);
        QCOMPARE(UIScale::px(label, 10), 15);
        const QSize at150 = page->sizeHint();
        const double ratio = double(at150.width()) / at100.width();
        QVERIFY2(ratio > 1.3 && ratio < 1.7, qPrintable(QString::number(ratio)));
        QVERIFY(at150.height() > at100.height() * 1.3);
        QCOMPARE(page->style()->pixelMetric(QStyle::PM_IndicatorWidth), qRound(indicator100 * 1.5));

        scale.setFactor(0.9);
        QVERIFY(page->sizeHint().width() < at100.width());
        scale.setFactor(1.0);
        QCOMPARE(page->sizeHint(), at100);
        QCOMPARE(page->style()->pixelMetric(QStyle::PM_IndicatorWidth), indicator100);
    }

    void trackedOwnFontsFollowTheRoot()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        QWidget page;
        auto* title = new QLabel(QStringLiteral("Receivers"), &page);
        // A font of its own: the root's font change no longer reaches it by itself.
        UIScale::track(title, [title] { title->setFont(UIScale::font(title, 16, QFont::Bold)); });
        QCOMPARE(title->font().pointSizeF(), 16.0);
        scale.addRoot(&page);
        scale.setFactor(1.5);
        QCOMPARE(title->font().pointSizeF(), 24.0);
        QVERIFY(title->font().bold());
        scale.setFactor(0.9);
        QVERIFY(qAbs(title->font().pointSizeF() - 14.4) < 1e-9);
        scale.setFactor(1.0);
    }

    // A combo box measures its least size again when its font changes, by
    // the root's scale or a font of its own, as one made in the new font does.
    void comboBoxesMeasureAgainInANewFont_data()
    {
        QTest::addColumn<bool>("ownFont");
        QTest::newRow("the root's scale") << false;
        QTest::newRow("a font of its own") << true;
    }
    void comboBoxesMeasureAgainInANewFont()
    {
        QFETCH(bool, ownFont);
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        const auto pageWithCombo = [&scale](QWidget& page) {
            auto* box = new QComboBox(&page);
            box->addItems({QStringLiteral("Keskmine"), QStringLiteral("Väike")});
            (new QVBoxLayout(&page))->addWidget(box);
            scale.addRoot(&page);
            return box;
        };
        QWidget page;
        QComboBox* live = pageWithCombo(page);
        page.show();
        const QSize before = live->minimumSizeHint();
        const QFont larger = UIScale::font(live, 20);
        if (ownFont)
            live->setFont(larger);
        else
            scale.setFactor(1.5);
        QWidget freshPage;
        QComboBox* fresh = pageWithCombo(freshPage);
        if (ownFont)
            fresh->setFont(larger);
        QVERIFY(fresh->minimumSizeHint().width() > before.width());
        QCOMPARE(live->minimumSizeHint(), fresh->minimumSizeHint());
        QCOMPARE(live->sizeHint(), fresh->sizeHint());
        scale.setFactor(1.0);
    }

    // A layout's spacing and margins in points follow the root, also for a
    // layout made before it has a widget; the layout or the widget whose scale
    // it takes may go first.
    void trackedLayoutsFollowTheRootAndMayGoFirst()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        QWidget page;
        auto* row = new QHBoxLayout;
        UIScale::trackLayout(&page, row, 6, QMarginsF(12, 9, 12, 9));
        auto* column = new QVBoxLayout(&page);
        column->addLayout(row);
        auto* owner = new QWidget(&page);
        UIScale::trackLayout(owner, column, 4);
        scale.addRoot(&page);
        QCOMPARE(row->spacing(), 6);
        QCOMPARE(row->contentsMargins(), QMargins(12, 9, 12, 9));
        QCOMPARE(column->spacing(), 4);
        scale.setFactor(1.5);
        QCOMPARE(row->spacing(), 9);
        QCOMPARE(row->contentsMargins(), QMargins(18, 14, 18, 14));
        QCOMPARE(column->spacing(), 6);
        column->removeItem(row);
        delete row;
        delete owner;
        scale.setFactor(1.0);
        QCOMPARE(column->spacing(), 6); // its owner gone, nothing sets it any more
    }

    // A part built, and polished, on its own before a page places it (a
    // family's section another page embeds) takes the scale of the tree it
    // shows in, and that of the next one it is moved to.
    void partBuiltAloneTakesTheScaleOfTheTreeItShowsIn()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.5);
        QWidget page;
        auto* pageColumn = new QVBoxLayout(&page);
        scale.addRoot(&page);
        auto* part = new QWidget;
        auto* inner = new QWidget(part);
        (new QVBoxLayout(part))->addWidget(inner);
        auto* title = new QLabel(QStringLiteral("Chargers"), inner);
        UIScale::track(title, [title] { title->setFont(UIScale::font(title, 12, QFont::Bold)); });
        UIScale::track(inner, [inner] { inner->setMinimumWidth(UIScale::px(inner, 100)); });
        inner->setVisible(true); // polishes the part's whole tree while it is alone
        QCOMPARE(title->font().pointSizeF(), 12.0);

        pageColumn->addWidget(part);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(title->font().pointSizeF(), 18.0);
        QVERIFY(title->font().bold());
        QCOMPARE(inner->minimumWidth(), 150);

        QWidget zoomed;
        auto* zoomedColumn = new QVBoxLayout(&zoomed);
        UIScale::setRootFactor(&zoomed, 1.2);
        zoomedColumn->addWidget(part);
        zoomed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoomed));
        QVERIFY(qAbs(title->font().pointSizeF() - 14.4) < 1e-9);
        QCOMPARE(inner->minimumWidth(), 120);
        scale.setFactor(1.0);
    }

    void chartZoomButtonsTakeTheScaleOfTheTreeTheyJoin()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.5);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        scale.addRoot(&page);
        auto* buttons = new ChartZoomButtons; // a chart's bar is built before its page places it
        QCOMPARE(buttons->inButton()->iconSize(), QSize(14, 14));
        column->addWidget(buttons);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(buttons->inButton()->iconSize(), QSize(21, 21));
        QCOMPARE(buttons->outButton()->iconSize(), QSize(21, 21));
        scale.setFactor(1.0);
    }

    void mainWindowMinimumGrowsWithTheFactor()
    {
        auto& scale = UIScaleController::shared();
        QWidget window;
        scale.setFactor(1.0);
        scale.addMinWindow(&window);
        const QSizeF expected100 = UIScale::minWindow(1.0, UIScale::mainScreenVisible());
        QCOMPARE(window.minimumSize(), expected100.toSize());
        scale.setFactor(1.5);
        QCOMPARE(window.minimumSize(), UIScale::minWindow(1.5, UIScale::mainScreenVisible()).toSize());
        QVERIFY(window.minimumWidth() >= 1040);
        scale.setFactor(1.0);
    }

    void sheetIsCappedToTheScreenButNeverBelowFull()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        QDialog sheet;
        auto* v = new QVBoxLayout(&sheet);
        auto* big = new QWidget(&sheet);
        const QSizeF screen = *UIScale::mainScreenVisible();
        // Far too wide for 150 %; fixed sizes go through the scale.
        UIScale::track(big,
                       [big, screen] { big->setMinimumSize(UIScale::px(big, screen.width() * 0.8), 50); });
        v->addWidget(big);
        scale.addRoot(&sheet, true);
        sheet.show();
        scale.setFactor(1.5);
        QTRY_VERIFY(scale.effectiveFactor(&sheet) < 1.5);
        QVERIFY(scale.effectiveFactor(&sheet) >= 1.0);
        QCOMPARE(UIScale::factorFor(&sheet), scale.effectiveFactor(&sheet));
        scale.setFactor(0.9);
        QCOMPARE(scale.effectiveFactor(&sheet), 0.9);
        scale.setFactor(1.0);
    }

    // A sheet of a fixed width whose part asks for more is fitted to the screen at the width it takes:
    // the offscreen screen holds it at 150 %, though not the width its part asks for.
    void aFixedWidthSheetIsFittedAtTheWidthItTakes()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        QDialog sheet;
        auto* v = new QVBoxLayout(&sheet);
        // One line that gives way to the sheet's width (a status line, say).
        auto* line =
            new QLabel(QString(QStringLiteral("What goes cannot be brought back. ")).repeated(4), &sheet);
        line->setMinimumWidth(1);
        v->addWidget(line);
        UIScale::track(&sheet, [&sheet] { sheet.setFixedWidth(UIScale::px(&sheet, 300)); });
        scale.addRoot(&sheet, true);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        const QSizeF room = *UIScale::mainScreenVisible() - QSizeF(60, 90);
        QVERIFY2(sheet.sizeHint().width() > room.width() / 1.5, "the part asks for more than 150 % leaves");
        scale.setFactor(1.5);
        QTRY_COMPARE(scale.effectiveFactor(&sheet), 1.5);
        QCOMPARE(sheet.width(), 450);
        scale.setFactor(1.0);
    }

    // A sheet of a fixed size fits the screen at that size, however little its parts ask for: measured by
    // its parts alone, it kept the whole factor and ran out of the screen.
    void aFixedSizeSheetFitsTheScreenAtTheSizeItTakes()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        const QSizeF room = *UIScale::mainScreenVisible() - QSizeF(60, 90);
        QDialog sheet;
        auto* v = new QVBoxLayout(&sheet);
        v->addWidget(new QLabel(QStringLiteral("Searching…"), &sheet));
        UIScale::track(&sheet, [&sheet, room] {
            sheet.setFixedSize(UIScale::px(&sheet, room.width() * 0.5),
                               UIScale::px(&sheet, room.height() * 0.8));
        });
        scale.addRoot(&sheet, true);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        scale.setFactor(1.5);
        QTRY_VERIFY(qAbs(scale.effectiveFactor(&sheet) - 1.25) < 0.01);
        QTRY_VERIFY(sheet.height() <= room.height());
        scale.setFactor(1.0);
    }

    // Texts that wrap break their lines anew at each factor, so the sheet's size at factor 1 read off one
    // factor differs from that read off another: the sheet comes to rest at a factor it fits at, instead of
    // taking new fonts every few turns of the event loop for as long as it is open.
    void aSheetOfWrappedTextsComesToRestWhereItFits_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<double>("width");
        for (const int words : {40, 90, 160})
            for (const double width : {0.55, 0.62, 0.68})
                QTest::addRow("%d words, %.2f of the room", words, width) << words << width;
    }
    void aSheetOfWrappedTextsComesToRestWhereItFits()
    {
        QFETCH(int, words);
        QFETCH(double, width);
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        const QSizeF room = *UIScale::mainScreenVisible() - QSizeF(60, 90);
        QDialog sheet;
        auto* v = new QVBoxLayout(&sheet);
        for (int i = 0; i < 3; ++i) {
            auto* text = new QLabel(
                QString(QStringLiteral("The computer must be on the same network. ")).repeated(words / 8 + i),
                &sheet);
            text->setWordWrap(true);
            v->addWidget(text);
        }
        auto* wide = new QWidget(&sheet);
        UIScale::track(
            wide, [wide, room, width] { wide->setFixedSize(UIScale::px(wide, room.width() * width), 1); });
        v->addWidget(wide);
        scale.addRoot(&sheet, true);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        int fontChanges = 0;
        EventCounter counter(QEvent::FontChange, &fontChanges);
        sheet.installEventFilter(&counter);
        scale.setFactor(1.5);
        int quiet = 0;
        for (int turn = 0; turn < 4000 && quiet < 60; ++turn) {
            const int before = fontChanges;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            quiet = fontChanges == before ? quiet + 1 : 0;
        }
        QVERIFY2(quiet >= 60, qPrintable(QStringLiteral("%1 font changes").arg(fontChanges)));
        const double e = scale.effectiveFactor(&sheet);
        QVERIFY(e >= 1.0 && e <= 1.5);
        QVERIFY(sheet.sizeHint().width() <= room.width() + 1 || e == 1.0);
        QVERIFY(sheet.sizeHint().height() <= room.height() + 1 || e == 1.0);
        sheet.removeEventFilter(&counter);
        scale.setFactor(1.0);
    }

    void pageZoomGrowsControlsAndNoTextIsTooSmall()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        QWidget page;
        auto* v = new QVBoxLayout(&page);
        auto* box = new QCheckBox(QStringLiteral("Mute"), &page);
        auto* slider = new QSlider(Qt::Horizontal, &page);
        auto* bar = new QScrollBar(Qt::Vertical, &page);
        // A style sheet of its own must not keep a widget from the scale.
        auto* styled = new QPushButton(QStringLiteral("Turn on a system…"), &page);
        styled->setStyleSheet(QStringLiteral("QPushButton { border: none; }"));
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(slider),
                           static_cast<QWidget*>(bar), static_cast<QWidget*>(styled)})
            v->addWidget(w);
        const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
        const QSize boxHint = box->sizeHint();
        const int handle = slider->sizeHint().height();
        const int barWidth = bar->sizeHint().width();
        const double styledPt = styled->font().pointSizeF();

        UIScale::setRootFactor(&page, 1.5); // the page zoom
        QCOMPARE(box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box), qRound(indicator * 1.5));
        QVERIFY(box->sizeHint().height() > boxHint.height());
        QVERIFY(slider->sizeHint().height() > handle);
        QVERIFY(bar->sizeHint().width() > barWidth);
        QVERIFY(qAbs(styled->font().pointSizeF() - styledPt * 1.5) < 0.05);
        // Outside any root the window factor holds.
        QCOMPARE(box->style()->pixelMetric(QStyle::PM_IndicatorWidth), indicator);

        // A caption asked for below the smallest size gets the smallest, scaled.
        QCOMPARE(UIScale::font(&page, 5).pointSizeF(), UIScale::kMinTextPoints * 1.5);
        QCOMPARE(UIScale::font(nullptr, 11).pointSizeF(), 11.0);
    }

    void sheetInsideTheWindowIsNotScaledTwice()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.5);
        QWidget window;
        scale.addRoot(&window);
        auto* sheet = new QDialog;
        auto* button = new QPushButton(QStringLiteral("Cancel"), sheet);
        scale.addRoot(sheet, true);
        QCOMPARE(UIScale::factorFor(button), 1.5);
        const double pt = button->font().pointSizeF();
        sheet->setParent(&window, Qt::Widget); // shown as a sheet inside the window
        QCOMPARE(UIScale::factorFor(button), 1.5);
        QVERIFY(qAbs(button->font().pointSizeF() - pt) < 0.01);
        scale.setFactor(1.0);
        QCOMPARE(UIScale::factorFor(button), 1.0);
    }

    // The factor a widget was last told must not outlive the tree it was
    // found in: a part moved between roots, a root's own zoom, a root set
    // above it later, a new widget where a deleted one was.
    void factorFollowsEveryChangeOfTheTreeAbove_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<double>("expected");
        QTest::newRow("ancestor moved to the other root") << 0 << 2.0;
        QTest::newRow("own root zoomed") << 1 << 1.25 * 1.5;
        QTest::newRow("root set on the ancestor") << 2 << 1.5 * 3.0;
        QTest::newRow("ancestor taken out of every root") << 3 << 1.0;
    }
    void factorFollowsEveryChangeOfTheTreeAbove()
    {
        QFETCH(int, change);
        QFETCH(double, expected);
        QWidget first;
        QWidget second;
        UIScale::setRootFactor(&first, 1.5);
        UIScale::setRootFactor(&second, 2.0);
        auto* part = new QWidget(&first);
        auto* leaf = new QLabel(QStringLiteral("-12 dBFS"), new QWidget(part));
        QCOMPARE(UIScale::factorFor(leaf), 1.5); // asked once, remembered
        QCOMPARE(UIScale::rootFactor(leaf), std::optional(1.5));
        switch (change) {
        case 0: part->setParent(&second); break;
        case 1: UIScale::setRootFactor(&first, 1.25 * 1.5); break;
        case 2: UIScale::setRootFactor(part, 3.0); break;
        case 3: part->setParent(nullptr); break;
        }
        QCOMPARE(UIScale::factorFor(leaf), expected);
        QCOMPARE(UIScale::pt(leaf, 10), 10 * expected);
        if (change == 3)
            delete part;
    }

    void newWidgetNeverTakesTheFactorOfADeletedOne()
    {
        QWidget root;
        UIScale::setRootFactor(&root, 1.5);
        // Widgets of one size come and go at the same few addresses.
        for (int i = 0; i < 50; ++i) {
            auto* scaled = new QWidget(&root);
            QCOMPARE(UIScale::factorFor(scaled), 1.5);
            delete scaled;
            const std::unique_ptr<QWidget> plain = std::make_unique<QWidget>();
            QCOMPARE(UIScale::factorFor(plain.get()), 1.0);
            QCOMPARE(UIScale::rootFactor(plain.get()), std::nullopt);
        }
    }

    // A window or sheet of its own has no parent to hear of its end or of a
    // successor's birth; the successor built where it was is a plain widget.
    void topLevelAtADeletedRootsPlaceIsUnscaled()
    {
        alignas(QWidget) std::byte place[sizeof(QWidget)];
        auto* sheet = new (place) QWidget;
        UIScale::setRootFactor(sheet, 1.5);
        QCOMPARE(UIScale::factorFor(sheet), 1.5);
        sheet->~QWidget();
        auto* menu = new (place) QWidget;
        QCOMPARE(static_cast<void*>(menu), static_cast<void*>(sheet));
        const double factor = UIScale::factorFor(menu);
        const std::optional<double> root = UIScale::rootFactor(menu);
        menu->~QWidget();
        QCOMPARE(factor, 1.0);
        QCOMPARE(root, std::nullopt);
    }

    // Of two trackers that set the same thing the later one holds after a
    // live change, as in a fresh build, whichever of them the layout owns.
    void laterOfTwoTrackersHoldsAfterALiveChange_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("layout's tracker, then the widget's") << 0;
        QTest::newRow("widget's tracker, then the layout's") << 1;
        QTest::newRow("two layout trackers") << 2;
        QTest::newRow("two widget trackers") << 3;
    }
    void laterOfTwoTrackersHoldsAfterALiveChange()
    {
        QFETCH(int, shape);
        auto& scale = UIScaleController::shared();
        for (const bool live : {false, true}) {
            scale.setFactor(live ? 1.0 : 1.5);
            QWidget window;
            auto* holder = new QWidget(new QWidget(&window));
            auto* line = new QHBoxLayout(holder);
            const auto spacing = [line, holder](double points) {
                return [line, holder, points] { line->setSpacing(UIScale::px(holder, points)); };
            };
            const auto width = [holder](double points) {
                return [holder, points] { holder->setMinimumWidth(UIScale::px(holder, points)); };
            };
            switch (shape) {
            case 0:
                UIScale::trackLayout(holder, line, 4);
                UIScale::track(line, holder, spacing(10));
                break;
            case 1:
                UIScale::track(holder, spacing(4));
                UIScale::trackLayout(holder, line, 10);
                break;
            case 2:
                UIScale::trackLayout(holder, line, 4);
                UIScale::trackLayout(holder, line, 10);
                break;
            default: UIScale::track(holder, width(4)); UIScale::track(holder, width(10));
            }
            scale.addRoot(&window);
            scale.setFactor(1.5);
            QCOMPARE(shape == 3 ? holder->minimumWidth() : line->spacing(), 15);
        }
        scale.setFactor(1.0);
    }

    // Code that runs again (a rebuild into the same widget) makes its tracker
    // again: the later one of the same widget and thing replaces the earlier.
    void trackerOfTheSameThingReplacesTheEarlier()
    {
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        QWidget page;
        auto* label = new QLabel(QStringLiteral("Receivers"), &page);
        auto* line = new QHBoxLayout(label);
        scale.addRoot(&page);
        QList<int> runs(3, 0);
        for (int rebuild = 0; rebuild < 3; ++rebuild) {
            UIScale::track(label, "width", [label, &runs, rebuild] {
                ++runs[rebuild];
                label->setMinimumWidth(UIScale::px(label, 40 + rebuild));
            });
            UIScale::trackLayout(label, line, 2 + rebuild);
        }
        int height = 0;
        UIScale::track(label, "height", [label, &height] {
            ++height;
            label->setMinimumHeight(UIScale::px(label, 20));
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString tracker = QStringLiteral("cvair.uiScaleTracker");
        QCOMPARE(label->findChildren<QObject*>(tracker, Qt::FindDirectChildrenOnly).size(), 2);
        QCOMPARE(line->findChildren<QObject*>(tracker).size(), 1);
        runs.fill(0);
        height = 0;
        scale.setFactor(1.5);
        QCOMPARE(runs[0], 0);
        QCOMPARE(runs[1], 0);
        QVERIFY(runs[2] > 0);
        QVERIFY(height > 0); // another thing of the same widget stays
        QCOMPARE(label->minimumWidth(), 63);
        QCOMPARE(label->minimumHeight(), 30);
        QCOMPARE(line->spacing(), 6);
        scale.setFactor(1.0);
    }

    // Two trackers that give one widget different fonts (a text helper's and
    // its caller's) end in the later one's font instead of setting each other
    // off, now and on every change.
    void twoFontTrackersOfOneWidgetEndInTheLater_data()
    {
        QTest::addColumn<bool>("followed");
        QTest::newRow("text helper, then the caller's followText") << true;
        QTest::newRow("two trackers that set a font") << false;
    }
    void twoFontTrackersOfOneWidgetEndInTheLater()
    {
        QFETCH(bool, followed);
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        QWidget page;
        scale.addRoot(&page);
        QLabel* label = nullptr;
        if (followed) {
            label =
                KitText::label(QStringLiteral("Receivers"), UIScale::kCaption, QFont::Normal, false, &page);
            UIScale::followText(label, UIScale::kTitle2, QFont::Bold);
        } else {
            label = new QLabel(QStringLiteral("Receivers"), &page);
            UIScale::track(label, [label] { label->setFont(UIScale::font(label, 9)); });
            UIScale::track(label, [label] { label->setFont(UIScale::font(label, 14, QFont::Bold)); });
        }
        const auto expected = [&] {
            return followed ? UIScale::textFont(label, UIScale::kTitle2, QFont::Bold).pointSizeF()
                            : UIScale::font(label, 14).pointSizeF();
        };
        QCOMPARE(label->font().pointSizeF(), expected());
        scale.setFactor(1.5);
        QCOMPARE(label->font().pointSizeF(), expected());
        QVERIFY(label->font().bold());
        scale.setFactor(1.0);
        QCOMPARE(label->font().pointSizeF(), expected());
    }

    // What is made under a text-sized part takes the part's size when it is
    // built, as it does after a scale change, and one with a size of its own
    // keeps that; also rows built again while the part shows.
    void childrenMadeUnderATextSizedPartTakeItsSize_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("at 100 %") << 1.0 << false;
        QTest::newRow("at 150 %") << 1.5 << false;
        QTest::newRow("built again while it shows, at 150 %") << 1.5 << true;
    }
    void childrenMadeUnderATextSizedPartTakeItsSize()
    {
        QFETCH(double, factor);
        QFETCH(bool, rebuilt);
        auto& scale = UIScaleController::shared();
        scale.setFactor(factor);
        const auto restore = qScopeGuard([&scale] { scale.setFactor(1.0); });
        QWidget page;
        scale.addRoot(&page);
        auto* column = new QVBoxLayout(&page);
        auto* rows = new QWidget(&page);
        auto* grid = new QVBoxLayout(rows);
        UIScale::followText(rows, UIScale::kCallout);
        column->addWidget(rows);
        struct Made
        {
            QPointer<QLabel> direct, nested, movedIn, own;
        } made;
        const auto build = [&] {
            made.direct = new QLabel(QStringLiteral("Volume"), rows);
            auto* line = new QWidget(rows);
            auto* across = new QHBoxLayout(line);
            made.nested = new QLabel(QStringLiteral("Balance"), line);
            across->addWidget(made.nested);
            made.movedIn = new QLabel(QStringLiteral("Limit"));
            made.movedIn->setParent(rows);
            made.own = new QLabel(QStringLiteral("shared"), rows);
            UIScale::followText(made.own, UIScale::kCaption);
            for (QWidget* w :
                 {static_cast<QWidget*>(made.direct.data()), line, static_cast<QWidget*>(made.movedIn.data()),
                  static_cast<QWidget*>(made.own.data())})
                grid->addWidget(w);
        };
        if (!rebuilt)
            build();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        if (rebuilt)
            build();
        const double callout = UIScale::textFont(rows, UIScale::kCallout).pointSizeF();
        const double caption = UIScale::textFont(rows, UIScale::kCaption).pointSizeF();
        const auto sizes = [&made] {
            return QList<double>{made.direct->font().pointSizeF(), made.nested->font().pointSizeF(),
                                 made.movedIn->font().pointSizeF(), made.own->font().pointSizeF()};
        };
        const QList<double> expected{callout, callout, callout, caption};
        QTRY_COMPARE(sizes(), expected);
        scale.setFactor(factor * 2);
        scale.setFactor(factor);
        QCOMPARE(sizes(), expected);
    }

    void adaptiveHeaderWrapsWhenNarrow()
    {
        auto* title = new QLabel(QStringLiteral("Receivers"));
        auto* controls = new QPushButton(QStringLiteral("Add receiver…"));
        AdaptiveHeader header(title, controls);
        const int oneRow = header.sizeHint().width();
        header.resize(oneRow + 40, header.heightForWidth(oneRow + 40));
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        QVERIFY(header.isOneRow());
        QCOMPARE(controls->geometry().right(), header.width() - 1);
        QCOMPARE(title->x(), 0);
        const int narrow = oneRow - 20;
        QVERIFY(header.heightForWidth(narrow) > header.heightForWidth(oneRow + 40));
        header.resize(narrow, header.heightForWidth(narrow));
        QTRY_VERIFY(!header.isOneRow());
        QCOMPARE(controls->geometry().right(), header.width() - 1); // stays at the trailing edge
        QVERIFY(controls->y() >= title->geometry().bottom() + 8);
    }
};

QTEST_MAIN(TestUIScale)
#include "tst_uiscale.moc"
