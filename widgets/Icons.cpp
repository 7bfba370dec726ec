// The program's pictures, loaded from the compiled-in icons/*.png.
#include "widgets/Icons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

namespace {

// The picture at twice and three times its size, pixel for pixel, so that a screen at a scale of
// 2 or 3 shows it as sharp as it was drawn (a smooth scaling would blur it).
void AddScaledForms(QIcon& icon, const QPixmap& picture, QIcon::Mode mode) {
    icon.addPixmap(picture, mode);
    for (int factor : {2, 3})
        icon.addPixmap(picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation), mode);
}

// The program icon's other sizes, as the desktop's icon theme has them (the 32-pixel one is ours).
const int kProgramIconSizes[] = {16, 22, 24, 48, 64, 128, 256};

}  // namespace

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
    if (normal.isNull()) return icon;
    const QPixmap grey(QStringLiteral(":/icons/%1-disabled.png").arg(name));
    if (name == QLatin1String("fylo")) {
        // Every size of the program icon is drawn: the window list and the About box pick theirs.
        icon.addPixmap(normal, QIcon::Normal);
        if (!grey.isNull()) icon.addPixmap(grey, QIcon::Disabled);
        for (int size : kProgramIconSizes)
            icon.addFile(QStringLiteral(":/desktop/icons/fylo-%1.png").arg(size), QSize(size, size));
        return icon;
    }
    AddScaledForms(icon, normal, QIcon::Normal);
    // The greyed form is drawn with the picture; Qt's own greying is only the fallback.
    if (!grey.isNull()) AddScaledForms(icon, grey, QIcon::Disabled);
    return icon;
}

QIcon ProgramIcon() {
    const QIcon own = QGuiApplication::windowIcon();
    return own.isNull() ? ToolIcon(QStringLiteral("fylo")) : own;
}
