#pragma once

#include <QGroupBox>

class AppSettings;
class NetworkAdapterWatcher;
class QComboBox;
class QLabel;
class QWidget;

/// The settings section that pins one network adapter or leaves the choice
/// automatic: a picker of this computer's adapters, a warning while the
/// chosen one is not available, and the adapter in use now. Every change of
/// the choice reads the adapters again.
class NetworkAdapterSection : public QGroupBox
{
    Q_OBJECT
public:
    /// settings and watcher: not owned (the shared ones in the application).
    NetworkAdapterSection(AppSettings& settings, NetworkAdapterWatcher& watcher, QWidget* parent = nullptr);
    void refresh();
    [[nodiscard]] QComboBox* picker() const { return m_picker; }
    [[nodiscard]] QString warningText() const;
    [[nodiscard]] bool warningShown() const;
    [[nodiscard]] QString inUseText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rescan();

    AppSettings& m_settings;
    NetworkAdapterWatcher& m_watcher;
    QComboBox* m_picker = nullptr;
    QWidget* m_warning = nullptr;
    QLabel* m_warningText = nullptr;
    QLabel* m_inUse = nullptr;
    bool m_updating = false;
};
