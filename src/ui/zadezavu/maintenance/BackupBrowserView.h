#pragma once

#include "ui/zadezavu/maintenance/MaintenanceHeader.h"
#include "zadezavu/store/WriteTab.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class StationRead;

/// The backups in the backup folder, newest first, each loadable onto the
/// tab's base station through the setup-loading sheet; any other setup file
/// through an open panel. This tab's own backups are in semibold.
class BackupBrowserView : public QWidget
{
    Q_OBJECT
public:
    BackupBrowserView(WriteTab tab, std::function<void()> onClose, QWidget* parent = nullptr);

    /// The listed files (full paths), as last read.
    [[nodiscard]] const QStringList& files() const { return m_files; }
    /// Reads the folder again: one level, *.json and *.zadezavu in any case,
    /// newest first; a folder that cannot be read lists nothing. Every opening
    /// builds a new view, which reads it once.
    void reload();
    /// A row's Load…: the sheet for a setup, else the error line.
    void load(const QString& path);
    [[nodiscard]] std::optional<QString> error() const
    {
        return m_error ? std::optional<QString>(m_error()) : std::nullopt;
    }

private:
    void rebuildRows();
    void refreshEnabled();
    /// The error line, in the language of the moment; none when empty.
    void setError(MaintenanceWords::Words error);

    WriteTab m_tab;
    std::function<void()> m_onClose;
    QStringList m_files;
    MaintenanceWords::Words m_error;
    QWidget* m_scroll = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    QLabel* m_empty = nullptr;
    QLabel* m_errorLine = nullptr;
    QPushButton* m_choose = nullptr;
    QList<QPushButton*> m_loads;
};
