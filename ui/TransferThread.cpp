/*
 * Runs one work at a time on a QThread and acts as its observer. When the work returns, the worker
 * emits WorkEnded, which is queued back to this object's thread. There JoinEnded waits for the
 * thread and then sends Finished. Pause sleeps in short slices so that a stop cuts it short.
 */
#include "ui/TransferThread.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace pager::ui {

namespace {

// A pause ends this soon after a stop.
constexpr int PauseSliceMs = 10;

} // namespace

TransferThread::TransferThread(QObject* parent) : QObject(parent)
{
    // Queued, so the join runs on this object's thread and never inside the worker that is still
    // emitting.
    connect(this, &TransferThread::WorkEnded, this, &TransferThread::JoinEnded,
            Qt::QueuedConnection);
}

TransferThread::~TransferThread()
{
    stop_ = true;
    Join();
}

void TransferThread::Join()
{
    if (thread_) {
        thread_->wait();
        thread_.reset();
    }
}

bool TransferThread::Start(Work work)
{
    if (running_ || thread_)
        return false;
    running_ = true;
    stop_ = false;
    // Copied here so that a SetToneSink during a work leaves the worker's sink unchanged.
    sink_ = nextSink_;
    thread_.reset(QThread::create([this, work = std::move(work)] {
        work(*this);
        emit WorkEnded();
    }));
    thread_->start();
    return true;
}

void TransferThread::JoinEnded()
{
    // The work has returned; its thread ends right after the signal.
    Join();
    running_ = false;
    emit Finished();
}

void TransferThread::Pause(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // With ms 25 and no stop, this sleeps 10, 10 and then the remaining 5.
    while (!stop_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(
            std::min(std::chrono::milliseconds(PauseSliceMs),
                     std::chrono::duration_cast<std::chrono::milliseconds>(
                         end - std::chrono::steady_clock::now())));
}

} // namespace pager::ui
