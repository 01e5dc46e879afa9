/*
 * Builds the settings form for the device tiles and, beside it, a preview drawn from a real tile.
 * The check boxes come from one static table whose rows carry a getter, a setter and their texts
 * in two languages. A click writes to AppSettings, and its changed signal brings both halves up to
 * date: the form re-reads its boxes and size buttons, the preview queues a redraw. The two halves
 * share nothing but those settings. The preview follows the manager's active station, keeps one
 * offscreen DeviceTile for it and shows a grab of that tile, shrunk where the pane is too narrow.
 */
#include "ui/zadezavu/tiles/DeviceViewSettingsTab.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/NameComboBox.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/tiles/DeviceTile.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/tiles/TileLayout.h"
#include "zadezavu/shell/tiles/TileTexts.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A field's getter and setter as the plain functions a row holds: fixed when
// compiled, where a member pointer would be a value to store.
template<bool (AppSettings::*Getter)() const> bool tabRead(const AppSettings& s)
{
    return (s.*Getter)();
}

// The setter is part of the type, so a setter that is not exactly void(bool) fails to compile in
// the table instead of misbehaving when clicked.
template<void (AppSettings::*Setter)(bool)> void tabWrite(AppSettings& s, bool on)
{
    (s.*Setter)(on);
}

/// One check box of the form: the settings field it shows and its texts.
struct ToggleRow
{
    // Becomes the check box's object name and is what toggle() searches by. It has to be unique:
    // toggle() returns the first match, so a second row with the same key could not be reached.
    const char* key;
    // get and set must belong to the same setting. The box shows what get returns after set has
    // run, so a mismatched pair would make the box spring back on the next refresh().
    bool (*get)(const AppSettings&);
    void (*set)(AppSettings&, bool);
    // Estonian first, then English, the order in which L() takes them. These are bare pointers
    // that the row does not own, so they have to be string literals or live as long as the table.
    const char* labelEt;
    const char* labelEn;
    // The tip without its on/off state; refresh() adds that through TileTexts::withState.
    const char* tipEt;
    const char* tipEn;
};

// One group box of the form. The order of the sections and of their rows is the order on screen.
struct ToggleSection
{
    const char* titleEt;
    const char* titleEn;
    QList<ToggleRow> rows;
};

