/*
 * Compares the transmitter settings staged on a receiver with the ones the transmitter reports,
 * and checks how the differences, the sync flags and the sync statuses are read and worded. The
 * comparison tests build a channel from "field=value" texts and turn the mismatches into plain
 * strings, so a data row can state input and outcome side by side. The notice tests go another
 * way: they move the kit's clock by hand and look at the shared toast. The kit is made anew for
 * each data row.
 */
#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "support/D6000TestKit.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"

#include <QTest>

namespace {

/// A channel from "field=value" settings, e.g. "txType=SKM 6000", "syncGain=70".
D6KChannel syncChannel(const QStringList& settings)
{
    D6KChannel c;
    c.name = QStringLiteral("Lead");
    // Fields that no setting names keep their defaults, so a row lists just what matters to it. An
    // unknown key ends the run through qFatal, because a misspelt one would otherwise look like a
    // channel without differences.
    for (const QString& setting : settings) {
        const QString key = setting.section(u'=', 0, 0);
        // Takes all that follows the first equals sign, blanks included, so rows can hand over
        // texts such as " Pre Set " unchanged.
        const QString value = setting.section(u'=', 1);
        // Text that is no number gives 0 here. That does no harm for the text fields, which use
        // value instead.
        const qint64 number = value.toLongLong();
        if (key == u"txType")
            c.txType = value;
        else if (key == u"txName")
            c.txName = value;
        else if (key == u"txGain")
            c.txGain = value;
        else if (key == u"txLowcut")
            c.txLowcut = value;
        else if (key == u"txDisplay")
            c.txDisplay = value;
        else if (key == u"txCable")
            c.txCableEmulation = value;
        else if (key == u"txLock")
            c.txAutolock = value;
        else if (key == u"syncGain")
            c.syncGain = number;
        else if (key == u"syncLowCut")
            c.syncLowCut = number;
        else if (key == u"syncDisplay")
            c.syncDisplay = number;
        else if (key == u"syncCable")
            c.syncCableEmulation = number;
        else if (key == u"syncLock")
            c.syncAutoLock = number;
        else if (key == u"ignoreGain")
            c.syncIgnoreGain = value == u"true";
        else
            qFatal("unknown setting %s", qPrintable(key));
    }
    return c;
}

} // namespace

