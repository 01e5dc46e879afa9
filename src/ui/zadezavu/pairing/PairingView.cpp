/*
 * Draws the page for pairing new devices with a station, together with the strip of warnings at
 * its top that names what would keep devices from finding the station. Both widgets read station
 * state through m_store and ask for changes through m_writes. A click does not change the display
 * to the wanted state; the station's report does, arriving through StationChanges::hear and ending
 * in refresh(). Each refresh() computes the state anew and compares a list of strings, the key,
 * with the last one, so that lines and rows are rebuilt when something they show has changed.
 * Showing and hiding also steer the work: the strip's wait for its hint and the page's watch of
 * the waiting list run while they are visible and pairing mode is on.
 */
#include "ui/zadezavu/pairing/PairingView.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/ScaledGap.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/manual/ManualOpen.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/pairing/PairingTimers.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/AntennaScan.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/RFWrites.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

/// A line on a rounded, tinted plate (issue lines, the hint, waiting rows).
class PairingPlate : public QWidget
{
public:
    // An invalid outline colour means no outline. The radius is given unscaled and is multiplied
    // by the interface scale when painting.
    PairingPlate(QColor fill, QColor outline, double radiusPt, QWidget* parent)
        : QWidget(parent)
        , m_fill(fill)
        , m_outline(outline)
        , m_radius(radiusPt)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Read at each paint, so the corners follow a scale change without the plate tracking it.
        const double r = m_radius * UIScale::factorFor(this);
        p.setPen(m_outline.isValid() ? QPen(m_outline, 1) : Qt::NoPen);
        p.setBrush(m_fill);
        // The pen is 1 wide and centred on the path, so the rectangle moves in by half of that. On
        // a plate of 100 by 30 the path runs from 0.5 to 99.5 and from 0.5 to 29.5, and the stroke
        // ends exactly at the widget's edges instead of being cut in half.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }

private:
    QColor m_fill;
    QColor m_outline;
    double m_radius;
};

// Makes a square label with the symbol drawn in one fixed colour. The drawing sits in a tracked
// function, so a scale change renders the symbol again at its new size instead of stretching the
// old pixmap.
QLabel* pairingSymbol(const QString& symbol, const QColor& color, double sizePt, QWidget* parent)
{
    auto* label = new QLabel(parent);
    UIScale::track(label, [label, symbol, color, sizePt] {
        const int side = UIScale::px(label, sizePt);
        label->setPixmap(
            SymbolGlyph::icon(symbol, color, side, label->devicePixelRatioF()).pixmap(side, side));
        // Fixed on both sides, so a layout cannot stretch the icon next to a text that wraps over
        // several lines.
        label->setFixedSize(side, side);
    });
    return label;
}

/// A plain-text label; with a size or weight of its own, its font follows
/// the interface scale (the page is usually built before it sits in its
/// scaled root).
QLabel* pairingText(const QString& text, QWidget* parent, double sizePt = 0,
                    QFont::Weight weight = QFont::Normal, bool monospace = false)
{
    auto* label = new QLabel(text, parent);
    // Some of these texts come from device records; as plain text, characters such as "<" show as
    // they are and are not read as markup.
    label->setTextFormat(Qt::PlainText);
    // With all defaults the label gets no font of its own and keeps the one it inherits.
    if (sizePt > 0 || weight != QFont::Normal || monospace) {
        UIScale::track(label, [label, sizePt, weight, monospace] {
            // Size 0 means "not given". Once a weight or monospace is asked for, a size is still
            // needed, and 10 stands in for it.
            const QFont font = UIScale::font(label, sizePt > 0 ? sizePt : 10, weight);
            label->setFont(monospace ? KitText::steadyDigits(font) : font);
        });
    }
    return label;
}

void paintSecondary(QLabel* label)
{
    KitLook::followSecondary(label);
}

// Takes a line off the screen at once but leaves its destruction to the event loop. Hiding comes
// first because the old line would otherwise stay visible beside its replacement until the
// deletion runs.
void dropLater(QWidget* widget)
{
    // A button of the line may be the one whose click is being delivered.
    widget->hide();
    widget->deleteLater();
}

// Turns the waiting devices into a comparable list, two entries per device: its id and its whole
// JSON record. Devices 7 and 9 give "7", record, "9", record, so a device that comes, goes, moves
// in the order or changes any field of its record changes the key. A record that cannot be encoded
// counts as empty and its id still stands for it.
QStringList pairableKey(const QList<MobileDevice>& devices)
{
    QStringList key;
    for (const MobileDevice& device : devices)
        key << QString::number(device.id)
            << QString::fromUtf8(device.json.encodedBytes().value_or(QByteArray()));
    return key;
}

} // namespace

// ---- PairingPreflightWarnings --------------------------------------------------

