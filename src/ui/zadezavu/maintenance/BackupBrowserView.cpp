/*
 * Lists the setup files in the backup folder and hands a chosen one to the setup-loading sheet.
 * The constructor builds the widgets and ends with reload(), which filters and sorts the folder
 * into m_files; rebuildRows() then turns that list into rows. A row's button leads to load(),
 * which parses the file and either opens the sheet or fills the error line. Changes of connection
 * or read-only state go to refreshEnabled(), which switches the buttons without reading the folder
 * again.
 */
#include "ui/zadezavu/maintenance/BackupBrowserView.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/UrlOpener.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/maintenance/MaintenanceHeader.h"
#include "ui/zadezavu/maintenance/MaintenancePrompts.h"
#include "ui/zadezavu/setup/LoadSetupSheet.h"
#include "zadezavu/maintenance/BaseStationReset.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Serves both the sort and the date shown in a row, so a file without a valid date is listed last
// and shows the epoch as its date.
QDateTime backupModified(const QFileInfo& info)
{
    const QDateTime date = info.lastModified();
    // An unreadable date sorts after every other.
    return date.isValid() ? date : QDateTime::fromMSecsSinceEpoch(0);
}

} // namespace

BackupBrowserView::BackupBrowserView(WriteTab tab, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_tab(std::move(tab))
    , m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("backupBrowser"));
    UIScale::track(this, [this] { setFixedWidth(UIScale::px(this, 560)); });
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 12, QMarginsF(20, 20, 20, 20));

    MaintenanceHeader::add(
        column, this, this, QStringLiteral("arrow.uturn.backward"),
        [](const QWidget* icon) { return KitLook::accent(icon); },
        [] { return L("Taasta varukoopiast", "Restore from backup"); },
        [this] {
            auto* target = new QLabel(this);
            MaintenanceWords::text(target, [this] -> QString {
                return L("Sihtbaasjaam: ", "Target base station: ") +
                       StationIdentity::displayName(*m_tab.read);
            });
            target->setTextFormat(Qt::PlainText);
            KitLook::followSecondary(target);
            return target;
        });

    auto* folder = new QLabel(BaseStationReset::backupDirectory(), this);
    folder->setObjectName(QStringLiteral("folder"));
    // Plain text, so a path containing characters such as < or & is shown as it is and not read as
    // markup.
    folder->setTextFormat(Qt::PlainText);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    UIScale::track(folder, [folder] { folder->setFont(KitText::steadyDigits(UIScale::font(folder, 11))); });
    KitLook::followSecondary(folder);
    column->addWidget(folder);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    UIScale::track(scroll, [scroll] { scroll->setFixedHeight(UIScale::px(scroll, 260)); });
    // Has no parent yet because setWidget() below makes the scroll area its owner. Its layout is
    // set before that call, as QScrollArea requires for the content to be sized and shown
    // properly.
    m_rows = new QWidget;
    m_rowLayout = new QVBoxLayout(m_rows);
    UIScale::trackLayout(this, m_rowLayout, 4);
    scroll->setWidget(m_rows);
    column->addWidget(scroll);
    m_empty = new QLabel(this);
    MaintenanceWords::text(m_empty, [] { return L("Varukoopiaid pole veel.", "No backups yet."); });
    m_empty->setObjectName(QStringLiteral("empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    UIScale::track(m_empty, [this] { m_empty->setMinimumHeight(UIScale::px(m_empty, 120)); });
    KitLook::followSecondary(m_empty);
    column->addWidget(m_empty);
    m_scroll = scroll;

    m_errorLine = new QLabel(this);
    m_errorLine->setObjectName(QStringLiteral("error"));
    m_errorLine->setTextFormat(Qt::PlainText);
    KitLook::setSignalColor(m_errorLine, KitColors::red());
    m_errorLine->hide();
    // Reads m_error each time it is asked, so the line can be worded again in another language.
    // With no error set it yields an empty text.
    MaintenanceWords::text(m_errorLine, [this] { return m_error ? m_error() : QString(); });
    column->addWidget(m_errorLine);

    auto* footer = new QHBoxLayout;
    auto* open = new QPushButton(this);
    MaintenanceWords::text(open,
                           [] { return L("Ava kaust failihalduris", "Open folder in the file manager"); });
    open->setObjectName(QStringLiteral("openFolder"));
    open->setAutoDefault(false);
    MaintenanceWords::tip(open, [] { return L("Avab varukoopiate kausta", "Opens the backups folder"); });
    connect(open, &QPushButton::clicked, this, [] {
        // The folder may not exist before the first backup, so it is created on the click.
        // mkpath() also succeeds when the folder is already there.
        const QString folder = BaseStationReset::backupDirectory();
        QDir().mkpath(folder); // a failure still asks the desktop to open it
        UrlOpener::shared().open(QUrl::fromLocalFile(folder));
    });
    footer->addWidget(open);
    m_choose = new QPushButton(this);
    MaintenanceWords::text(m_choose, [] { return L("Vali muu fail…", "Choose another file…"); });
    m_choose->setObjectName(QStringLiteral("choose"));
    m_choose->setAutoDefault(false);
    MaintenanceWords::tip(m_choose, [] {
        return L("Vali mis tahes Corvaneth Airi seadistusfail", "Choose any Corvaneth Air setup file");
    });
    connect(m_choose, &QPushButton::clicked, this, [this] {
        MaintenancePrompts::pickBackup(this, [](BackupBrowserView& view, const SetupFile& file) {
            auto* sheet = new LoadSetupSheet(file, L("Taasta varukoopiast", "Restore from backup"),
                                             view.m_tab.writes, view.m_tab.connection, view.window());
            SheetOverlay::present(sheet, view.window());
        });
    });
    footer->addWidget(m_choose);
    footer->addStretch(1);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("close"));
    MaintenanceWords::text(close, [] { return L("Sulge", "Close"); });
    MaintenanceWords::tip(close, [] { return L("Sulgeb akna", "Closes the window"); });
    connect(close, &QPushButton::clicked, this, [this] { m_onClose(); });
    footer->addWidget(close);
    column->addLayout(footer);

    // These facts affect only whether loading is possible, so the rows and the scroll position are
    // left alone.
    StationChanges::hear(*m_tab.read, {}, {StationFact::State, StationFact::ReadOnlyReason}, this,
                         [this] { refreshEnabled(); });
    // Must come last: rebuildRows() and refreshEnabled() use m_scroll, m_empty and m_choose, which
    // are all created above.
    reload();
}

