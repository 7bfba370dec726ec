// Edit controls shared by the dialogs: 1252-only line edits (optionally upper-casing as the user
// types and in a fixed-pitch font), the editable sorted combo box with a typing limit, the masked
// group identifier field and the navy value label; and the base of the find dialogs.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QValidator>
#include <initializer_list>

class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;

// Refuses text holding a character that code page 1252 cannot store. With upper case on, it also
// upper-cases pasted or dropped letters (typed ones are upper-cased as keys, which keeps undo).
class AnsiValidator : public QValidator {
    Q_OBJECT
public:
    explicit AnsiValidator(QObject* parent = nullptr) : QValidator(parent) {}
    void SetUpperCase(bool on) { upper_ = on; }
    State validate(QString& input, int& pos) const override;

private:
    bool upper_ = false;
};

// The upper case of one character when 1252 can hold it as a single character, else the
// character itself (so "ß" and "µ" stay as they are).
QChar AnsiUpperChar(QChar c);
QString AnsiUpperText(const QString& text);

// The platform's fixed-pitch font at the size of the widget's current font.
void SetFixedPitch(QWidget* widget);

// A one-line edit for 1252 text.
class AnsiEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AnsiEdit(QWidget* parent = nullptr);
    void SetUpperCase(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AnsiValidator* validator_;
    bool upper_ = false;
};

// A one-line edit in the fixed-pitch font.
class FixedEdit : public AnsiEdit {
    Q_OBJECT
public:
    explicit FixedEdit(QWidget* parent = nullptr) : AnsiEdit(parent) { SetFixedPitch(this); }
};

// A fixed-pitch edit whose letters turn to upper case as they are entered.
class UpperEdit : public FixedEdit {
    Q_OBJECT
public:
    explicit UpperEdit(QWidget* parent = nullptr) : FixedEdit(parent) { SetUpperCase(true); }
};

// An editable combo box whose drop-down list holds items in the order given (the caller sorts
// them) and shows 24 rows. What the user types is limited to TypingLimit characters; choosing an
// item puts its whole text in. Typed text is never added to the list.
class LimitedCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LimitedCombo(QWidget* parent = nullptr);
    // 0: no limit.
    void SetTypingLimit(int limit) { limit_ = limit; }
    // Replaces the items; no item is selected and the text is empty afterwards.
    void SetItems(const QStringList& items);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextEdited(const QString& text);
    int limit_ = 0;
    QString previous_;  // the text before the latest change, to undo a paste past the limit
};

// The group identifier field: a letter (upper-cased as typed) and two digits, all required,
// empty positions shown as blanks. While the user has typed into it and left it incomplete it
// keeps the focus; Esc goes on to the dialog, which abandons the changes with itself.
class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);
    // The three positions as shown, blanks included ("   " when empty, "A 1" when incomplete).
    QString Identifier() const { return displayText(); }
    // True unless the user has typed into the field and left it incomplete.
    bool InputAccepted() const { return !isModified() || hasAcceptableInput(); }
    // Reports the refusal and puts the focus back; returns false when the input is refused.
    bool CheckInput();
    // An identifier the mask cannot show (a group named otherwise) is shown whole and cannot
    // be edited; one it can show, or none, is edited through the mask.
    void SetIdentifier(const QString& identifier);
    bool ShownWhole() const { return isReadOnly(); }

signals:
    void invalidInput();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Refuse();
};

// A value shown in navy on the button-face colour.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(QWidget* parent = nullptr, bool fixedPitch = false);
};

// Gives the keyboard back to the window of the widget (nothing for none) once a dialog over it
// has closed; without a window manager nothing else would, and the next key would go nowhere.
void ReturnFocus(QWidget* to);

// OK (the default button, Enter) and Cancel (Esc) that close the dialog with their results.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);
// The buttons of a dialog in a row at its bottom right.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);
// A Help button that opens the help topic of the context; F1 in the dialog does the same.
QPushButton* HelpButton(QDialog* dialog, int helpContext, const QString& caption);

// A find dialog: each time it is shown or becomes the active window it runs FormActivate,
// which selects the whole text of its entry field so that typing replaces it.
class FindForm : public QDialog {
    Q_OBJECT
protected:
    FindForm(QWidget* parent, Qt::WindowFlags flags);
    virtual void FormActivate() = 0;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// Window flags of a dialog with a fixed border and only the system menu and close box.
inline constexpr Qt::WindowFlags FixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                    Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                    Qt::WindowCloseButtonHint;
