#pragma once
// One piece of link work at a time on a thread of its own: a pager exchange,
// or a look at the ports. The window's thread only starts it, shows what it
// reports and takes commands meanwhile; it never waits for the line.
//
// What the exchange reports (progress, status texts) reaches the window as
// queued signals. Tones and the pause between them are the worker's: they
// block it, not the window. A stop (Cancel, Escape, the window closing)
// is one flag that the exchange asks at every progress step and the port's
// wait check asks while a write waits for the line.

#include "link/Exchanges.h"
#include "ui/Tone.h"
#include "ui/Translations.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace pager::ui {

class TransferThread final : public QObject, private pager::LinkObserver {
    Q_OBJECT
public:
    using Work = std::function<void(pager::LinkObserver&)>;

    explicit TransferThread(QObject* parent = nullptr);
    // Stops a running work and waits for its thread; Finished is not sent.
    ~TransferThread() override;
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;

    // Runs work on the worker thread with this object as its observer;
    // false (and nothing run) while an earlier work has not finished.
    bool Start(Work work);
    // From Start until Finished has been sent.
    bool Running() const { return running_; }
    // Ends the work at its next step or wait; safe from any thread.
    void RequestStop() { stop_ = true; }
    bool StopRequestedSoFar() const { return stop_; }
    // Where the exchange's tones go (none: silent); taken at the next Start.
    void SetToneSink(pager::ToneSink* sink) { nextSink_ = sink; }

signals:
    void ProgressStarted(int max);
    void ProgressStepped();
    void StatusChanged(const QString& text);
    // On the window's thread, once the work has returned and its thread is
    // gone: whatever the work filled in may be read now.
    void Finished();
    // From the worker as it ends; handled on this object's thread.
    void WorkEnded();

private:
    void JoinEnded();
    // Waits for the thread, if there is one, and lets it go.
    void Join();

    // pager::LinkObserver, called on the worker thread.
    void ProgressStart(int max) override { emit ProgressStarted(max); }
    void ProgressStep() override { emit ProgressStepped(); }
    void ShowStatus(const std::string& text) override
    {
        emit StatusChanged(ShownText(text));
    }
    void Tone(int hz, int ms) override
    {
        if (sink_)
            sink_->Tone(hz, ms);
    }
    void Pause(int ms) override;
    bool StopRequested() override { return stop_; }

    // A QThread, not a thread Qt would have to adopt when it first emits:
    // adopted threads are watched and cleaned up behind our back, which
    // Windows builds of Qt do on a thread of their own.
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    pager::ToneSink* nextSink_ = nullptr;
    pager::ToneSink* sink_ = nullptr;
};

} // namespace pager::ui
