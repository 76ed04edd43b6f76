/*
 * Puts an identity proxy between Qt's file dialog and its file model. The proxy rewrites the
 * displayed size and modification-date columns in the default QLocale and passes every other
 * column and role unchanged to the source model.
 */
#include "platform/FileDialogLocale.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// Columns of the dialog's file list.
constexpr int kSizeColumn = 1;
constexpr int kModifiedColumn = 3;

class InterfaceLocale : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex entry = mapToSource(index);
        // Folders keep the source model's own size text; only files get a formatted data size.
        if (files && role == Qt::DisplayRole && index.column() == kSizeColumn &&
            !files->isDir(entry))
            return QLocale().formattedDataSize(files->size(entry));
        if (files && role == Qt::DisplayRole && index.column() == kModifiedColumn)
            return QLocale().toString(files->lastModified(entry), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void UseInterfaceLocale(QFileDialog* dialog) {
    // The proxy is a child of the dialog, so the dialog deletes it.
    dialog->setProxyModel(new InterfaceLocale(dialog));
}
