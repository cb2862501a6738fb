-- The Oracle dialect's runtime on PostgreSQL 15: the functions that the
-- PostgreSQL back end's statements call where PostgreSQL's own functions (or
-- orafce's, used where they behave as Oracle's do) mean something else. The
-- back end installs it in a database that lacks it (its version in
-- vorda_oracle.runtime); a DBA may run this file with psql instead.
--
-- Oracle's conventions kept here: the empty text is a null; dates are
-- timestamps to the second within 4712 BC .. 9999; errors carry Oracle's codes
-- and texts. The session's date format lives in the settings
-- vorda.nls_date_format (Oracle's) and vorda.nls_date_format_pg (the same for
-- to_char), its clock offset in vorda.sysdate_offset (days).

CREATE EXTENSION IF NOT EXISTS orafce;
CREATE EXTENSION IF NOT EXISTS pgcrypto;
CREATE SCHEMA IF NOT EXISTS vorda_oracle;
GRANT USAGE ON SCHEMA vorda_oracle TO PUBLIC;
CREATE TABLE IF NOT EXISTS vorda_oracle.runtime (version integer NOT NULL);
GRANT SELECT ON vorda_oracle.runtime TO PUBLIC;

-- An error with Oracle's text; typed as text so that it fits any CASE branch
-- through a cast. Stable, never immutable: the planner must not raise it while
-- it folds constants in a branch that never runs.
CREATE OR REPLACE FUNCTION vorda_oracle.error(message text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RAISE EXCEPTION USING MESSAGE = message, ERRCODE = 'P0001';
END $$;

-- The same, naming the value at fault, for a branch of an inlined function: to
-- estimate a condition the planner runs even stable calls of constants alone,
-- in every branch that the values it knows do not rule out. A prepared
-- statement's plan for any values knows none, and would raise the error of a
-- branch that never runs; a call that takes the value waits for it.
CREATE OR REPLACE FUNCTION vorda_oracle.error(message text, culprit anyelement) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RAISE EXCEPTION USING MESSAGE = message, ERRCODE = 'P0001';
END $$;

-- --- numbers ------------------------------------------------------------------

-- The result of arithmetic past what an Oracle number holds (a magnitude of
-- 1e126 or more) is an overflow.
CREATE OR REPLACE FUNCTION vorda_oracle.num(value numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN abs(value) < 1e126 THEN value
              ELSE vorda_oracle.error('ORA-01426: numeric overflow', value)::numeric END
$$;

-- A count or position: its whole part, within +-limit.
CREATE OR REPLACE FUNCTION vorda_oracle.whole(value numeric, lim integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
  SELECT greatest(-lim, least(lim, trunc(value)))::integer
$$;

-- A number as Oracle writes it without a format: "12", "1.5", ".5", "-.25".
-- MOD: a divisor of 0 gives the dividend.
CREATE OR REPLACE FUNCTION vorda_oracle.mod(dividend numeric, divisor numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN divisor = 0 THEN dividend ELSE mod(dividend, divisor) END
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.to_text(value numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(trim_scale(value)::text, '^(-?)0\.', '\1.')
$$;

-- POWER: a negative base takes whole exponents only, and 0 no negative one.
CREATE OR REPLACE FUNCTION vorda_oracle.power(base numeric, exponent numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN (base < 0 AND exponent <> trunc(exponent)) OR (base = 0 AND exponent < 0)
                THEN vorda_oracle.error('ORA-01428: argument ''' || vorda_oracle.to_text(base)
                                        || ''' is out of range', base)::numeric
              ELSE vorda_oracle.num(power(base, exponent)) END
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.to_number(value text) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN value IS NULL THEN NULL
              WHEN value ~ '^[ \t\r\n]*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?[ \t\r\n]*$'
                THEN vorda_oracle.num(btrim(value, E' \t\r\n')::numeric)
              ELSE vorda_oracle.error('ORA-01722: invalid number', value)::numeric END
$$;

-- TO_NUMBER with a format: group separators, a dollar sign, a trailing MI sign
-- and PR's angle brackets read where the format has them, B ignored; no more
-- integer digits than its places. X reads hexadecimal.
CREATE OR REPLACE FUNCTION vorda_oracle.to_number(value text, format text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  f text := upper(format);
  plain text := value;
  integer_format text;
  angle boolean := false;
BEGIN
  IF f LIKE 'FM%' THEN
    f := substr(f, 3);
  END IF;
  IF f LIKE '%X%' THEN
    RETURN vorda_oracle.from_hexadecimal(value, f);
  END IF;
  f := replace(f, 'B', '');
  IF f LIKE '%PR' THEN
    f := left(f, -2);
    angle := true;
  END IF;
  IF f ~ '[^90,.GDS$MI]' THEN
    PERFORM vorda_oracle.error('ORA-01481: invalid number format model');
  END IF;
  IF f ~ '[,G]' THEN
    plain := replace(plain, ',', '');
  END IF;
  IF position('$' IN f) > 0 THEN
    plain := replace(plain, '$', '');
  END IF;
  plain := replace(plain, ' ', '');
  IF f LIKE '%MI' AND plain LIKE '%-' THEN
    plain := '-' || left(plain, -1);
  END IF;
  IF angle AND plain ~ '^<.+>$' THEN
    plain := '-' || substr(plain, 2, length(plain) - 2);
  END IF;
  integer_format := split_part(translate(f, 'D', '.'), '.', 1);
  IF length(regexp_replace(split_part(plain, '.', 1), '[^0-9]', '', 'g'))
     > length(regexp_replace(integer_format, '[^90]', '', 'g')) THEN
    PERFORM vorda_oracle.error('ORA-01722: invalid number');
  END IF;
  RETURN vorda_oracle.to_number(plain);
END $$;

-- Checks a number format and gives PostgreSQL's to_char the same format:
-- 9, 0, "." and D, "," and G, a leading or trailing S, a trailing MI or PR, V
-- (in a format without a decimal point), FM; or EEEE after one digit (without
-- FM, for scientific).
CREATE OR REPLACE FUNCTION vorda_oracle.number_format(format text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  f text := upper(format);
  body text;
BEGIN
  body := regexp_replace(f, '^FM', '');
  IF body LIKE '%EEEE' THEN
    IF left(body, -4) !~ '^[90](\.[90]*)?$' THEN
      PERFORM vorda_oracle.error('ORA-01481: invalid number format model');
    END IF;
    RETURN body;
  END IF;
  body := regexp_replace(regexp_replace(body, '^S', ''), '(MI|S|PR)$', '');
  IF body !~ '^[90,G]*(([.D]|V)[90,G]*)?$' THEN
    PERFORM vorda_oracle.error('ORA-01481: invalid number format model');
  END IF;
  RETURN f;
END $$;

-- How wide an overflowing number's "#" text is: the format's places and a sign
-- place (V and B take none).
CREATE OR REPLACE FUNCTION vorda_oracle.number_width(format text) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT length(regexp_replace(regexp_replace(upper(format), '^FM', ''), '[VB]', '', 'g'))
         + CASE WHEN upper(format) ~ '(^(FM)?S|S$|MI$|PR$)' THEN 0 ELSE 1 END
$$;

-- PostgreSQL's to_char writes the digits as Oracle does; an overflow fills the
-- whole width with "#" and the exponent's letter is upper case.
CREATE OR REPLACE FUNCTION vorda_oracle.number_text(formatted text, format text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN formatted LIKE '%#%' THEN repeat('#', vorda_oracle.number_width(format))
              WHEN upper(format) LIKE 'FM%' THEN nullif(btrim(upper(formatted)), '')
              ELSE nullif(upper(formatted), '') END
$$;

-- EEEE: one digit, the fraction's places, "E", the exponent's sign and at least
-- two digits ("1.2E+03"), after a sign place that is blank for positives.
CREATE OR REPLACE FUNCTION vorda_oracle.scientific(value numeric, format text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  body text := vorda_oracle.number_format(format);
  places integer := length(split_part(left(body, -4), '.', 2));
  exponent integer := 0;
  mantissa numeric := 0;
  digits text;
BEGIN
  IF value <> 0 THEN
    exponent := floor(log(abs(value)));
    mantissa := round(abs(value) / power(10::numeric, exponent), places);
    IF mantissa >= 10 THEN
      exponent := exponent + 1;
      mantissa := round(abs(value) / power(10::numeric, exponent), places);
    END IF;
  END IF;
  digits := trunc(mantissa)::text;
  IF position('.' IN body) > 0 THEN
    digits := digits || '.' || rpad(split_part(mantissa::text, '.', 2), places, '0');
  END IF;
  digits := digits || 'E' || CASE WHEN exponent < 0 THEN '-' ELSE '+' END
            || CASE WHEN abs(exponent) < 10 THEN '0' ELSE '' END || abs(exponent);
  IF value < 0 AND mantissa <> 0 THEN
    RETURN '-' || digits;
  END IF;
  RETURN CASE WHEN upper(format) LIKE 'FM%' THEN digits ELSE ' ' || digits END;
END $$;

-- X: the rounded value in hexadecimal, as many digits as the format has X (and
-- leading 0) places; zeros fill when the format starts with 0, else one blank
-- leads; lower case digits for a lower case x. Negative values are refused.
CREATE OR REPLACE FUNCTION vorda_oracle.hexadecimal(value numeric, format text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  f text := regexp_replace(upper(format), '^FM', '');
  whole numeric := round(value);
  digits text := '';
  zero_fill boolean := f LIKE '0%';
BEGIN
  IF f !~ '^0*X+$' OR length(f) > 63 OR whole < 0 THEN
    PERFORM vorda_oracle.error('ORA-01481: invalid number format model');
  END IF;
  WHILE whole >= 1 AND length(digits) <= length(f) LOOP
    digits := substr('0123456789ABCDEF', (whole % 16)::integer + 1, 1) || digits;
    whole := floor(whole / 16);
  END LOOP;
  IF length(digits) > length(f) THEN
    RETURN repeat('#', length(f) + CASE WHEN zero_fill THEN 0 ELSE 1 END);
  END IF;
  digits := CASE WHEN digits = '' THEN '0' WHEN format ~ 'x' THEN lower(digits) ELSE digits END;
  RETURN CASE WHEN upper(format) LIKE 'FM%' THEN digits
              WHEN zero_fill THEN lpad(digits, length(f), '0')
              ELSE lpad(digits, length(f) + 1, ' ') END;
END $$;

-- TO_NUMBER with X: hexadecimal digits, no more than the format has places.
CREATE OR REPLACE FUNCTION vorda_oracle.from_hexadecimal(value text, format text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  digits text := upper(btrim(value, ' '));
  result numeric := 0;
  i integer;
BEGIN
  IF format !~ '^0*X+$' THEN
    PERFORM vorda_oracle.error('ORA-01481: invalid number format model');
  END IF;
  IF digits = '' OR length(digits) > length(format) OR digits ~ '[^0-9A-F]' THEN
    PERFORM vorda_oracle.error('ORA-01722: invalid number');
  END IF;
  FOR i IN 1 .. length(digits) LOOP
    result := result * 16 + position(substr(digits, i, 1) IN '0123456789ABCDEF') - 1;
  END LOOP;
  RETURN result;
END $$;

-- B blanks a value that rounds to zero entirely and the zero integer part of any
-- other (its 0 places print as 9 places do).
CREATE OR REPLACE FUNCTION vorda_oracle.format_number(value numeric, format text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  f text := upper(format);
  fill text := CASE WHEN upper(format) LIKE 'FM%' THEN 'FM' ELSE '' END;
  body text := regexp_replace(upper(format), '^FM', '');
  places integer;
  formatted text;
BEGIN
  IF body LIKE '%EEEE' THEN
    RETURN vorda_oracle.scientific(value, format);
  END IF;
  IF body LIKE '%X%' THEN
    RETURN vorda_oracle.hexadecimal(value, format);
  END IF;
  IF body LIKE '%B%' THEN
    body := replace(body, 'B', '');
    f := fill || body;
    places := length(regexp_replace(substring(body FROM '[.D](.*)$'), '[^90]', '', 'g'));
    IF round(value, coalesce(places, 0)) = 0 THEN
      RETURN CASE WHEN fill = '' THEN repeat(' ', vorda_oracle.number_width(f)) END;
    END IF;
    IF abs(round(value, coalesce(places, 0))) < 1 THEN
      body := translate(substring(body FROM '^[^.D]*'), '0', '9')
              || coalesce(substring(body FROM '[.D].*$'), '');
    END IF;
  END IF;
  -- Written first, so that number_text takes plain values and is inlined.
  formatted := to_char(value, vorda_oracle.number_format(fill || body));
  RETURN vorda_oracle.number_text(formatted, f);
END $$;

-- Runtime version 12 checked plain formats in a function of their own.
DROP FUNCTION IF EXISTS vorda_oracle.plain_number_format(text);

-- TO_CHAR(number, format). A format of digits, separators, a decimal point and
-- signs (no EEEE, X or B), which number_format takes as it is, goes straight to
-- PostgreSQL's to_char; any other the long way.
CREATE OR REPLACE FUNCTION vorda_oracle.to_char(value numeric, format text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF format ~* '^(FM)?S?[90,G]*(([.D]|V)[90,G]*)?(MI|S|PR)?$' THEN
    RETURN vorda_oracle.number_text(to_char(value, upper(format)), upper(format));
  END IF;
  RETURN vorda_oracle.format_number(value, format);
END $$;

-- --- dates --------------------------------------------------------------------

CREATE OR REPLACE FUNCTION vorda_oracle.date_error() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT vorda_oracle.error('ORA-01841: (full) year must be between -4713 and +9999, and not be 0')
$$;

-- Seconds since 1970 as a date, within Oracle's years.
CREATE OR REPLACE FUNCTION vorda_oracle.date_of_seconds(seconds numeric) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
  IF seconds < -210835267200 OR seconds >= 253402300800 THEN
    PERFORM vorda_oracle.date_error();
  END IF;
  RETURN timestamp 'epoch' + make_interval(secs => round(seconds)::float8);
END $$;

-- date + days, to the second.
CREATE OR REPLACE FUNCTION vorda_oracle.add_days(day timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT vorda_oracle.date_of_seconds(extract(epoch FROM day) + days * 86400)
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.days_between(later timestamp, earlier timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT (extract(epoch FROM later) - extract(epoch FROM earlier)) / 86400
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.sysdate() RETURNS timestamp
LANGUAGE sql STABLE AS $$
  SELECT date_trunc('second', statement_timestamp()::timestamp)
         + coalesce(nullif(current_setting('vorda.sysdate_offset', true), '')::numeric, 0)
           * interval '1 day'
$$;

-- Earlier versions listed the elements of a date format in a function of their
-- own; date_element reads them in one match.
DROP FUNCTION IF EXISTS vorda_oracle.date_elements();

-- The next element of a date format at `pos`: the element (upper case), or
-- 'LITERAL' with its text, and the position after it. ORA-01821 on a letter or
-- digit that starts no element.
CREATE OR REPLACE FUNCTION vorda_oracle.date_element(format text, pos integer,
                                          OUT element text, OUT written text, OUT next integer)
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  -- The elements, each before those it begins with, so that the one matched is
  -- the longest (five letters at most, MONTH's).
  candidate text := substring(upper(substr(format, pos, 5)) FROM
    '^(YYYY|RRRR|YYY|YY|RR|Y|MONTH|MON|MM|DAY|DY|DDD|DD|D|Q|WW|IW|W|FM|HH24|HH12|HH|MI|SS|AM|PM)');
  quote_end integer;
  c text := substr(format, pos, 1);
BEGIN
  IF c = '"' THEN
    quote_end := position('"' IN substr(format, pos + 1));
    IF quote_end = 0 THEN
      PERFORM vorda_oracle.error('ORA-01861: literal does not match format string');
    END IF;
    element := 'LITERAL';
    written := substr(format, pos + 1, quote_end - 1);
    next := pos + quote_end + 1;
    RETURN;
  END IF;
  IF candidate IS NOT NULL THEN
    element := candidate;
    written := substr(format, pos, length(candidate));
    next := pos + length(candidate);
    RETURN;
  END IF;
  IF c ~ '[A-Za-z0-9]' THEN
    PERFORM vorda_oracle.error('ORA-01821: date format not recognized');
  END IF;
  element := 'LITERAL';
  written := c;
  next := pos + 1;
END $$;

-- An Oracle date format as PostgreSQL's to_char writes it: FM, which Oracle
-- turns on and off, becomes PostgreSQL's FM before each element it covers.
CREATE OR REPLACE FUNCTION vorda_oracle.date_format(format text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  pos integer := 1;
  fill boolean := false;
  part record;
  pg text := '';
  style text;
BEGIN
  WHILE pos <= length(format) LOOP
    part := vorda_oracle.date_element(format, pos);
    pos := part.next;
    -- "Mon": first letter upper, the rest lower; "mon": lower.
    style := CASE WHEN part.written ~ '^[a-z]' THEN 'lower'
                  WHEN part.written ~ '^[A-Z][a-z]' THEN 'capital' ELSE 'upper' END;
    CASE part.element
      WHEN 'LITERAL' THEN
        pg := pg || '"' || replace(replace(part.written, '\', '\\'), '"', '\"') || '"';
      WHEN 'FM' THEN
        fill := NOT fill;
      WHEN 'MONTH', 'MON', 'DAY', 'DY', 'AM', 'PM' THEN
        pg := pg || CASE WHEN fill THEN 'FM' ELSE '' END
                 || CASE style WHEN 'lower' THEN lower(part.element)
                               WHEN 'capital' THEN initcap(part.element)
                               ELSE part.element END;
      ELSE
        pg := pg || CASE WHEN fill THEN 'FM' ELSE '' END
                 || CASE part.element WHEN 'RRRR' THEN 'YYYY' WHEN 'RR' THEN 'YY'
                                      WHEN 'HH' THEN 'HH12' ELSE part.element END;
    END CASE;
  END LOOP;
  RETURN pg;
END $$;

-- --- date languages -------------------------------------------------------------
-- Month and day names in Oracle's date languages, upper case, days from Sunday;
-- each abbreviation is the name's first three letters.

-- The language of an NLS_DATE_LANGUAGE value, in any case; null for one the
-- dialect does not know.
CREATE OR REPLACE FUNCTION vorda_oracle.date_language(name text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE upper(btrim(name))
           WHEN 'AMERICAN' THEN 'AMERICAN' WHEN 'ENGLISH' THEN 'AMERICAN'
           WHEN 'BRAZILIAN PORTUGUESE' THEN 'PORTUGUESE' WHEN 'PORTUGUESE' THEN 'PORTUGUESE'
           WHEN 'SPANISH' THEN 'SPANISH' WHEN 'LATIN AMERICAN SPANISH' THEN 'SPANISH'
           WHEN 'MEXICAN SPANISH' THEN 'SPANISH' END
$$;

-- The session's date language (ALTER SESSION SET NLS_DATE_LANGUAGE).
CREATE OR REPLACE FUNCTION vorda_oracle.session_language() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(vorda_oracle.date_language(current_setting('vorda.nls_date_language', true)),
                  'AMERICAN')
$$;

-- TO_CHAR's and TO_DATE's NLS parameter, "NLS_DATE_LANGUAGE = name" (the name may
-- be quoted); the session's language when it is null.
CREATE OR REPLACE FUNCTION vorda_oracle.nls_parameter_language(parameter text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  language text;
BEGIN
  IF parameter IS NULL THEN
    RETURN vorda_oracle.session_language();
  END IF;
  IF upper(btrim(split_part(parameter, '=', 1), E' \t')) = 'NLS_DATE_LANGUAGE' THEN
    language := vorda_oracle.date_language(
      btrim(substr(parameter, position('=' IN parameter) + 1), E' \t''"'));
  END IF;
  IF language IS NULL THEN
    PERFORM vorda_oracle.error('ORA-12702: invalid NLS parameter string used in SQL function');
  END IF;
  RETURN language;
END $$;

CREATE OR REPLACE FUNCTION vorda_oracle.month_names(language text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE language
    WHEN 'PORTUGUESE' THEN ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO',
                                 'JULHO', 'AGOSTO', 'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO']
    WHEN 'SPANISH' THEN ARRAY['ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO',
                              'AGOSTO', 'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE']
    ELSE ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY', 'AUGUST',
               'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER'] END
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.day_names(language text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE language
    WHEN 'PORTUGUESE' THEN ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA',
                                 'QUINTA-FEIRA', 'SEXTA-FEIRA', 'SÁBADO']
    WHEN 'SPANISH' THEN ARRAY['DOMINGO', 'LUNES', 'MARTES', 'MIÉRCOLES', 'JUEVES', 'VIERNES',
                              'SÁBADO']
    ELSE ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'] END
$$;

-- A month or day name element of a format (MONTH, MON, DAY, DY) for a date, in
-- the case the element is written in; MONTH and DAY blank-padded to the
-- language's longest name unless FM is on.
CREATE OR REPLACE FUNCTION vorda_oracle.date_name(value timestamp, element text, written text,
                                                  fill boolean, language text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  names text[] := CASE WHEN element IN ('MONTH', 'MON') THEN vorda_oracle.month_names(language)
                       ELSE vorda_oracle.day_names(language) END;
  name text := names[CASE WHEN element IN ('MONTH', 'MON') THEN extract(month FROM value)::integer
                          ELSE extract(dow FROM value)::integer + 1 END];
BEGIN
  IF element IN ('MON', 'DY') THEN
    name := left(name, 3);
  ELSIF NOT fill THEN
    name := rpad(name, (SELECT max(length(n)) FROM unnest(names) AS n));
  END IF;
  RETURN CASE WHEN written ~ '^[a-z]' THEN lower(name)
              WHEN written ~ '^[A-Z][a-z]' THEN left(name, 1) || lower(substr(name, 2))
              ELSE name END;
END $$;

-- A date in an Oracle format with its names in a language other than PostgreSQL's
-- English: each name is a literal of the format PostgreSQL's to_char writes.
CREATE OR REPLACE FUNCTION vorda_oracle.format_date_named(value timestamp, format text,
                                                         language text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  pos integer := 1;
  fill boolean := false;
  part record;
  pg text := '';
BEGIN
  IF value IS NULL OR format IS NULL THEN
    RETURN NULL;
  END IF;
  IF language = 'AMERICAN' THEN
    RETURN nullif(to_char(value, vorda_oracle.date_format(format)), '');
  END IF;
  WHILE pos <= length(format) LOOP
    part := vorda_oracle.date_element(format, pos);
    IF part.element = 'FM' THEN
      fill := NOT fill;
    END IF;
    pg := pg || CASE WHEN part.element IN ('MONTH', 'MON', 'DAY', 'DY') THEN
                       '"' || vorda_oracle.date_name(value, part.element, part.written, fill,
                                                     language) || '"'
                     ELSE substr(format, pos, part.next - pos) END;
    pos := part.next;
  END LOOP;
  RETURN nullif(to_char(value, vorda_oracle.date_format(pg)), '');
END $$;

-- An Oracle date format as PostgreSQL's to_char writes it, or null where the
-- format is wrong: the planner may fold it on a literal format without raising
-- the error of a call that never runs.
CREATE OR REPLACE FUNCTION vorda_oracle.date_format_or_null(format text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
  RETURN vorda_oracle.date_format(format);
EXCEPTION WHEN raise_exception THEN
  RETURN NULL;
END $$;

-- A date in an Oracle format and a date language that is known to be right. A
-- format without names is the same in every language: PostgreSQL's to_char
-- writes it, and on a literal format the planner translates the format once per
-- statement. That takes the function being inlined, which PostgreSQL does while
-- the value it names twice is cheap (a column, NVL of columns), not when it holds
-- a subquery; then the same text comes the slow way. Names, a null and a wrong
-- format go the long way, which raises the format's error.
CREATE OR REPLACE FUNCTION vorda_oracle.format_date(value timestamp, format text, language text)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(CASE WHEN format !~* '(MON|DAY|DY)'
                       THEN nullif(to_char(value, vorda_oracle.date_format_or_null(format)), '')
                  END,
                  vorda_oracle.format_date_named(value, format, language))
$$;

-- TO_CHAR(date, format, NLS parameter): the parameter is read, and refused when
-- wrong, whatever the format.
CREATE OR REPLACE FUNCTION vorda_oracle.to_char(value timestamp, format text, nls text)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT vorda_oracle.format_date_named(value, format, vorda_oracle.nls_parameter_language(nls))
$$;

-- A number takes no date language.
CREATE OR REPLACE FUNCTION vorda_oracle.to_char(value numeric, format text, nls text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF nls IS NOT NULL THEN
    PERFORM vorda_oracle.error('ORA-12702: invalid NLS parameter string used in SQL function');
  END IF;
  RETURN vorda_oracle.to_char(value, format);
END $$;

CREATE OR REPLACE FUNCTION vorda_oracle.to_char(value timestamp, format text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT vorda_oracle.format_date(value, format, vorda_oracle.session_language())
$$;

-- A date in the session's format, as Oracle converts dates to text.
CREATE OR REPLACE FUNCTION vorda_oracle.to_char(value timestamp) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN vorda_oracle.session_language() = 'AMERICAN' THEN
                nullif(to_char(value, coalesce(nullif(current_setting('vorda.nls_date_format_pg', true),
                                                      ''), 'DD-MON-YY')), '')
              ELSE vorda_oracle.format_date(value, coalesce(nullif(current_setting(
                     'vorda.nls_date_format', true), ''), 'DD-MON-RR'),
                     vorda_oracle.session_language()) END
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.set_date_format(format text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('vorda.nls_date_format_pg', vorda_oracle.date_format(format), false);
  PERFORM set_config('vorda.nls_date_format', format, false);
END $$;

-- TO_DATE(text, format): fields left out take Oracle's defaults (day 1, the
-- month and year of today); any punctuation stands for any other.
-- TO_DATE(text, format, NLS parameter): names in the parameter's language (the
-- session's when null). This reads a text element by element, the long way.
CREATE OR REPLACE FUNCTION vorda_oracle.read_date(value text, f text, nls text)
RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
DECLARE
  language text := vorda_oracle.nls_parameter_language(nls);
  today timestamp := vorda_oracle.sysdate();
  now_year integer := extract(year FROM today);
  y integer := now_year;
  m integer := extract(month FROM today);
  d integer := 1;
  hh integer := 0;
  mi integer := 0;
  ss integer := 0;
  pm boolean := false;
  twelve boolean := false;
  year_day integer := 0;
  pos integer := 1;
  fpos integer := 1;
  part record;
  digits text;
  n integer;
  names text[];
  i integer;
  found_name boolean;
  century integer;
BEGIN
  IF value IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE fpos <= length(f) LOOP
    part := vorda_oracle.date_element(f, fpos);
    fpos := part.next;
    WHILE substr(value, pos, 1) = ' ' LOOP
      pos := pos + 1;
    END LOOP;
    CASE
      WHEN part.element = 'LITERAL' THEN
        IF pos <= length(value) AND substr(value, pos, 1) !~ '[A-Za-z0-9]' THEN
          pos := pos + 1;
        ELSIF pos <= length(value) AND part.written ~ '^[A-Za-z0-9]' THEN
          pos := pos + length(part.written);
        END IF;
      WHEN part.element = 'FM' THEN
        NULL;
      WHEN part.element IN ('Q', 'WW', 'IW', 'W') THEN
        PERFORM vorda_oracle.error('ORA-01820: format code cannot appear in date input format');
      WHEN part.element IN ('MONTH', 'MON', 'DAY', 'DY') THEN
        names := CASE WHEN part.element IN ('MONTH', 'MON') THEN vorda_oracle.month_names(language)
                      ELSE vorda_oracle.day_names(language) END;
        found_name := false;
        FOR i IN 1 .. array_length(names, 1) LOOP
          IF upper(substr(value, pos, length(names[i]))) = names[i] THEN
            pos := pos + length(names[i]);
          ELSIF upper(substr(value, pos, 3)) = left(names[i], 3) THEN
            pos := pos + 3;
          ELSE
            CONTINUE;
          END IF;
          found_name := true;
          IF part.element IN ('MONTH', 'MON') THEN
            m := i;
          END IF;
          EXIT;
        END LOOP;
        IF NOT found_name AND part.element IN ('MONTH', 'MON') THEN
          PERFORM vorda_oracle.error('ORA-01843: not a valid month');
        ELSIF NOT found_name THEN
          PERFORM vorda_oracle.error('ORA-01846: not a valid day of the week');
        END IF;
      WHEN part.element IN ('AM', 'PM') THEN
        IF upper(substr(value, pos, 2)) NOT IN ('AM', 'PM') THEN
          PERFORM vorda_oracle.error('ORA-01855: AM/A.M. or PM/P.M. required');
        END IF;
        pm := upper(substr(value, pos, 2)) = 'PM';
        pos := pos + 2;
      ELSE
        digits := substring(substr(value, pos) FROM '^[0-9]{1,' ||
                    CASE part.element WHEN 'YYYY' THEN 4 WHEN 'RRRR' THEN 4 WHEN 'RR' THEN 4
                                      WHEN 'YYY' THEN 3 WHEN 'DDD' THEN 3
                                      WHEN 'Y' THEN 1 WHEN 'D' THEN 1 ELSE 2 END || '}');
        IF digits IS NULL THEN
          PERFORM vorda_oracle.error(
            'ORA-01858: a non-numeric character was found where a numeric was expected');
        END IF;
        pos := pos + length(digits);
        n := digits::integer;
        CASE part.element
          WHEN 'YYYY', 'RRRR' THEN y := n;
          WHEN 'YYY' THEN y := now_year / 1000 * 1000 + n;
          WHEN 'YY' THEN y := now_year / 100 * 100 + n;
          WHEN 'Y' THEN y := now_year / 10 * 10 + n;
          WHEN 'RR' THEN
            IF length(digits) > 2 THEN
              y := n;
            ELSE
              century := now_year / 100 * 100;
              y := century + n;
              IF now_year % 100 < 50 AND n >= 50 THEN
                y := y - 100;
              ELSIF now_year % 100 >= 50 AND n < 50 THEN
                y := y + 100;
              END IF;
            END IF;
          WHEN 'MM' THEN m := n;
          WHEN 'DD' THEN d := n;
          WHEN 'DDD' THEN year_day := n;
          WHEN 'D' THEN NULL;
          WHEN 'HH24' THEN hh := n;
          WHEN 'HH12', 'HH' THEN hh := n; twelve := true;
          WHEN 'MI' THEN mi := n;
          WHEN 'SS' THEN ss := n;
        END CASE;
    END CASE;
    pos := least(pos, length(value) + 1);
  END LOOP;
  WHILE substr(value, pos, 1) = ' ' LOOP
    pos := pos + 1;
  END LOOP;
  IF pos <= length(value) THEN
    PERFORM vorda_oracle.error(
      'ORA-01830: date format picture ends before converting entire input string');
  END IF;
  IF twelve THEN
    IF hh < 1 OR hh > 12 THEN
      PERFORM vorda_oracle.error('ORA-01849: hour must be between 1 and 12');
    END IF;
    hh := hh % 12 + CASE WHEN pm THEN 12 ELSE 0 END;
  END IF;
  IF year_day <> 0 THEN
    IF year_day < 1 OR year_day > (make_date(y + 1, 1, 1) - make_date(y, 1, 1)) THEN
      PERFORM vorda_oracle.error(
        'ORA-01848: day of year must be between 1 and 365 (366 for leap year)');
    END IF;
    m := extract(month FROM make_date(y, 1, 1) + (year_day - 1));
    d := extract(day FROM make_date(y, 1, 1) + (year_day - 1));
  END IF;
  IF m < 1 OR m > 12 THEN
    PERFORM vorda_oracle.error('ORA-01843: not a valid month');
  END IF;
  IF y BETWEEN 1 AND 9999
     AND (d < 1 OR d > extract(day FROM make_date(y, m, 1) + interval '1 month' - interval '1 day')) THEN
    PERFORM vorda_oracle.error('ORA-01847: day of month must be between 1 and last day of month');
  END IF;
  IF y < 1 OR y > 9999 THEN
    PERFORM vorda_oracle.date_error();
  END IF;
  IF hh > 23 THEN
    PERFORM vorda_oracle.error('ORA-01850: hour must be between 0 and 23');
  END IF;
  IF mi > 59 THEN
    PERFORM vorda_oracle.error('ORA-01851: minutes must be between 0 and 59');
  END IF;
  IF ss > 59 THEN
    PERFORM vorda_oracle.error('ORA-01852: seconds must be between 0 and 59');
  END IF;
  RETURN make_timestamp(y, m, d, hh, mi, ss);
END $$;

-- How TO_DATE reads a text written exactly in `format`, when the format has
-- YYYY, MM and DD once each, HH24, MI and SS at most once, and single marks
-- between them: the pattern of such a text, each field within its element's
-- range, then (tab-separated) where the year, month, day, hour, minute and
-- second begin in it, a field left out past its end. '-' for any other format,
-- and for a wrong one, whose error the long way raises where it reads it.
CREATE OR REPLACE FUNCTION vorda_oracle.date_input_pattern(format text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  pos integer := 1;
  part record;
  pattern text := '^';
  width integer := 0;
  starts integer[] := ARRAY[0, 0, 0, 0, 0, 0];
  slot integer;
BEGIN
  WHILE pos <= length(format) LOOP
    part := vorda_oracle.date_element(format, pos);
    pos := part.next;
    IF part.element = 'LITERAL' THEN
      IF part.written !~ '^[^A-Za-z0-9]$' THEN
        RETURN '-';
      END IF;
      pattern := pattern || '\' || part.written;
      width := width + 1;
      CONTINUE;
    END IF;
    slot := array_position(ARRAY['YYYY', 'MM', 'DD', 'HH24', 'MI', 'SS'], part.element);
    IF slot IS NULL OR starts[slot] <> 0 THEN
      RETURN '-';
    END IF;
    starts[slot] := width + 1;
    pattern := pattern || (ARRAY['[0-9]{4}', '(?:0[1-9]|1[0-2])', '(?:0[1-9]|[12][0-9]|3[01])',
                                 '(?:[01][0-9]|2[0-3])', '[0-5][0-9]', '[0-5][0-9]'])[slot];
    width := width + CASE WHEN slot = 1 THEN 4 ELSE 2 END;
  END LOOP;
  IF 0 IN (starts[1], starts[2], starts[3]) THEN
    RETURN '-';
  END IF;
  RETURN pattern || '$' || E'\t' || array_to_string(
    ARRAY(SELECT CASE WHEN start = 0 THEN width + 1 ELSE start END FROM unnest(starts) AS start),
    E'\t');
EXCEPTION WHEN raise_exception THEN
  RETURN '-';
END $$;

-- TO_DATE the long way, once the format's pattern is kept (see to_date).
CREATE OR REPLACE FUNCTION vorda_oracle.to_date_read(value text, format text, nls text)
RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
DECLARE
  f text := coalesce(format, nullif(current_setting('vorda.nls_date_format', true), ''),
                     'DD-MON-RR');
  memo text := 'vorda.date_input_' || md5(f);
BEGIN
  IF value IS NULL THEN
    RETURN NULL;
  END IF;
  IF nls IS NULL AND coalesce(current_setting(memo, true), '') = '' THEN
    -- Unset, or reset by a rollback.
    PERFORM set_config(memo, vorda_oracle.date_input_pattern(f), false);
  END IF;
  RETURN vorda_oracle.read_date(value, f, nls);
END $$;

-- TO_DATE. A text written exactly in a format of digits and marks (every field
-- as wide as its element and within its range, each mark the format's own) is
-- read in one match, which gives what the long way gives; each format's pattern
-- is kept in the session (vorda.date_input_ and the format's MD5) by the first
-- call that reads it. Year 0, a day past its month's last, any other text and
-- any other format go the long way, which raises Oracle's errors. Few
-- statements: each costs a PL/pgSQL function about a microsecond a call.
CREATE OR REPLACE FUNCTION vorda_oracle.to_date(value text, format text, nls text)
RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
DECLARE
  plan text := CASE WHEN nls IS NULL THEN current_setting('vorda.date_input_' || md5(coalesce(
                 format, nullif(current_setting('vorda.nls_date_format', true), ''), 'DD-MON-RR')),
                 true) END;
  written text;
BEGIN
  IF plan LIKE '^%' AND value ~ split_part(plan, E'\t', 1) THEN
    written := substr(value || '00', split_part(plan, E'\t', 2)::integer, 4) || '-'
               || substr(value || '00', split_part(plan, E'\t', 3)::integer, 2) || '-'
               || substr(value || '00', split_part(plan, E'\t', 4)::integer, 2) || ' '
               || substr(value || '00', split_part(plan, E'\t', 5)::integer, 2) || ':'
               || substr(value || '00', split_part(plan, E'\t', 6)::integer, 2) || ':'
               || substr(value || '00', split_part(plan, E'\t', 7)::integer, 2);
    IF written NOT LIKE '0000%'
       AND (substr(written, 9, 2) <= '28'
            OR substr(written, 9, 2)::integer <= extract(day FROM
                 (substr(written, 1, 8) || '01')::timestamp + interval '1 month - 1 day')) THEN
      RETURN written::timestamp;
    END IF;
  END IF;
  RETURN vorda_oracle.to_date_read(value, format, nls);
END $$;

CREATE OR REPLACE FUNCTION vorda_oracle.to_date(value text, format text) RETURNS timestamp
LANGUAGE sql STABLE AS $$
  SELECT vorda_oracle.to_date(value, format, NULL)
$$;

-- The unit of a TRUNC or ROUND format; ORA-01821 for any other.
CREATE OR REPLACE FUNCTION vorda_oracle.date_unit(format text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  unit text := upper(coalesce(format, 'DD'));
BEGIN
  IF unit NOT IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y', 'RR', 'RRRR', 'Q', 'MONTH',
                  'MON', 'MM', 'RM', 'WW', 'IW', 'W', 'DAY', 'DY', 'D', 'DDD', 'DD', 'J', 'HH',
                  'HH12', 'HH24', 'MI') THEN
    PERFORM vorda_oracle.error('ORA-01821: date format not recognized');
  END IF;
  RETURN CASE WHEN unit IN ('RR', 'RRRR') THEN 'YYYY' ELSE unit END;
END $$;

-- TRUNC and ROUND of dates are orafce's, which follow Oracle's units.
CREATE OR REPLACE FUNCTION vorda_oracle.trunc(value timestamp, format text) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
  SELECT oracle.trunc(value, vorda_oracle.date_unit(format))
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.round(value timestamp, format text) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
  SELECT oracle.round(value, vorda_oracle.date_unit(format))
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.last_day(value timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT date_trunc('month', value) + interval '1 month' - interval '1 day'
         + (value - date_trunc('day', value))
$$;

-- ADD_MONTHS: the last day of a month stays the last day; the time of day stays.
CREATE OR REPLACE FUNCTION vorda_oracle.add_months(value timestamp, months numeric) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  shift integer := vorda_oracle.whole(months, 120000);
  index integer := extract(year FROM value)::integer * 12 + extract(month FROM value)::integer - 1
                   + shift;
  first_day date;
BEGIN
  IF index / 12 < 1 OR index / 12 > 9999 THEN
    PERFORM vorda_oracle.date_error();
  END IF;
  first_day := make_date(index / 12, index % 12 + 1, 1);
  IF value::date = vorda_oracle.last_day(value)::date THEN
    RETURN (first_day + interval '1 month' - interval '1 day') + (value - date_trunc('day', value));
  END IF;
  RETURN first_day + least(extract(day FROM value)::integer - 1,
                           extract(day FROM first_day + interval '1 month' - interval '1 day')::integer - 1)
         + (value - date_trunc('day', value));
END $$;

-- MONTHS_BETWEEN: whole when the days of the month match or both are last days,
-- else by 31-day months.
CREATE OR REPLACE FUNCTION vorda_oracle.months_between(later timestamp, earlier timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT CASE WHEN extract(day FROM later) = extract(day FROM earlier)
                   OR (later::date = vorda_oracle.last_day(later)::date
                       AND earlier::date = vorda_oracle.last_day(earlier)::date)
              THEN whole
              ELSE round(whole + (extract(day FROM later) - extract(day FROM earlier)
                                  + extract(epoch FROM later - date_trunc('day', later)) / 86400
                                  - extract(epoch FROM earlier - date_trunc('day', earlier)) / 86400)
                                 / 31, 14 - floor(log(greatest(abs(whole) + 1, 1)))::integer) END
    FROM (SELECT (extract(year FROM later) - extract(year FROM earlier)) * 12
                 + extract(month FROM later) - extract(month FROM earlier) AS whole) AS months
$$;

-- NEXT_DAY: the first later date on the named day of the week, in English, whole
-- or abbreviated.
CREATE OR REPLACE FUNCTION vorda_oracle.next_day(value timestamp, day_name text) RETURNS timestamp
LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
  names text[] := vorda_oracle.day_names(vorda_oracle.session_language());
  wanted integer;
BEGIN
  FOR i IN 1 .. 7 LOOP
    IF upper(day_name) = names[i] OR (length(day_name) = 3 AND names[i] LIKE upper(day_name) || '%') THEN
      wanted := i - 1;
    END IF;
  END LOOP;
  IF wanted IS NULL THEN
    PERFORM vorda_oracle.error('ORA-01846: not a valid day of the week');
  END IF;
  RETURN value + ((wanted - extract(dow FROM value)::integer + 6) % 7 + 1) * interval '1 day';
END $$;

-- --- text ---------------------------------------------------------------------

-- SUBSTR is orafce's, which counts positions as Oracle does; '' is a null.
CREATE OR REPLACE FUNCTION vorda_oracle.substr(value text, start numeric, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN value IS NULL OR start IS NULL THEN NULL
              WHEN len IS NULL THEN nullif(oracle.substr(value, vorda_oracle.whole(start, 2147483647)), '')
              WHEN len < 1 THEN NULL
              ELSE nullif(oracle.substr(value, vorda_oracle.whole(start, 2147483647),
                                        vorda_oracle.whole(len, 2147483647)), '') END
$$;

-- INSTR is orafce's, except that position 0 finds nothing and an occurrence
-- below 1 is Oracle's error.
CREATE OR REPLACE FUNCTION vorda_oracle.instr(value text, find text, start numeric DEFAULT 1,
                                   occurrence numeric DEFAULT 1) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN value IS NULL OR find IS NULL OR start IS NULL OR occurrence IS NULL THEN NULL
              WHEN trunc(occurrence) < 1
                THEN vorda_oracle.error('ORA-01428: argument ''' || vorda_oracle.to_text(trunc(occurrence))
                                        || ''' is out of range')::numeric
              WHEN trunc(start) = 0 OR abs(trunc(start)) > length(value) THEN 0
              ELSE oracle.instr(value, find, trunc(start)::integer,
                                vorda_oracle.whole(occurrence, 2147483647)) END
$$;

-- LPAD and RPAD by characters, the pad repeated from its start while it fits;
-- the result, a VARCHAR2, holds at most 4,000 bytes and the text stays whole.
CREATE OR REPLACE FUNCTION vorda_oracle.pad(value text, width numeric, fill text, from_left boolean)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  wanted integer;
  kept text;
  filler text;
  excess integer;
BEGIN
  IF value IS NULL OR width IS NULL OR fill IS NULL THEN
    RETURN NULL;
  END IF;
  wanted := greatest(0, vorda_oracle.whole(width, 4000));
  kept := left(value, wanted);
  WHILE octet_length(kept) > 4000 LOOP
    kept := left(kept, -1);
  END LOOP;
  filler := rpad('', wanted - length(kept), fill);
  excess := octet_length(kept) + octet_length(filler) - 4000;
  WHILE excess > 0 LOOP
    filler := left(filler, -greatest(1, excess / 4));
    excess := octet_length(kept) + octet_length(filler) - 4000;
  END LOOP;
  RETURN nullif(CASE WHEN from_left THEN filler || kept ELSE kept || filler END, '');
END $$;

CREATE OR REPLACE FUNCTION vorda_oracle.chr(code numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT nullif(chr(nullif(vorda_oracle.whole(code, 2147483647) & 255, 0)), '')
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.ascii(value text) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT get_byte(convert_to(value, 'UTF8'), 0)
$$;

-- INITCAP: words are runs of letters and digits.
CREATE OR REPLACE FUNCTION vorda_oracle.initcap(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT initcap(value)
$$;

-- --- session ------------------------------------------------------------------

-- ALTER SESSION SET parameter = value: the date format is kept; the other NLS
-- settings are accepted and change nothing.
-- --- regular expressions -------------------------------------------------------
-- PostgreSQL's REGEXP_* functions (15) with Oracle's arguments and nulls.
-- PostgreSQL chooses the longest match (POSIX), Oracle the first its
-- backtracking finds (first alternative, greedy and lazy quantifiers as in
-- Perl): REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_REPLACE and REGEXP_COUNT take the
-- patterns where the two may differ (regexp_choice) to a backtracking engine in
-- PL/Perl (regexp_backtracking), or refuse them by name where the server has no
-- PL/Perl.

-- Oracle's match parameter as PostgreSQL's flags: i or c (the last one given
-- wins); m lets ^ and $ match at each line (PostgreSQL's w, by default neither
-- does); x ignores blanks in the pattern. Newlines match everywhere but '.',
-- which regexp_pattern writes as [^newline] unless n is given.
CREATE OR REPLACE FUNCTION vorda_oracle.regexp_flags(match text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  m text := coalesce(match, '');
BEGIN
  IF m ~ '[^icnmx]' THEN
    PERFORM vorda_oracle.error('ORA-01760: illegal argument for function');
  END IF;
  RETURN right(regexp_replace(m, '[^ic]', '', 'g'), 1)
         || CASE WHEN m LIKE '%m%' THEN 'w' ELSE 's' END
         || CASE WHEN m LIKE '%x%' THEN 'x' ELSE '' END;
END $$;

-- Where the bracket expression opening at position i of the pattern ends (its
-- last position when it does not: the server reports that).
CREATE OR REPLACE FUNCTION vorda_oracle.regexp_bracket_end(pattern text, i integer)
RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  j integer := i + 1;
  k integer;
BEGIN
  IF substr(pattern, j, 1) = '^' THEN j := j + 1; END IF;
  IF substr(pattern, j, 1) = ']' THEN j := j + 1; END IF;
  WHILE j <= length(pattern) LOOP
    IF substr(pattern, j, 1) = ']' THEN
      RETURN j;
    ELSIF substr(pattern, j, 2) IN ('[:', '[=', '[.') THEN
      k := strpos(substr(pattern, j + 2), substr(pattern, j + 1, 1) || ']');
      EXIT WHEN k = 0;
      j := j + k + 2;
    ELSIF substr(pattern, j, 1) = '\' THEN
      j := j + 1;
    END IF;
    j := j + 1;
  END LOOP;
  RETURN length(pattern);
END $$;

-- The pattern as PostgreSQL reads it: without n, '.' outside brackets does not
-- take a newline (brackets such as [^a] do); with x, '#' outside brackets is a
-- character, as in Oracle, not the start of a comment. Null for a null pattern.
DROP FUNCTION IF EXISTS vorda_oracle.regexp_pattern(text, text);
DROP FUNCTION IF EXISTS vorda_oracle.regexp_one_choice(text, text, boolean);
DROP FUNCTION IF EXISTS vorda_oracle.regexp_pattern(text, text, text, boolean);
CREATE OR REPLACE FUNCTION vorda_oracle.regexp_pattern(pattern text, match text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  dot_is_any boolean := coalesce(match, '') LIKE '%n%' OR strpos(pattern, '.') = 0;
  hash_is_text boolean := coalesce(match, '') LIKE '%x%' AND strpos(pattern, '#') > 0;
  written text := '';
  i integer := 1;
  j integer;
  c text;
BEGIN
  IF octet_length(pattern) > 512 THEN
    PERFORM vorda_oracle.error('ORA-12733: regular expression is too long');
  END IF;
  IF pattern IS NULL OR (dot_is_any AND NOT hash_is_text) THEN
    RETURN pattern;
  END IF;
  WHILE i <= length(pattern) LOOP
    c := substr(pattern, i, 1);
    j := CASE c WHEN '\' THEN i + 1
                WHEN '[' THEN vorda_oracle.regexp_bracket_end(pattern, i)
                ELSE i END;
    written := written || CASE WHEN c = '.' AND NOT dot_is_any THEN '[^' || chr(10) || ']'
                               WHEN c = '#' AND hash_is_text THEN '\#'
                               ELSE substr(pattern, i, j - i + 1) END;
    i := j + 1;
  END LOOP;
  RETURN written;
END $$;

-- Why the longest match (PostgreSQL's) may not be the one Oracle's backtracking
-- chooses: alternation, an optional or lazy quantifier, a back reference and,
-- when the call uses what a group took, a repeated group. Null when it is.
CREATE OR REPLACE FUNCTION vorda_oracle.regexp_choice(pattern text, groups_used boolean)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  i integer := 1;
  j integer;
  c text;
  after_group boolean := false;
  reason text;
BEGIN
  WHILE i <= length(pattern) LOOP
    c := substr(pattern, i, 1);
    j := CASE c WHEN '\' THEN i + 1
                WHEN '[' THEN vorda_oracle.regexp_bracket_end(pattern, i)
                ELSE i END;
    reason := CASE
      WHEN c = '\' AND substr(pattern, i + 1, 1) BETWEEN '1' AND '9' THEN 'a back reference'
      WHEN c = '|' THEN 'alternation (|)'
      WHEN c IN ('?', '*') OR (c = '{' AND substr(pattern, i + 1, 1) IN ('0', ','))
        THEN 'an optional or lazy quantifier (?, *, {0,...})'
      WHEN c IN ('+', '{') AND after_group AND groups_used
        THEN 'a repeated group whose text is used' END;
    EXIT WHEN reason IS NOT NULL;
    after_group := c = ')';
    i := j + 1;
  END LOOP;
  RETURN reason;
END $$;

-- REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_REPLACE and REGEXP_COUNT by a backtracking
-- engine, for the patterns whose match may differ from PostgreSQL's. Without
-- PL/Perl in the server they are refused by name; with it, the function below
-- is replaced by one in Perl.
CREATE OR REPLACE FUNCTION vorda_oracle.regexp_backtracking(
    function_name text, reason text, value text, pattern text, start_at integer,
    occurrence integer, after integer, match text, subexpression integer, replacement text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  PERFORM vorda_oracle.error('Unsupported on PostgreSQL yet: ' || function_name || ' with '
                             || reason);
  RETURN NULL;
END $$;

-- Oracle's patterns are Perl's but for $, which matches at the very end only
-- (unless m is given), and x, which drops the blanks of the pattern outside
-- brackets. Positions count characters from 1; after an empty match the search
-- goes on from the next character.
DO $outer$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_available_extensions WHERE name = 'plperl') THEN
    BEGIN
      CREATE EXTENSION IF NOT EXISTS plperl;
    EXCEPTION WHEN insufficient_privilege THEN
      RETURN;  -- a role that may not add it keeps the refusals
    END;
    CREATE OR REPLACE FUNCTION vorda_oracle.regexp_backtracking(
        function_name text, reason text, value text, pattern text, start_at integer,
        occurrence integer, after integer, match text, subexpression integer, replacement text)
    RETURNS text LANGUAGE plperl IMMUTABLE AS $perl$
      my ($function, undef, $text, $pattern, $from, $wanted, $after, $match, $group,
          $replacement) = @_;
      return ($function eq 'REGEXP_REPLACE' ? $text : undef)
        if !defined $text || !defined $pattern;
      elog(ERROR, 'ORA-01760: illegal argument for function') if ($match // '') =~ /[^icnmx]/;
      my %flags;
      for my $c (split //, $match // '') {
        if ($c eq 'c') { delete $flags{i} }
        elsif ($c ne 'x') { $flags{$c eq 'n' ? 's' : $c} = 1 }
      }
      my $blanks_kept = ($match // '') !~ /x/;
      my ($written, $in_brackets) = ('', 0);
      for (my $i = 0; $i < length $pattern; $i++) {
        my $c = substr($pattern, $i, 1);
        if ($c eq '\\' && $i + 1 < length $pattern) {
          $written .= $c . substr($pattern, ++$i, 1);
          next;
        }
        $in_brackets = 1 if $c eq '[';
        $in_brackets = 0 if $c eq ']';
        next if !$in_brackets && !$blanks_kept && $c =~ /[ \t\n\r]/;
        $written .= ($c eq '$' && !$in_brackets && !$flags{m}) ? '\\z' : $c;
      }
      my $modifiers = join '', sort keys %flags;
      my $re = eval { $modifiers eq '' ? qr/$written/ : qr/(?$modifiers)$written/ };
      elog(ERROR, 'ORA-12722: regular expression internal error: ' . ($@ =~ s/ at .*//sr))
        unless defined $re;
      my $none = $function eq 'REGEXP_INSTR' ? 0 : undef;
      my $pos = $from - 1;
      if ($pos >= length $text) {
        return $none if length $text && $function ne 'REGEXP_REPLACE'
                        && $function ne 'REGEXP_COUNT';
        $pos = length $text;
      }
      my ($seen, $copied, $out) = (0, $pos, substr($text, 0, $pos));
      while ($pos <= length $text) {
        pos($text) = $pos;
        last unless $text =~ /$re/g;
        my @starts = @-;  # before another match replaces them
        my @ends = @+;
        my ($start, $end) = ($starts[0], $ends[0]);
        $seen++;
        if ($function eq 'REGEXP_REPLACE' && ($wanted == 0 || $seen == $wanted)) {
          my ($with, $r) = ('', $replacement // '');
          for (my $k = 0; $k < length $r; $k++) {
            my ($c, $next) = (substr($r, $k, 1), substr($r, $k + 1, 1));
            if ($c eq '\\' && $next =~ /^[1-9]$/) {
              $with .= substr($text, $starts[$next], $ends[$next] - $starts[$next])
                if defined $starts[$next];
              $k++;
            } elsif ($c eq '\\' && $next eq '\\') {
              $with .= '\\';
              $k++;
            } else {
              $with .= $c;
            }
          }
          $out .= substr($text, $copied, $start - $copied) . $with;
          $copied = $end;
          last if $wanted != 0;
        } elsif ($function ne 'REGEXP_REPLACE' && $function ne 'REGEXP_COUNT'
                 && $seen == $wanted) {
          return $none unless defined $starts[$group];
          return substr($text, $starts[$group], $ends[$group] - $starts[$group])
            if $function eq 'REGEXP_SUBSTR';
          return ($after ? $ends[$group] : $starts[$group]) + 1;
        }
        $pos = $end > $start ? $end : $end + 1;
      }
      return $seen if $function eq 'REGEXP_COUNT';
      return $out . substr($text, $copied) if $function eq 'REGEXP_REPLACE';
      return $none;
    $perl$;
  END IF;
END $outer$;

-- A position, occurrence, option or subexpression number: its whole part, within
-- lo .. hi.
CREATE OR REPLACE FUNCTION vorda_oracle.regexp_argument(value numeric, lo integer, hi integer)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF value < lo OR value > hi THEN
    PERFORM vorda_oracle.error('ORA-01428: argument ''' || vorda_oracle.to_text(value)
                               || ''' is out of range');
  END IF;
  RETURN trunc(value);
END $$;

CREATE OR REPLACE FUNCTION vorda_oracle.regexp_like(value text, pattern text, match text)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT regexp_like(value, vorda_oracle.regexp_pattern(pattern, match),
                     vorda_oracle.regexp_flags(match))
$$;

-- Each of the four below takes PostgreSQL's match where it is Oracle's, and the
-- backtracking engine's elsewhere. SQL functions, so that the planner folds what
-- it reads of a literal pattern once per statement.
CREATE OR REPLACE FUNCTION vorda_oracle.regexp_substr(value text, pattern text, start_at numeric,
                                                      occurrence numeric, match text,
                                                      subexpression numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT nullif(CASE WHEN vorda_oracle.regexp_choice(pattern, subexpression > 0) IS NULL
    THEN regexp_substr(value, vorda_oracle.regexp_pattern(pattern, match),
                       vorda_oracle.regexp_argument(start_at, 1, 2147483647),
                       vorda_oracle.regexp_argument(occurrence, 1, 2147483647),
                       vorda_oracle.regexp_flags(match),
                       vorda_oracle.regexp_argument(subexpression, 0, 9))
    ELSE vorda_oracle.regexp_backtracking(
           'REGEXP_SUBSTR', vorda_oracle.regexp_choice(pattern, subexpression > 0), value,
           pattern, vorda_oracle.regexp_argument(start_at, 1, 2147483647),
           vorda_oracle.regexp_argument(occurrence, 1, 2147483647), 0,
           match,
           vorda_oracle.regexp_argument(subexpression, 0, 9), NULL) END, '')
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.regexp_instr(value text, pattern text, start_at numeric,
                                                     occurrence numeric, after numeric,
                                                     match text, subexpression numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN vorda_oracle.regexp_choice(pattern, subexpression > 0) IS NULL
    THEN regexp_instr(value, vorda_oracle.regexp_pattern(pattern, match),
                      vorda_oracle.regexp_argument(start_at, 1, 2147483647),
                      vorda_oracle.regexp_argument(occurrence, 1, 2147483647),
                      vorda_oracle.regexp_argument(after, 0, 2147483647),
                      vorda_oracle.regexp_flags(match),
                      vorda_oracle.regexp_argument(subexpression, 0, 9))::numeric
    ELSE vorda_oracle.regexp_backtracking(
           'REGEXP_INSTR', vorda_oracle.regexp_choice(pattern, subexpression > 0), value,
           pattern, vorda_oracle.regexp_argument(start_at, 1, 2147483647),
           vorda_oracle.regexp_argument(occurrence, 1, 2147483647),
           vorda_oracle.regexp_argument(after, 0, 2147483647),
           match,
           vorda_oracle.regexp_argument(subexpression, 0, 9), NULL)::numeric END
$$;

CREATE OR REPLACE FUNCTION vorda_oracle.regexp_count(value text, pattern text, start_at numeric,
                                                     match text)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN vorda_oracle.regexp_choice(pattern, false) IS NULL
    THEN regexp_count(value, vorda_oracle.regexp_pattern(pattern, match),
                      vorda_oracle.regexp_argument(start_at, 1, 2147483647),
                      vorda_oracle.regexp_flags(match))::numeric
    ELSE vorda_oracle.regexp_backtracking(
           'REGEXP_COUNT', vorda_oracle.regexp_choice(pattern, false), value, pattern,
           vorda_oracle.regexp_argument(start_at, 1, 2147483647), 1, 0,
           match, 0,
           NULL)::numeric END
$$;

-- A null pattern replaces nothing; a null replacement removes what matches;
-- occurrence 0 is every match.
CREATE OR REPLACE FUNCTION vorda_oracle.regexp_replace(value text, pattern text, replacement text,
                                                       start_at numeric, occurrence numeric,
                                                       match text)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT nullif(CASE WHEN pattern IS NULL THEN value
    WHEN vorda_oracle.regexp_choice(pattern, replacement ~ '\\[1-9]') IS NULL
    THEN regexp_replace(value, vorda_oracle.regexp_pattern(pattern, match),
                        coalesce(replacement, ''),
                        vorda_oracle.regexp_argument(start_at, 1, 2147483647),
                        vorda_oracle.regexp_argument(occurrence, 0, 2147483647),
                        vorda_oracle.regexp_flags(match))
    ELSE vorda_oracle.regexp_backtracking(
           'REGEXP_REPLACE', vorda_oracle.regexp_choice(pattern, replacement ~ '\\[1-9]'),
           value, pattern, vorda_oracle.regexp_argument(start_at, 1, 2147483647),
           vorda_oracle.regexp_argument(occurrence, 0, 2147483647), 0,
           match, 0,
           replacement) END, '')
$$;

-- LISTAGG: the values joined by the delimiter (nothing when it is null), nulls
-- left out, DISTINCT keeping the first of equal values; null when none is left;
-- more than 4000 bytes is Oracle's error.
CREATE OR REPLACE FUNCTION vorda_oracle.listagg(items text[], delimiter text, uniq boolean)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  kept text[] := '{}';
  item text;
  joined text;
BEGIN
  IF uniq THEN
    FOREACH item IN ARRAY coalesce(items, '{}') LOOP
      IF item IS NOT NULL AND NOT item = ANY (kept) THEN
        kept := kept || item;
      END IF;
    END LOOP;
    items := kept;
  END IF;
  joined := nullif(array_to_string(items, coalesce(delimiter, '')), '');
  IF octet_length(joined) > 4000 THEN
    PERFORM vorda_oracle.error('ORA-01489: result of string concatenation is too long');
  END IF;
  RETURN joined;
END $$;

-- TRIM(side character FROM value): one character, as often as it stands at the
-- side; null when any part is or nothing is left.
CREATE OR REPLACE FUNCTION vorda_oracle.trim(side text, value text, ch text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF value IS NULL OR ch IS NULL THEN
    RETURN NULL;
  END IF;
  IF length(ch) <> 1 THEN
    PERFORM vorda_oracle.error('ORA-30001: trim set should have only one character');
  END IF;
  RETURN nullif(CASE side WHEN 'LEADING' THEN ltrim(value, ch)
                          WHEN 'TRAILING' THEN rtrim(value, ch)
                          ELSE btrim(value, ch) END, '');
END $$;

CREATE OR REPLACE FUNCTION vorda_oracle.alter_session(parameter text, value text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF upper(parameter) = 'NLS_DATE_FORMAT' THEN
    PERFORM vorda_oracle.set_date_format(value);
  ELSIF upper(parameter) IN ('NLS_DATE_LANGUAGE', 'NLS_LANGUAGE') THEN
    -- NLS_LANGUAGE sets the date language with the rest; languages whose names
    -- the dialect does not know are refused, not printed in English.
    IF vorda_oracle.date_language(value) IS NULL THEN
      PERFORM vorda_oracle.error(
        'ORA-12705: Cannot access NLS data files or invalid environment specified');
    END IF;
    PERFORM set_config('vorda.nls_date_language', value, false);
  ELSIF upper(parameter) NOT LIKE 'NLS\_%' THEN
    PERFORM vorda_oracle.error('ORA-02248: invalid option for ALTER SESSION');
  END IF;
END $$;

-- SET ROLE ... IDENTIFIED BY. A member of a role may set it without any
-- password, so a role that has one is granted to no login: its password is
-- checked against the server's SCRAM-SHA-256 verifier, and the session's user
-- made a member of the role for the rest of the transaction only, long enough
-- for SET ROLE. A deferred trigger takes the membership back as the transaction
-- commits (a rollback undoes it anyway): no other session ever sees it, and no
-- login can set the role without the password. Only a role proper (no login, no
-- superuser) is granted so; a member already is not granted again.
CREATE TABLE IF NOT EXISTS vorda_oracle.role_admission (role_name name NOT NULL,
                                                        member name NOT NULL);
REVOKE ALL ON vorda_oracle.role_admission FROM PUBLIC;

CREATE OR REPLACE FUNCTION vorda_oracle.end_role_admission() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  EXECUTE format('REVOKE %I FROM %I', NEW.role_name, NEW.member);
  DELETE FROM vorda_oracle.role_admission
   WHERE role_name = NEW.role_name AND member = NEW.member;
  RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION vorda_oracle.end_role_admission() FROM PUBLIC;

DROP TRIGGER IF EXISTS role_admission_ends ON vorda_oracle.role_admission;
CREATE CONSTRAINT TRIGGER role_admission_ends AFTER INSERT ON vorda_oracle.role_admission
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION vorda_oracle.end_role_admission();

CREATE OR REPLACE FUNCTION vorda_oracle.check_role_password(role_name text, password text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  verifier text;
  proper boolean;
  parts text[];
  iterations integer;
  salt bytea;
  block bytea;
  salted bytea;
  stored bytea;
  i integer;
  j integer;
BEGIN
  SELECT rolpassword, NOT rolcanlogin AND NOT rolsuper INTO verifier, proper
    FROM pg_authid WHERE rolname = lower(role_name);
  IF NOT FOUND OR NOT (proper OR pg_has_role(session_user, lower(role_name), 'MEMBER')) THEN
    PERFORM vorda_oracle.error('ORA-01924: role ''' || role_name || ''' not granted or does not exist');
  END IF;
  parts := regexp_match(coalesce(verifier, ''), '^SCRAM-SHA-256\$([0-9]+):([^$]+)\$([^:]+):(.+)$');
  IF parts IS NOT NULL AND password IS NOT NULL THEN
    iterations := parts[1]::integer;
    salt := decode(parts[2], 'base64');
    -- PBKDF2-HMAC-SHA-256 of one block: U1 xor U2 xor ... xor Un.
    block := hmac(salt || '\x00000001'::bytea, convert_to(password, 'UTF8'), 'sha256');
    salted := block;
    FOR i IN 2 .. iterations LOOP
      block := hmac(block, convert_to(password, 'UTF8'), 'sha256');
      FOR j IN 0 .. 31 LOOP
        salted := set_byte(salted, j, get_byte(salted, j) # get_byte(block, j));
      END LOOP;
    END LOOP;
    stored := digest(hmac('Client Key'::bytea, salted, 'sha256'), 'sha256');
    IF stored = decode(parts[3], 'base64') THEN
      IF NOT pg_has_role(session_user, lower(role_name), 'MEMBER') THEN
        EXECUTE format('GRANT %I TO %I', lower(role_name), session_user);
        INSERT INTO vorda_oracle.role_admission VALUES (lower(role_name), session_user);
      END IF;
      RETURN;
    END IF;
  END IF;
  PERFORM vorda_oracle.error('ORA-01979: missing or invalid password for role ''' || role_name || '''');
END $$;

-- --- schema objects -------------------------------------------------------------

-- A name as Oracle shows it: all in lower case on the server is all in upper
-- case in Oracle; any other name is as it is written.
CREATE OR REPLACE FUNCTION vorda_oracle.oracle_name(server_name text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN server_name = lower(server_name) THEN upper(server_name) ELSE server_name END
$$;

-- The check of a text column of `size` bytes (characters when `in_characters`):
-- a longer value is ORA-12899, which names the column as `shown`.
CREATE OR REPLACE FUNCTION vorda_oracle.fits(value text, size integer, in_characters boolean,
                                             shown text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  actual integer := CASE WHEN in_characters THEN char_length(value) ELSE octet_length(value) END;
BEGIN
  IF actual > size THEN
    RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = format(
      'ORA-12899: value too large for column %s (actual: %s, maximum: %s)', shown, actual, size);
  END IF;
  RETURN true;
END $$;

-- NEXTVAL and CURRVAL with Oracle's errors, naming the sequence as `shown`.
CREATE OR REPLACE FUNCTION vorda_oracle.nextval(sequence regclass, shown text) RETURNS numeric
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  RETURN nextval(sequence);
EXCEPTION WHEN sequence_generator_limit_exceeded THEN
  RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = format(
    'ORA-08004: sequence %s.NEXTVAL %s and cannot be instantiated', shown,
    CASE WHEN SQLERRM LIKE '%maximum%' THEN 'exceeds MAXVALUE' ELSE 'goes below MINVALUE' END);
END $$;

CREATE OR REPLACE FUNCTION vorda_oracle.currval(sequence regclass, shown text) RETURNS numeric
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  RETURN currval(sequence);
EXCEPTION WHEN object_not_in_prerequisite_state THEN
  RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = format(
    'ORA-08002: sequence %s.CURRVAL is not yet defined in this session', shown);
END $$;

-- The comments of tables, views and their columns, as Oracle's dictionary shows
-- them.
CREATE OR REPLACE VIEW vorda_oracle.all_tab_comments AS
  SELECT vorda_oracle.oracle_name(n.nspname::text) AS owner,
         vorda_oracle.oracle_name(c.relname::text) AS table_name,
         CASE WHEN c.relkind IN ('v', 'm') THEN 'VIEW' ELSE 'TABLE' END AS table_type,
         d.description AS comments
    FROM pg_description d
    JOIN pg_class c ON c.oid = d.objoid AND d.classoid = 'pg_class'::regclass
    JOIN pg_namespace n ON n.oid = c.relnamespace
   WHERE d.objsubid = 0 AND c.relkind IN ('r', 'v', 'm', 'p', 'f');
GRANT SELECT ON vorda_oracle.all_tab_comments TO PUBLIC;

CREATE OR REPLACE VIEW vorda_oracle.all_col_comments AS
  SELECT vorda_oracle.oracle_name(n.nspname::text) AS owner,
         vorda_oracle.oracle_name(c.relname::text) AS table_name,
         vorda_oracle.oracle_name(a.attname::text) AS column_name,
         d.description AS comments
    FROM pg_description d
    JOIN pg_class c ON c.oid = d.objoid AND d.classoid = 'pg_class'::regclass
    JOIN pg_namespace n ON n.oid = c.relnamespace
    JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = d.objsubid
   WHERE d.objsubid > 0 AND c.relkind IN ('r', 'v', 'm', 'p', 'f');
GRANT SELECT ON vorda_oracle.all_col_comments TO PUBLIC;

DELETE FROM vorda_oracle.runtime;
INSERT INTO vorda_oracle.runtime VALUES (17);
