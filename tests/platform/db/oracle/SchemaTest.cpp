// Statements that shape a stand-in database by hand: CREATE, DROP, ALTER TABLE,
// COMMENT ON, sequences, MERGE and the transaction statements, checked by what
// the database then does, as Oracle documents it.

#include "DialectFixture.h"

namespace {

using Rows = std::vector<std::string>;

class Schema : public DialectFixture {
protected:
    bool commits() const override { return true; }

    void run(const std::string& sql) { query(sql)->execSQL(); }

    std::vector<db::FieldType> fieldTypes(const std::string& sql) {
        auto q = query(sql);
        q->open();
        std::vector<db::FieldType> types;
        for (const auto& field : q->fields()) {
            types.push_back(field.dataType());
        }
        return types;
    }
};

// A table made by hand types its columns as Oracle does, so that text compared
// with a NUMBER or DATE column converts as it would in Oracle.
TEST_F(Schema, ACreatedTableTypesItsColumnsForImplicitConversions) {
    run("create table vendas.item (id number(10) primary key, descricao varchar2(40 char),"
        " preco number(10,2), entrega date, marcado timestamp, ativo char(1) default 'S',"
        " quantidade integer, obs clob, foto blob)");
    EXPECT_EQ(fieldTypes("select * from vendas.item"),
              (std::vector<db::FieldType>{
                  db::FieldType::Float, db::FieldType::Text, db::FieldType::Float,
                  db::FieldType::Date, db::FieldType::Date, db::FieldType::Text,
                  db::FieldType::Float, db::FieldType::Text, db::FieldType::Blob}));
    run("insert into vendas.item (id, descricao, preco, entrega) values"
        " ('7', 'Costela', '12.345', '15/03/2023')");
    EXPECT_EQ(rows("select id, preco, entrega, ativo from vendas.item"
                   " where entrega = '15/03/2023' and id = '7' and preco > '9'"),
              (Rows{"7|12.35|2023-03-15 00:00:00|S"}));
}

struct StoredCase {
    const char* type;
    const char* value;
    const char* stored;  // or the error
};

void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << c.type << " " << c.value;
}

class ColumnSizes : public Schema, public testing::WithParamInterface<StoredCase> {};

