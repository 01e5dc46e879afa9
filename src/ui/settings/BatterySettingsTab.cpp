/*
 * Shows the battery limits and writes each edit straight to AppSettings. The constructor builds
 * the rows and connects the steppers, then load() fills them from the settings. Changes travel in
 * a circle: a stepper writes a setting, AppSettings reports the key, and load() brings steppers,
 * labels, tips and preview into line. load() blocks the steppers' signals, which keeps that circle
 * from writing again.
 */
#include "ui/settings/BatterySettingsTab.h"

#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsResets.h"
#include "foundation/settings/SettingsTabTexts.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/settings/SettingsPage.h"
#include "ui/shell/ShellTip.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

/// The coloured dot before a limit's label.
class BatteryLimitDot final : public QWidget
{
public:
    BatteryLimitDot(QColor color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 10), UIScale::px(this, 10)); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(rect());
    }

private:
    QColor m_color;
};

/// A label with an optional dot before it, as one form label.
QWidget* limitLabel(std::optional<QColor> dot, QLabel** label, QWidget* parent)
{
    // The label is handed back through `label` and its parent is this row. load() relies on that
    // when it reaches the row with parentWidget() to set the tip.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A limit without a colour of its own, such as the list limit, passes nullopt and gets the
    // label alone.
    if (dot)
        layout->addWidget(new BatteryLimitDot(*dot, row), 0, Qt::AlignVCenter);
    *label = new QLabel(row);
    layout->addWidget(*label, 1, Qt::AlignVCenter);
    return row;
}

QSpinBox* limitStepper(int minimum, int maximum, const char* name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    // The step applies to the arrows, keys and wheel. The spin box itself also takes a typed
    // number between two steps, as long as it lies in the range.
    box->setSingleStep(BatteryTabTexts::kStep);
    box->setSuffix(QStringLiteral(" %"));
    return box;
}

} // namespace

