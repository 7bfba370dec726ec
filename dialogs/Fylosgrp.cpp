// The "Find group" dialog.
#include "dialogs/Fylosgrp.h"

TDlgFindGrp* DlgFindGrp = nullptr;

TDlgFindGrp::TDlgFindGrp(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Find group")); }
