#include "links/shure/psm1000/screen/PSMSelection.h"

#include <QTest>

namespace {

const QStringList kSelectionOrder{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                  QStringLiteral("D"), QStringLiteral("E")};

QSet<QString> idsOf(const QString& letters)
{
    QSet<QString> out;
    for (const QChar c : letters)
        out.insert(QString(c));
    return out;
}

} // namespace

class TestPSMSelection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    /// A sequence of clicks: "B" plain, "+D" Shift, "^B" Ctrl (Command), "^+B" both.
    void clicks_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("anchor");
        QTest::newRow("plain replaces") << QStringList{"A", "B"} << "B"
                                        << "B";
        QTest::newRow("shift range keeps the anchor") << QStringList{"B", "+D"} << "BCD"
                                                      << "B";
        QTest::newRow("second shift range adds, keeps the rest") << QStringList{"B", "+D", "+A"} << "ABCD"
                                                                 << "B";
        QTest::newRow("ctrl on a selected one removes and anchors") << QStringList{"B", "+D", "^C"} << "BD"
                                                                    << "C";
        QTest::newRow("ctrl adds") << QStringList{"B", "^E"} << "BE"
                                   << "E";
        QTest::newRow("ctrl with shift toggles") << QStringList{"B", "^+E"} << "BE"
                                                 << "E";
        QTest::newRow("shift without anchor adds and anchors") << QStringList{"+C"} << "C"
                                                               << "C";
        QTest::newRow("shift with an anchor gone adds and anchors") << QStringList{"Z", "+C"} << "CZ"
                                                                    << "C";
    }
    void clicks()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, selected);
        QFETCH(QString, anchor);
        PSMSelection selection;
        for (QString click : clicks) {
            PSMSelection::Modifiers modifiers;
            if (click.startsWith(u'^')) {
                modifiers.command = true;
                click.remove(0, 1);
            }
            if (click.startsWith(u'+')) {
                modifiers.shift = true;
                click.remove(0, 1);
            }
            selection.click(click, modifiers, kSelectionOrder);
        }
        QCOMPARE(selection.ids(), idsOf(selected));
        QCOMPARE(selection.anchor(), std::optional<QString>(anchor));
    }

    void targetsAndPruning()
    {
        PSMSelection selection;
        selection.set(idsOf("DBE"));
        // In the manager's order, not the order of selecting.
        QCOMPARE(selection.targetIds(QStringLiteral("E"), kSelectionOrder), (QStringList{"B", "D", "E"}));
        // An unselected strip acts alone and leaves the selection.
        QCOMPARE(selection.targetIds(QStringLiteral("A"), kSelectionOrder), QStringList{"A"});
        QCOMPARE(selection.ids(), idsOf("BDE"));

        QVERIFY(!selection.prune([](const QString&) { return true; }));
        QVERIFY(selection.prune([](const QString& id) { return id != u"D"; }));
        QCOMPARE(selection.ids(), idsOf("BE"));

        selection.click(QStringLiteral("B"), {}, kSelectionOrder);
        selection.clear();
        QVERIFY(selection.isEmpty());
        QCOMPARE(selection.anchor(), std::optional<QString>(QStringLiteral("B")));
    }
};

QTEST_GUILESS_MAIN(TestPSMSelection)
#include "tst_psmselection.moc"
