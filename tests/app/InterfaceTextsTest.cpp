#include "MainWindowFixture.h"

#include "app/BitmapButton.h"
#include "app/Globals.h"
#include "app/HomePages.h"
#include "browser/ThumbEntry.h"
#include "drawing/CADFunctions.h"
#include "options/ColorComboBox.h"
#include "options/UnitOptions.h"
#include "platform/OpenWithDialog.h"
#include "platform/ShellCombo.h"
#include "platform/ShellList.h"
#include "platform/ThumbGrid.h"
#include "tests/InterfaceTextWalk.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {

// Runs `open`, which shows a modal dialog, and hands the dialog to `look` while it is open;
// the dialog is then rejected.
void whileModal(const std::function<void()>& open, const std::function<void(QDialog&)>& look) {
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no dialog is open";
        look(*dialog);
        looked = true;
        dialog->reject();
    });
    open();
    EXPECT_TRUE(looked);
}

// The texts of the row of `name` in the list of a file dialog, once the list holds it.
QStringList rowListed(QDialog& dialog, const QString& name) {
    const auto* list = dialog.findChild<QTreeView*>();
    QStringList texts;
    const bool listed = QTest::qWaitFor([&] {
        const QAbstractItemModel* files = list->model();
        const QModelIndex folder = list->rootIndex();
        for (int row = 0; row < files->rowCount(folder); ++row)
            if (files->index(row, 0, folder).data().toString() == name)
                for (int column = 0; column < files->columnCount(folder); ++column)
                    texts << files->index(row, column, folder).data().toString();
        return !texts.isEmpty();
    });
    EXPECT_TRUE(listed) << name.toStdString() << " never showed in the dialog's list";
    return texts;
}

// Texts of the platform that are no words of the interface: paths and names of files and
// folders, the save dialog's title and filters, which stay English in both languages, and
// the colour dialog's field of the colour's HTML code, which Qt's Chinese names so too.
bool isNameOrSaveDialogText(const QString& text) {
    static const QStringList kept{"Save As", "Bitmap(*.bmp)", "Jpeg(*.jpg)",
                                  QString::fromUtf8("HTML(&H)：")};
    return kept.contains(text) || text.startsWith(u'/') || QFileInfo::exists(text);
}

void expectNoEnglish(
    const QWidget* form,
    const std::function<bool(const QObject*)>& skip = [](const QObject*) { return false; }) {
    for (const ShownText& shown : ShownTexts(form, skip))
        EXPECT_FALSE(IsEnglish(shown.text) && !isNameOrSaveDialogText(shown.text))
            << shown.owner.toStdString() << ": " << shown.text.toStdString();
}

class InterfaceTexts : public MainWindowFixture {
protected:
    void create(bool chinese) {
        window = std::make_unique<TFrmCAD>(FrmCADStart{appFolder.path() + u'/', {}, chinese});
    }

    // The save dialog keeps its English title and filters in both languages; the folder
    // combo lists the names of folders.
    bool isSaveDialogOrFolders(const QObject* object) const {
        return object == window->SaveDialog1 || object == window->ShellComboFolder;
    }

    std::vector<ShownText> windowTexts() const {
        return ShownTexts(window.get(),
                          [this](const QObject* o) { return isSaveDialogOrFolders(o); });
    }

    // Opens the options dialog from the main menu and hands it to `look` while it is open.
    void withOptionsDialog(const std::function<void(TFrmOptions&)>& look) {
        whileModal([this] { window->PM_Options->trigger(); },
                   [&](QDialog& open) {
                       auto* options = qobject_cast<TFrmOptions*>(&open);
                       ASSERT_NE(options, nullptr);
                       look(*options);
                   });
    }
};

bool isColourPicker(const QObject* object) {
    return object->inherits("ColorComboBox");
}

TEST_F(InterfaceTexts, ChineseLeavesNoEnglishCaptionHintOrMenuText) {
    create(true);
    for (const ShownText& shown : windowTexts())
        EXPECT_FALSE(IsEnglish(shown.text))
            << shown.owner.toStdString() << ": " << shown.text.toStdString();
    EXPECT_EQ(window->SaveDialog1->windowTitle(), "Save As");
    EXPECT_EQ(window->HomePageURL, kChineseHomePage);
    EXPECT_TRUE(window->windowTitle().endsWith(QString::fromUtf8("免费版")));
    withOptionsDialog([](TFrmOptions& options) { expectNoEnglish(&options); });
}

