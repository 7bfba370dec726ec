// Edit controls shared by the dialogs: 1252-only line edits, the limited combo box, the masked
// group identifier field and the navy value label; the base of the find dialogs.
#include "dialogs/Controls.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include "core/commands/groups.h"
#include "widgets/Ansi.h"
#include "widgets/Help.h"
#include "widgets/Readable.h"

QChar AnsiUpperChar(QChar c) {
    const QString up = QString(c).toUpper();
    if (up.size() != 1 || ToAnsiChar(up[0]) < 0) return c;
    return up[0];
}

QString AnsiUpperText(const QString& text) {
    QString out = text;
    for (QChar& c : out) c = AnsiUpperChar(c);
    return out;
}

QValidator::State AnsiValidator::validate(QString& input, int& /*pos*/) const {
    for (const QChar c : input)
        if (ToAnsiChar(c) < 0) return Invalid;
    // Only pasted or dropped text still holds lower case here: keys are upper-cased before.
    if (upper_) input = AnsiUpperText(input);
    return Acceptable;
}

void SetFixedPitch(QWidget* widget) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFont current = widget->font();
    if (current.pointSizeF() > 0)
        fixed.setPointSizeF(current.pointSizeF());
    else if (current.pixelSize() > 0)
        fixed.setPixelSize(current.pixelSize());
    widget->setFont(fixed);
}

AnsiEdit::AnsiEdit(QWidget* parent) : QLineEdit(parent), validator_(new AnsiValidator(this)) {
    setValidator(validator_);
}

void AnsiEdit::SetUpperCase(bool on) {
    upper_ = on;
    validator_->SetUpperCase(on);
}

void AnsiEdit::keyPressEvent(QKeyEvent* event) {
    // Rewriting the key (rather than the text) keeps undo and the modified flag.
    if (upper_ && !event->text().isEmpty()) {
        const QString up = AnsiUpperText(event->text());
        if (up != event->text()) {
            QKeyEvent upper(event->type(), event->key(), event->modifiers(), up, event->isAutoRepeat(), event->count());
            QLineEdit::keyPressEvent(&upper);
            event->setAccepted(upper.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

LimitedCombo::LimitedCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(24);
    setValidator(new AnsiValidator(this));
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &LimitedCombo::TextEdited);
    // textEdited comes before textChanged, so previous_ still holds the old text in TextEdited.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { previous_ = lineEdit()->text(); });
}

void LimitedCombo::SetItems(const QStringList& items) {
    clear();
    addItems(items);
    setCurrentIndex(-1);
    setEditText(QString());
}

bool LimitedCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && limit_ > 0 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text[0].isPrint()) {
            const QLineEdit* edit = lineEdit();
            const qsizetype after = edit->text().size() - edit->selectedText().size() + text.size();
            if (after > limit_) return true;  // swallowed: typing stops at the limit
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void LimitedCombo::TextEdited(const QString& text) {
    // A paste or drop that lengthens the text past the limit is taken back; shortening a long
    // text (an item chosen before) stays allowed.
    if (limit_ > 0 && text.size() > limit_ && text.size() > previous_.size()) lineEdit()->setText(previous_);
}

namespace {
const QString kIdentifierMask = QStringLiteral(">A99; ");
}

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(kIdentifierMask);
    SetFixedPitch(this);
}

void MaskEdit::SetIdentifier(const QString& identifier) {
    const bool fits = identifier.trimmed().isEmpty() || fylo::FollowsGroupRule(ToAnsi(identifier));
    setInputMask(fits ? kIdentifierMask : QString());
    setReadOnly(!fits);
    setToolTip(fits ? QString() : tr("This group's identifier is not a letter and two digits; it is kept as it is"));
    setText(identifier);
    setModified(false);
}

void MaskEdit::Refuse() {
    QApplication::beep();
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), tr("Invalid input value. Use Esc to abandon changes"), this);
    emit invalidInput();
}

bool MaskEdit::CheckInput() {
    if (InputAccepted()) return true;
    setFocus(Qt::OtherFocusReason);
    Refuse();
    return false;
}

void MaskEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Switching to another window or opening a pop-up is no attempt to leave the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (!InputAccepted())
        QTimer::singleShot(0, this, [this] {
            if (!isVisible() || InputAccepted()) return;
            setFocus(Qt::OtherFocusReason);
            Refuse();
        });
}

ValueLabel::ValueLabel(QWidget* parent, bool fixedPitch) : QLabel(parent) {
    // Navy on the button face; a dark palette's own text colour where navy would not read.
    constexpr std::int32_t navy = 128 * 65536;
    KeepReadable(this, QPalette::WindowText, QPalette::Window, navy, Adapt::Text, QPalette::Button);
    setTextFormat(Qt::PlainText);
    if (fixedPitch) SetFixedPitch(this);
}

void ReturnFocus(QWidget* to) {
    if (to) to->window()->activateWindow();
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* b : buttons) row->addWidget(b);
    return row;
}

QPushButton* HelpButton(QDialog* dialog, int helpContext, const QString& caption) {
    auto* button = new QPushButton(caption, dialog);
    QObject::connect(button, &QPushButton::clicked, dialog, [helpContext] { HelpShowContext(helpContext); });
    auto* f1 = new QAction(dialog);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(f1, &QAction::triggered, dialog, [helpContext] { HelpShowContext(helpContext); });
    dialog->addAction(f1);
    return button;
}

FindForm::FindForm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void FindForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void FindForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}
