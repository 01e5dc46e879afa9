// The audio I/O page on an offline station, offscreen: its place in the
// shell, the default link modes, the section headers and their hover, the
// pinned top block, the sticky headers and the scroll position kept per
// station tab.

#include "app/compose/views/ShellPages.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/shell/ShellSlots.h"
#include "ui/zadezavu/audioio/AudioIOScroll.h"
#include "ui/zadezavu/audioio/AudioIOView.h"
#include "ui/zadezavu/audioio/InterfaceStatusStrip.h"
#include "ui/zadezavu/audioio/RFUsageSummary.h"
#include "ui/zadezavu/audioio/matrix/MatrixHeaders.h"
#include "ui/zadezavu/links/LinkModeList.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "ui/zadezavu/overview/IfaceStatusIcon.h"
#include "zadezavu/shell/audioio/AudioIODefaults.h"
#include "zadezavu/shell/audioio/AudioIOScrollModel.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// A page with tall and wide rows in its IEM slot, shown at a fixed size.
std::unique_ptr<AudioIOView> shownPage(StationRead& store, QSize rows, StationManager* manager = nullptr)
{
    // The filler's fixed size is what gives the scroll bars their range: 3000 × 2500 in a 900 ×
    // 700 page can be scrolled both ways. The page comes back already shown, but its scroll
    // position may not be restored yet, so callers wait for scroll()->restored() before they move
    // or read the bars.
    auto page = std::make_unique<AudioIOView>(&TestStore::writes(store), manager);
    auto* filler = new QWidget;
    filler->setFixedSize(rows);
    page->iemRows()->addWidget(filler);
    page->resize(900, 700);
    page->show();
    return page;
}

// Sends the event straight to the widget, without moving the real pointer. Delivery is
// synchronous, so the hover can be checked on the next line.
void enterWidget(QWidget* w)
{
    QEnterEvent event(QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), w->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(w, &event);
}

// Separate from enterWidget so that a test can send the two in either order, such as the leave of
// one widget after the enter of the next.
void leaveWidget(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

} // namespace

