/*
 * Writes PDF objects one after another to a QIODevice, recording each one's byte offset for the
 * cross-reference table built by finish. Numbers come from reserve, counting from 1, and each is
 * begun exactly once. It also holds the helpers the writers share: per-thread libdeflate
 * compression and compact number formatting.
 */
#include "PdfObjects.h"

#include <QIODevice>

#include <libdeflate.h>

#include <cassert>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace report {

namespace {

// Level 6 is zlib's default: what most writers choose between time and size.
constexpr int kCompressionLevel = 6;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

// One compressor per thread, made at the thread's first call, so deflated can run on several
// threads at once; a failed allocation throws std::bad_alloc.
libdeflate_compressor& compressor() {
    thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> one(
        libdeflate_alloc_compressor(kCompressionLevel));
    if (!one) {
        throw std::bad_alloc();
    }
    return *one;
}

}  // namespace

QByteArray deflated(const QByteArray& data) {
    libdeflate_compressor& c = compressor();
    // The buffer starts at libdeflate's bound for this input size and is then cut to the bytes
    // written.
    QByteArray out(static_cast<qsizetype>(
                       libdeflate_zlib_compress_bound(&c, static_cast<size_t>(data.size()))),
                   Qt::Uninitialized);
    const size_t size =
        libdeflate_zlib_compress(&c, data.constData(), static_cast<size_t>(data.size()), out.data(),
                                 static_cast<size_t>(out.size()));
    assert(size > 0 && "the bound always holds the compressed data");
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

// Digits are built backwards from the buffer's end. Example: -1.5 with 2 decimals scales to -150;
// the sign is written, the fraction 50 drops its trailing zero to ".5" and the whole part 1 goes
// before it, giving "-1.5 ". A value that rounds to 0 gets no sign.
void appendNumber(QByteArray& out, double value, int decimals) {
    assert(decimals >= 0 && decimals <= 6);
    static constexpr long long kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const long long scale = kScales[decimals];
    long long scaled = std::llround(value * static_cast<double>(scale));
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    char digits[32];
    char* const end = digits + sizeof digits;
    char* start = end;
    long long fraction = scaled % scale;
    int places = decimals;
    while (places > 0 && fraction % 10 == 0) {  // trailing zeros dropped
        fraction /= 10;
        --places;
    }
    if (places > 0) {
        for (int i = 0; i < places; ++i, fraction /= 10) {
            *--start = static_cast<char>('0' + fraction % 10);
        }
        *--start = '.';
    }
    long long whole = scaled / scale;
    do {
        *--start = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    out.append(start, end - start);
    out += ' ';
}

PdfObjects::PdfObjects(QIODevice& out) : out_(out) {
    // The comment's bytes above 127 tell transfer programs the file is binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// Object N's offset lives at index N - 1.
int PdfObjects::reserve() {
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size());
}

void PdfObjects::begin(int number) {
    assert(number >= 1 && number <= static_cast<int>(offsets_.size()));
    assert(offsets_[number - 1] < 0 && "each object is written once");
    // The offset recorded is where the "N 0 obj" header starts, which is where the cross-reference
    // entry must point.
    offsets_[number - 1] = offset_;
    write(QByteArray::number(number) + " 0 obj\n");
}

void PdfObjects::object(int number, const QByteArray& body) {
    begin(number);
    write(body);
    write("\nendobj\n");
}

void PdfObjects::stream(int number, const QByteArray& dictionary, const QByteArray& data) {
    compressedStream(number, dictionary, deflated(data));
}

void PdfObjects::compressedStream(int number, const QByteArray& dictionary,
                                  const QByteArray& deflatedData) {
    begin(number);
    write("<<" + dictionary + "/Filter/FlateDecode/Length " +
          QByteArray::number(deflatedData.size()) + ">>\nstream\n");
    write(deflatedData);
    write("\nendstream\nendobj\n");
}

void PdfObjects::finish(int catalog, int info) {
    const qint64 table = offset_;
    // Entry 0 heads the free list; every entry formats to exactly 20 bytes, as the table's fixed
    // layout needs.
    QByteArray xref = "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n";
    xref += "0000000000 65535 f \n";
    char entry[32];
    for (const qint64 offset : offsets_) {
        assert(offset >= 0 && "every reserved object is written");
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        xref += entry;
    }
    xref += "trailer\n<</Size " + QByteArray::number(offsets_.size() + 1) + "/Root " +
            QByteArray::number(catalog) + " 0 R/Info " + QByteArray::number(info) +
            " 0 R>>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    write(xref);
}

void PdfObjects::write(const QByteArray& bytes) {
    // After a failed write nothing more reaches the device, but offset_ still advances.
    if (good_ && out_.write(bytes) != bytes.size()) {
        good_ = false;
    }
    offset_ += bytes.size();
}

}  // namespace report
