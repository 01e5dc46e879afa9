#pragma once

#include "zadezavu/store/WriteTab.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class FrequencyScanModel;
class QLabel;
class QHBoxLayout;
class QToolButton;
class ScanToolbar;
class HubLibraryBar;
class QPushButton;
class QScrollArea;
class ScanChart;
class StationTabs;
class ZoomableSpectrum;
class StationRead;

/// The chart area of the frequency scan page: the zoomable chart on the
/// model's zoom (zoom bar, drag selection and pan, wheel, pinch and keys,
/// the scroll bar with the RF channels marked) with the hover read-out by
/// the pointer, and the status box centred over the chart; both boxes are
/// overlays that pass the pointer through and leave the chart's layers alone.
class FrequencyScanChartArea : public QWidget
{
    Q_OBJECT
public:
    static constexpr auto kGateId = "frequencyScan";

    explicit FrequencyScanChartArea(FrequencyScanModel& model, QWidget* parent = nullptr);

    [[nodiscard]] ZoomableSpectrum* spectrum() const { return m_spectrum; }
    [[nodiscard]] ScanChart* chart() const;
    [[nodiscard]] QLabel* statusBox() const { return m_status; }
    /// Shows what the model says now (it does on every change of the model).
    void sync();
    /// The hover read-out for a pointer position on the chart; none hides it.
    void hoverAt(std::optional<QPointF> position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeStatus();

    FrequencyScanModel& m_model;
    ZoomableSpectrum* m_spectrum = nullptr;
    QLabel* m_status = nullptr;
};

/// The frequency scan page of a base station (the scan section): title with
/// the scanning tag, the library row (scan library, coordination), the
/// chart with its status box, the RF channel draft editor (lent by the
/// base-station pages; the channels' frequencies while none) and the footer's help
/// and TV verdict legend, over a FrequencyScanModel it owns, which polls
/// only while the page is shown. The coordination sheet opens from the
/// library row and when another page asks for it ("openCoordination").
/// The page scrolls up and down where the window is too low for it.
/// GUI thread.
class FrequencyScanView : public QWidget
{
    Q_OBJECT
public:
    FrequencyScanView(WriteTab tab, StationTabs& tabs, QWidget* parent = nullptr);
    ~FrequencyScanView() override;

    [[nodiscard]] FrequencyScanModel& model() const { return *m_model; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] FrequencyScanChartArea* chartArea() const { return m_area; }
    [[nodiscard]] QWidget* scanningTag() const { return m_tag; }
    /// The red line about conflicts with other base stations (hidden without any).
    [[nodiscard]] QToolButton* conflictWarning() const { return m_conflict; }
    [[nodiscard]] ScanToolbar* toolbar() const { return m_toolbar; }
    [[nodiscard]] QPushButton* saveToLibraryButton() const { return m_saveToLibrary; }
    [[nodiscard]] HubLibraryBar* libraryBar() const { return m_libraryBar; }
    /// The chips of the extra traces in the library row, in trace order.
    [[nodiscard]] QList<QToolButton*> traceChips() const;
    [[nodiscard]] QPushButton* coordinateButton() const { return m_coordinate; }
    [[nodiscard]] QWidget* coordinationSheet() const { return m_coordinationSheet; }
    /// The RF channel draft editor under the chart (none while the base-station pages lend none).
    [[nodiscard]] QWidget* draftEditor() const { return m_editor; }

    /// The help line under the chart.
    [[nodiscard]] static QString helpText();
    /// The chart area's tooltip.
    [[nodiscard]] static QString chartTip();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    /// Hands the drafts to the page made in this one's place (KeptWork).
    void keepDrafts();
    void rebuildTag();
    void rebuildTraceChips();
    void rebuildChannels();
    void buildEditor();
    void openCoordination();
    void openLibrary();
    void present(QDialog* sheet);

    FrequencyScanModel* m_model;
    StationTabs& m_tabs;
    QLabel* m_title = nullptr;
    QHBoxLayout* m_header = nullptr;
    QWidget* m_tag = nullptr;
    QToolButton* m_conflict = nullptr;
    ScanToolbar* m_toolbar = nullptr;
    QPushButton* m_saveToLibrary = nullptr;
    HubLibraryBar* m_libraryBar = nullptr;
    QHBoxLayout* m_traceChips = nullptr;
    QScrollArea* m_chipStrip = nullptr;
    QStringList m_traceChipIds;
    QString m_tagAntenna;
    QPushButton* m_coordinate = nullptr;
    FrequencyScanChartArea* m_area = nullptr;
    QHBoxLayout* m_channels = nullptr;
    QWidget* m_editor = nullptr;
    QPointer<QWidget> m_coordinationSheet;
};
