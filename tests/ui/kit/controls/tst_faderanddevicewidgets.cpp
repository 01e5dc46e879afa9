// Fader input (drag, wheel, double-click, typed entry) on a manual clock,
// the headphone and device status widgets, and the antenna info block.
#include "foundation/kit/ToastCenter.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/InfoRow.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/controls/DeviceNameField.h"
#include "ui/kit/controls/Fader.h"
#include "ui/kit/controls/FrequencyField.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/glyphs/StatusDot.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Wraps a JSON literal as a device with the fixed id 1. The parse result is dereferenced without a
// check, so the literal has to be valid JSON.
MobileDevice device(const char* json)
{
    return MobileDevice{1, *JSONValue::parse(QByteArray(json))};
}

// Collects the first argument of each recorded signal in the order of sending, so that a test
// compares the number of sends and their values in one go.
QList<double> values(const QSignalSpy& spy)
{
    QList<double> out;
    for (const auto& args : spy)
        out.append(args.at(0).toDouble());
    return out;
}

// Delivers one wheel event straight to the widget. accepted tells whether the widget kept the
// event or left it to whatever scrolls around it.
void wheel(QWidget* w, QPoint angle, Qt::KeyboardModifiers mods = {}, bool* accepted = nullptr)
{
    // Angles count in eighths of a degree, 120 to a notch. The pixel delta stays null and there is
    // no scroll phase, as with a plain mouse wheel.
    QWheelEvent e(QPointF(10, 5), w->mapToGlobal(QPointF(10, 5)), QPoint(), angle, Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    if (accepted)
        *accepted = e.isAccepted();
}

} // namespace

// The fader tests watch committed and do not write the sent value back, so the fader's own value
// stays where the test put it. Tests that depend on the send interval or on double-click timing
// move a manual clock instead of waiting.
class TestFaderAndDeviceWidgets : public QObject
{
    Q_OBJECT

