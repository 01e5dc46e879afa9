#include "ui/zadezavu/groups/GroupEditorSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr double kSwatchSide = 20;
constexpr double kRingGap = 3;
constexpr int kNameLimit = 16;

} // namespace

GroupColorSwatch::GroupColorSwatch(const QString& colorName, QWidget* parent)
    : QAbstractButton(parent)
    , m_colorName(colorName)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GroupColorSwatch::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

QSize GroupColorSwatch::sizeHint() const
{
    // The ring lies outside the swatch; leave it room.
    const int side = KitPoints::px(this, kSwatchSide + 2 * (kRingGap + 1));
    return {side, side};
}

void GroupColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = KitPoints::scale(this);
    const QRectF swatch =
        QRectF(0, 0, kSwatchSide * scale, kSwatchSide * scale)
            .translated((width() - kSwatchSide * scale) / 2, (height() - kSwatchSide * scale) / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(DeviceGroupHeader::colorFor(m_colorName));
    p.drawEllipse(swatch);
    if (m_chosen) {
        const double ring = 2 * scale;
        p.setPen(QPen(palette().color(QPalette::WindowText), ring));
        p.setBrush(Qt::NoBrush);
        const double out = kRingGap * scale;
        p.drawEllipse(swatch.adjusted(-out, -out, out, out));
    }
}

GroupEditorSheet::GroupEditorSheet(ZadezavuStore* store, GroupEditorRequest request, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("groupEditorSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(KitPoints::px(this, 360));
    auto* column = new QVBoxLayout(this);
    const int pad = KitPoints::px(this, 20);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(KitPoints::px(this, 14));
    const bool isNew = !m_request.groupId;

    m_title = new QLabel(isNew ? L("Uus grupp", "New group") : L("Grupi seaded", "Group settings"), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setFont(UIScale::font(this, 15, QFont::Bold));
    column->addWidget(m_title);

    if (isNew) {
        m_count = new QLabel(QString::number(m_request.serials.size()) +
                                 L(" seadet lisatakse gruppi.", " devices will be added to the group."),
                             this);
        m_count->setObjectName(QStringLiteral("count"));
        m_count->setFont(UIScale::font(this, 12));
        KitPoints::followSecondary(m_count);
        column->addWidget(m_count);
    }

    m_name = new LimitedNameField(LimitedNameField::Mode::form, this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setAllowsAllCharacters(true);
    m_name->setAutoFocus(true);
    m_name->setPlaceholderText(L("Nimi", "Name"));
    m_name->setName(m_request.name.left(kNameLimit));
    KitPoints::setTip(m_name,
                      L("Grupi nimi (max 16 märki) – hoitakse ainult selles programmis, baasjaama ei "
                        "salvestu. Enter salvestab, Esc tühistab.",
                        "Group name (max 16 characters) – kept only in this app, not saved on the base "
                        "station. Return saves, Esc cancels."));
    connect(m_name, &LimitedNameField::nameChanged, this, &GroupEditorSheet::refreshSave);
    connect(m_name, &LimitedNameField::committed, this, &GroupEditorSheet::save);
    connect(m_name, &LimitedNameField::cancelled, this, &GroupEditorSheet::reject);
    column->addWidget(m_name);

    auto* swatchRow = new QHBoxLayout;
    // Each swatch keeps the ring's 4 points of room around it: that room is
    // the row's padding above and below and makes up the 8 points between
    // swatches.
    swatchRow->setContentsMargins(0, 0, 0, 0);
    swatchRow->setSpacing(0);
    for (const QString& name : DeviceGroup::colorNames()) {
        auto* swatch = new GroupColorSwatch(name, this);
        swatch->setObjectName(QStringLiteral("swatch_") + name);
        connect(swatch, &QAbstractButton::clicked, this, [this, name] { choose(name); });
        m_swatches.append(swatch);
        swatchRow->addWidget(swatch);
    }
    swatchRow->addStretch(1);
    column->addLayout(swatchRow);

    const SheetButtons foot = SheetButtons::make(
        this, {L("Tühista", "Cancel"), isNew ? L("Loo grupp", "Create group") : L("Salvesta", "Save"),
               L("Sulgeb akna midagi muutmata (Esc)", "Closes the window without changing anything (Esc)"),
               QString(), QStringLiteral("cancel"), QStringLiteral("save")});
    m_cancel = foot.cancel;
    m_save = foot.action;
    connect(m_save, &QPushButton::clicked, this, &GroupEditorSheet::save);
    column->addLayout(foot.row);

    choose(m_request.colorName);
    refreshSave();
}

QString GroupEditorSheet::title() const
{
    return m_title->text();
}

void GroupEditorSheet::choose(const QString& colorName)
{
    m_colorName = colorName;
    for (GroupColorSwatch* swatch : m_swatches) {
        const bool chosen = swatch->colorName() == colorName;
        swatch->setChosen(chosen);
        const QString label = DeviceGroup::colorLabel(swatch->colorName());
        const QString tip =
            chosen ? QString(L("Grupi värv: ", "Group color: ") + label + L(" (valitud)", " (selected)"))
                   : QString(L("Vali grupi värviks ", "Set the group color to ") + label);
        KitPoints::setTip(swatch, tip);
    }
}

void GroupEditorSheet::refreshSave()
{
    const bool ready = !DeviceGroupStore::trimmedName(m_name->name()).isEmpty();
    m_save->setEnabled(ready);
    KitPoints::setTip(
        m_save, ready
                    ? L("Salvestab grupi nime ja värvi (Enter)", "Saves the group name and color (Return)")
                    : L("Pole saadaval – sisesta enne grupi nimi", "Unavailable – enter a group name first"));
}

void GroupEditorSheet::save()
{
    const QString name = DeviceGroupStore::trimmedName(m_name->name());
    if (name.isEmpty() || !m_store)
        return;
    DeviceGroupStore& groups = DeviceGroupStore::shared();
    const QString key = m_store->groupsKey();
    if (!m_request.groupId) {
        groups.create(name, m_colorName, m_request.serials, key);
    } else {
        // Both on every save, changed or not.
        groups.rename(*m_request.groupId, name, key);
        groups.recolor(*m_request.groupId, m_colorName, key);
    }
    accept();
}

void GroupEditorSheet::present(ZadezavuStore* store, const GroupEditorRequest& request, QWidget* window,
                               QPointer<GroupEditorSheet>& open)
{
    if (!store || open)
        return;
    auto* sheet = new GroupEditorSheet(store, request, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    open = sheet;
    SheetOverlay::present(sheet, window);
}
