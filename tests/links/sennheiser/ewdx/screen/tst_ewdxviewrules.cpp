/*
 * Pins down the functions that turn EWDXChannel, EWDXDevice, EWDXFound and EWDXLogEntry values
 * into strip texts, inspector rows, device chips, page texts and log lines, without building a
 * widget. Each slot ending in _data fills a table, and Qt Test then runs the slot of the same name
 * once per row. Columns hold plain types, so a missing optional is written as a marker such as -1
 * or "-" and translated inside the test. Expected texts are literal English, which holds because
 * init() sets the language before each run.
 */
#include "foundation/security/SecretRedactor.h"
#include "links/sennheiser/ewdx/screen/EWDXViewRules.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

// Builds a channel with nothing reported yet, so a test sets just the fields it is about. The
// index counts from zero while the shown name counts from one: index 2 without a name displays as
// "CH 3". The default host "h" is also the first half of ids such as "h/3".
EWDXChannel ewdxRulesChannel(qint64 index, const QString& name = {},
                             const QString& host = QStringLiteral("h"))
{
    EWDXChannel c = EWDXChannel::fresh(host, index);
    c.name = name;
    return c;
}

} // namespace

class TestEWDXViewRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so neither profile
    // contents nor a language switched by one test reaches the next.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    // Destroys the profile right after the run instead of leaving it until the next init()
    // replaces it.
    void cleanup() { m_profile.reset(); }

    // Level 2 comes from NoLink and level 1 from a peak alone; with both present the higher level
    // wins and the text keeps both names in list order. Clip depends on AfPeak only, so RfPeak
    // raises an alert without it.
    void alertAndClip_data()
    {
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<int>("level"); // 0: no alert
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clip");
        QTest::newRow("none") << QStringList{} << 0 << "" << false;
        QTest::newRow("peak alone") << QStringList{"AfPeak"} << 1 << "AfPeak" << true;
        QTest::newRow("no link and peak") << QStringList{"NoLink", "AfPeak"} << 2 << "NoLink, AfPeak" << true;
        QTest::newRow("other") << QStringList{"RfPeak"} << 1 << "RfPeak" << false;
    }
    void alertAndClip()
    {
        QFETCH(QStringList, warnings);
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(bool, clip);
        EWDXChannel c = ewdxRulesChannel(0);
        c.warnings = warnings;
        const std::optional<StripAlert> alert = EWDXStripRules::alert(c);
        // Presence is compared first, so a row with level 0 passes without the alert being
        // dereferenced. Where a braced value follows, its extra parentheses are needed because the
        // preprocessor would otherwise split the macro arguments at the comma.
        QCOMPARE(alert.has_value(), level > 0);
        if (alert)
            QCOMPARE(*alert, (StripAlert{level, text}));
        QCOMPARE(EWDXStripRules::afClip(c), clip);
    }

    // The receiver part of the tip falls back in steps: device name, then device host, then the
    // channel's own host when no device is known. The online suffix appears only in the row whose
    // device is online.
    void statusTipNamesTheReceiver_data()
    {
        QTest::addColumn<int>("device"); // 0 unknown, 1 unnamed offline, 2 named online
        QTest::addColumn<QString>("tip");
        QTest::newRow("unknown receiver") << 0 << "h · CH 3";
        QTest::newRow("unnamed, offline") << 1 << "10.0.0.5 · CH 3";
        QTest::newRow("named, online") << 2 << "Rack A · CH 3 – online";
    }
    void statusTipNamesTheReceiver()
    {
        QFETCH(int, device);
        QFETCH(QString, tip);
        const EWDXChannel c = ewdxRulesChannel(2);
        QCOMPARE(c.displayName(), QStringLiteral("CH 3"));
        std::optional<EWDXDevice> d;
        // The device gets a different host from the channel's "h", so the tip reveals which of the
        // two was used. With device 0 the optional stays empty, and online() must then answer
        // false.
        if (device > 0) {
            d = EWDXDevice{};
            d->host = QStringLiteral("10.0.0.5");
            d->name = device == 2 ? QStringLiteral("Rack A") : QString();
            d->online = device == 2;
        }
        QCOMPARE(EWDXStripRules::statusTip(c, d), tip);
        QCOMPARE(EWDXStripRules::online(d), device == 2);
    }

    // A transmitter of a type without its own picture still gets a glyph, the waves, but an empty
    // tip. Only a channel without a transmitter yields no glyph at all, so an empty type string
    // and a missing transmitter are different cases.
    void txGlyphByType_data()
    {
        QTest::addColumn<bool>("hasTx");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("kind"); // -1: none
        QTest::addColumn<QString>("tip");
        QTest::newRow("no transmitter") << false << "" << -1 << "";
        QTest::newRow("handheld") << true << "SKM_DX" << int(EWDXStripRules::TxGlyph::handheld) << "SKM DX";
        QTest::newRow("bodypack") << true << "SK_DX" << int(EWDXStripRules::TxGlyph::bodypack) << "SK DX";
        QTest::newRow("plug-on") << true << "SKP_DX" << int(EWDXStripRules::TxGlyph::waves) << "";
        QTest::newRow("empty type") << true << "" << int(EWDXStripRules::TxGlyph::waves) << "";
    }
    void txGlyphByType()
    {
        QFETCH(bool, hasTx);
        QFETCH(QString, type);
        QFETCH(int, kind);
        QFETCH(QString, tip);
        EWDXChannel c = ewdxRulesChannel(0);
        // Leaving tx untouched stands for "no transmitter"; an object whose type is empty still
        // counts as one.
        if (hasTx)
            c.tx = JSONObject{{QStringLiteral("type"), JSONValue(type)}};
        const std::optional<EWDXStripRules::TxGlyph> glyph = EWDXStripRules::txGlyph(c);
        QCOMPARE(glyph.has_value(), kind >= 0);
        if (glyph)
            QCOMPARE(*glyph, (EWDXStripRules::TxGlyph{EWDXStripRules::TxGlyph::Kind(kind), tip}));
    }

    void stripTexts()
    {
        EWDXChannel c = ewdxRulesChannel(0);
        // An unknown frequency keeps its unit and shows a dash. Known values are in kHz and are
        // printed in MHz with three decimals, so 518500 becomes 518.500.
        QCOMPARE(EWDXStripRules::frequencyText(std::nullopt), QStringLiteral("– MHz"));
        QCOMPARE(EWDXStripRules::frequencyText(518500), QStringLiteral("518.500 MHz"));
        QCOMPARE(EWDXStripRules::rfTip(c), QStringLiteral("RF level –"));
        // The level is shown without decimals, -72.4 as -72. Diversity 2 adds "antenna B", while 3
        // adds no antenna part, so the tip must not assume that each number names one antenna.
        c.rssi = -72.4;
        c.diversity = 2;
        QCOMPARE(EWDXStripRules::rfTip(c), QStringLiteral("RF level -72 dBm · antenna B"));
        c.diversity = 3;
        QCOMPARE(EWDXStripRules::rfTip(c), QStringLiteral("RF level -72 dBm"));
        QCOMPARE(EWDXStripRules::heightKey(StripSize::compact), QStringLiteral("ewdx.compact"));
        // With neither transmitter values nor sync values there is nothing to compare, so no tip
        // is returned rather than an empty one.
        QVERIFY(!EWDXStripRules::syncTip(c));
        // Both keys exist on both sides with different values, 2 against 0 and true against false,
        // so both labels must be listed, Trim before Lock.
        c.tx = JSONObject{{QStringLiteral("trim"), JSONValue(2)}, {QStringLiteral("lock"), JSONValue(true)}};
        c.sync =
            JSONObject{{QStringLiteral("trim"), JSONValue(0)}, {QStringLiteral("lock"), JSONValue(false)}};
        QCOMPARE(EWDXStripRules::syncTip(c), QStringLiteral("Differs on the transmitter: Trim, Lock"));
    }

    // Minutes become hours and two-digit minutes: 125 is 2 * 60 + 5, hence "2:05", and 59 keeps a
    // leading zero hour. Primary cells show "AA" even though 300 minutes are reported, so the
    // battery type is decided before the time.
    void batteryRuntime_data()
    {
        QTest::addColumn<QString>("type"); // "-": none
        QTest::addColumn<int>("minutes");  // -1: none
        QTest::addColumn<QString>("runtime");
        QTest::newRow("2:05") << "-" << 125 << "2:05";
        QTest::newRow("0:59") << "-" << 59 << "0:59";
        QTest::newRow("10:00") << "Rechargeable" << 600 << "10:00";
        QTest::newRow("primary cells with blanks") << "Primary Cell" << 300 << "AA";
        QTest::newRow("nothing reported") << "-" << -1 << "";
    }
    void batteryRuntime()
    {
        QFETCH(QString, type);
        QFETCH(int, minutes);
        QFETCH(QString, runtime);
        EWDXChannel c = ewdxRulesChannel(0);
        // The markers leave the optional fields unset, which is how a channel that has reported
        // nothing looks.
        if (type != QLatin1String("-"))
            c.batteryType = type;
        if (minutes >= 0)
            c.batteryMinutes = minutes;
        // A missing runtime is folded into an empty string to fit the column, so the last row
        // accepts either form.
        QCOMPARE(EWDXStripRules::batteryRuntime(c).value_or(QString()), runtime);
        // Ties the two functions together: the tip speaks of AA batteries exactly when the runtime
        // text is "AA".
        QCOMPARE(EWDXStripRules::batteryTip(c).startsWith(QLatin1String("AA batteries")), runtime == "AA");
    }

    void inspectorHeader()
    {
        // Indexes 0, 1 and 3 leave a gap, so "CH 4" in the expected names proves that the number
        // comes from the channel index and not from the position in the list.
        const QList<EWDXChannel> ordered{ewdxRulesChannel(0, QStringLiteral("LEAD")), ewdxRulesChannel(1),
                                         ewdxRulesChannel(3)};
        using namespace EWDXInspectorRules;
        // The ids are given in reverse and include one from elsewhere. The result follows the
        // order of the channel list, giving LEAD before CH 4, and the foreign id is dropped
        // without counting towards the title.
        const QList<EWDXChannel> two =
            shown(ordered, {QStringLiteral("h/3"), QStringLiteral("h/0"), QStringLiteral("d6k/rx1")});
        QCOMPARE(title(two), QStringLiteral("Common properties · 2 channels"));
        QCOMPARE(names(two), QStringLiteral("LEAD, CH 4"));
        // A single channel puts its display name in the title, so the names line is empty to avoid
        // showing it twice. When no id matches, the title falls back to "Inspector".
        QCOMPARE(title(shown(ordered, {QStringLiteral("h/1")})), QStringLiteral("CH 2"));
        QCOMPARE(names(shown(ordered, {QStringLiteral("h/1")})), QString());
        QCOMPARE(title(shown(ordered, {QStringLiteral("d6k/rx1")})), QStringLiteral("Inspector"));
    }

    void commonValues()
    {
        QList<EWDXChannel> channels{ewdxRulesChannel(0), ewdxRulesChannel(1)};
        // The readers passed to common() return an optional, so "unknown" stays distinct from a
        // real value such as 0 dB.
        const auto gain = [](const EWDXChannel& c) { return c.gain; };
        // The key is tested first so that an absent trim becomes nullopt instead of some default
        // JSON value that might compare equal between channels.
        const auto trim = [](const EWDXChannel& c) -> std::optional<JSONValue> {
            return c.sync.contains(QStringLiteral("trim"))
                       ? std::optional(c.sync.value(QStringLiteral("trim")))
                       : std::nullopt;
        };
        using EWDXInspectorRules::common;
        // An empty selection has no common value; the function must not reach for a first element
        // here.
        QCOMPARE(common<qint64>({}, gain), std::nullopt);
        QCOMPARE(common<qint64>(channels, gain), std::nullopt); // both unknown
        channels[0].gain = 6;
        channels[1].gain = 9;
        QCOMPARE(common<qint64>(channels, gain), std::nullopt);
        channels[0].gain = 9;
        QCOMPARE(common<qint64>(channels, gain), 9);
        // JSON has one number type, so 2 and 2.0 count as the same value. The string "2" set below
        // does not, since the comparison keeps the JSON type.
        channels[0].sync.insert(QStringLiteral("trim"), JSONValue(2));
        channels[1].sync.insert(QStringLiteral("trim"), JSONValue(2.0));
        QCOMPARE(common<JSONValue>(channels, trim), JSONValue(2));
        channels[1].sync.insert(QStringLiteral("trim"), JSONValue("2"));
        QCOMPARE(common<JSONValue>(channels, trim), std::nullopt);
    }

    // Typed text is MHz and the result is kHz, with comma and point both accepted as the decimal
    // sign. 518.5125 MHz is 518512.5 kHz and goes up to 518513. Blanks at either end are refused,
    // not trimmed. "inf" and "nan" need rows of their own because number parsers commonly accept
    // them, and 1e300 is finite yet far outside qint64, where a conversion would be undefined.
    void typedKHz_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("kHz"); // -1: nothing written
        QTest::newRow("comma") << "518,5" << qint64(518500);
        QTest::newRow("point") << "548.325" << qint64(548325);
        QTest::newRow("rounds half away from zero") << "518.5125" << qint64(518513);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("letters") << "abc" << qint64(-1);
        QTest::newRow("infinity") << "inf" << qint64(-1);
        QTest::newRow("not a number") << "nan" << qint64(-1);
        QTest::newRow("leading blank") << " 518.5" << qint64(-1);
        QTest::newRow("trailing blank") << "518.5 " << qint64(-1);
        QTest::newRow("negative") << "-518.5" << qint64(-1);
        QTest::newRow("beyond any band") << "1e300" << qint64(-1);
    }
    void typedKHz()
    {
        QFETCH(QString, text);
        QFETCH(qint64, kHz);
        // -1 can stand for "nothing written" because negative input is refused and so is never a
        // valid result.
        QCOMPARE(EWDXInspectorRules::typedKHz(text).value_or(-1), kHz);
    }

    // Letters are raised to upper case and the text is cut to eight characters, the blank
    // included: "vocal 12345" gives "VOCAL 12". Three blanks are a name and stay untrimmed, while
    // empty text writes nothing.
    void typedName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name"); // "-": nothing written
        QTest::newRow("upper case, eight characters") << "vocal 12345"
                                                      << "VOCAL 12";
        QTest::newRow("blanks stay") << "   "
                                     << "   ";
        QTest::newRow("empty") << ""
                               << "-";
    }
    void typedName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(EWDXInspectorRules::typedName(text).value_or(QStringLiteral("-")), name);
    }

    void choiceLists()
    {
        // Sixteen values from -3 to 42 fit steps of 3, as 45 / 3 + 1 = 16; the test itself checks
        // the count and both ends. The output list is short enough to be compared in full.
        const QList<qint64> gains = EWDXInspectorRules::gainValues();
        QCOMPARE(gains.size(), 16);
        QCOMPARE(gains.first(), -3);
        QCOMPARE(gains.last(), 42);
        QCOMPARE(EWDXInspectorRules::outputValues(), (QList<qint64>{-24, -18, -12, -6, 0, 6, 12, 18}));
        QStringList keys;
        for (const EWDXInspectorRules::SyncRow& row : EWDXInspectorRules::syncRows())
            keys.append(row.key);
        // The order matters as well as the content, because the rows are taken in sequence and the
        // next lines rely on trim being first. A failed QCOMPARE leaves the function, so first()
        // is not reached with an empty list.
        QCOMPARE(keys, (QStringList{"trim", "lowcut", "cableEmulation", "muteConfig", "lock", "led"}));
        const EWDXInspectorRules::SyncRow trim = EWDXInspectorRules::syncRows().first();
        QCOMPARE(trim.options.size(), 19);
        QCOMPARE(trim.options.first().text, QStringLiteral("-12 dB"));
        QCOMPARE(trim.options.first().value, JSONValue(-12));
    }

    void transmitterRows()
    {
        EWDXChannel c = ewdxRulesChannel(0);
        // The name is deliberately a number. A value of the wrong JSON type must appear as a dash,
        // just like a missing key, so no "7" turns up in the result.
        c.tx = JSONObject{{QStringLiteral("type"), JSONValue("SKM_DX")},
                          {QStringLiteral("trim"), JSONValue(-3)},
                          {QStringLiteral("capsule"), JSONValue("MMD_935")},
                          {QStringLiteral("name"), JSONValue(7)}};
        QStringList values;
        for (const EWDXInspectorRules::InfoRow& row : EWDXInspectorRules::transmitterRows(c))
            values.append(row.value);
        // The row count is fixed at seven whatever the transmitter reports, which keeps positions
        // stable. Underscores in type and capsule become blanks, and trim is shown as a bare
        // number.
        QCOMPARE(values, (QStringList{"SKM DX", "–", "–", "-3", "–", "MMD 935", "–"}));
    }

    // Five rows are common to these devices. The third product adds Dante ahead of Band, and
    // Legacy Mode is appended only when the device is not itself on the legacy protocol, so the
    // last row is Link Density in the first case and Legacy Mode in the others.
    void deviceRows_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<int>("legacyMode"); // -1 unknown
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("last");
        const QStringList base{"Model", "IP", "Serial", "Firmware", "Protocol"};
        QTest::newRow("SSCv1") << "EWDX2CHS" << true << 1 << "SSCv1 (UDP 45)"
                               << (base + QStringList{"Band", "Link Density"}) << "Off";
        QTest::newRow("SSCv2, mode unknown, no version")
            << "EWDX2CHS" << false << -1 << "–" << (base + QStringList{"Band", "Link Density", "Legacy Mode"})
            << "–";
        QTest::newRow("Dante, mode on")
            << "EWDX4CHDS" << false << 1 << "SSCv2 3.0"
            << (base + QStringList{"Dante", "Band", "Link Density", "Legacy Mode"}) << "on";
    }
    void deviceRows()
    {
        QFETCH(QString, product);
        QFETCH(bool, legacy);
        QFETCH(int, legacyMode);
        QFETCH(QString, protocol);
        QFETCH(QStringList, labels);
        QFETCH(QString, last);
        EWDXDevice d;
        d.host = QStringLiteral("10.0.0.5");
        d.product = product;
        d.legacy = legacy;
        // With -1 the optional stays empty, which must show as a dash and not as "off".
        if (legacyMode >= 0)
            d.legacyMode = legacyMode == 1;
        // The version is left empty for the legacy device, whose protocol text does not need it,
        // and for the row that expects a dash. Otherwise "3.0" becomes "SSCv2 3.0".
        d.protocolVersion = legacy || protocol == QStringLiteral("–") ? QString() : QStringLiteral("3.0");
        const QList<EWDXInspectorRules::InfoRow> rows = EWDXInspectorRules::deviceRows(d);
        QStringList shownLabels;
        for (const EWDXInspectorRules::InfoRow& row : rows)
            shownLabels.append(row.label);
        QCOMPARE(shownLabels, labels);
        // Index 4 is the Protocol row, the last of the five base labels; the label comparison
        // above has already confirmed that position.
        QCOMPARE(rows.at(4).value, protocol);
        QCOMPARE(rows.last().value, last);
        // The first row sets legacyMode to true on a legacy device to show that the flag alone is
        // not enough. The inspector and the bar must agree, so both are held to the same
        // condition.
        QCOMPARE(EWDXInspectorRules::legacyModeOpen(d), !legacy && legacyMode == 1);
        QCOMPARE(EWDXBarRules::showsLegacyLock(d), !legacy && legacyMode == 1);
    }

    // The tip has the host on its first line and, on the second, the serial number when online or
    // the error when offline. The dot separates a device that needs a password, orange, from one
    // that is merely offline, grey.
    void chips_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("needsPassword");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("dot");
        QTest::addColumn<QString>("tip");
        QTest::newRow("online") << true << false << "123" << int(EWDXBarRules::Dot::green)
                                << "10.0.0.5\nSN 123";
        QTest::newRow("wrong password")
            << false << true << "" << int(EWDXBarRules::Dot::orange) << "10.0.0.5\nwrong password";
        QTest::newRow("silent") << false << false << "" << int(EWDXBarRules::Dot::grey)
                                << "10.0.0.5\nwrong password";
    }
    void chips()
    {
        QFETCH(bool, online);
        QFETCH(bool, needsPassword);
        QFETCH(QString, serial);
        QFETCH(int, dot);
        QFETCH(QString, tip);
        EWDXDevice d;
        d.host = QStringLiteral("10.0.0.5");
        d.online = online;
        d.needsPassword = needsPassword;
        d.serial = serial;
        // Both offline rows carry the same error text, so the different dots can only come from
        // needsPassword and not from reading the message.
        if (!online)
            d.error = QStringLiteral("wrong password");
        QCOMPARE(int(EWDXBarRules::dot(d)), dot);
        QCOMPARE(EWDXBarRules::chipTip(d), tip);
        // The chip shows the host until a name is known, then the name alone.
        QCOMPARE(EWDXBarRules::chipName(d), QStringLiteral("10.0.0.5"));
        d.name = QStringLiteral("Rack");
        QCOMPARE(EWDXBarRules::chipName(d), QStringLiteral("Rack"));
    }

    void foundReceiversNotAddedAreOffered()
    {
        // One device was added by host name and one by IP address, because a discovered receiver
        // has to be recognised by either.
        EWDXDevice added;
        added.host = QStringLiteral("EWDX-A.local");
        EWDXDevice byIP;
        byIP.host = QStringLiteral("10.0.0.7");
        const auto found = [](const QString& ip, const QString& hostName, const QString& serial) {
            EWDXFound f;
            f.id = ip;
            f.ip = ip;
            f.hostName = hostName;
            f.serial = serial;
            f.product = QStringLiteral("EWDX2CHD");
            f.service = QStringLiteral("EM (Rack)");
            return f;
        };
        const QList<EWDXFound> list{found("10.0.0.6", "ewdx-a.local", ""), found("10.0.0.7", "", ""),
                                    found("10.0.0.8", "", "")};
        const QList<EWDXFound> offered = EWDXBarRules::offered(list, {added, byIP});
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().ip, QStringLiteral("10.0.0.8"));
        QCOMPARE(EWDXBarRules::foundModel(offered.first()), QStringLiteral("EW-DX EM 2 Dante"));
        // Without a serial number the identity is the service name; with one it becomes "SN 77".
        // The tip likewise prefers the host name and falls back to the IP when that is empty.
        QCOMPARE(EWDXBarRules::foundIdentity(offered.first()), QStringLiteral("EM (Rack)"));
        QCOMPARE(EWDXBarRules::foundTip(offered.first()), QStringLiteral("10.0.0.8"));
        QCOMPARE(EWDXBarRules::foundIdentity(found("1.2.3.4", "a.local", "77")), QStringLiteral("SN 77"));
        QCOMPARE(EWDXBarRules::foundTip(found("1.2.3.4", "a.local", "77")), QStringLiteral("a.local"));
    }

    // The order of the checks decides the result. A self-check gives view only even while the
    // system is switched off, being switched off then overrides a stored online, and otherwise the
    // access passes through unchanged.
    void effectiveAccess_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<int>("effective");
        QTest::newRow("self-check") << true << false << int(SystemAccess::offline)
                                    << int(SystemAccess::viewOnly);
        QTest::newRow("switched off")
            << false << false << int(SystemAccess::online) << int(SystemAccess::offline);
        QTest::newRow("online") << false << true << int(SystemAccess::online) << int(SystemAccess::online);
        QTest::newRow("view only") << false << true << int(SystemAccess::viewOnly)
                                   << int(SystemAccess::viewOnly);
    }
    void effectiveAccess()
    {
        QFETCH(bool, check);
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(int, effective);
        QCOMPARE(int(EWDXPageRules::effectiveAccess(check, enabled, SystemAccess::Value(access))), effective);
    }

    void pageTexts()
    {
        using namespace EWDXPageRules;
        QCOMPARE(banner(SystemAccess::offline)->text,
                 QStringLiteral(
                     "Offline: no communication with EW-DX devices. Choose View only or Online above."));
        QVERIFY(!banner(SystemAccess::online));
        // Offline suppresses the search line even when the second argument is true; in view only,
        // false yields a text.
        QVERIFY(!searchLine(SystemAccess::offline, true));
        QCOMPARE(*searchLine(SystemAccess::viewOnly, false), QStringLiteral("Discovery is not running."));
        // A single device gets wording without a number, so the count appears only in the plural
        // form.
        QCOMPARE(removeText(1), QStringLiteral("Remove device…"));
        QCOMPARE(removeText(3), QStringLiteral("Remove selected (3 devices)…"));
        EWDXDevice a;
        a.online = true;
        // A default-constructed device counts as offline but still belongs to the total, hence 1 /
        // 2.
        QCOMPARE(countText({a, EWDXDevice{}}), QStringLiteral("1 / 2 receivers online"));
        // The number 5 resolves to the normal size and its width of 128, while 0 gives the
        // narrower 100 and 2 the wider 160.
        QCOMPARE(int(stripSize(5)), int(StripSize::normal));
        QCOMPARE(columnWidth(stripSize(5)), 128);
        QCOMPARE(columnWidth(stripSize(0)), 100);
        QCOMPARE(columnWidth(stripSize(2)), 160);
        // The switch happens mid-test to show that the text is looked up at each call and not kept
        // from the first one. It comes last because the English expectations above would fail
        // after it.
        setTestLanguage("et");
        QCOMPARE(removeText(3), QStringLiteral("Eemalda valitud (3 seadet)…"));
    }

    void selection()
    {
        using namespace EWDXPageRules;
        // With true as last argument a click toggles one id: a/0 is taken out, c/0 is added to
        // make three. With false the clicked id replaces the whole selection, even if it was
        // already part of it.
        const QSet<QString> ab{QStringLiteral("a/0"), QStringLiteral("b/0")};
        QCOMPARE(click(ab, QStringLiteral("a/0"), true), QSet<QString>{QStringLiteral("b/0")});
        QCOMPARE(click(ab, QStringLiteral("c/0"), true).size(), 3);
        QCOMPARE(click(ab, QStringLiteral("a/0"), false), QSet<QString>{QStringLiteral("a/0")});

        // The order deliberately differs from the alphabet. An id outside the selection is acted
        // on alone; an id inside it stands for the whole selection, returned in this order because
        // a QSet has none of its own.
        const QStringList ordered{"b/0", "a/0", "a/1", "c/0"};
        QCOMPARE(targetIds(ab, QStringLiteral("c/0"), ordered), QStringList{"c/0"});
        QCOMPARE(targetIds(ab, QStringLiteral("a/0"), ordered), (QStringList{"b/0", "a/0"}));

        QMap<QString, EWDXChannel> channels;
        // Each channel is derived from its id: the part before the slash is the host and the last
        // character the index, which works for single-digit indexes only.
        for (const QString& id : ordered)
            channels.insert(id, ewdxRulesChannel(id.back().digitValue(), {}, id.section(u'/', 0, 0)));
        // Two channels of host a yield that device once, and an id without a channel is skipped.
        // pruned() drops such stale ids from a selection in the same way.
        QCOMPARE(deviceIds({"a/0", "b/0", "a/1", "gone/0"}, channels), (QStringList{"a", "b"}));
        QCOMPARE(pruned({QStringLiteral("a/0"), QStringLiteral("gone/0")}, channels),
                 QSet<QString>{QStringLiteral("a/0")});
    }

    void logText()
    {
        const QDateTime time(QDate(2026, 5, 1), QTime(7, 3, 9, 42));
        // Registered before any log text is built, so the second entry's message can be checked
        // for redaction.
        SecretRedactor::registerSecret(QStringLiteral("hunter2secret"));
        // Thirteen hours after 07:03:09.042 is 20:03:09.042 on the same day, which shows a 24-hour
        // clock and keeps the milliseconds visible with their leading zero.
        const QList<EWDXLogEntry> log{
            {QUuid::createUuid(), time, QStringLiteral("10.0.0.5"), QStringLiteral("connected")},
            {QUuid::createUuid(), time.addSecs(3600 * 13), QStringLiteral("10.0.0.6"),
             QStringLiteral("said hunter2secret")}};
        QCOMPARE(EWDXLogText::line(log.first()), QStringLiteral("07:03:09.042  10.0.0.5  connected"));
        const QString text = EWDXLogText::text(log);
        // Line breaks stand between entries and not after the last, so two entries contain exactly
        // one.
        QCOMPARE(text.count(u'\n'), 1);
        // The comparison stops after "said " so that the test does not depend on what the redactor
        // puts in place of the secret.
        QVERIFY(text.startsWith(
            QLatin1String("07:03:09.042  10.0.0.5  connected\n20:03:09.042  10.0.0.6  said ")));
        QVERIFY(!text.contains(QLatin1String("hunter2secret")));
        QVERIFY(!text.endsWith(u'\n'));
        QCOMPARE(EWDXLogText::text({}), QString());
    }
};

// Supplies main() with the Qt application object and runs the slots. The .moc include below is
// needed because a class with Q_OBJECT is defined in a source file, and it has to come after that
// class.
QTEST_MAIN(TestEWDXViewRules)
#include "tst_ewdxviewrules.moc"
