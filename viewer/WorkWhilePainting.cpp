#include "viewer/WorkWhilePainting.h"

#include <QEventLoop>
#include <QMetaObject>

#include <exception>
#include <thread>

void workWhilePainting(const std::function<void()>& work) {
    QEventLoop waiting;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so that it ends the loop even when the work is done before
        // the loop has started.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
