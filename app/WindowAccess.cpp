// The program's windows, panels and charts for assistive technology.
#include "app/WindowAccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include "app/StatisticsWindow.h"

namespace {

// One bar of a chart: a list item named by its label and count, the current one focused.
class BarAccessible : public QAccessibleInterface {
public:
    BarAccessible(BarChart* chart, int index) : chart_(chart), index_(index) {}

    // A bar can outlive what it describes: the chart may be gone, or a reload may leave it fewer
    // bars. With 5 bars, index 4 is valid and index 5 is not. The methods that read the bar check
    // this before they index into Bars().
    bool isValid() const override { return chart_ && index_ >= 0 && index_ < static_cast<int>(chart_->Bars().size()); }
    // A bar has no QObject of its own, so Qt can't look it up by object; it is reached by the id
    // that ChartAccessible keeps for it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return chart_ ? QAccessible::queryAccessibleInterface(chart_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) return {};
        return chart_->AccessibleText(index_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // BarRect is in the chart's coordinates, while accessibility wants the screen's: a bar at
        // (10, 20) in a chart whose corner is at (300, 400) is reported at (310, 420).
        return chart_->BarRect(index_).translated(chart_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) return st;
        st.focusable = true;
        st.selectable = true;
        if (chart_->Current() == index_) {
            st.selected = true;
            if (chart_->hasFocus()) st.focused = true;
        }
        if (!chart_->Bars()[static_cast<std::size_t>(index_)].activatable) st.disabled = true;
        return st;
    }

private:
    // Turns null by itself when the chart is destroyed, which isValid() relies on.
    QPointer<BarChart> chart_;
    int index_;
};

// A chart: a list of its bars, named by the title that labels it.
class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(BarChart* chart) : QAccessibleWidget(chart, QAccessible::List) {}
    // Registered interfaces belong to Qt's accessibility cache, so each bar's is deleted there by
    // its id.
    ~ChartAccessible() override {
        for (const QAccessible::Id id : std::as_const(bars_)) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return static_cast<int>(Chart()->Bars().size()); }
    QAccessibleInterface* child(int index) const override {
        // Checked before the cache: after the chart shrinks, bars_ may still hold entries for
        // higher indexes, and these must not be handed out.
        if (index < 0 || index >= childCount()) return nullptr;
        if (const auto found = bars_.constFind(index); found != bars_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* bar = new BarAccessible(Chart(), index);
        // Keeping the id makes later calls for the same index return the same object.
        bars_.insert(index, QAccessible::registerAccessibleInterface(bar));
        return bar;
    }
    // Finds only bars that child() has already created; others give -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = bars_.cbegin(); it != bars_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        return Chart()->hasFocus() && childCount() > 0 ? child(Chart()->Current()) : nullptr;
    }

private:
    BarChart* Chart() const { return static_cast<BarChart*>(widget()); }
    // Bar index to registered id, filled on demand by the const child(), hence mutable.
    mutable QHash<int, QAccessible::Id> bars_;
};

// Qt calls this with the object's class name and then those of its base classes, until an
// interface comes back. Null leaves the object to the next name or to Qt's own interfaces.
QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(BarChart::staticMetaObject.className()))
        return new ChartAccessible(static_cast<BarChart*>(widget));
    // A plain widget made a window of its own (Statistics, help) is a window, not a filler.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    // The main window's panels that hold its tool buttons and its status text.
    if (className == QLatin1String("QFrame")) {
        if (object->objectName() == QLatin1String("Toolbar"))
            return new QAccessibleWidget(widget, QAccessible::ToolBar);
        if (object->objectName() == QLatin1String("StatusBar"))
            return new QAccessibleWidget(widget, QAccessible::StatusBar);
    }
    return nullptr;
}

}  // namespace

void InstallWindowAccessibility() {
    // The static is initialised on the first call only, so later calls don't install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(WindowFactory);
        return true;
    }();
    (void)installed;
}
