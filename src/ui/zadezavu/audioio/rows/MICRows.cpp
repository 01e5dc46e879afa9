#include "ui/zadezavu/audioio/rows/MICRows.h"

#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "ui/zadezavu/audioio/FixButtons.h"
#include "ui/zadezavu/audioio/matrix/MatrixCellRow.h"
#include "ui/zadezavu/audioio/matrix/MatrixHeaders.h"
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"
#include "ui/zadezavu/audioio/rows/RowModePicker.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSet>
#include <QVBoxLayout>

namespace {

constexpr double kMicInterfaceGap = 10;
constexpr double kMicMismatchName = 130;

} // namespace

MICRows::MICRows(StationWrites* writes, MatrixHover* hover, qint64 defaultMode, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_hover(hover)
    , m_defaultMode(defaultMode)
{
    setObjectName(QStringLiteral("micRows"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    rebuild();
    MatrixRowParts::follow(m_store, this, m_readOnly, [this] { refresh(); });
}

MICRows::~MICRows()
{
    stopChainMonitor();
    if (WarningTipPanel* panel = WarningTipPanel::existing())
        panel->hide(m_chainToken);
}

void MICRows::setDefaultMode(qint64 modeId)
{
    if (m_defaultMode == modeId)
        return;
    m_defaultMode = modeId;
    refresh();
}

MatrixCellRow* MICRows::deviceRow(qint64 mtUid) const
{
    const auto it = m_rows.constFind(mtUid);
    return it == m_rows.cend() ? nullptr : it->cells;
}

MICRoutingState MICRows::state() const
{
    if (!m_store)
        return MICRoutingState::make({}, std::nullopt, m_defaultMode);
    return MICRoutingState::of(*m_store, m_defaultMode);
}

bool MICRows::dragging() const
{
    if (m_chain)
        return true;
    for (const DeviceRow& row : m_rows)
        if (row.cells && row.cells->dragging())
            return true;
    return false;
}

void MICRows::refresh()
{
    if (!m_store)
        return;
    const MICRoutingState now = state();
    m_readOnly = now.readOnly;
    if (MatrixRowParts::idsOf(now.records.devices) != m_deviceIds ||
        MatrixRowParts::idsOf(now.records.outputs) != m_outputIds) {
        if (!dragging()) {
            rebuild();
            return;
        }
        // The row under the pointer stays until the drag ends.
        m_structureStale = true;
    }
    for (const MobileDevice& device : now.records.devices) {
        const auto it = m_rows.find(device.id);
        if (it != m_rows.end())
            refreshDevice(*it, now);
    }
    for (int i = 0; i < m_interfaceCells.size(); ++i) {
        m_interfaceLabels[i]->refresh(*m_store);
        m_interfaceCells[i]->setCells(interfaceCells(now, i));
    }
}

void MICRows::rebuild()
{
    m_structureStale = false;
    MatrixRowParts::dropRows(m_column, m_rowWidgets);
    m_rows.clear();
    m_interfaceLabels.clear();
    m_interfaceCells.clear();
    m_deviceIds.clear();
    m_outputIds.clear();
    m_header = nullptr;
    if (!m_store || !m_hover)
        return;

    const MICRoutingState now = state();
    m_readOnly = now.readOnly;
    m_outputIds = MatrixRowParts::idsOf(now.records.outputs);
    m_header = new DeviceColumnsHeader(now.records.outputs.size(), m_hover, this);
    m_header->setObjectName(QStringLiteral("mic-head"));
    m_rowWidgets << m_header;
    m_column->addWidget(m_header, 0, Qt::AlignLeft);

    for (const MobileDevice& device : now.records.devices) {
        m_deviceIds << device.id;
        DeviceRow row = MatrixRowParts::deviceRow(
            m_writes, m_hover, device, false, QStringLiteral("mic"), [this] { finishChain(); }, this);
        m_rowWidgets << row.band;
        m_column->addWidget(row.band, 0, Qt::AlignLeft);
        auto it = m_rows.insert(device.id, row);
        refreshDevice(*it, now);
    }

    for (int i = 0; i < 3; ++i) {
        const MICRouting::InterfaceRow& spec = MICRouting::interfaces()[size_t(i)];
        auto* holder = new QWidget(this);
        holder->setObjectName(QStringLiteral("mic-if-") + QString::number(i));
        auto* outer = new QVBoxLayout(holder);
        AudioIOLook::fixLayout(holder, outer, 0, i == 0 ? kMicInterfaceGap : 0, 0, 0, 0);
        const MatrixRowParts::InterfaceRow parts =
            MatrixRowParts::interfaceRow(*m_store, m_hover, i, spec.source, spec.label,
                                         interfaceCells(now, i), QStringLiteral("micif"), holder);
        outer->addWidget(parts.band);
        m_interfaceLabels << parts.label;
        m_interfaceCells << parts.cells;
        m_rowWidgets << holder;
        m_column->addWidget(holder, 0, Qt::AlignLeft);
    }
}

void MICRows::refreshDevice(DeviceRow& row, const MICRoutingState& now)
{
    const std::optional<MobileDevice> device = now.records.device(row.device.id);
    if (!device)
        return;
    const bool changed = !(*device == row.device) || row.nameKey.isEmpty();
    row.device = *device;
    if (changed) {
        fillNameSlot(row);
        MatrixRowParts::deviceChanged(row, *device, m_hover);
    } else {
        fillNameSlot(row); // the RF mismatch follows the links, not the device alone
    }
    row.mode->setDevice(*device);
    row.cells->setCells(deviceCells(now, *device));
}

void MICRows::fillNameSlot(DeviceRow& row)
{
    if (!m_store)
        return;
    const std::optional<RFLinkMismatch> issue = StationRouting::rfLinkMismatch(*m_store, row.device);
    const QString key = MatrixRowParts::nameKey(row.device, issue);
    if (key == row.nameKey)
        return;
    row.nameKey = key;
    QLayout* line = row.nameSlot->layout();
    MatrixRowParts::emptySlot(line);
    if (issue) {
        line->addWidget(new RFLinkMismatchButton(m_writes, row.device, *issue, row.nameSlot));
        line->addWidget(new AudioIONameCell(row.device, m_hover, false, kMicMismatchName, row.nameSlot));
    } else {
        line->addWidget(new AudioIONameCell(row.device, m_hover, false, std::nullopt, row.nameSlot));
    }
    static_cast<QHBoxLayout*>(line)->addStretch(1);
}

QList<MatrixCellSpec> MICRows::deviceCells(const MICRoutingState& now, const MobileDevice& device) const
{
    QList<MatrixCellSpec> cells;
    cells.reserve(now.records.outputs.size());
    for (const AudioPort& output : now.records.outputs) {
        const MICRouting::DeviceCell look = MICRouting::deviceCell(now, device, output, m_chain);
        MatrixCellSpec cell = MatrixRowParts::lookCell(output.id, look);
        const qint64 mtUid = device.id;
        const qint64 outputId = output.id;
        QPointer<StationWrites> writes = m_writes;
        if (look.routed) {
            cell.action = [writes, outputId] {
                if (writes)
                    writes->links().clearOutput(outputId);
            };
        } else {
            QPointer<const MICRows> self = this;
            cell.action = [self, writes, mtUid, outputId] {
                if (!self || !writes)
                    return;
                const MICRoutingState at = self->state();
                const std::optional<MobileDevice> now = at.records.device(mtUid);
                if (now)
                    writes->links().routeDeviceToOutput(mtUid, outputId, MICRouting::modeFor(at, *now));
            };
        }
        if (look.canDrag) {
            QPointer<MICRows> self = const_cast<MICRows*>(this);
            cell.drag = [self, mtUid, outputId](double distance) {
                if (self)
                    self->dragChanged(mtUid, outputId, distance);
            };
        }
        cells.append(std::move(cell));
    }
    return cells;
}

QList<MatrixCellSpec> MICRows::interfaceCells(const MICRoutingState& now, int index) const
{
    const QString key = MICRouting::interfaces()[size_t(index)].key;
    QList<MatrixCellSpec> cells;
    cells.reserve(now.records.outputs.size());
    for (const AudioPort& output : now.records.outputs) {
        const MICRouting::InterfaceCell look = MICRouting::interfaceCell(now, output, index);
        MatrixCellSpec cell = MatrixRowParts::lookCell(output.id, look);
        const qint64 outputId = output.id;
        const QString value = look.on ? QStringLiteral("Off") : QStringLiteral("On");
        QPointer<StationWrites> writes = m_writes;
        cell.action = [writes, outputId, key, value] {
            if (writes)
                writes->setOutput(outputId, JSONValue::Object{{key, JSONValue(value)}});
        };
        cells.append(std::move(cell));
    }
    return cells;
}

// ---- change chains ----------------------------------------------------------------------

void MICRows::dragChanged(qint64 mtUid, qint64 outputId, double distancePt)
{
    if (m_chainCancelled)
        return;
    if (!m_chain)
        startChainMonitor();
    updateChain(mtUid, outputId, MICChain::rowsFor(distancePt, kRowPitch));
}

void MICRows::startChainMonitor()
{
    if (m_monitoring)
        return;
    qApp->installEventFilter(this);
    m_monitoring = true;
}

void MICRows::stopChainMonitor()
{
    if (!m_monitoring)
        return;
    qApp->removeEventFilter(this);
    m_monitoring = false;
}

bool MICRows::eventFilter(QObject* watched, QEvent* event)
{
    if (m_monitoring && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Claims the key first, so no shortcut takes it, then ends the chain on the press.
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                const std::optional<MICChainMap> before = std::exchange(m_chain, std::nullopt);
                m_chainCancelled = true;
                if (WarningTipPanel* panel = WarningTipPanel::existing())
                    panel->hide(m_chainToken);
                refreshChainRows(before);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MICRows::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        if (dragging())
            m_structureStale = true;
        else
            rebuild();
    }
    QWidget::changeEvent(event);
}

void MICRows::updateChain(qint64 startId, qint64 outputId, qint64 rows)
{
    if (!m_store)
        return;
    const std::optional<MICChain::Step> step = MICChain::update(state(), startId, outputId, rows);
    if (!step)
        return;
    if (!m_chain || *m_chain != step->chain) {
        const std::optional<MICChainMap> before = std::exchange(m_chain, step->chain);
        refreshChainRows(before);
    }
    if (!step->showCaption)
        return;
    WarningTipPanel& panel = WarningTipPanel::shared();
    if (panel.owner() == m_chainToken && panel.isVisible())
        panel.update(step->caption, m_chainToken);
    else
        panel.show(step->caption, m_chainToken);
}

void MICRows::refreshChainRows(const std::optional<MICChainMap>& before)
{
    QSet<qint64> touched;
    if (before)
        for (auto it = before->cbegin(); it != before->cend(); ++it)
            touched.insert(it.key());
    if (m_chain)
        for (auto it = m_chain->cbegin(); it != m_chain->cend(); ++it)
            touched.insert(it.key());
    if (touched.isEmpty())
        return;
    const MICRoutingState now = state();
    for (const qint64 id : std::as_const(touched)) {
        const auto row = m_rows.constFind(id);
        const std::optional<MobileDevice> device = now.records.device(id);
        if (row != m_rows.cend() && device)
            row->cells->setCells(deviceCells(now, *device));
    }
}

void MICRows::finishChain()
{
    stopChainMonitor();
    if (WarningTipPanel* panel = WarningTipPanel::existing())
        panel->hide(m_chainToken);
    const std::optional<MICChainMap> kept = std::exchange(m_chain, std::nullopt);
    const bool cancelled = std::exchange(m_chainCancelled, false);
    refreshChainRows(kept);
    if (m_structureStale)
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    if (cancelled || !kept || kept->isEmpty() || !m_store)
        return;
    if (MICChain::needsConfirmation(StationLookups::routingRecords(*m_store), *kept)) {
        m_pendingChain = kept;
        // Asked once the release is delivered, not from inside it.
        QMetaObject::invokeMethod(
            this, [this] { askPending(); }, Qt::QueuedConnection);
        return;
    }
    applyChain(*kept);
}

QString MICRows::chainConfirmText() const
{
    if (!m_pendingChain || !m_store)
        return {};
    return MICChain::confirmText(StationLookups::routingRecords(*m_store), *m_pendingChain);
}

void MICRows::askPending()
{
    if (!m_pendingChain)
        return;
    const MICChainMap chain = *m_pendingChain;
    const QString message = chainConfirmText();
    // Asked by the rows, not by a header they make anew with each switch of the language.
    ConfirmPrompt::open(
        this,
        [chain, message](const MICRows& rows) {
            ConfirmPrompt prompt{
                MICChain::confirmTitle(),
                rows.m_store ? MICChain::confirmText(StationLookups::routingRecords(*rows.m_store), chain)
                             : message,
                MICChain::cancelText(), MICChain::changeText()};
            prompt.destructive = true; // Return cancels
            return prompt;
        },
        [chain](MICRows& rows, bool change) {
            rows.m_pendingChain.reset();
            if (change)
                rows.applyChain(chain);
        });
}

void MICRows::applyChain(const MICChainMap& chain)
{
    MICChain::apply(m_writes, chain, m_defaultMode);
}
