#pragma once

#include "foundation/kit/StripStyle.h"
#include "links/shure/psm1000/PSMChannel.h"

#include <QFont>
#include <QLabel>
#include <QString>

class QFrame;
class QLayout;
class QWidget;

/// A one-line plain-text label for narrow strips: a text wider than the
/// label is drawn smaller, down to 70 %, and then cut with an ellipsis; it
/// never widens its column.
class PSMFitLabel : public QLabel
{
public:
    explicit PSMFitLabel(QWidget* parent = nullptr);
    [[nodiscard]] QSize minimumSizeHint() const override;
    /// The text as drawn now (elided when even 70 % does not fit).
    [[nodiscard]] QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QFont fittedFont() const;
};

/// Small helpers the PSM 1000 views share.
namespace PSMViewKit {

/// The UHF TV raster of frequency coordination, for PSMChannel::tvText.
[[nodiscard]] PSMTVRaster tvRaster();
/// A label that shows its text as plain text (device names, hosts, errors).
[[nodiscard]] QLabel* plainLabel(const QString& text, QWidget* parent);
/// The strip's body font at a size, for a widget (interface scale applied).
[[nodiscard]] QFont stripFont(const QWidget* widget, StripSize size, bool bold = false, bool digits = false);
/// Sizes in points set now and again after every scale change. A layout's
/// sizes are kept by `owner` (the widget that holds it or one above); the
/// layout may go before its owner.
void spacing(QWidget* owner, QLayout* layout, double points);
void margins(QWidget* owner, QLayout* layout, double left, double top, double right, double bottom);
void margins(QWidget* owner, QLayout* layout, double all);
void fixedSize(QWidget* widget, double width, double height);
void fixedWidth(QWidget* widget, double points);
void fixedHeight(QWidget* widget, double points);
void minimumWidth(QWidget* widget, double points);
/// The palette's secondary text colour as a label's text colour.
void setSecondary(QLabel* label);
/// The colour of a plain line (QFrame::HLine or VLine), in its palette: a
/// style sheet would keep the line at the font it had before a scale change.
void setLineColor(QFrame* line, const QColor& color);
/// A text colour for a label.
void setTextColor(QLabel* label, const QColor& color);

} // namespace PSMViewKit
