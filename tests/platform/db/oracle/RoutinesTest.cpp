// Routine calls, anonymous blocks and session statements.

#include "DialectFixture.h"
#include "platform/db/EngineError.h"
#include "platform/db/oracle/Routines.h"

namespace {

using Rows = std::vector<std::string>;

// Registers the routines the tests below call in the process-wide registry. Each entry gives a
// qualified name, a result type and a body that receives the calling connection and the evaluated
// arguments. SetUp calls this before every test.
void registerTestRoutines() {
    auto& registry = oracle::RoutineRegistry::global();
    registry.add({"TESTE.PKG_EMPRESA.SET_EMPRESA", oracle::SqlType::Unknown,
                  [](db::Connection& connection, const std::vector<db::Variant>& args) {
                      // The value is kept in the connection's session variables, so a later
                      // GET_EMPRESA on the same connection reads it back. args.at(0) throws
                      // std::out_of_range if the call passed no argument.
                      connection.state().variables["EMPRESA"] = args.at(0);
                      return db::Variant();
                  }});
    registry.add({"TESTE.PKG_EMPRESA.GET_EMPRESA", oracle::SqlType::Number,
                  [](db::Connection& connection, const std::vector<db::Variant>&) {
                      // Until SET_EMPRESA has run on this connection there is no EMPRESA entry and
                      // the function answers 1. The first select of
                      // FunctionsAreCalledWithAndWithoutArgumentLists expects exactly that.
                      auto it = connection.state().variables.find("EMPRESA");
                      return it == connection.state().variables.end() ? db::Variant(1) : it->second;
                  }});
    // A client's name in brackets: the body gets the name that the calling
    // statement read for it.
    registry.add({"TESTE.NOME_CLIENTE",
                  oracle::SqlType::Text,
                  [](db::Connection&, const std::vector<db::Variant>& args) {
                      // args[0] is the caller's argument and args[1] the result of the listed
                      // subquery for it. A null there, when no client has that code, gives the
                      // code followed by a question mark: order 4's client 999 yields "[999?]".
                      return args.at(1).isNull() ? db::Variant("[" + args[0].toString() + "?]")
                                                 : db::Variant("[" + args[1].toString() + "]");
                  },
                  {"select c$.nome from fin.cliente c$ where c$.codigo = :1"}});
    // Its argument, counting the calls in the session.
    registry.add({"TESTE.CONTA", oracle::SqlType::Number,
                  [](db::Connection& connection, const std::vector<db::Variant>& args) {
                      // operator[] creates the CHAMADAS entry if it is missing. Because the count
                      // lives in the session map, AGroupingOverAViewComputesItsValuesOncePerRow
                      // can reset it and read it through a reference into the same map.
                      auto& calls = connection.state().variables["CHAMADAS"];
                      calls = db::Variant(calls.toInt64() + 1);
                      return args.at(0);
                  }});
    registry.add({"TESTE.FALHA", oracle::SqlType::Unknown,
                  [](db::Connection&, const std::vector<db::Variant>&) -> db::Variant {
                      // Throws unconditionally. Both block tests and the server-report test
                      // compare this exact message.
                      throw db::EngineError("ORA-20001: CTB_ONLINE falhou");
                  }});
    registry.add({"SYS.SET_ROLE", oracle::SqlType::Unknown,
                  [](db::Connection& connection, const std::vector<db::Variant>& args) {
                      // Only the second argument is checked against the expected password. The
                      // first is the role name, which appears in the error text and is stored
                      // under ROLE on success.
                      if (args.at(1).toString() != "S3GR3D0") {
                          throw db::EngineError(
                              "ORA-01979: missing or invalid password for role '" +
                              args.at(0).toString() + "'");
                      }
                      connection.state().variables["ROLE"] = args.at(0);
                      return db::Variant();
                  }});
}

// Registers the test routines before the base fixture's set-up runs, so they are in the registry
// before anything that set-up opens or prepares.
class Routines : public DialectFixture {
protected:
    void SetUp() override {
        registerTestRoutines();
        DialectFixture::SetUp();
    }
};

TEST_F(Routines, FunctionsAreCalledWithAndWithoutArgumentLists) {
    // Written in mixed case and without parentheses; no SET_EMPRESA has run yet, so the default 1
    // comes back.
    EXPECT_EQ(single("select TESTE.PKG_EMPRESA.Get_Empresa EMPRESA from dual"), "1");
    // The block binds :empresa, which paramByName finds under "EMPRESA" regardless of case.
    // setFloat(7) then makes the next read give "7".
    auto block = query("BEGIN TESTE.PKG_EMPRESA.SET_EMPRESA(:empresa); END;");
    block->paramByName("EMPRESA").setFloat(7);
    block->execSQL();
    EXPECT_EQ(single("select teste.pkg_empresa.get_empresa() from dual"), "7");
    // A synonym-like call without the schema finds the routine too.
    EXPECT_EQ(single("select PKG_EMPRESA.GET_EMPRESA from dual"), "7");
}

TEST_F(Routines, BlockRunsItsStatementsInOrderAndAllOrNothing) {
    auto ok = query(
        "BEGIN\n  INSERT INTO ven.log VALUES ('um');\n  TESTE.PKG_EMPRESA.SET_EMPRESA(2);\n"
        "  INSERT INTO ven.log (entry) VALUES ('dois');\nEND;");
    // The SET_EMPRESA call sits between the two INSERTs. One INSERT has a column list and one does
    // not, and both rows must land.
    ok->execSQL();
    EXPECT_EQ(rows("select entry from ven.log order by entry"), (Rows{"dois", "um"}));

    // The INSERT of 'três' runs before TESTE.FALHA throws. The count that stays at 2 shows the
    // whole block was undone, not just the failing call.
    auto failing = query("BEGIN INSERT INTO ven.log VALUES ('três'); TESTE.FALHA; END;");
    EXPECT_THROW(failing->execSQL(), db::EngineError);
    EXPECT_EQ(single("select count(*) from ven.log"), "2");
    // errorOf yields the message of the thrown EngineError, here the body's text unchanged.
    EXPECT_EQ(errorOf("BEGIN TESTE.FALHA; END;"), "ORA-20001: CTB_ONLINE falhou");
}

// What a function reads is a subquery of the statement that calls it, over the
// arguments of each call: a column, a bound value, an expression.
TEST_F(Routines, AFunctionsReadsAreComputedByTheCallingStatement) {
    // On PostgreSQL the registry's C++ bodies are not what runs, so these expectations do not
    // apply there.
    if (onPostgres()) {
        GTEST_SKIP() << "on a server the routines are the server's own";
    }
    // Orders 1 and 2 share one client, so its name is read for each of them. The fourth row shows
    // the null branch of the body.
    EXPECT_EQ(rows("select p.seq, teste.nome_cliente(p.cliente) from ven.pedido p order by 1"),
              (Rows{"1|[Açougue Central]", "2|[Açougue Central]", "3|[Mercado Sul]", "4|[999?]"}));
    // The argument is an expression over a bind: C set to 100 gives 100 + 100 = 200, which is the
    // code of "Mercado Sul".
    auto bound = query("select teste.nome_cliente(:c + 100) nome from dual");
    bound->paramByName("C").setFloat(100);
    EXPECT_EQ(rows(*bound), (Rows{"[Mercado Sul]"}));
    // A call with no arguments is refused with PLS-00306 before the body runs, naming the routine
    // in upper case.
    EXPECT_EQ(errorOf("select teste.nome_cliente() from dual"),
              "PLS-00306: wrong number or types of arguments in call to 'TESTE.NOME_CLIENTE'");
}

// A grouping over an inline view computes the view's values once per row,
// however often it groups, shows, filters and sorts by them.
TEST_F(Routines, AGroupingOverAViewComputesItsValuesOncePerRow) {
    if (onPostgres()) {
        GTEST_SKIP() << "on a server the routines are the server's own";
    }
    // A reference into the session map, reset to 0, so the call count read at the end belongs to
    // this statement alone.
    auto& calls = database.connection().state().variables["CHAMADAS"];
    calls = db::Variant(0);
    // mod(seq, 2) over orders 1 to 4 gives 1, 0, 1, 0, so each group counts 2. t.v is used in the
    // select list, WHERE, GROUP BY and ORDER BY, yet the count must reach exactly 4, one call per
    // row of ven.pedido.
    EXPECT_EQ(rows("select t.v, count(*) n from (select teste.conta(mod(p.seq, 2)) v, p.cliente"
                   " from ven.pedido p) t where t.v >= 0 group by t.v order by to_char(t.v)"),
              (Rows{"0|2", "1|2"}));
    EXPECT_EQ(calls.toInt64(), 4);
}

TEST_F(Routines, UnknownRoutinesAreReported) {
    // The same unknown name gives PLS-00201 inside a block but ORA-00904 inside a select, with the
    // name quoted differently in each.
    EXPECT_EQ(errorOf("BEGIN TESTE.NAO_EXISTE; END;"),
              "PLS-00201: identifier 'TESTE.NAO_EXISTE' must be declared");
    EXPECT_EQ(errorOf("select teste.nao_existe(1) from dual"),
              "ORA-00904: \"TESTE.NAO_EXISTE\": invalid identifier");
}

TEST_F(Routines, SetRoleChecksThePassword) {
    // On a server, roles belong to the whole cluster: the tests' own.
    const std::string role = onPostgres() ? "VORDA_DIALECT_ROLE" : "VORDA_USER";
    // The unquoted wrong password reaches the body, whose thrown message names the role.
    EXPECT_EQ(errorOf("SET ROLE " + role + " IDENTIFIED BY ERRADA"),
              "ORA-01979: missing or invalid password for role '" + role + "'");
    // The quoted password passes the check, and the body stores the role name in the session's
    // ROLE variable.
    query("SET ROLE " + role + " IDENTIFIED BY \"S3GR3D0\"")->execSQL();
    EXPECT_EQ(database.connection().state().variables["ROLE"].toString(), role);
}

}  // namespace
