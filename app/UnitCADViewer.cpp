// The drawing view's handlers: opening a drawing (the one way a drawing gets there), the
// navigation modes, the coordinate strip, the view's context menu (with its layouts and
// layers) and saving the view as a picture.
#include "app/BitmapButton.h"
#include "app/CursorSlots.h"
#include "app/ErrorReport.h"
#include "app/Globals.h"
#include "app/UnitCAD.h"
#include "drawing/CADFunctions.h"
#include "viewer/CoordinateFormat.h"
#include "viewer/DDVue.h"
#include "viewer/LayersDialog.h"
#include "viewer/PictureFileNames.h"
#include "viewer/SaveViewPicture.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTimer>

namespace {

// Navigation modes, the Tags of the buttons and menu entries that choose them.
constexpr int kNoMode = 0;
constexpr int kPanMode = 1;
constexpr int kZoomWindowMode = 3;

// How far the layers dialog stands in from the view's edges, in pixels.
constexpr int kDialogInset = 16;

// The message that a drawing cannot be opened, with the reason as the box's details.
void reportUnopened(QWidget* parent, const QString& path, const QString& reason) {
    if (ChineseUI)
        ShowMessage(parent, QMessageBox::Information, QString::fromUtf8("提示"),
                    path + u'\n' + QString::fromUtf8("文件无法打开。"), reason);
    else
        ShowMessage(parent, QMessageBox::Information, QStringLiteral("Information"),
                    path + QStringLiteral("\nCan not open this file."), reason);
}

// The reader's reason without the path in front, which the message names already.
QString readerReason(const QString& error, const QString& path) {
    const QString named = path + QStringLiteral(": ");
    return error.startsWith(named) ? error.mid(named.size()) : error;
}

// The Tag of a button (its "Tag" property) or of a menu entry (its data).
int tagOf(const QObject* sender) {
    if (const auto* action = qobject_cast<const QAction*>(sender))
        return action->data().toInt();
    return sender ? sender->property("Tag").toInt() : kNoMode;
}

// The save dialog's filter of each format.
QString pictureFilter(PictureFormat format) {
    return format == PictureFormat::Jpeg ? QStringLiteral("Jpeg(*.jpg)")
                                         : QStringLiteral("Bitmap(*.bmp)");
}

} // namespace

void TFrmCAD::connectViewerHandlers() {
    for (BitmapButton* chooser : {BtnPan, BtnZoomWin})
        connect(chooser, &QAbstractButton::clicked, this,
                [this, chooser] { BtnPanClick(chooser); });
    for (QAction* chooser : {PM_Pan, PM_Zoomwindow})
        connect(chooser, &QAction::triggered, this, [this, chooser] { BtnPanClick(chooser); });
    connect(BtnZoomAll, &QAbstractButton::clicked, this, &TFrmCAD::BtnZoomAllClick);
    connect(PM_Zoomall, &QAction::triggered, this, &TFrmCAD::BtnZoomAllClick);
    connect(BtnZoomPrev, &QAbstractButton::clicked, this, &TFrmCAD::BtnZoomPrevClick);
    connect(PM_Zoomprevious, &QAction::triggered, this, &TFrmCAD::BtnZoomPrevClick);
    connect(DDVue1, &DDVue::OnMouseDown, this, &TFrmCAD::DDVue1MouseDown);
    connect(DDVue1, &DDVue::OnMouseUp, this, &TFrmCAD::DDVue1MouseUp);
    connect(DDVue1, &DDVue::OnMouseMove, this, &TFrmCAD::DDVue1MouseMove);
    connect(Timer1, &QTimer::timeout, this, &TFrmCAD::Timer1Timer);
    DDVue1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DDVue1, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PopupMenuCAD->popup(DDVue1->mapToGlobal(at)); });
    connect(PopupMenuCAD, &QMenu::aboutToShow, this, &TFrmCAD::PopupMenuCADPopup);
    connect(PM_Layers, &QAction::triggered, this, &TFrmCAD::PM_LayersClick);
    connect(BtnSaveAs, &QAbstractButton::clicked, this, &TFrmCAD::BtnSaveAsClick);
    connect(PopupMenuSaveAs, &QMenu::aboutToShow, this, &TFrmCAD::PopupMenuSaveAsPopup);
    for (QAction* bmp : {PM_SaveBMP, PM_SaveAsBMP})
        connect(bmp, &QAction::triggered, this, &TFrmCAD::PM_SaveBMPClick);
    for (QAction* jpg : {PM_SaveJPG, PM_SaveAsJPG})
        connect(jpg, &QAction::triggered, this, &TFrmCAD::PM_SaveJPGClick);
}

void TFrmCAD::OpenDrawing(const QString& path) {
    if (!IsDwgFile(path) && !IsDxfFile(path)) {
        DrawingLoaded = false;
        reportUnopened(this, path, tr("Only DWG and DXF drawings are opened."));
        return;
    }
    RzPanelWaite->show();
    RzPanelWaite->raise();
    // The notice is painted before the view blocks: a plain pass over the pending events may
    // come before the window system's next update request, so the notice paints itself now.
    RzPanelWaite->repaint();
    QCoreApplication::processEvents();
    QString reason;
    try {
        DDVue1->Close();
        DrawingLoaded = DDVue1->Open(path);
        reason = readerReason(DDVue1->openError(), path);
    } catch (const std::exception& error) {
        DrawingLoaded = false; // whatever the view raised, the message below says it
        reason = QString::fromUtf8(error.what());
    } catch (...) {
        DrawingLoaded = false;
    }
    RzPanelWaite->hide();
    QCoreApplication::processEvents();
    if (!DrawingLoaded)
        reportUnopened(this, path, reason);
}

