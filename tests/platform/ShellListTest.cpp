/*
 * Tests drive a shown ShellList over a temporary folder holding two subfolders and three files, so
 * every test starts from the same listing: other, sub, a.dwg, B.DXF, c.txt. Helpers read the
 * captions, send keys to whichever view is active, and turn an item's rectangle into the list's
 * own coordinates. Mouse events are aimed at the viewport by mapping those points back. The tests
 * cover moving between folders and the folderChanged count, opening through openRequested, filters
 * and options, refresh, both view styles, column widths, finding and selecting, and when mouse
 * presses are reported.
 */
#include "platform/ShellList.h"

#include "TempFolder.h"

#include <QAbstractItemView>
#include <QListView>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Reads displayName row by row, so comparing the result checks the order of the listing as well as
// its contents.
QStringList captions(const ShellList& list) {
    QStringList result;
    for (int i = 0; i < list.itemCount(); ++i) {
        result.append(list.item(i).displayName);
    }
    return result;
}

// Keys go to activeView() so that the list or report view, whichever is current, receives them.
void press(ShellList& list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(list.activeView(), key, modifiers);
}

// The centre of item i in the list's own coordinates.
QPoint itemCentre(ShellList& list, int i) {
    QAbstractItemView* view = list.activeView();
    const QRect rect = view->visualRect(view->model()->index(i, 0));
    // visualRect is in viewport coordinates; mapping it to the list lets itemAt on the list be
    // checked, and callers map it back with mapFrom before sending mouse events.
    return view->viewport()->mapTo(&list, rect.center());
}

class ShellListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "other/" makes an empty folder and "sub/inner.dwg" a folder with a file; the listing
        // puts folders first, then files in case-blind order, so B.DXF sits between a.dwg and
        // c.txt.
        dir.files({"sub/inner.dwg", "other/", "a.dwg", "B.DXF", "c.txt"});
        list.resize(600, 400);
        list.show();
        ASSERT_TRUE(list.setFolder(dir.path()));
    }

    TempFolder dir;
    ShellList list;
};

} // namespace

