/*
 * Pictures two sample channel strips side by side or, when the measuring option is present, writes
 * the size hints of strip meters as text instead. run() makes that choice; for the picture it sets
 * the light appearance, then has scene() build the backdrop with two strips from sampleStrip().
 * Spacings and gaps that depend on the scale are set in callbacks given to UIScale::track. The
 * application is ended only once the pictures are done.
 */
#include "selfcheck/kit/StripSnapshotCheck.h"

#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/DevTest.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "selfcheck/SelfCheckSnapshot.h"
#include "selfcheck/SelfCheckTable.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace StripSnapshotCheck {

namespace {

/// The strips' background under the whole scene, in the scheme it is drawn in.
class StripSnapshotBackdrop final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The temporary painter is destroyed at the end of this statement, so painting is over
        // before the handler returns.
        QPainter(this).fillRect(rect(), StripPalette::background(StripColorScheme::isDark(this)));
    }
};

// The gap is a widget of its own, so that its width can be worked out through UIScale::px in a
// tracked callback; spacing added to the layout would be a fixed pixel number.
void stripSnapshotGap(QHBoxLayout* row, QWidget* owner, double points)
{
    auto* gap = new QWidget(owner);
    UIScale::track(gap, [gap, points] { gap->setFixedSize(UIScale::px(gap, points), 1); });
    row->addWidget(gap);
}

// `active` has three states: the two antenna meters pass true and false, while LQI and AF pass
// nullopt, having no such state.
StripMeter* stripSnapshotMeter(QWidget* parent, MeterRange range, const QString& label, StripMeterStyle style,
                               double value, std::optional<bool> active)
{
    auto* meter = new StripMeter(range, label, StripSize::large, style, parent);
    meter->setValue(value);
    meter->setActive(active);
    return meter;
}

} // namespace

// Index 1 gives the contrasting strip: dimmed, with a grey dot and an audio level of -1 instead of
// -4. The returned strip has no parent, so the caller must place it in a layout or delete it.
QWidget* sampleStrip(int index)
{
    const bool second = index == 1;
    auto* strip = new ChannelStripFrame(QStringLiteral("HH %1").arg(index + 1), StripSize::large);
    strip->setDimmed(second);
    strip->setStatusDot(second ? KitColors::grey() : KitColors::green());

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::track(content, [content, column] { column->setSpacing(UIScale::px(content, 6)); });
    auto* frequency = new QLabel(QStringLiteral("486.950 MHz"), content);
    frequency->setAlignment(Qt::AlignCenter);
    UIScale::followText(frequency, UIScale::kCallout, QFont::Bold);
    column->addWidget(frequency, 0, Qt::AlignHCenter);

    auto* meters = new QWidget(content);
    auto* row = new QHBoxLayout(meters);
    row->setContentsMargins(0, 0, 0, 0);
    // The meters stand edge to edge as on the family strips: with a gap
    // between them the row would not fit the large strip's fixed width.
    row->setSpacing(0);
    // The scale and both antenna meters share this range, so the tick labels and the levels refer
    // to the same span. Change it together with the tick list below.
    const MeterRange rf{-100, -60};
    row->addWidget(new StripScale({-60, -70, -80, -90, -100}, rf, StripSize::large, meters), 0, Qt::AlignTop);
    stripSnapshotGap(row, meters, 2);

    auto* antennas = new QWidget(meters);
    auto* antennaColumn = new QVBoxLayout(antennas);
    antennaColumn->setContentsMargins(0, 0, 0, 0);
    antennaColumn->setSpacing(1);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    // The two sample levels sit differently against the limits -85 and -75: -62 lies above both,
    // -80 between them.
    const StripMeterStyle rfStyle = StripMeterStyle::levelZones(-85, -75);
    pair->addWidget(stripSnapshotMeter(antennas, rf, QStringLiteral("A"), rfStyle, -62, true), 0,
                    Qt::AlignTop);
    pair->addWidget(stripSnapshotMeter(antennas, rf, QStringLiteral("B"), rfStyle, -80, false), 0,
                    Qt::AlignTop);
    // The pair layout was created without a parent and gets its owner here; its meters already
    // belong to `antennas`.
    antennaColumn->addLayout(pair);
    auto* caption = new QLabel(QStringLiteral("RF"), antennas);
    caption->setAlignment(Qt::AlignCenter);
    UIScale::track(caption, [caption] {
        caption->setFont(UIScale::font(caption, 8, QFont::Bold));
        QPalette palette = caption->palette();
        // The colour is derived from the parent's palette, not the caption's own, whose text
        // colour this callback overwrites; running it again therefore does not build on its
        // earlier result.
        palette.setColor(QPalette::WindowText, KitColors::secondary(caption->parentWidget()->palette()));
        caption->setPalette(palette);
    });
    antennaColumn->addWidget(caption);
    row->addWidget(antennas, 0, Qt::AlignTop);

    stripSnapshotGap(row, meters, 8);
    row->addWidget(stripSnapshotMeter(meters, {0, 100}, QStringLiteral("LQI"),
                                      StripMeterStyle::levelZones(20, 40), 90, std::nullopt),
                   0, Qt::AlignTop);
    stripSnapshotGap(row, meters, 14);
    row->addWidget(stripSnapshotMeter(meters, {-50, 0}, QStringLiteral("AF"), StripMeterStyle::audioZones(),
                                      second ? -1 : -4, std::nullopt),
                   0, Qt::AlignTop);
    column->addWidget(meters, 0, Qt::AlignHCenter);

    strip->setContent(content);
    return strip;
}

