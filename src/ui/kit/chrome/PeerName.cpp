#include "ui/kit/chrome/PeerName.h"

#include <memory>

#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMenu>

namespace {

/// Sets the widget's text from the cut name now and again whenever its
/// font or scale changes (the room of a name follows both).
template<typename Shown>
void peerNameFollow(Shown* widget, const QString& name, const PeerName::Around& around, bool command)
{
    // The tip is the label's own until the name is cut, and again once whole.
    auto tipped = std::make_shared<bool>(false);
    const auto apply = [widget, name, around, command, tipped] {
        const QString shown = PeerName::cut(widget, widget->font(), name);
        const QString text = around ? around(shown) : shown;
        widget->setText(command ? KitText::buttonText(text) : text);
        if (command || (shown == name && !*tipped))
            return;
        *tipped = shown != name;
        KitLook::setTip(widget, *tipped ? name : QString());
    };
    UIScale::track(widget, "peerName", apply);
    KitLook::followEvent(widget, QEvent::FontChange, apply);
}

} // namespace

namespace PeerName {

ElidedLabel* label(QWidget* parent, double widestPt)
{
    auto* name = new ElidedLabel(QString(), parent);
    follow(name, widestPt);
    return name;
}

void follow(ElidedLabel* label, double widestPt)
{
    TextFit::allowShortening(label);
    label->setTipWhileShortened(true);
    UIScale::track(label, [label, widestPt] { label->setNaturalWidthUpTo(UIScale::px(label, widestPt)); });
}

ElidedLabel* make(const QString& name, QWidget* parent, double relative, bool secondary, QFont::Weight weight)
{
    ElidedLabel* shown = label(parent);
    UIScale::followText(shown, relative, weight);
    if (secondary)
        KitLook::followInk(shown, KitColors::secondary);
    shown->setFullText(name);
    return shown;
}

QString cut(const QWidget* owner, const QFont& font, const QString& name, double widestPt)
{
    // A rule of the design, not a fault: noted on no widget.
    return TextFit::elided(nullptr, 0, QFontMetrics(font), name, UIScale::px(owner, widestPt),
                           TextFit::Shortening::allowed);
}

void show(QLabel* label, const QString& name, Around around)
{
    label->setTextFormat(Qt::PlainText);
    peerNameFollow(label, name, around, false);
}

void show(QAbstractButton* button, const QString& name, Around around)
{
    peerNameFollow(button, name, around, true);
}

QAction* addEntry(QMenu* menu, const QString& name, Around around)
{
    const QString shown = cut(menu, menu->font(), name);
    QAction* entry = menu->addAction(KitText::buttonText(around ? around(shown) : shown));
    if (shown != name) {
        menu->setToolTipsVisible(true);
        entry->setToolTip(KitLook::plainTip(name));
    }
    return entry;
}

} // namespace PeerName
