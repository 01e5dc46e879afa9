#pragma once

#include "ui/kit/chrome/StickyColumns.h"

#include <QPointer>
#include <QScrollArea>
#include <QUuid>

class QVBoxLayout;

/// The scrolling frame of the audio I/O page: scrolls both ways inside a
/// 20 pt margin, keeps the page's pin on the scroll offsets and visible
/// width (less both margins), and remembers the position per station tab
/// (AudioIOScrollMemory): it is stored when the frame hides or goes, and
/// put back, clamped to what the content now allows, one turn after the
/// frame is first shown. The page keeps its own frame also inside the
/// shell's zoom container, which scrolls only above 100 %. GUI thread.
class AudioIOScroll : public QScrollArea
{
    Q_OBJECT
public:
    /// pin: the page's, outlives nothing here (held weakly).
    AudioIOScroll(const QUuid& storeId, HorizontalPin* pin, QWidget* parent = nullptr);
    ~AudioIOScroll() override;

    /// Where the page's items go, top to bottom.
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] QUuid storeId() const { return m_storeId; }
    /// Whether the remembered position was applied (or there was none).
    [[nodiscard]] bool restored() const { return m_restored; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restore();
    void remember();
    void updateViewport();

    QUuid m_storeId;
    QPointer<HorizontalPin> m_pin;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    bool m_shown = false;
    bool m_restored = false;
};

/// The header box of a sticky section: moved down with the scroll so the
/// header stays on the visible top edge while its section passes, and
/// stopped where its bottom meets the section's bottom.
class StickyHeaderOffset final : public PinnedBox
{
    Q_OBJECT
public:
    StickyHeaderOffset(QWidget* header, HorizontalPin* pin, QWidget* section);
    /// The offset now, in pixels.
    [[nodiscard]] int offset() const { return m_offset; }
    void refresh() { apply(); }

protected:
    void apply() override;

private:
    QPointer<QWidget> m_section;
    int m_offset = 0;
};

/// A matrix section whose header sticks to the top edge of the visible
/// area while its rows scroll under it, and leaves with the section.
class StickySection : public QWidget
{
    Q_OBJECT
public:
    StickySection(HorizontalPin* pin, QWidget* header, QWidget* rows, QWidget* parent = nullptr);
    [[nodiscard]] StickyHeaderOffset* headerBox() const { return m_headerBox; }
    [[nodiscard]] QWidget* rows() const { return m_rows; }

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    StickyHeaderOffset* m_headerBox = nullptr;
    QWidget* m_rows = nullptr;
};
