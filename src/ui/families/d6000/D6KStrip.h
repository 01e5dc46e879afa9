#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"
#include "ui/kit/meters/ChannelStripKit.h"

#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

class BatteryIcon;
class D6000Manager;
class D6KSyncBadge;
class DeviceKindGlyph;
class LimitedNameField;
class NumberEntryText;
class QColor;
class QLabel;
class QPushButton;
class QToolButton;
class StripMeter;

/// The channel strip of one EM 6000 receiver channel: name, receiver state
/// and warnings in the frame's header, frequency with TV channel and bank,
/// RF A/B, LQI and audio meters, transmitter battery, test tone, sync and
/// encryption, the AF output stepper and entry, MUTE, identify and the
/// inline rename. It keeps no device state: setItem() shows the item's
/// values in place, and every change goes through the manager. The page
/// adds the selection, menu and drag (the signals below); a page that only
/// shows strips leaves them unconnected. GUI thread.
class D6KStrip : public ChannelStripFrame
{
    Q_OBJECT
public:
    explicit D6KStrip(const D6KStripItem& item, StripSize size, D6000Manager& manager,
                      QWidget* parent = nullptr);
    ~D6KStrip() override;

    /// New values of the same channel (or another): shown in place.
    void setItem(const D6KStripItem& item);
    [[nodiscard]] const D6KStripItem& item() const { return m_item; }
    void setStripSize(StripSize size);
    void setBlockReason(const std::optional<QString>& reason);
    void setEditing(bool editing);
    [[nodiscard]] bool isEditing() const { return m_editing; }
    void setMeterNote(const std::optional<QString>& note);
    /// Another strip on the page has the same title: the receiver and RX
    /// number show under it even while the receiver names are off.
    void setTitleShared(bool shared);
    /// Shows the values again (online state, receiver-name setting).
    void refresh();

    std::function<void()> onEndEdit;
    std::function<void()> onHistory;
    std::function<void()> onTab;
    std::function<void()> onBackTab;

    // What the strip shows and the controls it offers (tests, the page).
    [[nodiscard]] QLabel* carrierLabel() const { return m_carrier; }
    [[nodiscard]] QLabel* tvLabel() const { return m_tv; }
    [[nodiscard]] QPushButton* muteButton() const { return m_mute; }
    [[nodiscard]] QPushButton* identifyButton() const { return m_identify; }
    [[nodiscard]] QPushButton* stepDownButton() const { return m_down; }
    [[nodiscard]] QPushButton* stepUpButton() const { return m_up; }
    [[nodiscard]] NumberEntryText* afEntry() const { return m_afEntry; }
    [[nodiscard]] QWidget* afRow() const { return m_afRow; }
    [[nodiscard]] LimitedNameField* nameField() const;
    [[nodiscard]] StripMeter* meter(const QString& label) const;
    [[nodiscard]] QLabel* testTone() const { return m_tone; }
    [[nodiscard]] QLabel* encryptionLock() const { return m_lock; }
    [[nodiscard]] QWidget* transmitterAccessory() const { return m_accessory; }
    [[nodiscard]] QLabel* noTransmitter() const { return m_noTx; }
    [[nodiscard]] bool isOnline() const { return m_online; }

    /// Steps the AF output by −1 or +1 within its range (nothing unreported or at the end).
    void step(int step);
    /// An AF value typed into the entry.
    void enterAF(double value);
    void clickMute();
    void commitName(const QString& text);

Q_SIGNALS:
    /// A single click (after the double-click interval has not been waited for).
    void clicked(bool ctrl, bool shift);
    void doubleClicked();
    void menuRequested(const QPoint& globalPos);
    /// The strip was dragged beyond the start distance; the page starts the drag.
    void dragStarted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildContent();
    // The strip's parts top to bottom, then the title's accessory.
    [[nodiscard]] QWidget* buildFrequency();
    [[nodiscard]] QWidget* buildMeters();
    [[nodiscard]] QWidget* buildTransmitter();
    [[nodiscard]] QWidget* buildAFRow();
    [[nodiscard]] QWidget* buildButtons();
    void buildAccessory();
    void apply();
    /// Takes the strip's colours again for what is drawn in them (the lock,
    /// the radio symbol, the mute button).
    void restyle();
    void applyAccessory();
    void endEdit(bool commit, int tab);

    D6KStripItem m_item;
    StripSize m_stripSize;
    D6000Manager& m_manager;
    std::optional<QString> m_blockReason;
    bool m_online = false;
    bool m_editing = false;
    bool m_titleShared = false;
    std::optional<QPoint> m_pressAt;

    QWidget* m_body = nullptr;
    QPointer<LimitedNameField> m_nameField;
    QLabel* m_carrier = nullptr;
    QLabel* m_tv = nullptr;
    StripMeter* m_rfA = nullptr;
    StripMeter* m_rfB = nullptr;
    StripMeter* m_lqi = nullptr;
    StripMeter* m_af = nullptr;
    BatteryIcon* m_battery = nullptr;
    QLabel* m_noTx = nullptr;
    QLabel* m_tone = nullptr;
    D6KSyncBadge* m_sync = nullptr;
    QLabel* m_lock = nullptr;
    QWidget* m_afRow = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_up = nullptr;
    NumberEntryText* m_afEntry = nullptr;
    QPushButton* m_mute = nullptr;
    QPushButton* m_identify = nullptr;
    QWidget* m_accessory = nullptr;
    DeviceKindGlyph* m_glyph = nullptr;
    QLabel* m_radio = nullptr;
    QWidget* m_nameDot = nullptr;
};