// Filled on the first call and constant from then on. Toggle keeps references into this list and
// the click handlers keep pointers into it, so it must stay static and unmodified: returning it by
// value, or changing it later, would leave them dangling. A new row here is enough to get a
// working check box, since the form is built by looping over the list.
const QList<ToggleSection>& toggleSections()
{
    static const QList<ToggleSection> sections = {
        {"Üldine",
         "General",
         {{"set.tileBigName", tabRead<&AppSettings::tileBigName>, tabWrite<&AppSettings::setTileBigName>,
           "Suur nimi", "Big name", "Seadme nimi suure kirjaga; väljas = väiksem nimi",
           "Device name in large type; off = smaller name"},
          {"set.tileTypeBadge", tabRead<&AppSettings::tileTypeBadge>,
           tabWrite<&AppSettings::setTileTypeBadge>, "SEK/SKM silt", "SEK/SKM badge",
           "Seadme tüübi silt (SEK või SKM)", "Device type badge (SEK or SKM)"},
          {"set.tileBattery", tabRead<&AppSettings::tileBattery>, tabWrite<&AppSettings::setTileBattery>,
           "Aku", "Battery", "Aku tase ja järelejäänud aeg", "Battery level and remaining time"},
          {"set.tileRF", tabRead<&AppSettings::tileRF>, tabWrite<&AppSettings::setTileRF>, "RF-kanal",
           "RF channel", "Seadme RF Channel", "The device's RF Channel"},
          {"set.tileAntennas", tabRead<&AppSettings::tileAntennas>, tabWrite<&AppSettings::setTileAntennas>,
           "Antennid A–D", "Antennas A–D", "Antennide A–D tähed, peamine antenn roheline",
           "Antenna letters A–D, the dominant antenna in green"}}},
        {"Levi",
         "Signal",
         {{"set.tileRSSIBars", tabRead<&AppSettings::tileRSSIBars>, tabWrite<&AppSettings::setTileRSSIBars>,
           "RSSI tulbad", "RSSI bars", "Signaali tugevus tulpadena nagu telefonil",
           "Signal strength as bars like on a phone"},
          {"set.tileRSSIdBm", tabRead<&AppSettings::tileRSSIdBm>, tabWrite<&AppSettings::setTileRSSIdBm>,
           "RSSI dBm", "RSSI dBm", "Signaali tugevus numbrina (dBm)", "Signal strength as a number (dBm)"},
          {"set.tileMicLQI", tabRead<&AppSettings::tileMicLQI>, tabWrite<&AppSettings::setTileMicLQI>,
           "MIC LQI", "MIC LQI", "MIC lingi kvaliteet 0–4", "MIC link quality 0–4"},
          {"set.tileIemLQI", tabRead<&AppSettings::tileIemLQI>, tabWrite<&AppSettings::setTileIemLQI>,
           "IEM LQI", "IEM LQI", "IEM lingi kvaliteet 0–4 (ainult SEK)", "IEM link quality 0–4 (SEK only)"},
          {"set.tileDominant", tabRead<&AppSettings::tileDominant>, tabWrite<&AppSettings::setTileDominant>,
           "Peamine antenn", "Dominant antenna", "Antenn, millel seade on praegu kõige paremini kuuldav",
           "The antenna that currently receives the device best"},
          {"set.tileInterference", tabRead<&AppSettings::tileInterference>,
           tabWrite<&AppSettings::setTileInterference>, "Häired", "Interference",
           "Häirete tase seadme RF Channelil", "Interference level on the device's RF Channel"}}},
        {"Audio",
         "Audio",
         {{"set.tileMicMeter", tabRead<&AppSettings::tileMicMeter>, tabWrite<&AppSettings::setTileMicMeter>,
           "MIC meeter", "MIC meter", "MIC tase baasjaama väljundis (Peak/RMS)",
           "MIC level at the base station output (Peak/RMS)"},
          {"set.tileIemMeter", tabRead<&AppSettings::tileIemMeter>, tabWrite<&AppSettings::setTileIemMeter>,
           "IEM meetrid", "IEM meters", "IEM tase baasjaama sisendis (stereo korral L ja R)",
           "IEM level at the base station input (L and R for stereo)"},
          {"set.tilePhonesFader", tabRead<&AppSettings::tilePhonesFader>,
           tabWrite<&AppSettings::setTilePhonesFader>, "Kõrvaklappide helitugevus", "Headphone volume",
           "SEK kõrvaklappide helitugevuse liugur", "SEK headphone volume fader"}}},
        {"MIC parameetrid",
         "MIC parameters",
         {{"set.tileMicGain", tabRead<&AppSettings::tileMicGain>, tabWrite<&AppSettings::setTileMicGain>,
           "Gain", "Gain", "Mikrofoni eelvõimendus", "Microphone preamp gain"},
          {"set.tileMicLowCut", tabRead<&AppSettings::tileMicLowCut>,
           tabWrite<&AppSettings::setTileMicLowCut>, "Low cut", "Low cut", "Madalate sageduste filter",
           "Low-cut filter"},
          {"set.tileMicInput", tabRead<&AppSettings::tileMicInput>, tabWrite<&AppSettings::setTileMicInput>,
           "Sisend mic/line", "Input mic/line", "Sisendi tüüp: mikrofon või liin (ainult SEK)",
           "Input type: microphone or line (SEK only)"},
          {"set.tileMicOut", tabRead<&AppSettings::tileMicOut>, tabWrite<&AppSettings::setTileMicOut>, "Out",
           "Out", "Baasjaama väljund(id), kuhu MIC läheb", "Base station output(s) the MIC goes to"},
          {"set.tileMicLink", tabRead<&AppSettings::tileMicLink>, tabWrite<&AppSettings::setTileMicLink>,
           "Link Mode + latentsus", "Link Mode + latency", "MIC Link Mode ja latentsus",
           "MIC Link Mode and latency"}}},
        {"IEM parameetrid",
         "IEM parameters",
         {{"set.tileIemIn", tabRead<&AppSettings::tileIemIn>, tabWrite<&AppSettings::setTileIemIn>,
           "Sisend + interface", "Input + interface",
           "Baasjaama sisend ja interface (Dante / MADI), millest IEM heli tuleb",
           "Base station input and interface (Dante / MADI) feeding the IEM"},
          {"set.tileIemBalance", tabRead<&AppSettings::tileIemBalance>,
           tabWrite<&AppSettings::setTileIemBalance>, "Balanss", "Balance", "Kõrvaklappide balanss",
           "Headphone balance"},
          {"set.tileIemMode", tabRead<&AppSettings::tileIemMode>, tabWrite<&AppSettings::setTileIemMode>,
           "Režiim", "Mode", "IEM Link Mode (mono/stereo) ja latentsus",
           "IEM Link Mode (mono/stereo) and latency"},
          {"set.tileIemPhones", tabRead<&AppSettings::tileIemPhones>,
           tabWrite<&AppSettings::setTileIemPhones>, "Kõrvaklappide olek", "Headphone state",
           "Kas kõrvaklapid on ühendatud", "Whether headphones are plugged in"}}},
        {"Muu",
         "Other",
         {{"set.tileCapsule", tabRead<&AppSettings::tileCapsule>, tabWrite<&AppSettings::setTileCapsule>,
           "SKM kapsel", "SKM capsule", "SKM käsimikrofoni kapsli info",
           "SKM handheld microphone capsule info"},
          {"set.tileTemps", tabRead<&AppSettings::tileTemps>, tabWrite<&AppSettings::setTileTemps>,
           "Temperatuuride riba", "Temperatures strip",
           "Device View all: baasjaama, antennide A–D ja laadijate temperatuur",
           "At the bottom of Device View: base station, antenna A–D and charger temperatures"},
          {"set.tileChargers", tabRead<&AppSettings::tileChargers>, tabWrite<&AppSettings::setTileChargers>,
           "L 6000 laadijad seadmete all", "L 6000 chargers below the devices",
           "L 6000 laadijate pesad ja neis olevad akud", "L 6000 charger slots and their batteries"},
          {"set.tileD6000", tabRead<&AppSettings::tileD6000>, tabWrite<&AppSettings::setTileD6000>,
           "Digital 6000 vastuvõtjad seadmete all", "Digital 6000 receivers below the devices",
           "Digital 6000 (EM 6000) kanalid seadmete all",
           "Digital 6000 (EM 6000) channels below the devices"},
          {"set.tileP1000", tabRead<&AppSettings::tileP1000>, tabWrite<&AppSettings::setTileP1000>,
           "Shure PSM1000 saatjad seadmete all", "Shure PSM1000 transmitters below the devices",
           "PSM1000 (P10T) kanalid seadmete all", "PSM1000 (P10T) channels below the devices"},
          {"set.tileOtherStations", tabRead<&AppSettings::tileOtherStations>,
           tabWrite<&AppSettings::setTileOtherStations>, "Näita teisi online baasjaamu",
           "Show other online base stations",
           "Aktiivse baasjaama seadmete all teiste ühendatud baasjaamade seadmed (ainult vaatamiseks; "
           "topeltklõps avab baasjaama)",
           "Below the active base station's devices: devices of the other connected base stations (view "
           "only; "
           "double-click opens that base station)"}}},
    };
    return sections;
}

