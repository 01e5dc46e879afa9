// Where a sticky section header sits while the page scrolls, and where a
// remembered scroll position lands.

#include "zadezavu/shell/audioio/AudioIOScrollModel.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<QPointF>)

class TestAudioIOScrollModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stickyOffset_data()
    {
        QTest::addColumn<double>("scrollY");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("header");
        QTest::addColumn<double>("offset");
        QTest::newRow("section still in view") << 320.0 << 300.0 << 900.0 << 60.0 << 0.0;
        QTest::newRow("rows pass under the header") << 500.0 << 300.0 << 900.0 << 60.0 << 180.0;
        QTest::newRow("stops at the section's end") << 1200.0 << 300.0 << 900.0 << 60.0 << 840.0;
        QTest::newRow("at rest") << 0.0 << 300.0 << 900.0 << 60.0 << 0.0;
        QTest::newRow("no taller than its header") << 1200.0 << 300.0 << 60.0 << 80.0 << 0.0;
        QTest::newRow("not measured yet") << 500.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void stickyOffset()
    {
        QFETCH(double, scrollY);
        QFETCH(double, top);
        QFETCH(double, height);
        QFETCH(double, header);
        QFETCH(double, offset);
        QCOMPARE(AudioIOScrollModel::stickyOffset(scrollY, top, height, header), offset);
    }

    void restoreTarget_data()
    {
        QTest::addColumn<std::optional<QPointF>>("saved");
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<std::optional<QPointF>>("target");
        const QSizeF big(2000, 3000);
        QTest::newRow("within reach") << std::optional<QPointF>(QPointF(350, 1200)) << big
                                      << std::optional<QPointF>(QPointF(350, 1200));
        QTest::newRow("content shrank") << std::optional<QPointF>(QPointF(350, 1200)) << QSizeF(2000, 1000)
                                        << std::optional<QPointF>(QPointF(350, 400));
        QTest::newRow("narrower than the view")
            << std::optional<QPointF>(QPointF(350, 10)) << QSizeF(500, 3000)
            << std::optional<QPointF>(QPointF(0, 10));
        QTest::newRow("never stored") << std::optional<QPointF>() << big << std::optional<QPointF>();
        QTest::newRow("origin") << std::optional<QPointF>(QPointF(0, 0)) << big << std::optional<QPointF>();
    }
    void restoreTarget()
    {
        QFETCH(std::optional<QPointF>, saved);
        QFETCH(QSizeF, content);
        QFETCH(std::optional<QPointF>, target);
        QCOMPARE(AudioIOScrollModel::restoreTarget(saved, content, QSizeF(800, 600)), target);
    }

    void memoryKeepsOnePositionPerTab()
    {
        const QUuid a = QUuid::createUuid();
        const QUuid b = QUuid::createUuid();
        QCOMPARE(AudioIOScrollMemory::offset(a), std::nullopt);
        AudioIOScrollMemory::remember(a, QPointF(350, 1200));
        AudioIOScrollMemory::remember(b, QPointF(10, 20));
        AudioIOScrollMemory::remember(a, QPointF(5, 6));
        QCOMPARE(AudioIOScrollMemory::offset(a), std::optional<QPointF>(QPointF(5, 6)));
        QCOMPARE(AudioIOScrollMemory::offset(b), std::optional<QPointF>(QPointF(10, 20)));
    }
};

QTEST_MAIN(TestAudioIOScrollModel)
#include "tst_audioioscrollmodel.moc"
