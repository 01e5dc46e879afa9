/*
 * Lays out the general settings and keeps them in step with AppSettings in both directions. The
 * constructor adds the rows group by group, and each control writes its setting as soon as the
 * user changes it. Whenever AppSettings reports a change, load() reads all values back into the
 * controls and refreshTips() renews the tips that depend on them. Combo boxes carry the raw
 * setting value as item data, so their visible texts play no part in saving or loading.
 */
#include "ui/settings/GeneralSettingsTab.h"

#include "foundation/kit/UIScaleMath.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsResets.h"
#include "foundation/settings/SettingsTexts.h"
#include "shell/AppModel.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/settings/SettingsPage.h"
#include "ui/settings/SettingsTransferSection.h"
#include "ui/shell/ShellTip.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The slider counts in whole numbers while the tone is a fraction from 0 to 1, so one slider step
// is 0.001.
constexpr int kToneSteps = 1000;

QCheckBox* makeSwitch(const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    return box;
}

// Finds the entry whose stored data equals the value. A value that is not among the choices gives
// -1, and setCurrentIndex(-1) then leaves the combo box with nothing selected rather than showing
// a wrong choice.
int indexOfData(const QComboBox* box, const QVariant& value)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i) == value)
            return i;
    return -1;
}

} // namespace

