/*
 * Drives the DDVue widget as a user would, through Open and Close, view commands, mouse drags,
 * wheel events, layout switches and layer switches. It checks the resulting view transform, the
 * history of previous views and the painted picture. Drawings are small DXF texts written into a
 * per-test temporary folder, and the fixture shows a 400 by 300 widget before each test so the
 * pixel arithmetic is fixed. worldAt and expectWorld read the transform through ScreenToWorld.
 * finishedPicture waits until rendering() turns false before grabbing, and showsNear samples that
 * grab around a world point.
 */
#include "viewer/DDVue.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using cad::render::ViewTransform;

// A DXF drawing of model-space LINE entities, each x0 y0 x1 y1, in colour index 7.
QByteArray dxfOfLines(std::initializer_list<std::array<double, 4>> lines) {
    // The text holds only an ENTITIES section, with no header or tables. Each line is on layer 0,
    // with its start in groups 10 and 20 and its end in groups 11 and 21.
    QByteArray text = "0\nSECTION\n2\nENTITIES\n";
    for (const auto& l : lines)
        text += QStringLiteral("0\nLINE\n8\n0\n10\n%1\n20\n%2\n11\n%3\n21\n%4\n")
                    .arg(l[0])
                    .arg(l[1])
                    .arg(l[2])
                    .arg(l[3])
                    .toLatin1();
    return text + "0\nENDSEC\n0\nEOF\n";
}

// ScreenToWorld fills x and y through out-parameters; this wraps them in a Vec2 so tests can
// compare points directly.
cad::Vec2 worldAt(const DDVue& view, QPointF pixel) {
    cad::Vec2 world;
    view.ScreenToWorld(pixel.x(), pixel.y(), world.x, world.y);
    return world;
}

// The tolerance is 1e-6 world units on each axis, and the pixel is named in the failure message.
void expectWorld(const DDVue& view, QPointF pixel, cad::Vec2 expected) {
    const cad::Vec2 world = worldAt(view, pixel);
    EXPECT_NEAR(world.x, expected.x, 1e-6) << "at pixel " << pixel.x() << ", " << pixel.y();
    EXPECT_NEAR(world.y, expected.y, 1e-6) << "at pixel " << pixel.x() << ", " << pixel.y();
}

