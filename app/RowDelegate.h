// The painter of the main list's rows.
#pragma once

#include <QFont>
#include <QStyledItemDelegate>
#include <algorithm>

// Paints a row's text as the model gives it, in the list's font and its palette's text colour
// (the selection in the style's colours), and gives every row the same height.
class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Every row is as wide as the widest may be, which the list scrolls sideways to show.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {rowWidth_, itemHeight_}; }
    void SetItemHeight(int height) { itemHeight_ = height; }
    void SetRowWidth(int width) { rowWidth_ = std::max(width, 1); }
    void SetTextFont(const QFont& font) { font_ = font; }
    // Runs after each row is painted.

private:
    int itemHeight_ = 16;
    int rowWidth_ = 1;
    QFont font_;
};
