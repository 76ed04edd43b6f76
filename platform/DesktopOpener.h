#pragma once

#include <QUrl>

#include <functional>

// Hands a document or address to the desktop's opener (xdg-open) and waits a moment for its
// answer. False when the opener cannot start or ends without having opened the URL (no
// program for it, the program cannot start); true when it opened it, or is still at work
// when the moment is over, as it is while the program it started runs in its place (it then
// goes on by itself).
bool OpenOnDesktop(const QUrl& url);

// Replaces the desktop's opener (tests put doubles there); an empty one brings it back.
using DesktopOpener = std::function<bool(const QUrl& url)>;
void setDesktopOpener(DesktopOpener opener);
