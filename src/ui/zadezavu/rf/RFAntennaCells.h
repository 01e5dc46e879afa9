#pragma once

#include "coordination/rfplanning/RFPlanning.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/records/RFChannel.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QToolButton;
class RFSwitch;
class StationRead;

/// The antenna's interference report as a severity symbol with a level
/// badge (green, amber, orange, red). 26 × 24 points.
class InterferenceSeverityIcon : public QWidget
{
    Q_OBJECT
public:
    explicit InterferenceSeverityIcon(QWidget* parent = nullptr);
    void setData(const RFInterferenceData& data);
    [[nodiscard]] QColor levelColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RFInterferenceData m_data;
};

/// The channel's band (green) and every interferer as a bar whose height is
/// its strength, red above −70 dBm; one outside the shown range sits at its
/// edge, faded. 24 points high.
class InterferenceMiniSpectrum : public QWidget
{
    Q_OBJECT
public:
    explicit InterferenceMiniSpectrum(QWidget* parent = nullptr);
    void setData(const RFInterferenceData& data, double centerMHz, double bandwidthMHz, double widthPoints);

    /// One drawn bar, in widget pixels.
    struct Bar
    {
        QRectF rect;
        QColor color;
    };
    /// The band and bars for a canvas of the given size (pixels per point: scale).
    [[nodiscard]] static QList<Bar> bars(const RFInterferenceData& data, double centerMHz,
                                         double bandwidthMHz, QSizeF size, double scale);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RFInterferenceData m_data;
    double m_centerMHz = 0;
    double m_bandwidthMHz = 8;
    double m_widthPoints = 60;
};

/// Under a bound antenna's switch: the interference severity, the band's
/// mini spectrum, the N+I total and up to three interferer rows; a click on
/// a row asks to open the Frequency Scan view around its frequency.
class AntennaInterferenceCell : public QWidget
{
    Q_OBJECT
public:
    explicit AntennaInterferenceCell(QWidget* parent = nullptr);
    /// roomPoints: the width the cell may take; an interferer row that does
    /// not fit on one line breaks before its frequency.
    void setAntenna(const Antenna& antenna, const RFChannel& channel, double spectrumWidthPoints,
                    double roomPoints);
    /// Called with an interferer's kHz when its row is clicked.
    void setOnFocus(std::function<void(double kHz)> onFocus) { m_onFocus = std::move(onFocus); }

    [[nodiscard]] InterferenceSeverityIcon* severityIcon() const { return m_icon; }
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QList<QToolButton*> rows() const { return m_rows; }

private:
    InterferenceSeverityIcon* m_icon = nullptr;
    InterferenceMiniSpectrum* m_spectrum = nullptr;
    QLabel* m_total = nullptr;
    QList<QToolButton*> m_rows;
    QList<double> m_rowKHz;
    std::function<void(double)> m_onFocus;
};

/// One binding cell of a channel row: the switch that binds the column's
/// antenna to the row's channel or takes it off (always showing the
/// mirror), and under a bound, connected antenna its interference cell.
/// The click goes to the page, which decides whether to ask first.
class RFBindingCell : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(const Antenna&, const QString& binding, bool on)> requestChannel;
        std::function<void(const QString& antennaId, double kHz)> focusScan;
    };

    RFBindingCell(StationRead* store, QString antennaId, Actions actions, QWidget* parent = nullptr);
    void setChannel(const std::optional<Antenna>& antenna, const RFChannel& channel, double antennaColumn);

    [[nodiscard]] RFSwitch* bindingSwitch() const { return m_switch; }
    [[nodiscard]] AntennaInterferenceCell* interference() const { return m_interference; }

private:
    WeakStationRead m_store;
    QString m_antennaId;
    Actions m_actions;
    std::optional<Antenna> m_antenna;
    RFChannel m_channel;
    QBoxLayout* m_layout = nullptr;
    RFSwitch* m_switch = nullptr;
    AntennaInterferenceCell* m_interference = nullptr;
};
