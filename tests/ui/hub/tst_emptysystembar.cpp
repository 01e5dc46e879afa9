// The empty-system bar above a family page: shown only for a family on,
// offline and without real devices; its buttons, and leaving when switched
// to view only.

#include "fakes/FakeFamilyManager.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "shell/AppModel.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "ui/hub/EmptySystemBar.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// Checks the bar by its visibility, message, buttons and layout while the tests change what these
// depend on: the shared OtherSystems settings, the device list of a fake family manager and the
// interface scale. Where a test shows the bar, the family is turned on and set offline before the
// bar is made.
class TestEmptySystemBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>(false);
        setTestLanguage("en");
    }
    void cleanup()
    {
        // The factor belongs to a shared controller, so the 1.5 of the scale test would otherwise
        // reach the next test, also when a failed check ends that test early.
        UIScaleController::shared().setFactor(1.0);
        m_kit.reset();
    }

    void offlineFamilyWithoutDevices()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::d6000});
        OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::d6000);
        AppModel app;
        QWidget page;
        // The page owns the bar and is declared after app and fakes, so it is destroyed first and
        // the bar goes while both still exist.
        auto* bar = new EmptySystemBar(OtherSystemKind::d6000, app, &page);
        page.show();
        QVERIFY(bar->isVisible());
        QCOMPARE(
            bar->message(),
            QStringLiteral("Digital 6000 is in offline mode – devices are not searched on the network."));
        QVERIFY(bar->planButton());
        bar->planButton()->click();
        QVERIFY(app.showPlanned());

        // A real device takes the bar away.
        fakes[OtherSystemKind::d6000].devices.append(FamilyDevice{"rx1", "rx1", {}, {}, false, {}, {}, {}});
        fakes[OtherSystemKind::d6000].publish();
        // Waits with the event loop running, since the bar may react after publish() has returned.
        QTRY_VERIFY(!bar->isVisible());
        fakes[OtherSystemKind::d6000].devices.clear();
        fakes[OtherSystemKind::d6000].publish();
        QTRY_VERIFY(bar->isVisible());

        bar->viewOnlyButton()->click();
        // Read without waiting: the click has to store the new access before it returns, while the
        // bar may leave later.
        QCOMPARE(OtherSystems::shared().access(OtherSystemKind::d6000), SystemAccess(SystemAccess::viewOnly));
        QTRY_VERIFY(!bar->isVisible());
    }

    // The scale changed while shown: the message keeps room for its two
    // lines at the new text size, and the margins follow.
    void followsALiveScaleChange()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::d6000});
        OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::d6000);
        AppModel app;
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        QWidget page;
        scale.addRoot(&page);
        auto* column = new QVBoxLayout(&page);
        auto* bar = new EmptySystemBar(OtherSystemKind::d6000, app, &page);
        column->addWidget(bar);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        scale.setFactor(1.5);
        QLabel* text = nullptr;
        // The message label is recognised by its text. If no label carries it, text stays null and
        // the check after the loop ends the test before the pointer is used.
        for (QLabel* label : bar->findChildren<QLabel*>()) {
            if (label->text() == bar->message())
                text = label;
        }
        QVERIFY(text);
        QCOMPARE(text->maximumHeight(), text->fontMetrics().lineSpacing() * 2);
        // At factor 1.5 these are margins of 14 and 8: 14 × 1.5 = 21 and 8 × 1.5 = 12.
        QCOMPARE(bar->layout()->contentsMargins(), QMargins(21, 12, 21, 12));
    }

    void familiesThatCannotBePlanned()
    {
        AppModel app;
        for (const OtherSystemKind kind :
             {OtherSystemKind::l6000, OtherSystemKind::sbc, OtherSystemKind::dante}) {
            // The bar is never shown here, so its buttons must depend on the kind from
            // construction on.
            EmptySystemBar bar(kind, app);
            QVERIFY(!bar.planButton());
            QCOMPARE(bar.viewOnlyButton()->text(), QStringLiteral("Switch to view only"));
        }
    }
};

QTEST_MAIN(TestEmptySystemBar)
#include "tst_emptysystembar.moc"
