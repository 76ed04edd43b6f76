/*
 * Shows one folder in two views, a report tree and a wrapping name list, which share one
 * ShellItemModel and one selection model and are stacked so that only the active style is visible.
 * folders_ holds the folder, filter and hidden choice; reload() rereads it, gives the items to the
 * model and refits the columns. Navigation (setFolder, goUp, refresh, openCurrent) and file
 * commands (copy, cut, paste, trash, delete through fileOps_) act on the selected rows, then
 * reread and restore the selection by path. An event filter on both views turns keys into commands
 * and double-clicks on an item into openCurrent. Each press is re-emitted as mousePressed in this
 * widget's coordinates.
 */
#include "platform/ShellList.h"

#include "platform/ShellItemModel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

// The header sizes columns to the texts of at most this many rows.
constexpr int kRowsMeasuredForWidths = 256;
// The name column is held between 160 and 360 px after fitting, whatever its contents.
constexpr int kMinNameWidth = 160;
constexpr int kMaxNameWidth = 360;

void makeReadOnlyMultiSelect(QAbstractItemView* view) {
    // No in-place renaming and no drag and drop; rows are selected whole, with Shift and Ctrl
    // extending the selection.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setDragEnabled(false);
    view->setAcceptDrops(false);
}

// A view that reports each mouse press after handling it, so that whoever is told sees the
// selection the press made (a right press selects the item under it, as in any list).
template <class View> class PressReportingView : public View {
public:
    explicit PressReportingView(QWidget* parent, std::function<void(QMouseEvent*)> report)
        : View(parent), report_(std::move(report)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The base class runs first, so by the time of the report a right press has already
        // selected the item under it.
        View::mousePressEvent(event);
        report_(event);
    }

private:
    std::function<void(QMouseEvent*)> report_;
};

// Gives every entry of the list style the size of the entry with the widest name in the
// folder, so that the columns fit the longest name, as list views do. The widest name is
// looked for again when the folder is read again or the font changes.
class WidestNameDelegate : public QStyledItemDelegate {
public:
    explicit WidestNameDelegate(QAbstractItemModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {
        // A model reset forgets the measured font, so the next sizeHint scans the new rows.
        connect(model, &QAbstractItemModel::modelReset, this, [this] { measuredFont_.reset(); });
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem widest(option);
        initStyleOption(&widest, index);
        // Every item is sized as though it carried the widest name, which gives the uniform cells
        // the list view expects.
        widest.text = widestName(option.font);
        const QWidget* view = option.widget;
        // Without a widget, the application's style measures the item.
        const QStyle* style = view ? view->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &widest, QSize(), view);
    }

private:
    const QString& widestName(const QFont& font) const {
        // The cache holds while the font is unchanged. The first call after a reset or a font
        // change scans every row once.
        if (measuredFont_ == font)
            return widest_;
        const QFontMetrics metrics(font);
        int widestWidth = -1;
        widest_.clear();
        for (int row = 0; row < model_->rowCount(); ++row) {
            const QString name = model_->index(row, 0).data().toString();
            const int width = metrics.horizontalAdvance(name);
            // The strict comparison keeps the first of several names of equal width.
            if (width > widestWidth) {
                widestWidth = width;
                widest_ = name;
            }
        }
        measuredFont_ = font;
        return widest_;
    }

    QAbstractItemModel* model_;
    // Empty means not yet measured. The members are mutable because sizeHint is const.
    mutable std::optional<QFont> measuredFont_;
    mutable QString widest_;
};

} // namespace

