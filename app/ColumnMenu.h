// The list's pop-up menu laid out in columns, with key texts, check marks and keyboard moves.
#pragma once

#include <QHash>
#include <QMenu>
#include <vector>

class QStyleOptionMenuItem;

// The list's pop-up menu in two columns: a separator among its items starts the second column.
// Items keep their key texts and check marks, and the keyboard moves over them as in a menu:
// Up and Down within the items, Left and Right between the columns, Enter or Space to choose.
class ColumnMenu : public QMenu {
    Q_OBJECT
public:
    explicit ColumnMenu(QWidget* parent) : QMenu(parent) {}
    // Adds an action shared with other menus, shown here with a caption of its own ("Add\tIns").
    void AddItem(QAction* action, const QString& caption);
    // The caption an item is shown with.
    QString ItemText(QAction* action) const;
    QSize sizeHint() const override;
    // Where an item is drawn (empty for a separator or an action not in the menu).
    QRect ItemRect(QAction* action) const;
    QAction* HighlightedItem() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Item {
        QAction* action;
        QRect rect;
        int column;
    };
    std::vector<Item> Layout() const;
    void InitItemOption(QStyleOptionMenuItem* option, QAction* action, const QRect& rect) const;
    void Choose(QAction* action);
    // Whether the keyboard and the mouse may highlight an item (not when it is unavailable).
    bool Reachable(QAction* action) const;
    void Highlight(QAction* action);
    QHash<QAction*, QString> captions_;
    QAction* highlighted_ = nullptr;
    bool pressed_ = false;
};