class DDVueTest : public ::testing::Test {
protected:
    // Waiting for the window to be exposed makes the widget's size and first paint real before any
    // test reads positions. Every expected world point below assumes this 400 by 300 size unless a
    // test resizes.
    void SetUp() override {
        view.resize(400, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Opens a drawing of one line from (0, 0) to (100, 50) and a line along its bottom.
    void openPlan() {
        // An ASSERT inside a void helper ends only the helper, so the calling test goes on after a
        // failed open.
        ASSERT_TRUE(view.Open(writeFile("plan.dxf", dxfOfLines({{0, 0, 100, 50}, {0, 0, 100, 0}}))))
            << view.openError().toStdString();
    }

    // The press, a move halfway, the move to the end and then the release make the view see motion
    // during the drag, not only a press and a release at different points.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, (from + to) / 2);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    }

    void turnWheel(QPointF at, int notches) {
        // Each notch is 120 units of angle delta, the size of one wheel step, and a positive count
        // turns up. sendEvent delivers the event synchronously, so the view has changed when this
        // returns.
        QWheelEvent wheel(at, view.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &wheel);
    }

    // What the view shows once the picture of its current view has come.
    QImage finishedPicture() {
        // Waits up to 10 seconds. processEvents then lets the finished picture reach the widget
        // before grab reads its pixels.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view.rendering(); }, 10000));
        QCoreApplication::processEvents();
        return view.grab().toImage();
    }

    // Whether a pixel within one of the world point's pixel has the colour.
    bool showsNear(const QImage& shot, cad::Vec2 world, QColor color) {
        // The pixel from toPixel is truncated by int(), so checking the 3 by 3 block around it
        // allows a one-pixel offset.
        const QPointF at = view.view().toPixel(world);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shot.pixelColor(int(at.x()) + dx, int(at.y()) + dy) == color)
                    return true;
        return false;
    }

    QTemporaryDir dir;
    // Members are destroyed in reverse order, so the widget goes before the temporary folder
    // holding its files.
    DDVue view;
};

TEST_F(DDVueTest, OpenAnswersWhetherTheDrawingCanBeShownAndSaysWhyNot) {
    const struct {
        const char* name;
        QByteArray content;
        bool opens;
        const char* reason; // part of openError()
    } cases[] = {
        {"plan.dxf", dxfOfLines({{0, 0, 10, 10}}), true, ""},
        {"empty.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", true, ""},
        {"cut.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n", false, "line 7"},
        {"text.dxf", "just some words", false, "line 1"},
        {"zero.dxf", "", false, "empty"},
        {"drawing.dwg", QByteArray("AC1015\0\0\0\0\0\x01", 12), false, "header"},
        {"twin.dwg", dxfOfLines({{0, 0, 1, 1}}), true, ""}, // a DXF by content
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(c.name, c.content);
        EXPECT_EQ(view.Open(path), c.opens);
        if (c.opens) {
            EXPECT_TRUE(view.openError().isEmpty());
        } else {
            EXPECT_TRUE(view.openError().contains(path)) << view.openError().toStdString();
            EXPECT_TRUE(view.openError().contains(c.reason)) << view.openError().toStdString();
        }
    }
    // A missing file fails, and its name appears in the error.
    EXPECT_FALSE(view.Open(dir.filePath("missing.dxf")));
    EXPECT_TRUE(view.openError().contains("missing.dxf"));
}

// The plan is opened first so the final check shows that the refusals left it shown. Pipes and a
// folder are refused by type with a message starting "this is a", and /dev/null is named as a
// device.
TEST_F(DDVueTest, OpenRefusesAtOnceWhatIsNotAFile) {
    // Opening a named pipe to read it would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.dxf")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.dwg")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.dxf"));
    openPlan();
    for (const char* name : {"pipe.dxf", "pipe.dwg", "folder.dxf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(view.Open(dir.filePath(name)));
        EXPECT_TRUE(view.openError().startsWith(dir.filePath(name) + ": this is a"))
            << view.openError().toStdString();
    }
    EXPECT_FALSE(view.Open("/dev/null"));
    EXPECT_EQ(view.openError(), "/dev/null: this is a device, not a drawing file");
    expectWorld(view, {200, 150}, {50, 25}); // the plan is still shown
}

// The window zoom before the failed open leaves a previous view. A failed Open must keep both that
// history and the current transform.
TEST_F(DDVueTest, AFailedOpenLeavesTheShownDrawingAlone) {
    openPlan();
    view.ViewCommand(DDVue::CommandZoomWindow);
    drag({100, 100}, {200, 180});
    const ViewTransform shown = view.view();
    EXPECT_FALSE(view.Open(writeFile("bad.dxf", "0\nSECTION\n")));
    EXPECT_EQ(view.view(), shown);
    EXPECT_TRUE(view.hasPreviousView());
}

// Fitting 100 by 50 into 400 by 300 with 3 % free on either side puts 106 units across 400 pixels,
// so pixel 0 shows -3 and pixel 400 shows 103. At 400 / 106, about 3.77 pixels a unit, the 50-unit
// height takes about 189 pixels, under 300, so the width decides.
TEST_F(DDVueTest, OpenShowsTheExtentsWithASmallMargin) {
    openPlan();
    // 100 x 50 in 400 x 300: the width decides, 3 % of it free on either side.
    expectWorld(view, {200, 150}, {50, 25});
    expectWorld(view, {0, 150}, {-3, 25});
    expectWorld(view, {400, 150}, {103, 25});
    EXPECT_FALSE(view.hasPreviousView());

    // An empty drawing shows an A3 sheet's area from its corner.
    ASSERT_TRUE(view.Open(writeFile("empty.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n")));
    // The centre (210, 148.5) is the middle of a 420 by 297 area from the origin, and the margin
    // puts the bottom-left pixel below and left of (0, 0).
    expectWorld(view, {200, 150}, {210, 148.5});
    const cad::Vec2 corner = worldAt(view, {0, 300});
    EXPECT_LT(corner.x, 0);
    EXPECT_LT(corner.y, 0);
}

// A drawing saved looking at the area around (10, 10), 20 high and twice as wide,
// with a line far away that widens its extents.
QByteArray dxfWithSavedView() {
    // In the VPORT entry, groups 12 and 22 give the view's centre, 40 its height and 41 the ratio
    // of width to height. The TABLES section comes before the entities that dxfOfLines adds.
    QByteArray text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVPORT\n"
                      "0\nVPORT\n2\n*Active\n12\n10\n22\n10\n40\n20\n41\n2\n"
                      "0\nENDTAB\n0\nENDSEC\n";
    const QByteArray lines = dxfOfLines({{0, 10, 20, 10}, {1000, 1000, 1001, 1001}});
    return text + lines;
}

TEST_F(DDVueTest, OpenShowsTheSavedViewAndZoomAllTheExtents) {
    ASSERT_TRUE(view.Open(writeFile("saved.dxf", dxfWithSavedView())));
    // 40 x 20 fitted whole into 400 x 300: 10 pixels a unit, centred at (10, 10).
    expectWorld(view, {200, 150}, {10, 10});
    expectWorld(view, {0, 150}, {-10, 10});
    // A resize fits the saved view again.
    view.resize(800, 300);
    expectWorld(view, {400, 150}, {10, 10});
    expectWorld(view, {0, 150}, {10 - 400.0 / 15, 10}); // the height decides: 15 pixels a unit
    view.resize(400, 300);
    // The extents reach (1001, 1001), so with the margin the top-right pixel shows more than 1001.
    // PreviousView then brings back the saved view, because ZoomExtents recorded it as a step.
    view.ZoomExtents();
    const cad::Vec2 topRight = worldAt(view, {400, 0});
    EXPECT_GT(topRight.y, 1001);
    EXPECT_TRUE(view.ViewCommand(DDVue::CommandPreviousView));
    expectWorld(view, {200, 150}, {10, 10});
}

// The world point under the pointer at the press must be under it at the release, with the scale
// unchanged. Pan lasts for one drag only, so the second drag moves nothing.
TEST_F(DDVueTest, PanDragMovesTheDrawingWithThePointerForOneDrag) {
    openPlan();
    const ViewTransform start = view.view();
    const cad::Vec2 grabbed = worldAt(view, {120, 90});
    ASSERT_TRUE(view.ViewCommand(DDVue::CommandPan));
    EXPECT_EQ(view.interaction(), DDVue::Interaction::Pan);
    drag({120, 90}, {170, 40});
    expectWorld(view, {170, 40}, grabbed);
    EXPECT_EQ(view.view().scale(), start.scale());
    EXPECT_EQ(view.interaction(), DDVue::Interaction::None);

    const ViewTransform panned = view.view();
    drag({100, 100}, {10, 10});
    EXPECT_EQ(view.view(), panned) << "a drag without a chosen interaction moved the view";
}

TEST_F(DDVueTest, ZoomWindowShowsTheWholeRectangleCentred) {
    openPlan();
    const struct {
        QPoint from, to;
        // In the second case the rectangle from (150, 50) to (250, 200) is 100 wide and 150 tall.
        // A 300 / 150 = 2 times zoom fits the height, which is smaller than 400 / 100 = 4, so the
        // new view shows 200 old pixels across, 100 to 300, centred on x 200.
        QPointF shownCorner1, shownCorner2; // pixels of the old view at the new view's corners
    } cases[] = {
        // Half the view's size: exactly what the corners showed.
        {{100, 75}, {300, 225}, {100, 75}, {300, 225}},
        // Drawn from right to left, taller than the view: the height decides.
        {{250, 200}, {150, 50}, {100, 50}, {300, 200}},
    };
    for (const auto& c : cases) {
        // Starting each case from the extents makes the corner pixels refer to the same old view.
        view.ZoomExtents();
        const cad::Vec2 corner1 = worldAt(view, c.shownCorner1);
        const cad::Vec2 corner2 = worldAt(view, c.shownCorner2);
        view.ViewCommand(DDVue::CommandZoomWindow);
        drag(c.from, c.to);
        expectWorld(view, {0, 0}, corner1);
        expectWorld(view, {400, 300}, corner2);
        EXPECT_EQ(view.interaction(), DDVue::Interaction::None);
    }

    const ViewTransform zoomed = view.view();
    view.ViewCommand(DDVue::CommandZoomWindow);
    // A click with no movement between press and release must leave the view as it was.
    QTest::mouseClick(&view, Qt::LeftButton, {}, {50, 50});
    EXPECT_EQ(view.view(), zoomed) << "a click zoomed";
}

// Opening adds no step. Pan, window zoom, one run of the wheel and ZoomExtents each push the view
// they leave, so going back gives wheeled, windowed, panned and opened in that order, then false.
// This holds even though ZoomExtents returns to the opened view.
TEST_F(DDVueTest, PreviousViewGoesBackOneStepAtATime) {
    openPlan();
    const ViewTransform opened = view.view();
    EXPECT_FALSE(view.ViewCommand(DDVue::CommandPreviousView));
    EXPECT_EQ(view.view(), opened);

    view.ViewCommand(DDVue::CommandPan);
    drag({100, 100}, {150, 120});
    const ViewTransform panned = view.view();
    view.ViewCommand(DDVue::CommandZoomWindow);
    drag({100, 100}, {200, 200});
    const ViewTransform windowed = view.view();
    turnWheel({30, 40}, 1);
    turnWheel({30, 40}, 2); // one run of the wheel: one step
    const ViewTransform wheeled = view.view();
    view.ZoomExtents();
    EXPECT_EQ(view.view(), opened);

    for (const ViewTransform& earlier : {wheeled, windowed, panned, opened}) {
        ASSERT_TRUE(view.ViewCommand(DDVue::CommandPreviousView));
        EXPECT_EQ(view.view(), earlier);
    }
    EXPECT_FALSE(view.ViewCommand(DDVue::CommandPreviousView));
}

TEST_F(DDVueTest, TheWheelZoomsAboutThePointer) {
    openPlan();
    const QPointF pointer(310, 65);
    const cad::Vec2 under = worldAt(view, pointer);
    // Each notch multiplies the scale by 1.25, so -2 divides it by 1.5625, while the world point
    // under the pointer stays under it.
    for (const int notches : {1, 3, -2}) {
        const double scale = view.view().scale();
        turnWheel(pointer, notches);
        EXPECT_DOUBLE_EQ(view.view().scale(), scale * std::pow(1.25, notches));
        expectWorld(view, pointer, under);
    }
}

TEST_F(DDVueTest, ThePictureShowsTheLinesInTheColourThatContrastsWithTheBackground) {
    openPlan();
    const struct {
        quint32 backColor;
        QColor background, line;
    } cases[] = {{0x000000, Qt::black, Qt::white}, {0xFFFFFF, Qt::white, Qt::black}};
    for (const auto& c : cases) {
        view.setBackColor(c.backColor);
        const QImage shot = finishedPicture();
        EXPECT_TRUE(showsNear(shot, {50, 25}, c.line)) << "on " << c.backColor;
        EXPECT_TRUE(showsNear(shot, {80, 0}, c.line)) << "on " << c.backColor;
        EXPECT_TRUE(showsNear(shot, {50, 10}, c.background)) << "on " << c.backColor;
        EXPECT_EQ(shot.pixelColor(5, 5), c.background);
    }
}

TEST_F(DDVueTest, AResizeRedrawsAndKeepsTheExtentsFittedUntilTheUserNavigates) {
    openPlan();
    view.resize(200, 300);
    // The 106 units with margins now span 200 pixels, so pixel 0 still shows -3.
    expectWorld(view, {0, 150}, {-3, 25}); // fitted again to the narrower view
    EXPECT_TRUE(showsNear(finishedPicture(), {100, 50}, Qt::white));

    // After the wheel the user has navigated, so the resize keeps the scale and the centre: the
    // world point at (100, 150), the middle of 200 by 300, moves to (150, 100), the middle of 300
    // by 200.
    turnWheel({100, 150}, 1);
    const cad::Vec2 centre = worldAt(view, {100, 150});
    const double scale = view.view().scale();
    view.resize(300, 200);
    expectWorld(view, {150, 100}, centre);
    EXPECT_EQ(view.view().scale(), scale);
    const QImage shot = finishedPicture();
    EXPECT_EQ(shot.size(), QSize(300, 200));
    EXPECT_TRUE(showsNear(shot, {50, 25}, Qt::white));
}

// Pan is chosen again just before Close to show that Close clears the pending interaction as well
// as the history and the drawing. The centre must then show a plain black picture with no line.
TEST_F(DDVueTest, CloseEmptiesTheView) {
    openPlan();
    view.ViewCommand(DDVue::CommandPan);
    drag({100, 100}, {150, 120});
    view.ViewCommand(DDVue::CommandPan);
    EXPECT_TRUE(view.Close());
    EXPECT_EQ(view.interaction(), DDVue::Interaction::None);
    EXPECT_FALSE(view.hasPreviousView());
    const QImage shot = finishedPicture();
    EXPECT_EQ(shot.pixelColor(200, 150), QColor(Qt::black));
    EXPECT_FALSE(showsNear(shot, {50, 25}, Qt::white));
}

// No drawing is opened, because the signals fire without one. Left, right and middle map to codes
// 1, 2 and 4 as shorts, and the move signal carries only x and y.
TEST_F(DDVueTest, MouseEventsCarryPositionAndButtonCode) {
    QSignalSpy down(&view, &DDVue::OnMouseDown);
    QSignalSpy up(&view, &DDVue::OnMouseUp);
    QSignalSpy move(&view, &DDVue::OnMouseMove);
    const struct {
        Qt::MouseButton button;
        short code;
    } cases[] = {{Qt::LeftButton, 1}, {Qt::RightButton, 2}, {Qt::MiddleButton, 4}};
    for (const auto& c : cases) {
        QTest::mousePress(&view, c.button, {}, {30, 40});
        QTest::mouseRelease(&view, c.button, {}, {31, 41});
        ASSERT_FALSE(down.isEmpty());
        EXPECT_EQ(down.last(), (QList<QVariant>{30, 40, QVariant::fromValue<short>(c.code)}));
        EXPECT_EQ(up.last(), (QList<QVariant>{31, 41, QVariant::fromValue<short>(c.code)}));
    }
    QTest::mouseMove(&view, {77, 88});
    ASSERT_FALSE(move.isEmpty());
    EXPECT_EQ(move.last(), (QList<QVariant>{77, 88}));
}

TEST_F(DDVueTest, RightButtonEndsTheInteraction) {
    openPlan();
    const ViewTransform start = view.view();
    // A right-button click cancels the chosen command, so the left drag afterwards leaves the view
    // where it started.
    for (short command : {DDVue::CommandPan, DDVue::CommandZoomWindow}) {
        view.ViewCommand(command);
        QTest::mousePress(&view, Qt::RightButton, {}, {100, 100});
        QTest::mouseRelease(&view, Qt::RightButton, {}, {100, 100});
        EXPECT_EQ(view.interaction(), DDVue::Interaction::None) << "command " << command;
        drag({100, 100}, {180, 160});
        EXPECT_EQ(view.view(), start) << "command " << command;
    }
}

TEST_F(DDVueTest, AFileOpenerTakesOverOpening) {
    QStringList asked;
    // With an opener set, Open gives the opener's result for any path. Setting an empty function
    // restores the view's own opening, which fails for a path that does not exist.
    view.setFileOpener([&](const QString& path) {
        asked.append(path);
        return true;
    });
    EXPECT_TRUE(view.Open("/any/plan.dwg"));
    EXPECT_EQ(asked, QStringList{"/any/plan.dwg"});
    view.setFileOpener({});
    EXPECT_FALSE(view.Open("/any/plan.dwg"));
}

TEST_F(DDVueTest, UnknownCommandsChangeNothing) {
    view.ViewCommand(DDVue::CommandPan);
    // Codes 2 and -1 are not commands: both return false, and the Pan chosen before stays.
    EXPECT_FALSE(view.ViewCommand(2));
    EXPECT_FALSE(view.ViewCommand(-1));
    EXPECT_EQ(view.interaction(), DDVue::Interaction::Pan);
}

TEST_F(DDVueTest, BackColorIsPaintedAsTheBackground) {
    // No drawing is open, so the grab needs no wait: the background is painted directly in the
    // chosen colour.
    view.setBackColor(0x0000FF); // red in the lowest byte
    EXPECT_EQ(view.BackColor(), 0x0000FFu);
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(255, 0, 0));
}

} // namespace

