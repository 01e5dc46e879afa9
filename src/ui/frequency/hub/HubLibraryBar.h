#pragma once

#include "links/family/FamilyRecords.h"

#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>

class HubSpectrumModel;
class QMenu;
class QPushButton;
class QToolButton;

/// The scan library bar of the spectrum pages (the hub's, a base station's
/// scan page): the "Scans (n)" menu, with a tick per stored scan (Library)
/// and per finished Digital 6000 receiver scan, and "Manage library…"; and
/// "Import…", which imports scan files into the library and hands on only
/// the lines of the files that failed (the hub toasts them). GUI thread.
class HubLibraryBar : public QWidget
{
    Q_OBJECT
public:
    /// What the bar shows and changes, from the page it sits on.
    struct Source
    {
        std::function<qsizetype()> shownTraces;
        /// Whether the menu lists the device scans (none on an offline station's page).
        std::function<bool()> deviceScansListed = [] { return true; };
        std::function<QList<DeviceScanResult>()> deviceScans;
        std::function<QSet<QString>()> shownDeviceScans;
        std::function<void(const QString& id, bool shown)> setDeviceScanShown;
        /// The "⚠" lines of an import; the hub's default toasts them.
        std::function<void(const QStringList& failures)> importFailed;
        /// "Import…"'s tooltip; empty: the hub's.
        QString importTip;
    };

    HubLibraryBar(HubSpectrumModel& model, std::function<void()> openLibrary, QWidget* parent = nullptr);
    /// `changed` is a signal of `notifier` after which the bar reads its source again.
    template<class Notifier, class Signal>
    HubLibraryBar(Source source, Notifier* notifier, Signal changed, std::function<void()> openLibrary,
                  QWidget* parent = nullptr)
        : HubLibraryBar(std::move(source), std::move(openLibrary), parent)
    {
        connect(notifier, changed, this, &HubLibraryBar::sync);
    }

    [[nodiscard]] QToolButton* scansButton() const { return m_scans; }
    [[nodiscard]] QPushButton* importButton() const { return m_import; }
    /// The menu as it is when it opens.
    [[nodiscard]] QMenu* scansMenu() const;

    /// "Import…": the files chosen in the open panel into the library (off
    /// the GUI thread); failures in one toast when it is done. Nothing while
    /// the library imports already, which the button shows.
    void runImport();
    void sync();

private:
    HubLibraryBar(Source source, std::function<void()> openLibrary, QWidget* parent);
    void rebuildMenu();
    void addDeviceScans(QMenu* menu);

    Source m_source;
    std::function<void()> m_openLibrary;
    QToolButton* m_scans = nullptr;
    QPushButton* m_import = nullptr;
};