void BackupBrowserView::reload()
{
    const QDir folder(BaseStationReset::backupDirectory());
    QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // suffix() is the part after the last dot, compared in lower case. "Hall.JSON" gives "json"
    // and stays, while "Hall.json.bak" gives "bak" and is dropped.
    entries.removeIf([](const QFileInfo& info) {
        const QString suffix = info.suffix().toLower();
        return suffix != u"json" && suffix != u"zadezavu";
    });
    // Greater-than puts the newest first. The sort is stable, so files with the same time keep the
    // order in which QDir listed them.
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return backupModified(a) > backupModified(b);
    });
    QStringList files;
    for (const QFileInfo& info : std::as_const(entries))
        files << info.absoluteFilePath();
    m_files = files;
    rebuildRows();
}

void BackupBrowserView::rebuildRows()
{
    // takeAt() hands over the item without deleting anything, so both the row widget and its item
    // are deleted here. The trailing stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_rowLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These pointers belonged to the rows just deleted; they must go before refreshEnabled() walks
    // the list again.
    m_loads.clear();
    // The closing dash keeps longer names apart: for a station whose safe name is "Hall" the
    // prefix is "Hall-", so "Hall-1.json" is set in semibold and "Hall2-1.json" is not.
    const QString own = BaseStationReset::safeFileName(StationIdentity::displayName(*m_tab.read)) + u'-';
    for (const QString& path : std::as_const(m_files)) {
        const QFileInfo info(path);
        auto* row = new QWidget(m_rows);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        UIScale::trackLayout(this, texts, 2);
        // completeBaseName() cuts only the last suffix, so "Hall.v2.json" is shown as "Hall.v2".
        auto* name = new QLabel(info.completeBaseName(), row);
        name->setObjectName(QStringLiteral("name"));
        name->setTextFormat(Qt::PlainText);
        const QFont::Weight weight = info.fileName().startsWith(own) ? QFont::DemiBold : QFont::Normal;
        UIScale::track(name, "font", [name, weight] { name->setFont(UIScale::font(name, 13, weight)); });
        texts->addWidget(name);
        auto* date = new QLabel(QLocale::system().toString(backupModified(info), QLocale::ShortFormat), row);
        UIScale::track(date, [date] { date->setFont(UIScale::font(date, 11)); });
        KitLook::followSecondary(date);
        texts->addWidget(date);
        line->addLayout(texts, 1);
        auto* button = new QPushButton(row);
        button->setObjectName(QStringLiteral("load"));
        button->setAutoDefault(false);
        MaintenanceWords::text(button, [] { return L("Laadi…", "Load…"); });
        MaintenanceWords::tip(button, [] {
            return L("Näitab kokkuvõtet ja laadib selle seadistuse baasjaamale",
                     "Shows a summary and loads this setup onto the base station");
        });
        // The path is captured by value because the loop variable refers into m_files, which the
        // next reload() replaces.
        connect(button, &QPushButton::clicked, this, [this, path] { load(path); });
        line->addWidget(button);
        m_loads << button;
        m_rowLayout->addWidget(row);
    }
    // Takes up the spare height, so a few rows stay at the top instead of spreading over the area.
    m_rowLayout->addStretch(1);
    // The list and the "no backups" text swap places, so one of the two is visible at any time.
    m_scroll->setVisible(!m_files.isEmpty());
    m_empty->setVisible(m_files.isEmpty());
    // New buttons start out enabled, so the current connection and read-only state must be applied
    // to them now.
    refreshEnabled();
}

