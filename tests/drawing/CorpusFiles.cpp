#include "CorpusFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QString CorpusDir() {
    return QStringLiteral(TESSVANE_CORPUS_DIR);
}

bool HaveCorpus() {
    return QDir(CorpusDir()).exists();
}

QStringList CorpusFiles() {
    QStringList files;
    QDirIterator it(CorpusDir(), {"*.dwg", "*.dxf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

namespace {

// The 2018 drawings saved with a PNG picture: the fuller drawings, all but one
// of them. The one-entity drawings of that folder carry no picture.
bool Png2018(const QString& name) {
    static const QStringList withPng = {"AecObjects.dwg",
                                        "BLOCKALIGNMENTPARAMETER.dwg",
                                        "BLOCKBASEPOINTPARAMETER.dwg",
                                        "BLOCKFLIPPARAMETER.dwg",
                                        "BLOCKLINEARPARAMETER.dwg",
                                        "BLOCKLOOKUPPARAMETER.dwg",
                                        "BLOCKPOINTPARAMETER.dwg",
                                        "BLOCKROTATIONPARAMETER.dwg",
                                        "BLOCKVISIBILITYPARAMETER.dwg",
                                        "BLOCKXYPARAMETER.dwg",
                                        "empty.dwg",
                                        "export_sample.dwg",
                                        "geoloc.dwg"};
    return withPng.contains(name);
}

} // namespace

CorpusPreview ExpectedCorpusPreview(const QString& path) {
    const QFileInfo info(path);
    const QString folder = info.dir().dirName();
    if (info.suffix() == QLatin1String("dxf") || info.fileName() == QLatin1String("PolyLine2D.dwg"))
        return CorpusPreview::None;
    if (folder == QLatin1String("2018"))
        return Png2018(info.fileName()) ? CorpusPreview::Png : CorpusPreview::None;
    return folder == QLatin1String("2013") ? CorpusPreview::Png : CorpusPreview::Bitmap;
}