PairingPreflightWarnings::PairingPreflightWarnings(StationWrites* writes, StationManager* manager,
                                                   QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("pairingPreflight"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // Must exist before the first refresh(), since stopWaiting() and waitedLong() use it
    // unchecked. Its signal is what brings up the hint: when the time runs out nothing changes in
    // the store, so no store report would cause a refresh.
    m_wait = new PairingWait(kHintAfterMs, this);
    connect(m_wait, &PairingWait::elapsedChanged, this, &PairingPreflightWarnings::refresh);
    if (m_store) {
        // The pairing path decides whether the strip is active, antennas and channels feed the
        // issues, and the pairable list decides about the hint.
        StationChanges::hear(*m_store,
                             {ResourcePaths::kPairing, ResourcePaths::kAntennas, ResourcePaths::kChannels,
                              ResourcePaths::kPairable},
                             this, [this] { refresh(); });
        // Offline stations never pair; opening one ends in a change of state.
        StationChanges::hear(*m_store, StationFact::State, this, [this] { refresh(); });
        StationChanges::hear(*m_store, StationFact::ReadOnlyReason, this, [this] { refresh(); });
    }
    // Hidden from the start because refresh() touches the visibility only when the active state
    // changes.
    setVisible(false);
    UIScale::track(this, [this] { m_column->setSpacing(UIScale::px(this, 6)); });
    refresh();
}

PairingPreflightWarnings::~PairingPreflightWarnings()
{
    // m_wait is a child object, and QObject deletes children after this body has run, so it can
    // still be used here.
    stopWaiting();
}

// The hint is the last resort: pairing mode is on, no issue explains the silence, the wait has run
// out and still no device is in the list. It reads m_active and m_issues, so refresh() has to set
// both before asking.
bool PairingPreflightWarnings::hintShown() const
{
    return m_active && m_issues.isEmpty() && waitedLong() && m_store &&
           StationLookups::pairable(*m_store).isEmpty();
}

// Brings the strip in line with the store. It may be called at any time and as often as wanted;
// without a change in the key the existing lines stay.
void PairingPreflightWarnings::refresh()
{
    // An offline station counts as inactive even if its stored pairing switch is on.
    const bool active =
        m_store && StationFacts::pairingEnabled(*m_store) && !StationIdentity::isOffline(*m_store);
    if (active != m_active) {
        // Set before setVisible(), which can deliver the show event at once. That event leads
        // through startWaiting() back into refresh(): startWaiting() needs the new value to start
        // the wait, and the nested refresh() must find no difference here, or it would switch the
        // visibility again.
        m_active = active;
        setVisible(active);
        if (!active)
            stopWaiting();
    }
    // Recomputed in full each time; while inactive the list is empty, which also makes rebuild()
    // leave no lines.
    m_issues =
        active ? PairingRules::issues(m_store->antennas(), m_store->rfChannels()) : QList<PairingIssue>();
    const std::optional<QString> readOnly = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    // The lines follow a scale change themselves.
    QStringList key{AppLanguage::current().rawValue(), readOnly.value_or(QString()),
                    hintShown() ? QStringLiteral("hint") : QString()};
    for (const PairingIssue& issue : std::as_const(m_issues))
        key << issue.id << QString::number(issue.critical);
    // Store reports can come often. Rebuilding on each would replace a button while the user is
    // pressing it, and the click would be lost.
    if (key != m_shownKey) {
        m_shownKey = key;
        rebuild();
    }
}

// Replaces all lines. The old ones are dropped before the check for inactive, so turning pairing
// mode off clears the strip.
void PairingPreflightWarnings::rebuild()
{
    for (QWidget* line : std::as_const(m_lines))
        dropLater(line);
    m_lines.clear();
    if (!m_active)
        return;
    const std::optional<QString> readOnly = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    for (const PairingIssue& issue : std::as_const(m_issues))
        m_lines.append(issueRow(issue, readOnly));
    // Never appears together with issue lines, as hintShown() requires that there are none.
    if (hintShown())
        m_lines.append(hintRow());
    for (QWidget* line : std::as_const(m_lines))
        m_column->addWidget(line);
}

// Builds one issue's line: icon, text, the button of its fix if it has one, and the button to the
// RF view. With a read-only reason the fix button stays in place but disabled, and its tip gives
// the reason.
QWidget* PairingPreflightWarnings::issueRow(const PairingIssue& issue, const std::optional<QString>& readOnly)
{
    // One colour carries the severity through the line: as it is for the icon, at 0.13 opacity for
    // the fill and 0.45 for the outline.
    const QColor color = issue.critical ? KitColors::red() : KitColors::orange();
    auto* line =
        new PairingPlate(KitColors::withAlpha(color, 0.13), KitColors::withAlpha(color, 0.45), 7, this);
    line->setObjectName(issue.id);
    auto* row = new QHBoxLayout(line);
    UIScale::trackLayout(this, row, 10, QMarginsF(10, 6, 10, 6));
    QLabel* icon = pairingSymbol(QStringLiteral("exclamationmark.triangle.fill"), color, 14, line);
    WarningTip::attach(icon, issue.text + u'\n' + issue.detail);
    row->addWidget(icon);
    QLabel* text = pairingText(issue.text, line, 10, QFont::Medium);
    text->setWordWrap(true);
    // The stretch gives the text all spare width, which keeps the buttons at the right edge and
    // lets the text wrap only when it has to.
    row->addWidget(text, 1);
    ScaledGap::add(row, this, 8);
    // Shared by both kinds of fix button; empty while the station can be written to, and then not
    // used.
    const QString unavailable = readOnly ? L("Pole saadaval – ", "Unavailable – ") + *readOnly : QString();
    // An issue with any other fix value gets no button of its own and still offers the way to the
    // RF view.
    if (issue.fix == PairingIssue::Fix::unmute) {
        auto* on = new QPushButton(L("Lülita sisse", "Switch on"), line);
        on->setObjectName(QStringLiteral("switchOn"));
        on->setEnabled(!readOnly);
        // Ids count from 0 and the interface from 1: channel id 0 is shown as "RF Channel 1". The
        // added 1 is for display; the click handler below passes on the id itself.
        const QString number = QString::number(issue.channelId + 1);
        KitLook::setTip(on, readOnly ? unavailable
                                     : L("Lülitab RF Channel %1 Active (küsitakse kinnitust)",
                                         "Switches RF Channel %1 to Active (asks for confirmation)")
                                           .arg(number));
        // Copied for the click handler, because the issue is an element of m_issues and the next
        // refresh() replaces that list.
        const qint64 channel = issue.channelId;
        connect(on, &QPushButton::clicked, this, [this, channel] { askSwitchOn(channel); });
        row->addWidget(on);
    } else if (issue.fix == PairingIssue::Fix::stopScan) {
        auto* stop = new QPushButton(L("Lõpeta skaneerimine", "Stop scanning"), line);
        stop->setObjectName(QStringLiteral("stopScan"));
        stop->setEnabled(!readOnly);
        KitLook::setTip(stop,
                        readOnly ? unavailable
                                 : L("Lõpetab antenni %1 skaneerimise ja seob selle tagasi endisele RF "
                                     "Channelile",
                                     "Stops antenna %1 scanning and binds it back to its previous RF Channel")
                                       .arg(issue.antennaId.toUpper()));
        // A copy for the same reason as the channel id above. The tip shows the id in capitals,
        // but the lookup in stopScan() compares it exactly, so it is kept as it came.
        const QString antenna = issue.antennaId;
        connect(stop, &QPushButton::clicked, this, [this, antenna] { stopScan(antenna); });
        row->addWidget(stop);
    }
    // Stays enabled on a read-only station, as it changes the view and writes nothing.
    auto* openRF = new QPushButton(L("Ava RF Configuration", "Open RF Configuration"), line);
    openRF->setObjectName(QStringLiteral("openRF"));
    KitLook::setTip(openRF, L("Avab RF Configuration vaate (antennid ja RF Channelid)",
                              "Opens the RF Configuration view (antennas and RF Channels)"));
    connect(openRF, &QPushButton::clicked, this, &PairingPreflightWarnings::openRFConfiguration);
    row->addWidget(openRF);
    return line;
}

// Builds the line asking whether the device itself is in pairing mode, with a button to the
// manual. It has the shape of an issue line but uses the accent colour and no outline, since
// nothing is wrong with the station.
QWidget* PairingPreflightWarnings::hintRow()
{
    const QColor accent = KitLook::accent(this);
    auto* line = new PairingPlate(KitColors::withAlpha(accent, 0.10), QColor(), 7, this);
    line->setObjectName(QStringLiteral("pairingHint"));
    auto* row = new QHBoxLayout(line);
    UIScale::trackLayout(this, row, 10, QMarginsF(10, 6, 10, 6));
    row->addWidget(pairingSymbol(QStringLiteral("questionmark.circle.fill"), accent, 14, line));
    QLabel* text = pairingText(L("Kas seade on sidumisrežiimis? Hoia seadet antenni lähedal.",
                                 "Is the device in pairing mode? Keep the device close to an antenna."),
                               line);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    ScaledGap::add(row, this, 8);
    auto* manual = new QPushButton(L("Juhend: sidumine", "Manual: pairing"), line);
    manual->setObjectName(QStringLiteral("manualPairing"));
    manual->setFlat(true);
    manual->setCursor(Qt::PointingHandCursor);
    KitLook::setSignalColor(manual, accent, QPalette::ButtonText);
    KitLook::setTip(manual, L("Avab juhendi peatüki „Sidumine“ – kuidas seade sidumisrežiimi panna",
                              "Opens the manual chapter “Pairing” – how to put a device into pairing mode"));
    connect(manual, &QPushButton::clicked, this, &PairingPreflightWarnings::openManual);
    row->addWidget(manual);
    return line;
}

// Switching a channel on makes the base station transmit, so the user is asked first. The first
// function supplies the texts of the question, the second receives the answer; any answer but yes
// changes nothing.
void PairingPreflightWarnings::askSwitchOn(qint64 channelId)
{
    ConfirmPrompt::open(
        this,
        [channelId](const PairingPreflightWarnings&) {
            return ConfirmPrompt{
                PairingRules::unmuteTitle(channelId),
                L("RF Channel lülitub Active – baasjaam hakkab sellel kanalil saatma ja seadmed leiavad "
                  "selle.",
                  "The RF Channel switches to Active – the base station starts transmitting on it and "
                  "devices can find it."),
                L("Tühista", "Cancel"), L("Lülita sisse", "Switch on")};
        },
        [channelId](PairingPreflightWarnings& warnings, bool yes) {
            if (yes)
                warnings.unmute(channelId);
        });
}

// Runs after the user has agreed. The store and the writes are copied into locals of the
// coroutine, and no member is used after the await, so the strip may be deleted while the station
// is still answering.
QCoro::Task<> PairingPreflightWarnings::unmute(qint64 channelId)
{
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    if (!store)
        co_return;
    // The station may have turned read-only while the question was open.
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(*store)) {
        // Tells the user why nothing happens; leaving silently would look as if the confirmed
        // change had been sent.
        ToastCenter::shared().show(*reason);
        co_return;
    }
    // A refusal shows in the store's last error; the issue line stays until
    // the station reports the channel active.
    co_await writes->rf().switchRFChannelOn(channelId);
}

