#pragma once

#include "ui/frequency/coordination/CoordSpectrumPanel.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class CoordResultTable;
class CoordinationModel;
class QLabel;
class QPushButton;
class QVBoxLayout;
class StationTabs;
class StationRead;
struct ReadTab;
struct ScanPoint;

/// The step bar of the coordination screen: one capsule button per step;
/// a click changes only the step.
class CoordStepBar : public QWidget
{
    Q_OBJECT
public:
    explicit CoordStepBar(CoordinationModel& model, QWidget* parent = nullptr);
    void sync();

private:
    CoordinationModel& m_model;
    QList<QPushButton*> m_buttons;
};

/// The coordination screen's view: header, step bar, the current step, the
/// chart preview, step navigation and the rules hint over a
/// CoordinationModel it owns, which does all the work (polling, calculation,
/// send, plan file); the view shows it, forwards clicks and asks the
/// questions the model raises. Embedded in the frequencies page or shown as
/// a sheet.
class CoordinationView : public QWidget
{
    Q_OBJECT
public:
    /// Takes the model (made its child) and runs its first load; shows the
    /// result table of the screen it replaces, when it is handed one, rather
    /// than one made anew.
    explicit CoordinationView(CoordinationModel* model, QWidget* parent = nullptr,
                              CoordResultTable* kept = nullptr);

    [[nodiscard]] CoordinationModel& model() const { return *m_model; }
    /// The model went over to the screen made in this one's place: this
    /// one, waiting for its deferred delete, no longer follows it (the
    /// model's next changes would only redo its rows for nothing).
    void letGo();
    /// The result table, for the screen made in this one's place (nullptr
    /// off the assign step): the rows of a show of hundreds of channels are
    /// worded anew there rather than made and laid out again.
    [[nodiscard]] CoordResultTable* handTable();

    /// The frequencies page: the screen over the frequency hub's store, in a
    /// vertical scroll view.
    [[nodiscard]] static QWidget* embeddedPage(StationTabs& tabs, QWidget* parent);
    /// The window-modal sheet the base station's scan screen opens.
    [[nodiscard]] static QDialog* sheet(ReadTab tab, StationTabs& tabs, const QList<ScanPoint>& zadezavuScan,
                                        const QString& zadezavuScanName, QWidget* parent);

Q_SIGNALS:
    /// The Close button of the sheet.
    void closeRequested();

private:
    void sync();
    void rebuildStep();
    /// The send or restore question (Cancel is the default).
    void askToDeploy();
    /// The user-bank question (Cancel is the default).
    void askToWriteBank();
    [[nodiscard]] QWidget* makeStepContent();
    /// 320 pt in the scan and review steps, 240 later.
    [[nodiscard]] double chartHeight() const;
    /// What the chart shows of the model in the current step.
    [[nodiscard]] CoordSpectrumPanel::Inputs chartInputs() const;

    CoordinationModel* m_model;
    QLabel* m_outcomeText = nullptr;
    QWidget* m_spinner = nullptr;
    QPushButton* m_calculate = nullptr;
    CoordStepBar* m_stepBar = nullptr;
    QVBoxLayout* m_stepHolder = nullptr;
    QPointer<QWidget> m_stepContent;
    QPointer<CoordResultTable> m_kept;
    CoordSpectrumPanel* m_chart = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QLabel* m_irHint = nullptr;
    QWidget* m_footer = nullptr;
};
