#pragma once

#include <QString>

#include "platform/db/DayNumber.h"
#include "platform/db/Decimal.h"

namespace soap {

// A value object of an XML schema type that a contract owns as a member (a
// decimal, a date-time): written as the text of its element.
class TRemotableXS {
public:
    virtual ~TRemotableXS() = default;
    TRemotableXS(const TRemotableXS&) = delete;
    TRemotableXS& operator=(const TRemotableXS&) = delete;

    virtual QString xmlText() const = 0;
    // Takes the value of a schema text; std::invalid_argument when it is not one.
    virtual void setXmlText(const QString& text) = 0;

protected:
    TRemotableXS() = default;
};

// An xsd:decimal, exact in its decimal digits: "12.50" keeps 12.5, not the
// nearest double.
class TXSDecimal : public TRemotableXS {
public:
    TXSDecimal() = default;  // zero
    explicit TXSDecimal(double value);

    // Canonical text: a sign only when negative, no leading or trailing zeros
    // ("-0.5", "12", "0").
    QString xmlText() const override;
    // An optional sign, then digits with at most one decimal point.
    void setXmlText(const QString& text) override;
    double asDouble() const;

private:
    db::Decimal value_;
};

// An xsd:dateTime without a zone, to the millisecond, held as a day number.
class TXSDateTime : public TRemotableXS {
public:
    TXSDateTime() = default;  // 1899-12-30T00:00:00
    explicit TXSDateTime(double dayNumber);

    // "YYYY-MM-DDThh:mm:ss", with ".mmm" when the milliseconds are not zero.
    QString xmlText() const override;
    // The same form; the fraction of a second may be one to three digits.
    void setXmlText(const QString& text) override;
    double asDayNumber() const { return dayNumber_; }

private:
    double dayNumber_ = 0;
};

}  // namespace soap
