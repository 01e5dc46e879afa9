#pragma once

#include "foundation/settings/WelcomeModel.h"
#include "ui/settings/SettingsParts.h"

#include <QDialog>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
struct ShellContext;

/// The first-run sheet: the user's name, the systems in use and how to
/// start, over a WelcomeModel. Built with injected models and no main window
/// so a self-check can render it; the start cards' follow-ups come from the
/// caller.
class WelcomeSheet : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 560;
    static constexpr int kHeight = 500;

    /// The start step's three follow-ups (an empty one does nothing).
    struct Starts
    {
        std::function<void()> findDevices;
        std::function<void()> planOffline;
        std::function<void()> openWork;
    };
    /// The model is owned by the sheet; its onDone should close the sheet.
    WelcomeSheet(std::unique_ptr<WelcomeModel> model, Starts starts, const SettingsParts& parts,
                 QWidget* parent = nullptr);
    ~WelcomeSheet() override;

    [[nodiscard]] WelcomeModel& model() { return *m_model; }
    /// Its follow-ups open the sheets of the context's application model and
    /// the work's open panel (`openWork`, the work's command).
    [[nodiscard]] static Starts startsFor(const ShellContext& context, std::function<void()> openWork);

private:
    // The three steps, then Back and Next.
    [[nodiscard]] QWidget* buildNameStep();
    [[nodiscard]] QWidget* buildSystemsStep();
    [[nodiscard]] QWidget* buildStartStep(const Starts& starts, const SettingsParts& parts);
    [[nodiscard]] QHBoxLayout* buildButtons();
    /// Makes the three steps (again after a language change: what was chosen lives in the model).
    void buildSteps();
    void showStep(int step);

    std::unique_ptr<WelcomeModel> m_model;
    Starts m_starts;
    SettingsParts m_parts;
    QList<QWidget*> m_bars;
    QStackedWidget* m_steps = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
};
