/*
 * A click passes the app model to ManualOpen::contextHelp, which picks the section for the page on
 * screen. The button is enabled or disabled by follow, run once at construction and again on every
 * navigationChanged. The model is held by reference and must outlive the button.
 */
#include "ui/manual/ManualHelpButton.h"

#include "foundation/settings/AppLanguage.h"
#include "shell/AppModel.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/manual/ManualOpen.h"

#include <QKeySequence>

ManualHelpButton::ManualHelpButton(AppModel& app, QWidget* parent)
    : QToolButton(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("manualHelpButton"));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setText(L("Juhend", "Manual"));
    // Shown in the tip only; the button sets no shortcut itself. The combination must match the
    // one ManualCommands gives the manual's menu entry.
    const QString keys = QKeySequence(Qt::CTRL | Qt::Key_Question).toString(QKeySequence::NativeText);
    KitLook::setTip(this, L("Ava juhend selle vaate kohta (%1 avab kogu juhendi)",
                            "Open the manual for this view (%1 opens the whole manual)")
                              .arg(keys));
    UIScale::track(this, [this] {
        const int side = UIScale::px(this, 14);
        setIconSize(QSize(side, side));
        // In the text colour as drawn, so a switch of appearance keeps it seen.
        setIcon(SymbolGlyph::icon(QStringLiteral("questionmark.circle"), QPalette::ButtonText));
    });
    connect(this, &QToolButton::clicked, this, [this] { ManualOpen::contextHelp(m_app); });
    connect(&app, &AppModel::navigationChanged, this, &ManualHelpButton::follow);
    // The signal reports later changes only, so the state at the start is read here.
    follow();
}

void ManualHelpButton::follow()
{
    // The same test makes contextHelp return early. A family, hub or frequency page lying over the
    // manual's section keeps the button enabled, since help for that page can still be asked for.
    setEnabled(!ManualOpen::manualOnScreen(m_app));
}
