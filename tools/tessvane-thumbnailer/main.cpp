// tessvane-thumbnailer -s SIZE IN OUT
//
// The desktop's thumbnailer for DWG and DXF files: writes a PNG no larger than SIZE x SIZE,
// proportions kept, to OUT. The picture is the drawing's embedded preview where it has one;
// otherwise the drawing is drawn from its geometry, within the time and memory budget of
// ProcessBudget.h and RenderedThumbnail.h. IN is a path or a file:// URL. A non-zero exit
// status lets the file manager keep its icon: 1 when there is no thumbnail to be had (no
// preview, and the drawing cannot be read or is over the budget), 2 when IN
// cannot be opened, its preview cannot be decoded, OUT cannot be written or the command line
// is wrong. OUT is only written with a complete thumbnail.
#include "ProcessBudget.h"
#include "QuietQt.h"

#include "drawing/PreviewReader.h"
#include "drawing/RenderedThumbnail.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int fail(int status, const QString& message) {
    std::fprintf(stderr, "tessvane-thumbnailer: %s\n", qPrintable(message));
    return status;
}

QString localPath(const QString& argument) {
    const QUrl url(argument);
    return url.isLocalFile() ? url.toLocalFile() : argument;
}

QImage fitted(const QImage& preview, int size) {
    if (preview.width() <= size && preview.height() <= size)
        return preview;
    return preview.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The embedded preview fitted into the size, or else the drawing drawn at that size. Throws
// DrawingFileError (status 2) or ThumbnailError (status 1).
QImage thumbnail(const QString& in, int size) {
    QImage preview;
    if (LoadDrawingPreview(preview, in))
        return fitted(preview, size);
    return RenderThumbnail(in, size);
}

} // namespace

int main(int argc, char** argv) {
    if (!LimitThisProcess())
        return fail(2, QStringLiteral("cannot limit its own time and memory: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno))));
    // Fonts and painting need the application object; a thumbnailer never shows a window, and
    // file managers may run it where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepQtQuiet();
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    bool sizeValid = false;
    const int size = arguments.value(1).toInt(&sizeValid);
    if (arguments.size() != 4 || arguments[0] != QLatin1String("-s") || !sizeValid || size < 1)
        return fail(2, QStringLiteral("usage: tessvane-thumbnailer -s SIZE IN OUT"));
    const QString in = localPath(arguments[2]);
    const QString& out = arguments[3];

    QImage picture;
    try {
        picture = thumbnail(in, size);
    } catch (const DrawingFileError& error) {
        return fail(2, QString::fromStdString(error.what()));
    } catch (const ThumbnailError& error) {
        return fail(1,
                    QStringLiteral("no thumbnail: %1").arg(QString::fromStdString(error.what())));
    }
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        return fail(2, QStringLiteral("cannot write %1: %2").arg(out, file.errorString()));
    return 0;
}
