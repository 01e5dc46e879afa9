#include "ui/settings/SettingsTransferSection.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsTabTexts.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/settings/SettingsPage.h"
#include "ui/shell/SheetRenewal.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr double kSheetWidth = 460;

QLabel* transferTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    UIScale::track(label, [label] {
        QFont font = UIScale::font(label, UIScale::baseFont().pointSizeF() * 1.3);
        font.setBold(true);
        label->setFont(font);
    });
    return label;
}

/// A failure in red under the controls; hidden while there is none.
QLabel* transferError(QWidget* parent)
{
    QLabel* label = SettingsPage::caption(QString(), parent);
    label->setObjectName(QStringLiteral("transferError"));
    label->setWordWrap(true);
    KitLook::setSignalColor(label, KitColors::red());
    label->hide();
    return label;
}

/// A line of the preview or the closing state: plain, wrapping text.
QLabel* plainLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void showError(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

QLineEdit* secureField(const QString& placeholder, const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(placeholder);
    return field;
}

void sheetFrame(QDialog* sheet, QVBoxLayout* column, int spacing)
{
    UIScale::track(sheet, [sheet, column, spacing] {
        const int margin = UIScale::px(sheet, 20);
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSpacing(UIScale::px(sheet, spacing));
        sheet->setFixedWidth(UIScale::px(sheet, kSheetWidth));
    });
}

} // namespace

// ---- export ---------------------------------------------------------------------------

SettingsExportSheet::SettingsExportSheet(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("settingsExportSheet"));
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    sheetFrame(this, column, 12);
    column->addWidget(transferTitle(L("Ekspordi seaded", "Export settings"), this));
    column->addWidget(plainLine(SettingsTransferTexts::exportContents(AppSettings::currentUserName()), this));

    m_offline = new QCheckBox(L("Kaasa offline baasjaamad", "Include offline base stations"), this);
    m_offline->setObjectName(QStringLiteral("includeOffline"));
    m_offline->setChecked(true);
    column->addWidget(m_offline);
    m_passwords = new QCheckBox(
        L("Kaasa baasjaamade paroolid (krüpteeritult)", "Include base station passwords (encrypted)"), this);
    m_passwords->setObjectName(QStringLiteral("includePasswords"));
    column->addWidget(m_passwords);

    m_passwordRows = new QWidget(this);
    auto* rows = new QVBoxLayout(m_passwordRows);
    rows->setContentsMargins(0, 0, 0, 0);
    m_pw1 = secureField(L("Faili salasõna (vähemalt 6 märki)", "File password (at least 6 characters)"),
                        "filePassword", m_passwordRows);
    m_pw2 = secureField(L("Korda salasõna", "Repeat the password"), "filePasswordAgain", m_passwordRows);
    rows->addWidget(m_pw1);
    rows->addWidget(m_pw2);
    QLabel* why = SettingsPage::caption(L("Salasõna on vaja teises arvutis paroolide importimiseks. Seda ei "
                                          "salvestata kuhugi.",
                                          "The password is needed to import the passwords on the other "
                                          "computer. It is not stored anywhere."),
                                        m_passwordRows);
    why->setWordWrap(true);
    rows->addWidget(why);
    column->addWidget(m_passwordRows);

    m_error = transferError(this);
    column->addWidget(m_error);

    const SheetButtons foot =
        SheetButtons::make(this, {L("Tühista", "Cancel"), L("Salvesta…", "Save…"), QString(), QString(),
                                  QStringLiteral("cancel"), QStringLiteral("save")});
    m_save = foot.action;
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addLayout(foot.row);

    for (QLineEdit* field : {m_pw1, m_pw2})
        connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(m_passwords, &QCheckBox::toggled, this, [this] { refresh(); });
    refresh();
}

SettingsExportSheet* SettingsExportSheet::present(QWidget* host, bool offline, bool passwords)
{
    QWidget* window = host->window();
    auto* sheet = new SettingsExportSheet(window);
    sheet->m_offline->setChecked(offline);
    sheet->m_passwords->setChecked(passwords);
    SheetOverlay::present(sheet, window);
    // It outlives the tab a switch of the language makes anew.
    SheetRenewal::follow(
        sheet,
        [sheet, window = QPointer<QWidget>(window)]() -> QDialog* {
            if (!window || sheet->m_saving)
                return nullptr;
            return present(window, sheet->m_offline->isChecked(), sheet->m_passwords->isChecked());
        },
        [](QDialog*) {});
    return sheet;
}

void SettingsExportSheet::refresh()
{
    m_passwordRows->setVisible(m_passwords->isChecked());
    m_save->setEnabled(
        !m_busy && SettingsTransferTexts::passwordOK(m_passwords->isChecked(), m_pw1->text(), m_pw2->text()));
    adjustSize();
}

