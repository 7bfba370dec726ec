// The Folders view beside the list: the tree of the groups' folders and files. It keeps the
// folders the user opened and the line chosen across every change of the places (shown again
// by group, path and name), and tells the window which place the user chose.
#pragma once

#include <QElapsedTimer>
#include <QTreeView>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "app/FolderModel.h"

class QAction;

class FoldersView : public QTreeView {
    Q_OBJECT
public:
    explicit FoldersView(QWidget* parent = nullptr);
    FolderModel* Model() const { return model_; }

    // Shows the places (their source must stay as it is until Forget or the next call); the
    // folders open before and the current line are opened and chosen again where they still are.
    void ShowPlaces(const fylo::PlaceSource* places, FolderModel::HeadingOf heading);
    // The places are about to change: what is open is noted, and nothing of them is read until
    // ShowPlaces.
    void Forget();
    // Makes a place's line the current one, opening the folders above it (no placeChosen).
    bool ShowPlace(std::size_t place);
    // Makes a group's folder the current line, opened, with the folders above it; false when
    // the places have no such folder.
    bool ShowFolder(std::string_view group, std::string_view path);
    // The items of the view's pop-up menu (the window's Open containing folder).
    void SetMenuActions(QList<QAction*> actions) { menuActions_ = std::move(actions); }
    // Typing a name jumps to the next open line whose name begins with what was typed (letter
    // case not counting), at any depth; keys typed in quick succession add to the text.
    void keyboardSearch(const QString& search) override;

signals:
    // The user made a file's line the current one.
    void placeChosen(std::size_t place);
    // The pop-up menu is about to show its items: their states are to be brought up to date.
    void menuAboutToShow();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A line by what it shows: the group, the folder's path and, for a file, its name.
    struct LineKey {
        std::string group, path, file;
        bool isFile = false;
    };
    void NoteState();
    void RestoreState();
    std::string GroupOf(std::uint32_t node) const;

    FolderModel* model_;
    std::set<std::pair<std::string, std::string>> open_;
    LineKey current_;
    bool hasCurrent_ = false;
    bool noted_ = false;
    bool restoring_ = false;
    QList<QAction*> menuActions_;
    QString typed_;
    QElapsedTimer typedAt_;
};
