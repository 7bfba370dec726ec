// The "About this program" box: a fixed dialog with a sunken panel of labels and the program icon.
#include "dialogs/AboutDialog.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "widgets/Icons.h"
#include "widgets/Readable.h"

namespace {

// The dialog's faces ("MS Sans Serif", "System") are the platform's general face here.
QFont GeneralFont(int pixelHeight, bool bold) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The size is in pixels because the labels sit in fixed pixel rectangles; a point size would
    // follow the font resolution and could outgrow them.
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    return f;
}

// The geometry counts from the parent's corner, so labels made on the panel move with it. The
// label belongs to the parent, which deletes it.
QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Plain text keeps an address or a character such as "<" from being read as markup or turned
    // into a link.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setOpenExternalLinks(false);
    KeepReadable(label, QPalette::WindowText, QPalette::Window, 0 /* black */, Adapt::Text);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About this program"));
    setWindowIcon(::ProgramIcon());
    setFont(GeneralFont(13, false));
    setFixedSize(346, 262);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setGeometry(8, 8, 329, 193);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setLineWidth(2);

    const QFont big = GeneralFont(19, true);
    description_ = MakeLabel(panel_, "Description", QRect(9, 12, 312, 25), big);
    description_->setWordWrap(true);
    programName_ = MakeLabel(panel_, "ProgIdn", QRect(9, 40, 312, 25), big);

    programIcon_ = new QLabel(panel_);
    programIcon_->setObjectName(QStringLiteral("ProgramIcon"));
    // Centred by hand: 148 plus half of 32 is 164, the middle of the 329-pixel panel.
    programIcon_->setGeometry(148, 70, 32, 32);
    programIcon_->setScaledContents(true);
    // Has to follow setGeometry, since the picture is made at the size the label has at that
    // moment.
    ShowProgramIcon();

    copyright_ = MakeLabel(panel_, "Copyright", QRect(9, 110, 312, 20), GeneralFont(13, true));
    email_ = MakeLabel(panel_, "Email", QRect(9, 133, 312, 20), font());
    url_ = MakeLabel(panel_, "URL", QRect(9, 156, 312, 20), font());
    // QLabel has no clicked signal, so the dialog watches the mouse events of these two labels
    // itself, in eventFilter.
    email_->installEventFilter(this);
    url_->installEventFilter(this);

    okButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    // Centred below the panel: 128 plus half of 90 is 173, half of the dialog's 346. The panel
    // ends at 8 + 193 = 201, which leaves a gap of 14 above the button.
    okButton_->setGeometry(128, 215, 90, 30);
    okButton_->setFont(GeneralFont(12, true));
    okButton_->setDefault(true);
    okButton_->setFocus();
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::FormShow() {
    description_->setText(QStringLiteral("Fylo"));
    programName_->setText(QStringLiteral("FYLO v1.9 (16 bit)"));
    copyright_->setText(tr("Copyright (c) 1998 The Fylo authors"));
    email_->setText(QStringLiteral("fylo@example.invalid"));
    url_->setText(QStringLiteral("http://www.example.invalid/fylo"));
}

void AboutDialog::ShowProgramIcon() {
    programIcon_->setPixmap(::ProgramIcon().pixmap(programIcon_->size(), devicePixelRatioF()));
}

void AboutDialog::showEvent(QShowEvent* e) {
    FormShow();
    // Drawn again at each showing, because the box may now be on a screen with another scale than
    // the one the constructor saw.
    ShowProgramIcon();
    // The OK button has the focus (the box is centred on the main window like every dialog).
    okButton_->setFocus();
    QDialog::showEvent(e);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* e) {
    // The type is tested first because the cast to QMouseEvent holds only for mouse events.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == email_) EmailClick();
        if (watched == url_) URLClick();
    }
    // The click is passed on, not swallowed, so the label still gets its own release event.
    return QDialog::eventFilter(watched, e);
}
