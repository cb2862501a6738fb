#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/db/RowBuffer.h"

namespace {

using db::Variant;

// Equal as operator== tells, and numbers and dates to the bit (NaN, -0.0).
bool identical(const Variant& a, const Variant& b) {
    return a.visit([&](const auto& x) {
        return b.visit([&](const auto& y) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (!std::is_same_v<X, std::decay_t<decltype(y)>>) {
                return false;
            } else if constexpr (std::is_same_v<X, double>) {
                return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
            } else if constexpr (std::is_same_v<X, db::DayNumber>) {
                return std::bit_cast<std::uint64_t>(x.days) == std::bit_cast<std::uint64_t>(y.days);
            } else {
                return x == y;
            }
        });
    });
}

void expectRow(const std::vector<Variant>& read, const std::vector<Variant>& written,
               std::size_t index) {
    ASSERT_EQ(read.size(), written.size()) << "row " << index;
    for (std::size_t c = 0; c < read.size(); ++c) {
        EXPECT_TRUE(identical(read[c], written[c])) << "row " << index << ", column " << c;
    }
}

const std::vector<Variant>& everyKind() {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    static const std::vector<Variant> values = {
        Variant(),
        Variant(""),
        Variant("Picanha"),
        Variant("Coração de alcatra – 1º corte 牛"),
        Variant(std::string(300, 'x')),  // a length of two varint bytes
        Variant(false),
        Variant(true),
        Variant(std::int64_t{0}),
        Variant(std::int64_t{-1}),
        Variant(std::int64_t{300}),
        Variant(std::numeric_limits<std::int64_t>::min()),
        Variant(std::numeric_limits<std::int64_t>::max()),
        Variant(0.0),
        Variant(-0.0),
        Variant(3.0),
        Variant(-12.5),
        Variant(18.37),
        Variant(-0.001),
        Variant(0.1 + 0.2),
        Variant(9007199254740992.0),
        Variant(-1e300),
        Variant(5e-324),
        Variant(kInfinity),
        Variant(-kInfinity),
        Variant(kNan),
        Variant(std::bit_cast<double>(std::uint64_t{0xfff8'0000'dead'beef})),
        Variant(db::DayNumber{45000}),
        Variant(db::DayNumber{45000.25}),
        Variant(db::DayNumber{45000 + 37867.0 / 86400}),  // 10:31:07
        Variant(db::DayNumber{45000.0000001}),
        Variant(db::DayNumber{-1.5}),
        Variant(db::DayNumber{-0.0}),
        Variant(db::Blob{}),
        Variant(db::Blob{0, 0x80, 0xff, 'B', 'M'}),
    };
    return values;
}

// Row `r` holds every kind, starting at a different one; one row holds a blob
// larger than the buffer writes to its file at a time.
std::vector<std::vector<Variant>> sampleRows() {
    const auto& values = everyKind();
    std::vector<std::vector<Variant>> rows;
    for (std::size_t r = 0; r < 3 * values.size(); ++r) {
        std::vector<Variant> row;
        for (std::size_t c = 0; c < values.size(); ++c) {
            row.push_back(values[(r + c) % values.size()]);
        }
        rows.push_back(std::move(row));
    }
    db::Blob large(3 << 20);
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<std::uint8_t>(i * 7);
    }
    rows[40] = {Variant(std::move(large)), Variant("after")};
    rows[41] = {};
    return rows;
}

TEST(RowBuffer, EveryValueReadsBackAsWrittenInMemoryAndSpilled) {
    const auto rows = sampleRows();
    const struct {
        std::size_t limit;
        bool spills;
    } cases[] = {{db::RowBuffer::kDefaultMemoryLimit, false}, {4096, true}, {0, true}};
    for (const auto& [limit, spills] : cases) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        db::RowBuffer buffer(limit);
        for (const auto& row : rows) {
            buffer.append(row);
        }
        ASSERT_EQ(buffer.size(), rows.size());
        EXPECT_EQ(buffer.spilled(), spills);
        std::vector<Variant> read;
        for (std::size_t r : {std::size_t{0}, rows.size() - 1, std::size_t{41}, std::size_t{40},
                              std::size_t{7}, std::size_t{7}, std::size_t{39}}) {
            buffer.read(r, read);
            expectRow(read, rows[r], r);
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            buffer.read(r, read);
            expectRow(read, rows[r], r);
        }
    }
}

std::vector<Variant> boxRow(std::size_t i) {
    return {Variant(static_cast<std::int64_t>(i)), Variant("caixa " + std::to_string(i)),
            Variant(static_cast<double>(i) * 0.37), Variant(db::DayNumber{45000.0 + i % 30}),
            i % 5 == 0 ? Variant() : Variant("Frigorífico")};
}

void readWhileAppending(std::size_t limit, bool spills) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    db::RowBuffer buffer(limit);
    constexpr std::size_t kRows = 60000;  // a few MiB: several blocks in memory or in the file
    std::vector<Variant> read;
    for (std::size_t i = 0; i < kRows; ++i) {
        buffer.append(boxRow(i));
        for (std::size_t r : {i / 2, i}) {
            buffer.read(r, read);
            ASSERT_EQ(read, boxRow(r)) << r;
        }
    }
    EXPECT_EQ(buffer.spilled(), spills);

    std::vector<std::size_t> order(kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        order[i] = i;
    }
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    order.resize(2000);
    for (std::size_t r : order) {
        buffer.read(r, read);
        ASSERT_EQ(read, boxRow(r)) << r;
    }

    buffer.clear();
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_FALSE(buffer.spilled());
    buffer.append(boxRow(3));
    buffer.read(0, read);
    EXPECT_EQ(read, boxRow(3));
}

TEST(RowBuffer, RowsReadWhileMoreAreAppendedAndInAnyOrder) {
    readWhileAppending(db::RowBuffer::kDefaultMemoryLimit, false);
    readWhileAppending(4096, true);
}

}  // namespace
