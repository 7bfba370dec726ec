// The painter of the main list's rows.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Draws a row with the given function and gives every row the same height.
class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using DrawFunction = std::function<void(QPainter*, const QStyleOptionViewItem&, int)>;
    RowDelegate(DrawFunction draw, QObject* parent) : QStyledItemDelegate(parent), draw_(std::move(draw)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, itemHeight_}; }
    void SetItemHeight(int height) { itemHeight_ = height; }

private:
    DrawFunction draw_;
    int itemHeight_ = 16;
};
