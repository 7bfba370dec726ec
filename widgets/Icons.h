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
