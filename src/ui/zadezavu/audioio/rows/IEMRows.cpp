#include "ui/zadezavu/audioio/rows/IEMRows.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "ui/zadezavu/audioio/FixButtons.h"
#include "ui/zadezavu/audioio/matrix/MatrixCellRow.h"
#include "ui/zadezavu/audioio/matrix/MatrixHeaders.h"
#include "ui/zadezavu/audioio/rows/IEMGroupBadge.h"
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"
#include "ui/zadezavu/audioio/rows/RowModePicker.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"
#include "zadezavu/shell/audioio/rows/IEMActions.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr double kIemFixButton = 20;
constexpr double kIemBadge = 52;
constexpr double kIemEmptyPad = 4;

QString iemEmptyText()
{
    return L("SEK-e pole – IEM-i saab suunata ainult SEK-ile.",
             "No SEKs – IEM can only be routed to an SEK.");
}

} // namespace

IEMRows::IEMRows(StationWrites* writes, MatrixHover* hover, qint64 defaultMode, qint64 stereoMode,
                 QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_hover(hover)
    , m_defaultMode(defaultMode)
    , m_stereoMode(stereoMode)
{
    setObjectName(QStringLiteral("iemMatrix"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    rebuild();
    MatrixRowParts::follow(m_store, this, m_readOnly, [this] { refresh(); });
}

IEMRows::~IEMRows() = default;

void IEMRows::setModes(qint64 defaultMode, qint64 stereoMode)
{
    if (m_defaultMode == defaultMode && m_stereoMode == stereoMode)
        return;
    m_defaultMode = defaultMode;
    m_stereoMode = stereoMode;
    refresh();
}

IEMRoutingState IEMRows::state() const
{
    if (!m_store)
        return IEMRoutingState::make({}, std::nullopt, m_defaultMode, m_stereoMode);
    return IEMRoutingState::of(*m_store, m_defaultMode, m_stereoMode);
}

MatrixCellRow* IEMRows::deviceRow(qint64 mtUid) const
{
    const auto it = m_rows.constFind(mtUid);
    return it == m_rows.cend() ? nullptr : it->cells;
}

RowBand* IEMRows::deviceBand(qint64 mtUid) const
{
    const auto it = m_rows.constFind(mtUid);
    return it == m_rows.cend() ? nullptr : it->band;
}

IEMGroupBadge* IEMRows::badge(qint64 mtUid) const
{
    const auto it = m_rows.constFind(mtUid);
    return it == m_rows.cend() ? nullptr : it->badge;
}

void IEMRows::refresh()
{
    if (!m_store)
        return;
    const IEMRoutingState now = state();
    m_readOnly = now.readOnly;
    const QList<MobileDevice> seks = IEMRouting::seks(now.records.devices);
    if (MatrixRowParts::idsOf(seks) != m_deviceIds ||
        MatrixRowParts::idsOf(now.records.inputs) != m_inputIds) {
        rebuild();
        return;
    }
    const QHash<qint64, IEMRouting::IEMGroup> groups = IEMRouting::iemGroups(now);
    for (const MobileDevice& device : seks) {
        const auto it = m_rows.find(device.id);
        if (it != m_rows.end())
            refreshDevice(*it, now, groups);
    }
    for (int i = 0; i < m_sourceCells.size(); ++i) {
        m_sourceLabels[i]->refresh(*m_store);
        m_sourceCells[i]->setCells(sourceCells(now, i));
    }
}

void IEMRows::rebuild()
{
    MatrixRowParts::dropRows(m_column, m_rowWidgets);
    m_rows.clear();
    m_sourceLabels.clear();
    m_sourceCells.clear();
    m_deviceIds.clear();
    m_inputIds.clear();
    m_header = nullptr;
    m_empty = nullptr;
    if (!m_store || !m_hover)
        return;

    const IEMRoutingState now = state();
    m_readOnly = now.readOnly;
    m_inputIds = MatrixRowParts::idsOf(now.records.inputs);

    for (int i = 0; i < 3; ++i) {
        const IEMRouting::SourceChoice& choice = IEMRouting::sources()[size_t(i)];
        const MatrixRowParts::InterfaceRow parts =
            MatrixRowParts::interfaceRow(*m_store, m_hover, i, choice.value, choice.label,
                                         sourceCells(now, i), QStringLiteral("iemsrc"), this);
        parts.band->setObjectName(QStringLiteral("iem-src-") + choice.label);
        m_sourceLabels << parts.label;
        m_sourceCells << parts.cells;
        m_rowWidgets << parts.band;
        m_column->addWidget(parts.band, 0, Qt::AlignLeft);
    }

    m_header = new DeviceColumnsHeader(now.records.inputs.size(), m_hover, this);
    m_header->setObjectName(QStringLiteral("iem-head"));
    m_rowWidgets << m_header;
    m_column->addWidget(m_header, 0, Qt::AlignLeft);

    const QHash<qint64, IEMRouting::IEMGroup> groups = IEMRouting::iemGroups(now);
    const QList<MobileDevice> seks = IEMRouting::seks(now.records.devices);
    for (const MobileDevice& device : seks) {
        m_deviceIds << device.id;
        DeviceRow row{
            MatrixRowParts::deviceRow(m_writes, m_hover, device, true, QStringLiteral("iem"), {}, this)};
        m_rowWidgets << row.band;
        m_column->addWidget(row.band, 0, Qt::AlignLeft);
        auto it = m_rows.insert(device.id, row);
        refreshDevice(*it, now, groups);
    }

    if (seks.isEmpty()) {
        m_empty = new QLabel(iemEmptyText(), this);
        m_empty->setObjectName(QStringLiteral("iem-empty"));
        m_empty->setTextFormat(Qt::PlainText);
        KitLook::followSecondary(m_empty);
        QLabel* empty = m_empty;
        UIScale::track(empty,
                       [empty] { empty->setContentsMargins(0, UIScale::px(empty, kIemEmptyPad), 0, 0); });
        m_rowWidgets << m_empty;
        m_column->addWidget(m_empty, 0, Qt::AlignLeft);
    }
}

void IEMRows::refreshDevice(DeviceRow& row, const IEMRoutingState& now,
                            const QHash<qint64, IEMRouting::IEMGroup>& groups)
{
    const std::optional<MobileDevice> device = now.records.device(row.device.id);
    if (!device)
        return;
    const bool changed = !(*device == row.device) || !row.trailing;
    row.device = *device;
    const std::optional<qint64> link = device->iemLink();
    std::optional<IEMRouting::IEMGroup> group;
    if (link && groups.contains(*link))
        group = groups.value(*link);
    fillNameSlot(row, group);
    std::optional<IEMGroupHover> tint;
    if (group)
        tint =
            IEMGroupHover{&m_groupHover, group->link, KitColors::iemGroupColor(group->colorIndex, palette())};
    const std::optional<IEMGroupHover>& had = row.band->group();
    if (tint.has_value() != had.has_value() ||
        (tint && (tint->link != had->link || tint->color != had->color)))
        row.band->setGroup(tint);
    if (changed)
        MatrixRowParts::deviceChanged(row, *device, m_hover);
    row.mode->setDevice(*device);
    row.cells->setCells(deviceCells(now, *device));
}

void IEMRows::fillNameSlot(DeviceRow& row, const std::optional<IEMRouting::IEMGroup>& group)
{
    if (!m_store)
        return;
    const std::optional<RFLinkMismatch> mismatch = StationRouting::rfLinkMismatch(*m_store, row.device);
    const std::optional<StereoPairIssue> issue =
        mismatch ? std::nullopt : StationRouting::stereoPairIssue(*m_store, row.device);
    QString key = MatrixRowParts::nameKey(row.device, mismatch);
    if (issue)
        key += QStringLiteral("\x1fs") + issue->text();
    if (group)
        key += QStringLiteral("\x1fg") + group->label + u'/' + QString::number(group->colorIndex) + u'/' +
               group->tip;
    if (key == row.nameKey)
        return;
    row.nameKey = key;
    row.badge = nullptr;
    QLayout* line = row.nameSlot->layout();
    MatrixRowParts::emptySlot(line);
    std::optional<double> nameWidth;
    if (mismatch || issue || group) {
        double width = MatrixGeometry::kNameHeading;
        if (mismatch) {
            line->addWidget(new RFLinkMismatchButton(m_writes, row.device, *mismatch, row.nameSlot));
            width -= kIemFixButton;
        } else if (issue) {
            line->addWidget(new StereoIssueButton(m_writes, row.device, *issue, row.nameSlot));
            width -= kIemFixButton;
        }
        if (group) {
            row.badge = new IEMGroupBadge(*group, &m_groupHover, row.nameSlot);
            line->addWidget(row.badge);
            width -= kIemBadge;
        }
        nameWidth = width;
    }
    line->addWidget(new AudioIONameCell(row.device, m_hover, false, nameWidth, row.nameSlot));
    static_cast<QHBoxLayout*>(line)->addStretch(1);
}

QList<MatrixCellSpec> IEMRows::deviceCells(const IEMRoutingState& now, const MobileDevice& device) const
{
    QList<MatrixCellSpec> cells;
    cells.reserve(now.records.inputs.size());
    const QList<qint64> mine = IEMRouting::linkedInputIds(device, now.records.inputs);
    const std::optional<StereoPairIssue> issue = StereoPairs::issue(now.records, device);
    QPointer<IEMRows> self = const_cast<IEMRows*>(this);
    for (const AudioPort& input : now.records.inputs) {
        const IEMRouting::CellPlan plan = IEMRouting::deviceCell(now, device, input, mine, issue);
        MatrixCellSpec cell;
        cell.col = input.id;
        cell.style = plan.style;
        cell.bar = plan.bar;
        cell.previewBar = plan.previewBar;
        cell.help = plan.help;
        cell.blocked = plan.blocked;
        cell.dim = plan.dim;
        const IEMRouting::CellAction plain = plan.action;
        const IEMRouting::CellAction alt = IEMRouting::altClickAction(now, device, input, mine, plain);
        const qint64 mtUid = device.id;
        cell.action = [self, mtUid, plain, alt] {
            if (self)
                self->perform(MatrixCellRow::clickModifiers() & Qt::AltModifier ? alt : plain, mtUid);
        };
        cells.append(std::move(cell));
    }
    return cells;
}

QList<MatrixCellSpec> IEMRows::sourceCells(const IEMRoutingState& now, int index) const
{
    const QString value = IEMRouting::sources()[size_t(index)].value;
    QList<MatrixCellSpec> cells;
    cells.reserve(now.records.inputs.size());
    for (const AudioPort& input : now.records.inputs) {
        const IEMRouting::SourceCell look = IEMRouting::sourceCell(now, input, index);
        MatrixCellSpec cell = MatrixRowParts::lookCell(input.id, look);
        if (!look.selected) {
            const qint64 inputId = input.id;
            QPointer<StationWrites> writes = m_writes;
            cell.action = [writes, inputId, value] {
                if (writes)
                    writes->inEar().setInputSource(inputId, JSONValue(value));
            };
        }
        cells.append(std::move(cell));
    }
    return cells;
}

void IEMRows::perform(const IEMRouting::CellAction& action, qint64 mtUid)
{
    if (!m_store)
        return;
    const std::optional<MobileDevice> device = StationLookups::device(*m_store, mtUid);
    if (!device)
        return;
    if (std::optional<IEMRouting::PendingMoveJoin> pending =
            IEMActions::perform(m_writes.data(), action, *device)) {
        m_pendingMove = std::move(pending);
        // Asked once the click is delivered, not from inside it.
        QMetaObject::invokeMethod(
            this, [this] { askPending(); }, Qt::QueuedConnection);
    }
}

void IEMRows::askPending()
{
    if (!m_pendingMove)
        return;
    const IEMRouting::PendingMoveJoin pending = *m_pendingMove;
    // Asked by the rows, not by a header they make anew with each switch of the language.
    ConfirmPrompt::open(
        this,
        [pending](const IEMRows&) {
            ConfirmPrompt prompt{IEMRouting::moveTitle(pending), IEMRouting::moveMessage(pending),
                                 IEMRouting::moveCancelText(), IEMRouting::moveConfirmText()};
            prompt.destructive = true; // Return cancels
            return prompt;
        },
        [pending](IEMRows& rows, bool move) {
            rows.m_pendingMove.reset();
            if (move && rows.m_store)
                IEMActions::moveAndJoin(rows.m_writes, pending);
        });
}

void IEMRows::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    else if (KitLook::takesColoursAnew(this, event) && !m_rows.isEmpty())
        refresh(); // the group colours follow the appearance
    QWidget::changeEvent(event);
}