void TFrmCAD::BtnPanClick(QObject* sender) {
    if (!DrawingLoaded)
        return;
    NavigationMode = tagOf(sender);
    issueNavigationMode();
}

// Puts the view into the interaction of the current mode with the mode's cursor.
void TFrmCAD::issueNavigationMode() {
    if (NavigationMode == kPanMode) {
        DDVue1->ViewCommand(DDVue::CommandPan);
        DDVue1->setCursor(CursorOfSlot(kPanCursorSlot));
    } else if (NavigationMode == kZoomWindowMode) {
        DDVue1->ViewCommand(DDVue::CommandZoomWindow);
        DDVue1->setCursor(CursorOfSlot(kZoomWindowCursorSlot));
    }
}

void TFrmCAD::BtnZoomAllClick() {
    if (!DrawingLoaded)
        return;
    DDVue1->ZoomExtents();
    DDVue1->setCursor(Qt::ArrowCursor);
    NavigationMode = kNoMode;
}

void TFrmCAD::BtnZoomPrevClick() {
    if (!DrawingLoaded)
        return;
    DDVue1->ViewCommand(DDVue::CommandPreviousView);
    DDVue1->setCursor(Qt::ArrowCursor);
    NavigationMode = kNoMode;
}

void TFrmCAD::DDVue1MouseDown(int, int, short nButton) {
    if (DrawingLoaded && nButton == DDVue::RightButton) {
        NavigationMode = kNoMode;
        DDVue1->setCursor(Qt::ArrowCursor);
    }
}

// The view serves one drag per interaction; the mode is issued again shortly after each.
void TFrmCAD::DDVue1MouseUp(int, int, short) {
    if (DrawingLoaded && (NavigationMode == kPanMode || NavigationMode == kZoomWindowMode))
        Timer1->start();
}

void TFrmCAD::Timer1Timer() {
    Timer1->stop();
    DDVue1->setCursor(Qt::ArrowCursor);
    issueNavigationMode();
}

void TFrmCAD::DDVue1MouseMove(int lX, int lY) {
    if (!DrawingLoaded)
        return;
    double x = 0;
    double y = 0;
    DDVue1->ScreenToWorld(lX, lY, x, y);
    // Numbers are written the user's way, whatever the interface's language.
    RzPanelMsg->setText(CoordinateReadout(x, y, QLocale::system()));
}

void TFrmCAD::PopupMenuCADPopup() {
    for (QAction* entry :
         {PM_Pan, PM_Zoomwindow, PM_Zoomall, PM_Zoomprevious, PM_SaveAs, PM_Layouts, PM_Layers})
        entry->setEnabled(DrawingLoaded);
}

// The layers of the drawing shown, switched on and off in the view while the dialog is open.
void TFrmCAD::PM_LayersClick() {
    if (!DrawingLoaded)
        return;
    LayersDialog dialog(DDVue1, this);
    if (ChineseUI)
        dialog.ApplyChineseTexts();
    // At the view's upper right corner, leaving the middle of the drawing in sight.
    const QPoint corner = DDVue1->mapToGlobal(QPoint(DDVue1->width(), 0));
    dialog.move(corner.x() - dialog.width() - kDialogInset, corner.y() + kDialogInset);
    dialog.exec();
}

void TFrmCAD::BtnSaveAsClick() {
    PopupMenuSaveAs->popup(BtnSaveAs->mapToGlobal(QPoint(0, BtnSaveAs->height())));
}

void TFrmCAD::PopupMenuSaveAsPopup() {
    PM_SaveBMP->setEnabled(DrawingLoaded);
    PM_SaveJPG->setEnabled(DrawingLoaded);
}

void TFrmCAD::PM_SaveBMPClick() {
    saveViewAs(PictureFormat::Bmp);
}

void TFrmCAD::PM_SaveJPGClick() {
    saveViewAs(PictureFormat::Jpeg);
}

// Asks for a file name (offering the last one again with the format's extension) and saves
// what the view shows there, in the format the name's extension names; a name with the
// extension of another kind of file is refused, and a failure to write reaches the standard
// error report.
void TFrmCAD::saveViewAs(PictureFormat format) {
    SaveDialog1->setNameFilter(pictureFilter(format));
    SaveDialog1->setDefaultSuffix(PictureSuffix(format));
    if (!lastPictureName.isEmpty())
        SaveDialog1->selectFile(OfferedPictureName(lastPictureName, format));
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    lastPictureName = SaveDialog1->selectedFiles().constFirst();
    const std::optional<PictureFormat> written = PictureFormatOfName(lastPictureName, format);
    if (!written) {
        ShowMessage(this, QMessageBox::Warning, tr("Warning"),
                    tr("\"%1\" was not saved: pictures are saved as BMP (.bmp) or JPEG (.jpg) "
                       "files.")
                        .arg(lastPictureName));
        return;
    }
    QCoreApplication::processEvents(); // the dialog is gone from the view before the grab
    try {
        SaveViewPicture(DDVue1, *written, lastPictureName);
    } catch (const std::exception& error) {
        ShowStandardError(this, error);
    }
}
