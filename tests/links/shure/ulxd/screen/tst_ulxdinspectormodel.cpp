// What the ULX-D inspector shows of the records: the transmitter's rows,
// the receiver's read-outs and pickers, and the entry rules.
#include "links/shure/ulxd/screen/ULXDInspectorModel.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

// Lets a whole transmitter record be a column of the test table. It must be declared before the
// first addColumn() or QFETCH that uses the type.
Q_DECLARE_METATYPE(ULXTransmitter)

class TestULXDInspectorModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    /// The rows as "label: value".
    [[nodiscard]] static QStringList texts(const QList<ULXDInspectorModel::Info>& rows)
    {
        // Joining label and value lets a single list comparison check the wording, the order and
        // the absence of further rows.
        QStringList out;
        for (const ULXDInspectorModel::Info& row : rows)
            out.append(row.label + QStringLiteral(": ") + row.value);
        return out;
    }

private Q_SLOTS:
    // Called before each data row as well, so the language switches made by some tests below do
    // not carry over.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void transmitterRows_data()
    {
        QTest::addColumn<ULXTransmitter>("tx");
        QTest::addColumn<QStringList>("rows");
        // With only the type reported, four rows remain. Name shows a dash, while Battery and
        // Locks stay with an empty value; the other rows appear only once there is something to
        // show.
        ULXTransmitter bare;
        bare.type = QStringLiteral("ULXD1");
        QTest::newRow("nothing else reported")
            << bare << QStringList{"Model: ULXD1", "Name: –", "Battery: ", "Locks: "};

        // The records below start as copies of `bare` or `full`, so each row of the table differs
        // only in the fields it sets.
        ULXTransmitter full = bare;
        full.name = QStringLiteral("Vox");
        full.batteryPercent = 80;
        full.batteryBars = 4;
        // Minutes are shown as hours and minutes with two digits for the minutes: 125 becomes
        // 2:05, and 59 further down becomes 0:59.
        full.batteryMinutes = 125;
        full.batteryType = QStringLiteral("LION");
        full.batteryHealth = 93;
        full.batteryCycles = 120;
        full.temperatureC = 28;
        full.rfPower = QStringLiteral("NORMAL");
        full.offsetDb = -3;
        full.menuLock = QStringLiteral("ON");
        full.powerLock = QStringLiteral("OFF");
        full.muted = QStringLiteral("ON");
        full.muteButton = QStringLiteral("OFF");
        full.powerSource = QStringLiteral("BATTERY");
        full.firmware = QStringLiteral("2.4.1");
        QTest::newRow("everything") << full
                                    << QStringList{"Model: ULXD1",
                                                   "Name: Vox",
                                                   "Battery: 80 % · 4/5 · 2:05 · LION",
                                                   "Battery health: 93 % · 120 cycles",
                                                   "Temperature: 28 °C",
                                                   "Power: NORMAL",
                                                   "Offset: -3 dB",
                                                   "Locks: menu ON · power OFF",
                                                   "Mute: ON (OFF)",
                                                   "Power source: BATTERY",
                                                   "Firmware: 2.4.1"};

        ULXTransmitter charging = bare;
        // Negative minutes are codes, not times: -2 reads as calculating and -1 as a communication
        // error. The battery type WARN is shown as charging.
        charging.batteryMinutes = -2;
        charging.batteryType = QStringLiteral("WARN");
        // Partly reported groups shrink instead of showing gaps: health without cycles has no
        // second part, a single lock stands alone, and mute without a button setting has no
        // brackets.
        charging.batteryHealth = 93;
        charging.muted = QStringLiteral("OFF");
        charging.powerLock = QStringLiteral("ON");
        QTest::newRow("calculating, charging")
            << charging
            << QStringList{"Model: ULXD1",         "Name: –",         "Battery: calculating · charging",
                           "Battery health: 93 %", "Locks: power ON", "Mute: OFF"};
        ULXTransmitter error = bare;
        error.batteryMinutes = -1;
        QTest::newRow("comm. error") << error
                                     << QStringList{"Model: ULXD1", "Name: –", "Battery: comm. error",
                                                    "Locks: "};
        ULXTransmitter minute = bare;
        minute.batteryMinutes = 59;
        QTest::newRow("0:59") << minute << QStringList{"Model: ULXD1", "Name: –", "Battery: 0:59", "Locks: "};

        // The type decides whether a transmitter is received at all. With UNKN or no type every
        // other field is ignored, even though the record is otherwise complete, so old values
        // cannot be shown as current.
        ULXTransmitter unknown = full;
        unknown.type = QStringLiteral("UNKN");
        QTest::newRow("UNKN") << unknown << QStringList();
        ULXTransmitter none = full;
        none.type.reset();
        QTest::newRow("no type") << none << QStringList();
    }
    void transmitterRows()
    {
        QFETCH(ULXTransmitter, tx);
        QFETCH(QStringList, rows);
        QCOMPARE(texts(ULXDInspectorModel::transmitterRows(tx)), rows);
        // heard() must agree with the rows: it is true exactly when transmitterRows() returns any.
        QCOMPARE(ULXDInspectorModel::heard(tx), !rows.isEmpty());
    }

    void estonianTransmitterWords()
    {
        setTestLanguage("et");
        ULXTransmitter tx;
        tx.type = QStringLiteral("ULXD2");
        tx.batteryType = QStringLiteral("WARN");
        tx.batteryMinutes = -1;
        tx.batteryHealth = 90;
        tx.batteryCycles = 12;
        // Skips model and name and takes the next two rows, battery and battery health, which hold
        // the translated words. Code -1 and type WARN must both be translated.
        QCOMPARE(texts(ULXDInspectorModel::transmitterRows(tx)).mid(2, 2),
                 (QStringList{"Aku: side viga · laeb", "Aku seisund: 90 % · 12 tsüklit"}));
        // The text for a missing transmitter follows the current language too.
        QCOMPARE(ULXDInspectorModel::noTransmitterText(), QStringLiteral("Saatjat ei võeta vastu"));
    }

    void receiverRows_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("dante");
        QTest::addColumn<QStringList>("rows");
        // An empty model is filled in from the channel count, 4 giving ULXD4Q and 2 giving ULXD4D;
        // a model of one blank counts as empty too. A simulated host is shown as a word, not by
        // its name.
        QTest::newRow("simulated, quad") << "sim-ulxd-2"
                                         << "" << 4 << ""
                                         << "" << QStringList{"Model: ULXD4Q", "Address: simulator"};
        QTest::newRow("dual") << "10.0.0.7"
                              << " " << 2 << "2.7.6.0"
                              << "" << QStringList{"Model: ULXD4D", "Address: 10.0.0.7", "Firmware: 2.7.6.0"};
        // A reported model is taken as it is and not replaced by one derived from the channel
        // count. Firmware and Dante rows appear only if their text is not empty.
        QTest::newRow("single with Dante")
            << "10.0.0.8"
            << "ULXD4DE" << 1 << ""
            << "ULXD-Rack" << QStringList{"Model: ULXD4DE", "Address: 10.0.0.8", "Dante: ULXD-Rack"};
    }
    void receiverRows()
    {
        QFETCH(QString, host);
        QFETCH(QString, model);
        QFETCH(int, channels);
        QFETCH(QString, firmware);
        QFETCH(QString, dante);
        QFETCH(QStringList, rows);
        ULXDevice d(host, channels);
        d.model = model;
        d.firmware = firmware;
        d.danteName = dante;
        // The device is filled directly from the columns, so no connection to a receiver is
        // involved.
        QCOMPARE(texts(ULXDInspectorModel::receiverRows(d)), rows);
    }

    void groupChannelEntries_data()
    {
        QTest::addColumn<QString>("text");
        // The column is a plain int, so -1 stands for no result. That is unambiguous because valid
        // results are never below 0.
        QTest::addColumn<int>("value"); // −1: no number
        QTest::newRow("digits") << "7" << 7;
        QTest::newRow("plus") << "+5" << 5;
        // Numbers outside 0 to 100 are moved to the nearer end, not rejected: -3 becomes 0.
        QTest::newRow("minus") << "-3" << 0;
        QTest::newRow("large") << "100" << 100;
        // Too large for a 32-bit int, yet it must still end at 100 and not be taken for invalid
        // text.
        QTest::newRow("huge") << "99999999999999" << 100;
        QTest::newRow("letter") << "a" << -1;
        QTest::newRow("empty") << "" << -1;
        // Anything that is not one whole number is refused as a whole; the leading 1 of `1 2` or
        // `1.5` is not used.
        QTest::newRow("blank inside") << "1 2" << -1;
        QTest::newRow("sign alone") << "+" << -1;
        QTest::newRow("decimal") << "1.5" << -1;
    }
    void groupChannelEntries()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        // Turns the table's -1 back into std::nullopt before comparing.
        QCOMPARE(ULXDInspectorModel::wholeNumber(text), value < 0 ? std::nullopt : std::optional<int>(value));
    }

    void bandChoices()
    {
        const QList<ULXDInspectorModel::Choice> bands = ULXDInspectorModel::bandChoices();
        // 41 bands behind one placeholder. The placeholder has an empty value, so choosing it
        // names no band.
        QCOMPARE(bands.size(), 42);
        QCOMPARE(bands.first(), (ULXDInspectorModel::Choice{"(choose)", ""}));
        QCOMPARE(bands.at(1), (ULXDInspectorModel::Choice{"G50 · 470.000–534.000 MHz", "G50"}));
        QCOMPARE(bands.last().value, QStringLiteral("Z20"));
        // The list has to be built in the current language at each call; one kept from the first
        // call would still say `(choose)`.
        setTestLanguage("et");
        QCOMPARE(ULXDInspectorModel::bandChoices().first().text, QStringLiteral("(vali)"));
    }
};

// Provides main() with a GUI-capable application object; the moc include after it supplies the
// meta-object code for the class defined in this .cpp file.
QTEST_MAIN(TestULXDInspectorModel)
#include "tst_ulxdinspectormodel.moc"
