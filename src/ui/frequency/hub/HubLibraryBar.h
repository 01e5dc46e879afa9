#pragma once

#include <QCoroTask>
#include <QStringList>
#include <QWidget>
#include <functional>

class HubSpectrumModel;
class QMenu;
class QPushButton;
class QToolButton;

/// The spectrum page's scan library bar: the "Scans (n)" menu, with a tick
/// per stored scan (Library) and per finished Digital 6000 receiver scan,
/// and "Manage library…"; and "Import…", which imports scan files into the
/// library and toasts only the lines of the files that failed. GUI thread.
class HubLibraryBar : public QWidget
{
    Q_OBJECT
public:
    /// Asks for the files to import; empty: cancelled.
    using FileChooser = std::function<QStringList()>;

    HubLibraryBar(HubSpectrumModel& model, std::function<void()> openLibrary, QWidget* parent = nullptr);

    [[nodiscard]] QToolButton* scansButton() const { return m_scans; }
    [[nodiscard]] QPushButton* importButton() const { return m_import; }
    /// The menu as it is when it opens.
    [[nodiscard]] QMenu* scansMenu() const;
    /// Replaces the open dialog (tests).
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    /// "Import…": the chosen files into the library (off the GUI thread);
    /// failures in one toast when it is done. Nothing while the library
    /// imports already, which the button shows.
    QCoro::Task<> runImport();
    void sync();

private:
    void rebuildMenu();

    HubSpectrumModel& m_model;
    std::function<void()> m_openLibrary;
    FileChooser m_chooser;
    QToolButton* m_scans = nullptr;
    QPushButton* m_import = nullptr;
};
