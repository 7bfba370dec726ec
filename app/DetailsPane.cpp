// The details pane: a title with the entry and its count of places, the Open containing folder
// button, and a table of the places.
#include "app/DetailsPane.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps the places of one entry in a flat table model and shows them under a title that tells what
// state the pane is in. The owner fills it through ShowEntry(), ShowReading() or ShowNone(), each
// of which replaces both the lines and the title. A row number is also the index into the model's
// vector, and the functions that find or return a line depend on that. The pane opens no folder
// itself: Enter and a double click only emit openRequested(), and ChosenLine() tells which line is
// meant.
QString FileText(const std::string& bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The keypad's Enter arrives with KeypadModifier set, so that bit is masked out first. Enter with
// Ctrl, Shift or Alt does not count.
bool IsEnterKey(const QKeyEvent* key) {
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

}  // namespace

// ---- the model ----

void PlaceLineModel::SetLines(std::vector<fylo::PlaceLine> lines) {
    // The reset makes the view drop its current index, so a caller that wants a current line must
    // set it again afterwards. Pointers and references to the former lines end here too.
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

int PlaceLineModel::rowCount(const QModelIndex& parent) const {
    // Lines have no children. A tree view asks for the rows below each line, and any answer but 0
    // would make the table nest.
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int PlaceLineModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString PlaceLineModel::SizeText(std::uint64_t bytes) {
    return QLocale::system().toString(static_cast<qulonglong>(bytes));
}

QString PlaceLineModel::TimeText(fylo::PlaceTime time) {
    // Local time to the second, in an order every reader sorts right.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(time / 1'000'000);
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant PlaceLineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(lines_.size())) return {};
    const fylo::PlaceLine& line = lines_[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole && index.column() == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The folder column stretches and can be cut off, so the tool tip gives the path in full.
    // Where no containing folder can be told, the recorded folder stands in.
    if (role == Qt::ToolTipRole && index.column() == FolderColumn) {
        const std::string full = fylo::ContainingFolderOf(line);
        return FileText(full.empty() ? line.folder : full);
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case FolderColumn: {
            const std::string full = fylo::ContainingFolderOf(line);
            // Three steps: the full path, else the recorded folder, else "/" so that the cell is
            // not blank. The tool tip leaves out the last step, and an empty text shows no tip.
            return FileText(full.empty() ? (line.folder.empty() ? std::string("/") : line.folder) : full);
        }
        case NameColumn:
            return FileText(line.name);
        case SizeColumn:
            return SizeText(line.size);
        case ModifiedColumn:
            return TimeText(line.modified);
        case DiskColumn:
            return FileText(line.disk);
        default:
            return {};
    }
}

QVariant PlaceLineModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case FolderColumn:
            return tr("Folder");
        case NameColumn:
            return tr("File name");
        case SizeColumn:
            return tr("Size");
        case ModifiedColumn:
            return tr("Modified");
        case DiskColumn:
            return tr("Disk");
        default:
            return {};
    }
}

// ---- the view ----

bool PlaceLineView::event(QEvent* event) {
    // The window's Change would take Enter first: in the pane it opens the folder.
    if (event->type() == QEvent::ShortcutOverride && IsEnterKey(static_cast<QKeyEvent*>(event))) {
        // Accepting a ShortcutOverride only tells Qt not to treat the key as a shortcut. The key
        // then arrives as an ordinary press, and keyPressEvent() does the work.
        event->accept();
        return true;
    }
    return QTreeView::event(event);
}

void PlaceLineView::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event)) {
        emit openRequested();
        return event->accept();
    }
    QTreeView::keyPressEvent(event);
}

// ---- the pane ----

