// A list model of as many rows as asked, each named by its number, that changes the way the
// main list's model does: a reset, one row inserted, one row removed. For the list's tests and
// benchmarks, where the rows themselves do not matter.
#pragma once

#include <QAbstractListModel>

class CountedRows : public QAbstractListModel {
public:
    explicit CountedRows(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Row %1").arg(index.row())) : QVariant();
    }
    void Reset(int rows) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    void Insert(int at) {
        beginInsertRows({}, at, at);
        ++rows_;
        endInsertRows();
    }
    void Remove(int at) {
        beginRemoveRows({}, at, at);
        --rows_;
        endRemoveRows();
    }

private:
    int rows_;
};
