#pragma once

#include "foundation/settings/SettingsTransfer.h"

#include <QDialog>
#include <QGroupBox>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

/// "Export settings": what goes into the file, whether offline base stations
/// and (sealed with a file password) the passwords go along, then a save
/// panel. The file is built on a worker and written whole or not at all; a
/// failure stays in the sheet in red.
class SettingsExportSheet : public QDialog
{
    Q_OBJECT
public:
    explicit SettingsExportSheet(QWidget* parent = nullptr);

    /// Shows the sheet over the host's window with these choices; a switch
    /// of the language shows it again in the new words with what was chosen
    /// and typed (not while it saves).
    static SettingsExportSheet* present(QWidget* host, bool offline = true, bool passwords = false);

    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }

private:
    void refresh();
    /// Asks where the file goes; its choice is exported there.
    void save();
    QCoro::Task<> exportTo(QString path);

    QCheckBox* m_offline = nullptr;
    QCheckBox* m_passwords = nullptr;
    QWidget* m_passwordRows = nullptr;
    QLineEdit* m_pw1 = nullptr;
    QLineEdit* m_pw2 = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    bool m_busy = false;
    bool m_saving = false; ///< from the save panel to the file written
};

/// "Import settings": the chosen file's preview, its file password when it
/// holds passwords, then the import on a worker; afterwards only "Later" and
/// "Quit the app", since the imported state takes effect at the next start.
class SettingsImportSheet : public QDialog
{
    Q_OBJECT
public:
    SettingsImportSheet(const SettingsTransfer::Summary& summary, QByteArray data, QWidget* parent = nullptr);

    /// Shows the sheet over the host's window; a switch of the language
    /// shows it again in the new words where it stood (the password typed,
    /// a failure told, the import done), not while it imports. "Quit the
    /// app" closes every window.
    static SettingsImportSheet* present(const SettingsTransfer::Summary& summary, QByteArray data,
                                        QWidget* host);

    [[nodiscard]] QPushButton* importButton() const { return m_import; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] bool isDone() const { return m_done; }

Q_SIGNALS:
    /// "Quit the app" was pressed.
    void quitRequested();

private:
    QCoro::Task<> apply();
    /// The import took effect: only "Later" and "Quit the app" are left.
    void showDone();

    SettingsTransfer::Summary m_summary;
    QByteArray m_data;
    std::optional<SettingsTransfer::TransferError> m_failure;
    bool m_applying = false;
    QStackedWidget* m_states = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_done = false;
};

/// The General tab's last section, "Settings to another computer": export
/// and import of every setting in one file, each through its sheet.
class SettingsTransferSection : public QGroupBox
{
    Q_OBJECT
public:
    explicit SettingsTransferSection(QWidget* parent = nullptr);

    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] SettingsExportSheet* exportSheet() const { return m_export; }
    [[nodiscard]] SettingsImportSheet* importSheet() const { return m_import; }

    void openExport();
    /// Asks for a file and previews it; a file of another kind is told here.
    void pickImport();
    /// Reads the chosen file and opens the import sheet over it.
    void importFrom(const QString& path);

private:
    QLabel* m_error = nullptr;
    QPointer<SettingsExportSheet> m_export;
    QPointer<SettingsImportSheet> m_import;
};
