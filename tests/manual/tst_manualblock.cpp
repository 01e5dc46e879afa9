#include "manual/ManualBlock.h"

#include <QTest>
#include <QTextCharFormat>

Q_DECLARE_METATYPE(QList<ManualBlock>)

namespace {

using B = ManualBlock;

QString describeBlocks(const QList<ManualBlock>& blocks)
{
    static const char* kinds[] = {"paragraph", "heading", "bullets", "numbered", "note", "table"};
    QStringList out;
    for (const ManualBlock& b : blocks) {
        QString line = QString::fromLatin1(kinds[int(b.kind)]) + u'[' + b.items.join(u'|') + u']';
        for (const QStringList& row : b.rows)
            line += u'{' + row.join(u'|') + u'}';
        out.append(line);
    }
    return out.join(u' ');
}

} // namespace

class TestManualBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<ManualBlock>>("blocks");

        QTest::newRow("empty") << "" << QList<B>{};
        QTest::newRow("blank lines only") << "\n  \n\t\n" << QList<B>{};
        QTest::newRow("two lines, one paragraph") << " one \ntwo" << QList<B>{B::paragraph("one two")};
        QTest::newRow("blank line between")
            << "one\n\ntwo" << QList<B>{B::paragraph("one"), B::paragraph("two")};
        QTest::newRow("## and ### give one heading")
            << "## Title\n   ### Title" << QList<B>{B::heading("Title"), B::heading("Title")};
        QTest::newRow("# and #### stay text")
            << "# one\n#### two" << QList<B>{B::paragraph("# one #### two")};
        QTest::newRow("### alone is text") << "### " << QList<B>{B::paragraph("###")};
        QTest::newRow("paragraph, bullets, paragraph")
            << "intro\n- a\n* b\nafter"
            << QList<B>{B::paragraph("intro"), B::bullets({"a", "b"}), B::paragraph("after")};
        QTest::newRow("bullet continuation")
            << "- item\n  goes on\nplain" << QList<B>{B::bullets({"item goes on"}), B::paragraph("plain")};
        QTest::newRow("spaces after the mark stay") << "-  two" << QList<B>{B::bullets({" two"})};
        QTest::newRow("indented line after numbered is text")
            << "1. step\n  more" << QList<B>{B::numbered({"step"}), B::paragraph("more")};
        QTest::newRow("indented line after a note is text")
            << "> note\n  more" << QList<B>{B::note("note"), B::paragraph("more")};
        QTest::newRow("hyphen without space, lone hyphen")
            << "-word\n- " << QList<B>{B::paragraph("-word -")};
        QTest::newRow("numbered drops numbers")
            << "1. one\n3. three" << QList<B>{B::numbered({"one", "three"})};
        QTest::newRow("Arabic-Indic digit")
            << QString::fromUtf8("\u0663. three") << QList<B>{B::numbered({"three"})};
        QTest::newRow("not numbered") << "123. x\n1.x\n1) x" << QList<B>{B::paragraph("123. x 1.x 1) x")};
        QTest::newRow("bullet between numbered")
            << "1. a\n- b\n2. c" << QList<B>{B::numbered({"a"}), B::bullets({"b"}), B::numbered({"c"})};
        QTest::newRow("notes join, > without space, lone >")
            << "> one\n>two\n>" << QList<B>{B::note("one two ")};
        QTest::newRow("table with separator")
            << "| A | B |\n|---|:-:|\n| 1 | 2 |" << QList<B>{B::table({{"A", "B"}, {"1", "2"}})};
        QTest::newRow("blank last cell kept") << "| a | b | |" << QList<B>{B::table({{"a", "b", ""}})};
        QTest::newRow("bar alone adds no row") << "| a |\n|\n| b |" << QList<B>{B::table({{"a"}, {"b"}})};
        QTest::newRow("no closing bar") << "| a | b" << QList<B>{B::table({{"a", "b"}})};
        QTest::newRow("two opening bars") << "|| a |" << QList<B>{B::table({{"", "a"}})};
        QTest::newRow("table then plain line")
            << "| a |\nafter" << QList<B>{B::table({{"a"}}), B::paragraph("after")};
        QTest::newRow("heading flushes pending")
            << "text\n## H\n- x" << QList<B>{B::paragraph("text"), B::heading("H"), B::bullets({"x"})};
        QTest::newRow("no-break space trimmed")
            << QString::fromUtf8("\u00a0text\u00a0") << QList<B>{B::paragraph("text")};
    }
    void parse()
    {
        QFETCH(QString, body);
        QFETCH(QList<ManualBlock>, blocks);
        const QList<ManualBlock> parsed = ManualBlock::parse(body);
        QCOMPARE(describeBlocks(parsed), describeBlocks(blocks));
        QCOMPARE(parsed, blocks);
    }

    void plainText_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("plain");
        QTest::newRow("bold, code and dash") << "**Bold** and `code` – more"
                                             << "Bold and code – more";
        QTest::newRow("link keeps its text") << "see [the page](https://x.org/a) now"
                                             << "see the page now";
        QTest::newRow("heading mark") << "### Head\ntext"
                                      << "Head text";
        QTest::newRow("table") << "| A | B |\n|---|---|\n| 1 | 2 |"
                               << "A B 1 2";
        QTest::newRow("first bullet keeps its mark") << "- one\n- two"
                                                     << "- one two";
        QTest::newRow("what stays") << "*x* * y 1. z >w # v |:-:|"
                                    << "*x* * y 1. z >w # v :-:";
        QTest::newRow("note mark") << "> careful\n> now"
                                   << "careful now";
    }
    void plainText()
    {
        QFETCH(QString, body);
        QFETCH(QString, plain);
        QCOMPARE(ManualBlock::plainText(body), plain);
    }

    void inlineMarks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        // One letter per character of text: b bold, i italic, c code, l link, . plain.
        QTest::addColumn<QString>("styles");
        QTest::newRow("bold") << "a **bc** d"
                              << "a bc d"
                              << "..bb..";
        QTest::newRow("italic star and underscore") << "*a* _b_"
                                                    << "a b"
                                                    << "i.i";
        QTest::newRow("code keeps marks inside") << "`**x**`"
                                                 << "**x**"
                                                 << "ccccc";
        QTest::newRow("link") << "[go](https://x.org) on"
                              << "go on"
                              << "ll...";
        QTest::newRow("bold inside a link") << "[**go**](https://x.org)"
                                            << "go"
                                            << "ll";
        QTest::newRow("block syntax stays text") << "# > - x"
                                                 << "# > - x"
                                                 << ".......";
        QTest::newRow("unmatched marks") << "a ** b * c `d"
                                         << "a ** b * c `d"
                                         << ".............";
        QTest::newRow("underscore inside a word") << "snake_case_name"
                                                  << "snake_case_name"
                                                  << "...............";
        QTest::newRow("escape") << "\\*not\\*"
                                << "*not*"
                                << ".....";
        QTest::newRow("spaces and breaks kept") << "a  **b**\nc"
                                                << "a  b\nc"
                                                << "...b..";
    }
    void inlineMarks()
    {
        QFETCH(QString, source);
        QFETCH(QString, text);
        QFETCH(QString, styles);
        const ManualStyledText styled = ManualBlock::inlineText(source);
        QCOMPARE(styled.text, text);
        QString seen(styled.text.size(), u'.');
        for (const QTextLayout::FormatRange& range : styled.formats) {
            QChar mark = u'?';
            if (range.format.isAnchor())
                mark = u'l';
            else if (range.format.fontFixedPitch())
                mark = u'c';
            else if (range.format.fontWeight() == QFont::Bold)
                mark = u'b';
            else if (range.format.fontItalic())
                mark = u'i';
            for (int i = range.start; i < range.start + range.length; ++i)
                seen[i] = mark;
        }
        QCOMPARE(seen, styles);
    }

    void linkTarget()
    {
        const ManualStyledText styled = ManualBlock::inlineText("[go](https://x.org/a)");
        QCOMPARE(styled.formats.size(), 1);
        QCOMPARE(styled.formats.first().format.anchorHref(), QStringLiteral("https://x.org/a"));
    }
};

QTEST_GUILESS_MAIN(TestManualBlock)
#include "tst_manualblock.moc"
