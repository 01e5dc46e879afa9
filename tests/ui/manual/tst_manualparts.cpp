/*
 * Builds the manual's widgets from small books and checks their texts, links, scrolling and
 * layout, from highlighted text and single blocks up to a whole chapter. Views take a navigator by
 * reference: clicks on links change its state, and a shown chapter follows its current section by
 * scrolling. Scrolling and filling in happen over later turns of the event loop, so those tests
 * wait for a result or let the widgets settle before they compare. The overlap test adds an
 * application-wide event filter that inspects the geometry at paint events while a chapter fills.
 */
#include "manual/ManualNavigator.h"
#include "shell/AppModel.h"
#include "support/ManualTestBook.h"
#include "support/RecordingUrlOpener.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/controls/LinkButton.h"
#include "ui/manual/ManualBlockView.h"
#include "ui/manual/ManualChapterView.h"
#include "ui/manual/ManualHighlight.h"
#include "ui/manual/ManualRichText.h"
#include "ui/manual/ManualSectionView.h"
#include "ui/manual/ManualTableView.h"

#include <QLabel>
#include <QLayout>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

/// The marked stretches of a highlighted text, as "start+length".
QStringList marks(const ManualStyledText& styled)
{
    QStringList out;
    for (const QTextLayout::FormatRange& range : styled.formats)
        out.append(QStringLiteral("%1+%2").arg(range.start).arg(range.length));
    return out;
}

QStringList texts(const QList<QLabel*>& labels)
{
    QStringList out;
    for (const QLabel* label : labels)
        out.append(label->text());
    return out;
}

/// The parts each layout inside `root` places over each other (frames crossing
/// by more than 1 each way) whenever a widget of it paints, once each.
class PaintedOverlaps : public QObject
{
public:
    // Keeps a reference to `root`, which must outlive this object. The filter sits on the
    // application rather than on `root`, so it also sees paints of child widgets that are created
    // later.
    explicit PaintedOverlaps(QWidget& root)
        : m_root(root)
    {
        qApp->installEventFilter(this);
    }
    ~PaintedOverlaps() override { qApp->removeEventFilter(this); }

    // Object names of each crossing pair, joined by a space. Pairs with the same names are
    // recorded once, however many frames show them.
    QStringList found;

protected:
    // An application filter runs before the widget handles the event, so the frames measured are
    // the ones about to be painted. A paint anywhere below the root checks the whole tree, and
    // returning false lets the painting go ahead.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            m_root.isAncestorOf(static_cast<QWidget*>(watched)))
            walk(&m_root);
        return false;
    }

private:
    // Collects the visible widgets of a layout, going down into nested layouts. Those belong to
    // the same parent widget, so the geometries share one coordinate system and can be compared
    // directly. Hidden widgets and spacers add nothing.
    static void placed(QLayout* layout, QList<QWidget*>& out)
    {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget* w = layout->itemAt(i)->widget(); w && w->isVisible())
                out.append(w);
            else if (QLayout* nested = layout->itemAt(i)->layout())
                placed(nested, out);
        }
    }
    void walk(QWidget* widget)
    {
        if (QLayout* layout = widget->layout()) {
            QList<QWidget*> parts;
            placed(layout, parts);
            for (qsizetype i = 0; i < parts.size(); ++i) {
                for (qsizetype j = i + 1; j < parts.size(); ++j) {
                    // Each pair is compared once, since j starts after i. Frames at y 0 and y 19,
                    // both 20 high, share one row and pass; at y 18 they share two rows and count,
                    // if they also cross by more than 1 in width.
                    const QRect both = parts[i]->geometry().intersected(parts[j]->geometry());
                    const QString pair = parts[i]->objectName() + u' ' + parts[j]->objectName();
                    if (both.width() > 1 && both.height() > 1 && !found.contains(pair))
                        found.append(pair);
                }
            }
        }
        // Goes through the direct children rather than the layout's items, because some widgets,
        // such as a scroll area's viewport, are in no layout. Parts with different parents are
        // never compared with each other.
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible())
                walk(child);
        }
    }

    QWidget& m_root;
};

