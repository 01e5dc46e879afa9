/*
 * Lets the user choose reset options, confirm them, run the reset and afterwards go back to the
 * backup it made. The widgets are built once, on an editing page and a progress page in a stack,
 * and store input in m_setup, m_typedName and m_acknowledged. Input, station changes and the
 * resetter's changed signal all lead to refresh(), which takes a snapshot with state() and derives
 * page, texts and buttons from it through ResetPageRules. start() checks the same snapshot before
 * it launches the run. The resetter holds progress, log and backup path; the progress page only
 * displays them.
 */
#include "ui/zadezavu/maintenance/BaseStationResetView.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UrlOpener.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/chrome/StepLog.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/TakeControlButton.h"
#include "ui/zadezavu/maintenance/MaintenanceHeader.h"
#include "ui/zadezavu/setup/LoadSetupSheet.h"
#include "zadezavu/maintenance/BaseStationReset.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"

#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The shared label for this view's texts. Plain text matters because station names are shown
// through it, and the allowed characters include < and >, which automatic detection could take for
// markup.
QLabel* resetText(const QString& text, QWidget* parent, double points = 13,
                  QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    UIScale::track(label, [label, points, weight] { label->setFont(UIScale::font(label, points, weight)); });
    return label;
}

QFrame* resetDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Returns the group box for placing and hands its layout back through column for filling. The
// layout already belongs to the box, so the caller must not install it again.
QGroupBox* resetBox(MaintenanceWords::Words title, QWidget* parent, QVBoxLayout*& column, double spacing)
{
    auto* group = new QGroupBox(parent);
    MaintenanceWords::title(group, std::move(title));
    column = new QVBoxLayout(group);
    UIScale::trackLayout(parent, column, spacing, QMarginsF(4, 4, 4, 4));
    return group;
}

QLabel* resetSymbol(const QString& symbol, const QColor& color, double points, QWidget* parent)
{
    auto* icon = new QLabel(parent);
    // The callback holds copies of the symbol and colour because it can run after this function
    // has returned, when the referenced arguments may be gone.
    UIScale::track(icon, [icon, symbol, color, points] {
        SymbolGlyph::show(icon, symbol, color, UIScale::px(icon, points));
    });
    return icon;
}

} // namespace

BaseStationResetView::BaseStationResetView(WriteTab tab, std::function<void()> onClose, Setup setup,
                                           QWidget* parent)
    : QWidget(parent)
    , m_tab(std::move(tab))
    , m_onClose(std::move(onClose))
    , m_setup(std::move(setup))
    , m_resetter(new BaseStationResetter(this))
{
    setObjectName(QStringLiteral("baseStationReset"));
    UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 620), UIScale::px(this, 620)); });
    // Opened from the menu with no name of its own: the station's name to edit.
    if (m_setup.options.newName.isEmpty())
        m_setup.options.newName = StationFacts::baseStationName(*m_tab.read);

    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 14, QMarginsF(20, 20, 20, 20));
    buildHeader(column);
    column->addWidget(resetDivider(this));
    m_stack = new QStackedWidget(this);
    // The order matters: refresh() selects the pages by index, 0 for editing and 1 for progress.
    m_stack->addWidget(buildEditing());
    m_stack->addWidget(buildProgress());
    column->addWidget(m_stack, 1);
    column->addWidget(resetDivider(this));
    buildFooter(column);

    // Connected after all the build functions, since refresh() uses widgets from the header, both
    // pages and the footer without checking most of them for null.
    connect(m_resetter, &BaseStationResetter::changed, this, &BaseStationResetView::refresh);
    // Names are heard because the typed confirmation is compared with them. State, read-only
    // reason and control feed the block reason and the take-control button.
    QList<StationFact> facts = StationIdentity::nameFacts();
    facts << StationFact::State << StationFact::ReadOnlyReason << StationFact::Control;
    // A change at these paths runs refresh() too, so while the editing page is up the summary is
    // counted again from current station data.
    StationChanges::hear(*m_tab.read,
                         {ResourcePaths::kLinks, ResourcePaths::kOutputs, ResourcePaths::kInputs,
                          ResourcePaths::kAntennas, ResourcePaths::kChannels, ResourcePaths::kPaired,
                          ResourcePaths::kSite, ResourcePaths::kUsagemark},
                         facts, this, [this] { refresh(); });
    // Its own texts and tips follow the language; a run's log keeps the words it was written in.
    KitText::followLanguage(this, [this] { refresh(); });
}

