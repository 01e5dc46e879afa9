// Screenshots of the combined Sennheiser page from Digital 6000 receivers on
// stub links, EW-DX receivers held in memory and L 6000 chargers from a
// stand-in fetcher (nothing leaves the machine): the page with every family,
// filtered to EW-DX and to the chargers, the all-off note, the mixed
// inspector, the strip menu, a rubber band over strips and the planning bar
// wide and wrapped; light and dark, 100 % and 150 %, English and Estonian
// (not a test):
//   bash scripts/netless.sh build/sennheiser-gallery <folder>

#include "app/compose/AppFamilies.h"
#include "app/compose/views/AppFamilyViews.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppAppearance.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/UserDefaults.h"
#include "support/ChargerFeed.h"
#include "support/SennheiserTestKit.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/sennheiser/SennheiserMixedInspector.h"
#include "ui/families/sennheiser/SennheiserPlanningBar.h"
#include "ui/families/sennheiser/SennheiserView.h"
#include "ui/families/sennheiser/SennheiserViews.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/input/RubberBandSelection.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

QString g_folder;
// Language, look and scale of the current round, in that order, with "_150" at the end for the
// large scale. main sets it anew before each round, otherwise the shots would overwrite the
// previous ones.
QString g_suffix;

// Shows the widget, lets the event loop run for 120 ms so it is laid out and painted, and saves it
// as PNG. It takes top-level holders as well as the popup menu.
void shot(QWidget* w, const QString& name)
{
    w->show();
    QTest::qWait(120);
    const QString path = g_folder + u'/' + name + g_suffix + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

/// Two Digital 6000 receivers (Stage, Side) and two EW-DX receivers, one planned.
void fill(SennheiserTestKit& kit)
{
    kit.stageAndSide();
    // Feeds the message to the manager as if receiver "A" had sent it. The two string pieces join
    // into one JSON object, with rx1 open and rx2 muted; the pages refer to these channels as
    // A/rx1 and A/rx2.
    kit.d6k().manager().handle(
        *JSONValue::parse(QStringLiteral(R"({"rx1":{"name":"Vox","carrier":606125,"audio_mute":false},)"
                                         R"("rx2":{"name":"Keys","carrier":610000,"audio_mute":true}})")),
        QStringLiteral("A"));
    kit.d6k().manager().publishReceivers();
    SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.2"), 4, QStringLiteral("RACK A"));
    SennheiserTestKit::ewdxReceiver(QStringLiteral("offline-rack-b"), 2, QStringLiteral("FOH"));
    EWDXManager& ew = SennheiserTestKit::ew();
    // Needs a name for each pass of the loop below, as at() does not allow an index past the end.
    const QStringList names{QStringLiteral("LEAD"), QStringLiteral("BV 1"), QStringLiteral("GTR"),
                            QStringLiteral("HOST")};
    // Spreads the carriers 625 kHz apart: 518500, 519125, 519750 and 520375. Only index 1 is
    // muted.
    for (int i = 0; i < 4; ++i) {
        ew.chan(QStringLiteral("127.0.0.2"), i, [&](EWDXChannel& c) {
            c.name = names.at(i);
            c.frequencyKHz = 518500 + i * 625;
            c.mute = i == 1;
        });
    }
    SennheiserTestKit::plan(OtherSystemKind::ewdx, {QStringLiteral("offline-rack-b")});
}

/// Two L 6000 chargers for the page's chargers section: one with bays, one empty.
void fillChargers(ChargerFeed& feed)
{
    const QString rack = QStringLiteral("10.0.0.51");
    const QString spare = QStringLiteral("10.0.0.52");
    // Both answers are in place before the chargers are added, so the first fetch already finds
    // one.
    feed.answer(rack,
                ChargerFeed::charger(rack, QStringLiteral("Stage rack"),
                                     {ChargerFeed::bay(1, 1, 85, true), ChargerFeed::bay(1, 2, 8, false),
                                      ChargerFeed::bay(2, 1, std::nullopt, false)}));
    feed.answer(spare, ChargerFeed::charger(spare, QStringLiteral("FOH spare")));
    feed.add(rack);
    feed.add(spare);
    // Lets the event loop deliver the answers before the first page is built.
    QTest::qWait(80);
}

// Builds the content inside a temporary holder, sizes it and takes the shot. Width and height are
// meant for 100 % and go through UIScale::px. make must create its widget with the given parent:
// the holder then owns it and deletes it on return. before is optional and runs on the laid-out
// content just ahead of the shot.
void rooted(const QString& name, double width, double height, const std::function<QWidget*(QWidget*)>& make,
            const std::function<void(QWidget*)>& before = {})
{
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    SoftBackground::apply(&holder);
    // Registered before make runs, so the content is created under a holder the scale controller
    // already knows.
    UIScaleController::shared().addRoot(&holder);
    QWidget* content = make(&holder);
    layout->addWidget(content);
    holder.resize(UIScale::px(&holder, width), UIScale::px(&holder, height));
    // The callback works with widget positions, which are only right once the holder has been
    // shown and laid out.
    if (before) {
        holder.show();
        QTest::qWait(60);
        before(content);
    }
    shot(&holder, name);
}

// The filter is read from UserDefaults, so it is stored before each view is built and stays in
// force until the next change. Selections and strip names must match the ids that fill has set up.
void pageShots()
{
    const QList<OtherSystemKind> all{OtherSystemKind::d6000, OtherSystemKind::ewdx, OtherSystemKind::l6000};
    SennheiserTestKit::switchOn(all);
    UserDefaults::standard().set(SennheiserPageModel::kFilterKey, QStringLiteral("all"));
    rooted(QStringLiteral("page_all"), 1280, 820, [](QWidget* p) {
        auto* view = new SennheiserView(nullptr, p);
        view->model().setSelection({QStringLiteral("A/rx1")});
        return view;
    });
    UserDefaults::standard().set(SennheiserPageModel::kFilterKey, QStringLiteral("ewdx"));
    rooted(QStringLiteral("page_ewdx"), 1100, 700, [](QWidget* p) { return new SennheiserView(nullptr, p); });
    UserDefaults::standard().set(SennheiserPageModel::kFilterKey, QStringLiteral("l6000"));
    rooted(QStringLiteral("page_l6000"), 1100, 500,
           [](QWidget* p) { return new SennheiserView(nullptr, p); });
    UserDefaults::standard().set(SennheiserPageModel::kFilterKey, QStringLiteral("all"));
    rooted(QStringLiteral("page_mixed"), 1280, 820, [](QWidget* p) {
        auto* view = new SennheiserView(nullptr, p);
        // One channel from each kind of source: Digital 6000, the EW-DX in memory and the planned
        // EW-DX.
        view->model().setSelection(
            {QStringLiteral("A/rx2"), QStringLiteral("127.0.0.2/1"), QStringLiteral("offline-rack-b/0")});
        return view;
    });
    rooted(
        QStringLiteral("page_band"), 1280, 820, [](QWidget* p) { return new SennheiserView(nullptr, p); },
        [](QWidget* content) {
            // Holds because the make function just above returns a SennheiserView.
            auto* view = static_cast<SennheiserView*>(content);
            ChannelStripFrame* first = view->strip(QStringLiteral("A/rx2"));
            ChannelStripFrame* last = view->strip(QStringLiteral("127.0.0.2/1"));
            // If either strip is missing, the drag is skipped and the page is still saved, just
            // without a band.
            if (!first || !last)
                return;
            // A drag from the gap left of the first strip to the middle of the last.
            QWidget* area = view->stripArea();
            // Three pixels up and left of the strip's corner, so the drag starts on the area and
            // not on the strip. mapTo needs the area to be an ancestor of the strip.
            const QPointF from = first->mapTo(area, QPointF(-3, -3));
            const QPointF to = last->mapTo(area, QPointF(last->width() / 2.0, last->height() / 2.0));
            const QPointF g0 = area->mapToGlobal(from);
            QMouseEvent press(QEvent::MouseButtonPress, from, g0, Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(area, &press);
            // Moves in four equal steps, at 25, 50, 75 and 100 % of the way. From (10,10) to
            // (410,90) that gives (110,30), (210,50), (310,70) and (410,90). No release follows:
            // the drag is still going on when the picture is taken, so the band is visible.
            for (int step = 1; step <= 4; ++step) {
                const QPointF at = from + (to - from) * (step / 4.0);
                // In a move event no button has changed, hence NoButton, while the held left
                // button is given separately. Without it the move would not look like a drag.
                QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                                 {});
                QApplication::sendEvent(area, &move);
            }
        });
    // Only for the next shot; the full list is switched on again after it, since partShots and the
    // next round need the families.
    SennheiserTestKit::switchOn({});
    rooted(QStringLiteral("page_all_off"), 1000, 500,
           [](QWidget* p) { return new SennheiserView(nullptr, p); });
    SennheiserTestKit::switchOn(all);
}

// Takes single parts without the page around them, from the same data that fill has set up.
void partShots()
{
    rooted(QStringLiteral("mixed_inspector"), 330, 640, [](QWidget* p) {
        return new SennheiserMixedInspector({QStringLiteral("A/rx1"), QStringLiteral("A/rx2"),
                                             QStringLiteral("127.0.0.2/1"),
                                             QStringLiteral("offline-rack-b/0")},
                                            p);
    });
    rooted(QStringLiteral("bar_wide"), 1200, 40, [](QWidget* p) { return new SennheiserPlanningBar(p); });
    // The same bar at less than half the width, with the height raised from 40 to 90 to make room
    // for the wrapped rows.
    rooted(QStringLiteral("bar_wrapped"), 560, 90, [](QWidget* p) { return new SennheiserPlanningBar(p); });
    {
        QWidget holder;
        UIScaleController::shared().addRoot(&holder);
        // The menu comes from a page model with no view. Its entries are copied into a plain QMenu
        // by text alone, so the actions do nothing when chosen. The selection spans a Digital 6000
        // and an EW-DX channel.
        SennheiserPageModel model(SennheiserViews::pageSources());
        model.setSelection({QStringLiteral("A/rx1"), QStringLiteral("127.0.0.2/0")});
        QMenu menu(&holder);
        for (const SennheiserPageModel::MenuEntry& entry : model.menu(QStringLiteral("A/rx1"), {})) {
            // An entry without text stands for a separator.
            if (entry.text.isEmpty())
                menu.addSeparator();
            else
                menu.addAction(entry.text);
        }
        // popup returns at once, whereas exec would block here until somebody closed the menu.
        menu.popup(QPoint(0, 0));
        QTest::qWait(60);
        shot(&menu, QStringLiteral("strip_menu"));
        menu.close();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    AppFamilies::registerAll(FamilyRegistry::shared());
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
    UIScaleController::shared().install();
    SennheiserTestKit kit;
    // The data is set up once and shared by all rounds, so the shot functions have to leave it as
    // they found it.
    fill(kit);
    ChargerFeed chargers;
    fillChargers(chargers);
    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    // Eight rounds of ten pictures, six from pageShots and four from partShots, make 80 files.
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        for (const AppAppearance look : looks) {
            look.apply();
            for (const double scale : {1.0, 1.5}) {
                UIScaleController::shared().setFactor(scale);
                g_suffix = QLatin1Char('-') + QString::fromLatin1(language) + QLatin1Char('-') +
                           look.rawValue() + (scale > 1 ? QStringLiteral("_150") : QString());
                pageShots();
                partShots();
            }
            UIScaleController::shared().setFactor(1.0);
        }
    }
    return 0;
}
