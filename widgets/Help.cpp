// The help window: a browser over the compiled-in pages under :/help, in a window of its own that
// belongs to the main window, so it closes with it and never keeps the program running.
#include "widgets/Help.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "widgets/HelpContexts.h"
#include "widgets/Icons.h"
#include "widgets/WaitCursor.h"

namespace {

struct Topic {
    int context;
    const char* page;
};

// One page per help context number; each page also carries the anchor "ctx<number>" at its top.
constexpr Topic kTopics[] = {
    {hcGeneral, "general.html"},         {hcMainData, "catalog.html"},      {hcGroupData, "groups.html"},
    {hcFileMenu, "file.html"},           {hcEditMenu, "edit.html"},         {hcSearchMenu, "search.html"},
    {hcOptionsMenu, "options.html"},     {hcHelpMenu, "helpmenu.html"},     {hcUndo, "undo.html"},
    {hcRecent, "recent.html"},           {hcDragDrop, "recent.html"},       {hcFilter, "filter.html"},
    {hcExport, "export.html"},           {hcStatistics, "statistics.html"}, {hcAddFolder, "addfolder.html"},
    {hcUpdateGroup, "updategroup.html"}, {hcDetails, "details.html"},       {hcFolders, "folders.html"},
    {hcDuplicates, "duplicates.html"},
};

const QString kIndexPage = QStringLiteral("qrc:/help/index.html");

class HelpWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(HelpWindow)

public:
    explicit HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
        setAttribute(Qt::WA_QuitOnClose, false);
        setObjectName(QStringLiteral("HelpWindow"));
        setWindowTitle(tr("Fylo Help"));
        setWindowIcon(ProgramIcon());

        auto* contents = new QPushButton(tr("&Contents"), this);
        auto* back = new QPushButton(tr("&Back"), this);
        auto* forward = new QPushButton(tr("&Forward"), this);
        auto* closeBtn = new QPushButton(tr("C&lose"), this);
        for (QPushButton* b : {contents, back, forward, closeBtn}) b->setAutoDefault(false);
        back->setEnabled(false);
        forward->setEnabled(false);

        browser_ = new QTextBrowser(this);
        browser_->setObjectName(QStringLiteral("HelpBrowser"));
        browser_->setOpenExternalLinks(false);
        QFile css(QStringLiteral(":/help/help.css"));
        if (css.open(QIODevice::ReadOnly)) browser_->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addWidget(forward);
        buttons->addStretch(1);
        buttons->addWidget(closeBtn);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addLayout(buttons);
        layout->addWidget(browser_, 1);

        connect(contents, &QPushButton::clicked, this, [this] { browser_->setSource(QUrl(kIndexPage)); });
        connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
        connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
        connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
            const QString title = browser_->documentTitle();
            setWindowTitle(title.isEmpty() ? tr("Fylo Help") : tr("Fylo Help - %1").arg(title));
        });
        resize(620, 520);
    }

    void Open(const QUrl& url) {
        browser_->setSource(url);
        // setSource does not scroll when only the page changed and the anchor sits at its top.
        if (url.hasFragment()) browser_->scrollToAnchor(url.fragment());
        show();
        // Help asked for from a modal dialog (the group list's Help button) must take input while that
        // dialog is open: a window that stands in front of the modal one is not blocked by it. Asked
        // for otherwise, the window stands in front of its owner again.
        if (QWindow* handle = windowHandle()) {
            QWidget* modal = QApplication::activeModalWidget();
            QWidget* front = modal && modal != this ? modal : parentWidget() ? parentWidget()->window() : nullptr;
            handle->setTransientParent(front ? front->windowHandle() : nullptr);
        }
        raise();
        activateWindow();
        browser_->setFocus();
    }

    QTextBrowser* Browser() const { return browser_; }

protected:
    void closeEvent(QCloseEvent* e) override {
        const bool wasActive = isActiveWindow();
        QWidget::closeEvent(e);
        if (!wasActive || !e->isAccepted()) return;
        // The keyboard goes back to the window below: the open modal dialog, else the owner.
        QPointer<QWidget> back = QApplication::activeModalWidget();
        if (!back && parentWidget()) back = parentWidget()->window();
        if (back)
            QTimer::singleShot(0, back, [back] {
                if (back) back->activateWindow();
            });
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    QTextBrowser* browser_ = nullptr;
};

QPointer<QWidget> gOwner;
QPointer<HelpWindow> gWindow;
bool gOwnerSet = false;
int gLastContext = 0;

HelpWindow* Window() {
    if (!gWindow) {
        gWindow = new HelpWindow(gOwner);
        // First shown a little below and right of the owner's corner, inside the owner's screen, so
        // that it does not hide the menu bar it was called from.
        if (gOwner) {
            const QRect owner = gOwner->window()->frameGeometry();
            QRect frame(owner.topLeft() + QPoint(60, 60), gWindow->size());
            if (const QScreen* screen = gOwner->screen()) {
                const QRect avail = screen->availableGeometry();
                frame.moveRight(std::min(frame.right(), avail.right()));
                frame.moveBottom(std::min(frame.bottom(), avail.bottom()));
                frame.moveLeft(std::max(frame.left(), avail.left()));
                frame.moveTop(std::max(frame.top(), avail.top()));
            }
            gWindow->move(frame.topLeft());
        }
    }
    return gWindow;
}

void Show(const QUrl& url) {
    WaitCursor wait;
    Window()->Open(url);
}

}  // namespace

void HelpSetOwner(QWidget* owner) {
    if (gOwnerSet && gOwner == owner) return;
    gOwnerSet = true;
    gOwner = owner;
    // A window of an earlier owner goes; the next topic opens a new one under this owner.
    delete gWindow.data();
}

QUrl HelpTopicUrl(int context) {
    for (const Topic& t : kTopics) {
        if (t.context == context) {
            QUrl url(QStringLiteral("qrc:/help/") + QLatin1String(t.page));
            url.setFragment(QStringLiteral("ctx%1").arg(context));
            return url;
        }
    }
    return QUrl(kIndexPage);
}

void HelpShowContext(int context) {
    gLastContext = context;
    Show(HelpTopicUrl(context));
}

void HelpShowIndex() {
    gLastContext = -1;
    Show(QUrl(kIndexPage));
}

void HelpQuit() {
    if (gWindow) gWindow->close();
}

int HelpLastContext() { return gLastContext; }

bool HelpIsVisible() { return gWindow && gWindow->isVisible(); }

QTextBrowser* HelpBrowser() { return gWindow ? gWindow->Browser() : nullptr; }
