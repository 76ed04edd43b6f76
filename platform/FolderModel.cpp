/*
 * Turns paths, "file:" URLs and "~" forms into folder identities, and reads folders into sorted
 * lists of ShellItems. The static helpers (resolve, parentOf, describeFolder, computerItems) work
 * without an instance. An instance keeps the current folder, the compiled filter and the
 * hidden-entry choice; the setters only store these, and reload() rebuilds items_ from them. The
 * virtual root is listed from the home folder, "/" and the mounted volumes. Any other folder is
 * read from disk, and its result is sorted with folders first, each group in natural name order.
 */
#include "platform/FolderModel.h"

#include "platform/NaturalOrder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMimeDatabase>
#include <QSet>
#include <QStorageInfo>
#include <QUrl>

#include <algorithm>

const QString FolderModel::kComputerIdentity = QStringLiteral("computer:");

namespace {

QString withTrailingSlash(const QString& path) {
    // Folder identities always end in "/", so two spellings of one folder compare equal as
    // strings, and a name can be appended without adding a separator.
    return path.endsWith(u'/') ? path : path + u'/';
}

// Only a bare "~" or "~/..." is expanded: "~/Pictures" becomes the home path plus "/Pictures".
// Other forms such as "~user" are returned unchanged, so resolve() then rejects them as relative.
QString expandHome(const QString& path) {
    if (path == u'~') {
        return QDir::homePath();
    }
    if (path.startsWith(QLatin1String("~/"))) {
        return QDir::homePath() + path.mid(1);
    }
    return path;
}

// Mount points that hold the system itself rather than the user's volumes.
bool isSystemMount(const QString& root) {
    static const QStringList prefixes{"/proc", "/sys", "/dev", "/boot", "/etc",
                                      "/snap", "/var", "/usr", "/tmp",  "/run"};
    // Checked before the prefix list, because volumes mounted under "/run/media/" would otherwise
    // be dropped by the "/run" prefix.
    if (root.startsWith(QLatin1String("/run/media/"))) {
        return false;
    }
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& prefix) {
        // Matching the prefix plus "/" keeps "/usr" from hiding a mount such as "/usrdata" while
        // still hiding "/usr/local".
        return root == prefix || root.startsWith(prefix + u'/');
    });
}

QString typeText(const QFileInfo& info) {
    // Built once and shared by every call.
    static const QMimeDatabase mimes;
    if (info.isDir()) {
        return mimes.mimeTypeForName(QStringLiteral("inode/directory")).comment();
    }
    // Only the file name's extension is used and contents are never read, so listing a large
    // folder opens no files.
    const QMimeType mime = mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    // Unknown types fall back to the upper-cased last suffix: "scan.xyz" gives "XYZ File", and a
    // name with no suffix gives "File".
    if (mime.isDefault() || mime.comment().isEmpty()) {
        const QString suffix = info.suffix().toUpper();
        return suffix.isEmpty() ? FolderModel::tr("File") : FolderModel::tr("%1 File").arg(suffix);
    }
    return mime.comment();
}

// Type texts of one folder's files, looked up once per distinct ending: a folder of
// thousands of drawings asks the MIME database a handful of times.
class TypeTexts {
public:
    QString of(const QFileInfo& info) {
        // The key is everything after the first dot, lower-cased: "a.tar.gz" and "B.TAR.GZ" share
        // one entry, while "c.gz" has its own.
        const QString ending = info.completeSuffix().toLower();
        // Suffix-less names bypass the cache, since they would all share the key "". Folders
        // bypass it as well, so that a folder named "photos.2020" gets the folder text and not one
        // cached for files.
        if (ending.isEmpty() || info.isDir()) {
            return typeText(info);
        }
        auto found = byEnding_.constFind(ending);
        if (found == byEnding_.constEnd()) {
            found = byEnding_.insert(ending, typeText(info));
        }
        return *found;
    }

private:
    QHash<QString, QString> byEnding_;
};

