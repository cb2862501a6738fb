/*
 * Reports page progress from report generation in one of two places, chosen once in the
 * constructor: a modal dialog over the form's window, or a single rewritten line on standard
 * error. Generation calls through the functions that progress returns. pageDone throttles the
 * updates and draws them, and cancelled tells whether the dialog's Cancel fired.
 */
#include "ReportJobProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QWidget>

#include <cstdio>

#include "platform/ui/Terminal.h"

namespace {

QString pageUnderWay(int page, int total) {
    // In the counting pass the total is not known yet.
    return total > 0
               ? QCoreApplication::translate("ReportJobProgress", "Imprimindo página %1 de %2")
                     .arg(page)
                     .arg(total)
               : QCoreApplication::translate("ReportJobProgress", "Preparando página %1").arg(page);
}

}  // namespace

// If the form is hidden and stderr is not a terminal, neither output is used, and pageDone only
// keeps its timing.
ReportJobProgress::ReportJobProgress(QWidget* form, ReportJobTiming timing)
    : form_(form),
      timing_(timing),
      onScreen_(form && form->isVisible() && !form->testAttribute(Qt::WA_DontShowOnScreen)),
      toTerminal_(!onScreen_ && ui::standardErrorIsATerminal()) {
    sinceStart_.start();
}

ReportJobProgress::~ReportJobProgress() {
    if (wroteToTerminal_) {
        // Ends the line that the \r updates left open.
        std::fputc('\n', stderr);
    }
}

report::Progress ReportJobProgress::progress() {
    report::Progress progress;
    progress.pageDone = [this](int page, int total) { pageDone(page, total); };
    progress.cancelled = [this] { return cancelled(); };
    return progress;
}

void ReportJobProgress::pageDone(int page, int total) {
    // With the defaults, a call at 300 ms is dropped, a call at 520 ms draws, and the next draw
    // comes no sooner than 620 ms.
    if (sinceStart_.elapsed() < timing_.showAfter ||
        (sinceRedraw_.isValid() && sinceRedraw_.elapsed() < timing_.redrawInterval)) {
        return;
    }
    sinceRedraw_.start();
    const QString text = pageUnderWay(page, total);
    if (toTerminal_) {
        std::fprintf(stderr, "\r%s ", text.toLocal8Bit().constData());
        std::fflush(stderr);
        wroteToTerminal_ = true;
        return;
    }
    if (!onScreen_ || !form_) {
        return;
    }
    if (!dialog_) {
        showDialog();
    }
    dialog_->setLabelText(text);
    if (total > 0) {
        dialog_->setRange(0, total);
        dialog_->setValue(page);
    }
    // Lets a Cancel click or Esc reach the dialog while generation holds the thread.
    QCoreApplication::processEvents();
}

void ReportJobProgress::showDialog() {
    dialog_ = std::make_unique<QProgressDialog>(form_->window());
    dialog_->setWindowTitle(QCoreApplication::translate("ReportJobProgress", "Impressão"));
    dialog_->setCancelButtonText(QCoreApplication::translate("ReportJobProgress", "Cancelar"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    // Without these two settings, reaching the maximum on the last page would reset or hide the
    // dialog.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    // pageDone has already waited showAfter, so the dialog appears at once.
    dialog_->setMinimumDuration(0);
    dialog_->setRange(0, 0);  // busy until the page count is known
    // Sized for the widest text it will show.
    dialog_->setLabelText(pageUnderWay(99999, 99999));
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, [this] { cancelled_ = true; });
    dialog_->show();
}

bool ReportJobProgress::cancelled() const {
    return cancelled_;
}
