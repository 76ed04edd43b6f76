#include "QuietQt.h"

#include <QString>

#include <cstdio>

namespace {

void dropRemarks(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void KeepQtQuiet() {
    qInstallMessageHandler(dropRemarks);
}
