#include "ui/families/l6000/ChargerNameLabel.h"

#include "links/sennheiser/l6000/ChargerManager.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

ChargerNameLabel::ChargerNameLabel(const ChargerInfo& info, const QFont& font, int fieldWidth,
                                   QWidget* parent)
    : QWidget(parent)
    , m_info(info)
    , m_fieldWidth(fieldWidth)
{
    setObjectName(QStringLiteral("chargerName"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(ChargerManager::shared().displayName(info), this);
    m_label->setFont(font);
    row->addWidget(m_label);
}

void ChargerNameLabel::setInfo(const ChargerInfo& info)
{
    m_info = info;
    m_label->setText(ChargerManager::shared().displayName(info));
}

QString ChargerNameLabel::text() const
{
    return m_label->text();
}

void ChargerNameLabel::setEditing(bool editing)
{
    if (editing == isEditing())
        return;
    if (!editing) {
        m_field->deleteLater();
        m_field = nullptr;
        m_label->show();
        Q_EMIT editingChanged(false);
        return;
    }
    m_field = new LimitedNameField(LimitedNameField::Mode::inline_, this);
    m_field->setAllowsAllCharacters(true);
    m_field->setAutoFocus(true);
    m_field->setName(m_label->text());
    m_field->setFixedWidth(UIScale::px(this, m_fieldWidth));
    m_field->setFont(m_label->font());
    m_label->hide();
    layout()->addWidget(m_field);
    QPointer<ChargerNameLabel> self(this);
    const QString id = m_info.id;
    connect(m_field, &LimitedNameField::committed, this, [self, id](const QString& name) {
        // The newest state of the charger, not the one the label was made with.
        if (const std::optional<ChargerInfo> now = ChargerManager::shared().charger(id))
            ChargerManager::shared().rename(*now, name);
        if (self)
            self->setEditing(false);
    });
    connect(m_field, &LimitedNameField::cancelled, this, [self] {
        if (self)
            self->setEditing(false);
    });
    m_field->show();
    Q_EMIT editingChanged(true);
}

void ChargerNameLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_handlesDoubleClick && !ChargerManager::shared().renameBlockReason(m_info)) {
        setEditing(true);
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
