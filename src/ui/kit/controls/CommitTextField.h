#pragma once

#include <QLineEdit>
#include <optional>

class TabForm;

/// A text field that hands its owner one finished value: on Return or when
/// it loses the focus, the edited text without its blanks at both ends (a
/// line break is kept: the owner decides on it), and only when that differs
/// from the value shown (an unchanged or only re-spaced entry commits
/// nothing, and a text committed once is not committed again by the focus
/// loss that follows its Return). A new value from the owner replaces the
/// text while the field has no focus; an edit in progress, and an entry
/// the owner refused, stay until the next new value. A field of a Tab chain
/// starts every editing pass from the owner's value instead. While it is
/// not being edited it shows the start of its text, however long. GUI thread.
///
///     auto* name = new CommitTextField(channel.name, tr("up to 8 characters"), 150);
///     connect(name, &CommitTextField::committed, this, [=](const QString& text) { rename(text); });
class CommitTextField final : public QLineEdit
{
    Q_OBJECT
public:
    /// width in points (the interface scale applies); 0 leaves the width free.
    explicit CommitTextField(const QString& value = {}, const QString& placeholder = {}, double width = 0,
                             QWidget* parent = nullptr);

    /// Joins the form's Tab chain under `id`: Tab leaves (and so commits)
    /// to the next field of the form, and entering shows the owner's value.
    void joinTabChain(const QString& id, TabForm* form);

    /// The owner's value.
    void setValue(const QString& value);
    [[nodiscard]] const QString& value() const { return m_value; }

    /// The text a commit hands over for `edited` while `shown` is the value:
    /// blanks at both ends dropped, none when that equals the value.
    [[nodiscard]] static std::optional<QString> commitText(const QString& edited, const QString& shown);

Q_SIGNALS:
    void committed(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void commit();
    void showStart();

    QString m_value;
    /// The text of the last commit, until the user edits again.
    std::optional<QString> m_committed;
    bool m_inChain = false;
};
