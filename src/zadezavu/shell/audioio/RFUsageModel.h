#pragma once

#include "records/zadezavu/LinkMode.h"

#include <QList>
#include <QString>
#include <optional>

class StationRead;

/// How full the radio of a base station is: one row per RF channel in use
/// (on air, or still carrying links) with one segment per audio link, and
/// how many inputs and outputs links use. Read from the store on every
/// redraw, changes nothing; texts in the current language, help texts only
/// while tooltips are on.
struct RFUsageModel
{
    /// The colour class of a share: normal, orange above 0.85, red from 1.
    enum class Level : quint8 { normal, warn, full };

    struct Segment
    {
        qint64 linkId = 0;
        std::optional<LinkMode> mode; ///< nothing: drawn grey, takes no slots
        qint64 slots = 0;
        QString tip;
    };

    struct ChannelRow
    {
        qint64 rfId = 0;
        QString title; ///< "RF Channel 2"
        qint64 used = 0;
        qint64 percent = 0;
        qint64 free = 0;
        Level level = Level::normal;
        bool border = false; ///< above 0.85: a border in the level's colour
        QString valueText;   ///< "42 %"
        QString freeText;    ///< "74 free / 128"
        QString tip;
        QList<Segment> segments;
    };

    struct PortRow
    {
        QString title;
        qint64 used = 0;
        qint64 total = 0;
        double fraction = 0; ///< capped at 1
        Level level = Level::normal;
        QString valueText; ///< "3 / 32"
        QString tip;
    };

    QList<ChannelRow> channels;
    /// "No active RF Channels." while no channel is shown; empty otherwise.
    QString emptyText;
    PortRow inputs;
    PortRow outputs;

    [[nodiscard]] static RFUsageModel build(const StationRead& store, bool tooltipsOn);

    [[nodiscard]] static Level level(double fraction);
    /// The width of a segment on a bar of barWidth: its share less the 1 pt
    /// gap, at least 2 pt.
    [[nodiscard]] static double segmentWidth(qint64 slots, double barWidth);
    /// The percentage of slots out of 128, rounded half away from zero.
    [[nodiscard]] static qint64 percentOf(qint64 used);
};
