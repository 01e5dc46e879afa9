#pragma once

#include "records/zadezavu/LinkMode.h"
#include "zadezavu/records/AudioLink.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class StationRead;

/// How full the RF channels of a station are: per channel a header ("RF
/// Channel n", an orange "off" while not active, the share of the 128 time
/// slots in use) over a bar with one segment per audio link, sized by its
/// slots and coloured by its link mode; optionally a legend of the modes in
/// use. Tooltips explain a channel and a segment. Reads the store's mirror
/// only and repaints once per turn in which links, channels, devices or
/// ports changed. GUI thread; the store is not owned.
class RFUsageBars : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kChannelSpacing = 16;
    static constexpr double kBarHeight = 10;
    static constexpr double kSegmentGap = 1;

    /// width: points of each channel's column and bar.
    RFUsageBars(StationRead* store, double width, bool showLegend, QWidget* parent = nullptr);

    /// One link's segment in a channel's bar.
    struct Segment
    {
        AudioLink link;
        std::optional<LinkMode> mode;
        double widthPoints = 2;
    };
    /// One RF channel's column.
    struct Channel
    {
        qint64 id = 0;
        bool off = false; ///< not "RfActive"
        qint64 used = 0;
        QList<Segment> segments;
    };
    /// What the chart shows now, read from the store.
    [[nodiscard]] QList<Channel> channels() const;
    /// The modes of the station's links, in table order, each once.
    [[nodiscard]] QList<LinkMode> usedModes() const;

    /// The share in use, in percent, rounded half away from zero.
    [[nodiscard]] static qint64 percent(qint64 used);
    /// Red at 128 slots or more, orange from 109, else the text colour (nothing).
    [[nodiscard]] static std::optional<QColor> percentColor(qint64 used);
    /// A segment's width: the mode's slots × width ÷ 128 − 1, at least 2.
    [[nodiscard]] static double segmentWidth(const std::optional<LinkMode>& mode, double width);
    [[nodiscard]] static QString channelTip(qint64 channelId, qint64 used);
    /// The link's kind, mode, devices and ports, one line each.
    [[nodiscard]] QString segmentTip(const AudioLink& link) const;

    /// The link whose segment the pointer is over.
    [[nodiscard]] std::optional<qint64> hoveredLink() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Hit
    {
        std::optional<qint64> channelId;
        qint64 used = 0;
        std::optional<AudioLink> link;
    };
    [[nodiscard]] Hit hitAt(QPointF pos) const;
    [[nodiscard]] double headerHeight() const;
    [[nodiscard]] double legendHeight() const;
    void refreshFromStore();

    WeakStationRead m_store;
    double m_width;
    bool m_showLegend;
    std::optional<qint64> m_hovered;
};
