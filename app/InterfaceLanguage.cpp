#include "app/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>

namespace {

// The Chinese translations, in the order they are installed: the one installed last is asked
// first, so the program's own come after Qt's and may fill gaps in them.
struct Translation {
    const char* file;
    bool ownedByQt; // installed with Qt, in its folder of translations; else built in
};
constexpr Translation kChinese[] = {
    {"qtbase_zh_CN", true},
    {":/translations/qtbase_gaps_zh_CN.qm", false},
    {":/translations/tessvane_zh_CN.qm", false},
};

std::array<QTranslator, std::size(kChinese)>& translators() {
    static std::array<QTranslator, std::size(kChinese)> installed;
    return installed;
}

} // namespace

void UseInterfaceLanguage(bool chinese) {
    for (QTranslator& translator : translators())
        QCoreApplication::removeTranslator(&translator);
    if (!chinese) {
        QLocale::setDefault(QLocale::system());
        return;
    }
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (std::size_t i = 0; i < std::size(kChinese); ++i) {
        const Translation& translation = kChinese[i];
        QTranslator& translator = translators()[i];
        if (translator.load(QLatin1String(translation.file),
                            translation.ownedByQt ? qtFolder : QString()))
            QCoreApplication::installTranslator(&translator);
    }
}
