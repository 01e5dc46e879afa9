#pragma once

#include "manual/ManualBlock.h"

#include <QWidget>

/// One block of a parsed section body: a paragraph, a heading, a bulleted
/// or numbered list, a note on a tinted background or a table. Texts pass
/// through the inline marks; paragraphs, list items and notes can be
/// selected. GUI thread.
class ManualBlockView : public QWidget
{
    Q_OBJECT
public:
    explicit ManualBlockView(const ManualBlock& block, QWidget* parent = nullptr);

    [[nodiscard]] const ManualBlock& block() const { return m_block; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ManualBlock m_block;
};
