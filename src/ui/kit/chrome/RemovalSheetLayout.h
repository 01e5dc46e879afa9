#pragma once

#include <QColor>
#include <QString>

class QDialog;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

/// The opening of a sheet that confirms a removal, 520 points wide in a
/// 20-point margin, its parts 14 points apart: a sign and the bold title on
/// one line, an optional secondary line, the list of what goes (scrolling
/// beyond 220 points) and the wrapped explanation. The sheet fills `rows`
/// between begin() and end(), then adds its foot to `column`.
///
///     RemovalSheetLayout top = RemovalSheetLayout::begin(this, {sign, red, title, {}});
///     top.rows->addLayout(row);                    // one per device
///     top.end(explanation);
///     top.column->addLayout(foot.row);
struct RemovalSheetLayout
{
    struct Spec
    {
        QString symbol;
        QColor color; ///< sign and title; the text colour when invalid
        QString title;
        QString subtitle; ///< none when empty
    };

    QVBoxLayout* column = nullptr;
    QLabel* title = nullptr;
    QScrollArea* list = nullptr;
    QWidget* rowHolder = nullptr; ///< the rows' parent
    QVBoxLayout* rows = nullptr;

    [[nodiscard]] static RemovalSheetLayout begin(QDialog* sheet, const Spec& spec);
    /// Closes the list, which takes the rows' height up to 220 points, and
    /// adds the explanation under it.
    QLabel* end(const QString& explanation) const;
};