BaseStationResetView::~BaseStationResetView() = default;

void BaseStationResetView::buildHeader(QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    UIScale::trackLayout(this, row, 12);
    row->addWidget(resetSymbol(QStringLiteral("arrow.uturn.backward"), KitColors::orange(), 30, this), 0,
                   Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    UIScale::trackLayout(this, lines, 2);
    QLabel* title = resetText(QString(), this, 17, QFont::Bold);
    // An embedding caller can supply its own title; without one the standard wording is used. Both
    // are functions, so the title can be worded again when the language changes.
    MaintenanceWords::text(
        title, m_setup.embeddedTitle ? m_setup.embeddedTitle : [] {
            return L("Lähtesta baasjaama seaded", "Reset base station settings");
        });
    title->setObjectName(QStringLiteral("title"));
    lines->addWidget(title);
    QString subtitle = StationIdentity::displayName(*m_tab.read);
    // The host is added only when it is known and the station is not offline, giving "name ·
    // host"; otherwise the name stands alone.
    if (!StationIdentity::host(*m_tab.read).isEmpty() && !StationIdentity::isOffline(*m_tab.read))
        subtitle += QStringLiteral(" · ") + StationIdentity::host(*m_tab.read);
    QLabel* sub = resetText(subtitle, this);
    KitLook::followSecondary(sub);
    lines->addWidget(sub);
    row->addLayout(lines, 1);
    column->addLayout(row);
}

QWidget* BaseStationResetView::buildEditing()
{
    auto* scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A bar that is always there keeps the text width constant, so lines do not wrap anew when the
    // summary grows past the page or shrinks again.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    UIScale::trackLayout(this, column, 14, QMarginsF(0, 0, 6, 0));

    QVBoxLayout* summary = nullptr;
    QGroupBox* summaryBox =
        resetBox([] { return L("Mida muudetakse", "What will change"); }, content, summary, 4);
    summaryBox->setObjectName(QStringLiteral("summary"));
    // Kept because refreshSummary() empties and refills this layout; the box around it stays.
    m_summary = summary;
    column->addWidget(summaryBox);

    column->addWidget(buildOptions(content));

    auto* kept = new QVBoxLayout;
    UIScale::trackLayout(this, kept, 4);
    // Each entry pairs a symbol with a function for its text. The list is gone after the loop, so
    // the callbacks below keep copies.
    for (const auto& [symbol, text] :
         {std::pair<QString, MaintenanceWords::Words>{
              QStringLiteral("checkmark.circle"),
              [] {
                  return L("Ei muudeta kunagi: parool, Control võrgu IP, Dante võrguseaded.",
                           "Never changed: password, Control network IP, Dante network settings.");
              }},
          std::pair<QString, MaintenanceWords::Words>{
              QStringLiteral("doc.text"), [] {
                  return L(
                      "Enne lähtestamist salvestatakse automaatselt varukoopia: Documents/Corvaneth "
                      "Air/Backups",
                      "A backup is saved automatically before the reset: Documents/Corvaneth Air/Backups");
              }}}) {
        auto* line = new QHBoxLayout;
        auto* icon = new QLabel(content);
        UIScale::track(icon, [icon, symbol] {
            SymbolGlyph::show(icon, symbol, QPalette::PlaceholderText, UIScale::px(icon, 11));
        });
        line->addWidget(icon, 0, Qt::AlignTop);
        QLabel* label = resetText(QString(), content, 11);
        MaintenanceWords::text(label, text);
        KitLook::followSecondary(label);
        line->addWidget(label, 1);
        kept->addLayout(line);
    }
    column->addLayout(kept);

    column->addLayout(buildConfirm(content));
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QGroupBox* BaseStationResetView::buildOptions(QWidget* content)
{
    QVBoxLayout* options = nullptr;
    QGroupBox* optionsBox =
        resetBox([] { return L("Lisaks (valikuline)", "Also (optional)"); }, content, options, 6);
    // Builds one checkbox tied to one flag of the options. The member pointer says which flag, so
    // the same handler serves all four boxes. The box is returned without being placed, as the
    // rename box shares a row with its text field.
    const auto option = [&](const char* name, MaintenanceWords::Words text, MaintenanceWords::Words tip,
                            bool BaseStationResetOptions::*field) {
        auto* check = new QCheckBox(optionsBox);
        check->setObjectName(QString::fromLatin1(name));
        // Set before the signal is connected: a preset that ticks the box would otherwise call
        // refresh() while the page is still half built.
        check->setChecked(m_setup.options.*field);
        MaintenanceWords::text(check, std::move(text));
        MaintenanceWords::tip(check, std::move(tip));
        connect(check, &QCheckBox::toggled, this, [this, field](bool on) {
            m_setup.options.*field = on;
            refresh();
        });
        return check;
    };
    options->addWidget(option(
        "rfChannels",
        [] {
            return L("RF Channelid vaikimisi (Bandwidth 6 MHz, RF Power 50 mW; sagedused jäävad)",
                     "RF Channels to default (Bandwidth 6 MHz, RF Power 50 mW; frequencies kept)");
        },
        [] {
            return L("Sagedusi ei muudeta – need sõltuvad asukohast ja litsentsist",
                     "Frequencies are not changed – they depend on the location and license");
        },
        &BaseStationResetOptions::rfChannels));
    options->addWidget(option(
        "deviceSettings",
        [] {
            return L("Mobile Device seaded vaikimisi (gain, low-cut, kõrvaklapid, Command …)",
                     "Mobile Device settings to default (gain, low-cut, headphones, Command …)");
        },
        [] {
            return L("Seadmete nimed jäävad alles; kõik seadmed pannakse esimesele RF Channelile",
                     "Device names are kept; all devices are moved to the first RF Channel");
        },
        &BaseStationResetOptions::deviceSettings));
    options->addWidget(option(
        "unpairAll",
        [] { return L("Eemalda kõigi Mobile Device'ide sidumine", "Unpair all Mobile Devices"); },
        [] {
            return L("Seadmed tuleb pärast uuesti siduda – varukoopiast taastamine sidumist tagasi ei too",
                     "The devices must be paired again afterwards – restoring the backup does not re-pair "
                     "them");
        },
        &BaseStationResetOptions::unpairAll));
    auto* renameRow = new QHBoxLayout;
    // Ticking this box enables the name field through refresh(); unticking leaves the typed name
    // in place for the next time.
    QCheckBox* rename = option(
        "rename", [] { return L("Nimeta baasjaam ümber:", "Rename base station:"); },
        [] {
            return L("Kirjutab baasjaamale uue nime (näha ka WebUI-s)",
                     "Writes a new name to the base station (also shown in the WebUI)");
        },
        &BaseStationResetOptions::rename);
    renameRow->addWidget(rename);
    // Starts with the name from the preset or, if that was empty, with the station's own name
    // filled in by the constructor. As the text is passed at construction, textChanged does not
    // fire for it.
    m_newName = new QLineEdit(m_setup.options.newName, optionsBox);
    m_newName->setObjectName(QStringLiteral("newName"));
    UIScale::track(m_newName, [this] { m_newName->setFixedWidth(UIScale::px(m_newName, 220)); });
    MaintenanceWords::tip(m_newName, [] {
        return L("Uus nimi; lubatud A–Z, 0–9, tühik ja - + = * / ; < > # | , .",
                 "New name; allowed A–Z, 0–9, space and - + = * / ; < > # | , .");
    });
    // Stored as typed, without trimming. The refresh after each change lets the rules judge the
    // new name at once.
    connect(m_newName, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_setup.options.newName = text;
        refresh();
    });
    renameRow->addWidget(m_newName);
    renameRow->addStretch(1);
    options->addLayout(renameRow);
    return optionsBox;
}

QVBoxLayout* BaseStationResetView::buildConfirm(QWidget* content)
{
    auto* confirm = new QVBoxLayout;
    UIScale::trackLayout(this, confirm, 6);
    // Only one form of confirmation is built. With the checkbox, the name field, its check mark
    // and the own-name line are not created, which is why refresh() tests m_nameField before using
    // any of them.
    if (m_setup.confirmWithCheckbox) {
        auto* check = new QCheckBox(content);
        MaintenanceWords::text(check, [] {
            return L("Saan aru, et baasjaama praegused seaded kustutatakse (varukoopia tehakse)",
                     "I understand that the base station's current settings are erased (a backup is made)");
        });
        check->setObjectName(QStringLiteral("acknowledged"));
        UIScale::track(check, [check] { check->setFont(UIScale::font(check, 13, QFont::Bold)); });
        MaintenanceWords::tip(check, [] {
            return L("Kinnitus enne lähtestamist – varukoopia salvestatakse automaatselt",
                     "Confirmation before the reset – a backup is saved automatically");
        });
        connect(check, &QCheckBox::toggled, this, [this](bool on) {
            m_acknowledged = on;
            refresh();
        });
        confirm->addWidget(check);
    } else {
        QLabel* ask = resetText(QString(), content, 13, QFont::Bold);
        // The name is read inside the function, so each new wording of the label picks up the
        // station's current display name.
        MaintenanceWords::text(ask, [this] -> QString {
            return L("Kinnitamiseks kirjuta baasjaama nimi: ", "To confirm, type the base station name: ") +
                   StationIdentity::displayName(*m_tab.read);
        });
        confirm->addWidget(ask);
        auto* row = new QHBoxLayout;
        UIScale::trackLayout(this, row, 6);
        m_nameField = new QLineEdit(content);
        m_nameField->setObjectName(QStringLiteral("typedName"));
        m_nameField->setPlaceholderText(StationIdentity::displayName(*m_tab.read));
        // Its frame is a style sheet, so it is handed its parent's text size itself.
        UIScale::track(m_nameField, [this] {
            m_nameField->setFixedWidth(UIScale::px(m_nameField, 300));
            m_nameField->setFont(m_nameField->parentWidget()->font());
        });
        connect(m_nameField, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_typedName = text;
            refresh();
        });
        row->addWidget(m_nameField);
        m_nameCheck = resetSymbol(QStringLiteral("checkmark.circle.fill"), KitColors::green(), 16, content);
        m_nameCheck->setObjectName(QStringLiteral("nameMatches"));
        MaintenanceWords::tip(m_nameCheck, [] { return L("Nimi sobib", "The name matches"); });
        row->addWidget(m_nameCheck);
        row->addStretch(1);
        confirm->addLayout(row);
        // Left empty here; refresh() fills and shows it when a second name is accepted as well.
        m_ownName = resetText(QString(), content, 11);
        m_ownName->setObjectName(QStringLiteral("ownName"));
        KitLook::followSecondary(m_ownName);
        confirm->addWidget(m_ownName);
    }
    return confirm;
}

