// The filter line: typing starts the match on worker threads; a newer text stops the older
// work, whose result is dropped; the newest result replaces the rows shown in one step.
#include "app/ListFilter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <cstdint>

#include "core/catalog/places.h"
#include "core/rows/text.h"
#include "dialogs/Controls.h"
#include "widgets/Ansi.h"
#include "widgets/Translations.h"

namespace {

bool IsLineKey(const QKeyEvent* key) {
    const int k = key->key();
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier &&
           (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down);
}

// Folder texts ("in:" and a folder) take any character a file name may hold; every other text
// only what the rows' 1252 can hold, since a character it cannot hold could never match.
class FilterValidator : public AnsiValidator {
public:
    using AnsiValidator::AnsiValidator;
    State validate(QString& input, int& pos) const override {
        if (IsFolderText(input)) return Acceptable;
        return AnsiValidator::validate(input, pos);
    }
};

}  // namespace

bool IsFolderText(const QString& text) {
    return text.startsWith(QLatin1String(fylo::FolderPrefix.data(), static_cast<qsizetype>(fylo::FolderPrefix.size())));
}

bool FilterEdit::event(QEvent* event) {
    // The window's commands would take Enter (Change) first: these keys are the field's.
    if (event->type() == QEvent::ShortcutOverride && IsLineKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    // Undo and Redo keys are the field's only while it has typing of its own to take back;
    // otherwise they reach the window's Undo and Redo of the catalog.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->matches(QKeySequence::Undo) && !isUndoAvailable()) ||
            (key->matches(QKeySequence::Redo) && !isRedoAvailable())) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void FilterEdit::keyPressEvent(QKeyEvent* event) {
    if (IsLineKey(event)) {
        if (event->key() == Qt::Key_Escape)
            emit cancel();
        else
            emit leaveToList();
        return event->accept();
    }
    QLineEdit::keyPressEvent(event);
}

struct ListFilter::Job {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::thread thread;
};

ListFilter::ListFilter(const fylo::CatalogDocument& doc, const fylo::RowLayout& layout, QWidget* parent)
    : QFrame(parent), doc_(doc), layout_(layout) {
    setObjectName(QStringLiteral("FilterLine"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    auto* label = new QLabel(tr("Fi&lter:"), this);
    edit_ = new FilterEdit(this);
    edit_->setObjectName(QStringLiteral("FilterEdit"));
    edit_->setMaxLength(static_cast<int>(fylo::MaxTextLength));
    edit_->setValidator(new FilterValidator(edit_));
    edit_->setClearButtonEnabled(true);
    // The clear button is the toolkit's; it gets a name to be heard by.
    if (auto* clear = edit_->findChild<QToolButton*>()) clear->setAccessibleName(tr("Clear the filter"));
    edit_->setPlaceholderText(tr("text, *.ext wildcard, re: expression, or in: folder"));
    label->setBuddy(edit_);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("FilterError"));
    error_->setTextFormat(Qt::PlainText);
    // A long message takes what room is left; its tool tip holds all of it.
    error_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, Qt::darkRed);
    error_->setPalette(red);
    error_->hide();
    row->addWidget(label);
    row->addWidget(edit_, 3);
    row->addWidget(error_, 2);
    hide();
    connect(edit_, &QLineEdit::textChanged, this, &ListFilter::TextEdited);
    connect(edit_, &FilterEdit::leaveToList, this, [this] {
        Finish();
        emit leaveToList();
    });
    connect(edit_, &FilterEdit::cancel, this, &ListFilter::CloseLine);
}

ListFilter::~ListFilter() { StopWorkers(); }

int ListFilter::ShownCount() const { return static_cast<int>(shown_ ? shown_->Count() : doc_.Rows().Count()); }

int ListFilter::RealIndex(int shown) const {
    if (!shown_) return shown;
    if (shown < 0 || static_cast<std::size_t>(shown) >= shown_->Count()) return -1;
    const int real = static_cast<int>(shown_->RealIndex(static_cast<std::size_t>(shown)));
    // The rows from a row just added on have moved up by one.
    return insertedAt_ >= 0 && real >= insertedAt_ ? real + 1 : real;
}

int ListFilter::ShownIndex(int real) const {
    if (!shown_ || real < 0) return real;
    return static_cast<int>(shown_->ShownIndex(static_cast<std::size_t>(real)));
}

QString ListFilter::StatusText() const {
    if (!shown_) return {};
    return tr("%1 of %2 entries")
        .arg(LocaleNumber(static_cast<std::int64_t>(shown_->Count())),
             LocaleNumber(static_cast<std::int64_t>(doc_.Rows().Count())));
}

void ListFilter::Open() {
    show();
    edit_->setFocus(Qt::ShortcutFocusReason);
    edit_->selectAll();
}

void ListFilter::CloseLine() {
    edit_->clear();  // shows every row again
    hide();
    emit closed();
}

fylo::RowFilter ListFilter::WithPlaces(const fylo::RowFilter& filter) const {
    if (filter.Kind() != fylo::MatchKind::Folder) return filter;
    return filter.WithFolderRows(fylo::RowsInFolders(doc_.Places(), filter.FolderText()));
}

void ListFilter::TextEdited(const QString& text) {
    // A folder is named as the disk names it (UTF-8), the rest in the rows' 1252.
    const fylo::RowFilter filter =
        WithPlaces(fylo::RowFilter::FromTyped(IsFolderText(text) ? ToFileName(text) : ToAnsi(text)));
    if (!filter.Valid()) {
        // The rows shown stay as they are; the text waits for a correction.
        StopWorkers();
        pending_.reset();
        ShowError(filter.Error());
        return;
    }
    ShowError({});
    if (!filter.Active()) {
        StopWorkers();
        pending_.reset();
        Apply(filter, std::nullopt);
        return;
    }
    Start(filter);
}

void ListFilter::Start(const fylo::RowFilter& filter) {
    pending_ = filter;
    for (auto& job : jobs_) job->cancel = true;
    // Workers that have ended are joined; those told to stop end within a few thousand rows.
    std::erase_if(jobs_, [](const std::unique_ptr<Job>& job) {
        if (!job->done) return false;
        job->thread.join();
        return true;
    });
    if (pauseDepth_ > 0) return;  // Resume starts it
    const std::uint64_t generation = ++generation_;
    auto job = std::make_unique<Job>();
    Job* j = job.get();
    const fylo::SortedTextList& rows = doc_.Rows();
    // The worker reads the rows (the document changes them only while the workers are paused)
    // and copies of the rest.
    j->thread = std::thread([this, j, generation, &rows, filter, cols = layout_.Columns(),
                             groups = fylo::GroupDescriptions(doc_.Groups()), within = NarrowedFrom(filter)] {
        auto result = std::make_shared<fylo::FilterResult>(
            fylo::FilterRows(rows, cols, groups, filter, fylo::FilterOptions{0, &j->cancel, within.get()}));
        if (!result->cancelled)
            QMetaObject::invokeMethod(
                this, [this, generation, result] { Deliver(generation, std::move(*result)); }, Qt::QueuedConnection);
        j->done = true;
    });
    jobs_.push_back(std::move(job));
}

void ListFilter::Deliver(std::uint64_t generation, fylo::FilterResult result) {
    if (generation != generation_ || !pending_) return;  // a newer text came after it
    const fylo::RowFilter filter = *pending_;
    pending_.reset();
    if (!result.error.empty()) return ShowError(result.error);
    Apply(filter, std::move(result.shown));
}

void ListFilter::Apply(const fylo::RowFilter& filter, std::optional<fylo::ShownRows> shown) {
    if (!shown && !shown_) {
        applied_ = filter;
        return;
    }
    emit aboutToChange();
    applied_ = filter;
    shown_ = shown ? std::make_shared<fylo::ShownRows>(std::move(*shown)) : nullptr;
    emit changed();
}

void ListFilter::ShowError(const std::string& error) {
    error_->setText(FromAnsi(error));
    error_->setToolTip(error_->text());
    error_->setVisible(!error.empty());
}

std::shared_ptr<const fylo::ShownRows> ListFilter::NarrowedFrom(const fylo::RowFilter& filter) const {
    if (!shown_ || insertedAt_ >= 0 || !filter.Narrows(applied_)) return nullptr;
    return shown_;
}

fylo::FilterResult ListFilter::RunHere(const fylo::RowFilter& filter) const {
    const std::shared_ptr<const fylo::ShownRows> within = NarrowedFrom(filter);
    return fylo::FilterRows(doc_.Rows(), layout_.Columns(), fylo::GroupDescriptions(doc_.Groups()), filter,
                            fylo::FilterOptions{0, nullptr, within.get()});
}

void ListFilter::Finish() {
    if (!pending_ || pauseDepth_ > 0) return;
    StopWorkers();
    const fylo::RowFilter filter = *pending_;
    Deliver(generation_, RunHere(filter));
}

void ListFilter::StopWorkers() {
    for (auto& job : jobs_) job->cancel = true;
    for (auto& job : jobs_) job->thread.join();
    jobs_.clear();
    ++generation_;
}

void ListFilter::Pause() {
    if (pauseDepth_++ == 0) StopWorkers();
}

void ListFilter::Resume() {
    if (pauseDepth_ == 0 || --pauseDepth_ > 0) return;
    if (pending_) Start(*pending_);
}

void ListFilter::RowsRebuilt() {
    if (!shown_) return;
    // The rows are new: the filter looks at all of them. The places may have changed with them: a
    // folder filter finds its rows again.
    applied_ = WithPlaces(applied_);
    if (pending_) pending_ = WithPlaces(*pending_);
    shown_ = std::make_shared<fylo::ShownRows>(
        fylo::FilterRows(doc_.Rows(), layout_.Columns(), fylo::GroupDescriptions(doc_.Groups()), applied_).shown);
}

int ListFilter::InsertPosition(int real) {
    if (!shown_ || real < 0) return real;
    insertedAt_ = real;
    const bool passes = applied_.Matches(doc_.Rows()[static_cast<std::size_t>(real)], layout_.Columns(),
                                         fylo::GroupDescriptions(doc_.Groups()));
    return passes ? static_cast<int>(shown_->LowerBound(static_cast<std::size_t>(real))) : -1;
}

void ListFilter::Inserted(int real, bool shown) {
    insertedAt_ = -1;
    if (shown_ && real >= 0) shown_->RowInserted(static_cast<std::size_t>(real), shown);
}

void ListFilter::Removed(int real) {
    if (shown_ && real >= 0) shown_->RowRemoved(static_cast<std::size_t>(real));
}

void ListFilter::GroupsChanged() {
    if (!shown_) return;
    emit aboutToChange();
    RowsRebuilt();
    emit changed();
}
