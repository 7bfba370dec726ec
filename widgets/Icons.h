// The program's pictures: tool bar buttons (a normal and a greyed form each) and the program icon,
// all compiled in from icons/*.png.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The picture called name ("BtnEditAdd", "GrpBtnFont", "fylo" ...), with its greyed form as the
// QIcon::Disabled mode. An unknown name gives a null icon.
QIcon ToolIcon(const QString& name);
// Every name ToolIcon knows.
QStringList ToolIconNames();
// The program icon, every size of it: the application's own once it has one (the program sets it
// as it starts), so the windows and boxes made at the start do not read the pictures again.
QIcon ProgramIcon();
