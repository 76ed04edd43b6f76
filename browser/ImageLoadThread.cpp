#include "browser/ImageLoadThread.h"

#include "browser/ThumbEntry.h"
#include "browser/ThumbJobList.h"
#include "browser/UiHandOver.h"
#include "drawing/CADFunctions.h"
#include "platform/ThumbGrid.h"

#include <QScopeGuard>

TImageLoadThread::TImageLoadThread(ThumbGrid& grid, ThumbJobList& jobs, UiHandOver& handOver,
                                   bool createSuspended, ThumbRenderer render)
    : Grid(grid), Jobs(jobs), handOver(handOver), render(std::move(render)),
      suspended(createSuspended), asleep(createSuspended) {
    thread = std::thread([this] { Execute(); });
}

TImageLoadThread::~TImageLoadThread() {
    Terminate();
    Resume();
    handOver.serveUntil(finished);
    thread.join();
}

void TImageLoadThread::Resume() {
    suspended = false;
    {
        const std::lock_guard guard(sleepMutex);
        asleep = false;
    }
    wake.notify_all();
}

void TImageLoadThread::Suspend() {
    suspended = true;
    const std::lock_guard guard(sleepMutex);
    asleep = true;
}

void TImageLoadThread::waitWhileAsleep() {
    std::unique_lock lock(sleepMutex);
    // A stop request ends the sleep as well: a step that suspended the loader while the stop
    // was on its way must not keep it asleep for good.
    wake.wait(lock, [this] { return !asleep || stopRequested; });
}

void TImageLoadThread::Execute() {
    waitWhileAsleep();
    while (!stopRequested) {
        std::optional<DrawingJob> drawing;
        try {
            handOver.runOnUiThread([&] { drawing = LoadNextThumb(); });
        } catch (...) {
            // A failed step costs only its own job.
        }
        if (drawing && !stopRequested)
            DrawThumb(*drawing);
        waitWhileAsleep();
    }
    finished = true;
}

std::optional<TImageLoadThread::DrawingJob> TImageLoadThread::LoadNextThumb() {
    std::optional<qint32> idx;
    {
        const std::lock_guard guard(Jobs.lock());
        idx = Jobs.takeFirst();
        if (!idx) {
            Suspend();
            return {};
        }
    }
    // A cell that has left the view before its turn goes back to new, so that it is queued
    // again when it is painted again. A job for a cell that no longer exists ends here too.
    if (!Grid.isCellVisible(*idx)) {
        ThumbEntry::setState(Grid, *idx, ThumbEntry::New);
        return {};
    }
    const QString kind = ThumbEntry::kind(Grid, *idx);
    const QString path = InfoPath(ThumbEntry::info(Grid, *idx));
    const bool dwg = kind == QLatin1String("2");
    const bool dxf = kind == QLatin1String("3") && IsDxfFile(path);
    if ((dwg && !LoadThumbPreview(*idx, path)) || dxf)
        return DrawingJob{*idx, path, Grid.thumbWidth()};
    return {};
}

bool TImageLoadThread::LoadThumbPreview(int idx, const QString& path) {
    // A file whose preview cannot be read keeps its icon for good: the cell is finished all
    // the same, and the failure travels on to the loader, which drops it.
    auto finished = qScopeGuard([&] { ThumbEntry::setState(Grid, idx, ThumbEntry::Loaded); });
    if (!LoadDrawingPreview(WorkBitmap, path)) {
        finished.dismiss(); // not finished: its picture is drawn instead
        return false;
    }
    Grid.setCellPicture(idx, WorkBitmap.convertToFormat(QImage::Format_RGB888));
    return true;
}

void TImageLoadThread::DrawThumb(const DrawingJob& job) {
    QImage picture;
    try {
        picture = render(job.path, job.size);
    } catch (const std::exception&) {
        // A drawing that cannot be drawn keeps its icon.
    }
    try {
        handOver.runOnUiThread([&] { PutDrawnThumb(job, picture); });
    } catch (...) {
        // The cell is gone: nothing to put the picture in.
    }
}

void TImageLoadThread::PutDrawnThumb(const DrawingJob& job, const QImage& picture) {
    if (job.idx >= Grid.cellCount() || InfoPath(ThumbEntry::info(Grid, job.idx)) != job.path)
        return;
    if (!picture.isNull())
        Grid.setCellPicture(job.idx, picture);
    ThumbEntry::setState(Grid, job.idx, ThumbEntry::Loaded);
}
