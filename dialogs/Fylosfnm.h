// The "Find file" dialog of DOS name catalogs: a name of up to 8 characters, upper-cased as typed.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QLabel;
class UpperEdit;

class TDlgFindFnm : public QDialog {
    Q_OBJECT
public:
    explicit TDlgFindFnm(QWidget* parent = nullptr);

    // The text of the entry field; it gets the focus when the dialog is shown.
    void SetText(const QString& text);
    QString Text() const;
    // Shows the dialog modally with text (1252 bytes); on OK gives back the entered text.
    bool Execute(std::string& text);

    QLabel* LblFnm;
    UpperEdit* TxtFnm;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Selects the whole entry text, so that typing replaces it.
    void FormActivate();
};

extern TDlgFindFnm* DlgFindFnm;
