/*
 * Shows a report's pages in a scroll area and is the ScreenSink a screen report is generated into.
 * beginPages clears the page store, addPage appends each page and shows the first at once,
 * pageDone throttles status updates and event processing and turns a hide into a stop, and
 * endPages redraws with the final page count. Only the visible page is loaded from the store,
 * cached by its index, and painted at the zoom's scale. print sends the stored pages to the
 * printer, or waits until generation has ended.
 */
#include "ReportViewer.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "Generator.h"
#include "PagePainter.h"
#include "Report.h"

namespace report {

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    QPalette surround = viewport()->palette();
    surround.setColor(QPalette::Window, palette().color(QPalette::Dark));
    viewport()->setPalette(surround);
    viewport()->setBackgroundRole(QPalette::Window);  // a scroll area's own is the white Base
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(16);
    horizontalScrollBar()->setSingleStep(16);
}

void ReportViewer::setReport(Report* report) {
    report_ = report;
}

void ReportViewer::printToDevices() {
    if (report_) {
        report_->print(this);
    }
}

bool ReportViewer::beginPages() {
    // A second generation into this viewer is refused while one runs, so the first keeps its
    // store.
    if (generating_) {
        return false;
    }
    generating_ = true;
    cancelRequested_ = false;
    sinceEvents_.invalidate();
    store_.clear();
    // The cached page belongs to the cleared store, so it is dropped together with its index.
    loaded_.reset();
    loadedIndex_ = -1;
    page_ = 0;
    return true;
}

void ReportViewer::addPage(Page&& page, int number) {
    // Pages come in order from 1 while a generation runs here: page N is the
    // store's N-th.
    assert(generating_ && number == store_.count() + 1);
    store_.append(page);
    // Page 1 shows as soon as it exists, without waiting for the rest.
    if (number == 1) {
        showPage(1);
    }
}

bool ReportViewer::pageDone(int page, int total) {
    // The status and the user's events are seen to every tenth of a second, not
    // after every page: repainting the status would cost more than the pages.
    constexpr qint64 kEventsEveryMs = 100;
    // Page 1 always gets through, so the status appears at once; a later page gets through only
    // when 100 ms have passed since the last check, for example page 40 at 60 ms returns true
    // untouched.
    if (page > 1 && sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsEveryMs) {
        return true;
    }
    sinceEvents_.start();
    setStatus(total == 0 ? tr("Gerando página %1").arg(page)
                         : tr("Gerando página %1 de %2").arg(page).arg(total));
    // processEvents may run a handler that deletes this viewer; the QPointer is null afterwards if
    // so.
    const QPointer<ReportViewer> alive(this);
    QApplication::processEvents();
    if (!alive) {
        return false;  // deleted meanwhile: nothing of it is touched
    }
    if (!cancelRequested_) {
        return true;
    }
    // Cleared here because the report calls the screen no more after false, so no endPages
    // follows.
    generating_ = false;
    setStatus(tr("Cancelado"));
    return false;
}

void ReportViewer::endPages(bool completed) {
    generating_ = false;
    // The cached page was stamped with total 0 during generation; invalidating it makes the next
    // load carry the real count.
    loadedIndex_ = -1;  // shown again with the page count
    if (completed) {
        // page_ is still 0 when no page was made, so 1 is asked for; with an empty store,
        // visiblePage then finds nothing to draw.
        showPage(std::max(1, page_));
    }
    // The deferred print flag is cleared in every case but acts only for a completed report.
    if (std::exchange(printWhenGenerated_, false) && completed) {
        print();
    }
}

void ReportViewer::gotoPage(int number) {
    if (pageCount() == 0) {
        return;
    }
    // With 12 pages, 0 goes to page 1 and 15 to page 12.
    showPage(std::clamp(number, 1, pageCount()));
}

void ReportViewer::showPage(int number) {
    page_ = number;
    updateScrollRanges();
    viewport()->update();
    // While generating, pageDone owns the status line.
    if (!generating_) {
        setStatus(tr("Página %1 de %2").arg(page_).arg(pageCount()));
    }
    emit pageChanged();
}

void ReportViewer::setZoomSetting(ZoomSetting setting) {
    zoomSetting_ = setting;
    updateScrollRanges();
    viewport()->update();
}

void ReportViewer::setZoomPercentage(int percentage) {
    // Percentages below 1 become 1, keeping the scale positive.
    zoomPercentage_ = std::max(1, percentage);
    setZoomSetting(ZoomSetting::Percentage);
}

QSizeF ReportViewer::pageSizeMillimetres() const {
    const Page* page = visiblePage();
    // Page size units are divided by 1000 to give millimetres; with no visible page a default
    // PageSize is used.
    const PageSize size = page ? page->size : PageSize{};
    return {size.width / 1000.0, size.height / 1000.0};
}

