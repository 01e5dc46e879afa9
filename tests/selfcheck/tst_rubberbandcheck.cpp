/*
 * Checks the settings the rubber-band check takes from its environment, the view it builds and the
 * text form of its id lists. Each row of options_data() names at most one variable; options() puts
 * it into a TestProfile, reads the settings back through RubberBandTest and builds the view from
 * the row's expected values. The profile has to exist before the first read, since it carries the
 * environment that is read.
 */
#include "selfcheck/kit/RubberBandCheck.h"
#include "support/TestProfile.h"

#include <QScrollArea>
#include <QTest>

/// The rubber-band check's options and its report lists.
class TestRubberBandCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void options_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("noScroll");
        QTest::newRow("none") << QString() << QString() << 12 << 580.0 << false;
        QTest::newRow("fraction") << "RB_X"
                                  << "575.5" << 12 << 575.5 << false;
        QTest::newRow("x no number") << "RB_X"
                                     << "abc" << 12 << 580.0 << false;
        QTest::newRow("count signed") << "RB_COUNT"
                                      << "+7" << 7 << 580.0 << false;
        // A negative count is raised to 0, whereas text that is no number gives 12, the same as an
        // unset variable.
        QTest::newRow("count negative") << "RB_COUNT"
                                        << "-4" << 0 << 580.0 << false;
        QTest::newRow("count no number") << "RB_COUNT"
                                         << "many" << 12 << 580.0 << false;
        QTest::newRow("no scroll empty") << "RB_NOSCROLL"
                                         << "" << 12 << 580.0 << true;
    }
    void options()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(int, count);
        QFETCH(double, x);
        QFETCH(bool, noScroll);
        QHash<QString, QString> environment;
        // The first row has a null name and leaves the environment empty, so it shows the
        // defaults.
        if (!variable.isNull())
            environment.insert(variable, value);
        TestProfile profile(environment);
        QCOMPARE(RubberBandTest::cellCount(), count);
        QCOMPARE(RubberBandTest::coordinate(QStringLiteral("RB_X"), 580), x);
        QCOMPARE(RubberBandTest::withoutScroll(), noScroll);
        const auto selection = std::make_shared<StripIdSet>();
        std::unique_ptr<QWidget> view(RubberBandTest::testView(count, noScroll, selection));
        // The cast gives null for a view that is no scroll area, so one comparison covers both
        // forms.
        QCOMPARE(qobject_cast<QScrollArea*>(view.get()) == nullptr, noScroll);
    }

    void idsSortAsText()
    {
        QCOMPARE(RubberBandTest::sortedList({}), QStringLiteral("[]"));
        // Text order puts c10 before c2, because '1' sorts before '2'.
        QCOMPARE(
            RubberBandTest::sortedList({QStringLiteral("c2"), QStringLiteral("c10"), QStringLiteral("c1")}),
            QStringLiteral("[\"c1\", \"c10\", \"c2\"]"));
    }
};

QTEST_MAIN(TestRubberBandCheck)
#include "tst_rubberbandcheck.moc"