// `parts` is read only while the tab is built and is not kept. `app` may be null, but if given it
// must outlive the tab, because the zoom reset button holds the pointer.
GeneralSettingsTab::GeneralSettingsTab(AppSettings& settings, AppModel* app, const SettingsParts& parts,
                                       QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("generalSettings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    // make() sets `column`, into which all sections below are placed in the order they are added.
    QWidget* page = SettingsPage::make([this] { SettingsResets::general(m_settings); }, &column, this);
    outer->addWidget(page);

    QFormLayout* form = nullptr;
    column->addWidget(SettingsPage::section(QString(), &form, page));
    QWidget* box = form->parentWidget();

    // The calls set the order of the rows on the page. All of them, and addZoomSection(), must run
    // before load(), which uses their controls without null checks.
    addLookRows(form, box);
    addSwitchRows(form, box);
    addControlRows(form, box, parts);

    // Both the factory and the widget it returns are optional; if either is missing, the page goes
    // on without this section.
    if (parts.networkAdapter)
        if (QWidget* adapter = parts.networkAdapter(page))
            column->addWidget(adapter);

    addZoomSection(column, page, app);
    column->addWidget(new SettingsTransferSection(page));
    column->addStretch(1);

    load();
    // The key is ignored, so a change of any setting reloads the whole tab. That is why load()
    // must not write settings itself.
    connect(&m_settings, &AppSettings::changed, this, [this] { load(); });
}

void GeneralSettingsTab::addLookRows(QFormLayout* form, QWidget* box)
{
    // 1. language: each named in itself
    m_language = new QComboBox(box);
    m_language->setObjectName(QStringLiteral("language"));
    // The language names are not translated, so users can find their own language whichever one is
    // in force.
    m_language->addItem(QStringLiteral("Eesti"), AppLanguage(AppLanguage::et).rawValue());
    m_language->addItem(QStringLiteral("English"), AppLanguage(AppLanguage::en).rawValue());
    // activated comes only from a choice by the user, not from setCurrentIndex(), so load() can
    // select an entry without writing the setting back. The other combo boxes here rely on the
    // same thing.
    connect(m_language, &QComboBox::activated, this, [this](int index) {
        // Data that names no known language is dropped and the setting stays as it was.
        if (const auto language = AppLanguage::fromRaw(m_language->itemData(index).toString()))
            m_settings.setLanguage(*language);
    });
    // This label is the same in both languages, so it can be found after switching to the wrong
    // one.
    form->addRow(QStringLiteral("Language"), m_language);

    // 2. appearance, one segment each
    auto* segments = new QWidget(box);
    auto* segmentLayout = new QHBoxLayout(segments);
    segmentLayout->setContentsMargins(0, 0, 0, 0);
    segmentLayout->setSpacing(0);
    // A button group is exclusive by default: checking one segment unchecks the one before it, and
    // a click on the checked segment cannot leave the group with none.
    auto* group = new QButtonGroup(segments);
    for (const AppAppearance appearance :
         {AppAppearance(AppAppearance::system), AppAppearance(AppAppearance::light),
          AppAppearance(AppAppearance::dark)}) {
        auto* segment = new QPushButton(appearance.label(), segments);
        segment->setCheckable(true);
        // In a dialog, a push button would otherwise become the default and react to Return
        // pressed elsewhere.
        segment->setAutoDefault(false);
        // load() compares this raw value with the setting to find the segment to check, as the
        // label changes with the language.
        segment->setProperty("appearance", appearance.rawValue());
        group->addButton(segment);
        segmentLayout->addWidget(segment);
        m_appearance << segment;
        // clicked is not emitted by setChecked(), so showing the stored appearance does not set it
        // again.
        connect(segment, &QPushButton::clicked, this,
                [this, appearance] { m_settings.setAppearance(appearance); });
    }
    segmentLayout->addStretch(1);
    form->addRow(L("Välimus", "Appearance"), segments);

    // 3. light-mode tone: whiter at 0, greyer at 1
    m_toneRow = new QWidget(box);
    auto* toneLayout = new QHBoxLayout(m_toneRow);
    toneLayout->setContentsMargins(0, 0, 0, 0);
    toneLayout->addWidget(SettingsPage::caption(L("valgem", "whiter"), m_toneRow));
    m_tone = new QSlider(Qt::Horizontal, m_toneRow);
    m_tone->setObjectName(QStringLiteral("lightTone"));
    m_tone->setRange(0, kToneSteps);
    toneLayout->addWidget(m_tone, 1);
    toneLayout->addWidget(SettingsPage::caption(L("hallim", "greyer"), m_toneRow));
    // Position 250 is stored as 0.25. Without the cast, integer division would give 0 for every
    // position below 1000. The signal also fires during a drag, so the tone follows the handle.
    connect(m_tone, &QSlider::valueChanged, this,
            [this](int value) { m_settings.setLightTone(double(value) / kToneSteps); });
    form->addRow(L("Heleda režiimi toon", "Light mode tone"), m_toneRow);
}

void GeneralSettingsTab::addSwitchRows(QFormLayout* form, QWidget* box)
{
    // 4.–6. switches
    m_tooltips = makeSwitch(L("Näita hiire kõrval selgitusi", "Show tooltips next to the pointer"), box);
    m_tooltips->setObjectName(QStringLiteral("tooltips"));
    // toggled also fires when code changes the box, unlike clicked; load() therefore blocks the
    // signals of the three switches.
    connect(m_tooltips, &QCheckBox::toggled, this, [this](bool on) { m_settings.setTooltips(on); });
    form->addRow(m_tooltips);
    m_technical = makeSwitch(L("Näita tehnilisi vaateid (Audio Links, API konsool)",
                               "Show technical views (Audio Links, API console)"),
                             box);
    connect(m_technical, &QCheckBox::toggled, this, [this](bool on) { m_settings.setShowTechnical(on); });
    form->addRow(m_technical);
    m_autoConnect = makeSwitch(L("Ühenda käivitamisel viimati kasutatud baasjaamadega",
                                 "Connect to the last used base stations on launch"),
                               box);
    connect(m_autoConnect, &QCheckBox::toggled, this, [this](bool on) { m_settings.setAutoConnect(on); });
    form->addRow(m_autoConnect);
}

void GeneralSettingsTab::addControlRows(QFormLayout* form, QWidget* box, const SettingsParts& parts)
{
    // 7. user name; the system's name shows while the field is empty
    m_userName = new QLineEdit(box);
    m_userName->setObjectName(QStringLiteral("userName"));
    // The system's name is only a placeholder: it is not the field's text and is not written to
    // the setting by being shown.
    m_userName->setPlaceholderText(AppSettings::systemUserName());
    // textEdited reports typing but not setText(), so a refresh from load() is not saved as if the
    // user had typed it. Each keystroke is stored at once.
    connect(m_userName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_settings.setUserName(text); });
    ShellTip::set(m_userName,
                  L("Nimi, mida teised (WebUI, LinkDesk, teised Corvaneth Airid) näevad, kui sina "
                    "baasjaama juhid. Kirjutatakse ka logisse ja salvestatud seadistusfaili.",
                    "The name others (WebUI, LinkDesk, other Corvaneth Air apps) see while you control "
                    "the base station. Also written to the log and saved setup files."));
    form->addRow(L("Sinu nimi", "Your name"), m_userName);

    // 8. release of control
    m_release = new QComboBox(box);
    m_release->setObjectName(QStringLiteral("controlRelease"));
    // The minutes travel as item data, and load() finds the entry by the same number.
    for (const qint64 minutes : SettingsTexts::kReleaseChoices)
        m_release->addItem(SettingsTexts::releaseChoice(minutes), minutes);
    connect(m_release, &QComboBox::activated, this, [this](int index) {
        m_settings.setControlReleaseMinutes(m_release->itemData(index).toLongLong());
    });
    form->addRow(L("Vabasta juhtimine pärast", "Release control after"), m_release);

    // 9. firmware check
    if (parts.firmwareToggle)
        if (QWidget* toggle = parts.firmwareToggle(box))
            form->addRow(toggle);
}

