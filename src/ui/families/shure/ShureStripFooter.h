#pragma once

#include "foundation/kit/StripStyle.h"

#include <QColor>
#include <QWidget>
#include <optional>

class BatteryIcon;
class QHBoxLayout;
class QLabel;
class StripBadge;

/// The bottom row of a Shure receiver's channel strip: the transmitter's
/// battery with its run time (or "No transmitter" while none is heard),
/// then, at the right, the family's badges ("SL", "MUTE"), each shown only
/// while the family says so. Updated in place. GUI thread.
class ShureStripFooter final : public QWidget
{
    Q_OBJECT
public:
    explicit ShureStripFooter(StripSize size, QWidget* parent = nullptr);

    void setSize(StripSize size);
    /// The battery while a transmitter is heard, else the no-transmitter text.
    void setTransmitter(bool present, std::optional<int> percent, const std::optional<QString>& runtime);
    /// A badge at the right end, after the earlier ones; hidden until shown.
    StripBadge* addBadge(const QString& text, const QColor& fill, const QString& tip = {});

    [[nodiscard]] BatteryIcon* battery() const { return m_battery; }
    [[nodiscard]] QLabel* noTransmitter() const { return m_none; }

private:
    void applySize();

    StripSize m_size;
    BatteryIcon* m_battery = nullptr;
    QLabel* m_none = nullptr;
    QHBoxLayout* m_row = nullptr;
};