// HLine separates the preset row from the body, VLine the form from the preview. The parent owns
// the line.
QFrame* tabDivider(QWidget* parent, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void setTabSecondary(QLabel* label)
{
    KitLook::followSecondary(label);
}

} // namespace

// Ties a table row to the check box made for it. The row is a reference into the static table, and
// the box belongs to its group box through Qt's parent link, so a Toggle owns neither.
struct DeviceViewSettingsTab::Toggle
{
    const ToggleRow& row;
    QCheckBox* box = nullptr;
};

// Settings are kept by reference and must outlive the tab. The manager may be null: it is just
// handed to the preview, which tests for that.
DeviceViewSettingsTab::DeviceViewSettingsTab(AppSettings& settings, StationManager* manager, QWidget* parent)
    : QWidget(parent)
    , m_s(settings)
{
    setObjectName(QStringLiteral("deviceViewSettingsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Presets.
    auto* presets = new QWidget(this);
    auto* presetRow = new QHBoxLayout(presets);
    UIScale::trackLayout(this, presetRow, 8, QMarginsF(16, 10, 16, 10));
    auto* presetLabel = new QLabel(L("Eelseadistus:", "Preset:"), presets);
    setTabSecondary(presetLabel);
    presetRow->addWidget(presetLabel);
    // The order of the entries matters: the buttons go into m_presets in this order, and
    // presetButton() uses the preset's numeric value as the index there.
    const struct
    {
        AppSettings::TilePreset preset;
        const char* et;
        const char* en;
        const char* tipEt;
        const char* tipEn;
    } presetTable[] = {
        {AppSettings::TilePreset::compact, "Kompaktne", "Compact",
         "Ainult põhiline: nimi, aku, meetrid, RSSI, LQI, antennid ja RF – parameetrid väljas",
         "Only the basics: name, battery, meters, RSSI, LQI, antennas and RF – parameters off"},
        {AppSettings::TilePreset::normal, "Tavaline", "Normal",
         "Tavaline vaade: põhiline + peamine antenn, häired ja kõrvaklappide helitugevus",
         "Normal view: basics + dominant antenna, interference and headphone volume"},
        {AppSettings::TilePreset::all, "Kõik", "All",
         "Kõik elemendid sees, ka MIC ja IEM parameetrid – kastid lähevad laiemaks",
         "All elements on, including MIC and IEM parameters – tiles get wider"},
    };
    for (const auto& p : presetTable) {
        auto* button = new QPushButton(L(p.et, p.en), presets);
        KitLook::setTip(button, L(p.tipEt, p.tipEn));
        // Copied so that the handler can hold it by value; the table is a local of this
        // constructor and is gone by the time a button is clicked.
        const AppSettings::TilePreset preset = p.preset;
        connect(button, &QPushButton::clicked, this, [this, preset] { m_s.applyTilePreset(preset); });
        presetRow->addWidget(button);
        m_presets.append(button);
    }
    presetRow->addSpacing(UIScale::px(this, 8));
    presetRow->addStretch(1);
    auto* restore = new QPushButton(L("Taasta vaikimisi", "Restore defaults"), presets);
    KitLook::setTip(restore, L("Taastab Device View vaikimisi seaded (tavaline vaade, keskmine suurus)",
                               "Restores the Device View defaults (normal view, medium size)"));
    connect(restore, &QPushButton::clicked, this, [this] { restoreDefaults(m_s); });
    presetRow->addWidget(restore);
    m_restore = restore;
    column->addWidget(presets);
    column->addWidget(tabDivider(this, QFrame::HLine));

    // The form and the preview.
    auto* body = new QHBoxLayout();
    body->setSpacing(0);
    // The form scrolls on its own, so a long list of sections does not push the preview or the
    // preset row out of sight.
    auto* formScroll = new QScrollArea(this);
    formScroll->setWidgetResizable(true);
    formScroll->setFrameShape(QFrame::NoFrame);
    UIScale::track(formScroll, [formScroll] { formScroll->setMinimumWidth(UIScale::px(formScroll, 360)); });
    auto* form = new QWidget(formScroll);
    auto* sections = new QVBoxLayout(form);
    UIScale::trackLayout(this, sections, 12, QMarginsF(16, 12, 16, 12));
    bool first = true;
    for (const ToggleSection& section : toggleSections()) {
        auto* group = new QGroupBox(L(section.titleEt, section.titleEn), form);
        auto* rows = new QVBoxLayout(group);
        if (first) {
            // The size picker heads the general section.
            auto* sizeRow = new QHBoxLayout();
            auto* sizeLabel = new QLabel(L("Kasti suurus", "Tile size"), group);
            sizeRow->addWidget(sizeLabel);
            // A button group is exclusive by default, so checking one size clears the other, and a
            // click on the size already chosen cannot leave all three off.
            auto* segments = new QButtonGroup(group);
            const char* names[3][2] = {{"Väike", "Small"}, {"Keskmine", "Medium"}, {"Suur", "Large"}};
            // The index i does three jobs: the button's id, its place in m_sizes and the value
            // stored by setTileSize. A click on "Large" is i = 2 and stores 2. New sizes must keep
            // these in step.
            for (int i = 0; i < 3; ++i) {
                auto* b = new QPushButton(L(names[i][0], names[i][1]), group);
                b->setCheckable(true);
                segments->addButton(b, i);
                sizeRow->addWidget(b);
                m_sizes.append(b);
                // Connected to clicked, not toggled: refresh() calls setChecked on these buttons,
                // which emits toggled but not clicked, so showing a size does not write it back.
                connect(b, &QPushButton::clicked, this, [this, i] { m_s.setTileSize(i); });
            }
            sizeRow->addStretch(1);
            const QString sizeTip = L("Kast on ruut (väike, keskmine või suur); parameetrite jaoks läheb "
                                      "laiemaks ja vajadusel kõrgemaks",
                                      "The tile is a square (small, medium or large); it gets wider for "
                                      "parameters and taller only if "
                                      "needed");
            KitLook::setTip(sizeLabel, sizeTip);
            for (QAbstractButton* b : m_sizes)
                KitLook::setTip(b, sizeTip);
            rows->addLayout(sizeRow);
            // Cleared after the first section, so the size picker is built once and sits above the
            // check boxes of "General".
            first = false;
        }
        for (const ToggleRow& r : section.rows) {
            auto t = std::make_shared<Toggle>(Toggle{r, new QCheckBox(L(r.labelEt, r.labelEn), group)});
            t->box->setObjectName(QLatin1String(r.key));
            // Points at the element in the static table, not at a loop copy, so it stays valid for
            // the handler's whole life.
            const ToggleRow* row = &r;
            connect(t->box, &QCheckBox::toggled, this, [this, row](bool on) {
                // Writes only a real difference. The setting, not the box, is the source of truth,
                // so a box that merely catches up with the setting causes no second write.
                if (row->get(m_s) != on)
                    row->set(m_s, on);
            });
            rows->addWidget(t->box);
            m_toggles.append(std::move(t));
        }
        sections->addWidget(group);
    }
    sections->addStretch(1);
    formScroll->setWidget(form);
    // The form has stretch 1 and the preview 0, so spare width goes to the form first.
    body->addWidget(formScroll, 1);
    body->addWidget(tabDivider(this, QFrame::VLine));
    m_preview = new DeviceViewPreviewPane(m_s, manager, this);
    // The limits are set again whenever the scale changes. They are in points: at a factor of 1.5
    // the pane may be 390 to 690 pixels wide.
    UIScale::track(m_preview, [preview = m_preview] {
        preview->setMinimumWidth(UIScale::px(preview, 260));
        preview->setMaximumWidth(UIScale::px(preview, 460));
    });
    body->addWidget(m_preview, 0);
    column->addLayout(body, 1);

    // Presets, restored defaults and changes made elsewhere all reach the form through this
    // signal; the buttons' handlers do not touch the boxes themselves.
    connect(&m_s, &AppSettings::changed, this, [this] { refresh(); });
    // New check boxes start unchecked, so the first state has to be read in here.
    refresh();
}

DeviceViewSettingsTab::~DeviceViewSettingsTab() = default;

// Works on the settings alone and touches no widget; the form follows through the changed signal.
// The size index 1 is the medium tile.
void DeviceViewSettingsTab::restoreDefaults(AppSettings& s)
{
    s.setTileChargers(true);
    s.setTileD6000(true);
    s.setTileP1000(true);
    s.setTileSize(1);
    s.setTileMeters(true);
    s.setTileSignal(true);
    s.setTileTemps(true);
    s.setTileOtherStations(true);
    // Applied last, so a field set both above and by the preset ends up with the preset's value.
    s.applyTilePreset(AppSettings::TilePreset::normal);
}

// Copies the settings into the form and never the other way. It runs on any settings change, so it
// has to stay cheap and must not write a setting, which would call it again.
void DeviceViewSettingsTab::refresh()
{
    for (const auto& t : m_toggles) {
        const bool on = t->row.get(m_s);
        if (t->box->isChecked() != on) {
            // Without the blocker, setChecked would emit toggled and run the click handler in the
            // middle of the refresh.
            const QSignalBlocker quiet(t->box);
            t->box->setChecked(on);
        }
        // Done even when the box already matched: after a user's click the box changes before this
        // runs, and the on/off state in its tip would otherwise stay old.
        KitLook::setTip(t->box, TileTexts::withState(L(t->row.tipEt, t->row.tipEn), on));
    }
    const int size = TileLayout::indexOf(m_s.tileSize());
    // An exclusive group ignores unchecking its checked button, so the order does no harm. Going
    // from 0 to 2, setChecked(false) on button 0 is ignored, then checking button 2 clears it.
    for (int i = 0; i < m_sizes.size(); ++i)
        m_sizes[i]->setChecked(i == size);
}

// Null when the value lies outside the list, as QList::value gives a default entry instead of
// asserting.
QAbstractButton* DeviceViewSettingsTab::presetButton(AppSettings::TilePreset preset) const
{
    return m_presets.value(int(AppSettings::TilePreset::Value(preset)));
}

// Matches the key exactly, case included; null for an unknown key.
QCheckBox* DeviceViewSettingsTab::toggle(const QString& key) const
{
    for (const auto& t : m_toggles)
        if (key == QLatin1String(t->row.key))
            return t->box;
    return nullptr;
}

// In table order, which is also the order on screen.
QList<QCheckBox*> DeviceViewSettingsTab::toggles() const
{
    QList<QCheckBox*> boxes;
    for (const auto& t : m_toggles)
        boxes.append(t->box);
    return boxes;
}

// ---- preview -------------------------------------------------------------------

DeviceViewPreviewPane::DeviceViewPreviewPane(AppSettings& settings, StationManager* manager, QWidget* parent)
    : QWidget(parent)
    , m_s(settings)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("deviceViewPreview"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Always on, so the room inside keeps its width when the picture grows or shrinks with the
    // settings.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(m_scroll);
    auto* column = new QVBoxLayout(content);
    UIScale::trackLayout(this, column, 10, QMarginsF(16, 16, 16, 16));
    m_title = new QLabel(L("Eelvaade", "Preview"), content);
    UIScale::followText(m_title, 1.0, QFont::Bold);
    m_hint =
        new QLabel(L("Eelvaate jaoks ava baasjaam (ka offline), millel on vähemalt üks seade.",
                     "Open a base station (offline works too) with at least one device to see the preview."),
                   content);
    m_hint->setWordWrap(true);
    setTabSecondary(m_hint);
    auto* pickerRow = new QHBoxLayout();
    m_pickerLabel = new QLabel(L("Seade", "Device"), content);
    m_picker = new NameComboBox(content);
    KitLook::setTip(m_picker,
                    L("Vali seade, millega eelvaadet näidata", "Pick the device shown in the preview"));
    pickerRow->addWidget(m_pickerLabel);
    pickerRow->addWidget(m_picker, 1);
    m_empty = new QLabel(L("Sellel baasjaamal pole seotud seadmeid – eelvaadet pole.",
                           "This base station has no paired devices – no preview."),
                         content);
    m_empty->setWordWrap(true);
    setTabSecondary(m_empty);
    m_image = new QLabel(content);
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture looks like a live tile but is just a pixmap, so mouse events pass through it to
    // the widget behind.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sizeLine = new QLabel(content);
    UIScale::followText(m_sizeLine, UIScale::kCaption);
    setTabSecondary(m_sizeLine);
    KitLook::setTip(m_sizeLine, L("Kõik Device View kastid on selle suurusega, et ruudustik oleks ühtlane",
                                  "All Device View tiles have this size so the grid stays even"));
    column->addWidget(m_title);
    column->addWidget(m_hint);
    column->addLayout(pickerRow);
    column->addWidget(m_empty);
    column->addWidget(m_image);
    column->addWidget(m_sizeLine);
    column->addStretch(1);
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll);

    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        if (m_filling || index < 0)
            return;
        // The device id is kept, not the row: render() refills the list on each draw, and a row
        // number could then mean another device.
        m_picked = m_picker->itemData(index).toLongLong();
        schedule();
    });
    connect(&m_s, &AppSettings::changed, this, &DeviceViewPreviewPane::schedule);
    // Drawn again at a new scale: the tile's factor, the picker's width and the pane's room in points
    // change, even when its width in pixels does not.
    UIScale::track(this, "preview", [this] { schedule(); });
    // The manager is optional. Without one the pane has no store, and any draw shows the hint to
    // open a base station.
    if (m_manager) {
        connect(m_manager, &StationManager::activeIdChanged, this, &DeviceViewPreviewPane::follow);
        connect(m_manager, &StationManager::stationsChanged, this, &DeviceViewPreviewPane::follow);
    }
    follow();
}

