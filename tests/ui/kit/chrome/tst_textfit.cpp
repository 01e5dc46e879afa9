#include "ui/kit/chrome/TextFit.h"

#include <QTest>
#include <QWidget>

/// What a widget shortened, as a layout check reads it: noted by place
/// while recording, only where its design does not let it, and gone once
/// the text fits again.
class TestTextFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TextFit::setRecording(false); }

    void notesWhatWasCutWhileRecording()
    {
        QWidget owner;
        const QFontMetricsF metrics(owner.font());
        const QString text = QStringLiteral("Automatic");
        const qreal need = metrics.horizontalAdvance(text);

        // Not recording: shortened all the same, nothing kept.
        const QString shown = TextFit::elided(&owner, 0, metrics, text, need / 2);
        QVERIFY(shown.endsWith(QStringLiteral("…")));
        QVERIFY(TextFit::cuts(&owner).isEmpty());

        TextFit::setRecording(true);
        QCOMPARE(TextFit::elided(&owner, 0, metrics, text, need / 2), shown);
        (void)TextFit::elided(&owner, 1, metrics, text, need / 2, TextFit::Shortening::allowed);
        QList<TextFit::Cut> cuts = TextFit::cuts(&owner);
        QCOMPARE(cuts.size(), 1);
        QCOMPARE(cuts.first().text, text);
        QCOMPARE(cuts.first().shown, int(need / 2));
        QVERIFY(cuts.first().need >= int(need));

        // Room enough at the same place: the note goes.
        QCOMPARE(TextFit::elided(&owner, 0, metrics, text, need + 1), text);
        QVERIFY(TextFit::cuts(&owner).isEmpty());
        // So it does where the owner measured the room itself.
        (void)TextFit::elided(&owner, 0, metrics, text, need / 2);
        QCOMPARE(TextFit::whole(&owner, 0, text), text);
        QVERIFY(TextFit::cuts(&owner).isEmpty());
    }

    void wholePixelsAndMarks()
    {
        TextFit::setRecording(true);
        QWidget owner;
        const QFontMetrics metrics(owner.font());
        (void)TextFit::elided(&owner, 0, metrics, QStringLiteral("88 % 6:50"), 10, TextFit::Shortening::never,
                              Qt::ElideMiddle);
        QCOMPARE(TextFit::cuts(&owner).size(), 1);
        QVERIFY(TextFit::cuts(nullptr).isEmpty());

        QVERIFY(!TextFit::shorteningAllowed(&owner));
        TextFit::allowShortening(&owner);
        QVERIFY(TextFit::shorteningAllowed(&owner));
        QVERIFY(!TextFit::drawnOwnText(&owner));
        TextFit::drawsOwnText(&owner);
        QVERIFY(TextFit::drawnOwnText(&owner));
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