QWidget* BaseStationResetView::buildProgress()
{
    auto* page = new QWidget(m_stack);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 10);
    m_progressLabel = resetText(QString(), page);
    column->addWidget(m_progressLabel);
    m_progress = new QProgressBar(page);
    // The bar counts in thousandths: a progress of 0.25 is set as 250.
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    column->addWidget(m_progress);
    m_log = new QListWidget(page);
    m_log->setObjectName(QStringLiteral("log"));
    m_log->setWordWrap(true);
    m_log->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(m_log, 1);
    // A container for both follow-up buttons, so refreshProgress() shows or hides them together.
    m_after = new QWidget(page);
    auto* buttons = new QHBoxLayout(m_after);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_showBackup = new QPushButton(m_after);
    MaintenanceWords::text(
        m_showBackup, [] { return L("Näita varukoopiat failihalduris", "Show backup in the file manager"); });
    m_showBackup->setObjectName(QStringLiteral("showBackup"));
    m_showBackup->setAutoDefault(false);
    connect(m_showBackup, &QPushButton::clicked, this, [this] {
        // Asked at the click, since the path exists only once a backup was saved during the run.
        const std::optional<QString> path = m_resetter->backupPath();
        if (!path)
            return;
        const QUrl file = QUrl::fromLocalFile(*path);
        // When the file cannot be shown selected in its folder, the folder itself is opened
        // instead.
        if (!UrlOpener::shared().showItems({file}))
            UrlOpener::shared().open(QUrl::fromLocalFile(QFileInfo(*path).absolutePath()));
    });
    buttons->addWidget(m_showBackup);
    m_restore = new QPushButton(m_after);
    MaintenanceWords::text(m_restore, [] { return L("Taasta varukoopiast…", "Restore from backup…"); });
    m_restore->setObjectName(QStringLiteral("restore"));
    m_restore->setAutoDefault(false);
    MaintenanceWords::tip(m_restore, [] {
        return L("Laadib lähtestamise eel salvestatud seadistuse tagasi (enne näed kokkuvõtet)",
                 "Loads the setup saved before the reset back onto the base station (you see a summary "
                 "first)");
    });
    connect(m_restore, &QPushButton::clicked, this, &BaseStationResetView::restoreFromBackup);
    buttons->addWidget(m_restore);
    buttons->addStretch(1);
    column->addWidget(m_after);
    return page;
}

