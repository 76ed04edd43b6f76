/*
 * Copies, cuts, pastes, trashes and deletes local files for a file view. The clipboard carries
 * both a URL list and the `x-special/gnome-copied-files` text, whose first line tells a cut from a
 * copy. `paste` turns each source into a target in the folder, asks before overwriting, and moves
 * by renaming or by copying and then removing the source. Failures are gathered and reported once
 * per operation. Questions and reports go through the `confirm_` and `failure_` callbacks when
 * these are set, and otherwise through message boxes titled by `caption`.
 */
#include "platform/FileOperations.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QRandomGenerator>
#include <QUrl>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The text of this format is "copy" or "cut" followed by one encoded URL per line, as
// `makeMimeData` writes it and `pathsFromMimeData` reads it.
const QString kGnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");

fs::path nativePath(const QString& path) {
    // `encodeName` gives the bytes of the local file name, so `std::filesystem` works on the same
    // file that Qt names.
    return fs::path(QFile::encodeName(path).toStdString());
}

QString withoutTrailingSlash(const QString& path) {
    // "/" itself stays as it is; "docs/" becomes "docs", because `QFileInfo::fileName` of a path
    // ending in a slash is empty.
    return path.size() > 1 && path.endsWith(u'/') ? path.chopped(1) : path;
}

// "plan.dwg" -> "plan (copy).dwg", then "plan (copy 2).dwg" and so on, the first free one.
QString freeCopyName(const QString& folder, const QString& name, bool isFolder) {
    // For "plan.dwg" the dot is at 4, giving base "plan" and suffix ".dwg". Folders, and names
    // whose only dot comes first such as ".profile", take the mark at the very end.
    const qsizetype dot = isFolder ? -1 : name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString mark =
            n == 1 ? FileOperations::tr(" (copy)") : FileOperations::tr(" (copy %1)").arg(n);
        const QString candidate = folder + base + mark + suffix;
        // A dangling symlink does not count as existing for `QFileInfo::exists`, so it is checked
        // separately to avoid taking its name.
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) {
            return candidate;
        }
    }
}

bool isInside(const QString& path, const QString& folder) {
    // Adding '/' to both paths keeps "/a/bc" from counting as inside "/a/b"; a path counts as
    // inside itself.
    const QString cleanFolder = QDir::cleanPath(folder) + u'/';
    return (QDir::cleanPath(path) + u'/').startsWith(cleanFolder);
}

bool exists(const QString& path) {
    // Dangling symlinks count as existing here, so they are neither overwritten unasked nor
    // reported as missing.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// Replaces a file by a copy of another through a new temporary file beside it, so a failed
// copy leaves the old file as it was.
bool copyFileSafely(const QString& source, const QString& target) {
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The temporary name is the target followed by ".partial-" and 8 hexadecimal digits.
        const QString temporary =
            target + QStringLiteral(".partial-%1")
                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // copy_options::none never overwrites: an existing name fails and another is tried.
        if (!fs::copy_file(nativePath(source), nativePath(temporary), fs::copy_options::none,
                           error)) {
            if (error == std::errc::file_exists) {
                continue;
            }
            return false;
        }
        // A rename replaces the target in one step; when it fails, the temporary file is removed
        // and the target is left untouched.
        fs::rename(nativePath(temporary), nativePath(target), error);
        if (error) {
            std::error_code ignored;
            fs::remove(nativePath(temporary), ignored);
        }
        return !error;
    }
    // This is reached only when 100 random names were all taken.
    return false;
}

bool copyEntry(const QString& source, const QString& target) {
    const QFileInfo info(source);
    // Symlinks are copied as links, even links to folders, so their targets are never copied.
    if (info.isSymLink() || !info.isDir()) {
        if (info.isSymLink()) {
            std::error_code error;
            fs::copy_symlink(nativePath(source), nativePath(target), error);
            return !error;
        }
        return copyFileSafely(source, target);
    }
    std::error_code error;
    // An existing folder is no error here, so pasting a folder onto one of the same name merges
    // the two.
    fs::create_directories(nativePath(target), error);
    if (error) {
        return false;
    }
    bool ok = true;
    const QDir dir(source);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // `ok` comes after the call, so one failed entry does not stop the copying of the rest.
        ok = copyEntry(source + u'/' + name, target + u'/' + name) && ok;
    }
    return ok;
}

bool removeEntry(const QString& path) {
    std::error_code error;
    fs::remove_all(nativePath(path), error);
    return !error;
}

} // namespace

FileOperations::FileOperations(QWidget* dialogParent) : dialogParent_(dialogParent) {}

QMimeData* FileOperations::makeMimeData(const QStringList& paths, bool cut) {
    // The caller owns the result until it is handed on, as `putOnClipboard` does with the
    // clipboard.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    QByteArray gnome = cut ? "cut" : "copy";
    for (const QString& path : paths) {
        const QUrl url = QUrl::fromLocalFile(withoutTrailingSlash(path));
        urls.append(url);
        gnome += '\n' + url.toEncoded();
    }
    data->setUrls(urls);
    data->setData(kGnomeCopiedFiles, gnome);
    return data;
}

QStringList FileOperations::pathsFromMimeData(const QMimeData* data, bool* cut) {
    QStringList paths;
    bool isCut = false;
    if (data && data->hasFormat(kGnomeCopiedFiles)) {
        const QList<QByteArray> lines = data->data(kGnomeCopiedFiles).split('\n');
        // Any first line other than "cut" counts as a copy.
        isCut = !lines.isEmpty() && lines.first().trimmed() == "cut";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QUrl url = QUrl::fromEncoded(lines[i].trimmed());
            if (url.isLocalFile()) {
                paths.append(url.toLocalFile());
            }
        }
    } else if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                paths.append(url.toLocalFile());
            }
        }
    }
    if (cut) {
        *cut = isCut;
    }
    return paths;
}