class TestD6KSyncCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<D6000TestKit>(); }
    // Drops the kit before the next init. Without this, the assignment there would construct the
    // new kit while the old one still exists.
    void cleanup() { m_kit.reset(); }

    void leadingInt_data()
    {
        QTest::addColumn<QString>("text");
        // The optional keeps "no number found" apart from a real 0.
        QTest::addColumn<std::optional<qint64>>("value");
        using V = std::optional<qint64>;
        // This sign is U+2212, the typographic minus, not the ASCII hyphen. Both have to count as
        // a sign; the "-6 dB" rows of the mismatch table use the hyphen.
        QTest::newRow("minus sign") << QStringLiteral("\u22126 dB") << V(-6);
        QTest::newRow("plus") << QStringLiteral("+10 dB") << V(10);
        QTest::newRow("hertz") << QStringLiteral("60 Hz") << V(60);
        QTest::newRow("word") << QStringLiteral("Off") << V();
        QTest::newRow("empty") << QString() << V();
        // A digit must follow the sign directly. The blank between them makes the text unreadable,
        // although blanks before the number are skipped.
        QTest::newRow("sign then space") << QStringLiteral("- 6") << V();
        QTest::newRow("minus sign twelve") << QStringLiteral("\u221212 dB") << V(-12);
        // Reading stops at the first character that is no digit, so the fraction is cut off rather
        // than rounded.
        QTest::newRow("point ends it") << QStringLiteral("1.5 dB") << V(1);
        QTest::newRow("lone hyphen") << QStringLiteral("-") << V();
        QTest::newRow("leading space skipped") << QStringLiteral("\t 42") << V(42);
        // Arabic-Indic digits for 42. QChar::isDigit would accept them, so the reader has to test
        // for ASCII digits.
        QTest::newRow("other script digits") << QStringLiteral("\u0664\u0662") << V();
        // Twenty nines exceed the largest qint64, about 9.2e18. The result is no value, neither a
        // wrapped nor a clamped number.
        QTest::newRow("overflow") << QStringLiteral("99999999999999999999") << V();
    }
    void leadingInt()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, value);
        QCOMPARE(D6KChannel::leadingInt(text), value);
    }

    void mismatches_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("found"); // "id|staged|live"
        // Gain 6 against 10 would differ, but with neither a type nor a name of a transmitter
        // there is nothing to compare with.
        QTest::newRow("no transmitter") << QStringList{"txGain=6 dB", "syncGain=10"} << QStringList{};
        // The staged 70 is limited to 62 for an SKM type before the comparison, so a live 62
        // matches.
        QTest::newRow("handheld clamps to 62")
            << QStringList{"txType=SKM 6000", "txGain=62 dB", "syncGain=70"} << QStringList{};
        // The limited value 62 is compared with 60, but the mismatch shows the staged 70 as it was
        // set.
        QTest::newRow("handheld differs") << QStringList{"txType=SKM 6000", "txGain=60 dB", "syncGain=70"}
                                          << QStringList{"gain|70 dB|60 dB"};
        // For an SK type the lower end is limited: a staged -10 counts as -6.
        QTest::newRow("bodypack clamps to -6")
            << QStringList{"txType=SK 6000", "txGain=-6 dB", "syncGain=-10"} << QStringList{};
        // "EM" belongs to neither family, so -10 stays -10 and differs from -6.
        QTest::newRow("no family, no clamp")
            << QStringList{"txType=EM", "txGain=-6 dB", "syncGain=-10"} << QStringList{"gain|-10 dB|-6 dB"};
        QTest::newRow("gain ignored")
            << QStringList{"txType=SKM", "txGain=6", "syncGain=10", "ignoreGain=true"} << QStringList{};
        // "auto" has no leading number, so there is no live gain to hold against the staged 10.
        QTest::newRow("unreadable gain skipped")
            << QStringList{"txType=SKM", "txGain=auto", "syncGain=10"} << QStringList{};
        // Staged index 0 means 30 Hz. A live 60 Hz is still accepted as its match for this type;
        // the next row shows a type for which it is not.
        QTest::newRow("30 Hz takes 60")
            << QStringList{"txType=SKM 6000", "txLowcut=60 Hz", "syncLowCut=0"} << QStringList{};
        QTest::newRow("6212 does not") << QStringList{"txType=SK 6212", "txLowcut=60 Hz", "syncLowCut=0"}
                                       << QStringList{"low_cut_frequency|30 Hz|60 Hz"};
        // Index 5 stands for no known frequency. Such a staged value is left out of the comparison
        // instead of being reported against 80 Hz.
        QTest::newRow("low cut index 5 skipped")
            << QStringList{"txType=SKM", "txLowcut=80 Hz", "syncLowCut=5"} << QStringList{};
        QTest::newRow("low cut index -1 skipped")
            << QStringList{"txType=SKM", "txLowcut=80 Hz", "syncLowCut=-1"} << QStringList{};
        // The staged 1 reads as "Name", yet a live preset is accepted whatever is staged. Blanks
        // around and inside the live text do not matter.
        QTest::newRow("preset never differs")
            << QStringList{"txType=SKM", "txDisplay= Pre Set ", "syncDisplay=1"} << QStringList{};
        QTest::newRow("spaced frequency")
            << QStringList{"txType=SKM", "txDisplay=Fre quency", "syncDisplay=0"} << QStringList{};
        // The live text is trimmed for display: " Frequency " is reported as "Frequency".
        QTest::newRow("display differs")
            << QStringList{"txType=SKM", "txDisplay= Frequency ", "syncDisplay=1"}
            << QStringList{"display|Name|Frequency"};
        QTest::newRow("cable type 2")
            << QStringList{"txType=SK", "txCable=Type 2", "syncCable=2"} << QStringList{};
        QTest::newRow("cable differs") << QStringList{"txType=SK", "txCable=Line", "syncCable=3"}
                                       << QStringList{"cable_emulation|Type 3|Line"};
        // "Auto" is neither on nor off, so it is treated as unreadable and not as a difference.
        QTest::newRow("auto lock word unknown")
            << QStringList{"txType=SK", "txLock=Auto", "syncLock=1"} << QStringList{};
        // The transmitter's name alone, without a type, is enough for a comparison. The live word
        // keeps its own case in the result.
        QTest::newRow("auto lock differs")
            << QStringList{"txName=Vox", "txLock=OFF", "syncLock=1"} << QStringList{"auto_lock|On|OFF"};
        // The lock is named first in the settings, but the gain comes first in the result.
        QTest::newRow("order fixed") << QStringList{"txType=SKM", "txLock=on", "syncLock=0", "txGain=6 dB",
                                                    "syncGain=10"}
                                     << QStringList{"gain|10 dB|6 dB", "auto_lock|Off|on"};
    }
    void mismatches()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, found);
        // Each mismatch becomes one string, so that a failing comparison prints all three parts.
        // Comparing the whole lists also checks count and order.
        QStringList texts;
        for (const D6KSyncMismatch& m : syncChannel(settings).syncMismatches())
            texts.append(m.id + u'|' + m.staged + u'|' + m.live);
        QCOMPARE(texts, found);
    }

    void mismatchText()
    {
        const D6KChannel one = syncChannel({"txType=SKM 6000", "txGain=60 dB", "syncGain=70"});
        QCOMPARE(
            one.syncMismatchText(),
            QStringLiteral("Gain on the receiver 70 dB, on the transmitter 60 dB – sync the transmitter with "
                           "the receiver (IR)"));
        // Two differences: gain 10 against 6, and low cut index 1, which is 60 Hz, against 80 Hz.
        // They are put on lines of their own, with the advice to sync once at the end.
        const D6KChannel two =
            syncChannel({"txType=SK", "txGain=6 dB", "syncGain=10", "txLowcut=80 Hz", "syncLowCut=1"});
        QCOMPARE(two.syncMismatchText(),
                 QStringLiteral(
                     "Gain on the receiver 10 dB, on the transmitter 6 dB\nLow Cut on the receiver 60 Hz, "
                     "on the transmitter 80 Hz – sync the transmitter with the receiver (IR)"));
        // The channel was built before the language changes. Its text still comes out in Estonian,
        // because it is worded at the call and not stored.
        setTestLanguage("et");
        QCOMPARE(
            one.syncMismatchText(),
            QStringLiteral("Gain vastuvõtjas 70 dB, saatjas 60 dB – sünkroniseeri saatja vastuvõtjaga (IR)"));
        // Without a difference the text is empty; the advice to sync must not stand alone.
        QCOMPARE(D6KChannel().syncMismatchText(), QString());
    }

    void flag_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<std::optional<bool>>("read");
        using F = std::optional<bool>;
        // A number in quotes is read like a bare one and acts as if rounded first: 0.4 becomes 0
        // and so false, 0.5 becomes 1 and so true. In the same way -0.6 becomes -1, which is not
        // zero and so true.
        QTest::newRow("text 0.4") << QByteArray(R"("0.4")") << F(false);
        QTest::newRow("text 0.5") << QByteArray(R"("0.5")") << F(true);
        QTest::newRow("number -0.6") << QByteArray("-0.6") << F(true);
        QTest::newRow("yes") << QByteArray(R"("yes")") << F();
        QTest::newRow("true") << QByteArray("true") << F(true);
        QTest::newRow("zero") << QByteArray("0") << F(false);
        // No 64-bit integer holds 1e300, so the flag is unknown rather than true.
        QTest::newRow("too large") << QByteArray("1e300") << F();
        QTest::newRow("null") << QByteArray("null") << F();
        QTest::newRow("array") << QByteArray("[1]") << F();
    }
    void flag()
    {
        QFETCH(QByteArray, value);
        QFETCH(std::optional<bool>, read);
        // The parse result is dereferenced unchecked, so each row has to hold valid JSON.
        const JSONValue object = JSONValue::object({{QStringLiteral("k"), *JSONValue::parse(value)}});
        QCOMPARE(D6KCodec::flag(object, QStringLiteral("k")), read);
        // The negation asks whether the optional is empty. A flag that was read as false would
        // fail here, so a missing key cannot pass for "off".
        QVERIFY(!D6KCodec::flag(object, QStringLiteral("missing")));
    }

    void applySyncExtras()
    {
        D6KChannel c;
        // Two fields are set beforehand to show that an unreadable reply leaves them alone: "x"
        // must not clear the display and "no" must not clear the auto lock flag.
        c.syncDisplay = 1;
        c.syncIgnoreAutoLock = true;
        // The blanks around the cable_emulation key are deliberate: the key has to be found all
        // the same, and its value read from text.
        D6KCodec::readSyncExtras(
            *JSONValue::parse(
                QByteArray(R"({"display":"x"," cable_emulation ":"2","auto_lock":1,)"
                           R"("ignore_gain":true,"ignore_low_cut_frequency":0,"ignore_auto_lock":"no",)"
                           R"("ignore_display":1,"ignore_cable_emulation":false})")),
            c);
        QCOMPARE(c.syncDisplay, std::optional<qint64>(1)); // unreadable: kept
        QCOMPARE(c.syncCableEmulation, std::optional<qint64>(2));
        QCOMPARE(c.syncAutoLock, std::optional<qint64>(1));
        QCOMPARE(c.syncIgnoreGain, std::optional(true));
        QCOMPARE(c.syncIgnoreLowCut, std::optional(false));
        QCOMPARE(c.syncIgnoreDisplay, std::optional(true));
        QCOMPARE(c.syncIgnoreCableEmulation, std::optional(false));
        QCOMPARE(c.syncIgnoreAutoLock, std::optional(true));
    }

    void syncResultText_data()
    {
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<std::optional<QString>>("text");
        using T = std::optional<QString>;
        QTest::newRow("ok alone") << QStringList{"SyncOK"} << T(QStringLiteral("Lead: Sync OK"));
        QTest::newRow("fail alone") << QStringList{"SyncFail"} << T(QStringLiteral("Lead: Sync failed"));
        // An unknown word gives no text, so there is nothing to show.
        QTest::newRow("other word") << QStringList{"Idle"} << T();
        QTest::newRow("empty") << QStringList{} << T();
        // A second entry outranks the first: the acknowledgement turns the earlier failure into a
        // success.
        QTest::newRow("second decides")
            << QStringList{"SyncFail", "SyncResultACK"} << T(QStringLiteral("Lead: Sync OK"));
        QTest::newRow("timeout") << QStringList{"SyncOK", "SyncResultTimeout"}
                                 << T(QStringLiteral(
                                        "Lead: Sync Timeout – hold the transmitter's IR window facing the "
                                        "receiver"));
        // An unknown second entry is passed over, and the first one decides again.
        QTest::newRow("unknown second")
            << QStringList{"SyncFail", "Whatever"} << T(QStringLiteral("Lead: Sync failed"));
        QTest::newRow("adapted") << QStringList{"SyncOK", "SyncResultAdapted"}
                                 << T(QStringLiteral(
                                        "Lead: Sync OK – the transmitter adapted a setting (e.g. low cut)"));
    }
    void syncResultText()
    {
        QFETCH(QStringList, status);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(D6KCodec::syncResultText(status, QStringLiteral("Lead")), text);
    }

    void stagedNoticeOncePerBurst()
    {
        const QString id = QStringLiteral("R1");
        m_kit->select({id});
        m_kit->link(id);
        m_kit->manager().handle(JSONValue::object({}), id); // heard: writes may go out
        D6KSyncNotice::staged(id);
        QVERIFY(D6000TestKit::toast().startsWith(u"Transmitter setting stored on the receiver"));
        // Discards the toast centre with its toast, so whatever is read later must be new.
        SharedInstance<ToastCenter>::reset();
        m_kit->clock().advance(3000);
        D6KSyncNotice::staged(id);
        QCOMPARE(D6000TestKit::toast(), QString());
        // This is 5 s after the first notice but 2 s after the suppressed call. As 3 s were too
        // short before, the span must run from the notice shown, not from the last call.
        m_kit->clock().advance(2000);
        D6KSyncNotice::staged(id);
        QVERIFY(!D6000TestKit::toast().isEmpty());
    }

    void stagedNoticeNotForRefusedWrite()
    {
        // View only means the write is refused, so a notice that the setting was stored would be
        // untrue.
        D6000TestKit::setFamily(true, SystemAccess::viewOnly);
        D6KSyncNotice::staged(QStringLiteral("R1"));
        QCOMPARE(D6000TestKit::toast(), QString());
    }
};

// Supplies main with an application object. The class is defined in a .cpp file, so its moc output
// has to be included below it.
QTEST_MAIN(TestD6KSyncCheck)
#include "tst_d6ksynccheck.moc"
