#pragma once

#include "platform/DesktopOpener.h"

#include <QList>
#include <QUrl>

// Takes the place of the desktop's opener while it lives, and notes what it was asked to
// open.
class UrlRecorder {
public:
    UrlRecorder() {
        setDesktopOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    ~UrlRecorder() { setDesktopOpener({}); }

    QList<QUrl> opened;
};
