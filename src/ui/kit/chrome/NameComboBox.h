#pragma once

#include <QComboBox>

class QStyleOptionComboBox;

/// A pop-up list of names (base stations, devices) whose box shows the
/// chosen one on one line, cut at its end with "…" through TextFit where
/// the box is narrower than the name, never through a glyph. It asks for the
/// width of its longest entry up to the widest a name is shown
/// (PeerName::kWidestPt) and gives up width down to a letter and "…", so a
/// long name neither widens its form past its window nor is cut off at the
/// box's edge. The open list cuts its entries as its view does. GUI thread.
class NameComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit NameComboBox(QWidget* parent = nullptr);

    /// What the box shows now: the current entry (or the placeholder), cut
    /// to the room the box has for it.
    [[nodiscard]] QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The box's width around a text `text` pixels wide.
    [[nodiscard]] int widthAround(int text) const;
    [[nodiscard]] QString fitted(const QStyleOptionComboBox& option) const;
};