// The folder combo's places, the list's column headers and the labels of the thumbnails'
// hints are the interface's too, and so are the names of file types and the dates.
TEST_F(InterfaceTexts, ChinesePlacesColumnsAndHintLabels) {
    makeFile(filesFolder() + "plan.dwg");
    writeIni(("[NORMAL]\r\nViewType=2\r\nPath=" + filesFolder() + "\r\n").toUtf8());
    start();
    ShellCombo& places = *window->ShellComboFolder;
    QStringList placeNames;
    for (int i = 0; i < places.count(); ++i)
        placeNames.append(places.itemText(i));
    for (const char* place : {"计算机", "主文件夹", "文件系统"})
        EXPECT_TRUE(placeNames.contains(QString::fromUtf8(place)))
            << placeNames.join(", ").toStdString();
    EXPECT_EQ(window->ShellListFiles->columnCaption(1), QString::fromUtf8("大小"));
    const QString hint = ThumbHintText(ThumbEntry::info(*window->ShellThumbFiles, 0));
    for (const char* label : {"大小: ", "类型: ", "修改日期: "})
        EXPECT_TRUE(hint.contains(QString::fromUtf8(label))) << hint.toStdString();
    // The type of the file and the date, in the interface's locale.
    const ShellItem plan = window->ShellListFiles->item(0);
    EXPECT_FALSE(IsEnglish(plan.detail[1])) << plan.detail[1].toStdString();
    EXPECT_FALSE(IsEnglish(plan.detail[2])) << plan.detail[2].toStdString();
}

// The dialogs of Qt that the program shows, in Chinese where Qt's translations are installed:
// the save dialog (its English title and filters aside), the colour dialog behind "More
// Colors..." and a message box with details.
TEST_F(InterfaceTexts, ChineseQtDialogs) {
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm"))
        GTEST_SKIP() << "Qt's Chinese translations are not installed";
    const QString picture = filesFolder() + "plan.bmp";
    makeFile(picture);
    start();
    window->DrawingLoaded = true;
    window->SaveDialog1->setDirectory(filesFolder());
    QStringList listed;
    whileModal([this] { window->PM_SaveBMP->trigger(); },
               [&](QDialog& save) {
                   expectNoEnglish(&save);
                   listed = rowListed(save, "plan.bmp");
               });
    // Its list writes sizes and dates as the program's own list does, whatever the system's
    // locale.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QFileInfo file(picture);
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(listed[1].toStdString(), chinese.formattedDataSize(file.size()).toStdString());
    EXPECT_EQ(listed[3].toStdString(),
              chinese.toString(file.lastModified(), QLocale::ShortFormat).toStdString());
    // The save dialog's list names the type of a folder so.
    const QString folderType = QFileIconProvider().type(QFileInfo(filesFolder()));
    EXPECT_TRUE(HasChinese(folderType)) << folderType.toStdString();
    withOptionsDialog([](TFrmOptions& options) {
        ColorComboBox& picker = *options.RzColorEdit1;
        whileModal([&] { emit picker.activated(picker.moreColorsIndex()); },
                   [](QDialog& colours) { expectNoEnglish(&colours); });
    });
    setMessageSink({});
    whileModal([this] { window->OpenDrawing(filesFolder() + "notes.txt"); },
               [](QDialog& box) { expectNoEnglish(&box); });
}

// The program's own dialogs (Open With, the drawing's layers) and the messages of its file
// commands.
TEST_F(InterfaceTexts, ChineseOwnDialogsAndFileMessages) {
    makeFile(filesFolder() + "notes.unknown-type");
    makeFile(filesFolder() + "old/plan.dwg");
    start({filesFolder()});
    whileModal(
        [this] {
            OpenWithDialog chooser(filesFolder() + "notes.unknown-type", window.get());
            chooser.exec();
        },
        [](QDialog& chooser) { expectNoEnglish(&chooser); });
    window->DrawingLoaded = true;
    whileModal([this] { window->PM_Layers->trigger(); },
               [](QDialog& layers) { expectNoEnglish(&layers); });
    window->DrawingLoaded = false;

    ShellList& list = *window->ShellListFiles;
    list.moveToItem(list.findByCaption("old"));
    whileModal([&] { list.trashSelection(); },
               [](QDialog& question) {
                   expectNoEnglish(&question);
                   EXPECT_TRUE(HasChinese(question.windowTitle()))
                       << question.windowTitle().toStdString();
               });
    ASSERT_TRUE(QDir(filesFolder() + "old").removeRecursively());
    whileModal([&] { QTest::keyClick(list.activeView(), Qt::Key_Return); },
               [](QDialog& failure) { expectNoEnglish(&failure); });
}