// The path is cleaned and folders get a trailing "/", so the identity equals what resolve()
// returns for the same folder. Folders get no size text.
ShellItem itemFromInfo(const QFileInfo& info, TypeTexts& types) {
    ShellItem item;
    item.inFileSystem = true;
    item.isFolder = info.isDir();
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    item.path = item.isFolder ? withTrailingSlash(path) : path;
    item.identity = item.path;
    // The root "/" has an empty file name, so its cleaned path is shown instead.
    item.displayName = info.fileName().isEmpty() ? path : info.fileName();
    item.detail[0] = item.isFolder ? QString() : FolderModel::sizeText(info.size());
    item.detail[1] = types.of(info);
    const QDateTime modified = info.lastModified();
    item.detail[2] =
        modified.isValid() ? QLocale().toString(modified, QLocale::ShortFormat) : QString();
    return item;
}

// Describes a single entry, so a fresh TypeTexts costs at most one lookup.
ShellItem namedFolderItem(const QString& path, const QString& name) {
    TypeTexts types;
    ShellItem item = itemFromInfo(QFileInfo(path), types);
    item.displayName = name;
    return item;
}

// Folder identities end in "/", so appending ".hidden" forms the path of the file inside the
// folder. If that file is missing or unreadable, the set is empty and nothing extra is hidden.
// Each line is trimmed, so surrounding spaces and the "\r" of CRLF lines are ignored.
QSet<QString> namesListedHidden(const QString& folder) {
    QSet<QString> names;
    QFile file(folder + QStringLiteral(".hidden"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return names;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) {
            names.insert(line.trimmed());
        }
    }
    return names;
}

// A strict ordering for std::sort: folders come before files, and within each group naturalCompare
// decides.
bool listedBefore(const ShellItem& a, const ShellItem& b) {
    if (a.isFolder != b.isFolder) {
        return a.isFolder;
    }
    return naturalCompare(a.displayName, b.displayName) < 0;
}

} // namespace

QString FolderModel::computerName() {
    return tr("Computer");
}

QString FolderModel::resolve(const QString& pathOrIdentity) {
    // The virtual root passes through untouched, since it has no path to check.
    if (pathOrIdentity == kComputerIdentity) {
        return kComputerIdentity;
    }
    QString path = pathOrIdentity.trimmed();
    if (path.startsWith(QLatin1String("file:"))) {
        path = QUrl(path).toLocalFile();
    }
    path = expandHome(path);
    // A relative path leads nowhere; it is never resolved against the working directory.
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        return QString();
    }
    const QFileInfo info(path);
    // A folder that cannot be listed leads nowhere: showing it empty would hide the reason.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        return QString();
    }
    // Example: "/home/u/../u/docs" becomes "/home/u/docs/".
    return withTrailingSlash(QDir::cleanPath(info.absoluteFilePath()));
}

QString FolderModel::parentOf(const QString& identity) {
    // Nothing lies above the virtual root, and an empty identity has no parent either.
    if (identity == kComputerIdentity || identity.isEmpty()) {
        return QString();
    }
    // "/" sits directly below the virtual root, so going up from it reaches "Computer".
    if (identity == u'/') {
        return kComputerIdentity;
    }
    // cleanPath drops the trailing "/". For "/home/u/docs/" the result is "/home/u/docs", whose
    // last slash is at 7, giving "/home/u/". For "/home/" the slash is at 0, giving "/".
    const QString path = QDir::cleanPath(identity);
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash + 1);
}

ShellItem FolderModel::describeFolder(const QString& identity) {
    // The virtual root has no path and is not in the file system.
    if (identity == kComputerIdentity) {
        ShellItem root;
        root.isFolder = true;
        root.displayName = computerName();
        root.identity = kComputerIdentity;
        return root;
    }
    TypeTexts types;
    return itemFromInfo(QFileInfo(QDir::cleanPath(identity)), types);
}

