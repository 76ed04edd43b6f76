#include "viewer/PictureFileNames.h"

#include <QFileInfo>
#include <QStringList>

QString PictureSuffix(PictureFormat format) {
    return format == PictureFormat::Jpeg ? QStringLiteral("jpg") : QStringLiteral("bmp");
}

QString OfferedPictureName(const QString& lastName, PictureFormat format) {
    const QFileInfo last(lastName);
    const QString folder = lastName.contains(u'/') ? last.path() + u'/' : QString();
    return folder + last.completeBaseName() + u'.' + PictureSuffix(format);
}

std::optional<PictureFormat> PictureFormatOfName(const QString& name, PictureFormat chosen) {
    static const QStringList jpegSuffixes{QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                          QStringLiteral("jpe")};
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty())
        return chosen;
    if (suffix.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0)
        return PictureFormat::Bmp;
    if (jpegSuffixes.contains(suffix, Qt::CaseInsensitive))
        return PictureFormat::Jpeg;
    return std::nullopt;
}