namespace {

// A drawing with the layers RED (colour 1), GREEN (colour 3) and HIDDEN (frozen), a line of
// each from (0, 0) to (100, 50), (0, 0) to (100, 0) and (0, 50) to (100, 50) in model space,
// and in paper space (a layout of its own) a line from (0, 0) to (10, 5).
QByteArray dxfWithPaperSpace(bool withModelSpace = true) {
    // Groups 62 give each layer's colour index and 70 set to 1 freezes HIDDEN. Each model-space
    // line names its layer with group 8. The last line's group 67 set to 1 puts it in paper space,
    // and without the model-space lines the drawing has only that line.
    QByteArray text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
                      "0\nLAYER\n2\nRED\n62\n1\n0\nLAYER\n2\nGREEN\n62\n3\n"
                      "0\nLAYER\n2\nHIDDEN\n70\n1\n62\n5\n0\nENDTAB\n0\nENDSEC\n"
                      "0\nSECTION\n2\nENTITIES\n";
    if (withModelSpace)
        text += "0\nLINE\n8\nRED\n10\n0\n20\n0\n11\n100\n21\n50\n"
                "0\nLINE\n8\nGREEN\n10\n0\n20\n0\n11\n100\n21\n0\n"
                "0\nLINE\n8\nHIDDEN\n10\n0\n20\n50\n11\n100\n21\n50\n";
    return text + "0\nLINE\n67\n1\n10\n0\n20\n0\n11\n10\n21\n5\n0\nENDSEC\n0\nEOF\n";
}

} // namespace