void GeneralSettingsTab::addZoomSection(QVBoxLayout* column, QWidget* page, AppModel* app)
{
    QFormLayout* zoom = nullptr;
    column->addWidget(SettingsPage::section(QStringLiteral("Zoom"), &zoom, page));
    QWidget* zoomBox = zoom->parentWidget();
    m_uiScale = new QComboBox(zoomBox);
    m_uiScale->setObjectName(QStringLiteral("uiScale"));
    // The offered sizes come from UIScale's own list of steps, so the choices follow that list if
    // it changes.
    for (const double factor : UIScale::kSteps)
        m_uiScale->addItem(SettingsTexts::uiScaleChoice(factor), factor);
    connect(m_uiScale, &QComboBox::activated, this,
            [this](int index) { m_settings.setUiScale(m_uiScale->itemData(index).toDouble()); });
    // Both language versions must contain %1, since arg() fills in the shortcut after one of them
    // has been picked.
    ShellTip::set(
        m_uiScale,
        L("Kogu programm suuremaks või väiksemaks: tekst, kastid, nupud, külgriba ja aknad kasvavad koos, "
          "miski ei lõigata. Kui leht ei mahu, tuleb kerimisriba. Lehe enda suum (%1 / näpistus) toimib "
          "selle peal.",
          "Make the whole app larger or smaller: text, tiles, buttons, sidebar and windows grow together, "
          "nothing is cut off. If a page doesn’t fit, a scroll bar appears. The page zoom (%1 / pinch) "
          "works on top of it.")
            .arg(SettingsTexts::shortcut(Qt::Key_Plus)));
    zoom->addRow(L("Kasutajaliidese suurus", "Interface size"), m_uiScale);

    m_maxZoom = new QComboBox(zoomBox);
    m_maxZoom->setObjectName(QStringLiteral("maxZoom"));
    for (const double factor : SettingsTexts::kMaxZoomChoices)
        m_maxZoom->addItem(SettingsTexts::maxZoomChoice(factor), factor);
    // The list holds factors, not percentages, and the chosen factor is stored as it stands.
    connect(m_maxZoom, &QComboBox::activated, this,
            [this](int index) { m_settings.setMaxZoom(m_maxZoom->itemData(index).toDouble()); });
    zoom->addRow(L("Suurim suurendus", "Maximum zoom"), m_maxZoom);

    auto* resetZoom =
        new QPushButton(L("Lähtesta kõigi vaadete suurendus", "Reset zoom of all views"), zoomBox);
    resetZoom->setObjectName(QStringLiteral("resetAllZoom"));
    resetZoom->setAutoDefault(false);
    // Only %1 is a place marker; the percent sign followed by a space in "100 %" is left alone by
    // arg().
    ShellTip::set(resetZoom, L("Paneb kõik vaated tagasi 100 % suurusele (ühe vaate jaoks %1)",
                               "Sets all views back to 100 % (for one view use %1)")
                                 .arg(SettingsTexts::shortcut(Qt::Key_0)));
    // The button acts on the views through the AppModel and writes no setting here. Without an
    // AppModel the click does nothing.
    connect(resetZoom, &QPushButton::clicked, this, [app] {
        if (app)
            app->resetAllZoom();
    });
    zoom->addRow(resetZoom);
}

