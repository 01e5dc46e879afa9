#pragma once

#include "records/zadezavu/LinkMode.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class LinkModeListRow;
class QLabel;
class QPushButton;

/// The table of link modes a picker opens: the usable modes in their MIC or
/// mono and stereo groups with latency, codec, range, RF usage, links per RF
/// channel and, with the device's RF channel, how many more fit there now.
/// A mode that does not fit is dimmed and takes no click unless it is the
/// selection. It changes nothing itself: a pick, the "none" entry and Close
/// report through their actions. GUI thread.
class LinkModeList : public QWidget
{
    Q_OBJECT
public:
    /// Column widths and the rows' text size, in points.
    struct Columns
    {
        double name = 96, latency = 52, quality = 46, range = 76, usage = 84, max = 46, fits = 52;
        double font = 12;
    };
    struct Setup
    {
        std::optional<qint64> selection;
        QList<LinkMode> modes;
        std::optional<qint64> rfChannelId;
        /// The RF channel's free slots with the device's own link counted as
        /// free (StationRead::freeSlots); nothing: not known.
        std::optional<qint64> freeSlots;
        bool showClose = false; ///< in a sheet: a Close button that Escape answers
        std::optional<QString> noneTitle;
        std::function<void()> onNone; ///< the "none" entry shows only with its title
        std::function<void()> onClose;
        std::function<void(qint64)> onPick;
        Columns columns;
    };

    explicit LinkModeList(Setup setup, QWidget* parent = nullptr);
    ~LinkModeList() override;

    /// The RF channel's free slots changed: fits and dimming follow.
    void setFreeSlots(std::optional<qint64> freeSlots);

    /// The row under the pointer; -1 is the "none" entry.
    [[nodiscard]] std::optional<qint64> hovered() const { return m_hovered; }
    void enterRow(qint64 id);
    void leaveRow(qint64 id);
    /// A click on a row: picks it when it is enabled.
    void clickRow(qint64 id);

    [[nodiscard]] LinkModeListRow* row(qint64 modeId) const;
    [[nodiscard]] QList<qint64> rowIds() const;
    [[nodiscard]] QStringList groupTitles() const;
    [[nodiscard]] QWidget* noneEntry() const { return m_none; }
    [[nodiscard]] QLabel* freeLabel() const { return m_free; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }
    [[nodiscard]] const Setup& setup() const { return m_setup; }

private:
    void build();
    void refreshRows();

    Setup m_setup;
    std::optional<qint64> m_hovered;
    QList<LinkModeListRow*> m_rows;
    QList<QLabel*> m_groupLabels;
    QList<QLabel*> m_header;
    QWidget* m_none = nullptr;
    QLabel* m_free = nullptr;
    QPushButton* m_close = nullptr;
};

/// One painted mode row of the list: its cells, selected and hot looks.
class LinkModeListRow : public QWidget
{
    Q_OBJECT
public:
    LinkModeListRow(LinkModeList* list, const LinkMode& mode, QWidget* parent);

    [[nodiscard]] const LinkMode& mode() const { return m_mode; }
    [[nodiscard]] bool selected() const { return m_selected; }
    [[nodiscard]] bool rowEnabled() const { return m_enabled; }
    [[nodiscard]] bool hot() const { return m_hot; }
    [[nodiscard]] QString fitText() const { return m_fitText; }
    [[nodiscard]] bool fullShown() const { return m_full; }
    /// The drawn opacity: 1, or 0.35 while dimmed.
    [[nodiscard]] double opacity() const { return m_enabled ? 1.0 : 0.35; }

    void setState(bool selected, bool enabled, std::optional<qint64> fitCount, bool showsFits);
    void setHot(bool hot);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LinkModeList* m_list;
    LinkMode m_mode;
    bool m_selected = false;
    bool m_enabled = true;
    bool m_hot = false;
    bool m_showsFits = false;
    bool m_full = false;
    QString m_fitText;
    double m_grow = 0; ///< 0 … 1 of the hot row's 4 % growth
};
