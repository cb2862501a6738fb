/*
 * Encodes each appended row into tagged bytes and keeps them in memory blocks until the total
 * would pass the memory limit, then in a temporary file, with one offset per row marking where its
 * bytes begin. Encoder writes each value's tag and payload, and Decoder walks the same layout back
 * into Variants. The file holds the leading bytes and blocks_ the rest, so a row's offset alone
 * tells whether it is read from a block or from a window loaded out of the file.
 */
#include "RowBuffer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "TemporaryFile.h"

namespace db {

namespace {

// A block of rows in memory, and one write to the file and one read from it:
// after spilling, the rows gathered before they are written, and the window read
// back at a time.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// Tags are single bytes, and both Encoder and Decoder compute them as kWholeNumber or kWholeDate
// plus a scale index, so those two runs must keep their order and match kNumberScales and
// kDateScales.
enum Tag : std::uint8_t {
    kNull,
    kFalse,
    kTrue,
    kInteger,
    kWholeNumber,
    kNumberOneDecimal,  // scaled by 10, 100 and 1000
    kNumberTwoDecimals,
    kNumberThreeDecimals,
    kNumber,
    kWholeDate,
    kDateInSeconds,
    kDate,
    kText,
    kBlob,
};

constexpr double kNumberScales[] = {1, 10, 100, 1000};
constexpr double kDateScales[] = {1, 24 * 60 * 60};
// Below 2^53 every whole double is exact as an integer and back.
constexpr double kExactLimit = 9007199254740992.0;

class Encoder {
public:
    explicit Encoder(std::vector<std::byte>& out) : out_(out) {}

    void tag(Tag tag) { out_.push_back(static_cast<std::byte>(tag)); }

    // Seven bits per byte, lowest first, with the high bit set on every byte but the last: 300
    // becomes 0xAC 0x02.
    void varint(std::uint64_t value) {
        while (value >= 0x80) {
            out_.push_back(static_cast<std::byte>(value | 0x80));
            value >>= 7;
        }
        out_.push_back(static_cast<std::byte>(value));
    }

    // Zigzag: 0, -1, 1, -2 become 0, 1, 2, 3, so small values of either sign take one byte; -3
    // becomes 5.
    void signedVarint(std::int64_t value) {
        const auto bits = static_cast<std::uint64_t>(value);
        varint((bits << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));
    }

    void raw(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::byte*>(data);
        out_.insert(out_.end(), bytes, bytes + size);
    }

    // A value as a whole count of the first of `scales` units (1, tenths, ...)
    // that gives it back exactly, tagged `whole` + the unit's index; else its 8
    // bytes, tagged `full`.
    template <std::size_t N>
    void number(double value, Tag whole, const double (&scales)[N], Tag full) {
        // Whole counts up to 2^53 are exact doubles; NaN and the infinities fail
        // the test, and -0.0 would come back as 0.
        if (std::fabs(value) * scales[N - 1] < kExactLimit &&
            !(value == 0 && std::signbit(value))) {
            // The smallest fitting unit wins: 2.5 fails as a whole count (nearbyint gives 2), but
            // 25 tenths divide back to 2.5, so it is tagged kNumberOneDecimal with zigzag 50 in
            // one byte. A date of 1.5 days is 129600 seconds and is tagged kDateInSeconds.
            for (std::size_t scale = 0; scale < N; ++scale) {
                const double units = std::nearbyint(value * scales[scale]);
                if (units / scales[scale] == value) {
                    tag(static_cast<Tag>(whole + scale));
                    signedVarint(static_cast<std::int64_t>(units));
                    return;
                }
            }
        }
        tag(full);
        raw(&value, sizeof value);
    }

    void operator()(std::monostate) { tag(kNull); }
    void operator()(bool value) { tag(value ? kTrue : kFalse); }
    void operator()(std::int64_t value) {
        tag(kInteger);
        signedVarint(value);
    }
    void operator()(double value) { number(value, kWholeNumber, kNumberScales, kNumber); }
    void operator()(DayNumber value) { number(value.days, kWholeDate, kDateScales, kDate); }
    void operator()(const std::string& value) {
        tag(kText);
        varint(value.size());
        raw(value.data(), value.size());
    }
    void operator()(const Blob& value) {
        tag(kBlob);
        varint(value.size());
        raw(value.data(), value.size());
    }

private:
    std::vector<std::byte>& out_;
};

class Decoder {
public:
    explicit Decoder(const std::byte* at) : at_(at) {}
    const std::byte* at() const { return at_; }

    // Reads until the first byte below 0x80, so it must start on bytes written by Encoder::varint.
    std::uint64_t varint() {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<std::uint64_t>(*at_++);
            value |= (byte & 0x7f) << shift;
            if (byte < 0x80) {
                return value;
            }
        }
    }

    std::int64_t signedVarint() {
        const std::uint64_t bits = varint();
        // The low bit selects a mask of all ones or zero to flip the halved value: 5 gives 2 ^ ~0,
        // which is -3.
        return static_cast<std::int64_t>((bits >> 1) ^ (~(bits & 1) + 1));
    }