// Copies all settings into the controls. It runs at the end of construction and again after every
// reported change, including those made by this tab's own controls, so it must be harmless to
// repeat.
void GeneralSettingsTab::load()
{
    // The slider and the switches report changes made by code as well, so they are silenced until
    // this method returns. The combo boxes, segments and name field need no block, because their
    // connected signals answer only to the user.
    const QSignalBlocker blockTone(m_tone);
    const QSignalBlocker blockTooltips(m_tooltips);
    const QSignalBlocker blockTechnical(m_technical);
    const QSignalBlocker blockAuto(m_autoConnect);
    m_language->setCurrentIndex(indexOfData(m_language, m_settings.language().rawValue()));
    // The order of the segments does not matter. Going from system to dark, unchecking system is
    // ignored because an exclusive group keeps one button checked; checking dark then unchecks it.
    for (QAbstractButton* segment : std::as_const(m_appearance))
        segment->setChecked(segment->property("appearance").toString() == m_settings.appearance().rawValue());
    // Rounding picks the nearest step: 0.2506 becomes 250.6 and then 251, where a plain cast would
    // give 250. A tone that came from the slider returns to the same position, so the handle does
    // not jump during a drag.
    m_tone->setValue(int(std::lround(m_settings.lightTone() * kToneSteps)));
    m_tooltips->setChecked(m_settings.tooltips());
    m_technical->setChecked(m_settings.showTechnical());
    m_autoConnect->setChecked(m_settings.autoConnect());
    // A focused field is left alone, since setText() would move the cursor to the end while the
    // user is typing. An equal text is not set again either.
    if (m_userName->text() != m_settings.userName() && !m_userName->hasFocus())
        m_userName->setText(m_settings.userName());
    m_release->setCurrentIndex(indexOfData(m_release, m_settings.controlReleaseMinutes()));
    m_uiScale->setCurrentIndex(indexOfData(m_uiScale, m_settings.uiScale()));
    m_maxZoom->setCurrentIndex(indexOfData(m_maxZoom, m_settings.maxZoom()));
    // This comes last and reads the settings, not the controls, so tips and values describe the
    // same state.
    refreshTips();
}

// Renews the tips whose words depend on a setting, along with the constant one of the tooltip
// switch. The tips of the name field, interface size and zoom reset are set once, where those
// controls are made.
void GeneralSettingsTab::refreshTips()
{
    ShellTip::set(m_language, SettingsTexts::languageTip(m_settings.language()));
    // Each segment gets the tip of the appearance in force, not one for the appearance it would
    // select.
    for (QAbstractButton* segment : std::as_const(m_appearance))
        ShellTip::set(segment, SettingsTexts::appearanceTip(m_settings.appearance()));
    // The row and the slider both get the tip, so the captions at either end show it too.
    ShellTip::set(m_toneRow, SettingsTexts::lightToneTip(m_settings.lightTone()));
    ShellTip::set(m_tone, SettingsTexts::lightToneTip(m_settings.lightTone()));
    ShellTip::set(m_tooltips,
                  L("Sees: hiirt nupu või näidu kohal hoides ilmub selgitus nagu see",
                    "On: hovering over a control or indicator shows an explanation like this one"));
    ShellTip::set(m_technical, SettingsTexts::technicalTip(m_settings.showTechnical()));
    ShellTip::set(m_autoConnect, SettingsTexts::autoConnectTip(m_settings.autoConnect()));
    ShellTip::set(m_release, SettingsTexts::releaseTip(m_settings.controlReleaseMinutes()));
    ShellTip::set(m_maxZoom, SettingsTexts::maxZoomTip(m_settings.maxZoom()));
}
