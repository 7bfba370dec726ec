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
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    return f;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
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

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 329, 193);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);

    const QFont big = GeneralFont(19, true);
    Description = MakeLabel(Panel1, "Description", QRect(9, 12, 312, 25), big);
    Description->setWordWrap(true);
    ProgIdn = MakeLabel(Panel1, "ProgIdn", QRect(9, 40, 312, 25), big);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(148, 70, 32, 32);
    ProgramIcon->setScaledContents(true);
    ShowProgramIcon();

    Copyright = MakeLabel(Panel1, "Copyright", QRect(9, 110, 312, 20), GeneralFont(13, true));
    Email = MakeLabel(Panel1, "Email", QRect(9, 133, 312, 20), font());
    URL = MakeLabel(Panel1, "URL", QRect(9, 156, 312, 20), font());
    Email->installEventFilter(this);
    URL->installEventFilter(this);

    OKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(128, 215, 90, 30);
    OKButton->setFont(GeneralFont(12, true));
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::FormShow() {
    Description->setText(QStringLiteral("Fylo"));
    ProgIdn->setText(QStringLiteral("FYLO v1.9 (16 bit)"));
    Copyright->setText(tr("Copyright (c) 1998 The Fylo authors"));
    Email->setText(QStringLiteral("fylo@example.invalid"));
    URL->setText(QStringLiteral("http://www.example.invalid/fylo"));
}

void AboutDialog::ShowProgramIcon() {
    ProgramIcon->setPixmap(::ProgramIcon().pixmap(ProgramIcon->size(), devicePixelRatioF()));
}

void AboutDialog::showEvent(QShowEvent* e) {
    FormShow();
    ShowProgramIcon();
    // The OK button has the focus (the box is centred on the main window like every dialog).
    OKButton->setFocus();
    QDialog::showEvent(e);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == Email) EmailClick();
        if (watched == URL) URLClick();
    }
    return QDialog::eventFilter(watched, e);
}