void BaseStationResetView::buildFooter(QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    UIScale::trackLayout(this, row, 8);
    m_reason = resetText(QString(), this, 12);
    m_reason->setObjectName(QStringLiteral("reason"));
    KitLook::setSignalColor(m_reason, KitColors::orange());
    row->addWidget(m_reason, 1);
    row->addStretch(); // keeps the buttons at the end while there is no reason
    // Shown by refresh() when another user is the one to take control from; the name of that user
    // is set there too.
    m_takeControl = new TakeControlButton(*m_tab.usage, QString(), this);
    row->addWidget(m_takeControl);
    m_back = new QPushButton(this);
    MaintenanceWords::text(m_back, [] { return L("Tagasi", "Back"); });
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setAutoDefault(false);
    MaintenanceWords::tip(m_back,
                          [] { return L("Tagasi eelmise valiku juurde", "Back to the previous choice"); });
    connect(m_back, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so it is tested here, although refresh() also
        // hides the button when there is no onBack.
        if (m_setup.onBack)
            m_setup.onBack();
    });
    row->addWidget(m_back);
    m_cancel = new QPushButton(this);
    MaintenanceWords::text(m_cancel, [] { return L("Loobu", "Cancel"); });
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);
    MaintenanceWords::tip(m_cancel, [] {
        return L("Sulgeb akna midagi muutmata (Esc)", "Closes the window without changing anything (Esc)");
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_onClose(); });
    row->addWidget(m_cancel);
    m_reset = new QPushButton(this);
    MaintenanceWords::text(m_reset, [] { return L("Lähtesta", "Reset"); });
    m_reset->setObjectName(QStringLiteral("reset"));
    m_reset->setAutoDefault(false);
    // Starts from the button's present palette and replaces two colours, so its other roles are
    // kept.
    KitLook::followPalette(m_reset, [this] {
        QPalette palette = m_reset->palette();
        palette.setColor(QPalette::Button, KitColors::red());
        palette.setColor(QPalette::ButtonText, Qt::white);
        m_reset->setPalette(palette);
    });
    connect(m_reset, &QPushButton::clicked, this, &BaseStationResetView::start);
    row->addWidget(m_reset);
    m_close = new QPushButton(this);
    MaintenanceWords::text(m_close, [] { return L("Sulge", "Close"); });
    m_close->setObjectName(QStringLiteral("close"));
    MaintenanceWords::tip(m_close, [] { return L("Sulgeb akna", "Closes the window"); });
    connect(m_close, &QPushButton::clicked, this, [this] { m_onClose(); });
    row->addWidget(m_close);
    column->addLayout(row);
}