// The drawing's one layout is Layout1. With model space empty the drawing opens on layout 0,
// centred on (5, 2.5), the middle of the paper-space line. Close clears the names and returns to
// kModelSpace.
TEST_F(DDVueTest, ADrawingOpensOnModelSpaceOrOnItsFirstLayoutWhenModelSpaceIsEmpty) {
    ASSERT_TRUE(view.Open(writeFile("both.dxf", dxfWithPaperSpace())));
    EXPECT_EQ(view.layoutNames(), QStringList{"Layout1"});
    EXPECT_EQ(view.shownLayout(), DDVue::kModelSpace);
    expectWorld(view, {200, 150}, {50, 25});
    ASSERT_TRUE(view.Open(writeFile("paper.dxf", dxfWithPaperSpace(false))));
    EXPECT_EQ(view.shownLayout(), 0);
    expectWorld(view, {200, 150}, {5, 2.5}); // in paper units
    EXPECT_TRUE(view.Close());
    EXPECT_TRUE(view.layoutNames().isEmpty());
    EXPECT_EQ(view.shownLayout(), DDVue::kModelSpace);
}

// Each space keeps its own history. The wheel zoom in model space leaves no previous view once
// layout 0 is shown whole, and the layout's own zoom goes back to its whole view. Only 0 and
// kModelSpace are valid here, so 1 and -2 are refused.
TEST_F(DDVueTest, ALayoutIsShownWholeAndNavigatedWithItsOwnPreviousViews) {
    ASSERT_TRUE(view.Open(writeFile("both.dxf", dxfWithPaperSpace())));
    turnWheel({200, 150}, 2);
    ASSERT_TRUE(view.hasPreviousView());
    ASSERT_TRUE(view.showLayout(0));
    EXPECT_EQ(view.shownLayout(), 0);
    EXPECT_FALSE(view.hasPreviousView());
    expectWorld(view, {200, 150}, {5, 2.5});
    EXPECT_TRUE(showsNear(finishedPicture(), {5, 2.5}, Qt::white));
    turnWheel({300, 100}, 3);
    const cad::Vec2 zoomed = worldAt(view, {200, 150});
    view.ViewCommand(DDVue::CommandPreviousView);
    expectWorld(view, {200, 150}, {5, 2.5});
    EXPECT_NE(zoomed.x, 5.0);
    // Another layout than the drawing has changes nothing.
    EXPECT_FALSE(view.showLayout(1));
    EXPECT_FALSE(view.showLayout(-2));
    EXPECT_EQ(view.shownLayout(), 0);
    ASSERT_TRUE(view.showLayout(DDVue::kModelSpace));
    expectWorld(view, {200, 150}, {50, 25});
    // The next drawing opens on its model space again.
    view.showLayout(0);
    ASSERT_TRUE(view.Open(writeFile("again.dxf", dxfWithPaperSpace())));
    EXPECT_EQ(view.shownLayout(), DDVue::kModelSpace);
}

