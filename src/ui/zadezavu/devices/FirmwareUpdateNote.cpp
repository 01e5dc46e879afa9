/*
 * Shows a notice that newer firmware is available, a status line about the check for it, or
 * neither, and provides the checkbox that turns such checks on. FirmwareUpdateNote::refresh()
 * picks what to show from UpdateChecker, AppSettings and the station's firmware state, then fills
 * it in. Changes of those sources, and of palette, scale and language, lead back to refresh(). The
 * buttons do not alter the note themselves: they start a check or open a page, and the outcome of
 * a check returns through UpdateChecker's change signal.
 */
#include "ui/zadezavu/devices/FirmwareUpdateNote.h"

#include "foundation/families/AppSection.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UrlOpener.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/firmware/UpdateChecker.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Spacing and symbol side are in points and go through UIScale before use.
constexpr double kNoteSpacing = 8;
constexpr double kNoteSymbol = 14;
/// Sizes relative to the 13-point body text: callout, and small controls.
constexpr double kNoteCallout = 12.0 / 13.0;
constexpr double kNoteSmallControl = 11.0 / 13.0;

/// The availability block's ground: orange at 12 % in a rounded rectangle.
class FirmwareNoteGround : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitColors::withAlpha(KitColors::orange(), 0.12));
        const double radius = UIScale::px(this, 6);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

void setFirmwareSymbol(QLabel* label, const QString& name, const QColor& color)
{
    const int side = UIScale::px(label, kNoteSymbol);
    // The pixmap is drawn for one size, colour and pixel ratio, so this has to run again when the
    // scale or the colour changes. The label is then fixed to the same side, which keeps the text
    // beside it in place when the symbol changes.
    label->setPixmap(SymbolGlyph::icon(name, color, side, label->devicePixelRatioF()).pixmap(side, side));
    label->setFixedSize(side, side);
}

} // namespace

