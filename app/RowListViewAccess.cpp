// The main list for assistive technology: the list and its rows.
#include "app/RowListViewAccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "app/RowListView.h"

namespace {

// Presents the list view to assistive technology as a one-column table whose cells are its rows. A
// factory given to Qt makes one list interface per view, and that interface makes row interfaces
// on request and registers them with Qt. A row holds just the view and its position, and reads
// text, state and place from the model and view when asked. The list keeps the registered ids in a
// hash keyed by row, so the position inside a row object and its hash key must change together
// whenever the model gains or loses rows.
class ListAccessible;

// One row of the list. It knows its position, which the list moves along when rows come and go.
class RowAccessible : public QAccessibleInterface,
                      public QAccessibleTableCellInterface,
                      public QAccessibleActionInterface {
public:
    // Registers nothing itself; the list's child() does that and records the id.
    RowAccessible(RowListView* view, int row) : view_(view), row_(row) {}

    int Row() const { return row_; }
    // Called by the list's MoveRows, which files the same interface under the new key; changing
    // one without the other makes indexOfChild answer -1.
    void SetRow(int row) { row_ = row; }

    // The order matters: RowCount() goes through the view and its model, so both are tested first.
    // Methods that use Index() check this before they call it.
    bool isValid() const override { return view_ && view_->model() && row_ >= 0 && row_ < RowCount(); }
    // A row has no QObject behind it, so Qt can find it again just through the id it was
    // registered with.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The name prefers the model's accessible text and falls back to the displayed text when that
    // is empty. Kinds of text other than name and description come back empty.
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const QModelIndex index = Index();
        if (t == QAccessible::Description) return index.data(Qt::AccessibleDescriptionRole).toString();
        if (t != QAccessible::Name) return {};
        const QString name = index.data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = view_->visualRect(Index());
        // visualRect answers in viewport coordinates while assistive technology expects screen
        // coordinates, hence the shift by the viewport's origin. A null rectangle is passed on
        // unmoved.
        return r.isNull() ? r : r.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) return st;
        const QModelIndex index = Index();
        const QRect shown(view_->mapToGlobal(QPoint(0, 0)), view_->size());
        // Both rectangles are in screen coordinates. A null rect() intersects nothing, so a row
        // without a place on screen is reported as invisible too.
        if (!shown.intersects(rect())) st.invisible = true;
        if (view_->selectionModel()->isSelected(index)) st.selected = true;
        // Focused means the view's current row, whether or not it is selected; the two flags are
        // set independently.
        if (view_->selectionModel()->currentIndex() == index) st.focused = true;
        const Qt::ItemFlags flags = index.flags();
        if (flags & Qt::ItemIsSelectable) {
            st.selectable = true;
            st.focusable = true;
        }
        if (!(flags & Qt::ItemIsEnabled)) st.disabled = true;
        return st;
    }
    // The casts matter because the result is a void pointer: with several base classes, each base
    // can sit at a different address inside the object, and a plain "this" would point to the
    // wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // As a cell of a one-column table.
    bool isSelected() const override { return isValid() && view_->selectionModel()->isSelected(Index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Toggling selects the row or takes the selection away.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        // Unknown action names, a row that is no longer in range and a view without selection are
        // ignored.
        if (name != toggleAction() || !isValid() || view_->selectionMode() == QAbstractItemView::NoSelection) return;
        const QModelIndex index = Index();
        if (isSelected())
            view_->selectionModel()->select(index, QItemSelectionModel::Deselect);
        else
            view_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int RowCount() const { return view_->model()->rowCount(view_->rootIndex()); }
    QModelIndex Index() const { return view_->model()->index(row_, 0, view_->rootIndex()); }

    // Turns null by itself when the view is destroyed, which is what the view tests in this class
    // rely on.
    QPointer<RowListView> view_;
    int row_;
};

// The list: a one-column table whose children are the rows. Interfaces of the rows asked for
// are kept by row and moved along with the model's changes, as many as were asked for.
class ListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListAccessible(RowListView* view) : QAccessibleWidget(view, QAccessible::List) {}
    // Qt's registry owns the row interfaces, so they have to be deleted through their ids;
    // clearing the hash alone would leave them registered.
    ~ListAccessible() override { DropRows(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return Rows(); }
    // Makes a row's interface at the first request and hands out the same one afterwards, so a
    // client sees a stable object for a row. Out-of-range positions give null. The method is
    // const, which is why rows_ is mutable.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= Rows()) return nullptr;
        if (const auto found = rows_.constFind(index); found != rows_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* row = new RowAccessible(View(), index);
        rows_.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }
    // The role is checked before the cast to a row. The position the row claims is then looked up,
    // and the interface kept there must be this very object, otherwise the answer is -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->role() != QAccessible::ListItem) return -1;
        const auto* row = static_cast<const RowAccessible*>(child);
        const auto found = rows_.constFind(row->Row());
        return found != rows_.constEnd() && QAccessible::accessibleInterface(*found) == child ? row->Row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point arrives in screen coordinates, and indexAt wants viewport ones.
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = View()->currentIndex();
        return current.isValid() ? child(current.row()) : nullptr;
    }

    // The table of one column.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return column == 0 ? child(row) : nullptr; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return Rows(); }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedCellCount() const override { return static_cast<int>(SelectedRows().size()); }
    int selectedColumnCount() const override { return IsColumnFull() ? 1 : 0; }
    int selectedRowCount() const override { return static_cast<int>(SelectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        // Makes and registers interfaces for selected rows that have none yet, so the cost grows
        // with the size of the selection.
        for (int row : SelectedRows()) cells.append(child(row));
        return cells;
    }
    QList<int> selectedColumns() const override { return IsColumnFull() ? QList<int>{0} : QList<int>{}; }
    QList<int> selectedRows() const override {
        const std::vector<int> rows = SelectedRows();
        return QList<int>(rows.begin(), rows.end());
    }
    bool isColumnSelected(int column) const override { return column == 0 && IsColumnFull(); }
    bool isRowSelected(int row) const override {
        return View()->selectionModel() && View()->selectionModel()->isSelected(RowIndex(row));
    }
    bool selectRow(int row) override {
        const QModelIndex index = RowIndex(row);
        if (!index.isValid() || !View()->selectionModel() || View()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        // The selection model does not enforce the view's selection mode, so in single selection
        // the old row has to be cleared here. In the other modes the row is added to what is
        // selected.
        const bool single = View()->selectionMode() == QAbstractItemView::SingleSelection;
        View()->selectionModel()->select(index,
                                         single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override {
        const QModelIndex index = RowIndex(row);
        if (!index.isValid() || !View()->selectionModel()) return false;
        View()->selectionModel()->select(index, QItemSelectionModel::Deselect);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    QAccessibleInterface* table() const { return const_cast<ListAccessible*>(this); }

    // The rows' interfaces follow the rows: those after an insert or a delete move, those of
    // deleted rows go, and a reset drops them all.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        const int first = event->firstRow(), last = event->lastRow();
        switch (event->modelChangeType()) {
            case QAccessibleTableModelChangeEvent::RowsInserted:
                // The range is inclusive: first 2 and last 3 means two rows, so by is 2, or -2 for
                // a removal.
                return MoveRows(first, last - first + 1);
            case QAccessibleTableModelChangeEvent::RowsRemoved:
                return MoveRows(first, -(last - first + 1));
            case QAccessibleTableModelChangeEvent::DataChanged:
                // Rows keep no copy of model data, so changed data needs no update here.
                return;
            default:
                return DropRows();
        }
    }

private:
    RowListView* View() const { return static_cast<RowListView*>(widget()); }
    int Rows() const { return View()->model() ? View()->model()->rowCount(View()->rootIndex()) : 0; }
    QModelIndex RowIndex(int row) const {
        return View()->model() ? View()->model()->index(row, 0, View()->rootIndex()) : QModelIndex();
    }
    // The selected rows in order; the selection is a few ranges, never a walk over the rows.
    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        if (!View()->selectionModel()) return rows;
        for (const QItemSelectionRange& range : View()->selectionModel()->selection())
            if (range.isValid() && range.parent() == View()->rootIndex() && range.left() == 0)
                for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Adds up range heights instead of listing rows: with 10 rows, ranges 0 to 5 and 6 to 9 give 6
    // + 4 = 10, so the column is full. An empty list counts as not full.
    bool IsColumnFull() const {
        const int rows = Rows();
        if (rows == 0 || !View()->selectionModel()) return false;
        qint64 selected = 0;
        for (const QItemSelectionRange& range : View()->selectionModel()->selection())
            if (range.isValid() && range.parent() == View()->rootIndex() && range.left() == 0)
                selected += range.height();
        return selected >= rows;
    }
    // Shifts the kept interfaces at or after from by the given number of rows; a negative number
    // first deletes those inside the removed range. With from 2 and by -2, rows 2 and 3 are
    // deleted, row 4 becomes 2, and row 1 stays.
    void MoveRows(int from, int by) {
        // A second hash is filled because shifting keys in place could overwrite a neighbour that
        // has not been moved yet.
        QHash<int, QAccessible::Id> moved;
        for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
            int row = it.key();
            if (row >= from) {
                if (by < 0 && row < from - by) {
                    QAccessible::deleteAccessibleInterface(it.value());
                    continue;
                }
                row += by;
                static_cast<RowAccessible*>(QAccessible::accessibleInterface(it.value()))->SetRow(row);
            }
            moved.insert(row, it.value());
        }
        rows_ = std::move(moved);
    }
    void DropRows() {
        for (const QAccessible::Id id : std::as_const(rows_)) QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }

    // Ids of the registered row interfaces by current row, holding just the rows that were asked
    // for.
    mutable QHash<int, QAccessible::Id> rows_;
};

QAccessibleInterface* ListBoxFactory(const QString& className, QObject* object) {
    // Qt may ask with the name of a base class as well; null for other names leaves the object to
    // other factories.
    if (className != QLatin1String(RowListView::staticMetaObject.className())) return nullptr;
    auto* view = qobject_cast<RowListView*>(object);
    return view ? new ListAccessible(view) : nullptr;
}

}  // namespace

void InstallListBoxAccessibility() {
    // The static initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(ListBoxFactory);
        return true;
    }();
    (void)installed;
}
