#pragma once

#include <QHash>
#include <QUuid>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

/// The ranges excluded by hand on the spectrum chart, by lower edge: each
/// with its range, a reason written through on every edit, and a remove
/// button. Hidden while there are none.
class HubExclusionList : public QWidget
{
    Q_OBJECT
public:
    explicit HubExclusionList(QWidget* parent = nullptr);

    [[nodiscard]] QString headerText() const;
    [[nodiscard]] QList<QUuid> listedIds() const { return m_ids; }
    [[nodiscard]] QLineEdit* reasonField(const QUuid& id) const { return m_reasons.value(id); }
    [[nodiscard]] QToolButton* removeButton(const QUuid& id) const { return m_removes.value(id); }
    [[nodiscard]] QString rangeText(const QUuid& id) const;

private:
    void sync();
    void rebuild();

    QLabel* m_header;
    QVBoxLayout* m_rows;
    QList<QUuid> m_ids;
    QString m_language;
    QHash<QUuid, QLabel*> m_ranges;
    QHash<QUuid, QLineEdit*> m_reasons;
    QHash<QUuid, QToolButton*> m_removes;
};
