// The model of the main list: a view of the document's sorted rows.
#pragma once

#include <QAbstractListModel>

namespace fylo {
class CatalogDocument;
}
class ListFilter;

// The rows are the document's, and so is their count: the model holds neither. The document
// announces each change before it makes it and tells when it is done, and the model passes
// both on as Qt's begin and end calls, so views, proxies and accessibility see every row as it
// is. The text of a row is the one the list paints. While a filter is on, the model's rows are
// the rows it shows, and the filter tells their indexes among the document's rows.
class RowModel : public QAbstractListModel {
    Q_OBJECT
public:
    RowModel(const fylo::CatalogDocument& doc, const ListFilter& filter, QObject* parent)
        : QAbstractListModel(parent), doc_(doc), filter_(filter) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginInsert(int index) { beginInsertRows({}, index, index); }
    void EndInsert() { endInsertRows(); }
    void BeginRemove(int index) { beginRemoveRows({}, index, index); }
    void EndRemove() { endRemoveRows(); }

private:
    const fylo::CatalogDocument& doc_;
    const ListFilter& filter_;
};
