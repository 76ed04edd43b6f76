/*
 * Shows the virtual root, its entries from computerItems() one level in, and, under the root entry
 * that holds the current folder, the chain of folders down to it, each a level deeper. identity_
 * is the combo's one piece of navigation state, and rebuild() regenerates every entry from it and
 * from roots_. Picking an entry or typing a path and pressing Return goes through showFolder().
 * When a ShellList is attached, the list's folderChanged signal sets identity_ and rebuilds. While
 * the user types, the sub-folders of the folder typed so far feed the completer.
 */
#include "platform/ShellCombo.h"

#include "platform/Desktop.h"
#include "platform/FolderModel.h"
#include "platform/ShellList.h"

#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

// Each entry stores its identity and its depth. The delegate reads the depth to indent, and
// onActivated reads the identity to navigate.
constexpr int kIdentityRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kIndentPerLevel = 12;

// Indents each entry of the drop-down list by its depth below the root.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        // The left edge moves 12 px per level: a level-2 entry starts 24 px in.
        indented.rect.setLeft(option.rect.left() +
                              index.data(kLevelRole).toInt() * kIndentPerLevel);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The width grows by the same indent, so the indented text still fits the popup.
        return {size.width() + index.data(kLevelRole).toInt() * kIndentPerLevel, size.height()};
    }
};

// The folders from just below `top` down to `folder`, both real folder paths ending in "/".
QStringList chainBelow(const QString& top, const QString& folder) {
    QStringList chain;
    // Walks up with parentOf until it leaves `top`. With top "/home/u/" and folder "/home/u/a/b/",
    // the result is ["/home/u/a/", "/home/u/a/b/"]. If folder equals top or does not lie under it,
    // the result is empty.
    for (QString step = folder; step.size() > top.size() && step.startsWith(top);
         step = FolderModel::parentOf(step)) {
        chain.prepend(step);
    }
    return chain;
}

} // namespace

ShellCombo::ShellCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new IndentDelegate(this));
    setIconSize(QSize(16, 16));
    // A folder can also be typed, with its sub-folders offered as completions.
    setEditable(true);
    // Return never adds the typed text as an entry; onPathTyped decides where it leads.
    setInsertPolicy(QComboBox::NoInsert);
    folderNames_ = new QStringListModel(this);
    auto* completer = new QCompleter(folderNames_, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    lineEdit()->setCompleter(completer);
    // textEdited fires only on the user's edits, not on rebuild()'s setText, so rebuilding does
    // not reread completions.
    connect(lineEdit(), &QLineEdit::textEdited, this, &ShellCombo::offerCompletions);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &ShellCombo::onPathTyped);
    roots_ = FolderModel::computerItems();
    // The combo starts at the home folder, and at the virtual root if home cannot be resolved.
    identity_ = FolderModel::resolve(QDir::homePath());
    if (identity_.isEmpty()) {
        identity_ = FolderModel::kComputerIdentity;
    }
    rebuild();
    // activated fires only on a user's choice, not on rebuild()'s setCurrentIndex.
    connect(this, qOverload<int>(&QComboBox::activated), this, &ShellCombo::onActivated);
}

void ShellCombo::showPopup() {
    // Volumes come and go: look again when the user looks, not on every folder change,
    // which keeps navigation away from slow or stale mounts.
    roots_ = FolderModel::computerItems();
    rebuild();
    QComboBox::showPopup();
}

void ShellCombo::setShellList(ShellList* list) {
    if (list_) {
        // The old list's connections to this combo are removed, so it stops driving the combo.
        disconnect(list_, nullptr, this, nullptr);
    }
    list_ = list;
    if (!list_) {
        return;
    }
    connect(list_, &ShellList::folderChanged, this, &ShellCombo::onListFolderChanged);
    // A list with no folder is given the combo's folder. Otherwise the combo takes the list's
    // folder. Either way the combo ends up rebuilt through onListFolderChanged.
    if (list_->folderIdentity().isEmpty()) {
        list_->setFolder(identity_);
    } else {
        onListFolderChanged();
    }
}

void ShellCombo::setSelectedPath(const QString& path) {
    const QString identity = FolderModel::resolve(path);
    // A path that resolves to nothing shows the virtual root.
    showFolder(identity.isEmpty() ? FolderModel::kComputerIdentity : identity);
}

QString ShellCombo::selectedPath() const {
    return identity_ == FolderModel::kComputerIdentity ? QString() : identity_;
}

