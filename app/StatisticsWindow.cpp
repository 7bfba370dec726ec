// The Statistics window and its bar charts, painted with the window's font and palette.
#include "app/StatisticsWindow.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/catalog/catalog.h"
#include "core/catalog/places.h"
#include "widgets/Ansi.h"

namespace {

// Counts what the catalog holds and draws it as charts whose bars can be activated. Refresh
// computes the statistics, turns each entry into a bar at the same position and hands the bars to
// the charts; RefreshBytes does the same for the places, once they are ready. An activated bar
// comes back as its index alone, and the window looks up the key at that index in the statistics
// it kept, so bars and statistics must stay in the same order and be replaced together. Changes of
// the model pass through a short timer before they lead to a new count.
QString Count(std::size_t n) { return QLocale().toString(static_cast<qulonglong>(n)); }

// How long after a change the window counts again: a burst of edits is counted once.
constexpr int RefreshDelayMs = 150;

// Two charts side by side, the groups' wider, each under its title (whose access letter goes to it).
QHBoxLayout* ChartPair(QWidget* parent, BarChart* left, const QString& leftTitle, BarChart* right,
                       const QString& rightTitle) {
    auto* pair = new QHBoxLayout;
    pair->setContentsMargins(0, 0, 0, 0);
    // The left chart gets stretch 3 and the right one 2, so of 500 spare pixels about 300 go to
    // the left and 200 to the right.
    int stretch = 3;
    for (const auto& [chart, title] : {std::pair{left, leftTitle}, std::pair{right, rightTitle}}) {
        auto* label = new QLabel(title, parent);
        label->setBuddy(chart);
        auto* column = new QVBoxLayout;
        column->addWidget(label);
        column->addWidget(chart, 1);
        column->addStretch();
        pair->addLayout(column, stretch);
        stretch = 2;
    }
    return pair;
}

// One bar for each entry, in the same order, because the window uses a bar's index to find its
// key. The key is padded to four characters, so "AB" is followed by two spaces before its
// description; a longer key is not cut. The fold of the rest stands for no single key and is not
// activatable.
std::vector<BarChart::Bar> GroupBars(const std::vector<fylo::StatisticsBar>& bars) {
    std::vector<BarChart::Bar> shown;
    for (const fylo::StatisticsBar& b : bars) {
        QString label;
        if (b.other)
            label = StatisticsWindow::tr("other groups");
        else if (b.key.empty())
            label = StatisticsWindow::tr("(no group)");
        else
            label = FromAnsi(b.key).leftJustified(4) + FromAnsi(b.description);
        shown.push_back({label, b.count, !b.other});
    }
    return shown;
}

// Keeps the order of the entries, as GroupBars does. The fold is tested before the key, so an
// empty key is named "(none)" only when it really stands for entries without an extension.
std::vector<BarChart::Bar> ExtensionBars(const std::vector<fylo::StatisticsBar>& bars) {
    std::vector<BarChart::Bar> shown;
    for (const fylo::StatisticsBar& b : bars)
        shown.push_back({b.other         ? StatisticsWindow::tr("other extensions")
                         : b.key.empty() ? StatisticsWindow::tr("(none)")
                                         : QStringLiteral(".") + FromAnsi(b.key),
                         b.count, !b.other});
    return shown;
}

// The path is decoded as a file name of the system, unlike the group, which goes through FromAnsi
// as the catalog's text does. There is no fold here, so every bar can be activated.
std::vector<BarChart::Bar> FolderBars(const std::vector<fylo::FolderBar>& folders) {
    std::vector<BarChart::Bar> shown;
    for (const fylo::FolderBar& f : folders)
        shown.push_back(
            {FromAnsi(f.group).leftJustified(4) + QFile::decodeName(QByteArray::fromStdString(f.path)), f.bytes, true});
    return shown;
}

}  // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void BarChart::SetBars(std::vector<Bar> bars) {
    bars_ = std::move(bars);
    // The current bar keeps its index where it can: with bar 8 current and only 3 bars left it
    // becomes 2. The inner max keeps the upper bound at 0 for an empty chart, since clamp needs a
    // range that is not reversed.
    current_ = std::clamp(current_, 0, std::max(0, static_cast<int>(bars_.size()) - 1));
    // The size hints depend on the number of bars and their texts, so the layout has to ask for
    // them again.
    updateGeometry();
    update();
}

