#include "foundation/kit/LevelBarText.h"
#include "support/TestLanguage.h"

#include <QTest>

class TestLevelBarText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tip_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<std::optional<double>>("peak");
        QTest::addColumn<double>("rms");
        QTest::addColumn<QString>("text");
        QTest::newRow("no level")
            << "en" << std::optional<double>() << 0.0
            << "No level – the device has no link or no audio arrives; check the routing";
        QTest::newRow("no level et")
            << "et" << std::optional<double>() << 0.0
            << "Taset pole – seadmel pole linki või heli ei tule; kontrolli marsruutimist";
        QTest::newRow("near clipping")
            << "en" << std::optional<double>(-0.5) << -10.0
            << "Peak -0.5 dBFS · RMS -10.0 dBFS\nLevel is close to clipping – lower the gain";
        QTest::newRow("near clipping et")
            << "et" << std::optional<double>(-2.9) << -10.0
            << "Peak -2.9 dBFS · RMS -10.0 dBFS\nTase on lõikumise lähedal – vähenda Gain-i";
        QTest::newRow("exactly -3 has no clipping line")
            << "en" << std::optional<double>(-3) << -12.0 << "Peak -3.0 dBFS · RMS -12.0 dBFS";
        QTest::newRow("exactly -60 has no quiet line")
            << "en" << std::optional<double>(-60) << -70.0 << "Peak -60.0 dBFS · RMS -70.0 dBFS";
        QTest::newRow("below -60 is quiet")
            << "en" << std::optional<double>(-60.1) << -70.0
            << "Peak -60.1 dBFS · RMS -70.0 dBFS\nVery quiet or no signal – check the source and mute";
        QTest::newRow("quiet et") << "et" << std::optional<double>(-80) << -90.0
                                  << "Peak -80.0 dBFS · RMS -90.0 dBFS\nVäga vaikne või signaal puudub – "
                                     "kontrolli allikat ja Mute-i";
    }
    void tip()
    {
        QFETCH(QString, language);
        QFETCH(std::optional<double>, peak);
        QFETCH(double, rms);
        QFETCH(QString, text);
        setTestLanguage(language.toLatin1().constData());
        const std::optional<MeterLevel> level =
            peak ? std::optional<MeterLevel>(MeterLevel{*peak, rms}) : std::nullopt;
        QCOMPARE(LevelBarText::tip(level), text);
    }
};

QTEST_GUILESS_MAIN(TestLevelBarText)
#include "tst_levelbartext.moc"