void BackupBrowserView::refreshEnabled()
{
    // Loading needs a connected station and no read-only reason. Opening the folder and closing
    // the window stay possible in either case.
    const bool writable = m_tab.connection->state().kind() == StationState::ConnectionState::connected &&
                          !StationNotices::readOnlyReason(*m_tab.read);
    for (QPushButton* load : std::as_const(m_loads))
        load->setEnabled(writable);
    m_choose->setEnabled(writable);
}

// Takes a function instead of a finished text so that error() and the line can word it in the
// current language. An empty function clears and hides the line.
void BackupBrowserView::setError(MaintenanceWords::Words error)
{
    m_error = std::move(error);
    m_errorLine->setVisible(bool(m_error));
    m_errorLine->setText(m_error ? m_error() : QString());
}

void BackupBrowserView::load(const QString& path)
{
    QFile file(path);
    // The file is read at the click, not when it was listed. One that has since vanished or cannot
    // be opened ends in the same message as one that does not parse.
    const std::optional<SetupFile> setup =
        file.open(QIODevice::ReadOnly) ? SetupFile::fromData(file.readAll(), QFileInfo(path).fileName())
                                       : std::nullopt;
    if (!setup) {
        setError([] {
            return L("See fail ei ole Corvaneth Airi seadistus.", "This file is not a Corvaneth Air setup.");
        });
        return;
    }
    // Removes the message of an earlier failed attempt before the sheet covers this view.
    setError({});
    // Nothing is written to the station here; the sheet receives the parsed setup together with
    // the tab's writes and connection.
    auto* sheet = new LoadSetupSheet(*setup, L("Taasta varukoopiast", "Restore from backup"), m_tab.writes,
                                     m_tab.connection, window());
    SheetOverlay::present(sheet, window());
}
