#include "app/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The translations of the program's own texts, built into it.
const char* const kOwnTranslation = ":/translations/tessvane_zh_CN.qm";
// Qt's translations of its dialogs and buttons, installed with Qt.
const char* const kQtTranslation = "qtbase_zh_CN";

QTranslator& ownTexts() {
    static QTranslator translator;
    return translator;
}

QTranslator& qtTexts() {
    static QTranslator translator;
    return translator;
}

} // namespace

void UseInterfaceLanguage(bool chinese) {
    QCoreApplication::removeTranslator(&ownTexts());
    QCoreApplication::removeTranslator(&qtTexts());
    if (!chinese)
        return;
    // The translator installed last is asked first: the program's own comes after Qt's, so
    // that it may also fill gaps in Qt's.
    if (qtTexts().load(QLatin1String(kQtTranslation),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts());
    if (ownTexts().load(QLatin1String(kOwnTranslation)))
        QCoreApplication::installTranslator(&ownTexts());
}
