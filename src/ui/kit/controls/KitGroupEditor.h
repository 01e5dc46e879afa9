#pragma once

#include <QDialog>
#include <QFont>
#include <QStringList>
#include <functional>
#include <optional>

class GroupColorRow;
class GroupColorSwatch;
class QLabel;
class QLineEdit;
class QPushButton;

/// The sheet that names and colours a group: title, an optional line under
/// it, the name field, the colour row and Cancel with the sheet's action,
/// 20 points in, 14 apart, 360 wide, following the interface scale. What a
/// family's group is, what its editor says and how it stores a group come
/// in its Setup; nothing is stored before save(). Return saves a name its
/// rule keeps, Esc cancels. Each family's editor is one of these. GUI thread.
class KitGroupEditor : public QDialog
{
    Q_OBJECT
public:
    /// Which text colour the line under the title takes.
    enum class NoteInk : quint8 {
        blended,     ///< the window text half-way to its background (KitColors::secondary)
        placeholder, ///< the palette's lesser text (KitLook::secondary)
    };

    /// Texts left empty, and tips left out, are the ones every family's
    /// editor shares ("Name", "Cancel", "Group color: Teal", …).
    struct Setup
    {
        QString title;
        /// The line under the title ("3 channels will be added to the group.");
        /// none: no line.
        std::optional<QString> note;
        bool noteShown = true; ///< false: the line is there but hidden
        QString name;          ///< the name to start from
        QString colorName;     ///< the colour to start from; one outside the row rings no swatch
        QStringList colorNames;
        QString namePlaceholder;
        QString nameTip;
        /// The name field takes the group name rules of the kit's name field
        /// (limit, commit, cancel); else a plain line field whose Return saves.
        bool limitedField = true;
        std::optional<int> nameLimit; ///< characters kept of the name to start from
        QString cancelText;
        QString cancelTip;
        QString confirmText;
        /// The action's tip, by whether the name is ready to save.
        std::function<QString(bool ready)> confirmTip;
        /// A colour's name as the user reads it ("Teal").
        std::function<QString(const QString& colorName)> colorLabel;
        /// A swatch's tip, by its colour name and whether it is the chosen one.
        std::function<QString(const QString& colorName, bool chosen)> swatchTip;
        /// The name as it is stored (trimmed); empty: the name is not ready.
        std::function<QString(const QString& typed)> storedName;
        /// Stores the group; true: stored, and the sheet closes.
        std::function<bool(const QString& typedName, const QString& colorName)> store;
        /// The title's and the line's text size.
        std::function<QFont(const QWidget*)> titleFont;
        std::function<QFont(const QWidget*)> noteFont; ///< none: the sheet's own
        NoteInk noteInk = NoteInk::blended;
        bool plainTexts = false; ///< title and line shown as they are, never as markup
        /// Object names of the parts (tests and the gallery find them by these).
        struct Names
        {
            QString title, note, field, cancel, confirm;
        } names;
    };

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    /// The line under the title; null when the setup gives none.
    [[nodiscard]] QLabel* noteLabel() const { return m_note; }
    [[nodiscard]] QLineEdit* nameLine() const { return m_name; }
    [[nodiscard]] QList<GroupColorSwatch*> swatches() const { return m_swatches; }
    [[nodiscard]] QString colorName() const { return m_colorName; }
    [[nodiscard]] QPushButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

    /// Stores the group and closes; a name the rule does not keep stores
    /// nothing and the sheet stays.
    void save();

protected:
    explicit KitGroupEditor(QWidget* parent = nullptr);
    /// Lays the sheet out; once, after what the family sets on the dialog
    /// itself (a scaled root, modality).
    void build(Setup setup);
    /// The texts of `texts` (title, line, field hint and tip, buttons, tips)
    /// in place of the built ones, those left empty the shared ones in the
    /// language now in force; what was typed and chosen stays.
    void retext(Setup texts);

private:
    void fillSharedTexts();
    void choose(const QString& colorName);
    void refreshConfirm();
    [[nodiscard]] QString typedName() const;

    Setup m_setup;
    QString m_colorName;
    QLabel* m_title = nullptr;
    QLabel* m_note = nullptr;
    QLineEdit* m_name = nullptr;
    GroupColorRow* m_colors = nullptr;
    QList<GroupColorSwatch*> m_swatches;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};
