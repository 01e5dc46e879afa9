#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

/// One form's Tab order: its fields by id, in reading order. Fields join
/// with TabNavigation::attach; while one of them has focus, Tab and
/// Shift-Tab move to the next or previous field of the list (no wrap; at
/// the ends and outside a chain Tab is the toolkit's own). GUI thread.
class TabForm : public QObject
{
    Q_OBJECT
public:
    explicit TabForm(QStringList order, QObject* parent = nullptr);
    [[nodiscard]] QStringList order() const { return m_order; }
    void setOrder(QStringList order) { m_order = std::move(order); }
    /// Focuses the field with that id.
    void focus(const QString& id);
    [[nodiscard]] QWidget* field(const QString& id) const { return m_fields.value(id); }

private:
    friend class TabNavigation;
    QStringList m_order;
    QHash<QString, QPointer<QWidget>> m_fields;
};

/// Makes one field take part in its form's Tab chain.
class TabNavigation : public QObject
{
    Q_OBJECT
public:
    static TabNavigation* attach(QWidget* field, const QString& id, TabForm* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TabNavigation(QWidget* field, const QString& id, TabForm* form);
    static void installKeyMonitor();

    QString m_id;
    QPointer<TabForm> m_form;
};