/// A chapter whose first section takes the first turn alone, so its tables
/// (cells that wrap in a narrow column) come in on later turns.
ManualBook fillingBook()
{
    // 48 characters with the closing space, which keeps repeated copies apart. Fourteen of them
    // make the first section 672 characters long.
    const QString words = QStringLiteral("Carrier frequency and bandwidth of the channel. ");
    const auto section = [](QString id, QString body) {
        return ManualSection{id, u"ET " + id, id, body, body, {}, {}, std::nullopt};
    };
    // The overlap test waits for exactly three section views, so adding or removing a section here
    // means changing that count.
    return ManualBook{
        "test.2",
        {ManualChapter{
            "rf",
            "RF",
            "RF",
            "antenna.radiowaves.left.and.right",
            {section("rf.long", words.repeated(14)),
             section("rf.table", "| Part | What it does |\n|---|---|\n| Base | " + words.repeated(3) +
                                     "|\n| Antenna | " + words + "|\n| SEK | " + words.repeated(2) +
                                     "|\n\n> " + words.repeated(2) + "\n\n- " + words.repeated(3) +
                                     "\n- one"),
             section("rf.more", words.repeated(4) + "\n\n| A | B | C |\n|---|---|---|\n| " + words + "| " +
                                    words + "| x |\n| Frequency range | UHF | 1G4 |")}}}};
}

} // namespace

class TestManualParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_opener = &RecordingUrlOpener::install();
        // These tests use a navigator of their own over the test book instead of the shared one,
        // so cleanup has just this pointer to release.
        m_nav = std::make_unique<ManualNavigator>(manualTestBook());
        m_app = std::make_unique<AppModel>();
    }
    void cleanup()
    {
        // The model and navigator are released before the opener and the profile, the reverse of
        // the order in init.
        m_app.reset();
        m_nav.reset();
        SharedInstance<UrlOpener>::reset();
        m_profile.reset();
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("marks");
        // Each word of the query is looked for by itself. "Carrier" starts at index 16 and is 7
        // long, which gives "16+7"; the accented letter counts as one character, so the first word
        // is "0+6".
        QTest::newRow("two words, any case and accent")
            << QString::fromUtf8("Häired near the Carrier") << "haired CARRIER" << QStringList{"0+6", "16+7"};
        // The search goes on right where the last match ended, so the second "ab" is found at 2.
        QTest::newRow("back to back") << "abab"
                                      << "ab" << QStringList{"0+2", "2+2"};
        // "carr" covers 0 to 3 and "rier" covers 3 to 6. Both marks stay as they are, sharing
        // index 3, and are not merged into "0+7".
        QTest::newRow("words may overlap") << "carrier"
                                           << "carr rier" << QStringList{"0+4", "3+4"};
        QTest::newRow("empty text") << ""
                                    << "x" << QStringList{};
        // A query of spaces holds no words, so it marks nothing rather than every gap.
        QTest::newRow("blank query") << "text"
                                     << "  " << QStringList{};
    }
    void highlight()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QStringList, marks);
        const ManualStyledText styled = ManualHighlight::text(text, query);
        // The text must come back unchanged, since the marks are offsets into it.
        QCOMPARE(styled.text, text);
        // The fetched column hides the helper function of the same name, hence the leading colons.
        QCOMPARE(::marks(styled), marks);
        for (const QTextLayout::FormatRange& range : styled.formats)
            QCOMPARE(range.format.fontWeight(), int(QFont::Bold));
    }

    void tableFillsShortRows()
    {
        // The longest row sets the column count, and shorter rows are filled with blank cells: 3
        // rows by 3 columns give 9 cells. Cells are named by row and column from 0, so
        // "manualCell_2_1" is the filler after "x".
        ManualTableView table({{"A", "B", "C"}, {"1", "2"}, {"x"}});
        QCOMPARE(table.columnCount(), 3);
        QCOMPARE(table.findChildren<ManualRichText*>().size(), 9);
        auto* header = table.findChild<ManualRichText*>(QStringLiteral("manualCell_0_2"));
        auto* blank = table.findChild<ManualRichText*>(QStringLiteral("manualCell_2_1"));
        QCOMPARE(header->toPlainText(), QStringLiteral("C"));
        QVERIFY(blank->toPlainText().isEmpty());
        // A table with no rows must still construct, with no columns.
        QVERIFY(ManualTableView({}).columnCount() == 0);
    }

    void numberedMarkers()
    {
        ManualBlockView block(ManualBlock::numbered({"a", "b", "c"}));
        const QList<QLabel*> markers = block.findChildren<QLabel*>(QStringLiteral("manualListMarker"));
        QCOMPARE(texts(markers), QStringList({"1.", "2.", "3."}));
        for (const QLabel* marker : markers)
            QVERIFY(marker->minimumWidth() >= 14);
    }

    void inlineTextIsNeverMarkup()
    {
        // Angle brackets are shown as typed, while the double asterisks are taken as bold and
        // vanish from the plain text.
        ManualBlockView block(ManualBlock::paragraph("<b>not bold</b> and **bold**"));
        auto* text = block.findChild<ManualRichText*>();
        QCOMPARE(text->toPlainText(), QStringLiteral("<b>not bold</b> and bold"));
    }

    void footer_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("openView");
        QTest::addColumn<QStringList>("related");
        // A related section is listed with its chapter's title in front, even when that chapter is
        // hidden at the moment.
        QTest::newRow("page and related, one in a hidden chapter")
            << "rf.first" << true << QStringList{"RF › Second", "Digital › Hidden carrier"};
        QTest::newRow("only a page") << "rf.second" << true << QStringList{};
        QTest::newRow("neither") << "rf.third" << false << QStringList{};
    }
    void footer()
    {
        QFETCH(QString, id);
        QFETCH(bool, openView);
        QFETCH(QStringList, related);
        QString opened;
        // The id must exist in the test book, as the lookup is dereferenced at once. The callback
        // receives the raw app section of the "open view" button.
        ManualSectionView view(*m_nav, *m_nav->section(id), false, [&](const QString& raw) { opened = raw; });
        // With neither a page nor related sections the footer isn't created at all, so the lookup
        // must give null rather than a hidden widget.
        QCOMPARE(view.findChild<QWidget*>(QStringLiteral("manualFooter")) != nullptr,
                 openView || !related.isEmpty());
        auto* open = view.findChild<QPushButton*>(QStringLiteral("manualOpenView"));
        QCOMPARE(open != nullptr, openView);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("manualSeeAlso")) != nullptr, !related.isEmpty());
        QStringList shown;
        for (const LinkButton* link : view.findChildren<LinkButton*>())
            shown.append(link->text());
        QCOMPARE(shown, related);
        // The comparison above has tied this pointer to the row's flag, so null here means that
        // the row expects no button.
        if (open) {
            open->click();
            QCOMPARE(opened, m_nav->section(id)->appSection.value());
        }
    }

    void relatedInAHiddenChapterOpens()
    {
        // A query is set first so that the click has something to clear. Opening the target takes
        // three changes together: the query is emptied, the section becomes current and the system
        // switches to d6000, the one that shows its chapter.
        m_nav->setQuery("carrier");
        ManualSectionView view(*m_nav, *m_nav->section("rf.first"), true, {});
        view.findChild<LinkButton*>(QStringLiteral("manualRelated_d6k.hidden"))->click();
        QVERIFY(m_nav->query().isEmpty());
        QCOMPARE(m_nav->currentSectionId(), QStringLiteral("d6k.hidden"));
        QCOMPARE(m_nav->system(), ManualSystem(ManualSystem::d6000));
    }

    void chapterBackAndSources()
    {
        // The return section is set before the view is built, so the back link is there from the
        // start with that section's title.
        m_nav->setReturnSection(AppSection::rf);
        m_app->setSection(AppSection::manual);
        ManualChapterView chapter(*m_nav, *m_app, m_nav->book().chapters.first(), 1, {});
        QCOMPARE(chapter.findChild<QLabel*>(QStringLiteral("manualChapterTitle"))->text(),
                 QStringLiteral("1. RF"));
        // The two sections' links once each; "not an address" gives no row, the remark stays.
        QStringList sources;
        for (const LinkButton* link : chapter.findChildren<LinkButton*>(QStringLiteral("manualSource")))
            sources.append(link->text());
        QCOMPARE(sources, QStringList({"example.org/a", "example.org/b"}));
        QVERIFY(chapter.findChild<QLabel*>(QStringLiteral("manualSourcesRemark")));
        // The label leaves out the scheme, but the address that is opened carries https.
        chapter.findChildren<LinkButton*>(QStringLiteral("manualSource")).last()->click();
        QCOMPARE(m_opener->opened, QList<QUrl>{QUrl("https://example.org/b")});

        auto* back = chapter.findChild<LinkButton*>(QStringLiteral("manualBack"));
        QCOMPARE(back->text(), QStringLiteral("Back: ") + AppSection(AppSection::rf).title());
        // Going back uses up the return section: the navigator forgets it and the model moves to
        // rf.
        back->click();
        QVERIFY(!m_nav->returnSection());
        QCOMPARE(m_app->section(), AppSection(AppSection::rf));
    }

    void chapterKeepsTheCurrentSectionInView()
    {
        // The section is chosen before the view exists, so the first scroll must be a plain jump.
        // Later changes on the shown chapter are animated.
        m_nav->show("rf.second");
        ManualChapterView chapter(*m_nav, *m_app, m_nav->book().chapters.first(), 1, {});
        // A height of 200 is less than the chapter needs, which gives the scroll bar a range to
        // move in.
        chapter.resize(500, 200);
        chapter.show();
        QTRY_COMPARE(chapter.lastScrollTarget(), QStringLiteral("rf.second"));
        QVERIFY(!chapter.lastScrollAnimated());
        QVERIFY(chapter.verticalScrollBar()->value() > 0);

        m_nav->show("rf.first");
        // The chapter's first section scrolls to the very top instead of to its own start, so the
        // chapter heading comes into view too. The target is known before the animation ends, so
        // the bar's value is waited for separately.
        QTRY_COMPARE(chapter.lastScrollTarget(), QStringLiteral("manual.top"));
        QVERIFY(chapter.lastScrollAnimated());
        QTRY_COMPARE(chapter.verticalScrollBar()->value(), 0);

        // A section of another chapter leaves this one where it is.
        m_nav->show("rf.third");
        QTRY_COMPARE(chapter.lastScrollTarget(), QStringLiteral("rf.third"));
        // The scroll's animation ends (it deletes itself when it stops).
        QTRY_VERIFY(!chapter.findChild<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly));
        // Read only after the animation is gone; a position taken halfway would differ from the
        // final one for the wrong reason.
        const int at = chapter.verticalScrollBar()->value();
        m_nav->show("d6k.hidden");
        // Nothing is expected to change, so a retrying comparison would pass at once. Settling
        // first gives a wrong scroll the time to show itself.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(chapter.lastScrollTarget(), QStringLiteral("rf.third"));
        QCOMPARE(chapter.verticalScrollBar()->value(), at);
    }

    // Every frame a chapter paints while it fills in and settles shows the
    // parts of each layout (a table's cells, a section's blocks) beside or
    // below each other, never over each other, and once settled every text
    // has the height all its lines take at its width.
    void aFillingChapterNeverPaintsPartsOverEachOther_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 420;
        QTest::newRow("middle") << 640;
        QTest::newRow("wide") << 1000;
    }
    void aFillingChapterNeverPaintsPartsOverEachOther()
    {
        QFETCH(int, width);
        // Local, because this test needs a longer book than the fixture's. It is declared before
        // the chapter, which refers to it, and so is destroyed after it.
        ManualNavigator nav(fillingBook());
        ManualChapterView chapter(nav, *m_app, nav.book().chapters.first(), 1, {});
        // Installed before the chapter is shown, to catch its first frames, and declared after it,
        // so the filter is removed before the chapter is destroyed.
        PaintedOverlaps watch(chapter);
        chapter.resize(width, 500);
        chapter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chapter));
        // The sections come in over several turns, so the scrolling below starts once the third
        // has arrived.
        QTRY_COMPARE(chapter.findChildren<ManualSectionView*>().size(), 3);
        // Down the page and back, so every part paints on screen.
        QScrollBar* bar = chapter.verticalScrollBar();
        for (int step = 0; step <= 20; ++step) {
            // The maximum is read again at each step, as the page may change height while it
            // settles. Multiplying before dividing keeps the fractions: with a maximum of 1000,
            // step 5 gives 250 and step 20 lands exactly on the end.
            bar->setValue(bar->maximum() * step / 20);
            QVERIFY(WidgetsQuiet::settle());
        }
        bar->setValue(0);
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY2(watch.found.isEmpty(), qPrintable(watch.found.join(u'\n')));
        const QList<ManualRichText*> texts = chapter.findChildren<ManualRichText*>();
        // Keeps the loop below from passing on an empty or nearly empty list.
        QVERIFY(texts.size() > 10);
        for (ManualRichText* text : texts) {
            // The document must be laid out at the width it is shown at now; otherwise the height
            // compared next would belong to another wrapping.
            QCOMPARE(text->document()->textWidth(), double(text->viewport()->width()));
            // The document's height is rounded up, so 33.2 asks for a widget at least 34 high and
            // the last line isn't cut.
            QVERIFY2(text->height() >= int(std::ceil(text->document()->size().height())),
                     qPrintable(text->objectName() + u' ' + text->toPlainText().left(20)));
        }
    }

private:
    // Members are destroyed in reverse order, so even without cleanup the model and navigator
    // would go before the profile.
    std::unique_ptr<TestProfile> m_profile;
    RecordingUrlOpener* m_opener = nullptr;
    std::unique_ptr<ManualNavigator> m_nav;
    std::unique_ptr<AppModel> m_app;
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(TestManualParts)
#include "tst_manualparts.moc"
