// The filter line above the main list and the work behind it: the text typed there is matched
// against every row on worker threads, and the list then shows only the rows that match.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/filter.h"

class QLabel;

// Whether a text of the filter line names folders ("in:" and a folder).
bool IsFolderText(const QString& text);

// The filter's entry field: Esc, Enter and Down belong to it, not to the window's commands.
class FilterEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void leaveToList();  // Enter or Down
    void cancel();       // Esc

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The line (a label, the field and a place for an error) and the rows it lets through. While
// its text is empty every row is shown and Shown() is null.
class ListFilter : public QFrame {
    Q_OBJECT
public:
    ListFilter(const fylo::CatalogDocument& doc, const fylo::RowLayout& layout, QWidget* parent);
    ~ListFilter() override;

    FilterEdit* Edit() const { return edit_; }
    QLabel* ErrorLabel() const { return error_; }

    // The rows shown while a filter is on; null while every row is shown.
    const fylo::ShownRows* Shown() const { return shown_.get(); }
    // Positions in the list as shown against indexes of the document's rows.
    int ShownCount() const;
    int RealIndex(int shown) const;
    int ShownIndex(int real) const;  // -1: the row is not shown
    // "12 of 300 entries" while a filter is on; empty while every row is shown.
    QString StatusText() const;

    // Shows the line and gives it the keyboard, its text selected.
    void Open();
    // Empties the line and hides it; every row is shown again.
    void CloseLine();
    // Waits for the result of the text typed last and shows it.
    void Finish();

    // The document's rows change only between these two: the workers stop reading them before
    // and start again afterwards with the text still waiting for its result. They nest.
    void Pause();
    void Resume();
    // The document told of a change of its rows: the filter runs again at once on rows rebuilt;
    // of one row added it decides alone. Once the document holds a row added at a real index,
    // InsertPosition gives where it is to be shown (-1: the filter hides it) while the positions
    // still give the rows shown before, as the model's protocol wants; Inserted then records it.
    // Removed records a row taken away.
    void RowsRebuilt();
    int InsertPosition(int real);
    void Inserted(int real, bool shown);
    void Removed(int real);
    // The group descriptions changed: the filter runs again, with the list told before and after.
    void GroupsChanged();

signals:
    // Around every change of the shown rows that the document did not announce itself.
    void aboutToChange();
    void changed();
    void leaveToList();
    void closed();

private:
    struct Job;
    void TextEdited(const QString& text);
    // A folder filter given the rows of its folders as the places are now; others as they are.
    fylo::RowFilter WithPlaces(const fylo::RowFilter& filter) const;
    void Start(const fylo::RowFilter& filter);
    void Deliver(std::uint64_t generation, fylo::FilterResult result);
    void Apply(const fylo::RowFilter& filter, std::optional<fylo::ShownRows> shown);
    void ShowError(const std::string& error);
    // Stops every worker and waits for it; results still on their way are dropped.
    void StopWorkers();
    fylo::FilterResult RunHere(const fylo::RowFilter& filter) const;
    // The rows shown now when the filter needs to look at no others (it narrows the one applied).
    std::shared_ptr<const fylo::ShownRows> NarrowedFrom(const fylo::RowFilter& filter) const;

    const fylo::CatalogDocument& doc_;
    const fylo::RowLayout& layout_;
    FilterEdit* edit_ = nullptr;
    QLabel* error_ = nullptr;

    fylo::RowFilter applied_;  // the filter whose rows are shown
    // Its rows; null while no filter is applied. Shared with the workers that narrow them (they
    // change only while the workers are paused).
    std::shared_ptr<fylo::ShownRows> shown_;
    std::optional<fylo::RowFilter> pending_;  // typed, its result not yet shown
    std::vector<std::unique_ptr<Job>> jobs_;
    std::uint64_t generation_ = 0;  // of the newest job; a result of an older one is dropped
    int pauseDepth_ = 0;
    int insertedAt_ = -1;  // a row the document holds and the shown rows do not know yet
};
