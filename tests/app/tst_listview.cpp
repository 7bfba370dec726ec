// The main list's view at any row count: the move keys, scrolling a row into sight, the rows at
// a point, the scroll bars after a reset, an insert and a delete, rows wider than the list, and
// what assistive technology sees. The view computes all of it from the row height; these cases
// hold it to what the list did when it was laid out row by row, at 5 rows and at 10,000,000.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QtTest>

#include "CountedRows.h"
#include "app/RowDelegate.h"
#include "app/RowListView.h"

namespace {

constexpr int kRowHeight = 16;
constexpr int kViewportHeight = 10 * kRowHeight + kRowHeight / 2;  // ten whole rows and half of one

// The list set up as the window sets it up, ten and a half rows high.
struct ShownList {
    fylo::SortedTextList rows{fylo::SortedTextList::Duplicates::Keep};
    CountedRows model;
    RowDelegate delegate{nullptr};
    RowListView list{rows, nullptr};

    explicit ShownList(int count, int rowWidth = 100) : model(count) {
        list.setFrameShape(QFrame::NoFrame);
        list.setSelectionMode(QAbstractItemView::SingleSelection);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        delegate.SetItemHeight(kRowHeight);
        delegate.SetRowWidth(rowWidth);
        list.setItemDelegate(&delegate);
        list.setModel(&model);
        list.resize(300, kViewportHeight);
        list.show();
        if (!QTest::qWaitForWindowExposed(&list)) qWarning("the list was not shown");
        QApplication::processEvents();
    }
    int Top() const { return list.verticalScrollBar()->value(); }
    int Current() const { return list.currentIndex().row(); }
    int Selected() const {
        const QModelIndexList selected = list.selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }
    // The row selected and scrolled into sight from the top of the list, as a click or a find leaves it.
    void StartAt(int row) {
        list.verticalScrollBar()->setValue(0);
        const QModelIndex at = model.index(row);
        list.selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        list.scrollTo(at);
    }
};

}  // namespace

class TestListView : public QObject {
    Q_OBJECT
private slots:
    void moveKeysStepRowsAndPagesAndScrollTheRowIntoSight() {
        struct Case {
            int rows;
            int start;
            Qt::Key key;
            int startTop;  // the first row shown once the start row is in sight
            int current;
            int top;
        };
        // A page is the rows that fit whole less one (nine here); the row stays in sight.
        const Case cases[] = {
            {5, 0, Qt::Key_PageDown, 0, 4, 0},
            {5, 3, Qt::Key_PageUp, 0, 0, 0},
            {5, 4, Qt::Key_Down, 0, 4, 0},
            {100, 0, Qt::Key_Down, 0, 1, 0},
            {100, 9, Qt::Key_Down, 0, 10, 1},  // the half-shown row below scrolls into sight
            {100, 0, Qt::Key_PageDown, 0, 9, 0},
            {100, 9, Qt::Key_PageDown, 0, 18, 9},
            {100, 50, Qt::Key_PageDown, 41, 59, 50},
            {100, 50, Qt::Key_PageUp, 41, 41, 41},
            {100, 10, Qt::Key_PageUp, 1, 1, 1},
            {100, 9, Qt::Key_PageUp, 0, 0, 0},
            {100, 98, Qt::Key_PageDown, 89, 99, 90},
            {100, 99, Qt::Key_Down, 90, 99, 90},
            {100, 99, Qt::Key_PageUp, 90, 90, 90},
            {100, 0, Qt::Key_End, 0, 99, 90},
            {100, 50, Qt::Key_Home, 41, 0, 0},
            {10000000, 0, Qt::Key_End, 0, 9999999, 9999990},
            {10000000, 5000000, Qt::Key_PageDown, 4999991, 5000009, 5000000},
            {10000000, 5000000, Qt::Key_PageUp, 4999991, 4999991, 4999991},
            {10000000, 5000000, Qt::Key_Up, 4999991, 4999999, 4999991},
            {10000000, 9999998, Qt::Key_PageDown, 9999989, 9999999, 9999990},
            {10000000, 9999999, Qt::Key_Home, 9999990, 0, 0},
        };
        for (const Case& c : cases) {
            ShownList shown(c.rows);
            shown.StartAt(c.start);
            const QByteArray what = QByteArray::number(c.rows) + " rows, from " + QByteArray::number(c.start) +
                                    ", key " + QByteArray::number(c.key, 16);
            QVERIFY2(shown.Top() == c.startTop, what);
            QTest::keyClick(&shown.list, c.key);
            QVERIFY2(shown.Current() == c.current, what + ": current " + QByteArray::number(shown.Current()));
            QVERIFY2(shown.Selected() == c.current, what);
            QVERIFY2(shown.Top() == c.top, what + ": top " + QByteArray::number(shown.Top()));
        }
    }

