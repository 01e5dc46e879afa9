#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

/// The most recently opened work files, for the hub's home page: a
/// "Recently opened" heading and one clickable row for each of the first
/// five files (icon, name, folder with "~" for the home folder, "open" on
/// the current file). Empty and without space when there are none. Follows
/// the recent list, the current file and the language. GUI thread.
class RecentSessionsList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kShown = 5;

    /// A row opens its file through `open` (the work's command, which asks
    /// before the work is replaced).
    explicit RecentSessionsList(std::function<void(const QString& path)> open, QWidget* parent = nullptr);

    /// The folder as shown: the home folder's path replaced by "~".
    [[nodiscard]] static QString folderText(const QString& filePath);

private:
    void rebuild();

    std::function<void(const QString& path)> m_open;
    QVBoxLayout* m_layout = nullptr;
};
