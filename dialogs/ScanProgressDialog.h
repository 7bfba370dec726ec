// The progress window of Add folder: the files found, the rows to add and the folder being read
// while a folder is read, and Cancel. It shows what it is told; the window that runs the scan
// feeds it a few times a second.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;

class ScanProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScanProgressDialog(QWidget* parent);

    // Resets the figures for a scan of the folder.
    void Start(const QString& folder);
    void ShowProgress(std::uint64_t filesFound, std::uint64_t rowsToAdd, const QString& folder);
    // Cancel was chosen: the button is disabled until the scan has stopped.
    bool CancelRequested() const { return cancelRequested_; }

    QLabel *filesLabel_, *rowsLabel_, *folderLabel_;
    QLabel *filesField_, *rowsField_, *folderField_;
    QPushButton* cancelButton_;

signals:
    void cancelRequested();

protected:
    // Esc and the window's close box are Cancel too; the window closes when the scan has ended.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RequestCancel();
    bool cancelRequested_ = false;
};