void FileOperations::putOnClipboard(const QStringList& paths, bool cut) {
    if (!paths.isEmpty()) {
        QApplication::clipboard()->setMimeData(makeMimeData(paths, cut));
    }
}

QStringList FileOperations::paste(const QString& folder) {
    bool cut = false;
    const QStringList sources = pathsFromMimeData(QApplication::clipboard()->mimeData(), &cut);
    // With its trailing '/', the destination lets `isInside` catch a folder pasted into itself or
    // into one of its own subfolders, for example source /a/b and destination /a/b/c/.
    const QString destination = QDir::cleanPath(folder) + u'/';
    QStringList created;
    QStringList failed;
    for (const QString& rawSource : sources) {
        const QString source = withoutTrailingSlash(rawSource);
        const QFileInfo info(source);
        if (!exists(source)) {
            failed.append(source);
            continue;
        }
        const bool isFolder = info.isDir() && !info.isSymLink();
        if (isFolder && isInside(destination, source)) {
            failed.append(source); // a folder cannot hold a copy of itself
            continue;
        }
        QString target = destination + info.fileName();
        // When pasting into the source's own folder, a cut does nothing and a copy gets a free
        // "(copy)" name without any overwrite question.
        if (QDir::cleanPath(target) == QDir::cleanPath(source)) {
            if (cut) {
                continue; // moving onto itself leaves it where it is
            }
            target = freeCopyName(destination, info.fileName(), isFolder);
        } else if (exists(target) && !ask(Question::Overwrite, {target})) {
            continue;
        }
        if (transfer(source, target, cut, failed)) {
            created.append(isFolder ? target + u'/' : target);
        }
    }
    // The clipboard is cleared only when the whole cut succeeded, so items that failed can still
    // be pasted again.
    if (cut && failed.isEmpty() && !created.isEmpty()) {
        QApplication::clipboard()->clear();
    }
    if (!failed.isEmpty()) {
        reportFailure(tr("These items could not be pasted:"), failed);
    }
    return created;
}

bool FileOperations::transfer(const QString& source, const QString& target, bool move,
                              QStringList& failed) {
    const QFileInfo from(source);
    const QFileInfo to(target);
    const bool sourceIsFolder = from.isDir() && !from.isSymLink();
    const bool targetIsFolder = to.isDir() && !to.isSymLink();
    // When the target exists, a file never replaces a folder and a folder never replaces a file.
    if (exists(target) && sourceIsFolder != targetIsFolder) {
        failed.append(source); // a file never replaces a folder, nor a folder a file
        return false;
    }
    // A rename is tried only when the target is absent; if it fails, the move falls back to
    // copying and then removing the source.
    if (move && !exists(target)) {
        std::error_code error;
        fs::rename(nativePath(source), nativePath(target), error);
        if (!error) {
            return true;
        }
    }
    if (!copyEntry(source, target)) {
        failed.append(source);
        return false;
    }
    // A source that cannot be removed is reported, but its copy exists, so it still counts as
    // created.
    if (move && !removeEntry(source)) {
        failed.append(source);
    }
    return true;
}

void FileOperations::trash(const QStringList& paths) {
    removeEach(Question::Trash, paths, tr("These items could not be moved to the trash:"),
               [](const QString& path) { return QFile::moveToTrash(path); });
}

void FileOperations::remove(const QStringList& paths) {
    removeEach(Question::Delete, paths, tr("These items could not be deleted:"), removeEntry);
}

void FileOperations::removeEach(Question question, const QStringList& paths,
                                const QString& failureMessage,
                                const std::function<bool(const QString&)>& removeOne) {
    // One question covers all the paths; nothing is removed when it is declined.
    if (paths.isEmpty() || !ask(question, paths)) {
        return;
    }
    QStringList failed;
    for (const QString& path : paths) {
        // The trailing slash goes so that the folder itself is removed; the report lists the path
        // as it was given.
        if (!removeOne(withoutTrailingSlash(path))) {
            failed.append(path);
        }
    }
    if (!failed.isEmpty()) {
        reportFailure(failureMessage, failed);
    }
}

bool FileOperations::ask(Question question, const QStringList& paths) const {
    if (confirm_) {
        return confirm_(question, paths);
    }
    QString text;
    // One path is named by its quoted file name; several are counted, as in "these 3 items".
    const QString subject = paths.size() == 1
                                ? QStringLiteral("\"%1\"").arg(
                                      QFileInfo(withoutTrailingSlash(paths.first())).fileName())
                                : tr("these %n items", nullptr, int(paths.size()));
    switch (question) {
    case Question::Trash:
        text = tr("Move %1 to the trash?").arg(subject);
        break;
    case Question::Delete:
        text = tr("Permanently delete %1? This cannot be undone.").arg(subject);
        break;
    case Question::Overwrite:
        text = tr("%1 already exists here. Replace it?").arg(subject);
        break;
    }
    // The default button is No.
    return QMessageBox::question(dialogParent_, caption(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void FileOperations::reportFailure(const QString& message, const QStringList& paths) const {
    if (failure_) {
        failure_(message, paths);
        return;
    }
    QMessageBox::warning(dialogParent_, caption(), message + u'\n' + paths.join(u'\n'));
}

// The questions and reports carry the title of the window they belong to.
QString FileOperations::caption() const {
    // The parent's window title is used when it has one; otherwise the application's name.
    if (dialogParent_ && !dialogParent_->window()->windowTitle().isEmpty())
        return dialogParent_->window()->windowTitle();
    return QApplication::applicationName();
}
