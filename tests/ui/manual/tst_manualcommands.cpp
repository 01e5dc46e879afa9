/*
 * Fills a help menu and builds a help button against a live AppModel, triggers them, and checks
 * where that leaves the model, the shared ManualNavigator and the recorded URLs. The tests set a
 * section on the model first, because context help is chosen from the section the user is in when
 * the action fires. The navigator and the URL opener are process-wide shared instances, so they
 * are dropped after each test to keep one test's requests out of the next. A last test checks that
 * the symbol glyphs can draw the icons the manual needs.
 */
#include "manual/ManualContent.h"
#include "manual/ManualNavigator.h"
#include "platform/SharedInstance.h"
#include "shell/AppModel.h"
#include "support/RecordingUrlOpener.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/manual/ManualCommands.h"
#include "ui/manual/ManualHelpButton.h"

#include <QMenu>
#include <QTest>

class TestManualCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The profile is made before the model and released after it, so the model's whole life
        // falls inside the test profile.
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_opener = &RecordingUrlOpener::install();
        m_app = std::make_unique<AppModel>();
    }
    void cleanup()
    {
        // The model goes before the shared objects and the profile that were there while it ran.
        // Resetting the navigator also forgets the requested and return sections of this test.
        m_app.reset();
        SharedInstance<ManualNavigator>::reset();
        SharedInstance<UrlOpener>::reset();
        m_profile.reset();
    }

    void items_data()
    {
        // An empty title stands for a separator. The whole list is compared, so an added, dropped
        // or reordered entry fails as well as a changed text.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("en") << "en"
                            << QStringList{"Zadezavu Manual",
                                           "Help for this view",
                                           "",
                                           "Send Feedback…",
                                           "My Feedback…",
                                           "",
                                           "Sennheiser Zadezavu documentation",
                                           "Sennheiser help center"};
        QTest::newRow("et") << "et"
                            << QStringList{"Zadezavu juhend",
                                           "Abi selle vaate kohta",
                                           "",
                                           "Saada tagasisidet…",
                                           "Minu tagasiside…",
                                           "",
                                           "Sennheiseri Zadezavu dokumentatsioon",
                                           "Sennheiseri tugikeskus"};
    }
    void items()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, titles);
        // Replaces the "en" set by init, and has to come before fill so that the menu's texts are
        // made in the row's language.
        setTestLanguage(qPrintable(language));
        QMenu help;
        ManualCommands::fill(help, *m_app, {}, {});
        QStringList shown;
        for (const QAction* action : help.actions())
            shown.append(action->isSeparator() ? QString() : action->text());
        QCOMPARE(shown, titles);
        QCOMPARE(help.actions().first()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Question));
    }

    void actions()
    {
        QMenu help;
        int sent = 0;
        int mine = 0;
        ManualCommands::fill(
            help, *m_app, [&] { ++sent; }, [&] { ++mine; });
        // Finds the action by object name among the menu's children. A name that matches nothing
        // gives a null pointer, so renaming an action means changing it here too.
        const auto trigger = [&](const char* name) {
            help.findChild<QAction*>(QLatin1String(name))->trigger();
        };

        // The starting section decides the help topic: audioIO asks for "io.routing".
        m_app->setSection(AppSection::audioIO);
        trigger("actionContextHelp");
        QCOMPARE(m_app->section(), AppSection(AppSection::manual));
        QCOMPARE(ManualNavigator::shared().requestedSectionId(), std::optional<QString>("io.routing"));
        // Context help has just moved the model to the manual, so a real section is set again.
        // That section, rf, is what the navigator must remember as the way back.
        m_app->setSection(AppSection::rf);
        trigger("actionManual");
        QCOMPARE(m_app->section(), AppSection(AppSection::manual));
        QCOMPARE(ManualNavigator::shared().returnSection().value(), AppSection(AppSection::rf));

        trigger("actionSendFeedback");
        trigger("actionMyFeedback");
        QCOMPARE(sent, 1);
        QCOMPARE(mine, 1);

        // The opener records URLs in the order they were opened: documentation is link 7, then
        // help center is link 6.
        trigger("actionZadezavuDocumentation");
        trigger("actionHelpCenter");
        QCOMPARE(m_opener->opened,
                 QList<QUrl>({QUrl(ManualContent::linkAddress(7)), QUrl(ManualContent::linkAddress(6))}));
    }

    void helpButton()
    {
        m_app->setSection(AppSection::scan);
        ManualHelpButton button(*m_app);
        QVERIFY(button.isEnabled());
        QCOMPARE(button.text(), QStringLiteral("Manual"));
        button.click();
        QCOMPARE(m_app->section(), AppSection(AppSection::manual));
        QCOMPARE(ManualNavigator::shared().requestedSectionId(), std::optional<QString>("rf.scan"));
        // The button follows the model without being rebuilt: off while the manual itself is
        // showing, on again once the section changes.
        QVERIFY(!button.isEnabled());
        m_app->setSection(AppSection::devices);
        QVERIFY(button.isEnabled());

        // A page opened from the manual lies over its section: the button
        // helps there, with that page's section.
        m_app->setSection(AppSection::manual);
        m_app->setHubPage(HubPage::allDevices);
        QVERIFY(button.isEnabled());
        m_app->setFreqPage(FreqPage::spectrum);
        QVERIFY(button.isEnabled());
        // Clears the "rf.scan" left by the first click, so the id checked below can come only from
        // the second one.
        ManualNavigator::shared().setRequestedSectionId(std::nullopt);
        button.click();
        QCOMPARE(m_app->section(), AppSection(AppSection::manual));
        // The section was manual already, so the click has to close the page lying over it. With
        // the page gone the button is off again.
        QVERIFY(!m_app->freqPage());
        QCOMPARE(ManualNavigator::shared().requestedSectionId(), std::optional<QString>("app.frequencies"));
        QVERIFY(!button.isEnabled());
    }

    /// The kit draws every symbol the manual shows: the chapters' and the page's own.
    void symbolsAreDrawn()
    {
        QStringList names{"magnifyingglass",  "xmark.circle.fill",     "text.magnifyingglass",
                          "chevron.backward", "arrow.turn.down.right", "arrow.up.right.square",
                          "info.circle.fill", "questionmark.circle"};
        // The chapter icons are read from the built-in book, so a new chapter whose icon the kit
        // can't draw fails here by name.
        for (const ManualChapter& chapter : ManualContent::builtIn().chapters)
            names.append(chapter.icon);
        for (const QString& name : names)
            QVERIFY2(SymbolGlyph::knows(name), qPrintable(name));
    }

private:
    std::unique_ptr<TestProfile> m_profile;
    // Not owned: it points at the opener installed by init and must not be used once cleanup has
    // reset the shared instance.
    RecordingUrlOpener* m_opener = nullptr;
    std::unique_ptr<AppModel> m_app;
};

QTEST_MAIN(TestManualCommands)
#include "tst_manualcommands.moc"
