#pragma once
// Renders views of a scene on a worker thread, so that the user-interface
// thread never waits for a big drawing: it asks for a view, keeps showing the
// last picture (placed by ViewTransform::pictureTransformFrom), and receives
// new ones through `rendered`. A new request replaces the one still waiting;
// the one in progress is finished and delivered (during a pan or a series of
// zooms the pictures keep coming at the rate they can be made), unless the
// view's size, the scene or cancel() made it useless. The latest request is
// always delivered last.
//
// A scene whose pictures take longer than a frame gets quick pictures first,
// delivered within a few milliseconds, and the exact picture after them, or
// not at all when a newer request comes first. A view moved by whole pixels
// since the last picture shown gets that picture moved, with only what comes
// into view drawn; another view gets a coarse picture made from an overview
// of the scene (drawn once, while the job has nothing else to do), where the
// overview covers it. So pictures follow a moving view at the rate of the
// quick ones, and the view shows the exact picture once it holds still.

#include "cad/render/OverviewPicture.h"
#include "cad/render/Scene.h"
#include "cad/render/ViewTransform.h"

#include <QImage>
#include <QObject>
#include <QRgb>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace cad::render {

class RenderJob : public QObject {
    Q_OBJECT
public:
    explicit RenderJob(QObject* parent = nullptr);
    ~RenderJob() override;

    // The scene later requests draw; null draws empty pictures.
    void setScene(std::shared_ptr<const Scene> scene);
    // Asks for a picture of `view` over `background`; replaces any request not
    // yet delivered.
    void request(const ViewTransform& view, QRgb background);
    // Drops the pending request and stops the one in progress.
    void cancel();
    // True while the exact picture of a request has not been delivered.
    bool busy() const;
    // Scenes whose exact pictures take longer than this get coarse pictures
    // first (zero: every scene, once its overview is drawn).
    void setCoarsePicturesAfter(std::chrono::milliseconds frame) { coarseAfter_ = frame; }

signals:
    // Delivered on the thread the job lives in.
    void rendered(const QImage& picture, const cad::render::ViewTransform& view);

private:
    struct Request {
        std::shared_ptr<const Scene> scene;
        ViewTransform view;
        QRgb background = 0;
        std::uint64_t sequence = 0; // numbers requests in order
        std::uint64_t epoch = 0;    // what cancelling advances
    };
    void work();
    std::optional<Request> nextRequest(); // waits for one; none when stopping
    bool waiting() const;                 // whether a request is pending
    // Whether a cancel, a new scene or a request of another size since `job`
    // made its pictures useless.
    bool stopped(const Request& job) const { return epoch_.load() != job.epoch; }
    // Delivers the last picture drawn, moved, when the job's view is that
    // picture's moved by whole pixels.
    bool deliverMoved(const Request& job);
    // Delivers a coarse picture of the job's view when the overview covers it.
    bool deliverCoarse(const Request& job);
    // The overview, where it is of the job's scene, background and view size.
    std::shared_ptr<const OverviewPicture> overviewFor(const Request& job) const;
    void drawOverviewFor(const Request& job);
    // A final picture is the one of the request; another may still follow a coarse one.
    void deliver(const QImage& picture, const Request& job, bool final);
    void stopRunning(); // with mutex_ held

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<const Scene> scene_;
    std::optional<Request> pending_;
    QSize runningSize_;
    std::uint64_t requested_ = 0;
    std::atomic<std::uint64_t> epoch_{0};
    std::atomic<std::uint64_t> delivered_{0};
    std::atomic<std::chrono::milliseconds> coarseAfter_{std::chrono::milliseconds(33)};
    std::shared_ptr<const OverviewPicture> overview_; // of scene_; goes with it
    // The worker's own: the picture shown last, where it is exact or moved
    // and of a view whose exact picture took longer than a frame; moved
    // pictures are made from it.
    struct Drawn {
        std::weak_ptr<const Scene> scene;
        ViewTransform view;
        QRgb background = 0;
        QImage picture;
    };
    Drawn lastDrawn_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace cad::render
