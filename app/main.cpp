// Program entry: the application title, the help file, the forms in order, the message loop.
#include "app/Application.h"
#include "app/Forms.h"
#include "app/FyloMain.h"

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    // Our help is compiled in; the name stays the help file the program asks for.
    app.setProperty("helpFile", QStringLiteral("FYLO.HLP"));
    TForms forms;
    forms.MainWnd().show();
    return QApplication::exec();
}
