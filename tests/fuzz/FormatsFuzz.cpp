// Oracle's conversions and regular expressions on any input: a format (or a
// pattern) and a value, the first byte choosing the conversion. Each either
// converts or refuses with an engine error.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/db/EngineError.h"
#include "platform/db/oracle/Formats.h"
#include "platform/db/oracle/Regex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One choice byte plus a double is the minimum input.
    if (size < 1 + sizeof(double) || size > 1024) {
        return -1;
    }
    const std::uint8_t choice = data[0];
    double number = 0;
    std::memcpy(&number, data + 1, sizeof number);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1 + sizeof number,
                                size - 1 - sizeof number);
    // Split at the first newline. "9G\n1,5" gives "9G" and "1,5"; with no newline the second part
    // is empty.
    const auto split = rest.find('\n');
    const std::string_view first = rest.substr(0, split);
    const std::string_view second = split == std::string_view::npos ? "" : rest.substr(split + 1);
    try {
        const char* const languages[] = {"AMERICAN", "PORTUGUESE", "SPANISH"};
        // The high nibble picks the language, e.g. choice 0x25 gives 2 % 3 = 2, SPANISH.
        const oracle::DateLanguage& language =
            *oracle::dateLanguageNamed(languages[(choice >> 4) % 3]);
        // The low end picks the routine: 0x25 is 37, and 37 % 7 = 2 runs parseDate. The remainder
        // 5 has no case and falls to default.
        switch (choice % 7) {
            case 0:
                oracle::formatNumber(number, first);
                break;
            case 1:
                // fmod keeps the value within ±3e6 with the sign of number.
                oracle::formatDate(std::fmod(number, 3e6), first, language);
                break;
            case 2:
                oracle::parseDate(first, second, 45000, language);
                break;
            case 3:
                // With no second part the one-argument overload runs.
                second.empty() ? oracle::parseNumber(first) : oracle::parseNumber(first, second);
                break;
            case 6: {
                // Bit 0x80 chooses the flags "inm" or "x".
                const oracle::RegularExpression expression(first, choice & 0x80 ? "inm" : "x");
                expression.replace(second, "<\\1>", 1, 0);
                expression.count(second, 1);
                break;
            }
            case 4:
                // choice − 128 spans digit counts from −128 to 127.
                oracle::roundNumber(number, static_cast<int>(choice) - 128);
                oracle::truncateNumber(number, static_cast<int>(choice) - 128);
                break;
            default:
                oracle::substring(first, number, std::optional<double>(number / 3));
                oracle::padText(first, number, second, choice & 0x80);
                break;
        }
    } catch (const db::EngineError&) {
    }
    return 0;
}