// Takes an index out of range and moves it to the nearest bar, which lets the key handler pass
// current_ - 1 or current_ + 1 unchecked. An empty chart has no current bar to announce or scroll
// to, so nothing happens.
void BarChart::SetCurrent(int index) {
    if (bars_.empty()) return;
    current_ = std::clamp(index, 0, static_cast<int>(bars_.size()) - 1);
    update();
    AnnounceCurrent();
    KeepCurrentInSight(false);
}

void BarChart::KeepCurrentInSight(bool wholeChart) {
    // The current bar stays in sight where the charts scroll.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        // The direct parents are panes and the scroll area's viewport, so the search goes up until
        // it meets an area whose content holds this chart. Outside a scroll area the loop ends
        // without doing anything.
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this)) continue;
        // The margin of two text lines leaves room for the title above the chart. This comes
        // before the current bar is scrolled to, so that where the chart is taller than the view,
        // the bar has the last word.
        if (wholeChart) area->ensureWidgetVisible(this, 0, fontMetrics().height() * 2);
        const QPoint at = mapTo(area->widget(), QPoint(0, 2 + current_ * LineHeight() + LineHeight() / 2));
        area->ensureVisible(at.x(), at.y(), 0, LineHeight());
        break;
    }
}

// The six pixels are the space around a bar: with a font 16 pixels high a line is 22, and the bar
// is painted 16 high with 3 pixels above and below.
int BarChart::LineHeight() const { return fontMetrics().height() + 6; }

// Must agree with the rows of paintEvent and with the division in mousePressEvent: all three start
// 2 pixels from the top. With lines of 22 pixels, bar 2 begins at 46.
QRect BarChart::BarRect(int index) const { return QRect(0, 2 + index * LineHeight(), width(), LineHeight()); }

// The label is simplified so that the spaces that pad a group's key to a column are not passed on:
// "AB  Text" becomes "AB Text". The index must be that of an existing bar.
QString BarChart::AccessibleText(int index) const {
    const Bar& b = bars_[static_cast<std::size_t>(index)];
    if (bytes_) return tr("%1, %2").arg(b.label.simplified(), CountText(b.count));
    return tr("%1, %2 entries").arg(b.label.simplified(), Count(b.count));
}

void BarChart::AnnounceCurrent() {
    // Without the focus here, the event would tell assistive technology that the focus had moved
    // to this chart.
    if (!hasFocus() || bars_.empty()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(current_);
    QAccessible::updateAccessibility(&event);
}

void BarChart::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    AnnounceCurrent();
    // Reached by its title's letter or Tab, a chart below the window's edge scrolls into sight.
    if (event->reason() != Qt::MouseFocusReason) KeepCurrentInSight(true);
}

QString BarChart::CountText(std::size_t count) const {
    return bytes_ ? QLocale::system().formattedDataSize(static_cast<qint64>(count)) : Count(count);
}

// Measures the texts afresh at each call, so a change of font, of the bars or of the unit of the
// counts needs no cache to be cleared. The gap, the width of an "x", also serves as the unit for
// bar lengths given in characters.
BarChart::Widths BarChart::Measure() const {
    const QFontMetrics fm = fontMetrics();
    Widths w;
    w.gap = fm.horizontalAdvance(QLatin1Char('x'));
    for (const Bar& b : bars_) {
        w.label = std::max(w.label, fm.horizontalAdvance(b.label));
        w.count = std::max(w.count, fm.horizontalAdvance(CountText(b.count)));
    }
    return w;
}

int BarChart::WidthFor(int labelWidth, int barChars) const {
    const Widths w = Measure();
    // From left to right: margin, label, gap, bar, two gaps that set off the count, count, margin.
    // With a gap of 8, labels of 100, counts of 40 and bars of 4 characters this is 4 + 100 + 8 +
    // 32 + 16 + 40 + 4 = 204.
    return 4 + labelWidth + w.gap + barChars * w.gap + 2 * w.gap + w.count + 4;
}

int BarChart::LabelRoom() const {
    // A label is cut only where the chart cannot give it its width beside the shortest bar.
    const Widths w = Measure();
    // With a gap of 8 and counts of 40, everything but the label takes 104 pixels. A chart 180
    // wide then leaves 76 for a label that wants 100, one 300 wide gives it the full 100, and one
    // narrower than 104 gives it 0.
    return std::max(0, std::min(w.label, width() - WidthFor(0, MinBarChars)));
}

