// The group editor's rules: its texts in both modes, the name's trimming and
// what a save stores in the manager.

#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/screen/PSMRequests.h"
#include "support/PSM1000TestKit.h"

#include <QTest>

class TestPSMGroupEditRequest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void trimmedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks around") << "  Band  "
                                       << "Band";
        QTest::newRow("tabs around") << "\tBand\t"
                                     << "Band";
        QTest::newRow("inner blanks kept") << " Left  side "
                                           << "Left  side";
        QTest::newRow("line ends kept") << "Band\n"
                                        << "Band\n";
        QTest::newRow("blanks only") << "   "
                                     << "";
    }
    void trimmedName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(PSMGroupEditRequest::trimmedName(typed), stored);
    }

    void texts()
    {
        const PSMGroupEditRequest none = PSMGroupEditRequest::create({}, QString(), QStringLiteral("blue"));
        QCOMPARE(none.sheetTitle(), QStringLiteral("New group"));
        QCOMPARE(none.countLine(), QStringLiteral("0 channels will be added to the group."));
        QCOMPARE(none.confirmText(), QStringLiteral("Create group"));
        const PSMGroupEditRequest edit =
            PSMGroupEditRequest::edit(QUuid::createUuid(), QStringLiteral("Band"), QStringLiteral("red"));
        QCOMPARE(edit.sheetTitle(), QStringLiteral("Group settings"));
        QCOMPARE(edit.countLine(), QString());
        QCOMPARE(edit.confirmText(), QStringLiteral("Save"));
    }

    void saves()
    {
        PSM1000Manager& psm = PSM1000TestKit::start({QStringLiteral("10.0.0.1")}, 1);
        const QStringList members{QStringLiteral("10.0.0.1/1"), QStringLiteral("10.0.0.1/2")};
        const PSMGroupEditRequest create = PSMGroupEditRequest::create(members, {}, QStringLiteral("green"));
        QVERIFY(!create.save(psm, QStringLiteral(" \t "), QStringLiteral("green")));
        QVERIFY(psm.channelGroups().groups().isEmpty());
        QVERIFY(create.save(psm, QStringLiteral("  Band  "), QStringLiteral("orange")));
        QCOMPARE(psm.channelGroups().groups().size(), 1);
        const PSMGroup made = psm.channelGroups().groups().first();
        QCOMPARE(made.name, QStringLiteral("Band"));
        QCOMPARE(made.colorName, QStringLiteral("orange"));
        QCOMPARE(made.members, members);

        // Editing renames and recolours; members stay whatever the request holds.
        PSMGroupEditRequest edit = PSMGroupEditRequest::edit(made.id, made.name, made.colorName);
        edit.channelIds = {QStringLiteral("10.0.0.1/1")};
        QVERIFY(edit.save(psm, QStringLiteral("Drums"), QStringLiteral("mauve")));
        QCOMPARE(psm.channelGroups().groups().size(), 1);
        QCOMPARE(psm.channelGroups().groups().first().name, QStringLiteral("Drums"));
        QCOMPARE(psm.channelGroups().groups().first().colorName, QStringLiteral("mauve"));
        QCOMPARE(psm.channelGroups().groups().first().members, members);
    }
};

QTEST_GUILESS_MAIN(TestPSMGroupEditRequest)
#include "tst_psmgroupeditrequest.moc"
