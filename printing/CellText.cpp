/*
 * Turns field values into the module's display text and reads such text back: numbers through a
 * pattern built around the decimal separator, date-times through the short date format, both as
 * doubles.
 */
#include "CellText.h"

#include <QDateTime>
#include <QRegularExpression>

#include "platform/db/DayNumber.h"
#include "platform/db/Query.h"

namespace celltext {

QString ofField(const db::Field& field, const ui::FormatSettings& settings) {
    if (field.isNull()) {
        return {};
    }
    switch (field.dataType()) {
        case db::FieldType::Float:
        case db::FieldType::Integer:
            // Integer fields also go through asFloat and the general number format.
            return ui::formatGeneral(field.asFloat(), settings);
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            return ui::formatDateTime(field.asDateTime(), settings);
        default:
            return QString::fromStdString(field.asString());
    }
}

std::optional<double> toNumber(const QString& text, const ui::FormatSettings& settings) {
    // Escaping is needed because the separator may be a pattern character such as '.', which
    // unescaped would match any character.
    const QString separator = QRegularExpression::escape(settings.decimalSeparator);
    // With ',' as the separator, "-1,5e3" and ",5" match, while "1.234,5" fails because the group
    // separator is not allowed.
    const QRegularExpression number("^\\s*[-+]?(\\d+(" + separator + "\\d*)?|" + separator +
                                    "\\d+)([eE][-+]?\\d+)?\\s*$");
    if (!number.match(text).hasMatch()) {
        return std::nullopt;
    }
    QString plain = text.trimmed();
    plain.replace(settings.decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> toDateTime(const QString& text, const ui::FormatSettings& settings) {
    const QString trimmed = text.trimmed();
    const QString date = settings.shortDateFormat;
    for (const QString& format : {date + " HH:mm:ss", date + " HH:mm", date}) {
        // fromString must match the whole text, so a date with a time fails the date-only format
        // and is caught by one of the first two.
        const QDateTime moment = QDateTime::fromString(trimmed, format);
        if (moment.isValid()) {
            const QDate d = moment.date();
            const QTime t = moment.time();
            return db::dayNumberFromCivil(
                {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0});
        }
    }
    for (const QString& format : {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")}) {
        const QTime time = QTime::fromString(trimmed, format);
        if (time.isValid()) {
            // A time alone becomes a fraction of a day: "06:00" gives 21,600,000 / 86,400,000 =
            // 0.25.
            return time.msecsSinceStartOfDay() / 86'400'000.0;
        }
    }
    return std::nullopt;
}

}  // namespace celltext
