/*
 * Builds a demo SQLite database and a settings file, each written first to a temporary file beside
 * its target and renamed over it only when complete, so a failure leaves the target as it was.
 * writeDemoDatabase runs the schema, writeDemoData's rows in one transaction, indexes,
 * createLogins, statistics, WAL mode, the close and the optional hook, then the rename.
 * writeDemoData draws every value from one engine seeded by options.seed, so a seed reproduces its
 * rows with the same standard library, while the passwords come from the system generator.
 * writeConfiguration stores the returned settings the same way.
 */
#include "DemoData.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Schema.h"
#include "Standin.h"
#include "platform/db/SqliteHandles.h"

namespace standin {

namespace {

using Value = std::variant<std::monostate, long long, double, std::string>;

// One prepared INSERT reused for every row.
class Inserter {
public:
    // Builds INSERT INTO "table" VALUES with one ? per column; 3 columns give (?,?,?). Quoting
    // keeps a dotted name such as VORDA_FIN.CLIENTE one table name rather than a schema and a
    // table. A missing table, or a column count unlike the table's, fails here and throws SQLite's
    // message.
    Inserter(sqlite3* raw, const std::string& table, int columns) : raw_(raw) {
        std::string sql = "INSERT INTO \"" + table + "\" VALUES (";
        for (int i = 0; i < columns; ++i) {
            sql += i ? ",?" : "?";
        }
        sql += ")";
        if (sqlite3_prepare_v2(raw_, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(raw_));
        }
    }
    ~Inserter() { sqlite3_finalize(stmt_); }
    Inserter(const Inserter&) = delete;
    Inserter& operator=(const Inserter&) = delete;

    // Binds values to positions 1 to n by their alternative, with monostate as NULL, then runs the
    // insert. Pass one value per column: sqlite3_reset keeps old bindings, so a shorter list would
    // repeat the previous row's trailing values.
    void row(const std::vector<Value>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int position = static_cast<int>(i) + 1;
            const Value& v = values[i];
            if (const auto* integer = std::get_if<long long>(&v)) {
                sqlite3_bind_int64(stmt_, position, *integer);
            } else if (const auto* real = std::get_if<double>(&v)) {
                sqlite3_bind_double(stmt_, position, *real);
            } else if (const auto* text = std::get_if<std::string>(&v)) {
                // SQLITE_TRANSIENT makes SQLite copy the text, so the temporaries built at call
                // sites may go right after the call.
                sqlite3_bind_text(stmt_, position, text->c_str(), static_cast<int>(text->size()),
                                  SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(stmt_, position);
            }
        }
        // Anything but SQLITE_DONE, such as a failed constraint, throws; reset readies the
        // statement for the next row.
        if (sqlite3_step(stmt_) != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(raw_));
        }
        sqlite3_reset(stmt_);
    }

    void blobRow(long long key, const std::string& bytes) {
        sqlite3_bind_int64(stmt_, 1, key);
        sqlite3_bind_blob(stmt_, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
    }

private:
    // Not owned; the connection must outlive the inserter.
    sqlite3* raw_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs one or more statements. On failure it copies SQLite's message, or ? when there is none,
// frees SQLite's buffer and throws the message prefixed with demo data.
void exec(sqlite3* raw, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("demo data: " + message);
    }
}

// Every draw advances the one seeded engine, so the order of calls in writeDemoData fixes each
// value. Adding, removing or moving a draw changes all later data for the same seed.
class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}
    long long between(long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(engine_);
    }
    // Rounds to three decimals: 12.34567 becomes 12345.67, rounds to 12346 and returns 12.346.
    double real(double low, double high) {
        return std::round(std::uniform_real_distribution<double>(low, high)(engine_) * 1000) / 1000;
    }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(engine_); }
    // items must not be empty, since the index range would become 0 to -1.
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(
            between(0, static_cast<long long>(items.size()) - 1))];
    }

private:
    std::mt19937_64 engine_;
};

// Stores NULL when present is false. The value argument is evaluated either way, so any draw
// inside it happens regardless and the draw sequence does not depend on presence.
Value maybe(bool present, Value value) {
    return present ? value : Value{};
}

const std::vector<std::string> kCities = {"Goiânia",      "Rio Verde", "Anápolis",
                                          "Campo Grande", "Cuiabá",    "Uberlândia"};
