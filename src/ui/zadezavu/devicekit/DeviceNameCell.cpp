#include "ui/zadezavu/devicekit/DeviceNameCell.h"

#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"
#include "zadezavu/shell/devices/InlineParamTexts.h"
#include "zadezavu/store/DeviceFieldWrites.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

DeviceNameCell::DeviceNameCell(StationWrites* writes, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    setObjectName(QStringLiteral("deviceNameCell"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_check = new QLabel(this);
    m_check->hide();
    m_typeIcon = new DeviceTypeIcon(11, this);
    // A peer's name can be any length: one line, cut at its end with "…".
    m_name = new ElidedLabel(QString(), this);
    TextFit::allowShortening(m_name);
    QFont medium = m_name->font();
    medium.setWeight(QFont::Medium);
    m_name->setFont(medium);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_typeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_check);
    row->addWidget(m_typeIcon);
    row->addWidget(m_name, 1);

    m_singleTap.setSingleShot(true);
    connect(&m_singleTap, &QTimer::timeout, this, &DeviceNameCell::singleTapped);
    UIScale::track(this, [this, row] {
        row->setSpacing(UIScale::px(this, 4));
        m_check->setFixedSize(UIScale::px(this, 9), UIScale::px(this, 9));
    });
}

DeviceNameCell::~DeviceNameCell() = default;

QLabel* DeviceNameCell::nameLabel() const
{
    return m_name;
}

void DeviceNameCell::setDevice(const MobileDevice& device)
{
    m_device = device;
    m_typeIcon->setDevice(device);
    m_name->setFullText(device.name());
    if (m_field)
        m_field->setPlaceholderText(device.name());
    refreshTip();
}

void DeviceNameCell::refreshTip()
{
    KitLook::setTip(this, InlineParamTexts::nameTip(
                              m_device, m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt));
}

void DeviceNameCell::setShowsTypeIcon(bool shows)
{
    m_showsTypeIcon = shows;
    if (!isEditing())
        m_typeIcon->setVisible(shows);
}

void DeviceNameCell::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    m_check->setVisible(selected);
    update();
}

void DeviceNameCell::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_selected || !m_check->isVisible())
        return;
    QPainter p(this);
    SymbolGlyph::paint(p, QStringLiteral("checkmark"), QRectF(m_check->geometry()), KitLook::accent(this));
}

void DeviceNameCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !isEditing() && rect().contains(event->position().toPoint()))
        m_singleTap.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    QWidget::mouseReleaseEvent(event);
}

void DeviceNameCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click wins over the single click it began with.
    m_singleTap.stop();
    if (event->button() == Qt::LeftButton && !isEditing() &&
        !(m_store && StationNotices::readOnlyReason(*m_store)))
        setEditing(true);
    event->accept();
}

void DeviceNameCell::setEditing(bool editing)
{
    if (editing == isEditing())
        return;
    if (!editing) {
        LimitedNameField* field = m_field.data();
        m_field.clear();
        field->hide();
        field->deleteLater(); // its own signal may be under way
        m_name->show();
        m_typeIcon->setVisible(m_showsTypeIcon);
        Q_EMIT editingChanged(false);
        return;
    }
    m_singleTap.stop();
    // A fresh field each time: an inline field ends only once.
    auto* field = new LimitedNameField(LimitedNameField::Mode::inline_, this);
    field->setObjectName(QStringLiteral("nameField"));
    field->setPlaceholderText(m_device.name());
    field->setName(InlineParamTexts::editText(m_device));
    field->setAutoFocus(true);
    m_field = field;
    connect(field, &LimitedNameField::committed, this, &DeviceNameCell::commit);
    connect(field, &LimitedNameField::cancelled, this, [this] { setEditing(false); });
    connect(field, &LimitedNameField::tabbed, this, &DeviceNameCell::tabbed);
    connect(field, &LimitedNameField::backTabbed, this, &DeviceNameCell::backTabbed);
    m_name->hide();
    m_typeIcon->hide();
    static_cast<QHBoxLayout*>(layout())->insertWidget(2, field, 1);
    field->show();
    field->setFocus();
    Q_EMIT editingChanged(true);
}

void DeviceNameCell::commit(const QString& text)
{
    setEditing(false);
    if (!m_store || StationNotices::readOnlyReason(*m_store))
        return;
    const std::optional<QString> name = InlineParamTexts::nameToSend(m_device, text);
    if (!name)
        return;
    if (DeviceFieldWrites* writes = DeviceFieldWrites::of(m_writes.data()))
        writes->write(m_device, QStringLiteral("name"), JSONValue(*name));
}
