#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>

class ActivitySpinner;
class ApiConsole;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class Pill;
class RequestLogModel;
class StationRead;
class StationWrites;

/// The API console of one station tab: one raw request at a time with its
/// status, answer and Location line above the station's request log. Shows
/// ApiConsole and RequestLogModel; every request goes through the store.
/// Built anew, with fresh state, whenever the page is shown again.
class ExplorerView : public QWidget
{
    Q_OBJECT
public:
    ExplorerView(StationRead* store, StationWrites& writes, QWidget* parent = nullptr);

    [[nodiscard]] ApiConsole& console() { return *m_console; }
    [[nodiscard]] RequestLogModel& logModel() { return *m_log; }
    /// Return in the path field, the Send button and Ctrl+Return: a changing
    /// request asks first (Send is the default button).
    void trySend();

private:
    void refresh();
    QWidget* buildRequestPane();
    QWidget* buildLogPane();

    WeakStationRead m_store;
    ApiConsole* m_console = nullptr;
    RequestLogModel* m_log = nullptr;
    QButtonGroup* m_methods = nullptr;
    QWidget* m_methodBox = nullptr;
    QLineEdit* m_path = nullptr;
    QPushButton* m_send = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QWidget* m_body = nullptr;
    QPlainTextEdit* m_bodyEdit = nullptr;
    Pill* m_pill = nullptr;
    QLabel* m_headers = nullptr;
    QPushButton* m_copy = nullptr;
    QPlainTextEdit* m_response = nullptr;
    QListView* m_list = nullptr;
};