    void scrollHintsAndTheRowsAtAPoint() {
        ShownList shown(100);
        QCOMPARE(shown.list.verticalScrollBar()->maximum(), 90);  // the last row whole at the bottom
        struct Case {
            int row;
            QAbstractItemView::ScrollHint hint;
            int top;
        };
        const Case cases[] = {
            {5, QAbstractItemView::EnsureVisible, 5},    {50, QAbstractItemView::EnsureVisible, 41},
            {25, QAbstractItemView::EnsureVisible, 20},  {50, QAbstractItemView::PositionAtTop, 50},
            {99, QAbstractItemView::PositionAtTop, 90},  {50, QAbstractItemView::PositionAtBottom, 41},
            {5, QAbstractItemView::PositionAtBottom, 0}, {50, QAbstractItemView::PositionAtCenter, 45},
            {5, QAbstractItemView::PositionAtCenter, 2},
        };
        for (const Case& c : cases) {
            shown.list.verticalScrollBar()->setValue(20);
            shown.list.scrollTo(shown.model.index(c.row), c.hint);
            QVERIFY2(shown.Top() == c.top, QByteArray::number(c.row) + " hint " + QByteArray::number(c.hint));
        }

        shown.list.verticalScrollBar()->setValue(20);
        QCOMPARE(shown.list.indexAt(QPoint(5, 0)).row(), 20);
        QCOMPARE(shown.list.indexAt(QPoint(250, kRowHeight - 1)).row(), 20);
        QCOMPARE(shown.list.indexAt(QPoint(5, kRowHeight)).row(), 21);
        QCOMPARE(shown.list.visualRect(shown.model.index(23)),
                 QRect(0, 3 * kRowHeight, shown.list.viewport()->width(), kRowHeight));
        QCOMPARE(shown.list.visualRect(shown.model.index(19)).top(), -kRowHeight);

        // Below the last row there is none.
        ShownList few(3);
        QVERIFY(!few.list.indexAt(QPoint(5, 3 * kRowHeight)).isValid());
        QVERIFY(few.list.indexAt(QPoint(5, 3 * kRowHeight - 1)).isValid());
        QCOMPARE(few.list.verticalScrollBar()->maximum(), 0);
    }

    void resetsInsertsAndDeletesKeepTheListUsable() {
        ShownList shown(100);
        shown.list.selectionModel()->setCurrentIndex(shown.model.index(55), QItemSelectionModel::ClearAndSelect);
        shown.list.verticalScrollBar()->setValue(50);

        // Rows come and go above the current one: it moves with its row, the rows shown stay put.
        shown.model.Insert(10);
        QApplication::processEvents();
        QCOMPARE(shown.Current(), 56);
        QCOMPARE(shown.Top(), 50);
        QCOMPARE(shown.list.verticalScrollBar()->maximum(), 91);
        shown.model.Remove(10);
        QApplication::processEvents();
        QCOMPARE(shown.Current(), 55);
        QCOMPARE(shown.list.verticalScrollBar()->maximum(), 90);

        // The current last row deleted: the row above takes its place.
        shown.list.selectionModel()->setCurrentIndex(shown.model.index(99), QItemSelectionModel::ClearAndSelect);
        shown.model.Remove(99);
        QApplication::processEvents();
        QCOMPARE(shown.Current(), 98);
        QCOMPARE(shown.Selected(), 98);
        QCOMPARE(shown.Top(), 89);

        // A reset to fewer rows leaves no row current and no empty screen past the end.
        shown.model.Reset(20);
        QApplication::processEvents();
        QCOMPARE(shown.Current(), -1);
        QCOMPARE(shown.list.verticalScrollBar()->maximum(), 10);
        QCOMPARE(shown.Top(), 10);
        shown.model.Reset(0);
        QApplication::processEvents();
        QTest::keyClick(&shown.list, Qt::Key_Down);
        QCOMPARE(shown.Current(), -1);
        shown.model.Reset(3);
        QApplication::processEvents();
        QTest::keyClick(&shown.list, Qt::Key_Down);
        QCOMPARE(shown.Current(), 0);
        QCOMPARE(shown.Selected(), 0);

        // A row added at the end of a list scrolled to its end can be scrolled to at once.
        ShownList full(100);
        full.StartAt(99);
        full.model.Insert(100);
        full.list.scrollTo(full.model.index(100));
        QCOMPARE(full.Top(), 91);
    }

