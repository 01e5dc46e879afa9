// The rules the Shure receivers' inspectors apply to a selection.
#include "links/shure/common/screen/ShureSelection.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/families/shure/ShureInspectorParts.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using OptInts = QList<std::optional<int>>;
using OptBools = QList<std::optional<bool>>;
Q_DECLARE_METATYPE(OptInts)
Q_DECLARE_METATYPE(OptBools)

class TestShureSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    /// A channel record as the inspectors read one.
    struct Channel
    {
        QString id;
        QString name;
        std::optional<int> gainDb;
        std::optional<bool> mute;
        QStringList warns;
        [[nodiscard]] QString displayName() const { return name; }
        [[nodiscard]] QStringList warnings() const { return warns; }
    };

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void listedKeepsThePageOrder()
    {
        const QList<Channel> ordered{
            {"h/2", "B", {}, {}, {}}, {"h/1", "A", {}, {}, {}}, {"h/3", "C", {}, {}, {}}};
        const QList<Channel> list = ShureSelection::listed(ordered, {"h/3", "h/2", "gone/1"});
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).id, QStringLiteral("h/2"));
        QCOMPARE(list.at(1).id, QStringLiteral("h/3"));
        QCOMPARE(ShureSelection::headerOf(list),
                 (ShureSelection::Header{QStringLiteral("Common properties · 2 channels"),
                                         QStringLiteral("B, C")}));
    }

    void header_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("second");
        QTest::newRow("none") << "en" << QStringList{} << "Inspector"
                              << "";
        QTest::newRow("none et") << "et" << QStringList{} << "Inspektor"
                                 << "";
        QTest::newRow("one") << "en" << QStringList{"CH 2"} << "CH 2"
                             << "";
        QTest::newRow("three et") << "et" << QStringList{"Vox", "CH 2", "Keys"} << "Ühised seaded · 3 kanalit"
                                  << "Vox, CH 2, Keys";
    }
    void header()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        QFETCH(QString, title);
        QFETCH(QString, second);
        setTestLanguage(qPrintable(language));
        const ShureSelection::Header h = ShureSelection::header(names);
        QCOMPARE(h.title, title);
        QCOMPARE(h.names.value_or(QString()), second);
        QCOMPARE(h.names.has_value(), names.size() > 1);
    }

    void gainLabelAndStart_data()
    {
        QTest::addColumn<OptInts>("gains");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("value");
        QTest::newRow("none known") << OptInts{std::nullopt, std::nullopt} << "–" << 0;
        QTest::newRow("one common") << OptInts{12, 12} << "12 dB" << 12;
        QTest::newRow("one of two reports") << OptInts{5, std::nullopt} << "5 dB" << 5;
        QTest::newRow("negative") << OptInts{-18} << "-18 dB" << -18;
        QTest::newRow("mixed") << OptInts{10, 12} << "mixed" << 0;
    }
    void gainLabelAndStart()
    {
        QFETCH(OptInts, gains);
        QFETCH(QString, label);
        QFETCH(int, value);
        QCOMPARE(ShureSelection::gain(gains), (ShureSelection::Gain{label, value}));
    }

    void gainStepsStayInRange()
    {
        QCOMPARE(ShureSelection::stepped(0, 1), 1);
        QCOMPARE(ShureSelection::stepped(42, 1), 42);
        QCOMPARE(ShureSelection::stepped(-18, -1), -18);
        setTestLanguage("et");
        QCOMPARE(ShureSelection::gain({10, 12}).label, QStringLiteral("erinev"));
    }

    void muteSwitch_data()
    {
        QTest::addColumn<OptBools>("mutes");
        QTest::addColumn<bool>("on");
        QTest::newRow("none reports") << OptBools{std::nullopt, std::nullopt} << false;
        QTest::newRow("two muted, one silent") << OptBools{true, true, std::nullopt} << true;
        QTest::newRow("mixed") << OptBools{true, false} << false;
        QTest::newRow("all unmuted") << OptBools{false, false} << false;
    }
    void muteSwitch()
    {
        QFETCH(OptBools, mutes);
        QFETCH(bool, on);
        QCOMPARE(ShureSelection::muteOn(mutes), on);
    }

    void warningsAreAUnionInOrder()
    {
        QCOMPARE(ShureSelection::warnings(
                     {{"Interference", "Battery low"}, {}, {"Battery low", "Encryption error"}}),
                 (QStringList{"Battery low", "Encryption error", "Interference"}));
    }

    void frequencyEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("kHz");
        QTest::newRow("comma") << "556,125" << std::optional<qint64>(556125);
        QTest::newRow("blanks") << " 556.125 " << std::optional<qint64>(556125);
        QTest::newRow("rounded down") << "556.1254" << std::optional<qint64>(556125);
        QTest::newRow("half away from zero") << "606.5125" << std::optional<qint64>(606513);
        QTest::newRow("just above 50") << "50.001" << std::optional<qint64>(50001);
        QTest::newRow("50") << "50" << std::optional<qint64>();
        QTest::newRow("3000") << "3000" << std::optional<qint64>();
        QTest::newRow("45") << "45" << std::optional<qint64>();
        QTest::newRow("text") << "abc" << std::optional<qint64>();
        QTest::newRow("empty") << "" << std::optional<qint64>();
        QTest::newRow("nan") << "nan" << std::optional<qint64>();
        QTest::newRow("inf") << "inf" << std::optional<qint64>();
    }
    void frequencyEntry()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, kHz);
        QCOMPARE(ShureSelection::frequencyEntry(text), kHz);
    }

    void frequencyFieldUsesThePoint()
    {
        setTestLanguage("et");
        QCOMPARE(ShureSelection::frequencyField(556125), QStringLiteral("556.125"));
        QCOMPARE(ShureSelection::frequencyField(std::nullopt), QString());
    }

    void runTime_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0:00";
        QTest::newRow("59") << 59 << "0:59";
        QTest::newRow("60") << 60 << "1:00";
        QTest::newRow("125") << 125 << "2:05";
        QTest::newRow("-2") << -2 << "calculating";
        QTest::newRow("-1") << -1 << "comm. warning";
        QTest::newRow("-3") << -3 << "comm. warning";
    }
    void runTime()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(
            ShureSelection::runTime(minutes, QStringLiteral("side viga"), QStringLiteral("comm. warning")),
            text);
    }

    void stepperStopsAtItsEnds()
    {
        ShureStepper stepper(-18, 42);
        QSignalSpy steps(&stepper, &ShureStepper::stepTo);
        stepper.setState(QStringLiteral("42 dB"), 42, true);
        QVERIFY(!stepper.upButton()->isEnabled());
        stepper.downButton()->click();
        QCOMPARE(steps.takeFirst().at(0).toInt(), 41);
        stepper.setState(QStringLiteral("mixed"), 0, true);
        stepper.upButton()->click();
        QCOMPARE(steps.takeFirst().at(0).toInt(), 1);
        stepper.setState(QStringLiteral("mixed"), 0, false);
        QVERIFY(!stepper.upButton()->isEnabled() && !stepper.downButton()->isEnabled());
    }
};

QTEST_MAIN(TestShureSelection)
#include "tst_shureselection.moc"
