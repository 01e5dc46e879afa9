#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"

#include <QWidget>

class QColor;
class QLabel;
class QVBoxLayout;

/// Shows the named symbol in the label, `points` high at the label's
/// present scale.
void d6kSetSymbol(QLabel* label, const QString& name, const QColor& color, double points);

/// Whether one channel's transmitter follows the receiver's sync settings:
/// "–" without transmitter data, "Sync needed" in orange with one line per
/// difference, or "In sync" in green. Keeps no state of its own.
class D6KSyncStatus : public QWidget
{
    Q_OBJECT
public:
    explicit D6KSyncStatus(QWidget* parent = nullptr);
    void setChannel(const D6KChannel& channel);
    /// The headline as shown ("–", "Sync needed", "In sync").
    [[nodiscard]] QString text() const;
    /// The difference lines under the headline.
    [[nodiscard]] QStringList lines() const;

private:
    QWidget* m_symbol = nullptr;
    QLabel* m_headline = nullptr;
    QVBoxLayout* m_lines = nullptr;
    QStringList m_lineTexts;
};