// Gathers what the rules need into one value. refresh() and start() both judge by it, so the
// enabled state of the Reset button and the check at the start follow the same rules.
ResetPageRules::State BaseStationResetView::state() const
{
    ResetPageRules::State s;
    s.connected = m_tab.connection->state().kind() == StationState::ConnectionState::connected;
    s.readOnlyReason = StationNotices::readOnlyReason(*m_tab.read);
    s.running = m_resetter->running();
    s.finished = m_resetter->finished();
    s.confirmWithCheckbox = m_setup.confirmWithCheckbox;
    s.acknowledged = m_acknowledged;
    // Either the display name or the station's own name may be typed. Both are read anew each
    // time, so renaming the station elsewhere changes what counts as a match.
    s.nameMatches = ResetPageRules::nameMatches(
        m_typedName, ResetPageRules::acceptedNames(StationIdentity::displayName(*m_tab.read),
                                                   StationFacts::baseStationName(*m_tab.read)));
    s.rename = m_setup.options.rename;
    s.newName = m_setup.options.newName;
    return s;
}

// Brings the whole view in line with the current state. It may run at any time and often, for
// instance at each keystroke, so it sets every property outright and does not depend on what was
// shown before.
void BaseStationResetView::refresh()
{
    const ResetPageRules::State s = state();
    // A finished run counts as busy too, so the log stays in view and the page does not fall back
    // to editing.
    const bool busy = s.running || s.finished;
    m_stack->setCurrentIndex(busy ? 1 : 0);
    if (busy)
        refreshProgress();
    else
        refreshSummary();

    m_newName->setEnabled(m_setup.options.rename);
    if (m_nameField) {
        const QStringList accepted = ResetPageRules::acceptedNames(
            StationIdentity::displayName(*m_tab.read), StationFacts::baseStationName(*m_tab.read));
        const QString typed = m_typedName.trimmed();
        // A match is tested first, then emptiness: a matching name gives green, nothing or only
        // spaces gives no visible colour, and other text gives orange.
        const QColor frame = s.nameMatches     ? KitColors::green()
                             : typed.isEmpty() ? QColor(Qt::transparent)
                                               : KitColors::orange();
        // HexArgb keeps the alpha value. Transparent becomes #00000000; the default form would
        // drop the alpha and draw a black frame. The border is 2 px in all three cases, so the
        // field does not change size with its colour.
        m_nameField->setStyleSheet(
            QStringLiteral("QLineEdit { border: 2px solid %1; border-radius: 5px; padding: 2px; }")
                .arg(frame.name(QColor::HexArgb)));
        KitLook::setTip(
            m_nameField,
            L("Kaitse kogemata lähtestamise eest – kirjuta ", "Protection against accidental reset – type ") +
                ResetPageRules::namesText(accepted) +
                L(" (suur- ja väiketähed pole olulised)", " (case does not matter)"));
        m_nameCheck->setVisible(s.nameMatches);
        // Two entries mean that the station's own name is accepted beside the display name. With a
        // single entry the line would add nothing and is hidden.
        m_ownName->setVisible(accepted.size() == 2);
        if (accepted.size() == 2)
            m_ownName->setText(
                L("Sobib ka baasjaama enda nimi: ", "The base station's own name also works: ") +
                StationFacts::baseStationName(*m_tab.read));
    }

    // No value means nothing stands in the way, and the line is hidden.
    const std::optional<QString> reason = ResetPageRules::blockReason(s);
    m_reason->setVisible(reason.has_value());
    m_reason->setText(reason.value_or(QString()));
    // With the override on, the other user is ignored and the take-control button stays hidden.
    const std::optional<QString> other =
        m_tab.usage->overrideUsagemark() ? std::nullopt : m_tab.usage->otherUser();
    // Needs a block reason and another user at the same time, and no run in progress. The name is
    // set below even while the button is hidden.
    m_takeControl->setVisible(reason && other && !s.running);
    if (other)
        m_takeControl->setOther(*other);

    m_close->setVisible(s.finished);
    // Enter presses a dialog's default button, so it closes the window only after the run. Back,
    // Cancel and Reset have autoDefault off, which keeps Enter in a text field from setting one of
    // them off.
    m_close->setDefault(s.finished);
    // Back, Cancel and Reset give way to Close once the run is finished. During the run they stay
    // visible, with Back and Cancel disabled below, so the row does not jump.
    m_back->setVisible(!s.finished && bool(m_setup.onBack));
    m_cancel->setVisible(!s.finished);
    m_reset->setVisible(!s.finished);
    m_back->setEnabled(!s.running);
    m_cancel->setEnabled(!s.running);
    m_reset->setEnabled(ResetPageRules::canStart(s));
    // The tip comes from the same snapshot as the enabled state, so the two cannot disagree.
    KitLook::setTip(m_reset, ResetPageRules::startTip(s));
}

