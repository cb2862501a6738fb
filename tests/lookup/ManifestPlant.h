/*
 * Creates a temporary database file holding three manifest rows and points a connection named
 * "Data_Base" at it as user GERENTE, so every look-up test that builds this first finds the same
 * data.
 */
#pragma once

#include "platform/db/Database.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

// Three manifests on a stand-in plant, reached as "Data_Base" by GERENTE: the
// look-up dialogs' fixture.
struct ManifestPlant {
    TempDatabase file;
    db::Database database;

    ManifestPlant() {
        // Manifests 10 and 12 have plates that start with A, and 11 has the only plate with XYZ;
        // the search tests count on those matches.
        const auto secrets = makeStandinFile(file.path(),
                                             "INSERT INTO \"VORDA_VEN.ROMANEIO\" VALUES (10, 1, "
                                             "45000, 'ABC1234', 'L', NULL, NULL, 1),"
                                             " (11, 1, 45001, 'XYZ9876', 'L', NULL, NULL, 1), (12, "
                                             "1, 45000, 'AÇO1111', 'L', NULL, NULL, 1);");
        database.setDatabaseName("Data_Base");
        database.setParams({"SERVER NAME=" + file.path(), "USER NAME=GERENTE",
                            "PASSWORD=" + secrets.demoUsersPassword});
    }
};
