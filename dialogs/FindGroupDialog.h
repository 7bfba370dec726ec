// The "Find group" dialog: a sorted drop-down list of the group rows and an edit field that
// takes up to 3 typed characters.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "dialogs/Controls.h"

class QLabel;

class FindGroupDialog : public FindForm {
    Q_OBJECT
public:
    explicit FindGroupDialog(QWidget* parent = nullptr);

    // Fills the list (already in its sorted order) and preselects a row; with index -1 no row is
    // selected and the edit field shows text. The box gets the focus when the dialog is shown.
    void SetGroups(const QStringList& items, int index, const QString& text);
    QString Text() const;
    // Shows the dialog modally over the group rows (1252 bytes); on OK gives back the edit text.
    bool Execute(const std::vector<std::string>& items, int index, std::string& text);

    QLabel* groupLabel_;
    LimitedCombo* groupField_;

protected:
    // Selects the whole text of the edit field, so that typing replaces it.
    void FormActivate() override;
};
