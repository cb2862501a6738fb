// The runtime's decimal and date-time value objects: their schema texts.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/soap/XSValues.h"

namespace {

// A schema text handed to a value object and the canonical text it should write back; a null
// `written` means setXmlText must throw std::invalid_argument instead.
struct TextCase {
    const char* given;
    const char* written;  // nullptr: refused
};

// Lets gtest name a failing parameter by its input text in quotes, not by the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << '"' << c.given << '"';
}

// The value object reads the given text and writes it back, or refuses it.
template <typename Value>
void expectWrittenOrRefused(const TextCase& c) {
    Value value;
    // The refusing branch returns right after the throw check, because a refused value has no text
    // to compare.
    if (!c.written) {
        EXPECT_THROW(value.setXmlText(QString::fromUtf8(c.given)), std::invalid_argument);
        return;
    }
    value.setXmlText(QString::fromUtf8(c.given));
    EXPECT_EQ(value.xmlText().toStdString(), c.written);
}

class DecimalText : public testing::TestWithParam<TextCase> {};

TEST_P(DecimalText, IsWrittenCanonicallyOrRefused) {
    expectWrittenOrRefused<soap::TXSDecimal>(GetParam());
}

// Accepted decimals lose leading zeros, a plus sign, the sign of zero and trailing fractional
// zeros, and gain a "0" before a bare point (".5" gives "0.5"). An exponent, a second point, an
// empty text and a comma separator are refused.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalText,
                         testing::Values(TextCase{"12.50", "12.5"}, TextCase{"-0.50", "-0.5"},
                                         TextCase{"007", "7"}, TextCase{"+3", "3"},
                                         TextCase{"-0", "0"}, TextCase{".5", "0.5"},
                                         TextCase{"1200", "1200"}, TextCase{"0.000125", "0.000125"},
                                         TextCase{"1e5", nullptr}, TextCase{"1.2.3", nullptr},
                                         TextCase{"", nullptr}, TextCase{"12,5", nullptr}));

TEST(Decimal, StartsAtZeroAndKeepsTheDigitsOfADouble) {
    EXPECT_EQ(soap::TXSDecimal().xmlText().toStdString(), "0");
    EXPECT_EQ(soap::TXSDecimal(0.1).xmlText().toStdString(), "0.1");
    EXPECT_EQ(soap::TXSDecimal(-1234.5).xmlText().toStdString(), "-1234.5");
    EXPECT_DOUBLE_EQ(soap::TXSDecimal(-1234.5).asDouble(), -1234.5);
}

class DateTimeText : public testing::TestWithParam<TextCase> {};

TEST_P(DateTimeText, IsWrittenToTheMillisecondOrRefused) {
    expectWrittenOrRefused<soap::TXSDateTime>(GetParam());
}

// A fraction of a second is written with three digits (".5" gives ".500"), a whole second with
// none. A 29 February in 2025, a space in place of 'T', hour 24 and a date with no time are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeText,
    testing::Values(TextCase{"2025-12-01T08:30:00", "2025-12-01T08:30:00"},
                    TextCase{"2024-02-29T23:59:59.5", "2024-02-29T23:59:59.500"},
                    TextCase{"2025-12-01T08:30:00.007", "2025-12-01T08:30:00.007"},
                    TextCase{"2025-02-29T00:00:00", nullptr},
                    TextCase{"2025-12-01 08:30:00", nullptr},
                    TextCase{"2025-12-01T24:00:00", nullptr}, TextCase{"2025-12-01", nullptr}));

TEST(DateTime, IsADayNumber) {
    // Day 0 is 1899-12-30; the fraction is the time of day.
    EXPECT_EQ(soap::TXSDateTime().xmlText().toStdString(), "1899-12-30T00:00:00");
    // Day 1 is 1899-12-31, and the half day is 12:00.
    EXPECT_EQ(soap::TXSDateTime(1.5).xmlText().toStdString(), "1899-12-31T12:00:00");
    soap::TXSDateTime dateTime;
    dateTime.setXmlText(QStringLiteral("1900-01-01T06:00:00"));
    // 1900-01-01 is two days after day 0, and 06:00 is a quarter day, so 2 + 0.25 = 2.25.
    EXPECT_DOUBLE_EQ(dateTime.asDayNumber(), 2.25);
}

}  // namespace