// NUMBER(p,s) rounds to s places (half away from zero) and refuses more than p
// digits; VARCHAR2(n) counts bytes, VARCHAR2(n CHAR) characters; INTEGER is
// NUMBER(38), with no places.
TEST_P(ColumnSizes, KeepWhatOracleKeeps) {
    run(std::string("create table k.valor (v ") + GetParam().type + ")");
    const std::string error =
        errorOf(std::string("insert into k.valor values (") + GetParam().value + ")");
    if (error != "<no error>") {
        EXPECT_EQ(error, GetParam().stored);
        return;
    }
    EXPECT_EQ(single("select v from k.valor"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Schema, ColumnSizes,
    testing::Values(
        StoredCase{"number(5,2)", "1.235", "1.24"}, StoredCase{"number(5,2)", "-1.235", "-1.24"},
        StoredCase{"number(3)", "999.4", "999"},
        StoredCase{"number(3)", "999.5",
                   "ORA-01438: value larger than specified precision allowed for this column"},
        StoredCase{"number(5,2)", "'12.5'", "12.5"},
        StoredCase{"number", "1.23456789", "1.23456789"}, StoredCase{"integer", "2.5", "3"},
        StoredCase{"varchar2(3)", "'abc'", "abc"},
        StoredCase{"varchar2(3)", "'abcd'",
                   "ORA-12899: value too large for column \"K\".\"VALOR\".\"V\" (actual: 4, "
                   "maximum: 3)"},
        StoredCase{"varchar2(3)", "'çã'",
                   "ORA-12899: value too large for column \"K\".\"VALOR\".\"V\" (actual: 4, "
                   "maximum: 3)"},
        StoredCase{"varchar2(3 char)", "'çãé'", "çãé"}, StoredCase{"varchar2(3)", "''", "~"},
        StoredCase{"char(1)", "'SN'",
                   "ORA-12899: value too large for column \"K\".\"VALOR\".\"V\" (actual: 2, "
                   "maximum: 1)"}));

// Oracle's errors name the constraint, with a made-up name (SYS_C...) when the
// statement gave it none. PostgreSQL names it too, with its own made-up names;
// SQLite names the table and columns of a key, the condition of a check.
std::string constraintName(const std::string& onSqlite, const std::string& onPostgres) {
    return pgtest::requested() ? onPostgres : onSqlite;
}

TEST_F(Schema, ConstraintsRefuseWhatOracleRefuses) {
    run("create table k.pai (id number primary key, nome varchar2(10) not null unique)");
    run("create table k.filho (id number, pai number references k.pai on delete cascade,"
        " qtd number default 1 check (qtd > 0), constraint filho_pk primary key (id))");
    run("insert into k.pai values (1, 'um')");
    run("insert into k.filho (id, pai) values (10, 1)");
    EXPECT_EQ(single("select qtd from k.filho"), "1");
    EXPECT_EQ(
        errorOf("insert into k.pai values (1, 'outro')"),
        "ORA-00001: unique constraint (" + constraintName("K.PAI.ID", "K.PAI_PKEY") + ") violated");
    EXPECT_EQ(errorOf("insert into k.pai values (2, 'um')"),
              "ORA-00001: unique constraint (" + constraintName("K.PAI.NOME", "K.PAI_NOME_KEY") +
                  ") violated");
    EXPECT_EQ(errorOf("insert into k.pai (id) values (3)"),
              "ORA-01400: cannot insert NULL into (\"K\".\"PAI\".\"NOME\")");
    EXPECT_EQ(errorOf("insert into k.pai values (4, '')"),
              "ORA-01400: cannot insert NULL into (\"K\".\"PAI\".\"NOME\")");
    EXPECT_EQ(errorOf("insert into k.filho values (11, 1, 0)"),
              "ORA-02290: check constraint (" +
                  constraintName("(\"QTD\" > 0)", "K.FILHO_QTD_CHECK") + ") violated");
    EXPECT_EQ(errorOf("insert into k.filho values (11, 1, 1)"), "<no error>");
    EXPECT_EQ(errorOf("insert into k.filho values (11, 1, 1)"),
              "ORA-00001: unique constraint (" + constraintName("K.FILHO.ID", "K.FILHO_PK") +
                  ") violated");
    EXPECT_EQ(errorOf("insert into k.filho values (12, 9, 1)"),
              "ORA-02291: integrity constraint violated - parent key not found");
    EXPECT_EQ(errorOf("create table k.outro (pai number references k.pai (nada))"),
              "ORA-00904: \"NADA\": invalid identifier");
    run("delete from k.pai where id = 1");
    EXPECT_EQ(single("select count(*) from k.filho"), "0");  // ON DELETE CASCADE
}

TEST_F(Schema, NamesAreTakenOnce) {
    run("create table k.t (a number)");
    const std::string taken = "ORA-00955: name is already used by an existing object";
    EXPECT_EQ(errorOf("create table k.t (b number)"), taken);
    EXPECT_EQ(errorOf("create view k.t as select 1 a from dual"), taken);
    EXPECT_EQ(errorOf("create index k.t on k.t (a)"), taken);
    run("create sequence k.s");
    EXPECT_EQ(errorOf("create sequence k.s"), taken);
    EXPECT_EQ(errorOf("create table k.u (a number, a varchar2(2))"),
              "ORA-00957: duplicate column name A at line 1, column 29");
}

// A sequence gives its values in steps from its start; past its last one it
// starts again if it cycles and fails if it does not. CURRVAL is the value this
// session last took, an error before its first NEXTVAL.
TEST_F(Schema, SequencesCountAsOraclesDo) {
    run("create sequence k.s start with 5 increment by 2 maxvalue 9");
    EXPECT_EQ(single("select k.s.nextval from dual"), "5");
    EXPECT_EQ(single("select k.s.currval from dual"), "5");
    EXPECT_EQ(single("select k.s.nextval from dual"), "7");
    EXPECT_EQ(single("select k.s.nextval from dual"), "9");
    EXPECT_EQ(errorOf("select k.s.nextval from dual"),
              "ORA-08004: sequence K.S.NEXTVAL exceeds MAXVALUE and cannot be instantiated");
    run("create sequence ciclo minvalue 1 maxvalue 2 cycle");
    EXPECT_EQ(rows("select ciclo.nextval from hr.dept"), (Rows{"1", "2", "1", "2"}));
    run("create sequence k.desce increment by -1");
    EXPECT_EQ(single("select k.desce.nextval from dual"), "-1");

    db::Database other{session};
    other.setDatabaseName("Other");
    other.setParams(database.params());
    db::Query fresh(session);
    fresh.setDatabaseName("Other");
    fresh.sql().setText("select k.s.currval from dual");
    try {
        fresh.open();
        ADD_FAILURE() << "CURRVAL before NEXTVAL";
    } catch (const db::EngineError& error) {
        EXPECT_STREQ(error.what(),
                     "ORA-08002: sequence K.S.CURRVAL is not yet defined in this session");
    }
    run("drop sequence k.s");
    // Found when the statement runs on SQLite, when it is read on PostgreSQL.
    EXPECT_EQ(errorOf("select k.s.nextval from dual"),
              std::string("ORA-02289: sequence does not exist") +
                  (onPostgres() ? " at line 1, column 8" : ""));
    EXPECT_EQ(errorOf("select 1 + k.s.nextval from dual"),
              "ORA-02289: sequence does not exist at line 1, column 12");
    EXPECT_EQ(errorOf("drop sequence k.s"), "ORA-02289: sequence does not exist");
}

// NEXTVAL gives a row one value, however often the row names it; it goes only in
// the select list of the statement's own query and in the values it writes.
TEST_F(Schema, NextvalGoesWhereOracleTakesIt) {
    run("create sequence k.q");
    EXPECT_EQ(single("select k.q.nextval, k.q.nextval + 1, k.q.currval from dual"), "1|2|1");
    const std::string notHere = "ORA-02287: sequence number not allowed here at line 1, column ";
    EXPECT_EQ(errorOf("select 1 from dual where k.q.nextval > 0"), notHere + "26");
    EXPECT_EQ(errorOf("select (select k.q.nextval from dual) from dual"), notHere + "16");
    EXPECT_EQ(errorOf("select k.q.nextval from dual order by 1"), notHere + "8");
    EXPECT_EQ(errorOf("select distinct k.q.nextval from dual"), notHere + "17");
    run("update hr.dept set deptno = k.q.nextval where deptno = 40");
    EXPECT_EQ(single("select count(*) from hr.dept where deptno = 2"), "1");
}

TEST_F(Schema, NextvalGivesEveryInsertedRowItsOwnValue) {
    run("create sequence k.id_seq");
    run("create table k.copia (id number, nome varchar2(10))");
    run("insert into k.copia select k.id_seq.nextval, ename from hr.emp");
    EXPECT_EQ(single("select count(distinct id) || '/' || min(id) || '/' || max(id) from k.copia"),
              "8/1/8");
    run("insert into k.copia (id, nome) values (k.id_seq.nextval, 'NOVO')");
    EXPECT_EQ(single("select id from k.copia where nome = 'NOVO'"), "9");
}

// A view keeps the Oracle types of its columns, so its computed columns convert
// as the expressions would.
TEST_F(Schema, ViewsKeepTheTypesOfTheirColumns) {
    run("create view hr.v_total as select d.dname, sum(e.sal) total, max(to_char(e.sal)) texto"
        " from hr.dept d join hr.emp e on e.deptno = d.deptno group by d.dname");
    EXPECT_EQ(fieldTypes("select total, texto from hr.v_total"),
              (std::vector<db::FieldType>{db::FieldType::Float, db::FieldType::Text}));
    EXPECT_EQ(rows("select dname from hr.v_total where total > '5000'"), (Rows{"RESEARCH"}));
    EXPECT_EQ(rows("select dname from hr.v_total where total > '10000'"), (Rows{}));
    run("create or replace view hr.v_total (nome) as select dname from hr.dept where deptno = 40");
    EXPECT_EQ(rows("select nome from hr.v_total"), (Rows{"OPERATIONS"}));
    EXPECT_EQ(errorOf("create view hr.v_bind as select :x a from dual"),
              "ORA-01027: bind variables not allowed for data definition operations");
    EXPECT_EQ(errorOf("drop table hr.v_total"), "ORA-00942: table or view does not exist");
    run("drop view hr.v_total");
    EXPECT_EQ(errorOf("select * from hr.v_total"), "ORA-00942: table or view does not exist");
}

TEST_F(Schema, IndexesAlterTableCommentsAndDrop) {
    run("create unique index hr.emp_nome on hr.emp (upper(ename))");
    EXPECT_EQ(errorOf("insert into hr.emp (empno, ename) values (1, 'king')"),
              "ORA-00001: unique constraint (HR.EMP_NOME) violated");
    run("drop index hr.emp_nome");
    run("insert into hr.emp (empno, ename) values (1, 'king')");
    EXPECT_EQ(errorOf("drop index hr.emp_nome"), "ORA-01418: specified index does not exist");

    run("alter table hr.dept add (criado date, nota varchar2(5) default 'x')");
    run("alter table hr.dept add extra number(2) default -1");
    EXPECT_EQ(rows("select criado, nota, extra from hr.dept where deptno = 10"), (Rows{"~|x|-1"}));
    EXPECT_EQ(errorOf("alter table hr.dept add dname number"),
              "ORA-00957: duplicate column name DNAME at line 1, column 25");
    // SQLite gives the rows already there only a literal default.
    if (onPostgres()) {
        run("alter table hr.dept add quando date default sysdate");
        EXPECT_EQ(single("select count(*) from hr.dept where quando > sysdate - 1"), "4");
    } else {
        EXPECT_EQ(errorOf("alter table hr.dept add quando date default sysdate"),
                  "Unsupported ALTER TABLE ADD of a column whose DEFAULT is not a literal"
                  " at line 1, column 25");
    }

    run("comment on table hr.emp is 'Empregados'");
    run("comment on column hr.emp.sal is 'Salário'");
    run("comment on column hr.emp.sal is 'Salário mensal'");
    EXPECT_EQ(rows("select owner, table_name, comments from all_tab_comments"),
              (Rows{"HR|EMP|Empregados"}));
    EXPECT_EQ(rows("select column_name, comments from all_col_comments"),
              (Rows{"SAL|Salário mensal"}));
    EXPECT_EQ(errorOf("comment on column hr.emp.nada is 'x'"),
              "ORA-00904: \"NADA\": invalid identifier");

    run("drop table hr.emp purge");
    EXPECT_EQ(errorOf("select * from hr.emp"), "ORA-00942: table or view does not exist");
    EXPECT_EQ(single("select count(*) from all_tab_comments"), "0");
    EXPECT_EQ(errorOf("drop table hr.emp"), "ORA-00942: table or view does not exist");
}

// MERGE, after Oracle's own example: matched rows are updated, DELETE WHERE then
// removes those of the updated rows that it picks (reading them updated), and the
// source rows that matched none are inserted where the insert's WHERE allows.
TEST_F(Schema, MergeUpdatesDeletesAndInserts) {
    run("create table hr.bonus (empno number(4), bonus number(7,2))");
    run("insert into hr.bonus values (7566, 100)");
    run("insert into hr.bonus values (7788, 100)");
    run("insert into hr.bonus values (7499, 50)");
    run("merge into hr.bonus d"
        " using (select empno, sal from hr.emp where deptno in (20, 30)) s"
        " on (d.empno = s.empno)"
        " when matched then update set d.bonus = d.bonus + s.sal * .01"
        "   delete where (s.sal > 2990)"
        " when not matched then insert (d.empno, d.bonus) values (s.empno, s.sal * .01)"
        "   where (s.sal <= 2990)");
    EXPECT_EQ(rows("select empno, bonus from hr.bonus order by empno"),
              (Rows{"7499|66", "7521|12.5", "7566|129.75", "7900|9.5"}));
}

TEST_F(Schema, MergeDeletesOnlyRowsItUpdated) {
    run("create table hr.bonus (empno number(4), bonus number(7,2))");
    run("insert into hr.bonus values (7566, 130)");
    run("insert into hr.bonus values (7499, 50)");
    run("insert into hr.bonus values (7788, 70)");
    run("merge into hr.bonus d using hr.emp s on (d.empno = s.empno)"
        " when matched then update set d.bonus = d.bonus * 2 where d.bonus < 100"
        " delete where d.bonus > 120");
    EXPECT_EQ(rows("select empno, bonus from hr.bonus order by empno"),
              (Rows{"7499|100", "7566|130"}));
    run("merge into hr.bonus d using (select 1 empno from dual) s on (d.empno = s.empno)"
        " when not matched then insert values (s.empno, 0)");
    EXPECT_EQ(single("select count(*) from hr.bonus where empno = 1"), "1");
}

TEST_F(Schema, MergeRefusesWhatOracleRefuses) {
    run("create table hr.bonus (empno number(4), bonus number(7,2))");
    run("insert into hr.bonus values (7566, 100)");
    EXPECT_EQ(errorOf("merge into hr.bonus d using (select 7566 empno from dual union all"
                      " select 7566 from dual) s on (d.empno = s.empno)"
                      " when matched then update set d.bonus = 0"),
              "ORA-30926: unable to get a stable set of rows in the source tables");
    EXPECT_EQ(errorOf("merge into hr.bonus d using hr.emp s on (d.empno = s.empno)"
                      " when matched then update set d.empno = 1"),
              "ORA-38104: Columns referenced in the ON Clause cannot be updated: D.EMPNO");
    EXPECT_EQ(errorOf("merge into hr.bonus d using hr.emp s on (d.empno = s.empno)"
                      " when not matched then insert values (s.empno)"),
              "ORA-00947: not enough values");
    EXPECT_EQ(single("select bonus from hr.bonus"), "100");
}

// The module's connection commits each statement by itself; a SAVEPOINT opens a
// transaction that ROLLBACK TO, ROLLBACK and COMMIT then end as in Oracle.
TEST_F(Schema, SavepointsRollBackWhatFollowsThem) {
    run("commit");
    run("rollback work");
    run("savepoint antes");
    run("delete from hr.emp where deptno = 30");
    EXPECT_EQ(single("select count(*) from hr.emp"), "5");
    run("rollback to savepoint antes");
    EXPECT_EQ(single("select count(*) from hr.emp"), "8");
    run("delete from hr.emp where deptno = 30");
    run("rollback");
    EXPECT_EQ(single("select count(*) from hr.emp"), "8");
    run("savepoint outro");
    run("delete from hr.emp where deptno = 10");
    run("commit");
    EXPECT_EQ(single("select count(*) from hr.emp"), "7");
    const std::string never =
        "ORA-01086: savepoint 'NADA' never established in this session or is invalid";
    EXPECT_EQ(errorOf("rollback to nada"), never);

    // A failed statement leaves the transaction as it was; a schema statement
    // commits it.
    run("savepoint a");
    run("delete from hr.emp where deptno = 30");
    EXPECT_EQ(errorOf("rollback to nada"), never);
    EXPECT_EQ(single("select count(*) from hr.emp"), "4");
    run("rollback to a");
    EXPECT_EQ(single("select count(*) from hr.emp"), "7");
    run("delete from hr.emp where deptno = 20");
    run("create table k.z (a number)");
    run("rollback");
    EXPECT_EQ(single("select count(*) from hr.emp"), "4");
}

}  // namespace