QList<ShellItem> FolderModel::computerItems() {
    QList<ShellItem> items;
    // A trailing "/" is added here so it can be compared with each volume root given the same
    // treatment below.
    const QString home = withTrailingSlash(QDir::homePath());
    items.append(namedFolderItem(home, tr("Home")));
    items.append(namedFolderItem(QStringLiteral("/"), tr("File System")));
    // Skipped are: invalid or unready volumes; "/" (already listed); mounts whose device is not
    // under "/dev/"; system mounts; a volume that is the home folder itself; and roots that are
    // not folders.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || root == u'/' ||
            !volume.device().startsWith("/dev/") || isSystemMount(root) ||
            withTrailingSlash(root) == home || !QFileInfo(root).isDir()) {
            continue;
        }
        const QString name = volume.displayName().isEmpty() ? root : volume.displayName();
        items.append(namedFolderItem(root, name));
    }
    return items;
}

QString FolderModel::sizeText(qint64 bytes) {
    // Sizes are rounded up to whole kilobytes: 1 byte gives 1 KB, 1024 gives 1 KB and 1025 gives 2
    // KB. Zero and negative sizes give 0 KB.
    const qint64 kilobytes = bytes <= 0 ? 0 : (bytes + 1023) / 1024;
    return QLocale().toString(kilobytes) + QStringLiteral(" KB");
}

QList<QRegularExpression> FolderModel::compileFilter(const QString& filter) {
    QList<QRegularExpression> patterns;
    // Example: "*.png; *.JPG ;;" gives two case-insensitive patterns. Empty parts and surrounding
    // spaces are dropped.
    for (const QString& part : filter.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (!pattern.isEmpty()) {
            QRegularExpression wildcard =
                QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
            if (!wildcard.isValid()) {
                // A pattern that is no valid wildcard ("[" alone) stands for its own text.
                wildcard = QRegularExpression(
                    QRegularExpression::anchoredPattern(QRegularExpression::escape(pattern)),
                    QRegularExpression::CaseInsensitiveOption);
            }
            patterns.append(wildcard);
        }
    }
    return patterns;
}

bool FolderModel::matchesFilter(const QString& fileName,
                                const QList<QRegularExpression>& patterns) {
    // An empty pattern list lets every name through.
    if (patterns.isEmpty()) {
        return true;
    }
    return std::any_of(patterns.begin(), patterns.end(), [&](const QRegularExpression& pattern) {
        return pattern.match(fileName).hasMatch();
    });
}

void FolderModel::setFolder(const QString& identity) {
    // Only stores the identity; nothing is read until reload().
    folder_ = identity;
}

void FolderModel::setFilter(const QString& filter) {
    filter_ = filter;
    // Compiled once here, so reading a folder does not recompile the filter for every file.
    patterns_ = compileFilter(filter);
}

void FolderModel::reload() {
    if (folder_ == kComputerIdentity) {
        items_ = computerItems();
        return;
    }
    // With no folder set, the list is empty.
    items_ = folder_.isEmpty() ? QList<ShellItem>() : readFileSystemFolder();
}

QList<ShellItem> FolderModel::readFileSystemFolder() const {
    const QDir dir(folder_);
    // Every entry is requested, including hidden and system ones, so that hiding follows
    // showHidden_ alone. The order is left to the sort at the end.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    // The ".hidden" file is only read when hidden entries are to be left out.
    const QSet<QString> listedHidden = showHidden_ ? QSet<QString>() : namesListedHidden(folder_);
    QList<ShellItem> items;
    items.reserve(entries.size());
    TypeTexts types;
    for (const QFileInfo& info : entries) {
        const QString name = info.fileName();
        if (!showHidden_ && (name.startsWith(u'.') || listedHidden.contains(name))) {
            continue;
        }
        // The filter applies only to files, so folders stay reachable whatever it is.
        if (!info.isDir() && !matchesFilter(name, patterns_)) {
            continue;
        }
        items.append(itemFromInfo(info, types));
    }
    std::sort(items.begin(), items.end(), listedBefore);
    return items;
}
