#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

#include "platform/report/Generator.h"

class QProgressDialog;
class QWidget;

// In milliseconds: a job shows its progress once it has run `showAfter`, and
// redraws it at most every `redrawInterval`.
struct ReportJobTiming {
    int showAfter = 500;
    int redrawInterval = 100;
};

// Follows a report printed from its form, page by page: for a job longer than
// about half a second, a progress dialog over the form (the pages made, a
// Cancel and Esc that stop the job); with no form on the screen (a batch run),
// the same on standard error when it is a terminal. The dialog is redrawn,
// letting in the events that bring a Cancel, at most every redraw interval.
class ReportJobProgress {
public:
    // `form` null or not on the screen: the terminal.
    explicit ReportJobProgress(QWidget* form, ReportJobTiming timing = {});
    ~ReportJobProgress();
    ReportJobProgress(const ReportJobProgress&) = delete;
    ReportJobProgress& operator=(const ReportJobProgress&) = delete;

    // What the report's generation calls; valid while this lives.
    report::Progress progress();

private:
    void pageDone(int page, int total);
    bool cancelled() const;
    void showDialog();

    QPointer<QWidget> form_;
    ReportJobTiming timing_;
    bool onScreen_;
    bool toTerminal_;
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer sinceStart_;
    QElapsedTimer sinceRedraw_;  // invalid until the first redraw
    bool cancelled_ = false;
    bool wroteToTerminal_ = false;
};
