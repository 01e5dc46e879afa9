// Renders the shared widgets into PNG files for looking at them: toasts,
// warning bubbles, channel strips and meters, the rubber band, the interface
// scale, the entry fields, faders, device widgets, the live parameter grid,
// the resource editor and every symbol.
//
//     QT_QPA_PLATFORM=offscreen kit-gallery OUT_DIR [--dpr 2]
//
// Settings changes stay in a throwaway profile; nothing talks to a network.

#include "foundation/data/JSONValue.h"
#include "foundation/kit/StripHeightMemory.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/params/ResourceWriter.h"
#include "foundation/settings/AppAppearance.h"
#include "platform/UserDefaults.h"
#include "records/zadezavu/MobileDevice.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/chrome/InfoRow.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/chrome/ToastOverlay.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/DeviceNameField.h"
#include "ui/kit/controls/Fader.h"
#include "ui/kit/controls/FaderStyle.h"
#include "ui/kit/controls/FrequencyField.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/LiveParamGrid.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/controls/ResourceEditor.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/StatusDot.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/input/RubberBandSelection.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceAntennaInfo.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devicekit/HeadphoneIcon.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoroSignal>
#include <QDir>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

QString g_outDir;
QString g_look; ///< "-light" or "-dark": every picture is taken in both
// Image pixels per widget pixel: a page 560 wide becomes 1120 pixels wide at 2. main keeps a given
// value between 1 and 4.
double g_dpr = 2;
// Counts pictures that could not be written. The run goes on after a failure, and main turns a
// count above zero into exit code 1.
int g_failures = 0;

