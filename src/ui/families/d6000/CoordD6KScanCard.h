#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"
#include "ui/families/FamilyScanCard.h"
#include "ui/kit/controls/ConfirmPrompt.h"

#include <QUuid>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

/// One receiver scan the user asked for, waiting for confirmation.
struct D6KScanRequest
{
    QUuid id = QUuid::createUuid();
    QString receiverId;
    int channel = 1; ///< the receiver channel's index
    qint64 fromKHz = 0;
    qint64 toKHz = 0;

    friend bool operator==(const D6KScanRequest&, const D6KScanRequest&) = default;
};

/// The scan question every Digital 6000 scan goes through: the channel's
/// audio drops while it scans, so Cancel is the default and the scan button
/// is marked destructive. A yes starts the scan on the shared manager.
namespace D6KScanConfirm {
[[nodiscard]] QString title();
[[nodiscard]] QString message(const D6KScanRequest& request);
[[nodiscard]] QString confirmText(const D6KScanRequest& request);
/// The question in the language in force.
[[nodiscard]] ConfirmPrompt prompt(const D6KScanRequest& request);
/// The yes: the scan started on the shared manager.
void start(const D6KScanRequest& request);
/// Asks on behalf of `asker` (ConfirmPrompt) and starts the scan on a yes;
/// `answered` then learns whether it was asked to start, unless the asker
/// went first.
template<std::derived_from<QWidget> Asker>
void ask(Asker* asker, const D6KScanRequest& request,
         std::type_identity_t<std::function<void(Asker&, bool started)>> answered = {})
{
    ConfirmPrompt::open(
        asker, [request](const Asker&) { return prompt(request); },
        [request, answered = std::move(answered)](Asker& now, bool yes) {
            if (yes)
                start(request);
            if (answered)
                answered(now, yes);
        });
}
} // namespace D6KScanConfirm

/// The Digital 6000 card of the coordination screen's scan step: one online
/// receiver channel and a range in MHz, "Scan…" behind the scan question,
/// "Stop" and the progress while the shared manager scans (also a scan
/// started elsewhere). It hands the live trace on (liveScan) and tells each
/// newly finished result (finished). GUI thread.
class CoordD6KScanCard : public FamilyScanCard
{
    Q_OBJECT
public:
    explicit CoordD6KScanCard(QWidget* parent = nullptr);

    /// The strips of receivers seen less than 10 s ago, in the manager's order.
    [[nodiscard]] QList<D6KStripItem> options() const;
    /// The option whose channel is the chosen one.
    [[nodiscard]] std::optional<D6KStripItem> selected() const;
    [[nodiscard]] const QString& channelId() const { return m_channelId; }
    void setChannelId(const QString& id);
    [[nodiscard]] QString fromText() const;
    [[nodiscard]] QString toText() const;

    /// Keeps a chosen channel still on offer, else chooses the first; fills the range.
    void pickDefault();
    /// The chosen channel's carrier limits into the range fields ("%.3f").
    void fillRange();
    /// "Scan…": the typed range as a request (D6KScanRules::parseKHz),
    /// asked through D6KScanConfirm; nothing when a field is not a number.
    std::optional<D6KScanRequest> ask();
    /// "Scanning: <receiver> RX<n> – <percent> %".
    [[nodiscard]] static QString scanningText();
    /// The family is on and online: scans may start.
    [[nodiscard]] static bool canScan();

private:
    void rebuildOptions();
    void sync();

    QString m_channelId;
    QLabel* m_offlineNote = nullptr;
    QLabel* m_none = nullptr;
    QWidget* m_controls = nullptr;
    QComboBox* m_channel = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QPushButton* m_scan = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    std::optional<QString> m_newestResult;
};
