// Keeping drawn colours readable when the palette changes.
#include "widgets/Readable.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "core/desktop/contrast.h"
#include "widgets/Fonts.h"

namespace {

fylo::Rgb ToRgb(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// The backgrounds the forms were designed on: white lists, light grey windows and buttons.
QColor DesignedBackground(QPalette::ColorRole role) {
    return role == QPalette::Base ? QColor(255, 255, 255) : QColor(240, 240, 240);
}

// One watcher on the application object: the application hears of every palette change (a
// widget hears of it only in some cases), and tells the keepers.
class PaletteWatcher : public QObject {
    Q_OBJECT
public:
    static PaletteWatcher& Instance() {
        static QPointer<PaletteWatcher> watcher;
        if (!watcher) {
            watcher = new PaletteWatcher(qApp);
            qApp->installEventFilter(watcher);
        }
        return *watcher;
    }

signals:
    void PaletteChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) emit PaletteChanged();
        return false;
    }

private:
    using QObject::QObject;
};

// Lives as a child of its widget and puts the colours in again when the palette changes.
class ReadableKeeper : public QObject {
public:
    ReadableKeeper(QWidget* widget, QPalette::ColorRole textRole, QPalette::ColorRole backRole,
                   QPalette::ColorRole sourceRole)
        : QObject(widget), widget_(widget), textRole_(textRole), backRole_(backRole), sourceRole_(sourceRole) {
        setObjectName(KeeperName(textRole));
        connect(&PaletteWatcher::Instance(), &PaletteWatcher::PaletteChanged, this, [this] { Apply(); });
    }
    static QString KeeperName(QPalette::ColorRole textRole) {
        return QStringLiteral("readableKeeper%1").arg(static_cast<int>(textRole));
    }
    void Use(std::int32_t value, Adapt adapt) {
        value_ = value;
        adapt_ = adapt;
        Apply();
    }

private:
    void Apply() {
        const QPalette desktop = QApplication::palette(widget_);
        QColor text = ColorFromValue(value_);
        QColor back = desktop.color(sourceRole_);
        if (fylo::PaletteMakesUnreadable(ToRgb(text), ToRgb(back), ToRgb(DesignedBackground(sourceRole_)))) {
            if (adapt_ == Adapt::Background)
                back = DesignedBackground(sourceRole_);
            else
                text = desktop.color(textRole_);
        }
        QPalette pal = widget_->palette();
        pal.setColor(textRole_, text);
        pal.setColor(backRole_, back);
        widget_->setPalette(pal);
        if (backRole_ == QPalette::Window) widget_->setAutoFillBackground(true);
    }

    QWidget* widget_;
    QPalette::ColorRole textRole_, backRole_, sourceRole_;
    std::int32_t value_ = 0;
    Adapt adapt_ = Adapt::Text;
};

}  // namespace

void KeepReadable(QWidget* widget, QPalette::ColorRole textRole, QPalette::ColorRole backRole, std::int32_t value,
                  Adapt adapt, QPalette::ColorRole sourceRole) {
    const QString name = ReadableKeeper::KeeperName(textRole);
    auto* keeper = static_cast<ReadableKeeper*>(widget->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new ReadableKeeper(widget, textRole, backRole, sourceRole == QPalette::NoRole ? backRole : sourceRole);
    keeper->Use(value, adapt);
}

#include "Readable.moc"
