#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>

class WarningTip;
class StationRead;
class StationWrites;

/// The warning triangle in front of a device name whose routing the station
/// cannot use. Resting on it shows the problem and the fix; a click asks
/// first and then starts the store's repair, unless the fix is blocked (the
/// tip then says why and a click does nothing). Rebuilt by its row while
/// the store reports the problem. GUI thread.
class RoutingFixButton : public QWidget
{
    Q_OBJECT
public:
    [[nodiscard]] QString tipText() const;
    [[nodiscard]] bool clickable() const { return m_clickable; }
    [[nodiscard]] QColor color() const { return m_color; }
    /// What a click does (nothing when not clickable).
    void activate();

protected:
    RoutingFixButton(StationWrites* writes, const MobileDevice& device, QColor color, QWidget* parent);
    void setTip(const QString& text, bool clickable);
    void paintEvent(QPaintEvent* event) override;
    virtual void confirmAndFix() = 0;

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    MobileDevice m_device;

private:
    QColor m_color;
    WarningTip* m_tip = nullptr;
    bool m_clickable = false;
};

/// A stereo IEM link on inputs that are no valid pair, or whose two inputs
/// have different sources (orange).
class StereoIssueButton final : public RoutingFixButton
{
    Q_OBJECT
public:
    StereoIssueButton(StationWrites* writes, const MobileDevice& device, StereoPairIssue issue,
                      QWidget* parent = nullptr);

protected:
    void confirmAndFix() override;

private:
    StereoPairIssue m_issue;
};

/// Links on another RF channel than their device (red). The question offers
/// moving the device to its links' channel (when they share one), removing
/// the wrong-channel links, or Cancel, which is the default.
class RFLinkMismatchButton final : public RoutingFixButton
{
    Q_OBJECT
public:
    RFLinkMismatchButton(StationWrites* writes, const MobileDevice& device, RFLinkMismatch issue,
                         QWidget* parent = nullptr);

protected:
    void confirmAndFix() override;

private:
    RFLinkMismatch m_issue;
};