DetailsPane::DetailsPane(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DetailsPane"));
    setAccessibleName(tr("Details"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 0, 0, 0);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("DetailsTitle"));
    title_->setTextFormat(Qt::PlainText);
    // With the Ignored policy a long entry name cannot force the pane wider; the label takes
    // whatever room the button leaves.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    openButton_ = new QToolButton(this);
    openButton_->setObjectName(QStringLiteral("DetailsOpenFolder"));
    openButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    openButton_->setFocusPolicy(Qt::NoFocus);  // the same command is Enter in the table
    top->addWidget(title_, 1);
    top->addWidget(openButton_);
    column->addLayout(top);

    model_ = new PlaceLineModel(this);
    view_ = new PlaceLineView(this);
    view_->setObjectName(QStringLiteral("DetailsPlaces"));
    view_->setAccessibleName(tr("Places of the selected entry"));
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The pop-up menu is made from the view's own actions, so it holds what SetOpenAction() adds.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    view_->setModel(model_);
    // Left on, this would make the Disk column take spare width too, which is meant for the Folder
    // column alone.
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionResizeMode(PlaceLineModel::FolderColumn, QHeaderView::Stretch);
    for (int c : {PlaceLineModel::NameColumn, PlaceLineModel::SizeColumn, PlaceLineModel::ModifiedColumn,
                  PlaceLineModel::DiskColumn})
        view_->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    column->addWidget(view_, 1);
    connect(view_, &PlaceLineView::openRequested, this, &DetailsPane::openRequested);
    // The index the signal carries is dropped. The click has already made its line the current
    // one, and ChosenLine() reads that.
    connect(view_, &QAbstractItemView::doubleClicked, this, &DetailsPane::openRequested);
    // Needs title_ and model_, so it comes after both are made.
    ShowNone();
}

// The button takes its text and enabled state from the action. Meant for one call: a second action
// would replace the button's but join the first one in the table's menu.
void DetailsPane::SetOpenAction(QAction* open) {
    openButton_->setDefaultAction(open);
    view_->addAction(open);
}

void DetailsPane::ShowEntry(const QString& entry, std::vector<fylo::PlaceLine> lines) {
    // The count is taken before the lines are moved away.
    const std::size_t count = lines.size();
    model_->SetLines(std::move(lines));
    // In the plural text both values go into one arg() call, so an entry whose name contains "%2"
    // is shown as it is.
    if (count == 0)
        title_->setText(tr("%1: no places recorded").arg(entry));
    else if (count == 1)
        title_->setText(tr("%1: 1 place").arg(entry));
    else
        title_->setText(tr("%1: %2 places").arg(entry, QLocale::system().toString(static_cast<qulonglong>(count))));
    // The reset left no current line; the first one becomes current, so the line marked is the one
    // ChosenLine() returns.
    if (count > 0) view_->setCurrentIndex(model_->index(0, 0));
}

void DetailsPane::ShowReading(const QString& entry) {
    // The former entry's lines go at once, so that ChosenLine() gives null during the wait and not
    // a place of another entry.
    model_->SetLines({});
    title_->setText(tr("%1: reading where the files lie...").arg(entry));
}

void DetailsPane::ShowNone() {
    model_->SetLines({});
    title_->setText(tr("No entry selected"));
}

bool DetailsPane::ShowPlace(std::string_view group, std::string_view folder, std::string_view name) {
    const std::vector<fylo::PlaceLine>& lines = model_->Lines();
    // The stored bytes are compared, not the decoded texts. All three parts must match, since one
    // name can lie in several folders. Without a match the current line stays as it was.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].group == group && lines[i].folder == folder && lines[i].name == name) {
            const QModelIndex at = model_->index(static_cast<int>(i), 0);
            view_->setCurrentIndex(at);
            view_->scrollTo(at);
            return true;
        }
    return false;
}

const fylo::PlaceLine* DetailsPane::ChosenLine() const {
    const std::vector<fylo::PlaceLine>& lines = model_->Lines();
    if (lines.empty()) return nullptr;
    const QModelIndex current = view_->currentIndex();
    // The row is within the vector, because each change of the lines resets the model and with it
    // the current index. The pointer returned is good only until the next change of the lines.
    const int at = current.isValid() ? current.row() : 0;
    return &lines[static_cast<std::size_t>(at)];
}

int DetailsPane::MinimumPaneHeight() const {
    // With a font height of 14 a line counts 18, so a title of 16 and a header of 22 give 16 + 22
    // + 36 + 12 = 86.
    const int line = view_->fontMetrics().height() + 4;
    return title_->sizeHint().height() + view_->header()->sizeHint().height() + 2 * line + 12;
}
