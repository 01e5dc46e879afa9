// A keep-alive counts its family's viewer while shown: deferred to the next
// turn, given back on hiding and on deletion, one viewer per keep-alive.

#include "fakes/FakeFamilyManager.h"
#include "session/FamilyViewers.h"
#include "ui/families/TileManagerKeepAlive.h"

#include <QTest>

class TestTileManagerKeepAlive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsWhileShown()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::l6000, OtherSystemKind::d6000});
        FakeFamilyManager& chargers = fakes[OtherSystemKind::l6000];
        QWidget section;
        new TileManagerKeepAlive(OtherSystemKind::l6000, &section);
        auto* second = new TileManagerKeepAlive(OtherSystemKind::l6000, &section);
        section.show();
        QCOMPARE(chargers.viewers(), 0); // not inside the show itself
        QTRY_COMPARE(chargers.viewers(), 2);
        QCOMPARE(chargers.starts, 1);
        delete second;
        QTRY_COMPARE(chargers.viewers(), 1);
        QCOMPARE(chargers.stops, 0);
        section.hide();
        QTRY_COMPARE(chargers.viewers(), 0);
        QCOMPARE(chargers.stops, 1);
        QCOMPARE(fakes[OtherSystemKind::d6000].starts, 0);
    }

    void deletedWhileShownGivesBack()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000});
        {
            QWidget section;
            new TileManagerKeepAlive(OtherSystemKind::psm1000, &section);
            section.show();
            QTRY_COMPARE(fakes[OtherSystemKind::psm1000].viewers(), 1);
        }
        QTRY_COMPARE(fakes[OtherSystemKind::psm1000].stops, 1);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 0);
    }
};

QTEST_MAIN(TestTileManagerKeepAlive)
#include "tst_tilemanagerkeepalive.moc"
