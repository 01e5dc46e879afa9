#include "foundation/data/TextBlanks.h"

#include <QTest>

/// Devices and users pad names and keys with blanks; a line break or a
/// blank inside the text is part of it.
class TestTextBlanks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void trimmed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spacesAndTabs");
        QTest::addColumn<QString>("blanks");
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "";
        QTest::newRow("only blanks") << " \t "
                                     << ""
                                     << "";
        QTest::newRow("both ends") << "\t Lead Vox  "
                                   << "Lead Vox"
                                   << "Lead Vox";
        QTest::newRow("inner blanks stay") << " a \t b "
                                           << "a \t b"
                                           << "a \t b";
        QTest::newRow("line breaks stay") << " \nkey\r\n "
                                          << "\nkey\r\n"
                                          << "\nkey\r\n";
        QTest::newRow("no-break space") << nbsp + "Stage" + nbsp << nbsp + "Stage" + nbsp << "Stage";
        QTest::newRow("ideographic space") << QString(QChar(0x3000)) + "x" << QString(QChar(0x3000)) + "x"
                                           << "x";
    }
    void trimmed()
    {
        QFETCH(QString, text);
        QFETCH(QString, spacesAndTabs);
        QFETCH(QString, blanks);
        QCOMPARE(TextBlanks::spacesAndTabsTrimmed(text), spacesAndTabs);
        QCOMPARE(TextBlanks::blanksTrimmed(text), blanks);
    }
};

QTEST_MAIN(TestTextBlanks)
#include "tst_textblanks.moc"
