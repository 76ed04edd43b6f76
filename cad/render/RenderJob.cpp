#include "cad/render/RenderJob.h"

#include "cad/render/PainterBackEnd.h"
#include "cad/render/ShiftedPicture.h"

#include <QMetaObject>

namespace cad::render {

RenderJob::RenderJob(QObject* parent) : QObject(parent) {
    qRegisterMetaType<ViewTransform>();
    worker_ = std::thread([this] { work(); });
}

RenderJob::~RenderJob() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.reset();
        stopRunning();
    }
    wake_.notify_one();
    worker_.join();
}

void RenderJob::stopRunning() {
    ++epoch_;
}

void RenderJob::setScene(std::shared_ptr<const Scene> scene) {
    std::lock_guard lock(mutex_);
    scene_ = std::move(scene);
    overview_.reset();
    stopRunning();
}

void RenderJob::request(const ViewTransform& view, QRgb background) {
    {
        std::lock_guard lock(mutex_);
        // A picture of another size cannot stand in for the new one.
        if (runningSize_.isValid() && runningSize_ != view.size())
            stopRunning();
        pending_ = Request{scene_, view, background, ++requested_, epoch_.load()};
    }
    wake_.notify_one();
}

void RenderJob::cancel() {
    std::lock_guard lock(mutex_);
    pending_.reset();
    stopRunning();
    delivered_ = requested_;
}

bool RenderJob::waiting() const {
    std::lock_guard lock(mutex_);
    return pending_.has_value();
}

bool RenderJob::busy() const {
    std::lock_guard lock(mutex_);
    return delivered_.load() != requested_;
}

std::optional<RenderJob::Request> RenderJob::nextRequest() {
    std::unique_lock lock(mutex_);
    for (;;) {
        runningSize_ = QSize();
        wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        if (stopping_)
            return std::nullopt;
        Request job = std::move(*pending_);
        pending_.reset();
        if (!stopped(job)) {
            runningSize_ = job.view.size();
            return job;
        }
    }
}

void RenderJob::work() {
    while (const std::optional<Request> next = nextRequest()) {
        const Request& job = *next;
        QImage picture(job.view.size(), QImage::Format_RGB32);
        if (!job.scene) {
            lastDrawn_ = {};
            picture.fill(job.background);
            deliver(picture, job, true);
            continue;
        }
        // Once a quick picture shows, a newer request makes the exact one useless.
        const bool quick = deliverMoved(job) || deliverCoarse(job);
        const auto useless = [&] { return stopped(job) || (quick && waiting()); };
        const auto start = std::chrono::steady_clock::now();
        if (!paintScene(*job.scene, job.view, picture, job.background, useless) || stopped(job))
            continue;
        deliver(picture, job, true);
        // Moving a picture pays only where a fresh one takes longer than a frame.
        const bool slow = std::chrono::steady_clock::now() - start > coarseAfter_.load();
        lastDrawn_ = slow ? Drawn{job.scene, job.view, job.background, picture} : Drawn{};
        // Views of a part of the drawing look its primitives up in the index.
        if (!waiting())
            job.scene->index();
        if (slow && !waiting() && !overviewFor(job))
            drawOverviewFor(job);
    }
}

std::shared_ptr<const OverviewPicture> RenderJob::overviewFor(const Request& job) const {
    std::lock_guard lock(mutex_);
    const bool fits =
        overview_ && scene_ == job.scene && overview_->isFor(job.view.size(), job.background);
    return fits ? overview_ : nullptr;
}

bool RenderJob::deliverMoved(const Request& job) {
    if (lastDrawn_.scene.lock() != job.scene || lastDrawn_.background != job.background)
        return false;
    auto moved = shiftedPicture(*job.scene, lastDrawn_.picture, lastDrawn_.view, job.view,
                                job.background, [&] { return stopped(job); });
    if (!moved)
        return false;
    deliver(*moved, job, false);
    lastDrawn_ = {job.scene, job.view, job.background, *moved};
    return true;
}

bool RenderJob::deliverCoarse(const Request& job) {
    const auto overview = overviewFor(job);
    if (!overview || !overview->covers(job.view))
        return false;
    QImage picture(job.view.size(), QImage::Format_RGB32);
    overview->paint(job.view, picture);
    deliver(picture, job, false);
    // The last picture drawn now lies behind a jump of the view, most likely
    // far: nothing is moved until an exact picture is shown again.
    lastDrawn_ = {};
    return true;
}

// Drawn while no request waits; one that comes stops it, to be drawn again
// after a later picture. One of another background or view size goes first.
void RenderJob::drawOverviewFor(const Request& job) {
    {
        std::lock_guard lock(mutex_);
        overview_.reset();
    }
    auto drawn = OverviewPicture::draw(*job.scene, job.view.size(), job.background,
                                       [&] { return stopped(job) || waiting(); });
    std::lock_guard lock(mutex_);
    if (drawn && scene_ == job.scene)
        overview_ = std::make_shared<const OverviewPicture>(std::move(*drawn));
}

void RenderJob::deliver(const QImage& picture, const Request& job, bool final) {
    // Runs the hand-over on the job's own thread; a cancel by then wins.
    QMetaObject::invokeMethod(
        this,
        [this, picture, final, view = job.view, sequence = job.sequence, epoch = job.epoch] {
            if (epoch_.load() != epoch || sequence <= delivered_.load())
                return;
            if (final)
                delivered_ = sequence;
            emit rendered(picture, view);
        },
        Qt::QueuedConnection);
}

} // namespace cad::render
