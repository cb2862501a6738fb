/*
 * Follows a report viewer's print signals. The first page's report opens an application-modal
 * progress dialog over the viewer's window, later ones redraw it at most once per redraw interval,
 * and the end signal closes it and gives the keyboard back to the window if it had it. Cancel in
 * the dialog goes to the viewer's cancelPrinting, and the object is parented to the viewer, so it
 * is destroyed with it.
 */
#include "PrintProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>
#include <utility>

#include "platform/report/ReportViewer.h"

PrintProgress::PrintProgress(report::ReportViewer& viewer) : QObject(&viewer), viewer_(viewer) {
    connect(&viewer, &report::ReportViewer::printProgress, this, &PrintProgress::pageDone);
    connect(&viewer, &report::ReportViewer::printEnded, this, &PrintProgress::end);
}

PrintProgress::~PrintProgress() = default;

namespace {

QString pageUnderWay(int printed, int total) {
    // The page under way is printed + 1, capped at the total: with 4 of 5 printed it shows page 5
    // of 5, and with 5 printed it still shows 5.
    return PrintProgress::tr("Imprimindo página %1 de %2")
        .arg(std::min(printed + 1, total))
        .arg(total);
}

}  // namespace

void PrintProgress::pageDone(int printed, int total) {
    if (printed == 0) {
        start(total);
    } else if (!dialog_ || sinceRedraw_.elapsed() < kRedrawInterval) {
        return;
    }
    redraw(printed, total);
}

void PrintProgress::start(int total) {
    windowHadTheKeys_ = viewer_.window()->isActiveWindow();
    dialog_ = std::make_unique<QProgressDialog>(viewer_.window());
    dialog_->setWindowTitle(tr("Impressão"));
    dialog_->setCancelButtonText(tr("Cancelar"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    // With auto reset and auto close off, reaching the maximum neither resets nor hides the
    // dialog; only end closes it.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setRange(0, total);
    dialog_->setLabelText(pageUnderWay(total, total));  // sized for the widest text
    connect(dialog_.get(), &QProgressDialog::canceled, &viewer_,
            &report::ReportViewer::cancelPrinting);
    dialog_->show();
}

void PrintProgress::end() {
    dialog_.reset();
    // exchange clears the flag, so a later end without a start does not activate the window again.
    if (std::exchange(windowHadTheKeys_, false)) {
        viewer_.window()->activateWindow();
    }
}

void PrintProgress::redraw(int printed, int total) {
    dialog_->setLabelText(pageUnderWay(printed, total));
    dialog_->setValue(printed);
    // Processing events lets the dialog repaint and a Cancel click be handled while printing keeps
    // the thread busy.
    QCoreApplication::processEvents();
    sinceRedraw_.start();
}
