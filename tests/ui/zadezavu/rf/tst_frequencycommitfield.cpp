// The frequency entry that commits on Return: what a typed text commits,
// Escape, focus loss, updates from the station while typing, and the
// off-centre colour and tooltip.

#include "coordination/rfplanning/RFPlanning.h"
#include "support/StoreTestEnvironment.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/zadezavu/rf/FrequencyCommitField.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

class TestFrequencyCommitField : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

    /// Types text over the field's content and presses Return.
    static void typeAndReturn(FrequencyCommitField& field, const QString& text)
    {
        field.lineEdit()->setFocus();
        field.lineEdit()->selectAll();
        QTest::keyClicks(field.lineEdit(), text);
        QTest::keyClick(field.lineEdit(), Qt::Key_Return);
    }

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void returnCommits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("committed"); // 0: nothing
        QTest::newRow("decimal comma") << "606,250" << 606250.0;
        QTest::newRow("0.4 kHz away") << "606.0004" << 0.0;
        QTest::newRow("0.6 kHz away") << "606.0006" << 0.0;
        QTest::newRow("1.6 kHz away") << "606.0016" << 606002.0;
        QTest::newRow("leading space") << " 606.5" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("two points") << "606.2.5" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("exponent") << "6.1e2" << 610000.0;
    }
    void returnCommits()
    {
        QFETCH(QString, typed);
        QFETCH(double, committed);
        FrequencyCommitField field;
        field.setKHz(606000);
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        QCOMPARE(field.lineEdit()->text(), "606.000");
        QSignalSpy commits(&field, &FrequencyCommitField::committed);
        typeAndReturn(field, typed);
        QCOMPARE(commits.count(), committed > 0 ? 1 : 0);
        if (committed > 0)
            QCOMPARE(commits.first().first().toDouble(), committed);
        // The shown value stays the owner's until the owner changes it.
        QCOMPARE(field.lineEdit()->text(), "606.000");
        QVERIFY(field.lineEdit()->hasFocus());
    }

    void escapeRevertsAndFocusLossKeepsTheText()
    {
        FrequencyCommitField field;
        field.setKHz(606000);
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        QSignalSpy commits(&field, &FrequencyCommitField::committed);
        field.lineEdit()->setFocus();
        field.lineEdit()->selectAll();
        QTest::keyClicks(field.lineEdit(), "610");
        QTest::keyClick(field.lineEdit(), Qt::Key_Escape);
        QCOMPARE(field.lineEdit()->text(), "606.000");
        QVERIFY(!field.lineEdit()->hasFocus());

        field.lineEdit()->setFocus();
        field.lineEdit()->selectAll();
        QTest::keyClicks(field.lineEdit(), "611");
        // The station reports a new value while the user types: the typing stays.
        field.setKHz(607000);
        QCOMPARE(field.lineEdit()->text(), "611");
        field.lineEdit()->clearFocus();
        QCOMPARE(field.lineEdit()->text(), "611");
        QCOMPARE(commits.count(), 0);
        field.setKHz(608000);
        QCOMPARE(field.lineEdit()->text(), "608.000");
    }

    void offCentreColourAndTip()
    {
        FrequencyCommitField field;
        field.setBaseTip({});
        QCOMPARE(field.lineEdit()->text(), "0.000");
        QVERIFY(!field.offCentre());
        QCOMPARE(field.tipText(), QString());
        field.setBaseTip("Base");
        field.setKHz(610000); // the centre of TV channel 38
        QVERIFY(!field.offCentre());
        QCOMPARE(field.tipText(), "Base");
        field.setKHz(606000);
        QVERIFY(field.offCentre());
        // Orange, made readable on the field.
        const QColor text = field.lineEdit()->palette().color(QPalette::Text);
        QCOMPARE(text, KitColors::ink(KitColors::orange(), field.lineEdit()->palette(), QPalette::Base));
        QCOMPARE(text.hue(), KitColors::orange().hue());
        QVERIFY(KitColors::contrast(text, field.lineEdit()->palette().color(QPalette::Base)) >= 4.5);
        QCOMPARE(field.tipText(), "Base\n" + *RFPlanning::offCenterText(606.0));
    }
};

QTEST_MAIN(TestFrequencyCommitField)
#include "tst_frequencycommitfield.moc"
