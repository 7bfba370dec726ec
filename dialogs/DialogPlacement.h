// Where modal dialogs and message boxes appear and where the keyboard goes after them: each is
// centred on the window it belongs to (the one that was active when it opened), is centred again
// once the window manager has framed it, gives the keyboard back to that window when it closes,
// and comes back at once when a window manager minimises it (which would hide the program's
// windows with it and leave no way back without a task bar).
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

class DialogPlacement : public QObject {
    Q_OBJECT
public:
    // Watches every modal dialog of the application while it exists.
    explicit DialogPlacement(QObject* parent = nullptr);
    ~DialogPlacement() override;

    // The window a dialog shown now belongs to: the active window, else its parent's window.
    static QWidget* OwnerOf(const QWidget* dialog);
    // Moves the window's frame to the middle of the owner's frame, kept on the owner's screen.
    static void CentreOn(QWidget* window, const QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> owner;
        bool framed = false;  // centred with its frame known (else again when first activated)
    };
    void Shown(QWidget* dialog);
    void Activated(QWidget* dialog);
    void Hidden(QWidget* dialog);
    QHash<QWidget*, Placed> placed_;
};
