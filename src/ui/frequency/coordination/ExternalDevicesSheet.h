#pragma once

#include "coordination/external/ExternalEquipment.h"

#include <QDialog>
#include <QObject>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class QWidget;

/// One group as the group editor holds it while the user types: the working
/// copy and the texts of its frequency list and tuning range. Nothing
/// reaches the store before saved() is written. Pure; the language is read
/// at each call.
struct ExternalGroupDraft
{
    ExternalGroup group;
    QString freqText; ///< MHz, one a line
    QString minText;  ///< MHz
    QString maxText;  ///< MHz

    /// The group with its frequencies and range written out ("%.3f").
    [[nodiscard]] static ExternalGroupDraft from(const ExternalGroup& group);
    /// The user picked a kind: wideband and fixed groups are never
    /// coordinated, and the bandwidth becomes the kind's (6000, 8000, else 200 kHz).
    void setKind(ExternalKind kind);
    /// The fixed/coordinated choice (narrowband kinds only).
    [[nodiscard]] bool offersMode() const { return group.kind.isNarrowband(); }
    /// The list shows for fixed groups and for coordinated ones that hold frequencies.
    [[nodiscard]] bool showsList() const { return !group.coordinated || !group.frequencies.isEmpty(); }
    [[nodiscard]] QString listCaption() const;
    /// What Save writes: the list read again, the range only when both ends
    /// read and the lower is below the upper, the step at least 5 kHz.
    [[nodiscard]] ExternalGroup saved() const;
};

/// What the external-equipment sheet does without its widgets: the row
/// texts, the export's availability and file name, and the CSV import and
/// export through the store's reader and writer, each told in one toast.
/// Everything it changes goes through ExternalDevices::shared(). GUI thread.
class ExternalSheetModel : public QObject
{
    Q_OBJECT
public:
    /// Asks for the files to import and hands them to `chosen` later (none: cancelled).
    using OpenChooser = std::function<void(std::function<void(const QStringList& paths)> chosen)>;
    /// Asks where to save (the name proposed) and hands the path to `chosen` later (empty: cancelled).
    using SaveChooser =
        std::function<void(const QString& proposedName, std::function<void(const QString& path)> chosen)>;

    explicit ExternalSheetModel(QObject* parent = nullptr);

    /// The first six frequencies as MHz ("%.3f", a point in every language)
    /// and " … (n)" for more; else "no frequencies" or, for a coordinated
    /// group, "frequencies not confirmed yet".
    [[nodiscard]] static QString summary(const ExternalGroup& group);
    /// "Coordinated · 4 ch" or "Fixed".
    [[nodiscard]] static QString badge(const ExternalGroup& group);
    /// The kind's title and " · " the manufacturer when there is one.
    [[nodiscard]] static QString kindLine(const ExternalGroup& group);

    /// The groups of the active project, in its order.
    [[nodiscard]] QList<ExternalGroup> groups() const;
    /// Some group of the active project lists a frequency.
    [[nodiscard]] bool canExport() const;
    /// "<project> – frequencies.csv", cleaned for a file name.
    [[nodiscard]] QString proposedExportName() const;

    /// The sheet's panels; without them, import and export ask nothing and do nothing.
    void setOpenChooser(OpenChooser chooser) { m_open = std::move(chooser); }
    void setSaveChooser(SaveChooser chooser) { m_save = std::move(chooser); }
    /// "Import…": the files chosen read (UTF-8 only; others skipped) into
    /// the active project as soon as the panel closes; one toast with the
    /// frequencies read.
    void runImport();
    /// The files read into the active project; returns the frequencies read.
    static int importFiles(const QStringList& paths);
    /// "Export…": the active project written whole (or not at all) where
    /// the user chooses, as soon as the panel closes; toasts the outcome.
    void runExport();
    /// Writes the active project's CSV to the path; toasts the outcome.
    static bool exportTo(const QString& path);

    /// The question before a project goes with all its groups.
    [[nodiscard]] static QString deleteQuestion(const QString& projectName);

private:
    OpenChooser m_open;
    SaveChooser m_save;
};

/// The form of one external group: name, owner, make, kind, fixed or
/// coordinated (narrowband) or bandwidth (wideband and fixed), channels and
/// tuning range (coordinated), the frequency list. Save writes the group
/// into the active project (ExternalDevices::upsert); Cancel changes nothing.
class ExternalGroupEditor : public QDialog
{
    Q_OBJECT
public:
    explicit ExternalGroupEditor(const ExternalGroup& group, QWidget* parent = nullptr);
    /// The form on a group being edited: what was typed and chosen so far.
    explicit ExternalGroupEditor(ExternalGroupDraft draft, QWidget* parent = nullptr);

    /// Shows the form as a sheet over the host's window, again in the new
    /// words after a switch of the language, with what was typed and chosen.
    static ExternalGroupEditor* present(ExternalGroupDraft draft, QWidget* host);

    [[nodiscard]] const ExternalGroupDraft& draft() const { return m_draft; }
    /// Takes the fields into the draft, writes it into the store and closes.
    void save();

private:
    void syncVisibility();
    void takeFields();

    ExternalGroupDraft m_draft;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_owner = nullptr;
    QLineEdit* m_maker = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_mode = nullptr;
    QWidget* m_modeRow = nullptr;
    QSpinBox* m_bandwidth = nullptr;
    QWidget* m_bandwidthRow = nullptr;
    QSpinBox* m_count = nullptr;
    QWidget* m_countRow = nullptr;
    QLineEdit* m_min = nullptr;
    QLineEdit* m_max = nullptr;
    QSpinBox* m_step = nullptr;
    QWidget* m_rangeRow = nullptr;
    QLabel* m_listCaption = nullptr;
    QPlainTextEdit* m_list = nullptr;
    QList<QLabel*> m_rowLabels;
};

/// The external-equipment sheet: the project menu (choose, new, rename,
/// delete after a question), the active project's groups (tick to use
/// them, name and kind, mode badge, frequencies, edit and remove), "Add
/// group…", CSV import and export, Close. The data lives in the store; the
/// sheet follows it and keeps no state between openings.
class ExternalDevicesSheet : public QDialog
{
    Q_OBJECT
public:
    explicit ExternalDevicesSheet(QWidget* parent = nullptr);

    /// Shows the sheet over the host's window, again in the new words after
    /// a switch of the language, with a project name being typed.
    static ExternalDevicesSheet* present(QWidget* host);

    [[nodiscard]] ExternalSheetModel& model() const { return *m_model; }
    /// Opens the group editor as a sheet over this one.
    ExternalGroupEditor* edit(const ExternalGroup& group);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildRows();
    void rebuildProjectMenu();
    [[nodiscard]] QWidget* row(const ExternalGroup& group, QWidget* parent);
    /// Opens the name field on the active project's name.
    void startRenaming();
    /// The typed name, exactly as typed, for the project active now.
    void commitRename();
    void askToDeleteProject();

    ExternalSheetModel* m_model;
    QToolButton* m_projectMenu = nullptr;
    QWidget* m_renameRow = nullptr;
    QLineEdit* m_projectName = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_rowHolder = nullptr;
    QPushButton* m_export = nullptr;
};
