#pragma once

#include "ui/metering/MeterGroup.h"

#include <QList>
#include <QWidget>

class QLabel;

/// One interface card of the audio metering page: a separator above it
/// unless it is the first card, the heading in capitals with a "no card"
/// chip when the card is absent, and its content (the bank views), which it
/// takes over. GUI thread.
class MeterGroupView : public QWidget
{
    Q_OBJECT
public:
    MeterGroupView(MeterGroup group, bool absent, bool first, const QList<QWidget*>& content,
                   QWidget* parent = nullptr);

    [[nodiscard]] const MeterGroup& group() const { return m_group; }
    [[nodiscard]] bool absent() const { return m_absent; }
    [[nodiscard]] bool first() const { return m_first; }
    /// The separator line; nothing on the first card.
    [[nodiscard]] QWidget* separator() const { return m_separator; }
    /// The "no card" chip; nothing while the card is installed.
    [[nodiscard]] QLabel* chip() const { return m_chip; }
    [[nodiscard]] QWidget* heading() const { return m_heading; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    MeterGroup m_group;
    bool m_absent = false;
    bool m_first = false;
    QWidget* m_separator = nullptr;
    QWidget* m_heading = nullptr;
    QLabel* m_chip = nullptr;
};
