/*
 * Shows one segment for each access mode the family offers and turns clicks into writes to
 * OtherSystems. No mode is stored here: choose() compares the click with the mode held by
 * m_systems and writes through setAccess(), and refresh() then checks the matching segment.
 * refresh() also runs when this family's access changes elsewhere and when the language or tooltip
 * setting changes. The picker paints the backdrop, and the segments paint themselves over it at
 * the same rowOpacity().
 */
#include "ui/kit/controls/SystemAccessPicker.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace {

QString symbolOf(SystemAccess mode)
{
    switch (mode) {
    case SystemAccess::offline: return QStringLiteral("powersleep");
    case SystemAccess::viewOnly: return QStringLiteral("eye");
    case SystemAccess::online: return QStringLiteral("slider.horizontal.3");
    }
    return {};
}

QColor selectedFill(SystemAccess mode)
{
    switch (mode) {
    case SystemAccess::offline: return KitColors::grey();
    case SystemAccess::viewOnly: return KitColors::blue();
    case SystemAccess::online: return KitColors::green();
    }
    return KitColors::grey();
}

/// One segment: symbol and label on a rounded fill while selected.
class Segment final : public QAbstractButton
{
public:
    // The picker is also the parent, so it deletes its segments and m_picker stays valid for their
    // whole life.
    Segment(SystemAccess mode, SystemAccessPicker* picker)
        : QAbstractButton(picker)
        , m_mode(mode)
        , m_picker(picker)
    {
        // A checkable button toggles itself on a click before clicked is emitted, which is why
        // choose() has to put the checks right again.
        setCheckable(true);
        // Reached by Tab only; a mouse click does not move the focus here.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] SystemAccess mode() const { return m_mode; }

    // With the fixed size policy this is the segment's real size, so the insets must match those
    // in paintEvent(). With lengths unscaled, a label 40 wide gives 8 * 2 + 10 + 4 + 40 = 70.
    // Rounding up keeps the last pixel of the text from being cut.
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetrics fm(labelFont());
        const double w = UIScale::pt(this, 8) * 2 + symbolSide() + UIScale::pt(this, 4) +
                         fm.horizontalAdvance(m_mode.label());
        const double h = UIScale::pt(this, 4) * 2 + std::max<double>(fm.height(), symbolSide());
        return {int(std::ceil(w)), int(std::ceil(h))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Set before anything is drawn, so fill, symbol and text all fade together.
        p.setOpacity(m_picker->rowOpacity());
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(selectedFill(m_mode));
            const double r = UIScale::pt(this, 5);
            p.drawRoundedRect(QRectF(rect()), r, r);
        }
        const QColor fg = isChecked() ? QColor(Qt::white) : palette().color(QPalette::WindowText);
        const double pad = UIScale::pt(this, 8);
        const double side = symbolSide();
        SymbolGlyph::paint(p, symbolOf(m_mode), QRectF(pad, (height() - side) / 2, side, side), fg);
        p.setFont(labelFont());
        p.setPen(fg);
        // The text starts after the padding, the symbol and the gap: unscaled, 8 + 10 + 4 = 22.
        const double x = pad + side + UIScale::pt(this, 4);
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_mode.label());
    }

private:
    // Used for measuring and for painting alike, so the label fits the width worked out in
    // sizeHint().
    [[nodiscard]] QFont labelFont() const { return UIScale::textFont(this, UIScale::kCaption, QFont::Bold); }
    [[nodiscard]] double symbolSide() const { return UIScale::pt(this, 10); }

    SystemAccess m_mode;
    SystemAccessPicker* m_picker;
};

} // namespace

SystemAccessPicker::SystemAccessPicker(OtherSystemKind kind, OtherSystems& systems, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_systems(systems)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_row = new QHBoxLayout(this);
    UIScale::track(this, [this] {
        const int gap = UIScale::px(this, 2);
        m_row->setContentsMargins(gap, gap, gap, gap);
        m_row->setSpacing(gap);
    });
    for (const SystemAccess mode : kind.accessChoices()) {
        auto* segment = new Segment(mode, this);
        // clicked comes from a click and not from setChecked(), so refresh() can set the checks
        // without calling choose() again.
        connect(segment, &QAbstractButton::clicked, this, [this, mode] { choose(mode); });
        m_row->addWidget(segment);
        m_segments << segment;
    }
    // The signal names the family by its raw value; changes to other families are ignored.
    connect(&m_systems, &OtherSystems::accessChanged, this, [this](const QString& raw) {
        if (raw == m_kind.rawValue())
            refresh();
    });
    // Labels and tips are texts in the current language, and the tips can be switched off, so both
    // settings call for a refresh.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String("language") || key == QLatin1String("set.tooltips"))
            refresh();
    });
    refresh();
}