FirmwareUpdateNote::FirmwareUpdateNote(StationRead* store, StationManager* manager, bool compact,
                                       QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_manager(manager)
    , m_compact(compact)
{
    setObjectName(QStringLiteral("firmwareUpdateNote"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_block = new FirmwareNoteGround(this);
    m_block->setObjectName(QStringLiteral("firmwareAvailable"));
    auto* block = new QHBoxLayout(m_block);
    UIScale::trackLayout(m_block, block, kNoteSpacing, QMarginsF(8, 8, 8, 8));
    m_availableSymbol = new QLabel(m_block);
    // Only the compact notice leads to the Firmware page: the full one is on it.
    m_availableTip = compact ? WarningTip::attach(m_availableSymbol, QString(), [this] { openFirmware(); })
                             : WarningTip::attach(m_availableSymbol, QString());
    block->addWidget(m_availableSymbol);
    m_availableText = new QLabel(m_block);
    m_availableText->setTextFormat(Qt::PlainText);
    block->addWidget(m_availableText);
    m_notes = makeSmallButton(m_block, "firmwareReleaseNotes");
    connect(m_notes, &QPushButton::clicked, this, [this] {
        // The version is read at the click, not when connecting, so the link follows the version
        // refresh() last showed. When the checker has no notes address for it, the click does
        // nothing.
        if (const std::optional<QUrl> url = UpdateChecker::shared().notesURL(m_shownVersion))
            UrlOpener::shared().open(*url);
    });
    block->addWidget(m_notes);
    m_download = makeSmallButton(m_block, "firmwareDownloadPage");
    connect(m_download, &QPushButton::clicked, this,
            [] { UrlOpener::shared().open(UpdateChecker::downloadPage()); });
    block->addWidget(m_download);
    // The compact note has no check button in this block, which is why refresh() tests the pointer
    // before using it.
    if (!compact) {
        m_blockCheck = makeSmallButton(m_block, "firmwareCheck");
        connect(m_blockCheck, &QPushButton::clicked, this, &FirmwareUpdateNote::runCheck);
        block->addWidget(m_blockCheck);
    }
    block->addStretch(1);
    column->addWidget(m_block);

    m_status = new QWidget(this);
    m_status->setObjectName(QStringLiteral("firmwareStatus"));
    auto* status = new QHBoxLayout(m_status);
    UIScale::trackLayout(m_status, status, kNoteSpacing, QMarginsF());
    m_statusSymbol = new QLabel(m_status);
    m_statusTip = WarningTip::attach(m_statusSymbol, QString());
    status->addWidget(m_statusSymbol);
    m_statusText = new QLabel(m_status);
    m_statusText->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_statusText);
    status->addWidget(m_statusText);
    // Shares its object name with the check button in the block above. refresh() shows at most one
    // of the two containers, so only one button of that name is on screen at a time.
    m_statusCheck = makeSmallButton(m_status, "firmwareCheck");
    connect(m_statusCheck, &QPushButton::clicked, this, &FirmwareUpdateNote::runCheck);
    status->addWidget(m_statusCheck);
    m_vendorPage = makeSmallButton(m_status, "firmwareVendorPage");
    connect(m_vendorPage, &QPushButton::clicked, this,
            [] { UrlOpener::shared().open(UpdateChecker::downloadPage()); });
    status->addWidget(m_vendorPage);
    status->addStretch(1);
    column->addWidget(m_status);

    connect(&UpdateChecker::shared(), &UpdateChecker::changed, this, &FirmwareUpdateNote::refresh);
    connect(&AppSettings::shared(), &AppSettings::changed, this, &FirmwareUpdateNote::refresh);
    // Without a station the note still follows the checker and the settings; refresh() then treats
    // it as offline.
    if (m_store) {
        StationChanges::hear(*m_store, {ResourcePaths::kFirmwareState}, this, [this] { refresh(); });
        // Opening an offline station ends in a change of state.
        StationChanges::hear(*m_store, StationFact::State, this, [this] { refresh(); });
    }
    KitLook::followPalette(this, [this] { refresh(); });
    // Fonts and symbols follow the interface scale.
    UIScale::track(this, [this] {
        // This callback touches labels and buttons from both containers, so it is registered after
        // all of them exist.
        m_availableText->setFont(UIScale::textFont(this, kNoteCallout, QFont::Medium));
        m_statusText->setFont(UIScale::textFont(this, kNoteCallout));
        // Searches the whole tree, so a button added to either container gets the small font
        // without being listed here.
        for (QPushButton* button : findChildren<QPushButton*>())
            button->setFont(UIScale::textFont(this, kNoteSmallControl));
        setFirmwareSymbol(m_availableSymbol, QStringLiteral("arrow.down.circle.fill"), KitColors::orange());
        // The status symbol is drawn in refresh(), as its name and colour vary, so a new scale has
        // to go through there to resize it. The symbol of the available notice is constant and is
        // drawn right here.
        refresh();
    });
}

FirmwareUpdateNote::~FirmwareUpdateNote() = default;

QPushButton* FirmwareUpdateNote::makeSmallButton(QWidget* parent, const char* objectName)
{
    // The button comes without text or font: refresh() sets the text in the current language, the
    // scale callback the font.
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QString FirmwareUpdateNote::stationVersion() const
{
    // Empty stands for "no version known", and an offline station counts as that whatever firmware
    // state it holds. runCheck() relies on this meaning.
    if (!m_store || StationIdentity::isOffline(*m_store))
        return {};
    return FirmwareNoteTexts::stationVersion(StationFacts::firmwareState(*m_store));
}

QString FirmwareUpdateNote::availableSymbolTip() const
{
    return m_availableTip->text();
}

QString FirmwareUpdateNote::statusWarningTip() const
{
    return m_statusTip->text();
}

// The button belonging to the container now shown. Callers must expect null: when neither
// container shows, and for the compact note while it announces a version.
QPushButton* FirmwareUpdateNote::checkButton() const
{
    if (m_content == FirmwareNoteTexts::Content::available)
        return m_blockCheck;
    if (m_content == FirmwareNoteTexts::Content::status)
        return m_statusCheck;
    return nullptr;
}

void FirmwareUpdateNote::refresh()
{
    using namespace FirmwareNoteTexts;
    const UpdateChecker& checker = UpdateChecker::shared();
    const bool offline = !m_store || StationIdentity::isOffline(*m_store);
    const QString version = stationVersion();
    // A version is reported only while the note is on screen, and again only when it changed.
    // m_noted tells "nothing noted yet" from "an empty version was noted", which the string alone
    // could not.
    if (isVisible() && (!m_noted || version != m_notedVersion))
        noteVersion();
    m_content = FirmwareNoteTexts::content(checker, offline, version,
                                           AppSettings::shared().checkFirmwareUpdates(), m_compact);
    // Both containers are set from the same value, so one hides as the other appears and they
    // never show together.
    m_block->setVisible(m_content == Content::available);
    m_status->setVisible(m_content == Content::status);

    if (m_content == Content::available) {
        // Also read by the release notes button when clicked, so it must be set before that button
        // can be used.
        m_shownVersion = checker.latest().value_or(QString());
        m_availableTip->setText(availableTip(m_shownVersion, version, m_compact));
        m_availableText->setText(availableText(m_shownVersion, version));
        KitLook::setTip(m_availableText, availableTextTip());
        m_notes->setText(QStringLiteral("Release notes"));
        KitLook::setTip(m_notes, notesTip(checker, m_shownVersion));
        m_download->setText(L("Ava allalaadimisleht", "Open download page"));
        KitLook::setTip(m_download, downloadTip());
    }
    // Both buttons are kept up to date whichever container shows, so neither appears with an old
    // text or state.
    for (QPushButton* check : {m_blockCheck, m_statusCheck}) {
        if (!check)
            continue;
        check->setText(checkButtonText());
        KitLook::setTip(check, checkButtonTip());
        // Disabled while a check runs, so a second one cannot be started from here; the checker's
        // next change signal enables it again.
        check->setEnabled(!checker.checking());
    }
    if (m_content == Content::status) {
        m_statusSymbolName = statusIcon(checker);
        switch (statusTone(checker)) {
        case Tone::orange: m_statusColor = KitColors::orange(); break;
        case Tone::green: m_statusColor = KitColors::green(); break;
        case Tone::secondary: m_statusColor = KitLook::secondary(this); break;
        }
        setFirmwareSymbol(m_statusSymbol, m_statusSymbolName, m_statusColor);
        const QString iconTip = statusIconTip(checker, version);
        // A failure warns whatever the tooltip setting; otherwise a plain tooltip.
        m_statusTip->setText(checker.failed() ? iconTip : QString());
        // One of the two tips holds the text and the other is emptied: after a failure the warning
        // tip, otherwise the plain one. Clearing the unused one matters when a failed check is
        // followed by a good one, or the old text would stay.
        KitLook::setTip(m_statusSymbol, checker.failed() ? QString() : iconTip);
        m_statusText->setText(statusText(checker, version));
        KitLook::setTip(m_statusText, iconTip);
        // Offered only after a failed check, and withdrawn while a new attempt is running.
        m_vendorPage->setVisible(checker.failed() && !checker.checking());
        m_vendorPage->setText(vendorPageText());
        KitLook::setTip(m_vendorPage, vendorPageTip());
    }
}

void FirmwareUpdateNote::noteVersion()
{
    // Both members are set before the checker is called. Should the checker signal a change at
    // once, refresh() runs again inside this call, finds the version already noted and does not
    // come back here.
    m_noted = true;
    m_notedVersion = stationVersion();
    // An offline station is not reported, yet its empty version is remembered. If it opens later
    // with version "1.2.3", that differs from the empty one, and refresh() reports it then.
    if (m_store && !StationIdentity::isOffline(*m_store))
        UpdateChecker::shared().noteCurrentVersion(m_notedVersion);
}

void FirmwareUpdateNote::runCheck()
{
    const QString version = stationVersion();
    // An empty version is passed as no value at all, so the check can also run without a station.
    UpdateChecker::shared().check(version.isEmpty() ? std::nullopt : std::optional<QString>(version));
}

void FirmwareUpdateNote::openFirmware()
{
    // Without a manager the click on the symbol has no effect.
    if (m_manager)
        m_manager->app().setSection(AppSection::firmware);
}

void FirmwareUpdateNote::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Reports on each showing, even for an unchanged version. refresh() skips this while the note
    // is hidden, so a version that arrived in the meantime is caught up here.
    noteVersion();
}

void FirmwareUpdateNote::changeEvent(QEvent* event)
{
    // The texts are set in code by refresh(), so a new language needs it to run again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

FirmwareUpdateToggle::FirmwareUpdateToggle(QWidget* parent)
    : QCheckBox(parent)
{
    setObjectName(QStringLiteral("firmwareUpdateToggle"));
    connect(this, &QCheckBox::toggled, this, [](bool on) {
        AppSettings& settings = AppSettings::shared();
        // toggled also fires when refresh() sets the box from the settings. The values are equal
        // then, so nothing is written back and no check starts; only a change made by the user
        // passes.
        if (settings.checkFirmwareUpdates() == on)
            return;
        settings.setCheckFirmwareUpdates(on);
        // Switching on checks right away if one is due; switching off starts nothing.
        if (on)
            UpdateChecker::shared().checkIfDue();
    });
    // Keeps the box in step when the setting is changed elsewhere. After a click the box already
    // matches the setting, so the signal loop ends in refresh().
    connect(&AppSettings::shared(), &AppSettings::changed, this, &FirmwareUpdateToggle::refresh);
    refresh();
}

void FirmwareUpdateToggle::refresh()
{
    const bool on = AppSettings::shared().checkFirmwareUpdates();
    if (isChecked() != on)
        setChecked(on);
    setText(FirmwareNoteTexts::toggleLabel());
    // The tip depends on the state, so it is renewed with each change and not only with the
    // language.
    KitLook::setTip(this, FirmwareNoteTexts::toggleTip(on));
}

void FirmwareUpdateToggle::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QCheckBox::changeEvent(event);
}
