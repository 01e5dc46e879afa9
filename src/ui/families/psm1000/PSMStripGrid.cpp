/*
 * Lays out the shared manager's channel sections as a column of boxes, with a header where one is
 * needed and one editable strip per channel. A refresh first compares a list of strings describing
 * the layout with the one kept from the last build; a difference throws the widgets away and makes
 * new ones, and in both cases the current values are then written into the strips. Clicks, renames
 * and confirmations go to the owner through the hooks, while drops and group deletion go straight
 * to the manager's channel groups. Neither path updates the widgets here: a change shows at the
 * next refresh.
 */
#include "ui/families/psm1000/PSMStripGrid.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"
#include "platform/Clock.h"
#include "ui/families/psm1000/PSMStrip.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/FlowRowLayout.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/input/RubberBandSelection.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// A header or placeholder that takes a dropped channel id (the first line of the text).
class PSMGridDropArea : public QWidget
{
public:
    PSMGridDropArea(std::function<void(const QString&)> onDrop, QWidget* parent)
        : QWidget(parent)
        , m_onDrop(std::move(onDrop))
    {
        // Without this Qt sends the widget neither drag-enter nor drop events.
        setAcceptDrops(true);
    }
    // Optional drawing, set after construction. Left empty, the area paints nothing and shows just
    // its child widgets, as the headers do.
    std::function<void(QPainter&)> paint;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Qt delivers the drop only if the enter event was accepted. Any text passes here; whether
        // it holds an id is looked at in dropEvent.
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        // "a\nb" gives "a". Empty text, or text starting with a line break, gives an empty id and
        // the drop is refused below.
        const QString id = event->mimeData()->text().split(u'\n').value(0);
        if (id.isEmpty())
            return event->ignore();
        event->acceptProposedAction();
        m_onDrop(id);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!paint)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
    }

private:
    std::function<void(const QString&)> m_onDrop;
};

/// The group's colour as a small rounded swatch.
class PSMGroupSwatch : public QWidget
{
public:
    PSMGroupSwatch(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        PSMViewKit::fixedSize(this, 14, 10);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        // Worked out at paint time from the current scale, so no stored radius has to be kept in
        // step with it.
        const double r = UIScale::pt(this, 2);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QColor m_color;
};

} // namespace

// ---- PSMStripGrid ------------------------------------------------------------------------------

PSMStripGrid::PSMStripGrid(Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("psmGrid"));
    m_column = new QVBoxLayout(this);
    PSMViewKit::margins(this, m_column, 12, 12, 12, 12);
    PSMViewKit::spacing(this, m_column, 14);
    // The sections keep to the top; each takes the width, so its strips
    // wrap into as many rows as they need there (an aligned layout would be
    // given the height of its sections' one-row hint and leave rows below it).
    m_column->addStretch(1);
    m_band = new RubberBandSelection(this, QStringLiteral("psmGrid"));
}

PSMStripGrid::~PSMStripGrid() = default;

PSMStrip* PSMStripGrid::strip(const QString& channelId) const
{
    // An unknown id gives a null QPointer, and so does a strip already destroyed; callers must
    // expect nullptr.
    return m_strips.value(channelId);
}

QList<PSMStrip*> PSMStripGrid::strips() const
{
    QList<PSMStrip*> out;
    // Goes by the sections rather than m_strips, so the result follows the sections from top to
    // bottom. A section destroyed in the meantime reads as null and is skipped.
    for (const QPointer<QWidget>& section : m_sections)
        if (section)
            for (PSMStrip* s : section->findChildren<PSMStrip*>())
                out.append(s);
    return out;
}

QStringList PSMStripGrid::shapeKey(StripSize size) const
{
    // Everything build() bakes into the widgets has to be in this key, or a change of it would
    // stay unseen until some other change forces a rebuild. Values that fillStrips() writes, such
    // as the selection or the transmitter name, are left out on purpose: they would rebuild the
    // strips at each change.
    const PSM1000Manager& psm = PSM1000Manager::shared();
    QStringList key{QString::number(size.rawValue()), QString::number(psm.channelGroups().groups().size())};
    for (const PSMStripSection& section : psm.channelGroups().sections()) {
        key << section.id;
        if (section.group)
            key << section.group->name << section.group->colorName;
        // The count marks where a section's channels end and also covers the number shown in the
        // group header. A group with channels a and b adds its id, name, colour name, "2", "a",
        // "b"; the ungrouped section has no name and colour entries.
        key << QString::number(section.channels.size());
        for (const PSMChannel& channel : section.channels)
            key << channel.id;
    }
    return key;
}

void PSMStripGrid::refresh(const View& view)
{
    const QStringList shape = shapeKey(view.size);
    if (shape != m_shape) {
        m_shape = shape;
        build(view.size);
    }
    // Runs after a build too, because new strips start with nothing but their channel and group
    // colour.
    fillStrips(view);
}

