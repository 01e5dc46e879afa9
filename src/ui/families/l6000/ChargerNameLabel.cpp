/*
 * Shows a charger's name and swaps it for an inline field while editing. The field pointer is also
 * the editing flag: setEditing creates or drops the field, and refresh reads the flag to choose
 * which marks and tip appear. New info, a new font and the manager's signals all end in refresh,
 * which asks the manager for the name again. A committed name closes the field first and is then
 * sent to the manager.
 */
#include "ui/families/l6000/ChargerNameLabel.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

ChargerNameLabel::ChargerNameLabel(const ChargerInfo& info, const QFont& font, int fieldWidth,
                                   QWidget* parent)
    : QWidget(parent)
    , m_info(info)
    , m_font(font)
    , m_fieldWidth(fieldWidth)
{
    setObjectName(QStringLiteral("chargerName"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The charger's own name, of any length: on one line, cut with "…".
    m_label = PeerName::label(this);
    row->addWidget(m_label);
    m_tag = new QLabel(this);
    m_tag->setObjectName(QStringLiteral("aliasTag"));
    row->addWidget(m_tag);
    m_spinner = new ActivitySpinner(10, this);
    row->addWidget(m_spinner);
    row->addStretch(1);
    UIScale::track(this, [this, row] {
        row->setSpacing(UIScale::px(this, 3));
        SymbolGlyph::show(m_tag, QStringLiteral("tag"), KitLook::secondary(this), UIScale::px(this, 9));
    });
    ChargerManager& chargers = ChargerManager::shared();
    connect(&chargers, &ChargerManager::aliasesChanged, this, &ChargerNameLabel::refresh);
    connect(&chargers, &ChargerManager::renamingChanged, this, &ChargerNameLabel::refresh);
    refresh();
}

void ChargerNameLabel::setInfo(const ChargerInfo& info)
{
    m_info = info;
    refresh();
}

void ChargerNameLabel::setNameFont(const QFont& font)
{
    m_font = font;
    refresh();
}

void ChargerNameLabel::setHandlesDoubleClick(bool handles)
{
    m_handlesDoubleClick = handles;
    refresh();
}

void ChargerNameLabel::refresh()
{
    const ChargerManager& chargers = ChargerManager::shared();
    m_label->setFullText(chargers.names().displayName(m_info));
    // The italic goes on a copy, so m_font stays as the owner gave it and the slant follows the
    // alias at each refresh.
    QFont font = m_font;
    font.setItalic(chargers.names().hasAlias(m_info));
    m_label->setFont(font);
    m_tag->setVisible(!isEditing() && chargers.names().hasAlias(m_info));
    m_spinner->setVisible(!isEditing() && chargers.names().renaming().contains(m_info.id));
    // Plain text: the name is the charger's own.
    KitLook::setTip(this, m_handlesDoubleClick && !isEditing() ? tipText() : QString());
    if (m_field)
        KitLook::setTip(m_field, fieldTip());
}

QString ChargerNameLabel::text() const
{
    return m_label->fullText();
}

QString ChargerNameLabel::tipText() const
{
    const ChargerManager& chargers = ChargerManager::shared();
    QStringList lines;
    // With a local name the tip has two or three lines: the note, the charger's own name if it has
    // one, then the lock reason or the renaming hint. Without a local name only the last line
    // remains.
    if (chargers.names().hasAlias(m_info)) {
        lines.append(L("Nimi salvestati ainult selles programmis – laadija ei lubanud muuta",
                       "Name saved in this program only – the charger did not allow changing it"));
        if (!m_info.name.isEmpty())
            lines.append(L("Laadija enda nimi: ", "The charger's own name: ") + m_info.name);
    }
    if (const std::optional<QString> reason = chargers.names().renameBlockReason(m_info))
        lines.append(L("Nime muutmine on lukus: ", "Renaming is locked: ") + *reason);
    else
        lines.append(L("Topeltklõps muudab laadija nime", "Double-click to rename the charger"));
    return lines.join(u'\n');
}

QString ChargerNameLabel::fieldTip() const
{
    const QString n = QString::number(ChargerManager::shared().names().nameLimit(m_info.id));
    return L("Enter või klõps väljas salvestab, Esc tühistab (max ",
             "Return or a click outside saves, Esc cancels (max ") +
           n + L(" märki)", " characters)");
}

void ChargerNameLabel::setEditing(bool editing)
{
    // Asking for the present state does nothing, so a second field is never made and
    // editingChanged marks real changes only.
    if (editing == isEditing())
        return;
    if (!editing) {
        // Closing can run inside the field's own committed or cancelled signal, so the field is
        // deleted later, not under its running handler. The pointer is cleared before refresh,
        // which would otherwise still see editing and keep the marks hidden.
        m_field->deleteLater();
        m_field = nullptr;
        m_label->show();
        refresh();
        Q_EMIT editingChanged(false);
        return;
    }
    m_field = new LimitedNameField(LimitedNameField::Mode::inline_, this);
    m_field->setObjectName(QStringLiteral("chargerNameField"));
    m_field->setAllowsAllCharacters(true);
    m_field->setAutoFocus(true);
    m_field->setPlaceholderText(L("Laadija nimi", "Charger name"));
    m_field->setName(ChargerManager::shared().names().displayName(m_info));
    // Captures the field itself, not m_field, which is reset on closing and may point to a newer
    // field afterwards.
    UIScale::track(m_field,
                   [this, field = m_field] { field->setFixedWidth(UIScale::px(field, m_fieldWidth)); });
    m_field->setFont(m_font);
    m_label->hide();
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, m_field);
    QPointer<ChargerNameLabel> self(this);
    // The id is fixed when editing starts, so the name goes to that charger even if setInfo
    // replaces m_info meanwhile. After closing the field the handler uses only the id and the
    // name. If the manager no longer has the charger, the name is dropped.
    const QString id = m_info.id;
    connect(m_field, &LimitedNameField::committed, this, [self, id](const QString& name) {
        if (self)
            self->setEditing(false);
        // The newest state of the charger, not the one the label was made with.
        if (const std::optional<ChargerInfo> now = ChargerManager::shared().charger(id))
            ChargerManager::shared().names().rename(*now, name);
    });
    connect(m_field, &LimitedNameField::cancelled, this, [self] {
        if (self)
            self->setEditing(false);
    });
    refresh();
    m_field->show();
    Q_EMIT editingChanged(true);
}

void ChargerNameLabel::beginEdit()
{
    // The lock is checked here and not in setEditing, so code that must respect it starts editing
    // through this method.
    if (const std::optional<QString> reason = ChargerManager::shared().names().renameBlockReason(m_info)) {
        KitLook::beep();
        ToastCenter::shared().show(*reason);
        return;
    }
    setEditing(true);
}

void ChargerNameLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // When not handled here, the event goes to the base class, which leaves it unaccepted, so a
    // parent such as ChargerTemperatureItem receives the double click.
    if (m_handlesDoubleClick && event->button() == Qt::LeftButton && !isEditing()) {
        beginEdit();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
