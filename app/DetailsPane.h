// The details pane under the list: the places of the selected entry, one line each (folder,
// real name, size, date and the disk), and the folder of the line chosen opened from it.
#pragma once

#include <QAbstractTableModel>
#include <QFrame>
#include <QTreeView>
#include <string_view>
#include <vector>

#include "core/catalog/placedetails.h"

class QAction;
class QLabel;
class QToolButton;

// The lines of the pane as a table; its texts are decoded as file names.
class PlaceLineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FolderColumn, NameColumn, SizeColumn, ModifiedColumn, DiskColumn, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void SetLines(std::vector<fylo::PlaceLine> lines);
    const std::vector<fylo::PlaceLine>& Lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The texts of a line as the pane shows them (also for tests).
    static QString SizeText(std::uint64_t bytes);
    static QString TimeText(fylo::PlaceTime time);

private:
    std::vector<fylo::PlaceLine> lines_;
};

// The table of the pane: Enter and the keypad's Enter open the folder of the current line, not
// the window's Change.
class PlaceLineView : public QTreeView {
    Q_OBJECT
public:
    using QTreeView::QTreeView;

signals:
    void openRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class DetailsPane : public QFrame {
    Q_OBJECT
public:
    explicit DetailsPane(QWidget* parent);

    // The window's Open containing folder: on the pane's button and in its lines' pop-up menu.
    void SetOpenAction(QAction* open);

    // Shows an entry's places; entry is how the title names it. No lines: an entry typed by
    // hand, or one read before places were kept.
    void ShowEntry(const QString& entry, std::vector<fylo::PlaceLine> lines);
    // No entry selected.
    void ShowNone();
    // The places file is still being read.
    void ShowReading(const QString& entry);
    // Makes the line of one place the current line (the Folders view and Duplicates choose
    // places): found by group, folder and real name. False when the entry shown has no such place.
    bool ShowPlace(std::string_view group, std::string_view folder, std::string_view name);

    // The line Open containing folder acts on: the current one, else the first; null when none.
    const fylo::PlaceLine* ChosenLine() const;
    int LineCount() const { return static_cast<int>(model_->Lines().size()); }
    PlaceLineView* View() const { return view_; }
    QLabel* Title() const { return title_; }
    // The smallest height that still shows the title and two lines.
    int MinimumPaneHeight() const;

signals:
    // Enter or a double click on a line.
    void openRequested();

private:
    QLabel* title_ = nullptr;
    QToolButton* openButton_ = nullptr;
    PlaceLineView* view_ = nullptr;
    PlaceLineModel* model_ = nullptr;
};
