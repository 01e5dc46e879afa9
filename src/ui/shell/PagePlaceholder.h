#pragma once

#include <QWidget>

class QLabel;

/// Stands for a page or sheet that is not built yet: its title and the words
/// "Not available yet" in the current language, centred on the soft page
/// background.
class PagePlaceholder : public QWidget
{
    Q_OBJECT
public:
    explicit PagePlaceholder(const QString& title, QWidget* parent = nullptr);

    [[nodiscard]] QString title() const;
    /// "Pole veel saadaval" / "Not available yet".
    [[nodiscard]] static QString notAvailableText();

private:
    QLabel* m_title = nullptr;
};
