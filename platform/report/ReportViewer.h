#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <optional>

#include "DisplayList.h"
#include "PageStore.h"
#include "ScreenSink.h"

namespace report {

class Report;

enum class ZoomSetting { PageWidth, WholePage, Percentage };

// Shows a generated report one page at a time: the screen a report for the
// screen is generated into. Pages go into a page store, so only the visible
// page is ever loaded and drawn. Generation lets the window's events through
// and stops when the viewer is hidden or goes.
class ReportViewer : public QAbstractScrollArea, private ScreenSink {
    Q_OBJECT

public:
    explicit ReportViewer(QWidget* parent = nullptr);

    Report* report() const { return report_; }
    void setReport(Report* report);

    // The report's print-to-devices command: a report for the screen is
    // generated here, and its first page shown as soon as it is made.
    void printToDevices();
    bool generating() const { return generating_; }

    int absolutePageNo() const { return page_; }
    int pageCount() const { return store_.count(); }
    // Page numbers outside the report are taken to its first or last page.
    void gotoPage(int number);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(page_ - 1); }
    void nextPage() { gotoPage(page_ + 1); }
    void lastPage() { gotoPage(pageCount()); }

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percentage);
    // Screen pixels per millimetre at the current zoom.
    double pixelsPerMillimetre() const;

    // Prints the shown report on the printer of the current settings and says
    // where it went; asked while the report is still being made, it prints the
    // whole report once the last page is made. Asked while printing, or with
    // no page to print, it does nothing.
    void print();
    bool printing() const { return printing_; }
    // Stops the print job under way before its next page: the printer or the
    // file gets none of it (see PageDevice::cancel), and the status says so.
    void cancelPrinting() { cancelPrintRequested_ = printing_; }

    QString status() const { return status_; }
    // Space around the page, in pixels.
    static constexpr int kDeadSpace = 30;

signals:
    void pageChanged();
    void statusChanged();
    // A print job has handed `printed` of the report's `total` pages to the
    // printer: 0 as it starts, `total` before the document is ended. A
    // receiver may let events through and cancel the job.
    void printProgress(int printed, int total);
    // The print job ended: printed, cancelled or failed.
    void printEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool beginPages() override;
    void addPage(Page&& page, int number) override;
    bool pageDone(int page, int total) override;
    void endPages(bool completed) override;

    void setStatus(const QString& status);
    bool printShownPages(const std::function<void(const Page&)>& sink,
                         const QPointer<ReportViewer>& alive);
    void showPage(int number);
    void updateScrollRanges();
    const Page* visiblePage() const;
    QSizeF pageSizeMillimetres() const;

    Report* report_ = nullptr;
    PageStore store_;
    int page_ = 0;
    mutable std::optional<Page> loaded_;
    mutable int loadedIndex_ = -1;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
    bool generating_ = false;
    bool printWhenGenerated_ = false;
    bool printing_ = false;
    bool cancelPrintRequested_ = false;
    bool cancelRequested_ = false;
    QElapsedTimer sinceEvents_;  // since the status and the events were last seen to
};

}  // namespace report