// The id is taken by value on purpose: a coroutine keeps its own copy of such a parameter, while a
// reference could dangle once the caller has gone on.
QCoro::Task<> PairingPreflightWarnings::stopScan(QString antennaId)
{
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    if (!store)
        co_return;
    // The write needs the whole antenna record, so it is looked up at the time of the click and
    // not kept from when the line was built. The list must remain a local: the record passed to
    // the write below lives in it during the await.
    const QList<Antenna> antennas = store->antennas();
    const auto found = std::find_if(antennas.cbegin(), antennas.cend(),
                                    [&antennaId](const Antenna& a) { return a.id == antennaId; });
    // The antenna has disappeared since the line was drawn; there is nothing to stop.
    if (found == antennas.cend())
        co_return;
    co_await writes->rf().setAntennaScan(*found, false);
}

void PairingPreflightWarnings::openRFConfiguration()
{
    if (m_manager)
        m_manager->app().setSection(AppSection::rf);
}

void PairingPreflightWarnings::openManual()
{
    if (m_manager)
        ManualOpen::manual(m_manager->app(), QStringLiteral("mobile.pairing"));
}

// Starts the time to the hint afresh. A running wait is stopped first, so time from an earlier
// showing does not count, and while pairing mode is off nothing is started.
void PairingPreflightWarnings::startWaiting()
{
    stopWaiting();
    if (m_active)
        m_wait->start();
    // The hint depends on the wait, so a hint left from before has to be taken down now rather
    // than at the next store report.
    refresh();
}

