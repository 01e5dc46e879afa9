// The kit's group header, fields, fader, number entry, resource editor and
// channel strip, made at 100 % and switched live to 150 %, against the same
// made fresh at 150 %: every size they set follows the new scale without
// being made anew.

#include "foundation/params/ResourceWriter.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/controls/ChoicePicker.h"
#include "ui/kit/controls/ColorControl.h"
#include "ui/kit/controls/DeviceNameField.h"
#include "ui/kit/controls/Fader.h"
#include "ui/kit/controls/FrequencyField.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/controls/ResourceEditor.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// Takes every write and answers it at once; the editor here is only looked at.
class AnsweringWriter : public ResourceWriter
{
public:
    QCoro::Task<std::optional<int>> send(QString, QString, std::optional<JSONValue>) override
    {
        co_return 200;
    }
};

// Builds the part of that name as a child of the window, which then owns it. The live and the
// fresh side are each built here, so two calls with one name must give the same part. A name that
// matches no branch ends in the row of fields at the bottom, which is how "fields" gets there; a
// new part needs a branch whose text equals its row name in followsALiveScaleChange_data.
QWidget* makePart(const QString& part, QWidget& window, ResourceWriter* writer)
{
    if (part == u"faders") {
        auto* faders = new QWidget(&window);
        auto* column = new QVBoxLayout(faders);
        for (const bool compact : {false, true}) {
            auto* fader = new Fader(faders);
            fader->setRange(-60, 10);
            fader->setTicks({-60, -30, 0, 10});
            fader->setCompact(compact);
            fader->setShowValue(true);
            fader->setValueWidth(compact ? 56 : 70);
            fader->setValue(-6);
            column->addWidget(fader);
        }
        // The stretch takes the spare height, so the faders are not pulled apart to fill the
        // window.
        column->addStretch(1);
        return faders;
    }
    if (part == u"number entry, editing") {
        auto* holder = new QWidget(&window);
        auto* line = new QHBoxLayout(holder);
        auto* entry = new NumberEntryText(holder);
        entry->setText(QStringLiteral("-6.0 dB"));
        entry->setValue(-6);
        entry->setRange(-60, 10);
        line->addWidget(entry);
        line->addStretch(1);
        // Comes last, once text, value and range are set. On the live side this happens at 100 %,
        // so the switch has to reach an entry that is already being edited.
        entry->startEditing();
        return holder;
    }
    if (part == u"resource editor") {
        auto* editor = new ResourceEditor(writer, &window);
        // One text, one number and one truth value, so the editor is given a field of each of
        // these JSON types.
        editor->setResource(QStringLiteral("/api/audio/inputs/1"),
                            JSONValue::Object{{QStringLiteral("name"), JSONValue("Vox")},
                                              {QStringLiteral("gain"), JSONValue(3)},
                                              {QStringLiteral("mute"), JSONValue(false)}});
        return editor;
    }
    if (part == u"channel strips") {
        auto* strips = new QWidget(&window);
        auto* column = new QVBoxLayout(strips);
        auto* summary = new StripSummaryBar(strips);
        summary->setItems({QStringLiteral("2 receivers"), QStringLiteral("1 warning")});
        summary->setOnIdentifyAll([] {});
        column->addWidget(summary);
        // This layout has no parent widget until addLayout hands it to the column, so each strip
        // is given its parent when it is made.
        auto* line = new QHBoxLayout;
        for (const StripSize size : {StripSize::normal, StripSize::compact}) {
            auto* strip = new ChannelStripFrame(QStringLiteral("Vox"), size, strips);
            strip->setSubtitle(QStringLiteral("518.200 MHz"));
            strip->setContent(new QLabel(QStringLiteral("RF"), strip));
            line->addWidget(strip);
        }
        line->addStretch(1);
        column->addLayout(line);
        column->addStretch(1);
        return strips;
    }
    // The row of fields holds the same control with no colour set; here it is compared with one.
    if (part == u"colour control, coloured") {
        auto* holder = new QWidget(&window);
        auto* line = new QHBoxLayout(holder);
        auto* color = new ColorControl(QStringLiteral("Colour"), holder);
        color->setHex(QStringLiteral("#FF8800"));
        line->addWidget(color);
        line->addStretch(1);
        return holder;
    }
    if (part == u"group header")
        return new DeviceGroupHeader(QStringLiteral("Receivers"), QStringLiteral("All devices"),
                                     QColor(Qt::blue), true, false, &window);
    auto* fields = new QWidget(&window);
    auto* line = new QHBoxLayout(fields);
    line->addWidget(new ChoicePicker({}, 120, fields));
    line->addWidget(new DeviceNameField(160, fields));
    line->addWidget(new FrequencyField(fields));
    line->addWidget(new ColorControl(QStringLiteral("Colour"), fields));
    line->addStretch(1);
    return fields;
}

} // namespace

class TestKitLiveScale : public QObject
{
    Q_OBJECT
    TestProfile m_profile;
    // Editors keep being handed a pointer to this one writer. As a member it outlives the windows
    // built within a test.
    AnsweringWriter m_writer;

private Q_SLOTS:
    void initTestCase()
    {
        // Reset before install(), so that whatever the controller takes from the settings is not
        // left over from earlier.
        SharedInstance<AppSettings>::reset();
        UIScaleController::shared().install();
    }
    // Qt Test runs this after each data row, also after a failed one. The controller is shared by
    // the whole process, so without it a row could start at the factor the one before left behind.
    void cleanup() { UIScaleController::shared().setFactor(1.0); }

    void followsALiveScaleChange_data()
    {
        QTest::addColumn<QString>("part");
        // Each text serves twice, as the row's name in the test output and as the key makePart
        // compares, so both places have to change together.
        for (const char* part : {"group header", "fields", "colour control, coloured", "faders",
                                 "number entry, editing", "resource editor", "channel strips"})
            QTest::newRow(part) << QString::fromLatin1(part);
    }
    void followsALiveScaleChange()
    {
        QFETCH(QString, part);
        // A builder is passed instead of a finished part, because each side needs a part of its
        // own, made while its own factor holds.
        LIVE_SWITCH_COMPARE(LiveSwitch::besideFresh([&](QWidget& w) { return makePart(part, w, &m_writer); },
                                                    QSize(900, 700), 50, false));
    }
};

QTEST_MAIN(TestKitLiveScale)
#include "tst_kitlivescale.moc"