    // Copied with memcpy because a payload can start at any byte and need not be aligned for a
    // double.
    double raw() {
        double value;
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

    void value(Variant& target) {
        const auto tag = static_cast<Tag>(*at_++);
        switch (tag) {
            case kNull:
                return target.setNull();
            case kFalse:
                return target.set(false);
            case kTrue:
                return target.set(true);
            case kInteger:
                return target.set(signedVarint());
            case kWholeNumber:
                return target.set(static_cast<double>(signedVarint()));
            case kNumberOneDecimal:
            case kNumberTwoDecimals:
            case kNumberThreeDecimals:
                return target.set(static_cast<double>(signedVarint()) /
                                  kNumberScales[tag - kWholeNumber]);
            case kNumber:
                return target.set(raw());
            case kWholeDate:
            case kDateInSeconds:
                return target.set(
                    DayNumber{static_cast<double>(signedVarint()) / kDateScales[tag - kWholeDate]});
            case kDate:
                return target.set(DayNumber{raw()});
            case kText: {
                const auto size = static_cast<std::size_t>(varint());
                target.setText({reinterpret_cast<const char*>(at_), size});
                at_ += size;
                return;
            }
            case kBlob: {
                const auto size = static_cast<std::size_t>(varint());
                target.setBlob(reinterpret_cast<const std::uint8_t*>(at_), size);
                at_ += size;
                return;
            }
        }
    }

private:
    const std::byte* at_;
};

}  // namespace

RowBuffer::RowBuffer(std::size_t memoryLimit) : memoryLimit_(memoryLimit) {}

RowBuffer::~RowBuffer() = default;

// The offset is pushed before storing and popped if storing throws, and end_ advances only on
// success, so a failed append leaves no offset behind.
void RowBuffer::append(const std::vector<Variant>& row) {
    encoded_.clear();
    Encoder encoder(encoded_);
    for (const auto& value : row) {
        value.visit(encoder);
    }
    offsets_.push_back(end_);
    try {
        store(encoded_.data(), encoded_.size());
    } catch (...) {
        offsets_.pop_back();
        throw;
    }
    end_ += encoded_.size();
}

void RowBuffer::store(const std::byte* data, std::size_t size) {
    if (!file_ && end_ + size > memoryLimit_) {
        spill();
    }
    if (file_) {
        // end_ minus the file's size is the bytes still waiting in blocks; once those plus this
        // row would pass one block, they are written first, so the file keeps row order.
        if (end_ - file_->size() + size > kBlockBytes) {
            writeBlocks();
        }
        // A row larger than a block goes straight to the file, after the blocks were flushed by
        // the test above.
        if (size > kBlockBytes) {
            file_->append(data, size);
            return;
        }
    }
    // Blocks, not one vector that grows: no copy of all the rows on growing, and
    // no moment with twice their memory. Only the first grows from small, so that
    // a query of a few rows takes little.
    if (blocks_.empty() || blocks_.back().bytes.size() + size >
                               std::max(kBlockBytes, blocks_.back().bytes.capacity())) {
        // A new block starts at end_, the offset of its first row, which the search in bytes()
        // relies on.
        const bool first = blocks_.empty() && !file_;
        blocks_.push_back({end_, {}});
        blocks_.back().bytes.reserve(first ? size : std::max(kBlockBytes, size));
    }
    auto& bytes = blocks_.back().bytes;
    bytes.insert(bytes.end(), data, data + size);
}

// The new file takes every block held so far, so it covers bytes 0 to end_ and blocks_ ends up
// empty.
void RowBuffer::spill() {
    file_ = std::make_unique<TemporaryFile>();
    writeBlocks();
}

void RowBuffer::writeBlocks() {
    std::size_t written = 0;
    try {
        for (const auto& block : blocks_) {
            file_->append(block.bytes.data(), block.bytes.size());
            ++written;
        }
    } catch (...) {
        // Only the blocks already written are dropped, so blocks_ still begins where the file
        // ends.
        blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(written));
        throw;
    }
    blocks_.clear();
}

std::uint64_t RowBuffer::fileBytes() const {
    return file_ ? file_->size() : 0;
}

// A row's bytes, which lie wholly in the file or wholly in one block.
const std::byte* RowBuffer::bytes(std::uint64_t begin, std::uint64_t end) {
    const std::uint64_t inFile = fileBytes();
    // upper_bound finds the first block starting after begin; the block before it holds the row.
    if (begin >= inFile) {
        const auto block = std::upper_bound(
            blocks_.begin(), blocks_.end(), begin,
            [](std::uint64_t offset, const Block& block) { return offset < block.start; });
        return std::prev(block)->bytes.data() + (begin - std::prev(block)->start);
    }
    // When the row is not wholly inside the window, at least a block's worth is read from its
    // start, capped at the file's end: a 100-byte row at offset 0 of a large file loads 1 MiB,
    // which covers the rows that follow it.
    if (begin < windowStart_ || end > windowStart_ + window_.size()) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(
            std::max<std::uint64_t>(kBlockBytes, end - begin), inFile - begin));
        window_.resize(size);
        windowStart_ = begin;
        try {
            file_->read(begin, window_.data(), size);
        } catch (...) {
            // An emptied window cannot match a later request with bytes that were not read.
            window_.clear();
            throw;
        }
    }
    return window_.data() + (begin - windowStart_);
}

void RowBuffer::read(std::size_t index, std::vector<Variant>& row) {
    const std::uint64_t begin = offsets_.at(index);
    const std::uint64_t end = index + 1 < offsets_.size() ? offsets_[index + 1] : end_;
    if (begin == end) {
        row.clear();  // a row without columns
        return;
    }
    Decoder decoder(bytes(begin, end));
    const std::byte* last = decoder.at() + (end - begin);
    std::size_t column = 0;
    // Columns are decoded until the row's bytes run out; existing Variants are overwritten in
    // place, new ones added only when needed, and extras trimmed.
    for (; decoder.at() < last; ++column) {
        if (column == row.size()) {
            row.emplace_back();
        }
        decoder.value(row[column]);
    }
    row.resize(column);
}

void RowBuffer::clear() {
    // Assigning empty containers, unlike clear(), also gives back their capacity.
    offsets_ = {};
    end_ = 0;
    blocks_ = {};
    file_.reset();
    window_ = {};
    windowStart_ = 0;
    encoded_ = {};
}

}  // namespace db