QString ShellCombo::selectedIdentity() const {
    return identity_;
}

void ShellCombo::showFolder(const QString& identity) {
    identity_ = identity;
    // If the list accepts the folder, its folderChanged signal rebuilds the combo. With no list,
    // or a refused folder, the combo rebuilds itself here.
    if (!list_ || !list_->setFolder(identity)) {
        rebuild();
    }
    emit folderSelected(identity_);
}

void ShellCombo::onActivated(int index) {
    const QString identity = itemData(index, kIdentityRole).toString();
    // Entries are made ahead of time, so each identity is checked again when it is chosen.
    if (FolderModel::resolve(identity).isEmpty()) {
        rebuild(); // the folder has gone since the list was made
        return;
    }
    showFolder(identity);
}

void ShellCombo::onPathTyped() {
    const QString typed = lineEdit()->text();
    // After rebuild() the edit holds shownText(), so pressing Return without editing changes
    // nothing.
    if (typed == shownText()) {
        return; // nothing typed, or an entry already chosen by its name
    }
    const QString identity = FolderModel::resolve(typed);
    if (identity.isEmpty()) {
        // An unresolvable path beeps, and rebuild() restores the text of the current folder.
        QApplication::beep();
        rebuild();
        return;
    }
    showFolder(identity);
}

void ShellCombo::offerCompletions(const QString& typed) {
    // Only the text up to the last "/" is resolved: typing "/home/u/Do" resolves "/home/u/" and
    // offers full paths such as "/home/u/Documents/". Text with no "/" resolves "" and offers
    // nothing new.
    const QString folder = FolderModel::resolve(typed.left(typed.lastIndexOf(u'/') + 1));
    // The list is kept while the typed folder stays the same, so the folder is read once, not on
    // every key.
    if (folder.isEmpty() || folder == FolderModel::kComputerIdentity ||
        folder == completionFolder_) {
        return;
    }
    completionFolder_ = folder;
    QStringList paths;
    const QStringList names =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        paths.append(folder + name + u'/');
    }
    folderNames_->setStringList(paths);
}

QString ShellCombo::shownText() const {
    // The virtual root shows its translated name instead of its identity.
    return identity_ == FolderModel::kComputerIdentity ? FolderModel::computerName() : identity_;
}

void ShellCombo::onListFolderChanged() {
    identity_ = list_->folderIdentity();
    rebuild();
}

void ShellCombo::addEntry(const ShellItem& item, int level) {
    addItem(::itemIcon(item), item.displayName);
    setItemData(count() - 1, item.identity, kIdentityRole);
    setItemData(count() - 1, level, kLevelRole);
    // The tooltip shows the full path; the virtual root, which has no path, shows its name.
    setItemData(count() - 1, item.path.isEmpty() ? item.displayName : item.path, Qt::ToolTipRole);
}

void ShellCombo::rebuild() {
    // Keeps the combo's change signals quiet while the entries are cleared and added again.
    const QSignalBlocker blocker(this);
    clear();
    addEntry(FolderModel::describeFolder(FolderModel::kComputerIdentity), 0);
    const QList<ShellItem>& roots = roots_;
    // The root entry the current folder lies in: the one with the longest matching path.
    qsizetype holder = -1;
    for (qsizetype i = 0; i < roots.size(); ++i) {
        if (identity_.startsWith(roots[i].path) &&
            (holder < 0 || roots[i].path.size() > roots[holder].path.size())) {
            holder = i;
        }
    }
    // Entry 0, the virtual root, is current unless a match below replaces it.
    int current = 0;
    for (qsizetype i = 0; i < roots.size(); ++i) {
        addEntry(roots[i], 1);
        if (roots[i].identity == identity_) {
            current = count() - 1;
        }
        if (i != holder) {
            continue;
        }
        int level = 2;
        // The holder's chain follows right after it at levels 2, 3 and so on. Its last step is the
        // current folder itself, so that entry becomes current.
        for (const QString& step : chainBelow(roots[i].path, identity_)) {
            addEntry(FolderModel::describeFolder(step), level++);
            current = count() - 1;
        }
    }
    setCurrentIndex(current);
    // Set after setCurrentIndex, which would otherwise leave the entry's display name in the
    // editable field. The virtual root shows its name here.
    lineEdit()->setText(shownText()); // the whole path, ready to be edited
}
