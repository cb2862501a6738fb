#pragma once

#include <QByteArray>

#include <vector>

class QIODevice;

namespace report {

// The objects of a PDF file written one after another as they come, each at
// the offset its cross-reference entry gives; the cross-reference table and
// the trailer end the file. Object numbers may be reserved before the object
// is written: a page names the page tree written last.
class PdfObjects {
public:
    explicit PdfObjects(QIODevice& out);

    int reserve();
    // Writes object `number` (reserved, not yet written) whole.
    void object(int number, const QByteArray& body);
    // Writes a stream object, its data compressed; `dictionary` holds the
    // entries other than the length and the filter.
    void stream(int number, const QByteArray& dictionary, const QByteArray& data);
    // A stream whose data is compressed already (by deflated()).
    void compressedStream(int number, const QByteArray& dictionary, const QByteArray& deflated);

    // Ends the file: every reserved object must be written.
    void finish(int catalog, int info);
    // False once a write failed.
    bool good() const { return good_; }

private:
    void write(const QByteArray& bytes);
    void begin(int number);

    QIODevice& out_;
    qint64 offset_ = 0;
    std::vector<qint64> offsets_;  // per object number from 1; -1 until written
    bool good_ = true;
};

// `data` compressed for a FlateDecode stream. Safe to call from any thread.
QByteArray deflated(const QByteArray& data);

// Appends `value` to `out` as a PDF number to `decimals` (at most 6) decimal
// places, trailing zeros dropped, and a space after it.
void appendNumber(QByteArray& out, double value, int decimals = 2);

}  // namespace report
