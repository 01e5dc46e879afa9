/*
 * Checks how numbered names for new devices are made. Three rules are covered: splitting a name
 * into a base and a trailing number, joining the two again within 16 characters, and making a
 * batch of names that continues after those already in use. The batch rows show the other two
 * rules at work, since a typed number sets the start and a long base is shortened to make room for
 * the number. All input comes as arguments, so the rows do not depend on each other or on their
 * order.
 */
#include "zadezavu/rules/OfflineDeviceNaming.h"

#include <QTest>

class TestOfflineDeviceNaming : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("base");
        // A parsed number cannot be negative, so -1 is free to mark "none". split() turns it back
        // into an empty optional before comparing.
        QTest::addColumn<qint64>("number"); // -1: none
        QTest::newRow("joined") << "vox12"
                                << "vox" << qint64(12);
        QTest::newRow("blank between") << "vox 12"
                                       << "vox" << qint64(12);
        // Only blanks between base and number are dropped. Any other separator remains part of the
        // base.
        QTest::newRow("dash kept") << "vox-12"
                                   << "vox-" << qint64(12);
        QTest::newRow("leading zeros") << "vox 007"
                                       << "vox" << qint64(7);
        // Taking the digits away would leave an empty base, so the whole text stays the base and
        // there is no number.
        QTest::newRow("digits only") << "12"
                                     << "12" << qint64(-1);
        QTest::newRow("no trailing digit") << "vox 7x"
                                           << "vox 7x" << qint64(-1);
        QTest::newRow("tabs and spaces trimmed") << "\t vox 3 \t"
                                                 << "vox" << qint64(3);
        // Trimming covers spaces and tabs only. The line break stays, so the text no longer ends
        // in a digit.
        QTest::newRow("line break is no blank") << "vox 3\n"
                                                << "vox 3\n"
                                                << qint64(-1);
        QTest::newRow("other script digits end the run")
            << QString::fromUtf8("vox ٣") << QString::fromUtf8("vox ٣") << qint64(-1);
        // A number that does not fit leaves the text whole instead of being cut or wrapped. The
        // next row holds the largest value that is still split off.
        QTest::newRow("beyond 64 bits") << "vox 99999999999999999999"
                                        << "vox 99999999999999999999" << qint64(-1);
        QTest::newRow("64-bit maximum") << "vox 9223372036854775807"
                                        << "vox" << qint64(9223372036854775807LL);
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(QString, base);
        QFETCH(qint64, number);
        const OfflineDeviceNaming::Split got = OfflineDeviceNaming::split(text);
        QCOMPARE(got.base, base);
        QCOMPARE(got.number, number < 0 ? std::nullopt : std::optional<qint64>(number));
    }

    void compose_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("expected");
        // The number goes behind one space, whether or not the base it came from had one.
        QTest::newRow("short") << "vox" << qint64(12) << "vox 12";
        // The suffix " 1" takes 2 of 16 characters, leaving 14. The base cut to 14 ends in a
        // blank, which is dropped to avoid a double space, so the result has only 15.
        QTest::newRow("cut on a blank loses it") << "Keyboard left R" << qint64(1) << "Keyboard left 1";
        // The suffix " 10" takes 3, so 13 characters of the base remain.
        QTest::newRow("two digits cut one more") << "Lead vocal left" << qint64(10) << "Lead vocal le 10";
        // The accent is a combining mark with a code unit of its own. Counted in characters the
        // result has 16, in code units 17, so cutting with QString::left() would lose one letter
        // too many and could split a letter from its accent.
        QTest::newRow("characters, not code units")
            << QString::fromUtf8("Ме́ч клавиши лев") << qint64(2) << QString::fromUtf8("Ме́ч клавиши ле 2");
        QTest::newRow("empty base") << "" << qint64(4) << "4";
        // 15 digits and the space make 16, so nothing of the base is left and the space goes too.
        QTest::newRow("suffix fills the name") << "vox" << qint64(123456789012345LL) << "123456789012345";
        // The number is never shortened: its 19 digits stay whole, even beyond the limit.
        QTest::newRow("suffix longer than the name")
            << "vox" << qint64(1234567890123456789LL) << "1234567890123456789";
    }
    void compose()
    {
        QFETCH(QString, base);
        QFETCH(qint64, number);
        QFETCH(QString, expected);
        QCOMPARE(OfflineDeviceNaming::compose(base, number), expected);
    }

    void names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QStringList>("expected");
        const QString sek = QStringLiteral("SEK");
        const QString skm = QStringLiteral("SKM");
        QTest::newRow("fresh batch") << "vox" << 3 << QStringList() << sek
                                     << QStringList{"vox 1", "vox 2", "vox 3"};
        QTest::newRow("continues after one")
            << "vox" << 3 << QStringList{"vox 1"} << sek << QStringList{"vox 2", "vox 3", "vox 4"};
        // Numbering goes on after the highest number in use and leaves gaps alone, so 1 stays free
        // here.
        QTest::newRow("gap before is not filled")
            << "vox" << 3 << QStringList{"vox 2"} << sek << QStringList{"vox 3", "vox 4", "vox 5"};
        QTest::newRow("gap between is not filled")
            << "vox" << 2 << QStringList{"vox 1", "vox 3"} << sek << QStringList{"vox 4", "vox 5"};
        QTest::newRow("single keeps the plain name")
            << "vox" << 1 << QStringList() << sek << QStringList{"vox"};
        // A bare "vox" holds the place of number 1, so even a single new name gets 2.
        QTest::newRow("plain name taken counts as 1")
            << "vox" << 1 << QStringList{"vox"} << sek << QStringList{"vox 2"};
        QTest::newRow("plain name taken, two")
            << "vox" << 2 << QStringList{"vox"} << sek << QStringList{"vox 2", "vox 3"};
        QTest::newRow("plain and numbered taken")
            << "vox" << 1 << QStringList{"vox", "vox 2"} << sek << QStringList{"vox 3"};
        // An existing name counts only in the exact form the numbering writes, apart from case:
        // base, one space, number without leading zeros, no outer blanks. Just "VOX 3" fits, so
        // the next is 4.
        QTest::newRow("only own numbering counts, any case")
            << "vox" << 2 << QStringList{"VOX 3", "vox 7x", "vox1", "vox 03", " vox 5", "vox 6 "} << sek
            << QStringList{"vox 4", "vox 5"};
        QTest::newRow("typed number single") << "vox 5" << 1 << QStringList() << sek << QStringList{"vox 5"};
        QTest::newRow("typed number batch")
            << "vox 5" << 3 << QStringList() << sek << QStringList{"vox 5", "vox 6", "vox 7"};
        // The batch starts at the larger of the typed number and the highest taken plus one:
        // max(5, 7) is 7. The free "vox 5" is not used, as the batch would then have a hole.
        QTest::newRow("typed number skips a taken one")
            << "vox 5" << 2 << QStringList{"vox 6"} << sek << QStringList{"vox 7", "vox 8"};
        QTest::newRow("typed number below the next free")
            << "vox 5" << 2 << QStringList{"vox 7"} << sek << QStringList{"vox 8", "vox 9"};
        // Numbers start at 1, so a typed 0 is raised.
        QTest::newRow("typed zero") << "vox 0" << 2 << QStringList() << sek << QStringList{"vox 1", "vox 2"};
        QTest::newRow("empty name takes the type")
            << "" << 3 << QStringList() << sek << QStringList{"SEK 1", "SEK 2", "SEK 3"};
        QTest::newRow("other stems do not count")
            << "" << 2 << QStringList{"SEK 1", "SEK 2"} << skm << QStringList{"SKM 1", "SKM 2"};
        QTest::newRow("type stem continues")
            << "" << 2 << QStringList{"SKM 2"} << skm << QStringList{"SKM 3", "SKM 4"};
        // 4711 is read as an ordinary number of the stem SEK, so the next name is 4712.
        QTest::newRow("nameless device under its serial")
            << "" << 1 << QStringList{"SEK 4711"} << sek << QStringList{"SEK 4712"};
        QTest::newRow("blanks trimmed") << "  vox  " << 1 << QStringList() << sek << QStringList{"vox"};
        QTest::newRow("tab trimmed") << "\tvox\t" << 2 << QStringList() << sek
                                     << QStringList{"vox 1", "vox 2"};
        // The characters not allowed in a name go first, leaving "Mic 1", which is then used as
        // typed.
        QTest::newRow("outside the name set dropped")
            << QString::fromUtf8("Mic_ä 1") << 1 << QStringList() << sek << QStringList{"Mic 1"};
        QTest::newRow("digits only single") << "12" << 1 << QStringList() << sek << QStringList{"12"};
        // A text of digits only has no number to count up from, so it serves as the base and gets
        // numbers of its own.
        QTest::newRow("digits only is a base")
            << "12" << 3 << QStringList() << sek << QStringList{"12 1", "12 2", "12 3"};
        QTest::newRow("long base shortened") << "Keyboard left R" << 2 << QStringList() << sek
                                             << QStringList{"Keyboard left 1", "Keyboard left 2"};
        QTest::newRow("long single kept")
            << "Keyboard left R" << 1 << QStringList() << sek << QStringList{"Keyboard left R"};
        // The base is cut anew for each number: 14 characters remain for 1 to 9, and 13 from 10
        // on.
        QTest::newRow("shortens again at two digits")
            << "Lead vocal left" << 12 << QStringList() << sek
            << QStringList{"Lead vocal lef 1", "Lead vocal lef 2", "Lead vocal lef 3", "Lead vocal lef 4",
                           "Lead vocal lef 5", "Lead vocal lef 6", "Lead vocal lef 7", "Lead vocal lef 8",
                           "Lead vocal lef 9", "Lead vocal le 10", "Lead vocal le 11", "Lead vocal le 12"};
        // 9999 is the last number given out, so the list can be shorter than the count asked for.
        // Callers must go by its size.
        QTest::newRow("stops at the limit")
            << "vox" << 3 << QStringList{"vox 9998"} << sek << QStringList{"vox 9999"};
        // A typed number above the limit is still honoured once, but nothing is counted up from
        // it.
        QTest::newRow("first try beyond the limit")
            << "vox 20000" << 3 << QStringList() << sek << QStringList{"vox 20000"};
        // This name exceeds 16 characters and is not taken as part of the numbering. If it were,
        // the highest number plus one would overflow a qint64.
        QTest::newRow("too long to be own numbering")
            << "vox" << 2 << QStringList{"vox 9223372036854775807"} << sek << QStringList{"vox 1", "vox 2"};
        QTest::newRow("none asked") << "vox" << 0 << QStringList() << sek << QStringList();
        QTest::newRow("negative count") << "vox" << -2 << QStringList() << sek << QStringList();
    }
    void names()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(QStringList, existing);
        QFETCH(QString, fallback);
        QFETCH(QStringList, expected);
        // Comparing whole lists checks the order and the number of names as well as their text.
        QCOMPARE(OfflineDeviceNaming::names(typed, count, existing, fallback), expected);
    }
};

QTEST_MAIN(TestOfflineDeviceNaming)
#include "tst_offlinedevicenaming.moc"
