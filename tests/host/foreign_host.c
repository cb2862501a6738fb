/* A host written in C: opens the database through the engine's C API, leaves a
   hand-off row, loads the module with dlopen and calls its three exports.
   Usage: foreign_host DATABASE PASSWORD PLUGIN [ROBOT | --leave-loaded]
   With ROBOT, a library that works the report window, the report opens modally and
   the robot drives it while the module's call runs. With --leave-loaded the host
   exits with the module still loaded, as hosts that never unload do. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "host/Exports.h"
#include "platform/db/engine_c_api.h"

void standin_install(void);

/* The system's font configuration library keeps a cache it never frees: not a
   leak of the module's. */
const char* __lsan_default_suppressions(void);
const char* __lsan_default_suppressions(void) {
    return "leak:libfontconfig\n";
}

typedef void EXPEDICAO_CALL (*export_fn)(uintptr_t, uintptr_t, uintptr_t);
typedef void EXPEDICAO_CALL (*sync_fn)(uintptr_t, void*, uintptr_t);
typedef int (*robot_fn)(const char*);

/* Loads the robot and starts it; returns 0 when it runs. */
static int start_robot(const char* path, const char* database) {
    void* robot = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    robot_fn start = robot ? (robot_fn)dlsym(robot, "robot_start") : NULL;
    if (!start) {
        fprintf(stderr, "robot: %s\n", dlerror());
        return 1;
    }
    if (start(database) != 0) {
        fputs("robot: cannot start\n", stderr);
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    char login[256];
    const char* names[] = {"n", "v", "o"};
    const char* values[] = {"*BDE*LANGUAGE", "2", "1"};
    void* library;
    vdb_handle handle;
    uintptr_t modal = 0;
    if (argc != 4 && argc != 5) {
        return 2;
    }
    standin_install();
    snprintf(login, sizeof login, "USER NAME=GERENTE\nPASSWORD=%s", argv[2]);
    handle = vdb_open(argv[1], login);
    if (!handle) {
        fprintf(stderr, "open: %s\n", vdb_last_error());
        return 1;
    }
    if (vdb_exec(handle, "insert into vorda.vorda_session values (:n, :v, :o)", 3, names, values) !=
        0) {
        fprintf(stderr, "insert: %s\n", vdb_last_error());
        return 1;
    }
    library = dlopen(argv[3], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    ((sync_fn)dlsym(library, "DBSync"))(0, handle, 0);
    if (argc == 5 && strcmp(argv[4], "--leave-loaded") == 0) {
        ((export_fn)dlsym(library, "Ex_F_RExpedicaoV2"))(0, 0, 0);
        puts("foreign host done");
        return 0;
    }
    if (argc == 5) {
        if (start_robot(argv[4], argv[1]) != 0) {
            return 1;
        }
        modal = 1;
    }
    /* Non-modal returns at once; modal returns when the window is closed. */
    ((export_fn)dlsym(library, "Ex_F_RExpedicaoV2"))(0, modal, 0);
    ((export_fn)dlsym(library, "LibExit"))(0, 0, 0);
    dlclose(library);
    /* DBSync consumed the hand-off: deleting it again finds nothing to do. */
    if (vdb_exec(handle, "delete vorda.vorda_session where name = '*BDE*LANGUAGE'", 0, NULL,
                 NULL) != 0) {
        return 1;
    }
    vdb_close(handle);
    puts("foreign host done");
    return 0;
}