QString BarChart::ShownLabel(int index) const {
    const QString& label = bars_[static_cast<std::size_t>(index)].label;
    const int room = LabelRoom();
    // Measured whole, a label is not cut at its own width (eliding compares finer widths).
    return fontMetrics().horizontalAdvance(label) <= room ? label
                                                          : fontMetrics().elidedText(label, Qt::ElideRight, room);
}

int BarChart::BarLeft() const { return 4 + LabelRoom() + Measure().gap; }

int BarChart::BarRoom() const {
    const Widths w = Measure();
    // Takes off the same parts WidthFor adds up. In the chart 180 wide the bars begin at 88 and
    // have 180 - 88 - 40 - 16 - 4 = 32 pixels, just the shortest bar of 4 characters. At least 1
    // is given, however narrow the chart.
    return std::max(1, width() - BarLeft() - w.count - 2 * w.gap - 4);
}

std::size_t BarChart::Scale() const {
    // The second maximum starts at 1, so the scale is never 0 and BarLength can divide by it even
    // when every count is 0.
    std::size_t largest = 0, largestOfAll = 1;
    for (const Bar& b : bars_) {
        largestOfAll = std::max(largestOfAll, b.count);
        if (b.activatable) largest = std::max(largest, b.count);
    }
    // With bars of 50 and 20 and a fold of 400 the scale is 50. The largest of all counts only
    // when no activatable bar has anything in it.
    return largest > 0 ? largest : largestOfAll;
}

// Only a bar that is not activatable can exceed the scale, since the scale is at least the largest
// activatable count.
bool BarChart::BarBroken(int index) const { return bars_[static_cast<std::size_t>(index)].count > Scale(); }

int BarChart::BarLength(int index) const {
    const std::size_t count = bars_[static_cast<std::size_t>(index)].count;
    const std::size_t scale = Scale();
    const int room = BarRoom();
    // Stops a bar above the scale at the edge of the room, so that the count after it still fits.
    if (count >= scale) return room;
    // With a scale of 50 and 200 pixels of room, a count of 20 gives 80. At least one pixel is
    // drawn, so even a count of 0 leaves a mark.
    return std::max(1, static_cast<int>(static_cast<double>(count) / static_cast<double>(scale) * room));
}

QSize BarChart::sizeHint() const {
    // An empty chart keeps the height of one line for its "No entries" text. The 4 pixels added
    // below are the 2 above the first line and 2 under the last.
    const int lines = std::max<int>(1, static_cast<int>(bars_.size()));
    return {std::max(WidthFor(Measure().label, 24), fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40),
            lines * LineHeight() + 4};
}

QSize BarChart::minimumSizeHint() const {
    // Whole labels up to this many characters, however narrow the window.
    const int longest = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24;
    // Every bar: where the window is too low for them, the charts scroll.
    return {WidthFor(std::min(Measure().label, longest), MinBarChars), sizeHint().height()};
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    const int line = LineHeight();
    if (bars_.empty()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop, tr("No entries"));
        return;
    }
    const Widths w = Measure();
    // The label column is the same for all rows, so it is worked out once and the bars start on
    // one vertical line.
    const int labelWidth = LabelRoom();
    const int barLeft = BarLeft();
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const Bar& b = bars_[static_cast<std::size_t>(i)];
        const QRect row(0, 2 + i * line, width(), line);
        const QRect label(4, row.top(), labelWidth, line);
        p.setPen(palette().color(b.activatable ? QPalette::Text : QPalette::PlaceholderText));
        p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, ShownLabel(i));
        const QRect bar(barLeft, row.top() + 3, BarLength(i), line - 6);
        p.fillRect(bar, palette().color(b.activatable ? QPalette::Highlight : QPalette::Mid));
        // The break sits two gaps before the bar's end, so it is drawn only where the bar is long
        // enough to show on both sides of it. The number after the bar gives the true count in
        // either case.
        if (BarBroken(i) && bar.width() > 4 * w.gap) {
            // The break: two slanted gaps a little before the end.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            // The lines have the colour of the chart's background, which makes them look like cuts
            // through the bar. They reach one pixel past its top and bottom so that no edge is
            // left uncut.
            p.setPen(QPen(palette().color(QPalette::Base), 2));
            const int x = bar.right() - 2 * w.gap;
            for (int dx : {0, 4}) p.drawLine(x + dx - 2, bar.bottom() + 1, x + dx + 2, bar.top() - 1);
            // Puts back the painter's state, so the smoothing meant for the slanted lines does not
            // reach the bars and frames drawn after them.
            p.restore();
        }
        p.setPen(palette().color(QPalette::Text));
        // The count follows the end of its own bar and not a fixed column; BarRoom has kept its
        // width and two gaps free for the longest bar.
        p.drawText(QRect(bar.right() + w.gap, row.top(), w.count + w.gap, line), Qt::AlignLeft | Qt::AlignVCenter,
                   CountText(b.count));
        if (i == current_ && hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
            p.drawRect(row.adjusted(1, 0, -2, -1));
        }
    }
}