void SettingsExportSheet::save()
{
    const QDate today = Clock::shared().now().toUTC().date();
    FilePanel::open(
        this,
        [today] {
            return FilePanel{FilePanel::Kind::save,
                             QString(),
                             {},
                             QString(),
                             SettingsTransferTexts::proposedFileName(today)};
        },
        [](SettingsExportSheet& sheet, const QStringList& files) {
            if (!files.isEmpty() && !files.first().isEmpty())
                (void)sheet.exportTo(files.first());
        });
}

QCoro::Task<> SettingsExportSheet::exportTo(QString path)
{
    const QPointer<SettingsExportSheet> self(this);
    // Not made again in new words while it exports: the file it builds comes back to this sheet.
    m_saving = true;
    const auto saved = qScopeGuard([self] {
        if (self)
            self->m_saving = false;
    });
    // A password typed before the switch went off is not passed on.
    const QString password = m_passwords->isChecked() ? m_pw1->text() : QString();
    m_busy = true;
    showError(m_error, QString());
    refresh();
    const SettingsTransfer::ExportResult built =
        co_await SettingsTransfer::exportSettingsAsync(m_offline->isChecked(), password, AppPaths::support());
    if (!self)
        co_return;
    m_busy = false;
    refresh();
    if (!built.file) {
        showError(m_error, built.file.error());
        co_return;
    }
    if (const auto written = SafeSave::write(path, *built.file); !written) {
        showError(m_error,
                  L("Faili ei saanud kirjutada: ", "The file could not be written: ") + written.error());
        co_return;
    }
    ToastCenter::shared().show(L("Seaded eksporditi", "Settings exported"));
    accept();
}

// ---- import ---------------------------------------------------------------------------

SettingsImportSheet::SettingsImportSheet(const SettingsTransfer::Summary& summary, QByteArray data,
                                         QWidget* parent)
    : QDialog(parent)
    , m_summary(summary)
    , m_data(std::move(data))
{
    setObjectName(QStringLiteral("settingsImportSheet"));
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    sheetFrame(this, column, 10);
    column->addWidget(transferTitle(L("Impordi seaded", "Import settings"), this));
    m_states = new QStackedWidget(this);
    column->addWidget(m_states);

    auto* preview = new QWidget(m_states);
    auto* rows = new QVBoxLayout(preview);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(plainLine(L("Kasutaja: ", "User: ") + summary.user, preview));
    QLabel* exported = plainLine(L("Eksporditud: ", "Exported: ") + summary.exportedAt, preview);
    KitLook::followSecondary(exported);
    rows->addWidget(exported);
    QLabel* overwritten = plainLine(
        SettingsTransferTexts::overwritten(summary.settingsCount, qint64(summary.files.size())), preview);
    overwritten->setObjectName(QStringLiteral("importOverwritten"));
    rows->addWidget(overwritten);
    if (SettingsTransferTexts::holdsOfflineStations(summary.files)) {
        QLabel* offline = SettingsPage::caption(
            L("Sisaldab offline baasjaamu.", "Contains offline base stations."), preview);
        offline->setObjectName(QStringLiteral("importOffline"));
        rows->addWidget(offline);
    }
    if (summary.hasPasswords) {
        m_password = secureField(L("Faili salasõna (paroolide jaoks; tühi = paroole ei impordita)",
                                   "File password (for passwords; empty = no passwords)"),
                                 "importPassword", preview);
        rows->addWidget(m_password);
    }
    m_error = transferError(preview);
    rows->addWidget(m_error);
    // It replaces this computer's settings: a destructive action, drawn so
    // and pressed by no key.
    const SheetButtons buttons =
        SheetButtons::make(preview, {L("Tühista", "Cancel"), L("Impordi", "Import"), QString(), QString(),
                                     QStringLiteral("cancel"), QStringLiteral("import"), false});
    m_cancel = buttons.cancel;
    m_import = buttons.action;
    KitLook::setSignalColor(m_import, KitColors::red(), QPalette::ButtonText);
    connect(m_import, &QPushButton::clicked, this, [this] { apply(); });
    rows->addLayout(buttons.row);
    m_states->addWidget(preview);

    auto* finished = new QWidget(m_states);
    auto* done = new QVBoxLayout(finished);
    done->setContentsMargins(0, 0, 0, 0);
    QLabel* restart =
        plainLine(L("Seaded imporditi. Muudatused rakenduvad täielikult pärast programmi taaskäivitamist.",
                    "Settings imported. The changes take full effect after restarting the app."),
                  finished);
    restart->setObjectName(QStringLiteral("importDone"));
    done->addWidget(restart);
    // "Later" ends the sheet as Escape does; the import is in either way.
    const SheetButtons closing =
        SheetButtons::make(finished, {L("Hiljem", "Later"), L("Sulge programm", "Quit the app"), QString(),
                                      QString(), QStringLiteral("later"), QStringLiteral("quit")});
    connect(closing.action, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT quitRequested();
    });
    done->addLayout(closing.row);
    m_states->addWidget(finished);
    m_states->setCurrentIndex(0);
}