TEST_F(ShellListTest, ShowsAFolderAndTellsOfEveryChange) {
    // The spy starts after SetUp's setFolder, so only changes made in this test are counted.
    QSignalSpy changed(&list, &ShellList::folderChanged);
    EXPECT_EQ(list.folderPath(), dir.path());
    EXPECT_EQ(captions(list), QStringList({"other", "sub", "a.dwg", "B.DXF", "c.txt"}));

    EXPECT_TRUE(list.setFolder(dir("sub")));
    // A subfolder's path is reported with a trailing slash.
    EXPECT_EQ(list.folderPath(), dir("sub/"));
    EXPECT_EQ(changed.count(), 1);

    // A missing path and a file are both refused, and neither moves the list nor emits
    // folderChanged.
    EXPECT_FALSE(list.setFolder(dir("missing")));
    EXPECT_FALSE(list.setFolder(dir("a.dwg")));
    EXPECT_EQ(list.folderPath(), dir("sub/"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ShellListTest, GoingUpSelectsTheFolderLeft) {
    ASSERT_TRUE(list.setFolder(dir("sub")));
    list.goUp();
    EXPECT_EQ(list.folderPath(), dir.path());
    // Going up selects the folder just left, so its row is the only selected one.
    EXPECT_EQ(list.selectedIndexes(), QList<int>({list.findByCaption("sub")}));

    ASSERT_TRUE(list.setFolder(dir("other")));
    press(list, Qt::Key_Backspace);
    EXPECT_EQ(list.folderPath(), dir.path());
    EXPECT_EQ(list.firstSelected(), list.findByCaption("other"));
}

TEST_F(ShellListTest, AboveTheRootLiesTheVirtualComputer) {
    ASSERT_TRUE(list.setFolder("/"));
    QSignalSpy changed(&list, &ShellList::folderChanged);
    list.goUp();
    // Above "/" lies a folder with an empty path and the identity "computer:", which lists "home".
    EXPECT_EQ(list.folderPath(), "");
    EXPECT_EQ(list.folderIdentity(), "computer:");
    EXPECT_GE(list.findByCaption("home"), 0);
    EXPECT_EQ(changed.count(), 1);
    list.goUp(); // nothing above
    EXPECT_EQ(list.folderIdentity(), "computer:");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ShellListTest, OpeningAFolderEntersItAndAFileAsksTheOwner) {
    QSignalSpy open(&list, &ShellList::openRequested);
    // Setting handled to true tells the list the owner dealt with the request.
    QObject::connect(&list, &ShellList::openRequested, [](bool* handled) { *handled = true; });

    list.moveToItem(list.findByCaption("a.dwg"));
    press(list, Qt::Key_Return);
    EXPECT_EQ(open.count(), 1);
    EXPECT_EQ(list.folderPath(), dir.path());

    // Two items, even two folders, are handed to the owner rather than entered.
    list.moveToItem(list.findByCaption("other"));
    // Adds sub to the selection next to other, giving rows 0 and 1.
    list.activeView()->selectionModel()->select(
        list.activeView()->model()->index(list.findByCaption("sub"), 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(list.selectedIndexes(), QList<int>({0, 1}));
    press(list, Qt::Key_Enter);
    EXPECT_EQ(open.count(), 2);
    EXPECT_EQ(list.folderPath(), dir.path());

    list.moveToItem(list.findByCaption("sub"));
    // Double-clicking a single folder enters it and does not emit openRequested.
    QTest::mouseDClick(list.activeView()->viewport(), Qt::LeftButton, {},
                       list.activeView()->viewport()->mapFrom(&list, itemCentre(list, 1)));
    EXPECT_EQ(list.folderPath(), dir("sub/"));
    EXPECT_EQ(open.count(), 2);

    // Inside sub, row 0 is inner.dwg, so this double-click asks the owner to open a file.
    list.moveToItem(0);
    QTest::mouseDClick(list.activeView()->viewport(), Qt::LeftButton, {},
                       list.activeView()->viewport()->mapFrom(&list, itemCentre(list, 0)));
    EXPECT_EQ(open.count(), 3);
}

TEST_F(ShellListTest, AFolderGoneSinceListingIsReportedAndTheListStays) {
    QStringList failed;
    // The hook gathers the paths that could not be opened; the folder is removed after the listing
    // was read.
    list.fileOperations().setFailureHook(
        [&](const QString&, const QStringList& paths) { failed += paths; });
    QSignalSpy changed(&list, &ShellList::folderChanged);
    list.moveToItem(list.findByCaption("other"));
    QDir(dir("other")).removeRecursively();
    press(list, Qt::Key_Return);
    EXPECT_EQ(failed, QStringList({dir("other/")}));
    EXPECT_EQ(list.folderPath(), dir.path());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ShellListTest, FilterAndOptionsReReadAtOnce) {
    // .hidden.dwg appears after the listing; it stays out until ShowHidden is set.
    dir.files({".hidden.dwg"});
    list.setFileFilter("*.dwg;*.dxf");
    EXPECT_EQ(list.fileFilter(), "*.dwg;*.dxf");
    // The filter matches case-blind, since B.DXF passes *.dxf; folders are listed whatever the
    // filter.
    EXPECT_EQ(captions(list), QStringList({"other", "sub", "a.dwg", "B.DXF"}));

    list.setOptions(list.options() | ShellList::ShowHidden);
    EXPECT_EQ(captions(list), QStringList({"other", "sub", ".hidden.dwg", "a.dwg", "B.DXF"}));

    list.setFileFilter("");
    list.setOptions(list.options() & ~ShellList::ShowHidden);
    // An empty filter and no ShowHidden bring back the five original items.
    EXPECT_EQ(list.itemCount(), 5);
}

TEST_F(ShellListTest, RefreshFindsNewFilesAndKeepsTheSelection) {
    list.moveToItem(list.findByCaption("c.txt"));
    dir.files({"d.dwg"});
    // F5 re-reads the folder: d.dwg makes six items, and the selection still names c.txt.
    press(list, Qt::Key_F5);
    EXPECT_EQ(list.itemCount(), 6);
    EXPECT_EQ(list.item(list.firstSelected()).displayName, "c.txt");
}

TEST_F(ShellListTest, RefreshOfAVanishedFolderShowsTheNearestFolderAbove) {
    dir.folder("deep/er");
    ASSERT_TRUE(list.setFolder(dir("deep/er")));
    // Removing deep removes deep/er too, so refresh climbs past both to the nearest folder left.
    QDir(dir("deep")).removeRecursively();
    list.refresh();
    EXPECT_EQ(list.folderPath(), dir.path());
}

TEST_F(ShellListTest, BothStylesShowTheSameItems) {
    list.setViewStyle(ShellList::ViewStyle::List);
    EXPECT_EQ(list.viewStyle(), ShellList::ViewStyle::List);
    EXPECT_NE(qobject_cast<QListView*>(list.activeView()), nullptr);
    EXPECT_TRUE(list.activeView()->isVisible());
    for (int i = 0; i < list.itemCount(); ++i) {
        // Each row's centre, in list coordinates, must map back to that row.
        EXPECT_EQ(list.itemAt(itemCentre(list, i)), i);
    }
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(list.activeView()->viewport(), Qt::LeftButton, modifiers,
                          list.activeView()->viewport()->mapFrom(&list, itemCentre(list, row)));
    };
    click(0, {});
    click(2, Qt::ControlModifier);
    EXPECT_EQ(list.selectedIndexes(), QList<int>({0, 2})); // clicks select whole items
    press(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list.selectedIndexes(), QList<int>({0, 1, 2, 3, 4}));
    list.moveToItem(2);
    list.setViewStyle(ShellList::ViewStyle::Report);
    EXPECT_NE(qobject_cast<QTreeView*>(list.activeView()), nullptr);
    EXPECT_EQ(list.selectedIndexes(), QList<int>({2})); // one selection for both styles
    EXPECT_EQ(list.itemAt(itemCentre(list, 3)), 3);
    // A point near the bottom-left corner, below the five rows, gives -1.
    EXPECT_EQ(list.itemAt(QPoint(5, 390)), -1);
}

// The list style's columns are as wide as the longest name of the folder, wherever that name
// lies in the list, and follow the folder and the font.
TEST_F(ShellListTest, ListColumnsFitTheLongestNameOfTheFolder) {
    const QString longest = "floor plan, level 2, revision B (final).dwg";
    dir.files({"long/a.dwg", "long/floor plan, level 2, revision A.dwg",
               "long/floor plan, level 2, revision B (final).dwg", "long/z/", "long/zz.dxf"});
    ASSERT_TRUE(list.setFolder(dir("long")));
    list.setViewStyle(ShellList::ViewStyle::List);
    QAbstractItemView* view = list.activeView();
    const auto widths = [&] {
        QList<int> result;
        for (int i = 0; i < list.itemCount(); ++i)
            result.append(view->visualRect(view->model()->index(i, 0)).width());
        return result;
    };
    // What an entry leaves beside its icon for the longest name.
    const auto roomForLongest = [&] {
        const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        // Room left in a column after the small icon and the longest name's width; it must stay
        // positive.
        return widths().constFirst() - icon - view->fontMetrics().horizontalAdvance(longest);
    };

    ASSERT_EQ(list.itemCount(), 5);
    // Every column has the width of the first.
    EXPECT_EQ(widths(), QList<int>(5, widths().constFirst())) << "one width for every column";
    EXPECT_GT(roomForLongest(), 0);

    QFont larger = list.font();
    larger.setPointSize(larger.pointSize() * 2);
    list.setFont(larger);
    // Processing events lets the view lay itself out again for the larger font before widths are
    // measured.
    QCoreApplication::processEvents();
    EXPECT_GT(roomForLongest(), 0);

    ASSERT_TRUE(list.setFolder(dir.path()));
    // The root folder's names are shorter, so its columns fall below the long name's width.
    EXPECT_LT(widths().constFirst(), view->fontMetrics().horizontalAdvance(longest));
}

TEST_F(ShellListTest, ColumnsFindingAndSelecting) {
    // The fifth column has an empty caption.
    const QStringList expected{"Name", "Size", "Type", "Modified", ""};
    for (int column = 0; column < expected.size(); ++column) {
        EXPECT_EQ(list.columnCaption(column), expected[column]);
    }
    // Captions are found case-blind: "b.dxf" finds B.DXF at row 3.
    EXPECT_EQ(list.findByCaption("b.dxf"), 3);
    EXPECT_EQ(list.findByCaption("nothing"), -1);
    press(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list.selectedIndexes(), QList<int>({0, 1, 2, 3, 4}));
    list.moveToItem(4);
    EXPECT_EQ(list.selectedIndexes(), QList<int>({4}));
    list.moveToItem(99); // out of range: nothing changes
    EXPECT_EQ(list.selectedIndexes(), QList<int>({4}));
}

TEST_F(ShellListTest, RightPressesAreReportedAfterTheySelect) {
    struct Press {
        Qt::MouseButton button;
        int row;
        QList<int> selectedAtSignal;
    };
    QList<QList<int>> seen;
    QList<int> rows;
    // Records the selection as it is at the signal and the row under the press, whose point itemAt
    // takes in list coordinates.
    QObject::connect(&list, &ShellList::mousePressed, [&](Qt::MouseButton, QPoint pos) {
        seen.append(list.selectedIndexes());
        rows.append(list.itemAt(pos));
    });
    list.moveToItem(0);
    list.activeView()->selectionModel()->select(list.activeView()->model()->index(1, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
    // Each case presses and releases one button on a row; three entries in seen mean one signal
    // per press, the left press included.
    const Press presses[] = {
        {Qt::RightButton, 1, {0, 1}}, // a selected item keeps the whole selection
        {Qt::RightButton, 3, {3}},    // another item becomes the only selected one
        {Qt::LeftButton, 2, {2}},
    };
    for (const Press& press : presses) {
        QTest::mousePress(
            list.activeView()->viewport(), press.button, {},
            list.activeView()->viewport()->mapFrom(&list, itemCentre(list, press.row)));
        QTest::mouseRelease(
            list.activeView()->viewport(), press.button, {},
            list.activeView()->viewport()->mapFrom(&list, itemCentre(list, press.row)));
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.last(), press.selectedAtSignal) << press.row;
        EXPECT_EQ(rows.last(), press.row);
    }
    EXPECT_EQ(seen.size(), 3);
}