SystemAccess SystemAccessPicker::modeOf(const QAbstractButton* segment) const
{
    // The cast is unchecked: pass only buttons taken from segments().
    return static_cast<const Segment*>(segment)->mode();
}

double SystemAccessPicker::rowOpacity() const
{
    return m_systems.isEnabled(m_kind) ? 1.0 : 0.5;
}

// Each path calls refresh(), because the click has already toggled the segment and the row must
// show the mode m_systems holds.
void SystemAccessPicker::choose(SystemAccess mode)
{
    const SystemAccess current = m_systems.access(m_kind);
    if (mode == current) {
        refresh(); // a click on the selected segment must not uncheck it
        return;
    }
    if (mode == SystemAccess::online) {
        refresh(); // the segment shows the mode that holds until the answer
        // Both callbacks capture nothing and work on the picker they are handed: the question may
        // outlast this picker and go over to one made anew. The first may be called again after a
        // language switch, so it builds its texts afresh each time.
        ConfirmPrompt::open(
            this,
            [](const SystemAccessPicker& picker) {
                return ConfirmPrompt{
                    L("Lülitada ", "Switch ") + picker.m_kind.title() + L(" Online?", " online?"),
                    L("Kui mõni teine arvuti seadmeid juhib, võivad muudatused omavahel konflikti minna.",
                      "If another computer is controlling the devices, changes may conflict with each "
                      "other."),
                    L("Tühista", "Cancel"), L("Lülita Online", "Go online")};
            },
            [](SystemAccessPicker& picker, bool yes) {
                if (yes)
                    picker.m_systems.setAccess(SystemAccess::online, picker.m_kind);
                // Runs for either answer; after a no, the mode is unchanged and the same segment
                // stays checked.
                picker.refresh();
            });
        return;
    }
    m_systems.setAccess(mode, m_kind);
    refresh();
}

void SystemAccessPicker::refresh()
{
    const bool on = m_systems.isEnabled(m_kind);
    const SystemAccess current = m_systems.access(m_kind);
    const bool tips = AppSettings::tooltipsOn();
    // Disabling the row disables the segments with it, so no click reaches choose() while the
    // family is off.
    setEnabled(on);
    for (QAbstractButton* b : std::as_const(m_segments)) {
        const SystemAccess mode = modeOf(b);
        // No button group ties the segments together; comparing each with the current mode is what
        // keeps at most one checked.
        b->setChecked(mode == current);
        // While off, the row's own tip (where to switch the family on) shows.
        b->setToolTip(tips && on ? mode.explanation() : QString());
        // The label's width may have changed with the language, so the layout must ask for the
        // size again.
        b->updateGeometry();
    }
    QString tip;
    if (tips) {
        tip = on ? current.explanation()
                 : m_kind.title() + L(" on välja lülitatud (Settings → Süsteemid ja paroolid)",
                                      " is turned off (Settings → Systems & passwords)");
    }
    setToolTip(tip);
    // The backdrop's opacity follows isEnabled(), so it is repainted as well.
    update();
}

void SystemAccessPicker::changeEvent(QEvent* event)
{
    // The size hints are measured from the font, so the layout has to fetch them again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        for (QAbstractButton* b : std::as_const(m_segments))
            b->updateGeometry();
    }
    QWidget::changeEvent(event);
}

void SystemAccessPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(rowOpacity());
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(KitColors::secondary(palette()), 0.15));
    // The segments sit 2 inside the edge with corners of radius 5, so 5 + 2 = 7 makes the outer
    // corners run parallel to theirs.
    const double r = UIScale::pt(this, 7);
    p.drawRoundedRect(QRectF(rect()), r, r);
}
