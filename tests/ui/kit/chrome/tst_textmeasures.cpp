/*
 * Checks widgets that keep their text measures against ones that work them out afresh:
 * MeasuredLabel against a plain QLabel given the same settings, LinkButton against a new one with
 * the same text and font. Expected sizes come from these twins at run time, not from fixed pixel
 * numbers, so the tests don't depend on the fonts installed. The tests for changes measure once
 * before the change, so that a stale answer can show up after it; the hint tests cover text,
 * alignment, indent, frame and direction in data rows.
 */
#include "ui/kit/chrome/MeasuredLabel.h"
#include "ui/kit/controls/LinkButton.h"

#include <QLabel>
#include <QTest>

namespace {

// One value for each data row of labelMeasuresFollowChanges; `margins` are the widget's contents
// margins, `margin` is QLabel's own.
enum class LabelChange { text, font, margins, margin, indent, wrap, format, picture };

const QString kShortTitle = QStringLiteral("Shure ULX-D");
const QString kLongTitle =
    QStringLiteral("Each system works on its own or together with the others, offline or online");

/// Applies `change` to `label`, a measured one or its plain twin.
void applyLabelChange(QLabel* label, LabelChange change)
{
    switch (change) {
    case LabelChange::text: label->setText(kLongTitle); break;
    case LabelChange::font: {
        QFont font = label->font();
        // Needs a font sized in points, as pointSizeF is -1 for one sized in pixels; 10 points
        // become 15.
        font.setPointSizeF(font.pointSizeF() * 1.5);
        font.setWeight(QFont::DemiBold);
        label->setFont(font);
        break;
    }
    // Four different values give different sums, 22 across and 10 down, so mixing up the two
    // directions would show.
    case LabelChange::margins: label->setContentsMargins(9, 4, 13, 6); break;
    case LabelChange::margin: label->setMargin(7); break;
    case LabelChange::indent: label->setIndent(24); break;
    case LabelChange::wrap: label->setWordWrap(false); break;
    case LabelChange::format:
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<b>Shure</b> ULX-D <i>and more of it than fits</i>"));
        break;
    case LabelChange::picture: {
        QPixmap picture(40, 90);
        // A new pixmap's pixels are undefined until filled; the measures depend on its size of 40
        // by 90, not on the colour.
        picture.fill(Qt::red);
        label->setPixmap(picture);
        break;
    }
    }
}

// Runs from no room at all to the greatest width Qt lets a widget have, with narrow and ordinary
// widths between.
QList<int> measureWidths()
{
    return {0, 40, 90, 180, 400, QWIDGETSIZE_MAX};
}

} // namespace

