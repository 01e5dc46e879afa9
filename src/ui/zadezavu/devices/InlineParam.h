#pragma once

#include "foundation/params/ParamSpec.h"
#include "records/zadezavu/MobileDevice.h"
#include "ui/kit/controls/ValueSlider.h"
#include "zadezavu/store/StationFaces.h"

#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <optional>

class InlineParamFace;
class PopoverChoiceMenu;
class LowCutGlyph;
class StationRead;
class StationWrites;

/// One setting of a device in its table row: an icon above a short value,
/// changed where it stands. A slider opens a fader popover, a choice a menu
/// (the low cut a list under its glyph), a toggle switches on a click. The
/// cell shows what the store mirrors and writes every change at once through
/// DeviceFieldWrites (in the order made; nothing while the station is
/// read-only). A missing value or key without a description leaves an
/// empty 34-point place so the columns stay aligned. GUI thread.
class InlineParam : public QWidget
{
    Q_OBJECT
public:
    enum class Form : quint8 { placeholder, slider, choice, lowCut, toggle, plain };

    /// writes: not owned. icon: a symbol for a key without its own.
    InlineParam(StationWrites* writes, const QString& key, QWidget* parent = nullptr,
                const QString& icon = {});
    ~InlineParam() override;

    void setDevice(const MobileDevice& device);
    [[nodiscard]] QString key() const { return m_key; }
    [[nodiscard]] Form form() const { return m_form; }
    /// The cell's text ("Mom.", "12 dB", "L 30", "ON"; the glyph's for the low cut).
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool isHighlighted() const;
    /// The tooltip of the cell's control (empty while tips are off).
    [[nodiscard]] QString tip() const;

    /// What a click does: toggles, opens the menu, the list or the fader.
    void activate();
    /// The choice menu while open.
    [[nodiscard]] QMenu* menu() const { return m_menu.data(); }
    /// The low-cut list's menu (its popover while open).
    [[nodiscard]] PopoverChoiceMenu* lowCutMenu() const { return m_lowCutMenu; }
    /// The fader popover while open, and its fader.
    [[nodiscard]] QFrame* faderPopover() const { return m_popover.data(); }
    [[nodiscard]] ValueSlider* fader() const { return m_fader.data(); }
    /// Writes the choice at index (a menu entry or low-cut row); nothing
    /// outside the list.
    void choose(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Gives the shown part (the face or the low-cut list) its place.
    void place();
    void openMenu();
    void openFader();
    void write(const JSONValue& value);
    [[nodiscard]] std::optional<JSONValue> value() const;
    [[nodiscard]] QString iconName() const;

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QString m_key;
    QString m_icon;
    MobileDevice m_device;
    std::optional<ParamSpec> m_spec;
    Form m_form = Form::placeholder;
    InlineParamFace* m_face = nullptr;
    PopoverChoiceMenu* m_lowCutMenu = nullptr;
    LowCutGlyph* m_lowCutGlyph = nullptr;
    QPointer<QMenu> m_menu;
    QPointer<QFrame> m_popover;
    QPointer<ValueSlider> m_fader;
};
