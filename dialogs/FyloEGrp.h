// The "Group list" dialog.
#pragma once

#include <QDialog>

#include "core/appsettings.h"

class TDlgGrpList : public QDialog {
    Q_OBJECT
public:
    explicit TDlgGrpList(QWidget* parent = nullptr);

    // Enables Change and Delete exactly while a group is selected; run when the program is idle.
    void EnableGrpButtons();
    // The font of the group list, as the settings file keeps it.
    fylo::FontRecord ListFont() const { return listFont_; }

private:
    fylo::FontRecord listFont_;
};

extern TDlgGrpList* DlgGrpList;
