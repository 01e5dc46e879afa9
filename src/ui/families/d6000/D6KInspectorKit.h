#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QColor;
class QLabel;
class QWidget;

// The inspector's row form, shared by its sections: callout text, a label
// column of 96 points that lines the rows up across sections, secondary and
// tinted text. GUI thread. Text sizes are on the 13-point type scale of the
// other family pages: a share of the desktop's body text (12 = 12/13 of it).

inline constexpr double kD6ICallout = 12;
inline constexpr double kD6ICaption = 10;
inline constexpr double kD6IHeadline = 13;
inline constexpr double kD6ILabelColumn = 96;

void d6iTint(QWidget* widget, const QColor& color);
void d6iSecondary(QWidget* widget);
void d6iFont(QWidget* widget, double points, QFont::Weight weight = QFont::Normal);
/// A label for device-supplied or fixed text, shown verbatim.
QLabel* d6iText(QWidget* parent, const QString& text = {}, double points = kD6ICallout,
                QFont::Weight weight = QFont::Normal);
/// A row of the inspector: the label in its column, the controls beside it
/// (below it when they do not fit there), then space.
QWidget* d6iRow(QWidget* parent, const QString& label, const QList<QWidget*>& controls);
/// Gives the labels of the rows under `root` one column: wide enough for the
/// longest on one line (a bracketed tail may wrap), at least 96 points, and
/// wrapping what is longer still. Run once the rows are made.
void d6iAlignLabels(QWidget* root);
/// A read-only row: the value selectable, "–" for an empty one, up to two lines.
QWidget* d6iInfoRow(QWidget* parent, const QString& label, QLabel*& value);
void d6iSetInfo(QLabel* value, const QString& text);
/// A secondary caption that wraps.
QLabel* d6iNote(QWidget* parent, const QString& text);

class QButtonGroup;
/// A segmented choice: one checkable button per label, the n-th with id n,
/// exactly one checked; the buttons sit side by side in `row`.
QButtonGroup* d6iSegments(QWidget* row, const QStringList& labels);
/// A small filled circle in a colour.
void d6iSetDot(QLabel* dot, const QColor& color);
