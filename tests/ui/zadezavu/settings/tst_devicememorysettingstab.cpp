// The remembered devices in the settings: their order, Forget, Forget all…
// only with something to forget and only after a yes (Return keeps them),
// and the restore mode picker; its sizes follow a live scale change.

#include "devices/DeviceMemory.h"
#include "support/LiveSwitch.h"
#include "support/MemoryStationKit.h"
#include "support/PromptWindow.h"
#include "support/TestLanguage.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/zadezavu/settings/DeviceMemorySettingsTab.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

RememberedDevice dmstEntry(const QString& serial, const QString& name)
{
    RememberedDevice entry;
    entry.serial = serial;
    entry.type = QStringLiteral("SEK");
    entry.name = name;
    entry.updatedAt = QDateTime(QDate(2026, 1, 3), QTime(10, 0), Qt::UTC);
    return entry;
}

} // namespace

class TestDeviceMemorySettingsTab : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryStationKit> m_kit;
    QList<ConfirmPrompt> m_asked;
    bool m_answer = false;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<MemoryStationKit>();
        setTestLanguage("en");
        m_asked.clear();
        m_answer = false;
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_asked.append(prompt);
            return m_answer;
        });
    }
    void cleanup()
    {
        ConfirmPrompt::setAnswerer({});
        m_kit.reset();
    }

    void nothingRemembered()
    {
        DeviceMemorySettingsTab tab;
        QCOMPARE(tab.entriesBox()->title(), QStringLiteral("Remembered devices (0)"));
        QVERIFY(!tab.forgetAllButton()->isEnabled());
        tab.askForgetAll();
        QVERIFY(m_asked.isEmpty());
    }

    void rowsForgetAndForgetAll()
    {
        DeviceMemory& memory = DeviceMemory::shared();
        memory.remember({dmstEntry(QStringLiteral("3"), QStringLiteral("Mic 10")),
                         dmstEntry(QStringLiteral("1"), QStringLiteral("Mic 2")),
                         dmstEntry(QStringLiteral("2"), QString())});
        DeviceMemorySettingsTab tab;
        // By name, digit runs by value; one without a name (sorted by its empty name) first.
        QCOMPARE(tab.rowTitles(), (QStringList{"SEK 2", "Mic 2", "Mic 10"}));
        QCOMPARE(tab.entriesBox()->title(), QStringLiteral("Remembered devices (3)"));

        tab.forgetButton(QStringLiteral("3"))->click();
        QCOMPARE(tab.rowTitles(), (QStringList{"SEK 2", "Mic 2"}));

        tab.forgetAllButton()->click();
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().title, QStringLiteral("Forget all 2 devices?"));
        QVERIFY(m_asked.first().destructive); // Return cancels
        QCOMPARE(memory.entries().size(), 2);
        m_answer = true;
        tab.forgetAllButton()->click();
        QVERIFY(memory.entries().isEmpty());
        QVERIFY(tab.rowTitles().isEmpty());
        QVERIFY(!tab.forgetAllButton()->isEnabled());
    }

    // The tab with nothing and with two devices remembered, made at 100 % and
    // switched live to 150 %, against one made at 150 %; and every margin and
    // spacing 1.5 times its size at 100 %.
    // The real box over the window: the tab does not wait in it. A tab that
    // goes while it is up (its window closed) takes it along, unanswered, and
    // forgets nothing; Forget all (not Return) forgets.
    void theForgetAllQuestionLivesAsLongAsItsTab_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("tab gone") << true;
        QTest::newRow("Forget all") << false;
    }
    void theForgetAllQuestionLivesAsLongAsItsTab()
    {
        QFETCH(bool, leave);
        ConfirmPrompt::setAnswerer({});
        DeviceMemory::shared().remember({dmstEntry(QStringLiteral("1"), QStringLiteral("Mic 2"))});
        PromptWindow window;
        auto* tab = window.hold(new DeviceMemorySettingsTab);
        QVERIFY(window.expose());
        tab->forgetAllButton()->click();
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Forget all 1 devices?"));
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Cancel"));
        if (leave) {
            delete tab;
            QTRY_VERIFY(!box);
            QCOMPARE(DeviceMemory::shared().entries().size(), 1);
            return;
        }
        PromptWindow::confirmButton(*box)->click();
        QVERIFY(DeviceMemory::shared().entries().isEmpty());
    }

    void followsTheScale_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("nothing remembered") << false;
        QTest::newRow("two remembered") << true;
    }
    void followsTheScale()
    {
        QFETCH(bool, remembered);
        if (remembered)
            DeviceMemory::shared().remember({dmstEntry(QStringLiteral("1"), QStringLiteral("Mic 2")),
                                             dmstEntry(QStringLiteral("2"), QString())});
        const auto make = [](QWidget& window) -> QWidget* { return new DeviceMemorySettingsTab(&window); };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(700, 500), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(700, 500));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    void restoreModePicker()
    {
        DeviceMemorySettingsTab tab;
        QCOMPARE(tab.modePicker()->currentIndex(), 1); // name and settings
        Q_EMIT tab.modePicker()->activated(2);
        QCOMPARE(DeviceMemory::shared().restoreMode(), DeviceRestoreMode(DeviceRestoreMode::nothing));
        DeviceMemory::shared().setRestoreMode(DeviceRestoreMode::nameOnly);
        QCOMPARE(tab.modePicker()->currentIndex(), 0);
    }
};

QTEST_MAIN(TestDeviceMemorySettingsTab)
#include "tst_devicememorysettingstab.moc"
