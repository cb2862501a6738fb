#pragma once

#include <QString>

namespace report {

// The machine's print queues, as its printing system names them (CUPS here,
// PrintQueueCups.cpp). An empty queue name means the default queue; a name may
// carry an instance ("queue/instance"), whose saved options go with its jobs.
namespace printqueue {

// Whether the queue exists; for an empty name, whether there is a default queue.
bool exists(const QString& name);

// The default queue's name; empty when there is none.
QString defaultQueue();

// Sends a finished PDF file as one job (document format application/pdf) to
// `queue` (empty: the default), `copies` copies (at least one), titled `title`;
// returns the job's id. Throws std::runtime_error naming the queue, with the
// printing system's message, when the file cannot be read or the job cannot be
// created or sent; a job already created is then cancelled.
int submitPdf(const QString& queue, const QString& pdfPath, const QString& title, int copies);

// Cancels a job sent before; false when the printing system refuses (no such
// job, or one that has already ended).
bool cancel(const QString& queue, int jobId);

}  // namespace printqueue

}  // namespace report
