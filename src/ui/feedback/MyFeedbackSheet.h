#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class ActivitySpinner;
class FeedbackCenter;
struct FeedbackItem;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

/// The messages this computer sent, newest first, each with its kind, date,
/// status (and the version with the fix), the text and the maker's reply;
/// a row's menu copies the text or removes the message from this list. It
/// shows the centre's state as it changes and stores nothing itself; the
/// replies count as seen once it closes, however it closes, so their "NEW"
/// badges stay while it is open. Rows are built as they scroll into view.
/// 620 × 560 points. GUI thread.
class MyFeedbackSheet final : public QDialog
{
    Q_OBJECT
public:
    /// center: not owned.
    explicit MyFeedbackSheet(FeedbackCenter& center, QWidget* parent = nullptr);
    ~MyFeedbackSheet() override;

    [[nodiscard]] QToolButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] ActivitySpinner* spinner() const { return m_spinner; }
    /// "You haven’t sent any feedback yet.", shown while there is nothing.
    [[nodiscard]] QLabel* emptyText() const { return m_empty; }
    [[nodiscard]] QScrollArea* list() const { return m_scroll; }
    /// The rows built so far, in list order (objectName "row." and the id).
    [[nodiscard]] const QList<QWidget*>& rows() const { return m_rows; }
    [[nodiscard]] QPushButton* sendNewButton() const { return m_sendNew; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }

    /// Marks the replies seen, then closes.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    /// Builds rows until those built reach two screens below the visible part.
    void fill();
    void syncRefreshing();
    [[nodiscard]] QWidget* row(const FeedbackItem& item);

    QPointer<FeedbackCenter> m_center;
    QToolButton* m_refresh = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QList<QWidget*> m_rows;
    int m_builtHeight = 0;
    QPushButton* m_sendNew = nullptr;
    QPushButton* m_close = nullptr;
};
