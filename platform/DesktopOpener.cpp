#include "platform/DesktopOpener.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

// How long the opener's answer is waited for. Openers of desktops answer at once; the
// generic one runs the program it starts in its place and so gives no answer.
constexpr int kAnswerWaitMs = 2000;

bool runXdgOpen(const QUrl& url) {
    auto* opener = new QProcess;
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
    if (!opener->waitForStarted()) {
        delete opener;
        return false;
    }
    // The window goes on painting and answering while the opener works.
    QEventLoop waiting;
    QObject::connect(opener, &QProcess::finished, &waiting, &QEventLoop::quit);
    QTimer::singleShot(kAnswerWaitMs, &waiting, &QEventLoop::quit);
    waiting.exec();
    if (opener->state() != QProcess::NotRunning) {
        // Never killed: the program it started may be the one showing the URL.
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        return true;
    }
    const bool opened = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    delete opener;
    return opened;
}

DesktopOpener& current() {
    static DesktopOpener opener;
    return opener;
}

} // namespace

bool OpenOnDesktop(const QUrl& url) {
    return current() ? current()(url) : runXdgOpen(url);
}

void setDesktopOpener(DesktopOpener opener) {
    current() = std::move(opener);
}
