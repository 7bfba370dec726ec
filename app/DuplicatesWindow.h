// The Duplicates window (Search > Duplicates...): the sets of places that are the same file by
// the rule chosen, largest waste first, with the bytes all copies but one take; choosing a copy
// shows it in the main window, and the sets can be exported as CSV. The sets hold their own
// copies of the texts, so they stay readable (marked out of date) when the catalog changes.
#pragma once

#include <QAbstractItemModel>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/catalog/duplicates.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// Sets at the top, their copies below them.
class DuplicatesModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { NameColumn, GroupColumn, FolderColumn, SizeColumn, ModifiedColumn, ColumnCount };
    using QAbstractItemModel::QAbstractItemModel;
    void SetReport(fylo::DuplicateReport report);
    const fylo::DuplicateReport& Report() const { return report_; }
    // The copy a line stands for; null for a set's line.
    const fylo::DuplicateCopy* CopyAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static constexpr quintptr SetLine = ~quintptr(0);
    fylo::DuplicateReport report_;
};

class DuplicatesWindow : public QWidget {
    Q_OBJECT
public:
    // search: runs the search over the open catalog's places (rule, groups; empty for all).
    using Search = std::function<fylo::DuplicateReport(fylo::DuplicateRule, const std::vector<std::string>&)>;
    DuplicatesWindow(QWidget* parent, Search search);

    // The catalog changed: the sets shown may no longer be so.
    void CatalogChanged();
    // Searches with the rule and groups chosen now.
    void SearchNow();
    // Writes the sets to a CSV file; false (and a message) when it cannot.
    bool ExportTo(const QString& path);
    void ShowBeside(const QWidget* main);

    QComboBox* Rule() const { return rule_; }
    QLineEdit* Groups() const { return groups_; }
    QTreeView* Sets() const { return view_; }
    QLabel* Summary() const { return summary_; }
    DuplicatesModel* Model() const { return model_; }
    // Where Export asks for the file; tests answer it.
    std::function<QString()> chooseExportFile_;

signals:
    void copyChosen(const fylo::DuplicateCopy& copy);
    void helpRequested();

protected:
    // Enter searches (the window is no dialog, so it has no default button); Escape closes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Export();
    void ShowSummary();
    Search search_;
    DuplicatesModel* model_;
    QComboBox* rule_;
    QLineEdit* groups_;
    QTreeView* view_;
    QLabel* summary_;
    QPushButton* export_;
    bool outOfDate_ = false;
    bool searched_ = false;
    bool placed_ = false;
};
