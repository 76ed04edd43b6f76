#include "platform/DesktopOpener.h"

#include "TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Puts an xdg-open of the given shell body first on the PATH while it lives; the body
// finds the URL in $1.
class FakeXdgOpen {
public:
    explicit FakeXdgOpen(const QByteArray& body) : path_(qgetenv("PATH")) {
        const QString script = folder_("bin/xdg-open");
        folder_.file("bin/xdg-open", "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder_("bin")) + ":" + path_);
    }
    ~FakeXdgOpen() { qputenv("PATH", path_); }

    QString file(const QString& name) const { return folder_(name); }

private:
    TempFolder folder_;
    QByteArray path_;
};

TEST(DesktopOpener, TheOpenersAnswerTellsWhetherTheUrlWasOpened) {
    const struct {
        const char* name;
        QByteArray body;
        bool opened;
    } cases[] = {
        {"opened", "exit 0", true},
        {"no program for it", "exit 3", false},
        {"program failed", "exit 4", false},
        {"still showing it", "sleep 10", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeXdgOpen opener(c.body);
        EXPECT_EQ(OpenOnDesktop(QUrl("https://example.com/a b")), c.opened);
    }
}

TEST(DesktopOpener, TheUrlIsHandedOverWhole) {
    FakeXdgOpen opener("printf '%s' \"$1\" > \"$(dirname \"$0\")/asked\"");
    const QUrl page = QUrl::fromLocalFile("/usr/share/tessvane/docs/home page.htm");
    ASSERT_TRUE(OpenOnDesktop(page));
    EXPECT_EQ(TempFolder::read(opener.file("bin/asked")),
              "file:///usr/share/tessvane/docs/home%20page.htm");
}

TEST(DesktopOpener, WithoutAnOpenerNothingIsOpened) {
    FakeXdgOpen opener("exit 0");
    qputenv("PATH", "/nowhere");
    EXPECT_FALSE(OpenOnDesktop(QUrl("https://example.com/")));
}

} // namespace