double ReportViewer::pixelsPerMillimetre() const {
    const QSizeF page = pageSizeMillimetres();
    // A margin of kDeadSpace on each side is taken out before fitting.
    const double available = viewport()->width() - 2.0 * kDeadSpace;
    const double availableHeight = viewport()->height() - 2.0 * kDeadSpace;
    switch (zoomSetting_) {
        case ZoomSetting::PageWidth:
            // 0.1 is the floor of the fitted scales, so a window narrower than its margins still
            // gives a positive scale.
            return std::max(0.1, available / page.width());
        case ZoomSetting::WholePage:
            return std::max(0.1,
                            std::min(available / page.width(), availableHeight / page.height()));
        case ZoomSetting::Percentage:
            break;
    }
    // At 96 logical dpi and 150 percent: 96 / 25.4 * 1.5 ≈ 5.67 pixels per millimetre.
    return logicalDpiX() / 25.4 * zoomPercentage_ / 100.0;
}

void ReportViewer::updateScrollRanges() {
    const QSizeF page = pageSizeMillimetres();
    const double scale = pixelsPerMillimetre();
    // The scrolled area is the scaled page plus both margins; a range covers only what exceeds the
    // viewport, and is 0 when the page fits.
    const int width = static_cast<int>(std::ceil(page.width() * scale)) + 2 * kDeadSpace;
    const int height = static_cast<int>(std::ceil(page.height() * scale)) + 2 * kDeadSpace;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

const Page* ReportViewer::visiblePage() const {
    if (page_ < 1 || page_ > store_.count()) {
        return nullptr;
    }
    if (loadedIndex_ != page_ - 1) {
        // The loaded page is stamped with the total, or with 0 while generating since the count is
        // not yet known.
        loaded_ = withPageTotal(store_.load(page_ - 1), generating_ ? 0 : store_.count());
        loadedIndex_ = page_ - 1;
    }
    return &*loaded_;
}

void ReportViewer::paintEvent(QPaintEvent*) {
    const Page* page = visiblePage();
    if (!page) {
        return;
    }
    QPainter painter(viewport());
    const double scale = pixelsPerMillimetre();
    // A page narrower than the window stands in its middle.
    const double pageWidth = page->size.width / 1000.0 * scale;
    // Centred when the window is wider than the page, never nearer the left edge than kDeadSpace;
    // the scroll values then shift the origin.
    const double left = std::max<double>(kDeadSpace, (viewport()->width() - pageWidth) / 2);
    const QPointF origin(left - horizontalScrollBar()->value(),
                         kDeadSpace - verticalScrollBar()->value());
    painter.translate(origin);
    painter.fillRect(
        QRectF(0, 0, page->size.width / 1000.0 * scale, page->size.height / 1000.0 * scale),
        palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(*page, painter, scale);
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

void ReportViewer::hideEvent(QHideEvent* event) {
    // Hiding cancels only a running generation; an earlier request is kept, and the flag is read
    // at the next pageDone that gets through.
    cancelRequested_ = generating_ || cancelRequested_;
    QAbstractScrollArea::hideEvent(event);
}

void ReportViewer::setStatus(const QString& status) {
    // An unchanged status emits nothing.
    if (status == status_) {
        return;
    }
    status_ = status;
    emit statusChanged();
}

void ReportViewer::print() {
    if (generating_) {
        // The whole report prints once its last page is made, not what is made so far.
        printWhenGenerated_ = true;
        return;
    }
    // A print already running, an empty store, or a declined print dialog ends it without
    // printing.
    if (printing_ || pageCount() == 0 ||
        (report_ && report_->showPrintDialog && !configurePrinter(this))) {
        return;
    }
    PageDevice printer = PageDevice::printer();
    const QPointer<ReportViewer> alive(this);
    printing_ = true;
    cancelPrintRequested_ = false;
    // The guard clears printing_ and emits printEnded on every way out, exceptions included, but
    // only while the viewer still exists.
    const auto ended = qScopeGuard([&] {
        if (alive) {
            printing_ = false;
            emit printEnded();
        }
    });
    const bool completed =
        printPages(printer, [&](const auto& sink) { return printShownPages(sink, alive); });
    if (alive) {
        setStatus(completed ? tr("Impresso em %1").arg(printer.target())
                            : tr("Impressão cancelada"));
    }
}

// False when the job was cancelled, or the viewer deleted, by an event let
// through while it printed: nothing of the viewer is touched then.
bool ReportViewer::printShownPages(const std::function<void(const Page&)>& sink,
                                   const QPointer<ReportViewer>& alive) {
    const int total = store_.count();
    // Progress is emitted before each page and once more after the last, so with 3 pages receivers
    // see 0, 1, 2, 3; the deletion and cancel checks follow each emission, since a receiver may
    // let events through.
    for (int printed = 0;; ++printed) {
        emit printProgress(printed, total);
        if (!alive || cancelPrintRequested_) {
            return false;
        }
        if (printed == total) {
            return true;
        }
        // Each stored page is stamped with the final total as it goes to the sink.
        sink(withPageTotal(store_.load(printed), total));
    }
}

}  // namespace report