void PairingPreflightWarnings::stopWaiting()
{
    m_wait->stop();
}

bool PairingPreflightWarnings::waitedLong() const
{
    return m_wait->elapsed();
}

// Every showing begins a new wait: a user who leaves the page and returns gets the full time again
// before the hint appears.
void PairingPreflightWarnings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    startWaiting();
}

void PairingPreflightWarnings::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stopWaiting();
}

void PairingPreflightWarnings::changeEvent(QEvent* event)
{
    // The language is part of the key, so this refresh finds a difference and builds the lines
    // with new texts.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

// ---- PairingView -----------------------------------------------------------------

PairingView::PairingView(StationWrites* writes, StationManager* manager, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    setObjectName(QStringLiteral("pairingPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The bar takes its width even when there is nothing to scroll. The content therefore keeps
    // its width, and wrapped texts do not reflow, when device rows come and go.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    scroll->setWidget(content);

    m_preflight = new PairingPreflightWarnings(writes, manager, content);
    column->addWidget(m_preflight);

    auto* switchBox = new QGroupBox(content);
    auto* switchRow = new QHBoxLayout(switchBox);
    m_modeIcon = new QLabel(switchBox);
    switchRow->addWidget(m_modeIcon);
    auto* titles = new QVBoxLayout;
    m_modeTitle = pairingText(QString(), switchBox, 13, QFont::DemiBold);
    m_modeTitle->setObjectName(QStringLiteral("modeTitle"));
    m_modeSubtitle = pairingText(QString(), switchBox);
    m_modeSubtitle->setWordWrap(true);
    paintSecondary(m_modeSubtitle);
    titles->addWidget(m_modeTitle);
    titles->addWidget(m_modeSubtitle);
    switchRow->addLayout(titles, 1);
    m_switch = new QCheckBox(switchBox);
    m_switch->setObjectName(QStringLiteral("pairingSwitch"));
    // The switch shows the station's state: a click asks for the change and
    // puts the mirrored value back until the station reports the new one.
    connect(m_switch, &QCheckBox::clicked, this, [this](bool on) {
        // The box has already flipped itself when this signal arrives. Setting it back emits no
        // further clicked(), so there is no loop. With the mode off, a click passes on = true, the
        // box returns to unchecked, the request goes out, and refresh() checks it once the station
        // reports the mode on.
        m_switch->setChecked(m_store && StationFacts::pairingEnabled(*m_store));
        switchPairing(on);
    });
    switchRow->addWidget(m_switch);
    column->addWidget(switchBox);

    auto* steps = new QGroupBox(content);
    auto* stepsColumn = new QVBoxLayout(steps);
    m_stepsTitle = pairingText(QString(), steps, 13, QFont::DemiBold);
    m_stepsTitle->setObjectName(QStringLiteral("stepsTitle"));
    stepsColumn->addWidget(m_stepsTitle);
    // Kept so that the scale function below can reach the lines and badges; m_steps holds just the
    // texts.
    QList<QHBoxLayout*> stepLines;
    QList<QWidget*> badges;
    // The number of labels made here must not exceed the number of texts in refresh(), which goes
    // through m_steps and takes the text at the same index. A sixth label would read past the end
    // of the five texts.
    for (int number = 1; number <= 5; ++number) {
        auto* line = new QHBoxLayout;
        stepLines.append(line);
        // Radius 10 on the 20 by 20 size set in the scale function makes the badge a circle;
        // change the two together.
        auto* badge =
            new PairingPlate(KitColors::withAlpha(KitLook::accent(this), 0.18), QColor(), 10, steps);
        badge->setObjectName(QStringLiteral("stepBadge"));
        badges.append(badge);
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        QLabel* digit = pairingText(QString::number(number), badge, 9, QFont::Bold);
        digit->setAlignment(Qt::AlignCenter);
        badgeRow->addWidget(digit);
        line->addWidget(badge, 0, Qt::AlignTop);
        QLabel* text = pairingText(QString(), steps);
        text->setWordWrap(true);
        m_steps.append(text);
        line->addWidget(text, 1);
        stepsColumn->addLayout(line);
    }
    column->addWidget(steps);

    auto* header = new QHBoxLayout;
    m_listTitle = pairingText(QString(), content, 15, QFont::Bold);
    header->addWidget(m_listTitle);
    header->addStretch(1);
    m_refresh = new QPushButton(content);
    m_refresh->setObjectName(QStringLiteral("refreshPairable"));
    // Just asks for a read. The rows change when the store reports the pairable path, through the
    // same refresh() as for any other change.
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        if (m_store)
            m_store->refresh(ResourcePaths::kPairable);
    });
    header->addWidget(m_refresh);
    column->addLayout(header);

    m_empty = new QWidget(content);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    m_emptyIcon = new QLabel(m_empty);
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyIcon);
    m_emptyTitle = pairingText(QString(), m_empty, 15, QFont::DemiBold);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyTitle);
    m_emptyText = pairingText(QString(), m_empty);
    m_emptyText->setAlignment(Qt::AlignCenter);
    paintSecondary(m_emptyText);
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addStretch(1);
    column->addWidget(m_empty);

    auto* list = new QWidget(content);
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);

    m_justPairedLabel = pairingText(QString(), content);
    m_justPairedLabel->setWordWrap(true);
    KitLook::setSignalColor(m_justPairedLabel, KitColors::green());
    m_justPairedLabel->hide();
    column->addWidget(m_justPairedLabel);
    column->addStretch(1);

    if (m_store) {
        // The pairable path changes the rows; the pairing path changes the switch, the texts, the
        // symbols and whether the list is watched.
        StationChanges::hear(*m_store, {ResourcePaths::kPairable, ResourcePaths::kPairing}, this,
                             [this] { refresh(); });
        StationChanges::hear(*m_store, StationFact::LiveUpdates, this, [this] { refresh(); });
    }
    // Sizes set in code follow the interface scale, now and on every change.
    UIScale::track(this, [this, column, switchRow, titles, stepsColumn, stepLines, badges] {
        const int margin = UIScale::px(this, 20);
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSpacing(UIScale::px(this, 18));
        const int inner = UIScale::px(this, 6);
        switchRow->setContentsMargins(inner, inner, inner, inner);
        switchRow->setSpacing(UIScale::px(this, 14));
        titles->setSpacing(UIScale::px(this, 3));
        stepsColumn->setContentsMargins(inner, inner, inner, inner);
        stepsColumn->setSpacing(UIScale::px(this, 6));
        for (QHBoxLayout* line : stepLines)
            line->setSpacing(UIScale::px(this, 8));
        for (QWidget* badge : badges)
            badge->setFixedSize(UIScale::px(this, 20), UIScale::px(this, 20));
        m_refresh->setIconSize(QSize(UIScale::px(this, 12), UIScale::px(this, 12)));
        m_refresh->setIcon(SymbolGlyph::icon(QStringLiteral("arrow.clockwise"), QPalette::ButtonText));
        m_empty->setMinimumHeight(UIScale::px(this, 180));
        m_list->setSpacing(UIScale::px(this, 8));
        // The symbols are drawn for a given size, so a new scale needs them drawn again.
        showSymbols();
    });
    // The labels were made with empty texts; this first call fills them in.
    refresh();
}

