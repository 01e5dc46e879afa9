/*
 * Wraps a settings panel in a window-modal dialog: the panel scrolls in the upper part, while a
 * separator and the close button stay in place beneath it. The constructor builds the widgets
 * once. A tracked function then redoes margins, minimum size and ideal size for the current scale,
 * with m_sizedAt telling a scale change from a repeated call. A language change reaches applyTexts
 * through changeEvent, and the heading is asked from the panel.
 */
#include "ui/zadezavu/bulk/CommonSettingsSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/bulk/CommonSettingsPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

CommonSettingsSheet::CommonSettingsSheet(StationWrites* writes, CommonSettingsRequest request,
                                         QWidget* parent)
    : QDialog(parent)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("commonSettingsSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll);
    auto* padded = new QVBoxLayout(content);
    // Reads m_request, because the request parameter has already been moved from. The panel is a
    // child of content, which setWidget hands to the scroll area, so it goes when the sheet does.
    m_panel = new CommonSettingsPanel(writes, m_request.ids, m_request.title, m_request.groupColor,
                                      m_request.scopeNote, content);
    padded->addWidget(m_panel);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setForegroundRole(QPalette::Mid);
    column->addWidget(line);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("close"));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter typed in a field
    // of the panel could press this one and close the sheet.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(m_close);
    column->addLayout(bottom);
    applyTexts();

    UIScale::track(this, [this, padded, bottom] {
        const int pad = UIScale::px(this, 18);
        padded->setContentsMargins(pad, pad, pad, pad);
        const int edge = UIScale::px(this, 12);
        bottom->setContentsMargins(edge, edge, edge, edge);
        setMinimumSize(UIScale::px(this, 560), UIScale::px(this, 460));
        // The ideal size at every scale, within the screen's room, so a sheet
        // open across a scale change takes the size one made at it takes; a
        // size the user gave it holds until the scale moves.
        const double factor = UIScale::factorFor(this);
        // Called again at 1.25 after sizing at 1.25, the function stops here and the size the user
        // gave stays; margins and minimum size have been redone by then.
        if (m_sizedAt && std::abs(*m_sizedAt - factor) < 1e-9)
            return;
        m_sizedAt = factor;
        const std::optional<QSizeF> room = UIScale::mainScreenVisible();
        // Each side is cut on its own: a side of 900 in a room of 1440 by 820 gives 900 by 820.
        const int side = UIScale::px(this, 600);
        resize(room ? std::min(side, int(room->width())) : side,
               room ? std::min(side, int(room->height())) : side);
    });
}

QString CommonSettingsSheet::title() const
{
    return m_panel->heading();
}

void CommonSettingsSheet::applyTexts()
{
    setWindowTitle(L("Ühised seaded", "Common settings"));
    m_close->setText(L("Sulge", "Close"));
    KitLook::setTip(m_close, L("Sulgeb akna – valitud väärtused on juba saadetud (Esc)",
                               "Closes the window – chosen values have already been sent (Esc)"));
}

// m_close is null until the constructor has made the button; a language event before that has
// nothing to word.
void CommonSettingsSheet::changeEvent(QEvent* event)
{
    // The panel words itself; the sheet's own texts are these.
    if (event->type() == QEvent::LanguageChange && m_close)
        applyTexts();
    QDialog::changeEvent(event);
}
