#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <optional>

class ActivitySpinner;
class QAbstractButton;
class QLabel;
class StationRead;
class StationWrites;

/// The RF1 and RF2 buttons of one device: the current channel filled, the
/// other an outline, greyed with the reason in its tip when it cannot take
/// the device (a lock glyph when links are shared). A device without audio
/// links moves with one click; with links a confirmation bar floats right of
/// the buttons over the row, saying what moves, with Move (Return) and
/// Cancel (Esc). The store plans and carries out the move. GUI thread.
class RFChannelPairButtons : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned. compact: the device table's small form (54 points).
    RFChannelPairButtons(StationWrites* writes, bool compact, QWidget* parent = nullptr);
    ~RFChannelPairButtons() override;

    void setDevice(const MobileDevice& device);
    /// Takes the interface scale now in force (a live change of it).
    void followScale();
    /// The widget the confirmation bar floats in (an ancestor: the row);
    /// the parent when none is set.
    void setBarHost(QWidget* host) { m_barHost = host; }
    [[nodiscard]] QAbstractButton* button(qint64 rf) const;
    [[nodiscard]] std::optional<qint64> pendingTarget() const { return m_pending; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    /// The confirmation bar while a target waits; its text.
    [[nodiscard]] QFrame* confirmBar() const { return m_bar.data(); }
    [[nodiscard]] QString confirmText() const;

    /// A click on the button of rf.
    void tap(qint64 rf);
    /// The bar's Move and Cancel.
    void confirm();
    void cancel();

    QSize sizeHint() const override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void setPending(std::optional<qint64> rf);
    void placeBar();
    QCoro::Task<> moveAlone(qint64 rf);
    QCoro::Task<> moveWithLinks(qint64 rf, QString name);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    bool m_compact;
    MobileDevice m_device;
    bool m_shown = false;
    std::optional<qint64> m_pending;
    bool m_busy = false;
    QList<QAbstractButton*> m_buttons;
    ActivitySpinner* m_spinner = nullptr;
    QPointer<QWidget> m_barHost;
    QPointer<QFrame> m_bar;
    QLabel* m_barText = nullptr;
};