PairingView::~PairingView() = default;

// Writes the whole page from the current state: texts in the current language, switch, symbols,
// rows and the list of paired devices. It runs after store reports, language changes and each
// start or end of a device action, so it must stay repeatable and must not send any write.
void PairingView::refresh()
{
    // Without a store the page shows pairing mode as off.
    const bool on = m_store && StationFacts::pairingEnabled(*m_store);
    showSymbols();
    KitLook::setTip(m_modeIcon,
                    on ? L("Sidumisrežiim on sees – baasjaam võtab uusi seadmeid vastu; lülita välja, "
                           "kui oled valmis",
                           "Pairing mode is on – the base station accepts new devices; turn it off "
                           "when you are done")
                       : L("Sidumisrežiim on väljas – uusi seadmeid ei seota",
                           "Pairing mode is off – no new devices can pair"));
    m_modeTitle->setText(L("Sidumisrežiim", "Pairing mode"));
    m_modeSubtitle->setText(on ? L("Baasjaam ootab uusi seadmeid. Lülita välja, kui oled valmis.",
                                   "The base station is waiting for new devices. Turn off when you're done.")
                               : L("Väljas. Lülita sisse, et lisada uusi mobiilseadmeid.",
                                   "Off. Turn on to add new mobile devices."));
    // A change made in code emits no clicked(), so mirroring the state here does not send a
    // request back to the station.
    m_switch->setChecked(on);
    KitLook::setTip(m_switch,
                    on ? L("Klõps lülitab sidumisrežiimi välja", "Click to turn pairing mode off")
                       : L("Klõps lülitab sidumisrežiimi sisse, et uued mobiilseadmed saaksid end siduda",
                           "Click to turn pairing mode on so new mobile devices can pair"));
    m_stepsTitle->setText(L("Kuidas uut seadet siduda", "How to pair a new device"));
    const QStringList steps{
        L("Lülita ülal sidumisrežiim sisse.", "Turn on pairing mode above."),
        L("Pane mobiilseade sidumisrežiimi – SEK puhul lülita seade välja ja uuesti sisse.",
          "Put the mobile device into pairing mode – for a SEK, switch it off and on again."),
        L("Seade ilmub allolevasse nimekirja. Võrdle ekraanil olevat PIN-koodi seadme omaga.",
          "The device appears in the list below. Compare the PIN shown here with the one on the device."),
        L("Vajuta „Seo“. Seade ühendub uuesti ja ilmub mobiilseadmete alla.",
          "Click “Pair”. The device reconnects and appears under Mobile Devices."),
        L("Lülita sidumisrežiim välja.", "Turn off pairing mode.")};
    // Pairs labels and texts by index; see the loop in the constructor that makes the labels.
    for (int i = 0; i < m_steps.size(); ++i)
        m_steps[i]->setText(steps[i]);
    m_listTitle->setText(L("Sidumiseks valmis seadmed", "Devices ready to pair"));
    m_refresh->setText(L("Värskenda", "Refresh"));
    KitLook::setTip(m_refresh, L("Loeb sidumiseks valmis seadmete nimekirja baasjaamast uuesti",
                                 "Reloads the list of devices ready to pair from the base station"));
    m_emptyTitle->setText(on ? L("Ootan seadmeid…", "Waiting for devices…")
                             : L("Ühtegi seadet pole", "No devices"));
    m_emptyText->setText(
        on ? L("Lülita mobiilseade välja ja uuesti sisse.", "Switch the mobile device off and on again.")
           : L("Lülita sidumisrežiim sisse.", "Turn on pairing mode."));
    rebuildRows();
    // The paired devices have left the list above, so this line is the user's confirmation. Labels
    // A and B show as "✓ Paired: A, B".
    m_justPairedLabel->setVisible(!m_justPaired.isEmpty());
    m_justPairedLabel->setText(QStringLiteral("✓ ") + L("Seotud: ", "Paired: ") +
                               m_justPaired.join(QStringLiteral(", ")));
    KitLook::setTip(m_justPairedLabel, L("Need seadmed on seotud ja leiad need Mobile Devices alt",
                                         "These devices are paired and listed under Mobile Devices"));
    // Pairing mode may have changed since the last call, so the watch is started or dropped here
    // as well as on show and hide.
    followPairing();
}

