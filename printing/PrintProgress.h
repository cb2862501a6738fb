#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <memory>

class QProgressDialog;

namespace report {
class ReportViewer;
}

// Follows a viewer's print jobs in a progress dialog: the pages printed of the
// report's pages, and a Cancel (or Esc) that stops the job. The dialog is
// redrawn, letting in the events that bring a Cancel, as the job starts and
// then at most every kRedrawInterval, not after every page.
class PrintProgress : public QObject {
    Q_OBJECT

public:
    static constexpr int kRedrawInterval = 100;  // milliseconds

    // A child of `viewer`.
    explicit PrintProgress(report::ReportViewer& viewer);
    ~PrintProgress() override;

private:
    void pageDone(int printed, int total);
    void start(int total);
    void redraw(int printed, int total);
    void end();

    report::ReportViewer& viewer_;
    // Exists while a job runs; its Qt parent is the viewer's window, over
    // which it stands.
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer sinceRedraw_;
    // The window that printed had the keys: it gets them back from the dialog.
    bool windowHadTheKeys_ = false;
};
