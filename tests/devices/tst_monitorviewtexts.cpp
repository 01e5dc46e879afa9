#include "devices/MonitorViewTexts.h"
#include "support/TestLanguage.h"

#include <QTest>

using MonitorTip = MonitorViewTexts::Tip;

class TestMonitorViewTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tips_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("text");
        QTest::newRow("all") << "en" << int(MonitorTip::all) << "3"
                             << ""
                             << "Shows all 3 devices on the chart.";
        QTest::newRow("all et") << "et" << int(MonitorTip::all) << "3"
                                << ""
                                << "Näitab graafikul kõiki 3 seadet.";
        QTest::newRow("device on") << "en" << int(MonitorTip::deviceOn) << "Vox"
                                   << "connected"
                                   << "Vox is on the chart (connected). Click to remove.";
        QTest::newRow("a name with a place holder stays")
            << "et" << int(MonitorTip::deviceOff) << "A%2"
            << "pole ühendatud"
            << "A%2 pole graafikul (pole ühendatud). Klõps lisab.";
        QTest::newRow("longest") << "en" << int(MonitorTip::longest) << "60"
                                 << ""
                                 << "The longest time range (60 min) is already selected.";
        QTest::newRow("shortest et") << "et" << int(MonitorTip::shortest) << "1"
                                     << ""
                                     << "Lühim ajavahemik (1 min) on juba valitud.";
        QTest::newRow("no groups")
            << "en" << int(MonitorTip::noGroups) << ""
            << ""
            << "No groups – create one in Mobile Devices (right-click → Add to group…).";
        QTest::newRow("hidden line et") << "et" << int(MonitorTip::deviceHidden) << "Ear"
                                        << ""
                                        << "Ear joon on peidetud. Klõps näitab.";
    }
    void tips()
    {
        QFETCH(QString, language);
        QFETCH(int, tip);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, text);
        setTestLanguage(language.toLatin1().constData());
        QCOMPARE(MonitorViewTexts::tip(MonitorTip(tip), first, second), text);
    }

    void everyTipHasBothLanguages()
    {
        for (int i = 0; i <= int(MonitorTip::deviceHidden); ++i) {
            setTestLanguage("en");
            const QString en = MonitorViewTexts::tip(MonitorTip(i), "x", "y");
            setTestLanguage("et");
            const QString et = MonitorViewTexts::tip(MonitorTip(i), "x", "y");
            QVERIFY2(!en.isEmpty() && !et.isEmpty() && en != et, qPrintable(QString::number(i)));
        }
    }
};

QTEST_GUILESS_MAIN(TestMonitorViewTexts)
#include "tst_monitorviewtexts.moc"
