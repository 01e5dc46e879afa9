#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

/// One colour of the group palette as a round swatch, ringed while chosen.
class GroupColorSwatch : public QAbstractButton
{
    Q_OBJECT
public:
    GroupColorSwatch(const QString& colorName, QWidget* parent = nullptr);
    [[nodiscard]] QString colorName() const { return m_colorName; }
    void setChosen(bool chosen);
    [[nodiscard]] bool isChosen() const { return m_chosen; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_colorName;
    bool m_chosen = false;
};

/// The colour row of a group editor: one swatch per colour name, in the
/// order given, left-aligned. A click reports the swatch's name; the editor
/// rings its choice with setChosen() (a name outside the row rings none).
/// Swatches are named "swatch_<colour name>"; their tips are the editor's.
class GroupColorRow final : public QWidget
{
    Q_OBJECT
public:
    explicit GroupColorRow(const QStringList& colorNames, QWidget* parent = nullptr);
    [[nodiscard]] const QList<GroupColorSwatch*>& swatches() const { return m_swatches; }
    void setChosen(const QString& colorName);

Q_SIGNALS:
    void picked(const QString& colorName);

private:
    QList<GroupColorSwatch*> m_swatches;
};
