#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

/// A colour swatch that opens the colour chooser (no opacity) and the hex
/// text beside it. colorPicked() carries "#RRGGBB" of a chosen colour.
/// GUI thread.
class ColorControl : public QWidget
{
    Q_OBJECT
public:
    ColorControl(const QString& label, QWidget* parent = nullptr);
    /// The stored text; a text that is no colour shows white.
    void setHex(const QString& hex);
    [[nodiscard]] QString hex() const { return m_hex; }
    /// What choosing a colour does (the chooser calls it too).
    void pick(const QColor& color);
    [[nodiscard]] QToolButton* swatch() const { return m_swatch; }

Q_SIGNALS:
    void colorPicked(const QString& hex);

private:
    QString m_label;
    QString m_hex;
    QToolButton* m_swatch = nullptr;
    QLabel* m_text = nullptr;
};
