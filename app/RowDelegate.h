// The painter of the main list's rows.
#pragma once

#include <QFont>
#include <QStyledItemDelegate>
#include <functional>

// Paints a row's text as the model gives it, in the list's font and its palette's text colour
// (the selection in the style's colours), and gives every row the same height.
class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, itemHeight_}; }
    void SetItemHeight(int height) { itemHeight_ = height; }
    void SetTextFont(const QFont& font) { font_ = font; }
    // Runs after each row is painted.
    void SetRowPainted(std::function<void()> rowPainted) { rowPainted_ = std::move(rowPainted); }

private:
    int itemHeight_ = 16;
    QFont font_;
    std::function<void()> rowPainted_;
};