// Kept apart from refresh() because the scale function needs the symbols redrawn without touching
// the texts.
void PairingView::showSymbols()
{
    const bool on = m_store && StationFacts::pairingEnabled(*m_store);
    if (on)
        SymbolGlyph::show(m_modeIcon, QStringLiteral("link.circle.fill"), KitColors::orange(),
                          UIScale::px(this, 34));
    else
        SymbolGlyph::show(m_modeIcon, QStringLiteral("link.circle"), QPalette::PlaceholderText,
                          UIScale::px(this, 34));
    SymbolGlyph::show(m_emptyIcon,
                      on ? QStringLiteral("dot.radiowaves.left.and.right") : QStringLiteral("tray"),
                      QPalette::PlaceholderText, UIScale::px(this, 28));
}

// Rebuilds the device rows if what they show has changed, otherwise leaves them so that a press in
// progress is not lost.
void PairingView::rebuildRows()
{
    const QList<MobileDevice> waiting = m_store ? StationLookups::pairable(*m_store) : QList<MobileDevice>();
    QStringList key = pairableKey(waiting);
    // The rows follow a scale change themselves; a new language builds them again.
    key << AppLanguage::current().rawValue();
    // Makes the start and end of an action rebuild the rows, which is how a row becomes disabled
    // and enabled again. With device 7 waiting and busy, the key is "7", its record, the language,
    // "busy:7".
    for (qint64 id : std::as_const(m_busy))
        key << QStringLiteral("busy:%1").arg(id);
    m_empty->setVisible(waiting.isEmpty());
    if (key == m_rowsKey)
        return;
    m_rowsKey = key;
    for (QWidget* row : std::as_const(m_rows))
        dropLater(row);
    m_rows.clear();
    for (const MobileDevice& device : waiting) {
        QWidget* row = pairableRow(device);
        m_rows.insert(device.id, row);
        m_list->addWidget(row);
    }
}