const std::vector<std::string> kFirstNames = {"João",  "Maria", "José",     "Ana",     "Carlos",
                                              "Luíza", "Paulo", "Fernanda", "Antônio", "Juliana"};
const std::vector<std::string> kLastNames = {"Silva", "Souza",     "Oliveira", "Pereira",
                                             "Lima",  "Gonçalves", "Araújo",   "Ribeiro"};
const std::vector<std::string> kCuts = {"Picanha",    "Alcatra", "Contrafilé", "Fraldinha",
                                        "Costela",    "Acém",    "Maminha",    "Patinho",
                                        "Cupim",      "Músculo", "Traseiro",   "Dianteiro",
                                        "Coxão Mole", "Lagarto", "Filé Mignon"};

struct Plan {
    long boxes;
    long manifests;
    long orders;
    long clients = 200;
    long agents = 20;
    long products = 60;
    // At most 8, the size of kLines, which the line loop indexes by l - 1; products cycle through
    // these lines.
    long lines = 8;
    long regions = 6;
    long drivers = 12;
};

}  // namespace

// Returns an uncompressed 24-bit BMP: a 54-byte header, then bottom-up rows padded to four bytes.
// 96 by 48 gives rowSize 288 and 54 + 13824 = 13878 bytes, and width 5 pads 15 bytes to 16. Pixels
// are white except a ring where dx² + dy² lies within 2·height of (height/3)²; for height 48 that
// is between 160 and 352.
std::string makeLogoBitmap(int width, int height, unsigned seed) {
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const int imageSize = rowSize * height;
    std::string bmp(54 + static_cast<std::size_t>(imageSize), '\0');
    auto put32 = [&bmp](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bmp[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    // Header fields are little-endian: total size at 2, pixel offset at 10, info size at 14, then
    // width, height, one plane, 24 bits and the image size at 34. The bytes left zero mean no
    // compression and no palette.
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, static_cast<std::uint32_t>(imageSize));
    // Seed 1 gives 60 + 70 = 130 and seed 2 gives 200, so the ring's red stays within 60 to 209.
    const int red = 60 + static_cast<int>(seed * 70 % 150);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>(y * rowSize + x * 3);
            const bool ring =
                std::abs((x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) -
                         (height / 3) * (height / 3)) < height * 2;
            bmp[at] = static_cast<char>(ring ? 30 : 255);       // blue
            bmp[at + 1] = static_cast<char>(ring ? 120 : 255);  // green
            bmp[at + 2] = static_cast<char>(ring ? red : 255);  // red
        }
    }
    return bmp;
}

