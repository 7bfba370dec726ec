// The Duplicates window: a rule, the groups to look in, Search, and the sets as a tree.
#include "app/DuplicatesWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/FolderModel.h"
#include "core/catalog/sizetext.h"
#include "core/files/fileio.h"
#include "widgets/Ansi.h"
#include "widgets/WaitCursor.h"

namespace {

// Runs a duplicate search handed in by the owner and shows the report as a two-level tree, sets
// above their copies. SearchNow() reads the rule and the groups, passes them to the search
// function and puts the result in the model; summary, export and selection then all read that one
// report. A catalog change does not touch the report, it only marks it as out of date until the
// next search. Choosing a copy is announced by a signal, so the window needs to know nothing of
// who shows it.
QString FileText(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

QString Readable(std::uint64_t bytes) { return QString::fromStdString(fylo::ReadableSize(bytes)); }

}  // namespace

void DuplicatesModel::SetReport(fylo::DuplicateReport report) {
    beginResetModel();
    report_ = std::move(report);
    endResetModel();
}

// The internal id tells the two levels apart: a set's line carries SetLine, a copy's line the
// number of its set. The pointer leads into the model's report and ends with the next SetReport().
const fylo::DuplicateCopy* DuplicatesModel::CopyAt(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == SetLine) return nullptr;
    return &report_.sets[index.internalId()].copies[static_cast<std::size_t>(index.row())];
}

QModelIndex DuplicatesModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= ColumnCount) return {};
    if (!parent.isValid())
        return static_cast<std::size_t>(row) < report_.sets.size() ? createIndex(row, column, SetLine) : QModelIndex();
    // Only sets have children. The second copy of the third set gets row 1 and id 2, from which
    // parent() can rebuild the set's line.
    if (parent.internalId() != SetLine) return {};
    const auto set = static_cast<std::size_t>(parent.row());
    if (static_cast<std::size_t>(row) >= report_.sets[set].copies.size()) return {};
    return createIndex(row, column, quintptr(set));
}

QModelIndex DuplicatesModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == SetLine) return {};
    // The id of a copy is the row of its set. The parent is given in column 0, where Qt expects
    // children to hang.
    return createIndex(static_cast<int>(child.internalId()), 0, SetLine);
}

int DuplicatesModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(report_.sets.size());
    // Rows are reported under column 0 only, to agree with parent().
    if (parent.internalId() != SetLine || parent.column() != 0) return 0;
    return static_cast<int>(report_.sets[static_cast<std::size_t>(parent.row())].copies.size());
}

int DuplicatesModel::columnCount(const QModelIndex&) const { return ColumnCount; }

QVariant DuplicatesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole && index.column() == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    // A null copy means a set's line, handled below. For a copy the tool tip repeats the cell,
    // which helps where a column cuts the text off.
    if (const fylo::DuplicateCopy* copy = CopyAt(index)) {
        switch (index.column()) {
            case NameColumn:
                return FileText(copy->name);
            case GroupColumn:
                // Group names are held in the ANSI encoding and file names as the system's bytes,
                // so each needs its own decoding.
                return FromAnsi(copy->group);
            case FolderColumn:
                return copy->folder.empty() ? tr("(root)") : FileText(copy->folder);
            case SizeColumn:
                return Readable(copy->size);
            case ModifiedColumn:
                return FolderModel::TimeText(copy->modified);
            default:
                return {};
        }
    }
    // On the top level the row is the number of the set.
    const fylo::DuplicateGroup& set = report_.sets[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case NameColumn:
            // The set is named after its first copy, so a set must never be empty. tr() puts in
            // the count before arg() puts in the name, so a "%n" in a file name is left alone.
            return tr("%1 (%n copies)", nullptr, int(set.copies.size())).arg(FileText(set.copies[0].name));
        case SizeColumn:
            // The cell shows a rounded size, the tool tip the exact count of bytes.
            return role == Qt::ToolTipRole ? tr("%1 bytes all copies but one take")
                                                 .arg(QString::fromStdString(fylo::GroupedDigits(set.spareBytes)))
                                           : tr("%1 spare").arg(Readable(set.spareBytes));
        default:
            return {};
    }
}