    // −60…12 dB, step 1, a 200 px track (no read-out), shown.
    std::unique_ptr<Fader> makeFader()
    {
        auto f = std::make_unique<Fader>();
        f->setRange(-60, 12);
        f->setStep(1);
        f->setValue(0);
        // The read-out would take its share of the 200 px, and the x positions used in the tests
        // count on the track having all of it.
        f->setShowValue(false);
        f->setTicks(FaderStyle::ticks(-60, 12, QStringLiteral("dB")));
        f->setFixedWidth(200);
        f->show();
        // The result is not asserted: QVERIFY leaves by a plain return, which a function that
        // returns a value cannot use.
        [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(f.get());
        return f;
    }

private Q_SLOTS:
    void init()
    {
        // The texts compared below are English, and one test changes the tooltip setting. Both are
        // set back before each test, so the order of the tests does not matter.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        UserDefaults::standard().remove(QStringLiteral("set.tooltips"));
    }

    void clickSendsAtOnceAndOnRelease()
    {
        ScopedManualClock clock;
        auto f = makeFader();
        QCOMPARE(f->track()->width(), 200);
        // The lowest value sits 8 px in from the edge, which leaves 184 px of travel for the 72
        // dB.
        QCOMPARE(f->geometryFor().x(-60, 200), 8.0);
        QSignalSpy sent(f.get(), &Fader::committed);
        // x = 100 is 92 px into the travel, half of 184, so the value is -60 + 36 = -24.
        QTest::mousePress(f->track(), Qt::LeftButton, {}, QPoint(100, 9));
        QCOMPARE(values(sent), (QList<double>{-24}));
        // The release sends even though the value is the one already sent, so the last send of a
        // drag is where it ended.
        QTest::mouseRelease(f->track(), Qt::LeftButton, {}, QPoint(100, 9));
        QCOMPARE(values(sent), (QList<double>{-24, -24}));
    }

    void fastDragIsRateLimited()
    {
        ScopedManualClock clock;
        auto f = makeFader();
        QSignalSpy sent(f.get(), &Fader::committed);
        QTest::mousePress(f->track(), Qt::LeftButton, {}, QPoint(8, 9));
        for (int x = 20; x <= 120; x += 20) {
            clock.clock.advance(30);
            // Built by hand so that the move carries the left button as held, which makes it part
            // of the drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 9), f->track()->mapToGlobal(QPointF(x, 9)),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(f->track(), &move);
        }
        // Presses at 0 ms, moves at 30…180 ms: sends at 0 and the first move past 100 ms (120 ms).
        QCOMPARE(sent.size(), 2);
        QVERIFY(f->isDragging());
        QCOMPARE(f->value(), 0.0); // the owner has not answered
        QTest::mouseRelease(f->track(), Qt::LeftButton, {}, QPoint(120, 9));
        QCOMPARE(sent.size(), 3);
        // The release goes out regardless of the interval. x = 120 is 112 of 184 px, about -16.2,
        // which step 1 makes -16.
        QCOMPARE(sent.last().at(0).toDouble(), f->geometryFor().valueAt(120, 200, 1));
        QVERIFY(!f->isDragging());
        // A new drag within 0.1 s of the last live send waits.
        QTest::mousePress(f->track(), Qt::LeftButton, {}, QPoint(50, 9));
        QCOMPARE(sent.size(), 3);
    }

    void altDragIsFine()
    {
        ScopedManualClock clock;
        auto f = makeFader();
        QSignalSpy sent(f.get(), &Fader::committed);
        // A fine drag counts from the current value 0, not from the pressed spot. The 184 px moved
        // are the full travel, 72 dB at normal speed; a tenth of that is 7.2, which step 1 rounds
        // to 7. Without Alt, x = 194 would end at the top, 12.
        QTest::mousePress(f->track(), Qt::LeftButton, Qt::AltModifier, QPoint(10, 9));
        QMouseEvent move(QEvent::MouseMove, QPointF(194, 9), f->track()->mapToGlobal(QPointF(194, 9)),
                         Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
        QApplication::sendEvent(f->track(), &move);
        QTest::mouseRelease(f->track(), Qt::LeftButton, Qt::AltModifier, QPoint(194, 9));
        QCOMPARE(sent.last().at(0).toDouble(), 7.0);
    }

    void wheelSteps()
    {
        auto f = makeFader();
        QSignalSpy sent(f.get(), &Fader::committed);
        bool accepted = false;
        // Three notches in a single event still move the value by one step only.
        wheel(f.get(), QPoint(360, 0), {}, &accepted);
        QCOMPARE(values(sent), (QList<double>{1}));
        QVERIFY(accepted);
        // Too little for a step, yet accepted, so that the rest of a slow sideways scroll does not
        // leak to the page.
        wheel(f.get(), QPoint(36, 0), {}, &accepted); // 0.3 of a notch
        QCOMPARE(sent.size(), 1);
        QVERIFY(accepted);
        wheel(f.get(), QPoint(0, -120), {}, &accepted); // page scrolling
        QCOMPARE(sent.size(), 1);
        QVERIFY(!accepted);
        // Alt turns the vertical wheel into fader input. The result is 1 - 1 = 0; counted from the
        // owner's value, still 0, it would be -1.
        wheel(f.get(), QPoint(0, -120), Qt::AltModifier, &accepted);
        QCOMPARE(values(sent), (QList<double>{1, 0})); // builds on its own live value
    }

    void doubleClickDefault()
    {
        ScopedManualClock clock;
        auto f = makeFader();
        QSignalSpy sent(f.get(), &Fader::committed);
        f->setDefaultValue(0);
        // x = 30 alone would give about -51, so a last value of 0 can come only from the default.
        // Only the last send is compared, as the clicks within the double click may send too.
        QTest::mouseDClick(f->track(), Qt::LeftButton, {}, QPoint(30, 9));
        QCOMPARE(sent.last().at(0).toDouble(), 0.0);
        sent.clear();
        f->setDefaultValue(std::nullopt);
        // Moves well past the 100 ms send interval, so the earlier sends cannot hold back the next
        // press.
        clock.clock.advance(500);
        QTest::mouseDClick(f->track(), Qt::LeftButton, {}, QPoint(100, 9));
        QVERIFY(!sent.isEmpty());
        // With no default a double click is plain clicking: whatever is sent is the value under
        // the pointer, -24 at x = 100.
        for (double v : values(sent))
            QCOMPARE(v, -24.0);
    }

    void typedEntry()
    {
        auto f = makeFader();
        f->setShowValue(true);
        f->setFixedWidth(300);
        f->setFormat(FaderStyle::format(-60, 12, QStringLiteral("dB")));
        QSignalSpy sent(f.get(), &Fader::committed);
        // Goes the user's way: open the read-out for editing, replace its text, confirm with
        // Return.
        const auto type = [&](const QString& text) {
            f->readout()->startEditing();
            f->readout()->field()->setText(text);
            QTest::keyClick(f->readout()->field(), Qt::Key_Return);
        };
        // Starts away from all three expected results. "mute" gives the bottom of the range, "c"
        // gives 0 and not the middle, -24, and "20" is cut to 12, which the toast reports.
        f->setValue(-10);
        type(QStringLiteral("mute"));
        type(QStringLiteral("c"));
        type(QStringLiteral("20"));
        QCOMPARE(values(sent), (QList<double>{-60, 0, 12}));
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("Value limited: +12 dB")));
    }

