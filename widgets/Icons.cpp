// The program's pictures, loaded from the compiled-in icons/*.png.
#include "widgets/Icons.h"

#include <QPixmap>

QStringList ToolIconNames() {
    return {
        QStringLiteral("BtnFileExit"),        QStringLiteral("BtnFileSave"),      QStringLiteral("BtnEditAdd"),
        QStringLiteral("BtnEditChange"),      QStringLiteral("BtnEditDelete"),    QStringLiteral("BtnOptionsGrpOrder"),
        QStringLiteral("BtnEditGrpList"),     QStringLiteral("BtnSearchFindFnm"), QStringLiteral("BtnSearchFindGrp"),
        QStringLiteral("BtnSearchFindAgain"), QStringLiteral("BtnOptionsHints"),  QStringLiteral("BtnOptionsFont"),
        QStringLiteral("BtnHelpInfo"),        QStringLiteral("GrpBtnAdd"),        QStringLiteral("GrpBtnChange"),
        QStringLiteral("GrpBtnDelete"),       QStringLiteral("GrpBtnFont"),       QStringLiteral("fylo")};
}

QIcon ToolIcon(const QString& name) {
    // Not cached here: pixmaps must not outlive the application object.
    QIcon icon;
    const QPixmap normal(QStringLiteral(":/icons/%1.png").arg(name));
    if (!normal.isNull()) {
        icon.addPixmap(normal, QIcon::Normal);
        // The greyed form is drawn with the picture; Qt's own greying is only the fallback.
        const QPixmap grey(QStringLiteral(":/icons/%1-disabled.png").arg(name));
        if (!grey.isNull()) icon.addPixmap(grey, QIcon::Disabled);
    }
    return icon;
}
