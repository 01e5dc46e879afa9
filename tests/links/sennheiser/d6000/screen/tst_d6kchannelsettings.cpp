/*
 * Feeds each typed text to readKHz and checks the optional it returns: a valid QVariant in the
 * table is the expected kHz, an invalid one means the text must be refused.
 */
#include "links/sennheiser/d6000/screen/D6KChannelSettings.h"

#include <QTest>

/// The channel settings' rules without widgets: reading typed frequencies.
class TestD6KChannelSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTypedFrequencies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("kHz");
        const QVariant none;
        QTest::newRow("blanks around") << " 538.45 " << QVariant(538450);
        QTest::newRow("tab and decimal comma") << "\t540,2" << QVariant(540200);
        // Digits past the kHz are rounded rather than refused: 538.4501 is 538450.1 kHz and reads
        // as 538450.
        QTest::newRow("past the kHz") << "538.4501" << QVariant(538450);
        QTest::newRow("half a kHz away from zero") << "538.4505" << QVariant(538451);
        QTest::newRow("letters") << "abc" << none;
        QTest::newRow("second point") << "540.2.1" << none;
        QTest::newRow("exponent") << "5.4e2" << none;
        QTest::newRow("empty") << "" << none;
    }
    void readsTypedFrequencies()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, kHz);
        const std::optional<qint64> read = D6KChannelSettings::readKHz(text);
        // Checked first, since toLongLong() on an invalid QVariant gives 0, not a refusal.
        QCOMPARE(read.has_value(), kHz.isValid());
        if (read)
            QCOMPARE(*read, kHz.toLongLong());
    }
};

QTEST_MAIN(TestD6KChannelSettings)
#include "tst_d6kchannelsettings.moc"