// Most checks read a page built over an offline kit. Tests that need the shell's section or its
// station tabs add a StationManager, the others pass null. The scroll tests also depend on
// AudioIOScrollMemory, which outlives the pages and is kept by station identity.
class TestAudioIOView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        // The remembered offsets outlive a page and a test, so they are emptied here; otherwise a
        // page could open at a position left by an earlier test.
        AudioIOScrollMemory::offsets().clear();
    }
    void cleanup()
    {
        // Lets posted events and deferred deletions run while the environment they may use still
        // exists.
        QTest::qWait(1);
        m_env.reset();
    }

    void theShellShowsThePageForTheAudioIOSection()
    {
        // Emptied first so that the page found below can only come from install(), and again at
        // the end so that later tests do not see the installed pages.
        SharedInstance<ShellSlots>::reset();
        ShellPages::install();
        QVERIFY(ShellSlots::shared().sectionPages.contains(AppSection::audioIO));
        auto kit = std::make_shared<OfflineStoreKit>();
        StationManager manager;
        // An aliasing shared_ptr: it points at the store but shares ownership of the kit, so the
        // store's owner lives as long as the tab is held.
        const std::shared_ptr<ZadezavuStore> tab(kit, &TestStore::whole(kit->store));
        manager.add(tab, false);
        const ShellContext context{manager, StationFaces::shared(tab)};
        // Made without a parent, so the unique_ptr owns the page. It is declared after the manager
        // and the context and therefore destroyed before them.
        std::unique_ptr<QWidget> page(
            ShellSlots::shared().sectionPages.value(AppSection::audioIO)(context, nullptr));
        QVERIFY(qobject_cast<AudioIOView*>(page.get()));
        SharedInstance<ShellSlots>::reset();
    }

    void topBlockAndDefaults()
    {
        OfflineStoreKit kit;
        // Stored before the page is made. Mode 7 is a stereo mode under the mono key and must be
        // replaced by 4; mode 8 fits the stereo key and must stay.
        UserDefaults::standard().set(QString::fromLatin1(AudioIODefaults::kIEMKey), 7);
        UserDefaults::standard().set(QString::fromLatin1(AudioIODefaults::kIEMStereoKey), 8);
        AudioIOView page(&TestStore::writes(kit.store), nullptr);
        page.show();
        // Shown: the stored IEM modes are brought into their lists.
        QCOMPARE(AudioIODefaults::storedIEMMode(), std::optional<qint64>(4));
        QCOMPARE(AudioIODefaults::storedIEMStereoMode(), std::optional<qint64>(8));
        QCOMPARE(page.micDefaultPicker()->modes().size(), 7);
        QCOMPARE(page.micDefaultPicker()->buttonText(), QStringLiteral("LIVE"));
        QCOMPARE(page.iemDefaultPicker()->modes().size(), 4);
        QCOMPARE(page.iemStereoDefaultPicker()->selection(), std::optional<qint64>(8));
        QCOMPARE(page.iemStereoDefaultPicker()->buttonText(), QStringLiteral("LIVE LL st"));
        QCOMPARE(page.defaultSummaries()[0]->text(), QStringLiteral("1.6 ms · VuDIV · Extended · 6 %"));

        // A choice only stores the setting.
        kit.mark();
        // The choice is made through the open list, as a user would. The setting and the summary
        // beside the picker must both follow at once, without a request to the station.
        page.micDefaultPicker()->presentList();
        page.micDefaultPicker()->list()->clickRow(1);
        QCOMPARE(AudioIODefaults::defaultMicMode(), qint64(1));
        QCOMPARE(page.defaultSummaries()[0]->text(), QStringLiteral("9.9 ms · OPUS · Maximum · 6 %"));
        QVERIFY(kit.writes().isEmpty());
        QCOMPARE(
            page.micDefaultPicker()->toolTip(),
            QStringLiteral("Link Mode for new MIC links when the device has no planned mode; existing links "
                           "are not changed."));

        QCOMPARE(page.usageSummary()->barWidth(), AudioIOView::kBarWidth);
        QVERIFY(!page.advancedHeader()->isExpanded());
        QCOMPARE(page.advancedHeader()->toolTip(),
                 QStringLiteral("Show where Command button audio is routed and edit input names."));
    }

    void tooltipsOffLeaveTheDefaultsBare()
    {
        OfflineStoreKit kit;
        // Written before the page is built, so that its widgets are made with tooltips already
        // off.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        AudioIOView page(&TestStore::writes(kit.store), nullptr);
        QVERIFY(page.micDefaultPicker()->toolTip().isEmpty());
        QVERIFY(page.advancedHeader()->toolTip().isEmpty());
    }

    void interfaceStripOpensTheOverview()
    {
        OfflineStoreKit kit;
        StationManager manager;
        // The page gets the manager here because the click on the strip has to change the
        // manager's section.
        AudioIOView page(&TestStore::writes(kit.store), &manager);
        page.resize(900, 700);
        page.show();
        // Only the end of the bubble is compared; the lines before it describe the interface.
        QVERIFY(page.interfaceStrip()->bubbleText(0).endsWith(
            QStringLiteral("\nClick to open the Audio Interfaces card.")));
        QTest::mouseClick(page.interfaceStrip()->icon(0), Qt::LeftButton);
        QCOMPARE(manager.section(), AppSection(AppSection::overview));
    }

    void headersFollowTheChannelCounts()
    {
        OfflineStoreKit kit;
        AudioIOView page(&TestStore::writes(kit.store), nullptr);
        QCOMPARE(page.iemHeader()->count(), 32);
        // 32 columns of 26 and a fixed part of 506 make 32 × 26 + 506 = 1338. With no channels
        // only the 506 remain, as the emptied inputs show below.
        QCOMPARE(page.micHeader()->frameWidth(), 32 * 26 + 506);
        QCOMPARE(page.micHeader()->width(), 32 * 26 + 506);
        QCOMPARE(page.iemHeader()->titleLabel()->text(), QStringLiteral("Base station inputs (IEM)"));
        // Indexes count from 0 and the names from 1, so number 2 is OUT 3.
        QCOMPARE(page.micHeader()->numbers()[2]->toolTip(), QStringLiteral("OUT 3"));
        // An empty reply for the inputs takes all IEM columns away. The compare retries, which
        // gives the header time to follow the store through the event loop.
        TestStore::ingest(kit.store, QStringLiteral("/api/audio/inputs"), JSONValue::array({}));
        QTRY_COMPARE(page.iemHeader()->count(), 0);
        QCOMPARE(page.iemHeader()->frameWidth(), 506);
        // The widget reaches the visible right edge so the pinned title shows whole.
        QCOMPARE(page.iemHeader()->width(), int(page.pin().width()));
        // The language is changed before the second page is built, since the test reads the title
        // that page was made with.
        setTestLanguage("et");
        AudioIOView estonian(&TestStore::writes(kit.store), nullptr);
        QCOMPARE(estonian.micHeader()->titleLabel()->text(), QStringLiteral("Baasjaama väljundid (MIC)"));
    }

    void hoverLightsColumnsAndRows()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
        AudioIOView page(&TestStore::writes(kit.store), nullptr);
        // The page's own MIC hover object is given to all three widgets, which is how the number
        // in the header and the cells of the rows light each other.
        MatrixHover& hover = page.micHover();
        auto* columns = new DeviceColumnsHeader(32, &hover);
        auto* name = new AudioIONameCell(*StationLookups::device(kit.store, vox), &hover);
        auto* band = new RowBand(vox, &hover);
        page.micRows()->addWidget(columns);
        page.micRows()->addWidget(name);
        page.micRows()->addWidget(band);
        QCOMPARE(columns->bands().size(), 32);

        // Index 4 is the fifth channel: its number and the band of the same index light up, the
        // neighbour at 3 stays dark.
        ChannelNumberLabel* number = page.micHeader()->numbers()[4];
        enterWidget(number);
        QVERIFY(number->lit());
        QVERIFY(columns->bands()[4]->lit());
        QVERIFY(!columns->bands()[3]->lit());
        QVERIFY(!page.iemHeader()->numbers()[4]->lit()); // the other section keeps its own hover
        enterWidget(name);                               // the row takes over, the column goes
        QVERIFY(!number->lit());
        QVERIFY(name->lit());
        QCOMPARE(band->fill(), KitColors::withAlpha(KitLook::accent(band), 0.09));
        // This leave arrives after the row has taken the hover. A leave may clear only what its
        // own widget set; otherwise the row would go dark with the pointer still on it.
        leaveWidget(number); // a late leave of the number changes nothing
        QVERIFY(name->lit());
        leaveWidget(name);
        QVERIFY(!name->lit());
        QCOMPARE(band->fill().alpha(), 0);
        QCOMPARE(name->width(), 150);
        // The third argument selects the narrower cell, 130 instead of 150.
        QCOMPARE(AudioIONameCell(*StationLookups::device(kit.store, vox), &hover, true).width(), 130);
    }

    void interfaceLabelOfAMissingCard()
    {
        OfflineStoreKit kit;
        // Declared before the labels that are given its address, so it is destroyed after them.
        MatrixHover hover;
        // With tooltips off the present card has no tip, but the missing one must still say why
        // its row is dimmed.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        InterfaceRowLabel madi2(kit.store, QStringLiteral("Madi2"), QStringLiteral("MADI 2"), -3, &hover);
        QVERIFY(!madi2.present());
        QCOMPARE(madi2.drawOpacity(), 0.6);
        QCOMPARE(madi2.toolTip(), QStringLiteral("No MADI 2 card"));
        QCOMPARE(madi2.labelColor(), KitLook::secondary(&madi2));
        InterfaceRowLabel dante(kit.store, QStringLiteral("AoIp"), QStringLiteral("Dante"), -1, &hover);
        QVERIFY(dante.present());
        QVERIFY(dante.toolTip().isEmpty());
        QCOMPARE(dante.width(), 372);
    }

    void scrollingPinsTheTopAndSticksTheHeader()
    {
        OfflineStoreKit kit;
        auto page = shownPage(kit.store, QSize(3000, 2500));
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        AudioIOScroll* scroll = page->scroll();
        // A restore that is still pending could move the bars after the test has set them, so it
        // is awaited first.
        QTRY_VERIFY(scroll->restored());
        // The 40 are the margins of 20 at the left and right of the visible part.
        QCOMPARE(page->pin().width(), double(scroll->viewport()->width() - 40));

        // The top block moves within the content by as much as the content is scrolled: 20 + 350 =
        // 370, which keeps it 20 from the visible left edge.
        scroll->horizontalScrollBar()->setValue(350);
        QCOMPARE(page->pin().x(), 350.0);
        const QPoint topAt = page->topBlock()->pos();
        QCOMPARE(topAt.x(), 20 + 350);
        // The section title stays at the left edge too.
        QWidget* title = page->iemHeader()->titleRow()->parentWidget();
        QCOMPARE(title->x(), 350);

        // Scrolled into the IEM section: its header keeps to the visible top.
        const int sectionTop = page->iemSection()->y();
        // The header's offset is the distance scrolled into its section: (sectionTop + 300) −
        // sectionTop = 300. The MIC section has not reached the top yet, so its header stays at 0.
        scroll->verticalScrollBar()->setValue(sectionTop + 300);
        QCOMPARE(page->pin().y(), double(sectionTop + 300));
        QCOMPARE(page->iemSection()->headerBox()->offset(), 300);
        QCOMPARE(page->iemSection()->headerBox()->y(), 300);
        QCOMPARE(page->micSection()->headerBox()->offset(), 0);
        // Past the section's end it stops and leaves with it.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // The largest offset that still keeps the header box inside its section. Beyond it the
        // header would lie over the section that follows.
        const int limit = page->iemSection()->height() - page->iemSection()->headerBox()->height();
        QVERIFY(page->iemSection()->headerBox()->offset() <= limit);
    }

    void scrollPositionComesBackPerTab()
    {
        // Two kits stand for two station tabs, and the memory must keep their offsets apart by
        // station identity.
        OfflineStoreKit first;
        OfflineStoreKit second;
        {
            auto page = shownPage(first.store, QSize(3000, 2500));
            QTRY_VERIFY(page->scroll()->restored());
            page->scroll()->horizontalScrollBar()->setValue(350);
            page->scroll()->verticalScrollBar()->setValue(1200);
            // Opened while the first page still exists, so scrolling one station must not
            // overwrite the offset of the other.
            auto other = shownPage(second.store, QSize(3000, 2500));
            QTRY_VERIFY(other->scroll()->restored());
            other->scroll()->verticalScrollBar()->setValue(80);
        }
        // Checked after both pages are gone: the offset has to survive the page it came from, with
        // the horizontal value as x and the vertical one as y.
        QCOMPARE(AudioIOScrollMemory::offset(StationIdentity::id(first.store)),
                 std::optional<QPointF>(QPointF(350, 1200)));
        {
            auto page = shownPage(first.store, QSize(3000, 2500));
            QTRY_VERIFY(page->scroll()->restored());
            QCOMPARE(page->scroll()->horizontalScrollBar()->value(), 350);
            QCOMPARE(page->scroll()->verticalScrollBar()->value(), 1200);
            auto other = shownPage(second.store, QSize(3000, 2500));
            QTRY_VERIFY(other->scroll()->restored());
            // Only the vertical bar of the second station was moved, so 0 and 80 come back, with
            // nothing taken from the first station's 350 and 1200.
            QCOMPARE(other->scroll()->horizontalScrollBar()->value(), 0);
            QCOMPARE(other->scroll()->verticalScrollBar()->value(), 80);
        }
        // The matrix has become shorter: the largest reachable offset.
        auto page = shownPage(first.store, QSize(3000, 100));
        QTRY_VERIFY(page->scroll()->restored());
        QCOMPARE(page->scroll()->horizontalScrollBar()->value(), 350);
        QVERIFY(page->scroll()->verticalScrollBar()->maximum() < 1200);
        QCOMPARE(page->scroll()->verticalScrollBar()->value(),
                 page->scroll()->verticalScrollBar()->maximum());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file follows because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAudioIOView)
#include "tst_audioioview.moc"