// Defaulted here, where DeviceTile is a complete type, which deleting it through m_tile requires.
DeviceViewPreviewPane::~DeviceViewPreviewPane() = default;

// Also runs when the list of stations changes while the active one stays; setStore() then sees the
// same store and just queues a redraw.
void DeviceViewPreviewPane::follow()
{
    if (!m_manager)
        return;
    m_held = m_manager->active();
    setStore(StationFaces::read(m_held));
}

void DeviceViewPreviewPane::setStore(StationRead* store)
{
    // The same store keeps its tile and connections. The second test catches a tile left behind
    // when m_store already reads null: with store null and a tile still held, false == true fails,
    // so the code goes on and drops the tile.
    if (store == m_store.data() && (store != nullptr) == (m_tile != nullptr)) {
        schedule();
        return;
    }
    // The previous store's connections go first; otherwise its changes would keep queuing redraws
    // of a station no longer shown.
    for (const QMetaObject::Connection& c : m_storeLinks)
        disconnect(c);
    m_storeLinks.clear();
    // The tile was made on the previous store, so it goes before the store is replaced.
    m_tile.reset();
    m_store = store;
    if (store) {
        // The resources and facts whose changes can alter the picture. A tile element that reads
        // something else needs its path or fact added here, or the preview stays old until another
        // change redraws it.
        m_storeLinks.append(StationChanges::hear(
            *store,
            {ResourcePaths::kPaired, ResourcePaths::kOutputs, ResourcePaths::kInputs, ResourcePaths::kLinks,
             ResourcePaths::kChannels, ResourcePaths::kFirmwareState, ResourcePaths::kSite},
            StationIdentity::nameFacts() +
                QList{StationFact::DeviceOrder, StationFact::PlannedModes, StationFact::ReadOnlyReason},
            this, [this] { schedule(); }));
        // Drawn offscreen: a window of its own that never shows on a screen.
        m_tile = std::make_unique<DeviceTile>(store, nullptr, m_s);
        m_tile->setAttribute(Qt::WA_DontShowOnScreen);
    }
    // Drawn at once, not queued, so the previous station's picture does not linger. This also
    // clears m_scheduled, and a timer still waiting then does nothing.
    render();
}