TEST_F(DDVueTest, ALayerSwitchedShowsOrHidesAtOnceAndTheViewStays) {
    ASSERT_TRUE(view.Open(writeFile("both.dxf", dxfWithPaperSpace())));
    // Layer "0" comes first, then the table's layers in order. RED's colour 1 shows as pure red,
    // GREEN's 3 as green and HIDDEN's 5 as blue, and HIDDEN starts hidden because it is frozen, so
    // its line at y 50 is not drawn.
    const auto layers = view.layers();
    ASSERT_EQ(layers.size(), 4u); // "0" and the three of the table
    EXPECT_EQ(layers[1].name, "RED");
    EXPECT_EQ(layers[1].color, QColor(Qt::red));
    EXPECT_TRUE(layers[1].shown);
    EXPECT_FALSE(layers[3].shown); // frozen in the drawing
    EXPECT_FALSE(showsNear(finishedPicture(), {50, 50}, QColor(Qt::blue)));

    turnWheel({200, 150}, 1);
    const ViewTransform zoomed = view.view();
    // Switching layers keeps the transform and the history and redraws at once. The switches last
    // across showLayout, a new Open resets them, and an index such as 17 is ignored.
    view.setLayerShown(1, false);
    view.setLayerShown(3, true);
    EXPECT_EQ(view.view(), zoomed);
    EXPECT_TRUE(view.hasPreviousView());
    EXPECT_FALSE(view.layers()[1].shown);
    EXPECT_TRUE(view.layers()[3].shown);
    const QImage shot = finishedPicture();
    EXPECT_FALSE(showsNear(shot, {50, 25}, QColor(Qt::red)));
    EXPECT_TRUE(showsNear(shot, {50, 0}, QColor(Qt::green)));
    EXPECT_TRUE(showsNear(shot, {50, 50}, QColor(Qt::blue)));
    // Switches last while the drawing is shown, in every space, and not into the next one.
    ASSERT_TRUE(view.showLayout(0));
    EXPECT_FALSE(view.layers()[1].shown);
    ASSERT_TRUE(view.Open(writeFile("again.dxf", dxfWithPaperSpace())));
    EXPECT_TRUE(view.layers()[1].shown);
    view.setLayerShown(17, false); // no such layer: nothing changes
    EXPECT_EQ(view.layers().size(), 4u);
}