    void disabledIgnoresInput()
    {
        ScopedManualClock clock;
        auto f = makeFader();
        // A default is set so that the double click below would have something to send if the
        // fader were enabled.
        f->setDefaultValue(0);
        f->setDisabled(true);
        QSignalSpy sent(f.get(), &Fader::committed);
        QTest::mousePress(f->track(), Qt::LeftButton, {}, QPoint(100, 9));
        QTest::mouseRelease(f->track(), Qt::LeftButton, {}, QPoint(100, 9));
        QTest::mouseDClick(f->track(), Qt::LeftButton, {}, QPoint(100, 9));
        wheel(f.get(), QPoint(360, 0));
        QCOMPARE(sent.size(), 0);
        QVERIFY(f->readout()->isEntryDisabled());
    }

    void tipsFollowTheSetting()
    {
        // Switched off before the widgets are made and filled. The tips stay empty, but the
        // warning text of an unconnected dot does not depend on the setting.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        StatusDot on;
        on.setConnected(true);
        StatusDot off;
        off.setConnected(false);
        DeviceTypeBadge badge;
        badge.setDevice(device(R"({"type":"SKM","capsule":"MD 9235"})"));
        DeviceNameField name;
        QVERIFY(on.toolTip().isEmpty());
        QVERIFY(off.toolTip().isEmpty());
        QVERIFY(off.warningText().startsWith(QStringLiteral("Not connected – ")));
        QVERIFY(on.warningText().isEmpty());
        QVERIFY(badge.toolTip().isEmpty());
        QVERIFY(name.toolTip().isEmpty());
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), true);
        // The device is set again after the switch, so the tip is composed with the setting now
        // on.
        badge.setDevice(device(R"({"type":"SKM","capsule":"MD 9235"})"));
        QCOMPARE(badge.toolTip(),
                 QStringLiteral("SKM – handheld microphone (MIC only, no IEM)\nCapsule: MD 9235"));
        QCOMPARE(badge.kindColor(), DeviceKindPalette::skm());
        badge.setDevice(device(R"({"type":"sek"})"));
        // This type has no colour of its own here and takes the kit's secondary one, looked up for
        // the badge itself.
        QCOMPARE(badge.kindColor(), KitLook::secondary(&badge));
    }

    void frequencyField()
    {
        FrequencyField field;
        // Fixes the decimal point, so the texts do not depend on the machine's locale.
        field.setLocale(QLocale::c());
        // The field holds kHz but shows thousands of them with three decimals: 550000 reads
        // 550.000, and 512.002 typed comes back as 512002.
        field.setKHz(550000);
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("550.000"));
        QSignalSpy edits(&field, &FrequencyField::kHzEdited);
        field.lineEdit()->setText(QStringLiteral("512.002"));
        QCOMPARE(edits.size(), 0); // nothing while typing
        // Emitted by hand, since the field is never shown and gets no focus to lose.
        Q_EMIT field.lineEdit()->editingFinished();
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits.at(0).at(0).toDouble(), 512002.0);
        // Text that is no number sends nothing, keeps the last value and is replaced by that
        // value's text.
        field.lineEdit()->setText(QStringLiteral("abc"));
        Q_EMIT field.lineEdit()->editingFinished();
        QCOMPARE(edits.size(), 1);
        QCOMPARE(field.kHz(), 512002.0);
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("512.002"));
    }

private:
    // Made with the test object, before init() first writes a setting, and kept until the last
    // test has run.
    TestProfile m_profile;
};

QTEST_MAIN(TestFaderAndDeviceWidgets)
#include "tst_faderanddevicewidgets.moc"
