#include "ui/zadezavu/devices/DeviceTableHeader.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devices/DeviceTableCells.h"
#include "ui/zadezavu/devices/DeviceTableColumns.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

DeviceTableHeader::DeviceTableHeader(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    // Widths as in the rows: handle, chevron, name, RF, info, ident, LED,
    // battery, RF info, |, MIC, dot, audio, mic settings, |, IEM, dot, audio, IEM settings.
    const QList<double> widths{16, 28, 150, 56, 26, 26, 32, 66, 78, 1, 26, 16, 86, 280, 1, 26, 16, 86, 0};
    // What holds each title's width (the name's box, a centred title's blank column, the title itself).
    QList<QWidget*> columns;
    QHBoxLayout* nameRow = nullptr;
    for (int i = 0; i < widths.size(); ++i) {
        if (i == 2) {
            // The name column also holds the type filter, at its right end.
            auto* cell = new QWidget(this);
            nameRow = new QHBoxLayout(cell);
            nameRow->setContentsMargins(0, 0, 0, 0);
            QLabel* label = DeviceTableColumns::text(cell);
            m_labels.append(label);
            nameRow->addWidget(label);
            nameRow->addStretch(1);
            m_filter = new DeviceTypeFilterPicker(cell);
            nameRow->addWidget(m_filter);
            row->addWidget(cell);
            columns.append(cell);
            continue;
        }
        if (i >= 3 && i <= 5) {
            // "RF", "Info" and "Ident" are centred over narrow columns; a title
            // wider than its column runs into the spacing on both sides
            // instead of being cut, so it stands outside the layout over a
            // blank cell of the column's width.
            auto* column = new QWidget(this);
            QLabel* label = DeviceTableColumns::text(this); // made later: it stays over the cell
            label->setAlignment(Qt::AlignCenter);
            column->installEventFilter(this);
            m_centred.insert(column, label);
            m_labels.append(label);
            row->addWidget(column);
            columns.append(column);
            continue;
        }
        QLabel* label = DeviceTableColumns::text(this);
        m_labels.append(label);
        row->addWidget(label);
        columns.append(label);
    }
    row->addStretch(1);
    QFont bold = m_labels[10]->font();
    bold.setBold(true);
    m_labels[10]->setFont(bold);
    m_labels[15]->setFont(bold);
    // Sizes in points, again at every new interface scale; the MIC settings'
    // width is the rows' (shared from the table).
    UIScale::track(this, [this, row, nameRow, widths, columns] {
        row->setContentsMargins(UIScale::px(this, 8), UIScale::px(this, 4), UIScale::px(this, 8), 0);
        row->setSpacing(UIScale::px(this, DeviceTableColumns::kSpacing));
        nameRow->setSpacing(UIScale::px(this, 4));
        for (int i = 0; i < widths.size(); ++i) {
            DeviceTableColumns::sizeText(m_labels[i], this, 8);
            if (widths[i] > 0 && (i != 13 || !m_micWidthShared))
                columns[i]->setFixedWidth(UIScale::px(this, widths[i]));
        }
        m_labels[7]->setContentsMargins(UIScale::px(this, 6), 0, 0, 0);
        retranslate();
    });
}

void DeviceTableHeader::setMicSettingsWidth(int width)
{
    m_micWidthShared = true;
    m_labels[13]->setFixedWidth(width);
}

QStringList DeviceTableHeader::titles() const
{
    QStringList texts;
    for (const QLabel* label : m_labels)
        texts.append(label->text());
    return texts;
}

void DeviceTableHeader::retranslate()
{
    const QStringList texts{QString(),
                            QString(),
                            L("Nimi", "Name"),
                            QStringLiteral("RF"),
                            QStringLiteral("Info"),
                            QStringLiteral("Ident"),
                            QString(),
                            L("Aku", "Battery"),
                            QStringLiteral("RF info"),
                            QString(),
                            QStringLiteral("MIC"),
                            QStringLiteral("●"),
                            QStringLiteral("Audio"),
                            L("Mic seaded", "Mic settings"),
                            QString(),
                            QStringLiteral("IEM"),
                            QStringLiteral("●"),
                            QStringLiteral("Audio"),
                            L("IEM seaded", "IEM settings")};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(texts.value(i));
    for (auto it = m_centred.cbegin(); it != m_centred.cend(); ++it)
        placeCentred(it.key());
    if (m_filter)
        m_filter->refresh();
    const int sun = UIScale::px(this, 11);
    SymbolGlyph::show(m_labels[6], QStringLiteral("sun.max"), QPalette::PlaceholderText, sun);
    KitLook::setTip(m_labels[6], L("LED värv", "LED color"));
    KitLook::setTip(m_labels[11],
                    L("MIC Audio Link Mode (värv = režiim)", "MIC Audio Link Mode (colour = mode)"));
    KitLook::setTip(m_labels[16], L("IEM Audio Link Mode (värv = režiim, poolitatud = stereo)",
                                    "IEM Audio Link Mode (colour = mode, split = stereo)"));
}

void DeviceTableHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool DeviceTableHeader::eventFilter(QObject* watched, QEvent* event)
{
    auto* column = qobject_cast<QWidget*>(watched);
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_centred.contains(column))
        placeCentred(column);
    return QWidget::eventFilter(watched, event);
}

void DeviceTableHeader::placeCentred(QWidget* column)
{
    QLabel* label = m_centred.value(column);
    const int width = std::max(column->width(), label->sizeHint().width());
    label->setGeometry(column->x() + (column->width() - width) / 2, column->y(), width, column->height());
}

QRect DeviceTableHeader::columnOf(int index) const
{
    QLabel* label = m_labels.value(index);
    for (auto it = m_centred.cbegin(); it != m_centred.cend(); ++it) {
        if (it.value() == label)
            return it.key()->geometry();
    }
    return label ? label->geometry() : QRect();
}
