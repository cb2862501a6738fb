// The print queues of a machine printing through CUPS. Every request goes to
// CUPS's default server (CUPS_HTTP_DEFAULT): the one CUPS_SERVER names, else the
// client configuration's.
#include "PrintQueue.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace report::printqueue {

namespace {

struct FreeDest {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, FreeDest>;

// "queue/instance" split in two, in UTF-8.
struct QueueName {
    explicit QueueName(const QString& name) {
        const QByteArray utf8 = name.toUtf8();
        const qsizetype slash = utf8.indexOf('/');
        queue = slash < 0 ? utf8 : utf8.left(slash);
        instance = slash < 0 ? QByteArray() : utf8.mid(slash + 1);
    }
    const char* queueOrNull() const { return queue.isEmpty() ? nullptr : queue.constData(); }
    const char* instanceOrNull() const {
        return instance.isEmpty() ? nullptr : instance.constData();
    }
    QByteArray queue;
    QByteArray instance;
};

// The queue of that name, or the default one for an empty name; null when there
// is none, and then cupsLastErrorString() says why.
Dest find(const QString& name) {
    const QueueName parts(name);
    return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, parts.queueOrNull(), parts.instanceOrNull()));
}

QString nameOf(const cups_dest_t& dest) {
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance) {
        name += QChar('/') + QString::fromUtf8(dest.instance);
    }
    return name;
}

QString lastCupsMessage() {
    return QString::fromUtf8(cupsLastErrorString());
}

std::runtime_error failure(const QString& queue, const QString& reason) {
    const QString message =
        queue.isEmpty()
            ? QCoreApplication::translate("report::PrintQueue", "Não foi possível imprimir: %1")
                  .arg(reason)
            : QCoreApplication::translate("report::PrintQueue",
                                          "Não foi possível imprimir em %1: %2")
                  .arg(queue, reason);
    return std::runtime_error(message.toStdString());
}

// Streams the file into the job as its one document; the reason when it fails.
QString sendDocument(const char* queue, int job, QFile& file, const QByteArray& title) {
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue, job, title.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        return lastCupsMessage();
    }
    QString readError;
    bool written = true;
    while (written && !file.atEnd()) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty()) {
            readError = file.errorString();
            break;
        }
        written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(),
                                       static_cast<size_t>(chunk.size())) == HTTP_STATUS_CONTINUE;
    }
    // The request is ended even after a failed write: the server's answer says why.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue) == IPP_STATUS_OK;
    if (!readError.isEmpty()) {
        return readError;
    }
    return written && finished ? QString() : lastCupsMessage();
}

}  // namespace

bool exists(const QString& name) {
    return find(name) != nullptr;
}

QString defaultQueue() {
    const Dest dest = find(QString());
    return dest ? nameOf(*dest) : QString();
}

int submitPdf(const QString& queue, const QString& pdfPath, const QString& title, int copies) {
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw failure(
            queue, QCoreApplication::translate("report::PrintQueue", "não foi possível ler %1 (%2)")
                       .arg(pdfPath, file.errorString()));
    }
    const Dest dest = find(queue);
    if (!dest) {
        throw failure(queue, lastCupsMessage());
    }
    const QString target = nameOf(*dest);

    // The options saved for the queue (lpoptions) go with the job, as lp sends
    // them; the copies asked for take the place of the saved ones.
    cups_option_t* options = nullptr;
    int optionCount = cupsAddIntegerOption("copies", std::max(1, copies), 0, &options);
    for (int i = 0; i < dest->num_options; ++i) {
        if (!cupsGetOption(dest->options[i].name, optionCount, options)) {
            optionCount =
                cupsAddOption(dest->options[i].name, dest->options[i].value, optionCount, &options);
        }
    }
    const QByteArray jobTitle = title.toUtf8();
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, jobTitle.constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job == 0) {
        throw failure(target, lastCupsMessage());
    }
    const QString reason = sendDocument(dest->name, job, file, jobTitle);
    if (!reason.isEmpty()) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
        throw failure(target, reason);
    }
    return job;
}

bool cancel(const QString& queue, int jobId) {
    // CUPS reads 0 as the queue's current job and -1 as all of its jobs, and
    // reports success for an id below those without asking the server.
    if (jobId <= 0) {
        return false;
    }
    const QueueName parts(queue);
    return cupsCancelJob2(CUPS_HTTP_DEFAULT, parts.queueOrNull(), jobId, 0) == IPP_STATUS_OK;
}

}  // namespace report::printqueue
