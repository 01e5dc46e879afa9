#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QFrame>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <optional>

class StationRead;
class StationWrites;

/// A dB setting of one or more devices: the value they share ("—" when
/// they differ) as a small button; a click opens the whole value table, and
/// a chosen value is set on every member at once. With differing members
/// the popover also moves each member's own value by a step, keeping their
/// differences. Draws nothing when the key has no slider range for the
/// members; disabled while the station is read-only. busy() and result()
/// report each change. GUI thread.
class GroupDbFader : public QWidget
{
    Q_OBJECT
public:
    /// store, writes: not owned, of the same station (no writes: a fader that only shows). widthPt: a
    /// fixed width with the label shown; none fills the width offered without the label.
    GroupDbFader(StationRead* store, StationWrites* writes, const QString& key, const QString& label,
                 std::optional<double> widthPt, QWidget* parent = nullptr);
    ~GroupDbFader() override;

    void setMembers(const QList<MobileDevice>& members);
    void setScopeNote(const QString& note) { m_scopeNote = note; }
    [[nodiscard]] bool hasRange() const { return m_range.has_value(); }
    [[nodiscard]] std::optional<double> current() const { return m_current; }
    /// The value text on the button: "+6.5 dB", "MUTE", "—".
    [[nodiscard]] QString valueText() const;

    /// Opens the value table (a click does it).
    void open();
    [[nodiscard]] QFrame* popover() const { return m_popover.data(); }
    [[nodiscard]] QListWidget* valueList() const { return m_list.data(); }
    /// A row of the table was clicked: closes it and sets value on every
    /// member unless it is the checked row.
    void chooseValue(double value);
    /// A relative button was clicked: closes it and moves each member.
    void chooseRelative(double delta);

    QSize sizeHint() const override;

Q_SIGNALS:
    void busy(bool on);
    void result(const QString& text);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    QCoro::Task<> report(QCoro::Task<QString> change);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QString m_key;
    QString m_label;
    std::optional<double> m_widthPt;
    QString m_scopeNote;
    QList<MobileDevice> m_members;
    struct Range
    {
        double lower = 0;
        double upper = 0;
        double step = 1;
    };
    std::optional<Range> m_range;
    std::optional<double> m_current;
    QPointer<QFrame> m_popover;
    QPointer<QListWidget> m_list;
};

/// The headphone volume of one SEK in its table row: a GroupDbFader of
/// "headphoneVolume" for that device, shown only while the device is an SEK
/// whose volume is a number or a numeric text.
class HeadphoneVolumeFader : public GroupDbFader
{
    Q_OBJECT
public:
    HeadphoneVolumeFader(StationRead* store, StationWrites* writes, std::optional<double> widthPt,
                         QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);
    /// Whether a device gets the fader.
    [[nodiscard]] static bool applies(const MobileDevice& device);
};
