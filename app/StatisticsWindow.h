// The Statistics window: what the open catalog holds, at a glance. It shows the totals and two
// bar charts (entries per group, entries per extension), while there are places the bytes per
// group and per extension and the largest folders, and follows the catalog as it changes; a
// click or Enter on a bar asks the main window to show those rows (or, for a folder, that folder
// in the Folders view).
#pragma once

#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "core/catalog/statistics.h"

class QAbstractItemModel;
class QLabel;
class QScrollArea;
namespace fylo {
class CatalogDocument;
class RowLayout;
}  // namespace fylo

// A horizontal bar chart: one line per bar, its label, the bar and its count. The keyboard moves
// between the bars (Up, Down, Home, End); Enter, Space or a click activates one.
class BarChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString label;
        std::size_t count = 0;
        bool activatable = true;
    };
    explicit BarChart(QWidget* parent);
    void SetBars(std::vector<Bar> bars);
    // The counts are numbers of bytes, shown as sizes ("1.5 GiB").
    void SetCountsAreBytes(bool bytes) { bytes_ = bytes; }
    QString CountText(std::size_t count) const;
    const std::vector<Bar>& Bars() const { return bars_; }
    int Current() const { return current_; }
    void SetCurrent(int index);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // How wide the labels are drawn at the chart's width now: the widest whole, unless the chart
    // is too narrow for it beside the shortest bar and the counts.
    int LabelRoom() const;
    // The label of a bar as it is drawn: whole where there is room for it, else cut with "…".
    QString ShownLabel(int index) const;
    // How long a bar is drawn, in pixels. The bars are to the scale of the largest one that
    // stands for one key: the fold of the rest ("other") is often far larger, and to its scale
    // the others would be a pixel or two. A bar longer than the scale fills the room and is
    // drawn with a break.
    int BarLength(int index) const;
    bool BarBroken(int index) const;
    // Where a bar's line is drawn, and what a screen reader says of it ("TXT, 1,234 entries").
    QRect BarRect(int index) const;
    QString AccessibleText(int index) const;

signals:
    void Activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Tells assistive technology which bar has the focus.
    void AnnounceCurrent();
    // Scrolls the charts (where they scroll) so that the current bar shows; with wholeChart, as
    // much of the chart and its title as the window has room for, too.
    void KeepCurrentInSight(bool wholeChart);
    // The shortest bar a label makes room for, in characters.
    static constexpr int MinBarChars = 4;
    struct Widths {
        int label = 0, count = 0, gap = 0;  // the widest label and count; the space between parts
    };
    int LineHeight() const;
    Widths Measure() const;
    // The chart's width for labels of this width and bars of this many characters at most.
    int WidthFor(int labelWidth, int barChars) const;
    // Where the bars begin and the room they have up to the counts.
    int BarLeft() const;
    int BarRoom() const;
    std::size_t Scale() const;
    void Activate(int index);
    std::vector<Bar> bars_;
    int current_ = 0;
    bool bytes_ = false;
};

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    // Reads the document's rows and group table; model tells it when the rows change.
    StatisticsWindow(QWidget* parent, const fylo::CatalogDocument& doc, const fylo::RowLayout& layout,
                     QAbstractItemModel* model);
    // The group table or something else not seen in the model changed: counted again soon.
    void CatalogChanged();
    // Counts again now; the bytes of the places as soon as the places file is read.
    void Refresh();
    // Shows the window (beside the main window, the first time) with fresh counts.
    void ShowBeside(const QWidget* main);
    const fylo::CatalogStatistics& Shown() const { return stats_; }
    const fylo::ByteStatistics& ShownBytes() const { return bytes_; }
    BarChart* GroupChart() const { return groupChart_; }
    BarChart* ExtensionChart() const { return extChart_; }
    // The bytes of the files the places record: shown while the catalog has places.
    BarChart* GroupBytesChart() const { return groupBytesChart_; }
    BarChart* ExtensionBytesChart() const { return extBytesChart_; }
    // The folders with the most bytes below them, while the catalog has places.
    BarChart* FolderChart() const { return folderChart_; }
    const std::vector<fylo::FolderBar>& ShownFolders() const { return folders_; }

signals:
    // The rows of a bar: of that group identifier (byGroup) or of that extension.
    void ShowRows(bool byGroup, const std::string& key);
    // A folder of a group: path below the group's root, as the places hold it.
    void ShowFolder(const std::string& group, const std::string& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The bytes the places record, or a look again shortly while the places are being read.
    void RefreshBytes();

    const fylo::CatalogDocument& doc_;
    const fylo::RowLayout& layout_;
    fylo::CatalogStatistics stats_;
    QTimer refresh_;
    QTimer placesWait_;
    bool placed_ = false;
    QScrollArea* scroll_ = nullptr;
    QWidget* chartsPane_ = nullptr;
    QLabel* totals_[6] = {};
    BarChart* groupChart_ = nullptr;
    BarChart* extChart_ = nullptr;
    fylo::ByteStatistics bytes_;
    QWidget* bytesPane_ = nullptr;
    QLabel* bytesTitle_ = nullptr;
    BarChart* groupBytesChart_ = nullptr;
    BarChart* extBytesChart_ = nullptr;
    std::vector<fylo::FolderBar> folders_;
    QLabel* folderTitle_ = nullptr;
    BarChart* folderChart_ = nullptr;
};
