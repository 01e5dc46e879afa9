/*
 * Tests the strip snapshot on its sample widgets first and then through run(). The widget tests
 * build a strip or the whole scene and read titles, meter values and colour scheme from it. run()
 * has two outcomes: usually it writes a picture and quits after kQuitMs, which a manual clock
 * steps through; with STRIP_MEASURE in the environment it writes a text of measurements and quits
 * at once. Both change state shared by the application, so cleanup() restores more than the
 * profile.
 */
#include "foundation/settings/AppAppearance.h"
#include "platform/UserDefaults.h"
#include "selfcheck/kit/StripSnapshotCheck.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/meters/StripMeter.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

/// The strip snapshot: its two sample strips, the picture and the meter
/// measurements.
class TestStripSnapshotCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup()
    {
        m_profile.reset();
        // The palette belongs to the application and outlives a test. A light palette applied in
        // one test would otherwise carry over into the next.
        QApplication::setPalette(QPalette());
    }

    void theSampleStripsDifferInDimmingAndAudio_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("dimmed");
        QTest::addColumn<double>("audio");
        QTest::newRow("first") << 0 << "HH 1" << false << -4.0;
        QTest::newRow("second") << 1 << "HH 2" << true << -1.0;
    }
    void theSampleStripsDifferInDimmingAndAudio()
    {
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(bool, dimmed);
        QFETCH(double, audio);
        // The test owns the returned widget; the unique_ptr also frees it when a QVERIFY or
        // QCOMPARE leaves early.
        std::unique_ptr<QWidget> widget(StripSnapshotCheck::sampleStrip(index));
        auto* strip = qobject_cast<ChannelStripFrame*>(widget.get());
        QVERIFY(strip);
        QCOMPARE(strip->title(), title);
        QCOMPARE(strip->isDimmed(), dimmed);
        QCOMPARE(strip->size(), StripSize(StripSize::large));
        QVERIFY(!strip->isSelected());
        // Kept as optionals so that a meter without a value shows up as a difference and not as
        // some number.
        QList<std::optional<double>> values;
        for (const StripMeter* meter : strip->findChildren<StripMeter*>())
            values << meter->value();
        // A, B, LQI and AF, left to right.
        QCOMPARE(values, (QList<std::optional<double>>{-62.0, -80.0, 90.0, audio}));
    }

    void theStripsFollowTheAlwaysDarkSetting_data()
    {
        QTest::addColumn<bool>("alwaysDark");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void theStripsFollowTheAlwaysDarkSetting()
    {
        QFETCH(bool, alwaysDark);
        // Stored before the scene is built, so the strips find the setting when they are created.
        UserDefaults::standard().set(QStringLiteral("set.stripsAlwaysDark"), alwaysDark);
        // With the application itself light, dark strips can come from the setting alone, and the
        // "off" row has to give light ones.
        AppAppearance(AppAppearance::light).apply();
        std::unique_ptr<QWidget> scene(StripSnapshotCheck::scene());
        const QList<ChannelStripFrame*> strips = scene->findChildren<ChannelStripFrame*>();
        // Guards the loop below, which would pass without checking anything if no strip were
        // found.
        QCOMPARE(strips.size(), qsizetype(2));
        for (const ChannelStripFrame* strip : strips)
            QCOMPARE(StripColorScheme::isDark(strip), alwaysDark);
    }

    void thePictureIsTakenBeforeTheQuit()
    {
        // Must exist before run(), so that the quit is scheduled on the manual clock and not in
        // real time.
        ScopedManualClock clock;
        const QString path = m_profile->path() + QStringLiteral("/strips.png");
        int quits = 0;
        StripSnapshotCheck::run(path, [&quits] { ++quits; });
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 AppAppearance::lightPalette().color(QPalette::Window));
        // One millisecond before the quit the picture has to be on disk already, since the process
        // may end with the quit.
        clock.clock.advance(StripSnapshotCheck::kQuitMs - 1);
        QCOMPARE(quits, 0);
        QImage picture(path);
        // Dividing by the device pixel ratio gives the logical size, so the expected width and
        // height don't depend on the screen's scaling.
        QCOMPARE(picture.size() / picture.devicePixelRatio(),
                 QSize(StripSnapshotCheck::kWidth, StripSnapshotCheck::kHeight));
        clock.clock.advance(1);
        QCOMPARE(quits, 1);
        QVERIFY(!QFile::exists(path + QStringLiteral(".txt")));
    }

    // Present with an empty value counts: the text goes beside the picture's path.
    void measuresWithTheOptionInsteadOfAPicture()
    {
        m_profile->setEnvironment({{QStringLiteral("STRIP_MEASURE"), QString()}});
        const QString path = m_profile->path() + QStringLiteral("/strips.png");
        int quits = 0;
        StripSnapshotCheck::run(path, [&quits] { ++quits; });
        // No clock is advanced here: the quit has to have happened by the time run() returns.
        QCOMPARE(quits, 1);
        QVERIFY(!QFile::exists(path));
        QFile file(path + QStringLiteral(".txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QCOMPARE(text, StripSnapshotCheck::measurements());
        QVERIFY(text.endsWith(u'\n'));
        const QStringList lines = text.chopped(1).split(u'\n');
        QCOMPARE(lines.size(), 3);
        // One measurement: a blank, the level, two decimals, "x" and one decimal, such as "
        // -5=12.34x56.7". The level is filled in for %1 below.
        const QString entry = QStringLiteral(" %1=[0-9]+\\.[0-9]{2}x[0-9]+\\.[0-9]");
        // Anchored at both ends, so a line needs all six levels in this order and nothing else;
        // nil stands for a meter without a value.
        const QRegularExpression line(QStringLiteral("^(compact|normal|large):") + entry.arg("nil") +
                                      entry.arg("-5") + entry.arg("-37") + entry.arg("-89") +
                                      entry.arg("-100") + entry.arg("-138") + u'$');
        for (const QString& l : lines)
            QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
        // The pattern accepts any of the three sizes on any line; this fixes their order and rules
        // out a repeated one.
        QVERIFY(lines[0].startsWith(QStringLiteral("compact:")) &&
                lines[1].startsWith(QStringLiteral("normal:")) &&
                lines[2].startsWith(QStringLiteral("large:")));
    }
};

QTEST_MAIN(TestStripSnapshotCheck)
#include "tst_stripsnapshotcheck.moc"
