// The "Find file" dialog of DOS name catalogs: a name of up to 8 characters, upper-cased as typed.
#pragma once

#include <QString>
#include <string>

#include "dialogs/Controls.h"

class QLabel;

class FindFileDialog : public FindForm {
    Q_OBJECT
public:
    explicit FindFileDialog(QWidget* parent = nullptr);

    // The text of the entry field; it gets the focus when the dialog is shown.
    void SetText(const QString& text);
    QString Text() const;
    // Shows the dialog modally with text (1252 bytes); on OK gives back the entered text.
    bool Execute(std::string& text);

    QLabel* nameLabel_;
    UpperEdit* nameField_;

protected:
    // Selects the whole entry text, so that typing replaces it.
    void FormActivate() override;
};
