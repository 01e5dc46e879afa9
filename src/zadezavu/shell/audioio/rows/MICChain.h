#pragma once

#include "zadezavu/shell/audioio/rows/MICRouting.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <optional>

class StationWrites;

/// Change chains of the MIC rows: a drag down from one device's cell routes
/// that device and the ones below it to consecutive outputs. Everything but
/// apply() is a pure function over the routing at one moment, cheap enough
/// to run on every pointer movement. Texts in the current language.
namespace MICChain {

/// Rows a vertical drag covers: to the nearest whole row (halves up), 0 for
/// less than half a row or an upward drag.
[[nodiscard]] qint64 rowsFor(double distancePt, double rowPitchPt);

/// One computation of a chain.
struct Step
{
    MICChainMap chain;
    QStringList skipped;
    QStringList moves;
    QStringList replacements;
    QString caption;
    /// A chain over no rows that moves and replaces nothing shows no caption.
    bool showCaption = false;
};

/// The chain from the start device at the start output over `rows` more
/// rows; nothing when the start device is no longer listed.
[[nodiscard]] std::optional<Step> update(const MICRoutingState& state, qint64 startId, qint64 startOutput,
                                         qint64 rows);

/// "output 5: Vox → Guitar" for each chain output whose link belongs to a
/// device the chain leaves where it is, by output.
[[nodiscard]] QStringList replacements(const RoutingRecords& records, const MICChainMap& chain);
/// "Vox: output 1, 33 → 5" for each chain device that feeds other outputs, in device order.
[[nodiscard]] QStringList moves(const RoutingRecords& records, const MICChainMap& chain);
/// Whether releasing the chain asks first.
[[nodiscard]] bool needsConfirmation(const RoutingRecords& records, const MICChainMap& chain);

/// The confirmation: its title, message (from the routing now) and buttons.
[[nodiscard]] QString confirmTitle();
[[nodiscard]] QString confirmText(const RoutingRecords& records, const MICChainMap& chain);
[[nodiscard]] QString changeText();
[[nodiscard]] QString cancelText();

/// "3 connections: Vox–Bass → output 5–7".
[[nodiscard]] QString reportText(qint64 inPlace, const QStringList& names, const QList<qint64>& numbers);

/// Writes the chain: captures the chain's devices and their modes now, then
/// routes each in device order, clears the outputs the moved devices fed
/// before, and toasts how many connections are in place. Carries on past
/// refused writes (the store reports them). Resolves to the toast's text;
/// an empty text when the store went away before the end.
QCoro::Task<QString> apply(QPointer<StationWrites> writes, MICChainMap chain, qint64 defaultMode);

} // namespace MICChain
