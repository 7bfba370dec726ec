// Placement, keyboard return and minimise guard of the modal dialogs.
#include "dialogs/DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

// Gives the watched object back as a widget only if it is a top-level modal QDialog. Message boxes
// pass, being QDialogs; a dialog embedded in another widget does not.
QWidget* ModalDialog(QObject* watched) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow()) return nullptr;
    return dialog->isModal() || dialog->windowModality() != Qt::NonModal ? dialog : nullptr;
}

}  // namespace

// A filter on the application object sees the events of the dialogs without their having to
// register.
DialogPlacement::DialogPlacement(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

DialogPlacement::~DialogPlacement() { qApp->removeEventFilter(this); }

QWidget* DialogPlacement::OwnerOf(const QWidget* dialog) {
    QWidget* active = QApplication::activeWindow();
    // The new dialog may already be the active window itself; it must not become its own owner, so
    // its parent is used then.
    if (active && active != dialog && active->isVisible()) return active;
    QWidget* parent = dialog->parentWidget();
    return parent ? parent->window() : nullptr;
}

void DialogPlacement::CentreOn(QWidget* window, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(owner ? owner->frameGeometry().center() : area.center());
    // Wholly on the screen where it fits, its top left corner on it where it does not.
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    // bottom() is the last row inside the area, hence the + 1. With rows 0 to 1079 and a frame 300
    // high, a top of 900 becomes 780; a frame 1200 high would give -120, which max lifts to 0.
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    window->move(frame.topLeft());
}

void DialogPlacement::Shown(QWidget* dialog) {
    // An entry outlives hiding, so a dialog shown again is not connected twice. Removal on
    // destruction keeps a later widget at the same address from finding it.
    if (!placed_.contains(dialog))
        connect(dialog, &QObject::destroyed, this, [this, dialog] { placed_.remove(dialog); });
    Placed& p = placed_[dialog];
    p.owner = OwnerOf(dialog);
    CentreOn(dialog, p.owner);
    // A frame not yet known counts as none; the dialog is centred again once it is.
    p.framed = dialog->frameGeometry().size() != dialog->geometry().size();
}

void DialogPlacement::Activated(QWidget* dialog) {
    const auto it = placed_.find(dialog);
    // At most one further centring per showing, so later activations leave the dialog where the
    // user moved it.
    if (it == placed_.end() || it->framed) return;
    it->framed = true;
    CentreOn(dialog, it->owner);
}

void DialogPlacement::Hidden(QWidget* dialog) {
    const auto it = placed_.find(dialog);
    if (it == placed_.end()) return;
    // Copied out of the entry, which may be gone when the timer fires if the dialog is destroyed
    // first.
    QPointer<QWidget> owner = it->owner;
    // Once the dialog is gone, and unless another modal dialog has come up over the owner.
    QTimer::singleShot(0, this, [owner] {
        if (!owner || !owner->isVisible()) return;
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != owner->window()) return;
        owner->activateWindow();
    });
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ActivationChange:
        case QEvent::WindowStateChange:
            break;
        default:
            return false;
    }
    // Reached for four event types only, which spares the cast for the flood of other events.
    QWidget* dialog = ModalDialog(watched);
    if (!dialog) return false;
    switch (event->type()) {
        case QEvent::Show:
            Shown(dialog);
            break;
        case QEvent::Hide:
            Hidden(dialog);
            break;
        case QEvent::ActivationChange:
            if (dialog->isActiveWindow()) Activated(dialog);
            break;
        case QEvent::WindowStateChange:
            if (dialog->isVisible() && (dialog->windowState() & Qt::WindowMinimized)) {
                // Minimising a modal dialog hides the windows it belongs to as well: all come back.
                QPointer<QWidget> shown = dialog;
                QTimer::singleShot(0, this, [shown] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (w->isVisible() && (w->windowState() & Qt::WindowMinimized))
                            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                    // The other windows are restored even if the dialog was deleted meanwhile.
                    if (!shown) return;
                    shown->raise();
                    shown->activateWindow();
                });
            }
            break;
        default:
            break;
    }
    // The filter only observes; returning true would keep these events from the dialog.
    return false;
}