ShellList::ShellList(QWidget* parent)
    : QWidget(parent), model_(new ShellItemModel(this)), fileOps_(this) {
    const auto reportPress = [this](QMouseEvent* event) {
        // The press is mapped from global coordinates, so listeners get ShellList coordinates
        // whichever view or viewport received it.
        emit mousePressed(event->button(), mapFromGlobal(event->globalPosition().toPoint()));
    };
    tree_ = new PressReportingView<QTreeView>(this, reportPress);
    tree_->setObjectName(QStringLiteral("reportView"));
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setUniformRowHeights(true);
    tree_->setAllColumnsShowFocus(true);
    tree_->setModel(model_);
    // No column stretches; fitColumns() sets the widths.
    tree_->header()->setStretchLastSection(false);
    // Column widths follow the texts of the first few hundred rows, not of every row.
    tree_->header()->setResizeContentsPrecision(kRowsMeasuredForWidths);
    makeReadOnlyMultiSelect(tree_);

    list_ = new PressReportingView<QListView>(this, reportPress);
    list_->setObjectName(QStringLiteral("listView"));
    list_->setViewMode(QListView::ListMode);
    list_->setFlow(QListView::TopToBottom);
    // Flowing top to bottom with wrapping fills a column of names, then starts the next one to the
    // right.
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setUniformItemSizes(true);
    list_->setModel(model_);
    // The list shows the name column only.
    list_->setModelColumn(0);
    list_->setItemDelegate(new WidestNameDelegate(model_, list_));
    makeReadOnlyMultiSelect(list_);

    selection_ = tree_->selectionModel();
    // Both views share one selection model, so switching styles keeps the selection and the
    // current item.
    list_->setSelectionModel(selection_);

    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(tree_);
    stack_->addWidget(list_);
    // Focus follows the tree until setViewStyle picks another view.
    setFocusProxy(tree_);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(tree_), static_cast<QAbstractItemView*>(list_)}) {
        view->installEventFilter(this);
        // The filter goes on both the view and its viewport: key events arrive at the view, while
        // mouse double-clicks arrive at the viewport.
        view->viewport()->installEventFilter(this);
    }
}

ShellList::~ShellList() = default;