// Builds one waiting device's row from the record as it is now. The row is not updated later: a
// new record or busy state leads to a new row.
QWidget* PairingView::pairableRow(const MobileDevice& device)
{
    auto* row = new PairingPlate(KitColors::withAlpha(KitLook::secondary(this), 0.08), QColor(), 10, this);
    row->setObjectName(QStringLiteral("pairable%1").arg(device.id));
    auto* line = new QHBoxLayout(row);
    UIScale::trackLayout(this, line, 14, QMarginsF(12, 12, 12, 12));
    line->addWidget(
        pairingSymbol(QStringLiteral("wave.3.right"), palette().color(QPalette::WindowText), 22, row));
    auto* titles = new QVBoxLayout;
    UIScale::trackLayout(this, titles, 2);
    QLabel* title = pairingText(PairingRules::rowTitle(device), row, 10, QFont::Medium);
    title->setObjectName(QStringLiteral("title"));
    titles->addWidget(title);
    QLabel* range = pairingText(PairingRules::frequencyRange(device), row, 8);
    paintSecondary(range);
    titles->addWidget(range);
    line->addLayout(titles, 1);
    // A device without a PIN gets no PIN column at all, not an empty one.
    if (const std::optional<QString> pin = device.pairingPin()) {
        auto* pinColumn = new QVBoxLayout;
        pinColumn->setSpacing(0);
        QLabel* caption = pairingText(QStringLiteral("PIN"), row, 7);
        caption->setAlignment(Qt::AlignCenter);
        paintSecondary(caption);
        pinColumn->addWidget(caption);
        // The largest text of the row, bold and with steady digits, because the user has to
        // compare it with the device's display.
        QLabel* digits = pairingText(*pin, row, 22, QFont::Bold, true);
        digits->setObjectName(QStringLiteral("pin"));
        digits->setAlignment(Qt::AlignCenter);
        KitLook::setTip(digits,
                        L("Võrdle PIN %1 seadme ekraanil olevaga – kui need erinevad, on see teine seade; "
                          "ära seo",
                          "Compare PIN %1 with the one on the device display – if they differ, it is "
                          "another device; do not pair")
                            .arg(*pin));
        pinColumn->addWidget(digits);
        line->addLayout(pinColumn);
    }
    const bool busy = m_busy.contains(device.id);
    const QString label = PairingRules::deviceLabel(device);
    const QString busyTip = L("Selle seadmega toiming käib – oota, kuni see lõpeb",
                              "An action on this device is in progress – wait until it finishes");
    auto* remove = new QPushButton(L("Eemalda", "Remove"), row);
    remove->setObjectName(QStringLiteral("remove"));
    KitLook::setTip(remove,
                    busy ? busyTip
                         : L("Eemaldab %1 nimekirjast – seade hakkab otsima teist baasjaama",
                             "Removes %1 from the list – the device starts looking for another base station")
                               .arg(label));
    // The handlers keep just the id. The record belongs to a list that is gone once rebuildRows()
    // returns, long before a click.
    const qint64 id = device.id;
    connect(remove, &QPushButton::clicked, this, [this, id] { removeDevice(id); });
    line->addWidget(remove);
    auto* pair = new QPushButton(L("Seo", "Pair"), row);
    pair->setObjectName(QStringLiteral("pair"));
    pair->setDefault(true);
    KitLook::setTip(
        pair, busy ? busyTip
                   : L("Seob %1 selle baasjaamaga; seade ühendub uuesti ja ilmub Mobile Devices alla",
                       "Pairs %1 with this base station; it reconnects and appears under Mobile Devices")
                         .arg(label));
    connect(pair, &QPushButton::clicked, this, [this, id] { pairDevice(id); });
    line->addWidget(pair);
    // Disables both buttons in one step, so a device being paired cannot be removed meanwhile, nor
    // the other way round. Other rows stay usable.
    row->setEnabled(!busy);
    return row;
}

