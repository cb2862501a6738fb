#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QBuffer>
#include <QImage>

#include "host/routines/DatabaseRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "standin/DemoData.h"
#include "standin/Schema.h"
#include "standin/Standin.h"
#include "support/TempDatabase.h"

namespace {

// A 4×4 red image encoded as PNG in memory: company 3's logo, valid image data that
// LogotipoEmpresa still rejects.
std::string pngBytes() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The module's database "Data_Base" in the default session, logged in to a small
// stand-in plant as GERENTE.
class Routines : public testing::Test {
protected:
    TempDatabase file;
    db::Database database;  // the default session, as the module's

    void SetUp() override {
        standin::installStandin();
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.path().c_str(), &raw), SQLITE_OK);
        standin::createSchema(raw);
        // Company 1's logo; its 96×48 size is what LogoIsABitmapOrNone checks.
        const std::string logo = standin::makeLogoBitmap(96, 48, 1);
        const std::string png = pngBytes();
        // Companies 1 to 3, the GERENTE employee, regions 1 and 2, and two ROMANEIO rows, both in
        // region 2.
        sqlite3_exec(raw,
                     "INSERT INTO \"VORDA_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES "
                     "(1, 'Frigorífico Um'), (2, 'dois'), (3, 'três');"
                     "INSERT INTO \"VORDA_RH.FUNCIONARIO\" VALUES (1, 'Gerente', 'GERENTE', 1);"
                     "INSERT INTO \"VORDA_FIN.REGIAO_VENDA\" VALUES (1, 'Norte'), (2, 'Sul');"
                     "INSERT INTO \"VORDA_VEN.ROMANEIO\" VALUES (10, 1, 45000, 'ABC1234', 'L', "
                     "NULL, NULL, 2),"
                     " (11, 1, 45001, 'XYZ9876', 'L', NULL, NULL, 2);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        // Parameter 1 is the company and 2 the logo bytes. One prepared statement serves both
        // rows, reset after each step.
        sqlite3_prepare_v2(
            raw, "UPDATE \"VORDA_FIS.EMPRESA\" SET LOGOTIPO = ?2 WHERE CODIGO_EMPRESA = ?1", -1,
            &stmt, nullptr);
        for (const auto& [company, bytes] : {std::pair{1, logo}, std::pair{3, png}}) {
            sqlite3_bind_int(stmt, 1, company);
            // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns.
            sqlite3_bind_blob(stmt, 2, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        // The returned settings carry the demo users' password used for the GERENTE login below.
        const auto settings = standin::createLogins(raw, file.path());
        // The raw handle is closed before the module's database opens the same file.
        sqlite3_close(raw);
        database.setDatabaseName(kDatabaseName);
        database.setParams({"SERVER NAME=" + file.path(), "USER NAME=GERENTE",
                            "PASSWORD=" + settings.demoUsersPassword});
        run("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
    }

    // Each statement uses a new query on the named database, so no state carries over from one
    // call to the next.
    void run(const std::string& sql) {
        db::Query query;
        query.setDatabaseName(kDatabaseName);
        query.sql().setText(sql);
        query.execSQL();
    }

    std::string single(const std::string& sql) {
        db::Query query;
        query.setDatabaseName(kDatabaseName);
        query.sql().setText(sql);
        query.open();
        return query.fields()[0].asString();
    }
};

// Only names with the *BDE* prefix are read. Every *BDE* is removed ("*BDE*A*BDE*B" gives "AB"),
// and rows come out ordered by the third column: USER NAME (1), LANGUAGE (2), AB (4). Those rows
// are deleted, leaving OUTRO, so a second read gives "".
TEST_F(Routines, SessionHandOffReadsInOrderAndDeletesOnlyItsRows) {
    run("insert into vorda.vorda_session values ('*BDE*LANGUAGE', '2', 2)");
    run("insert into vorda.vorda_session values ('*BDE*USER NAME', 'joao', 1)");
    run("insert into vorda.vorda_session values ('OUTRO', 'x', 3)");
    run("insert into vorda.vorda_session values ('*BDE*A*BDE*B', 'v', 4)");
    EXPECT_EQ(LeParametrosSessao(), "USER NAME=joao\r\nLANGUAGE=2\r\nAB=v\r\n");
    EXPECT_EQ(single("select count(*) || ':' || max(name) from vorda.vorda_session"), "1:OUTRO");
    EXPECT_EQ(LeParametrosSessao(), "");
}

TEST_F(Routines, ServerClockAndSessionCompanyAndUser) {
    const double before = DataHoraServidor();
    run("BEGIN STANDIN.AJUSTA_RELOGIO(0.25); END;");
    EXPECT_NEAR(DataHoraServidor() - before, 0.25, 0.001);
    run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(3); END;");
    EXPECT_EQ(EmpresaAtual(), db::Variant(3));
    EXPECT_EQ(UsuarioAtual(), "GERENTE");
}

// Zero and negative codes give "<Todas>" and an unknown code gives "". Only A to Z are raised, so
// í and ê stay lower case.
TEST_F(Routines, CorporateNameInUpperCaseOnlyForAToZ) {
    EXPECT_EQ(RazaoSocialEmpresa(0), "<Todas>");
    EXPECT_EQ(RazaoSocialEmpresa(-5), "<Todas>");
    EXPECT_EQ(RazaoSocialEmpresa(1), "FRIGORíFICO UM");
    EXPECT_EQ(RazaoSocialEmpresa(3), "TRêS");
    EXPECT_EQ(RazaoSocialEmpresa(99), "");
}

TEST_F(Routines, LogoIsABitmapOrNone) {
    auto logo = LogotipoEmpresa();  // session company 1
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(96, 48));
    run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(2); END;");
    EXPECT_EQ(LogotipoEmpresa(), nullptr);  // null logo
    run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(3); END;");
    EXPECT_EQ(LogotipoEmpresa(), nullptr);  // not a Windows bitmap
    run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(9); END;");
    EXPECT_EQ(LogotipoEmpresa(), nullptr);  // no company row
}

TEST_F(Routines, LookUpOfAValueByKey) {
    // The arguments are table, result expression, key column, extra condition and key value. A
    // missing key gives null; the extra condition can exclude a row (row 10 is in region 2, not
    // 1); an unknown table throws.
    EXPECT_EQ(BuscaValor("VORDA_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", "",
                         db::Variant(2.0)),
              db::Variant("Sul"));
    EXPECT_TRUE(BuscaValor("VORDA_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", "",
                           db::Variant(7.0))
                    .isNull());
    EXPECT_EQ(
        BuscaValor("VORDA_VEN.ROMANEIO", "PLACA_VEICULO ||' - ' || TO_DATE(DATA, 'DD/MM/YYYY')",
                   "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_REGIAO_VENDA = 2", db::Variant(10.0)),
        db::Variant("ABC1234 - 15/03/2023"));
    EXPECT_TRUE(BuscaValor("VORDA_VEN.ROMANEIO", "PLACA_VEICULO", "SEQUENCIAL_ROMANEIO",
                           "SEQUENCIAL_REGIAO_VENDA = 1", db::Variant(10.0))
                    .isNull());
    EXPECT_THROW(BuscaValor("VORDA_VEN.NADA", "X", "Y", "", db::Variant(1.0)), db::EngineError);
}

struct ReplaceCase {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
};

TEST(SubstituiTexto, ReplacesWithoutOverlapOrRescanning) {
    // Matches are taken left to right without overlap ("aaa" gives "ba"), and the replacement is
    // never searched again ("ab" gives "aab"). An empty search text, a match differing only in
    // case, or an empty text leave the text unchanged.
    const ReplaceCase cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"ab", "a", "aa", "aab"},
        {"x /*DETALHES*/ y /*DETALHES*/", "/*DETALHES*/", ", T.A", "x , T.A y , T.A"},
        {"abc", "", "z", "abc"},
        {"abc", "B", "z", "abc"},
        {"", "a", "b", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(SubstituiTexto(c.text, c.find, c.replacement), c.expected) << c.text;
    }
}

TEST_F(Routines, ReplacingInAStatementClosesTheQuery) {
    db::Query query;
    query.setDatabaseName(kDatabaseName);
    // The marker is removed from each line separately, so the two lines stay two lines. The open
    // query is closed because its statement changed.
    query.sql().assign({"select 1 x /*M*/", "from dual /*M*/ where 1 = 1"});
    query.open();
    SubstituiTextoSQL(query, "/*M*/", "");
    EXPECT_FALSE(query.active());
    EXPECT_EQ(query.sql().lines(),
              (std::vector<std::string>{"select 1 x ", "from dual  where 1 = 1"}));
}

}  // namespace
