// The model of the main list: a view of the document's sorted rows.
#pragma once

#include <QAbstractListModel>

#include "core/sortedlist.h"

// A view of the rows; the document changes them and tells the model afterwards, so the model
// keeps its own row count that moves only between the begin/end calls of Qt's model protocol.
class RowModel : public QAbstractListModel {
    Q_OBJECT
public:
    RowModel(const fylo::SortedTextList& rows, QObject* parent) : QAbstractListModel(parent), rows_(rows) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex& index, int role) const override;

    void RowsReset();
    void RowInserted(int index);
    void RowRemoved(int index);

private:
    const fylo::SortedTextList& rows_;
    int count_ = 0;
};