// Derives the plan: boxes at least 1, manifests boxes/150 but at least 2, orders boxes/40 but at
// least 3. So 6000 boxes give 40 manifests and 150 orders, and 100 boxes give 2 and 3. A positive
// loadedBoxes puts that many first boxes on loadedManifest, which must fit the plan. The schema's
// tables must already exist.
void writeDemoData(sqlite3* raw, const DemoOptions& options) {
    Random random(options.seed);
    Plan plan;
    plan.boxes = std::max(1L, options.boxes);
    plan.manifests = std::max(2L, plan.boxes / 150);
    plan.orders = std::max(3L, plan.boxes / 40);
    const bool loading = options.loadedBoxes > 0;
    // With 300 boxes there are 2 manifests, so loadedManifest 3 or loadedBoxes 301 throws before
    // anything is written.
    if (loading && (options.loadedManifest < 1 || options.loadedManifest > plan.manifests ||
                    options.loadedBoxes > plan.boxes)) {
        throw std::invalid_argument("demo data: a load of " + std::to_string(options.loadedBoxes) +
                                    " boxes on manifest " + std::to_string(options.loadedManifest) +
                                    " does not fit " + std::to_string(plan.boxes) +
                                    " boxes on manifests 1 to " + std::to_string(plan.manifests));
    }
    // One transaction for all rows, so the inserts are not committed one by one.
    exec(raw, "BEGIN");
    // Fixed rows that do not depend on the seed: three companies, two parameter rows, four
    // error-message rows and the SYSDATE_OFFSET control value 0.
    exec(raw, R"SQL(
INSERT INTO "VORDA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF) VALUES
  (1, 'Frigorífico Vale Verde Ltda', 'GO', 'Rio Verde', 1234),
  (2, 'Carnes do Cerrado S.A.', 'MS', 'Campo Grande', 4321),
  (3, 'Charqueada Serra Azul Ltda', 'MT', 'Cuiabá', 77);
INSERT INTO "VORDA_VEN.PARAMETROS" VALUES (1, 0, 'R', 1), (2, 1, 'E', 0);
INSERT INTO "VORDA.MENSAGEM_ERRO" VALUES
  (10, '%ORA-00001%', 'Registro já cadastrado.'),
  (20, '%ORA-02292%', 'O registro possui dependentes e não pode ser excluído.'),
  (30, '%ORA-01017%', 'Usuário ou senha inválidos.'),
  (40, '%ORA-00942%', 'Objeto do banco de dados não encontrado. Verifique as permissões do usuário.');
INSERT INTO "STANDIN.CONTROLE" VALUES ('SYSDATE_OFFSET', 0);
)SQL");
    {
        // Logos go to companies 1 and 2; company 3 keeps LOGOTIPO unset. The numbered parameters
        // bind the key at 1 even though it comes last in the text.
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            raw, "UPDATE \"VORDA_FIS.EMPRESA\" SET LOGOTIPO = ?2 WHERE CODIGO_EMPRESA = ?1", -1,
            &stmt, nullptr);
        for (int company = 1; company <= 2; ++company) {
            const std::string logo = makeLogoBitmap(96, 48, static_cast<unsigned>(company));
            sqlite3_bind_int(stmt, 1, company);
            sqlite3_bind_blob(stmt, 2, logo.data(), static_cast<int>(logo.size()),
                              SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }

    // Regions, teams, people.
    {
        Inserter region(raw, "VORDA_FIN.REGIAO_VENDA", 2);
        for (long r = 1; r <= plan.regions; ++r) {
            region.row({r, "Região " + kCities[static_cast<std::size_t>(r - 1) % kCities.size()]});
        }
        Inserter team(raw, "VORDA_VEN.EQUIPE_VENDA", 3);
        for (long t = 1; t <= 4; ++t) {
            team.row({t, "Equipe " + std::string(1, static_cast<char>('A' + t - 1)), 2LL});
        }
        Inserter employee(raw, "VORDA_RH.FUNCIONARIO", 4);
        // GERENTE, VENDEDOR and VORDA$ADMIN are the users that createLogins adds logins for and
        // that the grants below name. Renaming one means changing every place that uses it.
        employee.row({1LL, "Gerente Geral", "GERENTE", 1LL});
        employee.row({2LL, "Vendedor Regional", "VENDEDOR", 0LL});
        employee.row({3LL, "Administrador", "VORDA$ADMIN", 1LL});
        // Drivers get ids 101 to 100 + drivers, with NULL in the third column. Manifests pick
        // drivers as 100 + between(1, drivers), so the two ranges must stay in step.
        for (long d = 1; d <= plan.drivers; ++d) {
            employee.row(
                {100 + d, random.pick(kFirstNames) + " " + random.pick(kLastNames), Value{}, 0LL});
        }
        Inserter regionUser(raw, "VORDA_FIN.REGIAO_USUARIO", 2);
        // VENDEDOR is limited to regions 1 and 2, team 1 and companies 1 and 2. The other two
        // users get every team and all three companies.
        regionUser.row({1LL, "VENDEDOR"});
        regionUser.row({2LL, "VENDEDOR"});
        Inserter teamUser(raw, "VORDA_VEN.EQUIPE_VENDA_USUARIO", 2);
        for (const char* user : {"GERENTE", "VORDA$ADMIN"}) {
            for (long t = 1; t <= 4; ++t) {
                teamUser.row({t, user});
            }
        }
        teamUser.row({1LL, "VENDEDOR"});
        Inserter permission(raw, "VORDA.PERMISSAO_EMPRESA", 2);
        for (const char* user : {"GERENTE", "VORDA$ADMIN"}) {
            for (long company = 1; company <= 3; ++company) {
                permission.row({user, company});
            }
        }
        permission.row({"VENDEDOR", 1LL});
        permission.row({"VENDEDOR", 2LL});
    }

    // Clients, agents, lines, products.
    {
        Inserter client(raw, "VORDA_FIN.CLIENTE", 2);
        static const std::vector<std::string> kKinds = {
            "Açougue", "Mercado", "Supermercado", "Churrascaria", "Distribuidora", "Restaurante"};
        for (long c = 1; c <= plan.clients; ++c) {
            client.row({c, random.pick(kKinds) + " " + random.pick(kLastNames) + " " +
                               std::to_string(c) + " Ltda"});
        }
        Inserter agent(raw, "VORDA_FIN.REPRESENTANTE", 2);
        for (long a = 1; a <= plan.agents; ++a) {
            agent.row(
                {a, random.pick(kFirstNames) + " " + random.pick(kLastNames) + " Representações"});
        }
        Inserter line(raw, "VORDA_VEN.LINHA", 4);
        static const std::array<const char*, 8> kLines = {"Bovinos Resfriados",
                                                          "Bovinos Congelados",
                                                          "Miúdos",
                                                          "Cortes Especiais",
                                                          "Suínos",
                                                          "Embutidos",
                                                          "Charque",
                                                          "Subprodutos"};
        for (long l = 1; l <= plan.lines; ++l) {
            line.row({l, 10 * l, std::string(kLines[static_cast<std::size_t>(l - 1)]),
                      "L" + std::to_string(l)});
        }
        Inserter product(raw, "VORDA_VEN.PRODUTO", 6);
        for (long p = 1; p <= plan.products; ++p) {
            const bool quarter = p % 10 == 0;
            product.row({p, 1000 + p,
                         kCuts[static_cast<std::size_t>(p - 1) % kCuts.size()] + " " +
                             (p % 2 ? "Resfriado" : "Congelado") + " " + std::to_string(p),
                         1 + (p - 1) % plan.lines, maybe(p % 7 != 0, Value{p % 9 == 0 ? 4LL : 1LL}),
                         std::string(quarter ? "CCO" : (p % 3 ? "CAR" : "MIU"))});
        }
    }

    // Manifests, slaughter lots, shelves, production orders.
    std::vector<long long> slaughterRecords;
    {
        Inserter manifest(raw, "VORDA_VEN.ROMANEIO", 8);
        for (long m = 1; m <= plan.manifests; ++m) {
            char plate[16];
            std::snprintf(plate, sizeof plate, "%c%c%c%d%c%02d",
                          static_cast<char>('A' + random.between(0, 25)),
                          static_cast<char>('A' + random.between(0, 25)),
                          static_cast<char>('A' + random.between(0, 25)),
                          static_cast<int>(random.between(0, 9)),
                          static_cast<char>('A' + random.between(0, 9)),
                          static_cast<int>(random.between(0, 99)));
            // Company 2 for odd and 1 for even m, the parity rule orders also use. Braced
            // arguments run left to right, so these draws keep their order: the plate is NULL 5%
            // of the time, the LAC code NULL 8%, the CONT code present 40% and the driver NULL
            // 10%.
            manifest.row({m, 1 + m % 2, 46000.0 + static_cast<double>(m % 60),
                          maybe(!random.chance(0.05), std::string(plate)),
                          maybe(!random.chance(0.08), "LAC" + std::to_string(100000 + m)),
                          maybe(random.chance(0.4), "CONT" + std::to_string(5000 + m)),
                          maybe(!random.chance(0.1), 100 + random.between(1, plan.drivers)),
                          random.between(1, plan.regions)});
        }
        Inserter lot(raw, "VORDA_PEC.LOTE_ABATE", 3);
        Inserter record(raw, "VORDA_PEC.REGISTRO_ABATE", 3);
        // 30 lots, each with four slaughter records numbered l·10 + k, so lot 7 gives 70 to 73.
        // Their ids are kept for the quarter rows. The lot's third column is 1 with chance 0.7.
        for (long l = 1; l <= 30; ++l) {
            lot.row({l, 5000 + l, random.chance(0.7) ? 1LL : 0LL});
            for (int k = 0; k < 4; ++k) {
                const long long id = l * 10 + k;
                record.row({id, l, 45990.0 + static_cast<double>(l)});
                slaughterRecords.push_back(id);
            }
        }
        Inserter shelf(raw, "VORDA_PCP.PRATELEIRA", 3);
        Inserter shelfItem(raw, "VORDA_PCP.ITEM_PRATELEIRA", 4);
        for (long s = 1; s <= 20; ++s) {
            shelf.row({s, "C" + std::to_string(1 + (s - 1) / 5), s});
        }
        Inserter order(raw, "VORDA_PCP.TABELA_PCP", 3);
        Inserter orderItem(raw, "VORDA_PCP.ITEM_TABELA_PCP", 4);
        // 25 production orders, each with four items numbered o·10 + k. The fourth item has no RT
        // code, so order 2 gives items 20 to 23 with RT100020 to RT100022 and NULL.
        for (long o = 1; o <= 25; ++o) {
            order.row({o, 1 + o % 2,
                       "OP " + std::to_string(o) + " - " +
                           kCuts[static_cast<std::size_t>(o) % kCuts.size()]});
            for (int k = 0; k < 4; ++k) {
                const long long id = o * 10 + k;
                orderItem.row({id, o, maybe(k != 3, "RT" + std::to_string(100000 + id)),
                               45980.0 + static_cast<double>(o)});
            }
        }
        (void)shelfItem;
    }

    // Orders, items, shipped boxes, produced boxes, quarters.
    {
        Inserter orderRow(raw, "VORDA_VEN.PEDIDO", 10);
        Inserter item(raw, "VORDA_VEN.ITEM_PEDIDO", 4);
        Inserter box(raw, "VORDA_VEN.ITEM_PEDIDO_LOTE", 8);
        Inserter produced(raw, "VORDA_PCP.LOTE_ENTRADA", 15);
        Inserter shelfItem(raw, "VORDA_PCP.ITEM_PRATELEIRA", 4);
        Inserter quarter(raw, "VORDA_PCP.QUARTEIO", 4);
        static const std::vector<std::string> kNotes = {"Entregar pela manhã",
                                                        "  Cliente exige laudo", "Carga paletizada",
                                                        "Conferir temperatura na saída"};
        long long itemId = 0;
        long long boxId = 0;
        long long shelfId = 0;
        // Each order but the last plans boxes/orders boxes, so 6000 boxes over 150 orders give 40.
        // The last order takes whatever is left to reach plan.boxes.
        const long boxesPerOrder = std::max(1L, plan.boxes / plan.orders);
        long loaded = 0;  // boxes of the load so far
        for (long o = 1; o <= plan.orders && boxId < plan.boxes; ++o) {
            // One order in 20 gets no manifest, stored as NULL; the rest cycle through manifests 1
            // to plan.manifests. The chance is drawn even when the load below overrides it.
            long long manifestId = random.chance(0.05) ? 0 : 1 + (o - 1) % plan.manifests;
            long remaining = o == plan.orders ? plan.boxes - boxId : boxesPerOrder;
            // Orders fill the load first, each trimmed to what the load still lacks. loadedBoxes
            // 100 at 40 per order gives 40, 40 and 20, all on loadedManifest.
            if (loading && loaded < options.loadedBoxes) {
                manifestId = options.loadedManifest;
                remaining = std::min(remaining, options.loadedBoxes - loaded);
                loaded += remaining;
            } else if (loading && manifestId != 0) {
                // The other manifests share the rest.
                manifestId = 1 + (o - 1) % (plan.manifests - 1);
                // Shifts slot ids at or above the loaded manifest up by one. With 4 manifests and
                // manifest 2 loaded, the slots 1, 2, 3 from the line above become 1, 3, 4.
                // plan.manifests is at least 2, so that modulus is never zero.
                manifestId += manifestId >= options.loadedManifest ? 1 : 0;
            }
            // Uses the manifest rows' parity rule, so an order's company matches its manifest's;
            // without a manifest it follows the order number.
            const long long company = manifestId ? 1 + manifestId % 2 : 1 + o % 2;
            const double issued = 45990.0 + static_cast<double>(o % 60);
            orderRow.row(
                {o, maybe(manifestId != 0, manifestId), company, issued,
                 maybe(!random.chance(0.1), issued + static_cast<double>(random.between(0, 3))),
                 random.between(1, plan.clients), random.between(1, plan.agents),
                 random.between(1, plan.regions), random.between(1, 4),
                 maybe(random.chance(0.6), random.pick(kNotes))});
            const long items = random.between(1, 4);
            for (long i = 0; i < items; ++i) {
                const long long productId = random.between(1, plan.products);
                item.row({++itemId, o, productId, random.real(10, 500)});
                // Splits remaining evenly and gives the last item the remainder: 10 boxes over 3
                // items give 3, 3 and 4.
                const long boxesHere = i + 1 == items
                                           ? remaining - (remaining / items) * (items - 1)
                                           : remaining / items;
                for (long b = 0; b < boxesHere && boxId < plan.boxes; ++b) {
                    ++boxId;
                    const double weight = random.real(8, 32);
                    const double moved = issued + 1 + static_cast<double>(random.between(0, 3)) +
                                         static_cast<double>(random.between(0, 86399)) / 86400.0;
                    char number[24];
                    // Thirteen digits of 1000000000 + boxId, then three of 1 + boxId mod 3. boxId
                    // 5 gives 0001000000005003, 16 characters.
                    std::snprintf(number, sizeof number, "%013lld%03d", 1000000000LL + boxId,
                                  static_cast<int>(1 + boxId % 3));
                    Value shelfValue;
                    // Three boxes in ten get a new shelf item with a consecutive id, stored in the
                    // box row; the others store NULL.
                    if (random.chance(0.3)) {
                        shelfItem.row({++shelfId, random.between(1, 20), random.between(1, 5),
                                       random.between(1, 12)});
                        shelfValue = shelfId;
                    }
                    // One box in ten ships a random product instead of its item's, giving rows
                    // where the box and the item disagree.
                    const long long shippedProduct =
                        random.chance(0.1) ? random.between(1, plan.products) : productId;
                    box.row({boxId, itemId, shippedProduct, std::string(number), weight,
                             static_cast<long long>(random.between(1, 3)), moved, shelfValue});
                    if (random.chance(0.03)) {
                        continue;  // a box without a produced-box record
                    }
                    const double made = issued - static_cast<double>(random.between(1, 10));
                    const bool slaughtered = random.chance(0.5);
                    produced.row({boxId, boxId, shippedProduct, made + 1,
                                  maybe(random.chance(0.7), made + 0.5), made,
                                  maybe(slaughtered, made - 2), made + 90,
                                  maybe(random.chance(0.8), random.between(1000, 9999)),
                                  random.real(0.3, 0.9), maybe(random.chance(0.8), weight + 0.1),
                                  weight - 0.05, random.between(1, 12),
                                  std::string(random.chance(0.1) ? "E" : "P"),
                                  maybe(random.chance(0.2),
                                        random.between(1, 25) * 10 + random.between(0, 3))});
                    // Only products that are multiples of 10, the CCO kind, get a quarter row,
                    // pointing at a random slaughter record from the lots above.
                    if (shippedProduct % 10 == 0) {
                        quarter.row({boxId, boxId, random.pick(slaughterRecords), shippedProduct});
                    }
                }
            }
        }
    }
    // Commits every row at once; a throw before here leaves nothing committed.
    exec(raw, "COMMIT");
}

namespace {

// A new, empty file beside `path`, readable by the owner only, removed when
// it goes unless it was put in place.
class FileBeside {
public:
    // Refuses a folder as target, then makes a unique name from path.new-XXXXXX. mkstemp creates
    // the file with owner-only permissions in the target's directory, so the later rename stays on
    // one file system. The descriptor is closed at once because SQLite and ofstream reopen the
    // file by name.
    explicit FileBeside(const std::string& path) : target_(path) {
        if (std::filesystem::is_directory(path)) {
            throw std::runtime_error(path + " is a folder");
        }
        std::string name = path + ".new-XXXXXX";
        const int descriptor = ::mkstemp(name.data());
        if (descriptor < 0) {
            throw std::runtime_error("cannot create a file beside " + path + ": " +
                                     std::strerror(errno));
        }
        ::close(descriptor);
        name_ = name;
    }
    // Removes the file unless putInPlace cleared name_, so any throw before placing drops the
    // temporary file.
    ~FileBeside() {
        if (!name_.empty()) {
            ::unlink(name_.c_str());
        }
    }
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    const std::string& name() const { return name_; }

    // Flushes the file to the disk and renames it over the target.
    void putInPlace() {
        // fsync on a read-only descriptor flushes the file's data before the rename makes it the
        // target. The rename replaces an existing target in one step.
        const int descriptor = ::open(name_.c_str(), O_RDONLY);
        const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        if (!synced || ::rename(name_.c_str(), target_.c_str()) != 0) {
            throw std::runtime_error("cannot write " + target_ + ": " + std::strerror(errno));
        }
        name_.clear();
    }

private:
    std::string target_;
    std::string name_;
};

}  // namespace

DeploymentSettings writeDemoDatabase(
    const std::string& path, const DemoOptions& options,
    const std::function<void(const DeploymentSettings&)>& beforeFinal) {
    FileBeside file(path);
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open(file.name().c_str(), &opened);
    // Taken into raw before rc is checked, because sqlite3_open can return a handle even when it
    // fails.
    db::ConnectionPtr raw(opened);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("cannot create " + path);
    }
    // Speeds the bulk build; durability comes from the fsync in putInPlace, and an interrupted
    // build never reaches the target.
    exec(raw.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
    createSchema(raw.get());
    writeDemoData(raw.get(), options);
    createIndexes(raw.get());
    auto settings = createLogins(raw.get(), std::filesystem::absolute(path).string());
    exec(raw.get(), "ANALYZE");
    // Its readers never wait for a writer (the mode stays with the file).
    exec(raw.get(), "PRAGMA journal_mode = WAL");
    // release hands the handle to sqlite3_close so it is not closed twice. Closing the last
    // connection checkpoints the WAL into the file, so the renamed file holds every row.
    if (sqlite3_close(raw.release()) != SQLITE_OK) {
        throw std::runtime_error("cannot write " + path);
    }
    // The hook sees the settings while the database is still temporary. If it throws, the database
    // is never put in place and its file is removed.
    if (beforeFinal) {
        beforeFinal(settings);
    }
    file.putInPlace();
    return settings;
}

// Passwords come from the system generator, not options.seed, so they differ on every build. The
// admin gets a 12-character password, GERENTE and VENDEDOR share a 10-character one, and the
// VORDA_USER role gets a 29-character one in uppercase and digits. The tables store each salt and
// hash from hashPassword, not the text.
DeploymentSettings createLogins(sqlite3* raw, const std::string& serverName) {
    auto secret = [](int length, bool upperOnly) {
        static const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        static const std::string kLower = "abcdefghijklmnopqrstuvwxyz0123456789";
        const std::string& alphabet = upperOnly ? kUpper : kLower;
        std::string text;
        for (int i = 0; i < length; ++i) {
            text +=
                alphabet[QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size()))];
        }
        return text;
    };
    DeploymentSettings settings;
    settings.serverName = serverName;
    settings.password = secret(12, false);
    settings.rolePassword = secret(29, true);
    settings.demoUsersPassword = secret(10, false);
    Inserter login(raw, "STANDIN.LOGIN", 3);
    auto add = [&login](const std::string& user, const std::string& password) {
        const PasswordHash hash = hashPassword(password);
        login.row({user, hash.salt, hash.hash});
    };
    add("VORDA$ADMIN", settings.password);
    add("GERENTE", settings.demoUsersPassword);
    add("VENDEDOR", settings.demoUsersPassword);
    Inserter role(raw, "STANDIN.PAPEL", 3);
    const PasswordHash roleHash = hashPassword(settings.rolePassword);
    role.row({"VORDA_USER", roleHash.salt, roleHash.hash});
    return settings;
}

void writeConfiguration(const std::string& path, const DeploymentSettings& settings) {
    FileBeside file(path);  // mode 0600 from its creation
    {
        // Opens the existing temporary file by name, so it keeps the mode mkstemp gave it.
        std::ofstream out(file.name(), std::ios::trunc);
        out << "# Deployment settings of the shipping conference module (secrets: keep private)\n"
            << "SERVER NAME=" << settings.serverName << "\n"
            << "USER NAME=" << settings.userName << "\n"
            << "PASSWORD=" << settings.password << "\n"
            << "ROLE PASSWORD=" << settings.rolePassword << "\n"
            << "DEMO USERS PASSWORD=" << settings.demoUsersPassword << "\n";
        out.flush();
        if (!out) {
            throw std::runtime_error("cannot write " + path);
        }
    }
    file.putInPlace();
}

}  // namespace standin
