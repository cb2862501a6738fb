#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Variant.h"

namespace db {

class TemporaryFile;

// The rows a query has fetched, kept compactly so that they can be read again in
// any order: each row is encoded into bytes as it is appended, in memory up to a
// limit and past it in an anonymous temporary file, and decoded back on reading.
// Rows may be read while more are appended.
//
// A row is its values in column order, each a tag byte and its payload: null,
// false and true are the tag alone; an integer is a zigzag varint; a number that
// is a whole count of units, tenths, hundredths or thousandths, and a date that is
// a whole count of days or seconds, is that count as a zigzag varint (the tag
// tells the unit) when it gives the value back exactly; any other number or date
// is its 8 bytes; a text or blob is a varint length and its bytes. So every value
// reads back as it was appended, bit for bit (-0.0 and NaN included). One offset
// per row tells where it begins.
class RowBuffer {
public:
    // Encoded rows kept in memory before they move to the temporary file. A month's
    // report on a large plant (some 250,000 rows of 30 columns, about 200 bytes
    // each) stays in memory; a longer result holds no more than this.
    static constexpr std::size_t kDefaultMemoryLimit = std::size_t{64} << 20;

    explicit RowBuffer(std::size_t memoryLimit = kDefaultMemoryLimit);
    ~RowBuffer();
    RowBuffer(const RowBuffer&) = delete;
    RowBuffer& operator=(const RowBuffer&) = delete;

    void append(const std::vector<Variant>& row);
    // Refills `row` with row `index` (below size()) as it was appended.
    void read(std::size_t index, std::vector<Variant>& row);
    std::size_t size() const { return offsets_.size(); }
    bool empty() const { return offsets_.empty(); }
    // Drops every row, their memory and the temporary file.
    void clear();

    // From the next append on; a buffer already past it moves to the file then.
    void setMemoryLimit(std::size_t bytes) { memoryLimit_ = bytes; }
    bool spilled() const { return file_ != nullptr; }

private:
    void store(const std::byte* data, std::size_t size);
    void spill();
    void writeBlocks();
    std::uint64_t fileBytes() const;
    const std::byte* bytes(std::uint64_t begin, std::uint64_t end);

    struct Block {
        std::uint64_t start;  // where its first byte lies among all the rows' bytes
        std::vector<std::byte> bytes;
    };

    std::size_t memoryLimit_;
    std::vector<std::uint64_t> offsets_;
    std::uint64_t end_ = 0;
    // The rows' bytes after the file's, whole rows in each block: all of them until
    // they spill, then those not written to the file yet.
    std::vector<Block> blocks_;
    std::unique_ptr<TemporaryFile> file_;
    // Bytes read back from the file, from windowStart_.
    std::vector<std::byte> window_;
    std::uint64_t windowStart_ = 0;
    std::vector<std::byte> encoded_;  // the row being appended
};

}  // namespace db
