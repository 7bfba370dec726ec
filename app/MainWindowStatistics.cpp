// The main window's Statistics command: the window is made once, follows the list's font, and a
// bar it activates sets the filter line to that group or extension and selects its first row, or
// shows that folder in the Folders view.
#include "app/FoldersView.h"
#include "app/ListFilter.h"
#include "app/MainWindow.h"
#include "app/RowListView.h"
#include "app/RowModel.h"
#include "app/StatisticsWindow.h"
#include "core/catalog/statistics.h"
#include "widgets/Ansi.h"

void MainWindow::ShowStatistics() {
    if (!statistics_) {
        statistics_ = new StatisticsWindow(this, *doc_, layout_, listModel_);
        statistics_->setFont(listBox_->font());
        connect(statistics_, &StatisticsWindow::ShowRows, this, &MainWindow::ShowRowsOf);
        connect(statistics_, &StatisticsWindow::ShowFolder, this, &MainWindow::ShowFolderOf);
    }
    statistics_->ShowBeside(this);
}

void MainWindow::ShowRowsOf(bool byGroup, const std::string& key) {
    // The filter line shows the bar's rows, and the first of them is selected.
    filter_->Open();
    filter_->Edit()->setText(FromAnsi(fylo::BarFilterText(byGroup, key)));
    filter_->Finish();
    if (filter_->ShownCount() > 0) doc_->Select(filter_->RealIndex(0));
    activateWindow();
    listBox_->setFocus();
}

void MainWindow::ShowFolderOf(const std::string& group, const std::string& path) {
    if (!folders_->isVisible()) ToggleFolders();
    activateWindow();
    folders_->ShowFolder(group, path);
    folders_->setFocus();
}
