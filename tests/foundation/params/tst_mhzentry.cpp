#include "foundation/params/MHzEntry.h"
#include "support/OptionalMetaTypes.h"
#include "support/ScopedEstonianLocale.h"

#include <QTest>

class TestMHzEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data()
    {
        QTest::addColumn<bool>("estonian");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("kHz");
        QTest::addColumn<bool>("empty");
        const auto none = std::optional<qint64>();
        for (const bool estonian : {false, true}) {
            const char* tag = estonian ? " (et_EE)" : "";
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(QByteArray(QByteArray(name) + tag).constData());
            };
            row("decimal comma") << estonian << QStringLiteral("556,125") << std::optional<qint64>(556125)
                                 << false;
            row("blanks around") << estonian << QStringLiteral(" 556.125 ") << std::optional<qint64>(556125)
                                 << false;
            row("tab and no-break space")
                << estonian << QStringLiteral("\t556.125\u00a0") << std::optional<qint64>(556125) << false;
            row("decimal point") << estonian << QStringLiteral("556.125") << std::optional<qint64>(556125)
                                 << false;
            row("comma and point") << estonian << QStringLiteral("1.234,5") << none << false;
            row("with its unit") << estonian << QStringLiteral("556 MHz") << none << false;
            row("lower bound excluded") << estonian << QStringLiteral("50") << none << false;
            row("upper bound excluded") << estonian << QStringLiteral("3000") << none << false;
            row("just above the lower bound")
                << estonian << QStringLiteral("50.001") << std::optional<qint64>(50001) << false;
            row("half a kHz rounds up")
                << estonian << QStringLiteral("100.0625") << std::optional<qint64>(100063) << false;
            row("trailing zeros") << estonian << QStringLiteral("600.000") << std::optional<qint64>(600000)
                                  << false;
            row("infinity") << estonian << QStringLiteral("inf") << none << false;
            row("not a number") << estonian << QStringLiteral("nan") << none << false;
            row("nothing") << estonian << QString() << none << true;
            row("blanks only") << estonian << QStringLiteral("   ") << none << true;
        }
    }
    void reading()
    {
        QFETCH(bool, estonian);
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, kHz);
        QFETCH(bool, empty);
        const ScopedEstonianLocale locale(estonian);
        QCOMPARE(MHzEntry::kHz(text), kHz);
        QCOMPARE(MHzEntry::isEmpty(text), empty);
        QCOMPARE(MHzEntry::isInvalid(text), !empty && !kHz);
    }

    void threeDecimalsWithAPoint()
    {
        const ScopedEstonianLocale locale(true);
        QCOMPARE(MHzEntry::mhzText(600000), QStringLiteral("600.000"));
        QCOMPARE(MHzEntry::mhzText(606500), QStringLiteral("606.500"));
    }
};

QTEST_MAIN(TestMHzEntry)
#include "tst_mhzentry.moc"