void PSMStripGrid::build(StripSize size)
{
    ++m_builds;
    // The band knows strips by id, and the id is read from the strip, so this must come before the
    // maps are cleared. It must also precede the registration of new strips, which can carry the
    // same ids.
    for (const QPointer<PSMStrip>& s : std::as_const(m_strips))
        if (s)
            m_band->removeStrip(s->channel().id);
    for (const QPointer<QWidget>& section : std::as_const(m_sections))
        if (section) {
            // Deletion waits for the event loop, so a handler still running in one of these
            // widgets, such as a drop or a menu command, can return first. Until then the old box
            // is hidden, which also takes it out of the layout's reckoning, so old and new
            // sections don't show together.
            section->hide();
            section->deleteLater();
        }
    m_sections.clear();
    m_strips.clear();
    m_headers.clear();
    m_placeholders.clear();

    PSM1000Manager& psm = PSM1000Manager::shared();
    // With no groups at all the ungrouped section gets no title, since there is nothing to set it
    // apart from.
    const bool hasGroups = !psm.channelGroups().groups().isEmpty();
    for (const PSMStripSection& section : psm.channelGroups().sections()) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("psmSection"));
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 0, 0, 0);
        PSMViewKit::spacing(this, rows, 6);
        const std::optional<QUuid> groupId =
            section.group ? std::optional<QUuid>(section.group->id) : std::nullopt;
        if (section.group) {
            QWidget* header = groupHeader(*section.group, int(section.channels.size()), box);
            rows->addWidget(header);
            m_headers.insert(section.id, header);
        } else if (hasGroups) {
            // Dropping here passes no group, which takes the channel out of the one it is in.
            auto* header = new PSMGridDropArea(
                [](const QString& id) {
                    PSM1000Manager::shared().channelGroups().moveToGroup(id, std::nullopt);
                },
                box);
            auto* line = new QHBoxLayout(header);
            line->setContentsMargins(0, 0, 0, 0);
            auto* title = new QLabel(L("Grupita", "Ungrouped"), header);
            UIScale::followText(title, 12.0 / 13.0, QFont::Bold);
            PSMViewKit::setSecondary(title);
            line->addWidget(title);
            line->addStretch(1);
            rows->addWidget(header);
            m_headers.insert(section.id, header);
        }
        // A group without channels has no strip to drop on, so this gives it a visible target
        // besides its header. An empty ungrouped section gets none.
        if (section.group && section.channels.isEmpty()) {
            auto* placeholder = new PSMGridDropArea(
                [groupId](const QString& id) {
                    PSM1000Manager::shared().channelGroups().moveToGroup(id, groupId);
                },
                box);
            placeholder->setObjectName(QStringLiteral("psmPlaceholder"));
            UIScale::track(placeholder,
                           [placeholder] { placeholder->setMinimumHeight(UIScale::px(placeholder, 40)); });
            // The widget itself holds this function, so the captured pointer can't outlast the
            // widget. The dark or light colour is chosen anew at each paint.
            placeholder->paint = [placeholder](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(StripPalette::dim(StripColorScheme::isDark(placeholder)));
                const double r = UIScale::pt(placeholder, 6);
                p.drawRoundedRect(QRectF(placeholder->rect()), r, r);
            };
            auto* line = new QHBoxLayout(placeholder);
            auto* text = new QLabel(L("Lohista kanalid siia", "Drag channels here"), placeholder);
            UIScale::followText(text, UIScale::kCaption);
            PSMViewKit::setSecondary(text);
            line->addWidget(text, 0, Qt::AlignCenter);
            rows->addWidget(placeholder);
            m_placeholders.insert(section.id, placeholder);
        }
        if (!section.channels.isEmpty()) {
            auto* cells = new QWidget(box);
            // Strips in fixed columns, each row as high as its tallest strip.
            auto* flow = new FlowRowLayout(cells);
            flow->setCell(size.stripWidthPt());
            flow->setGaps(6, 6);
            flow->setHintColumns(4);
            const std::optional<QColor> color =
                section.group ? std::optional<QColor>(DeviceGroupHeader::colorFor(section.group->colorName))
                              : std::nullopt;
            for (const PSMChannel& channel : section.channels) {
                // The colour is the one field of the state set here; fillStrips() carries it over
                // from the strip and fills in the others.
                PSMStrip::State state;
                state.groupColor = color;
                auto* s = new PSMStrip(channel, state, size, false, cells);
                // Copied for the callbacks below, which run long after the loop's channel
                // reference is gone. Of the hooks they use, contextMenu may be empty; the others
                // are called unchecked and must be set, as calling an empty std::function throws.
                const QString id = channel.id;
                s->onClick = [this, id](Qt::KeyboardModifiers modifiers) { m_hooks.click(id, modifiers); };
                s->onDoubleClick = [this, id] { m_hooks.doubleClick(id); };
                s->onFrequency = [this, id] { m_hooks.frequency(id); };
                s->onCalibrate = [this, id] { m_hooks.calibrate(id); };
                s->onEndEdit = [this, id] { m_hooks.endEdit(id); };
                s->onTab = [this, id] { m_hooks.renameStep(id, 1); };
                s->onBackTab = [this, id] { m_hooks.renameStep(id, -1); };
                s->onConfirm = [this](const PSMConfirm& confirm) { m_hooks.confirm(confirm); };
                s->onContextMenu = [this, id](const QPoint& at) {
                    if (m_hooks.contextMenu)
                        m_hooks.contextMenu(id, at);
                };
                // The dragged channel comes first, the strip it landed on second. Unlike a drop on
                // a header or placeholder, this names a channel as the target and not a group.
                s->onDrop = [id](const QString& dropped) {
                    PSM1000Manager::shared().channelGroups().move(dropped, id);
                };
                flow->addWidget(s);
                m_strips.insert(id, s);
                m_band->reportStrip(s, id);
            }
            rows->addWidget(cells);
        }
        // The constructor's stretch stays the last item, so each box goes in just before it: with
        // the stretch alone the index is 0, with two boxes ahead of it 2.
        m_column->insertWidget(m_column->count() - 1, box);
        m_sections.append(box);
    }
}