/// Runs the event loop for a while: animations, queued layouts, timers.
void settle(int ms = 120)
{
    // The check comes after the work, so even a wait of 0 runs one pass. A pass is limited to 10
    // ms, which keeps a busy queue from stretching the wait far beyond the time asked for.
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

void save(QWidget* widget, const QString& name)
{
    settle();
    QImage image(widget->size() * g_dpr, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in widget pixels. Without it, at a ratio of 2, the
    // widget would fill just the top left quarter of the image.
    image.setDevicePixelRatio(g_dpr);
    image.fill(Qt::transparent);
    widget->render(&image, {}, {}, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const QString path = QDir(g_outDir).filePath(name + g_look + QStringLiteral(".png"));
    if (image.save(path)) {
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "kit-gallery: cannot write %s\n", qPrintable(path));
        ++g_failures;
    }
}

/// Shows a window offscreen at its natural size (or the given width, and at
/// least the given height) and lays it out.
void present(QWidget* window, int width = 0, int minHeight = 0)
{
    window->adjustSize();
    if (width > 0) {
        // heightForWidth() is -1 for a window whose height doesn't depend on its width; the size
        // hint then gives the height. The least height counts only together with a width, since
        // both are applied in this branch.
        const int h =
            window->heightForWidth(width) > 0 ? window->heightForWidth(width) : window->sizeHint().height();
        window->resize(width, std::max(h, minHeight));
    }
    window->show();
    // Lets a field inside take the focus, which nameFields() and numberEntry() rely on for their
    // pictures.
    window->activateWindow();
    settle();
}

MobileDevice device(const char* json)
{
    // The parse result is used unchecked, so the text has to be valid JSON. That holds for the
    // literals in this program; a typing error in one would end in undefined behaviour, not in a
    // message.
    return MobileDevice{1, *JSONValue::parse(QByteArray(json))};
}

JSONValue::Object object(const char* json)
{
    // Needs valid JSON with an object at the top level, as neither step is checked.
    return *JSONValue::parse(QByteArray(json))->objectValue();
}

/// A writer whose requests stay unanswered, so pending marks stay visible.
class StalledWriter : public ResourceWriter
{
    Q_OBJECT
public:
    using ResourceWriter::ResourceWriter;
    QCoro::Task<std::optional<int>> send(QString, QString, std::optional<JSONValue>) override
    {
        // A write hangs here until answered() is emitted, and from the widgets' side it stays
        // under way. After that it reports 204, the HTTP status for success without content.
        co_await qCoro(this, &StalledWriter::answered);
        co_return 204;
    }
Q_SIGNALS:
    // One emission lets go all sends that are waiting at that moment; a later send waits for the
    // next one.
    void answered();
};

/// A page area in the strips' background colour, following the strip scheme.
class StripArea : public QWidget
{
public:
    explicit StripArea(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        // Puts the area under the same scheme as the strips, so that the setting for dark strips
        // reaches the page around them too.
        StripColorScheme::apply(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The scheme is asked at paint time, not kept from the constructor, so a change shows with
        // the next repaint.
        p.fillRect(rect(), StripPalette::background(StripColorScheme::isDark(this)));
    }
};

// One sample strip; makeStrip() hands the values to the frame and its meters. An empty optional
// leaves that part of the strip unset, and a battery below 0 means that no level is known.
struct StripSpec
{
    const char* title;
    const char* subtitle;
    std::optional<QColor> group;
    std::optional<StripAlert> alert;
    bool selected;
    std::optional<QString> note;
    std::optional<QColor> dot;
    double af;
    double rf;
    int battery;
    bool clip;
    bool dimmed;
};

// Four states that differ in what they show: a plain strip, a selected one with a level 1 alert
// and 9 % battery, one with a level 2 alert, a note and a clipped meter, and a dimmed one. The
// last has -60 and -100, the lower ends of its two meters, so both are empty. rubberBand() relies
// on this order and on the titles being different.
QList<StripSpec> stripSpecs()
{
    return {
        {"Vocal 1", "SKM 1", QColor(52, 120, 246), std::nullopt, false, std::nullopt, QColor(52, 199, 89),
         -18, -52, 80, false, false},
        {"Guitar", "SEK 2", QColor(52, 120, 246), StripAlert{1, QStringLiteral("Battery low")}, true,
         std::nullopt, QColor(52, 199, 89), -5, -70, 9, false, false},
        {"Keys long name", "SEK 3", std::nullopt, StripAlert{2, QStringLiteral("No RF signal")}, false,
         QStringLiteral("Slow to answer"), QColor(255, 59, 48), -2, -95, 35, true, false},
        {"Spare", "SKM 4", QColor(175, 82, 222), std::nullopt, false, std::nullopt, std::nullopt, -60, -100,
         -1, false, true},
    };
}

ChannelStripFrame* makeStrip(const StripSpec& spec, StripSize size, QWidget* parent)
{
    auto* strip = new ChannelStripFrame(QString::fromUtf8(spec.title), size, parent);
    strip->setSubtitle(QString::fromUtf8(spec.subtitle));
    strip->setGroupColor(spec.group);
    strip->setStripAlert(spec.alert);
    strip->setSelected(spec.selected);
    strip->setNote(spec.note);
    strip->setStatusDot(spec.dot);
    strip->setDimmed(spec.dimmed);

    // Made without a parent and handed over through setContent() at the end, once its rows are
    // complete.
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    // The font is worked out from the strip, because the content is not yet inside it and could
    // not find the scale through its parents.
    const QFont body = UIScale::font(strip, size.bodyFontPt());
    auto* freq = new QLabel(QStringLiteral("520.125 MHz"), content);
    freq->setFont(body);
    freq->setAlignment(Qt::AlignCenter);
    rows->addWidget(freq);
    // A level of -1, as in "Spare", becomes an empty value and not a number below zero on the
    // icon.
    auto* battery = new BatteryIcon(spec.battery < 0 ? std::nullopt : std::optional<qint64>(spec.battery),
                                    QStringLiteral("4:10"), true, size.bodyFontPt(), content);
    rows->addWidget(battery, 0, Qt::AlignHCenter);

    auto* meters = new QHBoxLayout;
    meters->setSpacing(6);
    meters->addStretch();
    // The marks run over -60 to 0, the same range as the AF meter beside it, so they can be read
    // against that meter. The RF meter has its own range of -100 to -40, and the marks don't apply
    // to it.
    meters->addWidget(new StripScale({0, -20, -40, -60}, {-60, 0}, size, content), 0, Qt::AlignTop);
    auto* af = new StripMeter({-60, 0}, QStringLiteral("AF"), size, StripMeterStyle::audioZones(), content);
    af->setValue(spec.af);
    af->setClip(spec.clip);
    af->setActive(!spec.dimmed);
    meters->addWidget(af, 0, Qt::AlignTop);
    auto* rf = new StripMeter({-100, -40}, QStringLiteral("RF"), size, StripMeterStyle::rfZones(), content);
    rf->setValue(spec.rf);
    meters->addWidget(rf, 0, Qt::AlignTop);
    meters->addStretch();
    rows->addLayout(meters);
    strip->setContent(content);
    // The key is shared by the strips of one size and differs between sizes, so a height kept
    // under it for small strips isn't used for larger ones.
    strip->setHeightKey(QStringLiteral("gallery.") + size.caseName());
    return strip;
}

/// A summary bar over a row of strips on the page background.
QWidget* stripGrid(StripSize size, QList<ChannelStripFrame*>* stripsOut = nullptr)
{
    // The page has no parent; the callers hold it in a unique_ptr, and it takes the bar, the grid
    // and the strips with it.
    auto* page = new StripArea;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new StripSummaryBar(page);
    // Fixed texts that agree with stripSpecs(): four entries, one alert of level 1 and one of
    // level 2. Nothing counts them, so a changed sample needs a change here too.
    bar->setItems({QStringLiteral("4 channels"), QStringLiteral("1 warning"), QStringLiteral("1 error")});
    bar->setOnIdentifyAll([] {});
    column->addWidget(bar);
    auto* grid = new QWidget(page);
    // rubberBand() looks the grid up by this name.
    grid->setObjectName(QStringLiteral("grid"));
    auto* row = new QHBoxLayout(grid);
    row->setContentsMargins(12, 12, 12, 40); // empty room below for a band to start in
    row->setSpacing(8);
    for (const StripSpec& spec : stripSpecs()) {
        ChannelStripFrame* strip = makeStrip(spec, size, grid);
        row->addWidget(strip, 0, Qt::AlignTop);
        // The pointers are handed out from left to right and stay owned by the page, so the list
        // is of use just as long as the page lives.
        if (stripsOut)
            stripsOut->append(strip);
    }
    row->addStretch();
    column->addWidget(grid);
    return page;
}

// ---- kit I ----------------------------------------------------------------------

void toast()
{
    auto window = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(window.get());
    column->addWidget(new QLabel(QStringLiteral("Receivers"), window.get()));
    column->addWidget(new QLineEdit(QStringLiteral("Vocal 1"), window.get()));
    column->addStretch();
    // Belongs to the window and is created before the first message is sent, so that it is there
    // to show it.
    new ToastOverlay(window.get(), ToastCenter::shared());
    present(window.get(), 480, 240);
    ToastCenter::shared().show(QStringLiteral("Name shortened to 16 characters"));
    settle(500); // past the fade-in
    save(window.get(), QStringLiteral("01-toast"));
    // The same window gets a second, much longer message, which shows how the toast fits its text
    // into a width of 480.
    ToastCenter::shared().show(
        QStringLiteral("Network adapter eth1 is not available – using automatic selection"));
    settle(500);
    save(window.get(), QStringLiteral("01-toast-long"));
}

void warningBubble(AppAppearance appearance, const QString& name)
{
    appearance.apply();
    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(window.get());
    auto* element = new QLabel(QStringLiteral("⚠ Firmware"), window.get());
    column->addWidget(element);
    column->addStretch();
    present(window.get(), 420, 200);
    // The panel is shared by the whole program; this id marks who opened it, and hide() at the end
    // needs the same one.
    const QUuid owner = QUuid::createUuid();
    WarningTipPanel& panel = WarningTipPanel::shared();
    panel.show(
        QStringLiteral("Firmware 3.1.0 does not match the base station (3.2.4).\nUpdate the device in the "
                       "Firmware view before the show."),
        owner);
    settle();
    // The bubble is its own window; drawn here over the page it belongs to.
    QImage image(window->size() * g_dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(g_dpr);
    image.fill(Qt::transparent);
    window->render(&image);
    {
        QPainter p(&image);
        // Placed 24 pixels from the left and 8 pixels below the label, in widget pixels. The
        // enclosing block ends the painter before the image is saved.
        panel.render(&p, QPoint(24, element->geometry().bottom() + 8), {}, QWidget::DrawChildren);
    }
    // The name passed in already ends in the look, so g_look isn't added here as it is in save().
    const QString path = QDir(g_outDir).filePath(name + QStringLiteral(".png"));
    if (image.save(path))
        std::printf("%s\n", qPrintable(path));
    else
        ++g_failures;
    // The panel outlives this window and would otherwise stay open during the pictures that
    // follow.
    panel.hide(owner);
}

void strips(bool forcedDark)
{
    // Set before the strips are built and put back to false at the end, because rubberBand()
    // builds strips later and expects the normal scheme.
    UserDefaults::standard().set(QStringLiteral("set.stripsAlwaysDark"), forcedDark);
    for (StripSize size : StripSize::allCases()) {
        std::unique_ptr<QWidget> page(stripGrid(size));
        present(page.get());
        settle(450); // meters reach their values
        // The name carries two looks: first the strips' setting, then the app's look that save()
        // adds. "dark-light" at its end therefore means strips forced dark in the light look.
        save(page.get(),
             QStringLiteral("03-strips-%1-%2").arg(size.caseName(), forcedDark ? "dark" : "light"));
    }
    UserDefaults::standard().set(QStringLiteral("set.stripsAlwaysDark"), false);
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons, ulong& timestamp)
{
    // The buttons argument is the state after the event: left while pressing and moving, none on
    // release.
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // The caller's counter goes up by one with each event, so a press and the moves after it have
    // rising times although they are sent at once.
    event.setTimestamp(++timestamp);
    // Delivered before the call returns, so the selection can be read straight after the last
    // move.
    QCoreApplication::sendEvent(target, &event);
}

void rubberBand()
{
    QList<ChannelStripFrame*> frames;
    std::unique_ptr<QWidget> page(stripGrid(StripSize::normal, &frames));
    auto* grid = page->findChild<QWidget*>(QStringLiteral("grid"));
    StripIdSet selection;
    auto* band = new RubberBandSelection(grid, QStringLiteral("galleryGrid"));
    // The selection is kept in this function; the band reads it here and writes it back through
    // the setter below.
    band->getSelection = [&selection] { return selection; };
    band->setSelection = [&selection, &frames](const StripIdSet& s) {
        selection = s;
        // Titles serve as strip ids. They have to be the same as those given to reportStrip()
        // below, or the frames would not light up for the set the band hands in.
        for (ChannelStripFrame* f : frames)
            f->setSelected(s.contains(f->title()));
    };
    for (ChannelStripFrame* f : frames) {
        // "Guitar" starts out selected in the samples. It is cleared so that the result comes from
        // the band alone.
        f->setSelected(false);
        band->reportStrip(f, f->title());
    }
    present(page.get());
    settle(450);
    // From empty space below the second strip up and right over the third.
    const QRect second = frames[1]->geometry();
    const QRect third = frames[2]->geometry();
    // 12 pixels above the grid's lower edge lies inside its bottom margin of 40, so the press
    // lands on empty ground and starts a band, not a click on a strip.
    const QPoint from(second.left() + 20, grid->height() - 12);
    const QPoint to(third.center().x(), third.center().y());
    ulong timestamp = 0;
    sendMouse(grid, QEvent::MouseButtonPress, from, Qt::LeftButton, timestamp);
    // Eight even steps, as a real drag would make. Multiplying before dividing makes the last one
    // land exactly on the end point: over 160 pixels the moves are 20 apart, and i = 8 gives the
    // full 160.
    for (int i = 1; i <= 8; ++i)
        sendMouse(grid, QEvent::MouseMove, from + (to - from) * i / 8, Qt::LeftButton, timestamp);
    // The band starts below the second strip and ends in the middle of the third, so it touches
    // these two. Another count is reported on stderr, and the picture is taken all the same.
    if (selection.size() != 2)
        std::fprintf(stderr, "kit-gallery: the band selected %lld strips, expected 2\n",
                     qlonglong(selection.size()));
    // Taken while the button is still down, since the band belongs to the running drag; the
    // release follows after it.
    save(page.get(), QStringLiteral("04-rubber-band"));
    sendMouse(grid, QEvent::MouseButtonRelease, to, Qt::NoButton, timestamp);
}

QWidget* samplePage()
{
    // Has no parent, so the caller owns it. It is built from plain Qt controls and shows how these
    // follow the interface scale.
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    auto* title = new QLabel(QStringLiteral("Receivers"), page);
    // A font of its own does not inherit the scaled root's: it follows the scale through track().
    UIScale::track(title, [title] { title->setFont(UIScale::font(title, 16, QFont::Bold)); });
    auto* controls = new QWidget(page);
    auto* buttons = new QHBoxLayout(controls);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* sizes = new QComboBox(controls);
    for (StripSize size : StripSize::allCases())
        sizes->addItem(size.label());
    sizes->setCurrentIndex(1);
    buttons->addWidget(sizes);
    buttons->addWidget(new QPushButton(QStringLiteral("Identify all"), controls));
    buttons->addWidget(new QPushButton(QStringLiteral("Add receiver…"), controls));
    column->addWidget(new AdaptiveHeader(title, controls, page));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Channel name"), new QLineEdit(QStringLiteral("Vocal 1"), page));
    auto* gain = new QSpinBox(page);
    gain->setRange(-20, 6);
    gain->setSuffix(QStringLiteral(" dB"));
    form->addRow(QStringLiteral("Gain"), gain);
    form->addRow(QString(), new QCheckBox(QStringLiteral("Mute on start"), page));
    column->addLayout(form);
    auto* apply = new QPushButton(QStringLiteral("Apply"), page);
    column->addWidget(apply, 0, Qt::AlignRight);
    column->addStretch();
    return page;
}

void interfaceScale()
{
    auto& scale = UIScaleController::shared();
    for (double factor : {0.9, 1.5}) {
        // The factor is set before the page is built, and the page becomes a root before present()
        // measures it, so the height is worked out at the new scale.
        scale.setFactor(factor);
        std::unique_ptr<QWidget> page(samplePage());
        scale.addRoot(page.get());
        // One width for both: the header keeps one row at 90 % and wraps at 150 %.
        present(page.get(), 560);
        // Rounded, because 0.9 has no exact binary form and cutting off the product could give a
        // number one too low; the names end in 90pct and 150pct.
        save(page.get(), QStringLiteral("05-sample-page-%1pct").arg(qRound(factor * 100)));
    }
    // The pictures that follow are meant for 100 % and don't set a factor of their own.
    scale.setFactor(1.0);
}

// ---- kit II ---------------------------------------------------------------------

void numberEntry()
{
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* gain = new NumberEntryText(&window);
    // Text and value are set apart: the text is what shows at rest, the value is the number behind
    // it. The caller has to keep the two in step, here "-12 dB" and -12.
    gain->setText(QStringLiteral("-12 dB"));
    gain->setValue(-12);
    gain->setRange(-60, 20);
    gain->setStep(0.5);
    auto* balance = new NumberEntryText(&window);
    balance->setText(FaderStyle::balanceText(-4.6));
    balance->setValue(-4.6);
    balance->setRange(-50, 50);
    form->addRow(QStringLiteral("Gain"), gain);
    form->addRow(QStringLiteral("Balance"), balance);
    form->addRow(QStringLiteral("Name"), new LimitedNameField(LimitedNameField::Mode::form, &window));
    present(&window, 300);
    save(&window, QStringLiteral("06-number-entry-shown"));
    gain->startEditing();
    settle();
    // The field may be null, so it is asked for after startEditing() and checked before use.
    if (NumberEntryField* field = gain->field()) {
        field->setFocus();
        // Selecting the old text makes the insert replace it; otherwise the new digits would be
        // added to what is there. -11.5 lies inside the range of -60 to 20 and one step of 0.5
        // above -12.
        field->selectAll();
        field->insert(QStringLiteral("-11.5"));
    }
    save(&window, QStringLiteral("06-number-entry-editing"));
}

void nameFields()
{
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* inlineField = new LimitedNameField(LimitedNameField::Mode::inline_, &window);
    inlineField->setName(QStringLiteral("Lead vocal"));
    auto* formField = new LimitedNameField(LimitedNameField::Mode::form, &window);
    // Exactly 16 characters, the length named in the toast sample, so the field is shown with a
    // full name.
    formField->setName(QStringLiteral("Backing vocal 16"));
    auto* empty = new LimitedNameField(LimitedNameField::Mode::form, &window);
    empty->setPlaceholderText(QStringLiteral("Name"));
    form->addRow(QStringLiteral("Inline"), inlineField);
    form->addRow(QStringLiteral("Form"), formField);
    form->addRow(QStringLiteral("Form, empty"), empty);
    present(&window, 320);
    // Done after present(), because a window has to be shown and active before the field in it can
    // really hold the focus.
    inlineField->setFocus();
    save(&window, QStringLiteral("07-name-fields"));
}

void faders()
{
    QWidget window;
    auto* form = new QFormLayout(&window);
    // Range, ticks, tick label and text format are worked out from the same low end, high end and
    // unit. A fader set up with different values for these would carry marks that don't fit its
    // travel.
    const auto add = [&](const QString& label, double lo, double hi, const QString& unit, double value,
                         bool compact, bool disabled) {
        auto* f = new Fader(&window);
        f->setRange(lo, hi);
        f->setTicks(FaderStyle::ticks(lo, hi, unit));
        f->setTickLabel(FaderStyle::tickLabel(lo, hi, unit));
        f->setFormat(FaderStyle::format(lo, hi, unit));
        // A balance has its rest point in the middle, so it fills from 0: at -20 the bar runs from
        // 0 down to -20 and not up from -50.
        if (FaderStyle::isBalanceRange(lo, hi, unit))
            f->setFillFrom(0);
        f->setValue(value);
        f->setCompact(compact);
        f->setDisabled(disabled);
        form->addRow(label, f);
    };
    // 18 is the middle of -6 to 42: 24 above the low end and 24 below the high end.
    add(QStringLiteral("Gain"), -6, 42, QStringLiteral("dB"), 18, false, false);
    add(QStringLiteral("Balance"), -50, 50, QString(), -20, false, false);
    add(QStringLiteral("Compact"), -60, 12, QStringLiteral("dB"), -12, true, false);
    add(QStringLiteral("Disabled"), -60, 12, QStringLiteral("dB"), -12, false, true);
    present(&window, 420);
    save(&window, QStringLiteral("08-faders"));
}

void deviceWidgets()
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* grid = new QGridLayout;
    int row = 0;
    for (
        const char* json :
        {R"({"type":"SEK","name":"Guitar","state":"Connected","headphonePlugState":"plugged","batteryFillLevel":80})",
         R"({"type":"SKM","name":"Vocal 1","state":"Connected","headphonePlugState":"out","batteryFillLevel":35})",
         R"({"type":"SEK","name":"Spare","state":"Idle","batteryFillLevel":8})"}) {
        // The three records differ in what the widgets read: headphones plugged, headphones out
        // and no headphone entry at all, with the battery at 80, 35 and 8 %. The last one is idle,
        // not connected.
        const MobileDevice d = device(json);
        auto* dot = new StatusDot(&window);
        dot->setConnected(DeviceTexts::hasRadioContact(d));
        grid->addWidget(dot, row, 0);
        auto* badge = new DeviceTypeBadge(11, &window);
        badge->setDevice(d);
        grid->addWidget(badge, row, 1);
        auto* icon = new DeviceTypeIcon(14, &window);
        icon->setDevice(d);
        grid->addWidget(icon, row, 2);
        auto* hp = new HeadphoneIcon(14, &window);
        hp->setDevice(d);
        grid->addWidget(hp, row, 3);
        grid->addWidget(new BatteryIcon(d.battery(), std::nullopt, true, 10, &window), row, 4);
        auto* name = new QLabel((*d.json["name"]).displayString(), &window);
        // The name is read without a check, so a sample record has to have one.
        grid->addWidget(name, row, 5);
        ++row;
    }
    // Column 6 holds nothing and takes the spare width, which keeps the six columns before it
    // close together on the left.
    grid->setColumnStretch(6, 1);
    column->addLayout(grid);
    auto* pills = new QHBoxLayout;
    pills->addWidget(new Pill(QStringLiteral("Dante"), KitLook::kGreen, &window));
    pills->addWidget(new Pill(QStringLiteral("MADI 1"), QColor(110, 110, 118), &window));
    pills->addWidget(new Pill(QStringLiteral("Offline"), QColor(175, 82, 222), &window));
    pills->addStretch();
    column->addLayout(pills);
    auto* info = new QGridLayout;
    InfoRow::add(info, QStringLiteral("Firmware"), QStringLiteral("3.2.1"));
    InfoRow::add(info, QStringLiteral("Address"), QStringLiteral("192.168.0.20"));
    info->setColumnStretch(2, 1);
    column->addLayout(info);
    // The antenna line and the interference figures come from a station store's mirror.
    ZadezavuStore store;
    // Fed in as if the station had sent it, without a connection. It has to come before setData()
    // below, which is given the store's readings.
    store.writes().path().ingest(
        QStringLiteral("/api/rf/antennas/B"),
        *JSONValue::parse(
            QByteArray(R"({"antennaPortId":"B","state":"Initialized",)"
                       R"("bindings":[{"binding":"RfChannel0"}],"interference":{"mainInterferers":)"
                       R"([{"frequency":470200,"power":-62},{"frequency":471000,"power":-70}]}})")));
    auto* antenna = new DeviceAntennaInfo(&window);
    antenna->setData(
        device(R"({"state":"Connected","dominantAntenna":"b","interference":{"severity":"Mid"}})"),
        store.read());
    column->addWidget(antenna);
    auto* name = new QHBoxLayout;
    auto* nameField = new DeviceNameField(220, &window);
    nameField->setName(QStringLiteral("Vocal 1"));
    name->addWidget(nameField);
    auto* freq = new FrequencyField(&window);
    // In kHz, so this is 470.125 MHz.
    freq->setKHz(470125);
    name->addWidget(freq);
    name->addStretch();
    column->addLayout(name);
    present(&window, 440);
    save(&window, QStringLiteral("09-device-widgets"));
}

void gridAndEditor()
{
    // Declared before the window, so it is destroyed after the grid and the editor that hold a
    // pointer to it.
    StalledWriter writer;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* grid = new LiveParamGrid(&writer, &window);
    // The first list names the seven keys to show and their order. mtUid is in the record but
    // stands in the second list and not among them.
    grid->setRecord(QStringLiteral("/api/mts/paired/all/3"),
                    object(R"({"mtUid":3,"type":"SEK","name":"Vocal 1","connectedStateColor":"Blue",)"
                           R"("micTestToneEnabled":false,"micPreampGain":12,"rfState":"RfActive",)"
                           R"("micLineSelection":"Mic","ledBrightness":3})"),
                    {QStringLiteral("name"), QStringLiteral("connectedStateColor"),
                     QStringLiteral("micTestToneEnabled"), QStringLiteral("micPreampGain"),
                     QStringLiteral("rfState"), QStringLiteral("micLineSelection"),
                     QStringLiteral("ledBrightness")},
                    {QStringLiteral("mtUid")});
    column->addWidget(grid);
    auto* editor = new ResourceEditor(&writer, &window);
    editor->setResource(QStringLiteral("/api/mts/paired/all/3"),
                        object(R"({"mtUid":3,"name":"Vocal 1","micPreampGain":-6,"micTestToneEnabled":false,)"
                               R"("batteryFillLevel":80})"),
                        {QStringLiteral("batteryFillLevel")}, {QStringLiteral("mtUid")},
                        {{QStringLiteral("Audio"),
                          [](const QString& k) {
                              // Decides which keys belong to the "Audio" group: the gain and the
                              // test tone match, name does not.
                              return k == QLatin1String("micPreampGain") ||
                                     k == QLatin1String("micTestToneEnabled");
                          }}},
                        {QStringLiteral("mtUid")});
    column->addWidget(editor);
    present(&window, 520);
    grid->writes()->write(QStringLiteral("micTestToneEnabled"), JSONValue(true)); // under way: spinner
    // These edits go into the editor's model and, unlike the write above, are not sent here. They
    // differ from the record, false to true and -6 to -3, so the editor is shown with unsaved
    // changes.
    editor->model()->setValue(QStringLiteral("micTestToneEnabled"), JSONValue(true));
    editor->model()->setValue(QStringLiteral("micPreampGain"), JSONValue(-3));
    settle(300);
    // Changed values can need more room, so the height is measured again. adjustSize() may also
    // alter the width, which is why 520 is set anew.
    window.adjustSize();
    window.resize(520, window.sizeHint().height());
    save(&window, QStringLiteral("10-grid-and-editor"));
    // Lets the waiting write finish while the writer and the widgets still exist, instead of
    // leaving its coroutine suspended when they go.
    Q_EMIT writer.answered();
}

} // namespace

/// Every drawn symbol, large, in the text colour and in a signal colour.
void symbols()
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    const QStringList list = SymbolGlyph::names();
    const QColor text = window.palette().color(QPalette::WindowText);
    for (int i = 0; i < list.size(); ++i) {
        auto* plain = new QLabel(&window);
        // The icon is drawn for the same pixel ratio that save() uses, so it isn't scaled up and
        // blurred in the picture.
        plain->setPixmap(SymbolGlyph::icon(list.at(i), text, 28, g_dpr).pixmap(QSize(28, 28), g_dpr));
        auto* tinted = new QLabel(&window);
        tinted->setPixmap(
            SymbolGlyph::icon(list.at(i), KitColors::blue(), 16, g_dpr).pixmap(QSize(16, 16), g_dpr));
        // Tall enough that the sheet stays readable at full size.
        const int row = i % 20;
        // Twenty symbols go below one another, then the next block starts three columns on: large,
        // small and name. Symbol 45 lands in row 5, columns 6 to 8.
        const int column = (i / 20) * 3;
        grid->addWidget(plain, row, column);
        grid->addWidget(tinted, row, column + 1);
        grid->addWidget(new QLabel(list.at(i), &window), row, column + 2);
    }
    present(&window);
    save(&window, QStringLiteral("11-symbols"));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // The folder has to come first; an option in its place counts as wrong use. That ends with 2,
    // while a folder or picture that can't be written ends with 1.
    if (args.size() < 2 || args.at(1).startsWith(u'-')) {
        std::fprintf(stderr, "usage: kit-gallery OUT_DIR [--dpr N]\n");
        return 2;
    }
    g_outDir = args.at(1);
    if (const qsizetype i = args.indexOf(QStringLiteral("--dpr")); i > 0 && i + 1 < args.size())
        g_dpr = std::clamp(args.at(i + 1).toDouble(), 1.0, 4.0);
    if (!QDir().mkpath(g_outDir)) {
        std::fprintf(stderr, "kit-gallery: cannot create %s\n", qPrintable(g_outDir));
        return 1;
    }
    // A throwaway profile: the pictures switch settings the user keeps.
    QTemporaryDir profile;
    // Comes before the language is set and the scale controller installed, so that both work on
    // the throwaway folder.
    UserDefaults::setRoot(profile.path());
    UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    UIScaleController::shared().install();

    // Dark is looked at as often as light: every screen in both.
    for (const AppAppearance look :
         {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)}) {
        look.apply();
        // Set together with the look, before the first picture of the round; otherwise the dark
        // round would write over the light files.
        g_look = QLatin1Char('-') + look.rawValue();
        toast();
        warningBubble(look, QStringLiteral("02-warning-bubble-") + look.rawValue());
        strips(false);
        strips(true);
        rubberBand();
        interfaceScale();
        numberEntry();
        nameFields();
        faders();
        deviceWidgets();
        gridAndEditor();
        symbols();
    }

    // Taken back while the folder still exists: the QTemporaryDir removes it when main returns.
    UserDefaults::setRoot(QString());
    return g_failures == 0 ? 0 : 1;
}

#include "main.moc"
