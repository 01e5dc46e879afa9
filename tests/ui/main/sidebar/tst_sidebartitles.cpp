// The sidebar's titles: a title too wide for its row goes on in a second
// line instead of being cut.

#include "foundation/families/AppSection.h"
#include "shell/AppModel.h"
#include "support/StoreTestEnvironment.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/sidebar/Sidebar.h"
#include "ui/shell/SidebarRow.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"

#include <QTest>
#include <QVBoxLayout>

class TestSidebarTitles : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

    /// Each row's title and its shown lines.
    static QMap<QString, QString> shownTitles(const Sidebar& sidebar)
    {
        QMap<QString, QString> out;
        for (const SidebarRow* row : sidebar.rows()) {
            const auto* title = row->findChild<ElidedLabel*>();
            if (title && title->isVisible())
                out.insert(title->fullText(), title->text());
        }
        return out;
    }

private Q_SLOTS:
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        OfflineStation::testNoSave = false;
        m_env.reset();
    }

    // Whole words go on in a second line; only what no line holds is
    // shortened. Widths are those of the regular title.
    void aTitleTakesASecondLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("count");
        const QString title = QStringLiteral("Spekter ja koordineerimine");
        const QString word = QStringLiteral("Koordineerimisviisard");
        const QStringList two{"Spekter ja", "koordineerimine"};
        QTest::newRow("room for the title") << title << 2 << false << title << 2 << QStringList{title} << 1;
        QTest::newRow("the same room, bold") << title << 2 << true << title << 2 << two << 2;
        QTest::newRow("too narrow for its last word")
            << title << 2 << false << QStringLiteral("koordineerimine") << -10 << QStringList{} << 2;
        QTest::newRow("one line allowed") << title << 1 << false << title << -1 << QStringList{} << 1;
        // Given exactly its measured width (a layout's whole pixels), whole.
        const QString scan = QStringLiteral("Sageduse skaneerimine");
        for (const int allowed : {1, 2})
            QTest::addRow("exactly its width, %d line(s)", allowed)
                << scan << allowed << false << scan << 0 << QStringList{scan} << 1;
        QTest::newRow("one word too long") << word << 2 << false << word << -1 << QStringList{} << 1;
    }
    void aTitleTakesASecondLine()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(bool, bold);
        QFETCH(QString, measure);
        QFETCH(int, extra);
        QFETCH(QStringList, shown); // empty: shortened
        QFETCH(int, count);
        m_env = std::make_unique<StoreTestEnvironment>();
        ElidedLabel label(text);
        label.setMaxLines(lines);
        const int width = label.fontMetrics().horizontalAdvance(measure) + extra;
        QFont font = label.font();
        font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
        label.setFont(font);
        label.show(); // a hidden label is told its size only once shown
        label.resize(width, label.heightForWidth(width));
        if (shown.isEmpty()) {
            QVERIFY(label.isElided());
            QVERIFY2(label.text().endsWith(u'…'), qPrintable(label.text()));
        } else {
            QCOMPARE(label.text().split(u'\n'), shown);
            QVERIFY(!label.isElided());
        }
        QCOMPARE(int(label.text().count(u'\n')) + 1, count);
        QCOMPARE(label.heightForWidth(width), label.linesHeight(count));
        QCOMPARE(label.fullText(), text);
    }

    // Hidden, a title keeps its whole text, a new one too, and is shortened
    // once shown; shown, each new text is measured anew at the same width.
    void aHiddenTitleIsShortenedOnceShown()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        const QString title = QStringLiteral("Spekter ja koordineerimine");
        const QString scan = QStringLiteral("Sageduse skaneerimine");
        const QString word = QStringLiteral("Spekter");
        QWidget window;
        auto* label = new ElidedLabel(title, &window);
        const int narrow = label->fontMetrics().horizontalAdvance(word) + 2;
        label->resize(narrow, label->sizeHint().height());
        QCOMPARE(label->text(), title);
        label->setFullText(scan);
        QCOMPARE(label->text(), scan);
        QVERIFY(!label->isElided());

        window.show();
        QVERIFY(label->isElided());
        QCOMPARE(label->text(), label->fontMetrics().elidedText(scan, Qt::ElideRight, narrow));
        label->setFullText(word);
        QCOMPARE(label->text(), word);
        label->setFullText(title);
        QCOMPARE(label->text(), label->fontMetrics().elidedText(title, Qt::ElideRight, narrow));
        label->resize(label->sizeHint());
        QCOMPARE(label->text(), title);
    }

    // In the sidebar's starting width, every title is whole (long ones in
    // two lines, with the room two lines need), also the shown page's bold
    // one (Frequency Scan, the longest page row); in English each on one line.
    void everyTitleIsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("scale");
        QTest::newRow("English 100 %") << QStringLiteral("en") << 1.0;
        QTest::newRow("Estonian 100 %") << QStringLiteral("et") << 1.0;
        QTest::newRow("Estonian 150 %") << QStringLiteral("et") << 1.5;
    }
    void everyTitleIsWhole()
    {
        QFETCH(QString, language);
        QFETCH(double, scale);
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{
            .userName = std::nullopt, .language = language, .manualClock = false});
        OfflineStation::testNoSave = true;
        StationManager manager;
        const std::shared_ptr<ZadezavuStore> store = manager.addOffline(
            OfflineStation::create(QStringLiteral("Stage"), QStringLiteral("purple"), false, false),
            std::nullopt);
        UIScaleController::shared().setFactor(scale);
        QWidget window;
        UIScaleController::shared().addRoot(&window);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* sidebar = new Sidebar(manager, store, &window);
        column->addWidget(sidebar);
        // As short as the smallest window leaves it: the list scrolls, its
        // scroll bar taking room from the rows.
        window.resize(UIScale::px(&window, Sidebar::kStartWidth), UIScale::px(&window, 560));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (const AppSection section : {AppSection::overview, AppSection::scan}) {
            manager.app().setSection(section);
            QVERIFY(WidgetsQuiet::settle()); // the coalesced rebuild and its layout
            QStringList cut;
            for (const SidebarRow* row : sidebar->rows()) {
                const auto* title = row->findChild<ElidedLabel*>();
                const int lines = int(title->text().count(u'\n')) + 1;
                if (title->isElided() || title->height() + 1 < title->linesHeight(lines))
                    cut.append(title->fullText());
            }
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
            const QMap<QString, QString> titles = shownTitles(*sidebar);
            QVERIFY(titles.contains(AppSection(section).title()));
            if (language == QLatin1String("et")) {
                QCOMPARE(titles.value(AppSection(AppSection::scan).title()),
                         QStringLiteral("Sageduse\nskaneerimine"));
            } else {
                const QStringList wrapped = titles.values().filter(QStringLiteral("\n"));
                QVERIFY2(wrapped.isEmpty(), qPrintable(wrapped.join(QStringLiteral(", "))));
            }
        }
    }
};

QTEST_MAIN(TestSidebarTitles)
#include "tst_sidebartitles.moc"
