#pragma once

#include "coordination/hub/HubSpectrumModel.h"

#include <QWidget>

class ClockTimer;
class HubCoordBar;
class HubLibraryBar;
class HubRFExplorerPanel;
class HubRangeBar;
class HubSystemsBar;
class HubTinySAPanel;
class QAbstractButton;
class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class StationManager;
class ZoomableSpectrum;

/// A numbered work block of the spectrum page: the number on an accent
/// circle, the title and the content beside it, on a faint rounded field.
class HubWorkBlock : public QWidget
{
    Q_OBJECT
public:
    HubWorkBlock(int number, const QString& title, QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The hub's spectrum and coordination page: the title row with the wizard
/// button, the three work blocks (scan, analyse, coordinate), the 460 pt
/// chart with its hover read-out, the counting caption and gesture hint,
/// the list of changes and the backup list. Reads everything through its
/// HubSpectrumModel; rebuilds the chart and caption every 2 s while shown
/// (a timer of Clock::shared()). GUI thread.
class FrequencyHubSpectrumView : public QWidget
{
    Q_OBJECT
public:
    explicit FrequencyHubSpectrumView(StationManager& manager, QWidget* parent = nullptr);
    /// With the model's sources and engine given (tests).
    FrequencyHubSpectrumView(StationManager& manager, HubSpectrumModel::Sources sources,
                             HubSpectrumModel::Engine engine, QWidget* parent = nullptr);
    ~FrequencyHubSpectrumView() override;

    [[nodiscard]] HubSpectrumModel& model() const { return *m_model; }
    [[nodiscard]] ZoomableSpectrum* spectrum() const { return m_spectrum; }
    [[nodiscard]] QPushButton* calculateButton() const;
    [[nodiscard]] QPushButton* sendButton() const;
    [[nodiscard]] HubCoordBar* coordBar() const { return m_coordBar; }
    [[nodiscard]] QAbstractButton* wizardButton() const { return m_wizard; }
    [[nodiscard]] QLabel* captionLabel() const { return m_caption; }
    [[nodiscard]] QLabel* gestureHint() const { return m_hint; }
    [[nodiscard]] HubRangeBar* rangeBar() const { return m_rangeBar; }
    [[nodiscard]] HubLibraryBar* libraryBar() const { return m_libraryBar; }
    [[nodiscard]] HubSystemsBar* systemsBar() const { return m_systemsBar; }
    [[nodiscard]] HubTinySAPanel* tinySAPanel() const { return m_tinyPanel; }
    [[nodiscard]] HubRFExplorerPanel* rfExplorerPanel() const { return m_rfePanel; }

    /// Asks to send the changes of this moment; sends them when confirmed.
    void confirmDeploy();
    /// The scan library and the external equipment sheets.
    void showLibrarySheet();
    void showExternalSheet();

    /// "Drag = zoom into a range · Ctrl + scroll / G / H = zoom · …" with the desktop's key names.
    [[nodiscard]] static QString gestureHintText();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void sync();

    HubSpectrumModel* m_model = nullptr;
    ClockTimer* m_tick = nullptr;
    ZoomableSpectrum* m_spectrum = nullptr;
    QAbstractButton* m_wizard = nullptr;
    QAbstractButton* m_tiny = nullptr;
    QAbstractButton* m_rfe = nullptr;
    HubCoordBar* m_coordBar = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_hint = nullptr;
    HubRangeBar* m_rangeBar = nullptr;
    HubLibraryBar* m_libraryBar = nullptr;
    HubSystemsBar* m_systemsBar = nullptr;
    HubTinySAPanel* m_tinyPanel = nullptr;
    HubRFExplorerPanel* m_rfePanel = nullptr;
};