SettingsImportSheet* SettingsImportSheet::present(const SettingsTransfer::Summary& summary, QByteArray data,
                                                  QWidget* host)
{
    QWidget* window = host->window();
    auto* sheet = new SettingsImportSheet(summary, std::move(data), window);
    connect(sheet, &SettingsImportSheet::quitRequested, qApp, &QApplication::closeAllWindows,
            Qt::QueuedConnection);
    SheetOverlay::present(sheet, window);
    // It outlives the tab a switch of the language makes anew.
    SheetRenewal::follow(
        sheet,
        [sheet, window = QPointer<QWidget>(window)]() -> QDialog* {
            if (!window || sheet->m_applying)
                return nullptr;
            SettingsImportSheet* next = present(sheet->m_summary, sheet->m_data, window);
            next->m_failure = sheet->m_failure;
            if (next->m_failure)
                showError(next->m_error, SettingsTransfer::errorText(*next->m_failure));
            if (sheet->m_done)
                next->showDone();
            return next;
        },
        [](QDialog*) {});
    return sheet;
}

QCoro::Task<> SettingsImportSheet::apply()
{
    const QPointer<SettingsImportSheet> self(this);
    const QString password = m_password ? m_password->text() : QString();
    m_applying = true;
    m_import->setEnabled(false);
    m_cancel->setEnabled(false);
    m_failure.reset();
    showError(m_error, QString());
    const std::optional<SettingsTransfer::TransferError> failed =
        co_await SettingsTransfer::applyAsync(m_data, password, AppPaths::support());
    if (!self)
        co_return;
    m_applying = false;
    m_import->setEnabled(true);
    m_cancel->setEnabled(true);
    if (failed) {
        m_failure = failed;
        showError(m_error, SettingsTransfer::errorText(*failed));
        co_return;
    }
    showDone();
}

void SettingsImportSheet::showDone()
{
    m_done = true;
    m_states->setCurrentIndex(1);
    auto* quit = m_states->currentWidget()->findChild<QPushButton*>(QStringLiteral("quit"));
    quit->setDefault(true);
    quit->setFocus();
}

// ---- section --------------------------------------------------------------------------

SettingsTransferSection::SettingsTransferSection(QWidget* parent)
    : QGroupBox(L("Seaded teise arvutisse", "Settings to another computer"), parent)
{
    setObjectName(QStringLiteral("settingsTransfer"));
    auto* column = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* exportButton = new QPushButton(L("Ekspordi seaded…", "Export settings…"), this);
    exportButton->setObjectName(QStringLiteral("exportSettings"));
    exportButton->setAutoDefault(false);
    ShellTip::set(
        exportButton,
        L("Salvestab kasutaja nime, seaded, grupid, järjekorrad, skaneeringud ja soovi korral offline "
          "baasjaamad ning paroolid ühte faili",
          "Saves the user name, settings, groups, orders, scans and optionally offline base stations "
          "and passwords to one file"));
    connect(exportButton, &QPushButton::clicked, this, &SettingsTransferSection::openExport);
    buttons->addWidget(exportButton);
    auto* importButton = new QPushButton(L("Impordi seaded…", "Import settings…"), this);
    importButton->setObjectName(QStringLiteral("importSettings"));
    importButton->setAutoDefault(false);
    ShellTip::set(importButton, L("Loeb .tellarion-settings faili; enne näed, mida see üle kirjutab",
                                  "Reads a .tellarion-settings file; you see what it overwrites first"));
    connect(importButton, &QPushButton::clicked, this, &SettingsTransferSection::pickImport);
    buttons->addWidget(importButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    m_error = transferError(this);
    column->addWidget(m_error);
}

void SettingsTransferSection::openExport()
{
    if (m_export)
        return;
    m_export = SettingsExportSheet::present(window());
}

void SettingsTransferSection::pickImport()
{
    showError(m_error, QString());
    if (m_import)
        return;
    FilePanel::open(
        this,
        [] {
            return FilePanel{FilePanel::Kind::open,
                             QString(),
                             {L("Corvaneth Airi seaded", "Corvaneth Air settings") +
                                  QStringLiteral(" (*.tellarion-settings)"),
                              QStringLiteral("JSON (*.json)")}};
        },
        [](SettingsTransferSection& section, const QStringList& files) {
            if (!files.isEmpty() && !files.first().isEmpty())
                section.importFrom(files.first());
        });
}

void SettingsTransferSection::importFrom(const QString& path)
{
    if (m_import)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return; // an unreadable choice changes nothing and says nothing
    QByteArray data = file.readAll();
    const std::expected<SettingsTransfer::Summary, SettingsTransfer::TransferError> summary =
        SettingsTransfer::summary(data);
    if (!summary) {
        showError(m_error, SettingsTransfer::errorText(summary.error()));
        return;
    }
    m_import = SettingsImportSheet::present(*summary, std::move(data), window());
}