/// A label or a link that keeps its measures answers as a plain one would,
/// after its text, font, margins or wrapping change under it.
class TestTextMeasures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelMeasuresFollowChanges_data()
    {
        QTest::addColumn<LabelChange>("change");
        QTest::newRow("text") << LabelChange::text;
        QTest::newRow("font") << LabelChange::font;
        QTest::newRow("contents margins") << LabelChange::margins;
        QTest::newRow("margin") << LabelChange::margin;
        QTest::newRow("indent") << LabelChange::indent;
        QTest::newRow("wrapping") << LabelChange::wrap;
        QTest::newRow("rich text") << LabelChange::format;
        QTest::newRow("picture") << LabelChange::picture;
    }
    void labelMeasuresFollowChanges()
    {
        QFETCH(LabelChange, change);
        MeasuredLabel measured(kShortTitle);
        QLabel plain(kShortTitle);
        // The cast gives both list entries one type, which the braced list needs.
        for (QLabel* label : {static_cast<QLabel*>(&measured), &plain}) {
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
        }
        // A failed check returns from this lambda only: the test counts as failed, but the later
        // stages still run.
        const auto compare = [&](const char* when) {
            QCOMPARE(measured.sizeHint(), plain.sizeHint());
            QCOMPARE(measured.minimumSizeHint(), plain.minimumSizeHint());
            for (const int width : measureWidths())
                QVERIFY2(measured.heightForWidth(width) == plain.heightForWidth(width),
                         qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(when)).arg(width)));
        };
        // Has the measured label answer for its first state, so that there is something old it
        // could wrongly repeat after the change.
        compare("before");
        // The change goes through a QLabel pointer, and QLabel's setters are not virtual, so the
        // measured label can't learn of it by overriding them.
        applyLabelChange(&measured, change);
        applyLabelChange(&plain, change);
        compare("after");
        // And back: what was kept for the first state is not taken for the second.
        measured.setText(kShortTitle);
        plain.setText(kShortTitle);
        // Only the text is back: a changed font, margin or format stays, so the short title is
        // measured under the new setting. In the picture row the text takes the pixmap's place.
        compare("back");
    }

    void unwrappedHintsMatchQLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("indent");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<bool>("rightToLeft");
        // Held as int to match the column's type; the test turns it back into Qt::Alignment.
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        // An indent of -1 leaves QLabel to work out its own, and the invalid QSize() means that no
        // minimum size is set.
        QTest::newRow("plain") << kShortTitle << left << -1 << 0 << false << QSize() << false;
        QTest::newRow("two lines") << kShortTitle + u'\n' + kLongTitle << left << -1 << 0 << false << QSize()
                                   << false;
        QTest::newRow("framed, own indent") << kShortTitle << left << -1 << 2 << true << QSize() << false;
        QTest::newRow("indent, top right")
            << kShortTitle << int(Qt::AlignRight | Qt::AlignTop) << 11 << 3 << false << QSize() << false;
        QTest::newRow("centred, indent")
            << kShortTitle << int(Qt::AlignCenter) << 9 << 0 << true << QSize() << false;
        QTest::newRow("wider minimum") << kShortTitle << left << -1 << 0 << false << QSize(400, 50) << false;
        // A tab's width depends on where in the line it starts, so adding up fixed character
        // widths would not give it.
        QTest::newRow("a tab") << QStringLiteral("Name\tValue") << left << -1 << 0 << false << QSize()
                               << false;
        QTest::newRow("right to left")
            << QStringLiteral("שלום עולם") << left << 5 << 1 << true << QSize() << true;
    }
    void unwrappedHintsMatchQLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(int, indent);
        QFETCH(int, margin);
        QFETCH(bool, framed);
        QFETCH(QSize, minimum);
        QFETCH(bool, rightToLeft);
        MeasuredLabel measured;
        QLabel plain;
        for (QLabel* label : {static_cast<QLabel*>(&measured), &plain}) {
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
            label->setAlignment(Qt::Alignment(alignment));
            label->setIndent(indent);
            label->setMargin(margin);
            // Uneven sides, adding 8 across and 3 down, are set in every row, so the hints must
            // count them along with frame, margin and indent.
            label->setContentsMargins(3, 1, 5, 2);
            if (framed)
                label->setFrameStyle(QFrame::Box | QFrame::Plain);
            if (minimum.isValid())
                label->setMinimumSize(minimum);
            if (rightToLeft)
                label->setLayoutDirection(Qt::RightToLeft);
        }
        // Wrapping is left off, QLabel's default, so the two hints are compared and heights for a
        // width are not.
        QCOMPARE(measured.sizeHint(), plain.sizeHint());
        QCOMPARE(measured.minimumSizeHint(), plain.minimumSizeHint());
    }

    void wrappedHintsMatchQLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("indent");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<int>("minimumWidth");
        QTest::addColumn<bool>("rightToLeft");
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        const QString description = QStringLiteral(
            "Searches all supported systems at once and adds the devices it finds to the station's list");
        QTest::newRow("title") << kShortTitle << 9.0 << left << -1 << false << 0 << false;
        QTest::newRow("title, large") << kShortTitle << 15.5 << left << -1 << false << 0 << false;
        QTest::newRow("description") << description << 8.3 << left << -1 << false << 0 << false;
        QTest::newRow("description, large") << description << 14.0 << left << -1 << false << 0 << false;
        // The closing line break leaves an empty last line after the two paragraphs.
        QTest::newRow("paragraphs") << kShortTitle + u'\n' + kLongTitle + u'\n' << 9.0 << left << -1 << false
                                    << 0 << false;
        // At the narrow widths asked below, the first word alone is wider than the line.
        QTest::newRow("a long word") << QStringLiteral(
                                            "Raadiomikrofonisüsteemidekoordineerimisabivahend ja veel")
                                     << 9.0 << left << -1 << false << 0 << false;
        QTest::newRow("framed, right, bottom")
            << description << 9.0 << int(Qt::AlignRight | Qt::AlignBottom) << -1 << true << 0 << false;
        QTest::newRow("indent, centred")
            << kLongTitle << 9.0 << int(Qt::AlignCenter) << 13 << false << 0 << false;
        QTest::newRow("least width") << kLongTitle << 9.0 << left << -1 << false << 150 << false;
        QTest::newRow("punctuation") << QStringLiteral("All your work (.cvair) or one base station's setup — "
                                                       "A/B-tested, 1,000–2,000 \"quoted\"; done…")
                                     << 9.0 << left << -1 << false << 0 << false;
        QTest::newRow("spaces") << QStringLiteral("  Two  spaces  between   words and after  ") << 10.0
                                << left << -1 << false << 0 << false;
        // Forty spaces end a line just before a forced break, so at many widths they run past the
        // edge.
        QTest::newRow("spaces before a break")
            << QStringLiteral("Name") + QString(40, u' ') + QStringLiteral("\nValue") << 9.0 << left << -1
            << false << 0 << false;
        QTest::newRow("a line of spaces")
            << QStringLiteral("Name\n") + QString(30, u' ') + QStringLiteral("\nValue") << 9.0 << left << -1
            << false << 0 << false;
        QTest::newRow("mixed directions")
            << QStringLiteral("Kanal שלום עולם 12 on the air") << 9.0 << left << -1 << false << 0 << false;
        // Here the widget's layout direction is right to left as well; the row "right-to-left
        // text" has the same words in a left-to-right widget, which keeps the two influences
        // apart.
        QTest::newRow("right to left") << QStringLiteral("שלום עולם, זהו טקסט ארוך שנשבר לכמה שורות") << 9.0
                                       << left << 4 << true << 0 << true;
        QTest::newRow("right-to-left text") << QStringLiteral("שלום עולם, זהו טקסט ארוך שנשבר לכמה שורות")
                                            << 11.0 << left << -1 << false << 0 << false;
    }
    /// A wrapped label measured from its kept lines gives QLabel's sizes at
    /// every width, whether or not its lines fit.
    void wrappedHintsMatchQLabel()
    {
        QFETCH(QString, text);
        QFETCH(double, pointSize);
        QFETCH(int, alignment);
        QFETCH(int, indent);
        QFETCH(bool, framed);
        QFETCH(int, minimumWidth);
        QFETCH(bool, rightToLeft);
        MeasuredLabel measured;
        QLabel plain;
        for (QLabel* label : {static_cast<QLabel*>(&measured), &plain}) {
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setText(text);
            QFont font = label->font();
            font.setPointSizeF(pointSize);
            label->setFont(font);
            label->setAlignment(Qt::Alignment(alignment));
            label->setIndent(indent);
            label->setMargin(framed ? 2 : 0);
            label->setContentsMargins(3, 1, 5, 2);
            if (framed)
                label->setFrameStyle(QFrame::Box | QFrame::Plain);
            // Zero stands for no minimum width; the row "least width" sets 150.
            if (minimumWidth)
                label->setMinimumWidth(minimumWidth);
            if (rightToLeft)
                label->setLayoutDirection(Qt::RightToLeft);
        }
        QCOMPARE(measured.sizeHint(), plain.sizeHint());
        QCOMPARE(measured.minimumSizeHint(), plain.minimumSizeHint());
        // The widest comes first, then 0 and 1, so the answers can't rely on widths that grow
        // steadily.
        QList<int> widths{QWIDGETSIZE_MAX, 0, 1};
        // Goes 10, 13, 16 and on to 697, which with the three above makes 233 widths in each
        // round.
        for (int width = 10; width < 700; width += 3)
            widths.append(width);
        // Twice over: a width asked again is answered from what was kept.
        for (int round = 0; round < 2; ++round) {
            for (const int width : widths)
                QVERIFY2(measured.heightForWidth(width) == plain.heightForWidth(width),
                         qPrintable(QStringLiteral("at %1: %2, QLabel %3")
                                        .arg(width)
                                        .arg(measured.heightForWidth(width))
                                        .arg(plain.heightForWidth(width))));
        }
    }

    void linkMeasuresFollowChanges_data()
    {
        QTest::addColumn<bool>("newFont");
        QTest::newRow("text") << false;
        QTest::newRow("font") << true;
    }
    void linkMeasuresFollowChanges()
    {
        QFETCH(bool, newFont);
        LinkButton link(kShortTitle);
        const auto measure = [&link] {
            // Nine numbers in a fixed order: the hint's width and height, the minimum hint's
            // width, then six heights. `expected` below is filled in the same order, as the lists
            // are compared by position.
            QList<int> all{link.sizeHint().width(), link.sizeHint().height(), link.minimumSizeHint().width()};
            for (const int width : measureWidths())
                all.append(link.heightForWidth(width));
            return all;
        };
        const QList<int> before = measure();
        // Each row changes either the font or the text, so the link must notice each one by
        // itself.
        if (newFont) {
            QFont font = link.font();
            font.setPointSizeF(font.pointSizeF() * 2);
            link.setFont(font);
        } else {
            link.setText(kLongTitle);
        }
        const QList<int> after = measure();
        // Gets the final text and font before it is first measured, so it holds no answer from the
        // earlier state.
        LinkButton fresh(link.text());
        fresh.setFont(link.font());
        QList<int> expected{fresh.sizeHint().width(), fresh.sizeHint().height(),
                            fresh.minimumSizeHint().width()};
        for (const int width : measureWidths())
            expected.append(fresh.heightForWidth(width));
        QCOMPARE(after, expected);
        // Makes sure the change altered the measures at all; otherwise answers kept from before
        // would pass the comparison above too.
        QVERIFY(after != before);
    }
};

QTEST_MAIN(TestTextMeasures)
#include "tst_textmeasures.moc"