QWidget* scene()
{
    auto* backdrop = new StripSnapshotBackdrop;
    auto* row = new QHBoxLayout(backdrop);
    UIScale::track(backdrop, [backdrop, row] {
        const int inset = UIScale::px(backdrop, 12);
        row->setContentsMargins(inset, inset, inset, inset);
        row->setSpacing(UIScale::px(backdrop, 6));
    });
    // This stretch and the one after the strips share the spare width, which keeps the pair
    // centred.
    row->addStretch();
    for (int index = 0; index < 2; ++index)
        row->addWidget(sampleStrip(index), 0, Qt::AlignVCenter);
    row->addStretch();
    // Comes last, when the backdrop already holds both strips.
    StripColorScheme::apply(backdrop);
    return backdrop;
}

// Gives one line per strip size with six entries, each from a fresh meter that is never shown.
// Height comes before width: a hint 14 wide and 120 high at -5 would read "-5=120.00x14.0". The
// values cover no level at all, two inside the range of -60 to 0 and three below it.
QString measurements()
{
    const std::optional<double> values[] = {std::nullopt, -5.0, -37.0, -89.0, -100.0, -138.0};
    QStringList lines;
    for (const StripSize size : StripSize::allCases()) {
        QString line = size.caseName() + QLatin1Char(':');
        for (const std::optional<double> value : values) {
            StripMeter meter({-60, 0}, QStringLiteral("L"), size, StripMeterStyle::audioZones());
            meter.setValue(value);
            const QSize fitting = meter.sizeHint();
            line += QLatin1Char(' ') + (value ? QString::number(qint64(*value)) : QStringLiteral("nil")) +
                    QString::asprintf("=%.2fx%.1f", double(fitting.height()), double(fitting.width()));
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void run(const QString& path, const std::function<void()>& quit)
{
    // Presence alone decides, so an empty value also selects measuring. The suffix is appended to
    // the whole path: "a.png" becomes "a.png.txt".
    if (Environment::value(kMeasureOption)) {
        DevTest::finishReport(path + QStringLiteral(".txt"), measurements(), quit);
        return;
    }
    // Applied before scene() runs, because the strips already look up colours while they are being
    // built.
    AppAppearance(AppAppearance::light).apply();
    SelfCheckSnapshot::snap(scene(), kWidth, kHeight, path);
    // `quit` is captured by copy, as the caller's reference may be gone when the timer fires. The
    // delay comes first and the wait for the pictures second.
    Clock::shared().singleShot(kQuitMs, QCoreApplication::instance(), [quit] {
        SelfCheckSnapshot::afterPictures([quit] {
            // Calling an empty std::function would throw, so without a callback the application is
            // ended directly.
            if (quit)
                quit();
            else
                QCoreApplication::quit();
        });
    });
}

void registerIn(SelfCheckTable& table)
{
    table.add(kSwitch, [](const ShellContext&, const SelfCheckLaunch& launch,
                          const SelfCheckTable::Quit& quit) { run(launch.value, quit); });
}

} // namespace StripSnapshotCheck