    void rowsWiderThanTheListScrollSideways() {
        ShownList shown(100, 1000);
        QScrollBar* sideways = shown.list.horizontalScrollBar();
        QCOMPARE(sideways->maximum(), 1000 - shown.list.viewport()->width());
        QCOMPARE(shown.list.visualRect(shown.model.index(0)).width(), 1000);
        // Right scrolls a whole row's width: to the end; Left back to the start.
        QTest::keyClick(&shown.list, Qt::Key_Right);
        QCOMPARE(sideways->value(), sideways->maximum());
        QCOMPARE(shown.list.visualRect(shown.model.index(0)).left(), -sideways->maximum());
        QTest::keyClick(&shown.list, Qt::Key_Left);
        QCOMPARE(sideways->value(), 0);

        // Rows that fit need no scroll bar, and an empty list none at all.
        ShownList narrow(100, 100);
        QCOMPARE(narrow.list.horizontalScrollBar()->maximum(), 0);
        ShownList empty(0, 1000);
        QCOMPARE(empty.list.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(empty.list.verticalScrollBar()->maximum(), 0);
    }

    // A list made lower (the window shrinks, the filter line opens) keeps its current row in
    // sight when it was in sight before; a list scrolled away from it stays where it is.
    void aLowerListKeepsTheCurrentRowInSight() {
        constexpr int kBig = 10000000;
        struct Case {
            int rows;
            int current;     // selected and scrolled into sight from the top
            int scrolledTo;  // then scrolled by the user to this top row (-1: not)
            int height;      // the new viewport height
            int top;         // the first row shown after
        };
        const Case cases[] = {
            {100, 9, -1, 5 * kRowHeight, 5},                 // at the bottom: it stays there
            {100, 3, -1, 5 * kRowHeight, 0},                 // still in sight: nothing moves
            {100, 9, -1, 5 * kRowHeight + 3, 5},             // a part row below does not count
            {100, 9, 30, 5 * kRowHeight, 30},                // the user looks elsewhere
            {100, 9, 5, 3 * kRowHeight, 7},                  // scrolled, but in sight
            {100, 9, -1, 20 * kRowHeight, 0},                // higher: nothing moves
            {100, 9, -1, kRowHeight / 2, 9},                 // lower than one row
            {kBig, kBig - 1, -1, 5 * kRowHeight, kBig - 5},  // the last of ten million
            {kBig, kBig / 2, kBig / 2 - 9, 2 * kRowHeight, kBig / 2 - 1},
        };
        for (const Case& c : cases) {
            ShownList shown(c.rows);
            shown.StartAt(c.current);
            if (c.scrolledTo >= 0) shown.list.verticalScrollBar()->setValue(c.scrolledTo);
            shown.list.resize(300, c.height);
            QApplication::processEvents();
            const QByteArray what = QByteArray::number(c.rows) + " rows, row " + QByteArray::number(c.current) +
                                    ", height " + QByteArray::number(c.height);
            QVERIFY2(shown.list.viewport()->height() == c.height, what);
            QVERIFY2(shown.Top() == c.top, what + ": top " + QByteArray::number(shown.Top()));
            QVERIFY2(shown.Current() == c.current, what);
        }
    }

    // The pop-up menu asked for from the keyboard (the Menu key, Shift+F10) opens below the
    // start of the current row, or at the top-left corner when there is none in sight; a click
    // opens it where the mouse is.
    void theKeyboardMenuOpensAtTheCurrentRow() {
        struct Case {
            const char* what;
            int current;  // -1: none
            int top;
            QPoint at;
        };
        const Case cases[] = {
            {"a row in sight", 3, 0, {kRowHeight, 4 * kRowHeight - 1}},
            {"the first row shown", 20, 20, {kRowHeight, kRowHeight - 1}},
            {"the part row at the bottom", 10, 0, {kRowHeight, kViewportHeight - 1}},
            {"no current row", -1, 0, {0, 0}},
            {"the row scrolled away below", 50, 0, {0, 0}},
            {"the row scrolled away above", 5, 20, {0, 0}},
        };
        for (const Case& c : cases) {
            ShownList shown(100);
            shown.list.setContextMenuPolicy(Qt::CustomContextMenu);
            if (c.current >= 0)
                shown.StartAt(c.current);
            else
                shown.list.selectionModel()->clearCurrentIndex();  // as a load leaves it
            shown.list.verticalScrollBar()->setValue(c.top);
            QSignalSpy asked(&shown.list, &QWidget::customContextMenuRequested);
            QTest::keyClick(&shown.list, Qt::Key_F10, Qt::ShiftModifier);
            // Qt sends the Menu key's request to the focused widget, placed at its middle.
            const QPoint middle = shown.list.rect().center();
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, middle, shown.list.mapToGlobal(middle));
            QApplication::sendEvent(&shown.list, &menuKey);
            QVERIFY2(asked.count() == 2, c.what);
            for (const QList<QVariant>& call : asked)
                QVERIFY2(call.at(0).toPoint() == c.at, QByteArray(c.what) + ": at " +
                                                           QByteArray::number(call.at(0).toPoint().x()) + "," +
                                                           QByteArray::number(call.at(0).toPoint().y()));
            QVERIFY2(shown.Current() == c.current, c.what);
        }
        ShownList shown(100);
        shown.list.setContextMenuPolicy(Qt::CustomContextMenu);
        shown.StartAt(3);
        QSignalSpy asked(&shown.list, &QWidget::customContextMenuRequested);
        const QPoint clicked(40, 90);
        QContextMenuEvent click(QContextMenuEvent::Mouse, clicked, shown.list.viewport()->mapToGlobal(clicked));
        QApplication::sendEvent(shown.list.viewport(), &click);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().at(0).toPoint(), clicked);
    }

    void assistiveTechnologySeesAListOfRows() {
        ShownList shown(10000000);
        shown.StartAt(3);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&shown.list);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 10000000);
        QAccessibleInterface* row = list->child(3);
        QVERIFY(row);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Row 3"));
        QVERIFY(row->state().selected && row->state().focused && row->state().selectable);
        QCOMPARE(row->parent(), list);
        QCOMPARE(list->indexOfChild(row), 3);
        QCOMPARE(list->focusChild(), row);
        QVERIFY(list->child(9999999)->state().invisible);
        QCOMPARE(list->child(9999999)->text(QAccessible::Name), QStringLiteral("Row 9999999"));
        const QPoint at = shown.list.viewport()->mapToGlobal(QPoint(5, 2 * kRowHeight + 1));
        QCOMPARE(list->indexOfChild(list->childAt(at.x(), at.y())), 2);

        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 10000000);
        QCOMPARE(table->columnCount(), 1);
        QCOMPARE(table->selectedRows(), QList<int>{3});
        QVERIFY(table->selectRow(7));
        QCOMPARE(shown.Selected(), 7);
        QCOMPARE(table->selectedRowCount(), 1);

        // A row's interface follows its row through an insert above it, and goes with a reset.
        shown.model.Insert(0);
        QAccessibleTableModelChangeEvent inserted(&shown.list, QAccessibleTableModelChangeEvent::RowsInserted);
        inserted.setFirstRow(0);
        inserted.setLastRow(0);
        table->modelChange(&inserted);
        QCOMPARE(row->tableCellInterface()->rowIndex(), 4);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Row 4"));
        QCOMPARE(list->child(4), row);
        shown.model.Reset(2);
        QAccessibleTableModelChangeEvent reset(&shown.list, QAccessibleTableModelChangeEvent::ModelReset);
        table->modelChange(&reset);
        QCOMPARE(list->childCount(), 2);
        QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Row 1"));
    }
};

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