bool ShellList::setFolder(const QString& pathOrIdentity) {
    const QString identity = FolderModel::resolve(pathOrIdentity);
    // An unresolvable folder is refused, and the current folder and items stay as they were.
    if (identity.isEmpty()) {
        return false;
    }
    folders_.setFolder(identity);
    reload();
    if (model_->rowCount() > 0) {
        // NoUpdate moves the current index to the first row without selecting it, so keyboard
        // movement starts at the top and the selection stays empty.
        selection_->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    // Emitted after reading, so listeners see the new identity and items.
    emit folderChanged();
    return true;
}

QString ShellList::folderPath() const {
    const QString identity = folders_.folder();
    return identity == FolderModel::kComputerIdentity ? QString() : identity;
}

QString ShellList::folderIdentity() const {
    return folders_.folder();
}

void ShellList::goUp() {
    const QString from = folders_.folder();
    const QString parent = FolderModel::parentOf(from);
    // Above the virtual root, or when the parent cannot be opened, the view stays where it is.
    if (parent.isEmpty() || !setFolder(parent)) {
        return;
    }
    const QList<ShellItem>& items = model_->items();
    // The folder just left is found by identity and selected, so going up and then pressing Enter
    // returns to it.
    const auto came = std::find_if(items.begin(), items.end(),
                                   [&](const ShellItem& item) { return item.identity == from; });
    if (came != items.end()) {
        moveToItem(int(came - items.begin()));
    }
}

void ShellList::refresh() {
    const QString identity = folders_.folder();
    if (identity.isEmpty()) {
        return;
    }
    if (FolderModel::resolve(identity).isEmpty()) {
        // The folder has gone: show the nearest folder above it that still exists.
        QString parent = FolderModel::parentOf(identity);
        // The virtual root always resolves, so this loop stops there at the latest.
        while (!parent.isEmpty() && !setFolder(parent)) {
            parent = FolderModel::parentOf(parent);
        }
        return;
    }
    // The selection is saved by path, because rows can shift when the folder is read again.
    const QStringList selected = selectedPaths();
    reload();
    reselect(selected);
}

void ShellList::setFileFilter(const QString& filter) {
    folders_.setFilter(filter);
    refresh();
}

QString ShellList::fileFilter() const {
    return folders_.filter();
}

void ShellList::setOptions(int options) {
    options_ = options;
    folders_.setShowHidden(options & ShowHidden);
    refresh();
}

void ShellList::setViewStyle(ViewStyle style) {
    style_ = style;
    QAbstractItemView* view = activeView();
    // Focus is checked before the switch, so it moves to the new view only if the old one had it.
    const bool hadFocus = stack_->currentWidget() && stack_->currentWidget()->hasFocus();
    stack_->setCurrentWidget(view);
    setFocusProxy(view);
    if (hadFocus) {
        view->setFocus();
    }
}

QAbstractItemView* ShellList::activeView() const {
    return style_ == ViewStyle::Report ? static_cast<QAbstractItemView*>(tree_)
                                       : static_cast<QAbstractItemView*>(list_);
}

int ShellList::itemCount() const {
    return model_->rowCount();
}

ShellItem ShellList::item(int i) const {
    const QList<ShellItem>& items = model_->items();
    // An index outside the list gives an empty default item that is not in the file system.
    return i >= 0 && i < items.size() ? items[i] : ShellItem();
}

QString ShellList::columnCaption(int column) const {
    return ShellItemModel::caption(column);
}

int ShellList::itemAt(const QPoint& pos) const {
    const QAbstractItemView* view = activeView();
    // The position, given in ShellList coordinates, is mapped into the viewport before the lookup.
    const QModelIndex index = view->indexAt(view->viewport()->mapFrom(this, pos));
    return index.isValid() ? index.row() : -1;
}

QList<int> ShellList::selectedIndexes() const {
    QList<int> rows;
    for (const QModelIndex& index : selection_->selectedRows()) {
        rows.append(index.row());
    }
    // Sorted because the selection model keeps the order in which rows were selected, not row
    // order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int ShellList::firstSelected() const {
    const QList<int> rows = selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first();
}

int ShellList::findByCaption(const QString& caption) const {
    const QList<ShellItem>& items = model_->items();
    for (int i = 0; i < items.size(); ++i) {
        // Names are compared whole and case-insensitively, and the first match wins.
        if (items[i].displayName.compare(caption, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

void ShellList::moveToItem(int i) {
    if (i < 0 || i >= itemCount()) {
        return;
    }
    const QModelIndex index = model_->index(i, 0);
    // Only this row ends up selected, and it becomes current.
    selection_->setCurrentIndex(index,
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    activeView()->scrollTo(index);
}

void ShellList::selectAll() {
    activeView()->selectAll();
}

void ShellList::copySelection() {
    fileOps_.putOnClipboard(operablePaths(), false);
}

void ShellList::cutSelection() {
    fileOps_.putOnClipboard(operablePaths(), true);
}

void ShellList::paste() {
    const QString folder = folderPath();
    if (folder.isEmpty()) {
        return;
    }
    // Paste returns the created paths, and those are selected after the folder is read again.
    const QStringList created = fileOps_.paste(folder);
    reload();
    reselect(created);
}

void ShellList::trashSelection() {
    removeSelection(&FileOperations::trash);
}

void ShellList::deleteSelection() {
    removeSelection(&FileOperations::remove);
}

void ShellList::removeSelection(void (FileOperations::*removal)(const QStringList&)) {
    const QStringList paths = operablePaths();
    if (!paths.isEmpty()) {
        (fileOps_.*removal)(paths);
        // refresh() also copes with the current folder itself having been removed.
        refresh();
    }
}

void ShellList::reload() {
    folders_.reload();
    model_->setItems(folders_.items());
    fitColumns();
}

void ShellList::fitColumns() {
    for (int column = 0; column < ShellItemModel::kColumnCount; ++column) {
        // Each column is first fitted to its contents. The name column is then clamped: 500 px
        // becomes 360, and 100 px becomes 160.
        tree_->resizeColumnToContents(column);
    }
    const int nameWidth = tree_->header()->sectionSize(0);
    tree_->header()->resizeSection(0, std::clamp(nameWidth, kMinNameWidth, kMaxNameWidth));
}

QStringList ShellList::selectedPaths() const {
    QStringList paths;
    for (int row : selectedIndexes()) {
        const ShellItem entry = item(row);
        // Virtual entries, which have no file-system path, are left out.
        if (entry.inFileSystem && !entry.path.isEmpty()) {
            paths.append(entry.path);
        }
    }
    return paths;
}

QStringList ShellList::operablePaths() const {
    // The virtual root lists places (home, the file-system root, volumes), not files to
    // copy, move or delete.
    return folderPath().isEmpty() ? QStringList() : selectedPaths();
}

void ShellList::reselect(const QStringList& paths) {
    const QList<ShellItem>& items = model_->items();
    QItemSelection selection;
    for (int row = 0; row < items.size(); ++row) {
        // Paths are compared exactly, so folder paths match only in the same trailing-"/" form
        // that FolderModel gives them.
        if (paths.contains(items[row].path)) {
            selection.select(model_->index(row, 0),
                             model_->index(row, ShellItemModel::kColumnCount - 1));
        }
    }
    // ClearAndSelect with an empty selection clears any existing selection.
    selection_->select(selection, QItemSelectionModel::ClearAndSelect);
}

void ShellList::openCurrent() {
    const QList<int> rows = selectedIndexes();
    if (rows.isEmpty()) {
        return;
    }
    const ShellItem first = item(rows.first());
    // A single selected folder opens in place; if it cannot be opened, the failure goes through
    // the file operations' failure hook.
    if (rows.size() == 1 && first.isFolder) {
        if (!setFolder(first.identity)) {
            fileOps_.reportFailure(tr("This folder cannot be opened:"), {first.path});
        }
        return;
    }
    bool handled = false;
    // A listener can set handled to take over opening. Otherwise each selected file, skipping
    // folders, is opened with the desktop's default application.
    emit openRequested(&handled);
    if (handled) {
        return;
    }
    for (int row : rows) {
        const ShellItem entry = item(row);
        if (entry.inFileSystem && !entry.isFolder) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(entry.path));
        }
    }
}

std::function<void()> ShellList::keyCommand(const QKeyEvent* event) {
    // Only Shift, Ctrl and Alt count, so a keypad Enter still matches. Ctrl must be alone:
    // Ctrl+Shift+C is not copy.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = modifiers == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
        // Return, Enter and F5 act whatever the modifiers.
        return modifiers == Qt::NoModifier ? std::function<void()>([this] { goUp(); }) : nullptr;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return [this] { openCurrent(); };
    case Qt::Key_F5:
        return [this] { refresh(); };
    case Qt::Key_A:
        return ctrl ? std::function<void()>([this] { selectAll(); }) : nullptr;
    case Qt::Key_C:
        return ctrl ? std::function<void()>([this] { copySelection(); }) : nullptr;
    case Qt::Key_X:
        return ctrl ? std::function<void()>([this] { cutSelection(); }) : nullptr;
    case Qt::Key_V:
        return ctrl ? std::function<void()>([this] { paste(); }) : nullptr;
    case Qt::Key_Delete:
        // Shift+Delete deletes, plain Delete moves to the trash, and any other combination does
        // nothing.
        if (modifiers == Qt::ShiftModifier) {
            return [this] { deleteSelection(); };
        }
        return modifiers == Qt::NoModifier ? std::function<void()>([this] { trashSelection(); })
                                           : nullptr;
    default:
        return nullptr;
    }
}

bool ShellList::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Without DefaultKeyHandling, every key goes on to the views untouched.
        if (!(options_ & DefaultKeyHandling)) {
            break;
        }
        const std::function<void()> command = keyCommand(key);
        if (!command) {
            break;
        }
        event->accept();
        // Accepting the shortcut override keeps application shortcuts from taking the key. The
        // command then runs once, on the key press that follows.
        if (event->type() == QEvent::KeyPress) {
            command();
        }
        // A claimed shortcut override makes the key arrive here as a key press.
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // watched is either a view or its viewport, so the point is mapped into ShellList
            // coordinates for itemAt.
            const QPoint pos =
                static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
            // The press before the double-click already selected the item, so openCurrent acts on
            // it. A double-click on empty space goes on to the view.
            if (itemAt(pos) >= 0) {
                openCurrent();
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
