#pragma once

#include "zadezavu/shell/audioio/RFUsageModel.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class StationRead;

/// How full the station's radio is: one row per RF channel in use with its
/// percentage, a bar of one segment per audio link (width = time slots,
/// colour = mode) and the free slots, or "No active RF Channels."; and,
/// when asked, how many inputs and outputs links use. Follows the store's
/// routing; changes nothing. Widths in points. GUI thread.
class RFUsageSummary : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned.
    RFUsageSummary(StationRead* store, bool showPorts, double barWidth, double titleWidth, double valueWidth,
                   QWidget* parent = nullptr);

    [[nodiscard]] const RFUsageModel& model() const { return m_model; }
    [[nodiscard]] double barWidth() const { return m_barWidth; }
    /// The bars top to bottom (RF channels, then the port rows).
    [[nodiscard]] QList<QWidget*> bars() const { return m_bars; }
    /// Every text shown, top to bottom, left to right.
    [[nodiscard]] QStringList texts() const;

public Q_SLOTS:
    void rebuild();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* channelRow(const RFUsageModel::ChannelRow& row);
    QWidget* portRow(const RFUsageModel::PortRow& row);

    WeakStationRead m_store;
    bool m_showPorts;
    double m_barWidth;
    double m_titleWidth;
    double m_valueWidth;
    RFUsageModel m_model;
    QVBoxLayout* m_rows = nullptr;
    QList<QWidget*> m_bars;
};

/// One RF channel's bar: the segments of its links on a tinted track.
class RFUsageBar : public QWidget
{
    Q_OBJECT
public:
    RFUsageBar(RFUsageModel::ChannelRow row, double barWidth, QWidget* parent = nullptr);
    /// The segments' left edges and widths in points, in order.
    [[nodiscard]] QList<std::pair<double, double>> segmentSpans() const;
    [[nodiscard]] const RFUsageModel::ChannelRow& row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    RFUsageModel::ChannelRow m_row;
    double m_barWidth;
};

/// A port row's bar: the used share on a tinted track.
class RFUsagePortBar : public QWidget
{
    Q_OBJECT
public:
    RFUsagePortBar(RFUsageModel::PortRow row, double barWidth, QWidget* parent = nullptr);
    [[nodiscard]] const RFUsageModel::PortRow& row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RFUsageModel::PortRow m_row;
};
