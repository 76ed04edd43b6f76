#pragma once

#include "drawing/RenderedThumbnail.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class ThumbGrid;
class ThumbJobList;
class UiHandOver;

// Draws the picture of a drawing file that carries no preview, at most Size pixels square;
// throws when it cannot. Called on the loader thread.
using ThumbRenderer = std::function<QImage(const QString& path, int size)>;

// The background thumbnail loader. It paces the work: its loop hands one step at a time to
// the user-interface thread and waits for it there. A step that finds the queue empty
// suspends the loader; queueing a job resumes it. The one piece of work it does itself is
// drawing the pictures of drawings without a preview, which takes too long for the
// user-interface thread; the picture is then handed to the grid in a step of its own.
// Destroying the loader stops it and waits for its loop to end while still serving its
// hand-overs.
class TImageLoadThread {
public:
    TImageLoadThread(ThumbGrid& grid, ThumbJobList& jobs, UiHandOver& handOver,
                     bool createSuspended, ThumbRenderer render = RenderThumbnail);
    ~TImageLoadThread();
    TImageLoadThread(const TImageLoadThread&) = delete;
    TImageLoadThread& operator=(const TImageLoadThread&) = delete;

    // Asks the loop to end after its current step.
    void Terminate() { stopRequested = true; }
    bool Terminated() const { return stopRequested; }
    // Read and written on the user-interface thread only.
    bool Suspended() const { return suspended; }
    void Resume();
    bool Finished() const { return finished; }

private:
    // A cell whose picture the loader draws from the drawing's geometry.
    struct DrawingJob {
        int idx = 0;
        QString path;
        int size = 0;
    };

    void Execute();
    // One step, on the user-interface thread: takes the first job; a visible DWG cell gets
    // its drawing's preview, a cell scrolled out of view goes back to State 0. Returns the
    // drawing to draw when the visible cell is a DXF file or a DWG file without a preview.
    std::optional<DrawingJob> LoadNextThumb();
    // True when the cell is finished: its preview is in, or the file cannot be read and the
    // cell keeps its icon. False when the file carries no preview.
    bool LoadThumbPreview(int idx, const QString& path);
    // On the loader thread: draws the picture, then hands it to the grid.
    void DrawThumb(const DrawingJob& job);
    // On the user-interface thread: the picture goes to the cell, and the cell is finished,
    // unless the cell shows another file by now (the grid was rebuilt meanwhile).
    void PutDrawnThumb(const DrawingJob& job, const QImage& picture);
    void Suspend();
    void waitWhileAsleep();

    ThumbGrid& Grid;
    ThumbJobList& Jobs;
    UiHandOver& handOver;
    ThumbRenderer render;
    QImage WorkBitmap; // every preview is read into it; the grid keeps copies
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> finished{false};
    bool suspended = false;
    std::mutex sleepMutex;
    std::condition_variable wake;
    bool asleep = false;
    std::thread thread;
};