// The room for the tile in points, not pixels: the pane's width without the 16 + 16 of side
// margins. A pane 520 pixels wide at a factor of 2 gives 260 - 32 = 228. The floor of 100 keeps
// the scale in render() above zero while the pane has no real width yet.
double DeviceViewPreviewPane::contentWidth() const
{
    return std::max(100.0, width() / UIScale::factorFor(this) - 32);
}

// Makes the same choice as render(), from the store's devices and m_picked; empty when no store is
// set.
std::optional<MobileDevice> DeviceViewPreviewPane::sampleDevice() const
{
    if (!m_store)
        return std::nullopt;
    return TileTexts::sampleDevice(m_store->devices(), m_picked);
}

// Merges a burst of changes into one draw. A preset may change many settings in a row, but the
// first call queues the timer and the rest return early until render() clears the flag.
void DeviceViewPreviewPane::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    // Zero delay means after the current event, when all the changes of a burst are in. With this
    // as context, the call is dropped if the pane is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // False when a direct render() got in between; the picture is then already up to date.
        if (m_scheduled)
            render();
    });
}

void DeviceViewPreviewPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    schedule();
}

void DeviceViewPreviewPane::render()
{
    // Cleared before drawing, so a change that arrives during the draw queues a new one instead of
    // being lost.
    m_scheduled = false;
    const bool station = m_store != nullptr;
    m_hint->setVisible(!station);
    const QList<MobileDevice> devices = station ? m_store->devices() : QList<MobileDevice>();
    const std::optional<MobileDevice> sample =
        station ? TileTexts::sampleDevice(devices, m_picked) : std::nullopt;

    // With a single device there is nothing to choose, so the picker and its label are hidden.
    const bool pick = devices.size() >= 2;
    m_pickerLabel->setVisible(pick);
    m_picker->setVisible(pick);
    if (pick) {
        // While this is set, the picker's handler ignores index changes, so refilling the list
        // cannot overwrite m_picked.
        m_filling = true;
        m_picker->clear();
        for (const MobileDevice& d : devices)
            m_picker->addItem(d.name() + QStringLiteral(" (") + d.type() + u')', d.id);
        // Selects the device really drawn, which shows the user the sample even before a first
        // pick; -1 leaves the picker without a selection.
        m_picker->setCurrentIndex(sample ? m_picker->findData(sample->id) : -1);
        // As wide as the content but at most 300 points: 228 points of room give 228, 428 give
        // 300.
        m_picker->setMaximumWidth(UIScale::px(this, std::min(contentWidth(), 300.0)));
        m_filling = false;
    }
    // Needs an open station, while the hint above needs none, so the two messages are never shown
    // together.
    m_empty->setVisible(station && !sample);

    const TileLayout layout(m_s.tileSize(), m_s);
    // Shrinks and never enlarges. With 228 points of room, a layout 304 wide gives 0.75, and one
    // 200 wide stays at 1.
    m_scale = std::min(1.0, contentWidth() / layout.width());
    const bool shown = station && sample && m_tile;
    m_image->setVisible(shown);
    m_sizeLine->setVisible(shown);
    // The image and the size line are hidden by now, so an old picture left in the label is not
    // seen.
    if (!shown)
        return;
    // The tile is drawn at the pane's interface scale, then reduced to fit.
    UIScale::setRootFactor(m_tile.get(), UIScale::factorFor(this));
    // The size, the device's values and show() come before the grab, which captures the tile as it
    // stands at that moment. The attribute set in setStore() keeps show() from putting a window on
    // the screen.
    m_tile->setTileSize(m_s.tileSize());
    m_tile->setDevice(*sample);
    m_tile->show();
    const QPixmap full = m_tile->grab();
    const QSize target(int(std::round(full.width() * m_scale)), int(std::round(full.height() * m_scale)));
    // At full scale the grab is used as it is, since resampling would only soften the text.
    m_image->setPixmap(m_scale < 1 ? full.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                   : full);
    m_image->setFixedSize(target);
    m_sizeLine->setText(TileTexts::sizeText(layout, m_scale));
}