BatterySettingsTab::BatterySettingsTab(AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    using namespace BatteryTabTexts;
    setObjectName(QStringLiteral("batterySettings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    // make() also sets `column`, the layout that receives the section below; the lambda is the
    // page's reset action for the battery settings alone.
    QWidget* page = SettingsPage::make([this] { SettingsResets::battery(m_settings); }, &column, this);
    outer->addWidget(page);
    QFormLayout* form = nullptr;
    column->addWidget(SettingsPage::section(QString(), &form, page));
    // The rows are created as children of the widget that holds the form, so they belong to the
    // section and not to the tab directly.
    QWidget* box = form->parentWidget();

    m_green = limitStepper(kGreenMin, kGreenMax, "batteryGreen", box);
    // limitLabel() sets m_greenLabel as it runs, so the label can be given its name only after
    // this row is made.
    form->addRow(limitLabel(KitColors::green(), &m_greenLabel, box), m_green);
    m_yellowRow = limitLabel(KitColors::yellow(), &m_yellowLabel, box);
    m_yellowLabel->setObjectName(QStringLiteral("batteryYellow"));
    m_greenLabel->setObjectName(QStringLiteral("batteryGreenLabel"));
    // Yellow has no stepper, because its range follows from red and green; its row therefore spans
    // both columns of the form.
    form->addRow(m_yellowRow);
    m_red = limitStepper(kRedMin, kRedMax, "batteryRed", box);
    form->addRow(limitLabel(KitColors::red(), &m_redLabel, box), m_red);
    m_redLabel->setObjectName(QStringLiteral("batteryRedLabel"));
    m_list = limitStepper(kListMin, kListMax, "batteryList", box);
    form->addRow(limitLabel(std::nullopt, &m_listLabel, box), m_list);
    m_listLabel->setObjectName(QStringLiteral("batteryListLabel"));

    m_previewRow = new QWidget(box);
    m_previewRow->setObjectName(QStringLiteral("batteryPreview"));
    auto* previewLayout = new QHBoxLayout(m_previewRow);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    UIScale::track(m_previewRow,
                   [this, previewLayout] { previewLayout->setSpacing(UIScale::px(m_previewRow, 14)); });
    // A high, a middle and a low level, and last a battery with no percentage. The levels stay
    // fixed; moving the limits changes only how they are drawn.
    for (const std::optional<qint64> percent : {std::optional<qint64>(85), std::optional<qint64>(35),
                                                std::optional<qint64>(8), std::optional<qint64>()}) {
        auto* icon = new BatteryIcon(percent, std::nullopt, true, 11, m_previewRow);
        m_preview.append(icon);
        previewLayout->addWidget(icon, 0, Qt::AlignVCenter);
    }
    previewLayout->addStretch(1);
    ShellTip::set(m_previewRow, previewTip());
    form->addRow(m_previewRow);
    column->addStretch(1);

    // The steppers write at once; a user's change of one limit pulls the
    // other along so that green stays above red.
    connect(m_green, &QSpinBox::valueChanged, this, [this](int green) {
        // The new green is stored first, then red is worked out from the stored red and the new
        // green. The same pair of steps runs the other way round when red is edited, so the limit
        // the user touched wins and the other gives way.
        m_settings.setBatteryGreenAbove(green);
        m_settings.setBatteryRedAtOrBelow(redAfterGreenChange(m_settings.batteryRedAtOrBelow(), green));
    });
    connect(m_red, &QSpinBox::valueChanged, this, [this](int red) {
        m_settings.setBatteryRedAtOrBelow(red);
        m_settings.setBatteryGreenAbove(greenAfterRedChange(red, m_settings.batteryGreenAbove()));
    });
    // The list limit stands alone: changing it moves neither green nor red.
    connect(m_list, &QSpinBox::valueChanged, this,
            [this](int list) { m_settings.setBatteryListBelow(list); });

    // The first fill comes after all rows exist, since load() uses each stepper, label and the
    // preview without checking for null.
    load();
    // Other settings report through the same signal; the key prefix keeps them from refreshing
    // this tab.
    connect(&m_settings, &AppSettings::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("set.bat")))
            load();
    });
}

void BatterySettingsTab::load()
{
    using namespace BatteryTabTexts;
    const qint64 green = m_settings.batteryGreenAbove();
    const qint64 red = m_settings.batteryRedAtOrBelow();
    const qint64 list = m_settings.batteryListBelow();
    {
        // setValue() emits valueChanged, which would write to the settings from inside a refresh.
        // It also clamps to the stepper's range, so a stored value outside it would be overwritten
        // merely by being shown. The blocks end with this scope.
        const QSignalBlocker blockGreen(m_green);
        const QSignalBlocker blockRed(m_red);
        const QSignalBlocker blockList(m_list);
        m_green->setValue(int(green));
        m_red->setValue(int(red));
        m_list->setValue(int(list));
    }
    // The texts use the stored values, not what the steppers show after clamping.
    m_greenLabel->setText(greenLabel(green));
    m_yellowLabel->setText(yellowLabel(red, green));
    m_redLabel->setText(redLabel(red));
    m_listLabel->setText(listLabel(list));
    // The tip goes on both the stepper and the label's row, so it appears over either half of the
    // form row.
    for (QWidget* w : {static_cast<QWidget*>(m_green), m_greenLabel->parentWidget()})
        ShellTip::set(w, greenTip(green));
    ShellTip::set(m_yellowRow, yellowTip());
    for (QWidget* w : {static_cast<QWidget*>(m_red), m_redLabel->parentWidget()})
        ShellTip::set(w, redTip(red));
    for (QWidget* w : {static_cast<QWidget*>(m_list), m_listLabel->parentWidget()})
        ShellTip::set(w, listTip(list));
    // The icons keep their percentages, so nothing else would make them repaint when a limit
    // moves.
    for (BatteryIcon* icon : std::as_const(m_preview))
        icon->update();
}