TEST_F(InterfaceTexts, EnglishKeepsEveryDesignTextAndFont) {
    create(false);
    EXPECT_FALSE(ChineseUI);
    for (const ShownText& shown : windowTexts())
        EXPECT_FALSE(HasChinese(shown.text))
            << shown.owner.toStdString() << ": " << shown.text.toStdString();
    EXPECT_TRUE(window->windowTitle().endsWith("Free version"));
    EXPECT_TRUE(window->LabelCaption->text().endsWith("Free version"));
    EXPECT_EQ(window->HomePageURL, kEnglishHomePage);
    EXPECT_EQ(window->font().family(), "Tahoma");
    EXPECT_EQ(window->font().pointSize(), 8);
    EXPECT_EQ(window->RzPanelWaite->text(), "Opening...");
    EXPECT_EQ(window->RzPanelWaite->font().family(), "Tahoma");
    EXPECT_EQ(window->PM_Exit->text(), "E&xit");
    EXPECT_EQ(window->BtnZoomPrev->toolTip(), "Zoom previous");
    withOptionsDialog([](TFrmOptions& options) {
        EXPECT_EQ(options.windowTitle(), "Options");
        for (const ShownText& shown : ShownTexts(&options, isColourPicker))
            EXPECT_FALSE(HasChinese(shown.text)) << shown.owner.toStdString();
        EXPECT_EQ(options.RzColorEdit1->itemText(options.RzColorEdit1->moreColorsIndex()),
                  "More Colors...");
    });
}

TEST_F(InterfaceTexts, ChineseFontChangesOnlyNameAndSize) {
    create(true);
    EXPECT_EQ(window->RzPanelWaite->font().pointSize(), 9);
    EXPECT_EQ(window->RzPanelWaite->palette().color(QPalette::WindowText), Qt::white);
    EXPECT_EQ(window->LabelCaption->font().pointSize(), 8);
    EXPECT_TRUE(window->LabelCaption->font().bold());
    EXPECT_FALSE(window->font().bold());
}

TEST_F(InterfaceTexts, OptionsEntryChangesTheWindowLive) {
    start();
    withOptionsDialog([](TFrmOptions& options) {
        options.ComboBox1->setCurrentText("120 x 120");
        options.RzRadioGroup1Items->button(3)->click();
    });
    EXPECT_EQ(window->ThumbW, 120);
    EXPECT_EQ(window->ShellThumbFiles->thumbWidth(), 120);
    EXPECT_EQ(window->ShellThumbFiles->thumbHeight(), 140);
    EXPECT_EQ(window->ThumbBorderType, 3);
    stop();
    EXPECT_TRUE(readIni().contains("ThumbW=120\r\n"));
    EXPECT_TRUE(readIni().contains("ThumbBorderType=3\r\n"));
}

// The program's two messages, in the language of the run: a drawing that cannot be opened
// (named on the command line) and a folder of the grid that is gone.
TEST_F(InterfaceTexts, MessagesComeInTheLanguageOfTheRun) {
    const struct {
        bool chinese;
        const char* cannotOpenCaption;
        const char* cannotOpen;
        const char* missingCaption;
        const char* missing;
    } languages[] = {
        {true, "提示", "文件无法打开。", "警告", "路径不存在！"},
        {false, "Information", "Can not open this file.", "Warning", "Path not find!"},
    };
    for (const auto& language : languages) {
        const QString folder = filesFolder() + (language.chinese ? "zh/" : "en/");
        makeFile(folder + "gone/x.dwg");
        makeFile(folder + "plan.dwg");
        writeIni(("[NORMAL]\r\nViewType=2\r\nPath=" + folder + "\r\n").toUtf8());
        messages.clear();
        start({folder + "plan.dwg"}, language.chinese);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, QString::fromUtf8(language.cannotOpenCaption));
        EXPECT_TRUE(messages[0].text.endsWith(QString::fromUtf8(language.cannotOpen)))
            << messages[0].text.toStdString();

        ASSERT_TRUE(QDir(folder + "gone").removeRecursively());
        ThumbGrid& grid = *window->ShellThumbFiles;
        const QPoint cell = grid.cellRect(0).center() - grid.viewPosition();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].caption, QString::fromUtf8(language.missingCaption));
        EXPECT_TRUE(messages[1].text.endsWith(QString::fromUtf8(language.missing)))
            << messages[1].text.toStdString();
        stop();
    }
}

} // namespace