void PSMStripGrid::fillStrips(const View& view)
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    const std::optional<QString> familyBlock = PSM1000Manager::writeBlockReason();
    // Read once, so all strips are judged against the same moment and the same family-wide block.
    const QDateTime now = Clock::shared().now();
    for (const PSMStripSection& section : psm.channelGroups().sections()) {
        for (const PSMChannel& channel : section.channels) {
            PSMStrip* s = m_strips.value(channel.id);
            if (!s)
                continue;
            const std::optional<PSMDevice> device = psm.device(channel.deviceId);
            // Starts from the strip's present state to keep groupColor, which is set in build();
            // the remaining fields are overwritten below.
            PSMStrip::State state = s->state();
            state.transmitterName = PSMScreenRules::transmitterName(device, channel.deviceId);
            state.blockReason = PSMScreenRules::blockReason(familyBlock, device, now);
            // An unknown device counts as not live, and the check in front keeps the empty
            // optional from being dereferenced.
            state.live = device && PSMScreenRules::isLive(*device, now);
            state.selected = view.selection.contains(channel.id);
            state.editing = view.renamingId == channel.id;
            s->update(channel, state);
        }
    }
}

QWidget* PSMStripGrid::groupHeader(const PSMGroup& group, int count, QWidget* parent)
{
    // The callbacks take a copy of the id, as the group reference need not last beyond this call.
    const QUuid groupId = group.id;
    auto* header = new PSMGridDropArea(
        [groupId](const QString& id) { PSM1000Manager::shared().channelGroups().moveToGroup(id, groupId); },
        parent);
    header->setObjectName(QStringLiteral("psmGroupHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, row, 6);
    row->addWidget(new PSMGroupSwatch(DeviceGroupHeader::colorFor(group.colorName), header));
    QLabel* name = PSMViewKit::plainLabel(group.name, header);
    UIScale::followText(name, 12.0 / 13.0, QFont::Bold);
    row->addWidget(name);
    auto* number = new QLabel(QString::number(count), header);
    number->setObjectName(QStringLiteral("psmGroupCount"));
    UIScale::followText(number, UIScale::kCaption);
    PSMViewKit::setSecondary(number);
    row->addWidget(number);
    auto* menuButton = new QToolButton(header);
    menuButton->setObjectName(QStringLiteral("psmGroupMenu"));
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    // Hides the arrow Qt draws on a button with a menu; the symbol set below stands for it.
    menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator{image:none;}"));
    SymbolButton::set(menuButton, QStringLiteral("ellipsis.circle"));
    ShellTip::set(menuButton,
                  L("Grupi nimi ja värv (ainult selles programmis); kanali lohistamine siia lisab selle "
                    "gruppi",
                    "Group name and color (only in this app); dragging a channel here adds it to the "
                    "group"));
    auto* menu = new QMenu(menuButton);
    // Name and colour are captured at build time. They stay current because both are part of the
    // shape key, so an edit of either makes a new header with a new request.
    const PSMGroupEditRequest edit = PSMGroupEditRequest::edit(group.id, group.name, group.colorName);
    connect(menu->addAction(L("Muuda nime ja värvi…", "Edit name and color…")), &QAction::triggered, this,
            [this, edit] {
                // Each trigger sends its own copy with a new id, so choosing the command twice
                // gives two requests that differ even when name and colour are the same.
                PSMGroupEditRequest fresh = edit;
                fresh.id = QUuid::createUuid();
                m_hooks.editGroup(fresh);
            });
    connect(menu->addAction(L("Kustuta grupp", "Delete group")), &QAction::triggered, this,
            [groupId] { PSM1000Manager::shared().channelGroups().remove(groupId); });
    // setMenu() does not take ownership; the menu goes with the button because it was made as its
    // child.
    menuButton->setMenu(menu);
    row->addWidget(menuButton);
    row->addStretch(1);
    return header;
}

void PSMStripGrid::mousePressEvent(QMouseEvent* event)
{
    // Reached by presses on the bare grid and by those a child widget ignores and Qt passes up.
    // Other buttons leave the hook alone.
    if (event->button() == Qt::LeftButton && m_hooks.backgroundClick)
        m_hooks.backgroundClick();
    // The base class ignores the event, so the press travels on to the parent widget.
    QWidget::mousePressEvent(event);
}
