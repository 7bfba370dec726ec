// The checks of a chosen catalog file, and the catalog named on the command line.
#include "app/ChosenFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "core/catalog/catalog.h"
#include "widgets/Ansi.h"
#include "widgets/MessageLines.h"

namespace {

QString startCatalog;

QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, WithBreakablePaths(text), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

bool AcceptChosenFile(QWidget* parent, const QString& title, const QString& chosen, bool save) {
    const QFileInfo info(chosen);
    if (!info.dir().exists()) {
        Ask(parent, QMessageBox::Warning, title,
            chosen + QLatin1Char('\n') +
                QCoreApplication::translate("ChosenFile", "Path does not exist.\nCheck the path and try again."),
            QMessageBox::Ok);
        return false;
    }
    if (save || info.exists()) return true;
    if (Ask(parent, QMessageBox::Question, QCoreApplication::translate("ChosenFile", "Open"),
            chosen + QLatin1Char('\n') +
                QCoreApplication::translate("ChosenFile", "This file does not exist.\nCreate the file?"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // The answer was to create it: an empty catalog file, which then opens as one.
    QFile file(chosen);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        Ask(parent, QMessageBox::Critical, QCoreApplication::translate("ChosenFile", "Open"),
            chosen + QStringLiteral("\n") + file.errorString(), QMessageBox::Ok);
        return false;
    }
    return true;
}

void SetStartCatalog(const QString& path) { startCatalog = path; }

void UseStartCatalog(QWidget* parent, fylo::CatalogDocument& doc) {
    if (startCatalog.isEmpty()) return;
    // Kept whole: the settings remember it for the next run, whatever the working folder is then.
    const QString path = QFileInfo(startCatalog).absoluteFilePath();
    startCatalog.clear();
    // A window not shown yet owns no box: a box would make the platform window before the window's
    // place and size are set, and a window manager then frames it in the wrong place.
    QWidget* owner = parent && parent->isVisible() ? parent : nullptr;
    if (AcceptChosenFile(owner, QCoreApplication::translate("ChosenFile", "Open"), path, false))
        doc.NameCatalog(ToFileName(path));
}
