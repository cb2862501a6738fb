// Month and day names in the session's date language (NLS_DATE_LANGUAGE, or
// NLS_LANGUAGE), or in the language a TO_CHAR or TO_DATE call names. MONTH and
// DAY are blank-padded to the language's longest name unless FM is on; the
// case of the element's letters gives the case of the name.

#include "ScalarSemantics.h"
#include "platform/db/oracle_sqlite/OracleFunctions.h"

namespace {

// The brackets show the padding: English Sunday is padded to 9 characters, the length of its
// longest day name. DY and Dy abbreviate, and accented letters keep their accents and take the
// element's case, as in Sáb and MIÉRCOLES. The language argument may be in lower case, or quoted
// with doubled quotes when it contains a blank. Input matches names and abbreviations without
// regard to case, and with no language argument the English abbreviation DEC is read.
INSTANTIATE_TEST_SUITE_P(
    DateNames, ScalarSemantics,
    testing::Values(
        ValueCase{"'[' || to_char(date '2023-03-05', 'Day') || ']'", "[Sunday   ]"},
        ValueCase{"to_char(date '2023-09-05', 'MONTH')", "SEPTEMBER"},
        ValueCase{"to_char(date '2023-03-05', 'dy mon')", "sun mar"},
        ValueCase{"'[' || to_char(date '2023-03-05', 'Day', 'NLS_DATE_LANGUAGE = PORTUGUESE') "
                  "|| ']'",
                  "[Domingo      ]"},  // SEGUNDA-FEIRA is the longest, 13 letters
        ValueCase{"to_char(date '2023-03-06', 'FMDAY', "
                  "'NLS_DATE_LANGUAGE = ''BRAZILIAN PORTUGUESE''')",
                  "SEGUNDA-FEIRA"},
        ValueCase{"to_char(date '2023-03-14', 'DY', 'nls_date_language = portuguese')", "TER"},
        ValueCase{"to_char(date '2023-03-18', 'Dy', 'NLS_DATE_LANGUAGE = PORTUGUESE')", "Sáb"},
        ValueCase{"'[' || to_char(date '2023-03-14', 'MONTH', 'NLS_DATE_LANGUAGE = PORTUGUESE')"
                  " || ']'",
                  "[MARÇO    ]"},  // FEVEREIRO, 9 letters
        ValueCase{"to_char(date '2024-02-29', 'FMDD \"de\" Month \"de\" YYYY', "
                  "'NLS_DATE_LANGUAGE = PORTUGUESE')",
                  "29 de Fevereiro de 2024"},
        ValueCase{"to_char(date '2023-03-14', 'Mon', 'NLS_DATE_LANGUAGE = SPANISH')", "Mar"},
        ValueCase{"to_char(date '2023-09-14', 'month', 'NLS_DATE_LANGUAGE = SPANISH')",
                  "septiembre"},
        ValueCase{"'[' || to_char(date '2023-05-14', 'Month', 'NLS_DATE_LANGUAGE = SPANISH') "
                  "|| ']'",
                  "[Mayo      ]"},  // SEPTIEMBRE, 10 letters
        ValueCase{"to_char(date '2023-03-15', 'fmDAY', 'NLS_DATE_LANGUAGE = SPANISH')",
                  "MIÉRCOLES"},
        ValueCase{"to_date('5 de março de 2024', 'DD \"de\" MONTH \"de\" YYYY', "
                  "'NLS_DATE_LANGUAGE = PORTUGUESE')",
                  "2024-03-05 00:00:00"},
        ValueCase{"to_date('29-FEV-2024', 'DD-MON-YYYY', 'NLS_DATE_LANGUAGE = PORTUGUESE')",
                  "2024-02-29 00:00:00"},
        ValueCase{"to_date('01-ene-2024', 'DD-MON-YYYY', 'NLS_DATE_LANGUAGE = SPANISH')",
                  "2024-01-01 00:00:00"},
        ValueCase{"to_date('Sábado 02/03/2024', 'DAY DD/MM/YYYY', "
                  "'NLS_DATE_LANGUAGE = PORTUGUESE')",
                  "2024-03-02 00:00:00"},
        ValueCase{"to_date('31-DEC-2023', 'DD-MON-YYYY')", "2023-12-31 00:00:00"}));

// ORA-12702 covers an unknown language, an NLS parameter other than the date language, and any NLS
// argument on a number conversion. FEV is a Portuguese abbreviation, so without a language
// argument it is not a month, and even in Portuguese February 2023 has no 29th. Likewise Domingo
// is not a day name in the default language. An unknown language set by ALTER SESSION fails with
// ORA-12705 instead.
INSTANTIATE_TEST_SUITE_P(
    DateNames, RefusedStatements,
    testing::Values(
        ErrorCase{"select to_char(sysdate, 'DD', 'NLS_DATE_LANGUAGE = KLINGON') from dual",
                  "ORA-12702: invalid NLS parameter string used in SQL function"},
        ErrorCase{"select to_char(sysdate, 'DD', 'NLS_CALENDAR = GREGORIAN') from dual",
                  "ORA-12702: invalid NLS parameter string used in SQL function"},
        ErrorCase{"select to_char(5, '9', 'NLS_DATE_LANGUAGE = SPANISH') from dual",
                  "ORA-12702: invalid NLS parameter string used in SQL function"},
        ErrorCase{"select to_date('29-FEV-2023', 'DD-MON-YYYY', 'NLS_DATE_LANGUAGE = PORTUGUESE')"
                  " from dual",
                  "ORA-01847: day of month must be between 1 and last day of month"},
        ErrorCase{"select to_date('01-FEV-2024', 'DD-MON-YYYY') from dual",
                  "ORA-01843: not a valid month"},
        ErrorCase{"select to_date('Domingo 03/03/2024', 'DAY DD/MM/YYYY') from dual",
                  "ORA-01846: not a valid day of the week"},
        ErrorCase{"alter session set nls_date_language = 'KLINGON'",
                  "ORA-12705: Cannot access NLS data files or invalid environment specified"}));

TEST_F(DialectFixture, TheSessionsDateLanguageNamesMonthsAndDays) {
    // The language set here holds for the session's later statements. It also decides which day
    // names NEXT_DAY accepts, while a language argument in one call overrides it for that call
    // only.
    query("alter session set nls_date_language = 'brazilian portuguese'")->execSQL();
    EXPECT_EQ(single("select to_char(date '2023-03-05', 'FMDay, DD \"de\" Month') from dual"),
              "Domingo, 5 de Março");
    EXPECT_EQ(single("select next_day(date '2023-03-15', 'DOMINGO') from dual"),
              "2023-03-19 00:00:00");
    EXPECT_EQ(single("select to_char(date '2023-03-05', 'fmDay', 'NLS_DATE_LANGUAGE = AMERICAN')"
                     " from dual"),
              "Sunday");
    // Setting NLS_LANGUAGE moves the date language too, as the Spanish day name and the session
    // variable read below show.
    query("alter session set nls_language = SPANISH")->execSQL();
    EXPECT_EQ(single("select to_char(date '2023-01-02', 'fmDay') from dual"), "Lunes");
    // Checks the value kept in the connection's state under the key the Oracle functions use,
    // rather than going through SQL.
    EXPECT_EQ(database.connection().state().variables.at(oracle::kDateLanguageVariable).toString(),
              "SPANISH");
}

}  // namespace
