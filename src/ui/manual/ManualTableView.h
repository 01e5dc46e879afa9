#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

/// A table block of a manual section: a grid as wide as its longest row
/// (shorter rows filled with empty cells), the first row the header, on a
/// softly tinted rounded background. Its text is selectable. GUI thread.
class ManualTableView : public QWidget
{
    Q_OBJECT
public:
    explicit ManualTableView(const QList<QStringList>& rows, QWidget* parent = nullptr);

    [[nodiscard]] int columnCount() const { return m_columns; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_columns = 0;
};