void BaseStationResetView::refreshSummary()
{
    // The old lines are removed completely before new ones are added. takeAt() leaves deletion to
    // the caller, both for the label and for its layout item.
    while (QLayoutItem* item = m_summary->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Counted again on each call, so the lines reflect the station as it is now and the options as
    // they are ticked now.
    const BaseStationResetSummary counts = BaseStationReset::summary(*m_tab.read);
    for (const ResetPageRules::Line& line : ResetPageRules::summaryLines(counts, m_setup.options)) {
        // Notes are set smaller, 11 against 12 points, and in orange. Red lines keep the normal
        // size, and the remaining ones keep the default colour too.
        const bool note = line.style == ResetPageRules::Line::Style::note;
        QLabel* label = resetText(line.text, m_summary->parentWidget(), note ? 11 : 12);
        if (note)
            KitLook::setSignalColor(label, KitColors::orange());
        else if (line.style == ResetPageRules::Line::Style::red)
            KitLook::setSignalColor(label, KitColors::red());
        m_summary->addWidget(label);
    }
}

void BaseStationResetView::refreshProgress()
{
    m_progressLabel->setText(m_resetter->finished() ? L("Valmis", "Done") : L("Lähtestan…", "Resetting…"));
    // The cast cuts off the fraction: 0.3337 becomes 333, and 1.0 fills the bar with 1000.
    m_progress->setValue(int(m_resetter->progress() * 1000));
    const QList<BaseStationResetter::LogLine>& log = m_resetter->log();
    // Must be compared before clear() empties the list. With 4 lines shown and 5 in the log the
    // view scrolls to the newest; with 5 and 5 it is not told to scroll.
    const bool grew = m_log->count() != log.size();
    m_log->clear();
    for (const BaseStationResetter::LogLine& line : log)
        StepLog::add(m_log, line.text, line.ok);
    if (grew)
        m_log->scrollToBottom();
    const std::optional<QString> backup = m_resetter->backupPath();
    // A run that ends without having saved a backup offers neither button, as there is no file to
    // show or load.
    m_after->setVisible(m_resetter->finished() && backup.has_value());
    if (backup)
        KitLook::setTip(m_showBackup, *backup);
    // Follows the read-only state even after the run, because refresh() also arrives here for
    // station changes.
    m_restore->setEnabled(!StationNotices::readOnlyReason(*m_tab.read));
}

// The action for Esc when the view sits in a window from AppSheetPresenter::showReset(). It does
// nothing during a run, nor after it, when the Close button is the way out and the log stays up
// until then.
void BaseStationResetView::cancel()
{
    if (!m_resetter->running() && !m_resetter->finished())
        m_onClose();
}

// Starts the run and returns without waiting for it. Progress and the end of the run come back
// through the resetter's changed signal, which calls refresh().
void BaseStationResetView::start()
{
    // Checked again at the click, because the button shows the state as of the last refresh.
    if (!ResetPageRules::canStart(state()))
        return;
    // The tab's faces are kept while the run waits.
    [](QPointer<BaseStationResetter> resetter, WriteTab tab,
       BaseStationResetOptions options) -> QCoro::Task<> {
        // The coroutine gets everything as parameters, which are copied into its frame. Captures
        // would live in the lambda object, which is gone at the end of this statement while the
        // run goes on. The options are a copy as well, so later edits to m_setup do not reach a
        // running reset.
        if (resetter)
            co_await resetter->run(*tab.writes, *tab.connection, std::move(options));
    }(m_resetter, m_tab, m_setup.options);
}

void BaseStationResetView::restoreFromBackup()
{
    const std::optional<QString> path = m_resetter->backupPath();
    // Repeats the test behind the button's enabled state, since the station can turn read-only
    // between the last refresh and the click.
    if (!path || StationNotices::readOnlyReason(*m_tab.read))
        return;
    // The setup is read back from the file on disk, not from memory. If the file is gone,
    // unreadable or not a setup, the click has no effect.
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const std::optional<SetupFile> setup = SetupFile::fromData(file.readAll(), QFileInfo(*path).fileName());
    if (!setup)
        return;
    // Goes through the same sheet as a load from the backup list, so the user sees a summary
    // before anything is loaded.
    auto* sheet = new LoadSetupSheet(*setup, L("Taasta varukoopiast", "Restore from backup"), m_tab.writes,
                                     m_tab.connection, window());
    SheetOverlay::present(sheet, window());
}

void BaseStationResetView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The focus is asked for once, at the first show, so showing the view again does not pull it
    // away from another field. In checkbox mode there is no field, and the flag stays unset.
    if (m_nameField && !std::exchange(m_focusAsked, true))
        QTimer::singleShot(200, m_nameField, [field = QPointer<QLineEdit>(m_nameField)] {
            if (field)
                field->setFocus();
        });
}
