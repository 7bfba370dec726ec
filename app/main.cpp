// Program entry: the application title, the forms in order, the message loop.
#include <QApplication>

#include "app/Forms.h"
#include "app/FyloMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fylo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Fylo"));
    TMainWnd* main = CreateForms();
    main->show();
    const int rc = QApplication::exec();
    DestroyForms();
    return rc;
}