QVariant DuplicatesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case NameColumn:
            return tr("Name");
        case GroupColumn:
            return tr("Group");
        case FolderColumn:
            return tr("Folder");
        case SizeColumn:
            return tr("Size");
        case ModifiedColumn:
            return tr("Modified");
        default:
            return {};
    }
}

DuplicatesWindow::DuplicatesWindow(QWidget* parent, Search search)
    : QWidget(parent, Qt::Window), search_(std::move(search)), model_(new DuplicatesModel(this)) {
    setObjectName(QStringLiteral("DuplicatesWindow"));
    setWindowTitle(tr("Duplicates"));
    auto* column = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    rule_ = new QComboBox(this);
    rule_->setObjectName(QStringLiteral("DuplicateRule"));
    rule_->setAccessibleName(tr("Same file when"));
    // Each rule travels as the item's data, so SearchNow() does not depend on the order or the
    // wording of the items.
    rule_->addItem(tr("Name and size are the same"), int(fylo::DuplicateRule::NameAndSize));
    rule_->addItem(tr("Name, size and modification time are the same"), int(fylo::DuplicateRule::NameSizeAndTime));
    rule_->addItem(tr("Name is the same"), int(fylo::DuplicateRule::Name));
    form->addRow(tr("Same &file when:"), rule_);
    groups_ = new QLineEdit(this);
    groups_->setObjectName(QStringLiteral("DuplicateGroups"));
    groups_->setAccessibleName(tr("Only in groups"));
    groups_->setPlaceholderText(tr("all groups; or identifiers such as B07 B08"));
    form->addRow(tr("Only in &groups:"), groups_);
    column->addLayout(form);

    view_ = new QTreeView(this);
    view_->setObjectName(QStringLiteral("DuplicateSets"));
    view_->setAccessibleName(tr("Duplicate sets"));
    view_->setModel(model_);
    view_->setUniformRowHeights(true);
    view_->setAllColumnsShowFocus(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->header()->resizeSection(DuplicatesModel::NameColumn, 260);
    view_->header()->resizeSection(DuplicatesModel::FolderColumn, 240);
    column->addWidget(view_, 1);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("DuplicateSummary"));
    summary_->setTextFormat(Qt::PlainText);
    column->addWidget(summary_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* searchButton = buttons->addButton(tr("&Search"), QDialogButtonBox::ActionRole);
    searchButton->setObjectName(QStringLiteral("DuplicateSearch"));
    // The window is a plain widget, not a QDialog, so being the default does not make Enter press
    // this button; keyPressEvent() sees to Enter.
    searchButton->setDefault(true);
    export_ = buttons->addButton(tr("&Export..."), QDialogButtonBox::ActionRole);
    export_->setObjectName(QStringLiteral("DuplicateExport"));
    // There is nothing to export yet; SearchNow() enables the button when a search finds sets.
    export_->setEnabled(false);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    column->addWidget(buttons);
    connect(searchButton, &QPushButton::clicked, this, &DuplicatesWindow::SearchNow);
    connect(groups_, &QLineEdit::returnPressed, this, &DuplicatesWindow::SearchNow);
    connect(export_, &QPushButton::clicked, this, &DuplicatesWindow::Export);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(help, &QPushButton::clicked, this, &DuplicatesWindow::helpRequested);
    // Must come after setModel(), which gives the view a new selection model; a connection made
    // earlier would be to the old one. A set's line has no copy, so choosing it emits nothing.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (const fylo::DuplicateCopy* copy = model_->CopyAt(current)) emit copyChosen(*copy);
    });
    // Held as a function so that the way of asking for the file can be replaced. The dialog gives
    // an empty path when cancelled.
    chooseExportFile_ = [this] {
        return QFileDialog::getSaveFileName(this, tr("Export duplicates"), QStringLiteral("duplicates.csv"),
                                            tr("CSV files (*.csv);;All files (*)"));
    };
    ShowSummary();
}

void DuplicatesWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) return SearchNow();
            break;
        // A plain widget does not close on Escape by itself, as a dialog would.
        case Qt::Key_Escape:
            close();
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void DuplicatesWindow::SearchNow() {
    std::vector<std::string> groups;
    // Any run of spaces, commas and semicolons parts the identifiers, and empty parts are dropped:
    // "b07, B08;" gives B07 and B08. An empty field gives an empty list, which stands for all
    // groups.
    for (const QString& id : groups_->text().split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts))
        groups.push_back(ToAnsi(id.toUpper()));
    const auto rule = static_cast<fylo::DuplicateRule>(rule_->currentData().toInt());
    {
        // The block ends the wait cursor as soon as the result is in the model. If the search
        // throws, the old report, the flags and the Export button stay as they were.
        WaitCursor wait;
        model_->SetReport(search_(rule, groups));
    }
    // Both flags are set before ShowSummary(), which picks its text by them.
    searched_ = true;
    outOfDate_ = false;
    export_->setEnabled(!model_->Report().sets.empty());
    ShowSummary();
    // The model's reset dropped the current line. The first set becomes current, and being a set
    // it makes no copyChosen signal.
    if (model_->rowCount() > 0) view_->setCurrentIndex(model_->index(0, 0));
    view_->setFocus();
}

void DuplicatesWindow::CatalogChanged() {
    // Before the first search there is nothing to mark, and once marked, further changes need no
    // new text until a search clears the flag.
    if (!searched_ || outOfDate_) return;
    outOfDate_ = true;
    ShowSummary();
}

void DuplicatesWindow::ShowSummary() {
    const fylo::DuplicateReport& report = model_->Report();
    QString text;
    // Having searched and found nothing is told apart from not having searched, since the report
    // is empty in both cases.
    if (!searched_)
        text = tr("Choose the rule and press Search.");
    else if (report.sets.empty())
        text = tr("No duplicates.");
    else
        text = tr("%n sets, %1 copies; all copies but one take %2.", nullptr, int(report.sets.size()))
                   .arg(report.Copies())
                   .arg(Readable(report.SpareBytes()));
    // The note follows any result, "No duplicates." included, since a change may have brought some
    // in.
    if (outOfDate_)
        text += QLatin1Char(' ') + tr("The catalog has changed since: search again to bring the sets up to date.");
    summary_->setText(text);
}

bool DuplicatesWindow::ExportTo(const QString& path) {
    try {
        // The cursor object lives inside the try block, so it is gone before the handler shows its
        // message box.
        WaitCursor wait;
        // Writes the report as last searched, even when the catalog has changed since. A failure
        // arrives as an exception and is reported here, over this window, with false as the
        // result.
        fylo::WriteFileAtomic(ToFileName(path), fylo::DuplicatesCsv(model_->Report()));
        return true;
    } catch (const std::exception& error) {
        QMessageBox::critical(this, tr("Duplicates"), QString::fromUtf8(error.what()));
        return false;
    }
}

void DuplicatesWindow::Export() {
    const QString path = chooseExportFile_ ? chooseExportFile_() : QString();
    // An empty path means the user cancelled. The result needs no check, as ExportTo() has already
    // shown any error.
    if (!path.isEmpty()) ExportTo(path);
}

void DuplicatesWindow::ShowBeside(const QWidget* main) {
    // Only the first showing sets size and place; later ones keep what the user has made of them.
    if (!placed_) {
        placed_ = true;
        const QScreen* screen = main->screen();
        const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // At most 760 by 520, less on a small screen: 800 by 600 of room gives 720 by 480.
        resize(std::min(760, room.width() * 9 / 10), std::min(520, room.height() * 4 / 5));
        QPoint at = main->frameGeometry().topRight() + QPoint(8, 0);
        // Where the window would pass the right edge it moves left over the main window. On a
        // screen ending at pixel 1919, with the main window's right edge at 1500, 1508 + 760 is
        // too far, so x becomes 1159. It never goes left of the screen's own edge.
        if (at.x() + width() > room.right()) at.setX(std::max(room.left(), room.right() - width()));
        move(at);
    }
    show();
    // The window may already be open behind others, where show() alone would change nothing.
    raise();
    activateWindow();
    rule_->setFocus();
}
