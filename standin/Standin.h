#pragma once

#include <string>

namespace db {
class SqliteDriver;
}

// For hosts in any language: installs the stand-in on the engine's driver.
extern "C" void standin_install(void);

namespace standin {

// Makes the engine's SQLite driver serve stand-in plant databases: the Oracle
// dialect, the database's routines (session company, permissions, error
// messages, accounting inconsistencies, traceability format, role check) and the
// login check against the stored password hashes; and the Oracle dialect on the
// PostgreSQL driver, for stand-ins on a server (StandinPostgres.h). Idempotent.
void installStandin();

// Salted password hashes (PBKDF2-HMAC-SHA256), as the stand-in stores logins and
// role passwords.
struct PasswordHash {
    std::string salt;  // hex
    std::string hash;  // hex
};
PasswordHash hashPassword(const std::string& password);
bool verifyPassword(const std::string& password, const PasswordHash& stored);

// The documented traceability format: with the company's
// MASCARA_RASTREABILIDADE = 1, a 14-character code SSSSDDMMYYLLLL is printed as
// SSSS-DDMMYY-LLLL; otherwise, and for any other length, the code is unchanged.
std::string reformatTraceabilityCode(const std::string& code, bool masked);

// The marker that the accounting check puts in its error message.
inline constexpr const char* kAccountingFailure =
    "ORA-20900: CTB_ONLINE - Inconsistência na contabilização on-line";

}  // namespace standin
