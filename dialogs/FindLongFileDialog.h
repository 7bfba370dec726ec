// The "Find file" dialog of long name catalogs: a name of up to 40 characters in the case typed,
// and the "Ignore case" check box.
#pragma once

#include <QString>
#include <string>

#include "dialogs/Controls.h"

class QCheckBox;
class QLabel;

class FindLongFileDialog : public FindForm {
    Q_OBJECT
public:
    explicit FindLongFileDialog(QWidget* parent = nullptr);

    // The text of the entry field; it gets the focus when the dialog is shown.
    void SetText(const QString& text);
    QString Text() const;
    void SetIgnoreCase(bool on);
    bool IgnoreCase() const;
    // Shows the dialog modally with text (1252 bytes) and the check box; on OK gives back both.
    bool Execute(std::string& text, bool& ignoreCase);

    QLabel* nameLabel_;
    FixedEdit* nameField_;
    QCheckBox* ignoreCaseBox_;

protected:
    // Selects the whole entry text, so that typing replaces it.
    void FormActivate() override;
};
