#pragma once

#include "links/shure/psm1000/PSMChannel.h"
#include "links/shure/psm1000/screen/PSMRequests.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/meters/StripMeter.h"

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <optional>

class QVBoxLayout;

/// One P10T channel as a channel strip: name, frequency with its TV channel
/// and group/channel, the two input meters, input level, audio mode, RF
/// power and RF mute. Editable on the PSM 1000 page (radio changes ask
/// through onConfirm, the input level and the name go to the manager at
/// once), read-only on the dashboards. update() takes a new snapshot and
/// changes only what differs, so a meter report repaints the meters alone.
/// Mouse clicks, double clicks and drags on the strip's own surface go to
/// the owner's callbacks; the strip holds no selection. GUI thread.
class PSMStrip : public ChannelStripFrame
{
    Q_OBJECT
public:
    /// What the strip shows besides the channel.
    struct State
    {
        QString transmitterName;            ///< for the subtitle
        std::optional<QString> blockReason; ///< why it cannot be written now; none: writable
        bool live = false;                  ///< not dimmed
        bool selected = false;
        std::optional<QColor> groupColor;
        bool editing = false; ///< the inline name editor is open
    };

    PSMStrip(const PSMChannel& channel, const State& state, StripSize size, bool readOnly,
             QWidget* parent = nullptr);
    ~PSMStrip() override;

    /// Brings the strip to this snapshot; rows appear or go only when the
    /// channel's shape changes (a notice, the calibration).
    void update(const PSMChannel& channel, const State& state);
    [[nodiscard]] const PSMChannel& channel() const { return m_channel; }
    [[nodiscard]] const State& state() const { return m_state; }
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }

    std::function<void()> onEndEdit;
    std::function<void()> onFrequency;
    std::function<void(const PSMConfirm&)> onConfirm;
    std::function<void()> onTab;
    std::function<void()> onBackTab;
    std::function<void()> onCalibrate;
    /// A click on the strip's surface with the modifiers held.
    std::function<void(Qt::KeyboardModifiers)> onClick;
    std::function<void()> onDoubleClick;
    /// A channel id dropped on the strip.
    std::function<void(const QString&)> onDrop;
    /// A right-click (or the menu key) at this place on the screen.
    std::function<void(const QPoint&)> onContextMenu;

    // What tests and the gallery look at.
    [[nodiscard]] LimitedNameField* nameEditor() const { return m_nameEditor; }
    [[nodiscard]] QPushButton* frequencyButton() const { return m_frequency; }
    [[nodiscard]] QLabel* frequencyLabel() const { return m_frequencyText; }
    [[nodiscard]] QToolButton* powerMenu() const { return m_power; }
    [[nodiscard]] QLabel* powerLabel() const { return m_powerText; }
    [[nodiscard]] QPushButton* muteButton() const { return m_mute; }
    [[nodiscard]] QPushButton* calibrateButton() const { return m_calibrate; }
    [[nodiscard]] QToolButton* stepDown() const { return m_down; }
    [[nodiscard]] QToolButton* stepUp() const { return m_up; }
    [[nodiscard]] NumberEntryText* inputEntry() const { return m_input; }
    [[nodiscard]] QList<StripMeter*> meters() const;
    [[nodiscard]] QWidget* resyncBanner() const { return m_resync; }
    [[nodiscard]] QLabel* subLineLabel() const { return m_subLine; }
    [[nodiscard]] QLabel* modeLabel() const { return m_mode; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// The rows of the current shape, made anew.
    void build();
    /// The strip's four text faces at its size.
    enum class Face { body, bold, digits, boldDigits };
    /// Gives the widget the face at the strip's size now and after every scale change.
    void follow(QWidget* widget, Face face) const;
    // The rows top to bottom; each adds itself to the column where the shape has it.
    void buildNameEditor(QWidget* content, QVBoxLayout* column);
    void buildResync(QWidget* content, QVBoxLayout* column);
    void buildFrequency(QWidget* content, QVBoxLayout* column);
    void buildMeters(QWidget* content, QVBoxLayout* column);
    void buildInputLevel(QWidget* content, QVBoxLayout* column);
    void buildModeLines(QWidget* content, QVBoxLayout* column);
    void buildPower(QWidget* content, QVBoxLayout* column);
    void buildMute(QWidget* content, QVBoxLayout* column);
    /// The values into the rows as they are.
    void fill();
    [[nodiscard]] bool shapeDiffers(const PSMChannel& channel, const State& state) const;
    [[nodiscard]] bool calibrated() const;
    [[nodiscard]] bool powerFixed() const;
    [[nodiscard]] bool showRaw() const;
    /// The mute button's well in the colours of its state, at the current scale.
    void styleMute();
    void commitName(const QString& text);
    void step(int by);

    PSMChannel m_channel;
    State m_state;
    bool m_readOnly = false;
    /// The shape the rows were built for.
    struct Shape
    {
        bool editing = false;
        bool resync = false;
        bool calibrated = false;
        bool powerFixed = false;
        bool showRaw = false;
        bool muteBadge = false;
        friend bool operator==(const Shape&, const Shape&) = default;
    } m_shape;
    [[nodiscard]] Shape shapeOf(const PSMChannel& channel, const State& state) const;

    QPointer<LimitedNameField> m_nameEditor;
    QPointer<QWidget> m_resync;
    QPointer<QPushButton> m_frequency;
    QPointer<QLabel> m_frequencyText;
    QPointer<QLabel> m_subLine;
    QList<QPointer<StripMeter>> m_meters;
    QPointer<QWidget> m_meterBox;
    QPointer<QLabel> m_rawLine;
    QPointer<QPushButton> m_calibrate;
    QPointer<QToolButton> m_down;
    QPointer<QToolButton> m_up;
    QPointer<NumberEntryText> m_input;
    QPointer<QLabel> m_inputText;
    QPointer<QLabel> m_mode;
    QPointer<QLabel> m_lineLevel;
    QPointer<QToolButton> m_power;
    QPointer<QLabel> m_powerText;
    QPointer<QPushButton> m_mute;
    QPointer<QLabel> m_muteBadge;
    QPoint m_pressAt;
    bool m_pressed = false;
};
