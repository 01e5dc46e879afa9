#pragma once

#include <QWidget>

class ClockTimer;

/// Hides or shows a page's banner row (view only, turned off). Going away,
/// its room stays for a moment as a blank that closes over kDurationMs on
/// the clock, easing in and out, so the rows under it glide up instead of
/// jumping by the banner's height under the pointer at the moment of a
/// click. The banner itself is hidden at once; shown again, it takes its
/// room back at once and the blank goes. Off screen nothing eases.
class BannerGap final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 300;

    /// banner: a widget of a box layout.
    static void setShown(QWidget* banner, bool shown);
    /// The blank closing where the banner stood, if any.
    [[nodiscard]] static BannerGap* of(const QWidget* banner);

private:
    BannerGap(QWidget* banner, int height);
    void tick();

    const QWidget* m_banner;
    int m_from;
    qint64 m_startMs;
    ClockTimer* m_timer = nullptr;
};
