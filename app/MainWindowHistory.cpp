// The main window's comforts around the catalog: Undo and Redo of the Edit menu, the recent
// catalogs of the File menu, and catalogs, folders and files dropped on the window.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "app/MainDocumentHost.h"
#include "app/MainWindow.h"
#include "core/catalog/recent.h"
#include "core/commands/dropfiles.h"
#include "core/commands/filecommands.h"
#include "core/commands/groups.h"
#include "widgets/Ansi.h"
#include "widgets/HelpContexts.h"

namespace {

// How many characters of a recent catalog's path its menu item shows.
constexpr std::size_t kRecentPathChars = 60;

// A catalog file, as Open tells the kinds apart: by the extension alone.
bool IsCatalogFile(const QFileInfo& info) {
    // suffix() is the text after the last dot, so "old.2.FYA" gives "fya" and counts. The isFile
    // test keeps out a folder with such a name, which DropPaths then takes as a folder.
    const QString ext = info.suffix().toLower();
    return info.isFile() && (ext == QLatin1String("fya") || ext == QLatin1String("fye"));
}

// Shared by dragEnterEvent and dropEvent, so a drag is welcomed by the same rule that the drop is
// read by. Links to places that are not local files are left out one by one: a web link dragged
// along with two files gives the two files. No data or no links gives an empty list.
QStringList LocalPaths(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

}  // namespace

void MainWindow::Undo() { doc_->Undo(); }

void MainWindow::Redo() { doc_->Redo(); }

// Runs as part of UpdateCommandStates. The label of the next step is read only after CanUndo or
// CanRedo has said that there is one; keep that order, as NextUndo and NextRedo are not asked on
// an empty history.
void MainWindow::UpdateHistoryStates() {
    const fylo::EditHistory& history = doc_->History();
    QAction* undo = Act(Command::EditUndo);
    QAction* redo = Act(Command::EditRedo);
    undo->setEnabled(history.CanUndo());
    redo->setEnabled(history.CanRedo());
    undo->setToolTip(history.CanUndo() ? tr("Undo %1").arg(FromMixedText(history.NextUndo().label))
                                       : tr("Nothing to undo"));
    redo->setToolTip(history.CanRedo() ? tr("Redo %1").arg(FromMixedText(history.NextRedo().label))
                                       : tr("Nothing to redo"));
}

// The actions are made once, one for each slot of recentItems_, and are never added or removed
// later; UpdateRecentItems only shows, hides and renames them. That keeps their place in the File
// menu.
void MainWindow::CreateRecentItems(QMenu* file) {
    recentSeparator_ = file->addSeparator();
    for (std::size_t i = 0; i < recentItems_.size(); ++i) {
        QAction* action = file->addAction(QString());
        action->setProperty("helpContext", static_cast<int>(hcRecent));
        // The item remembers its position, not a path: the list is read when the item is chosen,
        // and a position past its end does nothing. The path is copied for the inner call, so that
        // opening does not depend on the list staying as it is.
        connect(action, &QAction::triggered, this, [this, i] {
            Run([this, i] {
                const std::vector<std::string>& files = doc_->Recent().Files();
                if (i < files.size())
                    docHost_->Opening(
                        [this, file = files[i]] { fylo::FileCommands(*doc_, *docHost_).OpenRecent(file); });
            });
        });
        recentItems_[i] = action;
    }
    file->setToolTipsVisible(true);  // a shortened path shows whole in its tool tip
    connect(file, &QMenu::aboutToShow, this, &MainWindow::UpdateRecentItems);
    UpdateRecentItems();
}

void MainWindow::UpdateRecentItems() {
    const std::vector<std::string>& files = doc_->Recent().Files();
    recentSeparator_->setVisible(!files.empty());
    for (std::size_t i = 0; i < recentItems_.size(); ++i) {
        QAction* action = recentItems_[i];
        action->setVisible(i < files.size());
        if (i >= files.size()) continue;
        // Shortened first, then each & doubled so that the menu shows it instead of underlining
        // the next letter: "R&D.fya" becomes "R&&D.fya". The other way round, the cut could fall
        // between the two signs, and the doubled ones would count towards the length.
        QString shown = FromFileName(fylo::ShortenPathMiddle(files[i], kRecentPathChars));
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first item reads "&1 " and its path, so the key 1 picks it. The path is put in last,
        // so a "%1" within it stays as it is.
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setToolTip(FromFileName(files[i]));
    }
}

// Without this acceptance Qt delivers no drop to the window.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    // The paths are copied out here, as the queued call below runs when the event and its data are
    // gone.
    const QStringList paths = LocalPaths(event->mimeData());
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    // The drop's own event ends before anything asks a question.
    QMetaObject::invokeMethod(
        this, [this, paths] { Run([this, paths] { DropPaths(paths); }); }, Qt::QueuedConnection);
}

// A single catalog is opened and a single folder goes to the Add folder dialog; everything else
// becomes files for one group. Two catalogs dropped together are therefore not opened but handled
// as files to add.
void MainWindow::DropPaths(const QStringList& paths) {
    if (paths.size() == 1 && IsCatalogFile(QFileInfo(paths.front()))) {
        docHost_->Opening([this, &paths] { fylo::FileCommands(*doc_, *docHost_).OpenFile(ToFileName(paths.front())); });
        return;
    }
    if (paths.size() == 1 && QFileInfo(paths.front()).isDir()) {
        AddFolderFrom(ToFileName(paths.front()));  // the Add folder dialog with the folder filled in
        return;
    }
    std::vector<std::string> names;
    for (const QString& path : paths) names.push_back(ToFileName(path));
    const std::vector<std::string> files = fylo::DroppedFiles(names);
    if (files.empty()) return;
    // One question: the group the files go into, typed or picked as in the Add dialog.
    QInputDialog ask(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ask.setWindowTitle(tr("Add dropped files"));
    ask.setLabelText(files.size() == 1 ? tr("Group of the dropped file:")
                                       : tr("Group of the %n dropped files:", nullptr, static_cast<int>(files.size())));
    QStringList groups;
    for (std::string_view row : doc_->Groups()) groups << FromAnsi(row);
    ask.setComboBoxItems(groups);
    ask.setComboBoxEditable(true);
    ask.setTextValue(QString());
    // The same dialog comes up again after a refused group, with the text still in it to be
    // corrected. Cancel leaves without adding anything.
    for (;;) {
        if (ask.exec() != QDialog::Accepted) return;
        const std::string group = fylo::AddFolderGroupId(ToAnsi(ask.textValue()));
        const std::string problem =
            group.empty() ? "Need a group for the dropped files" : fylo::GroupIdProblem(*doc_, group);
        if (problem.empty()) break;
        docHost_->ShowMessage(fylo::MsgKind::Error, programTag_ + ": " + problem, fylo::MsgButtons::Ok);
    }
    // The text goes on as it was entered, not as the id checked in the loop.
    const fylo::AddFolderReport report = fylo::AddDroppedFiles(*doc_, files, ToAnsi(ask.textValue()));
    RefreshCommandStates();
    docHost_->ShowMessage(fylo::MsgKind::Information, programTag_ + ": " + fylo::AddFolderSummary(report),
                          fylo::MsgButtons::Ok);
}