// Marks the device busy, asks the station to pair it and then clears the mark. For device 7:
// m_busy gains 7 and its row is disabled; after the answer its label joins m_justPaired if the
// pairing succeeded, 7 leaves m_busy, and the page is refreshed.
QCoro::Task<> PairingView::pairDevice(qint64 id)
{
    // The page can be deleted while the station answers. This pointer turns null then, and it is
    // what decides below whether members may still be touched.
    const QPointer<PairingView> self(this);
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    // A second request for the same device is dropped while the first runs; different devices may
    // be handled at the same time.
    if (!store || m_busy.contains(id))
        co_return;
    // The label is fetched before the await, since a paired device may no longer be in the waiting
    // list afterwards. If it is already missing, the pairing is still asked for and a question
    // mark takes the label's place.
    const std::optional<MobileDevice> device = [&]() -> std::optional<MobileDevice> {
        for (const MobileDevice& d : StationLookups::pairable(*store))
            if (d.id == id)
                return d;
        return std::nullopt;
    }();
    const QString label = device ? PairingRules::deviceLabel(*device) : QStringLiteral("? ");
    // Must come before refresh(), which reads m_busy to build the disabled row.
    m_busy.insert(id);
    refresh();
    const StationWrites::Outcome paired = co_await writes->pair(id);
    if (!self)
        co_return;
    if (paired)
        m_justPaired.append(label);
    // Done after success and failure alike; otherwise a refused device would stay disabled and
    // could not be tried again.
    m_busy.remove(id);
    refresh();
}

// Follows the same course as pairDevice(), with the same busy set, so the two exclude each other
// for one device. The outcome is not looked at: the row goes when the store's list no longer has
// the device, and if it is still there the row is enabled again.
QCoro::Task<> PairingView::removeDevice(qint64 id)
{
    const QPointer<PairingView> self(this);
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    if (!store || m_busy.contains(id))
        co_return;
    m_busy.insert(id);
    refresh();
    co_await writes->removePairable(id);
    if (!self)
        co_return;
    m_busy.remove(id);
    refresh();
}

// The switch has already been put back by the click handler, so nothing is left to do after the
// await, and the page may be gone by then.
QCoro::Task<> PairingView::switchPairing(bool on)
{
    if (const QPointer<StationWrites> writes = m_writes)
        co_await writes->setPairing(on);
}

// True only while this page holds a watch and the poller says it is waiting; without a watch the
// poller is not even asked.
bool PairingView::pollWaiting() const
{
    const PairablePoller* poller = m_pairable ? PairablePoller::of(m_store) : nullptr;
    return poller && poller->waiting();
}

// Keeps the watch of the waiting list in step with three conditions: there is a store, pairing
// mode is on and the page is visible. If one fails, the watch is given up.
void PairingView::followPairing()
{
    // isVisible() is also false when a parent is hidden, so a page on a tab that is not shown does
    // not keep the poller busy. An existing watch is left alone, which lets refresh() call this
    // often without starting the interval anew.
    if (!m_store || !StationFacts::pairingEnabled(*m_store) || !isVisible())
        m_pairable.reset();
    else if (!m_pairable)
        m_pairable = PairablePoller::of(m_store)->watch(kPollMs);
}

void PairingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt updates isVisible() before it sends show and hide events, so followPairing() already sees
    // the new state in both handlers.
    followPairing();
}

void PairingView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    followPairing();
}

void PairingView::changeEvent(QEvent* event)
{
    // Sets all texts again; the rows are rebuilt too because their key contains the language.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}
