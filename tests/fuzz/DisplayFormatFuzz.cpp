// A report's display formats on any number: formatting never crashes or loops.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QString>

#include "platform/report/DisplayFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An input must at least fill a double. -1 keeps a too short or too long input out of the
    // corpus; the 512-byte cap keeps format texts short.
    if (size < sizeof(double) || size > 512) {
        return -1;
    }
    double value = 0;
    // Copied rather than cast, as the data may be unaligned. Any bit pattern, NaN and infinities
    // included, reaches the formatters.
    std::memcpy(&value, data, sizeof value);
    const QString format = QString::fromUtf8(reinterpret_cast<const char*>(data) + sizeof value,
                                             static_cast<qsizetype>(size - sizeof value));
    report::FormatSettings settings;
    // Results are thrown away: only a crash or a hang counts.
    report::formatFloat(value, format, settings);
    report::valueText(db::Variant(value), format, settings);
    return 0;
}
