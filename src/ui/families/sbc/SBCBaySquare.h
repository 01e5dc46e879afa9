#pragma once

#include "links/shure/sbc/SBCRecords.h"
#include "links/shure/sbc/SBCViewRules.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QFrame;
class ElidedLabel;
class QLabel;
class QVBoxLayout;

/// Every value a charger reports for one bay: "Bay n", eight label and
/// value rows ("–" for an absent value) and the bay's warning in orange.
/// Read only. GUI thread.
class SBCBayDetails final : public QWidget
{
    Q_OBJECT
public:
    explicit SBCBayDetails(const SBCBay& bay, QWidget* parent = nullptr);

    void setBay(const SBCBay& bay);
    [[nodiscard]] QString title() const;
    /// "label | value" per row, then the warning line when there is one.
    [[nodiscard]] QStringList rowTexts() const;

private:
    QLabel* m_title = nullptr;
    QList<ElidedLabel*> m_labels;
    QList<QLabel*> m_values;
    QLabel* m_warning = nullptr;
};

/// One bay of a charger as a square of `side` points: filled by the bay's
/// warning, charging state or battery class with a bolt (pulsing, one
/// shared pulse for every charging square) or warning triangle over the
/// charge; an empty bay only a dashed outline that ignores clicks. The
/// hover text summarises the bay (plain text); a click on an occupied bay
/// opens its details in a popover that follows the newer record. Sends
/// nothing. GUI thread.
class SBCBaySquare final : public QWidget
{
    Q_OBJECT
public:
    SBCBaySquare(const SBCBay& bay, int side, QWidget* parent = nullptr);
    ~SBCBaySquare() override;

    void setBay(const SBCBay& bay);
    [[nodiscard]] const SBCBay& bay() const { return m_bay; }
    [[nodiscard]] int side() const { return m_side; }
    /// The fill as drawn (before its 85 % opacity); none for an empty bay.
    [[nodiscard]] std::optional<QColor> fillColor() const;
    [[nodiscard]] SBCViewRules::BaySymbol symbol() const;
    /// The open details; null while the popover is closed.
    [[nodiscard]] SBCBayDetails* details() const;
    [[nodiscard]] QFrame* popover() const { return m_popover; }
    /// Opens the details (an occupied bay only), as a click does.
    void openDetails();

    /// Squares pulsing now (shown, charging): they share one timer.
    [[nodiscard]] static int pulsingCount();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void followPulse();

    SBCBay m_bay;
    int m_side;
    QPointer<QFrame> m_popover;
    QPointer<SBCBayDetails> m_details;
    bool m_pulsing = false;
};