void BarChart::Activate(int index) {
    // A click below the last bar arrives here with an index past the end and is dropped, and so is
    // Enter in an empty chart.
    if (index < 0 || index >= static_cast<int>(bars_.size())) return;
    // The bar becomes current even when it cannot be activated, so the fold can still be reached
    // and read out. The signal goes out last, after the chart's own state is settled.
    SetCurrent(index);
    if (bars_[static_cast<std::size_t>(index)].activatable) emit Activated(index);
}

void BarChart::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // The 2 is the space above the first line. With lines of 22 pixels, a press at y = 50 gives 48
    // / 22 = 2, the third bar; one in the top two pixels still gives 0, as the division rounds
    // toward zero.
    if (event->button() == Qt::LeftButton) Activate((event->position().toPoint().y() - 2) / LineHeight());
}

void BarChart::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            SetCurrent(current_ - 1);
            break;
        case Qt::Key_Down:
            SetCurrent(current_ + 1);
            break;
        case Qt::Key_Home:
            SetCurrent(0);
            break;
        case Qt::Key_End:
            SetCurrent(static_cast<int>(bars_.size()) - 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Activate(current_);
            break;
        default:
            // Keys the chart has no use for go to the base class, which leaves them unaccepted so
            // that they can go on to the parent widgets.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

// The document and the layout are kept by reference and must outlive the window. The model is used
// only for its signals; the numbers come from the document.
StatisticsWindow::StatisticsWindow(QWidget* parent, const fylo::CatalogDocument& doc, const fylo::RowLayout& layout,
                                   QAbstractItemModel* model)
    : QWidget(parent, Qt::Window), doc_(doc), layout_(layout) {
    setObjectName(QStringLiteral("Statistics"));
    setWindowTitle(tr("Statistics"));
    // Esc closes it, as it closes the program's other windows over the main one.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* totals = new QFormLayout;
    // The order must match the array of totals in Refresh, which fills the labels by index. The
    // texts are only marked for translation here and are translated when the rows are added.
    const char* names[] = {QT_TR_NOOP("Entries:"),
                           QT_TR_NOOP("Groups in the table:"),
                           QT_TR_NOOP("Groups used:"),
                           QT_TR_NOOP("Entries of groups not in the table:"),
                           QT_TR_NOOP("Rows that do not fit their layout:"),
                           QT_TR_NOOP("Rows that differ only in letter case:")};
    for (int i = 0; i < 6; ++i) {
        totals_[i] = new QLabel(this);
        totals_[i]->setObjectName(QStringLiteral("total%1").arg(i));
        totals->addRow(tr(names[i]), totals_[i]);
    }
    // The charts scroll when the screen is too low for every bar.
    scroll_ = new QScrollArea(this);
    // Lets the charts' pane grow with the window, so the bars use its width; scrolling starts only
    // below the pane's minimum size.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    chartsPane_ = new QWidget(scroll_);
    auto* chartsColumn = new QVBoxLayout(chartsPane_);
    chartsColumn->setContentsMargins(0, 0, 0, 0);
    groupChart_ = new BarChart(chartsPane_);
    groupChart_->setObjectName(QStringLiteral("GroupChart"));
    extChart_ = new BarChart(chartsPane_);
    extChart_->setObjectName(QStringLiteral("ExtensionChart"));
    QHBoxLayout* charts =
        ChartPair(chartsPane_, groupChart_, tr("Entries per &group"), extChart_, tr("Entries per e&xtension"));
    // The bytes of the files the places record, under the counts, while there are places.
    bytesPane_ = new QWidget(chartsPane_);
    bytesPane_->setObjectName(QStringLiteral("BytesPane"));
    auto* bytesColumn = new QVBoxLayout(bytesPane_);
    bytesColumn->setContentsMargins(0, 0, 0, 0);
    bytesTitle_ = new QLabel(bytesPane_);
    bytesTitle_->setObjectName(QStringLiteral("BytesTitle"));
    bytesColumn->addWidget(bytesTitle_);
    groupBytesChart_ = new BarChart(bytesPane_);
    groupBytesChart_->setObjectName(QStringLiteral("GroupBytesChart"));
    groupBytesChart_->setAccessibleName(tr("Bytes per group"));
    groupBytesChart_->SetCountsAreBytes(true);
    extBytesChart_ = new BarChart(bytesPane_);
    extBytesChart_->setObjectName(QStringLiteral("ExtensionBytesChart"));
    extBytesChart_->setAccessibleName(tr("Bytes per extension"));
    extBytesChart_->SetCountsAreBytes(true);
    bytesColumn->addLayout(
        ChartPair(bytesPane_, groupBytesChart_, tr("Bytes per g&roup"), extBytesChart_, tr("Bytes per ex&tension")));
    // The folders that take the most room, under the bytes' charts, the width of both.
    folderChart_ = new BarChart(bytesPane_);
    folderChart_->setObjectName(QStringLiteral("FolderChart"));
    folderChart_->setAccessibleName(tr("Largest folders"));
    folderChart_->SetCountsAreBytes(true);
    folderTitle_ = new QLabel(tr("Largest f&olders, with everything below them"), bytesPane_);
    folderTitle_->setBuddy(folderChart_);
    bytesColumn->addWidget(folderTitle_);
    bytesColumn->addWidget(folderChart_);
    // Hidden until RefreshBytes finds places, so a catalog without them shows no empty charts.
    bytesPane_->hide();
    chartsColumn->addLayout(charts);
    chartsColumn->addWidget(bytesPane_);
    scroll_->setWidget(chartsPane_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(totals);
    top->addWidget(scroll_, 1);

    // The index is valid as it stands because GroupBars makes one bar for each entry of
    // stats_.groups, and Refresh replaces both in one go. The fold never gets here, as the chart
    // does not emit for it.
    connect(groupChart_, &BarChart::Activated, this,
            [this](int i) { emit ShowRows(true, stats_.groups[static_cast<std::size_t>(i)].key); });
    connect(extChart_, &BarChart::Activated, this,
            [this](int i) { emit ShowRows(false, stats_.extensions[static_cast<std::size_t>(i)].key); });
    connect(groupBytesChart_, &BarChart::Activated, this,
            [this](int i) { emit ShowRows(true, bytes_.groups[static_cast<std::size_t>(i)].key); });
    connect(extBytesChart_, &BarChart::Activated, this,
            [this](int i) { emit ShowRows(false, bytes_.extensions[static_cast<std::size_t>(i)].key); });
    // This timer repeats, unlike refresh_: it asks every 50 ms whether the places are there, until
    // RefreshBytes stops it.
    placesWait_.setInterval(50);
    connect(&placesWait_, &QTimer::timeout, this, &StatisticsWindow::RefreshBytes);
    connect(folderChart_, &BarChart::Activated, this, [this](int i) {
        const fylo::FolderBar& folder = folders_[static_cast<std::size_t>(i)];
        emit ShowFolder(folder.group, folder.path);
    });
    // Fires once per start, and each start begins the delay again.
    refresh_.setSingleShot(true);
    refresh_.setInterval(RefreshDelayMs);
    connect(&refresh_, &QTimer::timeout, this, &StatisticsWindow::Refresh);
    // RowModel reports its changes only as inserts, removals and resets, so these signals and the
    // one below cover what it tells.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &StatisticsWindow::CatalogChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &StatisticsWindow::CatalogChanged);
}

void StatisticsWindow::CatalogChanged() {
    // A hidden window does not count, since showEvent does it anyway. Each call restarts the
    // delay: edits at 0, 100 and 200 ms lead to one count at about 350 ms.
    if (isVisible()) refresh_.start();
}

void StatisticsWindow::ShowBeside(const QWidget* main) {
    // Must come before the measuring below, which reads the size hints of the filled charts and
    // whether the bytes' pane is shown.
    Refresh();
    // Only the first showing sets size and position; later ones leave them as the user has made
    // them.
    if (!placed_) {
        // The first time: every bar when the screen allows, beside the main window.
        placed_ = true;
        const QScreen* screen = main->screen();
        const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // Measured from the charts themselves: the layouts' cached sizes still hold the empty charts.
        int charts = std::max(groupChart_->sizeHint().height(), extChart_->sizeHint().height());
        // The bytes' charts under them, with their line and titles, while there are places.
        if (!bytesPane_->isHidden())
            charts +=
                std::max(groupBytesChart_->sizeHint().height(), extBytesChart_->sizeHint().height()) +
                bytesTitle_->sizeHint().height() + 2 * fontMetrics().height() + 12 +
                (folderChart_->isHidden() ? 0
                                          : folderChart_->sizeHint().height() + folderTitle_->sizeHint().height() + 6);
        const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
        // The scroll area's own height hint is taken out of the layout's and the full height of
        // the charts put in its place, so that it need not scroll if the screen has room.
        const QSize inside(
            std::max(layout()->sizeHint().width(),
                     groupChart_->sizeHint().width() + extChart_->sizeHint().width() + 3 * margins),
            layout()->sizeHint().height() - scroll_->sizeHint().height() + fontMetrics().height() + charts + 24);
        // At most nine tenths of the screen's width and four fifths of its height: on 1000 free
        // pixels of height the window gets no more than 800, and the charts scroll.
        resize(std::min(inside.width(), room.width() * 9 / 10), std::min(inside.height(), room.height() * 4 / 5));
        QPoint at = main->frameGeometry().topRight() + QPoint(8, 0);
        // Where the window would pass the screen's right edge it moves left, over the main window
        // if need be. With a right edge of 1919 and a width of 700, a start at 1508 becomes 1219;
        // it never goes left of the screen's free area.
        if (at.x() + width() > room.right()) at.setX(std::max(room.left(), room.right() - width()));
        move(at);
    }
    show();
    raise();
    activateWindow();
}

void StatisticsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Changes that came while the window was hidden were not counted, so the numbers are brought
    // up to date here.
    Refresh();
}

void StatisticsWindow::Refresh() {
    // This count covers whatever a pending timer was waiting for, so a second one soon after is
    // spared.
    refresh_.stop();
    stats_ = fylo::ComputeStatistics(doc_.Rows(), layout_.Columns(), doc_.Groups());
    // In the order of the names in the constructor; the label at each index has its caption from
    // there.
    const std::size_t totals[] = {stats_.entries,    stats_.groupsInTable,
                                  stats_.groupsUsed, stats_.unknownGroupEntries,
                                  stats_.misfitRows, stats_.caseTwinRows};
    for (int i = 0; i < 6; ++i) totals_[i]->setText(Count(totals[i]));
    groupChart_->SetBars(GroupBars(stats_.groups));
    extChart_->SetBars(ExtensionBars(stats_.extensions));
    RefreshBytes();
}

void StatisticsWindow::RefreshBytes() {
    // The places of a catalog just loaded are read on a worker: the counts of the rows are
    // shown at once, the bytes follow once the places are there.
    if (!doc_.PlacesReady()) {
        // Comes back here through the timer. Nothing below may run yet, as it reads the places.
        placesWait_.start();
        return;
    }
    placesWait_.stop();
    bytes_ = fylo::ComputeByteStatistics(doc_.Places(), layout_.Kind(), doc_.Groups());
    // Sets the pane's own hidden state even before the window is shown, which is why ShowBeside
    // can ask isHidden for it.
    bytesPane_->setVisible(bytes_.places > 0);
    bytesTitle_->setText(
        tr("The files the places record: %1 places, %2")
            .arg(Count(bytes_.places), QLocale::system().formattedDataSize(static_cast<qint64>(bytes_.bytes))));
    groupBytesChart_->SetBars(GroupBars(bytes_.groups));
    extBytesChart_->SetBars(ExtensionBars(bytes_.extensions));
    // Kept as a member because a click on a folder's bar looks up its group and path here by the
    // bar's index.
    folders_ = fylo::LargestFolderBars(doc_.Places());
    folderChart_->SetBars(FolderBars(folders_));
    folderTitle_->setVisible(!folders_.empty());
    folderChart_->setVisible(!folders_.empty());
}
